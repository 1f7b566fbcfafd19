/*
 * Seeds a small shop with three goods and drives the split and bundle form through it, for tests
 * of both kinds. SetUp fills goods, stock and ledger, and TearDown clears the global switches
 * again. enterDocument works by keyboard: expectPickedLines first queues the handlers for the
 * dialogs, then F2 starts the picker they wait for. isSplit and the case's table and column names
 * choose between the two kinds. snapshot turns the stock tables into text to compare, and
 * writePending inserts a document by SQL without the form.
 */
#include "tests/stock/cfkbshop.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "documents/wizardtab.h"
#include "platform/ui/datagrid.h"
#include "stock/cfkb.h"
#include "stock/cfkbdialogs.h"
#include "stock/cfkbpickers.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

void CfkbShopTest::SetUp() {
  StockFormTest::SetUp();
  addGoods(u"A"_s, u"甲件"_s, u"1001"_s, 5, 3, 10, 0, u"200001"_s);
  addGoods(u"B"_s, u"乙件"_s, u"1001"_s, 6, 4, 5, 0, u"200001"_s);
  addGoods(u"K"_s, u"礼盒"_s, u"1001"_s, 20, 12, 2, 0, u"200001"_s);
  for (const auto& [goods, qty, cost] : {std::tuple{"A", 10.0, 3.0}, {"B", 5.0, 4.0}, {"K", 2.0, 12.0}}) {
    addStock(QString::fromLatin1(goods), u"100001"_s, qty, qty, 0, cost);
    // Quantity and value are passed twice, since an opening row's balance equals its movement: 10
    // and 30 for A.
    addLedgerRow(QString::fromLatin1(goods), u"100001"_s, u"2024-04-01"_s, qty, qty * cost, cost, u"qc"_s, qty,
                 qty * cost);
  }
  execSql(u"insert into jxc_user (u_sn, u_name, u_kc, u_jy) values ('001', '小李', 1, 0)"_s);
  ensureStockRows(u"2024-04"_s);
  csShdj = u"1"_s;
}

void CfkbShopTest::TearDown() {
  csShdj.clear();
  csTmzdsc.clear();
  StockFormTest::TearDown();
}

// Only queues handlers, so call it before the key that opens the picker. The handlers run after
// this returns and therefore hold copies of the lines, quantities and costs.
void CfkbShopTest::expectPickedLines(const QList<std::tuple<QString, double, double>>& lines) {
  const auto inDialog = [this](double qty, double cost) {
    return [this, qty, cost](CfkbLineDialog& dialog) {
      EXPECT_DOUBLE_EQ(dialog.tgpjjj->value(), cost) << "the cost at the document's date is proposed";
      ASSERT_EQ(drive.focused(dialog), dialog.tsl);
      drive.type(dialog, QString::number(qty));
      drive.press(dialog, Qt::Key_F5);
    };
  };
  const auto inPicker = [this, lines](docs::GoodsPicker& picker) {
    for (const auto& [goods, qty, cost] : lines) {
      drive.clickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, goods));
      drive.press(picker, Qt::Key_F8);
    }
    EXPECT_EQ(picker.cxGrid3->model()->rowCount(), lines.size());
    drive.press(picker, Qt::Key_F5);
  };
  // The picker is queued ahead of its line dialogs because it opens first. The line dialogs follow
  // in the order the picker handler clicks the goods, so that quantity and cost meet the right
  // one.
  if (isSplit())
    runner.expect<TF_Cfkb_Add>(inPicker);
  else
    runner.expect<TF_Cfkb_Add2>(inPicker);
  for (const auto& [goods, qty, cost] : lines) {
    if (isSplit())
      runner.expect<TF_Cfkb_Sele>(inDialog(qty, cost));
    else
      runner.expect<TF_Cfkb_Sele2>(inDialog(qty, cost));
  }
}

QString CfkbShopTest::enterDocument(TF_Cfkb& form) {
  docs::WizardTab& tab = *form.entryTabs[kind().kind];
  form.cxPageControl->setCurrentWidget(&tab);
  EXPECT_TRUE(drive.focusOn(*tab.tGoods));
  drive.type(form, u"K"_s);
  drive.press(form, Qt::Key_Return);
  EXPECT_EQ(tab.goodsName->text(), u"礼盒"_s);
  expectPickedLines({{u"A"_s, 2, 3}, {u"B"_s, 1, 4}});
  drive.press(form, Qt::Key_F2);
  runner.verifyDone();
  EXPECT_EQ(tab.linesGrid->model()->rowCount(), 2);
  if (isSplit()) {
    EXPECT_DOUBLE_EQ(tab.costBox->value(), 12) << "K leaves at its cost in the warehouse";
  } else {
    // 2 × 3 + 1 × 4 = 10, not K's own cost of 12.
    EXPECT_DOUBLE_EQ(tab.costBox->value(), 10) << "K is proposed at its parts' value";
    drive.focusOn(*tab.costBox);
    // Selected first so that the typed 12 replaces the 10.
    tab.costBox->selectAll();
    drive.type(form, u"12"_s);
  }
  drive.press(form, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(tab.atResult());
  return tab.numberLabel->text();
}

// Fixed sort orders make two snapshots equal when the rows are. Of jxc_yyfy only the row count
// enters the text.
QString CfkbShopTest::snapshot() {
  QStringList rows;
  for (const char* sql :
       {"select g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj from jxc_kcsp order by g_sn, ck_sn",
        "select g_sn, g_kc, g_pjjj from jxc_goods order by g_sn",
        "select id, g_sn, gl_sl, gl_zje, gl_kc, gl_pjjj from jxc_goodslist order by id",
        "select js_rq, ck_sn, js_sl, js_zje from jxc_kcjs order by js_rq, ck_sn", "select count(*) from jxc_yyfy"})
    rows << tableText(QString::fromUtf8(sql), {}, u","_s, u";"_s);
  return rows.join(u"\n"_s);
}

void CfkbShopTest::writePending(const QString& number, const QString& goods, double lineQty) {
  const QString& c = kind().column;
  execSql(
      u"insert into %1 (gl_djh, ck_sn, %2_%3, g_sn, %2_cbj, %2_sl, %2_status, u_sn, a_name, %2_note) values "
      "(:n, '100001', '2024-04-20', :g, 6, 1, 0, '001', 'admin', '')"_s.arg(kind().header, c,
                                                                            isSplit() ? u"cfrq"_s : u"kbrq"_s),
      {{u"n"_s, number}, {u"g"_s, goods}});
  // The line's value follows lineQty while the header's cost stays 6: a lineQty of 2 gives 6 and
  // agrees with it, 4 gives 12 and does not.
  execSql(
      u"insert into %1 (gl_djh, g_sn, %2_dj, %2_sl, %2_zje, ck_sn, a_name) values "
      "(:n, 'A', 3, :q, :z, '100001', 'admin')"_s.arg(kind().lines, c),
      {{u"n"_s, number}, {u"q"_s, lineQty}, {u"z"_s, 3 * lineQty}});
}
