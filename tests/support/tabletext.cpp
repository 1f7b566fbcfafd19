#include "tests/support/tabletext.h"

#include <QStringList>

#include "core/datamodule.h"
#include "platform/db/statement.h"

QString gText(double value) { return QString::asprintf("%g", value); }

QString tableText(const QString& sql, const QVariantMap& params, const QString& cellSeparator,
                  const QString& rowSeparator) {
  qdb::Statement st(F_DataModule->ADOConn, sql);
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
