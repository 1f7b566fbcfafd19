/*
 * Opens the workstation's database and turns database errors into operator texts and log lines.
 * The constructor publishes the instance in F_DataModule, registers the SQL functions and sets the
 * first statements before anything is connected; connectWorkstation() then picks the file or the
 * server. A server fault is kept in connectFault_ and answered with false, while a file fault
 * leaves as an exception. Later, databaseErrorNotice() and readOnlyNotice() log the error and also
 * say whether the program must end.
 */
#include "core/datamodule.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cmath>

#include "core/amounts.h"
#include "core/dberrorwords.h"
#include "core/dbo.h"
#include "core/schema/newdatabase.h"
#include "core/serversettings.h"
#include "platform/db/postgresbackend.h"
#include "platform/os/clock.h"
#include "platform/os/errorlog.h"

using namespace Qt::StringLiterals;

TF_DataModule* F_DataModule = nullptr;

namespace {
// Built once, on the first call, by expanding QUARROW_NAMED_QUERIES with two macros that make each
// query's name the key and its table text the value. The same list declares the members of
// TF_DataModule, so a query added there is found here too.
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

// There is no default label, so a compiler that warns about unhandled enumerators points at a
// cause added without a word here. Other leaves the switch for the last return.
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

// One line per error in the error log (platform/os/errorlog): the time, the cause (with the
// table and column of a refused value), the engine's message (for a file error it names the
// file; for a statement's, the statement as it was sent) and the file, or the connection's for
// an error that names none. When the log can't be written (a full disk, a read-only folder)
// the line goes to the standard error output instead.
void appendErrorLog(const qdb::DbError& e, const QString& connectionPath = {}) {
  const QString path = e.filePath().isEmpty() ? connectionPath : e.filePath();
  // With no path from the error or the caller nothing is logged, which is why connectWorkstation()
  // puts the server's place into an error that has none.
  if (path.isEmpty()) return;
  QString cause = causeWord(e.cause());
  // A text too long for g_name of jxc_goods gives "text-too-long jxc_goods.g_name"; without a
  // column the table stands alone.
  if (!e.table().isEmpty()) cause += u' ' + e.table() + (e.column().isEmpty() ? QString() : u'.' + e.column());
  const QString line = qos::Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s) + u"\t"_s + cause + u"\t"_s + e.message() +
                       u"\t"_s + QDir::toNativeSeparators(path);
  // Passed through %s because the message may hold percent signs, which qWarning would read as
  // format codes.
  if (!qos::appendErrorLog(line)) qWarning("%s", line.toUtf8().constData());
}
// Why the workstation could not open its database on the server, and what the operator may do.
QString startFaultText(const qdb::DbError& e, const qdb::ServerAddress& a) {
  const QString server = u"%1:%2"_s.arg(a.host).arg(a.port);
  switch (e.cause()) {
    case qdb::DbError::Cause::Unreachable:
      return u"无法连接数据库服务器 %1，请检查网络和服务器，或按F8检查服务器设置，然后重新连接！"_s.arg(server);
    case qdb::DbError::Cause::Refused:
      return u"数据库服务器 %1 拒绝了连接，请按F8检查用户名、数据库密码和CA证书！"_s.arg(server);
    case qdb::DbError::Cause::CantOpen:
      return u"数据库服务器 %1 上没有数据库 %2，请按F8检查服务器设置！"_s.arg(server, a.database);
    case qdb::DbError::Cause::ReadOnly:
      return u"数据库服务器 %1 只允许读取，不能保存，请按F8检查服务器设置！"_s.arg(server);
    default:
      return u"无法打开数据库服务器 %1 上的数据库 %2，请按F8检查服务器设置，然后重新连接！"_s.arg(server, a.database);
  }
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
  // Cleared only when it points here, so destroying an older instance leaves a newer one
  // reachable.
  if (F_DataModule == this) F_DataModule = nullptr;
}

void TF_DataModule::DataModuleCreate() { connectWorkstation(); }

bool TF_DataModule::connectWorkstation() {
  connectFault_.clear();
  const core::ServerSettings settings = core::readServerSettings();
  if (!settings.onServer) {
    connectOrCreateDatabase(QStringLiteral("jxc.mdb"));
    return true;
  }
  const qdb::ServerAddress& a = settings.address;
  if (const auto fault = core::serverSettingsFault(a)) {
    // An unusable setting also closes the connection, so no earlier database stays open behind the
    // fault.
    ADOConn.close();
    connectFault_ = u"数据库服务器设置不正确："_s + fault->message;
    return false;
  }
  try {
    connectOrCreateDatabase(QStringLiteral("jxc.mdb"));
    if (ADOConn.isWritable()) return true;
    // Thrown into the catch below so that a read-only server is handled like a failed connect:
    // closed, logged and explained in connectFault_.
    throw qdb::DbError(qdb::DbError::Kind::File, u"database can only be read: "_s + ADOConn.path(),
                       qdb::DbError::Cause::ReadOnly, ADOConn.path());
  } catch (const qdb::DbError& e) {
    ADOConn.close();
    appendErrorLog(e.filePath().isEmpty() ? qdb::DbError(e.kind(), e.message(), e.cause(), qdb::serverPlace(a)) : e);
    connectFault_ = startFaultText(e, a);
    return false;
  }
}

ErrorNotice TF_DataModule::uncaughtErrorNotice(const QString& message) {
  const QString lower = message.toLower();
  // Compared in lower case, so JXC.MDB matches too.
  if (lower.contains(QStringLiteral("jxc.mdb"))) return {kUnrecognised, true};
  return {lower, false};
}

void TF_DataModule::requestTermination() {
  // QCoreApplication::exit() has no effect before the event loop runs; the flag keeps a request
  // made that early.
  terminateRequested_ = true;
  QCoreApplication::exit(1);
}

ErrorNotice TF_DataModule::databaseErrorNotice(const qdb::DbError& e) {
  appendErrorLog(e, ADOConn.path());
  const bool fileOrLock = e.isFileError() || e.cause() == qdb::DbError::Cause::Busy;
  if (!fileOrLock) return {databaseErrorWords(e), false};
  if (e.cause() == qdb::DbError::Cause::NotOurs) return {kUnrecognised, true};
  // A file error without words, such as one of cause Other, ends the program like an unrecognised
  // file. When the connection is closed the words are cut at the first comma, so 磁盘空间不足，本次操作未保存！
  // becomes 磁盘空间不足！, followed by the file and the closing words.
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
  // Takes only the part before the first line break, 数据库格式不可识别！, because the rest announces the
  // program's end and this caller goes on.
  return words.isEmpty() ? kUnrecognised.section(u'\r', 0, 0) : words;
}

QString TF_DataModule::refusedValueText(const qdb::DbError& e, const QString& caption) {
  const QString words = refusedValueWords(e, caption);
  if (!words.isEmpty()) appendErrorLog(e, ADOConn.path());
  return words;
}

std::optional<ErrorNotice> TF_DataModule::readOnlyNotice() {
  // A closed connection gives no notice here; its failure belongs to the connect.
  if (!ADOConn.isOpen() || ADOConn.isWritable()) return std::nullopt;
  const qdb::DbError readOnly(qdb::DbError::Kind::File, u"database can only be read: "_s + ADOConn.path(),
                              qdb::DbError::Cause::ReadOnly, ADOConn.path());
  appendErrorLog(readOnly, ADOConn.path());
  return ErrorNotice{
      databaseErrorWords(readOnly) + u"\r\n\r\n"_s + QDir::toNativeSeparators(ADOConn.path()) + kProgramEnds, true};
}

QString TF_DataModule::tablesOfQuery(const QString& queryName) { return queryTables().value(queryName); }

// Only sets the texts and opens nothing, since the constructor runs this before there is a
// connection.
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
  // Rounding inside statements rounds as the code does (core/amounts.h), not as SQLite's round.
  db.registerNumberFunction(QStringLiteral("round"), 2, qnum::roundHalfAway);
  // Functions are told apart by their number of arguments, so the one-argument form needs its own
  // registration.
  db.registerNumberFunction(QStringLiteral("round"), 1, qnum::roundHalfAway);
  db.registerNumberFunction(QStringLiteral("round_even"), 2, qnum::roundHalfEven);
  // Both results are computed before the call, so the branch not chosen is evaluated as well.
  db.registerFunction(QStringLiteral("iif"), 3,
                      [](const QVariantList& a) -> QVariant { return qdb::Field(a[0]).asBool() ? a[1] : a[2]; });
}
