#pragma once
// The account-set list jxc_xtzt, the one table of data/codeinfo.dll.
#include "core/schema/tabledef.h"

namespace qdb {
class Database;
}

const TableDef& XtztTableDef();

// Creates the list with the row of the built-in set "100001" (data/jxc.mdb) on the
// connection to codeinfo.dll when the file does not hold it yet; a list there gains the
// text rules of the file (core/schema/textrules) when it lacks them.
// zt_dbpwd stays empty: the database password is never written into a database.
void ensureAccountSetList(qdb::Database& db);
