#pragma once
// The outcome of one full-screen show request, and the callback that delivers it.
#include <functional>
#include <string_view>

#include "engine/OnceCallback.h"

namespace ads {

enum class AdsResult {
    Watched = 0,     // shown and ended (closed, reward earned, or show completed)
    NotWatched = 1,  // closed before the end; treated like every other result that is not Watched
    NotReady = 2,    // nothing was shown
    Error = 3,       // a loaded ad failed to display
};

// Called once with the outcome. An empty function stands for "no callback".
using AdsCallback = engine::OnceCallback<void(AdsResult)>;

std::string_view ToString(AdsResult result);

}  // namespace ads
