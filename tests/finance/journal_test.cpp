// The cash and bank journal window as an operator drives it: running balances over an opening
// amount, a sale paid in cash, a pay-in, a pay-out and a transfer; audit and un-audit; the
// recompute; modify and delete of pending documents; the lists' filters, rights and prints.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/posting/balances.h"
#include "core/posting/cashjournal.h"
#include "core/sysparams.h"
#include "finance/xjyh.h"
#include "finance/xjyhentry.h"
#include "finance/xjyhzz.h"
#include "finance/yhzh.h"
#include "finance/yhzhdialogs.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "tests/finance/financeshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

using Rows = QList<QStringList>;

class JournalTest : public FinanceTest {
 protected:
  // A hook left behind would refer to locals of a finished function. Clearing it again when
  // printed has already done so changes nothing.
  void TearDown() override {
    qreport::setPreviewHook({});
    FinanceTest::TearDown();
  }

  // The statistics tab's detail list, its row of the number clicked.
  static void chooseAudited(TF_Xjyh& j, const QString& docNo, const QString& account = {}) {
    // Tab and detail view are both set, since a test may have left the window on the pending tab
    // or on the summary.
    j.cxPage->setCurrentIndex(1);
    j.rbMx->click();
    const qdb::Query& q = *j.cxGrid2->query();
    // Searched by hand instead of with rowOf: a transfer appears twice under one number, and the
    // account picks the side. An empty docNo matches the first row without a number, which is an
    // opening row.
    for (int r = 0; r < q.recordCount(); ++r)
      if (q.value(r, u"gl_djh"_s).toString() == docNo &&
          (account.isEmpty() || q.value(r, u"xj_kmmc"_s).toString() == account))
        return FormDriver::clickRow(*j.cxGrid2, r);
    FAIL() << "no audited row " << docNo.toStdString();
  }
};

TEST_F(JournalTest, RunningBalancesOfOpeningSalePayInPayOutAndTransferWorkedOutByHand) {
  // Posted before the window opens, so 现金 has already moved when its opening amount is changed
  // below.
  cashSale(u"XS25030210001"_s, u"2025-03-02"_s, 50, u"现金"_s);
  openJournal([&](TF_Xjyh& j) {
    // The opening amounts through the account list: 现金 200 (it has moved: asked first), a
    // new account 招行 with 1000 from the first of the month.
    runner.expect<TF_Yhzh>([&](TF_Yhzh& list) {
      FormDriver::clickRow(*list.grid(), FormDriver::rowOf(*list.grid(), u"yh_name"_s, u"现金"_s));
      prompts.answer(u"该银行账户已有业务发生，\r\n\r\n建立期初帐将会改变该账户的余额，"_s, true);
      runner.expect<TF_Yhzh_Qcjz>([](TF_Yhzh_Qcjz& d) {
        EXPECT_EQ(d.lblName->text(), u"现金"_s);
        // The sale stood at 50 over an opening of 0. The new opening has to lift it to 250 as
        // well, which the ledger below confirms.
        d.tje->setValue(200);
        QTest::keyClick(&d, Qt::Key_F5);
      });
      list.btnQcje->click();
      runner.expect<TF_Yhzh_Add>([](TF_Yhzh_Add& d) {
        d.tType->setText(u"招商银行"_s);
        d.tName->setText(u"招行"_s);
        d.tje->setValue(1000);
        d.tdate->setDate(QDate(2025, 3, 1));
        QTest::keyClick(&d, Qt::Key_F5);
      });
      list.control<QPushButton>(u"btnAdd"_s)->click();
    });
    j.btn_Qcjz->click();
    // Index 4 is the fifth entry: the one for all accounts and the three built-in accounts come
    // before it.
    EXPECT_EQ(j.comYhzh1->findText(u"招行"_s), 4) << "the account boxes list the new account";

    // The three are entered and audited out of date order (the 3rd, the 2nd, the 4th), while the
    // balances expected below run by date.
    const QString in = enterPayIn(j, u"现金"_s, 30, QDate(2025, 3, 3));
    const QString out = enterPayOut(j, u"招行"_s, 20, QDate(2025, 3, 2));
    const QString move = enterTransfer(j, u"现金"_s, u"招行"_s, 100, QDate(2025, 3, 4));
    // A number carries its kind's letters and the document's own date, not the clock's: 250303 for
    // the pay-in, although today is the 4th.
    EXPECT_EQ(in, u"XJ25030310001"_s);
    EXPECT_EQ(out, u"XC25030210001"_s);
    EXPECT_EQ(move, u"XZ25030410001"_s);
    EXPECT_EQ(j.cxGrid1->recordCount(), 4) << "pending: the pay-in, the pay-out and both rows of the transfer";
    // Opening 200 and the sale's 50. The pending 30 and -100 are left out.
    EXPECT_EQ(cashBalance(u"现金"_s), u"250"_s) << "pending rows count in no balance";

    for (const QString& docNo : {in, out, move}) audit(j, docNo);
    EXPECT_EQ(j.cxGrid1->recordCount(), 0);

    // 200 + 50 = 250, + 30 = 280, - 100 = 180.
    EXPECT_EQ(ledger(u"现金"_s), (Rows{{u"期初金额"_s, u"200"_s, u"200"_s},
                                       {u"商品销售"_s, u"50"_s, u"250"_s},
                                       {u"现金银行收款"_s, u"30"_s, u"280"_s},
                                       {u"现金银行转账"_s, u"-100"_s, u"180"_s}}));
    // 1000 - 20 = 980, + 100 = 1080. The transfer enters this account as plus 100 and leaves 现金 as
    // minus 100.
    EXPECT_EQ(ledger(u"招行"_s), (Rows{{u"期初金额"_s, u"1000"_s, u"1000"_s},
                                       {u"现金银行付款"_s, u"-20"_s, u"980"_s},
                                       {u"现金银行转账"_s, u"100"_s, u"1080"_s}}));

    j.cxPage->setCurrentIndex(1);
    EXPECT_EQ(j.cxGrid2->recordCount(), 9) << "four opening rows, the sale and four rows of the documents";
    // Openings 200 + 1000 and two of 0, then 50 + 30 - 20; the transfer's -100 and 100 cancel out.
    EXPECT_DOUBLE_EQ(j.cxGrid2->sum(u"xj_je"_s), 1260);
    j.rbHz->click();
    EXPECT_EQ(column(*j.cxGrid3, u"xj_kmmc"_s).size(), 4);
    const int cash = FormDriver::rowOf(*j.cxGrid3, u"xj_kmmc"_s, u"现金"_s);
    const int bank = FormDriver::rowOf(*j.cxGrid3, u"xj_kmmc"_s, u"招行"_s);
    // Movement and balance agree because the period starts on the 1st and so takes in the opening
    // row: 200 + 50 + 30 - 100 = 180.
    EXPECT_DOUBLE_EQ(j.cxGrid3->query()->value(cash, u"sfje"_s).toDouble(), 180);
    EXPECT_DOUBLE_EQ(j.cxGrid3->query()->value(cash, u"ljje"_s).toDouble(), 180);
    EXPECT_DOUBLE_EQ(j.cxGrid3->query()->value(bank, u"ljje"_s).toDouble(), 1080);

    // A period that ends on the 2nd: movement of those days, balance as it stood then.
    j.period2.to->setDate(QDate(2025, 3, 2));
    j.btnSearch2->click();
    // 1000 - 20: the transfer of the 4th lies past the period's end and must not reach the
    // balance.
    EXPECT_DOUBLE_EQ(
        j.cxGrid3->query()->value(FormDriver::rowOf(*j.cxGrid3, u"xj_kmmc"_s, u"招行"_s), u"ljje"_s).toDouble(), 980);
    // Movements all outside the period: the account is not listed, whatever its balance.
    j.period2.from->setDate(QDate(2025, 3, 3));
    j.period2.to->setDate(QDate(2025, 3, 3));
    j.btnSearch2->click();
    // The 3rd holds just the pay-in of 30. The rows of 招行 are dated the 1st, 2nd and 4th.
    EXPECT_EQ(column(*j.cxGrid3, u"xj_kmmc"_s), QStringList{u"现金"_s});
  });
}

// The transfer is dated before the pay-in, so taking it back has to change the balance of a later
// row that itself stays audited.
TEST_F(JournalTest, UnauditingATransferResetsBothRowsAndRecomputesBothAccounts) {
  setOpening(u"现金"_s, 500);
  openJournal([&](TF_Xjyh& j) {
    const QString move = enterTransfer(j, u"现金"_s, u"工行帐号"_s, 120, QDate(2025, 3, 2));
    const QString in = enterPayIn(j, u"工行帐号"_s, 5, QDate(2025, 3, 3));
    audit(j, move);
    audit(j, in);
    // 0 + 120 from the transfer + 5.
    EXPECT_DOUBLE_EQ(balanceAfter(in, u"工行帐号"_s), 125);

    // The receiving side is clicked, so the checks on 现金 show that the other row is taken back
    // too.
    chooseAudited(j, move, u"工行帐号"_s);
    prompts.answer(u"您确定要取消审核当前信息吗！"_s, false);
    j.btn_UnCheck->click();
    EXPECT_EQ(value(u"select count(*) from jxc_xjyh where gl_djh = :n and xj_chk = '1'"_s, {{u"n"_s, move}}), u"2"_s)
        << "No changes nothing";

    chooseAudited(j, move, u"工行帐号"_s);
    prompts.answer(u"您确定要取消审核当前信息吗！"_s, true);
    j.btn_UnCheck->click();
    // A row taken back returns to pending with its running balance at 0; both rows of the transfer
    // must do so.
    EXPECT_EQ(
        value(u"select count(*) from jxc_xjyh where gl_djh = :n and xj_chk = '0' and xj_ljje = 0"_s, {{u"n"_s, move}}),
        u"2"_s);
    // 500 - 120 = 380 while the transfer was audited, 500 again without it.
    EXPECT_EQ(cashBalance(u"现金"_s), u"500"_s);
    EXPECT_DOUBLE_EQ(balanceAfter(in, u"工行帐号"_s), 5) << "the later pay-in recomputed without the transfer";
    // Three opening rows and the pay-in.
    EXPECT_EQ(j.cxGrid2->recordCount(), 4) << "the detail list reopened";

    // Only the journal's own documents are taken back here.
    cashSale(u"XS25030310001"_s, u"2025-03-03"_s, 8, u"现金"_s);
    // The sale was posted behind the window's back, so the list has to be read again before its
    // row can be clicked.
    j.btnSearch2->click();
    chooseAudited(j, u"XS25030310001"_s);
    prompts.expectMessage(u"只能取消审核出款、入款和转账信息！"_s);
    j.btn_UnCheck->click();
    // Picks an opening row, which has no number; the popup menu's command must refuse it just as
    // the button does.
    chooseAudited(j, QString());
    prompts.expectMessage(u"只能取消审核出款、入款和转账信息！"_s);
    j.mnuUnCheck->trigger();
    prompts.verifyDone();

    // The summary has no current document to take back.
    j.rbHz->click();
    // No prompt is queued, since the click on the summary should ask nothing.
    j.btn_UnCheck->click();
    // Three opening rows, the pay-in and the sale.
    EXPECT_EQ(value(u"select count(*) from jxc_xjyh where xj_chk = '1'"_s), u"5"_s);
  });
}

// A recompute carries on from the last balance before the start date and does not question it. The
// wrong 999 shows which rows were rewritten and what they were built on.
TEST_F(JournalTest, RecomputeRebuildsTheChosenAccountsFromTheStartDate) {
  setOpening(u"现金"_s, 100);
  cashSale(u"XS25030210001"_s, u"2025-03-02"_s, 40, u"现金"_s);
  cashSale(u"XS25030310001"_s, u"2025-03-03"_s, 10, u"工行帐号"_s);
  // Balances gone wrong, as a file written by hand leaves them.
  execSql(u"update jxc_xjyh set xj_ljje = 999 where xj_chk = '1'"_s);
  openJournal([&](TF_Xjyh& j) {
    EXPECT_EQ(j.cxPage->currentIndex(), 1);
    // Later than every row: nothing to recompute.
    j.period2.from->setDate(QDate(2025, 3, 10));
    prompts.answer(
        u"当前账户：全部账户，开始计算日期：2025-03-10\r\n\r\n重新计算可能会修改期末金额，"
        "\r\n\r\n并且不可恢复。现在是否重新计算？"_s,
        true);
    prompts.expectMessage(u"重新计算完成！"_s);
    j.btn_Recal->click();
    // The completion message comes even when no row lies in range; every balance is still 999.
    EXPECT_EQ(value(u"select count(*) from jxc_xjyh where xj_ljje <> 999"_s), u"0"_s);

    j.period2.from->setDate(QDate(2025, 3, 2));
    j.comYhzh2->setCurrentIndex(j.comYhzh2->findText(u"现金"_s));
    // Part of the message is enough for the match: this is the beginning of the text given in full
    // above.
    prompts.answer(u"当前账户：现金，开始计算日期：2025-03-02"_s, true);
    prompts.expectMessage(u"重新计算完成！"_s);
    j.btn_Recal->click();
    // The opening row of the 1st lies before the start date and keeps its 999, so the sale becomes
    // 999 + 40 = 1039.
    EXPECT_EQ(ledger(u"现金"_s), (Rows{{u"期初金额"_s, u"100"_s, u"999"_s}, {u"商品销售"_s, u"40"_s, u"1039"_s}}))
        << "from the balance before the date on";
    EXPECT_DOUBLE_EQ(balanceAfter(u"XS25030310001"_s, u"工行帐号"_s), 999) << "another account is left alone";

    // Entry 0 stands for all accounts.
    j.comYhzh2->setCurrentIndex(0);
    j.period2.from->setDate(QDate(2025, 1, 1));
    prompts.answer(u"当前账户：全部账户"_s, true);
    prompts.expectMessage(u"重新计算完成！"_s);
    j.btn_Recal->click();
    // Starting before the opening rows rebuilds them too: 100 from its own amount, then 100 + 40 =
    // 140. The other account gives 0 + 10.
    EXPECT_EQ(ledger(u"现金"_s), (Rows{{u"期初金额"_s, u"100"_s, u"100"_s}, {u"商品销售"_s, u"40"_s, u"140"_s}}));
    EXPECT_DOUBLE_EQ(balanceAfter(u"XS25030310001"_s, u"工行帐号"_s), 10);

    prompts.answer(u"重新计算可能会修改期末金额"_s, false);
    // 7 fits none of the rows' true balances, so a recompute in spite of No would show.
    execSql(u"update jxc_xjyh set xj_ljje = 7"_s);
    j.btn_Recal->click();
    EXPECT_EQ(value(u"select count(*) from jxc_xjyh where xj_ljje <> 7"_s), u"0"_s) << "No recomputes nothing";
  });
}

TEST_F(JournalTest, PendingDocumentsAreModifiedAndDeletedWhole) {
  setOpening(u"现金"_s, 500);
  openJournal([&](TF_Xjyh& j) {
    const QString out = enterPayOut(j, u"现金"_s, 50, QDate(2025, 3, 2));
    const QString move = enterTransfer(j, u"现金"_s, u"建行帐号"_s, 30, QDate(2025, 3, 3));
    EXPECT_DOUBLE_EQ(number(u"select xj_je from jxc_xjyh where gl_djh = :n"_s, {{u"n"_s, out}}), -50);

    runner.expect<TF_Xjyh_Ck>([](TF_Xjyh_Ck& d) {
      // The row holds -50; the dialog turns the sign for display and back again on saving, hence
      // the -60 below.
      EXPECT_EQ(d.tje->value(), 50) << "a pay-out shows its amount as entered";
      EXPECT_EQ(d.comYhzh->currentText(), u"现金"_s);
      EXPECT_EQ(d.tdate->date(), QDate(2025, 3, 2));
      d.tje->setValue(60);
      d.comYhzh->setCurrentIndex(d.comYhzh->findText(u"工行帐号"_s));
      QTest::keyClick(&d, Qt::Key_F5);
      // openMode carries a number for a new document only, so after a modification it has to be
      // empty.
      EXPECT_TRUE(openMode.isEmpty());
    });
    FormDriver::doubleClickRow(*j.cxGrid1, FormDriver::rowOf(*j.cxGrid1, u"gl_djh"_s, out));
    // A single line of text proves that the row was changed in place under its old number and not
    // added a second time.
    EXPECT_EQ(tableText(u"select xj_je, xj_kmmc, xj_dlx from jxc_xjyh where gl_djh = :n order by id"_s, {{u"n"_s, out}},
                        u" "_s),
              u"-60 工行帐号 现金银行付款"_s);

    FormDriver::clickRow(*j.cxGrid1, FormDriver::rowOf(*j.cxGrid1, u"gl_djh"_s, move));
    // Refused before any dialog opens, so none is queued with the runner.
    prompts.expectMessage(u"只能修改出款和入款信息！"_s);
    j.btn_Modi->click();

    prompts.answer(u"您确定要删除该信息吗！"_s, false);
    j.btn_Dele->click();
    // The pay-out and the two rows of the transfer.
    EXPECT_EQ(j.cxGrid1->recordCount(), 3);
    FormDriver::clickRow(*j.cxGrid1, FormDriver::rowOf(*j.cxGrid1, u"gl_djh"_s, move));
    prompts.answer(u"您确定要删除该信息吗！"_s, true);
    j.btn_Dele->click();
    EXPECT_EQ(column(*j.cxGrid1, u"gl_djh"_s), QStringList{out}) << "both rows of the transfer go";

    // Audited meanwhile at another workstation: the pending list's row is no longer pending.
    execSql(u"update jxc_xjyh set xj_chk = '1' where gl_djh = :n"_s, {{u"n"_s, out}});
    // The grid still shows the row as it was read, so it can be clicked. The question comes first,
    // and the refusal then rests on the state in the table.
    FormDriver::clickRow(*j.cxGrid1, 0);
    prompts.answer(u"您确定要删除该信息吗！"_s, true).expectMessage(u"该单据已审核，不能删除！"_s);
    j.btn_Dele->click();
    EXPECT_EQ(value(u"select count(*) from jxc_xjyh where gl_djh = :n"_s, {{u"n"_s, out}}), u"1"_s);
  });
}

TEST_F(JournalTest, AuditOnSaveAuditsTheNewDocumentAtOnce) {
  // Overrides the "0" from SetUp before the window opens; TearDown clears it.
  csShdj = u"1"_s;
  setOpening(u"现金"_s, 10);
  openJournal([&](TF_Xjyh& j) {
    const QString move = enterTransfer(j, u"现金"_s, u"工行帐号"_s, 10, QDate(2025, 3, 4));
    EXPECT_EQ(j.cxGrid1->recordCount(), 0);
    // 10 - 10 = 0 and 0 + 10 = 10: one save audited both rows of the transfer and computed both
    // accounts.
    EXPECT_EQ(cashBalance(u"现金"_s), u"0"_s);
    EXPECT_EQ(cashBalance(u"工行帐号"_s), u"10"_s);
    EXPECT_FALSE(move.isEmpty());
  });
}

TEST_F(JournalTest, OpensOnTheMonthsAuditedRowsAndFiltersByAccountAndAnyTypedKeyword) {
  setOpening(u"现金"_s, 100);
  // Rows dated with a time on the last day belong to it.
  execSql(
      u"insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_chk, xj_kmmc, xj_note, ghs_name) values "
      "('2025-03-04 18:30:00', 'SK25030410001', '收款单', 5, 105, '1', '现金', '', '王五'), "
      "('2025-02-28', 'SK25022810001', '收款单', 5, 5, '1', '工行帐号', '', '')"_s);
  openJournal([&](TF_Xjyh& j) {
    EXPECT_EQ(j.cxPage->currentIndex(), 1);
    EXPECT_TRUE(j.rbMx->isChecked());
    EXPECT_EQ(j.period1.from->date(), QDate(2025, 3, 1));
    EXPECT_EQ(j.period2.to->date(), QDate(2025, 3, 4));
    EXPECT_EQ(j.comYhzh2->currentText(), u"全部账户"_s);
    EXPECT_EQ(j.comYhzh2->count(), 4);
    EXPECT_FALSE(j.btn_Jk->isVisible()) << "the pending tab's commands belong to it";
    // Three opening rows without a number, then the row of 18:30 on the 4th, which a plain
    // comparison with the end date would lose. The row of 28 February lies before the period.
    EXPECT_EQ(column(*j.cxGrid2, u"gl_djh"_s), (QStringList{u""_s, u""_s, u""_s, u"SK25030410001"_s}));

    j.comYhzh2->setCurrentIndex(j.comYhzh2->findText(u"工行帐号"_s));
    QTest::keyClick(j.tKey2, Qt::Key_F2);
    // Its opening row alone: the account's other row is the one of February. F2 in the keyword
    // field starts the search.
    EXPECT_EQ(j.cxGrid2->recordCount(), 1);

    // The keyword field takes every character; the note is matched as it was stored.
    const QString in = enterPayIn(j, u"现金"_s, 12, QDate(2025, 3, 4), u"押金,退回 'A'"_s);
    enterPayIn(j, u"现金"_s, 13, QDate(2025, 3, 4), u"房租"_s);
    j.tKey1->setFocus();
    // Typed key by key, so that a key filter on the field or the window would show in the text
    // checked next.
    FormDriver::type(j, u"金,退回 'A"_s);
    EXPECT_EQ(j.tKey1->text(), u"金,退回 'A"_s);
    QTest::keyClick(j.tKey1, Qt::Key_F2);
    // The keyword is a piece from the middle of the note; the second pay-in, noted 房租, must drop
    // out.
    EXPECT_EQ(column(*j.cxGrid1, u"gl_djh"_s), QStringList{in});
    j.tKey1->setText(u"现金银行收款"_s);
    j.btnSearch1->click();
    // Neither note contains this word, so both pay-ins can only be found by their kind.
    EXPECT_EQ(j.cxGrid1->recordCount(), 2) << "the kind is searched too";
  });
}

TEST_F(JournalTest, WithoutTheAuditRightNeitherAuditNorUnauditIsOffered) {
  execSql(u"insert into jxc_role (r_sn, r_name, rcgl) values ('100009', '出纳', '0000000100000')"_s);
  // The login comes before the window opens, as the state of its commands depends on the right of
  // whoever is logged in.
  loginAs(u"100009"_s, u"cashier"_s, u"100009"_s);
  openJournal([&](TF_Xjyh& j) {
    EXPECT_FALSE(j.btn_Check->isEnabled());
    EXPECT_FALSE(j.btn_UnCheck->isEnabled());
    EXPECT_FALSE(j.mnuCheck->isEnabled());
    EXPECT_FALSE(j.mnuUnCheck->isEnabled());
    // Entering a document does not need the audit right; the row simply stays pending.
    const QString in = enterPayIn(j, u"现金"_s, 12, QDate(2025, 3, 4));
    EXPECT_EQ(j.cxGrid1->recordCount(), 1);
    FormDriver::clickRow(*j.cxGrid1, 0);
    // A disabled QAction ignores trigger(), so no question is queued and the row must still read
    // 0.
    j.mnuCheck->trigger();
    EXPECT_EQ(value(u"select xj_chk from jxc_xjyh where gl_djh = :n"_s, {{u"n"_s, in}}), u"0"_s);
  });
  // The engine's un-audit holds to the right whoever calls it.
  EXPECT_EQ(unCheckCashDocument(u"XJ25030410001"_s, {posting::Question::Confirmation}).text,
            u"您没有取消审核现金银行的权限！"_s);
}

TEST_F(JournalTest, VouchersAndListsPrintWhatTheRowsHold) {
  setOpening(u"现金"_s, 10);
  openJournal([&](TF_Xjyh& j) {
    QString layout;
    j.cxPage->setCurrentIndex(0);
    // With no rows the hook is never called, which leaves the text empty.
    EXPECT_TRUE(printed([&] { j.btn_Prin->click(); }).isEmpty()) << "an empty list prints nothing";
    enterPayOut(j, u"现金"_s, 1234.5, QDate(2025, 3, 2));
    const QString move = enterTransfer(j, u"现金"_s, u"工行帐号"_s, 0.5, QDate(2025, 3, 3));

    FormDriver::clickRow(*j.cxGrid1, FormDriver::rowOf(*j.cxGrid1, u"gl_djh"_s, u"XC25030210001"_s));
    QString text = printed([&] { j.btn_ChaKan->click(); }, &layout);
    EXPECT_EQ(layout, u"xjyhd.fr3"_s);
    EXPECT_TRUE(text.contains(u"小店付款单"_s)) << text.toStdString();
    // 1234.5 written out in words. The row holds -1234.5, but a pay-out's voucher shows it without
    // the sign.
    EXPECT_TRUE(text.contains(u"壹仟贰佰叁拾肆元伍角"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"现金银行付款"_s) && text.contains(u"XC25030210001"_s)) << text.toStdString();

    // The incoming row of a transfer prints as a pay-out: its amount negated.
    const qdb::Query& pending = *j.cxGrid1->query();
    // Both rows of the transfer carry the same number, so the positive amount singles out the
    // incoming one.
    for (int r = 0; r < pending.recordCount(); ++r)
      if (pending.value(r, u"gl_djh"_s).toString() == move && pending.value(r, u"xj_je"_s).toDouble() > 0)
        FormDriver::clickRow(*j.cxGrid1, r);
    text = printed([&] { j.btn_ChaKan->click(); });
    // The row's 0.5 is negated on the voucher and written out as 负伍角.
    EXPECT_TRUE(text.contains(u"小店付款单"_s) && text.contains(u"负伍角"_s)) << text.toStdString();

    text = printed([&] { j.btn_Prin->click(); }, &layout);
    EXPECT_EQ(layout, u"xjyhdsh.fr3"_s);
    // No pending document is dated the 1st, so that date can only come from the period printed on
    // the list.
    EXPECT_TRUE(text.contains(u"2025-03-01"_s) && text.contains(u"XC25030210001"_s)) << text.toStdString();
    j.cxPage->setCurrentIndex(1);
    // The layout follows the view: one for the detail rows here, another for the summary after
    // rbHz.
    printed([&] { j.btn_Prin->click(); }, &layout);
    EXPECT_EQ(layout, u"xjyhmxb.fr3"_s);
    j.rbHz->click();
    printed([&] { j.btn_Prin->click(); }, &layout);
    EXPECT_EQ(layout, u"xjyhhzb.fr3"_s);
  });
}

}  // namespace
