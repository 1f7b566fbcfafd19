#pragma once

// The engine's rounding: add 0.000000001, then round half away from zero to the decimals.
// Every rounding of money and quantities, in code and inside statements, goes through it.
double engineRound(double value, int decimals);
