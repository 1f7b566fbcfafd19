#pragma once
// The table and column a statement writes a parameter's value into, read from the statement's
// text: for a value refused before the statement reaches its engine (a text holding a NUL,
// which a server's texts cannot), so that the operator is told the field, as the engine tells
// it of what it refuses itself.
#include <QString>

namespace qdb {

struct WrittenField {
  QString table;   // the table an insert or update writes; empty for any other statement
  QString column;  // the column the value goes into as it stands; empty when it is part of an
                   // expression or a condition
};

// The parameter by its name (without the colon) or, for one without a name, by its number.
WrittenField writtenField(const QString& sql, const QString& parameterName, int parameterNumber);

}  // namespace qdb
