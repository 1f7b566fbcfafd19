// Every registered form of the till, opened from the till's window as the cashier opens it on
// a screen of 1024×768 and on one of 1920×1080, fits the screen and shows its fields whole.
#include <gtest/gtest.h>
#include <QComboBox>

#include "coreui/login.h"
#include "platform/ui/formregistry.h"
#include "tests/support/formdriver.h"
#include "tests/support/formfit.h"
#include "tests/support/testchild.h"
#include "tests/till/tillfixture.h"

using namespace Qt::StringLiterals;

namespace {

const QString kTillWindow = u"TF_PosMainForm"_s;

// The cashier logs in; the till's window opens every other form of the till while it is open.
void openEveryTillForm(formfit::Sweep& sweep) {
  sweep.whenShown(u"TF_Login"_s, [](QDialog& dialog) {
    auto& login = static_cast<TF_Login&>(dialog);
    login.comAdmin->setCurrentIndex(login.comAdmin->findText(u"李收银"_s));
    FormDriver::focusOn(*login.tpwd);
    FormDriver::type(login, u"123"_s);
    FormDriver::press(login, Qt::Key_Return);
  });
  sweep.whenShown(kTillWindow, [&sweep](QDialog&) {
    for (const QString& form : commandFormNames())
      if (form != kTillWindow) sweep.open(form, [&] { showCommandForm(form); });
  });
  sweep.open(kTillWindow, [] { showCommandForm(kTillWindow); });
}

const bool kSweepRegistered = registerTestChild(
    u"tillFormSweep"_s, [](const QStringList& args) { return formfit::runSweepChild(args, openEveryTillForm); });

void expectEveryTillFormFits(const QString& programDir, QSize screen) {
  const formfit::SweepReport report = formfit::sweepAtScreen(u"tillFormSweep"_s, screen, programDir);
  ASSERT_TRUE(report.finished) << "the sweep did not run to its end";
  EXPECT_EQ(report.opened, commandFormNames().size());
  for (const QString& fault : report.faults) ADD_FAILURE() << fault.toStdString();
}

class TillSmallScreenFit : public TillTest {};
class TillLargeScreenFit : public TillTest {};

TEST_F(TillSmallScreenFit, EveryForm) { expectEveryTillFormFits(programDir(), {1024, 768}); }

TEST_F(TillLargeScreenFit, EveryForm) { expectEveryTillFormFits(programDir(), {1920, 1080}); }

}  // namespace
