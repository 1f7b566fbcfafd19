// Program entry of the till.
#include <QFontDatabase>

#include "core/datamodule.h"
#include "core/translations.h"
#include "coreui/application.h"
#include "coreui/loading.h"
#include "platform/os/singleinstance.h"
#include "platform/ui/modal.h"
#include "till/posmainform.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
  qos::SingleInstanceGuard guard(u"zvquarrowtill"_s);
  if (guard.alreadyRunning()) return 0;  // a second start ends at once and silently

  QuarrowApplication app(argc, argv);
  installQtChineseTranslations();
  QApplication::setFont(QFont(u"Noto Sans CJK SC"_s, 10));

  bool startupAllowed = true;
  {
    TF_Loading splash;
    qui::runModal(splash);
    startupAllowed = splash.startupAllowed();
    splash.update();
    splash.hide();
  }
  if (!startupAllowed) return 0;

  TF_PosMainForm* till = F_PosMainForm();
  TF_DataModule dataModule;
  if (!runGuarded([&] { dataModule.DataModuleCreate(); }) && dataModule.terminateRequested()) return 1;
  if (dataModule.refuseReadOnlyDatabase()) return 1;

  till->showMaximized();
  const int rc = app.exec();
  return dataModule.terminateRequested() ? 1 : rc;
}
