#pragma once

// The engine's rounding: add 0.000000001, then round half away from zero to the decimals.
// Every rounding of money and quantities, in code and inside statements, goes through it.
double engineRound(double value, int decimals);
// Rounds half to the even neighbour (2.5 to 2, 3.5 to 4): the till's rounding of line
// amounts and totals, inside statements the SQL function round_even(value, decimals).
double halfEvenRound(double value, int decimals);
