#pragma once
// Passes a progress value on only when it differs from the last one passed on, so that subscribers
// hear of each change once. Main thread only.
#include "loading/Event.h"

namespace loading {

class ProgressFilter {
public:
    // Calls `event` with `progress` unless it is about equal to the last value passed on, and
    // remembers it either way.
    void Offer(float progress, const Event<float>& event);
    // Forgets the last value, so the next one is passed on whatever it is.
    void Reset() { _preventProgress = -1.0f; }
    float last() const { return _preventProgress; }

    // Equal within a millionth of the larger magnitude, or within a few of the smallest floats.
    static bool ApproximatelyEqual(float a, float b);

private:
    float _preventProgress = -1.0f;
};

}  // namespace loading
