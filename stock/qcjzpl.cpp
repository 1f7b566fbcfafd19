/*
 * Sets up opening stock for many goods of one warehouse through a single call of
 * addOpeningStockBatch. The opener names the warehouse with setWarehouse and leaves a goods number
 * in passDjh; formActivate looks up that goods' class for the narrower scope. btnOKClick passes
 * the class, or none, with the quantity, and keeps the returned count for setUpCount.
 */
#include "stock/qcjzpl.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/stocktools/openingstock.h"
#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Qcjz_Pl, F_Qcjz_Pl)

TF_Qcjz_Pl::TF_Qcjz_Pl(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Qcjz_Pl"_s);
  setWindowTitle(u"批量建账"_s);
  auto* main = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  lbName = qui::namedLabel(this, u"lbName"_s);
  ckname = qui::namedLabel(this, u"ckname"_s);
  fields->addRow(u"当前类别："_s, lbName);
  fields->addRow(u"仓库名称："_s, ckname);
  comFw = qui::named(new QComboBox, u"comFw"_s);
  // The order matters: btnOKClick takes index 0 as the current class and the other entry as all
  // goods.
  comFw->addItems({u"当前类别"_s, u"全部商品"_s});
  fields->addRow(u"建账范围："_s, comFw);
  tsl = qui::named(new QDoubleSpinBox, u"tsl"_s);
  tsl->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tsl->setRange(-999999999999.0, 999999999999.0);
  fields->addRow(u"期初数量："_s, tsl);
  fields->addRow(QString(), new QLabel(u"成本价=预设进价"_s));
  main->addLayout(fields);
  auto* note = new QLabel(u"批量建账时间较长，请耐心等待！"_s);
  note->setStyleSheet(u"color: red;"_s);
  main->addWidget(note);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消(Esc)"_s);
  qui::addDialogButtons(main, btnOK, btnCancel);
  setMinimumWidth(360);
  connect(btnOK, &QPushButton::clicked, this, &TF_Qcjz_Pl::btnOKClick);
}

void TF_Qcjz_Pl::setWarehouse(const QString& sn, const QString& name) {
  warehouseSn_ = sn;
  ckname->setText(name);
}

void TF_Qcjz_Pl::formActivate() {
  if (!takeShowing()) return;
  // Reset at the start of a showing, so that a cancelled dialog reports 0 and not the count of the
  // time before.
  setUp_ = 0;
  qdb::Query goods(&F_DataModule->ADOConn);
  // The left join still yields the class number when jxc_goodsclass has no row for it; the name is
  // then null.
  openQuery(goods,
            u"select a.gc_sn, c.gc_name from jxc_goods a left join jxc_goodsclass c on c.gc_sn = a.gc_sn "
            "where a.g_sn = :g limit 1"_s,
            {{u"g"_s, passDjh}});
  classSn_ = goods.isEmpty() ? QString() : goods.field(u"gc_sn"_s).asText();
  lbName->setText(goods.isEmpty() ? QString() : goods.field(u"gc_name"_s).asText());
  comFw->setCurrentIndex(0);
  setQtyEditFormat(tsl);
  tsl->setValue(1);
  tsl->setFocus();
  tsl->selectAll();
}

void TF_Qcjz_Pl::btnOKClick() {
  tsl->interpretText();
  // The first choice gives an optional holding classSn_, the second nullopt, which stands for
  // every class.
  const std::optional<QString> classSn = comFw->currentIndex() == 0 ? std::optional<QString>(classSn_) : std::nullopt;
  setUp_ = stocktools::addOpeningStockBatch(warehouseSn_, classSn, tsl->value());
  accept();
}
