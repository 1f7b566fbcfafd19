// The sales query over a small shop whose sums are worked out by hand: the three lists under
// each filter (kind, owing, key, period), the daily chart's bars against the detail's day sums
// and the chart of one goods, the un-audit rights of the operator at work, the receipt on an
// owing sale and the whole-return hand-off with its refusals.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

#include "accounts/docpaymentdialog.h"
#include "core/globals.h"
#include "core/posting/postsale.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/entrystate.h"
#include "documents/querytab.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "sales/salerules.h"
#include "sales/xsdjcx.h"
#include "sales/xsdjcxchart.h"
#include "sales/xsth.h"
#include "tests/sales/saleshop.h"

using namespace Qt::StringLiterals;

namespace {

const QString kCustomerD = u"100003"_s;

// The shop: G (sold at 8, cost 5) and H (at 6, cost 3) in stock; customer D besides C.
//   S1  2025-03-03  D  4 G = 32, received 32
//   S2  2025-03-04  C  2 G + 3 H = 16 + 18 = 34, received 10: 24 owing
//   R1  2025-03-04 15:20 (a time on the last day)  C  1 G back = -8, paid back 8
class XsdjcxTest : public SaleShopTest {
 protected:
  // Only goods, stock and customer are set up here; the three documents wait for makeShop(), so
  // that a test can change a setting before they are saved. Twenty of each goods cover the 6 G and
  // 3 H sold.
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 8);
    addGoods(u"H"_s, u"690002"_s, 6);
    receive(u"G"_s, 20, 5);
    receive(u"H"_s, 20, 3);
    execSql(
        u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kt_sn, kh_forbid, ck_sn) "
        "values (:sn, '丁商行', 'DSH', '1001', 0, '-1')"_s,
        {{u"sn"_s, kCustomerD}});
  }
  void TearDown() override {
    // The receipt test sets this global to 1, and it would otherwise stay set for later tests in
    // the same process.
    csZerocost.clear();
    SaleShopTest::TearDown();
  }

  // A sale saved and audited at once (csShdj on) on credit, of (goods, quantity, price) lines.
  QString sale(const QString& date, const QString& customer, const QList<std::tuple<QString, double, double>>& lines,
               double received) {
    // Goes through the real document service, so number, audit and postings come about as they do
    // for a sale keyed in. The number returned is the one the service gave out.
    docs::EntryState entry(sales::saleKind());
    entry.reset(date);
    double due = 0;
    for (const auto& [goods, qty, price] : lines) {
      // These costs repeat the prices SetUp() receives the goods at, and any goods but G counts as
      // H. A third goods needs its cost here as well, or the profits worked out by hand no longer
      // hold.
      const double cost = goods == u"G" ? 5 : 3;
      // The unit factor ls_dzl is 1, so the stock quantity ls_cksl equals the quantity sold. Two G
      // at 8 give an amount of 16 and a cost of 10.
      entry.appendLine({{u"g_sn"_s, goods},
                        {u"ls_sl"_s, qty},
                        {u"ls_dj"_s, price},
                        {u"ls_dzl"_s, 1},
                        {u"ls_je"_s, qty * price},
                        {u"ls_zje"_s, qty * price},
                        {u"ls_cbj"_s, cost},
                        {u"ls_zcb"_s, qty * cost},
                        {u"ls_cksl"_s, qty}});
      due += qty * price;
    }
    docs::SaveRequest r;
    r.date = date;
    r.partySn = customer;
    r.partyText = customer;
    r.warehouseSn = u"100001"_s;
    r.handlerSn = u"100001"_s;
    // Due, received and settle mode are handed over twice, as columns by name and as values under
    // the sales keys. Both must come from the same variables, or the request contradicts itself.
    r.columns = {{u"ls_yfje"_s, due}, {u"ls_sfje"_s, received}, {u"ls_jsfs"_s, 1}, {u"ls_kmmc"_s, u"现金"_s}};
    r.values = {{sales::kPaid, received}, {sales::kDue, due}, {sales::kSettleMode, 1}};
    const docs::SaveOutcome saved = service.save(entry, r);
    // The tests count on finding audited documents, so a sale left pending is reported here and
    // not first as a wrong sum in some list.
    EXPECT_TRUE(saved.audited);
    return saved.docNo;
  }

  // An audited customer return of one line, posted by the engine; amounts stored negated.
  static QString customerReturn(const QString& no, const QString& date, const QString& goods, double qty, double price,
                                double paidBack) {
    // Only the header's amounts are negated. For 1 G at 8 with 8 paid back, th_yfje and th_sfje
    // are both -8, while the line below keeps a quantity of 1 and an amount of 8. The customer is
    // C in every case.
    execSql(
        u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, th_hkje, u_sn, th_note, a_name, "
        "th_status, th_checker, th_chkrq, th_jsfs, th_kmmc) values (:n, :c, '100001', :d, :due, :paid, 0, '100001', "
        "'', 'admin', 1, 'admin', :d, 1, '现金')"_s,
        {{u"n"_s, no}, {u"c"_s, kCustomerC}, {u"d"_s, date}, {u"due"_s, -qty * price}, {u"paid"_s, -paidBack}});
    // The cost is fixed at 5, which is G's; a return of H would need 3.
    execSql(
        u"insert into jxc_xsthsp (gl_djh, g_sn, th_dj, th_sl, th_dzl, th_je, th_zje, th_cbj, th_zcb, a_name) "
        "values (:n, :g, :p, :q, 1, :a, :a, 5, :c, 'admin')"_s,
        {{u"n"_s, no}, {u"g"_s, goods}, {u"p"_s, price}, {u"q"_s, qty}, {u"a"_s, qty * price}, {u"c"_s, 5 * qty}});
    // The posting gets nothing but the number, so header and line have to be stored before it
    // runs.
    postSaleReturn(no);
    return no;
  }

  void makeShop() {
    // The two sales get their numbers from the service, while the return brings its own. The
    // amounts due are 32, 34 and -8, 58 in all, and the tests' expected sums build on these
    // figures.
    s1 = sale(u"2025-03-03"_s, kCustomerD, {{u"G"_s, 4, 8}}, 32);
    s2 = sale(kToday, kCustomerC, {{u"G"_s, 2, 8}, {u"H"_s, 3, 6}}, 10);
    r1 = customerReturn(u"XT25030410001"_s, u"2025-03-04 15:20"_s, u"G"_s, 1, 8, 8);
  }

  static QStringList column(const qui::DataGrid* grid, const QString& name) {
    QStringList values;
    const qdb::Query* q = grid->query();
    // A grid without a query, or with one that is not open, gives an empty list, so a comparison
    // fails there instead of the test crashing.
    for (int row = 0; q && q->isOpen() && row < q->recordCount(); ++row) values << q->value(row, name).toString();
    return values;
  }
  // "g_sn:sl/zje" of every summary row.
  static QStringList summary(const qui::DataGrid* grid) {
    QStringList rows;
    const qdb::Query* q = grid->query();
    // Quantities and amounts go through double, so they print in their shortest form whatever
    // decimals the database gives: 40.00 reads as 40.
    for (int row = 0; q && q->isOpen() && row < q->recordCount(); ++row)
      rows << u"%1:%2/%3"_s.arg(q->value(row, u"g_sn"_s).toString())
                  .arg(q->value(row, u"sl"_s).toDouble())
                  .arg(q->value(row, u"zje"_s).toDouble());
    return rows;
  }
  // "day=value" of each bar of the chart.
  static QStringList bars(const QChartView* view) {
    QStringList points;
    const QChart* chart = view->chart();
    for (QAbstractSeries* series : chart->series()) {
      auto* stacked = qobject_cast<QStackedBarSeries*>(series);
      // Series of another kind are passed over, so a chart drawn as a line gives an empty list.
      // One test uses just that to see that the bars are gone.
      if (!stacked) continue;
      const QStringList days = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0))->categories();
      for (int i = 0; i < days.size(); ++i) {
        // The height of a day's bar is the sum of all sets at that day's index, so the result does
        // not depend on how the chart splits a day into sets.
        double sum = 0;
        for (const QBarSet* set : stacked->barSets()) sum += set->at(i);
        points << days[i] + u"="_s + QString::number(sum);
      }
    }
    return points;
  }

  void inQuery(const std::function<void(TF_Xsdjcx&)>& body) { drive.command<TF_Xsdjcx>(u"xsdjcx"_s, body); }

  // service is built from rules, and members are initialised in the order they are declared, so
  // rules must stay above it.
  sales::SaleRules rules;
  docs::DocumentService service{rules};
  QString s1, s2, r1;
};

TEST_F(XsdjcxTest, EachFilterNarrowsTheThreeListsToTheSumsWorkedOutByHand) {
  makeShop();
  struct Case {
    const char* name;
    QString kind;
    QString key;
    QDate from;
    QStringList documents;  // in the list's order: newest first, sales before returns on a day
    double due;             // the document list's sum of 应收金额
    QStringList goods;      // g_sn:sl/zje, returns netted
    int detailRows;
  };
  const QDate monthStart(2025, 2, 1), today(2025, 3, 4);
  // Worked out from the three documents. Without a filter G is 4 + 2 - 1 = 5 pieces for 32 + 16 -
  // 8 = 40, and there are four detail rows, as S2 has two lines. "owing" finds S2 by its open 24,
  // but the sum is still the full 34 due. From the last day alone, 34 - 8 = 26.
  const QList<Case> cases{
      {"every document", {}, {}, monthStart, {u"R1"_s, u"S2"_s, u"S1"_s}, 58, {u"G:5/40"_s, u"H:3/18"_s}, 4},
      {"sales", u"xs"_s, {}, monthStart, {u"S2"_s, u"S1"_s}, 66, {u"G:6/48"_s, u"H:3/18"_s}, 3},
      {"returns", u"xt"_s, {}, monthStart, {u"R1"_s}, -8, {u"G:-1/-8"_s}, 1},
      {"owing", u"qk"_s, {}, monthStart, {u"S2"_s}, 34, {u"G:2/16"_s, u"H:3/18"_s}, 2},
      {"customer's name", {}, u"丁商"_s, monthStart, {u"S1"_s}, 32, {u"G:4/32"_s}, 1},
      {"the last day, a time on it included", {}, {}, today, {u"R1"_s, u"S2"_s}, 26, {u"G:1/8"_s, u"H:3/18"_s}, 3},
  };
  inQuery([&](TF_Xsdjcx& form) {
    const QMap<QString, QString> names{{s1, u"S1"_s}, {s2, u"S2"_s}, {r1, u"R1"_s}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // All cases run in the same open form, so kind, start date and key are each set again every
      // time; a case without a kind has to press "all" to undo the filter of the one before.
      if (c.kind.isEmpty()) form.btnAllDJ->trigger();
      if (c.kind == u"xs") form.btnXsd->trigger();
      if (c.kind == u"xt") form.btnThd->trigger();
      if (c.kind == u"qk") form.btnRQk->trigger();
      form.tab->tdate1->setDate(c.from);
      form.tab->tchkKey->setText(c.key);
      // One search serves the three views: after F2 the test only switches between them, so each
      // has to follow the same filter.
      drive.press(form, Qt::Key_F2);

      form.tab->rDjb->setChecked(true);
      QStringList listed;
      // A number that is none of the three stands for itself, so an unexpected document shows up
      // by its number in the failure.
      for (const QString& no : column(form.tab->cxGrid2, u"gl_djh"_s)) listed << names.value(no, no);
      EXPECT_EQ(listed, c.documents);
      double due = 0;
      for (const QString& amount : column(form.tab->cxGrid2, u"yfje"_s)) due += amount.toDouble();
      EXPECT_DOUBLE_EQ(due, c.due);
      form.tab->rHzb->setChecked(true);
      EXPECT_EQ(summary(form.tab->cxGrid2), c.goods);
      form.tab->rMxb->setChecked(true);
      EXPECT_EQ(form.tab->cxGrid2->recordCount(), c.detailRows);
    }
  });
}

TEST_F(XsdjcxTest, TheDocumentListShowsTheChosenDocumentsLinesAndTheSummaryAGoodsRows) {
  makeShop();
  inQuery([&](TF_Xsdjcx& form) {
    ASSERT_EQ(column(form.tab->cxGrid2, u"gl_djh"_s), (QStringList{r1, s2, s1}));
    EXPECT_EQ(column(form.tab->cxGrid2, u"gtype"_s), (QStringList{u"顾客退货"_s, u"商品销售"_s, u"商品销售"_s}));
    EXPECT_EQ(column(form.tab->cxGrid2, u"wfje"_s), (QStringList{u"0"_s, u"24"_s, u"0"_s}));
    // Row 1 is S2, the one document with two lines, so the lower grid has to show both G and H.
    drive.clickRow(*form.tab->cxGrid2, 1);
    EXPECT_EQ(column(form.tab->cxGrid3, u"g_sn"_s), (QStringList{u"G"_s, u"H"_s}));
    EXPECT_EQ(form.tab->linesLabel->text(), s2 + u"  C"_s);
    // Owed is red; the owing sale's cell, not the settled one's.
    EXPECT_EQ(form.tab->cxGrid2->cellColour(1, form.tab->cxGrid2->columnOf(u"wfje"_s)), QColor(Qt::red));
    EXPECT_FALSE(form.tab->cxGrid2->cellColour(2, form.tab->cxGrid2->columnOf(u"wfje"_s)).has_value());

    form.tab->rHzb->setChecked(true);
    // The first summary row is G. The lower grid now lists the documents G appears in, where the
    // document list showed the lines of one document.
    drive.moveToRow(*form.tab->cxGrid2, 0);
    EXPECT_EQ(column(form.tab->cxGrid3, u"gl_djh"_s), (QStringList{r1, s2, s1})) << "G's rows, newest first";
    EXPECT_EQ(form.tab->linesLabel->text(), u"商品G"_s);
    form.tab->rMxb->setChecked(true);
    // The detail's profit: S1 sold 4 G at 8 against a cost of 5.
    const int s1Row = column(form.tab->cxGrid2, u"gl_djh"_s).indexOf(s1);
    EXPECT_DOUBLE_EQ(form.tab->cxGrid2->query()->value(s1Row, u"lr"_s).toDouble(), 12);
    // The rate is profit over sales amount: 12 / 32 = 37.5 percent. Taken over the cost of 20 it
    // would be 60.
    EXPECT_DOUBLE_EQ(form.tab->cxGrid2->query()->value(s1Row, u"lrl"_s).toDouble(), 37.5);
  });
}

TEST_F(XsdjcxTest, TheDailyChartsBarsAreTheDetailsDaySums) {
  makeShop();
  inQuery([&](TF_Xsdjcx& form) {
    form.tab->rMxb->setChecked(true);
    // The day sums of the detail view, read from its rows.
    QMap<QString, double> quantity, amount;
    const qdb::Query* detail = form.tab->cxGrid2->query();
    for (int row = 0; row < detail->recordCount(); ++row) {
      // Cut to the date, because R1 carries a time; uncut, 2025-03-04 15:20 would become a day of
      // its own beside S2's.
      const QString day = detail->value(row, u"gl_kdrq"_s).toString().left(10);
      quantity[day] += detail->value(row, u"gl_sl"_s).toDouble();
      amount[day] += detail->value(row, u"gl_zje"_s).toDouble();
    }
    const auto expected = [](const QMap<QString, double>& sums) {
      QStringList points;
      // QMap runs in key order, and dates written year first sort by time, so the points come out
      // in the order of the chart's axis.
      for (auto it = sums.cbegin(); it != sums.cend(); ++it) points << it.key() + u"="_s + QString::number(it.value());
      return points;
    };
    // Checks the rows against figures worked out by hand, 2 + 3 - 1 = 4 for the second day, before
    // they serve as the measure for the chart. Otherwise list and chart could be wrong in the same
    // way and still agree.
    ASSERT_EQ(expected(quantity), (QStringList{u"2025-03-03=4"_s, u"2025-03-04=4"_s})) << "worked out by hand";

    form.tab->rChart->setChecked(true);
    SalesChartPage& page = *form.chartPage;
    EXPECT_TRUE(page.isVisible());
    EXPECT_FALSE(form.tab->cxGrid2->isVisible());
    EXPECT_EQ(page.chart->chart()->title(), u"日销售统计图"_s);
    EXPECT_EQ(page.comXs->currentText(), u"销售总数量"_s) << "the content chosen on opening";
    EXPECT_EQ(bars(page.chart), expected(quantity));
    EXPECT_EQ(page.chart->chart()->axes(Qt::Vertical).value(0)->titleText(), u"销售总数量"_s);
    // Entry 0 is the amount: 32 on the first day and 34 - 8 = 26 on the second.
    page.comXs->setCurrentIndex(0);
    EXPECT_EQ(bars(page.chart), expected(amount));
    EXPECT_EQ(page.chart->chart()->axes(Qt::Vertical).value(0)->titleText(), u"销售总金额"_s);
    // The profit: S1 4 × (8 − 5) = 12; S2 2 × 3 + 3 × 3 = 15, R1 gives 3 back: 12.
    page.comXs->setCurrentIndex(2);
    EXPECT_EQ(bars(page.chart), (QStringList{u"2025-03-03=12"_s, u"2025-03-04=12"_s}));
    page.rLine->setChecked(true);
    EXPECT_TRUE(bars(page.chart).isEmpty()) << "a line in place of the bars";

    // No row is current on the chart: the commands that need one refuse or do nothing.
    prompts.expectMessage(u"整单退货不能在统计图界面完成！"_s).expectMessage(u"取消审核操作只能在“单据表”进行。"_s);
    // The messages are expected in the order of these two clicks: whole return first, then
    // un-audit.
    form.btn_Zdth->click();
    form.tab->btn_UnChk->click();
    prompts.verifyDone();
    form.tab->rDjb->setChecked(true);
    EXPECT_TRUE(form.tab->cxGrid2->isVisible());
    EXPECT_FALSE(page.isVisible());
  });
}

TEST_F(XsdjcxTest, TheChartOfOneGoodsCountsItsAuditedSalesOnly) {
  makeShop();
  // Switched off only after makeShop(), whose sales must be audited on saving. The sale that
  // follows has to stay pending.
  csShdj = u"0"_s;
  docs::EntryState pending(sales::saleKind());
  pending.reset(kToday);
  // Seven G for 56, a quantity found in none of the shop's documents, so it would stand out in a
  // bar if the chart counted it.
  pending.appendLine({{u"g_sn"_s, u"G"_s}, {u"ls_sl"_s, 7}, {u"ls_dj"_s, 8}, {u"ls_dzl"_s, 1}, {u"ls_zje"_s, 56}});
  docs::SaveRequest r;
  r.date = kToday;
  r.partySn = kCustomerC;
  r.partyText = u"C"_s;
  r.warehouseSn = u"100001"_s;
  r.handlerSn = u"100001"_s;
  r.columns = {{u"ls_yfje"_s, 56}, {u"ls_sfje"_s, 0}, {u"ls_jsfs"_s, 1}};
  r.values = {{sales::kPaid, 0}, {sales::kDue, 56}, {sales::kSettleMode, 1}};
  // If this sale were audited, the chart would rightly count it and the rest of the test would
  // prove nothing.
  ASSERT_FALSE(service.save(pending, r).audited);
  inQuery([&](TF_Xsdjcx& form) {
    form.tab->rChart->setChecked(true);
    SalesChartPage& page = *form.chartPage;
    ASSERT_TRUE(drive.focusOn(*page.tgoods));
    drive.type(form, u"g"_s);
    ASSERT_TRUE(page.goodsPanel->isVisible()) << "typing opens the goods panel";
    EXPECT_EQ(column(page.goodsGrid, u"g_sn"_s), QStringList{u"G"_s}) << "matched in upper case";
    // While the goods panel is open, F5 takes its current row: the panel closes, the field shows
    // the goods' name in place of the typed letter, and the chart is drawn again for that goods.
    drive.press(form, Qt::Key_F5);
    EXPECT_FALSE(page.goodsPanel->isVisible());
    EXPECT_EQ(page.tgoods->text(), u"商品G"_s);
    // S1's 4 and S2's 2; neither the pending 7 nor the return.
    EXPECT_EQ(bars(page.chart), (QStringList{u"2025-03-03=4"_s, u"2025-03-04=2"_s}));

    // The button opens the panel with the full list, whereas typing narrowed it to the goods that
    // match.
    page.btnGoods->click();
    EXPECT_EQ(column(page.goodsGrid, u"g_sn"_s), (QStringList{u"G"_s, u"H"_s}));
    drive.press(form, Qt::Key_Escape);
    EXPECT_FALSE(page.goodsPanel->isVisible()) << "Esc closes the panel, not the form";
    EXPECT_TRUE(form.isVisible());
    // Back to all goods, the second day is 2 + 3 - 1 = 4 again: here the return counts, unlike in
    // the chart of one goods, and the pending 7 still stays out.
    drive.press(form, Qt::Key_F2);
    EXPECT_TRUE(page.tgoods->text().isEmpty()) << "a search draws every goods again";
    EXPECT_EQ(bars(page.chart), (QStringList{u"2025-03-03=4"_s, u"2025-03-04=4"_s}));
  });
}

TEST_F(XsdjcxTest, UnauditRightsAreTheOperatorsOwnPerDocumentKind) {
  makeShop();
  // Position 4 opens the query; 11 un-audits sales and another operator's audits, 12 returns,
  // 16 exchanges; 2 returns whole.
  struct Case {
    const char* rights;
    QString number;
    QString refusal;  // empty: un-audited after the question
  };
  // The order matters, since the shop is made once for all cases. S2 is un-audited by the second
  // case and R1 by the last, and from then on they are gone from the list, so each document's
  // refusals have to come before its success.
  const QList<Case> cases{
      {"0001000000010000", s2, u"您没有取消审核商品销售单的权限！"_s},
      {"0001000000100000", s2, {}},
      {"0001000000100000", r1, u"您没有取消审核顾客退货单的权限！"_s},
      {"0001000000010000", r1, u"不允许其他人取消审核！"_s},  // admin audited it
      {"0001000000110000", r1, {}},
  };
  execSql(u"insert into jxc_role (r_sn, r_name, cggl, xsgl) values ('100002', 'clerk', '', '')"_s);
  execSql(u"insert into jxc_admin (a_sn, a_name, r_sn) values ('100002', 'clerk', '100002')"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rights + (u" "_s + c.number).toStdString());
    // The rights are stored before the login and the login comes before the form opens, so each
    // case works with its own rights.
    execSql(u"update jxc_role set xsgl = :r where r_sn = '100002'"_s, {{u"r"_s, QString::fromLatin1(c.rights)}});
    loginAs(u"100002"_s, u"clerk"_s, u"100002"_s);
    inQuery([&](TF_Xsdjcx& form) {
      EXPECT_TRUE(form.tab->btn_UnChk->isEnabled()) << "any un-audit right enables the command";
      EXPECT_FALSE(form.tab->btn_UnChkAll->isEnabled()) << "un-auditing all needs the three";
      EXPECT_FALSE(form.btn_Zdth->isEnabled());
      EXPECT_FALSE(form.btnRZdth->isEnabled());
      // The row is looked up by number because the list gets shorter once a case has un-audited a
      // document.
      drive.clickRow(*form.tab->cxGrid2, FormDriver::rowOf(*form.tab->cxGrid2, u"gl_djh"_s, c.number));
      if (c.refusal.isEmpty())
        prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + c.number + u"，确认吗？"_s, true);
      else
        prompts.expectMessage(c.refusal);
      form.tab->btn_UnChk->click();
      prompts.verifyDone();
      // A refused document must still be listed and an un-audited one must be gone, so the two
      // sides agree in both kinds of case.
      EXPECT_EQ(column(form.tab->cxGrid2, u"gl_djh"_s).contains(c.number), !c.refusal.isEmpty())
          << "the list follows the un-audit";
    });
    // The form is thrown away after each case, so that the next one builds it anew under the
    // changed rights.
    qui::destroyFormInstances();
  }
  EXPECT_EQ(value(u"select ls_status from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, s2}}), u"0"_s);
  EXPECT_EQ(value(u"select th_status from jxc_xsthd where gl_djh = :n"_s, {{u"n"_s, r1}}), u"0"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_djh in (:a, :b)"_s, {{u"a"_s, s2}, {u"b"_s, r1}}),
            u"0"_s)
      << "the postings are taken back";
}

TEST_F(XsdjcxTest, UnauditAllCountsTheDocumentsUnaudited) {
  makeShop();
  // The sale is held by a goods issue.
  execSql(u"insert into jxc_cksp (gl_djh, g_sn, ck_sl, gl_djh2) values ('CK25030410001', 'G', 1, :n)"_s,
          {{u"n"_s, s1}});
  inQuery([&](TF_Xsdjcx& form) {
    // The refusal for S1 does not stop the run: S2 and R1 are un-audited all the same. The closing
    // message counts all three documents tried and the two that succeeded.
    prompts.strict()
        .answer(u"您的操作将取消当前界面中所有已审核的单据，"_s, true)
        .expectMessage(u"该单据"_s + s1 + u"已有出库信息，不能取消审核！"_s)
        .expectMessage(
            u"取消审核完成，共 3 个单据，\r\n\r\n取消审核 2 个单据，\r\n\r\n如果有未取消审核的单据，\r\n\r\n请单独取消审核！"_s);
    form.tab->btn_UnChkAll->click();
    prompts.verifyDone();
    EXPECT_EQ(column(form.tab->cxGrid2, u"gl_djh"_s), QStringList{s1});
  });
}

// On a 1024-pixel screen the filter row has no room for the four view choices: they take a
// row of their own, and the form is no wider than the screen.
TEST_F(XsdjcxTest, TheViewChoicesLeaveTheFilterRowWhenItHasNoRoom) {
  inQuery([&](TF_Xsdjcx& form) {
    // A little under 1024, which leaves room for the window's frame.
    EXPECT_LE(form.minimumSizeHint().width(), 1000);
    const auto* key = form.tab->tchkKey;
    const auto* chart = form.tab->rChart;
    // The same form is made narrow and then wide, so the choices have to move back up as well. At
    // 1000 their top lies below the key field's bottom edge; at 1900 it must not.
    for (const int width : {1000, 1900}) {
      form.resize(width, 700);
      // Lets the layout settle after the resize; positions read before that could still be the old
      // ones.
      QApplication::processEvents();
      const int keyBottom = key->mapTo(&form, QPoint(0, key->height())).y();
      EXPECT_EQ(chart->mapTo(&form, QPoint()).y() > keyBottom, width == 1000) << width;
      EXPECT_GT(key->width(), 150) << width;
      EXPECT_LE(chart->mapTo(&form, QPoint(chart->width(), 0)).x(), width) << width;
    }
  });
}

// Tab walks the command row in the order its buttons stand, the sales query's own among the
// shared ones.
TEST_F(XsdjcxTest, TabWalksTheCommandsInTheOrderTheyStand) {
  inQuery([&](TF_Xsdjcx& form) {
    // The command row is taken to be every visible button at the same height as the exit button,
    // so a newly added command joins the test by itself.
    const int rowY = form.tab->btn_Exit->mapTo(&form, QPoint()).y();
    QList<QPushButton*> row;
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->isVisible() && b->mapTo(&form, QPoint()).y() == rowY) row << b;
    // findChildren() follows the object tree, not the screen, so the buttons are sorted by their
    // left edge to get the order a user sees.
    std::sort(row.begin(), row.end(), [&](QPushButton* a, QPushButton* b) {
      return a->mapTo(&form, QPoint()).x() < b->mapTo(&form, QPoint()).x();
    });
    // With an empty row first() would have nothing to return, and a row of one or two buttons
    // would say little about the order.
    ASSERT_GE(row.size(), 5);
    QStringList standing, walked;
    for (QPushButton* b : row) standing << b->text();
    ASSERT_TRUE(drive.focusOn(*row.first()));
    // The focus is noted before Tab is pressed, so the first name is the button focused above. A
    // stop on something other than a button is kept as "?" and shows where the walk left the row.
    for (qsizetype i = 0; i < row.size(); ++i) {
      auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
      walked << (focused ? focused->text() : u"?"_s);
      drive.press(form, Qt::Key_Tab);
    }
    EXPECT_EQ(walked.join(u" "_s).toStdString(), standing.join(u" "_s).toStdString());
  });
}

TEST_F(XsdjcxTest, AReceiptOnAnOwingSaleShowsInTheList) {
  // Set before the sales are saved and the form is opened; TearDown() clears it again.
  csZerocost = u"1"_s;
  makeShop();
  inQuery([&](TF_Xsdjcx& form) {
    EXPECT_TRUE(form.btn_Shoukuan->isVisible());
    // S1 was paid in full, 32 of 32, so the receipt is refused and no dialog may open.
    drive.clickRow(*form.tab->cxGrid2, FormDriver::rowOf(*form.tab->cxGrid2, u"gl_djh"_s, s1));
    prompts.expectMessage(u"该单据不需要收款！"_s);
    form.btn_Shoukuan->click();
    prompts.verifyDone();

    drive.clickRow(*form.tab->cxGrid2, FormDriver::rowOf(*form.tab->cxGrid2, u"gl_djh"_s, s2));
    // The dialog finds the sale through the global passDjh and offers what is still open: 34 - 10
    // = 24.
    drive.next<TF_Yskgl_Sk>([&](TF_Yskgl_Sk& d) {
      EXPECT_EQ(passDjh, s2);
      EXPECT_DOUBLE_EQ(d.tje->value(), 24);
      d.btnSave->click();
    });
    form.btn_Shoukuan->click();
    // Looked up again, since the list has been read anew and the earlier row number need not hold.
    const int row = FormDriver::rowOf(*form.tab->cxGrid2, u"gl_djh"_s, s2);
    EXPECT_DOUBLE_EQ(form.tab->cxGrid2->query()->value(row, u"hkje"_s).toDouble(), 24) << "the list read again";
    // Due less paid less received later: 34 - 10 - 24 = 0.
    EXPECT_DOUBLE_EQ(form.tab->cxGrid2->query()->value(row, u"wfje"_s).toDouble(), 0);
    EXPECT_EQ(form.tab->cxGrid2->cellColour(row, form.tab->cxGrid2->columnOf(u"hkje"_s)), QColor(Qt::blue));

    form.tab->rHzb->setChecked(true);
    // A summary row stands for a goods and not for one document, so there is nothing here to
    // receive money on.
    prompts.expectMessage(u"收款只能在“单据表”进行！"_s);
    form.btn_Shoukuan->click();
    prompts.verifyDone();
  });
}

// Stands in for the customer return form: the sale it was asked to return whole.
class StandInXsth : public QDialog {
  Q_OBJECT
 public:
  // Q_INVOKABLE lets the method be called by its name through the meta-object, without the caller
  // knowing this class. That needs Q_OBJECT, and for a class in a .cpp file the moc include at the
  // end.
  Q_INVOKABLE void startWholeReturn(const QString& saleNo) { started << saleNo; }
  QStringList started;
};

TEST_F(XsdjcxTest, WholeReturnHandsAnAuditedSaleToTheReturnFormOnce) {
  makeShop();
  // Static, so that the factory lambda below can use it without capturing it, and the test can
  // read what the form was asked after the dialog has closed.
  static auto* returns = new StandInXsth;
  registerCommandForm(u"TF_Xsth"_s, [] { return static_cast<QDialog*>(returns); });
  // The real return form again afterwards, for the cases that follow in this process.
  const auto restore = qScopeGuard(
      [] { registerCommandForm(u"TF_Xsth"_s, [] { return static_cast<QDialog*>(F_Xsth()); }); });
  // Marks S1 as already returned whole, which the second click below has to run into.
  execSql(u"update jxc_lsxsd set ls_th = 1 where gl_djh = :n"_s, {{u"n"_s, s1}});
  inQuery([&](TF_Xsdjcx& form) {
    drive.clickRow(*form.tab->cxGrid2, FormDriver::rowOf(*form.tab->cxGrid2, u"gl_djh"_s, s2));
    drive.next<StandInXsth>([](StandInXsth&) {});
    form.btn_Zdth->click();
    EXPECT_EQ(returns->started, QStringList{s2});

    drive.clickRow(*form.tab->cxGrid2, FormDriver::rowOf(*form.tab->cxGrid2, u"gl_djh"_s, s1));
    prompts.expectMessage(u"该单据已经进行过整单退货，不能重复退货！"_s);
    // The same command through its action instead of the button, so both ways in are covered.
    form.btnRZdth->trigger();
    prompts.verifyDone();

    // A return's row of the detail is no sale.
    form.tab->rMxb->setChecked(true);
    // R1's number starts with XT, and the refusal goes by that beginning of the number.
    drive.clickRow(*form.tab->cxGrid2, FormDriver::rowOf(*form.tab->cxGrid2, u"gl_djh"_s, r1));
    prompts.expectMessage(u"单据"_s + r1 + u"不能退货，只有“XS”开头的单据才能退货！"_s);
    form.btn_Zdth->click();
    prompts.verifyDone();
    // Still the one entry from the first click: neither refusal reached the return form.
    EXPECT_EQ(returns->started, QStringList{s2});
  });
}

}  // namespace

#include "xsdjcx_test.moc"
