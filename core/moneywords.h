#pragma once
// Amounts in Chinese capital numerals, as printed documents write them ("壹万零伍元陆角").
#include <QString>

// The amount given as decimal text ("-" allowed in front); decimals beyond the fen are cut,
// not rounded. Any other character than digits and "." gives an empty text.
QString moneyToChinese(const QString& amount);
// The capital numeral of one digit character; empty for anything else.
QString digitToChinese(QChar digit);
// The place unit of a digit at position p counted from the right of the amount in fen
// (1 the fen, 2 the jiao, 3 the yuan digit, which has none); empty above 30.
QString unitToChinese(int position);
