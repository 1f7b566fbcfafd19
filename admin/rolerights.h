#pragma once
// The rights vocabulary: the seven rights modules of a role, in the order the rights tree
// shows them, each with the captions of its rights; right n of a module is character n of
// the module's column in jxc_role.
#include <QList>
#include <QString>
#include <QStringList>

struct RightsModule {
  QString caption;  // "采购管理"
  QString column;   // "cggl"
  QStringList rights;
};

const QList<RightsModule>& rightsModules();
