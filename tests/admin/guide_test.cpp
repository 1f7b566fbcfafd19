/*
 * Tests the set-up guide and the data-clearing form by what they leave of a few marker rows, and
 * by who may use them. The fixture logs in the administrator and seeds one operator, goods item,
 * customer and purchase; left() then names the survivors, so a clearing is judged by a single
 * string. Scripts run inside the open dialog through runner, while prompts supplies the answers to
 * questions and the messages expected. Forms that the guide opens but this program has not
 * registered are replaced by plain dialogs, which TearDown unregisters again.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include "admin/guide.h"
#include "admin/sjql.h"
#include "core/dbo.h"
#include "core/dbpassword.h"
#include "core/para.h"
#include "core/rights.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/os/clock.h"

#include "shell/commands.h"
#include "tests/admin/sessionfixture.h"
#include "tests/support/tabletext.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

// Both the guide's clearing step and the data-clearing form must refuse with this same text.
const QString kAdminOnly = u"只有系统管理员才能使用此功能！"_s;

// Gives each test a logged-in administrator with full rights and a fresh set of marker rows. A
// test about refusals logs in again as the clerk that the markers include.
class SetUpGuideTest : public SessionFormTest {
 protected:
  void SetUp() override {
    SessionFormTest::SetUp();
    // The rights are a text of 64 flags. Here they are ones; the refusal test gives its role 64
    // zeros and expects the forms to stay shut.
    addRole("100001", "qtcz", QString(64, u'1'));
    logInAs("100001", "admin", "100001");
    seedMarkers();
  }
  // One row of each kind that the clearings treat differently.
  static void seedMarkers() {
    // Deleting by key first makes this callable again within a test. After the rClear3 case, for
    // instance, clerk, goods and customer are still there, and a second insert would double them
    // and spoil the counts in the next report.
    execSql("delete from jxc_admin where a_name = 'clerk'");
    execSql("delete from jxc_goods where g_sn = 'G1'");
    execSql("delete from jxc_khxx where kh_sn = 'K1'");
    execSql("delete from jxc_jhd where j_sn = 'CJ1'");
    addOperator("2", "clerk", "200001", "");
    // The stock of 5 matters to the data-clearing test, which keeps the goods but expects g_kc to
    // be 0 afterwards.
    execSql("insert into jxc_goods (g_sn, g_name, g_kc) values ('G1', 'marker', 5)");
    execSql("insert into jxc_khxx (kh_sn, kh_name) values ('K1', 'marker')");
    execSql("insert into jxc_jhd (j_sn) values ('CJ1')");
  }
  void TearDown() override {
    // The factories hold bare pointers to the dialogs, so they are replaced by empty ones before
    // the dialogs are deleted. Only names that stubForm registered are touched; real forms keep
    // their registration.
    for (const QString& name : stubs) registerCommandForm(name, {});
    qDeleteAll(stubDialogs);
    SessionFormTest::TearDown();
  }

  // What of the marker rows is left: operator, goods, customer, purchase.
  static QString left() {
    // The order of these checks is the order of the names in the result, and the expected strings
    // have to follow it. An empty result means that none of the markers survived.
    QStringList kept;
    if (!queryValue("select 1 from jxc_admin where a_name = 'clerk'").isEmpty()) kept << "operator";
    if (!queryValue("select 1 from jxc_goods where g_sn = 'G1'").isEmpty()) kept << "goods";
    if (!queryValue("select 1 from jxc_khxx where kh_sn = 'K1'").isEmpty()) kept << "customer";
    if (!queryValue("select 1 from jxc_jhd where j_sn = 'CJ1'").isEmpty()) kept << "purchase";
    return kept.join(',');
  }

  // Shows the guide and runs the steps inside it.
  void inGuide(const std::function<void(TF_Guide&)>& steps) {
    // The script ignores the dialog it is handed and calls F_Guide() again to get the typed form,
    // so it relies on that call returning the guide that is open.
    runner->expect([&](QDialog&) { steps(*F_Guide()); });
    qui::runModal(*F_Guide());
  }
  // A failed ASSERT leaves just this helper, not the script that called it, so the steps after the
  // call still run on the wrong page.
  static void toClearingPage(TF_Guide& g) {
    g.control<QRadioButton>("rUse")->setChecked(true);
    g.btnOK1Click();
    g.btnNext2Click();
    ASSERT_EQ(g.page(), 3);
  }
  void stubForm(const QString& name) {
    // A form that is already registered is left as it is, so tests run the real one where there is
    // one. It also makes a second call with the same name harmless.
    if (name.isEmpty() || hasCommandForm(name)) return;
    auto* stub = new QDialog;
    // The object name is what tests record when the dialog opens, so it carries the registered
    // name unchanged.
    stub->setObjectName(name);
    stubDialogs.append(stub);
    stubs.append(name);
    registerCommandForm(name, [stub] { return stub; });
  }

  // Reads one value through a connection of its own, so that a backup file can be examined beside
  // the working database. No row gives an empty text. The statement is declared after the database
  // and is therefore destroyed before it.
  static QString valueInFile(const QString& path, const QString& sql) {
    qdb::Database db;
    db.open(path, core::databasePassword());
    qdb::Statement st(db, sql);
    return st.step() ? st.column(0).toString() : QString();
  }

  // Holds just the names that stubForm added, which lets a test tell a replaced form from a real
  // one.
  QStringList stubs;
  QList<QDialog*> stubDialogs;
};

}  // namespace

TEST_F(SetUpGuideTest, AdministratorClearsWhatTheChoiceSays) {
  // What each clearing leaves of the marker rows, and what it says it removed.
  struct Case {
    const char* choice;
    const char* left;
    const char* report;  // empty: nothing cleared, nothing told
  } cases[] = {
      {"rClear1", "", "已清除：商品 1 个，客户 1 个，操作员 1 个，单据 1 张。"},
      {"rClear2", "operator,goods", "已清除：客户 1 个，单据 1 张。"},
      {"rClear3", "operator,goods,customer", "已清除：单据 1 张。"},
      {"rClear4", "operator,goods,customer,purchase", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // The case before has removed some of the rows, so each choice starts again from the full set.
    seedMarkers();
    ASSERT_EQ(left(), "operator,goods,customer,purchase");
    inGuide([&](TF_Guide& g) {
      toClearingPage(g);
      g.control<QRadioButton>(QString::fromLatin1(c.choice))->setChecked(true);
      // No leaves the data and the page as they are.
      prompts->answer("确定", false);
      g.btnNext3Click();
      EXPECT_EQ(g.page(), 3);
      EXPECT_EQ(left(), "operator,goods,customer,purchase");
      prompts->answer("确定", true);
      // rClear4 clears nothing: the question is still asked and the guide still moves to page 4,
      // but no completion message may be expected.
      if (*c.report) prompts->expectMessage("数据清理完成！");
      g.btnNext3Click();
      EXPECT_EQ(g.page(), 4);
    });
    prompts->verifyDone();
    EXPECT_EQ(left(), c.left);
    // The message is the heading, an empty line and the counts. The expectation above names just
    // the heading, so the counts are compared here in full.
    if (*c.report) EXPECT_EQ(prompts->shown().last().text, u"数据清理完成！\r\n\r\n"_s + QString::fromUtf8(c.report));
    // The first choice leaves admin alone, with an empty password.
    if (*c.left == 0) EXPECT_EQ(tableText("select a_name from jxc_admin order by id"), "admin");
  }
}

TEST_F(SetUpGuideTest, NonAdministratorReachesNoClearingAndNoFormWithoutItsRight) {
  addRole("200001", "qtcz", QString(64, u'0'));
  logInAs("2", "clerk", "200001");
  // With every target form registered, a form that stays shut is shut for want of a right and not
  // because it is missing.
  for (const QString& key : TF_Guide::basicDataCommands()) stubForm(findCommand(key)->form);
  stubForm("TF_Qcjz");
  stubForm("TF_Backup2");
  stubForm("TF_Cgjh");
  inGuide([&](TF_Guide& g) {
    g.control<QRadioButton>("rUse")->setChecked(true);
    g.btnOK1Click();
    // The company data are the system settings': without their right they are only shown.
    EXPECT_TRUE(g.control<QLineEdit>("tname")->isReadOnly());
    // A read-only line edit still accepts setText from code. The text does reach the field, and
    // the check below shows that the step does not store it.
    g.control<QLineEdit>("tname")->setText("别人的公司");
    g.btnNext2Click();
    ASSERT_EQ(g.page(), 3);
    EXPECT_NE(queryValue("select c_name from jxc_company"), "别人的公司");
    for (const char* c : {"rClear1", "rClear2", "rClear3"})
      EXPECT_FALSE(g.control<QRadioButton>(QString::fromLatin1(c))->isEnabled()) << c;
    EXPECT_TRUE(g.control<QRadioButton>("rClear4")->isChecked());
    // Even a choice set behind the form's back is refused.
    g.control<QRadioButton>("rClear1")->setChecked(true);
    // A disabled radio button can still be checked from code, so this reaches the check inside
    // btnNext3Click and not merely the greyed-out choice.
    prompts->strict().expectMessage(kAdminOnly);
    g.btnNext3Click();
    prompts->verifyDone();
    EXPECT_EQ(g.page(), 3);

    prompts->expectMessage("您没有权限进行备份/恢复数据库！");
    g.backupLinkClick();

    g.control<QRadioButton>("rClear4")->setChecked(true);
    prompts->answer("您确定不清除任何数据", true);
    g.btnNext3Click();
    ASSERT_EQ(g.page(), 4);
    for (int i = 0; i < TF_Guide::basicDataCommands().size(); ++i) {
      const MainCommand* command = findCommand(TF_Guide::basicDataCommands()[i]);
      prompts->expectMessage(rightRefusalText(command->refusal));
      // The buttons count from 1 and the command list from 0, so command 0 belongs to btnSet1.
      // Verifying inside the loop ties each refusal to its own button.
      g.control<QAbstractButton>(u"btnSet%1"_s.arg(i + 1))->click();
      prompts->verifyDone();
    }
    g.control<QAbstractButton>("btnNext4")->click();
    g.control<QRadioButton>("rSele51")->setChecked(true);
    prompts->expectMessage("您没有权限进行期初建账！");
    g.btnNext5Click();
    prompts->verifyDone();
    g.control<QRadioButton>("rSele52")->setChecked(true);
    prompts->expectMessage(rightRefusalText(findCommand("cgjh")->refusal));
    g.btnNext5Click();
    prompts->verifyDone();
    EXPECT_TRUE(g.isVisible());  // a refusal keeps the guide open
  });
  // A form opened in spite of its refusal would have run as a further dialog and raised this
  // count.
  EXPECT_EQ(runner->dialogsRun().size(), 1);  // the guide alone
  EXPECT_EQ(left(), "operator,goods,customer,purchase");

  // The data-clearing form refuses as well, whoever opened it.
  prompts->expectMessage(kAdminOnly);
  // The handler is called without showing the form, so the refusal cannot depend on how the form
  // was opened. It has to come before the backup question, which is not expected here.
  F_Sjql()->btnOK2Click();
  prompts->verifyDone();
  EXPECT_EQ(left(), "operator,goods,customer,purchase");
}

TEST_F(SetUpGuideTest, AdministratorOpensEachBasicDataFormThroughItsCommand) {
  QStringList expected;
  for (const QString& key : TF_Guide::basicDataCommands()) {
    const QString form = findCommand(key)->form;
    stubForm(form);
    // A replaced form reports its registered name, while a real one is named without the leading
    // T: for "TF_Admin", mid(3) is "Admin" and the result "F_Admin".
    expected << (stubs.contains(form) ? form : u"F_"_s + form.mid(3));
  }
  QStringList opened;
  inGuide([&](TF_Guide& g) {
    for (int i = 0; i < expected.size(); ++i) {
      runner->expect([&](QDialog& d) { opened << d.objectName(); });
      g.control<QAbstractButton>(u"btnSet%1"_s.arg(i + 1))->click();
    }
  });
  EXPECT_EQ(opened, expected);

  // 完成 opens the opening stock or the purchase receipt, then the guide closes.
  stubForm("TF_Qcjz");
  stubForm("TF_Cgjh");
  for (const char* choice : {"rSele51", "rSele52"}) {
    // A successful last step closes the guide, so each choice needs a new run. The script goes
    // straight to btnNext4, since click() works on an enabled button even when its page is not
    // showing.
    inGuide([&](TF_Guide& g) {
      g.control<QAbstractButton>("btnNext4")->click();
      g.control<QRadioButton>(QString::fromLatin1(choice))->setChecked(true);
      runner->expect([&](QDialog& d) { opened << d.objectName(); });
      g.btnNext5Click();
      EXPECT_FALSE(g.isVisible());
    });
  }
  // The first entries came from the basic data buttons; mid() skips them and leaves the two opened
  // by the last step.
  EXPECT_EQ(opened.mid(expected.size()), QStringList({"TF_Qcjz", "TF_Cgjh"}));
}

TEST_F(SetUpGuideTest, CompanyPageAndTheWayOfUse) {
  inGuide([&](TF_Guide& g) {
    EXPECT_EQ(g.page(), 1);
    // The button's text follows the choice: with the sample data it finishes the guide, with rUse
    // it leads on to page 2.
    EXPECT_EQ(g.control<QAbstractButton>("btnOK1")->text(), "确定");
    g.control<QRadioButton>("rUse")->setChecked(true);
    EXPECT_EQ(g.control<QAbstractButton>("btnOK1")->text(), "下一步");
    g.btnOK1Click();
    ASSERT_EQ(g.page(), 2);
    g.control<QLineEdit>("tname")->setText("  新公司  ");
    g.control<QLineEdit>("tjc")->setText("新");
    g.control<QLineEdit>("ttele")->setText("123");
    g.control<QLineEdit>("taddress")->setText("东街1号");
    g.btnNext2Click();
    EXPECT_EQ(g.page(), 3);
  });
  // In SQL a null operand makes the whole || result null, so one field left unset would fail this
  // comparison too. The name is stored without the blanks typed around it.
  EXPECT_EQ(queryValue("select c_name || '|' || c_jc || '|' || c_tele || '|' || c_address from jxc_company"),
            "新公司|新|123|东街1号");

  // An empty full name writes nothing and goes on.
  inGuide([&](TF_Guide& g) {
    g.control<QRadioButton>("rUse")->setChecked(true);
    g.btnOK1Click();
    EXPECT_EQ(g.control<QLineEdit>("tname")->text(), "新公司");
    g.control<QLineEdit>("tname")->clear();
    // Leaving this page with an empty name is not an error: the guide goes on and the company
    // stored in the first run has to survive.
    g.btnNext2Click();
    EXPECT_EQ(g.page(), 3);
  });
  EXPECT_EQ(queryValue("select c_name from jxc_company"), "新公司");

  // Using the sample data closes the guide at once.
  inGuide([&](TF_Guide& g) {
    EXPECT_TRUE(g.control<QRadioButton>("rData")->isChecked());
    g.btnOK1Click();
    EXPECT_FALSE(g.isVisible());
  });
  EXPECT_EQ(left(), "operator,goods,customer,purchase");
}

TEST_F(SetUpGuideTest, DataClearingBacksUpFirst) {
  // The backup's name is made from the product title and this moment, which gives
  // 店务26_03_05_14_07_09.DAT.
  qos::Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
  productTitle = "店务";
  runner->expect([&](QDialog&) {
    TF_Sjql& f = *F_Sjql();
    f.control<QRadioButton>("rSele11")->setChecked(true);
    f.btnOkClick();
    // The prompts are listed in the order in which the form raises them: the backup is offered and
    // finished before the deletion is confirmed. Reversed, the copy would already lack the deleted
    // rows.
    prompts->answer("现在是否备份数据库", true)
        .expectMessage("备份成功！备份文件保存在")
        .answer("是否要删除所有营业数据", true)
        .expectMessage("删除完成！");
    f.btnOK2Click();
  });
  qui::runModal(*F_Sjql());
  prompts->verifyDone();
  EXPECT_EQ(left(), "operator,goods,customer");
  const QString backup = programDir() + "backup/店务26_03_05_14_07_09.DAT";
  ASSERT_TRUE(QFile::exists(backup));
  // Entry 0 is the question about the backup, so entry 1 is the message that names the file.
  EXPECT_TRUE(prompts->shown()[1].text.endsWith(QDir::toNativeSeparators(backup)));
  // The copy holds the data as it was before the clearing.
  EXPECT_EQ(valueInFile(backup, "select count(*) from jxc_jhd where j_sn = 'CJ1'"), "1");
}

TEST_F(SetUpGuideTest, DataClearingKeepsTheBasicDataOrDeletesEverything) {
  execSql("insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl) values ('G1', '100001', 5, 5)");
  runner->expect([&](QDialog&) {
    TF_Sjql& f = *F_Sjql();
    f.control<QRadioButton>("rSele11")->setChecked(true);
    f.btnOkClick();
    EXPECT_TRUE(f.control<QRadioButton>("rSele21")->isChecked());
    prompts->answer("现在是否备份数据库", false).answer("是否要删除所有营业数据", true).expectMessage("删除完成！");
    f.btnOK2Click();
  });
  qui::runModal(*F_Sjql());
  prompts->verifyDone();
  // 保留基本信息 keeps goods (with no stock), operators, customers and suppliers.
  EXPECT_EQ(left(), "operator,goods,customer");
  // The value "0" shows that the row is still there with its stock reset; a deleted row would give
  // an empty text.
  EXPECT_EQ(queryValue("select g_kc from jxc_goods where g_sn = 'G1'"), "0");
  EXPECT_EQ(queryValue("select kc_sl + kc_zsl from jxc_kcsp where g_sn = 'G1'"), "0");

  // Deleting everything after answering no to the backup.

  execSql("insert into jxc_khxx (kh_sn, kh_name) values ('K2', 'x')");
  runner->expect([&](QDialog&) {
    TF_Sjql& f = *F_Sjql();
    f.control<QRadioButton>("rSele11")->setChecked(true);
    f.btnOkClick();
    f.control<QRadioButton>("rSele22")->setChecked(true);
    // Saying no to the backup does not cancel the deletion; that takes a no to the second
    // question. The form then stays usable, and the next click asks both questions again.
    prompts->answer("现在是否备份数据库", false).answer("是否要删除所有营业数据", false);
    f.btnOK2Click();
    EXPECT_EQ(left(), "operator,goods,customer");
    prompts->answer("现在是否备份数据库", false).answer("是否要删除所有营业数据", true).expectMessage("删除完成！");
    f.btnOK2Click();
  });
  qui::runModal(*F_Sjql());
  prompts->verifyDone();
  EXPECT_EQ(left(), "");
}
