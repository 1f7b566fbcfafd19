#pragma once
// The operators at work. A login marks its operator on the program's connection (the marks of
// platform/db) for as long as the program runs, and every workstation on the database sees
// the mark: an operator at work, in this program or at another workstation, is not deleted.
// The system releases a mark when its program ends, however it ends.
#include <QString>

namespace qdb {
class Database;
}

// The login's mark: the operator is at work on this connection; the operator it marked before
// (the one changed from) is not.
void markOperatorAtWork(qdb::Database& on, const QString& operatorSn);
// True when another connection to the database than `on` marks the operator.
bool operatorAtWorkElsewhere(qdb::Database& on, const QString& operatorSn);
// True when the operator is this program's own or marked at another workstation.
bool operatorAtWork(const QString& operatorSn);
