#pragma once
// The hint shown before an operator rearranges the columns of a list.
#include <QDialog>
#include <QString>

class QPushButton;

// "1" after the operator confirmed the layout hint; the list's layout menu item then saves.
inline QString gridMsgOk;

class TF_GridMsg : public QDialog {
  Q_OBJECT
 public:
  explicit TF_GridMsg(QWidget* parent = nullptr);

  QPushButton* btnOK;
  QPushButton* btnCancel;

  void FormActivate();
  void btnOKClick();
  void btnCancelClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

inline TF_GridMsg* F_GridMsg = nullptr;
// F_GridMsg, created on first use.
TF_GridMsg& gridMsgForm();
