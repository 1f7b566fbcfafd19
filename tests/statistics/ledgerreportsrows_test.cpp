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
    // Parties whose names differ in the case of their letters, on one day and goods.
    for (const auto& [sn, name] :
         {std::pair{"200001", "Ab商行"}, std::pair{"200002", "aC商行"}, std::pair{"200003", "AD商行"}})
      execSql(
          u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, gl_sl, gl_je, gl_zje, gl_zcb, gl_lr, "
          "ck_sn, ghs_sn, ghs_name) select k.flag, 'CASE' || :sn, '2024-12-31', g_sn, g_name, 1, 1, 1, 0.5, 0.5, "
          "'100001', :sn, :name from jxc_goods, (select 'cj' as flag union all select 'xs') k where g_sn = "
          "(select min(g_sn) from jxc_goods where g_sn <> '00000000')"_s,
          {{u"sn"_s, QString::fromLatin1(sn)}, {u"name"_s, QString::fromUtf8(name)}});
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
    {u"inbound days month"_s, {65, "33c911e189a8c1de"}},
    {u"inbound days month detail"_s, {1, "e2a73c86a276de8f"}},
    {u"inbound months month"_s, {65, "5daccd12894e84e3"}},
    {u"inbound months month detail"_s, {1, "d962a4c27c0b35df"}},
    {u"inbound days year"_s, {566, "162841551291cb6a"}},
    {u"inbound days year detail"_s, {1, "9d707505020265db"}},
    {u"inbound months year"_s, {566, "92149470a3c0b089"}},
    {u"inbound months year detail"_s, {1, "a0822e7a23fca4d9"}},
    {u"inbound days year narrowed"_s, {4, "4738f94a64e05049"}},
    {u"inbound days year narrowed detail"_s, {2, "57814e7ce998dad5"}},
    {u"inbound months year narrowed"_s, {4, "6bfc522a95e58302"}},
    {u"inbound months year narrowed detail"_s, {2, "57814e7ce998dad5"}},
    {u"outbound days month"_s, {49, "971d9c1a4aaab185"}},
    {u"outbound days month detail"_s, {2, "7d3e445db09b3fd3"}},
    {u"outbound months month"_s, {49, "0c60e37b0969e958"}},
    {u"outbound months month detail"_s, {2, "7d3e445db09b3fd3"}},
    {u"outbound days year"_s, {593, "7806023e853fac95"}},
    {u"outbound days year detail"_s, {2, "f5d4478d040efd07"}},
    {u"outbound months year"_s, {592, "830147f844e771e5"}},
    {u"outbound months year detail"_s, {1, "0301578ede8cb095"}},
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
    {u"analysis 0 month"_s, {0, "446b2c055b572210"}},
    {u"analysis 0 year"_s, {0, "b2486dcb483744a1"}},
    {u"analysis 1 month"_s, {0, "b2ac8fe16906b4cc"}},
    {u"analysis 1 year"_s, {0, "0e9225b71fc83c5d"}},
    {u"analysis 2 month"_s, {0, "472ea1b296b64b26"}},
    {u"analysis 2 year"_s, {0, "4626b6eadd4eda45"}},
    {u"analysis 3 month"_s, {0, "7f155d72b1ff78ee"}},
    {u"analysis 3 year"_s, {0, "8376854f660b70f9"}},
    {u"analysis days year"_s, {366, "ade915e153e584af"}},
    {u"analysis months year"_s, {12, "b46fde7311a7de5c"}},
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
    for (const Tab tab : {Tab::Daily, Tab::Monthly})
      searchAndCheck(f, tab, true, viewName(u"bound inbound"_s, tab, true));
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
