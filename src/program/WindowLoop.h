#pragma once
// The window's frame loop: the desktop's events become the app's input, a frame runs and is drawn,
// and the loop waits out the rest of the frame at the app's target frame rate.
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/render/WindowBackend.h"
#include "platform/sim/AdSimulation.h"

namespace program {

// Runs until the app or the window asks to quit; the status of the run.
int RunWindow(engine::FrameLoop& loop, engine::render::WindowBackend& window, const engine::SystemClock& clock,
              platform::sim::AdSimulation& ads);

}  // namespace program
