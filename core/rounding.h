#pragma once

#include <cmath>

// The engine's rounding: add 0.000000001, then round half away from zero to the decimals.
// Every rounding of money and quantities, in code and inside statements, goes through it.
double engineRound(double value, int decimals);

// The same rounding with the scale (10 to the decimals) worked out by the caller, for loops
// that round many values to one number of decimals.
inline double engineRoundScaled(double value, double scale) {
  return std::round((value + 0.000000001) * scale) / scale;
}
