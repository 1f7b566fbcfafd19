#pragma once
#include <QApplication>
#include <functional>

class TF_DataModule;
struct ErrorNotice;
namespace qdb {
class DbError;
}

// The application object of both programs: every error that escapes an event handler
// reaches the data module's application-wide handler instead of ending the program. It also
// installs the busy indicator and ignores SIGXFSZ (a write past a file-size limit then fails
// as on a full disk).
class QuarrowApplication : public QApplication {
 public:
  QuarrowApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the step and hands an escaping error to the application-wide handler (a database
// error to reportDatabaseError, which tells its causes apart). False when the step failed.
bool runGuarded(const std::function<void()>& step);

// The application-wide handlers: each shows the data module's notice of the error titled
// "系统提示" and ends the program when the notice says so (core/datamodule.h).
void tellErrorNotice(const ErrorNotice& notice);
// An error message: shown in lower case, or ending the program when it names the built-in
// database file.
void reportUncaughtError(const QString& message);
void reportDatabaseError(const qdb::DbError& error);
// At start-up, after connecting: true when the database can only be read; then the operator
// is told, naming the file, and the program is to end.
bool refuseReadOnlyDatabase(TF_DataModule& dataModule);
