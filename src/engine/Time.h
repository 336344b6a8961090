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

}  // namespace engine
