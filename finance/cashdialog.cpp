/*
 * Builds the form the money dialogs have in common and leaves the storing to the subclass's
 * save(). The constructor makes the widgets with empty lists; fillBoxes loads the account and
 * handler boxes and sets the amount's format, and resetFields then picks first items, so it has to
 * follow the filling. A click on the confirm button runs btnOKClick, which closes the dialog as
 * accepted when save() returns true.
 */
#include "finance/cashdialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/period.h"

using namespace Qt::StringLiterals;

namespace finance {

QDoubleSpinBox* amountEdit(const QString& name) {
  auto* edit = qui::named(new QDoubleSpinBox, name);
  edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
  edit->setAlignment(Qt::AlignRight);
  edit->setDecimals(2);
  // Both ends are ten characters long, -999999.99 and 9999999.99; the negative end has one digit
  // less to make room for the sign.
  edit->setRange(-999999.99, 9999999.99);
  return edit;
}

// Parses the text as it stands in the box first, so an amount whose editing has not finished is
// counted too.
double amountOf(QDoubleSpinBox* edit) {
  edit->interpretText();
  return qnum::roundHalfAway(edit->value(), 2);
}

// A null u_jy counts as 0 and keeps the person listed, while a null name counts as empty and
// leaves the person out.
void fillHandlerBox(QComboBox* box) {
  fillComboKeyedWhereAllLast(box, u"jxc_user"_s, u"u_name"_s, u"u_sn"_s, u"id"_s,
                             u"ifnull(u_jy, 0) = 0 and ifnull(u_name, '') <> ''"_s, {});
}

CashDialog::CashDialog(const QString& caption, const QList<QPair<QString, QString>>& accountBoxes, const QString& hint,
                       QWidget* parent)
    : qui::BaseForm(parent) {
  setWindowTitle(caption);
  setConfirmButton(u"btnOK"_s);
  tdate = qui::dateEdit(u"tdate"_s);
  // The boxes are stored in the order of accountBoxes; the caption rows below and
  // accountBox(index) rely on that order.
  for (const auto& [boxCaption, name] : accountBoxes) accounts_ << qui::named(new QComboBox, name);
  tje = amountEdit(u"tje"_s);
  comUser = qui::named(new QComboBox, u"comUser"_s);
  tnote = qui::named(new QLineEdit, u"tnote"_s);
  tnote->setMaxLength(100);
  lblHint = qui::named(new QLabel(hint), u"lblHint"_s);
  lblHint->setStyleSheet(u"color: red;"_s);
  btnOK = qui::namedButton(nullptr, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(nullptr, u"btnExit"_s, u"退出(Esc)"_s);

  fields_ = new QFormLayout;
  fields_->setLabelAlignment(Qt::AlignRight);
  fields_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  fields_->addRow(u"日期："_s, tdate);
  for (int i = 0; i < accounts_.size(); ++i) fields_->addRow(accountBoxes.at(i).first, accounts_.at(i));
  fields_->addRow(u"金额："_s, tje);
  fields_->addRow(u"经办人："_s, comUser);
  fields_->addRow(u"备注："_s, tnote);
  fields_->addRow(QString(), lblHint);
  if (hint.isEmpty()) fields_->setRowVisible(lblHint, false);

  buttons_ = new QHBoxLayout;
  qui::addDialogButtons(buttons_, btnOK, btnExit);
  auto* main = new QVBoxLayout(this);
  main->addLayout(fields_);
  main->addStretch();
  main->addLayout(buttons_);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  resize(440, 250);
}

// If `before` is not in the form, row stays -1 and Qt appends the new row at the end.
void CashDialog::insertField(QWidget* before, const QString& caption, QWidget* field) {
  int row = -1;
  QFormLayout::ItemRole role;
  fields_->getWidgetPosition(before, &row, &role);
  fields_->insertRow(row, caption, field);
}

// A field without a label in front of it is left as it is.
void CashDialog::setCaption(QWidget* field, const QString& caption) {
  if (auto* label = qobject_cast<QLabel*>(fields_->labelForField(field))) label->setText(caption);
}

void CashDialog::fillBoxes() {
  for (QComboBox* box : accounts_) fillComboKeyed(box, u"jxc_yhzh"_s, u"yh_name"_s, u"yh_sn"_s, u"id"_s, {});
  fillHandlerBox(comUser);
  setMoneyEditFormat(tje);
}

// An empty box gets index -1, which handlerChosen and chosenName treat as no choice.
void CashDialog::resetFields() {
  for (QComboBox* box : accounts_) box->setCurrentIndex(box->count() > 0 ? 0 : -1);
  comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
  tnote->clear();
  tje->setValue(0);
  tdate->setDate(qos::Clock::today());
}

QString CashDialog::dateText() const { return tdate->date().toString(u"yyyy-MM-dd"_s); }

double CashDialog::amount() const { return amountOf(tje); }

// A selected item with blank text does not count as a handler.
bool CashDialog::handlerChosen() const { return comUser->currentIndex() >= 0 && !comUser->currentText().isEmpty(); }

QString CashDialog::chosenName(const QComboBox* box) {
  return box->currentIndex() >= 0 ? box->currentText() : QString();
}

bool CashDialog::btnOKClick() {
  if (!save()) return false;
  accept();
  return true;
}

}  // namespace finance
