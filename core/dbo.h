#pragma once
// The database routines: the one road from the system to its databases. They work on the
// connections and scratch queries of the data module. Every value a statement refers to is
// passed as a named parameter (":name"), never pasted into the statement text.
#include <QString>
#include <QVariantMap>

#include "platform/db/dialect.h"

namespace qdb {
class Query;
}

// Closes the query and gives it a new statement; nothing is run.
void setQuerySql(qdb::Query& query, const QString& sql);
// First field of the first row as text; empty when there is no row or the field is null.
QString queryValue(const QString& sql, const QVariantMap& params = {});
// The same on the account-set list.
QString queryValueZt(const QString& sql, const QVariantMap& params = {});
// Runs a statement that returns no rows.
void execSql(const QString& sql, const QVariantMap& params = {});
// Opens the shared result query QuerySelect; the caller reads its rows and closes it.
void openSelect(const QString& sql, const QVariantMap& params = {});
// A column of the first row of QuerySelect as text; empty when there is no row.
QString selectedText(const QString& column);
// Gives the query the statement and opens it.
void openQuery(qdb::Query& query, const QString& sql, const QVariantMap& params = {});
// What the shop's database engine says its own way (ADOConn's dialect), for a statement that
// needs one of those fragments.
const qdb::Dialect& sqlDialect();
// Drops the table if it exists; never fails.
void dropTable(const QString& table);

// (Re)connects ADOConn to data/ + the file name, opened with the database password; when this
// workstation's setting names a server, to the account set's database there
// (core::serverDatabaseOf).
void connectDatabase(const QString& fileName);
// (Re)connects ADOConnZT to data/codeinfo.dll, or on a server to the catalogue of the account
// sets (core/serversets.h).
void connectCodeInfo();
void closeCodeInfo();
// Prepares the workbook reader for the file (its kind chosen by the extension) and leaves it closed.
void connectExcel(const QString& path);
void closeExcel(const QString& path = {});

// The full path of a file in data/ beside the program.
QString dataFilePath(const QString& fileName);
