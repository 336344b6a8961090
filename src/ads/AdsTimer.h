#pragma once
// AdsTimer: the cooldown between full-screen ads, on the real clock (a time scale of 0 does not
// stop it). It starts out ended; StartTimer begins a new cooldown of timeToDelay seconds
// (truncated to whole milliseconds), abandoning one that still runs. Only polled.
// Main thread only.
#include "engine/Clock.h"

namespace ads {

class AdsTimer {
public:
    AdsTimer(float timeToDelay, const engine::Clock& clock);

    bool IsTimerEnd() const;
    void StartTimer();

private:
    const float _timeToDelay;
    const engine::Clock& clock_;
    double endsAt_ = 0;  // real time at which the running cooldown ends
    bool running_ = false;
};

}  // namespace ads
