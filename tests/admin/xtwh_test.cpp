/*
 * Clicks the buttons of the maintenance window under different logins and checks which form opens
 * or which refusal appears. The fixture logs an operator in with a chosen set of rights and
 * registers plain dialogs for commands that have no form yet. An opened form is caught by a
 * handler queued on the runner before the click, while a refusal is read from the recorded
 * prompts. The window is reached through F_Xtwh(), and the login and csCgyh have to be set before
 * the click that depends on them.
 */
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QMenu>

#include "admin/bbsj.h"
#include "admin/xtwh.h"
#include "core/sysparams.h"
#include "shell/commands.h"
#include "tests/admin/sessionfixture.h"

namespace {

// The forms of later subsystems that the window opens stand in as plain dialogs here.
const char* const kLaterForms[] = {"TF_Backup", "TF_Qcjz", "TF_ViewLog", "TF_Nzjs"};

class MaintenanceTest : public SessionFormTest {
 protected:
  void SetUp() override {
    SessionFormTest::SetUp();
    for (const char* name : kLaterForms) {
      // A command that already has a form keeps it, so the tests run against the registered form
      // where there is one.
      if (hasCommandForm(name)) continue;
      auto* stub = new QDialog;
      stub->setObjectName(QString::fromLatin1(name));
      stubs.append(stub);
      // The factory hands out the same dialog on every call, and the fixture remains its owner.
      registerCommandForm(name, [stub] { return stub; });
    }
  }
  void TearDown() override {
    for (QDialog* stub : stubs) {
      // The registration is cleared before the delete, since its factory still returns this
      // pointer and the name is read from the dialog itself.
      registerCommandForm(stub->objectName(), {});
      delete stub;
    }
    SessionFormTest::TearDown();
  }

  // A role "200001" holding only the given rights of qtcz, and its operator logged in.
  void logInWithRights(QList<int> rights) {
    QString qtcz(64, u'0');
    // Rights are numbered from 1 and the string from 0, so right 11 sets the character at index
    // 10.
    for (int r : rights) qtcz[r - 1] = u'1';
    addRole("200001", "qtcz", qtcz);
    addOperator("2", "clerk", "200001", "");
    logInAs("2", "clerk", "200001");
  }

  // Holds just the dialogs created in SetUp, so TearDown never unregisters a form that was there
  // before.
  QList<QDialog*> stubs;
};

}  // namespace

TEST_F(MaintenanceTest, OperatorGetsTheRefusalsOfRightsAndOfTheAdministratorTest) {
  // Two rights are enough for the backup and the report design; changing the password succeeds
  // without one, as the next test shows.
  logInWithRights({11, 15});
  struct Case {
    const char* button;
    QString result;
  } cases[] = {
      {"btnBackup", "F_Backup"},
      {"btnClear", "只有系统管理员才能使用此功能！"},
      {"btnModi", "F_PwdModi"},
      {"btnRole", "只有系统管理员才能使用此功能！"},
      {"btnReport", "F_Bbsj"},
      {"btnJz", "您没有权限进行期初建账！"},
      {"btnLog", "您没有权限进行查看日志！"},
      {"btnJs", "只有系统管理员才能使用此功能！"},
      {"btnZt", "您没有权限进行帐套管理！"},
  };
  for (const Case& c : cases) {
    // The expected text also selects the branch: a form name means a dialog must open, other text
    // is the refusal to be shown.
    const bool opens = c.result.startsWith("TF_") || c.result.startsWith("F_");
    // Prompts pile up over the loop, so each case compares with the count taken before its own
    // click.
    const int before = prompts->shown().size();
    if (opens) {
      QString opened;
      runner->expect([&](QDialog& d) { opened = d.objectName(); });
      F_Xtwh()->control<QAbstractButton>(QString::fromLatin1(c.button))->click();
      EXPECT_EQ(opened, c.result) << c.button;
      EXPECT_EQ(prompts->shown().size(), before) << c.button;
    } else {
      F_Xtwh()->control<QAbstractButton>(QString::fromLatin1(c.button))->click();
      ASSERT_EQ(prompts->shown().size(), before + 1) << c.button;
      const auto& shown = prompts->shown().last();
      EXPECT_EQ(shown.text, c.result) << c.button;  // no second line about warehouses
      EXPECT_EQ(shown.title, "系统提示");
      EXPECT_EQ(shown.icon, qui::Icon::Information);
    }
  }
}

TEST_F(MaintenanceTest, MissingRightsNameTheirCommand) {
  logInWithRights({});
  struct Case {
    const char* button;
    const char* text;
  } cases[] = {
      {"btnBackup", "您没有权限进行备份/恢复数据库！"},
      {"btnReport", "您没有权限进行报表设计！"},
  };
  prompts->strict();
  for (const Case& c : cases) {
    prompts->expectMessage(QString::fromUtf8(c.text));
    F_Xtwh()->control<QAbstractButton>(QString::fromLatin1(c.button))->click();
    prompts->verifyDone();
  }
  EXPECT_TRUE(runner->dialogsRun().isEmpty());
  // The password needs no right.
  runner->expect([](QDialog& d) { EXPECT_EQ(d.objectName(), "F_PwdModi"); });
  F_Xtwh()->control<QAbstractButton>("btnModi")->click();
  EXPECT_EQ(runner->dialogsRun().size(), 1);
}

TEST_F(MaintenanceTest, AdministratorPassesWhateverItsWarehouses) {
  // Not one flag is set, so the forms below can open only because the operator is the
  // administrator.
  addRole("100001", "qtcz", QString(64, u'0'));
  logInAs("100001", "admin", "100001");
  csCgyh = "1";  // operators bound to warehouses; the administrator owns none here
  prompts->strict();
  QStringList opened;
  for (const char* button : {"btnClear", "btnRole", "btnJs", "btnReport", "btnBackup"}) {
    runner->expect([&](QDialog& d) { opened << d.objectName(); });
    F_Xtwh()->control<QAbstractButton>(QString::fromLatin1(button))->click();
  }
  EXPECT_EQ(opened, QStringList({"F_Sjql", "F_Role", "F_Nzjs", "F_Bbsj", "F_Backup"}));
}

TEST_F(MaintenanceTest, UnboundOperatorIsRefusedWithoutTheWarehouseLine) {
  logInWithRights({11});
  csCgyh = "1";
  // The operator holds right 11 but no warehouse while csCgyh is "1", and the answer is the
  // ordinary text for a missing right.
  prompts->strict().expectMessage("您没有权限进行备份/恢复数据库！");
  F_Xtwh()->control<QAbstractButton>("btnBackup")->click();
  EXPECT_EQ(prompts->shown().value(0).text, "您没有权限进行备份/恢复数据库！");
}

TEST_F(MaintenanceTest, LayoutAndTheMainWindowCommand) {
  TF_Xtwh& w = *F_Xtwh();
  EXPECT_EQ(w.windowTitle(), "系统维护");
  const QStringList visible = {"btnBackup", "btnClear", "btnModi", "btnRole", "btnReport",
                               "btnJz",     "btnGhpf",  "btnLog",  "btnJs"};
  const QStringList captions = {"备份/恢复数据", "软件数据清理", "修改密码", "角色管理", "报表设计",
                                "期初建账",      "更换皮肤",     "查看日志", "数据结算"};
  // The two lists are parallel: the caption at index i belongs to the button at index i.
  for (int i = 0; i < visible.size(); ++i) {
    auto* b = w.control<QAbstractButton>(visible[i]);
    EXPECT_EQ(b->text(), captions[i]);
    EXPECT_FALSE(b->isHidden()) << visible[i].toStdString();
  }
  // Hiding does not block click() in Qt, which is how another test still reaches the account sets
  // through btnZt.
  for (const char* hidden : {"btnZt", "btnSub", "btnZpgl", "btnJj"})
    EXPECT_TRUE(w.control<QAbstractButton>(QString::fromLatin1(hidden))->isHidden()) << hidden;
  ASSERT_EQ(w.PopupMenu_Fd->actions().size(), 2);
  EXPECT_EQ(w.PopupMenu_Fd->actions()[0]->text(), "分店名设置(&Y)");

  // The branch menu is for the administrator only.
  logInWithRights({11});
  prompts->strict().expectMessage("只有系统管理员才能使用此功能！");
  // The window was fetched before this login, so the check has to look at the operator at the
  // moment of the trigger.
  w.PopupMenu_Fd->actions()[1]->trigger();
  prompts->verifyDone();

  // The command must run the very window that F_Xtwh() returns, not a second instance.
  runner->expect([](QDialog& d) { EXPECT_EQ(&d, F_Xtwh()); });
  EXPECT_EQ(runCommand("xtwh"), CommandResult::Opened);
}

TEST_F(MaintenanceTest, AdministratorReachesTheAccountSetsAndTheBranchForms) {
  addRole("100001", "qtcz", QString(64, u'1'));
  logInAs("100001", "admin", "100001");
  prompts->strict();
  QStringList opened;
  // The three handlers are queued ahead and used up one per dialog, so the list records the order
  // of opening.
  for (int i = 0; i < 3; ++i) runner->expect([&](QDialog& d) { opened << d.objectName(); });
  F_Xtwh()->control<QAbstractButton>("btnZt")->click();
  F_Xtwh()->PopupMenu_Fd->actions()[0]->trigger();
  F_Xtwh()->PopupMenu_Fd->actions()[1]->trigger();
  EXPECT_EQ(opened, QStringList({"F_Ztgl", "F_Fdsz", "F_FdExport"}));
}
