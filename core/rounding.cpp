#include "core/rounding.h"

#include <cmath>

double engineRound(double value, int decimals) {
  return engineRoundScaled(value, std::pow(10.0, decimals));
}
