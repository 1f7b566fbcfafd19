#include "stock/bsbylinedialog.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rounding.h"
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
  return {stock::pickTargetKind().tables.lines, u"bsby"_s, [] { return &F_DataModule->Q_Bsby; }, false};
}

}  // namespace

TF_Bsby_Sele::TF_Bsby_Sele(QWidget* parent) : qui::BaseForm(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(u"商品信息"_s, this);
  auto* goods = new QFormLayout(group);
  const auto label = [this](const QString& name) { return qui::namedLabel(this, name); };
  gsn = label(u"gsn"_s);
  gname = label(u"gname"_s);
  ggname = label(u"ggname"_s);
  dwname = label(u"dwname"_s);
  colorname = label(u"colorname"_s);
  gbz = label(u"gbz"_s);
  gsccs = label(u"gsccs"_s);
  gkc = label(u"gkc"_s);
  goods->addRow(u"商品编号："_s, gsn);
  goods->addRow(u"商品名称："_s, gname);
  goods->addRow(u"规格型号："_s, ggname);
  goods->addRow(u"单        位："_s, dwname);
  goods->addRow(u"颜        色："_s, colorname);
  goods->addRow(u"备        注："_s, gbz);
  goods->addRow(u"生产厂商："_s, gsccs);
  goods->addRow(u"当前库存："_s, gkc);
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
    if (confirmLine()) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Bsby_Sele::formActivate() {
  if (!takeShowing()) return;
  setWindowTitle(u"商品信息(商品"_s + stock::lossOverflowWord(stock::pickTargetKind()) + u")"_s);
  tnote->clear();
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, u"select g_sn, g_name, gg_name, dw_name, color_name, g_sccs, g_bz from jxc_goods where g_sn = :g"_s,
            {{u"g"_s, passDjh}});
  if (!q.eof()) {
    for (const auto& [field, column] : {std::pair{gsn, "g_sn"}, {gname, "g_name"}, {ggname, "gg_name"},
                                        {dwname, "dw_name"}, {colorname, "color_name"}, {gsccs, "g_sccs"},
                                        {gbz, "g_bz"}})
      field->setText(q.field(QString::fromLatin1(column)).asText());
  }
  q.close();
  gkc->setText(stockQty(docs::currentPickTarget().warehouseSn, passDjh));
  setQtyEditFormat(tsl);
  double quantity = 1;
  const docs::LineTarget target = lineTarget();
  const docs::LineMode mode = docs::currentLineMode(target);
  if (qdb::Query* row = docs::lineModeRow(target, mode)) {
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
  if (quantity == 0) {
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
    staged = {{u"ts_dj"_s, 0},  {u"ts_sl"_s, quantity}, {u"ts_zje"_s, 0},
              {u"ts_dzl"_s, 0}, {u"ts_note"_s, note}};
  } else if (mode == docs::LineMode::Modify) {
    staged = {{u"ts_sl"_s, quantity}, {u"ts_note"_s, note}};
  } else if (qdb::Query* row = docs::lineModeRow(target, mode)) {
    // The line keeps the price it was added at; its amount follows the new quantity.
    const double price = row->field(u"dj"_s).asNumber();
    line = {{prefix + u"_sl"_s, quantity},
            {prefix + u"_zje"_s, engineRound(price * quantity, 2)},
            {prefix + u"_note"_s, safeName(note)}};
  }
  docs::writeLineByMode(target, line, staged);
  return true;
}
