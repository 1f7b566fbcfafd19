/*
 * Opens the main connection, then builds the schema if the database holds no table.
 */
#include "core/schema/newdatabase.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/schema/drivers.h"
#include "platform/db/catalogue.h"

void connectOrCreateDatabase(const QString& fileName) {
  connectDatabase(fileName);
  if (!qdb::holdsAnyTable(F_DataModule->ADOConn)) createAllTables();
}
