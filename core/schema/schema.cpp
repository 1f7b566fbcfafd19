/*
 * Expands the one table list into the creation routines and the list of definitions, and finds a
 * definition by name. A table added to that list therefore reaches all of them.
 */
#include "core/schema/schema.h"

#include <QHash>

#define QUARROW_DEFINE_CREATE_ROUTINE(table, stem) \
  void create##stem##Table() { createTable(stem##TableDef()); }
QUARROW_SCHEMA_TABLES(QUARROW_DEFINE_CREATE_ROUTINE)
#undef QUARROW_DEFINE_CREATE_ROUTINE

const QList<const TableDef*>& allTableDefs() {
  static const QList<const TableDef*> defs = {
#define QUARROW_TABLE_DEF_ENTRY(table, stem) &stem##TableDef(),
      QUARROW_SCHEMA_TABLES(QUARROW_TABLE_DEF_ENTRY)
#undef QUARROW_TABLE_DEF_ENTRY
  };
  return defs;
}

const TableDef* findTableDef(const QString& table) {
  // Built once, at the first call. Keys and the name asked for are both put in lower case, so
  // "JXC_Goods" finds "jxc_goods".
  static const QHash<QString, const TableDef*> byName = [] {
    QHash<QString, const TableDef*> h;
    for (const TableDef* d : allTableDefs()) h.insert(d->name.toLower(), d);
    return h;
  }();
  return byName.value(table.toLower(), nullptr);
}

bool createTableByName(const QString& table) {
  const TableDef* def = findTableDef(table);
  if (!def) return false;
  createTable(*def);
  return true;
}
