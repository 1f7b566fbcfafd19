#include "stock/kccxtb.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/rights.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "stock/formrefusal.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kccx_Tb, F_Kccx_Tb)

TF_Kccx_Tb::TF_Kccx_Tb(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Kccx_Tb"_s);
  setWindowTitle(u"库存同步"_s);
  setConfirmButton(u"btnSave"_s);
  auto* main = new QVBoxLayout(this);
  auto* notes = new QGroupBox(u"库存数据同步说明"_s);
  auto* noteLines = new QVBoxLayout(notes);
  for (const QString& line :
       {u"说明："_s, u"1、当进销存统计表中的结存数量正确时，可以用结存数量替换当前仓库的库存数量。"_s,
        u"2、当当前库存数量正确时，可以用当前库存数量替换进销存统计表中的结存数量。"_s,
        u"3、库存同步将修改数据并且不可恢复，同步之前请先备份数据。"_s}) {
    auto* label = new QLabel(line);
    label->setWordWrap(true);
    noteLines->addWidget(label);
  }
  main->addWidget(notes);
  auto* fields = new QFormLayout;
  comKctb = qui::named(new QComboBox, u"comKctb"_s);
  fields->addRow(u"选择数据同步方式："_s, comKctb);
  progress = qui::named(new QProgressBar, u"progress"_s);
  progress->setRange(0, 100);
  fields->addRow(u"同步进度："_s, progress);
  main->addLayout(fields);
  btnSave = qui::namedButton(this, u"btnSave"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(main, btnSave, btnExit);
  setMinimumWidth(460);
  connect(btnSave, &QPushButton::clicked, this, &TF_Kccx_Tb::btnSaveClick);
}

void TF_Kccx_Tb::formActivate() {
  if (!takeShowing()) return;
  if (!checkRight(u"kcgl"_s, 16)) return stock::refuseAndClose(this, rightRefusalText(u"库存核对"_s));
  comKctb->clear();
  for (const auto& [direction, caption] : stocktools::syncDirections(stocktools::twoStockMode()))
    comKctb->addItem(caption, int(direction));
  comKctb->setCurrentIndex(0);
  progress->setValue(0);
}

void TF_Kccx_Tb::btnSaveClick() {
  if (!qui::question(u"库存数据同步将修改商品的库存，\r\n\r\n并且不可恢复。现在是否同步？"_s)) {
    reject();
    return;
  }
  const auto direction = static_cast<stocktools::SyncDirection>(comKctb->currentData().toInt());
  progress->setValue(0);
  stocktools::syncStock(terms_, direction, curOperatorName, [this](int percent) { progress->setValue(percent); });
  qui::info(u"同步完成！"_s);
  accept();
}
