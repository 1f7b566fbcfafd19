/*
 * Turns placed report objects into lines of character cells. receiptTextLines keeps the memos with
 * text and the horizontal rules, sorts them from top to bottom and gathers memos that start close
 * together into one band of Cell rows. For each memo piecesOf cuts the text to its columns and
 * place writes the pieces into the cells; printedLine then turns each row into runs of equal
 * weight. Widths count in printer columns throughout, so a wide character takes two cells.
 */
#include "till/receipttext.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace till {

namespace {

// Memos whose tops lie this close stand on one line of the layout.
constexpr double kSameLineMm = 1.0;
// A memo's type at least this large prints in double height.
constexpr double kTallPoints = 10.0;

struct Cell {
  QString text;  // one character; empty for a free cell or the right half of a wide one
  bool used = false;
  bool bold = false;
};
using Row = QVector<Cell>;

// The characters of the text, a surrogate pair kept as one.
QStringList charactersOf(const QString& text) {
  QStringList chars;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    chars << text.mid(i, n);
    i += n - 1;
  }
  return chars;
}

// The text in pieces of at most `width` columns: wrapped, or only its first piece when the
// memo does not wrap (the paper cuts it at its box too).
QStringList piecesOf(const QString& text, int width, bool wrap) {
  QStringList pieces;
  for (const QString& paragraph : QString(text).remove(u'\r').split(u'\n')) {
    QString piece;
    int used = 0;
    for (const QString& c : charactersOf(paragraph)) {
      const int w = qdev::printedColumns(c);
      // The test for an empty piece lets a character wider than the whole width stand alone
      // instead of leaving an empty piece before it. With width 3 and two-column characters each
      // piece holds one, as 2 + 2 > 3.
      if (used + w > width && !piece.isEmpty()) {
        pieces << piece;
        if (!wrap) return pieces;
        piece.clear();
        used = 0;
      }
      piece += c;
      used += w;
    }
    pieces << piece;
    if (!wrap) break;
  }
  return pieces;
}

void place(QVector<Row>& rows, int line, int column, const QString& text, bool bold, int columns) {
  while (rows.size() <= line) rows.append(Row(columns));
  Row& row = rows[line];
  int at = column;
  for (const QString& c : charactersOf(text)) {
    const int w = qdev::printedColumns(c);
    // A wide character needs both its cells: at column 47 of 48, 47 + 2 > 48 ends the text, which
    // keeps row[at + 1] inside the row.
    if (at + w > columns) break;
    row[at] = Cell{c, true, bold};
    if (w == 2) row[at + 1] = Cell{{}, true, bold};
    at += w;
  }
}

qdev::EscPosLine printedLine(const Row& row, bool tall) {
  qdev::EscPosLine line;
  line.tall = tall;
  // Free cells after the last used one are not printed. A row with no used cell, such as a blank
  // paragraph inside a memo, gives a line without runs, which receiptTextLines leaves out.
  int last = -1;
  for (int i = 0; i < row.size(); ++i)
    if (row[i].used) last = i;
  for (int i = 0; i <= last; ++i) {
    const Cell& cell = row[i];
    if (cell.used && cell.text.isEmpty()) continue;  // the right half of a wide character
    const QString text = cell.used ? cell.text : u" "_s;
    const bool bold = cell.used && cell.bold;
    if (line.runs.isEmpty() || line.runs.last().bold != bold)
      line.runs.append({text, bold});
    else
      line.runs.last().text += text;
  }
  return line;
}

}  // namespace

int receiptColumns(double paperWidthMm) { return paperWidthMm <= 60 ? 32 : 48; }

QVector<qdev::EscPosLine> receiptTextLines(const QVector<qreport::PlacedObject>& objects, double printableWidthMm,
                                           int columns) {
  using qreport::ObjectKind;
  const double width = printableWidthMm > 0 ? printableWidthMm : 1;
  // The result may equal `columns`, since it also serves as the exclusive right edge. On 72 mm
  // with 48 columns, 36 mm gives column 24.
  auto columnAt = [&](double mm) {
    return std::clamp(static_cast<int>(std::lround(mm / width * columns)), 0, columns);
  };
  QVector<const qreport::PlacedObject*> items;
  for (const qreport::PlacedObject& o : objects) {
    const bool memo = o.kind == ObjectKind::Memo && !o.text.trimmed().isEmpty();
    const bool across = o.kind == ObjectKind::Line && o.mm.height() < 0.01 && o.mm.width() > 0;
    if (memo || across) items.append(&o);
  }
  // Tops are compared exactly here: "within 1 mm" is not transitive and would be no valid sort
  // order.
  std::stable_sort(items.begin(), items.end(), [](const auto* a, const auto* b) {
    return a->mm.top() != b->mm.top() ? a->mm.top() < b->mm.top() : a->mm.left() < b->mm.left();
  });

  QVector<qdev::EscPosLine> lines;
  for (qsizetype i = 0; i < items.size();) {
    const qreport::PlacedObject& first = *items[i];
    if (first.kind == ObjectKind::Line) {
      const int from = columnAt(first.mm.left()), to = std::max(from + 1, columnAt(first.mm.right()));
      lines.append({{{QString(from, u' ') + QString(to - from, u'-'), false}}, false});
      ++i;
      continue;
    }
    QVector<Row> rows;
    bool tall = false;
    // The band is measured from its first memo, not from the one before: tops of 10.0, 10.6 and
    // 11.2 make two bands, as 11.2 is not below 11.0. A rule between memos ends the band too.
    for (; i < items.size() && items[i]->kind == ObjectKind::Memo && items[i]->mm.top() < first.mm.top() + kSameLineMm;
         ++i) {
      const qreport::PlacedObject& memo = *items[i];
      const int from = std::min(columnAt(memo.mm.left()), columns - 1);
      const int span = std::max(1, columnAt(memo.mm.right()) - from);
      tall = tall || memo.fontSize >= kTallPoints;
      const QStringList pieces = piecesOf(memo.text, span, memo.wordWrap);
      for (int k = 0; k < pieces.size(); ++k) {
        // A piece of 6 columns in a span of 10 leaves 4 free: right alignment shifts it by 4,
        // centring by 2. A wide character in a span of 1 would give a negative rest, hence the 0.
        const int free = std::max(0, span - qdev::printedColumns(pieces[k]));
        const int offset = memo.hAlign == qreport::HAlign::Right    ? free
                           : memo.hAlign == qreport::HAlign::Center ? free / 2
                                                                    : 0;
        place(rows, k, from + offset, pieces[k], memo.bold, columns);
      }
    }
    for (const Row& row : rows) {
      const qdev::EscPosLine line = printedLine(row, tall);
      if (!line.runs.isEmpty()) lines.append(line);
    }
  }
  return lines;
}

}  // namespace till
