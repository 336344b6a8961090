#pragma once
// Tweens: a value moved over a duration along an easing curve, then a completion action.
//
// Rules:
// 1. Tweens belong to the scene's TweenRunner, not to their target, and advance in step 6 of a
//    frame on game time unless told to run on real time.
// 2. A tween of duration 0 completes on its first advance.
// 3. The start value is read on the first advance, so a tween started right after moving its
//    target starts from where the target was put.
// 4. A tween whose target is destroyed stops silently: no further writes, no completion.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/OnceCallback.h"
#include "engine/Ref.h"

namespace engine {

class Logger;
class SceneObject;

enum class TweenClock { GameTime, RealTime };

class Tween {
public:
    Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
    // Rounds written values to whole units.
    Tween& SetSnapping(bool snapping) { snapping_ = snapping; return *this; }
    Tween& SetClock(TweenClock clock) { clock_ = clock; return *this; }
    Tween& OnComplete(OnceCallback<void()> action) { onComplete_ = std::move(action); return *this; }
    void Kill() { killed_ = true; }
    bool IsActive() const { return !killed_ && !completed_; }
    bool IsComplete() const { return completed_; }
    float duration() const { return duration_; }
    bool snapping() const { return snapping_; }
    Ease ease() const { return ease_; }

private:
    friend class TweenRunner;
    Lifetime target_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool started_ = false;
    Ease ease_ = kDefaultEase;
    bool snapping_ = false;
    TweenClock clock_ = TweenClock::GameTime;
    bool killed_ = false;
    bool completed_ = false;
    std::function<void()> begin_;          // reads the start value
    std::function<void(float)> apply_;     // writes the value for an eased progress 0..1
    OnceCallback<void()> onComplete_;
};

using TweenHandle = std::shared_ptr<Tween>;

class TweenRunner {
public:
    // A tween of any value: begin() is called on the first advance, apply(eased) on each.
    TweenHandle Start(Lifetime target, float duration, std::function<void()> begin, std::function<void(float)> apply);

    TweenHandle LocalMove(SceneObject& target, Vec3 to, float duration);
    TweenHandle Value(Lifetime target, float from, float to, float duration, std::function<void(float)> setter);

    void Advance(float gameDelta, float realDelta, Logger& log);
    std::size_t activeCount() const { return tweens_.size(); }

private:
    std::vector<TweenHandle> tweens_;
};

}  // namespace engine
