#include "core/operatorsatwork.h"

#include <QHash>

#include "core/datamodule.h"
#include "core/globals.h"
#include "platform/db/database.h"

namespace {

constexpr int kOperatorMarks = 1;

// Operator numbers are six digits; another text is told by its hash (a clash only keeps an
// operator from deletion while the other works).
int markKey(const QString& operatorSn) {
  bool ok = false;
  const qlonglong n = operatorSn.toLongLong(&ok);
  if (ok && n >= 0 && n <= 0x7fffffff) return int(n);
  return int(qHash(operatorSn) & 0x7fffffff);
}

}  // namespace

void markOperatorAtWork(qdb::Database& on, const QString& operatorSn) {
  on.dropMarks(kOperatorMarks);
  on.holdMark(kOperatorMarks, markKey(operatorSn));
}

bool operatorAtWorkElsewhere(qdb::Database& on, const QString& operatorSn) {
  return on.markHeldElsewhere(kOperatorMarks, markKey(operatorSn));
}

bool operatorAtWork(const QString& operatorSn) {
  return operatorSn == curOperatorSn || operatorAtWorkElsewhere(F_DataModule->ADOConn, operatorSn);
}
