#include "ads/AdsTimer.h"

namespace ads {

AdsTimer::AdsTimer(float timeToDelay, const engine::Clock& clock) : _timeToDelay(timeToDelay), clock_(clock) {}

bool AdsTimer::IsTimerEnd() const { return !running_ || clock_.Now() >= endsAt_; }

void AdsTimer::StartTimer() {
    // Single precision, then whole milliseconds: a cooldown of 0 (or less) is over at once.
    const auto milliseconds = static_cast<long long>(_timeToDelay * 1000.0f);
    running_ = milliseconds > 0;
    endsAt_ = clock_.Now() + static_cast<double>(milliseconds) / 1000.0;
}

}  // namespace ads
