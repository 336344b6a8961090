#pragma once
// A headless engine for tests: a manual clock, a frame loop and helpers to step frames and to
// press objects through the real event system, like a finger would.
#include <functional>
#include <string>

#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "support/RecordingLogger.h"

namespace testing_support {

class Harness {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit Harness(engine::FrameLoop::SceneBuilder build = {});

    engine::FrameLoop& loop() { return loop_; }
    engine::Scene& scene() { return loop_.scene(); }
    engine::DiContainer& container() { return loop_.container(); }
    engine::ManualClock& clock() { return clock_; }
    RecordingLogger& log() { return log_; }

    void Frame(double dt = kFrame);
    void Frames(int n, double dt = kFrame);
    void Seconds(double s, double dt = kFrame);
    // Steps frames until `done` holds; fails the test after `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 10000);

    // Press and release at the centre of the top-most active object with this name; false when
    // there is none. The release happens in the same frame.
    bool Tap(const std::string& name);
    void TapAt(engine::Vec2 screen);
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
    engine::Vec2 ScreenCenterOf(const engine::SceneObject& object) const;

private:
    engine::ManualClock clock_;
    RecordingLogger log_;
    engine::FrameLoop loop_;
};

}  // namespace testing_support
