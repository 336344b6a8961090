#include "ads/AdsResult.h"

namespace ads {

std::string_view ToString(AdsResult result) {
    switch (result) {
        case AdsResult::Watched:
            return "Watched";
        case AdsResult::NotWatched:
            return "NotWatched";
        case AdsResult::NotReady:
            return "NotReady";
        case AdsResult::Error:
            return "Error";
    }
    return "Unknown";
}

}  // namespace ads
