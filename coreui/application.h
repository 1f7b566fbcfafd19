#pragma once
#include <QApplication>
#include <functional>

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
// error to the data module's `databaseError`, which tells its causes apart).
// False when the step failed.
bool runGuarded(const std::function<void()>& step);

// Hands an error message to the application-wide handler (shown in lower case, or ending
// the program when it names the built-in database file).
void reportUncaughtError(const QString& message);
