/*
 * Keeps the list of top-up bonus rows and the dialog that enters one of them. Both work on the
 * data module's Q_GhsDJ: the list fills it with kBonusRowsSql and shows it, and the dialog takes
 * its starting values from the query's current row. Before running the dialog the list sets
 * openMode, which tells the dialog whether to start empty or from that row, and clears it again
 * afterwards. Writes go through the members functions under runGuarded, not through the query.
 */
#include "members/settings/hyzs.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/application.h"
#include "members/cards/memberwidgets.h"
#include "members/settings/cardsettings.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

const QString kBonusRowsSql = u"select * from jxc_hyczzs order by id"_s;

}  // namespace

TF_Hyzs::TF_Hyzs(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Hyzs"_s);
  setWindowTitle(u"会员充值赠送设置"_s);
  auto* page = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  page->addLayout(buttons);
  const QList<QPushButton*> row = qui::addButtons(
      buttons, {{u"添加"_s, u"btnAdd"_s}, {u"修改"_s, u"btnModi"_s}, {u"删除"_s, u"btnDel"_s}}, false);
  buttons->addStretch();
  btnAdd = row[0];
  btnModi = row[1];
  btnDel = row[2];
  cxGrid1View = qui::captionedGrid(u"cxGrid1View"_s, &F_DataModule->D_GhsDJ,
                                   {{u"hs_sn"_s, u"编号"_s},
                                    {u"hs_czje"_s, u"充值金额"_s},
                                    {u"hs_zsje"_s, u"赠送金额"_s},
                                    {u"hs_note"_s, u"说明"_s}});
  cxGrid1View->setParent(this);
  cxGrid1View->setColumnHidden(u"id"_s, true);
  cxGrid1View->setColumnDecimals(u"hs_czje"_s, 2);
  cxGrid1View->setColumnDecimals(u"hs_zsje"_s, 2);
  cxGrid1View->setColumnWidth(u"hs_note"_s, 200);
  page->addWidget(cxGrid1View, 1);
  connect(btnAdd, &QPushButton::clicked, this, &TF_Hyzs::btnAddClick);
  connect(btnModi, &QPushButton::clicked, this, &TF_Hyzs::btnModiClick);
  connect(btnDel, &QPushButton::clicked, this, &TF_Hyzs::btnDelClick);
  resize(560, 360);
}

void TF_Hyzs::formActivate() {
  qdb::Query& rows = F_DataModule->Q_GhsDJ;
  // Q_GhsDJ belongs to the data module, so it may be open with another statement whose id means a
  // different row. The id is kept only when this very statement is open on a row; otherwise the
  // invalid QVariant skips the locate below.
  const QVariant current = rows.isOpen() && rows.sql() == kBonusRowsSql && !rows.eof() ? rows.field(u"id"_s).value()
                                                                                       : QVariant();
  openQuery(rows, kBonusRowsSql);
  if (current.isValid()) rows.locate(u"id"_s, current);
}

// The next activation finds the query closed and so has no row to return to.
void TF_Hyzs::formClose() { F_DataModule->Q_GhsDJ.close(); }

void TF_Hyzs::btnAddClick() {
  openMode = u"add"_s;
  qui::runModal(*F_Hyzs_Sele());
  openMode.clear();
}

void TF_Hyzs::btnModiClick() {
  if (!qui::gridHasRows(cxGrid1View)) return;
  openMode = u"modi"_s;
  qui::runModal(*F_Hyzs_Sele());
  openMode.clear();
}

void TF_Hyzs::btnDelClick() {
  // The grid is tested first, so an empty list neither asks the question nor reads an id.
  if (!qui::gridHasRows(cxGrid1View) || !qui::question(u"您确定要删除该充值赠送信息吗！"_s)) return;
  const qint64 id = F_DataModule->Q_GhsDJ.field(u"id"_s).asInteger();
  // The rows are read again only when the delete went through; after a failure the list stays as
  // it was.
  if (runGuarded([&] { members::deleteBonusRow(id); })) formActivate();
}

TF_Hyzs_Sele::TF_Hyzs_Sele(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Hyzs_Sele"_s);
  setWindowTitle(u"充值赠送设置"_s);
  auto* page = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  page->addLayout(grid);
  tczje = members::amountBox(this, u"tczje"_s, 999999.99);
  tzsje = members::amountBox(this, u"tzsje"_s, 999999.99);
  grid->addWidget(new QLabel(u"充值："_s, this), 0, 0, Qt::AlignRight);
  grid->addWidget(tczje, 0, 1);
  grid->addWidget(new QLabel(u"元"_s, this), 0, 2);
  grid->addWidget(new QLabel(u"赠送："_s, this), 1, 0, Qt::AlignRight);
  grid->addWidget(tzsje, 1, 1);
  grid->addWidget(new QLabel(u"元"_s, this), 1, 2);
  btnSave = qui::namedButton(this, u"btnSave"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page, btnSave, btnExit);
  connect(btnSave, &QPushButton::clicked, this, &TF_Hyzs_Sele::btnSaveClick);
  resize(300, 140);
}

void TF_Hyzs_Sele::formActivate() {
  if (!takeShowing()) return;
  const qdb::Query& rows = F_DataModule->Q_GhsDJ;
  // "modi" without a current row is treated like an add: the id becomes 0 and both amounts start
  // at 0.
  const bool modify = openMode == u"modi"_s && rows.isOpen() && !rows.eof();
  // 0 stands for a row not yet stored; btnSaveClick chooses between adding and modifying by this
  // value alone.
  rowId_ = modify ? rows.field(u"id"_s).asInteger() : 0;
  tczje->setValue(modify ? rows.field(u"hs_czje"_s).asNumber() : 0);
  tzsje->setValue(modify ? rows.field(u"hs_zsje"_s).asNumber() : 0);
  tczje->setFocus(Qt::OtherFocusReason);
  tczje->selectAll();
}

void TF_Hyzs_Sele::btnSaveClick() {
  const members::BonusRow row{.id = rowId_, .topUp = tczje->value(), .bonus = tzsje->value()};
  QString refusal;
  // A save can end in two ways without success: the guarded call fails, or it returns a refusal
  // text to show. Both leave the dialog open with the entered amounts, and only an empty refusal
  // reaches accept().
  if (!runGuarded([&] { refusal = rowId_ != 0 ? members::modifyBonusRow(row) : members::addBonusRow(row); })) return;
  if (!refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  accept();
}
