/*
 * Takes one goods' opening quantity and cost in one warehouse and hands the confirmed values to
 * stocktools. The opener calls prepareAdd or prepareModify before showing the form; both go
 * through fill, which stores the entry in entry_, and both leave the mode in the hidden btnFlag
 * box. saveValue reads that box to choose between adding and modifying, takes the goods and
 * warehouse numbers from entry_, and sets confirmed_ before it closes the form.
 */
#include "stock/qcjzadd.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/posting/postingdb.h"
#include "core/stocktools/openingstock.h"
#include "coreui/displayformat.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "stock/tooldialog.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Qcjz_Add, F_Qcjz_Add)

namespace qcjzaddform {

namespace {

// The range has to be widened, negatives included: a QDoubleSpinBox starts with 0 to 99.99 and
// would clamp a larger value without a word.
QDoubleSpinBox* amountBox(const QString& name) {
  auto* box = qui::named(new QDoubleSpinBox, name);
  box->setRange(-999999999999.0, 999999999999.0);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  box->setMinimumWidth(160);
  return box;
}

QLineEdit* hiddenText(QWidget* parent, const QString& name) {
  auto* edit = qui::named(new QLineEdit(parent), name);
  edit->hide();
  return edit;
}

}  // namespace

}  // namespace qcjzaddform

TF_Qcjz_Add::TF_Qcjz_Add(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Qcjz_Add"_s);
  setWindowTitle(u"库存商品期初建帐"_s);
  auto* main = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  gsn = qui::namedLabel(this, u"gsn"_s);
  gname = qui::namedLabel(this, u"gname"_s);
  dwname = qui::namedLabel(this, u"dwname"_s);
  ckname = qui::namedLabel(this, u"ckname"_s);
  fields->addRow(u"商品编号："_s, gsn);
  fields->addRow(u"商品名称："_s, gname);
  fields->addRow(u"单位："_s, dwname);
  fields->addRow(u"仓库名称："_s, ckname);
  tsl = qcjzaddform::amountBox(u"tsl"_s);
  tcbj = qcjzaddform::amountBox(u"tcbj"_s);
  fields->addRow(u"期初数量："_s, tsl);
  fields->addRow(u"成本价："_s, stock::inYuan(tcbj));
  main->addLayout(fields);
  auto* note = new QLabel(u"说明：成本价格在计算毛利时会用到，建议您正确填写！"_s);
  note->setStyleSheet(u"color: red;"_s);
  main->addWidget(note);
  // No layout takes these three boxes in, so they get the form as their parent directly; they
  // carry state as text and are hidden from the start.
  btnFlag = qcjzaddform::hiddenText(this, u"btnFlag"_s);
  oldSl = qcjzaddform::hiddenText(this, u"oldSl"_s);
  OldCbj = qcjzaddform::hiddenText(this, u"OldCbj"_s);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消(Esc)"_s);
  qui::addDialogButtons(main, btnOK, btnCancel);
  setMinimumWidth(380);
  connect(btnOK, &QPushButton::clicked, this, &TF_Qcjz_Add::saveValue);
}

void TF_Qcjz_Add::fill(const Entry& entry) {
  entry_ = entry;
  // Cleared at every preparation, so that a showing cancelled after an earlier confirmed one does
  // not report the old confirmation.
  confirmed_ = false;
  // The decimals first: a value set before them would be rounded to the old ones.
  setQtyEditFormat(tsl);
  setMoneyEditFormat(tcbj);
  gsn->setText(entry.goodsSn);
  gname->setText(entry.goodsName);
  dwname->setText(entry.unit);
  ckname->setText(entry.warehouseName);
}

void TF_Qcjz_Add::prepareAdd(const Entry& entry, double presetPrice) {
  fill(entry);
  btnFlag->setText(u"1"_s);
  tcbj->setValue(presetPrice);
}

void TF_Qcjz_Add::prepareModify(const Entry& entry, double qty, double cost) {
  fill(entry);
  btnFlag->setText(u"2"_s);
  tsl->setValue(qty);
  tcbj->setValue(cost);
  oldSl->setText(posting::numberText(qty));
  OldCbj->setText(posting::numberText(cost));
}

void TF_Qcjz_Add::formActivate() {
  if (!takeShowing()) return;
  tsl->setFocus();
  tsl->selectAll();
}

void TF_Qcjz_Add::saveValue() {
  // Text still being typed, as when a shortcut saves while the box has the focus, becomes the
  // box's value here, before value() is read below.
  tsl->interpretText();
  tcbj->interpretText();
  const posting::Verdict verdict =
      btnFlag->text() == u"1"_s
          ? stocktools::addOpeningStock(entry_.goodsSn, entry_.warehouseSn, tsl->value(), tcbj->value())
          : stocktools::modifyOpeningStock(entry_.goodsSn, entry_.warehouseSn, tsl->value(), tcbj->value());
  // Refused, it was another workstation's change: the lists show it when they reload.
  if (verdict.isRefused()) qui::info(verdict.text);
  confirmed_ = true;
  accept();
}
