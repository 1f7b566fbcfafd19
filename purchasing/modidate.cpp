#include "purchasing/modidate.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>

#include "core/sysparams.h"
#include "platform/ui/reservedfilter.h"
#include "purchasing/receiptrules.h"
#include "purchasing/returnrules.h"

using namespace Qt::StringLiterals;

namespace purchasing {

const docs::HeaderEditKind& receiptHeaderKind() {
  static const docs::HeaderEditKind kind = docs::headerEditKindOf(receiptKind(), u"cgjh"_s);
  return kind;
}

// The goods go back out of the chosen warehouse: it must have held every one of them, and a
// shortage there is refused or asked, closing the dialog. The receipt a return returns whole
// holds the return's number.
const docs::HeaderEditKind& returnHeaderKind() {
  static const docs::HeaderEditKind kind = [] {
    docs::HeaderEditKind k = docs::headerEditKindOf(returnKind(), u"cgth"_s);
    k.markTable = receiptKind().tables.header;
    k.markColumn = u"j_dhdid"_s;
    k.warehouseHoldsGoods = true;
    k.shortageCheck = true;
    k.shortageCloses = true;
    return k;
  }();
  return kind;
}

const docs::HeaderEditKind* headerKindOfFlag(const QString& flag) {
  if (flag == u"cgjh") return &receiptHeaderKind();
  if (flag == u"cgth") return &returnHeaderKind();
  return nullptr;
}

}  // namespace purchasing

namespace {

QDoubleSpinBox* amountBox(QWidget* parent, double largest) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(0, largest);
  box->setDecimals(moneyDecimals);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  return box;
}

}  // namespace

TF_ModiDateJh::TF_ModiDateJh(QWidget* parent) : docs::HeaderEditDialog(parent) {
  setObjectName(u"F_ModiDateJh"_s);
  tyf = amountBox(this, 999999999);
  addField(u"运费："_s, tyf, u"tyf"_s);
  tbzf = amountBox(this, 999999999);
  addField(u"包装费："_s, tbzf, u"tbzf"_s);
  chkYf = new QCheckBox(u"我方付费"_s, this);
  addField(QString(), chkYf, u"chkYf"_s);
  tfpno = new QLineEdit(this);
  tfpno->setMaxLength(32);
  qui::refuseReservedPunctuation(tfpno);
  addField(u"发票号码："_s, tfpno, u"tfpno"_s);
  tfpje = amountBox(this, 9999999999.0);
  addField(u"发票金额："_s, tfpje, u"tfpje"_s);
}

void TF_ModiDateJh::showValues(const docs::HeaderValues& v) {
  const bool freight = !kind()->freight.isEmpty() && strToBool(csKddy);
  const bool invoice = strToBool(csKp);
  for (QWidget* w : {static_cast<QWidget*>(tyf), static_cast<QWidget*>(tbzf), static_cast<QWidget*>(chkYf)}) {
    w->setVisible(freight);
    if (QWidget* caption = fields()->labelForField(w)) caption->setVisible(freight);
  }
  for (QWidget* w : {static_cast<QWidget*>(tfpno), static_cast<QWidget*>(tfpje)}) {
    w->setVisible(invoice);
    if (QWidget* caption = fields()->labelForField(w)) caption->setVisible(invoice);
  }
  tyf->setValue(v.freight);
  tbzf->setValue(v.packing);
  chkYf->setChecked(v.wePay);
  tfpno->setText(v.invoiceNo);
  tfpje->setValue(v.invoiceAmount);
}

void TF_ModiDateJh::takeValues(docs::HeaderValues& v) const {
  if (!kind()->freight.isEmpty()) {
    v.freight = tyf->value();
    v.packing = tbzf->value();
    v.wePay = chkYf->isChecked();
  }
  v.invoiceNo = tfpno->text();
  v.invoiceAmount = tfpje->value();
}

QString editPendingPurchaseHeader(const QString& flag, const QString& docNo) {
  const docs::HeaderEditKind* kind = purchasing::headerKindOfFlag(flag);
  if (!kind) return {};
  return docs::runHeaderEdit(*F_ModiDateJh(), *kind, docNo);
}
