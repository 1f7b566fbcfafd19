// The sale pending and audited: saved with csShdj off, audited on the pending tab through
// "单据审核确认" with the settlement changed there, "审核全部" asking each sale's prepayment
// question; a failure in the posting leaves nothing of the save; the printed sale.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/posting/postingerror.h"
#include "core/posting/registrations.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/entrystate.h"
#include "documents/pendingtab.h"
#include "platform/report/previewdialog.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/statusnote.h"
#include "sales/modidatexs.h"
#include "sales/salerules.h"
#include "sales/spxs.h"
#include "sales/spxscheck.h"
#include "tests/sales/saleshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Runs sales of goods G through the sales form or straight through the document service, then
// reads the tables back to see what saving and auditing wrote. With csShdj "0" a saved sale waits
// on the pending tab and books nothing until its audit there; otherwise F5 saves and posts in one
// go. The tests steer this through global settings such as csShdj, csXsjgts and csCs001, set
// before the step that reads them. Answers to questions and handlers for dialogs are queued before
// the key or click that brings them up, and verifyDone afterwards checks that they were used.
class SpxsAuditTest : public SaleShopTest {
 protected:
  // Ten G at cost 5 and price 8 are the base of the figures below: a sale of 2 is due 16 and
  // leaves a stock of 8.
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 8);
    receive(u"G"_s, 10, 5);
    // The folder has to exist before the copy, since QFile::copy creates no directories and just
    // returns false when it cannot write its target.
    QDir().mkpath(programDir() + u"/report"_s);
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/spxs.fr3"_s, programDir() + u"/report/spxs.fr3"_s);
  }
  // A hook set by a test captures that test's locals by reference, so it is taken out here, before
  // anything else can call it with those locals gone.
  void TearDown() override {
    qreport::setPreviewHook({});
    SaleShopTest::TearDown();
  }

  // G's barcode scanned into the barcode box.
  void scan(TF_Spxs& form) {
    // A failed ASSERT in this helper leaves the helper and not the test, so a test goes on without
    // the line and fails at its later checks.
    ASSERT_TRUE(drive.focusOn(*form.tSptm));
    drive.type(form, u"690001"_s);
    drive.press(form, Qt::Key_Return);
  }
  // A sale of `qty` G to customer C saved with the question answered.
  void enterSale(TF_Spxs& form, int qty) {
    // Expects an empty entry. Each scan adds a line of one G, so a `qty` of 2 gives two lines of 8
    // and not one line of 2; the pending tab's lower grid then shows 2 rows.
    form.setParty(kCustomerC, u"C"_s);
    for (int i = 0; i < qty; ++i) scan(form);
    // The question F5 puts depends on csShdj, so a test sets that before calling this. The answer
    // is queued first because the question comes up while the key press is still being handled.
    prompts.answer(csShdj == u"0" ? u"“未审核”状态"_s : u"将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
  }
};

// Two G are due 16. The sale is saved unpaid and pending, then settled at 15 in the confirmation,
// so the remaining 1 has to turn up as a discount and not as a debt.
TEST_F(SpxsAuditTest, APendingSaleAuditedThroughTheConfirmationSettledAsPaid) {
  csShdj = u"0"_s;
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    enterSale(form, 2);
    // Status 0, due 16, paid 0: the header exists after the save although the ledger has no 'xs'
    // row yet.
    EXPECT_EQ(tableText(u"select ls_status, ls_yfje, ls_sfje from jxc_lsxsd"_s, {}, u" "_s), u"0 16 0"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_flag = 'xs'"_s), u"0"_s) << "pending books nothing";

    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 1);
    // Clicking the row fills the lower grid with the sale's lines and makes it the current sale
    // for the Audit action below.
    drive.clickRow(*pending.cxGrid21, 0);
    EXPECT_EQ(pending.cxGrid22->model()->rowCount(), 2);
    // The handler is registered before Audit is triggered, because the dialog opens inside that
    // call and has to be filled in and closed there.
    runner.expect<TF_Spxs_Check>([&](TF_Spxs_Check& check) {
      EXPECT_EQ(check.ghs_name->text(), u"C"_s);
      EXPECT_EQ(check.sh_yfje->text(), u"16.00"_s);
      EXPECT_EQ(check.comJsfs->itemText(1), u"余款记入应收帐"_s);
      check.comJsfs->setCurrentIndex(0);  // 按实付款结算
      ASSERT_TRUE(drive.focusOn(*check.tsfje));
      // The box already holds an amount; selecting it first makes the typed 15 replace it instead
      // of being added to its digits.
      check.tsfje->selectAll();
      drive.type(check, u"15"_s);
      QTest::keyClick(&check, Qt::Key_F5);
    });
    pending.menuAction(docs::PendingCommand::Audit)->trigger();
    runner.verifyDone();
    EXPECT_EQ(pending.cxGrid21->model()->rowCount(), 0);
    drive.press(form, Qt::Key_Escape);
  });
  // csXsjgts "1": the rest of the due is a discount line of goods "00000000", and the
  // customer owes nothing.
  EXPECT_EQ(tableText(u"select ls_status, ls_yfje, ls_sfje, ls_yhje, ls_jsfs from jxc_lsxsd"_s, {}, u" "_s),
            u"1 16 15 1 0"_s);
  // The discount line carries 15 - 16 = -1, so the sale's lines add up to the amount paid.
  EXPECT_EQ(tableText(u"select ls_zje from jxc_lsxssp where g_sn = '00000000'"_s), u"-1"_s);
  // The due of 16 is met by 15 paid and 1 discount, which leaves nothing on the customer's
  // account.
  EXPECT_DOUBLE_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 0);
  // Ten received less two sold gives 8 in stock, with 2 counted as sold; the discount line moves
  // no stock of G.
  EXPECT_EQ(tableText(u"select kc_sl, kc_xssl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s, {}, u" "_s),
            u"8 2"_s);
}

// Settled by what was paid with the difference spread over the lines (csXsjgts "0"), 120 paid
// on 4 G at 25 (100 due): the sale is settled at 100 and the 20 over is the customer's change.
// The cash book, the customer's account and the ledger all hold 100, whether the sale is
// audited as it is saved or through the confirmation with 120 typed there.
TEST_F(SpxsAuditTest, AnOverpaymentSettledByWhatWasPaidIsChange) {
  csXsjgts = u"0"_s;
  // The new price has to be in place before the scans, which take it into the lines: 4 x 25 = 100.
  execSql(u"update jxc_goods set g_sj = 25 where g_sn = 'G'"_s);
  // Both ways of auditing run against the same expectations, so a difference between posting on
  // save and posting from the pending tab shows up here.
  for (const bool onSave : {true, false}) {
    SCOPED_TRACE(onSave ? "audited on saving" : "audited through the confirmation");
    // The checks at the end of a round read whole tables without a document number, so the first
    // round's rows have to go. Stock is not put back: the ten G fall to 6 and then to 2, enough
    // for both rounds.
    for (const char* table : {"jxc_lsxsd", "jxc_lsxssp", "jxc_xjyh", "jxc_ysyfk", "jxc_ysyfk_dj"})
      execSql(u"delete from "_s + QLatin1String(table));
    // Just the sale rows of the ledger are removed; the receipt that brought G in stays.
    execSql(u"delete from jxc_goodslist where gl_flag = 'xs'"_s);
    csShdj = onSave ? u"1"_s : u"0"_s;
    drive.form<TF_Spxs>([&](TF_Spxs& form) {
      form.setParty(kCustomerC, u"C"_s);
      for (int i = 0; i < 4; ++i) scan(form);
      ASSERT_DOUBLE_EQ(form.tyfje->value(), 100);
      // When the sale is audited on saving, the mode and the 120 have to be entered on the form
      // before F5. Otherwise it is saved unpaid, and the same two entries are made in the
      // confirmation.
      if (onSave) {
        form.comJsfs->setCurrentIndex(0);  // 按实付款结算
        ASSERT_TRUE(drive.focusOn(*form.tsfje));
        form.tsfje->selectAll();
        drive.type(form, u"120"_s);
      }
      prompts.answer(onSave ? u"将直接审核"_s : u"“未审核”状态"_s, true);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();
      // This return leaves the lambda and not the test: the audit is already done, and the checks
      // after the form still run for this round.
      if (onSave) return;
      form.cxPageControl->setCurrentWidget(form.cxTab2);
      docs::PendingTab& pending = *form.cxTab2;
      ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 1);
      drive.clickRow(*pending.cxGrid21, 0);
      runner.expect<TF_Spxs_Check>([&](TF_Spxs_Check& check) {
        check.comJsfs->setCurrentIndex(0);
        ASSERT_TRUE(drive.focusOn(*check.tsfje));
        check.tsfje->selectAll();
        drive.type(check, u"120"_s);
        QTest::keyClick(&check, Qt::Key_F5);
      });
      pending.menuAction(docs::PendingCommand::Audit)->trigger();
      runner.verifyDone();
      drive.press(form, Qt::Key_Escape);
    });
    // The header holds 100 as paid, not the 120 typed, and a discount of 0: the 20 over is neither
    // income nor a negative discount.
    EXPECT_EQ(tableText(u"select ls_status, ls_yfje, ls_sfje, ls_yhje, ls_jsfs from jxc_lsxsd"_s, {}, u" "_s),
              u"1 100 100 0 0"_s);
    EXPECT_EQ(tableText(u"select ls_zje from jxc_lsxssp order by id"_s), u"25,25,25,25"_s) << "no line changes";
    EXPECT_EQ(tableText(u"select xj_dlx, xj_je, xj_kmmc from jxc_xjyh"_s, {}, u" "_s), u"商品销售 100 现金"_s);
    // Due and paid are booked as 100 each, so the balance below is 0; booking the 120 would have
    // left the customer 20 in credit.
    EXPECT_EQ(tableText(u"select k_yfje, k_sfje from jxc_ysyfk where k_type = 'kh'"_s, {}, u" "_s), u"100 100"_s);
    EXPECT_DOUBLE_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 0);
    EXPECT_EQ(value(u"select sum(gl_zje) from jxc_goodslist where gl_flag = 'xs'"_s), u"100"_s);
  }
}

// Shows that a No to one sale's question skips that sale alone and does not end the run over the
// list.
TEST_F(SpxsAuditTest, AuditAllAsksEachSalesPrepaymentQuestionAndGoesOn) {
  csShdj = u"0"_s;
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    // Both sales, due 8 and 16, are saved before csCs001 is switched on, so the prepayment
    // question is met during the audit and not at F5.
    enterSale(form, 1);
    enterSale(form, 2);
    csCs001 = u"1"_s;  // C paid nothing in advance: both remainders are asked about
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 2);
    // The answers are used in order: Yes to the whole run, No for the first sale, Yes for the
    // second. The two prepayment questions have the same text, so just their order ties them to
    // the sales.
    prompts.strict()
        .answer(u"审核当前列表中所有未审核的单据"_s, true)
        .answer(u"该客户当前的预付款余额为：0.00"_s, false)
        .answer(u"该客户当前的预付款余额为：0.00"_s, true);
    pending.btn_Check->click();
    prompts.verifyDone();
    prompts.strict(false);
    EXPECT_EQ(pending.cxGrid21->model()->rowCount(), 1);
    drive.press(form, Qt::Key_Escape);
  });
  // In number order the first sale, due 8, is still pending with status 0 and the second, due 16,
  // is audited with status 1.
  EXPECT_EQ(tableText(u"select ls_status, ls_yfje from jxc_lsxsd order by gl_djh"_s), u"0:8,1:16"_s);
}

// Guards the comparison of due and prepayment against binary rounding: 0.1 + 0.2 comes out
// slightly above the literal 0.3, so an exact comparison could ask although the money is there.
TEST_F(SpxsAuditTest, APrepaymentPaidInTenthsCoversASaleOfExactlyThatMuch) {
  csCs001 = u"1"_s;
  // C paid 0.1 and then 0.2 in advance.
  for (const auto& [no, amount] : {std::pair{u"SK1"_s, 0.1}, std::pair{u"SK2"_s, 0.2}}) {
    // The receipt is written straight into the table with k_check 0; auditRegistration below then
    // posts it, and that makes it count as a prepayment.
    execSql(
        u"insert into jxc_ysyfk_dj (gl_djh, k_rq, k_fkfs, k_yfje, k_sfje, k_qcje, k_yhje, k_flag, k_type, k_djlx, "
        "k_djtxt, k_note, k_check, u_sn, a_name, k_ghskh, gl_djh2) values (:no, '2026-12-01', '现金', 0, :paid, 0, "
        "0, -1, 'kh', 'SK', '收款', '', 0, '100001', 'admin', :kh, '')"_s,
        {{u"no"_s, no}, {u"paid"_s, amount}, {u"kh"_s, kCustomerC}});
    ASSERT_TRUE(auditRegistration(no));
  }
  // A sale of two lines of 0.1 and 0.2 is due their binary sum, 0.30000000000000004.
  EXPECT_EQ(sales::prepaymentQuestion(kCustomerC, 0.1 + 0.2, 0), QString());
  // The other side of the limit: 0.31 against 0.30 is one cent short and has to ask, so a
  // tolerance wide enough to swallow a cent would fail here. An empty string means there is no
  // question.
  EXPECT_TRUE(sales::prepaymentQuestion(kCustomerC, 0.31, 0).startsWith(u"该客户当前的预付款余额为：0.30"_s));
}

TEST_F(SpxsAuditTest, ThePendingSalesHeaderEditGivesItAnotherCustomerAndKeepsItsFreight) {
  csShdj = u"0"_s;
  QString no;
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    // The number is read before the save, because afterwards the form has moved on to the next
    // sale and shows another one.
    no = form.numberLabel->text();
    // The freight is entered ahead of enterSale, since that helper ends with the F5 that writes
    // the header.
    form.tyf->setValue(6);
    enterSale(form, 1);
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    drive.clickRow(*pending.cxGrid21, 0);
    runner.expect<TF_ModiDateXs>([&](TF_ModiDateXs& edit) {
      EXPECT_EQ(edit.comParty->currentText(), u"C"_s);
      // A name that is not in the list gives findText -1 and so an empty choice; the customer
      // number read at the end would then differ.
      edit.comParty->setCurrentIndex(edit.comParty->findText(u"普通客户"_s));
      QTest::keyClick(&edit, Qt::Key_F5);
    });
    pending.btn_Date->click();
    runner.verifyDone();
    drive.press(form, Qt::Key_Escape);
  });
  // The customer is now 100001, while the freight of 6 and status 0 are as saved: editing the
  // header neither drops the freight nor audits the sale.
  EXPECT_EQ(tableText(u"select kh_sn, ls_yf, ls_status from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, no}}, u" "_s),
            u"100001 6 0"_s);
}

// Works on the document service without the form, so an exception thrown in the middle of posting
// reaches the test directly.
TEST_F(SpxsAuditTest, AFailureInThePostingLeavesNothingOfTheSave) {
  sales::SaleRules rules;
  docs::DocumentService service(rules);
  docs::EntryState entry(sales::saleKind());
  entry.reset(kToday);
  QVariantMap line{{u"g_sn"_s, u"G"_s}, {u"ls_sl"_s, 4},   {u"ls_dj"_s, 8},  {u"ls_dzl"_s, 1}, {u"ls_je"_s, 32},
                   {u"ls_zje"_s, 32},   {u"ls_cksl"_s, 4}, {u"ls_cbj"_s, 5}, {u"ls_zcb"_s, 20}};
  // The line goes into jxc_lsxssp at once, ahead of any save. That is why it is expected to
  // survive the failed save further down.
  entry.appendLine(line);
  docs::SaveRequest r;
  r.date = kToday;
  r.partySn = kCustomerC;
  r.partyText = u"C"_s;
  r.warehouseSn = u"100001"_s;
  r.handlerSn = u"100001"_s;
  // Settled as paid below the due: the discount line is written inside the save too.
  r.columns = {{u"ls_yfje"_s, 32}, {u"ls_sfje"_s, 30}, {u"ls_jsfs"_s, 0}, {u"ls_kmmc"_s, u"现金"_s}};
  // Paid, due and settlement mode are given twice, as header columns and as values under the
  // sale's own keys. The two sets have to agree: 30 paid of 32 due in mode 0 leaves a discount of
  // 2.
  r.values = {{sales::kPaid, 30}, {sales::kDue, 32}, {sales::kSettleMode, 0}};
  // The hook throws a plain runtime_error, which stands for a failure that no sale rule foresees;
  // save must let it through after undoing its own writes.
  postingCommitHook = [](const QString&) { throw std::runtime_error("disk gone"); };
  // Taken before the save, so that the stock figures can be compared with it afterwards without
  // fixed numbers.
  const QString before = tableText(u"select kc_sl, kc_zsl, kc_xssl from jxc_kcsp where g_sn = 'G' order by id"_s, {},
                                   u" "_s);
  EXPECT_THROW(service.save(entry, r), std::runtime_error);
  EXPECT_EQ(count(u"jxc_lsxsd"_s), 0);
  EXPECT_EQ(tableText(u"select g_sn, ls_sl from jxc_lsxssp order by id"_s), u"G:4"_s)
      << "the operator's line stays as it was, without a discount line";
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_flag = 'xs'"_s), u"0"_s);
  EXPECT_EQ(tableText(u"select kc_sl, kc_zsl, kc_xssl from jxc_kcsp where g_sn = 'G' order by id"_s, {}, u" "_s),
            before);
  EXPECT_EQ(value(u"select count(*) from jxc_ysyfk where k_ghskh = :c"_s, {{u"c"_s, kCustomerC}}), u"0"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_xjyh where gl_djh like 'XS%'"_s), u"0"_s);
}

// The pending list names the account the paid amount went to; a sale on credit, nothing paid,
// names none. Saving and auditing say the number, the lines and the amount due.
TEST_F(SpxsAuditTest, APendingSaleOnCreditShowsNoPaymentAccountAndTheNotesTellItsAmount) {
  csShdj = u"0"_s;
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    // Looks the label up and reads it at each call, so the same lambda gives the note after the
    // save and later the one after the audit.
    const auto note = [&] { return form.findChild<QLabel*>(qui::kStatusNoteName)->text(); };
    enterSale(form, 1);
    // Just one sale exists at this point, so the query needs no condition.
    const QString onCreditNo = value(u"select gl_djh from jxc_lsxsd"_s);
    EXPECT_EQ(note(), u"已保存单据 %1（待审核），共1种商品，应收金额 ￥8.00"_s.arg(onCreditNo));
    // Entered by hand and not through enterSale, because the paid amount has to be typed between
    // the scan and F5.
    form.setParty(kCustomerC, u"C"_s);
    scan(form);
    ASSERT_TRUE(drive.focusOn(*form.tsfje));
    drive.press(form, Qt::Key_A, Qt::ControlModifier);
    drive.type(form, u"8"_s);
    prompts.answer(u"“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    // Both headers store 现金, the unpaid one too. The empty account checked further down is
    // therefore made by the list when it shows the row, not by the save.
    EXPECT_EQ(tableText(u"select ls_sfje, ls_kmmc from jxc_lsxsd order by id"_s, {}, u" "_s, u"|"_s),
              u"0 现金|8 现金"_s);

    form.cxPageControl->setCurrentWidget(form.cxTab2);
    qui::DataGrid& list = *form.cxTab2->cxGrid21;
    ASSERT_EQ(list.model()->rowCount(), 2);
    const auto shown = [&](int row, const char* column) {
      return list.model()->index(row, list.columnOf(QString::fromLatin1(column))).data().toString();
    };
    // The row is found by its number, so the list may sort either way; with exactly two rows, `1 -
    // onCredit` is the other one.
    const int onCredit = drive.rowOf(list, u"gl_djh"_s, onCreditNo);
    EXPECT_EQ(shown(onCredit, "ls_sfje"), u"￥0.00"_s);
    EXPECT_EQ(shown(onCredit, "ls_kmmc"), QString());
    EXPECT_EQ(shown(1 - onCredit, "ls_sfje"), u"￥8.00"_s);
    EXPECT_EQ(shown(1 - onCredit, "ls_kmmc"), u"现金"_s);

    drive.clickRow(list, onCredit);
    // The confirmation is accepted as it opens, which audits the sale with nothing paid and the
    // whole 8 due.
    drive.next<TF_Spxs_Check>([](TF_Spxs_Check& check) { check.btnOK->click(); });
    form.findChild<QAction*>(u"btnRCheck"_s)->trigger();
    EXPECT_EQ(note(), u"已审核单据 %1，应收金额 ￥8.00"_s.arg(onCreditNo));
  });
}

// Two operators who drew the same provisional number save two sales, each with its own lines,
// each posted once.
TEST_F(SpxsAuditTest, TwoOperatorsEnteringSalesAtOnceSaveTwoSales) {
  sales::SaleRules rules;
  docs::DocumentService service(rules);
  // A line of `qty` G with its amounts worked out as the form would have them: 3 gives 24 due and
  // a cost of 15.
  const auto line = [](double qty) {
    return QVariantMap{{u"g_sn"_s, u"G"_s}, {u"ls_sl"_s, qty},     {u"ls_dj"_s, 8},
                       {u"ls_dzl"_s, 1},    {u"ls_je"_s, 8 * qty}, {u"ls_zje"_s, 8 * qty},
                       {u"ls_cksl"_s, qty}, {u"ls_cbj"_s, 5},      {u"ls_zcb"_s, 5 * qty}};
  };
  // Nothing is paid and mode 1 puts the rest on account, so each sale adds its full due to the
  // customer's balance.
  const auto request = [](double due) {
    docs::SaveRequest r;
    r.date = kToday;
    r.partySn = kCustomerC;
    r.partyText = u"C"_s;
    r.warehouseSn = u"100001"_s;
    r.handlerSn = u"100001"_s;
    r.columns = {{u"ls_yfje"_s, due}, {u"ls_sfje"_s, 0}, {u"ls_jsfs"_s, 1}, {u"ls_kmmc"_s, u"现金"_s}};
    r.values = {{sales::kPaid, 0}, {sales::kDue, due}, {sales::kSettleMode, 1}};
    return r;
  };
  docs::EntryState first(sales::saleKind()), second(sales::saleKind());
  first.reset(kToday);
  // The login is global state, so it is switched before each operator's calls. Both entries are
  // reset before either is saved, and so both draw the same number.
  loginAs(u"100002"_s, u"乙"_s, u"100001"_s);
  second.reset(kToday);
  ASSERT_EQ(first.number(), second.number());
  // The second operator's line is added first, so under the shared number the order of adding and
  // the order of saving differ.
  second.appendLine(line(3));
  loginAs(u"100001"_s, u"admin"_s, u"100001"_s);
  first.appendLine(line(2));
  const QString a = service.save(first, request(16)).docNo;
  loginAs(u"100002"_s, u"乙"_s, u"100001"_s);
  const QString b = service.save(second, request(24)).docNo;
  loginAs(u"100001"_s, u"admin"_s, u"100001"_s);
  EXPECT_NE(a, b);
  // Each number has to carry its own quantity, 2 and 3, with status 1; lines mixed up under the
  // shared number would give a sum of 5 on one of them.
  for (const auto& [no, qty] : {std::pair{a, 2}, std::pair{b, 3}})
    EXPECT_EQ(
        tableText(u"select max(d.ls_status), sum(s.ls_sl) from jxc_lsxsd d join jxc_lsxssp s on s.gl_djh = d.gl_djh "
                  "where d.gl_djh = :n"_s,
                  {{u"n"_s, no}}, u" "_s),
        u"1 "_s + QString::number(qty));
  EXPECT_EQ(tableText(u"select kc_sl, kc_xssl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s, {}, u" "_s),
            u"5 5"_s);
  // The dues of 16 and 24 add up to 40; a sale posted twice or lost would change this sum.
  EXPECT_DOUBLE_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 40);
}

TEST_F(SpxsAuditTest, TheSaleOnScreenPrintsItsLinesTotalAndAmountInWords) {
  QString text, layout;
  QTemporaryDir out;
  // The hook takes the place of the preview window: it exports the report to a PDF, reads the text
  // back and returns, so no dialog waits for a key.
  qreport::setPreviewHook([&](const qreport::Report& report) {
    layout = QFileInfo(report.fileName()).fileName();
    report.exportPdf(out.filePath(u"spxs.pdf"_s));
    text = pdfText(out.filePath(u"spxs.pdf"_s));
    return 0;
  });
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    form.setParty(kCustomerC, u"C"_s);
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(drive.focusOn(*form.tSptm));
      drive.type(form, u"690001"_s);
      drive.press(form, Qt::Key_Return);
    }
    form.btnPrin_X->trigger();
    // The sale was printed without being saved, so Escape asks about it; No lets the form close.
    prompts.answer(u"当前单据还未保存"_s, false);
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(layout, u"spxs.fr3"_s);
  // Two G at 8 give 16.00, checked in figures and in words, beside the goods and the customer's
  // contact.
  for (const QString& part : {u"商品G"_s, u"16.00"_s, u"壹拾陆元整"_s, u"陈先生"_s})
    EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
}

// With the paid amount following the due (csXsje "0"), a paid amount typed over it stays when
// the preview is closed, and is saved; a due changed afterwards takes the paid amount along.
TEST_F(SpxsAuditTest, APaidAmountTypedStaysWhenThePreviewIsClosed) {
  // Set before the form is used, since it decides whether the paid box follows the due while lines
  // are scanned.
  csXsje = u"0"_s;
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    form.setParty(kCustomerC, u"C"_s);
    for (int i = 0; i < 2; ++i) scan(form);
    EXPECT_DOUBLE_EQ(form.tsfje->value(), 16) << "the paid amount follows the due";
    ASSERT_TRUE(drive.focusOn(*form.tsfje));
    drive.press(form, Qt::Key_A, Qt::ControlModifier);
    drive.type(form, u"5"_s);
    // No preview hook is set in this test, so the real preview dialog opens and is closed with
    // Escape; the return to the form is what is being tested.
    runner.expect<qreport::PreviewDialog>(
        [](qreport::PreviewDialog& preview) { QTest::keyClick(&preview, Qt::Key_Escape); });
    form.btnPrin_X->trigger();
    runner.verifyDone();
    EXPECT_DOUBLE_EQ(form.tyfje->value(), 16);
    EXPECT_DOUBLE_EQ(form.tsfje->value(), 5) << "the preview left the due as it was";

    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    // The header has to hold the typed 5, not the 16 that the box had followed before.
    EXPECT_EQ(tableText(u"select ls_yfje, ls_sfje from jxc_lsxsd"_s, {}, u" "_s), u"16 5"_s);

    scan(form);
    EXPECT_DOUBLE_EQ(form.tsfje->value(), 8) << "the next sale's paid amount follows its due again";
  });
  // C owes 16 - 5 = 11. The line scanned afterwards belongs to an unsaved sale and adds nothing.
  EXPECT_DOUBLE_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 11);
}

}  // namespace
