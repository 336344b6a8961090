/*
 * Compares progress with the last value forwarded, not the last one offered, so small steps add up
 * until one passes.
 */
#include "loading/ProgressFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace loading {

bool ProgressFilter::ApproximatelyEqual(float a, float b) {
    // The tiny floor lets two zeros count as equal, since the comparison below is strict.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

void ProgressFilter::Offer(float progress, const Event<float>& event) {
    if (ApproximatelyEqual(progress, _preventProgress)) return;
    event.Invoke(progress);
    _preventProgress = progress;
}

}  // namespace loading
