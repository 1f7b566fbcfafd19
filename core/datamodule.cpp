#include "core/datamodule.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cmath>

#include "core/dberrorwords.h"
#include "core/dbo.h"
#include "core/rounding.h"
#include "core/schema/newdatabase.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"

using namespace Qt::StringLiterals;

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

const QString kUnrecognised = u"数据库格式不可识别！\r\n\r\n系统将退出！"_s;
const QString kProgramEnds = u"\r\n\r\n系统将退出！"_s;

QString causeWord(qdb::DbError::Cause cause) {
  switch (cause) {
    case qdb::DbError::Cause::NotOurs:
      return u"not-ours"_s;
    case qdb::DbError::Cause::CantOpen:
      return u"cant-open"_s;
    case qdb::DbError::Cause::ReadOnly:
      return u"read-only"_s;
    case qdb::DbError::Cause::DiskFull:
      return u"disk-full"_s;
    case qdb::DbError::Cause::IoError:
      return u"io-error"_s;
    case qdb::DbError::Cause::Busy:
      return u"busy"_s;
    case qdb::DbError::Cause::Unreachable:
      return u"unreachable"_s;
    case qdb::DbError::Cause::Refused:
      return u"refused"_s;
    case qdb::DbError::Cause::TextTooLong:
      return u"text-too-long"_s;
    case qdb::DbError::Cause::TextHasNul:
      return u"text-has-nul"_s;
    case qdb::DbError::Cause::ValueRefused:
      return u"value-refused"_s;
    case qdb::DbError::Cause::Duplicate:
      return u"duplicate"_s;
    case qdb::DbError::Cause::Cancelled:
      return u"cancelled"_s;
    case qdb::DbError::Cause::Other:
      break;
  }
  return u"other"_s;
}

// One line per error: the time, the cause (with the table and column of a refused value),
// the engine's message (for a file error it names the file; for a statement's, the statement)
// and the file. When the log can't be written (a full disk, a read-only folder)
// the line goes to the standard error output instead.
void appendErrorLog(const qdb::DbError& e, const QString& connectionPath) {
  // The log is beside the database in use (a failed backup names its target, not the
  // database); an error raised by the program's own checks names no file.
  const QString path = e.filePath().isEmpty() ? connectionPath : e.filePath();
  const QString logBeside = connectionPath.isEmpty() ? path : connectionPath;
  QString cause = causeWord(e.cause());
  if (!e.table().isEmpty()) cause += u' ' + e.table() + (e.column().isEmpty() ? QString() : u'.' + e.column());
  const QString line = qos::Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s) + u"\t"_s + cause + u"\t"_s + e.message() +
                       u"\t"_s + QDir::toNativeSeparators(path) + u"\n"_s;
  if (logBeside.isEmpty()) {
    qWarning("%s", line.trimmed().toUtf8().constData());
    return;
  }
  QFile log(TF_DataModule::errorLogPath(logBeside));
  if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) || log.write(line.toUtf8()) < 0)
    qWarning("%s", line.trimmed().toUtf8().constData());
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

// A workstation whose setting names a server (core::configuredServer(), core/serversettings)
// is to open the server's database here, and make its schema when it holds no table, once
// qdb::Database opens a qdb::ServerAddress; until then every workstation opens its file.
void TF_DataModule::DataModuleCreate() { connectOrCreateDatabase(QStringLiteral("jxc.mdb")); }

ErrorNotice TF_DataModule::uncaughtErrorNotice(const QString& message) {
  const QString lower = message.toLower();
  if (lower.contains(QStringLiteral("jxc.mdb"))) return {kUnrecognised, true};
  return {lower, false};
}

void TF_DataModule::requestTermination() {
  terminateRequested_ = true;
  QCoreApplication::exit(1);
}

ErrorNotice TF_DataModule::databaseErrorNotice(const qdb::DbError& e) {
  appendErrorLog(e, ADOConn.path());
  const bool fileOrLock = e.isFileError() || e.cause() == qdb::DbError::Cause::Busy;
  if (!fileOrLock) return {databaseErrorWords(e), false};
  if (e.cause() == qdb::DbError::Cause::NotOurs) return {kUnrecognised, true};
  const QString text = databaseErrorWords(e);
  if (text.isEmpty()) return {kUnrecognised, true};
  // Without its connection the program can do nothing: it ends, telling why.
  if (!ADOConn.isOpen())
    return {text.section(u'，', 0, 0) + u"！\r\n\r\n"_s + QDir::toNativeSeparators(e.filePath()) + kProgramEnds, true};
  return {text, false};
}

QString TF_DataModule::databaseErrorText(const qdb::DbError& e) {
  appendErrorLog(e, ADOConn.path());
  const QString words = databaseErrorWords(e);
  return words.isEmpty() ? kUnrecognised.section(u'\r', 0, 0) : words;
}

QString TF_DataModule::refusedValueText(const qdb::DbError& e, const QString& caption) {
  const QString words = refusedValueWords(e, caption);
  if (!words.isEmpty()) appendErrorLog(e, ADOConn.path());
  return words;
}

std::optional<ErrorNotice> TF_DataModule::readOnlyNotice() {
  if (!ADOConn.isOpen() || ADOConn.isWritable()) return std::nullopt;
  const qdb::DbError readOnly(qdb::DbError::Kind::File, u"database can only be read: "_s + ADOConn.path(),
                              qdb::DbError::Cause::ReadOnly, ADOConn.path());
  appendErrorLog(readOnly, ADOConn.path());
  return ErrorNotice{
      databaseErrorWords(readOnly) + u"\r\n\r\n"_s + QDir::toNativeSeparators(ADOConn.path()) + kProgramEnds, true};
}

QString TF_DataModule::errorLogPath(const QString& databasePath) {
  // A server's database has no folder here: its errors go beside the workstation's data.
  if (databasePath.startsWith(u"postgresql://"_s)) return qos::dataSubDir(u"data"_s) + u"error.log"_s;
  return QFileInfo(databasePath).absolutePath() + u"/error.log"_s;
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
  db.registerNumberFunction(QStringLiteral("round"), 2, engineRound);
  db.registerNumberFunction(QStringLiteral("round"), 1, engineRound);
  db.registerNumberFunction(QStringLiteral("round_even"), 2, halfEvenRound);
  db.registerFunction(QStringLiteral("iif"), 3,
                      [](const QVariantList& a) -> QVariant { return qdb::Field(a[0]).asBool() ? a[1] : a[2]; });
}
