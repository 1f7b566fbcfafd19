#include "purchasing/warehousinglinedialog.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "documents/entrystate.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgrk_Sele, F_Cgrk_Sele)

TF_Cgrk_Sele::TF_Cgrk_Sele(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Cgrk_Sele"_s);
  setWindowTitle(u"商品信息(商品入库)"_s);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  const auto label = [this](const QString& name) { return qui::namedLabel(this, name); };
  gsn = label(u"gsn"_s);
  gname = label(u"gname"_s);
  gkc = label(u"gkc"_s);
  tjhsl = label(u"tjhsl"_s);
  trksl = label(u"trksl"_s);
  tgldjh = label(u"tgldjh"_s);
  tsl = new QDoubleSpinBox(this);
  tsl->setObjectName(u"tsl"_s);
  tsl->setRange(0, 999999999);
  tsl->setDecimals(qtyDecimals);
  tsl->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tjhrq = new QDateEdit(this);
  tjhrq->setObjectName(u"tjhrq"_s);
  tjhrq->setDisplayFormat(u"yyyy-MM-dd"_s);
  tjhrq->setCalendarPopup(true);
  form->addRow(u"商品编号："_s, gsn);
  form->addRow(u"商品名称："_s, gname);
  form->addRow(u"当前库存："_s, gkc);
  form->addRow(u"进货单号："_s, tgldjh);
  form->addRow(u"进货数量："_s, tjhsl);
  form->addRow(u"已入库数："_s, trksl);
  form->addRow(u"入库数量："_s, tsl);
  form->addRow(u"交货日期："_s, tjhrq);
  layout->addLayout(form);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOK, btnCancel);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmLine()) accept();
  });
}

void TF_Cgrk_Sele::formActivate() {
  const QString warehouse = docs::currentPickTarget().warehouseSn;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select a.g_sn, a.g_name, b.jh_sl, ifnull(b.jh_rksl, 0) as jh_rksl, b.j_sn from jxc_goods a "
            "join jxc_jhsp b on b.g_sn = a.g_sn join jxc_jhd c on c.j_sn = b.j_sn "
            "where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000' and b.id2 = :id limit 1"_s,
            {{u"id"_s, passDjh.toLongLong()}});
  goodsSn_ = q.field(u"g_sn"_s).asText();
  purchased_ = q.field(u"jh_sl"_s).asNumber();
  received_ = q.field(u"jh_rksl"_s).asNumber();
  gsn->setText(goodsSn_);
  gname->setText(q.field(u"g_name"_s).asText());
  tgldjh->setText(q.field(u"j_sn"_s).asText());
  tjhsl->setText(QString::number(purchased_));
  trksl->setText(QString::number(received_));
  gkc->setText(stockQty(warehouse, goodsSn_));
  q.close();
  const auto fromRow = [this](qdb::Query& row, const char* qty) {
    tsl->setValue(row.field(QString::fromLatin1(qty)).asNumber());
    tjhrq->setDate(QDate::fromString(row.field(u"t_jhrq"_s).asText().left(10), u"yyyy-MM-dd"_s));
  };
  if (openMode == u"cgjh") {
    fromRow(F_DataModule->Q_Rksp, "rk_sl");
  } else if (openMode == u"cgjh_add") {
    tsl->setValue(purchased_ - received_);
    tjhrq->setDate(qos::Clock::today());
  } else if (openMode == u"cgjh_modi") {
    const QVariant id = F_DataModule->Q_Tempspxf.field(u"id"_s).value();
    tsl->setValue(queryValue(u"select ts_sl from jxc_tempspxf where id = :id"_s, {{u"id"_s, id}}).toDouble());
    tjhrq->setDate(QDate::fromString(
        queryValue(u"select t_jhrq from jxc_tempspxf where id = :id"_s, {{u"id"_s, id}}).left(10), u"yyyy-MM-dd"_s));
  } else if (openMode == u"cgjh_modish") {
    fromRow(F_DataModule->Q_Shsp, "rk_sl");
  }
  tsl->setFocus();
  tsl->selectAll();
}

bool TF_Cgrk_Sele::confirmLine() {
  const double qty = tsl->value();
  if (purchased_ < qty + received_) {
    qui::info(u"入库数量不能大于进货数量！"_s);
    return false;
  }
  if (qty == 0) {
    qui::info(u"数量不能为0！"_s);
    return false;
  }
  const QString date = tjhrq->date().toString(u"yyyy-MM-dd"_s);
  qdb::Transaction tx(F_DataModule->ADOConn);
  if (openMode == u"cgjh") {
    execSql(u"update jxc_rksp set rk_sl = :q, t_jhrq = :d where id = :id"_s,
            {{u"q"_s, qty}, {u"d"_s, date}, {u"id"_s, F_DataModule->Q_Rksp.field(u"id"_s).value()}});
  } else if (openMode == u"cgjh_add") {
    docs::insertRow(u"jxc_tempspxf"_s, {{u"g_sn"_s, goodsSn_},
                                        {u"ts_sl"_s, qty},
                                        {u"a_name"_s, curOperatorName},
                                        {u"ghs_sn"_s, passDjh},
                                        {u"t_zp"_s, tgldjh->text()},
                                        {u"t_jhrq"_s, date},
                                        {u"ts_dzl"_s, 1}});
  } else if (openMode == u"cgjh_modi") {
    execSql(u"update jxc_tempspxf set ts_sl = :q, t_jhrq = :d where id = :id"_s,
            {{u"q"_s, qty}, {u"d"_s, date}, {u"id"_s, F_DataModule->Q_Tempspxf.field(u"id"_s).value()}});
  } else if (openMode == u"cgjh_modish") {
    execSql(u"update jxc_rksp set rk_sl = :q, t_jhrq = :d, a_name = :op where id = :id"_s,
            {{u"q"_s, qty},
             {u"d"_s, date},
             {u"op"_s, curOperatorName},
             {u"id"_s, F_DataModule->Q_Shsp.field(u"id"_s).value()}});
  }
  tx.commit();
  return true;
}
