/*
 * Moves stored value from the member list's current card to another card, in two dialogs. The
 * first compares the typed password with the one stored in jxc_hyxx and sets openMode to "1" on a
 * match. The second copies the giving member when it is shown, searches candidates into Q_hyplxf
 * at every change of the number box, and puts the row taken into the receiving labels. Saving is
 * refused while those labels are empty. Messages go out only once transferStoredValue has booked
 * the amount.
 */
#include "members/list/hyglzz.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/password.h"
#include "coreui/application.h"
#include "members/cards/memberwidgets.h"
#include "members/list/cardtransfer.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/codebox.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "queries/queryview.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Hygl_Zz, F_Hygl_Zz)
QUARROW_COMMAND_FORM(TF_Hygl_Zz2, F_Hygl_Zz2)

namespace {

// hy_zje is hidden here although the dialog shows it for the receiving card: takeCurrent reads it
// from the query's record, not from a grid cell, so the candidate query must keep delivering it.
queries::QueryView transferCandidatesView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"hy_bh"_s, u"会员卡号"_s, true), queries::textColumn(u"hy_name"_s, u"会员姓名"_s),
               queries::textColumn(u"hh_name"_s, u"优惠方式"_s), queries::textColumn(u"hl_name"_s, u"会员等级"_s),
               queries::maskedColumn(u"hy_zhje"_s, u"卡内余额"_s, u"￥,0.00;-￥,0.00"_s, false)};
  v.hidden = {u"hy_sn"_s, u"hy_jf"_s, u"hy_zje"_s, u"hy_mobile"_s};
  v.countColumn = u"hy_bh"_s;
  return v;
}

}  // namespace

TF_Hygl_Zz::TF_Hygl_Zz(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Hygl_Zz"_s);
  setWindowTitle(u"输入密码"_s);
  // The button is given by object name, before it exists, so this text must stay the same as the
  // name passed to namedButton further down.
  setConfirmButton(u"btnOK"_s);
  auto* page = new QVBoxLayout(this);
  hy_bh = qui::namedLabel(this, u"hy_bh"_s);
  hy_name = qui::namedLabel(this, u"hy_name"_s);
  tmm = qui::named(new QLineEdit(this), u"tmm"_s);
  tmm->setMaxLength(16);
  tmm->setEchoMode(QLineEdit::Password);
  auto* grid = new QGridLayout;
  const QList<QPair<QString, QWidget*>> rows{
      {u"会员卡号："_s, hy_bh}, {u"会员姓名："_s, hy_name}, {u"输入密码："_s, tmm}};
  int row = 0;
  for (const auto& [caption, field] : rows) {
    grid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
    // The row number advances only with the second widget, so a caption and its field share one
    // row.
    grid->addWidget(field, row++, 1);
  }
  grid->setColumnMinimumWidth(1, 200);
  page->addLayout(grid);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page, btnOK, btnExit);
  connect(btnOK, &QPushButton::clicked, this, &TF_Hygl_Zz::btnOKClick);
  // The password is all there is to type: Enter confirms it.
  setEnterMovesFocus(tmm, false);
  connect(tmm, &QLineEdit::returnPressed, this, &TF_Hygl_Zz::btnOKClick);
}

// An activation that takeShowing turns down changes nothing, so a password half typed is not
// cleared.
void TF_Hygl_Zz::formActivate() {
  if (!takeShowing()) return;
  const members::ListMember m = members::currentListMember();
  // The key is kept apart from the labels, because btnOKClick looks the password up by hy_sn and
  // not by the card number shown.
  memberSn_ = m.sn;
  hy_bh->setText(m.cardNo);
  hy_name->setText(m.name);
  tmm->clear();
  tmm->setFocus(Qt::OtherFocusReason);
}

// Reads the stored password, compares, and closes the dialog only on a match. A failed read or a
// wrong password leaves it open for another try.
void TF_Hygl_Zz::btnOKClick() {
  QString stored;
  // The card's password as it is stored now, not as the list read it.
  if (!runGuarded([&] {
        stored = queryValue(u"select hy_mm from jxc_hyxx where hy_sn = :sn"_s, {{u"sn"_s, memberSn_}});
      }))
    return;
  if (!memberPasswordMatches(tmm->text(), stored)) {
    qui::info(u"密码不正确，请重新输入！"_s);
    // With the wrong text selected, the next key typed replaces it.
    tmm->selectAll();
    tmm->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Set before accept(), so that whoever continues when the dialog closes already finds the
  // result.
  openMode = u"1"_s;
  accept();
}

TF_Hygl_Zz2::TF_Hygl_Zz2(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Hygl_Zz2"_s);
  setWindowTitle(u"会员转账"_s);
  setConfirmButton(u"btnSave"_s);
  auto* page = new QVBoxLayout(this);
  hy_bh = qui::namedLabel(this, u"hy_bh"_s);
  hy_name = qui::namedLabel(this, u"hy_name"_s);
  hy_zhje = qui::namedLabel(this, u"hy_zhje"_s);
  hy_zje = qui::namedLabel(this, u"hy_zje"_s);
  page->addWidget(members::memberLabelGroup(
      this, u"转出卡信息"_s,
      {{u"会员卡号："_s, hy_bh}, {u"会员姓名："_s, hy_name}, {u"卡内余额："_s, hy_zhje}, {u"累计消费："_s, hy_zje}}));

  auto* entry = new QGridLayout;
  tbh = qui::named(new QLineEdit(this), u"tbh"_s);
  qui::markCodeBox(tbh);
  tbh->setMaxLength(32);
  qui::refuseReservedPunctuation(tbh);
  // Enter has to stay in this box, because its returnPressed signal takes the current candidate.
  setEnterMovesFocus(tbh, false);
  btnCx = qui::namedButton(this, u"btnCx"_s, u"查询"_s);
  // Qt lets Enter press an auto-default button of a dialog; here Enter belongs to the number box.
  btnCx->setAutoDefault(false);
  auto* number = new QHBoxLayout;
  number->addWidget(tbh, 1);
  number->addWidget(btnCx);
  entry->addWidget(new QLabel(u"转入会员卡号："_s, this), 0, 0, Qt::AlignRight);
  entry->addLayout(number, 0, 1);
  rAll = qui::named(new QRadioButton(u"全部金额"_s, this), u"rAll"_s);
  rBfje = qui::named(new QRadioButton(u"部分金额"_s, this), u"rBfje"_s);
  tje = members::amountBox(this, u"tje"_s, 9999999.99);
  auto* amount = new QHBoxLayout;
  amount->addWidget(rAll);
  amount->addWidget(rBfje);
  amount->addWidget(tje, 1);
  entry->addWidget(new QLabel(u"转入金额："_s, this), 1, 0, Qt::AlignRight);
  entry->addLayout(amount, 1, 1);
  page->addLayout(entry);

  RzPanel_Hy = qui::named(new QFrame(this), u"RzPanel_Hy"_s);
  RzPanel_Hy->setFrameShape(QFrame::StyledPanel);
  auto* panel = new QVBoxLayout(RzPanel_Hy);
  // The batch top-up builds its grid on the same D_hyplxf, so only one of the two lists can be in
  // the query at a time.
  cxGrid = queries::viewGrid(u"cxGrid"_s, &F_DataModule->D_hyplxf, transferCandidatesView());
  cxGrid->setMinimumHeight(180);
  panel->addWidget(cxGrid, 1);
  // This button only takes the current candidate; booking the transfer is left to btnSave, the
  // form's confirm button.
  btnOK = qui::namedButton(RzPanel_Hy, u"btnOK"_s, u"确定"_s);
  btnExit2 = qui::namedButton(RzPanel_Hy, u"btnExit2"_s, u"退出"_s);
  auto* panelButtons = new QHBoxLayout;
  panelButtons->addStretch();
  panelButtons->addWidget(btnOK);
  panelButtons->addWidget(btnExit2);
  panel->addLayout(panelButtons);
  page->addWidget(RzPanel_Hy, 1);

  bh = qui::namedLabel(this, u"bh"_s);
  name = qui::namedLabel(this, u"name"_s);
  zhje = qui::namedLabel(this, u"zhje"_s);
  zje = qui::namedLabel(this, u"zje"_s);
  page->addWidget(members::memberLabelGroup(
      this, u"转入卡信息"_s,
      {{u"会员卡号："_s, bh}, {u"会员姓名："_s, name}, {u"卡内余额："_s, zhje}, {u"累计消费："_s, zje}}));
  btnSave = qui::namedButton(this, u"btnSave"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page, btnSave, btnExit);
  resize(620, 420);

  connect(btnSave, &QPushButton::clicked, this, &TF_Hygl_Zz2::btnSaveClick);
  // Showing the panel is enough, since the candidates are already filtered at each change of the
  // number.
  connect(btnCx, &QPushButton::clicked, this, [this] { RzPanel_Hy->show(); });
  connect(btnExit2, &QPushButton::clicked, this, [this] { RzPanel_Hy->hide(); });
  connect(btnOK, &QPushButton::clicked, this, &TF_Hygl_Zz2::takeCurrent);
  connect(cxGrid, &QAbstractItemView::doubleClicked, this, &TF_Hygl_Zz2::takeCurrent);
  // textChanged also fires when takeCurrent writes the card number, so the list narrows then too.
  // textEdited fires for typing only, so that write does not bring back the panel.
  connect(tbh, &QLineEdit::textChanged, this, &TF_Hygl_Zz2::filterCandidates);
  // What the operator types shows the candidates it finds; Enter takes the current one.
  connect(tbh, &QLineEdit::textEdited, this, [this] { RzPanel_Hy->show(); });
  connect(tbh, &QLineEdit::returnPressed, this, &TF_Hygl_Zz2::takeCurrent);
  // Radio buttons with one parent exclude each other, so checking rBfje unchecks rAll and this one
  // signal reports both choices.
  connect(rAll, &QRadioButton::toggled, this, &TF_Hygl_Zz2::amountChoiceChanged);
}

// giving_ is filled first, because both amountChoiceChanged and filterCandidates read it.
void TF_Hygl_Zz2::formActivate() {
  if (!takeShowing()) return;
  giving_ = members::currentListMember();
  hy_bh->setText(giving_.cardNo);
  hy_name->setText(giving_.name);
  hy_zhje->setText(members::shownAmount(giving_.stored));
  hy_zje->setText(members::shownAmount(giving_.consumption));
  {
    // Clearing the box would otherwise start a candidate search of its own, before the view is
    // applied; filterCandidates is called once below instead.
    const QSignalBlocker quiet(tbh);
    tbh->clear();
  }
  rAll->setChecked(true);
  // setChecked emits toggled only on a change. If rAll was still checked from a showing with a
  // card of 200, a card of 50 would keep 200 in the box without this call.
  amountChoiceChanged();
  // Empty receiving labels make btnSaveClick refuse until a candidate is taken.
  for (QLabel* label : {bh, name, zhje, zje}) label->clear();
  queries::applyView(*cxGrid, transferCandidatesView());
  filterCandidates();
  RzPanel_Hy->hide();
  tbh->setFocus(Qt::OtherFocusReason);
}

// transferCandidatesSql fills params by reference, so it must run before openQuery gets them.
// Typing "123" key by key searches three times.
void TF_Hygl_Zz2::filterCandidates() {
  QVariantMap params;
  const QString sql = members::transferCandidatesSql(giving_.cardNo, tbh->text(), params);
  runGuarded([&] { openQuery(F_DataModule->Q_hyplxf, sql, params); });
  // The first candidate becomes current, so Enter in the number box has a row to take.
  if (F_DataModule->Q_hyplxf.recordCount() > 0) cxGrid->selectRow(0);
}

// The box holds the amount in both cases, so btnSaveClick needs to read only tje. For a card with
// 350 stored, "all" shows 350 locked, and changing to "part" unlocks it with 350 still there to be
// lowered.
void TF_Hygl_Zz2::amountChoiceChanged() {
  const bool all = rAll->isChecked();
  tje->setEnabled(!all);
  if (all) tje->setValue(giving_.stored);
}

void TF_Hygl_Zz2::takeCurrent() {
  const qdb::Query& q = F_DataModule->Q_hyplxf;
  // Without a current record the labels and the number stay as they were.
  if (!q.isOpen() || q.recordCount() == 0 || q.eof()) return;
  const QString cardNo = q.field(u"hy_bh"_s).asText();
  bh->setText(cardNo);
  name->setText(q.field(u"hy_name"_s).asText());
  zhje->setText(members::shownAmount(q.field(u"hy_zhje"_s).asNumber()));
  zje->setText(members::shownAmount(q.field(u"hy_zje"_s).asNumber()));
  // Must come after the reads above: the change signal runs filterCandidates at once, which opens
  // Q_hyplxf anew and replaces the record they came from.
  tbh->setText(cardNo);
  // With the whole amount chosen nothing is left to type, so the focus moves to the save button,
  // otherwise to the amount.
  RzPanel_Hy->hide();
  (rAll->isChecked() ? static_cast<QWidget*>(btnSave) : tje)->setFocus(Qt::OtherFocusReason);
}

bool TF_Hygl_Zz2::formKeyDown(QKeyEvent* event) {
  // The candidate list answers the arrows typed in the number box, and Esc while it shows.
  if (tbh->hasFocus() && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
    qdb::Query& q = F_DataModule->Q_hyplxf;
    const int row = q.recNo() + (event->key() == Qt::Key_Down ? 1 : -1);
    // Record numbers start at 0. With three candidates, Down on record 2 gives 3 and Up on record
    // 0 gives -1; both are outside the list and leave the selection alone.
    if (row >= 0 && row < q.recordCount()) cxGrid->selectRow(row);
    RzPanel_Hy->show();
    return true;
  }
  // The first Esc only hides the list and counts as handled; with the list hidden, the key is
  // passed on by returning false.
  if (event->key() == Qt::Key_Escape && RzPanel_Hy->isVisible()) {
    RzPanel_Hy->hide();
    return true;
  }
  return false;
}

void TF_Hygl_Zz2::btnSaveClick() {
  if (bh->text().isEmpty()) return qui::info(u"请选择转入会员！"_s);
  const members::CardTransfer transfer{.givingSn = giving_.sn, .receivingCardNo = tbh->text(), .amount = tje->value()};
  members::TransferDone done;
  // An error and a refusal both leave the dialog open with its entries; a refusal arrives as text
  // in done.refusal.
  if (!runGuarded([&] { done = members::transferStoredValue(transfer); })) return;
  if (!done.refusal.isEmpty()) return qui::info(done.refusal);
  QList<members::SmsOutcome> messages;
  // The result is ignored on purpose of order: the money is already booked, so trouble with the
  // messages must not hold back the success notice or keep the dialog open for a second booking.
  runGuarded([&] { messages = members::sendTransferMessages(transfer); });
  qui::info(u"转账成功"_s);
  members::tellSmsFailures(messages);
  accept();
}

// The batch top-up shares this query, and its reopen takes over the record number of a query it
// finds open.
void TF_Hygl_Zz2::formClose() { F_DataModule->Q_hyplxf.close(); }
