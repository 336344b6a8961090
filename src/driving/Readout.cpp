/*
 * Rounds by comparing the fraction above the floor with a half, which also holds for negative
 * values.
 */
#include "driving/Readout.h"

#include <cmath>

namespace driving {

long RoundHalfToEven(double value) {
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5) return static_cast<long>(lower);
    if (diff > 0.5) return static_cast<long>(lower) + 1;
    // An exact half: 2.5 has the even floor 2 and keeps it, while -2.5 has the odd floor -3 and
    // goes up to -2.
    const long l = static_cast<long>(lower);
    return l % 2 == 0 ? l : l + 1;
}

std::string WholeNumber(double value) { return std::to_string(RoundHalfToEven(value)); }

}  // namespace driving
