/*
 * Adds an inline panel for a name and a default mark to a list form, used both to add and to
 * change a row. mode_ remembers which of the two is under way. Opening the panel takes its values
 * from currentName and currentDefault, and confirming passes them to savePanel, all supplied by
 * the derived form. The panel closes only when savePanel reports success or the user leaves it.
 */
#include "basicdata/zonelistbase.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

NamedRowListForm::NamedRowListForm(const QString& nameCaption, int nameLength, QWidget* parent)
    : qui::MasterListForm(parent) {
  panel_ = new QWidget(this);
  panel_->setObjectName(u"panelEdit"_s);
  auto* row = new QHBoxLayout(panel_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(nameCaption, panel_));
  tname_ = new QLineEdit(panel_);
  tname_->setObjectName(u"tname"_s);
  tname_->setMaxLength(nameLength);
  row->addWidget(tname_, 1);
  chkDefault_ = new QCheckBox(u"默认选择"_s, panel_);
  chkDefault_->setObjectName(u"chkDefault"_s);
  row->addWidget(chkDefault_);
  auto* ok = new QPushButton(u"确定"_s, panel_);
  ok->setObjectName(u"btnPanelOK"_s);
  auto* exit = new QPushButton(u"退出"_s, panel_);
  exit->setObjectName(u"btnPanelExit"_s);
  for (QPushButton* b : {ok, exit}) {
    // Keeps Enter from pressing a button by default; in the name box it confirms through
    // returnPressed instead.
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  connect(ok, &QPushButton::clicked, this, [this] { panelOkClick(); });
  connect(exit, &QPushButton::clicked, this, [this] { panelExitClick(); });
  connect(tname_, &QLineEdit::returnPressed, this, [this] { panelOkClick(); });
  setEnterMovesFocus(tname_, false);
  // Puts the panel just before the last item of the base layout: with three items it goes to index
  // 2. The cast needs that layout to be a QVBoxLayout that already has an item.
  static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->count() - 1, panel_);
  panel_->hide();
  control<QPushButton>(u"btnAdd"_s)->setText(u"添加"_s);
}

// isHidden() and not isVisible(), because the latter is also false while the form itself is not
// shown.
bool NamedRowListForm::panelOpen() const { return !panel_->isHidden(); }

void NamedRowListForm::forgetEditMode() {
  mode_ = EditMode::None;
  closePanel();
}

void NamedRowListForm::onAdd() { openPanel(EditMode::Add); }

void NamedRowListForm::onModify() { openPanel(EditMode::Modi); }

// Changing starts from the current row, adding from an empty name and no mark; currentDefault is
// not even asked when adding.
void NamedRowListForm::openPanel(EditMode mode) {
  mode_ = mode;
  tname_->setText(mode == EditMode::Modi ? currentName() : QString());
  chkDefault_->setChecked(mode == EditMode::Modi && currentDefault());
  panel_->show();
  // Blocked while the panel is open, so the mode cannot change in the middle of an edit;
  // closePanel releases them.
  for (const char* name : {"btnAdd", "btnModi"}) control<QPushButton>(QString::fromLatin1(name))->setEnabled(false);
  tname_->setFocus();
}

void NamedRowListForm::closePanel() {
  panel_->hide();
  for (const char* name : {"btnAdd", "btnModi"}) control<QPushButton>(QString::fromLatin1(name))->setEnabled(true);
}

void NamedRowListForm::panelOkClick() {
  // The click and the Enter key both lead here, so a call with no edit under way must not save.
  if (!panelOpen() || mode_ == EditMode::None) return;
  // On refusal the panel stays as it is and the name gets the focus for correction.
  if (!savePanel(mode_, tname_->text().trimmed(), chkDefault_->isChecked())) {
    tname_->setFocus();
    return;
  }
  closePanel();
}

// Discards the input. mode_ keeps its value, but panelOkClick ignores it while the panel is
// hidden.
void NamedRowListForm::panelExitClick() { closePanel(); }
