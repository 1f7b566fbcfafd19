#include "coreui/application.h"

#include <csignal>

#include "core/datamodule.h"
#include "platform/db/dberror.h"
#include "platform/excel/workbookreader.h"
#include "platform/ui/busyindicator.h"
#include "platform/ui/prompt.h"

QuarrowApplication::QuarrowApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // A write past the process's file-size limit fails like one on a full disk, and is told as
  // one, instead of the signal ending the program in the middle of a save.
  std::signal(SIGXFSZ, SIG_IGN);
  qui::installBusyIndicator();
}

bool QuarrowApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  runGuarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

void reportUncaughtError(const QString& message) {
  if (F_DataModule) {
    F_DataModule->ApplicationEvents1Exception(message);
  } else {
    qui::plain(message.toLower());
  }
}

bool runGuarded(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const qdb::DbError& e) {
    if (F_DataModule)
      F_DataModule->databaseError(e);
    else
      reportUncaughtError(e.message());
  } catch (const qexcel::ExcelError& e) {
    reportUncaughtError(e.message());
  } catch (const std::exception& e) {
    reportUncaughtError(QString::fromUtf8(e.what()));
  }
  return false;
}
