#include "platform/report/pdftounicode.h"

#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <QVector>

namespace qreport {

namespace {

constexpr char16_t kRadicalsFirst = 0x2E80, kRadicalsLast = 0x2FDF;

// Kangxi radicals decompose to their ideographs; the supplement's simplified forms mostly do
// not, so those are found as the ideograph the report fonts draw with the same glyph.
QVector<char16_t> buildRadicalTable() {
  QVector<char16_t> table(kRadicalsLast - kRadicalsFirst + 1, 0);
  for (char16_t r = kRadicalsFirst; r <= kRadicalsLast; ++r) {
    const QString folded = QString(QChar(r)).normalized(QString::NormalizationForm_KC);
    if (folded.size() == 1 && folded.at(0).unicode() >= 0x3400) table[r - kRadicalsFirst] = folded.at(0).unicode();
  }
  for (const char* family : {"Noto Sans CJK SC", "Noto Serif CJK SC"}) {
    const QRawFont font = QRawFont::fromFont(QFont(QString::fromLatin1(family)), QFontDatabase::SimplifiedChinese);
    if (!font.isValid()) continue;
    QHash<quint32, char16_t> ideographOfGlyph;
    QString ideographs;
    for (char16_t u = 0x4E00; u <= 0x9FFF; ++u) ideographs += QChar(u);
    const QVector<quint32> glyphs = font.glyphIndexesForString(ideographs);
    for (int i = 0; i < glyphs.size(); ++i)
      if (glyphs[i] && !ideographOfGlyph.contains(glyphs[i])) ideographOfGlyph.insert(glyphs[i], ideographs.at(i).unicode());
    for (char16_t r = kRadicalsFirst; r <= kRadicalsLast; ++r) {
      if (table[r - kRadicalsFirst]) continue;
      const QVector<quint32> g = font.glyphIndexesForString(QString(QChar(r)));
      if (!g.isEmpty() && g[0]) table[r - kRadicalsFirst] = ideographOfGlyph.value(g[0], 0);
    }
  }
  return table;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Rewrites the code at `at` ("<XXXX>") when it is a radical with an ideograph.
void restoreCode(QByteArray& pdf, qsizetype at) {
  if (at + 6 > pdf.size() || pdf[at] != '<' || pdf[at + 5] != '>') return;
  int code = 0;
  for (int i = 1; i <= 4; ++i) {
    const int h = hexValue(pdf[at + i]);
    if (h < 0) return;
    code = code * 16 + h;
  }
  const char16_t ideograph = ideographOfRadical(char16_t(code));
  if (!ideograph) return;
  const QByteArray hex = QByteArray::number(ideograph, 16).toUpper().rightJustified(4, '0');
  for (int i = 0; i < 4; ++i) pdf[at + 1 + i] = hex[i];
}

// The text codes of one bfrange or bfchar section: in a range line, those of its array or its
// third code; in a char line, the second. The source codes (glyph numbers) are not touched.
void restoreSection(QByteArray& pdf, qsizetype from, qsizetype to, bool ranges) {
  qsizetype line = from;
  while (line < to) {
    qsizetype end = pdf.indexOf('\n', line);
    if (end < 0 || end > to) end = to;
    const qsizetype bracket = pdf.indexOf('[', line);
    if (ranges && bracket >= 0 && bracket < end) {
      for (qsizetype i = pdf.indexOf('<', bracket); i >= 0 && i < end; i = pdf.indexOf('<', i + 1)) restoreCode(pdf, i);
    } else {
      QVector<qsizetype> codes;
      for (qsizetype i = pdf.indexOf('<', line); i >= 0 && i < end; i = pdf.indexOf('<', i + 1)) codes.append(i);
      if (ranges && codes.size() == 3 && pdf.mid(codes[0], 6) == pdf.mid(codes[1], 6)) restoreCode(pdf, codes[2]);
      if (!ranges && codes.size() == 2) restoreCode(pdf, codes[1]);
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

void restoreIdeographsInTextMaps(QByteArray& pdf) {
  for (qsizetype map = pdf.indexOf("begincmap"); map >= 0; map = pdf.indexOf("begincmap", map + 1)) {
    const qsizetype mapEnd = pdf.indexOf("endcmap", map);
    if (mapEnd < 0) return;
    for (const auto& [open, close, ranges] : {std::tuple{"beginbfrange", "endbfrange", true},
                                              std::tuple{"beginbfchar", "endbfchar", false}}) {
      for (qsizetype s = pdf.indexOf(open, map); s >= 0 && s < mapEnd; s = pdf.indexOf(open, s + 1)) {
        const qsizetype e = pdf.indexOf(close, s);
        if (e < 0 || e > mapEnd) break;
        restoreSection(pdf, s, e, ranges);
      }
    }
    map = mapEnd;
  }
}

}  // namespace qreport
