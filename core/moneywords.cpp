/*
 * Turns a decimal amount into Chinese capital numerals by working on its text. moneyToChinese
 * takes off the sign, checks the characters, and has toFenDigits turn the rest into a plain string
 * of digits in fen. It then walks that string from the left, where the distance from the right end
 * tells each digit's unit, and joins numerals from digitToChinese with units from unitToChinese.
 * Two flags carried through the walk decide where a "零" is written and whether a group of four
 * digits still needs its "万" or "亿".
 */
#include "core/moneywords.h"

namespace {

// "万" and "亿" positions above the yuan: 7, 11, 15, ... (p + 1 divisible by 4).
bool isSectionPosition(int p) { return p > 4 && (p + 1) % 4 == 0; }

// QChar::isDigit also accepts digits of other scripts, hence the extra limit to ASCII. Only the
// characters are checked, so an empty text passes and ends up as "零元整".
bool isDigitsAndPoint(const QString& text) {
  for (QChar c : text)
    if (!(c.isDigit() && c.unicode() < 128) && c != u'.') return false;
  return true;
}

// The amount as its digits in fen, without rounding.
QString toFenDigits(QString text) {
  // One decimal below a yuan is settled here: "0.5" gives "50". The text steps below would reduce
  // it to ".5" and return "5", which is five fen instead of five jiao.
  if (text.size() < 4) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The small addition offsets binary fractions that fall just short before the cast cuts them:
    // .29 * 100 comes out slightly under 29 and would otherwise give 28.
    if (ok && value < 1) return QString::number(static_cast<qint64>(value * 100 + 1e-9));
  }
  while (text.startsWith(u'0')) text.remove(0, 1);
  // Leading zeros are gone by now, so the first digit of a whole part is never 0, and an amount
  // below one yuan starts with the point.
  const qsizetype point = text.indexOf(u'.');
  if (point < 0) return text + QStringLiteral("00");
  const QString whole = text.left(point);
  const QString decimals = text.mid(point + 1);
  // Without a whole part only jiao and fen remain, so no yuan position exists and no "元" gets
  // written: "0.75" gives "75", read as "柒角伍分".
  if (point == 0) return decimals.left(2);
  if (decimals.isEmpty()) return whole + QStringLiteral("00");
  // A single decimal is jiao, so a 0 is added for the fen: "12.5" gives "1250".
  if (decimals.size() == 1) return whole + decimals + QStringLiteral("0");
  // Cutting the text is what avoids rounding: "12.349" gives "1234".
  return whole + decimals.left(2);
}

}  // namespace

QString digitToChinese(QChar digit) {
  static const QString numerals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
  // The bounds check keeps the index below within the ten numerals.
  if (digit < u'0' || digit > u'9') return {};
  return numerals.at(digit.unicode() - u'0');
}

// Units repeat every four positions: 4, 5 and 6 are 拾, 佰 and 仟 of yuan, and 8, 9 and 10 the same
// within the "万" group. The group units themselves have fixed cases, because they grow with the
// position instead of repeating.
QString unitToChinese(int position) {
  switch (position) {
    case 1:
      return QStringLiteral("分");
    case 2:
      return QStringLiteral("角");
    case 3:
      return {};
    case 7:
      return QStringLiteral("万");
    case 11:
      return QStringLiteral("亿");
    case 15:
      return QStringLiteral("万亿");
    case 19:
      return QStringLiteral("亿亿");
    case 23:
      return QStringLiteral("万亿亿");
    case 27:
      return QStringLiteral("亿亿亿");
    default:
      break;
  }
  // Positions below 4 that have a unit were answered above, so what is left here is 0 or negative,
  // or beyond the table.
  if (position < 4 || position > 30) return {};
  switch (position % 4) {
    case 0:
      return QStringLiteral("拾");
    case 1:
      return QStringLiteral("佰");
    case 2:
      return QStringLiteral("仟");
    default:
      return {};
  }
}

// Example: "10005.60" becomes fen "1000560". Position 7 writes "壹万", the three zeros only set
// zeroPending, position 3 writes "零伍" and then "元", and position 2 writes "陆角", giving "壹万零伍元陆角".
QString moneyToChinese(const QString& amount) {
  QString text = amount;
  QString sign;
  if (text.startsWith(u'-')) {
    sign = QStringLiteral("负");
    text.remove(0, 1);
  }
  // The sign is already off, so a second "-" is rejected here along with letters, spaces and
  // thousands separators.
  if (!isDigitsAndPoint(text)) return {};

  const QString fen = toFenDigits(text);
  QString result;
  // Set by a zero and spent by the next digit that isn't zero, so a run of zeros gives one "零",
  // and zeros at the end give none.
  bool zeroPending = false;
  // Tells whether the current group has had a digit whose "万" or "亿" is still unwritten.
  bool sectionHasDigit = true;
  for (qsizetype i = 0; i < fen.size(); ++i) {
    // Position counted from the right, from the length of the string down to 1, as unitToChinese
    // expects it.
    const int p = static_cast<int>(fen.size() - i);
    const QChar digit = fen.at(i);
    if (digit != u'0') {
      if (zeroPending) result += QStringLiteral("零");
      result += digitToChinese(digit) + unitToChinese(p);
      zeroPending = false;
      // A digit standing on the group position has just written the group's unit itself; any other
      // digit leaves it to be written later.
      sectionHasDigit = !isSectionPosition(p);
    } else {
      zeroPending = true;
      // The group unit must appear even if its own digit is 0: 100000 gives "壹拾万元整". A group of
      // zeros only gets none, so 100000000 gives "壹亿元整" without a "万".
      if (isSectionPosition(p) && sectionHasDigit) {
        result += unitToChinese(p);
        zeroPending = false;
        sectionHasDigit = false;
      }
    }
    // "元" closes the whole part even when the yuan digit is 0, and a waiting zero is dropped with
    // it: 10.50 gives "壹拾元伍角". A zero in the jiao place sets the flag anew, so 10.05 gives
    // "壹拾元零伍分".
    if (p == 3) {
      result += QStringLiteral("元");
      zeroPending = false;
    }
  }
  // "整" is added only when both jiao and fen are zero; 1.50 ends as "壹元伍角".
  if (fen.endsWith(QStringLiteral("00"))) result += QStringLiteral("整");
  result = sign + result;
  // Zero arrives in two forms: "0" gives the single fen digit "0" and an empty result, while
  // "0.00" gives "00" and a lone "整".
  if (result.isEmpty() || result == QStringLiteral("整")) return QStringLiteral("零元整");
  return result;
}
