/*
 * Turns query results into text that can be compared as one string. The tableText that takes a
 * connection does the reading and formats each cell by its kind; the other one hands it the main
 * connection. everyTableText and rowsText are built on these two, so a change to the cell format
 * shows in all of them.
 */
#include "tests/support/tabletext.h"

#include <QStringList>

#include "core/datamodule.h"
#include "core/schema/schema.h"
#include "core/schema/tabledef.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

QString gText(double value) { return QString::asprintf("%g", value); }

QString tableText(const QString& sql, const QVariantMap& params, const QString& cellSeparator,
                  const QString& rowSeparator) {
  return tableText(F_DataModule->ADOConn, sql, params, cellSeparator, rowSeparator);
}

QString everyTableText(qdb::Database& db) {
  QStringList tables;
  // A table the database lacks is left out, while an empty one still gives its name and a line
  // break, so the two cases differ in the text.
  for (const TableDef* def : allTableDefs())
    if (db.tableExists(def->name))
      tables << def->name + u"\n"_s +
                    tableText(db, u"select * from [%1] order by id"_s.arg(def->name), {}, u"|"_s, u"\n"_s);
  return tables.join(u"\n\n"_s);
}

QString tableText(qdb::Database& db, const QString& sql, const QVariantMap& params, const QString& cellSeparator,
                  const QString& rowSeparator) {
  qdb::Statement st(db, sql);
  st.bind(params);
  QStringList rows;
  while (st.step()) {
    QStringList cells;
    for (int c = 0; c < st.columnCount(); ++c) {
      switch (st.columnKind(c)) {
        case qdb::ValueKind::Integer:
          cells << QString::number(st.columnInteger(c));
          break;
        case qdb::ValueKind::Float:
          cells << gText(st.columnNumber(c));
          break;
        case qdb::ValueKind::Null:
          // The empty cell keeps the later cells in their places.
          cells << QString();
          break;
        default:
          cells << st.column(c).toString();
      }
    }
    rows << cells.join(cellSeparator);
  }
  return rows.join(rowSeparator);
}

QString rowsText(const QString& sql, const QVariantMap& params, const QString& rowPattern,
                 const QString& rowSeparator) {
  // Control characters mark the cells and rows, because a cell may well hold a comma or colon,
  // which would split it in the wrong place below.
  const QString cellMark(QChar(0x1f)), rowMark(QChar(0x1e));
  const QString rows = tableText(sql, params, cellMark, rowMark);
  // Splitting an empty text gives one empty row, so without this a result of no rows would be
  // written as one pattern.
  if (rows.isEmpty()) return {};
  QStringList written;
  for (const QString& row : rows.split(rowMark)) {
    const QStringList cells = row.split(cellMark);
    QString text;
    for (qsizetype i = 0; i < rowPattern.size(); ++i) {
      const QChar c = rowPattern[i];
      // The pattern is walked once, so a "%2" inside a cell's own text is not replaced again.
      // "%12" is the first cell followed by a 2; "%0" and a last lone "%" are copied as they
      // stand.
      if (c == u'%' && i + 1 < rowPattern.size() && rowPattern[i + 1] >= u'1' && rowPattern[i + 1] <= u'9') {
        const int cell = rowPattern[++i].unicode() - u'1';
        // A number beyond the row's last cell writes nothing.
        if (cell < cells.size()) text += cells[cell];
      } else {
        text += c;
      }
    }
    written << text;
  }
  return written.join(rowSeparator);
}
