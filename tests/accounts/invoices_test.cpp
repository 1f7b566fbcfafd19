// The invoice registers over the shop of invoiceshop.h, as an operator drives them: the
// statistics page's opening lines, rows and running balances worked out by hand; free entries
// added, modified, audited, deleted and audited all at once; a row excluded and audited again;
// an invoice registered on a receipt and on a sale; the recompute; the refusals; the prints.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "accounts/invoicedialogs.h"
#include "accounts/invoiceregister.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/progressshow.h"
#include "tests/accounts/invoiceshop.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

// The order matters, because the expected rows are written as plain lists in it: partner, date,
// document, opening amount, amount due, amount invoiced, running balance, document type.
const QStringList kStatColumns{u"fp_ghskh"_s, u"fp_rq"_s,   u"gl_djh"_s,  u"fp_qcje"_s,
                               u"fp_yfje"_s,  u"fp_kpje"_s, u"fp_ljje"_s, u"fp_djtxt"_s};

// Opens a register by its menu command and runs the test body while the page is up. The tests read
// results from the data module's queries and from the register table, so they see both what the
// page lists and what was stored.
class InvoiceRegisterTest : public InvoiceShopTest {
 protected:
  void inPurchases(const std::function<void(TF_Fpcg&)>& body) { drive.command<TF_Fpcg>(u"fpcg"_s, body); }
  void inSales(const std::function<void(TF_Fpxs&)>& body) { drive.command<TF_Fpxs>(u"fpxs"_s, body); }

  // The newest line is taken by id and not by time, as several lines may be written at the same
  // fixed moment.
  static QString lastLog() { return value(u"select log_note from jxc_log order by id desc limit 1"_s); }
  // These are references to the shared queries themselves, so each reading shows the rows the page
  // holds at that moment. The summary query serves both the management and the statistics page and
  // holds whichever summary was run last.
  static const qdb::Query& pending() { return F_DataModule->Q_Shdj; }
  static const qdb::Query& statistics() { return F_DataModule->Q_GhsFP; }
  static const qdb::Query& summary() { return F_DataModule->Q_GhsFP2; }

  // Chooses the row of the number in the grid by clicking it.
  static void choose(qui::DataGrid& grid, const QString& docNo) {
    // A number that is not listed gives a negative row. The ASSERT then leaves this helper before
    // it clicks, but it does not stop the calling test.
    const int row = FormDriver::rowOf(grid, u"gl_djh"_s, docNo);
    ASSERT_GE(row, 0) << docNo.toStdString();
    FormDriver::clickRow(grid, row);
  }
  // The grid's right-click menu, shown as the right mouse button shows it.
  static QMenu* rightClick(qui::DataGrid& grid) {
    // The signal is emitted directly instead of sending a mouse click, so the current row does not
    // move. The position lies on the first row, yet the menu acts on the row chosen before.
    emit grid.customContextMenuRequested(grid.visualRect(grid.model()->index(0, 0)).center());
    auto* menu = grid.findChild<QMenu*>();
    // An ASSERT can't be used in a function that returns a value, so the menu may come back null
    // after a failed check; a caller that uses the pointer has to test it.
    EXPECT_TRUE(menu && menu->isVisible());
    return menu;
  }
  // Adds a free entry of the picked partner through the dialog.
  void addEntry(TF_InvoiceRegister& form, double amount, const QDate& date, const QString& invoiceNo = {}) {
    // The dialog's steps must be queued before the button is clicked, because the click opens the
    // dialog. A partner has to be picked on the page first, or the button only shows a message.
    drive.next<TF_Fpcg_Sele>([=](TF_Fpcg_Sele& d) {
      d.dateCg->setDate(date);
      d.tkpje->setValue(amount);
      d.tfpno->setText(invoiceNo);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    form.btn_Add->click();
  }
};

// The running balance starts at the opening amount, adds what is due and subtracts what is
// invoiced. For 100001 that is 300 + 1000 - 400 = 900 after the receipt, then 900 - 200 = 700
// after the return.
TEST_F(InvoiceRegisterTest, StatisticsListOpeningLinesRowsAndRunningBalancesOfThePostedDocuments) {
  inPurchases([&](TF_Fpcg& form) {
    EXPECT_EQ(form.windowTitle(), u"进货发票管理"_s);
    EXPECT_EQ(form.cxPage->currentWidget(), form.cxTab1);
    EXPECT_EQ(form.cxPage->tabText(1), u"进货发票统计"_s);
    EXPECT_EQ(form.period2.from->date(), QDate(2025, 3, 1));
    EXPECT_EQ(form.period2.to->date(), QDate(2025, 3, 4));
    EXPECT_EQ(pending().recordCount(), 0) << "the postings' rows arrive audited";
    // The two tabs offer different buttons: entries are added on the management tab, while
    // excluding and registering belong to the statistics tab.
    EXPECT_TRUE(form.btn_Add->isVisible());
    EXPECT_FALSE(form.btn_UnChk->isVisible());

    clickTab(form.cxPage, 1);
    EXPECT_TRUE(form.btn_Xgjj->isVisible());
    EXPECT_FALSE(form.btn_Add->isVisible());
    // 乙方's only row lies before the period: an opening line, no summary line.
    EXPECT_EQ(rowsOf(statistics(), kStatColumns),
              (QList<QStringList>{
                  {u"100001"_s, u"2025-03-01"_s, u""_s, u"300"_s, u"0"_s, u"0"_s, u"300"_s, u"期初应开"_s},
                  {u"100001"_s, u"2025-03-02"_s, kReceipt, u"0"_s, u"1000"_s, u"400"_s, u"900"_s, u"采购进货单"_s},
                  {u"100001"_s, u"2025-03-03"_s, kReturn, u"0"_s, u"-200"_s, u"0"_s, u"700"_s, u"采购退货单"_s},
                  {u"100002"_s, u"2025-03-01"_s, u""_s, u"50"_s, u"0"_s, u"0"_s, u"50"_s, u"期初应开"_s}}));
    EXPECT_EQ(statistics().value(1, u"fp_no"_s).toString(), u"FP-01"_s);
    // The footer adds the rows shown: due 1000 - 200 = 800, and opening 300 + 50 = 350. The
    // opening lines count as records too, which makes four.
    EXPECT_EQ(form.cxGrid1View->sumText(u"fp_yfje"_s), u"800.00"_s);
    EXPECT_EQ(form.cxGrid1View->sumText(u"fp_kpje"_s), u"400.00"_s);
    EXPECT_EQ(form.cxGrid1View->sumText(u"fp_qcje"_s), u"350.00"_s);
    EXPECT_EQ(form.cxGrid1View->countText(), u"记录数：4"_s);
    EXPECT_EQ(form.cxGrid1View->cellColour(2, form.cxGrid1View->columnOf(u"fp_ljje"_s)), QColor(Qt::red));

    // The summary gives one line per partner with rows in the period: 300 + 800 - 400 = 700.
    // 100002 has only an opening amount and so does not appear.
    form.rHzb->click();
    EXPECT_EQ(rowsOf(summary(), {u"fp_ghskh"_s, u"qcje"_s, u"yfje"_s, u"kpje"_s, u"wfje"_s}),
              (QList<QStringList>{{u"100001"_s, u"300"_s, u"800"_s, u"400"_s, u"700"_s}}));

    // The key narrows the period's rows, never the opening amount.
    form.tkey2->setText(u"CT25"_s);
    QTest::keyClick(form.tkey2, Qt::Key_F2);
    // Only the return matches the key, so the line reads 300 - 200 - 0 = 100. This balance leaves
    // out the receipt that the key filters away, and is not the partner's real one.
    EXPECT_EQ(rowsOf(summary(), {u"fp_ghskh"_s, u"qcje"_s, u"yfje"_s, u"kpje"_s, u"wfje"_s}),
              (QList<QStringList>{{u"100001"_s, u"300"_s, u"-200"_s, u"0"_s, u"100"_s}}));
    form.rMxb->click();
    // Both opening lines stay in the detail list, even that of the partner with no matching
    // document.
    EXPECT_EQ(rowsOf(statistics(), {u"gl_djh"_s, u"fp_djtxt"_s}),
              (QList<QStringList>{{u""_s, u"期初应开"_s}, {kReturn, u"采购退货单"_s}, {u""_s, u"期初应开"_s}}));

    // A supplier confirmed in the picker, then text typed without confirming: still that supplier.
    form.tkey2->clear();
    pickPartner(form.tName, u"乙方"_s);
    EXPECT_EQ(curGhsSn, u"100002"_s);
    EXPECT_EQ(rowsOf(statistics(), {u"fp_ghskh"_s}), QList<QStringList>{{u"100002"_s}});
    // The search goes by the partner confirmed last and not by the text in the field, so typing S
    // without confirming still lists 100002.
    form.tName->setText(u"S"_s);
    QTest::keyClick(form.tName, Qt::Key_F2);
    EXPECT_EQ(rowsOf(statistics(), {u"fp_ghskh"_s}), QList<QStringList>{{u"100002"_s}});
  });
}

// Takes one free entry through its whole life: added with its refusals, modified, then audited.
// Balances of other rows move only at the last step.
TEST_F(InvoiceRegisterTest, FreeEntryStaysPendingUntilAuditedAndThenLowersTheBalance) {
  inPurchases([&](TF_Fpcg& form) {
    prompts.expectMessage(u"请选择供货商！"_s);
    form.btn_Add->click();
    prompts.verifyDone();
    pickPartner(form.tkey21, u"S"_s);
    EXPECT_EQ(curGhsSn, u"100001"_s);

    drive.next<TF_Fpcg_Sele>([this](TF_Fpcg_Sele& d) {
      EXPECT_EQ(d.windowTitle(), u"增加进货发票"_s);
      EXPECT_EQ(d.gldjh->text(), u"CP25030410001"_s);
      EXPECT_EQ(d.lblName->text(), u"S"_s);
      EXPECT_EQ(d.lblYkje->text(), u"700"_s);
      EXPECT_EQ(d.comUser->currentText(), u"默认员工"_s);
      EXPECT_EQ(FormDriver::focused(d), d.tfpno);
      prompts.expectMessage(u"开票金额不能为0！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible()) << "a refusal keeps the dialog open";
      // While an entry is being added, its number is rebuilt from the chosen date. Once it is
      // stored, changing the date leaves the number alone, as the modification further down shows.
      d.dateCg->setDate(QDate(2025, 3, 3));
      EXPECT_EQ(d.gldjh->text(), u"CP25030310001"_s) << "the number follows the date";
      d.tkpje->setValue(150);
      // The checks run in order, amount before handler. The amount is valid by now, so the empty
      // handler is what the second refusal reports.
      d.comUser->setCurrentIndex(-1);
      prompts.expectMessage(u"经办人不能为空！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      d.comUser->setCurrentIndex(d.comUser->findText(u"小王"_s));
      // The blanks around both texts are there on purpose: the stored row must hold FP-02 and 补开
      // without them.
      d.tfpno->setText(u"  FP-02 "_s);
      d.tnote->setText(u" 补开 "_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
    });
    form.btn_Add->click();
    prompts.verifyDone();
    EXPECT_EQ(
        rowsOf(pending(), {u"gl_djh"_s, u"fp_rq"_s, u"fp_no"_s, u"fp_kpje"_s, u"fp_djtxt"_s, u"u_name"_s}),
        (QList<QStringList>{{u"CP25030310001"_s, u"2025-03-03"_s, u"FP-02"_s, u"150"_s, u"增加发票"_s, u"小王"_s}}));
    // Pending: the balance as of its date less its amount, and every balance unchanged.
    EXPECT_EQ(registerRow(u"CP25030310001"_s, {u"fp_check"_s, u"fp_ljje"_s, u"fp_note"_s, u"fp_type"_s}),
              (QStringList{u"0"_s, u"550"_s, u"补开"_s, u"ghs"_s}));
    // The entry holds 700 - 150 = 550 as its own balance, but the return of the same day still
    // stands at 700, because a pending row does not count towards the others.
    EXPECT_DOUBLE_EQ(balanceOf(kReturn), 700);
    EXPECT_EQ(lastLog(), u"增加开票，供货商：S，金额：150"_s);

    // Modified: a negative amount and another date; the number stays.
    choose(*form.cxGrid3View, u"CP25030310001"_s);
    drive.next<TF_Fpcg_Sele>([](TF_Fpcg_Sele& d) {
      EXPECT_EQ(d.windowTitle(), u"修改进货发票"_s);
      EXPECT_EQ(d.tfpno->text(), u"FP-02"_s);
      EXPECT_EQ(d.comUser->currentText(), u"小王"_s);
      EXPECT_DOUBLE_EQ(d.tkpje->value(), 150);
      // After this the number still reads 250303 while the row is dated 2025-03-02, so an entry's
      // date must be taken from fp_rq and not from its number.
      d.dateCg->setDate(QDate(2025, 3, 2));
      EXPECT_EQ(d.gldjh->text(), u"CP25030310001"_s);
      d.tkpje->setValue(-50);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    FormDriver::doubleClickRow(*form.cxGrid3View, 0);
    EXPECT_EQ(registerRow(u"CP25030310001"_s, {u"fp_rq"_s, u"fp_kpje"_s, u"fp_check"_s}),
              (QStringList{u"2025-03-02"_s, u"-50"_s, u"0"_s}));

    QMenu* menu = rightClick(*form.cxGrid3View);
    ASSERT_TRUE(menu);
    EXPECT_EQ(form.itemAudit->text(), u"单据审核(&W)"_s);
    EXPECT_TRUE(form.itemAudit->isEnabled());
    EXPECT_TRUE(form.itemModify->isEnabled());
    prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true);
    form.itemAudit->trigger();
    // Triggering the action from code does not close the popup, so it is hidden by hand.
    menu->hide();
    EXPECT_EQ(pending().recordCount(), 0);
    // An audit done by hand is stamped with the current day, 2025-03-04, and not with the entry's
    // own date of 2025-03-02.
    EXPECT_EQ(registerRow(u"CP25030310001"_s, {u"fp_check"_s, u"fp_checker"_s, u"fp_chkrq"_s}),
              (QStringList{u"1"_s, u"admin"_s, u"2025-03-04"_s}));
    // Audited after the receipt of its date: 900 + 50, then the return.
    EXPECT_DOUBLE_EQ(balanceOf(u"CP25030310001"_s), 950);
    // A negative invoice raises what is still to be invoiced. The return follows the entry by
    // date, so its balance becomes 950 - 200 = 750.
    EXPECT_DOUBLE_EQ(balanceOf(kReturn), 750);
  });
}

TEST_F(InvoiceRegisterTest, DeleteAndAuditAllActOnTheFreeEntriesOfTheLastDetailSearch) {
  inPurchases([&](TF_Fpcg& form) {
    pickPartner(form.tkey21, u"S"_s);
    addEntry(form, 20, QDate(2025, 3, 4));
    addEntry(form, 30, QDate(2025, 3, 4));
    addEntry(form, 5, QDate(2025, 3, 1));
    // The list runs by date, and within one day the higher number comes first: the entry of 1
    // March leads, then 10002 before 10001.
    ASSERT_EQ(rowsOf(pending(), {u"gl_djh"_s}),
              (QList<QStringList>{{u"CP25030110001"_s}, {u"CP25030410002"_s}, {u"CP25030410001"_s}}));

    // Another workstation audits the entry the list still shows: the delete is refused.
    choose(*form.cxGrid3View, u"CP25030110001"_s);
    // Changed in the table behind the page's back, so the list still shows the entry as pending.
    // The delete must look at the stored row and not at the listed one.
    execSql(u"update jxc_fpdjb set fp_check = 1 where gl_djh = 'CP25030110001'"_s);
    // The question comes before the message: the state of the row is checked only after the
    // operator has confirmed.
    prompts.answer(u"您确定要删除该发票信息吗！"_s, true).expectMessage(u"该单据已审核，不能删除！"_s);
    form.btn_Dele->click();
    prompts.verifyDone();
    EXPECT_EQ(value(u"select count(*) from jxc_fpdjb where gl_djh = 'CP25030110001'"_s), u"1"_s);
    // Makes the entry pending again and repeats the search, so the page and the table agree before
    // the next steps.
    execSql(u"update jxc_fpdjb set fp_check = 0 where gl_djh = 'CP25030110001'"_s);
    form.btnSearch2->click();

    choose(*form.cxGrid3View, u"CP25030410001"_s);
    prompts.answer(u"您确定要删除该发票信息吗！"_s, true);
    form.btn_Dele->click();
    EXPECT_EQ(value(u"select count(*) from jxc_fpdjb where gl_djh = 'CP25030410001'"_s), u"0"_s);

    // The summary shows, the audit takes the rows the detail listed.
    form.rHzb2->click();
    // A free entry carries an invoiced amount but nothing due, hence 0 in yfje although two
    // entries are still pending.
    EXPECT_EQ(rowsOf(summary(), {u"fp_ghskh"_s, u"yfje"_s}), (QList<QStringList>{{u"100001"_s, u"0"_s}}));
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）"_s,
                   true);
    form.btn_Check->click();
    EXPECT_EQ(summary().recordCount(), 0);
    EXPECT_EQ(value(u"select count(*) from jxc_fpdjb where fp_check = 0"_s), u"0"_s);
    // The entries of 5 and 30 are left after the delete. Going by date: 300 - 5 = 295, then 295 +
    // 1000 - 400 = 895 at the receipt, 695 at the return and 695 - 30 = 665 at the last entry.
    EXPECT_DOUBLE_EQ(balanceOf(kReceipt), 895);
    EXPECT_DOUBLE_EQ(balanceOf(u"CP25030410002"_s), 665);

    // The summary view is still chosen at this point. It has no single entry to act on, so both
    // buttons answer with a message.
    for (const auto& [button, text] : {std::pair{form.btn_Modi, u"修改操作只能在“明细表”进行。"_s},
                                       {form.btn_Dele, u"删除操作只能在“明细表”进行。"_s}}) {
      prompts.expectMessage(text);
      button->click();
      prompts.verifyDone();
    }
  });
}

// With audit on save the entry never waits in the pending list. Its audit date is its own date,
// 2025-03-02, unlike an audit by hand, which takes the current day. Balances follow at once: 900 -
// 100 = 800 for the entry, then 600 for the return.
TEST_F(InvoiceRegisterTest, FreeEntrySavedWithAuditOnSaveIsAuditedOnItsOwnDate) {
  csShdj = u"True"_s;
  inPurchases([&](TF_Fpcg& form) {
    pickPartner(form.tkey21, u"S"_s);
    addEntry(form, 100, QDate(2025, 3, 2), u"FP-03"_s);
    EXPECT_EQ(pending().recordCount(), 0);
    EXPECT_EQ(registerRow(u"CP25030210001"_s, {u"fp_check"_s, u"fp_checker"_s, u"fp_chkrq"_s, u"fp_ljje"_s}),
              (QStringList{u"1"_s, u"admin"_s, u"2025-03-02"_s, u"800"_s}));
    EXPECT_DOUBLE_EQ(balanceOf(kReturn), 600);
  });
}

// Excluding a document's row is the reverse of auditing it: the row leaves the balances and waits
// on the management page until it is audited again.
TEST_F(InvoiceRegisterTest, ExcludedRowWaitsOnTheManagementPageAndAuditedAgainRestoresTheBalance) {
  inPurchases([&](TF_Fpcg& form) {
    clickTab(form.cxPage, 1);
    // Row 0 is the opening line, which belongs to no document and therefore has no number to
    // exclude.
    FormDriver::clickRow(*form.cxGrid1View, 0);
    prompts.expectMessage(u"单据号为空不能排除！"_s);
    form.btn_UnChk->click();
    prompts.verifyDone();

    choose(*form.cxGrid1View, kReceipt);
    prompts.answer(u"该单据不开发票或发票不正确，从列表中排除，\r\n\r\n转到发票管理中等待处理，继续吗？"_s, true);
    rightClick(*form.cxGrid1View);
    EXPECT_EQ(form.itemExclude->text(), u"排除单据(&Z)"_s);
    form.itemExclude->trigger();
    // The auditor and the audit date are emptied along with the flag, so the row looks as if it
    // had not been audited.
    EXPECT_EQ(registerRow(kReceipt, {u"fp_check"_s, u"fp_checker"_s, u"fp_chkrq"_s}),
              (QStringList{u"0"_s, u""_s, u""_s}));
    // Without the receipt the return's balance is 300 - 200 = 100. The receipt's share was 1000 -
    // 400 = 600, which is the drop from 700.
    EXPECT_EQ(rowsOf(statistics(), {u"gl_djh"_s, u"fp_ljje"_s}),
              (QList<QStringList>{{u""_s, u"300"_s}, {kReturn, u"100"_s}, {u""_s, u"50"_s}}));

    form.rHzb->click();
    prompts.expectMessage(u"排除发票只能在明细表进行！"_s);
    form.btn_UnChk->click();
    prompts.verifyDone();

    clickTab(form.cxPage, 0);
    EXPECT_EQ(rowsOf(pending(), {u"gl_djh"_s, u"fp_yfje"_s, u"fp_kpje"_s}),
              (QList<QStringList>{{kReceipt, u"1000"_s, u"400"_s}}));
    // A document's row is audited again, never modified or deleted.
    FormDriver::clickRow(*form.cxGrid3View, 0);
    rightClick(*form.cxGrid3View);
    EXPECT_FALSE(form.itemModify->isEnabled());
    EXPECT_FALSE(form.itemDelete->isEnabled());
    EXPECT_TRUE(form.itemAdd->isEnabled());
    form.btn_Modi->click();
    form.btn_Dele->click();
    EXPECT_EQ(runner.dialogsRun().size(), 1) << "neither opens anything";

    // The pending list prints under its own title with its two totals.
    QTemporaryDir out;
    QString printed;
    // The hook takes the place of the preview window and returns at once. The report is exported
    // inside it, where the report is at hand, and the text read back from the PDF is checked after
    // the click.
    qreport::setPreviewHook([&](const qreport::Report& report) {
      report.exportPdf(out.filePath(u"list.pdf"_s));
      printed = pdfText(out.filePath(u"list.pdf"_s));
      return 0;
    });
    form.btn_Prin->click();
    EXPECT_TRUE(printed.contains(u"待审核进货发票明细表"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"统计日期:2025-03-01 至 2025-03-04"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"发生日期"_s) && printed.contains(u"应开发票"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"本期应开合计:1,000.00"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"本期已开合计:400.00"_s)) << printed.toStdString();

    prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true);
    // The menu action still applies to the pending row clicked above, so no second right click is
    // needed.
    form.itemAudit->trigger();
    EXPECT_EQ(registerRow(kReceipt, {u"fp_check"_s, u"fp_chkrq"_s}), (QStringList{u"1"_s, u"2025-03-04"_s}));
    // Back at 300 + 600 - 200 = 700, the figure from before the exclusion.
    EXPECT_DOUBLE_EQ(balanceOf(kReturn), 700);
  });
}

// Registration sets the invoice on the receipt's own register row and adds no new row. It asks
// first when an amount is already invoiced, here 400.
TEST_F(InvoiceRegisterTest, RegistrationReplacesTheReceiptsInvoiceAndRecomputesFromTheReceiptDate) {
  inPurchases([&](TF_Fpcg& form) {
    clickTab(form.cxPage, 1);
    // A return has a register row as well, but an invoice can be registered on receipts only.
    choose(*form.cxGrid1View, kReturn);
    prompts.expectMessage(u"只能登记采购单的发票信息！"_s);
    form.btn_Xgjj->click();
    prompts.verifyDone();

    choose(*form.cxGrid1View, kReceipt);
    // Answering no ends the action without a dialog, which is why none is queued until the second
    // try.
    prompts.answer(u"该单据发票已开，需要继续开票吗？"_s, false);
    form.btn_Xgjj->click();
    prompts.answer(u"该单据发票已开，需要继续开票吗？"_s, true);
    drive.next<TF_Fpcg_Sele2>([this](TF_Fpcg_Sele2& d) {
      EXPECT_EQ(d.windowTitle(), u"采购发票设置"_s);
      EXPECT_EQ(d.gldjh->text(), kReceipt);
      EXPECT_EQ(d.lblCgrq->text(), u"2025-03-02"_s);
      EXPECT_EQ(d.lblYkje->text(), u"1,000.00"_s);
      // The proposal is the full amount due, not the 600 still open, because the amount saved
      // replaces the 400 invoiced earlier.
      EXPECT_DOUBLE_EQ(d.tkpje->value(), 1000);
      EXPECT_EQ(d.comUser->currentText(), u"默认员工"_s);
      // The limits differ from those of a free entry: there zero is refused and a negative amount
      // allowed, while here a negative amount is refused and zero is accepted.
      d.tkpje->setValue(-1);
      prompts.expectMessage(u"开票金额不能为负数！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible());
      // Nothing invoiced after all, registered on a later day.
      d.tkpje->setValue(0);
      d.dateCg->setDate(QDate(2025, 3, 4));
      d.tfpno->setText(u"FP-09"_s);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    form.btn_Xgjj->click();
    prompts.verifyDone();
    // The invoice date goes to fp_kprq and the row keeps the receipt's date in fp_rq. Balances are
    // ordered by fp_rq, so they change from 2 March on even though the invoice is dated 4 March.
    EXPECT_EQ(registerRow(kReceipt, {u"fp_kpje"_s, u"fp_no"_s, u"fp_kprq"_s, u"fp_rq"_s}),
              (QStringList{u"0"_s, u"FP-09"_s, u"2025-03-04"_s, u"2025-03-02"_s}));
    // With nothing invoiced the receipt stands at 300 + 1000 - 0 = 1300, and the return at 1300 -
    // 200 = 1100.
    EXPECT_DOUBLE_EQ(balanceOf(kReceipt), 1300);
    EXPECT_DOUBLE_EQ(balanceOf(kReturn), 1100);
    EXPECT_EQ(lastLog(), u"发票登记，供货商：S，金额：0"_s);
    EXPECT_EQ(statistics().field(u"gl_djh"_s).asText(), kReceipt) << "the list stands on the registered row";

    form.rHzb->click();
    prompts.expectMessage(u"发票登记只能在“明细表”进行！"_s);
    form.btn_Xgjj->click();
  });
}

TEST_F(InvoiceRegisterTest, RecomputeRebalancesEveryPartnerFromTheStartDateOnly) {
  // Wipes each stored balance so that a recomputed row can be told from one left alone: untouched
  // rows stay at 0.
  execSql(u"update jxc_fpdjb set fp_ljje = 0"_s);
  inPurchases([&](TF_Fpcg& form) {
    clickTab(form.cxPage, 1);
    drive.next<TF_Fpcg_Js>([this](TF_Fpcg_Js& d) {
      EXPECT_EQ(d.windowTitle(), u"重新计算发票数据"_s);
      EXPECT_EQ(d.lblName->text(), u"所有供货商"_s);
      EXPECT_EQ(d.lblDate->text(), u"2025-03-01"_s);
      prompts.answer(u"重新计算可能会修改期末应开发票金额，\r\n\r\n并且不可恢复。现在是否重新计算？"_s, true)
          .expectMessage(u"重新计算完成！"_s);
      // The bar moves partner by partner, each step shown.
      qui::ProgressShow::setInterval(0);
      QList<int> shown;
      const QMetaObject::Connection watching = QObject::connect(d.progress, &QProgressBar::valueChanged, &d,
                                                                [&](int v) { shown << v; });
      QTest::keyClick(&d, Qt::Key_F5);
      // The watcher writes to a local list that ends with this block, while the dialog it is tied
      // to lives on. The connection must therefore be cut here.
      QObject::disconnect(watching);
      // The progress interval is a shared setting, so it goes back to 50 for the dialogs that
      // follow.
      qui::ProgressShow::setInterval(50);
      ASSERT_GE(shown.size(), 2);
      EXPECT_GT(shown.first(), 0);
      EXPECT_LT(shown.first(), 100);
      EXPECT_EQ(shown.last(), 100);
    });
    form.btn_Cxjs->click();
    // The rows before the start keep their (broken) balances and the later ones start from them.
    EXPECT_EQ(rowsOf(statistics(), {u"gl_djh"_s, u"fp_ljje"_s}),
              (QList<QStringList>{{u""_s, u"0"_s}, {kReceipt, u"600"_s}, {kReturn, u"400"_s}, {u""_s, u"0"_s}}));

    pickPartner(form.tName, u"S"_s);
    // A start date before the oldest row takes in the old receipt too, so the chain is rebuilt
    // from nothing: 300, then 900, then 700. With a partner picked, only that partner is
    // recomputed.
    form.period1.from->setDate(QDate(2000, 1, 1));
    drive.next<TF_Fpcg_Js>([this](TF_Fpcg_Js& d) {
      EXPECT_EQ(d.lblName->text(), u"S"_s);
      prompts.answer(u"重新计算可能会修改期末应开发票金额"_s, true).expectMessage(u"重新计算完成！"_s);
      d.btnOK->click();
    });
    form.btn_Cxjs->click();
    EXPECT_DOUBLE_EQ(balanceOf(kOldReceipt), 300);
    EXPECT_DOUBLE_EQ(balanceOf(kReturn), 700);
    EXPECT_DOUBLE_EQ(balanceOf(u"CJ25021010001"_s), 0) << "the other supplier is left alone";
  });
}

TEST_F(InvoiceRegisterTest, ReceiptIsViewedThroughItsLayoutWithoutTheChooserAndTheListPrintsThroughItsOwn) {
  csCs011 = u"True"_s;
  inPurchases([&](TF_Fpcg& form) {
    QStringList layouts;
    // Notes the layout file of each report and shows nothing, so the list records which prints
    // were opened and in what order.
    qreport::setPreviewHook([&](const qreport::Report& report) {
      layouts << QFileInfo(report.fileName()).fileName();
      return 0;
    });
    clickTab(form.cxPage, 1);
    choose(*form.cxGrid1View, kReceipt);
    form.btn_ChaKan->click();
    FormDriver::doubleClickRow(*form.cxGrid1View, 0);  // no view on a double click here
    form.btn_Prin->click();
    // Exactly two entries: one from the view button and one from the list print. A double click
    // that opened a view would have added a third.
    EXPECT_EQ(layouts, (QStringList{u"cgjh.fr3"_s, u"fpcgmxb.fr3"_s}));
  });
}

TEST_F(InvoiceRegisterTest, AuditAllNeedsTheRegistersAuditRight) {
  // The role gets twelve rights set and two not set. It can still open the register and add
  // entries, but it cannot audit them.
  execSql(u"insert into jxc_role (r_sn, wlzk) values ('100009', :r)"_s, {{u"r"_s, QString(12, u'1') + u"00"_s}});
  loginAs(u"100005"_s, u"clerk"_s, u"100009"_s);
  inPurchases([&](TF_Fpcg& form) {
    EXPECT_FALSE(form.btn_Check->isEnabled());
    pickPartner(form.tkey21, u"S"_s);
    addEntry(form, 10, QDate(2025, 3, 4));
    FormDriver::clickRow(*form.cxGrid3View, 0);
    rightClick(*form.cxGrid3View);
    // The right is tested at both places that audit, the button for the whole list and the menu
    // item for one row.
    EXPECT_FALSE(form.itemAudit->isEnabled());
  });
}

// The sales register shares its queries and base behaviour with the purchase one. This case covers
// where it differs: customers instead of suppliers, a sale date that includes a time, a view on
// double click, and entries numbered XP.
TEST_F(InvoiceRegisterTest, SalesRegisterTakesASaleDatedWithItsTimeViewsItOnDoubleClickAndRegistersItsInvoice) {
  inSales([&](TF_Fpxs& form) {
    EXPECT_EQ(form.windowTitle(), u"销售发票管理"_s);
    prompts.expectMessage(u"请选择客户！"_s);
    form.btn_Add->click();
    prompts.verifyDone();
    EXPECT_EQ(form.lblNote->text(), u"注：修改、删除功能只对单据号以“XP”开头的单据起作用。"_s);

    clickTab(form.cxPage, 1);
    // The sale carries a time of day, 10:30, on the last day of the period. It must still be
    // listed, so the end of the period has to cover that whole day.
    EXPECT_EQ(rowsOf(statistics(), {u"fp_ghskh"_s, u"gl_djh"_s, u"fp_yfje"_s, u"fp_ljje"_s, u"fp_djtxt"_s}),
              (QList<QStringList>{{u"100001"_s, kSale, u"500"_s, u"500"_s, u"商品销售单"_s}}));
    QStringList layouts;
    qreport::setPreviewHook([&](const qreport::Report& report) {
      layouts << QFileInfo(report.fileName()).fileName();
      return 0;
    });
    FormDriver::doubleClickRow(*form.cxGrid1View, 0);
    EXPECT_EQ(layouts, QStringList{u"spxs.fr3"_s});

    // Nothing has been invoiced on this sale yet (500 due, balance 500), so the dialog opens
    // without the question asked for an invoiced receipt.
    drive.next<TF_Fpxs_Sele2>([](TF_Fpxs_Sele2& d) {
      EXPECT_EQ(d.windowTitle(), u"销售发票设置"_s);
      EXPECT_EQ(d.lblCgrq->text(), u"2025-03-04 10:30:00"_s);
      EXPECT_EQ(d.dateCg->date(), QDate(2025, 3, 4));
      d.tfpno->setText(u"XF-1"_s);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    form.btn_Xgjj->click();
    // The dialog's proposed amount was saved unchanged: 500 due less 500 invoiced leaves a balance
    // of 0.
    EXPECT_EQ(registerRow(kSale, {u"fp_kpje"_s, u"fp_ljje"_s, u"fp_no"_s}), (QStringList{u"500"_s, u"0"_s, u"XF-1"_s}));
    EXPECT_EQ(lastLog(), u"发票登记，客户：C，金额：500"_s);

    // A free entry of the customer: numbered "XP", pending on the management page.
    clickTab(form.cxPage, 0);
    pickPartner(form.tkey21, u"C"_s);
    // The customer picker leaves its choice in a different global from the supplier picker, which
    // uses curGhsSn.
    EXPECT_EQ(passCustomerSn, u"100001"_s);
    drive.next<TF_Fpxs_Sele>([](TF_Fpxs_Sele& d) {
      EXPECT_EQ(d.windowTitle(), u"增加销售发票"_s);
      EXPECT_EQ(d.gldjh->text(), u"XP25030410001"_s);
      d.tkpje->setValue(80);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    form.btn_Add->click();
    EXPECT_EQ(registerRow(u"XP25030410001"_s, {u"fp_type"_s, u"fp_djlx"_s, u"fp_check"_s}),
              (QStringList{u"kh"_s, u"XP"_s, u"0"_s}));
  });
}

}  // namespace
