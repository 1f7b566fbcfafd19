#include "tests/support/printedrows.h"

#include <QStringList>
#include <stdexcept>

#include "core/datamodule.h"
#include "platform/db/statement.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

QString cellText(const qdb::Statement& st, int c, QChar conversion) {
  const qdb::ValueKind kind = st.columnKind(c);
  if (conversion == u's') {
    switch (kind) {
      case qdb::ValueKind::Integer:
        return QString::number(st.columnInteger(c));
      case qdb::ValueKind::Float:
        return gText(st.columnNumber(c));
      case qdb::ValueKind::Null:
        return QString();
      default:
        return st.column(c).toString();
    }
  }
  return conversion == u'g' ? gText(st.columnNumber(c)) : QString::number(st.columnInteger(c));
}

}  // namespace

QString printedRows(const QString& pattern, const QString& sql, const QVariantMap& params,
                    const QString& rowSeparator) {
  qdb::Statement st(F_DataModule->ADOConn, sql);
  st.bind(params);
  QStringList rows;
  while (st.step()) {
    QString row;
    int cell = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
      if (pattern[i] != u'%' || i + 1 == pattern.size()) {
        row += pattern[i];
        continue;
      }
      const QChar conversion = pattern[++i];
      if (conversion == u'%') {
        row += u'%';
        continue;
      }
      if (conversion != u's' && conversion != u'g' && conversion != u'd')
        throw std::invalid_argument("printedRows: only %s, %g and %d are printed");
      if (cell >= st.columnCount()) throw std::invalid_argument("printedRows: more conversions than columns");
      row += cellText(st, cell++, conversion);
    }
    if (cell != st.columnCount()) throw std::invalid_argument("printedRows: more columns than conversions");
    rows << row;
  }
  return rows.join(rowSeparator);
}
