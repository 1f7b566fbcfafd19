#pragma once
#include <QApplication>
#include <functional>

// The application object of both programs: every error that escapes an event handler
// reaches the data module's application-wide handler instead of ending the program.
class QuarrowApplication : public QApplication {
 public:
  QuarrowApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the step and hands an escaping error to the application-wide handler.
// False when the step failed.
bool runGuarded(const std::function<void()>& step);

// Hands an error message to the application-wide handler (shown in lower case, or ending
// the program when it names the built-in database file).
void reportUncaughtError(const QString& message);
