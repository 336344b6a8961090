#pragma once
// How the driving readouts write numbers: rounded to the nearest whole number, a half going to the
// even neighbour (2.5 gives 2, 3.5 gives 4), with no decimal separator.
#include <string>

namespace driving {

long RoundHalfToEven(double value);
std::string WholeNumber(double value);

}  // namespace driving
