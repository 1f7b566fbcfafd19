#include "coreui/programstart.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

#include "core/datamodule.h"
#include "core/linewindow.h"
#include "core/translations.h"
#include "coreui/application.h"
#include "coreui/loading.h"
#include "platform/os/singleinstance.h"
#include "platform/os/terminatesignal.h"
#include "platform/ui/modal.h"

using namespace Qt::StringLiterals;

void setProgramFont() { QApplication::setFont(QFont(u"Noto Sans CJK SC"_s, 10)); }

int runProgram(int argc, char** argv, const ProgramStart& start) {
  // Qt's own dialogs (the file chooser's dates) format times by the system's locale, read from
  // the environment when the application starts: a shop's machine often runs under C.
  if (qEnvironmentVariableIsEmpty("LC_ALL")) qputenv("LC_TIME", "zh_CN.UTF-8");
  qos::SingleInstanceGuard guard(start.mutexName);
  if (guard.alreadyRunning()) return 0;
  // The lines this run's windows keep name this program on this workstation by its lock.
  setLineStation(guard.lockIdentity());

  QuarrowApplication app(argc, argv);
  installQtChineseTranslations();
  setProgramFont();

  bool startupAllowed = true;
  {
    TF_Loading splash;
    qui::runModal(splash);
    startupAllowed = splash.startupAllowed();
    splash.update();
    splash.hide();
  }
  if (!startupAllowed || qos::terminateRequested()) return 0;

  QWidget* window = start.window();
  TF_DataModule dataModule;
  if (!runGuarded([&] { dataModule.DataModuleCreate(); }) && dataModule.terminateRequested()) return 1;
  if (refuseReadOnlyDatabase(dataModule)) return 1;

  if (start.maximized)
    window->showMaximized();
  else
    window->show();
  const int rc = qos::terminateRequested() ? 0 : app.exec();
  return dataModule.terminateRequested() ? 1 : rc;
}
