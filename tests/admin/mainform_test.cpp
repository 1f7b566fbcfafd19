/*
 * Drives the main window with scripted dialogs and prompts, and checks what an operator may run,
 * which buttons a page shows, and what happens at login, activation and exit. A test sets the
 * global settings or database rows first, then shows a page, clicks a button or calls a handler,
 * and reads the widgets, the timers, the log or the recorded dialogs. Dialog expectations and
 * prompt answers have to be queued before the action that needs them, because the dialog runs
 * inside that call. Command registrations are shared by the whole program, so the fixture clears
 * them after each test.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QToolButton>

#include "admin/sjtx.h"
#include "admin/tips.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/login.h"
#include "coreui/xtsd.h"
#include "platform/ui/statusnote.h"
#include "shell/commands.h"
#include "shell/mainform.h"
#include "shell/mainpages.h"
#include "tests/admin/sessionfixture.h"

namespace {

// Builds a fresh main window on top of the session fixture, without showing it; tests that need
// the login sequence call show() themselves.
class MainFormTest : public SessionFormTest {
 protected:
  void SetUp() override {
    SessionFormTest::SetUp();
    form = std::make_unique<TF_MainForm>();
  }
  void TearDown() override {
    // The window goes before the session it was built on. The registrations are then emptied
    // because they hold references to dialogs and lists local to a test, which are gone by now.
    form.reset();
    registerCommandForm("TF_Cgjh", {});
    registerCommandForm("TF_WlzwGhs", {});
    registerCommandAction("backupDatabase", {});
    SessionFormTest::TearDown();
  }
  // isHidden tells whether the button itself was hidden. isVisible would be false for every child
  // as long as the window has not been shown. A name that matches no widget counts as not shown.
  bool shown(const char* name) const {
    QWidget* w = form->controlNamed(QString::fromLatin1(name));
    return w && !w->isHidden();
  }
  std::unique_ptr<TF_MainForm> form;
};

TEST_F(MainFormTest, PurchaseCommandNeedsOneOfItsRights) {
  QDialog receipts;
  registerCommandForm("TF_Cgjh", [&] { return &receipts; });
  // Rights are a string of '0' and '1' in which right n stands at index n - 1, so right 6 is index
  // 5.
  QString none(64, u'0'), onlyAudit = none;
  onlyAudit[5] = u'1';  // cggl 6
  QString others = QString(64, u'1');
  // The clerk first holds every right of the module except 1, 6 and 10, so the refusal shows that
  // no other right opens the command.
  for (int right : {1, 6, 10}) others[right - 1] = u'0';
  addRole("100002", "cggl", others);
  addOperator("100002", "clerk", "100002", "");
  logInAs("100002", "clerk", "100002");

  // A part of the text is enough to match the prompt; the whole text, with its second paragraph,
  // is compared below.
  prompts->strict().expectMessage("您没有权限进行采购进货！");
  EXPECT_EQ(runCommand("cgjh"), CommandResult::Refused);
  ASSERT_EQ(prompts->shown().size(), 1);
  EXPECT_EQ(prompts->shown()[0].text, "您没有权限进行采购进货！\r\n\r\n或者没有可用的仓库。");
  EXPECT_EQ(prompts->shown()[0].title, "系统提示");
  EXPECT_EQ(prompts->shown()[0].icon, qui::Icon::Information);
  EXPECT_TRUE(runner->dialogsRun().isEmpty());

  // The role is changed in the table with no new login, so the click opens the form only if the
  // new right is seen at once.
  execSql("update jxc_role set cggl=:v where r_sn='100002'", {{"v", onlyAudit}});
  // Comparing addresses shows that the dialog run is the registered one and not just another
  // QDialog.
  runner->expect([&](QDialog& d) { EXPECT_EQ(&d, &receipts); });
  form->clickButton("btn_Menu1_Btn1");
  EXPECT_EQ(runner->dialogsRun().size(), 1);
}

TEST_F(MainFormTest, CommandsWithoutAFormOrWithACaptionAndUnguardedOnes) {
  logInAs("100001", "admin", "100001");
  EXPECT_EQ(runCommand("yskdj"), CommandResult::NoForm);  // granted, its form comes later
  QDialog accounts;
  registerCommandForm("TF_WlzwGhs", [&] { return &accounts; });
  // The plain QDialog has no title of its own, so this caption must have been set by the command.
  runner->expect([](QDialog& d) { EXPECT_EQ(d.windowTitle(), "往来账务(供货商)"); });
  EXPECT_EQ(runCommand("wlzwGhs"), CommandResult::Opened);
  EXPECT_EQ(runCommand("no-such"), CommandResult::Unknown);
  // Every button of the window names a command of the table.
  for (const MainCommand& c : mainCommands()) EXPECT_TRUE(c.module.isEmpty() || !c.refusal.isEmpty());
}

TEST_F(MainFormTest, PurchasePageRules) {
  // The four combinations of the two settings, each with the buttons it leaves showing out of the
  // seven checked below.
  struct Case {
    const char* sprk;
    const char* cs007;
    QStringList shown;
  } cases[] = {
      {"False", "False", {"btn_Menu1_Btn1", "btn_Menu1_Btn2"}},
      {"True", "False", {"btn_Menu1_Btn1", "btn_Menu1_Btn6", "btn_Menu1_Btn2"}},
      {"False", "True", {"btn_Menu1_Btn8", "btn_Menu1_Btn7", "btn_Menu1_Btn2"}},
      {"True", "True", {"btn_Menu1_Btn8", "btn_Menu1_Btn9", "btn_Menu1_BtnA", "btn_Menu1_Btn2"}},
  };
  for (const Case& c : cases) {
    csSprk = c.sprk;
    csCs007 = c.cs007;
    // The same window serves all cases, so the page rules must show again what an earlier case
    // hid, as Btn1 in the step from the third case back to a first.
    form->menu1_btnClick();
    for (const char* name : {"btn_Menu1_Btn1", "btn_Menu1_Btn6", "btn_Menu1_Btn7", "btn_Menu1_Btn8", "btn_Menu1_Btn9",
                             "btn_Menu1_BtnA", "btn_Menu1_Btn2"})
      EXPECT_EQ(shown(name), c.shown.contains(name)) << c.sprk << c.cs007 << name;
    // This button stays in all four combinations.
    EXPECT_TRUE(shown("btn_Menu1_Btn3"));
    EXPECT_EQ(form->currentPage(), "RzPanel_Menu1");
  }
}

TEST_F(MainFormTest, SalesStatisticsAndAccountPageRules) {
  csCs008 = "True";
  csSpck = "False";
  csKddy = "False";
  form->showPage("menu2_btn");
  EXPECT_EQ(form->currentPage(), "RzPanel_Menu2");
  EXPECT_TRUE(shown("btn_Menu2_BtnB") && shown("btn_Menu2_BtnA") && shown("btn_Menu2_Btn9"));
  EXPECT_FALSE(shown("btn_Menu2_Btn1") || shown("btn_Menu2_Btn8") || shown("btn_Menu2_Btn3"));
  EXPECT_TRUE(shown("btn_Menu2_Btn7"));
  EXPECT_FALSE(shown("btn_Menu2_Btn2"));
  // All three settings are turned round on the same window, so buttons hidden by the first showing
  // must come back and the others must go.
  csCs008 = "False";
  csSpck = "True";
  csKddy = "True";
  form->showPage("menu2_btn");
  EXPECT_TRUE(shown("btn_Menu2_Btn1") && shown("btn_Menu2_Btn8") && shown("btn_Menu2_Btn3") && shown("btn_Menu2_Btn2"));
  EXPECT_FALSE(shown("btn_Menu2_BtnB") || shown("btn_Menu2_Btn7"));

  csWxzf = "True";
  form->showPage("menu4_btn");
  EXPECT_TRUE(shown("btn_Menu4_BtnC"));
  EXPECT_FALSE(shown("btn_Menu4_Btn5"));
  csKp = "False";
  form->showPage("menu8_btn");
  EXPECT_FALSE(shown("btn_Menu8_Btn7") || shown("btn_Menu8_Btn8"));
  EXPECT_EQ(form->controlNamed("Menu8_Center")->property("background").toString(), "img_Menu8_Center2");
  EXPECT_FALSE(shown("btn_Menu6_Right1"));
}

TEST_F(MainFormTest, FirstShowingLogsInAndActivationSetsTitleAndBackupInterval) {
  execSql("update jxc_company set c_jc='小店'");
  // An interval of 0 hours with the automatic backup on, to reach the fallback checked below.
  execSql("insert into jxc_backup (back_sj, back_auto, back_exit) values (0, 1, 0)");
  // show() itself runs the login dialog, so the expectation has to stand before it.
  runner->expect<TF_Login>([](TF_Login& d) { d.btnOKClick(); });
  form->show();
  EXPECT_TRUE(loggedIn);
  EXPECT_TRUE(form->windowTitle().contains("沧朴管理系统 [小店] "));
  EXPECT_EQ(form->RzStatusPane_Admin->text(), "操作员：admin");
  EXPECT_TRUE(form->Timer1.isActive());
  EXPECT_EQ(form->currentPage(), "RzPanel_Menu1");
  // A moment after the login the tip of the day and the day's reminders open, once.
  runner->expect<TF_Mryt>([](TF_Mryt&) {}).expect<TF_Sjtx>([](TF_Sjtx&) {});
  // Fired by hand, so the test need not wait for the delay.
  form->Timer1.fire();
  EXPECT_FALSE(form->Timer1.isActive());
  // backSj outside 1 to 24: a timer of one hour, never one that fires without pause.
  EXPECT_TRUE(form->TimerBackUp.isActive());
  EXPECT_EQ(form->TimerBackUp.interval(), 3600000);
  // Activation after a form opened from page 3 closed: still page 3, the new interval; the
  // same one again leaves the running count alone.
  execSql("update jxc_backup set back_sj=2");
  form->showPage("menu3_btn");
  QDialog warehouses;
  const QString warehouseForm = findCommand("ckgl")->form;
  registerCommandForm(warehouseForm, [&] { return &warehouses; });
  runner->expect([](QDialog& d) { d.accept(); });
  form->activateWindow();  // the operator clicks in the main window
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->clickButton("btn_Menu3_Right2");
  registerCommandForm(warehouseForm, {});
  EXPECT_EQ(runner->dialogsRun().last(), "QDialog");
  EXPECT_EQ(form->currentPage(), "RzPanel_Menu3");
  // back_sj counts hours and the timer milliseconds: 2 gives 7200000.
  EXPECT_EQ(form->TimerBackUp.interval(), 2 * 3600000);
  // A restarted timer would be back at its full two hours, so a smaller remainder after the wait
  // shows that the count went on.
  const int remaining = form->TimerBackUp.remainingTime();
  QTest::qWait(30);
  form->activate();
  EXPECT_LT(form->TimerBackUp.remainingTime(), remaining);
  // Switched off in the backup form: the next activation stops the timer.
  execSql("update jxc_backup set back_auto=0");
  form->activate();
  EXPECT_FALSE(form->TimerBackUp.isActive());
}

TEST_F(MainFormTest, ExitQuestionLogAndBackup) {
  logInAs("100001", "admin", "100001");
  loggedIn = true;
  QStringList order;
  // The action notes whether the exit line is already in the log when the backup runs; the backup
  // must come after it, so that the saved database contains the line.
  registerCommandAction("backupDatabase",
                        [&] { order << (logLines().contains("退出系统") ? "after-log" : "before-log"); });
  backExit = "1";
  // Answering no must leave everything as it was: no log line and no termination. The backup is
  // covered too, since order later holds a single entry.
  prompts->answer("是否要退出系统？", false);
  EXPECT_FALSE(form->FormCloseQuery());
  EXPECT_TRUE(logLines().isEmpty());
  EXPECT_EQ(terminations, 0);
  prompts->answer("是否要退出系统？", true);
  // Escape takes the same way out as closing the window, question included.
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_EQ(logLines(), QStringList{"退出系统"});
  EXPECT_EQ(order, QStringList{"after-log"});
  // The fixture counts terminations, so the test process itself goes on.
  EXPECT_EQ(terminations, 1);
  EXPECT_EQ(prompts->shown().last().title, "信息提醒");
}

TEST_F(MainFormTest, F2ShowsTheLockScreen) {
  logInAs("100001", "admin", "100001");
  loggedIn = true;
  runner->expect<TF_Xtsd>([](TF_Xtsd& d) { d.btnOKClick(); });
  EXPECT_TRUE(form->FormKeyDown(Qt::Key_F2, Qt::NoModifier));
  EXPECT_EQ(runner->dialogsRun(), QStringList{"TF_Xtsd"});
}

TEST_F(MainFormTest, EveryPageFitsA1024ScreenAndGrowsCentredOnALargeOne) {
  logInAs("100001", "admin", "100001");
  loggedIn = true;
  const QSize small(1024, 768 - 40);  // less a task bar
  for (const MainPage& page : mainPages()) {
    form->showPage(page.pageButton);
    // The smallest size the layout allows for the page now showing; a larger one would push the
    // window past the screen.
    const QSize needed = form->minimumSizeHint();
    EXPECT_LE(needed.width(), small.width()) << page.caption.toStdString();
    EXPECT_LE(needed.height(), small.height()) << page.caption.toStdString();
  }

  // The sales page at both sizes: its first row of buttons in the middle of the card, and
  // larger on the larger screen.
  const auto measure = [&](QSize size) {
    // The geometry is meant for a normal window, so any maximized state is taken off first.
    form->setWindowState(Qt::WindowNoState);
    form->setGeometry(QRect(QPoint(0, 0), size));
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();  // resize, then the grown icons' layout
    QWidget* card = form->controlNamed("Menu2_Center");
    // The first row is found by position: the smallest y among the buttons not hidden, then the
    // buttons at exactly that y.
    int top = INT_MAX;
    for (QToolButton* b : card->findChildren<QToolButton*>())
      if (!b->isHidden()) top = std::min(top, b->y());
    // An empty rectangle united with a button's gives the button's, so row grows from nothing to
    // span the whole row. Buttons at x 100 to 199 and 300 to 399 give 100 to 399, centre 249.
    QRect row;
    for (QToolButton* b : card->findChildren<QToolButton*>())
      if (!b->isHidden() && b->y() == top) row |= b->geometry();
    // Twelve pixels either way are allowed.
    EXPECT_NEAR(row.center().x(), card->width() / 2.0, 12) << form->width() << " " << card->width();
    return row.height();
  };
  runner->expect<TF_Login>([](TF_Login& d) { d.btnOKClick(); });
  form->show();
  form->showPage("menu2_btn");  // the activation of the first showing showed page 1
  const int smallHeight = measure(QSize(1024, 728));
  const int largeHeight = measure(QSize(1920, 1050));
  EXPECT_GT(largeHeight, smallHeight);
}

// The status line at 1024 wide: a note longer than its room shows its beginning ending in "…"
// (whole in its tooltip), never a cut figure; a short one shows whole.
TEST_F(MainFormTest, AStatusNoteTooLongForItsRoomEndsInAnEllipsis) {
  runner->expect<TF_Login>([](TF_Login& d) { d.btnOKClick(); });
  form->show();
  form->setWindowState(Qt::WindowNoState);
  form->setGeometry(QRect(0, 0, 1024, 728));
  for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
  auto* note = qobject_cast<QLabel*>(form->controlNamed("RzStatusPane_Note"));
  ASSERT_NE(note, nullptr);
  // The sixty x's make the path wider than the note's room at this window width.
  const QString longNote = QStringLiteral("已导出PDF文件：/home/shop/documents/2026/12/") + QString(60, u'x') +
                           QStringLiteral("/XS26121710004.pdf");
  qui::tellStatus(nullptr, longNote);
  for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().endsWith(QStringLiteral("…"))) << note->text().toStdString();
  // The ellipsis is one character, so what is left after chopping it must be the unchanged
  // beginning of the note.
  EXPECT_TRUE(longNote.startsWith(note->text().chopped(1)));
  // Measured in the label's own font, so the shortened text, ellipsis included, fits inside the
  // label.
  EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->contentsRect().width());
  EXPECT_EQ(note->toolTip(), longNote);
  qui::tellStatus(nullptr, QStringLiteral("已审核单据 XS26121710004，应收金额 ￥10.00"));
  QApplication::processEvents();
  EXPECT_EQ(note->text(), QStringLiteral("已审核单据 XS26121710004，应收金额 ￥10.00"));
}

}  // namespace
