/*
 * Shows one goods row and takes the points a piece of it costs as a gift. On activation the dialog
 * picks its source query by openMode, copies the current row into the labels and remembers the
 * goods number and the mode. Confirming writes the points for that remembered number, so the write
 * does not depend on the query any more.
 */
#include "members/gifts/zpglsele.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/globals.h"
#include "coreui/application.h"
#include "members/cards/memberwidgets.h"
#include "members/gifts/giftrecords.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Zpgl_Sele, F_Zpgl_Sele)

TF_Zpgl_Sele::TF_Zpgl_Sele(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Zpgl_Sele"_s);
  setWindowTitle(u"赠品设置"_s);
  setConfirmButton(u"btnOK"_s);
  auto* page = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // Each label is named after its query column; formActivate uses the object name to look up the
  // value, so renaming a label breaks its lookup.
  const QList<std::tuple<QString, QString, QLabel**>> fields{
      {u"商品编号："_s, u"g_sn"_s, &g_sn},       {u"商品名称："_s, u"g_name"_s, &g_name},
      {u"规格型号："_s, u"gg_name"_s, &gg_name}, {u"单位："_s, u"dw_name"_s, &dw_name},
      {u"生产厂商："_s, u"g_sccs"_s, &g_sccs},   {u"颜色："_s, u"color_name"_s, &color_name},
      {u"当前库存："_s, u"g_kc"_s, &g_kc},       {u"备注："_s, u"g_bz"_s, &g_bz}};
  int row = 0;
  for (const auto& [caption, name, label] : fields) {
    *label = qui::namedLabel(this, name);
    (*label)->setMinimumWidth(200);
    grid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
    grid->addWidget(*label, row++, 1);
  }
  page->addLayout(grid);
  auto* points = new QHBoxLayout;
  points->addWidget(new QLabel(u"该商品赠送一件需"_s, this));
  tjf = members::wholeNumberBox(this, u"tjf"_s, 99999);
  // Negative numbers can be entered so that btnOKClick can refuse them with a message.
  tjf->setMinimum(-99999);
  points->addWidget(tjf);
  points->addWidget(new QLabel(u"分"_s, this));
  points->addStretch();
  page->addLayout(points);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page, btnOK, btnExit);
  connect(btnOK, &QPushButton::clicked, this, &TF_Zpgl_Sele::btnOKClick);
}

void TF_Zpgl_Sele::formActivate() {
  if (!takeShowing()) return;
  adding_ = openMode == u"add"_s;
  const qdb::Query& q = adding_ ? F_DataModule->Q_GoodsC : F_DataModule->Q_Goods9;
  // Without a current row the labels and the goods number stay empty and the points are 0.
  const bool has = q.isOpen() && q.recordCount() > 0 && !q.eof();
  for (QLabel* label : {g_sn, g_name, gg_name, dw_name, g_sccs, color_name, g_kc, g_bz})
    label->setText(has ? q.field(label->objectName()).asText() : QString());
  goodsSn_ = g_sn->text();
  // The conversion cuts off a fraction: 12.7 shows as 12.
  tjf->setValue(has ? int(q.field(u"g_zpjf"_s).asNumber()) : 0);
  tjf->setFocus(Qt::OtherFocusReason);
  tjf->selectAll();
}

void TF_Zpgl_Sele::btnOKClick() {
  if (tjf->value() < 0) return qui::info(u"积分不能为负数！"_s);
  // No goods were taken over, so there is nothing to write and the dialog stays open.
  if (goodsSn_.isEmpty()) return;
  // The dialog closes after a successful write; after a failed one it stays with the points as
  // typed.
  if (runGuarded([this] { members::setGiftPoints(goodsSn_, tjf->value(), adding_); })) accept();
}
