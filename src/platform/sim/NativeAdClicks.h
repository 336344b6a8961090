#pragma once
// NativeAdClicks: how the simulated first network takes taps on its native ads. It knows every ad
// that registered an element; a press is the network's when it falls inside the box collider of a
// registered element whose collider is enabled, on an active object, where no mask above the
// element clips it away, and while none of the network's own screens (a full-screen ad, the
// consent form, an advertiser's page) is up. The network counts the tap as the ad's click and
// opens the advertiser's page, which on this machine is an overlay of ours: nothing leaves it.
//
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {
class SceneObject;
}

namespace platform::sim {

class AdPresenter;
class NativeAd;

class NativeAdClicks {
public:
    explicit NativeAdClicks(AdPresenter& presenter) : presenter_(presenter) {}

    // From an ad's first registration; an empty handle is ignored.
    void Join(std::weak_ptr<NativeAd> ad);
    // The tap of the press at `screen` (pixels, top-left origin) when it is on a click area.
    engine::Input::TapAction TakePress(engine::Vec2 screen, float screenHeight);

    struct Click {
        std::string asset;  // "callToAction", "headline", ...
        std::string headline;
    };
    int clickCount() const { return clickCount_; }
    const std::optional<Click>& lastClick() const { return lastClick_; }

private:
    void OnClick(const std::shared_ptr<NativeAd>& ad, const std::string& asset);

    AdPresenter& presenter_;
    std::vector<std::weak_ptr<NativeAd>> ads_;
    int clickCount_ = 0;
    std::optional<Click> lastClick_;
};

// True when `screen` lies inside the enabled box collider of `element` and no mask above the
// element clips that point away.
bool IsOnClickArea(const engine::SceneObject& element, engine::Vec2 screen, float screenHeight);

}  // namespace platform::sim
