#include "purchasing/modidate.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>

#include "core/dbo.h"
#include "core/posting/guards.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace {

QDoubleSpinBox* amountBox(QWidget* parent, double largest) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(0, largest);
  box->setDecimals(moneyDecimals);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  return box;
}

}  // namespace

TF_ModiDateJh::TF_ModiDateJh(QWidget* parent) : purchasing::HeaderEditDialog(parent) {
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

void TF_ModiDateJh::showValues(const purchasing::HeaderValues& v) {
  const bool receipt = kind()->freight;
  const bool freight = receipt && strToBool(csKddy);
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

void TF_ModiDateJh::takeValues(purchasing::HeaderValues& v) const {
  if (kind()->freight) {
    v.freight = tyf->value();
    v.packing = tbzf->value();
    v.wePay = chkYf->isChecked();
  }
  v.invoiceNo = tfpno->text();
  v.invoiceAmount = tfpje->value();
}

bool TF_ModiDateJh::mayWrite(const purchasing::HeaderValues& v, bool& closeAfter) {
  closeAfter = false;
  if (kind()->flag != u"cgth") return true;
  // The goods go back out of the chosen warehouse: it must have held every one of them.
  const QString missing = queryValue(
      u"select s.g_sn from jxc_thsp s where s.gl_djh = :no and not exists "
      "(select 1 from jxc_kcsp k where k.g_sn = s.g_sn and k.ck_sn = :ck) order by s.id limit 1"_s,
      {{u"no"_s, former().number}, {u"ck"_s, v.warehouseSn}});
  if (!missing.isEmpty()) {
    qui::info(u"当前仓库中不存在商品：“"_s + missing + u"”，不能更换仓库！"_s);
    return false;
  }
  const QString shortage = stockShortageMessage(former().number, v.warehouseSn, u"CT"_s);
  if (shortage.isEmpty()) return true;
  if (strToBool(csKc) && qui::question(shortage)) return true;
  if (!strToBool(csKc)) qui::info(shortage);
  closeAfter = true;
  return false;
}

QString editPendingPurchaseHeader(const QString& flag, const QString& docNo) {
  const purchasing::PendingHeaderKind* kind = purchasing::headerKindOfFlag(flag);
  if (!kind) return {};
  return purchasing::runHeaderEdit(*F_ModiDateJh(), *kind, docNo);
}
