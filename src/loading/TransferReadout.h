#pragma once
// The line under the installer's downloading text while a file comes from a remote origin: how
// much of it is here, how fast it comes and how long it will take, or when the next attempt goes
// when the load waits out a pause. Its speed is averaged over the last second, and it is written
// at most ten times a second so that it can be read.
//
// Main thread only.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "loading/TransferProgress.h"

namespace platform {
class Localization;
}

namespace loading {

// The text for `progress` at real-clock time `now`, given the speed in bytes a second; empty when
// there is nothing to tell (no remote transfer, or not started).
std::string DescribeTransfer(const TransferProgress& progress, double bytesPerSecond, double now,
                             const platform::Localization& localization);

class TransferReadout {
public:
    static constexpr double kInterval = 0.1;  // seconds between two texts
    static constexpr double kSpeedWindow = 1.0;

    // Takes a look at `progress` at `now`; true when a new text is due (text() has it).
    bool Sample(const TransferProgress& progress, double now, const platform::Localization& localization);
    const std::string& text() const { return text_; }

private:
    std::deque<std::pair<double, std::uint64_t>> samples_;  // (time, bytes) of the last second
    double lastShown_ = -1e9;
    std::string text_;
};

}  // namespace loading
