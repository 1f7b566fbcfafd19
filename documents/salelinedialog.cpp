/*
 * Lets the operator enter or change one line of a sale or a customer return and hands the result
 * to the line's target. Each showing finds the document's warehouse, customer and date, loads the
 * goods, lays the proposed or stored values over them, and fills the history and quotation pages.
 * From then on entry_ holds the exact figures and the boxes only display them: an edit, a
 * double-clicked past price or a chosen price changes entry_, a rule of linerules recalculates the
 * rest, and showEntry displays it. Confirming checks and rounds entry_ and writes it. The variant
 * in kind_ decides which fields, checks and columns take part.
 */
#include "documents/salelinedialog.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/amounts.h"
#include "core/columns.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/prices.h"
#include "core/sqlnames.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "documents/entrystate.h"
#include "documents/formwidgets.h"
#include "documents/linedialogparts.h"
#include "documents/saveverdict.h"
#include "documents/staging.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// Every column of one row of the table, by its id.
QVariantMap rowById(const QString& table, const QVariant& id) {
  // The table name cannot be a bound parameter, so it passes through plainName while the id is
  // bound. When no row has that id the map stays empty, and a caller's lookups then give 0 or an
  // empty text.
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, u"select * from [%1] where id = :id"_s.arg(plainName(table)), {{u"id"_s, id}});
  QVariantMap row;
  if (!q.eof())
    for (const QString& column : q.columnNames()) row.insert(column, q.field(column).value());
  return row;
}

}  // namespace

// The entry is a copy, so the dialog's own figures stay as typed whatever confirmPurchaseLine does
// to it. The line is computed first and the total cost after it, from the same copy: quantity 3 at
// cost 2.50 gives roundTotal(7.50).
SaleLineValues confirmSaleLine(LineEntry e, double retail, double cost) {
  SaleLineValues v{confirmPurchaseLine(e), retail, cost, roundTotal(e.quantity * cost)};
  // With csSpck on nothing counts as issued yet (0); with it off a line of 3 is stored with 3
  // issued.
  v.issued = strToBool(csSpck) ? 0 : e.quantity;
  return v;
}

// The list stops before issued, which keeps its default 0; writeLine does not store that value for
// a return.
SaleLineValues confirmSaleReturnLine(const LineEntry& e, double retail, double cost) {
  return {confirmReturnLine(e), retail, cost, roundTotal(cost * e.quantity)};
}

// The boxes must exist before their signals are connected, and the starting values set while
// building them come before the connection, so they do not reach edited(). The kind is copied, so
// the caller's object need not outlive the dialog.
SaleLineDialog::SaleLineDialog(const SaleLineDialogKind& kind, QWidget* parent) : qui::BaseForm(parent), kind_(kind) {
  setWindowTitle(kind_.caption);
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(u"商品信息"_s, this);
  group->setLayout(goodsLabelGrid(group, goods));
  layout->addWidget(group);
  buildEntryPanel();
  layout->addLayout(fields_);
  buildPages();
  layout->addWidget(cxPage, 1);

  btnPic = qui::namedButton(this, u"btnPic"_s, u"查看图片(F4)"_s);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  if (kind_.isReturn) btnPic->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnPic);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  // tlsj is left out because it is read-only; the other number boxes share one handler that tells
  // them apart by pointer.
  for (QDoubleSpinBox* box : {tgsj, tsl, tdzl, ttax, ttaxdj, tzje, tcbj})
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, box] { edited(box); });
  connect(btnSpsj, &QPushButton::clicked, this, &SaleLineDialog::choosePrice);
  connect(btnPic, &QPushButton::clicked, this, &SaleLineDialog::showPicture);
  // On a return the two pages are for reading only: a double-click there takes nothing over.
  if (!kind_.isReturn) {
    connect(historyGrid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { takeHistory(i.row()); });
    connect(quoteGrid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { takeQuotation(i.row()); });
  }
  // A refused check or a question answered with No leaves the dialog open with the entry as typed.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmLine()) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &SaleLineDialog::reject);
  resize(620, 640);
}

// Creates every field for both variants, so showEntry and edited can use them without null tests;
// a field the variant does not need stays out of the form layout.
void SaleLineDialog::buildEntryPanel() {
  fields_ = new QFormLayout;
  tgsj = lineNumberBox(this, u"tgsj"_s, moneyDecimals);
  btnSpsj = qui::chooserButton(this, u"btnSpsj"_s);
  // The button is reached by Tab but takes no focus from a mouse click.
  btnSpsj->setFocusPolicy(Qt::TabFocus);
  priceRow_ = new QWidget(this);
  auto* price = new QHBoxLayout(priceRow_);
  price->setContentsMargins(0, 0, 0, 0);
  price->addWidget(tgsj, 1);
  price->addWidget(new QLabel(u"元"_s, priceRow_));
  price->addWidget(btnSpsj);
  fields_->addRow(kind_.isReturn ? u"退货单价："_s : u"参考售价："_s, priceRow_);
  tsl = lineNumberBox(this, u"tsl"_s, qtyDecimals);
  tsl->setValue(1);
  fields_->addRow(u"数量："_s, tsl);
  // A discount rate is a factor such as 0.8: a few digits, shown with 2 decimals (4 for returns).
  tdzl = lineNumberBox(this, u"tdzl"_s, kind_.isReturn ? 4 : 2, -9.99);
  // The box only bounds the rate; a rate of 0 or less is refused for a sale when the line is
  // confirmed, in passesSaleChecks.
  tdzl->setMaximum(9.99);
  tdzl->setValue(1);
  tdzl->setToolTip(u"1为不打折,0.8为打8折"_s);
  if (kind_.isReturn) {
    // The return shows the hint beside the rate.
    discountRow_ = new QWidget(this);
    // Rate and hint sit in one widget, so applyVisibility can show or hide them together.
    auto* row = new QHBoxLayout(discountRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(tdzl, 1);
    row->addWidget(new QLabel(tdzl->toolTip(), discountRow_));
    fields_->addRow(u"打折率："_s, discountRow_);
  } else {
    fields_->addRow(u"打折率："_s, tdzl);
  }
  lzhj = qui::namedLabel(this, u"lzhj"_s);
  if (!kind_.isReturn) fields_->addRow(u"折后价："_s, lzhj);
  ttax = lineNumberBox(this, u"ttax"_s, 4);
  ttax->setSuffix(u"%"_s);
  fields_->addRow(u"税率："_s, ttax);
  ttaxdj = lineNumberBox(this, u"ttaxdj"_s, moneyDecimals);
  fields_->addRow(kind_.isReturn ? u"含税价："_s : u"含税单价："_s, ttaxdj);
  tzje = lineNumberBox(this, u"tzje"_s, moneyDecimals);
  if (!kind_.isReturn) fields_->addRow(u"总计："_s, tzje);
  tlsj = lineNumberBox(this, u"tlsj"_s, moneyDecimals);
  tlsj->setReadOnly(true);
  fields_->addRow(u"零售价："_s, tlsj);
  tcbj = lineNumberBox(this, u"tcbj"_s, moneyDecimals);
  if (!kind_.isReturn) fields_->addRow(u"成本价："_s, tcbj);
  // On a return these three are children of the dialog but in no layout; left visible they would
  // be drawn over its top left corner.
  for (QWidget* unused : {static_cast<QWidget*>(lzhj), static_cast<QWidget*>(tzje), static_cast<QWidget*>(tcbj)})
    if (kind_.isReturn) unused->hide();
  tnote = new QLineEdit(this);
  tnote->setObjectName(u"tnote"_s);
  tnote->setMaxLength(60);
  qui::refuseReservedPunctuation(tnote);
  fields_->addRow(u"备注："_s, tnote);
}

// Both grids are bound to queries of the shared data module, so they show whatever those hold;
// openHistory fills them for the current goods and formClose closes them.
void SaleLineDialog::buildPages() {
  cxPage = new QTabWidget(this);
  cxPage->setObjectName(u"cxPage"_s);
  historyGrid = new qui::DataGrid(cxPage);
  historyGrid->setObjectName(u"cxGrid1"_s);
  historyGrid->setQueryModel(&F_DataModule->D_XsLs);
  historyGrid->setCaption(u"ls_xsrq"_s, u"销售日期"_s);
  historyGrid->setCaption(u"gl_djh"_s, u"单据号"_s);
  historyGrid->setCaption(u"ls_dj"_s, u"销售单价"_s);
  historyGrid->setCaption(u"ls_sl"_s, u"数量"_s);
  historyGrid->setCaption(u"ls_zje"_s, u"总金额"_s);
  cxPage->addTab(historyGrid, u"客户消费该商品记录"_s);
  quoteGrid = new qui::DataGrid(cxPage);
  quoteGrid->setObjectName(u"cxGrid2"_s);
  quoteGrid->setQueryModel(&F_DataModule->D_Khbj);
  quoteGrid->setCaption(u"kb_bjrq"_s, u"报价日期"_s);
  quoteGrid->setCaption(u"kb_bj"_s, u"报价"_s);
  quoteGrid->setCaption(u"g_jj"_s, u"预设进价"_s);
  quoteGrid->setCaption(u"g_sj"_s, u"预设售价"_s);
  quoteGrid->setCaption(u"u_name"_s, u"报价人"_s);
  quoteGrid->setCaption(u"kb_note"_s, u"备注"_s);
  // The preset purchase price is withheld for every operator; applyVisibility does not lift this,
  // whatever the rights.
  quoteGrid->setColumnWithheld(u"g_jj"_s, true);
  cxPage->addTab(quoteGrid, u"报价记录"_s);
}

void SaleLineDialog::formActivate() {
  // Once per showing: coming back from the price chooser or the picture keeps the entry.
  if (!takeShowing()) return;
  // The order matters from here: loadGoods resets entry_ and finds the document, loadModeFields
  // overrides it with proposed or stored values, and only then does fromPrice derive the other
  // amounts from the price.
  dialogFlag.clear();
  // Changing a box's decimals can round its value and emit valueChanged; the flag makes edited()
  // ignore that while the entry is being loaded.
  showing_ = true;
  applyEditFormats();
  loadGoods();
  loadModeFields();
  linerules::fromPrice(entry_);
  showing_ = false;
  showEntry();
  openHistory();
  applyVisibility();
  // As Tab gives it: the quantity selected whole, so the first key typed replaces it.
  tsl->setFocus(Qt::TabFocusReason);
  tsl->selectAll();
  // Asks event() to repeat the selection at the next window activation.
  selectQuantity_ = true;
}

void SaleLineDialog::applyEditFormats() {
  // Only when they changed: formatting a box again that was shown before drops the
  // selection it is given at each showing.
  const QString moneyPrefix = strToBool(csCs003) ? QString() : u"￥"_s;
  // The prefix compared here has to be the one setMoneyEditFormat applies; if the two differ, the
  // boxes are formatted anew at each showing and lose their selection.
  for (QDoubleSpinBox* box : {tgsj, tlsj, ttaxdj, tcbj})
    if (box->decimals() != moneyDecimals || box->prefix() != moneyPrefix) setMoneyEditFormat(box);
  if (tsl->decimals() != qtyDecimals) setQtyEditFormat(tsl);
}

// The picker's target comes first. The pending document's header fills in only a missing warehouse
// or customer, but its date replaces the target's.
SaleLineDocument saleLineDocument(const QString& headerTable, const QString& dateColumn) {
  const PickTarget& target = currentPickTarget();
  SaleLineDocument d{target.warehouseSn, target.partySn, target.entry ? target.entry->date() : QString()};
  if (!target.pendingNumber.isEmpty()) {
    // The table and date column differ by kind and are put into the text through plainName; of
    // several header rows with the number, the one with the lowest id counts.
    qdb::Query header(&F_DataModule->ADOConn);
    openQuery(header,
              u"select ck_sn, kh_sn, [%1] from [%2] where gl_djh = :n order by id limit 1"_s.arg(
                  plainName(dateColumn), plainName(headerTable)),
              {{u"n"_s, target.pendingNumber}});
    if (!header.eof()) {
      if (d.warehouseSn.isEmpty()) d.warehouseSn = header.field(0).asText();
      if (d.customerSn.isEmpty()) d.customerSn = header.field(1).asText();
      d.date = header.field(2).asText();
    }
  }
  // Cuts a time of day off, "yyyy-MM-dd hh:mm:ss" becoming "yyyy-MM-dd", before the test for an
  // empty date.
  d.date = d.date.left(10);
  if (d.date.isEmpty()) d.date = qos::Clock::today().toString(u"yyyy-MM-dd"_s);
  return d;
}

// The level's price column is part of the SQL text, since a column name cannot be bound.
// levelSalePrice looks the column up by the same name, so both must be given the same level.
void openSaleLineGoods(qdb::Query& goods, const QString& goodsSn, const QString& level) {
  openQuery(goods,
            u"select g_sn, g_name, gg_name, dw_name, color_name, g_sccs, g_bz, g_sj, g_lsj, g_jj, [%1] "
            "from jxc_goods where g_sn = :g"_s.arg(priceColumnOfLevel(level)),
            {{u"g"_s, goodsSn}});
}

// Expects the query opened by openSaleLineGoods with this level. With g_sj 100 and a level price
// of 90 it gives 90; with a level price of 0 it gives 100. Level "1000" takes g_sj without looking
// further.
double levelSalePrice(qdb::Query& goods, const QString& level) {
  const double price = goods.field(u"g_sj"_s).value().toDouble();
  if (level == u"1000"_s) return price;
  const double levelPrice = goods.field(priceColumnOfLevel(level)).value().toDouble();
  return qnum::exactlyZero(levelPrice) ? price : levelPrice;  // a level without its price
}

void openSaleHistory(const QString& goodsSn, const QString& customerSn) {
  // Only the exact texts "0" and "False" widen the history to all customers; any other value keeps
  // it to this one.
  const bool byCustomer = csActivate != u"0"_s && csActivate != u"False"_s;
  openQuery(F_DataModule->Q_XsLs,
            u"select b.ls_xsrq, a.gl_djh, a.ls_dj, a.ls_sl, a.ls_zje from jxc_lsxssp a "
            "join jxc_lsxsd b on b.gl_djh = a.gl_djh where a.g_sn = :g%1 order by a.id desc limit 10"_s.arg(
                byCustomer ? u" and b.kh_sn = :c"_s : QString()),
            {{u"g"_s, goodsSn}, {u"c"_s, customerSn}});
}

// The document comes first because the customer decides the price level, and the warehouse and
// date decide stock and cost. What is set here is the starting point that loadModeFields may
// replace.
void SaleLineDialog::loadGoods() {
  const SaleLineDocument document = saleLineDocument(kind_.headerTable, kind_.dateColumn);
  warehouseSn_ = document.warehouseSn;
  customerSn_ = document.customerSn;
  date_ = document.date;

  // passDjh carries the goods number here; it is the key for the goods row, the stock, the cost,
  // the history and the picture.
  const QString goodsSn = passDjh;
  const QString level = customerPriceLevel(customerSn_);
  qdb::Query q(&F_DataModule->ADOConn);
  openSaleLineGoods(q, goodsSn, level);
  fillGoodsLabels(goods, q);
  showGoodsStock(goods, stockQty(warehouseSn_, goodsSn).toDouble());
  // Clears what the previous showing left, so no amount of another goods survives into this one.
  entry_ = {};
  entry_.price = levelSalePrice(q, level);
  retail_ = q.field(u"g_lsj"_s).value().toDouble();
  presetPurchasePrice_ = q.field(u"g_jj"_s).value().toDouble();
  entry_.quantity = 1;
  entry_.discount = 1;
  cost_ = costPriceAt(goodsSn, warehouseSn_, date_);
}

// For a new or added line, proposes price and tax rate; in the other modes, reads the stored
// values of the line back into the entry.
void SaleLineDialog::loadModeFields() {
  const QString p = kind_.columnPrefix;
  const bool costShown = !kind_.isReturn && strToBool(csCs002) && canSeeSaleCost;
  const LineMode mode = currentLineMode(kind_.target);
  tnote->clear();
  if (mode == LineMode::New || mode == LineMode::Add) {
    entry_.taxRate = csTax.toDouble();
    // Replaces the level price set by loadGoods; quantity 1 and discount 1 from there stay.
    entry_.price = proposeSalePrice(customerSn_, passDjh).toDouble();
    // Goods brought back are credited at what the customer paid for them, not at today's price.
    if (const std::optional<PaidPrice> paid = kind_.isReturn ? lastPaidPrice(customerSn_, passDjh) : std::nullopt) {
      entry_.price = paid->price;
      entry_.taxRate = paid->taxRate;
    }
    return;
  }
  qdb::Query* current = lineModeRow(kind_.target, mode);
  // Without a current row the entry keeps the goods' own price with quantity 1 and discount 1.
  if (!current || !current->isOpen() || current->eof()) return;
  const bool staged = mode == LineMode::Modify;
  // The current row supplies only the id; the whole row is then read from its table. A staged line
  // has fixed ts_ columns, a saved one columns built from the prefix, such as "ls" + "_dj" =
  // "ls_dj".
  const QVariantMap row = rowById(staged ? u"jxc_tempspxf"_s : kind_.target.lineTable, current->field(u"id"_s).value());
  const auto number = [&](const QString& lineColumn, const QString& stagedColumn) {
    return row.value(staged ? stagedColumn : p + lineColumn).toDouble();
  };
  entry_.price = number(u"_dj"_s, u"ts_dj"_s);
  entry_.discount = number(u"_dzl"_s, u"ts_dzl"_s);
  entry_.quantity = number(u"_sl"_s, u"ts_sl"_s);
  entry_.taxRate = number(u"_tax"_s, u"ts_tax"_s);
  retail_ = number(u"_lsj"_s, u"ts_lsj"_s);
  tnote->setText(row.value(staged ? u"ts_note"_s : p + u"_bz"_s).toString());
  // When the operator may not see the cost, the stored one is not taken over and the cost found by
  // loadGoods for the document's date stays.
  if (costShown) cost_ = number(u"_cbj2"_s, u"ts_cbj2"_s);
}

void SaleLineDialog::openHistory() {
  openSaleHistory(passDjh, customerSn_);
  const QVariantMap params{{u"g"_s, passDjh}, {u"c"_s, customerSn_}};
  // The sale shows the latest ten quotations first; the return the first ten, on its second page.
  openQuery(
      F_DataModule->Q_Khbj,
      u"select a.g_jj, a.g_sj, b.kb_bjrq, b.kb_bj, b.kb_note, c.u_name from jxc_khbj b "
      "join jxc_goods a on a.g_sn = b.g_sn left join jxc_user c on c.u_sn = b.u_sn "
      "where b.g_sn = :g and b.kh_sn = :c order by b.id%1 limit 10"_s.arg(kind_.isReturn ? QString() : u" desc"_s),
      params);
  // Without quotations the second page disappears. A sale that has some opens on them; a return
  // opens on the purchase history in either case.
  const bool quotes = F_DataModule->Q_Khbj.recordCount() > 0;
  cxPage->setTabVisible(1, quotes);
  cxPage->setCurrentIndex(quotes && !kind_.isReturn ? 1 : 0);
  for (qui::DataGrid* grid : {historyGrid, quoteGrid})
    for (const char* column : {"ls_dj", "ls_zje", "kb_bj", "g_sj"}) setMoneyColumnFormat(*grid, QLatin1String(column));
  setQtyColumnFormat(*historyGrid, u"ls_sl"_s);
  setQtySummaryFormat(*historyGrid, u"ls_sl"_s);
}

// Applies settings and rights anew at each showing, so a change to them takes effect the next time
// the dialog opens.
void SaleLineDialog::applyVisibility() {
  const bool costShown = !kind_.isReturn && strToBool(csCs002) && canSeeSaleCost;
  showField(tcbj, costShown);
  showField(tlsj, strToBool(csLsj));
  showField(priceRow_, canSeePrice);
  // With prices hidden the whole price row is hidden, so its enabled state has no visible effect;
  // choosePrice tests visibility as well.
  const bool priceEditable = !canSeePrice || strToBool(csXgdj);
  tgsj->setEnabled(priceEditable);
  btnSpsj->setEnabled(priceEditable);
  for (const char* column : {"ls_dj", "ls_zje"}) historyGrid->setColumnWithheld(QLatin1String(column), !canSeePrice);
  quoteGrid->setColumnWithheld(u"g_sj"_s, !canSeePrice);
  showField(tzje, canSeePrice && !kind_.isReturn);
  const bool tax = canShowPrice(csHs, u"xs"_s);
  showField(ttax, tax);
  showField(ttaxdj, tax);
  const bool discount = canShowPrice(csJhzk, u"xs"_s);
  // On a return the whole row is switched, otherwise the hint would stay behind without its box.
  showField(discountRow_ ? discountRow_ : tdzl, discount);
  showField(lzhj, discount && !kind_.isReturn);
}

void SaleLineDialog::showField(QWidget* field, bool shown) { showLineField(fields_, field, shown); }

// Writes entry_ into the boxes; typedInto tells showRounded which box the operator is typing in.
// The flag keeps each setValue from coming back through edited(), which would store the rounded
// figure: a price of 1.23456 shown as 1.23 would become 1.23.
void SaleLineDialog::showEntry(QDoubleSpinBox* typedInto) {
  showing_ = true;
  const auto show = [typedInto](QDoubleSpinBox* box, double value) { showRounded(box, value, typedInto); };
  show(tgsj, entry_.price);
  show(tsl, entry_.quantity);
  show(tdzl, entry_.discount);
  show(ttax, entry_.taxRate);
  show(ttaxdj, entry_.taxPrice);
  show(tzje, entry_.total);
  show(tlsj, retail_);
  show(tcbj, cost_);
  lzhj->setText(moneyText(entry_.price * entry_.discount));
  showing_ = false;
}

// Stores the typed value and recalculates from that side: price or tax rate through fromPrice, tax
// price through fromTaxPrice, total through fromTotal. The changed box is passed on to showEntry.
void SaleLineDialog::edited(QDoubleSpinBox* box) {
  if (showing_) return;
  const double value = box->value();
  if (box == tsl) {
    entry_.quantity = value;
    // A return shows no total, so a new quantity needs no recalculation there; its total is
    // computed on confirming.
    if (!kind_.isReturn) linerules::totalFromTaxPrice(entry_);
  } else if (box == tdzl) {
    entry_.discount = value;
    // While 0.8 is being typed the box first reads 0; recalculating waits for a rate other than 0,
    // so the amounts do not drop to 0 in between. A return only keeps the rate.
    if (!kind_.isReturn && !qnum::exactlyZero(value)) linerules::fromPrice(entry_);
  } else if (box == tgsj || box == ttax) {
    (box == tgsj ? entry_.price : entry_.taxRate) = value;
    linerules::fromPrice(entry_);
  } else if (box == ttaxdj) {
    entry_.taxPrice = value;
    linerules::fromTaxPrice(entry_);
  } else if (box == tcbj) {
    // The cost does not enter the price arithmetic, so nothing is recalculated or shown again.
    cost_ = value;
    return;
  } else if (box == tzje) {
    entry_.total = value;
    linerules::fromTotal(entry_, strToBool(csJhzk));
  }
  showEntry(box);
}

// Takes the old price and quantity; discount and tax rate stay as entered, and the amounts follow
// from them. A row outside the query's range is ignored.
void SaleLineDialog::takeHistory(int row) {
  qdb::Query& q = F_DataModule->Q_XsLs;
  if (row < 0 || row >= q.recordCount()) return;
  entry_.price = q.value(row, u"ls_dj"_s).toDouble();
  entry_.quantity = q.value(row, u"ls_sl"_s).toDouble();
  linerules::fromPrice(entry_);
  showEntry();
}

// A quotation has a price only, so the quantity entered is kept.
void SaleLineDialog::takeQuotation(int row) {
  qdb::Query& q = F_DataModule->Q_Khbj;
  if (row < 0 || row >= q.recordCount()) return;
  entry_.price = q.value(row, u"kb_bj"_s).toDouble();
  linerules::fromPrice(entry_);
  showEntry();
}

// The chooser does not return the price here: it arrives through receiveChoice. The test repeats
// the button's state for calls that do not come from a click.
void SaleLineDialog::choosePrice() {
  if (!btnSpsj->isEnabled() || !btnSpsj->isVisible()) return;
  tgsj->setFocus();
  // openParam is shared, so it is set just for this call and cleared after it.
  openParam = kind_.target.entryMode;
  showNamedDialog(*this, u"TF_Price"_s);
  openParam.clear();
}

// Ignores any field but the price. A text that is not a number gives a price of 0.
void SaleLineDialog::receiveChoice(const QString& field, const QString& value) {
  if (field != u"tgsj"_s) return;
  entry_.price = value.toDouble();
  linerules::fromPrice(entry_);
  showEntry();
}

void SaleLineDialog::showPicture() {
  if (kind_.isReturn) return;
  // The picture dialog gets its file name, the goods number with ".jpg", through this shared
  // variable, which is cleared afterwards.
  passValue = passDjh + u".jpg"_s;
  showNamedDialog(*this, u"TF_Spxxgl_Pic2"_s);
  passValue.clear();
}

bool SaleLineDialog::event(QEvent* event) {
  // The base class handles the event first, so the selection made below is the last word. The flag
  // is used up by one activation: coming back later from the chooser leaves the selection alone.
  const bool taken = qui::BaseForm::event(event);
  // The window system's activation of a dialog shown again drops the selection made while it
  // was being shown; the quantity is selected again once the dialog is active.
  if (event->type() == QEvent::WindowActivate && std::exchange(selectQuantity_, false)) tsl->selectAll();
  return taken;
}

// Only a plain F4 is taken, and only on a sale; returning false leaves other keys to the usual
// handling.
bool SaleLineDialog::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier && !kind_.isReturn) {
    showPicture();
    return true;
  }
  return false;
}

// Refusals come before questions, so the operator is not asked about a line that cannot be stored
// anyway. The first failure ends the checks.
bool SaleLineDialog::passesSaleChecks() {
  if (entry_.discount <= 0) {
    qui::info(u"打折率错误，重新输入！"_s);
    return false;
  }
  if (isZeroQty(entry_.quantity)) {
    qui::info(u"数量不能为0，重新输入！"_s);
    return false;
  }
  // A csZdzk that is not a number reads as 0, and then any positive rate passes.
  if (entry_.discount < csZdzk.toDouble()) {
    qui::info(u"商品的最低折扣为：“"_s + csZdzk + u"”，\r\n\r\n打折率不能低于最低折扣！"_s);
    return false;
  }
  // Compares with the stock held in goods since the dialog was shown; it is not read again here.
  // With 3 in stock, 5 brings up the verdict and 3 does not.
  if (kind_.stockCheck && entry_.quantity > goods.stock &&
      !passVerdicts({SaveVerdict::shortage(u"库存数量小于销售数量，不能出库！"_s,
                                           u"库存数量小于销售数量，销售后将产生负库存，继续销售吗?"_s)}))
    return false;
  // The two price comparisons of the confirmation take both sides to cents.
  const double discounted = qnum::roundHalfAway(entry_.price * entry_.discount, 2);
  // Price 9.99 at 0.85 is 8.4915, so 8.49; against a purchase price of 8.494, also 8.49, nothing
  // is asked. A price below both purchase price and cost brings two questions, and each needs a
  // Yes.
  if (discounted < qnum::roundHalfAway(presetPurchasePrice_, 2) && !qui::question(u"打折后售价小于进价，继续销售吗?"_s))
    return false;
  if (discounted < qnum::roundHalfAway(cost_, 2) && !qui::question(u"该商品销售价格低于其成本价格，是否继续销售?"_s))
    return false;
  return true;
}

// A return is checked for a zero quantity only; discount, stock and price comparisons belong to
// the sale.
bool SaleLineDialog::confirmLine() {
  if (kind_.isReturn) {
    if (isZeroQty(entry_.quantity)) {
      qui::info(u"数量不能为0！"_s);
      return false;
    }
    // The cost is looked up again at this moment for the document's date, not taken from cost_.
    writeLine(confirmSaleReturnLine(entry_, retail_, costPriceAt(passDjh, warehouseSn_, date_)));
    return true;
  }
  if (!passesSaleChecks()) return false;
  writeLine(confirmSaleLine(entry_, retail_, cost_));
  return true;
}

// Prepares the values twice, under the line table's prefixed names and under the ts_ names of the
// staging table, and leaves it to writeLineByMode to use them by the current mode.
void SaleLineDialog::writeLine(const SaleLineValues& v) {
  const QString p = kind_.columnPrefix;
  const LineValues& l = v.line;
  const QString note = safeText(tnote->text().trimmed());
  QVariantMap line = lineValueColumns(p, l, note);
  line.insert({{p + u"_lsj"_s, v.retail}, {p + u"_cbj"_s, v.cost}, {p + u"_zcb"_s, v.totalCost}});
  QVariantMap staged = stagedValueColumns(l, note);
  staged.insert({{u"ts_lsj"_s, v.retail}, {u"ts_cbj"_s, v.cost}, {u"ts_zcb"_s, v.totalCost}});
  // These columns are written for sales only. The cost goes into both _cbj and _cbj2; the latter
  // is what loadModeFields reads back when the line is opened again.
  if (!kind_.isReturn) {
    line.insert(p + u"_cksl"_s, v.issued);
    line.insert(p + u"_cbj2"_s, v.cost);
    staged.insert(u"ts_cbj2"_s, v.cost);
    // A line staged from the picker is an ordinary line, not a gift.
    if (currentLineMode(kind_.target) == LineMode::Add) staged.insert(u"t_zp"_s, QString());
  }
  writeLineByMode(kind_.target, line, staged);
}

// The queries belong to the shared data module and outlive the dialog, so they are closed here
// rather than left open with this goods' rows.
void SaleLineDialog::formClose() {
  F_DataModule->Q_XsLs.close();
  F_DataModule->Q_Khbj.close();
}

}  // namespace docs
