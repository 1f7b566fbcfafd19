// The set-up guide walked by a new owner as the main window opens it (软件帮助 → 使用向导):
// what each step takes in is still there at the end, the guide stays on its step when a form
// of step 4 closes, and a wipe is proposed only while it loses nothing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidgetItem>

#include "admin/admin.h"
#include "admin/adminedit.h"
#include "admin/guide.h"
#include "admin/rjbz.h"
#include "admin/sjql.h"
#include "admin/xtwh.h"
#include "basicdata/staff/ckgl.h"
#include "platform/ui/checktree.h"
#include "platform/ui/formregistry.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class GuideWalkTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // The last step opens the purchase receipt, which this program does not hold.
    registerCommandForm(u"TF_Cgjh"_s, [this] { return &receipt; });
    receipt.setObjectName(u"F_Cgjh"_s);
  }
  void TearDown() override {
    registerCommandForm(u"TF_Cgjh"_s, {});
    FormTest::TearDown();
  }
  static bool checked(const TF_Guide& g, const char* choice) {
    return g.control<QRadioButton>(QString::fromLatin1(choice))->isChecked();
  }
  static void tick(const qui::BaseForm& d, const QString& name) {
    for (QTreeWidgetItem* node : d.control<qui::CheckTree>(u"chkTree"_s)->nodesInOrder())
      if (node->text(0) == name) qui::CheckTree::setChecked(node, true);
  }
  QDialog receipt;
};

TEST_F(GuideWalkTest, TheCompanyAnOperatorAndAWarehouseEnteredOnTheWayAreAllStoredAtTheEnd) {
  drive.command<TF_Rjbz>(u"rjbz"_s, [&](TF_Rjbz& help) {
    drive.next<TF_Guide>([&](TF_Guide& g) {
      ASSERT_EQ(g.page(), 1);
      g.control<QRadioButton>(u"rUse"_s)->click();
      click(g, "btnOK1");
      ASSERT_EQ(g.page(), 2);
      setText(g, "tname", u"星河五金商行"_s);
      setText(g, "tjc", u"星河"_s);
      setText(g, "ttele", u"0731-555"_s);
      setText(g, "taddress", u"解放路8号"_s);
      click(g, "btnNext2");
      ASSERT_EQ(g.page(), 3);

      // A new database holds nothing of the shop's own: the wipe loses nothing, keeps the
      // company just typed and says so.
      EXPECT_TRUE(checked(g, "rClear1"));
      prompts.strict().answer(u"您确定要进行数据清理操作吗？"_s, true).expectMessage(u"数据清理完成！"_s);
      click(g, "btnNext3");
      prompts.verifyDone();
      prompts.strict(false);
      EXPECT_EQ(prompts.shown().last().text, u"数据清理完成！\r\n\r\n没有需要清除的数据。"_s);
      ASSERT_EQ(g.page(), 4);

      drive.next<TF_Admin>([&](TF_Admin& list) {
        drive.next<TF_Admin_Add>([&](TF_Admin_Add& d) {
          setText(d, "tname", u"收银员"_s);
          setText(d, "tpwd", u"1"_s);
          setText(d, "tpwd1", u"1"_s);
          click(d, "btnOK");
        });
        click(list, "btnAdd");
      });
      click(g, "btnSet1");
      EXPECT_EQ(g.page(), 4) << "the guide stays on its step after the operators";

      drive.next<TF_Ckgl>([&](TF_Ckgl& list) {
        drive.next<TF_Ckgl_Add>([&](TF_Ckgl_Add& d) {
          setText(d, "tname", u"东区仓库"_s);
          tick(d, u"收银员"_s);
          click(d, "btnOK");
        });
        click(list, "btnAdd");
      });
      click(g, "btnSet4");
      EXPECT_EQ(g.page(), 4) << "the guide stays on its step after the warehouses";

      // Back over step 3: the database holds the shop's own data now, so the step is skipped.
      click(g, "btnPrior4");
      ASSERT_EQ(g.page(), 3);
      EXPECT_TRUE(checked(g, "rClear4"));
      prompts.answer(u"您确定不清除任何数据"_s, true);
      click(g, "btnNext3");
      ASSERT_EQ(g.page(), 4);
      click(g, "btnNext4");
      ASSERT_EQ(g.page(), 5);
      EXPECT_TRUE(g.control<QLabel>(u"lblNote5"_s)->text().startsWith(u"注：第五步"_s));
      EXPECT_TRUE(checked(g, "rSele52"));
      drive.next<QDialog>([](QDialog& d) { EXPECT_EQ(d.objectName(), u"F_Cgjh"_s); });
      click(g, "btnNext5");
      EXPECT_FALSE(g.isVisible());
    });
    click(help, "btnGuide");
  });
  runner.verifyDone();
  EXPECT_EQ(value(u"select c_name || '|' || c_jc || '|' || c_tele || '|' || c_address from jxc_company"_s),
            u"星河五金商行|星河|0731-555|解放路8号"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_admin where a_name = '收银员'"_s), u"1"_s);
  EXPECT_EQ(value(u"select ck_aname from jxc_ckxx where ck_name = '东区仓库'"_s), u"收银员,"_s);
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s, {}, u""_s, u"|"_s).toStdString(),
            u"数据清理（清除所有数据，仅保留admin用户）：没有需要清除的数据。|"
            "修改公司信息：公司全名：星河五金商行，公司简称：星河，联系电话：0731-555，联系地址：解放路8号|"
            "增加操作员：收银员"_s.toStdString())
      << "the log tells what the guide changed";
}

// On a new database the maintenance window's data clearing offers the guide as its first
// choice: F5 there opens it at step 1.
TEST_F(GuideWalkTest, TheDataClearingOffersTheGuideAtItsFirstStep) {
  drive.command<TF_Xtwh>(u"xtwh"_s, [&](TF_Xtwh& maintenance) {
    drive.next<TF_Sjql>([&](TF_Sjql& clearing) {
      EXPECT_TRUE(clearing.control<QRadioButton>(u"rSele12"_s)->isChecked());
      drive.next<TF_Guide>([&](TF_Guide& g) {
        EXPECT_EQ(g.page(), 1);
        EXPECT_TRUE(g.control<QRadioButton>(u"rData"_s)->isChecked());
      });
      drive.press(clearing, Qt::Key_F5);
      EXPECT_FALSE(clearing.isVisible()) << "the clearing closes with the guide";
    });
    maintenance.findChild<QToolButton*>(u"btnClear"_s)->click();
  });
  runner.verifyDone();
}

}  // namespace
