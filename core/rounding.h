#pragma once

#include <cmath>

// The engine's rounding: add 0.000000001, then round half away from zero to the decimals.
// Every rounding of money and quantities, in code and inside statements, goes through it,
// but the till's line amounts and totals (halfEvenRound below).
double engineRound(double value, int decimals);

// The same rounding with the scale (10 to the decimals) worked out by the caller, for loops
// that round many values to one number of decimals. A small negative amount rounds to 0, not
// to a negative zero that would be shown as "-0".
inline double engineRoundScaled(double value, double scale) {
  return std::round((value + 0.000000001) * scale) / scale + 0.0;
}

// Rounds half to the even neighbour (2.5 to 2, 3.5 to 4): the till's rounding of line
// amounts and totals, inside statements the SQL function round_even(value, decimals).
double halfEvenRound(double value, int decimals);
