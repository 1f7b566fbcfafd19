#pragma once
// A document held open by another program of the shop beside the test's (a test child,
// tests/support/testchild.h): the child opens it, says its number, keeps it open until its stop
// file appears, then says what it holds and ends. The child gets the program folder and its stop
// file before its own arguments.
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <string>

class HeldInChild {
 public:
  // Starts the child of the name and waits for the number it says.
  void open(const QString& child, const QString& folder, const QStringList& args);
  const QString& number() const { return number_; }
  // Stops the child; what it said last, empty when it did not end in time.
  QString close();

 private:
  QProcess process_;
  QString stopFile_;
  QString number_;
};

// In the child: logs the operator in to the database of the program folder (set before) as the
// programs' login does, with the system parameters loaded.
void logInChild(const QString& operatorSn, const QString& operatorName);
// In the child: a line to the test.
void sayInChild(const QString& line);
// In the child: says the number, then waits for the stop file.
void holdUntilStopped(const QString& number, const QString& stopFile);

// Lines left under the next number by a window that is gone, as their a_window names it, and
// whether a program of this workstation takes them up: those of an earlier run of the program
// and those written before lines named their window come back; another workstation's stay.
struct LeftLines {
  std::string what;
  QVariant window;
  bool comeBack;
};
QList<LeftLines> leftLinesCases();
// A window of a program on another workstation, which may be open.
inline const QString kOtherWorkstationsWindow = QStringLiteral("0123456789ab/00000000000000bb/1");
