/*
 * Tests the tip of the day, the help centre with its page, and the notice that rises and sinks by
 * itself. The tip cases share the table jxc_mryt, where mr_state marks the tip shown last and
 * carries it from one opening of the form to the next. The clock is fixed, since a new day moves
 * on to the next tip and the notice measures its stay by it. The notice's timers are fired by
 * hand, so its movement needs no waiting.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include "admin/about.h"
#include "admin/guide.h"
#include "admin/rjbz.h"
#include "admin/tips.h"
#include "platform/os/clock.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class TipOfTheDayTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    // Read after the base SetUp, when the case's database can be queried, so the checks at both
    // ends don't depend on fixed ids.
    firstId = value(u"select min(id) from jxc_mryt"_s);
    lastId = value(u"select max(id) from jxc_mryt"_s);
  }
  // Returns once the form has closed. The action need not close it, so a case may simply look at
  // the form and end.
  void inTips(std::function<void(TF_Mryt&)> action) {
    runner.expect<TF_Mryt>(std::move(action));
    qui::runModal(*F_Mryt());
  }
  // Lists every flagged id, so comparing it with a single id also proves that no earlier tip kept
  // its flag.
  static QString flagged() { return tableText(u"select id from jxc_mryt where mr_state = '1' order by id"_s); }
  QString firstId, lastId;
};

TEST_F(TipOfTheDayTest, StepsThroughTheTipsAroundTheEndsFlaggingTheOneShown) {
  inTips([&](TF_Mryt& f) {
    EXPECT_EQ(f.shownId(), firstId);  // no tip shown before: the first
    EXPECT_EQ(flagged(), firstId);
    // Going back from the first tip wraps round to the last, and the next step forward wraps to
    // the first again.
    f.priorClick();
    EXPECT_EQ(f.shownId(), lastId);
    f.nextClick();
    EXPECT_EQ(f.shownId(), firstId);
    f.nextClick();
    EXPECT_EQ(flagged(), f.shownId());
    EXPECT_EQ(f.control<QLabel>(u"lMsg"_s)->text(),
              value(u"select mr_ts from jxc_mryt where id = :id"_s, {{u"id"_s, f.shownId()}}));
  });
  const QString shownToday = flagged();
  inTips([&](TF_Mryt& f) { EXPECT_EQ(f.shownId(), shownToday); });  // the same day: the same tip
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
  // The second tip was left flagged, so the new day shows the third. Adding 1 works while these
  // first ids follow each other without a gap.
  inTips([&](TF_Mryt& f) { EXPECT_EQ(f.shownId().toInt(), shownToday.toInt() + 1); });  // a new day: the next
}

TEST_F(TipOfTheDayTest, TheStartUpChoiceIsKeptOnlyWhenLeavingByExit) {
  inTips([&](TF_Mryt& f) {
    EXPECT_TRUE(f.control<QCheckBox>(u"chkDisp"_s)->isChecked());
    f.control<QCheckBox>(u"chkDisp"_s)->setChecked(false);
    f.done(QDialog::Rejected);  // the close box
  });
  EXPECT_EQ(value(u"select t_mryt from jxc_txdisp"_s), u"1"_s);
  inTips([&](TF_Mryt& f) {
    f.control<QCheckBox>(u"chkDisp"_s)->setChecked(false);
    // Escape counts as leaving by exit, so this time the unticked box is stored.
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  EXPECT_EQ(value(u"select t_mryt from jxc_txdisp"_s), u"0"_s);
}

TEST_F(TipOfTheDayTest, AnEmptyTipTableShowsAnEmptyTip) {
  execSql(u"delete from jxc_mryt"_s);
  inTips([&](TF_Mryt& f) {
    EXPECT_TRUE(f.control<QLabel>(u"lMsg"_s)->text().isEmpty());
    // With no rows there is nothing to wrap to, and stepping either way must leave the text empty.
    f.nextClick();
    f.priorClick();
    EXPECT_TRUE(f.control<QLabel>(u"lMsg"_s)->text().isEmpty());
  });
}

TEST_F(TipOfTheDayTest, TheHelpCentreShowsOurHelpPageAndLeadsToTheGuideTheTipAndTheAboutBox) {
  QFile page(programDir() + u"readme.htm"_s);
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write(u"<html><body><h1>后台管理帮助</h1></body></html>"_s.toUtf8());
  page.close();
  runner.expect<TF_Rjbz>([&](TF_Rjbz& f) {
    EXPECT_TRUE(f.browser()->toPlainText().contains(u"后台管理帮助"_s));
    // Each handler is registered just before its click, because the click runs the opened form to
    // its end.
    runner.expect<TF_Guide>([](TF_Guide& g) { EXPECT_TRUE(g.control<QRadioButton>(u"rData"_s)->isChecked()); });
    click(f, "btnGuide");
    runner.expect<TF_Mryt>([](TF_Mryt&) {});
    click(f, "btnMryt");
    runner.expect<TF_About>([](TF_About&) {});
    click(f, "btnAbout");
  });
  // The form is reached through the registry by its name, the way a menu command would open it.
  ASSERT_TRUE(hasCommandForm(u"TF_Rjbz"_s));
  qui::runModal(*commandForm(u"TF_Rjbz"_s));
  runner.verifyDone();
}

TEST_F(TipOfTheDayTest, TheShippedHelpPageNamesTheKeysTheGuideAndWhereDataAndBackupsLive) {
  QFile page(QCoreApplication::applicationDirPath() + u"/readme.htm"_s);  // laid beside the programs
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(page.readAll());
  for (const QString& needed : {u"F1"_s, u"F2"_s, u"F5"_s, u"Esc"_s, u"data/jxc.mdb"_s, u"备份"_s, u"使用向导"_s})
    EXPECT_TRUE(text.contains(needed)) << needed.toStdString();
}

TEST_F(TipOfTheDayTest, TheNoticeRisesShowsItsTextAndClosesItself) {
  showNotice(u"商品条码添加操作执行完毕！"_s);
  TF_Tips* notice = F_Tips();
  EXPECT_EQ(notice->control<QLabel>(u"Label1"_s)->text(), u"商品条码添加操作执行完毕！"_s);
  // Each step is one time-out, run here by hand: the notice moves only as far as it is told.
  const int bottom = notice->y();
  // Step 1 is the rise. The limit of 200 time-outs ends the loop if the notice fails to arrive,
  // and the check below then reports it.
  for (int tick = 0; tick < 200 && notice->Step == 1; ++tick) notice->Timer1.fire();
  EXPECT_EQ(notice->Step, 2);  // risen to its place
  EXPECT_LE(notice->y(), bottom - 100);
  notice->Timer1.fire();
  EXPECT_TRUE(notice->Timer1.isActive());  // it stays while the clock stands
  // The stay is measured by the clock and not by the number of time-outs, so three seconds are
  // added before firing again.
  qos::Clock::setFixed(qos::Clock::now().addSecs(3));
  for (int tick = 0; tick < 3 && notice->Timer1.isActive(); ++tick) notice->Timer1.fire();
  ASSERT_TRUE(notice->Timer2.isActive());  // then sinks
  EXPECT_TRUE(notice->isVisible());
  // The second timer sinks the notice, then hides it and stops itself.
  for (int tick = 0; tick < 200 && notice->isVisible(); ++tick) notice->Timer2.fire();
  EXPECT_FALSE(notice->isVisible());
  EXPECT_FALSE(notice->Timer2.isActive());
}

}  // namespace
