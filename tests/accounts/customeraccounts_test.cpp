// The customer accounts form over a small shop whose sums are worked out by hand: a sale of
// 32 due and a return of 8 posted by the engine leave customer C owing 24, and the statement
// lists both documents with the running balances 32 and 24; a customer handed over by name is
// the one listed; the analysis chart's bars are the sums its table shows; the lost-customer
// analysis keeps its scratch rows to its own workstation session and removes them on close.
#include <gtest/gtest.h>

#include <QHeaderView>

#include <QApplication>

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "accounts/customeraccounts.h"
#include "accounts/docpaymentdialog.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postsale.h"
#include "core/sysparams.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "tests/accounts/accountsshop.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

// Trades one goods, G1, at 8 a unit with a cost of 5, so that the expected sums can be worked out
// by hand. Documents are written as plain rows and then posted by postSale or postSaleReturn; the
// tests open the form through its command and compare the grids, the printed text and the charts
// with those sums.
class WlzwKhTest : public AccountsShopTest {
 protected:
  void SetUp() override {
    AccountsShopTest::SetUp();
    // The price of 5 matches the unit cost that sale and saleReturn write into their lines.
    addGoods(u"G1"_s, u"6901"_s, 5);
    QDir().mkpath(programDir() + u"/report"_s);
    // The two statement templates are copied from beside the test program, for the tests that
    // print. QFile::copy does not overwrite, so a file already there stays.
    for (const char* templ : {"khdzd.fr3", "khdzmxb.fr3"})
      QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(templ),
                  programDir() + u"/report/"_s + QString::fromLatin1(templ));
  }
  void TearDown() override {
    // The hooks capture local variables of a test by reference; one left set would point to
    // variables that no longer exist.
    qreport::setPreviewHook({});
    AccountsShopTest::TearDown();
  }

  // The name doubles as the short code, and the contact is built from it: 丁 gets "丁联系人", a text
  // that can be looked for in a printed statement.
  static void customer(const QString& sn, const QString& name, const QString& type, const QString& region) {
    execSql(
        u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_forbid, ck_sn, kt_sn, z_name, kh_lxr) "
        "values (:sn, :name, :name, 0, '-1', :kt, :z, :lxr)"_s,
        {{u"sn"_s, sn}, {u"name"_s, name}, {u"kt"_s, type}, {u"z"_s, region}, {u"lxr"_s, name + u"联系人"_s}});
  }
  // An audited sale of qty × 8 on account (nothing paid), posted by the engine.
  static void sale(const QString& no, const QString& kh, const QString& date, double qty) {
    // The due amount is qty × 8 and the other amounts are 0, so the whole sum stays owed: a
    // quantity of 4 leaves 32.
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, ls_yhje, ls_hkje, u_sn, ls_note, "
        "a_name, ls_fpje, ls_fpno, ls_yf, ls_bzf, ls_yffs, ls_status, ls_jsfs, ls_kmmc, gl_djh2) values (:no, :kh, "
        "'100001', :d, :due, 0, 0, 0, '100001', '', 'admin', 0, '', 0, 0, '', 1, 1, '现金', '')"_s,
        {{u"no"_s, no}, {u"kh"_s, kh}, {u"d"_s, date}, {u"due"_s, qty * 8}});
    // The line has to agree with the header above: for a quantity of 4 its amounts are 4 × 8 = 32
    // and its total cost is 4 × 5 = 20.
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
        "ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, 'G1', :q, 8, :t, :t, 0, 8, 0, :q, 0, 1, "
        "8, 5, :c, '', 'admin')"_s,
        {{u"no"_s, no}, {u"q"_s, qty}, {u"t"_s, qty * 8}, {u"c"_s, qty * 5}});
    // Posting gets the document number alone, so the header and the line must both be written by
    // now.
    postSale(no);
  }
  // An audited customer return of qty × 8, nothing refunded, posted by the engine.
  static void saleReturn(const QString& no, const QString& kh, const QString& date, double qty) {
    // The header's due amount is negative while the line's quantity and amounts are positive: 1
    // returned gives -8 here and 8 in the line.
    execSql(
        u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, th_hkje, u_sn, th_note, a_name, "
        "th_fpje, th_fpno, th_status, th_jsfs, th_kmmc) values (:no, :kh, '100001', :d, :due, 0, 0, '100001', '', "
        "'admin', 0, '', 1, 1, '现金')"_s,
        {{u"no"_s, no}, {u"kh"_s, kh}, {u"d"_s, date}, {u"due"_s, -qty * 8}});
    execSql(
        u"insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_tax, th_taxdj, th_taxje, th_dzl, "
        "th_lsj, th_cbj, th_zcb, a_name) values (:no, 'G1', :q, 8, :t, :t, 0, 8, 0, 1, 8, 5, :c, 'admin')"_s,
        {{u"no"_s, no}, {u"q"_s, qty}, {u"t"_s, qty * 8}, {u"c"_s, qty * 5}});
    postSaleReturn(no);
  }

  // Opens the form through its command and runs the body on it. Code after the call sees the state
  // the closed form leaves, which the scratch row test depends on.
  void inAccounts(const std::function<void(TF_WlzwKh&)>& body) { drive.command<TF_WlzwKh>(u"wlzwKh"_s, body); }
  // Reads the grid's query and not its painted cells, so numbers come without fixed decimals: "32"
  // here, where sumText gives "24.00". A missing or closed query yields an empty list, and the
  // comparison fails instead of crashing.
  static QStringList column(const qui::DataGrid* grid, const QString& name) {
    QStringList values;
    const qdb::Query* q = grid->query();
    for (int row = 0; q && q->isOpen() && row < q->recordCount(); ++row) values << q->value(row, name).toString();
    return values;
  }
  // Counts by operator and by session together, since one operator may have rows from two
  // workstations.
  static int scratchRows(const QString& session) {
    return queryValue(u"select count(*) from jxc_tempspxf where a_name = :op and ts_note = :s"_s,
                      {{u"op"_s, curOperatorName}, {u"s"_s, session}})
        .toInt();
  }
};

// Follows one customer from the typed key to the printed statement: a sale of 4 × 8 = 32 and a
// return of 1 × 8 = 8 leave 24.
TEST_F(WlzwKhTest, SaleAndReturnLeaveTheBalanceAndTheStatementsRunningBalances) {
  sale(u"XS25030210001"_s, u"100001"_s, u"2025-03-02"_s, 4);
  saleReturn(u"XT25030310001"_s, u"100001"_s, u"2025-03-03"_s, 1);
  inAccounts([&](TF_WlzwKh& form) {
    EXPECT_EQ(form.windowTitle(), u"往来账务(客户)"_s);
    form.tParty->setFocus();
    // Typing a key brings up the panel of matching customers, and F5 takes the customer from it.
    QTest::keyClicks(form.tParty, u"C"_s);
    ASSERT_TRUE(form.RzPanel->isVisible());
    QTest::keyClick(form.tParty, Qt::Key_F5);
    EXPECT_EQ(passCustomerSn, u"100001"_s);
    EXPECT_EQ(column(form.cxGridDj, u"djh"_s), (QStringList{u"XS25030210001"_s, u"XT25030310001"_s}));
    EXPECT_EQ(column(form.cxGridDj, u"wfje"_s), (QStringList{u"32"_s, u"-8"_s}));
    // The running balance adds up the amounts of the column before, row by row: 32, then 32 - 8 =
    // 24.
    EXPECT_EQ(column(form.cxGridDj, u"ljje"_s), (QStringList{u"32"_s, u"24"_s}));
    EXPECT_EQ(column(form.cxGridDj, u"fktype"_s), (QStringList{u"商品销售付款"_s, u"销售退货支出"_s}));
    EXPECT_EQ(form.cxGridDj->sumText(u"wfje"_s), u"24.00"_s);
    // The balance worked out apart from the grid, up to the fixed clock's day, has to equal the
    // last running balance.
    EXPECT_EQ(accounts::statementBalance(form.side(), u"100001"_s, u"2025-03-04"_s), u"24"_s);

    // The return's lines show positive.
    form.cxGridDj->setFocus();
    // One step down makes the return the current document, and both the label and the line grid
    // have to follow it.
    QTest::keyClick(form.cxGridDj, Qt::Key_Down);
    EXPECT_TRUE(form.lblDjInfo->text().startsWith(u"XT25030310001 C  入货仓库：W1"_s));
    EXPECT_EQ(column(form.cxGridMx, u"sl"_s), QStringList{u"1"_s});

    QTemporaryDir out;
    QString text;
    // The hook stands in for the preview and must be set before the click. It writes the report to
    // a PDF and keeps the text in a variable outside, because the checks come after the hook has
    // returned.
    qreport::setPreviewHook([&](const qreport::Report& report) {
      EXPECT_EQ(QFileInfo(report.fileName()).fileName(), u"khdzd.fr3"_s);
      report.exportPdf(out.filePath(u"khdzd.pdf"_s));
      text = pdfText(out.filePath(u"khdzd.pdf"_s));
      keepPdf(out.filePath(u"khdzd.pdf"_s), u"khdzd.pdf"_s);
      return 0;
    });
    form.btn_Prin->click();
    EXPECT_TRUE(text.contains(u"C客户对账单"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"XS25030210001"_s) && text.contains(u"XT25030310001"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"32.00"_s) && text.contains(u"-8.00"_s)) << text.toStdString();
    EXPECT_GE(text.count(u"24.00"_s), 3) << "the running balance, the sum owed and the closing balance";
  });
}

// On a 1024-pixel screen the form fits, its number box holds a whole document number, and the
// customer stands beside the number with the list's count under it.
TEST_F(WlzwKhTest, TheFirstTabFitsASmallScreenWithTheNumberAndCustomerInView) {
  sale(u"XS25030210001"_s, u"100001"_s, u"2025-03-02"_s, 4);
  inAccounts([&](TF_WlzwKh& form) {
    // This leaves 24 pixels of a 1024-pixel screen to spare.
    EXPECT_LE(form.minimumSizeHint().width(), 1000);
    form.resize(1000, 700);
    // The layout follows the new size once its events are handled; a width read before that could
    // still be the old one.
    QApplication::processEvents();
    // The text is measured in the box's own font, with 8 pixels added as room around it.
    EXPECT_GE(form.tDjh->width(), form.tDjh->fontMetrics().horizontalAdvance(u"XS25030210001"_s) + 8);
    const qui::DataGrid& list = *form.cxGridDj;
    const QHeaderView& header = *list.horizontalHeader();
    // Visual positions are compared because header sections can stand in another order than the
    // columns' own numbers.
    EXPECT_EQ(header.visualIndex(list.columnOf(u"kh_name"_s)), header.visualIndex(list.columnOf(u"djh"_s)) + 1);
    EXPECT_EQ(list.footerCountColumn(), list.columnOf(u"kh_name"_s));
  });
}

// The two hand-overs disagree on purpose: the name in passValue has to win over the number in
// passCustomerSn, and the form has to put the number right to 100002.
TEST_F(WlzwKhTest, CustomerHandedOverByNameIsTheOneListed) {
  customer(u"100002"_s, u"丁"_s, u"100001"_s, {});
  sale(u"XS25030210001"_s, u"100001"_s, u"2025-03-02"_s, 1);
  sale(u"XS25030210002"_s, u"100002"_s, u"2025-03-02"_s, 2);
  passCustomerSn = u"100001"_s;  // a stale hand-over of another customer
  passValue = u"丁"_s;
  inAccounts([&](TF_WlzwKh& form) {
    EXPECT_EQ(form.tParty->text(), u"丁"_s);
    EXPECT_EQ(passCustomerSn, u"100002"_s);
    EXPECT_EQ(column(form.cxGridDj, u"djh"_s), QStringList{u"XS25030210002"_s});
    // The name is used up by the opening, so it cannot steer a later one.
    EXPECT_TRUE(passValue.isEmpty());

    // "查询全部客户" lists every customer and the statement is all customers' with the sum of
    // their balances (8 + 16).
    QTest::mouseClick(form.findChild<QToolButton*>(u"btnSeleParty"_s), Qt::LeftButton);
    ASSERT_TRUE(form.RzPanel->isVisible());
    QTest::mouseClick(form.chkAll, Qt::LeftButton);
    // Ticking the box is the choice itself: the panel closes without a further key.
    EXPECT_FALSE(form.RzPanel->isVisible());
    EXPECT_EQ(form.tParty->text(), u"全部客户"_s);
    EXPECT_EQ(column(form.cxGridDj, u"djh"_s).size(), 2);
    QString text;
    QTemporaryDir out;
    qreport::setPreviewHook([&](const qreport::Report& report) {
      report.exportPdf(out.filePath(u"all.pdf"_s));
      text = pdfText(out.filePath(u"all.pdf"_s));
      return 0;
    });
    form.btn_Prin->click();
    EXPECT_TRUE(text.contains(u"所有客户对账单"_s)) << text.toStdString();
    // 24.00 is the sum of 8 and 16; neither customer's own balance comes to it.
    EXPECT_GE(text.count(u"24.00"_s), 2) << text.toStdString();
  });
}

// "销售收款" on the current sale: the receipt dialog takes what it owes, and the list shows the
// amount received later and what is still owed; the freight summary takes no receipt.
TEST_F(WlzwKhTest, ReceiptOnTheCurrentSaleReloadsTheList) {
  // Both parameters are set before the form opens, and the end of the test clears them again.
  csZerocost = u"1"_s;
  csKddy = u"True"_s;
  sale(u"XS25030210001"_s, u"100001"_s, u"2025-03-02"_s, 4);
  inAccounts([&](TF_WlzwKh& form) {
    ASSERT_TRUE(form.btn_Fukuan->isVisible());
    // The expectation has to stand before the click, since the dialog is opened and answered
    // within it; the list is read directly afterwards.
    runner.expect<TF_Yskgl_Sk>([](TF_Yskgl_Sk& d) {
      EXPECT_EQ(d.gldjh->text(), u"XS25030210001"_s);
      EXPECT_DOUBLE_EQ(d.tje->value(), 32);
      // A part payment keeps the two amounts apart: 10 received leaves 32 - 10 = 22 owed, while a
      // full one would leave 0.
      d.tje->setValue(10);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    form.btn_Fukuan->click();
    EXPECT_EQ(column(form.cxGridDj, u"hkje"_s), QStringList{u"10"_s});
    EXPECT_EQ(column(form.cxGridDj, u"wfje"_s), QStringList{u"22"_s});

    QTest::mouseClick(form.rFyhzb, Qt::LeftButton);
    // In the freight summary the same button brings this message instead of the dialog, and
    // verifyDone checks that it came.
    prompts.expectMessage(u"收款只能在单据表进行！"_s);
    form.btn_Fukuan->click();
    prompts.verifyDone();
  });
  // AccountsShopTest::TearDown does not clear these two. A failed ASSERT in the body returns from
  // the lambda alone, so these lines are still reached.
  csZerocost.clear();
  csKddy.clear();
}

// Under warehouse binding a clerk of W1 sees the sales of W1 only, and so does the freight
// summary: its sums are of those sales alone.
TEST_F(WlzwKhTest, OperatorBoundToWarehousesSeesTheirDocumentsAndFreightOnly) {
  // Overrides the "0" that AccountsShopTest sets, and so switches the warehouse binding on.
  csCgyh = u"1"_s;
  csKddy = u"True"_s;
  sale(u"XS25030210001"_s, u"100001"_s, u"2025-03-02"_s, 4);
  sale(u"XS25030310001"_s, u"100001"_s, u"2025-03-03"_s, 9);
  execSql(u"update jxc_lsxsd set ls_yf = 12 where gl_djh = 'XS25030210001'"_s);
  // sale writes warehouse 100001, so this one is moved to 100002 after posting. Counted by
  // mistake, it would raise the freight from 12 to 42 and the quantity from 4 to 13.
  execSql(u"update jxc_lsxsd set ls_yf = 30, ck_sn = '100002' where gl_djh = 'XS25030310001'"_s);
  execSql(u"update jxc_ckxx set ck_asn = '100005,' where ck_sn = '100001'"_s);
  // The number 1000055 begins with the clerk's 100005, so a search that ignored the closing comma
  // would wrongly bind the clerk to this warehouse too.
  execSql(u"update jxc_ckxx set ck_asn = '1000055,' where ck_sn = '100002'"_s);
  // All 64 places of xsgl are granted, so what the clerk does not see is held back by the
  // warehouse binding and not by a lacking right of that group.
  execSql(u"insert into jxc_role (r_sn, xsgl) values ('100009', :all)"_s, {{u"all"_s, QString(64, u'1')}});
  loginAs(u"100005"_s, u"clerk"_s, u"100009"_s);
  inAccounts([&](TF_WlzwKh& form) {
    EXPECT_EQ(column(form.cxGridDj, u"djh"_s), QStringList{u"XS25030210001"_s});
    QTest::mouseClick(form.rFyhzb, Qt::LeftButton);
    EXPECT_EQ(column(form.cxGridFy, u"ls_yf"_s), QStringList{u"12"_s});
    EXPECT_EQ(column(form.cxGridFy, u"xfsl"_s), QStringList{u"4"_s});
  });
  csKddy.clear();
}

// The consumption tab for C: 10 bought in January and 3 returned in February net to 7, the
// goods' lines show both; each flow line's margin is its profit over its amount; the monthly
// chart has a bar per month of sales, latest first, each the month's sum.
TEST_F(WlzwKhTest, ConsumptionNetsReturnsAndItsMonthlyChartDrawsTheMonthsSums) {
  // The documents lie in three different months, so each date range below takes in a different set
  // of them.
  sale(u"XS25010510001"_s, u"100001"_s, u"2025-01-05"_s, 10);
  saleReturn(u"XT25020110001"_s, u"100001"_s, u"2025-02-01"_s, 3);
  sale(u"XS25030210001"_s, u"100001"_s, u"2025-03-02"_s, 2);
  inAccounts([&](TF_WlzwKh& form) {
    QTest::mouseClick(form.PageControl1->tabBar(), Qt::LeftButton, {},
                      form.PageControl1->tabBar()->tabRect(1).center());
    EXPECT_TRUE(form.cxGrid21->isVisible()) << "the goods above their lines";
    EXPECT_LT(form.cxGrid21->geometry().bottom(), form.goodsArea->geometry().top());
    EXPECT_EQ(column(form.cxGrid21, u"sl"_s), QStringList{u"2"_s}) << "this month's, of the default customer";
    form.tKhName2->setText(u"C"_s);
    form.tdate21->setDate(QDate(2025, 1, 1));
    form.tdate22->setDate(QDate(2025, 2, 28));
    // F2 searches again with the new name and dates. January and February give 10 - 3 = 7 units
    // and 7 × 8 = 56; the sale in March lies outside.
    QTest::keyClick(form.cxGrid21, Qt::Key_F2);
    EXPECT_EQ(column(form.cxGrid21, u"sl"_s), QStringList{u"7"_s});
    EXPECT_EQ(column(form.cxGrid21, u"zje"_s), QStringList{u"56"_s});
    EXPECT_EQ(column(form.cxGrid22, u"gl_sl"_s), (QStringList{u"10"_s, u"-3"_s}));

    QTest::mouseClick(form.rLsb, Qt::LeftButton);
    EXPECT_EQ(column(form.cxGrid23, u"gl_djh"_s), (QStringList{u"XS25010510001"_s, u"XT25020110001"_s}));
    // The margin is a percentage: 30 of 80 for the sale and -9 of -24 for the return both come to
    // 37.5.
    EXPECT_EQ(column(form.cxGrid23, u"lrl"_s), (QStringList{u"37.5"_s, u"37.5"_s})) << "profit 3 on 8 a unit";

    // The range now reaches into March. January stays at 10 × 8 = 80, as the return made in
    // February is not taken off it, and March has 2 × 8 = 16.
    form.tdate22->setDate(QDate(2025, 3, 4));
    QTest::mouseClick(form.rTjt, Qt::LeftButton);
    const qdb::Query& months = F_DataModule->Q_ChartXS2;
    QStringList monthNames, sums;
    for (int row = 0; row < months.recordCount(); ++row) {
      monthNames << months.value(row, u"kdrq"_s).toString();
      sums << months.value(row, u"xsje"_s).toString();
    }
    EXPECT_EQ(monthNames, (QStringList{u"2025-03"_s, u"2025-01"_s})) << "the return's month sold nothing";
    EXPECT_EQ(sums, (QStringList{u"16"_s, u"80"_s}));
    auto* bars = qobject_cast<QStackedBarSeries*>(form.DBChart_Tjh->chart()->series().value(0));
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->count(), monthNames.size());
    // Each month is a bar set of its own with its value at its own position, so set i is read at
    // index i.
    for (int i = 0; i < monthNames.size(); ++i) {
      EXPECT_EQ(bars->barSets()[i]->label(), monthNames[i]);
      EXPECT_DOUBLE_EQ(bars->barSets()[i]->at(i), sums[i].toDouble());
    }

    form.tKhName2->clear();
    // With the customer's name emptied, the search has to ask for one.
    prompts.expectMessage(u"请选择客户！"_s);
    form.btn_Search1->click();
    prompts.verifyDone();
  });
}

// The detail statement of the customer listed by name carries that customer's contacts, not
// those of a customer chosen earlier.
TEST_F(WlzwKhTest, DetailStatementCarriesTheListedCustomersContacts) {
  customer(u"100002"_s, u"丁"_s, u"100001"_s, {});
  // C gets a contact as well, so that the wrong customer's contact would show up in the printed
  // text.
  execSql(u"update jxc_khxx set kh_lxr = 'C联系人' where kh_sn = '100001'"_s);
  sale(u"XS25030210001"_s, u"100002"_s, u"2025-03-02"_s, 2);
  // The global still names C while the box below names 丁; a report that took its contacts by this
  // number would print those of C.
  passCustomerSn = u"100001"_s;
  inAccounts([&](TF_WlzwKh& form) {
    QTest::mouseClick(form.PageControl1->tabBar(), Qt::LeftButton, {},
                      form.PageControl1->tabBar()->tabRect(1).center());
    form.tKhName2->setText(u"丁"_s);
    QTest::mouseClick(form.rLsb, Qt::LeftButton);
    // The listing must be right before it is printed, so a failure here ends the body.
    ASSERT_EQ(column(form.cxGrid23, u"gl_djh"_s), QStringList{u"XS25030210001"_s});
    QTemporaryDir out;
    QString text;
    qreport::setPreviewHook([&](const qreport::Report& report) {
      EXPECT_EQ(QFileInfo(report.fileName()).fileName(), u"khdzmxb.fr3"_s);
      report.exportPdf(out.filePath(u"khdzmxb.pdf"_s));
      text = pdfText(out.filePath(u"khdzmxb.pdf"_s));
      return 0;
    });
    form.btn_Prin1->click();
    EXPECT_TRUE(text.contains(u"丁联系人"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"C联系人"_s)) << text.toStdString();
  });
}

// Two customers of different types make two groups: 24 for C after the return, and 40 for 丁.
TEST_F(WlzwKhTest, AnalysisChartBarsAreTheTablesSums) {
  execSql(u"insert into jxc_khtype (kt_sn, kt_name, kt_default) values ('100002', '批发', 0)"_s);
  customer(u"100002"_s, u"丁"_s, u"100002"_s, u"东区"_s);
  sale(u"XS25030210001"_s, u"100001"_s, u"2025-03-02"_s, 4);
  saleReturn(u"XT25030310001"_s, u"100001"_s, u"2025-03-03"_s, 1);
  sale(u"XS25030310002"_s, u"100002"_s, u"2025-03-03"_s, 5);
  inAccounts([&](TF_WlzwKh& form) {
    QTest::mouseClick(form.PageControl1->tabBar(), Qt::LeftButton, {},
                      form.PageControl1->tabBar()->tabRect(2).center());
    const qui::DataGrid* grid = form.types.groups;
    ASSERT_EQ(column(grid, u"xsje"_s).size(), 2);
    EXPECT_EQ(form.types.groups->sumText(u"xsje"_s), u"64.00"_s) << "32 - 8 + 40";
    QTest::mouseClick(form.types.chart, Qt::LeftButton);
    ASSERT_EQ(form.types.stack->currentWidget(), form.types.chartView);
    auto* bars = qobject_cast<QStackedBarSeries*>(form.types.chartView->chart()->series().value(0));
    ASSERT_TRUE(bars);
    const QStringList names = column(grid, u"khtype"_s);
    const QStringList sums = column(grid, u"xsje"_s);
    ASSERT_EQ(bars->count(), names.size());
    // Bars and table rows are compared pair by pair, so the test holds whichever group comes
    // first.
    for (int i = 0; i < names.size(); ++i) {
      EXPECT_EQ(bars->barSets()[i]->label(), names[i]);
      EXPECT_DOUBLE_EQ(bars->barSets()[i]->at(i), sums[i].toDouble()) << names[i].toStdString();
    }
    // The loop shows that chart and table agree; this checks the sums themselves, which could
    // otherwise be wrong in both.
    EXPECT_TRUE(sums.contains(u"24"_s) && sums.contains(u"40"_s)) << "C: 32 - 8; 丁: 40";
  });
}

// The two sales lie on either side of the limit of 60 days: 丁, at 61 days, counts as lost and 戊,
// at exactly 60, does not. C has no sale at all and is not listed either.
TEST_F(WlzwKhTest, LostCustomersKeepTheirScratchRowsToTheirOwnSession) {
  customer(u"100002"_s, u"丁"_s, u"100001"_s, {});
  customer(u"100003"_s, u"戊"_s, u"100001"_s, {});
  sale(u"XS25010210001"_s, u"100002"_s, u"2025-01-02"_s, 1);  // 61 days before 2025-03-04
  sale(u"XS25010310001"_s, u"100003"_s, u"2025-01-03"_s, 2);  // 60 days
  // The same operator's rows of another workstation.
  execSql(
      u"insert into jxc_tempspxf (ghs_sn, a_name, g_sn, ts_note) values ('100009', :op, '2024-01-01', "
      "'lost:other')"_s,
      {{u"op"_s, curOperatorName}});
  // Taken before the form opens, so that the same session can be counted again after it has
  // closed.
  const QString mine = accounts::workstationSession();
  inAccounts([&](TF_WlzwKh& form) {
    form.PageControl1->setCurrentIndex(2);
    QTest::mouseClick(form.cxPage6->tabBar(), Qt::LeftButton, {}, form.cxPage6->tabBar()->tabRect(2).center());
    EXPECT_EQ(form.tlsts->value(), 60);
    EXPECT_EQ(column(form.cxGrid631, u"kh_name"_s), QStringList{u"丁"_s});
    EXPECT_EQ(column(form.cxGrid631, u"xsje"_s), QStringList{u"8"_s});
    EXPECT_EQ(form.lMsg->text(), u"客户：丁 历史消费清单"_s);
    // One customer is lost, so the form writes one row under its own session; the other
    // workstation's row has the same operator and must be neither counted in nor touched.
    EXPECT_EQ(scratchRows(mine), 1);
    EXPECT_EQ(scratchRows(u"lost:other"_s), 1);
  });
  EXPECT_EQ(scratchRows(mine), 0) << "closing removes the session's rows";
  EXPECT_EQ(scratchRows(u"lost:other"_s), 1) << "another workstation's rows stay";
}

}  // namespace
