#pragma once
// The values a statement is given and the cells of the rows it reads, as the engine holds
// them: no QVariant between the engine and a reader or writer that does not need one.
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace qdb {

enum class ValueKind : quint8 { Null, Integer, Float, Text, Blob };

// A cell of the current row as stored: its kind, then the integer, the float, or the bytes of
// a text (UTF-8) or blob, which stay valid until the statement steps again or is reset.
struct RawValue {
  ValueKind kind = ValueKind::Null;
  qint64 integer = 0;
  double real = 0;
  QByteArrayView bytes;
};

// A value bound to a parameter. The statement holds it until the parameter is bound again,
// so the engine may read it where it lies instead of copying it.
struct BoundValue {
  ValueKind kind = ValueKind::Null;
  qint64 integer = 0;
  double real = 0;
  QByteArray bytes;  // a text's UTF-8 or a blob
};

}  // namespace qdb
