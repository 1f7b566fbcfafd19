#pragma once
// What each table of the schema holds, in the operator's words ("商品资料", "采购进货单"): the
// messages about a value the database refused name it where the form on screen does not show
// the field.
#include <QString>

// The subject of a table by its name (without regard to case); "数据" for a table that is not
// the schema's.
QString tableSubject(const QString& table);
