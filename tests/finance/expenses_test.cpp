// The expenses and income window as an operator drives it: records entered through their
// dialogs, audited into the cash and bank journal with running balances worked out by hand and
// taken back; the audited records summed per type and department; audit of the listed records
// only and on saving; the un-audit's refusals and the audit right.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/posting/expenses.h"
#include "core/sysparams.h"
#include "finance/fyjsr.h"
#include "finance/fyjsrentry.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "tests/finance/expenseshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

using Rows = QList<QStringList>;

// Journal rows and summary rows are turned into plain text here, so that a whole result can be
// compared with figures worked out by hand.
class ExpensesTest : public ExpenseTest {
 protected:
  // Rows are joined with ";" and columns with "|". A number without journal rows gives an empty
  // string, which is how a record booked in no account is recognised.
  static QString journalOf(const QString& docNo) {
    return tableText(
        u"select xj_dlx, xj_je, xj_kmmc, u_name, ghs_name, xj_note, xj_chk from jxc_xjyh "
        "where gl_djh = :n order by id"_s,
        {{u"n"_s, docNo}}, u"|"_s, u";"_s);
  }
  // The rows of the summary grid: department, type, sum and the type's remark.
  static Rows totals(const TF_Fyjsr& w) {
    Rows rows;
    // The values come from the query behind the grid, not from its painted cells, so column
    // formats play no part. QString::number writes -150 without decimals.
    const qdb::Query& q = *w.cxGrid3->query();
    for (int r = 0; r < q.recordCount(); ++r)
      rows << QStringList{q.value(r, u"de_name"_s).toString(), q.value(r, u"fy_lx"_s).toString(),
                          QString::number(q.value(r, u"fyje"_s).toDouble()), q.value(r, u"fy_note"_s).toString()};
    return rows;
  }
};

// Follows four records through entry, audit of the whole list, un-audit of two and a second audit
// of one, with the cash ledger compared after each change that touches it.
TEST_F(ExpensesTest, RecordsAreAuditedIntoTheJournalWithRunningBalancesWorkedOutByHandAndTakenBack) {
  // The opening amount gives cash a first ledger row of 200, from which the later balances are
  // counted.
  setOpening(u"现金"_s, 200);
  openExpenses([&](TF_Fyjsr& w) {
    EXPECT_EQ(w.cxPage->currentIndex(), 1);
    EXPECT_TRUE(w.rbMx->isChecked());
    // The records are deliberately not entered in date order: the bank income comes last but has
    // the earliest date, so sorting by entry and sorting by date give different lists.
    const QString rent = enterExpense(w, {u"费用"_s, u"现金"_s, 100, QDate(2025, 3, 2), u"门店"_s, u"三月房租"_s});
    const QString sale = enterIncome(w, {u"收入"_s, u"现金"_s, 30, QDate(2025, 3, 3)});
    const QString post = enterExpense(w, {u"运费"_s, u"不记入账户"_s, 40, QDate(2025, 3, 3)});
    const QString bank = enterIncome(w, {u"收入"_s, u"工行帐号"_s, 10, QDate(2025, 3, 1)});
    // The counter starts at 10001 for each pairing of prefix and date, so all four end alike: FY
    // for expenses, SR for incomes, followed by the record's own date.
    EXPECT_EQ((QStringList{rent, sale, post, bank}),
              (QStringList{u"FY25030210001"_s, u"SR25030310001"_s, u"FY25030310001"_s, u"SR25030110001"_s}));
    EXPECT_EQ(column(*w.cxGrid1, u"gl_djh"_s), (QStringList{rent, sale, post, bank}));
    EXPECT_EQ(column(*w.cxGrid1, u"fy_je"_s), (QStringList{u"-100"_s, u"30"_s, u"-40"_s, u"10"_s}))
        << "expenses are stored negative";
    // -100 + 30 - 40 + 10 = -100; the total is signed, so incomes reduce the expenses.
    EXPECT_DOUBLE_EQ(w.cxGrid1->sum(u"fy_je"_s), -100);
    // The one row is the opening amount.
    EXPECT_EQ(ledger(u"现金"_s).size(), 1) << "pending records book nothing";

    // The prompt must be prepared before the click, which asks and audits in one go.
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）"_s,
                   true);
    w.btn_CheckAll->click();
    EXPECT_EQ(w.cxGrid1->recordCount(), 0);
    // 200 - 100 = 100, then 100 + 30 = 130. The expense of 40 is missing because it was entered
    // under no account.
    EXPECT_EQ(ledger(u"现金"_s), (Rows{{u"期初金额"_s, u"200"_s, u"200"_s},
                                       {u"费用付款"_s, u"-100"_s, u"100"_s},
                                       {u"收入收款"_s, u"30"_s, u"130"_s}}));
    EXPECT_EQ(ledger(u"工行帐号"_s), (Rows{{u"期初金额"_s, u"0"_s, u"0"_s}, {u"收入收款"_s, u"10"_s, u"10"_s}}));
    EXPECT_EQ(journalOf(rent), u"费用付款|-100|现金|默认员工|门店|三月房租|1"_s)
        << "the handler's and the department's names";
    EXPECT_EQ(journalOf(post), QString()) << "a record booked in no account has no journal row";
    // The record without an account counts as audited too, although it left no trace in the
    // journal.
    EXPECT_EQ(value(u"select count(*) from jxc_yyfy where fy_chk = '1'"_s), u"4"_s);

    w.cxPage->setCurrentIndex(1);
    // "Newest" means last entered: the bank income leads although its date, 2025-03-01, is the
    // earliest.
    EXPECT_EQ(column(*w.cxGrid2, u"gl_djh"_s), (QStringList{bank, post, sale, rent})) << "newest first";

    chooseAudited(w, rent);
    prompts.answer(u"您确定要取消审核当前信息吗！"_s, false);
    w.btn_UnCheck->click();
    EXPECT_EQ(record(rent, u"fy_chk"_s), u"1"_s) << "No changes nothing";
    chooseAudited(w, rent);
    prompts.answer(u"您确定要取消审核当前信息吗！"_s, true);
    // The same un-audit through the popup action, after the button was used for the refused
    // attempt.
    w.mnuUnCheck->trigger();
    EXPECT_EQ(record(rent, u"fy_chk"_s), u"0"_s);
    // The expense's row is gone and the income that followed it is counted from the opening again:
    // 200 + 30 = 230, where it was 130.
    EXPECT_EQ(ledger(u"现金"_s), (Rows{{u"期初金额"_s, u"200"_s, u"200"_s}, {u"收入收款"_s, u"30"_s, u"230"_s}}))
        << "the later income recomputed without the expense";
    EXPECT_EQ(column(*w.cxGrid2, u"gl_djh"_s), (QStringList{bank, post, sale})) << "the detail list reopened";

    // A snapshot of every journal row's id and running balance, taken before the un-audit, so that
    // a deleted, added or recomputed row would show.
    const QString journal = tableText(u"select id, xj_ljje from jxc_xjyh order by id"_s);
    chooseAudited(w, post);
    prompts.answer(u"您确定要取消审核当前信息吗！"_s, true);
    w.btn_UnCheck->click();
    EXPECT_EQ(record(post, u"fy_chk"_s), u"0"_s);
    EXPECT_EQ(tableText(u"select id, xj_ljje from jxc_xjyh order by id"_s), journal)
        << "its un-audit touches no journal row";

    // Audited again, alone, through the pending list's popup.
    choosePending(w, rent);
    prompts.answer(u"您确定要审核当前信息吗！"_s, true);
    w.mnuCheck->trigger();
    // The expense is booked anew but takes its place by date, 2 March before 3 March, so the
    // income's balance goes from 230 back to 130.
    EXPECT_EQ(ledger(u"现金"_s), (Rows{{u"期初金额"_s, u"200"_s, u"200"_s},
                                       {u"费用付款"_s, u"-100"_s, u"100"_s},
                                       {u"收入收款"_s, u"30"_s, u"130"_s}}));
    // The freight record is still pending, as it was un-audited above and the popup audits a
    // single record.
    EXPECT_EQ(column(*w.cxGrid1, u"gl_djh"_s), QStringList{post});
  });
}

TEST_F(ExpensesTest, AuditedRecordsAreSummedPerTypeAndDepartmentOfExactlyTheTypesName) {
  // Records as the postings and an audit leave them, one of a type renamed since, one of a name
  // that differs from a type's in letter case only, one before the period.
  execSql(u"insert into jxc_fylx (fy_lx, fy_fx, fy_note) values ('Rent', 0, '租金')"_s);
  // The rows are written directly, so types that no longer exist and numbers of other documents
  // can be included, which the dialogs would not produce.
  insertAuditedRecord(u"CJ25030110001"_s, u"2025-03-01"_s, u"运费"_s, -12);
  insertAuditedRecord(u"BY25030210001"_s, u"2025-03-02"_s, u"收入"_s, 5);
  insertAuditedRecord(u"FY25030210001"_s, u"2025-03-02"_s, u"费用"_s, -100, u"100002"_s);
  insertAuditedRecord(u"FY25030310001"_s, u"2025-03-03"_s, u"费用"_s, -50, u"100002"_s);
  insertAuditedRecord(u"FY25030310002"_s, u"2025-03-03"_s, u"费用"_s, -7);
  insertAuditedRecord(u"FY25030410001"_s, u"2025-03-04"_s, u"旧名"_s, -9);
  insertAuditedRecord(u"FY25030410002"_s, u"2025-03-04"_s, u"rent"_s, -3);
  insertAuditedRecord(u"FY25022710001"_s, u"2025-02-27"_s, u"费用"_s, -1000);
  openExpenses([&](TF_Fyjsr& w) {
    enterExpense(w, {u"费用"_s, u"现金"_s, 66, QDate(2025, 3, 2)});  // pending: not summed
    w.cxPage->setCurrentIndex(1);
    // Eight records were inserted and the one from February lies outside the period. The entries
    // of type 旧名 and rent are counted here, though the summary below leaves them out.
    EXPECT_EQ(w.cxGrid2->recordCount(), 7) << "the detail lists every audited record of the period";
    w.rbHz->click();
    // -150 is -100 and -50 for 门店. The -9 of 旧名 and the -3 of rent are missing because neither
    // matches a type's name exactly; "rent" must not be taken for "Rent".
    EXPECT_EQ(totals(w), (Rows{{u"默认部门"_s, u"费用"_s, u"-7"_s, u"费用支出"_s},
                               {u"门店"_s, u"费用"_s, u"-150"_s, u"费用支出"_s},
                               {u"默认部门"_s, u"运费"_s, u"-12"_s, u"运费支出"_s},
                               {u"默认部门"_s, u"收入"_s, u"5"_s, u"收入类型"_s}}));
    // -7 - 150 - 12 + 5 = -164.
    EXPECT_DOUBLE_EQ(w.cxGrid3->sum(u"fyje"_s), -164);

    EXPECT_EQ(w.comFylx2->itemText(0), u"全部项目"_s);
    EXPECT_EQ(w.comDept2->itemText(0), u"所有部门"_s);
    // An empty type or department stands for the first item of its box, which applies no filter.
    struct Case {
      QString type, dept;
      Rows rows;
    };
    const QList<Case> cases{
        {u"费用"_s,
         {},
         {{u"默认部门"_s, u"费用"_s, u"-7"_s, u"费用支出"_s}, {u"门店"_s, u"费用"_s, u"-150"_s, u"费用支出"_s}}},
        {{}, u"门店"_s, {{u"门店"_s, u"费用"_s, u"-150"_s, u"费用支出"_s}}},
        {u"Rent"_s, {}, {}},
    };
    for (const Case& c : cases) {
      w.comFylx2->setCurrentIndex(c.type.isEmpty() ? 0 : w.comFylx2->findText(c.type));
      w.comDept2->setCurrentIndex(c.dept.isEmpty() ? 0 : w.comDept2->findText(c.dept));
      // F2 runs the search with the filters just set; changing the boxes is not relied on to
      // refresh the grid.
      FormDriver::press(w, Qt::Key_F2);
      EXPECT_EQ(totals(w), c.rows) << c.type.toStdString() << c.dept.toStdString();
    }
    // The last case left the type filter on Rent, and the detail must apply the same exact match
    // as the summary: the record of type rent stays out.
    w.rbMx->click();
    EXPECT_TRUE(column(*w.cxGrid2, u"gl_djh"_s).isEmpty()) << "no record is of exactly the type Rent";
    w.comFylx2->setCurrentIndex(0);
    // The type filter has been lifted, so the two records of 门店 remain, the later one first.
    w.comDept2->setCurrentIndex(w.comDept2->findText(u"门店"_s));
    w.btnSearch2->click();
    EXPECT_EQ(column(*w.cxGrid2, u"gl_djh"_s), (QStringList{u"FY25030310001"_s, u"FY25030210001"_s}));
  });
}

// Two records differ in department so that a filter can hide one of them from the audit of the
// list; the setting for auditing on save comes afterwards.
TEST_F(ExpensesTest, AuditAllAuditsTheListedRecordsOnlyAndSavingAuditsAtOnceUnderTheSetting) {
  openExpenses([&](TF_Fyjsr& w) {
    const QString home = enterExpense(w, {u"费用"_s, u"现金"_s, 5, QDate(2025, 3, 2)});
    const QString shop = enterExpense(w, {u"费用"_s, u"现金"_s, 7, QDate(2025, 3, 3), u"门店"_s});
    // Changing the box alone is not enough: the search has to run before the list, and so the
    // audit, is narrowed to 门店.
    w.comDept1->setCurrentIndex(w.comDept1->findText(u"门店"_s));
    w.btnSearch1->click();
    EXPECT_EQ(column(*w.cxGrid1, u"gl_djh"_s), QStringList{shop});
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据"_s, true);
    w.btn_CheckAll->click();
    EXPECT_EQ(record(shop, u"fy_chk"_s), u"1"_s);
    EXPECT_EQ(record(home, u"fy_chk"_s), u"0"_s) << "a record the filter left out stays pending";

    // Set after the first two entries, which had to stay pending for the filter to be tested.
    csShdj = u"1"_s;
    const QString atOnce = enterIncome(w, {u"收入"_s, u"建行帐号"_s, 9, QDate(2025, 3, 4)});
    EXPECT_EQ(record(atOnce, u"fy_chk"_s), u"1"_s);
    // The balance is 0 + 9 = 9 straight after the save, with no audit command and no question in
    // between.
    EXPECT_EQ(ledger(u"建行帐号"_s), (Rows{{u"期初金额"_s, u"0"_s, u"0"_s}, {u"收入收款"_s, u"9"_s, u"9"_s}}));
    // The new income skipped the pending list, and the record still pending is hidden by the
    // department filter, which remains set.
    EXPECT_EQ(w.cxGrid1->recordCount(), 0);
  });
}

// Both refusals guard the journal: one against taking back rows owned by another document, the
// other against booking to an account name that no longer exists.
TEST_F(ExpensesTest, UnauditRefusesRecordsOfOtherDocumentsAndAuditRefusesAnAccountThatIsGone) {
  // A purchase receipt's freight: its record and the receipt's own journal rows share its number.
  insertAuditedRecord(u"CJ25030210001"_s, u"2025-03-02"_s, u"运费"_s, -12);
  // The receipt's own -88 and its freight of -12 run to -88 and then -100. An un-audit that
  // deleted by number alone would remove both.
  execSql(
      u"insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_chk, xj_kmmc) values "
      "('2025-03-02', 'CJ25030210001', '采购进货', -88, -88, '1', '现金'), "
      "('2025-03-02', 'CJ25030210001', '费用付款', -12, -100, '1', '现金')"_s);
  openExpenses([&](TF_Fyjsr& w) {
    chooseAudited(w, u"CJ25030210001"_s);
    // No question is prepared, so the refusal has to come before the usual confirmation.
    prompts.expectMessage(u"该信息由单据“CJ25030210001”产生，请取消审核该单据！"_s);
    w.btn_UnCheck->click();
    prompts.verifyDone();
    // Both rows and the audit mark must survive the refusal.
    EXPECT_EQ(value(u"select count(*) from jxc_xjyh where gl_djh = 'CJ25030210001'"_s), u"2"_s);
    EXPECT_EQ(record(u"CJ25030210001"_s, u"fy_chk"_s), u"1"_s);
    w.rbHz->click();
    w.btn_UnCheck->click();  // the summary has no record to take back: nothing asked

    // The account renamed after the record was entered: the audit is refused, the record is
    // corrected in its dialog and then audited.
    const QString fee = enterExpense(w, {u"费用"_s, u"工行帐号"_s, 20, QDate(2025, 3, 3)});
    // The record keeps the account by name, so renaming the account leaves the record pointing at
    // a name that is no longer in jxc_yhzh.
    execSql(u"update jxc_yhzh set yh_name = '工商银行' where yh_name = '工行帐号'"_s);
    choosePending(w, fee);
    // The account is checked after the Yes, so the refusal follows the question.
    prompts.answer(u"您确定要审核当前信息吗！"_s, true)
        .expectMessage(u"账户“工行帐号”已不存在，请修改该信息的账户后再审核！"_s);
    w.mnuCheck->trigger();
    EXPECT_EQ(record(fee, u"fy_chk"_s), u"0"_s);
    // A refused audit must not leave half its work: the mark stays 0 and no journal row is
    // written.
    EXPECT_EQ(value(u"select count(*) from jxc_xjyh where gl_djh = :n"_s, {{u"n"_s, fee}}), u"0"_s);
    runner.expect<TF_Fyjsr_Add>([&](TF_Fyjsr_Add& d) {
      // The old name is not among the box's items, so nothing is selected and the save is refused
      // until an account is chosen. The dialog must not fall back to the first account.
      EXPECT_EQ(d.comYhzh->currentIndex(), -1);
      prompts.expectMessage(u"请选择付款账户！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible());
      d.comYhzh->setCurrentIndex(d.comYhzh->findText(u"工商银行"_s));
      QTest::keyClick(&d, Qt::Key_F5);
    });
    // The record is not chosen again here or before the audit below, so the refused audit and the
    // modification must leave it the current row.
    w.btn_Modi->click();
    prompts.answer(u"您确定要审核当前信息吗！"_s, true);
    w.mnuCheck->trigger();
    // The journal row carries the corrected account. The empty field before the final 1 is the
    // remark, which was not entered.
    EXPECT_EQ(journalOf(fee), u"费用付款|-20|工商银行|默认员工|默认部门||1"_s);
  });
}

// The right is checked twice: at the window's buttons and menu actions, and in the posting
// function beneath them.
TEST_F(ExpensesTest, WithoutTheAuditRightNeitherAuditNorUnauditIsOffered) {
  insertAuditedRecord(u"FY25030210001"_s, u"2025-03-02"_s, u"费用"_s, -12);
  execSql(u"insert into jxc_role (r_sn, r_name, rcgl) values ('100009', '出纳', '0000001000000')"_s);
  // The login comes before the window is opened, because its commands are expected to be disabled
  // from the start.
  loginAs(u"100009"_s, u"cashier"_s, u"100009"_s);
  openExpenses([&](TF_Fyjsr& w) {
    for (QPushButton* b : {w.btn_CheckAll, w.btn_UnCheck}) EXPECT_FALSE(b->isEnabled());
    for (QAction* a : {w.mnuCheck, w.mnuUnCheck}) EXPECT_FALSE(a->isEnabled());
    // Entering a record is still possible; what is withheld is the audit.
    const QString fee = enterExpense(w, {u"费用"_s, u"现金"_s, 3, QDate(2025, 3, 4)});
    choosePending(w, fee);
    // Qt ignores trigger() on a disabled action, so no question is prepared and the record stays
    // pending.
    w.mnuCheck->trigger();
    EXPECT_EQ(record(fee, u"fy_chk"_s), u"0"_s);
  });
  // The engine's un-audit holds to the right whoever calls it.
  const qint64 id = value(u"select id from jxc_yyfy where gl_djh = 'FY25030210001'"_s).toLongLong();
  // The confirmation is passed as already given, so the answer that comes back is the refusal for
  // want of the right and not the question itself.
  EXPECT_EQ(unCheckExpenseRecord(id, {posting::Question::Confirmation}).text, u"您没有取消审核费用及收入的权限！"_s);
}

}  // namespace
