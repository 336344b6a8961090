/*
 * Plays a timed fill of a progress bar and, separately, tweens it to an error look. StartLoading
 * draws the random plan and hands it to the coroutine Run, which updates image and text once per
 * frame and ends in FinishLoading, where the stored callback is called. Since waits and tweens can
 * outlast the page, they hold weak references and check them before each write.
 */
#include "app/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ads/AdsController.h"
#include "engine/Errors.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

// A float from `min` to `max`, both ends included.
float UniformInclusive(std::mt19937& random, float min, float max) {
    // Equal ends return at once and take no number from the generator. Otherwise the upper bound
    // moves up by one float, because the standard distribution leaves its upper end out.
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min,
                                                 std::nextafter(max, std::numeric_limits<float>::infinity()))(random);
}

engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), engine::Lerp(a.a, b.a, t)};
}

void TweenColor(engine::TweenRunner& tweens, engine::ui::Graphic& graphic, engine::Color to, float duration) {
    // Shared by both callbacks: the first stores the colour found when the tween starts, the
    // second blends from it.
    auto from = std::make_shared<engine::Color>();
    engine::Ref<engine::ui::Graphic> target(graphic);
    tweens.Start(
        graphic.lifetime(), duration, [target, from] { *from = target->color; },
        [target, from, to](float t) {
            if (auto* g = target.get()) g->color = LerpColor(*from, to, t);
        });
}

}  // namespace

LoadingBar::RunPlan LoadingBar::DrawPlan() {
    if (_minDuration < 0 || _maxDuration < _minDuration)
        throw engine::ArgumentError("LoadingBar on '" + sceneObject().name() + "': the durations must satisfy 0 <= " +
                                    std::to_string(_minDuration) + " <= " + std::to_string(_maxDuration));
    std::mt19937& random = _random ? *_random : ownRandom_;
    RunPlan plan{};
    // The order of the three draws matters: swapping them would change the run that a given seed
    // produces. With the default durations a plan might be 1.8 seconds with a pause of 0.5 seconds
    // at 40 %; both 25 and 89 are possible percentages.
    plan.duration = UniformInclusive(random, _minDuration, _maxDuration);
    plan.delayPercent = std::uniform_int_distribution<int>(25, 89)(random);
    plan.delayTime = UniformInclusive(random, 0.3f, 0.75f);
    return plan;
}

engine::Task<> LoadingBar::StartLoading(std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    // Drawn outside the coroutine, so bad durations throw straight to the caller instead of ending
    // up in the task.
    const RunPlan plan = DrawPlan();
    return Run(engine::Ref<LoadingBar>(this), scene(), plan);
}

// Static, holding the bar only weakly: the run must go on safely once the page is destroyed.
engine::Task<> LoadingBar::Run(engine::Ref<LoadingBar> bar, engine::Scene& scene, RunPlan plan) {
    // Copied while the bar still exists, because later steps may find it gone. The scene is a
    // plain reference and must outlive the run.
    const engine::Ref<engine::ui::Image> image = bar->_loadingProgressBar;
    const engine::Ref<engine::ui::Text> text = bar->_loadPercentText;
    float timer = 0;
    bool isDelayed = false;
    // A duration of 0 skips the loop, which also avoids dividing by zero, and the run finishes
    // without waiting.
    while (timer < plan.duration) {
        timer += scene.time().deltaTime;
        if (auto* self = bar.get()) self->AskForAppOpenAdIfDue(timer);
        // A long last frame runs the timer past the duration; the bar still ends at 100 %.
        const float t = std::min(timer / plan.duration, 1.0f);
        const int percent = static_cast<int>(t * 100);
        // Compared with >= because a frame can jump past the chosen percentage. During the pause
        // the bar still shows the previous frame's value, as the new one is written afterwards.
        // The pause is not added to the timer, so a 2 second run with a 0.5 second pause takes
        // about 2.5 seconds.
        if (!isDelayed && percent >= plan.delayPercent) {
            isDelayed = true;
            co_await scene.scheduler().Delay(plan.delayTime);
        }
        if (auto* fill = image.get()) fill->SetFillAmount(t);
        if (auto* label = text.get()) label->SetText(std::to_string(percent) + "%");
        co_await scene.scheduler().NextFrame();
    }
    // If the bar is gone, the run ends without calling the callback.
    if (auto* self = bar.get()) self->FinishLoading();
}

void LoadingBar::AskForAppOpenAdIfDue(float timer) {
    if (timer < 5 || timer > 7 || !_showAppOpenAd || _isAppOpenAdShowed) return;
    // Set before the request, so that later frames do not ask again while it is pending and an
    // immediate answer is not overwritten.
    _isAppOpenAdShowed = true;
    if (auto* ads = ads::AdsController::Instance())
        ads->ShowAppOpenAd([bar = engine::Ref<LoadingBar>(this)](ads::AdsResult result) {
            if (auto* self = bar.get()) self->DontShowAppOpenAnyMore(result);
        });
}

void LoadingBar::DontShowAppOpenAnyMore(ads::AdsResult adResult) {
    // Any answer other than Watched clears the flag, so the run may ask again while it is still
    // inside the time window.
    _isAppOpenAdShowed = adResult == ads::AdsResult::Watched;
}

void LoadingBar::FinishLoading() {
    if (!_loadingProgressBar) return;  // destroyed with its page: no text, no action
    // Also covers a run of zero duration, whose loop wrote no text.
    if (auto* label = _loadPercentText.get()) label->SetText("100%");
    // A copy: the action may start another run, which replaces the stored one.
    if (auto onComplete = _onComplete) onComplete();
}

// Does not stop a run in progress, which would go on writing the same text and fill. References
// that are not set are skipped.
void LoadingBar::SetErrorState() {
    auto& tweens = scene().tweens();
    if (auto* label = _loadPercentText.get()) {
        label->SetText("0%");
        TweenColor(tweens, *label, _errorColor, 1);
    }
    for (auto& image : _imagesToColor)
        if (auto* i = image.get()) TweenColor(tweens, *i, _errorColor, 1);
    if (auto* fill = _loadingProgressBar.get()) {
        auto from = std::make_shared<float>();
        engine::Ref<engine::ui::Image> target(fill);
        tweens.Start(
            fill->lifetime(), 1, [target, from] { *from = target->fillAmount; },
            [target, from](float t) {
                // The fill goes to full from wherever it stood, although the text says "0%".
                if (auto* f = target.get()) f->SetFillAmount(engine::Lerp(*from, 1, t));
            });
    }
}

}  // namespace app
