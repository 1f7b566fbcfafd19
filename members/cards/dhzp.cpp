/*
 * Runs the exchange of gifts for a member's points, or for a walk-in customer without points. A
 * member is looked up, a gift is taken from the picker and stored at once as a line under docNo_,
 * and redeemLines finally settles the whole document. The lines live in the database and are
 * reread by reopenLines after each change, so an unfinished document has to be redeemed or
 * discarded before the form closes. Picker and line list are queries of the data module, and the
 * commands work on their current rows.
 */
#include "members/cards/dhzp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "coreui/application.h"
#include "coreui/combofill.h"
#include "members/cards/memberwidgets.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/numeric/decimalround.h"
#include "platform/ui/builders.h"
#include "platform/ui/codebox.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Dhzp, F_Dhzp)

namespace {

qdb::Query& redemptionLines() { return F_DataModule->Q_Dhzp; }
qdb::Query& giftPicker() { return F_DataModule->Q_Zp; }

QFrame* dhzpPanel(QWidget* parent, const QString& name) {
  auto* panel = qui::named(new QFrame(parent), name);
  panel->setFrameShape(QFrame::StyledPanel);
  // Panels start hidden; the picker and quantity commands show them when needed.
  panel->hide();
  return panel;
}

}  // namespace

TF_Dhzp::TF_Dhzp(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Dhzp"_s);
  setWindowTitle(u"兑换赠品"_s);
  setConfirmButton(u"btnOK"_s);
  auto* page = new QVBoxLayout(this);

  auto* header = new QGridLayout;
  ldjh = qui::namedLabel(this, u"ldjh"_s);
  thybh = qui::named(new QLineEdit(this), u"thybh"_s);
  qui::markCodeBox(thybh);
  thybh->setMaxLength(32);
  qui::refuseReservedPunctuation(thybh);
  // Enter has to reach returnPressed and look the member up instead of moving the focus on.
  setEnterMovesFocus(thybh, false);
  chkGk = qui::named(new QCheckBox(u"普通顾客(F7)"_s, this), u"chkGk"_s);
  lhybh = qui::namedLabel(this, u"lhybh"_s);
  lhyname = qui::namedLabel(this, u"lhyname"_s);
  lhlname = qui::namedLabel(this, u"lhlname"_s);
  lhyjf = qui::namedLabel(this, u"lhyjf"_s);
  header->addWidget(new QLabel(u"兑换单号："_s, this), 0, 0, Qt::AlignRight);
  header->addWidget(ldjh, 0, 1);
  header->addWidget(new QLabel(u"会员卡号或电话(F6)："_s, this), 0, 2, Qt::AlignRight);
  header->addWidget(thybh, 0, 3);
  header->addWidget(chkGk, 0, 4);
  const QList<QPair<QString, QLabel*>> memberLabels{
      {u"会员编号："_s, lhybh}, {u"会员名称："_s, lhyname}, {u"会员级别："_s, lhlname}, {u"会员积分："_s, lhyjf}};
  auto* labels = new QHBoxLayout;
  for (const auto& [caption, label] : memberLabels) {
    labels->addWidget(new QLabel(caption, this));
    label->setMinimumWidth(90);
    labels->addWidget(label, 1);
  }
  header->addLayout(labels, 1, 0, 1, 5);
  header->setColumnStretch(3, 1);
  page->addLayout(header);

  auto* tools = new QHBoxLayout;
  tzpmc = qui::named(new QLineEdit(this), u"tzpmc"_s);
  tzpmc->setMaxLength(64);
  setEnterMovesFocus(tzpmc, false);
  btnZp = qui::chooserButton(this, u"btnZp"_s);
  comCk = qui::named(new QComboBox(this), u"comCk"_s);
  comCk->setMinimumWidth(120);
  tools->addWidget(new QLabel(u"赠品名称(F2)："_s, this));
  tools->addWidget(tzpmc, 1);
  tools->addWidget(btnZp);
  tools->addWidget(new QLabel(u"选择仓库："_s, this));
  tools->addWidget(comCk);
  const QList<QPushButton*> buttons = qui::addButtons(tools,
                                                      {{u"删除(F3)"_s, u"btnDel"_s},
                                                       {u"数量(F4)"_s, u"btnSl"_s},
                                                       {u"确定(F5)"_s, u"btnOK"_s},
                                                       {u"退出(Esc)"_s, u"btnExit"_s}},
                                                      false);
  // Keeps Enter in a text box from pressing one of these buttons, since Enter has its own meaning
  // there.
  for (QPushButton* b : buttons) b->setAutoDefault(false);
  // The indexes follow the order of the captions above; a button inserted there shifts them.
  btnDel = buttons[0];
  btnSl = buttons[1];
  btnOK = buttons[2];
  btnExit = buttons[3];
  page->addLayout(tools);

  pnlZp = dhzpPanel(this, u"pnlZp"_s);
  auto* picker = new QVBoxLayout(pnlZp);
  cxGridZp = qui::named(new qui::DataGrid(pnlZp), u"cxGridZp"_s);
  cxGridZp->setQueryModel(&F_DataModule->D_Zp);
  cxGridZp->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGridZp->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGridZp->setMinimumHeight(160);
  picker->addWidget(cxGridZp, 1);
  btnZpOK = qui::namedButton(pnlZp, u"btnZpOK"_s, u"确定(F5)"_s);
  btnZpExit = qui::namedButton(pnlZp, u"btnZpExit"_s, u"退出(Esc)"_s);
  auto* pickerButtons = new QHBoxLayout;
  pickerButtons->addStretch();
  pickerButtons->addWidget(btnZpOK);
  pickerButtons->addWidget(btnZpExit);
  picker->addLayout(pickerButtons);
  page->addWidget(pnlZp, 1);

  pnlSl = dhzpPanel(this, u"pnlSl"_s);
  auto* quantity = new QGridLayout(pnlSl);
  lslname = qui::namedLabel(pnlSl, u"lslname"_s);
  lyssl = qui::namedLabel(pnlSl, u"lyssl"_s);
  tsl = members::wholeNumberBox(pnlSl, u"tsl"_s, 99999);
  setEnterMovesFocus(tsl, false);
  btnSlOK = qui::namedButton(pnlSl, u"btnSlOK"_s, u"确定"_s);
  btnSlExit = qui::namedButton(pnlSl, u"btnSlExit"_s, u"退出"_s);
  quantity->addWidget(new QLabel(u"商品名称："_s, pnlSl), 0, 0, Qt::AlignRight);
  quantity->addWidget(lslname, 0, 1, 1, 3);
  quantity->addWidget(new QLabel(u"原  数  量："_s, pnlSl), 1, 0, Qt::AlignRight);
  quantity->addWidget(lyssl, 1, 1);
  quantity->addWidget(new QLabel(u"新  数  量："_s, pnlSl), 2, 0, Qt::AlignRight);
  quantity->addWidget(tsl, 2, 1);
  quantity->addWidget(btnSlOK, 2, 2);
  quantity->addWidget(btnSlExit, 2, 3);
  quantity->setColumnStretch(1, 1);
  page->addWidget(pnlSl);

  cxGrid = qui::captionedGrid(u"cxGrid"_s, &F_DataModule->D_Dhzp,
                              {{u"g_sn"_s, u"赠品编号"_s},
                               {u"g_name"_s, u"赠品名称"_s},
                               {u"dh_zpjf"_s, u"兑换积分"_s},
                               {u"dh_sl"_s, u"数量"_s},
                               {u"dh_jf"_s, u"总积分"_s}});
  cxGrid->setParent(this);
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The id is hidden from the user but is what the quantity and delete commands use to name a
  // line.
  cxGrid->setColumnHidden(u"id"_s, true);
  cxGrid->setColumnWidth(u"g_name"_s, 240);
  cxGrid->setMinimumHeight(160);
  page->addWidget(cxGrid, 2);
  resize(820, 560);

  connect(thybh, &QLineEdit::returnPressed, this, &TF_Dhzp::lookUpMember);
  connect(chkGk, &QCheckBox::toggled, this, &TF_Dhzp::walkInToggled);
  connect(btnZp, &QPushButton::clicked, this, &TF_Dhzp::showPicker);
  // What is typed filters the picker, which shows what Enter will take.
  connect(tzpmc, &QLineEdit::textEdited, this, [this] {
    // textEdited is emitted for typing only, so the setText and clear calls in takeGift do not
    // open the picker again.
    reopenPicker();
    pnlZp->show();
  });
  connect(tzpmc, &QLineEdit::returnPressed, this, [this] {
    // With the picker closed Enter takes nothing, as no gift is on view.
    if (pnlZp->isVisible()) takeGift();
  });
  connect(btnZpOK, &QPushButton::clicked, this, &TF_Dhzp::takeGift);
  connect(cxGridZp, &QAbstractItemView::doubleClicked, this, &TF_Dhzp::takeGift);
  connect(btnZpExit, &QPushButton::clicked, pnlZp, &QWidget::hide);
  connect(comCk, &QComboBox::currentIndexChanged, this, [this] {
    // The picker's rows depend on the warehouse. A hidden picker can wait, because it is queried
    // again whenever it is shown.
    if (pnlZp->isVisible()) reopenPicker();
  });
  connect(btnDel, &QPushButton::clicked, this, &TF_Dhzp::deleteLine);
  connect(btnSl, &QPushButton::clicked, this, &TF_Dhzp::showQuantity);
  connect(btnSlOK, &QPushButton::clicked, this, &TF_Dhzp::confirmQuantity);
  connect(tsl, &QSpinBox::editingFinished, this, [this] {
    // editingFinished comes on Enter and also when the focus leaves. Only Enter leaves the focus
    // in the box, so clicking "退出" does not confirm the quantity on the way.
    if (tsl->hasFocus()) confirmQuantity();
  });
  connect(btnSlExit, &QPushButton::clicked, pnlSl, &QWidget::hide);
  connect(btnOK, &QPushButton::clicked, this, &TF_Dhzp::redeemLines);
}

void TF_Dhzp::formActivate() {
  if (!takeShowing()) return;
  startAfresh();
}

// Prepares an empty document, both for a new showing and after a successful redemption. The
// warehouses are filled before the lines are reopened, because reopenLines has the last word on
// whether the warehouse box is enabled.
void TF_Dhzp::startAfresh() {
  runGuarded([this] { docNo_ = members::newRedemptionNo(); });
  ldjh->setText(docNo_);
  {
    // Without the blocker, unticking the box would run walkInToggled and move the focus in the
    // middle of the reset; what it would enable is set by hand below.
    const QSignalBlocker quiet(chkGk);
    chkGk->setChecked(false);
  }
  thybh->setEnabled(true);
  thybh->clear();
  tzpmc->clear();
  clearMember();
  pnlSl->hide();
  pnlZp->hide();
  fillWarehouses();
  reopenLines();
  // A key passed in is treated like a typed card number and looked up straight away, which moves
  // the focus on to the gift name if the member is found.
  if (!passKey.isEmpty()) {
    thybh->setText(passKey);
    lookUpMember();
  } else {
    thybh->setFocus(Qt::OtherFocusReason);
  }
}

void TF_Dhzp::fillWarehouses() {
  // With the restriction on, anyone but the administrator role sees only warehouses whose ck_asn
  // lists the operator. The added commas make whole numbers match: "3,12," is searched as
  // ",3,12,", so operator 12 is found and operator 2 is not. A number must be followed by a comma
  // in ck_asn to count.
  if (csCgyh == u"1"_s && curRoleSn != kAdministratorRole)
    fillComboKeyedWhere(comCk, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s,
                        u"instr(',' || ck_asn, ',' || :op || ',') > 0"_s, {}, {{u"op"_s, curOperatorSn}});
  else
    fillComboKeyed(comCk, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, QString());
  const int preferred = comCk->findText(defaultWarehouseName());
  // Falls back from the default warehouse to the first one listed, and to no selection when the
  // list is empty.
  comCk->setCurrentIndex(preferred >= 0 ? preferred : (comCk->count() > 0 ? 0 : -1));
  comCk->setEnabled(true);
}

QString TF_Dhzp::warehouseSn() const { return getComboSn(comCk, comCk->currentIndex()); }

void TF_Dhzp::clearMember() {
  member_.reset();
  for (QLabel* label : {lhybh, lhyname, lhlname, lhyjf}) label->clear();
}

void TF_Dhzp::lookUpMember() {
  std::optional<members::GiftMember> found;
  // A failed query leaves the earlier member in place; only a search that finds nobody clears it.
  if (!runGuarded([&] { found = members::findGiftMember(thybh->text()); })) return;
  if (!found) {
    clearMember();
    qui::info(u"该会员信息不存在，请重新输入！"_s);
    thybh->clear();
    thybh->setFocus(Qt::OtherFocusReason);
    return;
  }
  // member_ is set together with the labels, so the member on display is the one redeemLines will
  // use.
  member_ = found;
  lhybh->setText(found->cardNo);
  lhyname->setText(found->name);
  lhlname->setText(found->levelName);
  lhyjf->setText(qdb::Field::numberText(found->points));
  tzpmc->setFocus(Qt::OtherFocusReason);
}

void TF_Dhzp::walkInToggled(bool walkIn) {
  thybh->setEnabled(!walkIn);
  if (walkIn) {
    // A walk-in has no member, so card number, labels and member_ are emptied together; going back
    // to member mode requires a new lookup.
    thybh->clear();
    clearMember();
    tzpmc->setFocus(Qt::OtherFocusReason);
  } else {
    thybh->setFocus(Qt::OtherFocusReason);
  }
}

void TF_Dhzp::reopenPicker() {
  QVariantMap params;
  const QString sql = members::giftPickerSql(warehouseSn(), tzpmc->text(), params);
  runGuarded([&] { openQuery(giftPicker(), sql, params); });
  qui::showOnlyColumns(*cxGridZp, {{u"g_sn"_s, u"商品编号"_s},
                                   {u"g_name"_s, u"商品名称"_s},
                                   {u"g_zpjf"_s, u"兑换积分"_s},
                                   {u"dw_name"_s, u"单位"_s},
                                   {u"gg_name"_s, u"款型说明"_s},
                                   {u"color_name"_s, u"颜色"_s},
                                   {u"kc_sl"_s, u"当前库存"_s}});
  // Selecting the first row lets Enter take a gift right after typing, without a click in the
  // grid.
  if (giftPicker().recordCount() > 0) cxGridZp->selectRow(0);
}

void TF_Dhzp::showPicker() {
  reopenPicker();
  pnlZp->show();
  cxGridZp->setFocus(Qt::OtherFocusReason);
}

void TF_Dhzp::takeGift() {
  const qdb::Query& q = giftPicker();
  // Also reached by double click, F5 and Enter, so an empty or closed picker must end here
  // quietly.
  if (!q.isOpen() || q.recordCount() == 0 || q.eof()) return;
  const QString goodsSn = q.field(u"g_sn"_s).asText();
  const double stock = q.field(u"kc_sl"_s).asNumber();
  const double points = q.field(u"g_zpjf"_s).asNumber();
  tzpmc->setText(q.field(u"g_name"_s).asText());
  pnlZp->hide();
  tzpmc->setFocus(Qt::OtherFocusReason);
  const bool walkIn = chkGk->isChecked();
  if (!walkIn && thybh->text().trimmed().isEmpty()) {
    qui::info(u"请先选择会员！"_s);
    tzpmc->clear();
    return;
  }
  // One piece is added per take, so at least one whole piece must be in stock: 0.5 is refused, 1
  // passes.
  if (stock < 1) {
    qui::info(u"该赠品数量不足，不能兑换！"_s);
    tzpmc->clear();
    return;
  }
  // A walk-in has no points to spend, so any gift that costs points is refused.
  if (walkIn && !qnum::exactlyZero(points)) return qui::info(u"普通顾客只能兑换积分为0的商品！"_s);
  QString number;
  if (!runGuarded([&] { number = members::addGiftPiece(docNo_, goodsSn); })) return;
  // The number handed back becomes the document's before the lines are reread, because reopenLines
  // selects them by docNo_.
  docNo_ = number;
  ldjh->setText(docNo_);
  reopenLines();
  tzpmc->clear();
}

void TF_Dhzp::reopenLines() {
  QVariantMap params;
  const QString sql = members::redemptionLinesSql(docNo_, params);
  // The position is taken before the query is reopened and then fitted to the new count. Deleting
  // the last of four lines leaves row 3 with a count of 3, and the clamp selects row 2.
  const int row = redemptionLines().isOpen() ? redemptionLines().recNo() : 0;
  runGuarded([&] { openQuery(redemptionLines(), sql, params); });
  const int count = redemptionLines().recordCount();
  if (count > 0) cxGrid->selectRow(std::clamp(row, 0, count - 1));
  // The warehouse is passed once for the whole document at redemption, so it can be changed only
  // while there are no lines.
  comCk->setEnabled(count == 0);
}

bool TF_Dhzp::hasLines() const { return redemptionLines().isOpen() && redemptionLines().recordCount() > 0; }

void TF_Dhzp::showQuantity() {
  if (!hasLines() || redemptionLines().eof()) return;
  lslname->setText(redemptionLines().field(u"g_name"_s).asText());
  const int pieces = int(redemptionLines().field(u"dh_sl"_s).asNumber());
  lyssl->setText(QString::number(pieces));
  tsl->setValue(pieces);
  pnlSl->show();
  tsl->setFocus(Qt::OtherFocusReason);
  tsl->selectAll();
}

void TF_Dhzp::confirmQuantity() {
  // A second call after a successful change finds the panel hidden and does nothing.
  if (!pnlSl->isVisible() || !hasLines()) return;
  if (tsl->value() <= 0) return qui::info(u"数量必须大于0！"_s);
  const qint64 id = redemptionLines().field(u"id"_s).asInteger();
  if (!runGuarded([&] { members::setGiftPieces(id, tsl->value()); })) return;
  pnlSl->hide();
  reopenLines();
  tzpmc->setFocus(Qt::OtherFocusReason);
}

void TF_Dhzp::deleteLine() {
  if (!hasLines() || redemptionLines().eof()) return;
  if (!qui::question(u"您确定要删除赠品信息吗！"_s)) return;
  const qint64 id = redemptionLines().field(u"id"_s).asInteger();
  if (runGuarded([&] { members::deleteGiftLine(id); })) reopenLines();
}

// Returns true only when the document has been redeemed; formCloseQuery relies on this to decide
// whether the form may close.
bool TF_Dhzp::redeemLines() {
  if (!hasLines()) return false;
  const bool walkIn = chkGk->isChecked();
  // Text in the card box is not enough here: a lookup must have found the member. This check also
  // makes it valid to read member_ below, which happens only for non-walk-ins.
  if (!walkIn && !member_) {
    qui::info(u"请选择会员！"_s);
    return false;
  }
  members::Redeemed done;
  const members::Redemption redemption{
      .docNo = docNo_, .memberSn = walkIn ? QString() : member_->sn, .warehouseSn = warehouseSn()};
  if (!runGuarded([&] { done = members::redeem(redemption); })) return false;
  // Redemption can fail in two ways, by an error that runGuarded reports or by a refusal text in
  // the result. Both return before startAfresh, so the lines stay on screen.
  if (!done.refusal.isEmpty()) {
    qui::info(done.refusal);
    return false;
  }
  qui::info(u"赠品兑换成功！"_s);
  startAfresh();
  return true;
}

bool TF_Dhzp::formKeyDown(QKeyEvent* event) {
  const int key = event->key();
  // An open panel takes F5 and Esc.
  if (pnlSl->isVisible() && (key == Qt::Key_F5 || key == Qt::Key_Escape)) {
    // The quantity panel is asked first, so with both panels open it is the one that reacts.
    // Returning true ends the handling here, and Esc closes the panel rather than going on to the
    // form.
    key == Qt::Key_F5 ? confirmQuantity() : pnlSl->hide();
    return true;
  }
  if (pnlZp->isVisible() && (key == Qt::Key_F5 || key == Qt::Key_Escape)) {
    if (key == Qt::Key_F5)
      takeGift();
    else
      pnlZp->hide();
    return true;
  }
  // The arrows move the picker's row while the focus stays in the name box, so typing can
  // continue. At the first row Up gives -1, which is ignored, but the key still counts as handled.
  if (pnlZp->isVisible() && tzpmc->hasFocus() && (key == Qt::Key_Down || key == Qt::Key_Up)) {
    const int row = giftPicker().recNo() + (key == Qt::Key_Down ? 1 : -1);
    if (row >= 0 && row < giftPicker().recordCount()) cxGridZp->selectRow(row);
    return true;
  }
  switch (key) {
    case Qt::Key_F2:
      // What is typed next replaces the name left from the last gift.
      tzpmc->setFocus(Qt::OtherFocusReason);
      tzpmc->selectAll();
      return true;
    case Qt::Key_F3:
      deleteLine();
      return true;
    case Qt::Key_F4:
      showQuantity();
      return true;
    case Qt::Key_F6:
      // For a walk-in the card box is disabled, and F6 then does nothing.
      if (thybh->isEnabled()) thybh->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_F7:
      // toggle emits toggled, so the key takes the same path through walkInToggled as a click.
      chkGk->toggle();
      return true;
    default:
      return false;
  }
}

bool TF_Dhzp::formCloseQuery() {
  // Without lines there is nothing to keep or discard, and the form closes without a question.
  if (!hasLines()) return true;
  switch (qui::questionWithCancel(u"当前单据还未保存，是否保存？"_s)) {
    case qui::Answer::Yes:
      // If the redemption is refused or fails, the form stays open with its lines.
      return redeemLines();
    case qui::Answer::No:
      // The lines are already stored under docNo_, so they have to be removed; if that fails the
      // form stays open.
      return runGuarded([this] { members::discardRedemption(docNo_); });
    default:
      return false;
  }
}

void TF_Dhzp::formClose() {
  // The queries belong to the data module and outlive the form, so they are closed here; hasLines
  // is false from then on.
  redemptionLines().close();
  giftPicker().close();
}
