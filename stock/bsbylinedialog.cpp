/*
 * Edits the quantity and remark of one goods and passes them to the place the current line mode
 * names: a new staged row, an existing staged row or a line already in a document. Showing the
 * dialog loads the goods labels by passDjh and then the values of the row being edited, if there
 * is one. Confirming checks the quantity, works out the mode again and writes through
 * docs::writeLineByMode. Target and mode are derived from shared picker state each time, so that
 * state must stay the same while the dialog is open.
 */
#include "stock/bsbylinedialog.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "documents/linetarget.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "stock/bsbypicker.h"
#include "stock/bsbyrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Bsby_Sele, F_Bsby_Sele)

namespace {

// Where the line goes: the target document's own line table, the entry's lines in Q_Bsby.
docs::LineTarget lineTarget() {
  // Built anew at every call, because one dialog serves both kinds and the line table changes with
  // the document it is opened for.
  return {stock::pickTargetKind().tables.lines, u"bsby"_s, [] { return &F_DataModule->Q_Bsby; }, false};
}

}  // namespace

TF_Bsby_Sele::TF_Bsby_Sele(QWidget* parent) : qui::BaseForm(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(u"商品信息"_s, this);
  docs::GoodsLabels labels;
  group->setLayout(docs::goodsLabelGrid(this, labels));
  gsn = labels.gsn;
  gname = labels.gname;
  ggname = labels.ggname;
  dwname = labels.dwname;
  colorname = labels.colorname;
  gbz = labels.gbz;
  gsccs = labels.gsccs;
  gkc = labels.gkc;
  layout->addWidget(group);
  auto* entry = new QFormLayout;
  tsl = docs::lineNumberBox(this, u"tsl"_s, qtyDecimals);
  tnote = new QLineEdit(this);
  tnote->setObjectName(u"tnote"_s);
  tnote->setMaxLength(100);
  qui::refuseReservedPunctuation(tnote);
  entry->addRow(u"数量："_s, tsl);
  entry->addRow(u"备注："_s, tnote);
  layout->addLayout(entry);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOK, btnCancel);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    // The dialog closes only once confirmLine() has written the line; a refused quantity leaves
    // what was typed in place.
    if (confirmLine()) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(320);
}

void TF_Bsby_Sele::formActivate() {
  if (!takeShowing()) return;
  setWindowTitle(u"商品信息(商品"_s + stock::lossOverflowWord(stock::pickTargetKind()) + u")"_s);
  tnote->clear();
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, u"select g_sn, g_name, gg_name, dw_name, color_name, g_sccs, g_bz from jxc_goods where g_sn = :g"_s,
            {{u"g"_s, passDjh}});
  if (!q.eof()) docs::fillGoodsLabels({gsn, gname, ggname, dwname, colorname, gsccs, gkc, gbz}, q);
  q.close();
  // Set after the labels are filled, so this figure stands: the stock in the target's own
  // warehouse, not the goods' total.
  gkc->setText(qtyText(stockQty(docs::currentPickTarget().warehouseSn, passDjh).toDouble()));
  setQtyEditFormat(tsl);
  // The proposal for a goods that has no row yet; a row found below replaces it and brings its
  // remark along.
  double quantity = 1;
  const docs::LineTarget target = lineTarget();
  const docs::LineMode mode = docs::currentLineMode(target);
  if (qdb::Query* row = docs::lineModeRow(target, mode)) {
    // Staged rows carry ts_ columns. A document line is read by sl and dnote, the names
    // lossOverflowLineColumns gives both kinds, so no kind prefix is needed here.
    const bool staged = mode == docs::LineMode::Modify;
    quantity = row->field(staged ? u"ts_sl"_s : u"sl"_s).asNumber();
    tnote->setText(row->field(staged ? u"ts_note"_s : u"dnote"_s).asText());
  }
  tsl->setValue(quantity);
  tsl->setFocus();
  tsl->selectAll();
}

bool TF_Bsby_Sele::confirmLine() {
  const double quantity = tsl->value();
  // Zero is tested through isZeroQty rather than by comparing with 0, and before the sign, so each
  // case gets its own message.
  if (isZeroQty(quantity)) {
    qui::info(u"数量不能为0，重新输入！"_s);
    return false;
  }
  // A line takes goods out (a loss) or brings them in (an overflow) as its kind says: a
  // quantity below 0 would turn that round.
  if (quantity < 0) {
    qui::info(u"数量不能小于0，重新输入！"_s);
    return false;
  }
  const docs::LineTarget target = lineTarget();
  const docs::LineMode mode = docs::currentLineMode(target);
  const QString note = tnote->text().trimmed();
  const QString prefix = stock::pickTargetKind().linePrefix;
  QVariantMap line, staged;
  if (mode == docs::LineMode::Add) {
    // Price and amount are staged as 0 because TF_Bsby_Add::copyStaged takes the warehouse's cost
    // price when it copies the rows.
    staged = {{u"ts_dj"_s, 0}, {u"ts_sl"_s, quantity}, {u"ts_zje"_s, 0}, {u"ts_dzl"_s, 0}, {u"ts_note"_s, note}};
  } else if (mode == docs::LineMode::Modify) {
    // Only the two edited columns are given for a row that is already staged.
    staged = {{u"ts_sl"_s, quantity}, {u"ts_note"_s, note}};
  } else if (qdb::Query* row = docs::lineModeRow(target, mode)) {
    // The line keeps the price it was added at; its amount follows the new quantity.
    const double price = row->field(u"dj"_s).asNumber();
    // A price of 1.25 and a quantity of 2.5 give 3.125, stored as 3.13 since halves round away
    // from zero. The column names take the kind's prefix, as the write goes to the line table
    // itself.
    line = {{prefix + u"_sl"_s, quantity},
            {prefix + u"_zje"_s, qnum::roundHalfAway(price * quantity, 2)},
            {prefix + u"_note"_s, safeName(note)}};
  }
  docs::writeLineByMode(target, line, staged);
  return true;
}
