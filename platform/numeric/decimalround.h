#pragma once
// Rounding a binary floating-point number to a number of decimal places, and comparing two
// numbers at those places.
//
// The rule is half away from zero on the number's magnitude: a small nudge (kRoundingNudge) is
// added to the magnitude first, so that a product a double holds a hair below a half (10.005 is
// 10.00499999999999900524...) reaches the half it reads as, and the sign is put back after, so
// that -x always rounds to exactly -(x rounded). A result of 0 is +0, never "-0".
#include <cmath>
#include <iterator>

namespace qnum {

inline constexpr double kRoundingNudge = 0.000000001;

// 10 to the decimals, the very value std::pow gives; the small ones from a table, as a
// statement asks for them row after row.
inline double decimalScale(int decimals) {
  static constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  return decimals >= 0 && decimals < int(std::size(kScales)) ? kScales[decimals] : std::pow(10.0, decimals);
}

// Half away from zero with the scale (decimalScale) worked out by the caller, for loops that
// round many values to one number of decimals.
inline double roundHalfAwayScaled(double value, double scale) {
  const double magnitude = std::round((std::fabs(value) + kRoundingNudge) * scale) / scale;
  return value < 0 && magnitude > 0 ? -magnitude : magnitude;
}

inline double roundHalfAway(double value, int decimals) { return roundHalfAwayScaled(value, decimalScale(decimals)); }

// Half to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2), a half being any fraction within
// a hair of one that binary fractions could not hold. Symmetric about zero as well.
inline double roundHalfEven(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  const double below = std::floor(scaled);
  constexpr double kHair = 1e-7;
  if (std::fabs(scaled - below - 0.5) >= kHair) return std::round(scaled) / scale + 0.0;
  const bool belowIsEven = std::fabs(std::fmod(below, 2.0)) < 0.5;
  return (belowIsEven ? below : below + 1) / scale + 0.0;
}

// The two values round to the same number at the decimals. Two different results lie a whole
// unit of the last place apart, so half a unit tells them apart without comparing doubles for
// equality; a NaN is the same as nothing.
inline bool sameAt(double a, double b, int decimals) {
  const double scale = decimalScale(decimals);
  return std::fabs(roundHalfAwayScaled(a, scale) - roundHalfAwayScaled(b, scale)) < 0.5 / scale;
}

// The value rounds to 0 at the decimals.
inline bool isZeroAt(double value, int decimals) {
  return (std::fabs(value) + kRoundingNudge) * decimalScale(decimals) < 0.5;
}

// Deliberate exact comparisons, where a value is tested for the very number and not for its
// digits at some decimals: a value just worked out against the one a row stores (any
// difference is written), a divisor or a factor against 0 or 1, a marker the program writes
// itself. A NaN equals nothing.
inline bool exactlyEqual(double a, double b) { return a >= b && a <= b; }
inline bool exactlyZero(double value) { return exactlyEqual(value, 0); }

}  // namespace qnum
