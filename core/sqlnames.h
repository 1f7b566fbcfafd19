#pragma once
// Checks of the table and column names that the common routines put into statement text.
// Those names come from the calling code, never from data; a name that is not a plain
// identifier is a fault of the caller and is refused before any statement runs.
#include <QString>
#include <stdexcept>

class SqlNameError : public std::invalid_argument {
 public:
  explicit SqlNameError(const QString& name)
      : std::invalid_argument(("not a plain table or column name: " + name).toStdString()) {}
};

// The name itself when it is a plain identifier; throws SqlNameError otherwise.
QString plainName(const QString& name);
// An order clause of plain column names, each optionally followed by "asc" or "desc"
// ("id", "u_sn desc, id"); throws SqlNameError otherwise.
QString orderColumns(const QString& order);
