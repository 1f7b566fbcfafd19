#pragma once
// The schema both programs share: one creation routine per table (drop if present, create,
// default rows) and the drivers that create or clear the whole database.
#include <QList>
#include <QString>

#include "core/schema/tabledef.h"
#include "core/schema/tablelist.h"

#define QUARROW_DECLARE_TABLE_ROUTINES(table, stem) \
  const TableDef& stem##TableDef(); \
  void create##stem##Table();
QUARROW_SCHEMA_TABLES(QUARROW_DECLARE_TABLE_ROUTINES)
#undef QUARROW_DECLARE_TABLE_ROUTINES

// Every table definition, in the order of the table list.
const QList<const TableDef*>& allTableDefs();
// The definition of a table by name (without regard to case); nullptr when unknown.
const TableDef* findTableDef(const QString& table);
// Runs the creation routine of a table by name; false when the name is unknown.
bool createTableByName(const QString& table);
