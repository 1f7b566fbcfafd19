/*
 * Edits one staged return line in a dialog. Activation loads the row named by passDjh together
 * with figures of its loan line, a change of quantity derives the rent total and the refund, and
 * confirming checks the entries and writes them back to the same staging row. maximum_ and lineDj_
 * are set on loading and used on confirming, so loading must come first. The form that opened the
 * dialog has to reread the table to show the result.
 */
#include "relations/khjhglhhsele.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/linedialogparts.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Khjhgl_Hh_Sele, F_Khjhgl_Hh_Sele)

TF_Khjhgl_Hh_Sele::TF_Khjhgl_Hh_Sele(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Khjhgl_Hh_Sele"_s);
  setWindowTitle(u"商品信息(商品借货)"_s);
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(u"商品信息"_s, this);
  auto* labels = new QGridLayout(group);
  // The third element is the address of the member pointer, so the loop can create each label and
  // store it in its member in one pass.
  const QList<std::tuple<QString, QString, QLabel**>> fields{
      {u"商品编号："_s, u"gsn"_s, &gsn},       {u"商品名称："_s, u"gname"_s, &gname},
      {u"规格型号："_s, u"ggname"_s, &ggname}, {u"单位："_s, u"dwname"_s, &dwname},
      {u"生产厂商："_s, u"gsccs"_s, &gsccs},   {u"颜色："_s, u"colorname"_s, &colorname},
      {u"备注："_s, u"gbz"_s, &gbz},           {u"借货数量："_s, u"jhsl"_s, &jhsl}};
  for (int i = 0; i < fields.size(); ++i) {
    const auto& [caption, name, label] = fields[i];
    *label = qui::namedLabel(group, name);
    labels->addWidget(new QLabel(caption, group), i / 2, (i % 2) * 2);
    labels->addWidget(*label, i / 2, (i % 2) * 2 + 1);
  }
  layout->addWidget(group);
  auto* entry = new QGridLayout;
  tsl = docs::lineNumberBox(this, u"tsl"_s, qtyDecimals);
  tzj = docs::lineNumberBox(this, u"tzj"_s, moneyDecimals);
  tts = docs::lineNumberBox(this, u"tts"_s, qtyDecimals);
  tzzj = docs::lineNumberBox(this, u"tzzj"_s, moneyDecimals);
  tyj = docs::lineNumberBox(this, u"tyj"_s, moneyDecimals);
  tqcyj = docs::lineNumberBox(this, u"tqcyj"_s, moneyDecimals);
  tyyyj = docs::lineNumberBox(this, u"tyyyj"_s, moneyDecimals);
  tthyj = docs::lineNumberBox(this, u"tthyj"_s, moneyDecimals);
  // The opening and used deposits come from the loan line and are shown for reference only.
  // Without a focus policy they are also skipped when tabbing through the entries.
  for (QDoubleSpinBox* fixed : {tqcyj, tyyyj}) {
    fixed->setReadOnly(true);
    fixed->setFocusPolicy(Qt::NoFocus);
  }
  comYhzh = qui::named(new QComboBox(this), u"comYhzh"_s);
  const QList<std::pair<QString, QWidget*>> boxes{
      {u"数量："_s, tsl},       {u"每天租金："_s, tzj},   {u"租借天数："_s, tts},
      {u"租金合计："_s, tzzj},  {u"可用押金："_s, tyj},   {u"退回押金："_s, tthyj},
      {u"期初押金："_s, tqcyj}, {u"已用押金："_s, tyyyj}, {u"付款账户："_s, comYhzh}};
  for (int i = 0; i < boxes.size(); ++i) {
    entry->addWidget(new QLabel(boxes[i].first, this), i / 2, (i % 2) * 2);
    entry->addWidget(boxes[i].second, i / 2, (i % 2) * 2 + 1);
  }
  layout->addLayout(entry);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOK, btnCancel);
  // Only the quantity triggers the recomputation. Changing the daily rent, the days or the
  // available deposit leaves the total and the refund as they are until the quantity changes
  // again.
  connect(tsl, &QDoubleSpinBox::valueChanged, this, &TF_Khjhgl_Hh_Sele::quantityChanged);
  // The dialog closes only when the line was written; after a refusal the entries stay for
  // correction.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmLine()) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(480);
}

void TF_Khjhgl_Hh_Sele::formActivate() {
  if (!takeShowing()) return;
  // The accounts must be filled in before the row is loaded, because the stored account is looked
  // up among them by name.
  fillPlainComboKeyed(comYhzh, u"jxc_yhzh"_s, u"yh_name"_s, u"yh_sn"_s, u"id"_s);
  for (QDoubleSpinBox* box : {tsl, tts}) setQtyEditFormat(box);
  for (QDoubleSpinBox* box : {tzj, tzzj, tyj, tqcyj, tyyyj, tthyj}) setMoneyEditFormat(box);
  qdb::Query q(&F_DataModule->ADOConn);
  // The left joins still yield the staged line when its goods or loan line is not found. ifnull
  // turns missing deposit figures into 0, so the subtraction below works on numbers.
  openQuery(q,
            u"select t.g_sn, g.g_name, g.gg_name, g.dw_name, g.color_name, g.g_sccs, g.g_bz, t.jh_sl, t.jh_hhsl, "
            "t.jh_zj, t.jh_ts, t.jh_zzj, t.jh_thyj, t.jh_kmmc, t.jh_dj, ifnull(l.jh_yj, 0) as qcyj, "
            "ifnull(l.jh_yj2, 0) as yyyj, ifnull(l.jh_sl, 0) - ifnull(l.jh_hhsl, 0) as most from jxc_khjhsptmp t "
            "left join jxc_goods g on g.g_sn = t.g_sn left join jxc_khjhsp l on l.id = t.id2 "
            "where t.id = :id and t.a_name = :op"_s,
            {{u"id"_s, passDjh.toLongLong()}, {u"op"_s, curOperatorName}});
  if (q.eof()) return;
  for (const auto& [label, column] : {std::pair{gsn, "g_sn"},
                                      {gname, "g_name"},
                                      {ggname, "gg_name"},
                                      {dwname, "dw_name"},
                                      {colorname, "color_name"},
                                      {gsccs, "g_sccs"},
                                      {gbz, "g_bz"}})
    label->setText(q.field(QString::fromLatin1(column)).asText());
  jhsl->setText(formatByMask(q.field(u"jh_sl"_s).asNumber(), qtyDisplayFormat(qtyDecimals)));
  maximum_ = q.field(u"most"_s).asNumber();
  lineDj_ = q.field(u"jh_dj"_s).asNumber();
  tqcyj->setValue(q.field(u"qcyj"_s).asNumber());
  tyyyj->setValue(q.field(u"yyyj"_s).asNumber());
  {
    // Loading is not a change by the user: the blocker keeps quantityChanged from calculating with
    // boxes that are not filled yet. The staged total and refund are loaded further down as
    // stored, so overtyped figures survive reopening.
    const QSignalBlocker block(tsl);
    tsl->setValue(q.field(u"jh_hhsl"_s).asNumber());
  }
  // Needs both deposit boxes filled first. An opening deposit of 500 with 120 used gives 380
  // available.
  tyj->setValue(tqcyj->value() - tyyyj->value());
  tzj->setValue(q.field(u"jh_zj"_s).asNumber());
  tts->setValue(q.field(u"jh_ts"_s).asNumber());
  tzzj->setValue(q.field(u"jh_zzj"_s).asNumber());
  tthyj->setValue(q.field(u"jh_thyj"_s).asNumber());
  // An account name no longer in the list falls back to the first entry.
  const int at = comYhzh->findText(q.field(u"jh_kmmc"_s).asText());
  comYhzh->setCurrentIndex(at >= 0 ? at : 0);
  q.close();
  tsl->setFocus();
  tsl->selectAll();
}

// Rent is days times quantity times daily rent, and the refund is what it leaves of the available
// deposit. 10 days, 2 pieces at 1.5 make 30, so a deposit of 100 refunds 70. With a rent of 120
// the refund stops at 0 instead of going negative. Both boxes are overwritten, including figures
// typed by hand.
void TF_Khjhgl_Hh_Sele::quantityChanged() {
  const double rent = tts->value() * tsl->value() * tzj->value();
  tzzj->setValue(rent);
  tthyj->setValue(std::max(0.0, tyj->value() - rent));
}

// Each refused check shows its message and returns before the update, so a refused line leaves the
// staging row unchanged.
bool TF_Khjhgl_Hh_Sele::confirmLine() {
  const double quantity = tsl->value();
  if (quantity <= 0) {
    qui::info(u"数量不能为0或负数，重新输入！"_s);
    return false;
  }
  if (quantity > maximum_) {
    qui::info(u"还货数量不能超过："_s + formatByMask(maximum_, qtyDisplayFormat(qtyDecimals)));
    return false;
  }
  // The available deposit may be lowered by hand but not raised above what is left: with 500
  // opening and 120 used, 400 is refused and 380 passes.
  if (tyj->value() > tqcyj->value() - tyyyj->value()) {
    qui::info(u"可用押金不能大于剩余押金，重新输入！"_s);
    return false;
  }
  // The total and refund are written as they stand in the boxes, not recomputed, which is what
  // lets them be overtyped. The account is stored by its name, matching the lookup on loading. The
  // amount is quantity times the line's cost price, so 3 at 20 give 60.
  execSql(
      u"update jxc_khjhsptmp set jh_sl2 = :q, jh_hhsl = :q, jh_ts = :days, jh_zj = :rent, jh_yj = :deposit, "
      "jh_zzj = :total, jh_thyj = :refund, jh_kmmc = :account, jh_zje = :amount where id = :id and a_name = :op"_s,
      {{u"q"_s, quantity},
       {u"days"_s, tts->value()},
       {u"rent"_s, tzj->value()},
       {u"deposit"_s, tyj->value()},
       {u"total"_s, tzzj->value()},
       {u"refund"_s, tthyj->value()},
       {u"account"_s, comYhzh->currentText()},
       {u"amount"_s, quantity * lineDj_},
       {u"id"_s, passDjh.toLongLong()},
       {u"op"_s, curOperatorName}});
  return true;
}
