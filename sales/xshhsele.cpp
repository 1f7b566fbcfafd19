/*
 * Enters or changes one exchange line with an issued and a taken-back side. Each showing reads the
 * warehouse and customer of the document, fills default prices and quantities, and then lets the
 * line mode replace them with proposed prices or with the values of a stored line. The history
 * below can supply the issued side. Confirming checks the input, computes net amount and net cost,
 * and builds the line under two sets of column names, from which the family's writer takes what
 * the mode needs.
 */
#include "sales/xshhsele.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/columns.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/prices.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "documents/salelinedialog.h"
#include "documents/saveverdict.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Xshh_Sele, F_Xshh_Sele)

namespace sales {

// The prices are rounded first and the amount is computed from the rounded prices, so a stored
// line can be recalculated from its own columns. Issuing 2 at 10 and taking back 1 at 8 with cost
// 6 gives amount 12 and total cost 6; issuing 1 and taking back 2 at the same prices gives -6 for
// both. Negative results are normal: the customer then gets back more than he takes.
ExchangeLineValues exchangeLineValues(double issuedPrice, double issuedQty, double takenBackPrice, double takenBackQty,
                                      double cost) {
  ExchangeLineValues v;
  v.issuedPrice = roundMoney(issuedPrice);
  v.takenBackPrice = roundMoney(takenBackPrice);
  v.cost = cost;
  v.amount = roundTotal(v.issuedPrice * issuedQty - v.takenBackPrice * takenBackQty);
  v.totalCost = roundTotal(cost * (issuedQty - takenBackQty));
  return v;
}

}  // namespace sales

namespace {

qdb::Query* exchangeEntryLines() { return &F_DataModule->Q_Lsxssp; }

// Every column of the row of the table by its id.
QVariantMap rowById(const QString& table, const QVariant& id) {
  qdb::Query q(&F_DataModule->ADOConn);
  // A table name cannot be bound, so it is put into the text; callers pass one of two fixed names.
  // The id is bound. If the row is gone the map stays empty, and its reader gets 0 for numbers and
  // an empty note.
  openQuery(q, u"select * from %1 where id = :id"_s.arg(table), {{u"id"_s, id}});
  QVariantMap row;
  if (!q.eof())
    for (const QString& column : q.columnNames()) row.insert(column, q.field(column).value());
  return row;
}

}  // namespace

TF_Xshh_Sele::TF_Xshh_Sele(QWidget* parent)
    : qui::BaseForm(parent), target_{u"jxc_xshhsp"_s, u"spxs"_s, exchangeEntryLines, false} {
  setObjectName(u"F_Xshh_Sele"_s);
  setWindowTitle(u"商品信息(商品销售)"_s);
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(u"商品信息"_s, this);
  group->setLayout(docs::goodsLabelGrid(group, goods));
  layout->addWidget(group);

  auto* fields = fields_ = new QFormLayout;
  tsl = docs::lineNumberBox(this, u"tsl"_s, qtyDecimals);
  tgsj = docs::lineNumberBox(this, u"tgsj"_s, moneyDecimals);
  tsl2 = docs::lineNumberBox(this, u"tsl2"_s, qtyDecimals);
  tgsj2 = docs::lineNumberBox(this, u"tgsj2"_s, moneyDecimals);
  fields->addRow(u"换出数量："_s, tsl);
  fields->addRow(u"换出单价："_s, tgsj);
  fields->addRow(u"退回数量："_s, tsl2);
  fields->addRow(u"退回单价："_s, tgsj2);
  tbz = new QLineEdit(this);
  tbz->setObjectName(u"tbz"_s);
  tbz->setMaxLength(32);
  qui::refuseReservedPunctuation(tbz);
  fields->addRow(u"备注："_s, tbz);
  layout->addLayout(fields);

  cxPage = new QTabWidget(this);
  cxPage->setObjectName(u"cxPage"_s);
  historyGrid = new qui::DataGrid(cxPage);
  historyGrid->setObjectName(u"cxGrid1"_s);
  historyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  historyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Bound once to the shared history query; each showing refills that query for the current goods
  // and customer.
  historyGrid->setQueryModel(&F_DataModule->D_XsLs);
  for (const auto& [column, caption] : {std::pair{u"ls_xsrq"_s, u"销售日期"_s},
                                        {u"gl_djh"_s, u"单据号"_s},
                                        {u"ls_dj"_s, u"销售单价"_s},
                                        {u"ls_sl"_s, u"数量"_s},
                                        {u"ls_zje"_s, u"总金额"_s}})
    historyGrid->setCaption(column, caption);
  cxPage->addTab(historyGrid, u"客户消费该商品记录"_s);
  layout->addWidget(cxPage, 1);

  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  connect(historyGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { takeHistory(i.row()); });
  // The dialog closes just when the line was written; a refusal leaves it open with the input in
  // place.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmLine()) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &TF_Xshh_Sele::reject);
  resize(560, 560);
}

void TF_Xshh_Sele::formActivate() {
  // An activation that is not a new showing leaves the fields alone, so values already typed are
  // not reset.
  if (!takeShowing()) return;
  dialogFlag.clear();
  const docs::SaleLineDocument document = docs::saleLineDocument(u"jxc_xshhd"_s, u"ls_xsrq"_s);
  warehouseSn_ = document.warehouseSn;
  customerSn_ = document.customerSn;

  const QString goodsSn = passDjh;
  const QString level = customerPriceLevel(customerSn_);
  qdb::Query q(&F_DataModule->ADOConn);
  docs::openSaleLineGoods(q, goodsSn, level);
  docs::fillGoodsLabels(goods, q);
  docs::showGoodsStock(goods, stockQty(warehouseSn_, goodsSn).toDouble());
  // The formats come before the values, since a spin box rounds a value to the decimals it has at
  // that moment.
  for (QDoubleSpinBox* price : {tgsj, tgsj2}) setMoneyEditFormat(price);
  for (QDoubleSpinBox* quantity : {tsl, tsl2}) setQtyEditFormat(quantity);
  const double price = docs::levelSalePrice(q, level);
  // Defaults for both sides. loadModeFields replaces the prices for a new line, whose quantities
  // stay at 1, and replaces everything for an existing line; they stand unchanged when it finds no
  // row.
  tgsj->setValue(price);
  tgsj2->setValue(price);
  tsl->setValue(1);
  tsl2->setValue(1);
  tbz->clear();
  loadModeFields();

  docs::openSaleHistory(goodsSn, customerSn_);
  for (const char* column : {"ls_dj", "ls_zje"}) {
    setMoneyColumnFormat(*historyGrid, QLatin1String(column));
    historyGrid->setColumnWithheld(QLatin1String(column), !canSeePrice);
  }
  setQtyColumnFormat(*historyGrid, u"ls_sl"_s);
  setQtySummaryFormat(*historyGrid, u"ls_sl"_s);
  cxPage->setCurrentIndex(0);

  // Prices are shown to those who may see them, and changed there only while csXgdj allows.
  for (QDoubleSpinBox* box : {tgsj, tgsj2}) {
    docs::showLineField(fields_, box, canSeePrice);
    // A shown price is locked while csXgdj is off. For an operator without the price right the row
    // is hidden, yet confirmLine still reads the box, so the price filled in above is stored
    // unseen.
    box->setEnabled(!canSeePrice || strToBool(csXgdj));
  }
  tsl->setFocus(Qt::TabFocusReason);
  tsl->selectAll();
}

// Add mode proposes prices; the other modes load the line being changed, from the staged table for
// Modify and from jxc_xshhsp otherwise.
void TF_Xshh_Sele::loadModeFields() {
  const docs::LineMode mode = docs::currentLineMode(target_);
  if (mode == docs::LineMode::Add) {
    const double proposed = proposeSalePrice(customerSn_, passDjh).toDouble();
    tgsj->setValue(proposed);
    // What comes back is credited at what the customer paid for it, where he bought it.
    const std::optional<PaidPrice> paid = lastPaidPrice(customerSn_, passDjh);
    // With a proposed price of 12 and a last paid price of 10, the goods go out at 12 and come
    // back at 10. Without an earlier purchase both sides get the proposed price.
    tgsj2->setValue(paid ? paid->withTax : proposed);
    return;
  }
  qdb::Query* current = docs::lineModeRow(target_, mode);
  // Without an open query standing on a row there is nothing to load, and the defaults set by
  // formActivate remain.
  if (!current || !current->isOpen() || current->eof()) return;
  const bool staged = mode == docs::LineMode::Modify;
  // The list supplies just the id; the values are read from the table itself and so do not depend
  // on which columns the list selects.
  const QVariantMap row = rowById(staged ? u"jxc_tempspxf"_s : u"jxc_xshhsp"_s, current->field(u"id"_s).value());
  // Picks the column name for the table in use. The pairs must match the two maps in confirmLine,
  // or a line would come back with its values exchanged.
  const auto number = [&](const char* line, const char* stagedColumn) {
    return row.value(QLatin1String(staged ? stagedColumn : line)).toDouble();
  };
  tgsj->setValue(number("ls_dj", "ts_dj"));
  tsl->setValue(number("ls_sl", "ts_sl"));
  tgsj2->setValue(number("ls_dj2", "ts_taxdj"));
  tsl2->setValue(number("ls_sl2", "ts_lsj"));
  tbz->setText(row.value(staged ? u"ts_note"_s : u"ls_bz"_s).toString());
}

// Copies price and quantity of an earlier sale into the issued side; the taken-back side and the
// note stay as they are. A row outside the history is ignored.
void TF_Xshh_Sele::takeHistory(int row) {
  qdb::Query& q = F_DataModule->Q_XsLs;
  if (row < 0 || row >= q.recordCount()) return;
  tgsj->setValue(q.value(row, u"ls_dj"_s).toDouble());
  tsl->setValue(q.value(row, u"ls_sl"_s).toDouble());
}

bool TF_Xshh_Sele::confirmLine() {
  const double issued = tsl->value(), takenBack = tsl2->value();
  // Just both sides at zero are refused. Issuing 0 and taking back 2 is a plain return and passes,
  // as does issuing 2 and taking back 0.
  if (isZeroQty(issued) && isZeroQty(takenBack)) {
    qui::info(u"数量不能为0，重新输入！"_s);
    return false;
  }
  if (issued < 0 || takenBack < 0) {
    qui::info(u"数量不能小于0，重新输入！"_s);
    return false;
  }
  if (tgsj->value() < 0 || tgsj2->value() < 0) {
    qui::info(u"价格不能小于0，重新输入！"_s);
    return false;
  }
  // Only what is issued leaves the warehouse here; what comes back does not make up for it.
  if (issued > goods.stock &&
      !docs::passVerdicts({docs::SaveVerdict::shortage(u"库存数量小于销售数量，不能出库！"_s,
                                                       u"库存数量小于销售数量，销售后将产生负库存，继续销售吗?"_s)}))
    return false;
  // The cost is looked up at the moment of confirming, for the exchange's warehouse, and values
  // both sides of the line.
  const sales::ExchangeLineValues v = sales::exchangeLineValues(tgsj->value(), issued, tgsj2->value(), takenBack,
                                                                currentCostPrice(passDjh, warehouseSn_));
  const QString note = safeText(tbz->text().trimmed());
  const QVariantMap line{{u"ls_dj"_s, v.issuedPrice}, {u"ls_dj2"_s, v.takenBackPrice},
                         {u"ls_sl"_s, issued},        {u"ls_sl2"_s, takenBack},
                         {u"ls_zje"_s, v.amount},     {u"ls_cbj"_s, v.cost},
                         {u"ls_zcb"_s, v.totalCost},  {u"ls_bz"_s, note}};
  // The same values under the staged table's names. It has no price or quantity column named for
  // the taken-back side, so ts_taxdj and ts_lsj hold them, and the net amount goes into ts_zje,
  // ts_je and ts_zhdj alike.
  QVariantMap staged{{u"ts_dj"_s, v.issuedPrice}, {u"ts_taxdj"_s, v.takenBackPrice},
                     {u"ts_sl"_s, issued},        {u"ts_lsj"_s, takenBack},
                     {u"ts_zje"_s, v.amount},     {u"ts_je"_s, v.amount},
                     {u"ts_zhdj"_s, v.amount},    {u"ts_cbj"_s, v.cost},
                     {u"ts_zcb"_s, v.totalCost},  {u"ts_note"_s, note}};
  // Written for a new staged row only; changing a row leaves its ts_dzl out of the update.
  if (docs::currentLineMode(target_) == docs::LineMode::Add) staged.insert(u"ts_dzl"_s, 1);
  docs::writeLineByMode(target_, line, staged);
  return true;
}

// takeHistory reads this query, so it is closed only with the dialog.
void TF_Xshh_Sele::formClose() { F_DataModule->Q_XsLs.close(); }
