// The supplier accounts form: what is owed on each audited receipt and return of the period,
// the supplier chosen through the panel, the grid filters, the warehouse scope (freight
// summary included), the supplier statement printed through ghsdzd.fr3, the payment of one
// document, the supply and sales tabs with the advanced goods search, the list's colours, count
// and detail area, and the freight, supply and sales prints through their own layouts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>

#include "accounts/docpaymentdialog.h"
#include "accounts/goodscriterion.h"
#include "accounts/supplieraccounts.h"
#include "core/sysparams.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "shell/commands.h"
#include "tests/accounts/accountsshop.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

// Fixture for the supplier accounts tests. A test first writes documents straight into the tables,
// then opens the form through its command and compares what the grids, labels and prints show. The
// form opens on the period 2025-03-01 to 2025-03-04, so the dates in the tests are picked to fall
// inside or just outside it. Supplier 100001 is S and warehouse 100001 is W1 throughout.
class WlzwGhsTest : public AccountsShopTest {
 protected:
  void SetUp() override {
    AccountsShopTest::SetUp();
    // These two switches are globals that the form consults. With csKddy "True" the freight
    // summary is on offer, and with csBarunique "False" the payment button and the hkje column are
    // hidden. The tests that need another value set it before opening the form.
    csKddy = u"False"_s;
    csBarunique = u"True"_s;
    // A second supplier and a second warehouse let the tests prove that filters leave rows out.
    // The short code YFWJ is what the supplier panel test types.
    execSql(
        u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_forbid, ck_sn) values ('100002', '乙方五金', 'YFWJ', 0, '-1')"_s);
    execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('100002', 'W2', '')"_s);
    QDir().mkpath(programDir() + u"/report"_s);
    for (const char* templ : {"ghsdzd.fr3", "cgjh.fr3", "cgth.fr3", "cgth2.fr3"})
      QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(templ),
                  programDir() + u"/report/"_s + QString::fromLatin1(templ));
  }
  // The preview hooks capture locals of the test body by reference, so the hook has to go before
  // another print could call it. The switches are emptied because globals outlive the fixture.
  void TearDown() override {
    qreport::setPreviewHook({});
    for (QString* p : {&csKddy, &csBarunique}) p->clear();
    AccountsShopTest::TearDown();
  }

  // Adds one purchase receipt. What is owed on it is due less paid, discount and later payments:
  // 1000 - 300 - 50 - 200 leaves 450. Status 1 stands for an audited receipt and 0 for a pending
  // one, which the form does not list.
  static void receipt(const QString& no, const QString& supplier, const QString& date, double due, double paid,
                      double discount, double later, int status = 1, const QString& warehouse = u"100001"_s,
                      double freight = 0) {
    execSql(
        u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, j_yhje, j_hkje, u_sn, j_note, a_name, "
        "j_status, j_yf, j_bzf, j_yffs) values (:no, :g, :ck, :d, :due, :paid, :disc, :later, '100001', '', "
        "'admin', :st, :yf, 0, '现付')"_s,
        {{u"no"_s, no},
         {u"g"_s, supplier},
         {u"ck"_s, warehouse},
         {u"d"_s, date},
         {u"due"_s, due},
         {u"paid"_s, paid},
         {u"disc"_s, discount},
         {u"later"_s, later},
         {u"st"_s, status},
         {u"yf"_s, freight}});
  }
  // Adds one audited return, always for supplier 100001 and warehouse 100001. Amounts are passed
  // negative, so -200 due with -50 settled leaves -150, which lowers the total owed.
  static void purchaseReturn(const QString& no, const QString& date, double due, double paid) {
    execSql(
        u"insert into jxc_thd (gl_djh, ghs_sn, ck_sn, th_thrq, th_yfje, th_sfje, th_hkje, u_sn, th_note, a_name, "
        "th_status) values (:no, '100001', '100001', :d, :due, :paid, 0, '100001', '', 'admin', 1)"_s,
        {{u"no"_s, no}, {u"d"_s, date}, {u"due"_s, due}, {u"paid"_s, paid}});
  }
  // Adds one goods line dated 2025-03-02, inside the form's period. The flags used are cj for
  // supply, ct for goods sent back, with negative quantity and amount, and xs for sales. Tax is 0,
  // so the same amount goes into both gl_je and gl_zje.
  static void ledgerLine(const QString& flag, const QString& docNo, const QString& goods, double qty, double amount,
                         double profit, const QString& supplier = u"100001"_s) {
    execSql(
        u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, gl_sl, gl_je, gl_taxje, gl_zje, "
        "gl_lr, ghs_sn, ghs_name, ck_sn) values (:f, :no, '2025-03-02', :g, :name, 'jm', :q, :a, 0, :a, :lr, :s, "
        "'', '100001')"_s,
        {{u"f"_s, flag},
         {u"no"_s, docNo},
         {u"g"_s, goods},
         {u"name"_s, u"商品"_s + goods},
         {u"q"_s, qty},
         {u"a"_s, amount},
         {u"lr"_s, profit},
         {u"s"_s, supplier}});
  }

  // The body runs in the supplier accounts form opened from the main window's command.
  void inAccounts(const std::function<void(TF_WlzwGhs*)>& body) {
    // The form pointer is meant for use within the body only. Calling this twice in one test opens
    // the form anew, which is how the tests check what a changed switch does and what survives
    // closing.
    drive.command<TF_WlzwGhs>(u"wlzwGhs"_s, [&](TF_WlzwGhs& form) { body(&form); });
  }
  // Reads the raw values from the grid's query in row order, not the painted text, so sorting
  // shows up but number formatting does not. A grid without a query gives an empty list.
  static QStringList column(const qui::DataGrid* grid, const QString& name) {
    QStringList values;
    const qdb::Query* q = grid->query();
    for (int row = 0; q && row < q->recordCount(); ++row) values << q->value(row, name).toString();
    return values;
  }
  // Finds the row by document number and takes the first match. A missing row is recorded as a
  // failure besides returning 0, so a test that expects 0 cannot pass on an absent document.
  static double at(const qui::DataGrid* grid, const QString& docNo, const QString& name) {
    const qdb::Query* q = grid->query();
    for (int row = 0; row < q->recordCount(); ++row)
      if (q->value(row, u"djh"_s).toString() == docNo) return q->value(row, name).toDouble();
    ADD_FAILURE() << "no row " << docNo.toStdString();
    return 0;
  }
};

TEST_F(WlzwGhsTest, DocumentTableListsTheAuditedDocumentsOfThePeriodWithWhatIsOwed) {
  receipt(u"CJ25030110001"_s, u"100001"_s, u"2025-03-01"_s, 1000, 300, 50, 200);
  // Paid in full, so it is listed with 0 owed, and the Owing filter must drop it. Its date carries
  // a time of day, which must not keep it out of the period.
  receipt(u"CJ25030210001"_s, u"100002"_s, u"2025-03-02 15:20:00"_s, 80, 80, 0, 0);
  receipt(u"CJ25030310001"_s, u"100001"_s, u"2025-03-03"_s, 70, 0, 0, 0, 0);  // pending
  receipt(u"CJ25022810001"_s, u"100001"_s, u"2025-02-28"_s, 60, 0, 0, 0);     // before the period
  purchaseReturn(u"CT25030410001"_s, u"2025-03-04"_s, -200, -50);

  runner.expect<TF_WlzwGhs>([](TF_WlzwGhs& f) { EXPECT_EQ(f.windowTitle(), u"往来账务(供货商)"_s); });
  ASSERT_EQ(runCommand(u"wlzwGhs"_s), CommandResult::Opened) << "the main window's command opens the form";
  inAccounts([&](TF_WlzwGhs* form) {
    EXPECT_EQ(form->tdate1->date(), QDate(2025, 3, 1));
    EXPECT_EQ(form->tdate2->date(), QDate(2025, 3, 4));
    EXPECT_EQ(column(form->cxGridDj, u"djh"_s),
              (QStringList{u"CJ25030110001"_s, u"CJ25030210001"_s, u"CT25030410001"_s}));
    EXPECT_DOUBLE_EQ(at(form->cxGridDj, u"CJ25030110001"_s, u"wfje"_s), 450);
    EXPECT_DOUBLE_EQ(at(form->cxGridDj, u"CT25030410001"_s, u"wfje"_s), -150);
    EXPECT_EQ(column(form->cxGridDj, u"zflx"_s), (QStringList{u"进货支付"_s, u"进货支付"_s, u"退货还款"_s}));
    // 450 + 0 - 150: the footer adds the return with its negative sign.
    EXPECT_EQ(form->cxGridDj->sumText(u"wfje"_s), u"300.00"_s);
    EXPECT_TRUE(form->lblDjInfo->text().startsWith(u"CJ25030110001 S  出货仓库：W1"_s))
        << form->lblDjInfo->text().toStdString();

    // Switches to descending order, which brings the return of 4 March to the top. The filter
    // cases below are expected in this order too.
    form->rDx->setChecked(true);
    EXPECT_EQ(column(form->cxGridDj, u"djh"_s).first(), u"CT25030410001"_s);

    struct Case {
      accounts::DocFilter filter;
      QStringList shown;
    };
    // Owing means not zero rather than positive: the return at -150 stays and the settled receipt
    // goes. Documents leaves the receipts alone, and Discounted keeps the one receipt with a
    // discount of 50.
    for (const Case& c : {Case{accounts::DocFilter::Owing, {u"CT25030410001"_s, u"CJ25030110001"_s}},
                          Case{accounts::DocFilter::Documents, {u"CJ25030210001"_s, u"CJ25030110001"_s}},
                          Case{accounts::DocFilter::Returns, {u"CT25030410001"_s}},
                          Case{accounts::DocFilter::Discounted, {u"CJ25030110001"_s}}}) {
      form->setDocFilter(c.filter);
      EXPECT_EQ(column(form->cxGridDj, u"djh"_s), c.shown);
    }
  });
}

TEST_F(WlzwGhsTest, SupplierChosenInThePanelFiltersTheDocumentsUntilTheBoxIsEmptied) {
  receipt(u"CJ25030110001"_s, u"100001"_s, u"2025-03-01"_s, 100, 0, 0, 0);
  receipt(u"CJ25030210001"_s, u"100002"_s, u"2025-03-02"_s, 80, 0, 0, 0);
  inAccounts([&](TF_WlzwGhs* form) {
    form->tParty->setFocus();
    QTest::keyClicks(form->tParty, u"YFWJ"_s);
    ASSERT_TRUE(form->RzPanel->isVisible());
    EXPECT_EQ(column(form->cxGridParty, u"ghs_sn"_s), QStringList{u"100002"_s});
    // F5 takes the supplier found: it closes the panel, sets curGhsSn, replaces the typed code
    // with the name and reloads the documents without a separate search.
    QTest::keyClick(form->tParty, Qt::Key_F5);
    EXPECT_FALSE(form->RzPanel->isVisible());
    EXPECT_EQ(curGhsSn, u"100002"_s);
    EXPECT_EQ(form->tParty->text(), u"乙方五金"_s);
    EXPECT_EQ(column(form->cxGridDj, u"djh"_s), QStringList{u"CJ25030210001"_s});

    // Text typed without choosing still filters by the supplier chosen last.
    form->tParty->setText(u"乙方"_s);
    QTest::keyClick(form->cxGridDj, Qt::Key_F2);
    EXPECT_EQ(column(form->cxGridDj, u"djh"_s), QStringList{u"CJ25030210001"_s});
    // An empty box lifts the supplier filter, so both documents return at the next search.
    form->tParty->clear();
    QTest::keyClick(form->cxGridDj, Qt::Key_F2);
    EXPECT_EQ(column(form->cxGridDj, u"djh"_s).size(), 2);
  });
}

TEST_F(WlzwGhsTest, OperatorBoundToWarehousesSeesTheirDocumentsAndFreightOnly) {
  csCgyh = u"1"_s;
  csKddy = u"True"_s;
  // ck_asn holds operator numbers, each ended by a comma. The second warehouse belongs to 1000055,
  // whose number begins with 100005, so a match that ignored the comma would wrongly let operator
  // 100005 see it.
  execSql(u"update jxc_ckxx set ck_asn = '100005,' where ck_sn = '100001'"_s);
  execSql(u"update jxc_ckxx set ck_asn = '1000055,' where ck_sn = '100002'"_s);
  receipt(u"CJ25030110001"_s, u"100001"_s, u"2025-03-01"_s, 100, 0, 0, 0, 1, u"100001"_s, 12);
  receipt(u"CJ25030210001"_s, u"100001"_s, u"2025-03-02"_s, 80, 0, 0, 0, 1, u"100002"_s, 30);
  // The receipt in W1 has two goods rows, 4 and 1. The summary must give quantity 5 yet count the
  // freight of 12 once; adding it per goods row would give 24. The 9 belongs to the other
  // warehouse and must stay out.
  execSql(
      u"insert into jxc_jhsp (j_sn, jh_sl) values ('CJ25030110001', 4), ('CJ25030110001', 1), ('CJ25030210001', 9)"_s);
  execSql(u"insert into jxc_role (r_sn, cggl) values ('100009', :all)"_s, {{u"all"_s, QString(64, u'1')}});
  loginAs(u"100005"_s, u"clerk"_s, u"100009"_s);

  inAccounts([&](TF_WlzwGhs* form) {
    EXPECT_EQ(column(form->cxGridDj, u"djh"_s), QStringList{u"CJ25030110001"_s});
    form->rFyhzb->setChecked(true);
    ASSERT_EQ(form->cxGridFy->query()->recordCount(), 1);
    EXPECT_DOUBLE_EQ(form->cxGridFy->query()->value(0, u"j_yf"_s).toDouble(), 12);
    EXPECT_DOUBLE_EQ(form->cxGridFy->query()->value(0, u"xfsl"_s).toDouble(), 5);

    // The message is announced before the click that raises it. Payment works on a single
    // document, and the freight summary has no current one to pay.
    prompts.expectMessage(u"付款只能在单据表进行！"_s);
    form->btn_Fukuan->click();
    prompts.verifyDone();
  });
}

TEST_F(WlzwGhsTest, StatementPrintsThePeriodsRowsAndTheClosingBalance) {
  receipt(u"CJ25030110001"_s, u"100001"_s, u"2025-03-01"_s, 1000, 300, 50, 200);
  purchaseReturn(u"CT25030410001"_s, u"2025-03-04"_s, -200, -50);
  receipt(u"CJ25030210001"_s, u"100002"_s, u"2025-03-02"_s, 80, 0, 0, 0);
  // k_ljje is a running balance, not a movement. The statement takes the latest one up to the end
  // date, so supplier 100001 closes at 1234.50 and not at the sum of 450 and 1234.50.
  const auto ledger = [](const QString& supplier, const QString& date, double balance) {
    execSql(u"insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_rq, k_ljje) values ('', :s, 'ghs', :d, :b)"_s,
            {{u"s"_s, supplier}, {u"d"_s, date}, {u"b"_s, balance}});
  };
  ledger(u"100001"_s, u"2025-03-01"_s, 450);
  ledger(u"100001"_s, u"2025-03-04"_s, 1234.5);
  ledger(u"100001"_s, u"2025-03-09"_s, 9999);  // after the end date
  ledger(u"100002"_s, u"2025-03-02"_s, 80);

  inAccounts([&](TF_WlzwGhs* form) {
    QTemporaryDir out;
    QString text, templateFile;
    // The hook stands in for the preview window: it exports the report to PDF and reads the text
    // back. Both strings are overwritten by every print, so the checks must follow their own
    // click.
    qreport::setPreviewHook([&](const qreport::Report& report) {
      templateFile = QFileInfo(report.fileName()).fileName();
      report.exportPdf(out.filePath(u"ghsdzd.pdf"_s));
      text = pdfText(out.filePath(u"ghsdzd.pdf"_s));
      keepPdf(out.filePath(u"ghsdzd.pdf"_s), u"ghsdzd.pdf"_s);
      return 0;
    });

    // Sets by hand what choosing in the panel would set. Both parts are needed: the text in the
    // box turns the filter on, and curGhsSn says which supplier it is.
    curGhsSn = u"100001"_s;
    form->tParty->setText(u"S"_s);
    form->searchDocuments();
    form->btn_Prin->click();
    EXPECT_EQ(templateFile, u"ghsdzd.fr3"_s);
    EXPECT_TRUE(text.contains(u"S供货商对账单"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"2025-03-01 至 2025-03-04"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"CJ25030110001"_s) && text.contains(u"CT25030410001"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"CJ25030210001"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"450.00"_s) && text.contains(u"-150.00"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"截止 2025-03-04 应付余额:"_s)) << text.toStdString();
    EXPECT_EQ(text.count(u"1,234.50"_s), 2) << text.toStdString();

    // curGhsSn still holds 100001 here, but the empty box decides, so the statement covers every
    // supplier. Its closing balance adds the latest balance of each: 1234.50 + 80 = 1314.50.
    form->tParty->clear();
    form->searchDocuments();
    form->btn_Prin->click();
    EXPECT_TRUE(text.contains(u"所有供货商对账单"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"CJ25030210001"_s)) << text.toStdString();
    EXPECT_EQ(text.count(u"1,314.50"_s), 2) << text.toStdString();
    // The first balance of supplier 100002 is dated 2 March, so a day earlier there is none and
    // the result is the text "0", not an empty string.
    EXPECT_EQ(accounts::statementBalance(accounts::supplierAccountsSide(), u"100002"_s, u"2025-03-01"_s), u"0"_s);
  });
}

TEST_F(WlzwGhsTest, ViewingADocumentPreviewsItsOwnPrint) {
  receipt(u"CJ25030110001"_s, u"100001"_s, u"2025-03-01"_s, 50, 20, 0, 0);
  purchaseReturn(u"CT25030410001"_s, u"2025-03-04"_s, -200, -50);
  inAccounts([&](TF_WlzwGhs* form) {
    QStringList templates;
    qreport::setPreviewHook([&](const qreport::Report& report) {
      templates << QFileInfo(report.fileName()).fileName();
      return 0;
    });
    form->viewCurrentDocument();
    QTest::keyClick(form->cxGridDj, Qt::Key_Down);
    EXPECT_TRUE(form->lblDjInfo->text().contains(u"入货仓库：W1"_s)) << form->lblDjInfo->text().toStdString();
    // An operator who may not see cost gets cgth2.fr3 for a return. The flag is a global, so it is
    // put back straight after the call.
    canSeeCost = false;
    form->viewCurrentDocument();
    canSeeCost = true;
    EXPECT_EQ(templates, (QStringList{u"cgjh.fr3"_s, u"cgth2.fr3"_s}));
    // The query that feeds the print must be closed again once the preview is over.
    EXPECT_FALSE(F_DataModule->Q_GoodsPrin.isOpen());
  });
}

TEST_F(WlzwGhsTest, PaymentOfTheCurrentDocumentReloadsTheList) {
  receipt(u"CJ25030110001"_s, u"100001"_s, u"2025-03-01"_s, 50, 20, 0, 0);
  inAccounts([&](TF_WlzwGhs* form) {
    EXPECT_DOUBLE_EQ(at(form->cxGridDj, u"CJ25030110001"_s, u"wfje"_s), 30);
    // Registered before the click because the dialog opens and is answered while the click is
    // still running. It proposes the whole remainder, 50 - 20 = 30, and F5 confirms it.
    runner.expect<TF_Yfkgl_Fk>([](TF_Yfkgl_Fk& d) {
      EXPECT_EQ(d.gldjh->text(), u"CJ25030110001"_s);
      EXPECT_DOUBLE_EQ(d.tje->value(), 30);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    form->btn_Fukuan->click();
    // The list has reloaded by itself: the 30 moved from owed to paid later, and no search was
    // needed.
    EXPECT_DOUBLE_EQ(at(form->cxGridDj, u"CJ25030110001"_s, u"wfje"_s), 0);
    EXPECT_DOUBLE_EQ(at(form->cxGridDj, u"CJ25030110001"_s, u"hkje"_s), 30);
    EXPECT_TRUE(returnValue.isEmpty());

    // Takes effect at the next opening, so the form is opened again below to see the payment
    // button and the hkje column gone.
    csBarunique = u"False"_s;
  });
  inAccounts([&](TF_WlzwGhs* form) {
    EXPECT_FALSE(form->btn_Fukuan->isVisible());
    EXPECT_TRUE(form->cxGridDj->isColumnHidden(form->cxGridDj->columnOf(u"hkje"_s)));
  });
}

TEST_F(WlzwGhsTest, OwedAndPaidLaterAreColouredTheCountStandsUnderTheSupplierAndTheDetailAreaFollowsTheForm) {
  receipt(u"CJ25030110001"_s, u"100001"_s, u"2025-03-01"_s, 1000, 300, 50, 200);
  receipt(u"CJ25030210001"_s, u"100002"_s, u"2025-03-02"_s, 80, 80, 0, 0);
  inAccounts([&](TF_WlzwGhs* form) {
    qui::DataGrid* grid = form->cxGridDj;
    // Colour depends on the value: 450 owed is red and 200 paid later is blue. The second row has
    // 0 in both columns and no colour of its own.
    EXPECT_EQ(grid->cellColour(0, grid->columnOf(u"wfje"_s)), QColor(Qt::red));
    EXPECT_EQ(grid->cellColour(0, grid->columnOf(u"hkje"_s)), QColor(Qt::blue));
    EXPECT_FALSE(grid->cellColour(1, grid->columnOf(u"wfje"_s)).has_value());
    EXPECT_FALSE(grid->cellColour(1, grid->columnOf(u"hkje"_s)).has_value());
    EXPECT_EQ(grid->footerCountColumn(), grid->columnOf(u"ghs_name"_s));

    // The cases sit on both sides of the step at 650. Up to there the area is fixed at 230; the
    // two larger heights fit (height - 270) / 2 rounded down, so 651 gives 190 and 800 gives 265.
    for (const auto& [formHeight, area] : {std::pair{600, 230}, {650, 230}, {651, 190}, {800, 265}})
      EXPECT_EQ(TF_WlzwGhs::detailAreaHeight(formHeight), area) << formHeight;
    form->resize(1000, 800);
    // Lets the pending resize and layout events run before the heights are read. The detail grid
    // comes out 36 lower than its area: 265 - 36 = 229.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->detailArea->maximumHeight(), 265);
    EXPECT_EQ(form->cxGridMx->maximumHeight(), 229);
    form->resize(1000, 640);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->detailArea->maximumHeight(), 230);
  });
}

TEST_F(WlzwGhsTest, FreightSupplyAndSalesPrintsShowTheirOwnColumns) {
  csKddy = u"True"_s;  // the freight summary is offered
  addGoods(u"G1"_s, u"6901"_s, 1);
  execSql(u"update jxc_goods set ghs_sn = '100001'"_s);
  receipt(u"CJ25030110001"_s, u"100001"_s, u"2025-03-01"_s, 50, 20, 0, 0, 1, u"100001"_s, 12);
  ledgerLine(u"cj"_s, u"CJ25030210001"_s, u"G1"_s, 10, 100, 0);
  ledgerLine(u"xs"_s, u"XS25030210001"_s, u"G1"_s, 4, 80, 20);
  // The list layouts are needed by this test alone, so they are copied here and not in SetUp.
  for (const char* templ : {"ghsxftjb.fr3", "ghsghhzb.fr3", "ghsghlsb.fr3", "ghsxshzb.fr3", "ghsxslsb.fr3"})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(templ),
                programDir() + u"/report/"_s + QString::fromLatin1(templ));
  inAccounts([&](TF_WlzwGhs* form) {
    QTemporaryDir out;
    QString text, templateFile;
    qreport::setPreviewHook([&](const qreport::Report& report) {
      templateFile = QFileInfo(report.fileName()).fileName();
      report.exportPdf(out.filePath(u"list.pdf"_s));
      text = pdfText(out.filePath(u"list.pdf"_s));
      keepPdf(out.filePath(u"list.pdf"_s), templateFile + u".pdf"_s);
      return 0;
    });

    struct Case {
      std::function<void()> show;
      QPushButton* print;
      QString templ;
      QStringList shown;
      QStringList left;  // columns the grid has and the layout leaves out
    };
    // The order matters: the third and fifth cases only switch the list on the tab that the case
    // before them opened.
    const QList<Case> cases{
        {[&] { form->rFyhzb->setChecked(true); },
         form->btn_Prin,
         u"ghsxftjb.fr3"_s,
         {u"供货商消费统计表"_s, u"2025-03-01 至 2025-03-04"_s, u"消费数量"_s, u"12.00"_s, u"现付"_s},
         {u"实付金额"_s, u"优惠金额"_s}},
        {[&] { form->PageControl1->setCurrentIndex(1); },
         form->btn_Prin2,
         u"ghsghhzb.fr3"_s,
         {u"商品采购汇总表"_s, u"2025-03-01 至 2025-03-04"_s, u"商品G1"_s, u"价税合计"_s, u"100.00"_s},
         {u"税额"_s, u"生产厂商"_s}},
        {[&] { form->rLsb2->setChecked(true); },
         form->btn_Prin2,
         u"ghsghlsb.fr3"_s,
         {u"商品采购流水表"_s, u"CJ25030210001"_s, u"100.00"_s},
         {u"税率"_s, u"仓库"_s}},
        {[&] { form->PageControl1->setCurrentIndex(2); },
         form->btn_Prin3,
         u"ghsxshzb.fr3"_s,
         {u"S商品销售情况"_s, u"销售数量"_s, u"80.00"_s},
         {u"毛利"_s, u"税额"_s}},
        {[&] { form->rLsb3->setChecked(true); },
         form->btn_Prin3,
         u"ghsxslsb.fr3"_s,
         {u"S商品销售流水表"_s, u"XS25030210001"_s, u"80.00"_s},
         {u"毛利"_s, u"备注"_s}},
    };
    for (const Case& c : cases) {
      c.show();
      // Emptied before each click, so a print that never reaches the preview fails here instead of
      // passing on the name left by the previous case.
      templateFile.clear();
      c.print->click();
      EXPECT_EQ(templateFile, c.templ);
      for (const QString& t : c.shown)
        EXPECT_TRUE(text.contains(t)) << c.templ.toStdString() << ": " << text.toStdString();
      for (const QString& t : c.left)
        EXPECT_FALSE(text.contains(t)) << c.templ.toStdString() << ": " << t.toStdString();
    }
  });
}

TEST_F(WlzwGhsTest, SupplyAndSalesTabsWithTheGoodsKeyOfTheAdvancedSearch) {
  addGoods(u"G1"_s, u"6901"_s, 1);
  addGoods(u"G2"_s, u"6902"_s, 1);
  execSql(u"update jxc_goods set ghs_sn = '100001'"_s);
  // For supplier 100001 this makes G1 10 - 2 = 8 and G2 5. The 7 of G2 came from supplier 100002
  // and must not be counted.
  ledgerLine(u"cj"_s, u"CJ25030210001"_s, u"G1"_s, 10, 100, 0);
  ledgerLine(u"ct"_s, u"CT25030210001"_s, u"G1"_s, -2, -20, 0);
  ledgerLine(u"cj"_s, u"CJ25030210002"_s, u"G2"_s, 5, 50, 0);
  ledgerLine(u"cj"_s, u"CJ25030210003"_s, u"G2"_s, 7, 70, 0, u"100002"_s);
  ledgerLine(u"xs"_s, u"XS25030210001"_s, u"G1"_s, 4, 80, 20);
  // A sale with profit but no amount would divide by zero in the margin, which must show 0. G1
  // gives 20 / 80, shown as 25.
  ledgerLine(u"xs"_s, u"XS25030210002"_s, u"G2"_s, 1, 0, 3);

  inAccounts([&](TF_WlzwGhs* form) {
    form->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form->tGhs2->text(), u"S"_s) << "the default supplier";
    EXPECT_EQ(column(form->cxGridGh, u"g_sn"_s), (QStringList{u"G1"_s, u"G2"_s}));
    EXPECT_EQ(column(form->cxGridGh, u"sl"_s), (QStringList{u"8"_s, u"5"_s}));

    // The dialog is fetched before the click so that the handler can reach its fields. It shows
    // the period and supplier of the tab and adds just the goods key.
    TF_WlzwGhs_GhsGh* dialog = F_WlzwGhs_GhsGh();
    runner.expect([dialog](QDialog&) {
      EXPECT_EQ(dialog->lblDate->text(), u"2025-03-01 至 2025-03-04"_s);
      EXPECT_EQ(dialog->lblParty->text(), u"S"_s);
      QTest::keyClicks(dialog->tGoods, u"G2"_s);
      QTest::keyClick(dialog, Qt::Key_F5);
    });
    form->btnGjcx2->click();
    EXPECT_EQ(column(form->cxGridGh, u"g_sn"_s), QStringList{u"G2"_s});
    // The line list obeys the same goods key as the summary, and the supplier still applies:
    // CJ25030210003 is also G2 but belongs to 100002.
    form->rLsb2->setChecked(true);
    EXPECT_EQ(column(form->cxGridGhLs, u"gl_djh"_s), QStringList{u"CJ25030210002"_s});

    // The goods key outlives closing and reopening, until the third tab is entered.
  });
  inAccounts([&](TF_WlzwGhs* form) {
    form->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(column(form->cxGridGh, u"g_sn"_s), QStringList{u"G2"_s});
    // Entering the sales tab drops the goods key, so G1 is back beside G2.
    form->PageControl1->setCurrentIndex(2);
    EXPECT_TRUE(form->goodsKey().isEmpty());
    EXPECT_EQ(column(form->cxGridXs, u"g_sn"_s), (QStringList{u"G1"_s, u"G2"_s}));
    EXPECT_EQ(column(form->cxGridXs, u"lrl"_s), (QStringList{u"25"_s, u"0"_s})) << "no amount, no margin";

    // Unlike the document table, where an empty box means every supplier, the sales tab refuses to
    // search without one.
    form->tGhs3->clear();
    prompts.expectMessage(u"请选择供货商！"_s);
    form->btnSearch3->click();
    prompts.verifyDone();
  });
}

}  // namespace
