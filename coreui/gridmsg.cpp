/*
 * Builds a dialog of instructions and reports the answer through the global gridMsgOk, so callers
 * need not look at the dialog's result. Showing the dialog clears the flag, the OK button or F5
 * sets it to "1", and cancelling leaves it empty. gridMsgForm hands out one shared instance that
 * lives until the application quits, so callers must not delete it.
 */
#include "coreui/gridmsg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_GridMsg::TF_GridMsg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_GridMsg"));
  setWindowTitle(QStringLiteral("列表信息界面布局调整操作提示"));

  auto* title = new QLabel(QStringLiteral("操作提示："), this);
  auto* widths = new QLabel(QStringLiteral("您可以用鼠标调整当前列表中的列的宽度，"), this);
  auto* moves = new QLabel(QStringLiteral("可以使用鼠标移动列的位置。"), this);
  auto* useLabel = new QLabel(QStringLiteral("调整结束后使用"), this);
  auto* rightButton = new QLabel(QStringLiteral("鼠标右键"), this);
  rightButton->setObjectName(QStringLiteral("lRightButton"));
  QFont emphasis = rightButton->font();
  emphasis.setBold(true);
  // Enlarges relative to the current font, so 10 points become 13.
  emphasis.setPointSizeF(emphasis.pointSizeF() * 1.3);
  rightButton->setFont(emphasis);
  rightButton->setStyleSheet(QStringLiteral("color: blue;"));
  auto* saveLabel = new QLabel(QStringLiteral("保存调整的结果。"), this);

  btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel = new QPushButton(QStringLiteral("退出(Esc)"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));

  auto* saveRow = new QHBoxLayout;
  saveRow->addWidget(useLabel);
  saveRow->addWidget(rightButton);
  saveRow->addWidget(saveLabel);
  saveRow->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(widths);
  layout->addWidget(moves);
  layout->addLayout(saveRow);
  layout->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, &TF_GridMsg::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TF_GridMsg::btnCancelClick);
}

void TF_GridMsg::FormActivate() { gridMsgOk.clear(); }

void TF_GridMsg::btnOKClick() {
  // Set before accept(), so the answer is in place when the modal call returns.
  gridMsgOk = QStringLiteral("1");
  accept();
}

void TF_GridMsg::btnCancelClick() { reject(); }

void TF_GridMsg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The instance is reused, so a "1" left from an earlier confirmation has to be cleared when the
  // dialog is shown again.
  FormActivate();
}

void TF_GridMsg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    btnOKClick();
    return;
  }
  QDialog::keyPressEvent(event);  // Esc rejects
}

TF_GridMsg& gridMsgForm() {
  if (!F_GridMsg) {
    F_GridMsg = new TF_GridMsg;
    // The dialog has no parent to delete it, and a widget must not outlive QApplication, so it is
    // deleted when the application is about to quit. Resetting the pointer makes a later call
    // create a new dialog instead of using a deleted one.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
      delete F_GridMsg;
      F_GridMsg = nullptr;
    });
  }
  return *F_GridMsg;
}
