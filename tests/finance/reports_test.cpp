// The financial reports as the owner reads them: the parties with an open balance and their
// ledger rows, the operating statement with the records behind its rows, the balance sheet of
// a day, the pies and monthly charts beside their rows, the prints and the export, over a
// small shop whose figures are worked out by hand below.
#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedBarSeries>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/posting/balances.h"
#include "core/posting/postsale.h"
#include "finance/cwbb.h"
#include "platform/db/query.h"
#include "platform/excel/workbookreader.h"
#include "platform/os/programdir.h"
#include "platform/ui/datagrid.h"
#include "tests/finance/expenseshop.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// The shop, on 2025-03-04 (the statement's period 2025-03-01 to 2025-03-04):
// - 华联超市 (customer A): XS1 2025-02-10 due 300 (260 before tax) paid 100 cost 120; XS2 on
//   the end day at 15:20, due and paid 200, cost 80: it owes 200.
// - 华东五金(总店) (customer B): a receivable of 400 registered 2025-03-01; XT1 2025-03-03 a
//   return of 50, refunded, cost 20: it owes 400.
// - 华南建材 (supplier S): payables registered 2025-01-15 (600, 250 paid) and 2025-03-03 (100):
//   owed 450. A forbidden customer owes 70 and is listed nowhere.
// - Income: 收入 80 on 2025-02-20, 租金收入 120 on 2025-03-02; expenses: 运费 30 on 2025-01-20,
//   房租 500 on 2025-02-01 and on 2025-03-01. Pending records and a pending sale count nowhere.
// - Cash: 现金 opens at 1000 on 2025-03-01, takes XS1's 100 and pays XT1's 50: 100 on 02-28,
//   1050 today; 工行帐号 opens at 5000 and takes XS2's 200; 建行帐号 stays 0; a pending pay-in
//   of 300 is no balance.
// - Stock now 10 × 5.5 + 4 × 12.25 = 104; fixed assets 5000 bought 2025-01-10, 1500 of them
//   written off 2025-03-02.
class ReportsTest : public ExpenseTest {
 protected:
  void SetUp() override {
    ExpenseTest::SetUp();
    for (const char* layout : {"cwbbysyf.fr3", "cwbbysyfmx.fr3", "cwbbjyqk.fr3", "cwbbzcfz.fr3"})
      QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(layout),
                  qos::programDir() + u"/report/"_s + QString::fromLatin1(layout));
  }

  void fillShop() {
    execSql(
        u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_lwje, kh_forbid) values ('100002', '华联超市', 'HLCS', 0, "
        "0), ('100003', '华东五金(总店)', 'HDWJ', 0, 0), ('100004', '华北商贸', 'HBSM', 70, 1)"_s);
    execSql(
        u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_lwje, ghs_forbid) values ('100002', '华南建材', "
        "'HNJC', 0, 0)"_s);
    execSql(
        u"insert into jxc_goods (g_sn, g_name, g_jm, dw_name, g_kc, g_pjjj, g_tssp) values ('G1', '螺丝', 'LS', "
        "'盒', 0, 5, 0)"_s);
    setOpening(u"现金"_s, 1000);
    setOpening(u"工行帐号"_s, 5000);
    sale(u"XS1"_s, u"2025-02-10"_s, u"100002"_s, 300, 260, 100, 120, u"现金"_s);
    sale(u"XS2"_s, u"2025-03-04 15:20:00"_s, u"100002"_s, 200, 200, 200, 80, u"工行帐号"_s);
    customerReturn(u"XT1"_s, u"2025-03-03"_s, u"100003"_s, 50, 20, u"现金"_s);
    // A sale not yet audited: no income anywhere.
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, a_name, ls_status) values "
        "('XS9', '100002', '100001', '2025-03-02', 999, 0, '100001', 'admin', 0)"_s);
    registration(u"YS1"_s, u"2025-03-01"_s, u"100003"_s, u"kh"_s, u"YS"_s, 400, 0);
    registration(u"YF1"_s, u"2025-01-15"_s, u"100002"_s, u"ghs"_s, u"YF"_s, 600, 250);
    registration(u"YF2"_s, u"2025-03-03"_s, u"100002"_s, u"ghs"_s, u"YF"_s, 100, 0);
    insertAuditedRecord(u"SR1"_s, u"2025-02-20"_s, u"收入"_s, 80);
    insertAuditedRecord(u"SR2"_s, u"2025-03-02"_s, u"租金收入"_s, 120);
    insertAuditedRecord(u"FY1"_s, u"2025-01-20"_s, u"运费"_s, -30);
    insertAuditedRecord(u"FY2"_s, u"2025-02-01"_s, u"房租"_s, -500);
    insertAuditedRecord(u"FY3"_s, u"2025-03-01"_s, u"房租"_s, -500);
    execSql(
        u"insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, fy_flag, fy_sc, u_sn, de_sn, fy_kmmc, fy_chk, a_name) "
        "values ('FY9', '2025-03-02', '房租', -777, '1', '费用', '100001', '100001', '现金', '0', 'admin'), "
        "('SR9', '2025-03-02', '收入', 1000, '2', '收入', '100001', '100001', '现金', '0', 'admin')"_s);
    execSql(
        u"insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_chk, xj_kmmc, a_name) values "
        "('2025-03-04', 'XJ9', '现金银行收款', 300, 9999, '0', '工行帐号', 'admin')"_s);
    execSql(u"delete from jxc_kcsp"_s);
    execSql(
        u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj) values ('G1', '100001', 10, 10, 5.5), "
        "('G2', '100002', 4, 4, 12.25)"_s);
    execSql(
        u"insert into jxc_gdzc (zc_bh, zc_mc, zc_rq, zc_je, a_name) values ('A1', '货架', '2025-01-10', 5000, "
        "'admin'), ('A1', '货架', '2025-03-02', -1500, 'admin')"_s);
  }

  // An audited sale of one line of G1, posted by the engine.
  static void sale(const QString& no, const QString& date, const QString& customer, double due, double beforeTax,
                   double paid, double cost, const QString& account) {
    const QVariantMap p{{u"no"_s, no},     {u"d"_s, date},          {u"kh"_s, customer},
                        {u"due"_s, due},   {u"je"_s, beforeTax},    {u"paid"_s, paid},
                        {u"cost"_s, cost}, {u"account"_s, account}, {u"tax"_s, due - beforeTax}};
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, ls_yhje, ls_hkje, u_sn, ls_note, "
        "a_name, ls_fpje, ls_fpno, ls_yf, ls_bzf, ls_yffs, ls_status, ls_jsfs, ls_kmmc, gl_djh2) values (:no, :kh, "
        "'100001', :d, :due, :paid, 0, 0, '100001', '', 'admin', 0, '', 0, 0, '', 1, 1, :account, '')"_s,
        p);
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
        "ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, 'G1', 1, :due, :due, :je, 0, :due, "
        ":tax, 1, 0, 1, :due, :cost, :cost, '', 'admin')"_s,
        p);
    postSale(no);
  }
  // An audited customer return of one line of G1, refunded in full (its amounts stored negated).
  static void customerReturn(const QString& no, const QString& date, const QString& customer, double amount,
                             double cost, const QString& account) {
    const QVariantMap p{{u"no"_s, no},          {u"d"_s, date},    {u"kh"_s, customer},    {u"amount"_s, amount},
                        {u"refund"_s, -amount}, {u"cost"_s, cost}, {u"account"_s, account}};
    execSql(
        u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, th_hkje, u_sn, th_note, a_name, "
        "th_fpno, th_fpje, th_status, th_jsfs, th_kmmc) values (:no, :kh, '100001', :d, :refund, :refund, 0, "

        "'100001', '', 'admin', '', 0, 1, 1, :account)"_s,
        p);
    execSql(
        u"insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_tax, th_taxdj, th_taxje, th_zcb, "
        "th_cbj, th_dzl, th_lsj, th_bz, a_name) values (:no, 'G1', 1, :amount, :amount, :amount, 0, :amount, 0, "
        ":cost, :cost, 1, :amount, '', 'admin')"_s,
        p);
    postSaleReturn(no);
  }
  // An audited registration of the receivable and payable ledger, the party rebalanced.
  static void registration(const QString& no, const QString& date, const QString& party, const QString& type,
                           const QString& kind, double due, double paid) {
    execSql(
        u"insert into jxc_ysyfk (k_ghskh, a_name, u_sn, k_fkfs, k_yfje, k_sfje, k_yhje, k_qcje, k_ljje, k_type, "
        "k_djlx, k_djtxt, k_note, k_flag, k_rq, gl_djh) values (:p, 'admin', '100001', '现金', :due, :paid, 0, 0, 0, "
        ":type, :kind, :text, '', 1, :d, :no)"_s,
        {{u"p"_s, party},
         {u"due"_s, due},
         {u"paid"_s, paid},
         {u"type"_s, type},
         {u"kind"_s, kind},
         {u"text"_s, kind == u"YS"_s ? u"应收款登记"_s : u"应付款登记"_s},
         {u"d"_s, date},
         {u"no"_s, no}});
    rebalanceAccount(party, type, u"2000-01-01"_s);
  }

  void openReports(const std::function<void(TF_Cwbb&)>& body) { drive.command<TF_Cwbb>(u"cwbb"_s, body); }
  // The tab clicked on the tab bar.
  static void showTab(TF_Cwbb& f, int tab) {
    QTabBar* bar = f.cxPage->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
    ASSERT_EQ(f.cxPage->currentIndex(), tab);
  }
  static void pick(const qui::PeriodPicker& period, const QString& item) {
    for (QAction* a : period.menu->actions())
      if (a->text() == item) return a->trigger();
    FAIL() << item.toStdString();
  }
  // "code caption period total" of each work row the grid shows.
  static QStringList reportRows(const qui::DataGrid& grid) {
    QStringList rows;
    const qdb::Query* q = grid.query();
    for (int r = 0; q->isOpen() && r < q->recordCount(); ++r)
      rows << u"%1|%2|%3|%4"_s.arg(q->value(r, u"g_sn"_s).toString(), q->value(r, u"ts_note"_s).toString(),
                                   QString::number(q->value(r, u"ts_dj"_s).toDouble()),
                                   QString::number(q->value(r, u"ts_zje"_s).toDouble()));
    return rows;
  }
  static QStringList workRows(const QString& op) {
    return tableText(u"select g_sn from jxc_tempspxf where a_name = :op order by g_sn, id"_s, {{u"op"_s, op}}, u":"_s,
                     u" "_s)
        .split(u' ', Qt::SkipEmptyParts);
  }
};

TEST_F(ReportsTest, TheOpenPartiesAreFoundByTheBeginningOfTheirNumberNameOrCodeWithTheirLedgerRows) {
  fillShop();
  openReports([&](TF_Cwbb& f) {
    EXPECT_EQ(f.windowTitle(), u"财务报表管理"_s);
    EXPECT_EQ(f.cxPage->currentIndex(), TF_Cwbb::PartiesTab);
    EXPECT_EQ(FormDriver::focused(f), f.tKey);
    EXPECT_EQ(f.period1.from->date(), QDate(2025, 3, 1));
    EXPECT_EQ(f.period1.to->date(), QDate(2025, 3, 4));
    // Suppliers first, each side by number; the forbidden customer's debt is not listed.
    EXPECT_EQ(column(*f.cxGrid1, u"dwname"_s), (QStringList{u"华南建材"_s, u"华联超市"_s, u"华东五金(总店)"_s}));
    EXPECT_EQ(column(*f.cxGrid1, u"dwlx"_s), (QStringList{u"供货商"_s, u"客户"_s, u"客户"_s}));
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"ysje"_s), 600);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"yfje"_s), 450);
    // The first party's rows of this month follow at once.
    EXPECT_EQ(f.lblDwName->text(), u"华南建材"_s);
    EXPECT_EQ(column(*f.cxGrid2, u"djh"_s), QStringList{u"YF2"_s});

    // Up and Down in the list, a click: the chosen party's rows, newest first.
    FormDriver::moveToRow(*f.cxGrid1, 2);
    EXPECT_EQ(f.lblDwName->text(), u"华东五金(总店)"_s);
    EXPECT_EQ(column(*f.cxGrid2, u"djh"_s), (QStringList{u"XT1"_s, u"YS1"_s}));
    // The quick-pick lists the parties again; the chosen one stays chosen.
    pick(f.period1, u"所有时间(&A)"_s);
    EXPECT_EQ(f.lblDwName->text(), u"华东五金(总店)"_s);
    EXPECT_EQ(column(*f.cxGrid2, u"djh"_s), (QStringList{u"XT1"_s, u"YS1"_s}));
    FormDriver::clickRow(*f.cxGrid1, 1);
    EXPECT_EQ(f.lblDwName->text(), u"华联超市"_s);
    EXPECT_EQ(column(*f.cxGrid2, u"djh"_s), (QStringList{u"XS2"_s, u"XS1"_s}));
    EXPECT_EQ(column(*f.cxGrid2, u"wfje"_s), (QStringList{u"0"_s, u"200"_s}));
    EXPECT_DOUBLE_EQ(f.cxGrid2->sum(u"yfje"_s), 500);
    EXPECT_DOUBLE_EQ(f.cxGrid2->sum(u"sfje"_s), 300);
    const QList<std::pair<QString, QStringList>> filters{
        {u"仅欠款单据"_s, {u"XS1"_s}}, {u"不欠款的单据"_s, {u"XS2"_s}}, {u"所有单据"_s, {u"XS2"_s, u"XS1"_s}}};
    for (const auto& [filter, numbers] : filters) {
      f.comFilter->setCurrentIndex(f.comFilter->findText(filter));
      EXPECT_EQ(column(*f.cxGrid2, u"djh"_s), numbers) << filter.toStdString();
    }

    // The key: a prefix of the number, the name (as typed, brackets and all) or the short code;
    // the party chosen stays chosen while it is listed.
    struct Case {
      QString key;
      QStringList parties;
      QString chosen;
    };
    const QList<Case> cases{
        {u"华"_s, {u"华南建材"_s, u"华联超市"_s, u"华东五金(总店)"_s}, u"华联超市"_s},
        {u"华联"_s, {u"华联超市"_s}, u"华联超市"_s},
        {u"华东五金(总"_s, {u"华东五金(总店)"_s}, u"华东五金(总店)"_s},
        {u"hd"_s, {u"华东五金(总店)"_s}, u"华东五金(总店)"_s},
        {u"100003"_s, {u"华东五金(总店)"_s}, u"华东五金(总店)"_s},
        {u" 1000 "_s, {u"华南建材"_s, u"华联超市"_s, u"华东五金(总店)"_s}, u"华东五金(总店)"_s},
        {u"联"_s, {}, {}},  // contained, not at the beginning
    };
    for (const Case& c : cases) {
      f.tKey->setText(c.key);
      f.btnSearch1->click();
      EXPECT_EQ(column(*f.cxGrid1, u"dwname"_s), c.parties) << c.key.toStdString();
      EXPECT_EQ(f.lblDwName->text(), c.chosen) << c.key.toStdString();
    }
    // Nobody found: nobody's rows stand below.
    EXPECT_EQ(f.cxGrid2->recordCount(), 0);
    // F2 is no search here.
    f.tKey->setText(u"华"_s);
    FormDriver::focusOn(*f.tKey);
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(f.cxGrid1->recordCount(), 0);
    // Typed, the reserved punctuation is refused.
    f.tKey->clear();
    FormDriver::type(f, u"华'%"_s);
    EXPECT_EQ(f.tKey->text(), u"华"_s);
  });
}

TEST_F(ReportsTest, APartyThatPaidExactlyIsNoOpenPartyAndItsDocumentOwesNothing) {
  execSql(
      u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_lwje, kh_forbid) values ('100002', '华联超市', 'HLCS', 0, "
      "0), ('100003', '华东五金', 'HDWJ', 1.42e-14, 0)"_s);
  // 华联超市 owed 0.3 and paid 0.1 and 0.2 on it; 华东五金's balance is a residue an older file holds.
  registration(u"YS1"_s, u"2025-03-01"_s, u"100002"_s, u"kh"_s, u"YS"_s, 0.3, 0);
  registration(u"SK1"_s, u"2025-03-02"_s, u"100002"_s, u"kh"_s, u"SK"_s, 0, 0.1);
  registration(u"SK2"_s, u"2025-03-03"_s, u"100002"_s, u"kh"_s, u"SK"_s, 0, 0.2);
  // A document due 1.10889 (a line's unrounded amount), shown and paid as 1.11.
  registration(u"YS2"_s, u"2025-03-03"_s, u"100002"_s, u"kh"_s, u"YS"_s, 1.10889, 1.11);
  openReports([&](TF_Cwbb& f) {
    EXPECT_EQ(column(*f.cxGrid1, u"dwname"_s), QStringList{});
    f.tKey->setText(u"华联"_s);
    f.btnSearch1->click();
    EXPECT_EQ(f.cxGrid1->recordCount(), 0);
  });
  execSql(u"update jxc_khxx set kh_lwje = 0.3 where kh_sn = '100002'"_s);
  openReports([&](TF_Cwbb& f) {
    ASSERT_EQ(column(*f.cxGrid1, u"dwname"_s), QStringList{u"华联超市"_s});
    pick(f.period1, u"所有时间(&A)"_s);
    f.comFilter->setCurrentIndex(f.comFilter->findText(u"仅欠款单据"_s));
    EXPECT_EQ(column(*f.cxGrid2, u"djh"_s), (QStringList{u"SK2"_s, u"SK1"_s, u"YS1"_s}));
    f.comFilter->setCurrentIndex(f.comFilter->findText(u"不欠款的单据"_s));
    EXPECT_EQ(column(*f.cxGrid2, u"djh"_s), QStringList{u"YS2"_s});
  });
}

TEST_F(ReportsTest, TheOperatingStatementSumsBothSidesForThePeriodAndAllTimeWithTheRecordsBehindEachRow) {
  fillShop();
  execSql(u"insert into jxc_tempspxf (g_sn, ts_note, ts_zje, a_name) values ('100', '别人的', 1, 'other')"_s);
  openReports([&](TF_Cwbb& f) {
    showTab(f, TF_Cwbb::StatementTab);
    EXPECT_EQ(f.period2.from->date(), QDate(2025, 3, 1));
    // Pending records and the pending sale count nowhere; XS2, on the end day with its time, counts.
    EXPECT_EQ(reportRows(*f.cxGrid3), (QStringList{
                                          u"100|[收入类]|670|1050"_s,
                                          u"101|  销售收入|550|850"_s,
                                          u"102|  其他收入|120|200"_s,
                                          u"102101|    收入|0|80"_s,
                                          u"102102|    租金收入|120|120"_s,
                                          u"200|[支出类]|660|1660"_s,
                                          u"201|  销售成本|60|180"_s,
                                          u"202|  其他费用|500|1030"_s,
                                          u"202101|    房租|500|1000"_s,
                                          u"202102|    运费|0|30"_s,
                                          u"204|  应付款项|100|450"_s,
                                          u"300|[总利润]|10|-610"_s,
                                      }));
    EXPECT_EQ(workRows(u"other"_s), QStringList{u"100"_s});

    // Each row's records of the period; a group or total row keeps the records shown.
    struct Case {
      QString code;
      QStringList numbers;  // newest first
      double sum;
    };
    const QList<Case> cases{
        {u"101"_s, {u"YS1"_s, u"XT1"_s, u"XS2"_s}, 550},  // the last written first
        {u"102"_s, {u"SR2"_s}, 120},
        {u"102101"_s, {}, 0},
        {u"102102"_s, {u"SR2"_s}, 120},
        {u"201"_s, {u"XT1"_s, u"XS2"_s}, 60},
        {u"202"_s, {u"FY3"_s}, -500},  // as stored
        {u"202102"_s, {}, 0},
        {u"204"_s, {u"YF2"_s}, 100},
        {u"300"_s, {u"YF2"_s}, 100},
    };
    for (const Case& c : cases) {
      FormDriver::clickRow(*f.cxGrid3, FormDriver::rowOf(*f.cxGrid3, u"g_sn"_s, c.code));
      EXPECT_EQ(column(*f.cxGrid4, u"gl_djh"_s), c.numbers) << c.code.toStdString();
      EXPECT_DOUBLE_EQ(f.cxGrid4->sum(u"je"_s), c.sum) << c.code.toStdString();
    }
    FormDriver::moveToRow(*f.cxGrid3, 8);
    EXPECT_EQ(column(*f.cxGrid4, u"lx"_s), QStringList{u"房租"_s});
    EXPECT_EQ(column(*f.cxGrid4, u"u_name"_s), QStringList{u"默认员工"_s});
    EXPECT_EQ(f.cxGrid4->countText(), u"记录数：1"_s);

    // The quick-pick on this tab computes last month; F2 the period as set.
    pick(f.period2, u"上月(&Z)"_s);
    EXPECT_EQ(reportRows(*f.cxGrid3).value(1), u"101|  销售收入|300|850"_s);
    EXPECT_EQ(reportRows(*f.cxGrid3).last(), u"300|[总利润]|-240|-610"_s);
    EXPECT_EQ(f.cxGrid4->recordCount(), 0) << "the records of the period computed before";
    f.period2.from->setDate(QDate(2025, 1, 1));
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(reportRows(*f.cxGrid3).value(9), u"202102|    运费|30|30"_s);
    EXPECT_EQ(f.period1.from->date(), QDate(2025, 3, 1)) << "the first tab's period stays";
  });
  // Closing takes the operator's rows away, and no one else's.
  EXPECT_TRUE(workRows(u"admin"_s).isEmpty());
  EXPECT_EQ(workRows(u"other"_s), QStringList{u"100"_s});
}

TEST_F(ReportsTest, TheBalanceSheetTakesEachBalanceAsOfTheDayAndTheStockAsItIsNow) {
  fillShop();
  openReports([&](TF_Cwbb& f) {
    // Ctrl+Tab turns the pages from whatever field holds the focus (a date field's own).
    for (int i = 0; i < 3; ++i) FormDriver::press(f, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.cxPage->currentIndex(), TF_Cwbb::ChartsTab);
    FormDriver::press(f, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.cxPage->currentIndex(), TF_Cwbb::BalanceTab);
    EXPECT_EQ(f.tdate31->date(), QDate(2025, 3, 4));
    EXPECT_EQ(f.lblDay->text(), u"2025-03-04"_s);
    struct Case {
      QDate day;
      QStringList rows;
    };
    const QList<Case> cases{
        {QDate(2025, 3, 4),
         {u"100|[资产合计]|0|10454"_s, u"101|  库存商品总值|0|104"_s, u"102|  固定资产总值|0|3500"_s,
          u"103|  现金|0|1050"_s, u"104|  全部银行合计|0|5200"_s, u"1041|    工行帐号|0|5200"_s,
          u"1042|    建行帐号|0|0"_s, u"109|  应收款合计|0|600"_s, u"200|[负债合计]|0|450"_s,
          u"201|  应付款合计|0|450"_s, u"202|  会员储值合计|0|0"_s}},
        // Before the banks' opening rows: no bank row; the stock is today's.
        {QDate(2025, 2, 28),
         {u"100|[资产合计]|0|5404"_s, u"101|  库存商品总值|0|104"_s, u"102|  固定资产总值|0|5000"_s,
          u"103|  现金|0|100"_s, u"104|  全部银行合计|0|0"_s, u"109|  应收款合计|0|200"_s, u"200|[负债合计]|0|350"_s,
          u"201|  应付款合计|0|350"_s, u"202|  会员储值合计|0|0"_s}},
    };
    for (const Case& c : cases) {
      f.tdate31->setDate(c.day);
      f.btnSearch4->click();
      EXPECT_EQ(reportRows(*f.cxGrid5), c.rows) << c.day.toString().toStdString();
      EXPECT_EQ(f.lblDay->text(), c.day.toString(u"yyyy-MM-dd"_s));
    }
  });
}

TEST_F(ReportsTest, AShopWithoutBusinessStillListsEveryRowOfBothStatements) {
  openReports([&](TF_Cwbb& f) {
    EXPECT_EQ(f.cxGrid1->recordCount(), 0);
    EXPECT_TRUE(f.lblDwName->text().isEmpty());
    showTab(f, TF_Cwbb::StatementTab);
    EXPECT_EQ(reportRows(*f.cxGrid3),
              (QStringList{u"100|[收入类]|0|0"_s, u"101|  销售收入|0|0"_s, u"102|  其他收入|0|0"_s,
                           u"200|[支出类]|0|0"_s, u"201|  销售成本|0|0"_s, u"202|  其他费用|0|0"_s,
                           u"204|  应付款项|0|0"_s, u"300|[总利润]|0|0"_s}));
    showTab(f, TF_Cwbb::BalanceTab);
    EXPECT_EQ(reportRows(*f.cxGrid5),
              (QStringList{u"100|[资产合计]|0|0"_s, u"101|  库存商品总值|0|0"_s, u"102|  固定资产总值|0|0"_s,
                           u"103|  现金|0|0"_s, u"104|  全部银行合计|0|0"_s, u"1041|    工行帐号|0|0"_s,
                           u"1042|    建行帐号|0|0"_s, u"109|  应收款合计|0|0"_s, u"200|[负债合计]|0|0"_s,
                           u"201|  应付款合计|0|0"_s, u"202|  会员储值合计|0|0"_s}));
    showTab(f, TF_Cwbb::ChartsTab);
    EXPECT_EQ(reportRows(*f.cxGrid6), QStringList{u"101|销售收入|0|0"_s});
  });
}

TEST_F(ReportsTest, ThePiesAreTheStatementsAllTimeRowsAndTheMonthlyChartsTheirMonths) {
  fillShop();
  openReports([&](TF_Cwbb& f) {
    showTab(f, TF_Cwbb::StatementTab);
    const QStringList statement = reportRows(*f.cxGrid3);
    const auto allTime = [&](const QString& code) {
      for (const QString& row : statement)
        if (row.section(u'|', 0, 0) == code) return row.section(u'|', 3, 3).toDouble();
      return -1.0;
    };
    showTab(f, TF_Cwbb::ChartsTab);
    EXPECT_EQ(f.chartList->currentRow(), TF_Cwbb::IncomePie);
    EXPECT_FALSE(f.monthBar->isVisible());
    struct Pie {
      int item;
      QString title;
      QStringList names;
      QStringList codes;  // the statement's rows it draws
    };
    // Sales income without the pending sale, sales cost without the sales tax.
    const QList<Pie> pies{
        {TF_Cwbb::IncomePie,
         u"收入类饼图"_s,
         {u"销售收入"_s, u"收入"_s, u"租金收入"_s},
         {u"101"_s, u"102101"_s, u"102102"_s}},
        {TF_Cwbb::ExpenditurePie,
         u"支出类饼图"_s,
         {u"销售成本"_s, u"房租"_s, u"运费"_s},
         {u"201"_s, u"202101"_s, u"202102"_s}},
    };
    for (const Pie& p : pies) {
      FormDriver::focusOn(*f.chartList);
      f.chartList->setCurrentRow(p.item);
      QChart* chart = f.chart->chart();
      EXPECT_EQ(chart->title(), p.title);
      ASSERT_EQ(chart->series().size(), 1);
      auto* pie = qobject_cast<QPieSeries*>(chart->series()[0]);
      ASSERT_NE(pie, nullptr);
      EXPECT_TRUE(chart->legend()->isVisible());
      QStringList legend;
      for (QLegendMarker* m : chart->legend()->markers(pie)) legend << m->label();
      EXPECT_EQ(legend, p.names);
      EXPECT_EQ(column(*f.cxGrid6, u"ts_note"_s), p.names);
      ASSERT_EQ(pie->count(), p.codes.size());
      for (int i = 0; i < pie->count(); ++i) {
        EXPECT_DOUBLE_EQ(pie->slices()[i]->value(), allTime(p.codes[i])) << p.codes[i].toStdString();
        EXPECT_DOUBLE_EQ(f.cxGrid6->query()->value(i, u"ts_zje"_s).toDouble(), pie->slices()[i]->value());
      }
      EXPECT_EQ(pie->slices()[0]->label(), p.item == TF_Cwbb::IncomePie ? u"850.00"_s : u"180.00"_s);
    }

    // The monthly charts open on this year's months as bars, the months they chart beside them.
    struct Months {
      int item;
      int fromMonth, toMonth;
      QStringList months;
      QList<double> values;
    };
    const QList<Months> monthly{
        {TF_Cwbb::MonthlyProfit, 1, 12, {u"2025-02"_s, u"2025-03"_s}, {140, 90}},
        {TF_Cwbb::MonthlyExpenses, 1, 12, {u"2025-01"_s, u"2025-02"_s, u"2025-03"_s}, {30, 500, 500}},
        {TF_Cwbb::MonthlyExpenses, 2, 2, {u"2025-02"_s}, {500}},
    };
    for (const Months& m : monthly) {
      f.chartList->setCurrentRow(m.item);
      EXPECT_TRUE(f.monthBar->isVisible());
      EXPECT_EQ(f.months.fromYear->value(), 2025);
      EXPECT_TRUE(f.rBar->isChecked());
      f.months.fromMonth->setValue(m.fromMonth);
      f.months.toMonth->setValue(m.toMonth);
      FormDriver::focusOn(*f.months.toMonth);
      FormDriver::press(f, Qt::Key_F2);
      EXPECT_EQ(column(*f.cxGrid7, u"yf"_s), m.months);
      auto* bars = qobject_cast<QStackedBarSeries*>(f.chart->chart()->series().value(0));
      ASSERT_NE(bars, nullptr);
      QList<double> drawn;
      for (int i = 0; i < bars->count(); ++i) drawn << bars->barSets()[i]->at(i);
      EXPECT_EQ(drawn, m.values);
      EXPECT_EQ(f.chart->chart()->title(), f.chartList->item(m.item)->text());
    }
    // The line is drawn from the months already read, each point over its month.
    f.rLine->click();
    auto* line = qobject_cast<QLineSeries*>(f.chart->chart()->series().value(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points(), (QList<QPointF>{{0, 500}}));
    EXPECT_TRUE(qobject_cast<QBarCategoryAxis*>(line->attachedAxes().value(0)));

    // The chart is saved as a picture.
    ScriptedFileChooser files;
    const QString picture = qos::programDir() + u"/chart.png"_s;
    files.answerSave(picture);
    f.btn_Export->click();
    EXPECT_TRUE(QFile::exists(picture));
  });
}

TEST_F(ReportsTest, EachTabPrintsItsListAndExportsItsMainGrid) {
  fillShop();
  openReports([&](TF_Cwbb& f) {
    struct Print {
      int tab;
      QPushButton* button;
      QString layout;
      QStringList texts;
    };
    const QList<Print> prints{
        {TF_Cwbb::PartiesTab,
         f.btn_Prin,
         u"cwbbysyf.fr3"_s,
         {u"应收应付汇总表"_s, u"打印时间:2025-03-04"_s, u"华东五金(总店)"_s, u"供货商"_s, u"600.00"_s, u"450.00"_s}},
        {TF_Cwbb::PartiesTab,
         f.btnPrinMx,
         u"cwbbysyfmx.fr3"_s,
         {u"应收应付明细表"_s, u"统计时间:2025-03-01 至 2025-03-04"_s, u"往来单位:华南建材"_s, u"YF2"_s,
          u"应付合计: 100.00"_s, u"实付合计: 0.00"_s}},
        {TF_Cwbb::StatementTab,
         f.btn_Prin,
         u"cwbbjyqk.fr3"_s,
         {u"经营情况表"_s, u"统计日期:2025-03-01 至 2025-03-04"_s, u"租金收入"_s, u"[总利润]"_s, u"1,660.00"_s,
          u"-610.00"_s}},
        {TF_Cwbb::BalanceTab,
         f.btn_Prin,
         u"cwbbzcfz.fr3"_s,
         {u"资产负债表"_s, u"资产负债日:2025-03-04"_s, u"工行帐号"_s, u"10,454.00"_s}},
    };
    for (const Print& p : prints) {
      if (f.cxPage->currentIndex() != p.tab) showTab(f, p.tab);
      QString layout;
      const QString text = printed([&] { p.button->click(); }, &layout);
      EXPECT_EQ(layout, p.layout);
      for (const QString& t : p.texts)
        EXPECT_TRUE(text.contains(t)) << p.layout.toStdString() << " " << t.toStdString();
    }

    ScriptedFileChooser files;
    const QString path = qos::programDir() + u"/balance.xlsx"_s;
    files.answerSave(path);
    f.btn_Export->click();
    qexcel::WorkbookReader reader;
    reader.prepare(path);
    const QList<QStringList> rows = reader.readSheet();
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows[0], (QStringList{u"科目名称"_s, u"期末金额"_s}));
    EXPECT_EQ(rows[1], (QStringList{u"[资产合计]"_s, u"10454"_s}));
  });
}

TEST_F(ReportsTest, TheMainWindowOpensTheReportsOnlyForTheRight) {
  execSql(u"insert into jxc_role (r_sn, r_name, rcgl) values ('100009', '出纳', '1111111110111111')"_s);
  loginAs(u"100009"_s, u"cashier"_s, u"100009"_s);
  prompts.expectMessage(u"您没有权限进行财务报表！\r\n\r\n或者没有可用的仓库。"_s);
  EXPECT_EQ(runCommand(u"cwbb"_s), CommandResult::Refused);
  execSql(u"update jxc_role set rcgl = '0000000001' where r_sn = '100009'"_s);
  openReports([](TF_Cwbb& f) { EXPECT_EQ(f.cxPage->currentIndex(), TF_Cwbb::PartiesTab); });
}

}  // namespace
