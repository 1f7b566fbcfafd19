/*
 * Lists the goods whose stock is below their lower limit and, beneath, the audited purchases,
 * sales and returns of the selected goods. The two statement builders write the SQL and fill the
 * parameters; the frame runs them into the shared queries Q_Goods5 and Q_Jhxsmx, to which its
 * grids are bound. A search or another warehouse reloads the alerts, and each reload or change of
 * row reloads the movements. refreshOff_ keeps these signals from running queries while the form
 * loads. A small dialog changes the limit of one goods, which it receives through passDjh.
 */
#include "stock/kcbj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <utility>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "queries/lowerpanel.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

namespace stock {

namespace {

// An empty key and "-1", the entry for every warehouse, both mean no single warehouse.
bool oneWarehouse(const QString& warehouse) { return !warehouse.isEmpty() && warehouse != u"-1"_s; }

}  // namespace

// Compares the limit with the total stock in jxc_goods, or with the stock row of one warehouse.
// The comparison is strict: with a limit of 10, a stock of 9 is listed and a stock of 10 is not.
// The values go into params, which the caller must pass on with the statement.
QString stockAlertStatement(const QString& warehouse, const QString& key, QVariantMap& params) {
  QString keyCondition;
  if (!key.isEmpty())
    keyCondition = u" and "_s + queries::containsAny({u"a.g_sn"_s, u"a.g_name"_s, u"a.g_jm"_s}, u"key"_s, key, params);
  // The stock expression is put in for %1 and always named kc, so the same grid column serves both
  // variants.
  const QString columns =
      u"a.g_sn, a.g_name, a.dw_name, a.gg_name, %1 as kc, a.g_zdkc, a.g_scjj, a.g_sccs, "
      "a.color_name, a.g_jj"_s;
  if (!oneWarehouse(warehouse))
    return u"select "_s + columns.arg(u"a.g_kc"_s) +
           u" from jxc_goods a where a.g_kc < a.g_zdkc and a.g_sn <> '00000000' and a.g_jy = 0"_s + keyCondition +
           u" order by a.g_kc"_s;
  params.insert(u"warehouse"_s, warehouse);
  return u"select "_s + columns.arg(u"k.kc_sl"_s) +
         u" from jxc_kcsp k join jxc_goods a on a.g_sn = k.g_sn where k.ck_sn = :warehouse and k.kc_sl < a.g_zdkc"_s +
         keyCondition + u" order by k.kc_sl"_s;
}

// Joins four selects, one per kind of document, into one list with equal columns. A quantity goes
// into rksl or cksl by its direction and the other column is 0. Without a single warehouse neither
// the condition nor its parameter is added.
QString goodsMovementStatement(const QString& goods, const QString& warehouse, const QString& from, const QString& to,
                               QVariantMap& params) {
  params.insert(u"goods"_s, goods);
  params.insert(u"from"_s, from);
  // Takes in the whole last day. The caller must pass a bare date, since a value that already has
  // a time would get a second one.
  params.insert(u"to"_s, to + u" 23:59:59"_s);
  const bool one = oneWarehouse(warehouse);
  if (one) params.insert(u"warehouse"_s, warehouse);
  // One kind of audited document: its header and lines, date, number, party table and the
  // line's quantity in or out.
  struct Kind {
    // Rank of the kind in the result: the final order sorts by xh first, so purchases (1) stand
    // before purchase returns (2), sales (3) and sales returns (4).
    int xh;
    const char16_t* note;
    // partyKey must be the column's name in the header and in the party table alike, since the
    // join uses it on both sides.
    const char16_t *head, *lines, *number, *lineNumber, *date, *status, *partyTable, *partyKey, *partyName, *qty;
    bool incoming;
  };
  const Kind kinds[] = {
      {1, u"进货入库", u"jxc_jhd", u"jxc_jhsp", u"j_sn", u"j_sn", u"j_jhrq", u"j_status", u"jxc_ghsxx", u"ghs_sn",
       u"ghs_name", u"jh_sl", true},
      {2, u"退货出库", u"jxc_thd", u"jxc_thsp", u"gl_djh", u"gl_djh", u"th_thrq", u"th_status", u"jxc_ghsxx", u"ghs_sn",
       u"ghs_name", u"th_sl", false},
      {3, u"销售出库", u"jxc_lsxsd", u"jxc_lsxssp", u"gl_djh", u"gl_djh", u"ls_xsrq", u"ls_status", u"jxc_khxx",
       u"kh_sn", u"kh_name", u"ls_sl", false},
      {4, u"退货入库", u"jxc_xsthd", u"jxc_xsthsp", u"gl_djh", u"gl_djh", u"th_xsrq", u"th_status", u"jxc_khxx",
       u"kh_sn", u"kh_name", u"th_sl", true},
  };
  QStringList parts;
  for (const Kind& k : kinds) {
    const QString qty = u"s."_s + QString::fromUtf16(k.qty);
    // The text has 14 places and one arg() call takes at most nine strings, so the first call
    // fills %1 to %9 and the second %10 to %14. For sales, %5 becomes 0 and %6 becomes s.ls_sl,
    // which makes the line an outgoing one. A new place must keep this numbering and the order of
    // both calls.
    parts << u"select d.%1 as rq, d.%2 as djh, '%3' as dnote, p.%4 as ghskh, %5 as rksl, %6 as cksl, w.ck_name, "
             "u.u_name, d.a_name, d.ck_sn, s.g_sn, %7 as xh from %8 d join %9 s on s.%10 = d.%2 "
             "left join %11 p on p.%12 = d.%12 left join jxc_ckxx w on w.ck_sn = d.ck_sn "
             "left join jxc_user u on u.u_sn = d.u_sn where d.%13 = 1 and s.g_sn = :goods and d.%1 >= :from "
             "and d.%1 <= :to%14"_s
                 .arg(QString::fromUtf16(k.date), QString::fromUtf16(k.number), QString::fromUtf16(k.note),
                      QString::fromUtf16(k.partyName), k.incoming ? qty : u"0"_s, k.incoming ? u"0"_s : qty,
                      QString::number(k.xh), QString::fromUtf16(k.head), QString::fromUtf16(k.lines))
                 .arg(QString::fromUtf16(k.lineNumber), QString::fromUtf16(k.partyTable),
                      QString::fromUtf16(k.partyKey), QString::fromUtf16(k.status),
                      one ? u" and d.ck_sn = :warehouse"_s : QString());
  }
  // The order applies to the whole union, so it uses the column aliases and not the names of a
  // single table.
  return parts.join(u" union all "_s) + u" order by xh, rq, djh"_s;
}

}  // namespace stock

namespace {

using queries::ColumnFormat;
using queries::Figure;

// The column names must match those selected by stockAlertStatement(). Colour and g_jj are
// selected too but kept as hidden columns, and the last purchase price is marked as a cost figure.
queries::QueryView alertView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"g_sn"_s, u"商品编号"_s),
               queries::textColumn(u"g_name"_s, u"商品名称"_s),
               queries::textColumn(u"dw_name"_s, u"单位"_s),
               queries::textColumn(u"gg_name"_s, u"商品规格"_s),
               queries::numberColumn(u"kc"_s, u"当前库存"_s, ColumnFormat::Quantity, false),
               queries::numberColumn(u"g_zdkc"_s, u"最低库存"_s, ColumnFormat::Quantity, false),
               queries::numberColumn(u"g_scjj"_s, u"最近进价"_s, ColumnFormat::Money, false, Figure::Cost),
               queries::textColumn(u"g_sccs"_s, u"生产厂商"_s)};
  v.hidden = {u"color_name"_s, u"g_jj"_s};
  v.countColumn = u"g_sn"_s;
  return v;
}

// Matches the aliases of goodsMovementStatement(); xh serves the sorting and stays hidden.
queries::QueryView movementView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"rq"_s, u"日期"_s, true),
               queries::textColumn(u"djh"_s, u"单据号"_s, true),
               queries::textColumn(u"dnote"_s, u"说明"_s),
               queries::textColumn(u"ghskh"_s, u"供货商/客户"_s),
               queries::numberColumn(u"rksl"_s, u"入库数"_s, ColumnFormat::Quantity, true),
               queries::numberColumn(u"cksl"_s, u"出库数"_s, ColumnFormat::Quantity, true),
               queries::textColumn(u"ck_name"_s, u"仓库"_s),
               queries::textColumn(u"u_name"_s, u"经办人"_s),
               queries::textColumn(u"a_name"_s, u"操作员"_s)};
  v.hidden = {u"ck_sn"_s, u"g_sn"_s, u"xh"_s};
  v.countColumn = u"rq"_s;
  return v;
}

}  // namespace

TF_Kcbj::TF_Kcbj(QWidget* parent) : queries::QueryFrame(parent) {
  setWindowTitle(u"库存报警查询"_s);
  btnModi1 = addCommand(u"btnModi1"_s, u"修改数量"_s);
  comCk = addChoice(u"当前仓库："_s, u"comCk"_s);
  tkey = addFilterField(u"查找："_s, u"tkey"_s, 160);
  addSearchButton(u"btnCx"_s);
  btnCx = btnSearch;

  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Goods5, alertView());
  cxGrid1->setCountCaption(u"商品合计："_s);
  cxGrid1->setCountNumberColumn(u"g_name"_s);
  body()->addWidget(cxGrid1, 1);

  lowerPanel = new QWidget;
  lowerPanel->setObjectName(u"lowerPanel"_s);
  auto* lower = new QVBoxLayout(lowerPanel);
  lower->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u"进货销售明细："_s));
  khmsg = qui::namedLabel(nullptr, u"khmsg"_s);
  khmsg->setStyleSheet(u"color: red;"_s);
  row->addWidget(khmsg, 1);
  row->addWidget(new QLabel(u"日期："_s));
  period = qui::addPeriodPicker(row, this, u"tdate1"_s, u"tdate2"_s, u"btnMenu1"_s, [this] { runMovements(); });
  btnSearch1 = qui::namedButton(nullptr, u"btnSearch1"_s, u"查询"_s);
  btnSearch1->setAutoDefault(false);
  row->addWidget(btnSearch1);
  lower->addLayout(row);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Jhxsmx, movementView());
  cxGrid2->setCountCaption(u"单据合计："_s);
  cxGrid2->setCountNumberColumn(u"djh"_s);
  lower->addWidget(cxGrid2, 1);
  body()->addWidget(lowerPanel);

  onSearch = [this] { runAlerts(); };
  onPrint = [this] { printAlerts(); };
  // Filling the box during loading changes its index too, so the flag prevents a query for each of
  // these changes.
  connect(comCk, &QComboBox::currentIndexChanged, this, [this] {
    if (!refreshOff_) runAlerts();
  });
  connect(btnSearch1, &QPushButton::clicked, this, &TF_Kcbj::runMovements);
  connect(btnModi1, &QPushButton::clicked, this, &TF_Kcbj::modifyLimit);
  // Makes the lower list follow the selected goods. It is off while the alerts themselves are
  // opened, when the current row moves without the operator.
  connect(&F_DataModule->Q_Goods5, &qdb::Query::currentRowChanged, this, [this] {
    if (!refreshOff_) runMovements();
  });
}

// Sets the warehouse box, search key, period and grid layouts before the first query, so that it
// runs once with the final filters. Both lists are then loaded by runAlerts() while the signals
// are still off.
void TF_Kcbj::formActivate() {
  if (!takeShowing()) return;
  refreshOff_ = true;
  {
    LoadingGuard loading(*this);
    queries::fillWarehouseBox(comCk, u"所有仓库"_s);
    tkey->clear();
    queries::setThisMonth(period.from, period.to);
    setCurrentGrid(cxGrid1);
    queries::applyView(*cxGrid1, alertView());
    queries::applyView(*cxGrid2, movementView());
  }
  runAlerts();
  refreshOff_ = false;
  queries::fitLowerGrid(*cxGrid2, height());
}

void TF_Kcbj::resizeEvent(QResizeEvent* event) {
  queries::QueryFrame::resizeEvent(event);
  // Uses the height from the event, while the first showing takes the form's current height.
  queries::fitLowerGrid(*cxGrid2, event->size().height());
}

bool TF_Kcbj::allWarehouses() const {
  const QString key = getComboSn(comCk, comCk->currentIndex());
  return key.isEmpty() || key == u"-1"_s;
}

void TF_Kcbj::runAlerts() {
  QVariantMap params;
  const QString sql = stock::stockAlertStatement(getComboSn(comCk, comCk->currentIndex()), queries::filterText(tkey),
                                                 params);
  // The list's own opening moves its current row: the movements follow once, after it.
  const bool wasOff = std::exchange(refreshOff_, true);
  openQuery(F_DataModule->Q_Goods5, sql, params);
  // Restored and not simply cleared: formActivate() calls this with the flag already set and needs
  // it to stay set until it has finished.
  refreshOff_ = wasOff;
  runMovements();
}

// Reads the goods from the current alert row. When there are no alerts the query still runs, with
// an empty goods number, so the lower list and the name label do not keep what belonged to the
// former goods.
void TF_Kcbj::runMovements() {
  const qdb::Query& alerts = F_DataModule->Q_Goods5;
  const bool any = alerts.isOpen() && alerts.recordCount() > 0;
  const QString goods = any ? alerts.field(u"g_sn"_s).asText() : QString();
  khmsg->setText(any ? alerts.field(u"g_name"_s).asText() : QString());
  const queries::PeriodBounds b = queries::periodBounds(period.from, period.to);
  QVariantMap params;
  // Only the first ten characters of the end bound, its date, are passed, because the statement
  // adds the end of the day itself.
  const QString sql = stock::goodsMovementStatement(goods, getComboSn(comCk, comCk->currentIndex()), b.from,
                                                    b.to.left(10), params);
  openQuery(F_DataModule->Q_Jhxsmx, sql, params);
}

// Does nothing unless the list covers all warehouses and has a row. The goods number travels in
// the global passDjh, which is cleared once the dialog has closed. The alerts are then reloaded
// because the goods may no longer belong there: with a stock of 5, lowering the limit from 10 to 4
// removes it.
void TF_Kcbj::modifyLimit() {
  if (!allWarehouses() || !qui::gridHasRows(cxGrid1)) return;
  passDjh = F_DataModule->Q_Goods5.field(u"g_sn"_s).asText();
  qui::runModal(*F_Kcbj_Modi());
  passDjh.clear();
  runAlerts();
}

void TF_Kcbj::printAlerts() {
  coreui::previewGridList(*cxGrid1, u"库存报警商品"_s, {{u"ckName"_s, comCk->currentText()}});
}

TF_Kcbj_Modi::TF_Kcbj_Modi(QWidget* parent) : qui::BaseForm(parent) {
  setWindowTitle(u"修改商品库存下限"_s);
  auto* grid = new QGridLayout;
  // Adds one caption with its value label below the rows already there and returns the label, so
  // the order of the calls is the order on screen.
  auto field = [this, grid](const QString& caption, const QString& name) {
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption), row, 0);
    QLabel* label = qui::namedLabel(this, name);
    grid->addWidget(label, row, 1);
    return label;
  };
  gsn = field(u"商品编号："_s, u"gsn"_s);
  gname = field(u"商品名称："_s, u"gname"_s);
  ggg = field(u"规格型号："_s, u"ggg"_s);
  gdw = field(u"单位："_s, u"gdw"_s);
  gsccs = field(u"生产厂商："_s, u"gsccs"_s);
  gcolor = field(u"颜色："_s, u"gcolor"_s);
  gbz = field(u"备注："_s, u"gbz"_s);
  gkc = field(u"当前库存："_s, u"gkc"_s);
  gzdkc = field(u"库存下限："_s, u"gzdkc"_s);
  grid->addWidget(new QLabel(u"新库存下限："_s), grid->rowCount(), 0);
  tsl = qui::named(new QLineEdit, u"tsl"_s);
  tsl->setMaxLength(5);
  // The five-character limit binds before the validator's four decimals do: 12345 and 1.234 can be
  // typed, 1.2345 cannot. Negative values down to -9999 are within the range.
  tsl->setValidator(new QDoubleValidator(-9999, 99999, 4, tsl));
  // The caption just added has already grown the grid, so its row is now the last one, rowCount()
  // - 1.
  grid->addWidget(tsl, grid->rowCount() - 1, 1);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(main, btnOK, btnExit);
  setMinimumWidth(360);
  connect(btnOK, &QPushButton::clicked, this, &TF_Kcbj_Modi::save);
}

void TF_Kcbj_Modi::formActivate() {
  if (!takeShowing()) return;
  // Kept in a member so that save() works on the goods shown here and does not depend on the
  // global any more.
  goods_ = passDjh;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select g_sn, g_name, gg_name, dw_name, g_sccs, color_name, g_bz, g_kc, g_zdkc from jxc_goods "
            "where g_sn = :g"_s,
            {{u"g"_s, goods_}});
  // Gives an empty text when the goods was not found, so the labels are cleared and do not show
  // the goods of an earlier showing.
  const auto text = [&q](const QString& column) { return q.isEmpty() ? QString() : q.field(column).asText(); };
  gsn->setText(text(u"g_sn"_s));
  gname->setText(text(u"g_name"_s));
  ggg->setText(text(u"gg_name"_s));
  gdw->setText(text(u"dw_name"_s));
  gsccs->setText(text(u"g_sccs"_s));
  gcolor->setText(text(u"color_name"_s));
  gbz->setText(text(u"g_bz"_s));
  gkc->setText(q.isEmpty() ? QString() : formatByMask(q.field(u"g_kc"_s).asNumber(), qtyDisplayFormat(qtyDecimals)));
  gzdkc->setText(q.isEmpty() ? QString()
                             : formatByMask(q.field(u"g_zdkc"_s).asNumber(), qtyDisplayFormat(qtyDecimals)));
  // Proposes 1 and not the present limit, selected so that typing replaces it.
  tsl->setText(u"1"_s);
  tsl->selectAll();
  tsl->setFocus();
}

void TF_Kcbj_Modi::save() {
  bool ok = false;
  const double limit = tsl->text().trimmed().toDouble(&ok);
  if (!ok || goods_.isEmpty()) {
    tsl->setFocus();
    return;
  }
  // The limit belongs to the goods, not to a warehouse, so the new value also counts in the alerts
  // of each single warehouse.
  execSql(u"update jxc_goods set g_zdkc = :limit where g_sn = :g"_s, {{u"limit"_s, limit}, {u"g"_s, goods_}});
  accept();
}

QUARROW_COMMAND_FORM(TF_Kcbj, F_Kcbj)
QUARROW_COMMAND_FORM(TF_Kcbj_Modi, F_Kcbj_Modi)
