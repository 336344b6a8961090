#pragma once
// Frame time. Game time is the frame's real duration times the global time scale; real time is
// the clock's. Scaled waits, timed calls and tweens use game time; real-time waits use the clock.

namespace engine {

struct Time {
    double time = 0;               // game time since the loop started
    float deltaTime = 0;           // game time of this frame
    float unscaledDeltaTime = 0;   // real duration of this frame
    double realtimeSinceStartup = 0;
    float timeScale = 1;           // the global time scale; 0 freezes everything on game time
    long frameCount = 0;
    int targetFrameRate = -1;      // -1: as fast as the backend presents
};

// The screen as the app sees it: size in pixels and the safe area (the part not covered by
// notches or system bars), with y measured from the bottom as on the phone.
struct ScreenInfo {
    float width = 1080;
    float height = 1920;
    float safeX = 0, safeY = 0, safeWidth = 1080, safeHeight = 1920;
};

}  // namespace engine
