/*
 * Asks for the counted quantity of one goods and writes it, with the profit or loss it makes, to a
 * staged row or a sheet line. On activation formActivate settles the stock and cost the count is
 * weighed against, and confirmCount works out the amount from them, so the first must have run
 * before the second. Where the result goes depends on the current line mode, which both methods
 * ask for through target_.
 */
#include "stock/kcpdsele.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/poststocktake.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kcpd_Sele, F_Kcpd_Sele)

namespace {

// A function and not a stored pointer, so the data module is reached when the lines are needed.
qdb::Query* sheetLines() { return &F_DataModule->Q_Kcpdsp; }

}  // namespace

TF_Kcpd_Sele::TF_Kcpd_Sele(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Kcpd_Sele"_s);
  setWindowTitle(u"盘点商品设置"_s);
  target_ = {.lineTable = u"jxc_kcpdsp"_s, .entryMode = u"kcpd"_s, .entryLines = &sheetLines, .hasNewMode = false};
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(docs::goodsLabelGrid(this, goods_));
  // These pointers name the same labels as goods_, so they can be copied only after goodsLabelGrid
  // has made them.
  gsn = goods_.gsn;
  gname = goods_.gname;
  ggname = goods_.ggname;
  dwname = goods_.dwname;
  colorname = goods_.colorname;
  gsccs = goods_.gsccs;
  gkc = goods_.gkc;
  gbz = goods_.gbz;
  auto* fields = new QFormLayout;
  tsl = docs::lineNumberBox(this, u"tsl"_s, qtyDecimals);
  fields->addRow(u"盘点数量："_s, tsl);
  layout->addLayout(fields);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmCount()) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Kcpd_Sele::formActivate() {
  // On a repeated activation nothing is reloaded, which keeps a count already typed.
  if (!takeShowing()) return;
  const docs::LineMode mode = docs::currentLineMode(target_);
  qdb::Query goods(&F_DataModule->ADOConn);
  // The warehouse stands in the join and not in the where clause: goods without a stock row there
  // still give one row, with zeros for stock and cost.
  openQuery(
      goods,
      u"select g.g_sn, g.g_name, g.gg_name, g.dw_name, g.color_name, g.g_sccs, g.g_bz, ifnull(k.kc_sl, 0) as kc_sl, "
      "ifnull(k.kc_zsl, 0) as kc_zsl, ifnull(k.kc_cbj, 0) as kc_cbj from jxc_goods g left join jxc_kcsp k "
      "on k.g_sn = g.g_sn and k.ck_sn = :w where g.g_sn = :g"_s,
      {{u"w"_s, docs::currentPickTarget().warehouseSn}, {u"g"_s, passDjh}});
  docs::fillGoodsLabels(goods_, goods);
  stock_ = goods.field(u"kc_sl"_s).asNumber();
  bookStock_ = goods.field(u"kc_zsl"_s).asNumber();
  cost_ = goods.field(u"kc_cbj"_s).asNumber();
  goods.close();
  // The label shows today's stock, even when the count is weighed below against an older recorded
  // figure.
  gkc->setText(formatByMask(stock_, qtyDisplayFormat(qtyDecimals)));
  // The decimals come first, because the box rounds a value to the decimals it has when the value
  // is set.
  tsl->setDecimals(qtyDecimals);
  tsl->setValue(stock_);
  // A line or staged row is weighed against the stock and cost it recorded.
  if (qdb::Query* row = docs::lineModeRow(target_, mode)) {
    const bool staged = mode == docs::LineMode::Modify;
    // bookStock_ is left as read: it is written for a new row only.
    stock_ = row->field(staged ? u"ts_dj"_s : u"kc_sl"_s).asNumber();
    cost_ = row->field(staged ? u"ts_dzl"_s : u"pd_dj"_s).asNumber();
    tsl->setValue(row->field(staged ? u"ts_sl"_s : u"pd_sl"_s).asNumber());
  }
  tsl->setFocus();
  tsl->selectAll();
}

bool TF_Kcpd_Sele::confirmCount() {
  const double counted = tsl->value();
  if (counted < 0) {
    qui::info(u"数量不能为负数！"_s);
    tsl->setFocus();
    return false;
  }
  const double amount = posting::stocktakeAmount(counted, stock_, cost_);
  const docs::LineMode mode = docs::currentLineMode(target_);
  QVariantMap staged{{u"ts_sl"_s, counted}, {u"ts_zje"_s, amount}};
  // Only a new row records stock and cost. A change leaves them as they were, so the amount keeps
  // to the figures of the first entry.
  if (mode == docs::LineMode::Add) {
    staged.insert(u"ts_dj"_s, stock_);
    staged.insert(u"ts_dzl"_s, cost_);
    staged.insert(u"ts_je"_s, bookStock_);
  }
  docs::writeLineByMode(target_, {{u"pd_sl"_s, counted}, {u"pd_zje"_s, amount}}, staged);
  return true;
}
