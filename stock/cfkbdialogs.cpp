/*
 * Holds the line dialogs of splits and bundles and the filter dialog of their query.
 * CfkbLineDialog does the work for both: it loads the goods and any row being edited, proposes a
 * cost, checks the quantity and writes through docs::writeLineByMode. Its two subclasses supply
 * the kind and the warehouse of a new line, a split's from the box on the dialog and a bundle's
 * from its picker. The filter dialog only fills its boxes and leaves reading them to the caller.
 */
#include "stock/cfkbdialogs.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/amounts.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/documentkind.h"
#include "documents/entrystate.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "queries/warehousebox.h"
#include "stock/cfkbpickers.h"
#include "stock/cfkbrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cfkb_Sele, F_Cfkb_Sele)
QUARROW_COMMAND_FORM(TF_Cfkb_Sele2, F_Cfkb_Sele2)
QUARROW_COMMAND_FORM(TF_Cfkb_Cx, F_Cfkb_Cx)

namespace stock {

// The date of the document being worked on, so that costs are looked up as of that day rather than
// today.
QString assemblyLineDate() { return docs::currentPickTarget().documentDate(); }

// The one place where a line's amount is worked out from cost and quantity; the rounding is left
// to roundTotal.
double assemblyLineValue(double cost, double quantity) {
  const double value = cost * quantity;
  return roundTotal(value);
}

}  // namespace stock

namespace {

// Plain functions, so that target_ can hold a pointer to one and reach the query when it is needed
// instead of at construction.
qdb::Query* splitEntryLines() { return &F_DataModule->Q_Cfsp; }
qdb::Query* bundleEntryLines() { return &F_DataModule->Q_Kbsp; }

}  // namespace

// kind supplies the table, the tag and the words, while split decides which controls exist. The
// two must agree, as split also selects the entry query.
CfkbLineDialog::CfkbLineDialog(const docs::DocumentKind& kind, bool split, QWidget* parent)
    : qui::BaseForm(parent),
      kind_(kind),
      split_(split),
      target_{kind.tables.lines, kind.tag, split ? &splitEntryLines : &bundleEntryLines, false} {
  const QString& word = kind.shape.wizard.word;
  setWindowTitle(u"商品信息(商品"_s + word + u")"_s);
  resize(620, 400);
  auto* layout = new QVBoxLayout(this);
  auto* info = new QGroupBox(u"商品信息"_s, this);
  info->setLayout(docs::goodsLabelGrid(info, goods));
  layout->addWidget(info);

  auto* entry = new QGridLayout;
  int row = 0;
  // Only a split shows the preset purchase price and lets the user choose a warehouse. The later
  // tests of gscjj and comCk for null rely on a bundle never creating them.
  if (split_) {
    gscjj = qui::namedLabel(this, u"gscjj"_s);
    auto* caption = new QLabel(u"预设进价："_s, this);
    entry->addWidget(caption, row, 0);
    entry->addWidget(gscjj, row++, 1);
    // Captions and values that reveal costs are collected here, so that formActivate can show or
    // hide them together.
    costCaptions_ << caption << gscjj;
  }
  tgpjjj = docs::lineNumberBox(this, u"tgpjjj"_s, moneyDecimals);
  auto* costCaption = new QLabel(word + u"成本："_s, this);
  entry->addWidget(costCaption, row, 0);
  entry->addWidget(tgpjjj, row++, 1);
  costCaptions_ << costCaption << tgpjjj;
  tsl = docs::lineNumberBox(this, u"tsl"_s, qtyDecimals);
  entry->addWidget(new QLabel(word + u"数量："_s, this), row, 0);
  entry->addWidget(tsl, row++, 1);
  if (split_) {
    comCk = qui::named(new QComboBox(this), u"comCk"_s);
    entry->addWidget(new QLabel(u"入库仓库："_s, this), row, 0);
    entry->addWidget(comCk, row++, 1);
    entry->addWidget(new QLabel(u"拆分成本是拆分商品的成本价"_s, this), row++, 1);
  }
  entry->setColumnStretch(1, 1);
  layout->addLayout(entry);
  layout->addStretch(1);

  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOK, btnCancel);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmLine()) accept();
  });
  // Filling the box and selecting an item in code raise this signal as well; loading_ holds it
  // back then, or a stored cost would be overwritten while a line is being loaded.
  if (comCk)
    connect(comCk, &QComboBox::currentIndexChanged, this, [this] {
      // Another warehouse: its cost replaces the one typed.
      if (loading_) return;
      warehouseSn_ = getComboSn(comCk, comCk->currentIndex());
      proposeCost();
    });
}

// The cost price of this goods in the warehouse held in warehouseSn_ on the document's date, so
// that member must be set before the call.
void CfkbLineDialog::proposeCost() { tgpjjj->setValue(costPriceAt(passDjh, warehouseSn_, stock::assemblyLineDate())); }

void CfkbLineDialog::formActivate() {
  if (!takeShowing()) return;
  // Stays set until the box and the cost have their final values, which keeps the warehouse signal
  // from proposing a cost in between.
  loading_ = true;
  const QString& p = kind_.linePrefix;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select g_sn, g_name, gg_name, dw_name, color_name, g_sccs, g_bz, ifnull(g_kc, 0) as g_kc, "
            "ifnull(g_scjj, 0) as g_scjj, ifnull(g_pjjj, 0) as g_pjjj from jxc_goods where g_sn = :g"_s,
            {{u"g"_s, passDjh}});
  docs::fillGoodsLabels(goods, q);
  // Kept for confirmLine, which checks a bundle's component against it; the figure is as old as
  // this showing.
  totalStock_ = q.field(u"g_kc"_s).asNumber();
  goods.gkc->setText(qtyText(totalStock_));
  if (gscjj) gscjj->setText(formatByMask(q.field(u"g_scjj"_s).asNumber(), moneyDisplayFormat(moneyDecimals)) + u"元"_s);
  // Decimals go before values, because a QDoubleSpinBox rounds what it is given to its current
  // precision: with two decimals, 1.234 would be kept as 1.23.
  tgpjjj->setDecimals(moneyDecimals);
  tsl->setDecimals(qtyDecimals);
  // The goods' average price is a first value only. A row being edited replaces it with its own
  // cost, and a newly staged line with the warehouse's.
  tgpjjj->setValue(q.field(u"g_pjjj"_s).asNumber());
  q.close();
  tsl->setValue(1);
  if (comCk) {
    queries::fillWarehouseBox(comCk);
    // The default warehouse is found by its name; if the list doesn't hold it, the selection left
    // by the filling stands.
    const int at = comCk->findText(defaultWarehouseName());
    if (at >= 0) comCk->setCurrentIndex(at);
  }
  const docs::LineMode mode = docs::currentLineMode(target_);
  if (qdb::Query* row = docs::lineModeRow(target_, mode)) {
    // A staged row keeps its warehouse in ghs_sn and uses ts_ columns; a document line has ck_sn
    // and columns with the kind's prefix.
    const bool staged = mode == docs::LineMode::Modify;
    tgpjjj->setValue(row->field(staged ? u"ts_dj"_s : p + u"_dj"_s).asNumber());
    tsl->setValue(row->field(staged ? u"ts_sl"_s : p + u"_sl"_s).asNumber());
    warehouseSn_ = row->field(staged ? u"ghs_sn"_s : u"ck_sn"_s).asText();
    if (comCk) qui::setCurrentKey(comCk, warehouseSn_);
  } else {
    // Comes after the box is filled, since a split takes its warehouse from the selected item. The
    // cost can be proposed only once that warehouse is known.
    warehouseSn_ = newLineWarehouse();
    if (mode == docs::LineMode::Add) proposeCost();
  }
  // Hiding changes no value: confirmLine still reads the cost from the hidden box, so a user
  // without the cost right saves the loaded or proposed cost.
  for (QWidget* w : costCaptions_) w->setVisible(canSeeCost);
  loading_ = false;
  tsl->setFocus();
  tsl->selectAll();
  // Asks event() to repeat the selection once, at the next activation of the window.
  selectQuantity_ = true;
}

// The base class handles the event first. std::exchange clears the request as it reads it, so
// coming back to the window later doesn't select the text again while the user is typing.
bool CfkbLineDialog::event(QEvent* event) {
  const bool taken = qui::BaseForm::event(event);
  // A dialog shown again loses the selection made while it was being shown when the window
  // system activates it: the quantity is selected again then, so what is typed replaces it.
  if (event->type() == QEvent::WindowActivate && std::exchange(selectQuantity_, false)) tsl->selectAll();
  return taken;
}

bool CfkbLineDialog::confirmLine() {
  const double quantity = tsl->value();
  // Refuses zero and negative quantities alike, before any warehouse or amount is worked out.
  if (quantity <= 0) {
    qui::info(u"数量不能为0或负数！"_s);
    return false;
  }
  // A component is held against the goods' whole stock, not its warehouse's.
  if (!split_ && quantity > totalStock_) {
    // An equal quantity passes: with a total stock of 5, 5 is accepted and 6 is refused.
    qui::info(u"被捆绑商品的数量不能大于库存数量！"_s);
    return false;
  }
  if (comCk) warehouseSn_ = getComboSn(comCk, comCk->currentIndex());
  const QString& p = kind_.linePrefix;
  const double cost = tgpjjj->value();
  const double value = stock::assemblyLineValue(cost, quantity);
  // Both maps are filled whatever the mode, with the same cost, quantity and amount under the
  // column names of their tables; writeLineByMode gets both.
  QVariantMap line{{p + u"_dj"_s, cost}, {p + u"_sl"_s, quantity}, {p + u"_zje"_s, value}};
  QVariantMap staged{{u"ts_dj"_s, cost}, {u"ts_sl"_s, quantity}, {u"ts_zje"_s, value}, {u"ts_dzl"_s, 1}};
  // A bundle's component keeps the warehouse it was staged from; a split's line takes the one
  // chosen.
  const docs::LineMode mode = docs::currentLineMode(target_);
  if (split_) line.insert(u"ck_sn"_s, warehouseSn_);
  // When a bundle's staged row is edited, ghs_sn is left out of the map, so the warehouse recorded
  // at staging isn't written again.
  if (split_ || mode == docs::LineMode::Add) staged.insert(u"ghs_sn"_s, warehouseSn_);
  docs::writeLineByMode(target_, line, staged);
  return true;
}

TF_Cfkb_Sele::TF_Cfkb_Sele(QWidget* parent) : CfkbLineDialog(stock::splitKind(), true, parent) {
  setObjectName(u"F_Cfkb_Sele"_s);
}

// Relies on formActivate having filled the box before it asks.
QString TF_Cfkb_Sele::newLineWarehouse() const { return getComboSn(comCk, comCk->currentIndex()); }

TF_Cfkb_Sele2::TF_Cfkb_Sele2(QWidget* parent) : CfkbLineDialog(stock::bundleKind(), false, parent) {
  setObjectName(u"F_Cfkb_Sele2"_s);
}

// A component belongs to the warehouse its picker is listing, so the key is read from the picker
// form.
QString TF_Cfkb_Sele2::newLineWarehouse() const { return F_Cfkb_Add2()->warehouseSn(); }

TF_Cfkb_Cx::TF_Cfkb_Cx(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Cfkb_Cx"_s);
  setWindowTitle(u"拆分/捆绑查询"_s);
  resize(360, 160);
  setConfirmButton(u"btnOk"_s);
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  ckname = qui::namedLabel(this, u"ckname"_s);
  comCk = qui::named(new QComboBox(this), u"comCk"_s);
  comUser = qui::named(new QComboBox(this), u"comUser"_s);
  fields->addWidget(ckname, 0, 0);
  fields->addWidget(comCk, 0, 1);
  fields->addWidget(new QLabel(u"经 办 人："_s, this), 1, 0);
  fields->addWidget(comUser, 1, 1);
  fields->setColumnStretch(1, 1);
  layout->addLayout(fields);
  btnOk = qui::namedButton(this, u"btnOk"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  // Either button only closes: the caller applies what the boxes show.
  qui::addDialogButtons(layout, btnOk, btnExit);
  connect(btnOk, &QPushButton::clicked, this, &TF_Cfkb_Cx::accept);
}

// Both boxes are refilled at each showing, so the staff choice goes back to the first entry; the
// count is tested because the list may be empty.
void TF_Cfkb_Cx::formActivate() {
  if (!takeShowing()) return;
  queries::fillWarehouseBox(comCk, u"所有仓库"_s);
  fillStaffCombo(comUser, u"u_kc"_s, u"所有经办人"_s);
  if (comUser->count() > 0) comUser->setCurrentIndex(0);
}
