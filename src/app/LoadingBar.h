#pragma once
// A progress bar with a percent text that fills from 0 % to 100 % over a random duration, with
// one random pause on the way so that it looks like real loading. A run may ask for the app-open
// ad while it is between 5 and 7 seconds in. The second, static look is the error state: "0%"
// and the error colour.
//
// A run outlives its bar: it goes on frame by frame after the page is destroyed, writes nothing
// from then on, and its task still completes.
//
// Main thread only; runs resume in the frame loop.
#include <functional>
#include <random>
#include <vector>

#include "ads/AdsResult.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace app {

class LoadingBar final : public engine::Component {
public:
    // Authored fields.
    float _minDuration = 1.5f;  // seconds, at least 0
    float _maxDuration = 2.0f;  // seconds, at least _minDuration
    bool _doDelay = true;       // kept for the authored data; every run pauses
    bool _showAppOpenAd = false;
    engine::Ref<engine::ui::Image> _loadingProgressBar;
    engine::Ref<engine::ui::Text> _loadPercentText;
    engine::Color _errorColor{0.9f, 0.22f, 0.21f, 1};
    std::vector<engine::Ref<engine::ui::Image>> _imagesToColor;
    // The app's seeded generator (--seed). Without one the bar uses its own, seeded with the
    // generator's default, so a run is still reproducible.
    std::mt19937* _random = nullptr;

    // Starts a run; `onComplete` may be empty. Everything up to the first wait runs inside this
    // call. The task completes when the run has ended. Durations below 0 or a minimum above the
    // maximum raise ArgumentError naming the bar.
    engine::Task<> StartLoading(std::function<void()> onComplete);
    // "0%", then text, listed images and the bar tween to the error look over one second.
    void SetErrorState();

    bool isAppOpenAdShowed() const { return _isAppOpenAdShowed; }

private:
    struct RunPlan {
        float duration;
        int delayPercent;
        float delayTime;
    };
    static engine::Task<> Run(engine::Ref<LoadingBar> bar, engine::Scene& scene, RunPlan plan);
    RunPlan DrawPlan();
    void AskForAppOpenAdIfDue(float timer);
    void FinishLoading();
    void DontShowAppOpenAnyMore(ads::AdsResult adResult);

    bool _isAppOpenAdShowed = false;
    std::function<void()> _onComplete;
    std::mt19937 ownRandom_;
};

}  // namespace app
