#include "core/rounding.h"

#include <cmath>

double engineRound(double value, int decimals) { return engineRoundScaled(value, std::pow(10.0, decimals)); }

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
