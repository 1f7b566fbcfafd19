// Suspend and recall at the till as cashiers work them: F8 puts the sale aside, F9 and the
// recall dialog bring it back (to whichever cashier recalls it), the dialog's search, delete
// and print, and the purge of earlier days' suspended sales when the till starts.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "tests/support/pdftext.h"
#include "tests/till/tillfixture.h"
#include "till/posxsjg.h"

using namespace Qt::StringLiterals;

namespace {

// Logs in with password 456, inserted by SetUp below, so a sale can be suspended by one cashier
// and recalled by another.
const QString kSecondCashier = u"王收银"_s;
// The number the till gives its first sale under the fixture's fixed clock: 261216 is the day
// 2026-12-16 and the counter starts at 10001. Moving the clock changes it.
const QString kFirstSale = u"XS26121610001"_s;

class SuspendRecallTest : public TillTest {
 protected:
  // The base runs first because it prepares the database, the clock, the first cashier and the
  // goods. The member's 12 points and 50 of stored value are starting values that a test may
  // change after suspending a sale.
  void SetUp() override {
    TillTest::SetUp();
    execSql(u"insert into jxc_admin (a_sn, a_name, a_pwd, r_sn) values ('100003', :n, '456', '100002')"_s,
            {{u"n"_s, kSecondCashier}});
    execSql(
        u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hl_sn, hy_jf, hy_zhje) values "
        "('100002', '8888', '张三', '100002', 12, 50)"_s);
    // Earlier days' suspended sales stay unless a test says otherwise.
    setParam(u"cs_poshooktoday"_s, 0);
  }

  // One run of the till program with the cashier logged in; the body leaves it with Esc.
  void tillRun(const QString& cashier, const QString& password, std::function<void(TF_PosMainForm&)> body) {
    // Forms are queued in the order they are shown, not the order their bodies finish: the till's
    // first showing opens the login, so the till stands first although its body runs only after
    // the login.
    drive
        .next<TF_PosMainForm>([&](TF_PosMainForm& till) {
          body(till);
          // Checked before the exit's own answers are queued, so an answer left over here belongs
          // to the body.
          prompts.verifyDone();
          // The unsaved-goods question comes only when the sale has lines. Queuing its answer
          // unconditionally would leave one unused after an empty sale.
          if (till.saleHasLines()) prompts.answer(u"所选商品还未保存"_s, false);
          prompts.answer(u"是否要退出POS系统？"_s, true);
          press(till, Qt::Key_Escape);
        })
        .next<TF_Login>([&](TF_Login& login) {
          login.comAdmin->setCurrentIndex(login.comAdmin->findText(cashier));
          FormDriver::focusOn(*login.tpwd);
          FormDriver::type(login, password);
          FormDriver::press(login, Qt::Key_Return);
        });
    // An EXPECT, not an ASSERT, so the windows are destroyed and the login flag cleared even when
    // the till does not open.
    EXPECT_TRUE(showCommandForm(u"TF_PosMainForm"_s));
    // Both resets are needed before another run in the same test: with the old window or the login
    // still in place, the next showing would not go through the login of the cashier named.
    qui::destroyFormInstances();
    loggedIn = false;
  }
  void tillRun(std::function<void(TF_PosMainForm&)> body) { tillRun(kCashier, u"123"_s, std::move(body)); }

  // F9 with the recall dialog's body.
  void recallDialog(TF_PosMainForm& till, std::function<void(TF_Posxs_Jg&)> body) {
    // The body has to be queued before F9, because that key press opens the dialog and the checks
    // after this call expect the dialog to be finished with.
    drive.next<TF_Posxs_Jg>(std::move(body));
    press(till, Qt::Key_F9);
  }

  // A suspended sale as the till leaves it: its header and one line of the water.
  static void suspended(const QString& no, const QString& date, const QString& memberSn = {}) {
    // The note 'gd' with nothing paid is what marks the ticket as suspended; compare the paid sale
    // in the purge test. The amount due of 12.5 equals the single line inserted below, and an
    // omitted memberSn leaves the sale without a member.
    execSql(
        u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, pos_yfje, pos_sfje, pos_note, a_name, u_sn, ck_sn) "
        "values (:n, :m, :d, 12.5, 0, 'gd', :a, '100001', '100002')"_s,
        {{u"n"_s, no}, {u"m"_s, memberSn}, {u"d"_s, date}, {u"a"_s, kCashier}});
    execSql(
        u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, pos_zhje, a_name, pos_cbj, "
        "pos_zcb, pos_lsj, t_zp) values (:n, '10000001', 12.5, 1, 12.5, 1, 12.5, :a, 1, 1, 12.5, '')"_s,
        {{u"n"_s, no}, {u"a"_s, kCashier}});
  }
  // Gives headers and lines as one text, such as "1+2" for a header with two lines and "0+0" once
  // both tables are empty of the number, so a half-removed sale shows up as well.
  QString suspendedRows(const QString& no) const {
    return value(
        u"select (select count(*) from jxc_posxsd where gl_djh = :n) || '+' || "
        "(select count(*) from jxc_posxssp where gl_djh = :n)"_s,
        {{u"n"_s, no}});
  }
  // Reads the numbers from the grid's own query in its row order, so the expected lists in the
  // tests fix the sorting too.
  static QStringList listed(const TF_Posxs_Jg& dialog) {
    QStringList numbers;
    const qdb::Query& q = *dialog.gridJg->query();
    for (int r = 0; r < q.recordCount(); ++r) numbers << q.value(r, u"gl_djh"_s).toString();
    return numbers;
  }
};

TEST_F(SuspendRecallTest, SuspendedSaleComesBackUnderItsNumberToTheCashierWhoRecallsIt) {
  tillRun([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    scan(till, u"6901234567908"_s);
    // A failed ASSERT leaves only this lambda; tillRun still queues the exit and closes the till.
    ASSERT_EQ(till.gldjh->text(), kFirstSale);
    prompts.expectMessage(u"挂单成功！"_s);
    press(till, Qt::Key_F8);
    // Suspending uses up the number: the till goes on with an empty sale under the next one.
    EXPECT_EQ(till.gldjh->text(), u"XS26121610002"_s);
    EXPECT_FALSE(till.saleHasLines());
    EXPECT_EQ(till.hjje->text(), u"0.00"_s);
  });
  // The header holds 12.5 + 3.5 = 16 due and 0 paid. The text ends in a bar because the last
  // column, the member, is empty.
  EXPECT_EQ(rowsOf(u"select pos_note, pos_sfje, pos_yfje, pos_xsrq, a_name, u_sn, ck_sn, hy_sn from jxc_posxsd"_s),
            QStringList{u"gd|0|16|2026-12-16|"_s + kCashier + u"|100001|100002|"_s});
  EXPECT_EQ(suspendedRows(kFirstSale), u"1+2"_s);
  // Suspending moves the lines: two now lie in jxc_posxssp and none is left among the till's
  // current lines.
  EXPECT_EQ(lineCount(kFirstSale), u"0"_s);

  tillRun(kSecondCashier, u"456"_s, [&](TF_PosMainForm& till) {
    recallDialog(till, [&](TF_Posxs_Jg& dialog) {
      EXPECT_EQ(listed(dialog), QStringList{kFirstSale});
      EXPECT_EQ(dialog.lDetail->text(), u"单据 "_s + kFirstSale + u" 的详细信息"_s);
      EXPECT_EQ(dialog.gridJg2->recordCount(), 2);
      EXPECT_EQ(dialog.gridJg2->sumText(u"pos_zje"_s), u"16.00"_s);
      FormDriver::press(dialog, Qt::Key_F5);
      EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(till.gldjh->text(), kFirstSale);
    EXPECT_EQ(till.gridLines->recordCount(), 2);
    EXPECT_EQ(till.hjje->text(), u"16.00"_s);
    EXPECT_EQ(till.pos_Status->text(), u"销售状态"_s);
    EXPECT_TRUE(till.RzPanel_Bottom2->isVisible());  // no member: the key legend
    // Recalling is a move as well. A header or line left behind could be recalled a second time.
    EXPECT_EQ(suspendedRows(kFirstSale), u"0+0"_s);
    // The lines come back under the recalling cashier's name, not the one who suspended them, with
    // their prices and quantities unchanged.
    EXPECT_EQ(rowsOf(u"select a_name, ls_zje, ls_cksl, ls_dhdj from jxc_lsxssp where gl_djh = :n order by id"_s,
                     {{u"n"_s, kFirstSale}}),
              (QStringList{kSecondCashier + u"|12.5|1|12.5"_s, kSecondCashier + u"|3.5|1|3.5"_s}));
    // A line added now joins the recalled sale: its number is the recalling cashier's alone.
    scan(till, u"6901234567892"_s);
    EXPECT_EQ(till.gldjh->text(), kFirstSale);
    // The recalled 16.00 plus another 12.50.
    EXPECT_EQ(till.hjje->text(), u"28.50"_s);
  });
}

TEST_F(SuspendRecallTest, RecallShowsTheMemberAsHeIsNowOrEmptiesLabelsLeftFromBefore) {
  suspended(u"XS26121610007"_s, u"2026-12-16"_s, u"100002"_s);
  suspended(u"XS26121610008"_s, u"2026-12-16"_s);
  // Changed after the sale was suspended, so labels showing 20 points and 75.00 prove that the
  // member is read at recall; SetUp's 12 and 50 would betray a stale copy.
  execSql(u"update jxc_hyxx set hy_zhje = 75, hy_jf = 20 where hy_sn = '100002'"_s);
  tillRun([&](TF_PosMainForm& till) {
    recallDialog(till, [&](TF_Posxs_Jg& dialog) {
      ASSERT_EQ(listed(dialog), (QStringList{u"XS26121610007"_s, u"XS26121610008"_s}));
      // F5 recalls the current row, which is the first one when the dialog opens, here the sale
      // with the member.
      FormDriver::press(dialog, Qt::Key_F5);
    });
    EXPECT_EQ(memberLabels(till), (QStringList{u"8888"_s, u"张三"_s, u"初级会员"_s, u"1"_s, u"20"_s, u"75.00"_s}));
    // The same stored value as in the last label, but as plain text without the two decimals.
    EXPECT_EQ(passKey, u"75"_s);
    EXPECT_TRUE(till.RzPanel_Bottom1->isVisible());
    EXPECT_FALSE(till.RzPanel_Bottom2->isVisible());

    // The member leaves with the recalled sale's lines; the labels he left are not the next
    // sale's member.
    prompts.answer(u"您确定要删除所有信息吗！"_s, true);
    press(till, Qt::Key_PageDown);
    recallDialog(till, [&](TF_Posxs_Jg& dialog) {
      // The first sale is missing because its recall already took it out of the suspended ones;
      // deleting its lines at the till does not put it back.
      ASSERT_EQ(listed(dialog), QStringList{u"XS26121610008"_s});
      FormDriver::press(dialog, Qt::Key_F5);
    });
    // Six empty texts, one for each member label.
    EXPECT_EQ(memberLabels(till), QStringList(6));
    EXPECT_TRUE(passKey.isEmpty());
    EXPECT_TRUE(till.RzPanel_Bottom2->isVisible());
  });
}

TEST_F(SuspendRecallTest, RefusalsAndEmptyListsChangeNothing) {
  suspended(u"XS26121610007"_s, u"2026-12-15"_s);  // outside today's list
  const QString before = suspendedRows(u"XS26121610007"_s);
  struct Case {
    const char* name;
    int key;                // pressed in the recall dialog, 0: F9 with a line entered
    QString expectMessage;  // empty: no message at all
  };
  const QList<Case> cases{
      {"recall while selling", 0, u"系统处于销售状态，不能解挂！"_s},
      {"recall from an empty list", Qt::Key_F5, {}},
      {"delete from an empty list", Qt::Key_F3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted anew for each case, because the exit questions of earlier runs stay in the list of
    // shown prompts.
    const qsizetype shownBefore = prompts.shown().size();
    tillRun([&](TF_PosMainForm& till) {
      const QString number = till.gldjh->text();
      if (c.key == 0) {
        scan(till, u"6901234567892"_s);
        prompts.expectMessage(c.expectMessage);
        press(till, Qt::Key_F9);  // no dialog opens: the runner fails on one
        EXPECT_EQ(lineCount(number), u"1"_s);
      } else {
        recallDialog(till, [&](TF_Posxs_Jg& dialog) {
          EXPECT_TRUE(listed(dialog).isEmpty());
          // With no sale to point at, the detail query is never opened, so F5 and F3 must cope
          // with a closed query.
          EXPECT_FALSE(dialog.gridJg2->query()->isOpen());
          FormDriver::press(dialog, c.key);
          EXPECT_TRUE(dialog.isVisible());
        });
        EXPECT_EQ(till.gldjh->text(), number);
        // Compared before tillRun queues and raises the exit question, so a difference can only
        // come from the recall dialog.
        EXPECT_EQ(prompts.shown().size(), shownBefore) << prompts.texts().join(u'|').toStdString();
      }
    });
    EXPECT_EQ(suspendedRows(u"XS26121610007"_s), before);
  }
}

// Two tills list the same suspended sale; the one that recalls it second gets nothing twice.
TEST_F(SuspendRecallTest, SaleRecalledAtAnotherTillMeanwhileIsNotRecalledAgain) {
  suspended(u"XS26121610007"_s, u"2026-12-16"_s);
  tillRun([&](TF_PosMainForm& till) {
    const QString number = till.gldjh->text();
    recallDialog(till, [&](TF_Posxs_Jg& dialog) {
      ASSERT_EQ(listed(dialog), QStringList{u"XS26121610007"_s});
      // Deleted while the dialog still lists the sale, so F5 acts on a row whose data is gone. The
      // dialog must stay open, reload to an empty list and leave the till's own sale number alone.
      execSql(u"delete from jxc_posxssp where gl_djh = 'XS26121610007'"_s);  // the other till's recall
      execSql(u"delete from jxc_posxsd where gl_djh = 'XS26121610007'"_s);
      FormDriver::press(dialog, Qt::Key_F5);
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_TRUE(listed(dialog).isEmpty());
    });
    EXPECT_EQ(till.gldjh->text(), number);
    EXPECT_FALSE(till.saleHasLines());
  });
  EXPECT_EQ(lineCount(u"XS26121610007"_s), u"0"_s);
}

TEST_F(SuspendRecallTest, DeleteAsksFirstAndRemovesOnlyTheChosenSale) {
  suspended(u"XS26121610007"_s, u"2026-12-16"_s);
  suspended(u"XS26121610008"_s, u"2026-12-16"_s);
  tillRun([&](TF_PosMainForm& till) {
    recallDialog(till, [&](TF_Posxs_Jg& dialog) {
      // Rows count from 0, so this picks the second sale; a delete that took the first row
      // regardless would be noticed.
      FormDriver::moveToRow(*dialog.gridJg, 1);
      EXPECT_EQ(dialog.lDetail->text(), u"单据 XS26121610008 的详细信息"_s);
      prompts.answer(u"您确定要删除单据信息吗！"_s, false);
      FormDriver::press(dialog, Qt::Key_F3);
      EXPECT_EQ(listed(dialog).size(), 2);
      // Choosing the row again keeps the second F3 independent of where the refused one left the
      // selection.
      FormDriver::moveToRow(*dialog.gridJg, 1);
      prompts.answer(u"您确定要删除单据信息吗！"_s, true);
      FormDriver::press(dialog, Qt::Key_F3);
      EXPECT_EQ(listed(dialog), QStringList{u"XS26121610007"_s});
      // The details move on to the sale that remains instead of still naming the deleted one.
      EXPECT_EQ(dialog.lDetail->text(), u"单据 XS26121610007 的详细信息"_s);
    });
  });
  EXPECT_EQ(suspendedRows(u"XS26121610008"_s), u"0+0"_s);
  EXPECT_EQ(suspendedRows(u"XS26121610007"_s), u"1+1"_s);
}

TEST_F(SuspendRecallTest, SearchFindsByMemberWithinThePeriod) {
  suspended(u"XS26121610001"_s, u"2026-12-16"_s, u"100002"_s);
  suspended(u"XS26121610002"_s, u"2026-12-16"_s);
  suspended(u"XS26110110003"_s, u"2026-11-01"_s, u"100002"_s);
  struct Case {
    QString text;
    bool allTime;
    QStringList found;
  };
  // The all-time cases must come last: the menu sets the start date back and nothing restores
  // today's period. "888" matches part of card 8888, while "李" finds nothing although the cashier
  // 李收银 is on every sale, so the search does not look at cashiers.
  const QList<Case> cases{
      {{}, false, {u"XS26121610001"_s, u"XS26121610002"_s}},
      {u"张"_s, false, {u"XS26121610001"_s}},
      {u"888"_s, false, {u"XS26121610001"_s}},
      {u"李"_s, false, {}},
      {u"张"_s, true, {u"XS26121610001"_s, u"XS26110110003"_s}},
      {{}, true, {u"XS26121610001"_s, u"XS26121610002"_s, u"XS26110110003"_s}},
  };
  tillRun([&](TF_PosMainForm& till) {
    recallDialog(till, [&](TF_Posxs_Jg& dialog) {
      for (const Case& c : cases) {
        SCOPED_TRACE((c.text + (c.allTime ? u" all"_s : QString())).toStdString());
        if (c.allTime) {
          dialog.findChild<QToolButton*>(u"btnMenu"_s)->click();
          // The cast gives null when no menu has opened, and the check below then stops before a
          // key is sent to it.
          QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          ASSERT_TRUE(menu);
          QTest::keyClick(menu, Qt::Key_A);  // 所有时间(&A)
        }
        FormDriver::focusOn(*dialog.tcx);
        // Typing adds to what the box holds, so the previous case's text has to go first.
        dialog.tcx->clear();
        FormDriver::type(dialog, c.text);
        FormDriver::press(dialog, Qt::Key_Return);
        EXPECT_EQ(listed(dialog), c.found);
      }
      EXPECT_EQ(dialog.tdate1->date(), QDate(2000, 1, 1));
      // The last case lists all three sales, 3 times 12.5.
      EXPECT_EQ(dialog.gridJg->sumText(u"pos_yfje"_s), u"37.50"_s);
    });
  });
}

TEST_F(SuspendRecallTest, StartPurgesEarlierDaysUnlessTheSettingKeepsThem) {
  struct Case {
    QVariant keepTodayOnly;
    QString yesterdays;
  };
  // With 1 yesterday's suspended sale is purged, header and line; with 0 it stays.
  for (const Case& c : {Case{1, u"0+0"_s}, Case{0, u"1+1"_s}}) {
    SCOPED_TRACE(c.keepTodayOnly.toInt());
    // The previous round leaves tickets under the same numbers, which would spoil the counts.
    execSql(u"delete from jxc_posxsd"_s);
    execSql(u"delete from jxc_posxssp"_s);
    // Has to be set before the till starts, since the purge runs at the start; that is also why
    // the body below is empty.
    setParam(u"cs_poshooktoday"_s, c.keepTodayOnly);
    suspended(u"XS26121510001"_s, u"2026-12-15"_s);
    suspended(u"XS26121610002"_s, u"2026-12-16"_s);
    // A paid sale of yesterday is no suspended one.
    execSql(
        u"insert into jxc_posxsd (gl_djh, pos_xsrq, pos_yfje, pos_sfje, pos_note) values "
        "('XS26121510003', '2026-12-15 09:00:00', 5, 5, '')"_s);
    execSql(u"insert into jxc_posxssp (gl_djh, g_sn, pos_sl) values ('XS26121510003', '10000002', 1)"_s);
    tillRun([&](TF_PosMainForm&) {});
    EXPECT_EQ(suspendedRows(u"XS26121510001"_s), c.yesterdays);
    EXPECT_EQ(suspendedRows(u"XS26121610002"_s), u"1+1"_s);
    // Kept under both settings: it is as old as the purged sale, but has 5 paid and no 'gd' note.
    EXPECT_EQ(suspendedRows(u"XS26121510003"_s), u"1+1"_s);
  }
}

TEST_F(SuspendRecallTest, PrintListsThePeriodsSuspendedSalesAndTheirLines) {
  // QFile::copy does not create folders, so the report folder must exist before the templates are
  // copied into it.
  QDir().mkpath(programDir() + u"/report"_s);
  for (const QString& file : {u"posjghzb.fr3"_s, u"posjgmxb.fr3"_s})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + file, programDir() + u"/report/"_s + file);
  suspended(u"XS26121610001"_s, u"2026-12-16"_s, u"100002"_s);
  suspended(u"XS26110110003"_s, u"2026-11-01"_s);
  QTemporaryDir out;
  QStringList texts;
  // Takes the place of the preview: each report is exported to a PDF named by its turn, 0.pdf then
  // 1.pdf, and its text is collected for the checks after the run.
  qreport::setPreviewHook([&](const qreport::Report& report) {
    const QString pdf = out.filePath(QString::number(texts.size()) + u".pdf"_s);
    report.exportPdf(pdf);
    texts << pdfText(pdf);
    return 1;
  });
  tillRun([&](TF_PosMainForm& till) {
    recallDialog(till, [&](TF_Posxs_Jg& dialog) {
      FormDriver::focusOn(*dialog.tcx);
      FormDriver::type(dialog, u"没有的会员"_s);  // the print lists the period, whatever the search
      FormDriver::press(dialog, Qt::Key_Return);
      for (QAction* a : dialog.btnPrint->menu()->actions()) a->trigger();
    });
  });
  // The hook refers to the local texts and folder, so it must be removed before they go out of
  // scope.
  qreport::setPreviewHook({});
  // Must stop the test on failure, because the checks below index both texts.
  ASSERT_EQ(texts.size(), 2);
  for (const QString& text : texts) {
    EXPECT_TRUE(text.contains(u"2026-12-16"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"XS26121610001"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"XS26110110003"_s)) << text.toStdString();
  }
  // The texts follow the order of the print menu: first the list of sales with the member's name,
  // then the list of lines with the goods' name.
  EXPECT_TRUE(texts[0].contains(u"张三"_s)) << texts[0].toStdString();
  EXPECT_TRUE(texts[1].contains(u"矿泉水"_s)) << texts[1].toStdString();
}

}  // namespace
