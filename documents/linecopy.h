#pragma once
// The lines of one document copied under another's number for the current operator, in the
// source's line order: what a whole-document return and an order import both do. Copied under
// the number of an entry, they name its window (core/linewindow.h).
#include <QList>
#include <QString>
#include <QVariantMap>
#include <utility>

namespace docs {

// Where the lines come from and go to: table and number column of each.
struct LineTables {
  QString table;
  QString number;
};

// Which source lines are copied: every line, or those the condition picks; a join may put
// further columns beside the source line, which the statement names `s`. Written in code, over
// the parameters :source and :target (the two numbers) and the extra ones.
struct LineSelection {
  QString join{};
  QString condition{};
};

// Each target column takes its expression over the source line (plain names, or the source line
// `s` and what the selection joins to it, and constants written in code; the expressions may read
// the extra parameters). Runs inside the caller's transaction when there is one. Returns the
// number of lines copied.
int copyDocumentLines(const LineTables& source, const QString& sourceNo, const LineTables& target,
                      const QString& targetNo, const QList<std::pair<QString, QString>>& columns,
                      const QVariantMap& extra = {}, const LineSelection& selection = {});

}  // namespace docs
