#include "purchasing/cgjhimportdd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/formwidgets.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/period.h"
#include "platform/ui/reservedfilter.h"
#include "purchasing/cgjh.h"
#include "purchasing/orderimport.h"
#include "purchasing/purchaseform.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgjh_ImportDD, F_Cgjh_ImportDD)

namespace {

void selectNamed(QComboBox* combo, const QString& name) { combo->setCurrentIndex(combo->findText(name)); }
// The order's warehouse and handler by their keys; none chosen when the list lacks it.
void selectKeyed(QComboBox* combo, const QString& key) { combo->setCurrentIndex(qui::indexOfKey(combo, key)); }

}  // namespace

TF_Cgjh_ImportDD::TF_Cgjh_ImportDD(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Cgjh_ImportDD"_s);
  setWindowTitle(u"导入采购订单"_s);
  resize(960, 650);
  auto* layout = new QVBoxLayout(this);
  auto* filter = new QHBoxLayout;
  filter->addWidget(new QLabel(u"收货仓库："_s, this));
  comCk3 = new QComboBox(this);
  comCk3->setObjectName(u"comCk3"_s);
  filter->addWidget(comCk3);
  filter->addWidget(new QLabel(u"供货商/单据号："_s, this));
  tKey3 = new QLineEdit(this);
  tKey3->setObjectName(u"tKey3"_s);
  qui::refuseReservedPunctuation(tKey3);
  filter->addWidget(tKey3, 1);
  filter->addWidget(new QLabel(u"查询时间："_s, this));
  tdate31 = qui::dateEdit(u"tdate31"_s, this);
  filter->addWidget(tdate31);
  filter->addWidget(new QLabel(u"至"_s, this));
  tdate32 = qui::dateEdit(u"tdate32"_s, this);
  filter->addWidget(tdate32);
  btnMenu = new QToolButton(this);
  btnMenu->setObjectName(u"btnMenu"_s);
  btnMenu->setText(u"▼"_s);
  filter->addWidget(btnMenu);
  chkShowTaken = new QCheckBox(u"显示已导入单据"_s, this);
  chkShowTaken->setObjectName(u"chkShowTaken"_s);
  filter->addWidget(chkShowTaken);
  btnSearch = qui::namedButton(this, u"btnSearch"_s, u"查询(F2)"_s);
  filter->addWidget(btnSearch);
  layout->addLayout(filter);

  cxGrid1 = new qui::DataGrid(this);
  cxGrid1->setObjectName(u"cxGrid1"_s);
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid1->setQueryModel(&F_DataModule->D_Cgd3);
  layout->addWidget(cxGrid1, 1);
  lblLines = new QLabel(this);
  lblLines->setObjectName(u"lblLines"_s);
  auto* linesRow = new QHBoxLayout;
  linesRow->addWidget(new QLabel(u"单据的详细信息："_s, this));
  linesRow->addWidget(lblLines, 1);
  layout->addLayout(linesRow);
  cxGrid11 = new qui::DataGrid(this);
  cxGrid11->setObjectName(u"cxGrid11"_s);
  cxGrid11->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid11->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid11->setQueryModel(&F_DataModule->D_Cgsp3);
  layout->addWidget(cxGrid11, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定"_s);
  btnExport = qui::namedButton(this, u"btnExport"_s, u"导出"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出"_s);
  for (QPushButton* b : {btnOK, btnExport, btnExit}) buttons->addWidget(b);
  layout->addLayout(buttons);

  QMenu* periods = qui::makePeriodMenu(this, tdate31, tdate32, [this] { search(); });
  connect(btnMenu, &QToolButton::clicked, this,
          [this, periods] { periods->popup(btnMenu->mapToGlobal(QPoint(0, 26))); });
  connect(btnSearch, &QPushButton::clicked, this, &TF_Cgjh_ImportDD::search);
  connect(tKey3, &QLineEdit::returnPressed, this, &TF_Cgjh_ImportDD::search);
  connect(cxGrid1, &qui::DataGrid::clicked, this, &TF_Cgjh_ImportDD::showLines);
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Cgjh_ImportDD::importOrder);
  connect(btnOK, &QPushButton::clicked, this, &TF_Cgjh_ImportDD::importOrder);
  connect(btnExport, &QPushButton::clicked, this, [this] {
    if (qui::gridHasRows(cxGrid1)) qui::exportGridWithDialog(*cxGrid1, windowTitle());
  });
  connect(btnExit, &QPushButton::clicked, this, &TF_Cgjh_ImportDD::reject);
}

void TF_Cgjh_ImportDD::formActivate() {
  docs::fillScopedWarehouses(comCk3, u"所有仓库"_s);
  qui::setPeriodDates(qui::Period::ThisMonth, tdate31, tdate32);
  tKey3->clear();
  chkShowTaken->setChecked(false);
  search();
}

void TF_Cgjh_ImportDD::search() {
  const QString warehouse = getComboSn(comCk3, comCk3->currentIndex());
  purchasing::openOrderList(F_DataModule->Q_Cgd3, {.warehouseSn = warehouse == qui::kAllKey ? QString() : warehouse,
                                                   .key = tKey3->text(),
                                                   .from = tdate31->date().toString(u"yyyy-MM-dd"_s),
                                                   .to = tdate32->date().toString(u"yyyy-MM-dd"_s),
                                                   .showTaken = chkShowTaken->isChecked()});
  purchasing::setShownColumns(*cxGrid1, {{u"ghs_name"_s, u"供货商名称"_s},
                                         {u"gl_djh"_s, u"单据号"_s},
                                         {u"j_jhrq"_s, u"开单日期"_s},
                                         {u"ck_name"_s, u"入库仓库"_s},
                                         {u"j_yfje"_s, u"订单金额"_s},
                                         {u"j_qk"_s, u"已导入"_s},
                                         {u"j_checker"_s, u"审核人"_s},
                                         {u"j_chkrq"_s, u"审核时间"_s},
                                         {u"u_name"_s, u"经办人"_s},
                                         {u"a_name"_s, u"操作员"_s},
                                         {u"j_note"_s, u"备注"_s}});
  setMoneyColumnFormat(*cxGrid1, u"j_yfje"_s);
  setMoneySummaryFormat(*cxGrid1, u"j_yfje"_s);
  showLines();
}

void TF_Cgjh_ImportDD::showLines() {
  qdb::Query& list = F_DataModule->Q_Cgd3;
  if (!list.isOpen() || list.recordCount() == 0) {
    F_DataModule->Q_Cgsp3.close();
    lblLines->clear();
    return;
  }
  const int row = cxGrid1->currentIndex().isValid() ? cxGrid1->currentIndex().row() : 0;
  const QString order = list.value(row, u"gl_djh"_s).toString();
  lblLines->setText(order + u" "_s + list.value(row, u"ck_name"_s).toString());
  purchasing::openOrderLines(F_DataModule->Q_Cgsp3, order);
  purchasing::setShownColumns(*cxGrid11, {{u"g_sn"_s, u"商品编号"_s},
                                          {u"g_name"_s, u"商品名称"_s},
                                          {u"dw_name"_s, u"单位"_s},
                                          {u"gg_name"_s, u"产品规格"_s},
                                          {u"jh_sl"_s, u"数量"_s},
                                          {u"jh_dj"_s, u"单价"_s},
                                          {u"jh_dzl"_s, u"折扣"_s},
                                          {u"jh_je"_s, u"金额"_s},
                                          {u"jh_tax"_s, u"税率"_s},
                                          {u"jh_taxdj"_s, u"含税单价"_s},
                                          {u"jh_taxje"_s, u"税额"_s},
                                          {u"jh_zje"_s, u"总金额"_s}});
  purchasing::setLineFormats(*cxGrid11, {u"jh_dj"_s, u"jh_taxdj"_s}, {u"jh_je"_s, u"jh_taxje"_s, u"jh_zje"_s},
                             u"jh_sl"_s, {u"jh_tax"_s});
}

void TF_Cgjh_ImportDD::importOrder() {
  qdb::Query& list = F_DataModule->Q_Cgd3;
  if (!list.isOpen() || list.recordCount() == 0) return;
  const int row = cxGrid1->currentIndex().isValid() ? cxGrid1->currentIndex().row() : 0;
  const QString order = list.value(row, u"gl_djh"_s).toString();
  TF_Cgjh* receipt = F_Cgjh();
  if (receipt->entry().leaveTakenNumber()) receipt->numberLabel->setText(receipt->entry().number());
  const purchasing::ImportedOrder o = purchasing::importOrderIntoReceipt(order, receipt->entry().number());
  if (o.receiptNo.isEmpty()) return;
  importOrderDjh = order;
  receipt->tyfje->setValue(o.due);
  receipt->tsfje->setValue(o.paid);
  receipt->tnote->setText(o.note);
  receipt->setParty(o.supplierSn, o.supplierName);
  receipt->comJsfs->setCurrentIndex(o.settleMode);
  receipt->tsn2->setText(order);
  receipt->tfpno->clear();
  receipt->tfpje->setValue(0);
  receipt->tyf->setValue(0);
  receipt->tbzf->setValue(0);
  selectKeyed(receipt->comCk, o.warehouseSn);
  selectKeyed(receipt->comUser, o.handlerSn);
  selectNamed(receipt->comYhzh, o.account);
  receipt->btnModi->show();
  receipt->btnDel->show();
  receipt->btnPrin->setVisible(!strToBool(csBcqdy));
  list.close();
  accept();
}

bool TF_Cgjh_ImportDD::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2) {
    search();
    return true;
  }
  return false;
}

void TF_Cgjh_ImportDD::formClose() {
  F_DataModule->Q_Cgd3.close();
  F_DataModule->Q_Cgsp3.close();
}
