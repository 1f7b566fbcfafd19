#include "core/schema/newdatabase.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/schema/drivers.h"

void connectOrCreateDatabase(const QString& fileName) {
  connectDatabase(fileName);
  const bool holdsNoTable = queryValue(QStringLiteral("select count(*) from sqlite_master where type='table'")) == "0";
  if (holdsNoTable) createAllTables();
}
