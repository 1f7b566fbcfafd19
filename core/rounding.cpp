#include "core/rounding.h"

#include <cmath>

double engineRound(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round((value + 0.000000001) * scale) / scale;
}
