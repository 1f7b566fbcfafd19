#pragma once
#include <QColor>
#include <QFont>
#include <QObject>
#include <optional>

#include "core/namedqueries.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/excel/workbookreader.h"

// A content style of the grids.
struct GridTextStyle {
  QFont font;
  QColor colour;
};

// What an error that no code caught tells the operator, and whether the program ends for it
// (coreui/application.h shows it).
struct ErrorNotice {
  QString text;
  bool endsProgram = false;
};

// The shared data module: the connections, the scratch queries of the database routines and
// the named queries (Q_...) with the data sources (D_...) that the forms' grids are bound to.
// No form holds a connection or query of its own.
class TF_DataModule : public QObject {
  Q_OBJECT
 public:
  explicit TF_DataModule(QObject* parent = nullptr);
  ~TF_DataModule() override;

  // Connects ADOConn to "jxc.mdb" in data/ beside the program, or to the server's database the
  // workstation's setting names (connectWorkstation).
  void DataModuleCreate();

  // Connects ADOConn to this workstation's database, made with its schema when it holds no
  // table. A server that can't be reached, refuses the connection or only reads, and a setting
  // of the server that can't be used, leave the workstation without its database: false, the
  // reason in the operator's words in connectFault() (the engine's in the error log), for the
  // login to show until the operator corrects the setting or the server is back. A file's
  // failures are thrown as at every connect.
  bool connectWorkstation();
  // Why the last connectWorkstation() left the workstation without its database; empty when
  // it connected.
  const QString& connectFault() const { return connectFault_; }

  // The notice of an error that no code caught. A message naming the built-in database file
  // ends the program; any other is shown in lower case.
  static ErrorNotice uncaughtErrorNotice(const QString& message);
  // Ends the program with exit status 1 (the event loop ends, or is not entered).
  void requestTermination();
  bool terminateRequested() const { return terminateRequested_; }

  // The notice of a database error that no code caught. A file that is not ours (or not
  // with this password) ends the program as above; so does any file error while the
  // connection could not be opened. Every other error is told in the program's own words
  // (core/dberrorwords.h) and the program goes on: the operation's transaction has been
  // rolled back. Every error is written, with the engine's message, the statement and the
  // file's path, to the error log.
  ErrorNotice databaseErrorNotice(const qdb::DbError& error);

  // For a caller that tells a database error in a message of its own ("恢复失败，…"): the
  // error written to the error log, and the operator's words for it (core/dberrorwords.h;
  // for a file that is not ours, the words of an unrecognised database).
  QString databaseErrorText(const qdb::DbError& error);
  // For a caller that goes on past a value the database refused (an import's row): the error
  // written to the error log, and what was wrong with the value, its field named by the
  // caption given (refusedValueWords); empty, and nothing written, for any other error.
  QString refusedValueText(const qdb::DbError& error, const QString& caption);

  // At start-up, after connecting: when the database can only be read, the notice naming
  // the file that ends the program (nothing could be saved, not even the login).
  std::optional<ErrorNotice> readOnlyNotice();

  // Connections.
  qdb::Database ADOConn;
  qdb::Database ADOConnZT;
  qexcel::WorkbookReader XLSConn;

  // Scratch and special queries.
  qdb::Query QueryTmp{&ADOConn};
  qdb::Query QueryTmp2{&ADOConn};
  qdb::Query QueryTmpZT{&ADOConnZT};
  qdb::Query QuerySelect{&ADOConn};
  qdb::Query QueryXtzt{&ADOConnZT};
  qdb::Query ADOQueryGoodsClass{&ADOConn};
  qdb::Query ADOQueryGoodsClass2{&ADOConn};
  qdb::Query QueryGoodsFilter{&ADOConn};
  qdb::QueryModel dsTmp{&QueryTmp};
  qdb::QueryModel dsXtzt{&QueryXtzt};
  qdb::QueryModel dsGoodsClass{&ADOQueryGoodsClass};
  qdb::QueryModel dsGoodsClass2{&ADOQueryGoodsClass2};
  qdb::QueryModel dsGoodsFilter{&QueryGoodsFilter};

  // Named queries and their data sources.
#define QUARROW_DECLARE_QUERY(q, d, tables) \
  qdb::Query q{&ADOConn}; \
  qdb::QueryModel d{&q};
#define QUARROW_DECLARE_QUERY_NO_SOURCE(q, tables) qdb::Query q{&ADOConn};
  QUARROW_NAMED_QUERIES(QUARROW_DECLARE_QUERY, QUARROW_DECLARE_QUERY_NO_SOURCE)
#undef QUARROW_DECLARE_QUERY
#undef QUARROW_DECLARE_QUERY_NO_SOURCE

  // Red text for rows and cells of many grids.
  GridTextStyle cxStyleRed;

  // The tables a named query serves, as its design names them; empty for an unknown name.
  static QString tablesOfQuery(const QString& queryName);

 private:
  void setDesignStatements();
  void registerSqlFunctions(qdb::Database& db);
  bool terminateRequested_ = false;
  QString connectFault_;
};

// The one instance, made by the program entry after the main window.
extern TF_DataModule* F_DataModule;
