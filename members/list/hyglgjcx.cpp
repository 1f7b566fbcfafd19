/*
 * Builds a dialog of optional search conditions and hands them back as one members::AdvancedSearch
 * value. The constructor lays out a row per criterion and ties each tick box to its inputs through
 * criterion(), which also records the box in criteria_. formActivate() walks that list to clear
 * the ticks and puts the inputs back to their defaults for a new showing. No search runs here:
 * conditions() reads the widgets as they stand, so it gives the user's choices until the next
 * reset.
 */
#include "members/list/hyglgjcx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/globals.h"
#include "coreui/combofill.h"
#include "members/cards/memberwidgets.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Hygl_Gjcx, F_Hygl_Gjcx)

namespace {

// An item's position carries its meaning: numberCondition() casts the index to
// AdvancedSearch::Comparison, so the three signs must stay in the order of that enum's values.
// Choosing ">" gives index 1 and so the enum value 1.
QComboBox* comparisonBox(QWidget* parent, const QString& name) {
  auto* box = qui::named(new QComboBox(parent), name);
  box->addItems({u"="_s, u">"_s, u"<"_s});
  return box;
}

// Year first and zero-padded, so 5 March 2024 becomes 2024-03-05 and such texts sort in date
// order.
QString gjcxDate(const QDateEdit* date) { return date->date().toString(u"yyyy-MM-dd"_s); }

// The comparison and the value are filled in even when the box is clear; the first member carries
// the tick. A combo box with nothing selected reports -1, which std::max raises to 0, so the cast
// never sees a negative index.
members::AdvancedSearch::Number numberCondition(const QCheckBox* on, const QComboBox* comparison, double value) {
  return {on->isChecked(), static_cast<members::AdvancedSearch::Comparison>(std::max(0, comparison->currentIndex())),
          value};
}

members::AdvancedSearch::Dates datesCondition(const QCheckBox* on, const QDateEdit* from, const QDateEdit* to) {
  return {on->isChecked(), gjcxDate(from), gjcxDate(to)};
}

}  // namespace

TF_Hygl_Gjcx::TF_Hygl_Gjcx(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Hygl_Gjcx"_s);
  setWindowTitle(u"高级查询"_s);
  setConfirmButton(u"btnOK"_s);
  auto* page = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  page->addLayout(grid);
  int row = 0;
  // A criterion's row: its tick box, then its inputs side by side.
  auto addRow = [&](QCheckBox* box, const QList<QWidget*>& inputs) {
    grid->addWidget(box, row, 0);
    auto* line = new QHBoxLayout;
    // Labels keep their natural width (stretch 0) while the inputs share the rest of the row.
    for (QWidget* input : inputs) line->addWidget(input, qobject_cast<QLabel*>(input) ? 0 : 1);
    grid->addLayout(line, row++, 1);
  };
  // Assigns the two date members through the references and returns the widgets in display order.
  // The label between them is left out of the lists given to criterion(), so ticking does not
  // affect it.
  auto dateRange = [this](const QString& fromName, const QString& toName, QDateEdit*& from, QDateEdit*& to) {
    from = members::dateBox(this, fromName);
    to = members::dateBox(this, toName);
    return QList<QWidget*>{from, new QLabel(u"至"_s, this), to};
  };

  comYhfs = qui::named(new QComboBox(this), u"comYhfs"_s);
  chkYhfs = criterion(u"优惠方式"_s, u"chkYhfs"_s, {comYhfs});
  addRow(chkYhfs, {comYhfs});
  comJf = comparisonBox(this, u"comJf"_s);
  tJf = members::wholeNumberBox(this, u"tJf"_s, 99999);
  chkJf = criterion(u"会员积分"_s, u"chkJf"_s, {comJf, tJf});
  addRow(chkJf, {comJf, tJf});
  comXf = comparisonBox(this, u"comXf"_s);
  tXf = members::amountBox(this, u"tXf"_s, 9999999);
  chkXf = criterion(u"累计消费"_s, u"chkXf"_s, {comXf, tXf});
  addRow(chkXf, {comXf, tXf});
  comKnje = comparisonBox(this, u"comKnje"_s);
  tKnje = members::amountBox(this, u"tKnje"_s, 9999999);
  chkKnje = criterion(u"卡内金额"_s, u"chkKnje"_s, {comKnje, tKnje});
  addRow(chkKnje, {comKnje, tKnje});
  // Must run before criterion(): this call assigns tSr1 and tSr2, which the next line reads and
  // connects. The other two date rows depend on the same order.
  const QList<QWidget*> birthday = dateRange(u"tSr1"_s, u"tSr2"_s, tSr1, tSr2);
  chkSr = criterion(u"出生日期"_s, u"chkSr"_s, {tSr1, tSr2});
  addRow(chkSr, birthday);
  const QList<QWidget*> joined = dateRange(u"tJrrq1"_s, u"tJrrq2"_s, tJrrq1, tJrrq2);
  chkJrrq = criterion(u"加入日期"_s, u"chkJrrq"_s, {tJrrq1, tJrrq2});
  addRow(chkJrrq, joined);
  const QList<QWidget*> expiry = dateRange(u"tSxrq1"_s, u"tSxrq2"_s, tSxrq1, tSxrq2);
  chkSxrq = criterion(u"失效日期"_s, u"chkSxrq"_s, {tSxrq1, tSxrq2});
  addRow(chkSxrq, expiry);
  tZjhm = qui::named(new QLineEdit(this), u"tZjhm"_s);
  tZjhm->setMaxLength(32);
  chkZjhm = criterion(u"证件号码"_s, u"chkZjhm"_s, {tZjhm});
  addRow(chkZjhm, {tZjhm});
  tDz = qui::named(new QLineEdit(this), u"tDz"_s);
  tDz->setMaxLength(64);
  chkDz = criterion(u"联系地址"_s, u"chkDz"_s, {tDz});
  addRow(chkDz, {tDz});
  for (QLineEdit* text : {tZjhm, tDz}) qui::refuseReservedPunctuation(text);
  comStatus = qui::named(new QComboBox(this), u"comStatus"_s);
  comStatus->addItems({u"全部"_s, u"可用"_s, u"不可用"_s});
  grid->addWidget(new QLabel(u"会员状态："_s, this), row, 0, Qt::AlignRight);
  grid->addWidget(comStatus, row++, 1);
  grid->setColumnStretch(1, 1);

  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消"_s);
  qui::addDialogButtons(page, btnOK, btnCancel);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    // Set before accept(), so the mark is already there when the dialog closes.
    openMode = u"1"_s;
    accept();
  });
  resize(460, 0);
}

// Only links the box to its inputs and sets no starting state. A new box is clear while its inputs
// are still enabled; the two fall into step when formActivate() toggles the boxes in criteria_. A
// box created without this method would miss both the link and the reset.
QCheckBox* TF_Hygl_Gjcx::criterion(const QString& caption, const QString& name, const QList<QWidget*>& inputs) {
  auto* box = qui::named(new QCheckBox(caption, this), name);
  for (QWidget* input : inputs) connect(box, &QCheckBox::toggled, input, &QWidget::setEnabled);
  criteria_.append(box);
  return box;
}

void TF_Hygl_Gjcx::formActivate() {
  if (!takeShowing()) return;
  for (QCheckBox* box : criteria_) {
    // Toggled both ways, so the inputs follow even when the box was clear already.
    box->setChecked(true);
    box->setChecked(false);
  }
  fillComboKeyed(comYhfs, u"jxc_hyyh"_s, u"hh_name"_s, u"hh_sn"_s, u"id"_s, QString());
  // Selects the first scheme, or nothing (-1) when the table gave no rows.
  comYhfs->setCurrentIndex(comYhfs->count() > 0 ? 0 : -1);
  for (QComboBox* comparison : {comJf, comXf, comKnje}) comparison->setCurrentIndex(0);
  tJf->setValue(0);
  tXf->setValue(0);
  tKnje->setValue(0);
  const QDate today = qos::Clock::today();
  // 360 months are 30 years: on 2024-05-10 the birthday range starts at 1994-05-10 and ends today.
  tSr1->setDate(today.addMonths(-360));
  tSr2->setDate(today);
  tJrrq1->setDate(today);
  tJrrq2->setDate(today);
  tSxrq1->setDate(today);
  // The expiry range looks ahead, from today to three days later: on 2024-05-30 it ends at
  // 2024-06-02.
  tSxrq2->setDate(today.addDays(3));
  tZjhm->clear();
  tDz->clear();
  comStatus->setCurrentIndex(0);
  chkYhfs->setFocus(Qt::OtherFocusReason);
}

// The scheme, the ID number and the address have no separate flag, so they are copied only when
// ticked and otherwise keep the struct's initial value. Numbers and dates are always copied
// together with their tick.
members::AdvancedSearch TF_Hygl_Gjcx::conditions() const {
  members::AdvancedSearch a;
  if (chkYhfs->isChecked()) a.schemeSn = qui::currentKey(comYhfs);
  a.points = numberCondition(chkJf, comJf, tJf->value());
  a.consumption = numberCondition(chkXf, comXf, tXf->value());
  a.stored = numberCondition(chkKnje, comKnje, tKnje->value());
  a.birthday = datesCondition(chkSr, tSr1, tSr2);
  a.joined = datesCondition(chkJrrq, tJrrq1, tJrrq2);
  a.expiry = datesCondition(chkSxrq, tSxrq1, tSxrq2);
  if (chkZjhm->isChecked()) a.idNo = tZjhm->text();
  if (chkDz->isChecked()) a.address = tDz->text();
  // The state has no tick box and always goes along. The index is cast straight to MemberState, so
  // the order of the three items in the constructor must match that enum.
  a.state = static_cast<members::MemberState>(std::max(0, comStatus->currentIndex()));
  return a;
}
