/*
 * Drives a frame loop by hand: a step moves the manual clock first and then runs one frame, so
 * that frame sees the new time. Taps and drags queue pointer events in the loop's input and then
 * step frames to have them handled. The longer waits repeat the same single step.
 */
#include "support/Harness.h"

#include <algorithm>
#include <sstream>

#include "engine/RectTransform.h"
#include "engine/ui/EventSystem.h"

namespace testing_support {

Harness::Harness(engine::FrameLoop::SceneBuilder build) : loop_(clock_, log_) {
    if (build) {
        loop_.RegisterScene("test", std::move(build));
        loop_.LoadScene("test");
    }
}

void Harness::Frame(double dt) {
    clock_.Advance(dt);
    loop_.RunFrame();
}

void Harness::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
}

void Harness::Seconds(double s, double dt) {
    // The nanosecond taken off absorbs rounding in the summed steps: 0.5 s at 1/60 takes 30
    // frames, even if the sum lands just short of 0.5.
    const double end = clock_.Now() + s - 1e-9;
    while (clock_.Now() < end) Frame(dt);
}

bool Harness::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frame();
    }
    // The last frame stepped may have met the condition, so it is checked once more.
    return done();
}

engine::Vec2 Harness::ScreenCenterOf(const engine::SceneObject& object) const {
    return engine::ui::ScreenCenterOf(object, loop_.screenSize().y);
}

bool Harness::Tap(const std::string& name) {
    auto* o = engine::ui::FindTopMostByName(loop_.scene(), name);
    if (!o) return false;
    TapAt(ScreenCenterOf(*o));
    return true;
}

void Harness::TapAt(engine::Vec2 screen) {
    loop_.input().QueuePointer({engine::PointerEvent::Kind::Down, screen});
    loop_.input().QueuePointer({engine::PointerEvent::Kind::Up, screen});
    Frame();
}

void Harness::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    loop_.input().QueuePointer({engine::PointerEvent::Kind::Down, from});
    Frame();
    // With 4 frames, k is 0.25, 0.5, 0.75 and 1, so the last move lands on `to`.
    for (int i = 1; i <= frames; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(frames);
        loop_.input().QueuePointer(
            {engine::PointerEvent::Kind::Move, {engine::Lerp(from.x, to.x, k), engine::Lerp(from.y, to.y, k)}});
        Frame();
    }
    loop_.input().QueuePointer({engine::PointerEvent::Kind::Up, to});
    Frame();
}

}  // namespace testing_support
