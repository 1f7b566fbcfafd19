// Program entry of the back office.
#include <QFontDatabase>

#include "core/datamodule.h"
#include "core/translations.h"
#include "coreui/application.h"
#include "coreui/loading.h"
#include "platform/os/singleinstance.h"
#include "platform/ui/modal.h"
#include "shell/mainform.h"

int main(int argc, char** argv) {
  qos::SingleInstanceGuard guard(QStringLiteral("zvquarrow"));
  if (guard.alreadyRunning()) return 0;  // a second start ends at once and silently

  QuarrowApplication app(argc, argv);
  installQtChineseTranslations();
  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));

  bool startupAllowed = true;
  {
    TF_Loading splash;
    qui::runModal(splash);
    startupAllowed = splash.startupAllowed();
    splash.update();
    splash.hide();
  }
  if (!startupAllowed) return 0;

  TF_MainForm* mainForm = F_MainForm();
  TF_DataModule dataModule;
  if (!runGuarded([&] { dataModule.DataModuleCreate(); }) && dataModule.terminateRequested()) return 1;
  if (refuseReadOnlyDatabase(dataModule)) return 1;

  mainForm->show();
  const int rc = app.exec();
  return dataModule.terminateRequested() ? 1 : rc;
}
