/*
 * Tests the login dialog and the lock screen through the session they leave behind: the current
 * operator and role, the log lines, the stored password and the number of program terminations.
 * Two globals steer the login and have to be set before it opens: openMode "hb" makes it a change
 * of operator, and dialogFlag "PosLogin" makes it the till's login. Several tests use two
 * operators of one name, because identity must follow the operator number and not the name shown.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/operatorsatwork.h"
#include "core/password.h"
#include "coreui/login.h"
#include "coreui/xtsd.h"
#include "platform/ui/combokey.h"
#include "platform/ui/modal.h"
#include "tests/admin/sessionfixture.h"
#include "tests/support/injectedfailure.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

using LoginTest = SessionFormTest;

// Runs the login with one action on the open dialog.
int runLogin(ScriptedModalRunner& runner, std::function<void(TF_Login&)> action) {
  // The action has to be queued before runModal, which returns only when the dialog has closed.
  runner.expect<TF_Login>(std::move(action));
  return qui::runModal(*F_Login());
}

// Selects by the operator number stored as the entry's key, since the visible names may repeat. A
// failed assertion ends this helper but not the action that called it.
void choose(TF_Login& d, const QString& sn) { ASSERT_TRUE(qui::setCurrentKey(d.comAdmin, sn)); }

TEST_F(LoginTest, AdminWithTheEmptyPasswordLogsInAndTheStartUpStepsRun) {
  QString hint;
  runLogin(*runner, [&](TF_Login& d) {
    EXPECT_EQ(d.comAdmin->currentText(), "admin");
    // The text is copied out while the dialog is open and compared after the login has finished.
    hint = d.lMsg->text();
    EXPECT_TRUE(d.windowTitle().endsWith("沧朴管理系统 ---- 操作员登录"));
    EXPECT_EQ(d.Image1->geometry(), QRect(0, 0, d.Image1->width(), d.height()))
        << "the side picture fills the window's left edge from top to bottom";
    QTest::keyClick(d.tpwd, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(hint, "初始密码为空");
  EXPECT_TRUE(loggedIn);
  EXPECT_EQ(curOperatorName, "admin");
  EXPECT_EQ(curOperatorSn, "100001");
  EXPECT_EQ(curRoleSn, "100001");
  EXPECT_EQ(curDbFile, "jxc.mdb");
  EXPECT_FALSE(localIp.isEmpty());
  EXPECT_EQ(logLines(), QStringList{"登录系统"});
  EXPECT_EQ(terminations, 0);
  // The empty password stored in the older form is now a hash of the empty entry.
  EXPECT_TRUE(isPasswordHash(storedPassword("100001")));
  // The column now holds a hash, yet it still counts as an empty password. Code that asks whether
  // an operator has no password must therefore use isEmptyPassword and not test for an empty text.
  EXPECT_TRUE(isEmptyPassword(storedPassword("100001")));
}

TEST_F(LoginTest, WrongPasswordKeepsTheLoginOpenAndCancelEndsTheProgram) {
  execSql("update jxc_admin set a_pwd=:p where a_sn='100001'", {{"p", hashPassword("right")}});
  prompts->expectMessage("用户密码不正确，请重新输入！");
  runLogin(*runner, [&](TF_Login& d) {
    // The hint about the empty password must not appear for an operator who has one.
    EXPECT_TRUE(d.lMsg->text().isEmpty());
    d.tpwd->setText("wrong");
    d.btnOKClick();
    EXPECT_TRUE(d.isVisible());
    // The rejected entry is cleared, so a second try starts from an empty field with the button
    // still enabled.
    EXPECT_TRUE(d.tpwd->text().isEmpty());
    EXPECT_TRUE(d.btnOK->isEnabled());
    QTest::keyClick(d.tpwd, Qt::Key_Escape);
  });
  ASSERT_FALSE(prompts->shown().isEmpty());
  EXPECT_EQ(prompts->shown().first().title, "系统提示");
  EXPECT_EQ(prompts->shown().first().icon, qui::Icon::Information);
  EXPECT_FALSE(loggedIn);
  // Nobody was logged in before, so cancelling ends the program. During a change of operator the
  // same step just returns to the session.
  EXPECT_EQ(terminations, 1);
  EXPECT_TRUE(logLines().isEmpty());
  EXPECT_TRUE(curOperatorName.isEmpty());
}

TEST_F(LoginTest, ALoginWhoseStartUpStepsFailIsToldAndMayBeTriedAgain) {
  // The login writes a line to jxc_log, so a failing insert there breaks it after the password has
  // been accepted.
  failWrites(u"log"_s, u"insert"_s, u"jxc_log"_s, u"injected failure"_s);
  prompts->expectMessage("数据库操作失败，本次操作未保存！详细原因已记入错误日志。");
  runLogin(*runner, [&](TF_Login& d) {
    QTest::keyClick(d.tpwd, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.btnOK->isEnabled());
    // The same dialog is used for the second try, which shows that the failed one left it in
    // working order.
    stopFailing(u"log"_s, u"jxc_log"_s);
    QTest::keyClick(d.tpwd, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  prompts->verifyDone();
  EXPECT_TRUE(loggedIn);
  // Exactly one line: the failed try must leave nothing behind in the log.
  EXPECT_EQ(logLines(), QStringList{"登录系统"});
}

TEST_F(LoginTest, TwoOperatorsOfOneNameCannotLogInAsEachOther) {
  addRole("100002", "cggl", "1");
  addOperator("100002", "clerk", "100002", hashPassword("first"));
  // The second clerk gets another role than the first, so the role number at the end also shows
  // whose record was used.
  addOperator("100003", "clerk", "100001", hashPassword("second"));
  runLogin(*runner, [&](TF_Login& d) {
    // The administrator and both clerks: entries with the same name are not merged.
    EXPECT_EQ(d.comAdmin->count(), 3);
    choose(d, "100002");
    d.tpwd->setText("second");  // the other clerk's password
    d.btnOKClick();
    EXPECT_TRUE(d.isVisible());
    choose(d, "100003");
    // The password is typed again because the refused try emptied the field.
    d.tpwd->setText("second");
    d.btnOKClick();
  });
  EXPECT_TRUE(prompts->anyContains("用户密码不正确"));
  EXPECT_EQ(curOperatorSn, "100003");
  EXPECT_EQ(curRoleSn, "100001");
}

TEST_F(LoginTest, OlderStoredValuesAreComparedThroughSafeNameAndReplacedByHashes) {
  // Two operators with one password in the older form; each login replaces it.
  addOperator("100002", "li", "100001", "pass.1-x");
  addOperator("100003", "wang", "100001", "pass.1-x");
  for (const char* sn : {"100002", "100003"}) {
    runLogin(*runner, [&](TF_Login& d) {
      choose(d, sn);
      EXPECT_TRUE(d.lMsg->text().isEmpty());
      d.tpwd->setText("  PASS.1-X ");  // other case, blanks around
      d.btnOKClick();
    });
    EXPECT_EQ(curOperatorSn, sn);
  }
  // Both operators have the same password, yet the stored hashes must differ, so equal passwords
  // cannot be recognised by comparing the column.
  const QString li = storedPassword("100002"), wang = storedPassword("100003");
  EXPECT_TRUE(isPasswordHash(li));
  EXPECT_NE(li, wang);
  for (const QString& stored : {li, wang}) {
    EXPECT_FALSE(stored.contains("pass", Qt::CaseInsensitive));
    EXPECT_TRUE(verifyPassword("PASS.1-X", stored));  // the hash is of what was typed
    // The older value matched whatever the case, but the hash is made from the typed text without
    // its outer blanks. From then on "PASS.1-X" is accepted and "pass.1-x" is not.
    EXPECT_FALSE(verifyPassword("pass.1-x", stored));
  }
}

TEST_F(LoginTest, ChangeOfOperatorCancelledOrClosed) {
  logInAs("100001", "admin", "100001");
  // In this mode somebody is already logged in, so cancelling must keep that session and not end
  // the program.
  openMode = "hb";
  runLogin(*runner, [](TF_Login& d) { d.btnCancelClick(); });
  EXPECT_TRUE(loggedIn);
  EXPECT_EQ(terminations, 0);
  EXPECT_EQ(curOperatorName, "admin");
  EXPECT_TRUE(logLines().isEmpty());

  // The close box ends the program also in this mode.
  runLogin(*runner, [](TF_Login& d) { d.close(); });
  EXPECT_EQ(terminations, 1);
}

// What another workstation sees of the logins here: the operator in is marked at work, and a
// change of operator moves the mark, a cancelled one leaves it. The till's login marks as well.
TEST_F(LoginTest, TheOperatorLoggedInIsSeenAtWorkFromAnotherWorkstation) {
  addRole("100002", "cggl", "1");
  addOperator("100002", "clerk", "100002", hashPassword("pw"));
  // The mark is looked up over a second connection, because the question is what others see of
  // this one.
  qdb::Database other;
  openAnotherConnection(other);
  const auto atWork = [&] {
    QStringList in;
    // Both operators are asked for each time. A mark that was added without the old one being
    // removed would show up as two numbers.
    for (const QString& sn : {u"100001"_s, u"100002"_s})
      if (operatorAtWorkElsewhere(other, sn)) in << sn;
    return in.join(u' ');
  };
  EXPECT_EQ(atWork(), u""_s);
  runLogin(*runner, [&](TF_Login& d) {
    choose(d, "100002");
    d.tpwd->setText("pw");
    d.btnOKClick();
  });
  EXPECT_EQ(atWork(), u"100002"_s);

  openMode = "hb";
  runLogin(*runner, [](TF_Login& d) {
    // Picking another operator must not move the mark by itself; that happens only when the login
    // succeeds.
    choose(d, "100001");
    d.btnCancelClick();
  });
  EXPECT_EQ(atWork(), u"100002"_s);
  runLogin(*runner, [](TF_Login& d) {
    choose(d, "100001");
    d.btnOKClick();
  });
  EXPECT_EQ(atWork(), u"100001"_s);
  // The mode is reset so that the next login is purely the till's and not also a change of
  // operator.
  openMode.clear();

  dialogFlag = "PosLogin";
  runLogin(*runner, [](TF_Login& d) {
    choose(d, "100002");
    d.tpwd->setText("pw");
    d.btnOKClick();
  });
  EXPECT_EQ(atWork(), u"100002"_s);
}

TEST_F(LoginTest, TillLoginWritesNoLog) {
  dialogFlag = "PosLogin";
  runLogin(*runner, [](TF_Login& d) { d.btnOKClick(); });
  EXPECT_TRUE(loggedIn);
  EXPECT_EQ(curOperatorName, "admin");
  // The session is set as in the normal login, but the line 登录系统 is left out.
  EXPECT_TRUE(logLines().isEmpty());
}

using LockScreenTest = SessionFormTest;

TEST_F(LockScreenTest, OnlyTheCurrentOperatorsPasswordUnlocks) {
  addOperator("100002", "zhang", "100001", hashPassword("mine"));
  // The same name with a different password: the lock screen must check the entry against the
  // operator number in the session, as a search by name could find the wrong record.
  addOperator("100003", "zhang", "100001", hashPassword("theirs"));
  logInAs("100002", "zhang", "100001");
  // Two refusals are expected, one for the wrong password and one for the other operator's. The
  // attempts to close the window raise no message.
  prompts->expectMessage("用户密码错误，请重新输入！").expectMessage("用户密码错误，请重新输入！");
  runner->expect<TF_Xtsd>([](TF_Xtsd& d) {
    EXPECT_EQ(d.lAdmin->text(), "zhang");
    EXPECT_EQ(d.btnOK->text(), "解    锁(F5)");
    // Escape, Alt+F4 and close() must all leave the lock screen up; otherwise it could be
    // dismissed without a password.
    QTest::keyClick(d.tpwd, Qt::Key_Escape);
    QTest::keyClick(d.tpwd, Qt::Key_F4, Qt::AltModifier);
    d.close();
    EXPECT_TRUE(d.isVisible());
    d.tpwd->setText("wrong");
    QTest::keyClick(d.tpwd, Qt::Key_F5);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.tpwd->text().isEmpty());
    d.tpwd->setText("theirs");  // the other zhang's
    d.btnOKClick();
    EXPECT_TRUE(d.isVisible());
    // Blanks around the entry are ignored here as they are at login.
    d.tpwd->setText(" mine ");
    QTest::keyClick(d.tpwd, Qt::Key_F5);
    EXPECT_FALSE(d.isVisible());
  });
  // Unlocking ends the dialog with Accepted, so the result tells the caller that the password was
  // given.
  EXPECT_EQ(qui::runModal(*F_Xtsd()), QDialog::Accepted);
}

}  // namespace
