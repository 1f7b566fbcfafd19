#pragma once
// Functions of the program's own that statements call, registered on a connection.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace qdb {

// A scalar SQL function of our own: it gets the call's arguments and returns the result (a
// null QVariant for SQL null).
using ScalarFunction = std::function<QVariant(const QVariantList& args)>;
// A function of a number (and a whole number of digits, 0 when not given) to a number, called
// on the engine's values directly: a statement that calls it for every row of a long list
// pays no QVariant for it. A null number gives null; other values are taken as a
// ScalarFunction's QVariant would take them.
using NumberFunction = double (*)(double value, int digits);

// One registered function: a scalar one, or a number one when `number` is set.
struct SqlFunction {
  QString name;
  int argCount = 0;
  ScalarFunction scalar;
  NumberFunction number = nullptr;
};

}  // namespace qdb
