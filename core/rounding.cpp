#include "core/rounding.h"

#include <cmath>
#include <iterator>

double engineRound(double value, int decimals) {
  // The powers a statement's round() asks for row after row, each the very value pow gives.
  static constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  const double scale = decimals >= 0 && decimals < int(std::size(kScales)) ? kScales[decimals]
                                                                           : std::pow(10.0, decimals);
  return engineRoundScaled(value, scale);
}

double halfEvenRound(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  const double below = std::floor(scaled);
  const double fraction = scaled - below;
  // A fraction within a hair of one half is a half that binary fractions could not hold.
  constexpr double kHair = 1e-7;
  double whole;
  if (std::fabs(fraction - 0.5) < kHair)
    whole = std::fmod(below, 2.0) == 0 ? below : below + 1;
  else
    whole = std::round(scaled);
  return whole / scale;
}
