#pragma once
// The posting-engine and common routines the un-audit routines build on.
#include "core/posting/balances.h"
#include "core/posting/costwalk.h"
#include "core/stockrows.h"
