// Enter walks a dialog's fields as the operator types them: it passes over the check boxes
// between them, so what is typed after Enter goes into the next field that takes text.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "basicdata/partners/customersupplieredit.h"
#include "basicdata/partners/ghsgl.h"
#include "shell/commands.h"
#include "tests/basicdata/partnersfixture.h"

using namespace Qt::StringLiterals;

namespace {

class EnterWalkTest : public PartnersTest {};

// The supplier typed from 期初应付 on: Enter, the address, F5; the address is saved with it.
TEST_F(EnterWalkTest, EnterFromTheOpeningPayableReachesTheAddressOfANewSupplier) {
  drive.command<TF_Ghsgl>(u"ghsgl"_s, [&](TF_Ghsgl& list) {
    runner.expect<TF_Ghsgl_Add>([&](TF_Ghsgl_Add& d) {
      ASSERT_TRUE(drive.focusOn(*d.control<QLineEdit>(u"ghs_name"_s)));
      drive.type(d, u"远方供应"_s);
      ASSERT_TRUE(drive.focusOn(*d.control<QDoubleSpinBox>(u"ghs_lwje"_s)));
      drive.press(d, Qt::Key_A, Qt::ControlModifier);
      drive.type(d, u"300"_s);
      drive.press(d, Qt::Key_Return);
      EXPECT_EQ(drive.focused(d)->objectName(), u"ghs_address"_s);
      drive.type(d, u"北环路8号"_s);
      drive.press(d, Qt::Key_F5);
    });
    list.control<QPushButton>(u"btnAdd"_s)->click();
    runner.verifyDone();
  });
  EXPECT_EQ(tableText(u"select ghs_address, ghs_lwje from jxc_ghsxx where ghs_name = '远方供应'"_s, {}, u"/"_s),
            u"北环路8号/300"_s);
}

// Each dialog opened from its list as the operator opens it: Enter in the field before the
// check boxes lands on the field after them.
TEST_F(EnterWalkTest, EnterPassesTheCheckBoxesBetweenFields) {
  struct Case {
    const char* command;
    const char* dialog;
    const char* from;
    const char* to;
  };
  for (const Case& c :
       {Case{"ghsgl", "TF_Ghsgl_Add", "ghs_lwje", "ghs_address"}, Case{"khgl", "TF_Khgl_Add", "kh_lwje", "kh_address"},
        Case{"ckgl", "TF_Ckgl_Add", "tnote", "chkTree"}, Case{"spxxgl", "TF_Spxxgl_Add", "g_bz", "g_kc"}}) {
    SCOPED_TRACE(c.dialog);
    QString reached;
    runner.expect([&](QDialog& list) {
      runner.expect([&](QDialog& d) {
        EXPECT_EQ(QString::fromLatin1(d.metaObject()->className()), QString::fromLatin1(c.dialog));
        auto* from = d.findChild<QWidget*>(QString::fromLatin1(c.from));
        ASSERT_TRUE(from);
        ASSERT_TRUE(drive.focusOn(*from));
        drive.press(d, Qt::Key_Return);
        reached = drive.focused(d)->objectName();
      });
      auto* add = list.findChild<QPushButton*>(u"btnAdd"_s);
      ASSERT_TRUE(add);
      add->click();
    });
    EXPECT_EQ(runCommand(QString::fromLatin1(c.command)), CommandResult::Opened);
    runner.verifyDone();
    EXPECT_EQ(reached, QString::fromLatin1(c.to));
  }
}

}  // namespace
