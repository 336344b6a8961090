/*
 * Turns an AdsResult into its name through a single table, with "Unknown" as the fallback for
 * values the table lacks.
 */
#include "ads/AdsResult.h"

#include "engine/EnumNames.h"

namespace ads {

namespace {
constexpr engine::EnumName<AdsResult> kNames[] = {
    {AdsResult::Watched, "Watched"},
    {AdsResult::NotWatched, "NotWatched"},
    {AdsResult::NotReady, "NotReady"},
    {AdsResult::Error, "Error"},
};
}  // namespace

std::string_view ToString(AdsResult result) { return engine::NameIn(kNames, result, "Unknown"); }

}  // namespace ads
