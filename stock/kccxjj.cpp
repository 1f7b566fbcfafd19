/*
 * Lets the operator replace the average cost of one goods by hand. The caller has to call handOver
 * before the showing, since activation only checks the right and puts the focus on the number. The
 * labels double as storage: on confirming, the goods code and warehouse key are read back from gsn
 * and RSN and passed to setAverageCost with the new cost.
 */
#include "stock/kccxjj.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/rights.h"
#include "core/stocktools/averagecost.h"
#include "coreui/displayformat.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "stock/tooldialog.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kccx_Jj, F_Kccx_Jj)

TF_Kccx_Jj::TF_Kccx_Jj(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Kccx_Jj"_s);
  setWindowTitle(u"修改当前库存均价"_s);
  auto* main = new QVBoxLayout(this);
  auto* group = new QGroupBox(u"库存商品信息"_s);
  auto* fields = new QFormLayout(group);
  gsn = qui::namedLabel(this, u"gsn"_s);
  gname = qui::namedLabel(this, u"gname"_s);
  gkc = qui::namedLabel(this, u"gkc"_s);
  QFont bold = gkc->font();
  bold.setPointSize(12);
  bold.setBold(true);
  for (QLabel* label : {gsn, gname, gkc}) label->setFont(bold);
  gbz = qui::namedLabel(this, u"gbz"_s);
  // Hidden carrier of the warehouse key; gkc shows only the warehouse's text, which is not what
  // setAverageCost is given.
  RSN = qui::namedLabel(this, u"RSN"_s);
  RSN->hide();
  fields->addRow(u"商品编号："_s, gsn);
  fields->addRow(u"商品名称："_s, gname);
  fields->addRow(u"仓库名称："_s, gkc);
  fields->addRow(u"当前均价："_s, stock::inYuan(gbz));
  main->addWidget(group);
  txjj = qui::named(new QDoubleSpinBox, u"txjj"_s);
  txjj->setButtonSymbols(QAbstractSpinBox::NoButtons);
  txjj->setMinimumWidth(160);
  auto* edit = new QFormLayout;
  edit->addRow(u"新均价："_s, stock::inYuan(txjj));
  main->addLayout(edit);
  auto* note = new QLabel(
      u"(注意：因为成本均价是由程序累计计算得到，在计算销售毛利的时候会用到。所以，成本均价\n             "
      "不建议经常手动修改。)"_s);
  note->setStyleSheet(u"color: red;"_s);
  main->addWidget(note);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(main, btnOK, btnExit);
  connect(btnOK, &QPushButton::clicked, this, &TF_Kccx_Jj::btnOKClick);
}

void TF_Kccx_Jj::handOver(const QString& goodsSn, const QString& goodsName, const QString& warehouseName,
                          const QString& average, const QString& warehouseKey) {
  gsn->setText(goodsSn);
  gname->setText(goodsName);
  gkc->setText(warehouseName);
  gbz->setText(average);
  RSN->setText(warehouseKey);
  setMoneyEditFormat(txjj);
  // Nine characters at most, the sign included; a negative cost is refused when confirmed.
  txjj->setRange(-99999999, 999999999);
  // The limit applies to the whole line including the prefix, so the prefix length is added: a
  // prefix of one character gives 10. The money format therefore has to be set first.
  if (auto* line = txjj->findChild<QLineEdit*>()) line->setMaxLength(9 + txjj->prefix().size());
  // Set after the range, because a spin box clamps its value: under the default maximum of 99.99
  // an average of 120 would become 99.99. Text that is no number gives 0.
  txjj->setValue(average.toDouble());
}

void TF_Kccx_Jj::formActivate() {
  if (!takeShowing()) return;
  if (!checkRight(u"kcgl"_s, 17)) return stock::refuseAndClose(this, rightRefusalText(u"修改商品均价"_s));
  txjj->setFocus();
  txjj->selectAll();
}

void TF_Kccx_Jj::btnOKClick() {
  // Takes in text still being edited, as when the dialog is confirmed while the cursor is in the
  // box.
  txjj->interpretText();
  const double cost = txjj->value();
  // The range lets a minus sign be typed, so the refusal happens here, with a message and the
  // dialog left open. Zero is accepted.
  if (cost < 0) {
    qui::info(u"商品均价不能为负数！"_s);
    txjj->setFocus();
    return;
  }
  stocktools::setAverageCost(gsn->text(), RSN->text(), cost);
  accept();
}
