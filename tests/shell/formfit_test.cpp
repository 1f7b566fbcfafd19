// Every registered form of the back office, opened as the main window opens it on a screen of
// 1024×768 and on one of 1920×1080, fits the screen and shows its fields whole.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include "coreui/login.h"
#include "platform/ui/forminstance.h"
#include "platform/ui/formregistry.h"
#include "shell/commands.h"
#include "shell/mainform.h"
#include "tests/support/formdriver.h"
#include "tests/support/formfit.h"
#include "tests/support/formtest.h"
#include "tests/support/testchild.h"

using namespace Qt::StringLiterals;

namespace {

// A query window takes the room the main window takes: the screen's free area.
QStringList queryWindowFills(QWidget& window) {
  if (!window.inherits("queries::QueryFrame")) return {};
  const QRect area = window.screen()->availableGeometry();
  if (window.frameGeometry() == area) return {};
  return {u"query window %1×%2 where the screen's free area is %3×%4"_s.arg(window.frameGeometry().width())
              .arg(window.frameGeometry().height())
              .arg(area.width())
              .arg(area.height())};
}

// The main window opens, the built-in admin logs in; then each form once, over the main
// window: through the first command that opens it (its rights, caption and modal show), else
// as another form opens it, by its class name.
void openEveryForm(formfit::Sweep& sweep) {
  sweep.setExtraCheck(queryWindowFills);
  sweep.whenShown(u"TF_Login"_s, [](QDialog& dialog) {
    auto& login = static_cast<TF_Login&>(dialog);
    FormDriver::focusOn(*login.tpwd);
    FormDriver::press(login, Qt::Key_Return);
  });
  TF_MainForm* main = F_MainForm();
  main->show();
  sweep.check(*main);
  // The skin chooser first: it applies its skin to every window then open, which costs the
  // more the more forms exist.
  QStringList forms = commandFormNames();
  forms.move(forms.indexOf(u"TF_Skin"_s), 0);
  for (const QString& form : forms) {
    QString key;
    for (const MainCommand& command : mainCommands())
      if (command.form == form) {
        key = command.key;
        break;
      }
    sweep.open(form, [&] {
      if (key.isEmpty())
        showCommandForm(form);
      else
        runCommand(key);
    });
    // The forms made so far go: Qt walks every window at each showing, and hundreds of them
    // would cost more than all the checks.
    qui::destroyFormInstances();
  }
  main->hide();
}

const bool kSweepRegistered = registerTestChild(
    u"backOfficeFormSweep"_s, [](const QStringList& args) { return formfit::runSweepChild(args, openEveryForm); });

void expectEveryFormFits(const QString& programDir, QSize screen) {
  const formfit::SweepReport report = formfit::sweepAtScreen(u"backOfficeFormSweep"_s, screen, programDir);
  ASSERT_TRUE(report.finished) << "the sweep did not run to its end";
  EXPECT_EQ(report.opened, commandFormNames().size());
  for (const QString& fault : report.faults) ADD_FAILURE() << fault.toStdString();
}

class SmallScreenFormFit : public FormTest {};
class LargeScreenFormFit : public FormTest {};

TEST_F(SmallScreenFormFit, EveryForm) { expectEveryFormFits(programDir(), {1024, 768}); }

TEST_F(LargeScreenFormFit, EveryForm) { expectEveryFormFits(programDir(), {1920, 1080}); }

}  // namespace
