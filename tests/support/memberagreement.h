#pragma once
// The rule every till document and its un-audit keeps for a member's card: his stored value
// equals his movements.
#include <QString>

// The member's stored value as his movements give it: his top-ups and transfers (jxc_hyxf,
// bonuses included), less what his till documents paid from the card, plus what their schemes
// credited. It equals hy_zhje while every settlement stands whole or is taken back whole.
double storedValueByMovements(const QString& memberSn);
