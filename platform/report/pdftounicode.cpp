#include "platform/report/pdftounicode.h"

#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QString>
#include <QVector>

namespace qreport {

namespace {

constexpr char16_t kRadicalsFirst = 0x2E80, kRadicalsLast = 0x2FDF;

// The report fonts, upright and bold, as the memos draw them.
QVector<QRawFont> reportFonts() {
  QVector<QRawFont> fonts;
  for (const char* family : {"Noto Sans CJK SC", "Noto Serif CJK SC"})
    for (const bool bold : {false, true}) {
      QFont f(QString::fromLatin1(family));
      f.setBold(bold);
      const QRawFont raw = QRawFont::fromFont(f, QFontDatabase::SimplifiedChinese);
      if (raw.isValid()) fonts.append(raw);
    }
  return fonts;
}

// For each character that is the lowest of those drawn with one glyph of a report font, the
// others drawn with it.
QHash<char16_t, QVector<char16_t>> buildGlyphSharers() {
  QString all;
  for (char32_t u = 0x20; u <= 0xFFFF; ++u)
    if (!QChar::isSurrogate(u)) all += QChar(char16_t(u));
  QHash<char16_t, QVector<char16_t>> sharers;
  for (const QRawFont& font : reportFonts()) {
    const QVector<quint32> glyphs = font.glyphIndexesForString(all);
    QHash<quint32, char16_t> lowest;
    for (int i = 0; i < glyphs.size() && i < all.size(); ++i) {
      if (!glyphs[i]) continue;
      const char16_t u = all.at(i).unicode();
      const auto first = lowest.constFind(glyphs[i]);
      if (first == lowest.constEnd()) {
        lowest.insert(glyphs[i], u);
      } else if (!sharers.value(*first).contains(u)) {
        sharers[*first].append(u);
      }
    }
  }
  return sharers;
}

const QVector<char16_t>& glyphSharers(char16_t lowest) {
  static const QHash<char16_t, QVector<char16_t>> table = buildGlyphSharers();
  static const QVector<char16_t> none;
  const auto it = table.constFind(lowest);
  return it == table.constEnd() ? none : *it;
}

// Kangxi radicals decompose to their ideographs; the supplement's simplified forms mostly do
// not, so those are found as the ideograph the report fonts draw with the same glyph.
QVector<char16_t> buildRadicalTable() {
  QVector<char16_t> table(kRadicalsLast - kRadicalsFirst + 1, 0);
  for (char16_t r = kRadicalsFirst; r <= kRadicalsLast; ++r) {
    const QString folded = QString(QChar(r)).normalized(QString::NormalizationForm_KC);
    if (folded.size() == 1 && folded.at(0).unicode() >= 0x3400) {
      table[r - kRadicalsFirst] = folded.at(0).unicode();
      continue;
    }
    for (const char16_t other : glyphSharers(r))
      if (other >= 0x4E00 && other <= 0x9FFF) {
        table[r - kRadicalsFirst] = other;
        break;
      }
  }
  return table;
}

// The character a text map's code should name, given what the document printed.
char16_t printedCharacter(char16_t code, const QSet<char16_t>& printed) {
  if (!printed.isEmpty() && !printed.contains(code))
    for (const char16_t other : glyphSharers(code))
      if (printed.contains(other)) return other;
  return ideographOfRadical(code);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Rewrites the code at `at` ("<XXXX>") when it names another character than the printed one.
void restoreCode(QByteArray& pdf, qsizetype at, const QSet<char16_t>& printed) {
  if (at + 6 > pdf.size() || pdf[at] != '<' || pdf[at + 5] != '>') return;
  int code = 0;
  for (int i = 1; i <= 4; ++i) {
    const int h = hexValue(pdf[at + i]);
    if (h < 0) return;
    code = code * 16 + h;
  }
  const char16_t restored = printedCharacter(char16_t(code), printed);
  if (!restored) return;
  const QByteArray hex = QByteArray::number(restored, 16).toUpper().rightJustified(4, '0');
  for (int i = 0; i < 4; ++i) pdf[at + 1 + i] = hex[i];
}

// The text codes of one bfrange or bfchar section: in a range line, those of its array or its
// third code; in a char line, the second. The source codes (glyph numbers) are not touched.
void restoreSection(QByteArray& pdf, qsizetype from, qsizetype to, bool ranges, const QSet<char16_t>& printed) {
  qsizetype line = from;
  while (line < to) {
    qsizetype end = pdf.indexOf('\n', line);
    if (end < 0 || end > to) end = to;
    const qsizetype bracket = pdf.indexOf('[', line);
    if (ranges && bracket >= 0 && bracket < end) {
      for (qsizetype i = pdf.indexOf('<', bracket); i >= 0 && i < end; i = pdf.indexOf('<', i + 1))
        restoreCode(pdf, i, printed);
    } else {
      QVector<qsizetype> codes;
      for (qsizetype i = pdf.indexOf('<', line); i >= 0 && i < end; i = pdf.indexOf('<', i + 1)) codes.append(i);
      if (ranges && codes.size() == 3 && pdf.mid(codes[0], 6) == pdf.mid(codes[1], 6))
        restoreCode(pdf, codes[2], printed);
      if (!ranges && codes.size() == 2) restoreCode(pdf, codes[1], printed);
    }
    line = end + 1;
  }
}

}  // namespace

char16_t ideographOfRadical(char16_t radical) {
  if (radical < kRadicalsFirst || radical > kRadicalsLast) return 0;
  static const QVector<char16_t> table = buildRadicalTable();
  return table[radical - kRadicalsFirst];
}

void restoreTextInTextMaps(QByteArray& pdf, const QString& printedText) {
  QSet<char16_t> printed;
  for (const QChar c : printedText) printed.insert(c.unicode());
  for (qsizetype map = pdf.indexOf("begincmap"); map >= 0; map = pdf.indexOf("begincmap", map + 1)) {
    const qsizetype mapEnd = pdf.indexOf("endcmap", map);
    if (mapEnd < 0) return;
    for (const auto& [open, close, ranges] :
         {std::tuple{"beginbfrange", "endbfrange", true}, std::tuple{"beginbfchar", "endbfchar", false}}) {
      for (qsizetype s = pdf.indexOf(open, map); s >= 0 && s < mapEnd; s = pdf.indexOf(open, s + 1)) {
        const qsizetype e = pdf.indexOf(close, s);
        if (e < 0 || e > mapEnd) break;
        restoreSection(pdf, s, e, ranges, printed);
      }
    }
    map = mapEnd;
  }
}

}  // namespace qreport
