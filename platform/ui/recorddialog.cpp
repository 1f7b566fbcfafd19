/*
 * Builds the common shell of a record dialog and leaves the content to subclasses. The constructor
 * makes all the widgets, so a subclass constructor can call addField, addWideRow and
 * setButtonTexts at once, and a click on btnOK reaches the subclass's saveValue through
 * btnOKClick.
 */
#include "platform/ui/recorddialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qui {

RecordDialog::RecordDialog(const QString& frameTitle, QWidget* parent) : BaseForm(parent) {
  main_ = new QVBoxLayout(this);
  frame_ = new QGroupBox(frameTitle, this);
  form_ = new QFormLayout(frame_);
  form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form_->setHorizontalSpacing(10);
  form_->setVerticalSpacing(10);
  main_->addWidget(frame_, 1);
  setScrollingPart(frame_);  // a long list of fields scrolls on a small screen

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("确定(F5)"), this);
  ok_->setObjectName(QStringLiteral("btnOK"));
  cancel_ = new QPushButton(QStringLiteral("取消(Esc)"), this);
  cancel_->setObjectName(QStringLiteral("btnCancel"));
  for (QPushButton* b : {ok_, cancel_}) {
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
    // then press one of them.
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    buttons->addWidget(b);
  }
  main_->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void RecordDialog::btnOKClick() {
  if (saveValue()) accept();
}

void RecordDialog::addField(const QString& caption, QWidget* field, const QString& objectName) {
  // An empty objectName leaves whatever name the caller has already set on the field.
  if (!objectName.isEmpty()) field->setObjectName(objectName);
  field->setParent(frame_);
  form_->addRow(caption, field);
}

void RecordDialog::addWideRow(QWidget* widget) {
  // frame_ owns the widget from here on and deletes it with itself.
  widget->setParent(frame_);
  form_->addRow(widget);
}

void RecordDialog::setButtonTexts(const QString& ok, const QString& cancel) {
  ok_->setText(ok);
  cancel_->setText(cancel);
}

}  // namespace qui
