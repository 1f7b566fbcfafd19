#include "core/posting/rowbatch.h"

#include <QHash>
#include <algorithm>

#include "core/posting/placeholders.h"
#include "core/posting/postingdb.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace posting {
namespace {

// The rows of one statement over a list, the widest first: few texts to prepare, each of many
// rows.
int chunkOf(int rows, int widest) {
  if (rows >= widest) return widest;
  int chunk = 1;
  while (chunk * 2 <= rows) chunk *= 2;
  return chunk;
}

// The values (from 1) that a statement names.
QList<int> valuesNamed(const RowWrite& write, const QString& statement) {
  QList<int> named;
  for (int v = 1; v <= write.types.size(); ++v)
    if (statement.contains(u"{"_s + QString::number(v) + u"}"_s)) named << v;
  return named;
}

// The statement for so many rows. A row's own text numbers its parameters after the values it
// names, without gaps (the server must learn the type of every parameter from the text).
QString textFor(const RowWrite& write, const QString& statement, int rows) {
  const QString from = rows == 1 ? QString() : u"from "_s + dialect().rowsOfValues(write.types, rows, 1, u"batch"_s);
  const QList<int> named = rows == 1 ? valuesNamed(write, statement) : QList<int>();
  return withPlaceholders(statement, [&](QStringView name) {
    if (name == u"from") return from;
    if (rows == 1) return u"?"_s + QString::number(named.indexOf(name.toInt()) + 1);
    return u"batch.c"_s + name.toString();
  });
}

// textFor, kept for the thread's later batches: making the text of a list of fifty rows costs
// more than binding them.
const QString& keptTextFor(const RowWrite& write, const QString& statement, int rows) {
  thread_local QHash<QString, QString> texts;
  QString key = statement;
  key += u'\x1f';
  for (const qdb::ValueType type : write.types) key += QChar(u'0' + int(type));
  key += u'\x1f' + QString::number(rows) + u'\x1f' + QString::number(quintptr(&dialect()));
  auto it = texts.constFind(key);
  if (it == texts.constEnd()) it = texts.insert(key, textFor(write, statement, rows));
  return *it;
}

void bindValue(qdb::Statement& st, int param, qdb::ValueType type, const QVariant& value) {
  if (!value.isValid() || value.isNull()) {
    st.bindNull(param);
    return;
  }
  switch (type) {
    case qdb::ValueType::Integer:
    case qdb::ValueType::Id:
      st.bindInteger(param, value.toLongLong());
      return;
    case qdb::ValueType::Real:
      st.bindReal(param, value.toDouble());
      return;
    case qdb::ValueType::Text:
      st.bindText(param, value.toString());
      return;
  }
}

// The row of the table that the values name, as a text that is equal for every two rows the
// database may take for one: text keys compare without case there.
QString tableRowOf(const RowWrite& write, const QVariantList& values) {
  QString key;
  for (const int k : write.keys) {
    key += values.value(k - 1).toString().toCaseFolded();
    key += u'\x1f';
  }
  return key;
}

}  // namespace

RowBatch::RowBatch(const RowWrite& write) : write_(write) {
  for (const QString& statement : write.statements) {
    singleTexts_ << keptTextFor(write, statement, 1);
    singleValues_ << valuesNamed(write, statement);
  }
}

void RowBatch::add(const QVariantList& values) {
  // One row a statement: written at once, with nothing to keep apart.
  if (dialect().rowsPerWrite() <= 1) {
    rows_ << values;
    write(0, 1);
    rows_.clear();
    return;
  }
  const QString key = tableRowOf(write_, values);
  if (heldKeys_.contains(key)) send();
  rows_ << values;
  heldKeys_.insert(key);
  if (rows_.size() >= dialect().rowsPerWrite()) send();
}

void RowBatch::send() {
  const int widest = std::max(dialect().rowsPerWrite(), 1);
  for (int first = 0; first < rows_.size();) {
    const int count = chunkOf(int(rows_.size()) - first, widest);
    write(first, count);
    first += count;
  }
  rows_.clear();
  heldKeys_.clear();
}

void RowBatch::write(int first, int count) {
  const int perRow = int(write_.types.size());
  for (int s = 0; s < write_.statements.size(); ++s) {
    if (count == 1) {
      qdb::Statement& st = db().cached(singleTexts_[s]);
      const QList<int>& named = singleValues_[s];
      for (int p = 0; p < named.size(); ++p)
        bindValue(st, p + 1, write_.types[named[p] - 1], rows_[first].value(named[p] - 1));
      st.step();
      st.reset();
      continue;
    }
    // The list of rows holds every value, whether the statement names it or not.
    qdb::Statement& st = db().cached(keptTextFor(write_, write_.statements[s], count));
    for (int r = 0; r < count; ++r)
      for (int v = 0; v < perRow; ++v) bindValue(st, r * perRow + v + 1, write_.types[v], rows_[first + r].value(v));
    st.step();
    st.reset();
  }
}

}  // namespace posting
