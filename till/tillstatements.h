#pragma once
// The statements of a scan, prepared once on the data module's connection and kept there: a
// scan runs about a dozen small statements, and preparing one costs more than running it.
// Each is reset after use, so no read stays open between scans.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "platform/db/unsyncedwrite.h"

namespace till {

// The first column of the first row as text ("" without a row), as queryValue gives it.
QString cachedValue(const QString& sql, const QVariantMap& params = {});
// The first column of every row as text.
QStringList cachedColumn(const QString& sql, const QVariantMap& params = {});
// The columns of the first row; empty without a row.
QVariantList cachedRow(const QString& sql, const QVariantMap& params = {});
// Runs a statement that returns no rows.
void cachedExec(const QString& sql, const QVariantMap& params = {});

// Working lines are written without waiting for the disk to confirm each one: the database's
// log holds a line once its write returns, so a crash or a kill of the till loses none, and
// the next write that syncs the log (the payment's, any write of either program outside a
// working line, or the log's checkpoint) makes every line before it safe from a power cut
// too. Inside a transaction begun elsewhere the connection's level is left as it is.
class UnsyncedLineWrite : public qdb::UnsyncedWrite {
 public:
  UnsyncedLineWrite();
};

}  // namespace till
