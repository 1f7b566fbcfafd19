#include "core/datamodule.h"

#include <QApplication>
#include <QHash>
#include <cmath>

#include "core/dbo.h"
#include "core/rounding.h"
#include "core/schema/newdatabase.h"
#include "platform/ui/prompt.h"

TF_DataModule* F_DataModule = nullptr;

namespace {
const QHash<QString, QString>& queryTables() {
  static const QHash<QString, QString> tables = [] {
    QHash<QString, QString> t;
#define QUARROW_TABLES_OF(q, d, tbls) t.insert(QStringLiteral(#q), QStringLiteral(tbls));
#define QUARROW_TABLES_OF_NO_SOURCE(q, tbls) t.insert(QStringLiteral(#q), QStringLiteral(tbls));
    QUARROW_NAMED_QUERIES(QUARROW_TABLES_OF, QUARROW_TABLES_OF_NO_SOURCE)
#undef QUARROW_TABLES_OF
#undef QUARROW_TABLES_OF_NO_SOURCE
    return t;
  }();
  return tables;
}
}  // namespace

TF_DataModule::TF_DataModule(QObject* parent) : QObject(parent) {
  F_DataModule = this;
  cxStyleRed.font = QFont(QStringLiteral("Tahoma"));
  cxStyleRed.colour = Qt::red;
  registerSqlFunctions(ADOConn);
  setDesignStatements();
}

TF_DataModule::~TF_DataModule() {
  if (F_DataModule == this) F_DataModule = nullptr;
}

void TF_DataModule::DataModuleCreate() { connectOrCreateDatabase(QStringLiteral("jxc.mdb")); }

void TF_DataModule::ApplicationEvents1Exception(const QString& message) {
  const QString lower = message.toLower();
  if (lower.contains(QStringLiteral("jxc.mdb"))) {
    qui::plain(QStringLiteral("数据库格式不可识别！\r\n\r\n系统将退出！"));
    terminateRequested_ = true;
    QCoreApplication::exit(1);
    return;
  }
  qui::plain(lower);
}

QString TF_DataModule::tablesOfQuery(const QString& queryName) { return queryTables().value(queryName); }

void TF_DataModule::setDesignStatements() {
  // The supplier and customer lists open with the statement they hold; at first: the rows
  // that are not forbidden, in the order they were entered.
  Q_Ghsxx.setSql(QStringLiteral("select * from jxc_ghsxx where ghs_forbid=0 order by id"));
  Q_Khxx.setSql(QStringLiteral("select * from jxc_khxx where kh_forbid=0 order by id"));
  QueryXtzt.setSql(QStringLiteral("select * from jxc_xtzt order by id"));
  ADOQueryGoodsClass.setSql(QStringLiteral("select * from jxc_goodsclass order by gc_key"));
  ADOQueryGoodsClass2.setSql(QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by gc_key"));
  QueryGoodsFilter.setSql(QStringLiteral("select g_name from jxc_goods"));
}

void TF_DataModule::registerSqlFunctions(qdb::Database& db) {
  // Rounding inside statements must round as the engine does, not as SQLite's round does.
  db.registerFunction(QStringLiteral("round"), 2, [](const QVariantList& a) -> QVariant {
    if (a[0].isNull()) return {};
    return engineRound(a[0].toDouble(), a[1].toInt());
  });
  db.registerFunction(QStringLiteral("round"), 1, [](const QVariantList& a) -> QVariant {
    if (a[0].isNull()) return {};
    return engineRound(a[0].toDouble(), 0);
  });
  db.registerFunction(QStringLiteral("iif"), 3, [](const QVariantList& a) -> QVariant {
    return qdb::Field(a[0]).asBool() ? a[1] : a[2];
  });
}
