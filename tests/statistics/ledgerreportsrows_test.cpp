// The daily and monthly in and out reports and the business analysis on the generated report
// shop keep the rows they showed, beyond what every statistic's check drives: the ledger made
// rougher first (parties renamed on some rows and missing on others, several rows of one
// document date, goods and party, remarks on the goods and the rows), then each report as the
// operator narrows it (a party picked, a goods text, a later row chosen for the rows behind it,
// an operator bound to one warehouse) and the analysis of each warehouse.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "queries/partypicker.h"
#include "statistics/rbyb.h"
#include "statistics/yyfx.h"
#include "tests/support/reportshop.h"

using namespace Qt::StringLiterals;

namespace {

using Tab = statistics::InOutReport::Tab;

class LedgerReportsRowsTest : public ReportShopTest {
 protected:
  void SetUp() override {
    ReportShopTest::SetUp();
    qdb::Transaction t(F_DataModule->ADOConn);
    // A second row of the same document date, goods and party for some rows.
    execSql(
        u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, dw_name, gl_dj, gl_cbj, gl_zcb, gl_sl, "
        "gl_dzl, gl_zje, gl_je, gl_taxje, gl_lr, ck_sn, ck_name, ghs_sn, ghs_name) select gl_flag, gl_djh || 'B', "
        "gl_kdrq, g_sn, g_name, dw_name, gl_dj, gl_cbj, gl_zcb, 1, gl_dzl, gl_dj, gl_dj, 0.1, gl_lr, ck_sn, ck_name, "
        "ghs_sn, ghs_name from jxc_goodslist where gl_flag in ('cj', 'xs') and id % 13 = 0 order by id"_s);
    // The same party under its former name, and rows without a party.
    execSql(u"update jxc_goodslist set ghs_name = ghs_name || '旧' where gl_flag in ('cj', 'xs') and id % 7 = 0"_s);
    execSql(
        u"update jxc_goodslist set ghs_sn = null, ghs_name = null where gl_flag in ('cj', 'ct', 'xs', 'xt') and "
        "id % 29 = 0"_s);
    execSql(u"update jxc_goodslist set gl_note = '备注' || (id % 3) where id % 5 = 0"_s);
    execSql(u"update jxc_goods set g_bz = '商品备注' || substr(g_sn, 8, 1) where substr(g_sn, 8, 1) in ('3', '7')"_s);
    t.commit();
  }
  void TearDown() override {
    csCgyh.clear();
    ReportShopTest::TearDown();
  }

  static void period(QDateEdit* from, QDateEdit* to, bool year) {
    from->setDate(year ? yearStart() : monthStart());
    to->setDate(lastDay());
  }
  static void months(const queries::MonthPicker& m, bool year) {
    const QDate first = year ? yearStart() : monthStart();
    m.fromYear->setValue(first.year());
    m.fromMonth->setValue(first.month());
    m.toYear->setValue(lastDay().year());
    m.toMonth->setValue(lastDay().month());
  }
  static QString viewName(const QString& side, Tab tab, bool year) {
    return side + (tab == Tab::Daily ? u" days"_s : u" months"_s) + (year ? u" year"_s : u" month"_s);
  }
  // The tab searched over the period, its rows and those behind its row in the middle.
  static void searchAndCheck(statistics::InOutReport& f, Tab tab, bool year, const QString& view) {
    f.cxPage->setCurrentIndex(tab);
    period(f.tdate1, f.tdate2, year);
    months(f.months, year);
    FormDriver::press(f, Qt::Key_F2);
    qui::DataGrid& summary = *f.tabs[tab].summary;
    check(view, summary);
    if (summary.recordCount() > 2) FormDriver::clickRow(summary, summary.recordCount() / 2);
    check(view + u" detail"_s, *f.tabs[tab].detail);
  }
  static void check(const QString& view, const qui::DataGrid& grid) { expectRows(view, grid, kShown.value(view)); }
  static void checkText(const QString& view, const QString& text) { expectText(view, text, kShown.value(view)); }
  static QString figuresOf(const TF_Yyfx& f) {
    QStringList figures;
    for (auto it = f.figures.cbegin(); it != f.figures.cend(); ++it) figures << it.key() + u"="_s + it.value()->text();
    return figures.join(u'\n');
  }

  static const QHash<QString, Shown> kShown;
};

// What each view showed before the statements were made cheaper (on the file: the server
// listed the rows without a party last, after the others of their date and goods).
const QHash<QString, ReportShopTest::Shown> LedgerReportsRowsTest::kShown = {
    {u"inbound days month"_s, {62, "196da2816d8d55d2"}},
    {u"inbound days month detail"_s, {2, "d81f71a9d4e98a9f"}},
    {u"inbound months month"_s, {62, "18b147a91107160d"}},
    {u"inbound months month detail"_s, {1, "35288a6ebd02fc51"}},
    {u"inbound days year"_s, {563, "6297d9fbaf960c98"}},
    {u"inbound days year detail"_s, {1, "ce10b7fe2c1dc9c0"}},
    {u"inbound months year"_s, {563, "8e5503f2a221a7e4"}},
    {u"inbound months year detail"_s, {2, "8e7022ed5b788c0d"}},
    {u"inbound days year narrowed"_s, {4, "4738f94a64e05049"}},
    {u"inbound days year narrowed detail"_s, {2, "57814e7ce998dad5"}},
    {u"inbound months year narrowed"_s, {4, "6bfc522a95e58302"}},
    {u"inbound months year narrowed detail"_s, {2, "57814e7ce998dad5"}},
    {u"outbound days month"_s, {46, "5d14e9968beceedf"}},
    {u"outbound days month detail"_s, {1, "1561afc12634eff8"}},
    {u"outbound months month"_s, {46, "0a3412ff0df4144f"}},
    {u"outbound months month detail"_s, {2, "35293c097d9692b9"}},
    {u"outbound days year"_s, {590, "9fa92f481dada1d7"}},
    {u"outbound days year detail"_s, {1, "02e7ca291b632ac3"}},
    {u"outbound months year"_s, {589, "43006dad19a58adb"}},
    {u"outbound months year detail"_s, {1, "bb8f081a5e4eb677"}},
    {u"outbound days year narrowed"_s, {5, "be50a33e99c894b4"}},
    {u"outbound days year narrowed detail"_s, {1, "4b1c36f4febe3a2b"}},
    {u"outbound months year narrowed"_s, {5, "b3d28d434e7455b0"}},
    {u"outbound months year narrowed detail"_s, {1, "4b1c36f4febe3a2b"}},
    {u"bound inbound days year"_s, {177, "9a41010e6e5c6553"}},
    {u"bound inbound days year detail"_s, {1, "b518984278b6d98d"}},
    {u"bound inbound months year"_s, {177, "db4ed1caa6df6f1a"}},
    {u"bound inbound months year detail"_s, {1, "d4f01d2ce53aeba2"}},
    {u"bound outbound days year"_s, {192, "148494101ab33c14"}},
    {u"bound outbound days year detail"_s, {1, "58ffd9e359f0b5f0"}},
    {u"bound outbound months year"_s, {192, "b44b649de4e58541"}},
    {u"bound outbound months year detail"_s, {1, "7b62e39dee357b7b"}},
    {u"analysis 0 month"_s, {0, "116bb99c982695fe"}},
    {u"analysis 0 year"_s, {0, "12a92bff65e0d881"}},
    {u"analysis 1 month"_s, {0, "3b69071692513226"}},
    {u"analysis 1 year"_s, {0, "ea88a8ab5f7b16a9"}},
    {u"analysis 2 month"_s, {0, "472ea1b296b64b26"}},
    {u"analysis 2 year"_s, {0, "4626b6eadd4eda45"}},
    {u"analysis 3 month"_s, {0, "7f155d72b1ff78ee"}},
    {u"analysis 3 year"_s, {0, "8376854f660b70f9"}},
    {u"analysis days year"_s, {366, "0b92f890f3754b42"}},
    {u"analysis months year"_s, {12, "6f7c3a30c692abb5"}},
};

// Every side and tab over the month and the year; then the party picked in its box (the first
// the typed text finds) with a goods text.
TEST_F(LedgerReportsRowsTest, InOutReportsWholeAndNarrowed) {
  const auto report = [](statistics::InOutReport& f, const QString& side, const QString& party) {
    for (const bool year : {false, true})
      for (const Tab tab : {Tab::Daily, Tab::Monthly}) searchAndCheck(f, tab, year, viewName(side, tab, year));
    for (const Tab tab : {Tab::Daily, Tab::Monthly}) {
      f.cxPage->setCurrentIndex(tab);
      statistics::InOutReport::TabWidgets& w = f.tabs[tab];
      ASSERT_TRUE(FormDriver::focusOn(*w.party));
      FormDriver::type(f, party);
      ASSERT_TRUE(w.picker->isVisible());
      FormDriver::press(f, Qt::Key_F5);
      w.goods->setText(u"弯头"_s);
      searchAndCheck(f, tab, true, viewName(side, tab, true) + u" narrowed"_s);
    }
  };
  drive.command<TF_Rkrbyb>(u"rkrbyb"_s, [&](TF_Rkrbyb& f) { report(f, u"inbound"_s, u"供货商3"_s); });
  drive.command<TF_Ckrbyb>(u"ckrbyb"_s, [&](TF_Ckrbyb& f) { report(f, u"outbound"_s, u"客户4"_s); });
}

// An operator bound to one warehouse sees its rows only.
TEST_F(LedgerReportsRowsTest, InOutReportsOfABoundOperator) {
  execSql(u"update jxc_ckxx set ck_asn = '200,' where ck_sn = '100002'"_s);
  execSql(u"insert into jxc_role (r_sn, r_name, [tjgl]) values ('200', '店员', :r)"_s, {{u"r"_s, QString(64, u'1')}});
  csCgyh = u"1"_s;
  loginAs(u"200"_s, u"clerk"_s, u"200"_s);
  drive.command<TF_Rkrbyb>(u"rkrbyb"_s, [](TF_Rkrbyb& f) {
    for (const Tab tab : {Tab::Daily, Tab::Monthly}) searchAndCheck(f, tab, true, viewName(u"bound inbound"_s, tab, true));
  });
  drive.command<TF_Ckrbyb>(u"ckrbyb"_s, [](TF_Ckrbyb& f) {
    for (const Tab tab : {Tab::Daily, Tab::Monthly})
      searchAndCheck(f, tab, true, viewName(u"bound outbound"_s, tab, true));
  });
}

// The analysis of every warehouse and of each one, over the month and the year.
TEST_F(LedgerReportsRowsTest, AnalysisOfEachWarehouse) {
  drive.command<TF_Yyfx>(u"yyfx"_s, [](TF_Yyfx& f) {
    for (int ck = 0; ck < f.comCk->count(); ++ck) {
      f.comCk->setCurrentIndex(ck);
      for (const bool year : {false, true}) {
        period(f.tdate11, f.tdate12, year);
        FormDriver::press(f, Qt::Key_F2);
        checkText(u"analysis %1 %2"_s.arg(ck).arg(year ? u"year"_s : u"month"_s), figuresOf(f));
      }
    }
    f.cxPage->setCurrentIndex(TF_Yyfx::DailyPage);
    period(f.tdate21, f.tdate22, true);
    FormDriver::press(f, Qt::Key_F2);
    check(u"analysis days year"_s, *f.cxGrid1);
    f.cxPage->setCurrentIndex(TF_Yyfx::MonthlyPage);
    months(f.months, true);
    FormDriver::press(f, Qt::Key_F2);
    check(u"analysis months year"_s, *f.cxGrid2);
  });
}

}  // namespace
