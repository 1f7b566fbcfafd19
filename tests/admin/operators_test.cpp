/*
 * Drives the operator list, its add and modify dialogs and the password change form as an operator
 * would, then checks the rows they leave in the database. A dialog runs modally, so its script is
 * queued with runner.expect before the call that opens it, and scripts nest: the list's script
 * queues the scripts of the dialogs it opens. Expected messages and answers are queued in prompts
 * in the same way, and verifyDone closes the account for a step. Modify, delete and copy work on
 * the current row of the shared query F_DataModule->Q_Admin, so selectOperator has to come before
 * them.
 */
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>

#include "admin/admin.h"
#include "admin/adminedit.h"
#include "admin/adminrights.h"
#include "admin/pwdmodi.h"
#include "core/datamodule.h"
#include "core/operatorsatwork.h"
#include "core/password.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "shell/commands.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

// A clerk role holding every right of 其它操作 (the operator list among them) but not
// administrator, and one operator of it.
void addClerk() {
  // The number 100002 follows the built-in role 100001. Only qtcz gets a full-length string,
  // sixteen ones; the other modules hold a single 0, which grants nothing.
  execSql(
      QStringLiteral("insert into jxc_role (r_sn, r_name, cggl, xsgl, kcgl, wlzk, tjgl, rcgl, qtcz) "
                     "values ('100002', '店员', '0', '0', '0', '0', '0', '0', '1111111111111111')"));
  // The empty a_pwd is an empty password. With 100002 taken here, the first operator a test adds
  // gets 100003, a number many checks below rely on.
  execSql(
      QStringLiteral("insert into jxc_admin (a_sn, a_name, r_sn, a_pwd, a_zreoje) "
                     "values ('100002', 'clerk', '100002', '', 0)"));
}

// Looks the operator up by name, so it suits tests where the name occurs once. Where two operators
// share a name, the test reads a_pwd by a_sn instead.
QString storedPassword(const QString& name) {
  return queryValue(QStringLiteral("select a_pwd from jxc_admin where a_name = :n"), {{QStringLiteral("n"), name}});
}

// Enters the texts exactly as given, blanks included, so that trimming is left to the dialog. The
// two passwords are separate parameters to let a test enter a mismatch. The role is chosen by its
// number, not by its place in the combo box, and defaults to the ordinary clerk role; a test that
// wants an administrator passes 100001.
void fillOperator(TF_Admin_Add& d, const QString& name, const QString& pwd, const QString& pwd1,
                  const QString& roleSn = QStringLiteral("100002")) {
  d.control<QLineEdit>(QStringLiteral("tname"))->setText(name);
  d.control<QLineEdit>(QStringLiteral("tpwd"))->setText(pwd);
  d.control<QLineEdit>(QStringLiteral("tpwd1"))->setText(pwd1);
  qui::setCurrentKey(d.control<QComboBox>(QStringLiteral("comRole")), roleSn);
}

// Tests start with two operators, admin (100001, the built-in one) and clerk (100002), which is
// why an untouched table counts 2 at the end of a test.
class OperatorsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    addClerk();
  }
  // Opens the operator list and runs the action in it.
  void inList(std::function<void(TF_Admin&)> action) {
    // Queued first because runModal returns only when the list has closed. Checks that need the
    // list open belong inside the action, those on the final tables after inList.
    runner.expect<TF_Admin>(std::move(action));
    qui::runModal(*F_Admin());
  }
  // ASSERT_TRUE needs a function returning void, and its failure leaves just this helper: the test
  // itself goes on, so the number in the message tells which lookup failed.
  static void selectOperator(const QString& sn) {
    ASSERT_TRUE(F_DataModule->Q_Admin.locate(QStringLiteral("a_sn"), sn)) << sn.toStdString();
  }
};

// Takes one operator through add, rename, new password, a declined delete and a confirmed one. The
// log at the end has four entries for these five actions, since the declined delete writes none,
// and the password change is logged without a new name.
TEST_F(OperatorsTest, AddModifyAndDeleteAnOperator) {
  // The lists hold names that each end in a comma. They name wang before the operator exists, so
  // that the rename further down has entries to change.
  execSql(QStringLiteral("update jxc_ckxx set ck_aname = 'admin,wang,' where id = 1"));
  // wangwu begins with wang, so the rename must match whole entries: replacing the bare text wang
  // by li would turn this list into "liwu,li,".
  execSql(QStringLiteral("update jxc_ckxx set ck_aname = 'wangwu,wang,' where id = 2"));
  inList([&](TF_Admin& list) {
    EXPECT_EQ(list.grid()->countText(), QStringLiteral("数量：2"));
    runner.expect<TF_Admin_Add>([&](TF_Admin_Add& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("增加操作员"));
      EXPECT_TRUE(d.control<QLineEdit>(QStringLiteral("tname"))->text().isEmpty());
      EXPECT_EQ(d.control<QComboBox>(QStringLiteral("comRole"))->currentIndex(), 0);
      // Where the roles offered here are made.
      EXPECT_EQ(d.control<QLabel>(QStringLiteral("lblRoleHint"))->text(),
                QStringLiteral("角色及其权限在“系统维护”的“角色管理”中设置。"));
      // The name and the first password carry blanks. " pw1 " and "pw1" count as equal only if
      // both are trimmed before they are compared, and the queries below find the name as plain
      // wang.
      fillOperator(d, QStringLiteral(" wang "), QStringLiteral(" pw1 "), QStringLiteral("pw1"));
      d.control<QDoubleSpinBox>(QStringLiteral("tzreoje"))->setValue(1.5);
      click(d, "btnOK");
      EXPECT_FALSE(d.isVisible());
    });
    list.addClick();
    EXPECT_EQ(list.grid()->countText(), QStringLiteral("数量：3"));
    // Number, role and amount in one text: 100003 comes after clerk's 100002, the role is the
    // default of fillOperator, and 1.5 is the amount entered.
    EXPECT_EQ(
        value(QStringLiteral("select a_sn || '/' || r_sn || '/' || a_zreoje from jxc_admin where a_name = 'wang'")),
        QStringLiteral("100003/100002/1.5"));
    // Kept to compare with the stored value after the rename.
    const QString hash = storedPassword(QStringLiteral("wang"));
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_TRUE(verifyPassword(QStringLiteral("pw1"), hash));

    // Rename with both password fields empty: the password stays, the warehouse lists follow.
    selectOperator(QStringLiteral("100003"));
    runner.expect<TF_Admin_Modi>([&](TF_Admin_Modi& d) {
      EXPECT_EQ(d.control<QLineEdit>(QStringLiteral("tname"))->text(), QStringLiteral("wang"));
      EXPECT_EQ(d.control<QComboBox>(QStringLiteral("comRole"))->currentText(), QStringLiteral("店员"));
      EXPECT_TRUE(d.control<QComboBox>(QStringLiteral("comRole"))->isEnabled());
      EXPECT_DOUBLE_EQ(d.control<QDoubleSpinBox>(QStringLiteral("tzreoje"))->value(), 1.5);
      EXPECT_TRUE(d.control<QLineEdit>(QStringLiteral("tpwd"))->text().isEmpty());
      setText(d, "tname", QStringLiteral("li"));
      click(d, "btnOK");
      EXPECT_FALSE(d.isVisible());
    });
    list.modifyClick();
    // The same text, not just a hash that verifies: hashes are salted, so hashing pw1 again would
    // give another value. Equality shows that the rename left the column alone.
    EXPECT_EQ(storedPassword(QStringLiteral("li")), hash);
    EXPECT_EQ(value(QStringLiteral("select ck_aname from jxc_ckxx where id = 1")), QStringLiteral("admin,li,"));
    EXPECT_EQ(value(QStringLiteral("select ck_aname from jxc_ckxx where id = 2")), QStringLiteral("wangwu,li,"));

    // A new password is stored hashed.
    selectOperator(QStringLiteral("100003"));
    runner.expect<TF_Admin_Modi>([&](TF_Admin_Modi& d) {
      setText(d, "tpwd", QStringLiteral("pw2"));
      setText(d, "tpwd1", QStringLiteral("pw2"));
      click(d, "btnOK");
    });
    list.modifyClick();
    EXPECT_TRUE(verifyPassword(QStringLiteral("pw2"), storedPassword(QStringLiteral("li"))));

    selectOperator(QStringLiteral("100003"));
    // Answered no first, which must leave admin, clerk and li in the table, then yes, which
    // removes li.
    prompts.answer(QStringLiteral("您确定要删除当前操作员吗！"), false);
    list.deleteClick();
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_admin")), QStringLiteral("3"));
    selectOperator(QStringLiteral("100003"));
    prompts.answer(QStringLiteral("您确定要删除当前操作员吗！"), true);
    list.deleteClick();
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_admin where a_sn = '100003'")), QStringLiteral("0"));
    EXPECT_EQ(list.grid()->countText(), QStringLiteral("数量：2"));
  });
  // Each change of the operators is logged in its own words.
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s, {}, u""_s, u"|"_s),
            QStringLiteral("增加操作员：wang|修改操作员：wang，改名为：li|修改操作员：li|删除操作员：li"));
}

// Adds with bad input, then a modify that is refused once and accepted after a correction in the
// same dialog. The two operators left at the end show that no refused add reached the table.
TEST_F(OperatorsTest, AddAndModifyRefusalsKeepTheDialogOpen) {
  // Name and both passwords as typed, then the message due. Where two faults meet, the message
  // shows which test runs first: an empty name with passwords a and b gets the name message. "
  // admin " is a duplicate once trimmed, and its empty passwords are no ground for refusal.
  const struct {
    const char* name;
    const char* pwd;
    const char* pwd1;
    const char* message;
  } cases[] = {
      {"  ", "a", "a", "用户名称必须填写！"},     {"", "a", "b", "用户名称必须填写！"},  // the name is tested first
      {"zhao", "a", "b", "两次密码输入不一致！"}, {"clerk", "a", "a", "用户名称不能重复！"},
      {" admin ", "", "", "用户名称不能重复！"},
  };
  inList([&](TF_Admin& list) {
    for (const auto& c : cases) {
      runner.expect<TF_Admin_Add>([&](TF_Admin_Add& d) {
        fillOperator(d, QString::fromUtf8(c.name), QString::fromUtf8(c.pwd), QString::fromUtf8(c.pwd1));
        prompts.expectMessage(QString::fromUtf8(c.message));
        click(d, "btnOK");
        EXPECT_TRUE(d.isVisible()) << c.message;
        // Checked inside the dialog's script, so a message that fails to come is charged to this
        // case and not to a later one.
        prompts.verifyDone();
      });
      list.addClick();
    }
    // Modify: the name of another operator is refused; its own name is accepted.
    selectOperator(QStringLiteral("100002"));
    runner.expect<TF_Admin_Modi>([&](TF_Admin_Modi& d) {
      setText(d, "tname", QStringLiteral("admin"));
      prompts.expectMessage(QStringLiteral("用户名称不能重复！"));
      click(d, "btnOK");
      EXPECT_TRUE(d.isVisible());
      prompts.verifyDone();
      // This is the name already stored for the operator being edited. The duplicate test has to
      // leave that row out, or saving without a rename would be refused.
      setText(d, "tname", QStringLiteral("clerk"));
      click(d, "btnOK");
      EXPECT_FALSE(d.isVisible());
    });
    list.modifyClick();
  });
  EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_admin")), QStringLiteral("2"));
}

// The delete refusals have an order: an operator with business gets the business message, and the
// message for the built-in operator shows only while admin has none. So the first delete runs
// before the business rows are inserted.
TEST_F(OperatorsTest, BuiltInOperatorKeepsItsRoleAndIsNotDeleted) {
  inList([&](TF_Admin& list) {
    selectOperator(QStringLiteral("100001"));
    runner.expect<TF_Admin_Modi>([&](TF_Admin_Modi& d) {
      EXPECT_FALSE(d.control<QComboBox>(QStringLiteral("comRole"))->isEnabled());
      EXPECT_EQ(d.control<QComboBox>(QStringLiteral("comRole"))->currentText(), QStringLiteral("系统管理员"));
      // Saved with the role box disabled. The query after the dialog checks that the role number
      // is still written as 100001 and not lost with the disabled control.
      click(d, "btnOK");
    });
    list.modifyClick();
    EXPECT_EQ(value(QStringLiteral("select r_sn from jxc_admin where a_sn = '100001'")), QStringLiteral("100001"));

    selectOperator(QStringLiteral("100001"));
    prompts.expectMessage(QStringLiteral("内置系统管理员不能删除！"));
    list.deleteClick();
    prompts.verifyDone();

    // Business comes first, for the built-in operator as for any other.
    execSql(QStringLiteral("insert into jxc_jhd (a_name) values ('admin')"));
    execSql(QStringLiteral("insert into jxc_lsxsd (a_name) values ('clerk')"));
    for (const char* sn : {"100001", "100002"}) {
      selectOperator(QString::fromLatin1(sn));
      prompts.expectMessage(QStringLiteral("该操作员已发生过业务，不能删除！"));
      list.deleteClick();
      prompts.verifyDone();
    }
  });
  EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_admin")), QStringLiteral("2"));
}

// A warehouse keeps its operators twice, as names in ck_aname and as numbers in ck_asn, and a
// delete must clear both. A number given out again would hand the new operator whatever still
// refers to the old one.
TEST_F(OperatorsTest, ADeletedOperatorLeavesTheWarehouseListsAndHisNumberIsNeverGivenAgain) {
  execSql(QStringLiteral("update jxc_ckxx set ck_aname = 'admin,clerk,', ck_asn = '100001,100002,' where id = 1"));
  execSql(QStringLiteral("update jxc_ckxx set ck_aname = 'clerk,', ck_asn = '100002,' where id = 2"));
  inList([&](TF_Admin& list) {
    selectOperator(QStringLiteral("100002"));
    prompts.answer(QStringLiteral("您确定要删除当前操作员吗！"), true);
    list.deleteClick();
    prompts.verifyDone();
    // With clerk deleted, admin's 100001 is the highest number left in the table. Highest plus one
    // would give 100002 again; the newcomer must get 100003.
    runner.expect<TF_Admin_Add>([&](TF_Admin_Add& d) {
      fillOperator(d, QStringLiteral("newcomer"), QString(), QString(), QStringLiteral("100001"));
      click(d, "btnOK");
    });
    list.addClick();
    selectOperator(QStringLiteral("100001"));
    // Pasting takes a number by another route than the add dialog, so it is checked too: the copy
    // gets 100004.
    list.btnRCopyClick();
    list.btnRPasteClick();
  });
  // Rows are joined by a blank, and name list and number list by a bar. Warehouse 1 keeps
  // "admin,|100001,"; warehouse 2 had clerk alone, so both its lists are empty and just the bar
  // remains.
  EXPECT_EQ(tableText(QStringLiteral("select ck_aname || '|' || ck_asn from jxc_ckxx where id <= 2 order by id"), {},
                      QString(), QStringLiteral(" ")),
            QStringLiteral("admin,|100001, |"));
  // Neither the newcomer nor the copy takes the deleted clerk's number, and with it his warehouses.
  EXPECT_EQ(tableText(QStringLiteral("select a_sn || '/' || a_name from jxc_admin order by id"), {}, QString(),
                      QStringLiteral(" ")),
            QStringLiteral("100001/admin 100003/newcomer 100004/复制 admin100004"));
}

// An operator counts as at work through the login of this program or through a mark held by
// another connection. Both cases give the same refusal, and the second ends with the connection
// that held the mark.
TEST_F(OperatorsTest, AnOperatorAtWorkHereOrAtAnotherWorkstationIsNotDeleted) {
  execSql(
      QStringLiteral("insert into jxc_admin (a_sn, a_name, r_sn, a_pwd, a_zreoje) "
                     "values ('100003', 'cashier', '100002', '', 0)"));
  loginAs(QStringLiteral("100002"), QStringLiteral("clerk"), QStringLiteral("100002"));
  // Held by pointer so that the connection can be closed in the middle of the test, which stands
  // for the other program ending.
  auto other = std::make_unique<qdb::Database>();
  openAnotherConnection(*other);
  markOperatorAtWork(*other, QStringLiteral("100003"));
  inList([&](TF_Admin& list) {
    // 100002 is logged in here; 100003 is marked on the other connection.
    for (const char* sn : {"100002", "100003"}) {
      selectOperator(QString::fromLatin1(sn));
      prompts.strict().expectMessage(QStringLiteral("该操作员正在使用系统，不能删除！"));
      list.deleteClick();
      prompts.verifyDone();
    }
    // The other workstation's program ends: its operator may go (the server lets its session's
    // marks go a moment after the close).
    other.reset();
    // Asks every 10 ms for at most 10 seconds. The loop does not fail by itself when the time runs
    // out; the delete after it would then bring the refusal instead of the question it expects.
    QElapsedTimer since;
    since.start();
    while (operatorAtWorkElsewhere(F_DataModule->ADOConn, QStringLiteral("100003")) && since.elapsed() < 10000)
      QThread::msleep(10);
    selectOperator(QStringLiteral("100003"));
    prompts.answer(QStringLiteral("您确定要删除当前操作员吗！"), true);
    list.deleteClick();
    prompts.verifyDone();
  });
  EXPECT_EQ(tableText(QStringLiteral("select a_sn from jxc_admin order by id"), {}, QString(), QStringLiteral(" ")),
            QStringLiteral("100001 100002"));
}

// Role and amount are carried into a copy, the password is not: otherwise whoever knows the
// password of the original could log in as the copy.
TEST_F(OperatorsTest, PastedCopiesGetNewNumbersAndNamesAndNoPassword) {
  // A real password and an amount of 2.5 are set first, so that there is something to carry over
  // or to leave out.
  execSql(QStringLiteral("update jxc_admin set a_pwd = :p, a_zreoje = 2.5 where a_sn = '100001'"),
          {{QStringLiteral("p"), hashPassword(QStringLiteral("secret"))}});
  inList([&](TF_Admin& list) {
    EXPECT_FALSE(list.pasteAction()->isEnabled());
    selectOperator(QStringLiteral("100001"));
    list.btnRCopyClick();
    EXPECT_TRUE(list.pasteAction()->isEnabled());
    // One copy serves several pastes: these two make 100003 and 100004.
    list.btnRPasteClick();
    list.btnRPasteClick();
  });
  for (const char* sn : {"100003", "100004"}) {
    const QVariantMap p{{QStringLiteral("sn"), QString::fromLatin1(sn)}};
    // The new name is the prefix, the old name and the new number, as in "复制 admin100003". The
    // number keeps the names of two copies of one operator apart.
    EXPECT_EQ(
        value(QStringLiteral("select a_name || '/' || r_sn || '/' || a_zreoje from jxc_admin where a_sn = :sn"), p),
        QStringLiteral("复制 admin%1/100001/2.5").arg(QString::fromLatin1(sn)));
    const QString pwd = value(QStringLiteral("select a_pwd from jxc_admin where a_sn = :sn"), p);
    // isEmptyPassword accepts an empty text as well as a hash of the empty password, so this check
    // does not fix which of the two is stored.
    EXPECT_TRUE(isEmptyPassword(pwd));
    EXPECT_FALSE(verifyPassword(QStringLiteral("secret"), pwd));
  }
  // The copy is forgotten at the next activation.
  inList([&](TF_Admin& list) { EXPECT_FALSE(list.pasteAction()->isEnabled()); });
}

TEST_F(OperatorsTest, SearchMatchesNameOrNumberWithoutCase) {
  // Text typed and rows left of admin/100001 and clerk/100002. Blanks alone filter nothing, "lerk"
  // matches inside a name, "10000" is part of both numbers, and "100002" finds clerk alone.
  const struct {
    const char* text;
    int rows;
  } cases[] = {{"", 2}, {"  ", 2}, {"ADM", 1}, {"lerk", 1}, {"10000", 2}, {"100002", 1}, {"nobody", 0}};
  inList([&](TF_Admin& list) {
    for (const auto& c : cases) {
      setText(list, "tSearch", QString::fromUtf8(c.text));
      list.searchClick();
      EXPECT_EQ(list.grid()->recordCount(), c.rows) << c.text;
    }
  });
}

// An operator with the operator right but not the administrator role maintains ordinary
// operators only.
TEST_F(OperatorsTest, OperatorRightWithoutAdministratorRoleCannotTouchAdministrators) {
  loginAs(QStringLiteral("100002"), QStringLiteral("clerk"), QStringLiteral("100002"));
  // Read before the attempts, to compare with the value after them.
  const QString adminPwd = storedPassword(QStringLiteral("admin"));
  // Queued here but run by the admin command near the end of the test, so the test also shows that
  // the operator right is enough to open the list.
  runner.expect<TF_Admin>([&](TF_Admin& list) {
    // Making an administrator, by adding one or by changing an ordinary operator's role.
    runner.expect<TF_Admin_Add>([&](TF_Admin_Add& d) {
      fillOperator(d, QStringLiteral("boss"), {}, {}, QStringLiteral("100001"));
      prompts.expectMessage(kGrantAdminRoleRefusal);
      click(d, "btnOK");
      EXPECT_TRUE(d.isVisible());
      prompts.verifyDone();
      // The refusal left the dialog open with its entries, so a change of role alone is enough for
      // the second OK to store boss.
      qui::setCurrentKey(d.control<QComboBox>(QStringLiteral("comRole")), QStringLiteral("100002"));
      click(d, "btnOK");
      EXPECT_FALSE(d.isVisible());
    });
    list.addClick();
    // 100003 is boss, just added with the ordinary role.
    selectOperator(QStringLiteral("100003"));
    runner.expect<TF_Admin_Modi>([&](TF_Admin_Modi& d) {
      qui::setCurrentKey(d.control<QComboBox>(QStringLiteral("comRole")), QStringLiteral("100001"));
      prompts.expectMessage(kGrantAdminRoleRefusal);
      click(d, "btnOK");
      prompts.verifyDone();
    });
    list.modifyClick();

    // The built-in admin: no modify dialog (so no password change), no copy, no delete.
    selectOperator(QStringLiteral("100001"));
    prompts.expectMessage(kModifyAdminRefusal);
    list.modifyClick();
    prompts.expectMessage(kCopyAdminRefusal);
    list.btnRCopyClick();
    prompts.verifyDone();
    // A refused copy must leave nothing behind to paste.
    EXPECT_FALSE(list.pasteAction()->isEnabled());
  });
  EXPECT_EQ(runCommand(QStringLiteral("admin")), CommandResult::Opened);
  EXPECT_EQ(value(QStringLiteral("select r_sn from jxc_admin where a_name = 'boss'")), QStringLiteral("100002"));
  EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_admin where r_sn = '100001'")), QStringLiteral("1"));
  EXPECT_EQ(storedPassword(QStringLiteral("admin")), adminPwd);
  // The modify dialog is listed once, for boss: the refusal for admin came before a second one
  // opened.
  EXPECT_EQ(runner.dialogsRun(), (QStringList{"TF_Admin", "TF_Admin_Add", "TF_Admin_Modi"}));
}

TEST_F(OperatorsTest, OperatorListCommandNeedsTheOperatorRight) {
  // The sixth flag is cleared, index 5 of qtcz, which stands for 操作员设置 in the rights vocabulary.
  // The other fifteen stay set, so the refusal hangs on this one right.
  execSql(QStringLiteral("update jxc_role set qtcz = '1111101111111111' where r_sn = '100002'"));
  loginAs(QStringLiteral("100002"), QStringLiteral("clerk"), QStringLiteral("100002"));
  prompts.expectMessage(QStringLiteral("您没有权限进行操作员设置！"));
  EXPECT_EQ(runCommand(QStringLiteral("admin")), CommandResult::Refused);
  EXPECT_TRUE(runner.dialogsRun().isEmpty());
}

// Works on the operator logged in by the base fixture, admin with number 100001; no clerk is added
// here.
class PasswordChangeTest : public FormTest {
 protected:
  // Opens the form, enters the three texts and presses OK once. One message is expected in either
  // case; closes says whether the form must be gone after it, true for success and false for a
  // refusal.
  void change(const QString& oldPwd, const QString& newPwd, const QString& newPwd2, const QString& message,
              bool closes) {
    runner.expect<TF_PwdModi>([&](TF_PwdModi& d) {
      EXPECT_EQ(d.control<QLabel>(QStringLiteral("lblOperator"))->text(), curOperatorName);
      setText(d, "tOldPwd", oldPwd);
      setText(d, "tnewpwd", newPwd);
      setText(d, "tnewpwd2", newPwd2);
      prompts.expectMessage(message);
      click(d, "btnOK");
      EXPECT_EQ(d.isVisible(), !closes) << message.toStdString();
      prompts.verifyDone();
    });
    qui::runModal(*F_PwdModi());
  }
};

// The two new entries are compared first, then the current password is verified. A refusal stores
// nothing, so the hash of "old" still serves the third call.
TEST_F(PasswordChangeTest, ChecksInOrderThenStoresTheNewHash) {
  execSql(QStringLiteral("update jxc_admin set a_pwd = :p where a_sn = '100001'"),
          {{QStringLiteral("p"), hashPassword(QStringLiteral("old"))}});
  const QString mismatch = QStringLiteral("两次密码输入不一致，不能修改密码！");
  const QString wrong = QStringLiteral("当前密码错误，不能修改密码！");
  change(QStringLiteral("bad"), QStringLiteral("n1"), QStringLiteral("n2"), mismatch, false);  // before the old one
  // "new" and " new " are equal once trimmed, so this call gets past the first check and fails on
  // the current password.
  change(QStringLiteral("bad"), QStringLiteral("new"), QStringLiteral(" new "), wrong, false);
  change(QStringLiteral(" old "), QStringLiteral(" new"), QStringLiteral("new "), QStringLiteral("密码修改成功！"),
         true);
  const QString stored = storedPassword(QStringLiteral("admin"));
  EXPECT_TRUE(isPasswordHash(stored));
  EXPECT_TRUE(verifyPassword(QStringLiteral("new"), stored));
  // An empty new password is a password too.
  change(QStringLiteral("new"), {}, {}, QStringLiteral("密码修改成功！"), true);
  EXPECT_TRUE(isEmptyPassword(storedPassword(QStringLiteral("admin"))));
}

// A stored value that is not a hash is compared without regard to case, so "abc" opens 'Abc'. The
// change then replaces it by a hash.
TEST_F(PasswordChangeTest, OlderStoredFormIsAcceptedAndTheOperatorOfTheLoginIsChanged) {
  // Two operators of one name: the login's number decides whose password changes.
  execSql(QStringLiteral("update jxc_admin set a_pwd = 'Abc' where a_sn = '100001'"));
  // A second admin under number 100002. An update by name would overwrite this password as well,
  // so 'zzz' must survive.
  execSql(
      QStringLiteral("insert into jxc_admin (a_sn, a_name, r_sn, a_pwd) values ('100002', 'admin', '100001', 'zzz')"));
  change(QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("密码修改成功！"), true);
  // Read by number, since the name admin now fits two rows.
  EXPECT_TRUE(
      verifyPassword(QStringLiteral("x"), value(QStringLiteral("select a_pwd from jxc_admin where a_sn = '100001'"))));
  EXPECT_EQ(value(QStringLiteral("select a_pwd from jxc_admin where a_sn = '100002'")), QStringLiteral("zzz"));
}

}  // namespace
