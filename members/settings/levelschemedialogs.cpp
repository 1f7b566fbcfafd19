/*
 * Edits one member level or one discount scheme in a dialog whose add and modify forms share a
 * base class and differ by the modify_ flag. On a showing, the fields are filled from the current
 * row of Q_Hyfl or Q_Hyyh, or with defaults for an add. Saving collects the fields into a members
 * structure, writes it under runGuarded, then reads the list again and moves it to the saved row
 * before the dialog is accepted. The scheme dialog also swaps its panel with the chosen kind and
 * hands its caller "zs" through passValue when the bonus rows come next.
 */
#include "members/settings/levelschemedialogs.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/application.h"
#include "members/cards/memberrecord.h"
#include "members/cards/memberwidgets.h"
#include "members/cards/storedvalue.h"
#include "members/settings/cardsettings.h"
#include "platform/db/field.h"
#include "platform/ui/builders.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

// Shows the list with the row of that key after a save.
void showListRow(qdb::Query& list, const QString& keyColumn, const QString& key) {
  // The list may be closed at this point, and then it is opened instead of refreshed. The search
  // comes after either one because it has to run over the newly read rows.
  if (list.isOpen())
    list.refresh();
  else
    list.open();
  list.locate(keyColumn, key);
}

// Gives an empty text when the list is closed or has no current row, and the number conversions
// done on it then yield 0.
QString listedText(const qdb::Query& list, const QString& column) {
  return list.isOpen() && !list.eof() ? list.field(column).asText() : QString();
}

}  // namespace

LevelDialog::LevelDialog(bool modify, QWidget* parent) : qui::BaseForm(parent), modify_(modify) {
  auto* page = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  page->addLayout(fields);
  tname = qui::named(new QLineEdit(this), u"tname"_s);
  tname->setMaxLength(32);
  tzk = qui::named(new QLineEdit(this), u"tzk"_s);
  tzk->setMaxLength(5);
  // Takes up to two digits, then optionally a point and up to two decimals: "0.85", "12.5" and
  // ".9" pass, "1.234" does not. An empty text passes as well, so btnSaveClick tests for it
  // separately.
  tzk->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,2}(\\.\\d{0,2})?"_s), tzk));
  tjfxx = members::wholeNumberBox(this, u"tjfxx"_s, 999999999);
  tjfsx = members::wholeNumberBox(this, u"tjfsx"_s, 999999999);
  auto* range = new QHBoxLayout;
  range->addWidget(tjfxx, 1);
  range->addWidget(new QLabel(u"至"_s, this));
  range->addWidget(tjfsx, 1);
  fields->addRow(u"级别名称："_s, tname);
  fields->addRow(u"级别折扣："_s, tzk);
  fields->addRow(u"积分区间："_s, range);
  btnSave = qui::namedButton(this, u"btnSave"_s, u"保存(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page, btnSave, btnExit);
  connect(btnSave, &QPushButton::clicked, this, &LevelDialog::btnSaveClick);
  resize(380, 150);
}

// The fields are filled only when takeShowing() agrees; an activation it turns down leaves what
// the operator has typed.
void LevelDialog::formActivate() {
  if (!takeShowing()) return;
  const qdb::Query& list = F_DataModule->Q_Hyfl;
  levelSn_ = modify_ ? listedText(list, u"hl_sn"_s) : QString();
  tname->setText(modify_ ? listedText(list, u"hl_name"_s) : QString());
  const double discount = modify_ ? listedText(list, u"hl_zk"_s).toDouble() : 1;
  tzk->setText(QString::number(discount, 'f', 2));
  tjfxx->setValue(modify_ ? listedText(list, u"hl_jfxx"_s).toInt() : 1);
  tjfsx->setValue(modify_ ? listedText(list, u"hl_jfsx"_s).toInt() : 1);
  tname->setFocus(Qt::OtherFocusReason);
}

void LevelDialog::btnSaveClick() {
  if (tname->text().trimmed().isEmpty()) {
    qui::info(u"分类名称必须填写！"_s);
    return;
  }
  if (tzk->text().trimmed().isEmpty()) {
    qui::info(u"折扣必须填写！"_s);
    return;
  }
  const members::Level level{.sn = levelSn_,
                             .name = tname->text(),
                             .discount = tzk->text().toDouble(),
                             .lowest = double(tjfxx->value()),
                             .highest = double(tjfsx->value())};
  // A modified level keeps its number, while addLevel returns the number of the new one. Either
  // way key names the row to show after the save.
  QString key = levelSn_;
  const bool saved = runGuarded([&] {
    if (modify_)
      members::modifyLevel(level);
    else
      key = members::addLevel(level);
  });
  if (!saved) return;
  showListRow(F_DataModule->Q_Hyfl, u"hl_sn"_s, key);
  accept();
}

TF_Hyfl_Add::TF_Hyfl_Add(QWidget* parent) : LevelDialog(false, parent) {
  setObjectName(u"F_Hyfl_Add"_s);
  setWindowTitle(u"增加会员等级"_s);
}

TF_Hyfl_Modi::TF_Hyfl_Modi(QWidget* parent) : LevelDialog(true, parent) {
  setObjectName(u"F_Hyfl_Modi"_s);
  setWindowTitle(u"修改会员等级"_s);
}

SchemeDialog::SchemeDialog(bool modify, QWidget* parent) : qui::BaseForm(parent), modify_(modify) {
  setWindowTitle(u"优惠方式设置"_s);
  auto* page = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  page->addLayout(fields);
  lname = new QLabel(modify ? u"会员卡名称："_s : u"优惠名称："_s, this);
  tname = qui::named(new QLineEdit(this), u"tname"_s);
  tname->setMaxLength(32);
  comZl = qui::named(new QComboBox(this), u"comZl"_s);
  // The index of an entry is used as the kind itself, in formActivate, kindChosen and save. The
  // entries must therefore stay in the order of the kinds' values, counted from 0.
  for (int kind : {members::DepositBonus, members::ConsumptionToCash, members::TopUpBonus})
    comZl->addItem(members::schemeKindName(kind));
  // The kind of a stored scheme cannot be changed; only its name and the values of its kind can.
  comZl->setEnabled(!modify);
  fields->addRow(lname, tname);
  fields->addRow(u"优惠种类："_s, comZl);

  pnl0 = qui::named(new QWidget(this), u"pnl0"_s);
  auto* deposit = new QHBoxLayout(pnl0);
  deposit->setContentsMargins(0, 0, 0, 0);
  tyh1 = members::amountBox(pnl0, u"tyh1"_s, 999999.99);
  deposit->addWidget(new QLabel(u"实际存款=所存金额 X "_s, pnl0));
  deposit->addWidget(tyh1, 1);
  pnl1 = qui::named(new QWidget(this), u"pnl1"_s);
  auto* conversion = new QHBoxLayout(pnl1);
  conversion->setContentsMargins(0, 0, 0, 0);
  tyh2 = members::amountBox(pnl1, u"tyh2"_s, 999999.99, true);
  tyh3 = members::amountBox(pnl1, u"tyh3"_s, 999999.99, true);
  conversion->addWidget(new QLabel(u"累计消费"_s, pnl1));
  conversion->addWidget(tyh2, 1);
  conversion->addWidget(new QLabel(u"转换现金"_s, pnl1));
  conversion->addWidget(tyh3, 1);
  pnl2 = qui::named(new QWidget(this), u"pnl2"_s);
  auto* bonus = new QHBoxLayout(pnl2);
  bonus->setContentsMargins(0, 0, 0, 0);
  btnZs = qui::namedButton(pnl2, u"btnZs"_s, u"充值赠送金额设置"_s);
  bonus->addWidget(btnZs);
  bonus->addStretch();
  for (QWidget* panel : {pnl0, pnl1, pnl2}) page->addWidget(panel);
  page->addStretch();
  btnSave = qui::namedButton(this, u"btnSave"_s, u"保存(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page, btnSave, btnExit);
  connect(btnSave, &QPushButton::clicked, this, &SchemeDialog::btnSaveClick);
  connect(btnZs, &QPushButton::clicked, this, &SchemeDialog::btnZsClick);
  // setCurrentIndex in formActivate raises this signal too. Without the filling_ test, opening a
  // stored bonus scheme could run kindChosen, which would report that the scheme exists already
  // and disable saving.
  connect(comZl, &QComboBox::currentIndexChanged, this, [this](int kind) {
    if (!filling_) kindChosen(kind);
  });
  resize(460, 160);
}

void SchemeDialog::showPanelOf(int kind) {
  pnl0->setVisible(kind == members::DepositBonus);
  pnl1->setVisible(kind == members::ConsumptionToCash);
  pnl2->setVisible(kind == members::TopUpBonus);
}

void SchemeDialog::formActivate() {
  if (!takeShowing()) return;
  filling_ = true;
  // The dialog can be shown again, so the flag and the save button are first put back from what an
  // earlier choice of kind left.
  bonusSchemeExists_ = false;
  btnSave->setEnabled(true);
  const qdb::Query& list = F_DataModule->Q_Hyyh;
  schemeSn_ = modify_ ? listedText(list, u"hh_sn"_s) : QString();
  const int kind = modify_ ? listedText(list, u"hh_zl"_s).toInt() : members::DepositBonus;
  tname->setText(modify_ ? listedText(list, u"hh_name"_s) : QString());
  comZl->setCurrentIndex(kind);
  // Stored values are read only for the scheme's own kind; the boxes of the other kinds get their
  // defaults. The factor's default is 1, which leaves a deposit unchanged, while 1.2 turns 100
  // into 120.
  tyh1->setValue(modify_ && kind == members::DepositBonus ? listedText(list, u"hh_yh1"_s).toDouble() : 1);
  tyh2->setValue(modify_ && kind == members::ConsumptionToCash ? listedText(list, u"hh_yh2"_s).toDouble() : 0);
  tyh3->setValue(modify_ && kind == members::ConsumptionToCash ? listedText(list, u"hh_yh3"_s).toDouble() : 0);
  showPanelOf(kind);
  // A stored bonus scheme needs no further save before its rows are edited, so btnZs may leave the
  // dialog at once.
  if (modify_ && kind == members::TopUpBonus) bonusSchemeExists_ = true;
  filling_ = false;
  tname->setFocus(Qt::OtherFocusReason);
}

// Runs on the operator's choice. Leaving the bonus kind enables saving again and resets the
// values, so nothing typed for one kind is saved with another.
void SchemeDialog::kindChosen(int kind) {
  btnSave->setEnabled(true);
  showPanelOf(kind);
  if (kind != members::TopUpBonus) {
    tyh1->setValue(1);
    tyh2->setValue(0);
    tyh3->setValue(0);
    return;
  }
  // A second bonus scheme is refused here, before any save. btnZs stays usable and, through the
  // flag, leads straight to the bonus rows.
  if (members::topUpBonusSchemeExists()) {
    qui::info(u"充值赠送只能增加一次！"_s);
    btnSave->setEnabled(false);
    bonusSchemeExists_ = true;
  }
}

// Returns true only when the scheme was written; after a failure or a refusal the callers keep the
// dialog open.
bool SchemeDialog::save() {
  const members::Scheme scheme{.sn = schemeSn_,
                               .name = tname->text(),
                               .kind = comZl->currentIndex(),
                               .factor = tyh1->value(),
                               .step = tyh2->value(),
                               .credit = tyh3->value()};
  QString refusal;
  if (!runGuarded([&] { refusal = modify_ ? members::modifyScheme(scheme) : members::addScheme(scheme); }))
    return false;
  if (!refusal.isEmpty()) {
    qui::info(refusal);
    return false;
  }
  // addScheme returns a refusal text and no number, so the row is looked up by name, in the form
  // storedName gives it.
  showListRow(F_DataModule->Q_Hyyh, u"hh_name"_s, members::storedName(scheme.name));
  if (scheme.kind == members::TopUpBonus) passValue = u"zs"_s;
  return true;
}

void SchemeDialog::btnSaveClick() {
  // A disabled button sends no click, but this method can also be called directly, so the state is
  // tested here too.
  if (btnSave->isEnabled() && save()) accept();
}

// A bonus scheme must exist before its rows are edited. If it does, the dialog closes without
// saving the name; otherwise save() creates the scheme and sets passValue itself.
void SchemeDialog::btnZsClick() {
  if (bonusSchemeExists_) {
    passValue = u"zs"_s;
    accept();
    return;
  }
  if (save()) accept();
}

TF_Hyyh_Add::TF_Hyyh_Add(QWidget* parent) : SchemeDialog(false, parent) { setObjectName(u"F_Hyyh_Add"_s); }

TF_Hyyh_Modi::TF_Hyyh_Modi(QWidget* parent) : SchemeDialog(true, parent) { setObjectName(u"F_Hyyh_Modi"_s); }
