#pragma once
// Where the line of a line dialog goes, for every shape of the family (the purchase line,
// the sale line …): the mode (openMode) names it — "<entry>_new" a new line of the document
// being entered, "<entry>" its current line (the kind's entry line query), "<entry>_add" a new
// staged row of the picker, "<entry>_modi" the current staged row (Q_Tempspxf),
// "<entry>_modish" the current line of a pending document (Q_Shsp). The goods is passDjh; the
// document is docs::currentPickTarget(). A shape holds its own fields and arithmetic and hands
// the confirmed values here; every write is one transaction, any other mode writes nothing.
#include <QString>
#include <QVariantMap>

namespace qdb {
class Query;
}

namespace docs {

struct LineTarget {
  QString lineTable;                      // "jxc_jhsp"
  QString entryMode;                      // "cgjh"
  qdb::Query* (*entryLines)() = nullptr;  // the line query of the document being entered
  bool hasNewMode = true;                 // "<entry>_new" adds a line to the document being entered
};

enum class LineMode { None, New, Entry, Add, Modify, Pending };

// The mode openMode names for the target.
LineMode currentLineMode(const LineTarget& target);
// The row the mode edits: the entry line, the staged row or the pending line; null for a new
// line or staged row.
qdb::Query* lineModeRow(const LineTarget& target, LineMode mode);
// Writes the line by the mode: `line` holds the line table's columns, `staged` the staging
// row's (jxc_tempspxf) for the picker's modes.
void writeLineByMode(const LineTarget& target, QVariantMap line, QVariantMap staged);

}  // namespace docs
