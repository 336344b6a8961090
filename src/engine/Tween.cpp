/*
 * Moves values over time. Start puts a tween in the runner's list, and LocalMove and Value are
 * built on it, differing in the functions they supply. Advance, called once for each step of time,
 * drives the list: it runs a tween's begin once, then its apply with the eased progress, then its
 * completion action, and finally removes those that are complete or killed.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Logger.h"
#include "engine/SceneObject.h"
#include "engine/ThreadCheck.h"

namespace engine {

TweenHandle TweenRunner::Start(Lifetime target, float duration, std::function<void()> begin,
                               std::function<void(float)> apply) {
    AssertMainThread("TweenRunner::Start");
    auto t = std::make_shared<Tween>();
    t->target_ = std::move(target);
    // A negative duration counts as 0.
    t->duration_ = std::max(0.0f, duration);
    t->begin_ = std::move(begin);
    t->apply_ = std::move(apply);
    tweens_.push_back(t);
    return t;
}

TweenHandle TweenRunner::LocalMove(SceneObject& target, Vec3 to, float duration) {
    // Shared between two functions: begin writes the start position here and apply reads it on
    // each advance.
    auto from = std::make_shared<Vec3>();
    Ref<SceneObject> ref(target);
    // Apply is filled in afterwards because it needs the handle that Start returns.
    auto handle = Start(
        target.lifetime(), duration, [ref, from] { *from = ref->localPosition(); }, nullptr);
    // Weak, because a tween whose own apply_ held a strong handle to it would never be freed.
    std::weak_ptr<Tween> weak = handle;
    handle->apply_ = [ref, from, to, weak](float k) {
        auto* obj = ref.get();
        if (!obj) return;
        Vec3 v{Lerp(from->x, to.x, k), Lerp(from->y, to.y, k), Lerp(from->z, to.z, k)};
        if (auto t = weak.lock(); t && t->snapping()) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
        obj->SetLocalPosition(v);
    };
    return handle;
}

// Unlike LocalMove, this has no begin function: the start value is fixed when the call is made.
TweenHandle TweenRunner::Value(Lifetime target, float from, float to, float duration,
                               std::function<void(float)> setter) {
    return Start(std::move(target), duration, nullptr,
                 [from, to, setter = std::move(setter)](float k) { setter(Lerp(from, to, k)); });
}

void TweenRunner::Advance(float gameDelta, float realDelta, Logger& log) {
    // Tweens started by a callback during this pass are beyond count and first advance in the next
    // one.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the handle, since a callback may start a tween and make the vector move its
        // elements.
        TweenHandle t = tweens_[i];
        if (!t->IsActive()) continue;
        if (t->target_ && !t->target_->alive) {
            t->killed_ = true;
            continue;
        }
        try {
            if (!t->started_) {
                t->started_ = true;
                if (t->begin_) t->begin_();
            }
            t->elapsed_ += t->clock_ == TweenClock::GameTime ? gameDelta : realDelta;
            const float progress = t->duration_ <= 0 ? 1.0f : std::min(1.0f, t->elapsed_ / t->duration_);
            // The last step passes exactly 1 instead of asking the curve, so the value ends on its
            // target. With a duration of 0.5 and steps of 0.2, progress runs 0.4, 0.8, 1.
            if (t->apply_) t->apply_(progress >= 1 ? 1.0f : Evaluate(t->ease_, progress));
            if (progress >= 1) {
                t->completed_ = true;
                std::move(t->onComplete_).Run();
            }
        } catch (...) {
            // An exception ends this tween alone; the loop goes on with the others.
            t->killed_ = true;
            log.Exception(std::current_exception(), "tween");
        }
    }
    std::erase_if(tweens_, [](const TweenHandle& t) { return !t->IsActive(); });
}

}  // namespace engine
