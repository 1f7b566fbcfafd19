/*
 * Runs the dialog for a member card, for a new member or for the current row of the list Q_Hyxx,
 * as modify_ says. formActivate fills the fields once per showing, and holdPoints_ keeps that
 * filling from changing the level. Saving collects the fields with enteredCard and checks them,
 * then either takes payment and registers the member or writes the changes and refreshes the list.
 * The camera and payment windows answer through the globals returnValue and openMode, which are
 * cleared before and after each use so that no old answer is taken for a new one.
 */
#include "members/cards/hygledit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "basicdata/goods/picturefiles.h"
#include "basicdata/goods/spxxglpic.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/application.h"
#include "coreui/combofill.h"
#include "members/cards/hyglsf.h"
#include "members/cards/memberwidgets.h"
#include "members/cards/storedvaluereceipt.h"
#include "platform/db/field.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/codebox.h"
#include "platform/ui/combokey.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Hygl_Add, F_Hygl_Add)
QUARROW_COMMAND_FORM(TF_Hygl_Modi, F_Hygl_Modi)

namespace {

const QString kCardDateFormat = u"yyyy-MM-dd"_s;
// Name of the camera picture of a member who has no number yet; takePhoto and clearPhoto must use
// the same one.
const QString kCameraPicture = u"jxc"_s;

QLineEdit* cardLine(QWidget* parent, const QString& name, int maxLength, bool digitsOnly = false) {
  auto* line = qui::named(new QLineEdit(parent), name);
  line->setMaxLength(maxLength);
  // The pattern also accepts an empty text, so the field can be left blank. The line owns the
  // validator.
  if (digitsOnly) line->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), line));
  return line;
}

QString dateText(const QDateEdit* date) { return date->date().toString(kCardDateFormat); }

// Puts (caption, field) pairs into the grid, two pairs a row.
void addCardFields(QGridLayout* grid, QWidget* parent, const QList<QPair<QString, QWidget*>>& fields) {
  int at = 0;
  for (const auto& [caption, field] : fields) {
    // The fifth pair has at = 4 and lands in row 2 with its caption in column 0 and its field in
    // column 1; the sixth takes columns 2 and 3 of that row. An empty caption leaves its cell
    // blank but still uses up the slot.
    const int row = at / 2, column = (at % 2) * 2;
    if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, parent), row, column, Qt::AlignRight);
    if (field) grid->addWidget(field, row, column + 1);
    ++at;
  }
}

}  // namespace

// The two build functions create the widgets that the connections and the tab order below refer
// to, so they have to run first.
MemberCardDialog::MemberCardDialog(bool modify, QWidget* parent) : qui::BaseForm(parent), modify_(modify) {
  auto* page = new QVBoxLayout(this);
  auto* card = new QGroupBox(u"会员信息"_s, this);
  auto* cardGrid = new QGridLayout(card);
  buildCardGroup(cardGrid);
  page->addWidget(card);
  auto* extra = new QGroupBox(u"会员附加信息(可选)"_s, this);
  auto* extraGrid = new QGridLayout(extra);
  buildExtraGroup(extraGrid);
  page->addWidget(extra);
  btnSave = qui::namedButton(this, u"btnSave"_s, u"保存(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page, btnSave, btnExit);
  connect(btnSave, &QPushButton::clicked, this, &MemberCardDialog::btnSaveClick);

  connect(hy_jf, &QSpinBox::valueChanged, this, &MemberCardDialog::pointsChanged);
  // Ticking automatic upgrade applies the level for the present points at once; unticking leaves
  // the level as it is.
  connect(chkSj, &QCheckBox::toggled, this, [this](bool on) {
    if (on) pointsChanged();
  });
  connect(chkQx, &QCheckBox::toggled, hy_dqrq, &QWidget::setEnabled);
  connect(btnRPz, &QAction::triggered, this, &MemberCardDialog::takePhoto);
  connect(btnRLl, &QAction::triggered, this, &MemberCardDialog::browsePhoto);
  connect(btnRQc, &QAction::triggered, this, &MemberCardDialog::clearPhoto);
  // Tab order follows this list, not the order of creation. A field added to the dialog needs a
  // place here too.
  const QList<QWidget*> order{hy_bh,   hy_name, comHyyh, comHyfl,    hy_mm,   hy_mm1,  hy_jf,   hy_zhje,   chkStatus,
                              hy_dqrq, chkQx,   chkSj,   comSex,     hy_sr,   hy_jrrq, hy_tele, hy_mobile, hy_email,
                              hy_zjlx, hy_zjhm, hy_dwzy, hy_address, hy_qtxx, hy_note, btnSave, btnExit};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void MemberCardDialog::buildCardGroup(QGridLayout* grid) {
  hy_bh = cardLine(this, u"hy_bh"_s, 32);
  qui::markCodeBox(hy_bh);
  hy_name = cardLine(this, u"hy_name"_s, 32);
  comHyyh = qui::named(new QComboBox(this), u"comHyyh"_s);
  comHyfl = qui::named(new QComboBox(this), u"comHyfl"_s);
  hy_mm = cardLine(this, u"hy_mm"_s, 16);
  hy_mm1 = cardLine(this, u"hy_mm1"_s, 16);
  for (QLineEdit* password : {hy_mm, hy_mm1}) password->setEchoMode(QLineEdit::Password);
  hy_jf = members::wholeNumberBox(this, u"hy_jf"_s, 99999999);
  hy_zhje = members::amountBox(this, u"hy_zhje"_s, 9999999.99, true);
  chkStatus = qui::named(new QCheckBox(u"启用该会员卡"_s, this), u"chkStatus"_s);
  chkQx = qui::named(new QCheckBox(u"该会员有失效日期"_s, this), u"chkQx"_s);
  hy_dqrq = members::dateBox(this, u"hy_dqrq"_s);
  hy_dqrq->setMinimumWidth(120);
  chkSj = qui::named(new QCheckBox(u"该会员卡按积分自动升级"_s, this), u"chkSj"_s);
  // addCardFields takes one widget per caption, so the date and its tick box share a wrapper. Its
  // margins are 0 to keep it in line with the neighbouring fields.
  auto* expiry = new QWidget(this);
  auto* expiryRow = new QHBoxLayout(expiry);
  expiryRow->setContentsMargins(0, 0, 0, 0);
  expiryRow->addWidget(hy_dqrq, 1);
  expiryRow->addWidget(chkQx);
  addCardFields(grid, this,
                {{u"会员卡号："_s, hy_bh},
                 {u"会员姓名："_s, hy_name},
                 {u"优惠方式："_s, comHyyh},
                 {u"会员等级："_s, comHyfl},
                 {u"会员密码："_s, hy_mm},
                 {u"确认密码："_s, hy_mm1},
                 {u"会员积分："_s, hy_jf},
                 {u"储值金额："_s, hy_zhje},
                 {u"会员状态："_s, chkStatus},
                 {u"失效日期："_s, expiry},
                 {{}, chkSj}});
  // Extra width goes to the field columns 1 and 3; the caption columns keep their size.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
}

void MemberCardDialog::buildExtraGroup(QGridLayout* grid) {
  comSex = qui::named(new QComboBox(this), u"comSex"_s);
  comSex->addItems({u"男"_s, u"女"_s});
  hy_sr = members::dateBox(this, u"hy_sr"_s);
  hy_jrrq = members::dateBox(this, u"hy_jrrq"_s);
  hy_tele = cardLine(this, u"hy_tele"_s, 32, true);
  hy_mobile = cardLine(this, u"hy_mobile"_s, 16, true);
  hy_email = cardLine(this, u"hy_email"_s, 64);
  hy_zjlx = cardLine(this, u"hy_zjlx"_s, 64);
  hy_zjhm = cardLine(this, u"hy_zjhm"_s, 64);
  hy_dwzy = cardLine(this, u"hy_dwzy"_s, 64);
  hy_address = cardLine(this, u"hy_address"_s, 64);
  hy_qtxx = cardLine(this, u"hy_qtxx"_s, 64);
  hy_note = cardLine(this, u"hy_note"_s, 64);
  tpic = cardLine(this, u"tpic"_s, 100);
  // The path comes from browsePhoto and is never typed, so the field takes neither input nor
  // focus.
  tpic->setReadOnly(true);
  tpic->setFocusPolicy(Qt::NoFocus);
  btnUpload = qui::named(new QToolButton(this), u"btnUpload"_s);
  btnUpload->setText(u"操作"_s);
  // The button has no action of its own; a click opens the menu, whose actions the constructor
  // connects.
  btnUpload->setPopupMode(QToolButton::InstantPopup);
  btnUpload->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menu = new QMenu(btnUpload);
  btnRPz = qui::named(menu->addAction(u"拍照(&X)"_s), u"btnRPz"_s);
  btnRLl = qui::named(menu->addAction(u"浏览(&Y)"_s), u"btnRLl"_s);
  btnRQc = qui::named(menu->addAction(u"清除(&Z)"_s), u"btnRQc"_s);
  btnUpload->setMenu(menu);
  auto* photo = new QWidget(this);
  auto* photoRow = new QHBoxLayout(photo);
  photoRow->setContentsMargins(0, 0, 0, 0);
  photoRow->addWidget(tpic, 1);
  photoRow->addWidget(btnUpload);
  addCardFields(grid, this,
                {{u"会员性别："_s, comSex},
                 {u"会员生日："_s, hy_sr},
                 {u"加入日期："_s, hy_jrrq},
                 {u"固定电话："_s, hy_tele},
                 {u"移动电话："_s, hy_mobile},
                 {u"电子邮件："_s, hy_email},
                 {u"证件类型："_s, hy_zjlx},
                 {u"证件号码："_s, hy_zjhm},
                 {u"单位职业："_s, hy_dwzy},
                 {u"联系地址："_s, hy_address},
                 {u"其他信息："_s, hy_qtxx},
                 {u"备注信息："_s, hy_note},
                 {u"会员照片："_s, photo}});
  Image_Pic = qui::namedLabel(this, u"Image_Pic"_s);
  Image_Pic->setFixedSize(150, 180);
  Image_Pic->setFrameShape(QFrame::Box);
  Image_Pic->setAlignment(Qt::AlignCenter);
  // The 13 pairs above fill rows 0 to 6 of columns 0 to 3, so the picture stands beside them in
  // column 4 across 7 rows. Adding a row of fields means changing the span.
  grid->addWidget(Image_Pic, 0, 4, 7, 1, Qt::AlignTop);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
}

void MemberCardDialog::formActivate() {
  // Filled once per showing: back from the camera or the payment window, what was typed stays.
  if (!takeShowing()) return;
  // Setting the points would otherwise run pointsChanged in the middle of the filling, which could
  // replace the level just shown or bring up its message.
  holdPoints_ = true;
  if (modify_)
    openOnListedMember();
  else
    openForNewMember();
  holdPoints_ = false;
}

// Read again at each showing, so schemes and levels changed since the last one appear. The combos
// keep the hh_sn and hl_sn keys that enteredCard reads back.
void MemberCardDialog::fillLists() {
  fillComboKeyed(comHyyh, u"jxc_hyyh"_s, u"hh_name"_s, u"hh_sn"_s, u"id"_s, {});
  fillComboKeyed(comHyfl, u"jxc_hyfl"_s, u"hl_name"_s, u"hl_sn"_s, u"id"_s, {});
}

void MemberCardDialog::openForNewMember() {
  const QDate today = qos::Clock::today();
  // An empty number goes into the card, as a new member has none until registerMember returns it.
  memberSn_.clear();
  for (QLineEdit* line : {hy_bh, hy_name, hy_mm, hy_mm1, hy_tele, hy_mobile, hy_email, hy_zjlx, hy_zjhm, hy_dwzy,
                          hy_address, hy_qtxx, hy_note, tpic})
    line->clear();
  fillLists();
  comHyyh->setCurrentIndex(comHyyh->count() ? 0 : -1);
  comHyfl->setCurrentIndex(comHyfl->count() ? 0 : -1);
  hy_jf->setValue(0);
  hy_zhje->setValue(0);
  chkStatus->setChecked(true);
  chkSj->setChecked(true);
  chkQx->setChecked(false);
  hy_dqrq->setDate(today.addMonths(12));
  // Set by hand, because unticking a box that is already unticked emits no toggled signal. The
  // same holds where a listed member is opened.
  hy_dqrq->setEnabled(false);
  comSex->setCurrentIndex(0);
  // 360 months back puts the birthday 30 years before today as a starting point.
  hy_sr->setDate(today.addMonths(-360));
  hy_jrrq->setDate(today);
  cameraPending_ = false;
  Image_Pic->clear();
  if (chkSj->isChecked())
    hy_jf->setValue(queryValue(u"select ifnull(hl_jfxx, 0) from jxc_hyfl where hl_sn = :sn"_s,
                               {{u"sn"_s, qui::currentKey(comHyfl)}})
                        .toInt());
  hy_bh->setFocus(Qt::OtherFocusReason);
}

void MemberCardDialog::openOnListedMember() {
  const QDate today = qos::Clock::today();
  const qdb::Query& list = F_DataModule->Q_Hyxx;
  // With the list closed or past its end, these two helpers give empty text and false, so the
  // fields fall back to their defaults.
  auto text = [&](const char* column) {
    return list.isOpen() && !list.eof() ? list.field(QString::fromLatin1(column)).asText() : QString();
  };
  auto flag = [&](const char* column) {
    return list.isOpen() && !list.eof() && list.field(QString::fromLatin1(column)).asBool();
  };
  memberSn_ = text("hy_sn");
  fillLists();
  // The list row carries names, not keys, so the entries are found by name. A name no longer on
  // file leaves the combo without a selection.
  comHyyh->setCurrentIndex(comHyyh->findText(text("hh_name")));
  comHyfl->setCurrentIndex(comHyfl->findText(text("hl_name")));
  hy_bh->setText(text("hy_bh"));
  hy_name->setText(text("hy_name"));
  hy_jf->setValue(text("hy_jf").toDouble());
  hy_zhje->setValue(text("hy_zhje").toDouble());
  chkStatus->setChecked(flag("hy_status"));
  chkSj->setChecked(flag("hy_sj"));
  chkQx->setChecked(flag("hy_qx"));
  const QDate expiry = QDate::fromString(text("hy_dqrq"), kCardDateFormat);
  // The stored date counts if the expiry is switched on and the text is exactly yyyy-MM-dd; a date
  // followed by a time does not parse. Otherwise today plus 12 months is shown.
  hy_dqrq->setDate(chkQx->isChecked() && expiry.isValid() ? expiry : today.addMonths(12));
  hy_dqrq->setEnabled(chkQx->isChecked());
  const QDate birthday = QDate::fromString(text("hy_sr"), kCardDateFormat);
  hy_sr->setDate(birthday.isValid() ? birthday : today.addMonths(-360));
  const QDate joined = QDate::fromString(text("hy_jrrq"), kCardDateFormat);
  hy_jrrq->setDate(joined.isValid() ? joined : today);
  const int sex = comSex->findText(text("hy_sex"));
  // A stored text that is neither entry selects the first one.
  comSex->setCurrentIndex(sex < 0 ? 0 : sex);
  const QList<QPair<QLineEdit*, const char*>> lines{
      {hy_tele, "hy_tele"},       {hy_mobile, "hy_mobile"}, {hy_email, "hy_email"},
      {hy_zjlx, "hy_zjlx"},       {hy_zjhm, "hy_zjhm"},     {hy_dwzy, "hy_dwzy"},
      {hy_address, "hy_address"}, {hy_qtxx, "hy_qtxx"},     {hy_note, "hy_note"}};
  for (const auto& [line, column] : lines) line->setText(text(column));
  // The stored password is not shown; both fields start blank.
  hy_mm->clear();
  hy_mm1->clear();
  // Points, stored value, card number and joining date cannot be edited here. enteredCard still
  // passes them on, except the stored value, which it sends as 0.
  for (QWidget* w : std::initializer_list<QWidget*>{hy_jf, hy_zhje, hy_bh, hy_jrrq}) w->setEnabled(false);
  tpic->clear();
  cameraPending_ = false;
  // A member's photo is found by file name, HY and the member number. tpic stays empty, so a path
  // in it means that a new picture was chosen.
  showPreview(picturePath(u"HY"_s + memberSn_));
  hy_name->setFocus(Qt::OtherFocusReason);
}

void MemberCardDialog::pointsChanged() {
  if (holdPoints_ || !chkSj->isChecked()) return;
  // Both limits are inclusive: with levels 0 to 99 and 100 to 499, 99 points give the first and
  // 100 the second. Where ranges overlap, the lowest id wins.
  openSelect(u"select hl_sn, hl_name from jxc_hyfl where hl_jfxx <= :p and :p <= hl_jfsx order by id limit 1"_s,
             {{u"p"_s, hy_jf->value()}});
  qdb::Query& q = F_DataModule->QuerySelect;
  const bool found = !q.eof();
  const QString level = found ? q.field(0).asText() : QString();
  const QString name = found ? q.field(1).asText() : QString();
  // The values are copied and the shared QuerySelect is closed before the message box opens, as
  // other code may use the query meanwhile.
  q.close();
  // The points lie in a gap between the levels or outside them. The level stays unchanged and the
  // focus returns to the points.
  if (!found) {
    qui::info(u"会员卡级别设置有误，会员卡升级没有成功！"_s);
    hy_jf->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (level == qui::currentKey(comHyfl)) return;
  holdPoints_ = true;
  comHyfl->setCurrentIndex(comHyfl->findText(name));
  holdPoints_ = false;
}

void MemberCardDialog::showPreview(const QString& path) {
  QPixmap picture;
  // A missing or unreadable picture clears the frame, so that an earlier picture is not taken for
  // the current one.
  if (path.isEmpty() || !QFile::exists(path) || !picture.load(path)) {
    Image_Pic->clear();
    return;
  }
  // Fits the picture into the fixed 150 by 180 frame without distortion: 600 by 400 becomes 150 by
  // 100.
  Image_Pic->setPixmap(picture.scaled(Image_Pic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void MemberCardDialog::takePhoto() {
  // A new member's picture waits as picture/jxc.jpg until the save; a listed member's is
  // written as the member's photo at once.
  passValue = modify_ ? u"HY"_s + memberSn_ : kCameraPicture;
  returnValue.clear();
  qui::runModal(*F_Spxxgl_Pic());
  const QString path = returnValue;
  passValue.clear();
  returnValue.clear();
  showPreview(path);
  // Leaving the camera window without a picture gives an empty path and also withdraws a picture
  // taken before it.
  if (!modify_) cameraPending_ = !path.isEmpty();
}

void MemberCardDialog::browsePhoto() {
  const QString path = qui::chooseOpenFile(u"选择会员照片"_s, {}, u"(*.bmp;*.jpg;*.png) (*.bmp *.jpg *.png)"_s);
  if (path.isEmpty()) return;
  tpic->setText(path);
  showPreview(path);
  // The chosen file takes the place of a camera picture that was waiting for the save.
  cameraPending_ = false;
}

void MemberCardDialog::clearPhoto() {
  const QString file = modify_ ? picturePath(u"HY"_s + memberSn_) : picturePath(kCameraPicture);
  // Asks and deletes if there is a stored photo of the listed member or a camera picture taken in
  // this showing. For a file merely chosen with browsePhoto for a new member, the fields are
  // emptied and the file on disk is left alone.
  const bool askFirst = (modify_ || cameraPending_) && !file.isEmpty() && QFile::exists(file);
  if (askFirst && !qui::question(u"您确定要删除当前会员的照片吗？"_s)) return;
  Image_Pic->clear();
  tpic->clear();
  // The deletion takes effect at once, so leaving the dialog without saving does not bring the
  // photo back.
  if (askFirst) QFile::remove(file);
  cameraPending_ = false;
}

members::MemberCard MemberCardDialog::enteredCard() const {
  // The designated initializers have to follow the order in which MemberCard declares its fields.
  // The expiry date is filled even when expires is false, so it means something only together with
  // that flag.
  return {.sn = memberSn_,
          .cardNo = hy_bh->text(),
          .name = hy_name->text(),
          .schemeSn = qui::currentKey(comHyyh),
          .levelSn = qui::currentKey(comHyfl),
          .password = hy_mm->text(),
          .confirmation = hy_mm1->text(),
          .points = double(hy_jf->value()),
          .storedAmount = modify_ ? 0 : hy_zhje->value(),
          .enabled = chkStatus->isChecked(),
          .autoUpgrade = chkSj->isChecked(),
          .expires = chkQx->isChecked(),
          .expiry = dateText(hy_dqrq),
          .birthday = dateText(hy_sr),
          .joined = dateText(hy_jrrq),
          .sex = comSex->currentText(),
          .tele = hy_tele->text(),
          .mobile = hy_mobile->text(),
          .email = hy_email->text(),
          .idKind = hy_zjlx->text(),
          .idNo = hy_zjhm->text(),
          .occupation = hy_dwzy->text(),
          .address = hy_address->text(),
          .other = hy_qtxx->text(),
          .note = hy_note->text()};
}

void MemberCardDialog::btnSaveClick() {
  const members::MemberCard card = enteredCard();
  // A refusal leaves the dialog open with the entries as typed.
  if (const QString refusal = members::cardRefusal(card); !refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  if (modify_)
    saveListedMember(card);
  else
    saveNewMember(card);
}

void MemberCardDialog::saveNewMember(const members::MemberCard& card) {
  const members::MemberPhoto photo{tpic->text(), cameraPending_};
  // Checked before the payment, so a picture that cannot be used stops the save before money is
  // taken.
  if (const QString refusal = members::photoRefusal(photo); !refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  members::Tender tender;
  TF_Hygl_Sf& payment = *F_Hygl_Sf();
  if (card.storedAmount > 0) {
    // The opening stored value is paid first: a cancelled payment leaves nothing written.
    openMode.clear();
    payment.setAmountDue(card.storedAmount);
    // Offers the full amount as the payment, which the operator may still change in the window.
    payment.tfkje->setValue(card.storedAmount);
    qui::runModal(payment);
    // Only "1" counts as paid; closing the window any other way leads back to the card with its
    // fields intact.
    const bool paid = openMode == u"1"_s;
    openMode.clear();
    if (!paid) return;
    tender = payment.tender();
  }
  members::Registration done;
  // If this fails or is refused, cameraPending_ is still set and the dialog stays open, so the
  // save can be repeated with the same picture.
  if (!runGuarded([&] { done = members::registerMember(card, photo, tender); })) return;
  if (!done.refusal.isEmpty()) {
    qui::info(done.refusal);
    return;
  }
  cameraPending_ = false;
  callerForm = u"ok"_s;
  // The receipt needs the top-up number that the registration returns, and the tick box and the
  // number of copies are read from the payment form, which is hidden but still holds them.
  if (!done.topUpNo.isEmpty() && payment.chkXp->isChecked())
    members::printStoredValueReceipt(done.topUpNo, payment.receiptCopies());
  members::SmsOutcome message;
  // Has a guard of its own: the member is already registered, so a failed message must not keep
  // the dialog from closing as saved.
  runGuarded([&] { message = members::sendRegistrationMessage(card, done.sn); });
  members::tellSmsFailures({message});
  accept();
}

void MemberCardDialog::saveListedMember(const members::MemberCard& card) {
  QString refusal;
  // tpic is empty unless a file was chosen with browsePhoto; a camera picture of a listed member
  // has already been written by then.
  if (!runGuarded([&] { refusal = members::modifyMember(card, tpic->text()); })) return;
  if (!refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  qdb::Query& list = F_DataModule->Q_Hyxx;
  // Reads the list again so that it shows the changed values once the dialog closes.
  if (list.isOpen()) list.refresh();
  accept();
}

TF_Hygl_Add::TF_Hygl_Add(QWidget* parent) : MemberCardDialog(false, parent) {
  setObjectName(u"F_Hygl_Add"_s);
  setWindowTitle(u"增加会员信息"_s);
}

// With modify set, the fields come from the current row of Q_Hyxx, so the list must stand on the
// wanted member before this form is shown.
TF_Hygl_Modi::TF_Hygl_Modi(QWidget* parent) : MemberCardDialog(true, parent) {
  setObjectName(u"F_Hygl_Modi"_s);
  setWindowTitle(u"修改会员信息"_s);
}
