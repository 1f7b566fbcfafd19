#pragma once
// The rule every posting and un-audit keeps: each stock row holds what its last ledger row's
// balance says (the stock check's comparison: the book stock in two-stock mode, else the
// physical), and each goods' g_kc is the sum of its stock rows' physical stock.
#include <QString>

// One line per stock row or goods that breaks the rule; empty when the books agree.
QString stockLedgerDisagreements();
