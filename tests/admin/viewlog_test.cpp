/*
 * Runs the log viewer modally and drives it from a handler queued on the runner. The fixture fixes
 * the clock, logs the administrator in and inserts four log rows before each test; the handler
 * then sets the period and text, calls the form's click methods and reads the result from the
 * shared query Q_Log. Queue the handler before runModal, because the form is worked from inside
 * that call.
 */
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "admin/viewlog.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/os/clock.h"
#include "platform/ui/modal.h"
#include "tests/admin/sessionfixture.h"

using namespace Qt::StringLiterals;

namespace {

class LogViewerTest : public SessionFormTest {
 protected:
  void SetUp() override {
    SessionFormTest::SetUp();
    // The form opens on the current month, so the fixed date decides which rows show first: with
    // December 2026 the row of 20 November stays out and three remain.
    qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    logInAs(u"100001"_s, u"admin"_s, u"100001"_s);
    for (const auto& [time, name, note] : {std::tuple{"2026-11-20 10:00:00", "admin", "登录系统"},
                                           std::tuple{"2026-12-10 23:59:59", "clerk", "审核单据"},
                                           std::tuple{"2026-12-11 00:00:00", "admin", "clerk 的单据已打印"},
                                           std::tuple{"2026-12-12 08:00:00", "boss", "退出系统"}})
      execSql(
          u"insert into jxc_log (log_time, a_name, log_note) values (:t, :n, :note)"_s,
          {{u"t"_s, QString::fromUtf8(time)}, {u"n"_s, QString::fromUtf8(name)}, {u"note"_s, QString::fromUtf8(note)}});
  }
  // Reads the rows in the query's own order, so the comparisons also check that the newest comes
  // first.
  static QStringList shownNotes() {
    QStringList notes;
    const qdb::Query& q = F_DataModule->Q_Log;
    for (int r = 0; r < q.recordCount(); ++r) notes << q.value(r, u"log_note"_s).toString();
    return notes;
  }
  static void period(TF_ViewLog& f, QDate from, QDate to) {
    f.control<QDateEdit>(u"tdate11"_s)->setDate(from);
    f.control<QDateEdit>(u"tdate12"_s)->setDate(to);
  }
};

TEST_F(LogViewerTest, SearchesByPeriodAndTextNewestFirst) {
  runner->expect<TF_ViewLog>([&](TF_ViewLog& f) {
    EXPECT_EQ(shownNotes(), (QStringList{u"退出系统"_s, u"clerk 的单据已打印"_s, u"审核单据"_s}));  // this month
    period(f, QDate(2026, 12, 1), QDate(2026, 12, 10));
    f.btnSearch1Click();
    EXPECT_EQ(shownNotes(), QStringList{u"审核单据"_s});  // 23:59:59 of the last day in, midnight after out
    period(f, QDate(2000, 1, 1), QDate(9999, 12, 31));
    // The text is looked up in both the operator name and the note: one hit was written by clerk,
    // the other merely mentions clerk in a note by admin.
    f.control<QLineEdit>(u"tname"_s)->setText(u"clerk"_s);
    f.btnSearch1Click();
    EXPECT_EQ(shownNotes(), (QStringList{u"clerk 的单据已打印"_s, u"审核单据"_s}));
    f.control<QLineEdit>(u"tname"_s)->setText(u"100%"_s);
    f.btnSearch1Click();
    EXPECT_TRUE(shownNotes().isEmpty());
  });
  qui::runModal(*F_ViewLog());
}

TEST_F(LogViewerTest, ClearingEmptiesEveryDayAndLeavesItsOwnLine) {
  runner->expect<TF_ViewLog>([&](TF_ViewLog& f) {
    EXPECT_TRUE(f.control<QPushButton>(u"btnDele"_s)->isVisibleTo(&f));
    // One day with a single row is shown, yet clearing has to remove the rows outside this period
    // too.
    period(f, QDate(2026, 12, 12), QDate(2026, 12, 12));
    f.btnSearch1Click();
    prompts->answer(u"将清除所有日志，并不能恢复，确认清除吗？"_s, true);
    f.btn_DeleClick();
    prompts->verifyDone();
  });
  qui::runModal(*F_ViewLog());
  // The clearing is logged after the rows are gone, so its own line is what remains.
  EXPECT_EQ(logLines(), QStringList{u"清空操作日志"_s});
}

TEST_F(LogViewerTest, AnEmptyListOrAMissingRightClearsNothing) {
  runner->expect<TF_ViewLog>([&](TF_ViewLog& f) {
    period(f, QDate(2020, 1, 1), QDate(2020, 1, 2));
    f.btnSearch1Click();
    f.btn_DeleClick();  // nothing shown: no question, nothing cleared
  });
  qui::runModal(*F_ViewLog());
  EXPECT_EQ(logLines().size(), 4);

  // Grants 64 flags and takes back the one at index 12, so the refusal can come from that right
  // alone.
  QString qtcz(64, u'1');
  qtcz[12] = u'0';
  addRole(u"200001"_s, u"qtcz"_s, qtcz);
  addOperator(u"2"_s, u"clerk"_s, u"200001"_s, u""_s);
  logInAs(u"2"_s, u"clerk"_s, u"200001"_s);
  runner->expect<TF_ViewLog>([&](TF_ViewLog& f) {
    EXPECT_FALSE(f.control<QPushButton>(u"btnDele"_s)->isVisibleTo(&f));
    prompts->expectMessage(u"您没有权限进行清除日志！"_s);
    f.btn_DeleClick();
    prompts->verifyDone();
  });
  qui::runModal(*F_ViewLog());
  EXPECT_EQ(logLines().size(), 4);
}

}  // namespace
