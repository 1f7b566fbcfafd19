#include "coreui/application.h"

#include <csignal>

#include "core/datamodule.h"
#include "core/dberrorwords.h"
#include "platform/db/dberror.h"
#include "platform/excel/workbookreader.h"
#include "platform/os/terminatesignal.h"
#include "platform/ui/busyindicator.h"
#include "platform/ui/fieldcaption.h"
#include "platform/ui/prompt.h"

QuarrowApplication::QuarrowApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // A write past the process's file-size limit fails like one on a full disk, and is told as
  // one, instead of the signal ending the program in the middle of a save.
  std::signal(SIGXFSZ, SIG_IGN);
  qos::quitOnTerminateSignal();
  qui::installBusyIndicator();
  // A value the database refused is told by the caption of its field on screen.
  setFieldCaptionLookup([](const QString&, const QString& column) { return qui::fieldCaptionOnScreen(column); });
}

bool QuarrowApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  runGuarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

void tellErrorNotice(const ErrorNotice& notice) {
  qui::plain(notice.text);
  if (notice.endsProgram && F_DataModule) F_DataModule->requestTermination();
}

void reportUncaughtError(const QString& message) {
  if (F_DataModule) {
    tellErrorNotice(TF_DataModule::uncaughtErrorNotice(message));
  } else {
    qui::plain(message.toLower());
  }
}

void reportDatabaseError(const qdb::DbError& error) {
  if (F_DataModule)
    tellErrorNotice(F_DataModule->databaseErrorNotice(error));
  else
    reportUncaughtError(error.message());
}

bool refuseReadOnlyDatabase(TF_DataModule& dataModule) {
  const std::optional<ErrorNotice> notice = dataModule.readOnlyNotice();
  if (!notice) return false;
  qui::plain(notice->text);
  dataModule.requestTermination();
  return true;
}

bool runGuarded(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const qdb::DbError& e) {
    reportDatabaseError(e);
  } catch (const qexcel::ExcelError& e) {
    reportUncaughtError(e.message());
  } catch (const std::exception& e) {
    reportUncaughtError(QString::fromUtf8(e.what()));
  }
  return false;
}
