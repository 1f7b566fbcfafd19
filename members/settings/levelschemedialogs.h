#pragma once
// The dialogs of the member card settings that edit one row of its lists: the level dialogs
// TF_Hyfl_Add "增加会员等级" / TF_Hyfl_Modi "修改会员等级" on Q_Hyfl, and the scheme dialogs
// TF_Hyyh_Add / TF_Hyyh_Modi "优惠方式设置" on Q_Hyyh. A modify dialog edits the list's
// current row; each save shows the list with the row changed or added. A scheme dialog that
// leaves the bonus rows to be edited sets passValue to "zs".
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

class LevelDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  QLineEdit* tname;
  QLineEdit* tzk;
  QSpinBox* tjfxx;
  QSpinBox* tjfsx;
  QPushButton* btnSave;
  QPushButton* btnExit;

  void btnSaveClick();

 protected:
  LevelDialog(bool modify, QWidget* parent);
  void formActivate() override;

 private:
  bool modify_;
  QString levelSn_;
};

class TF_Hyfl_Add : public LevelDialog {
  Q_OBJECT
 public:
  explicit TF_Hyfl_Add(QWidget* parent = nullptr);
};

class TF_Hyfl_Modi : public LevelDialog {
  Q_OBJECT
 public:
  explicit TF_Hyfl_Modi(QWidget* parent = nullptr);
};

class SchemeDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  QLabel* lname;
  QLineEdit* tname;
  QComboBox* comZl;
  QWidget* pnl0;
  QWidget* pnl1;
  QWidget* pnl2;
  QDoubleSpinBox* tyh1;
  QDoubleSpinBox* tyh2;
  QDoubleSpinBox* tyh3;
  QPushButton* btnZs;
  QPushButton* btnSave;
  QPushButton* btnExit;

  void btnSaveClick();
  void btnZsClick();

 protected:
  SchemeDialog(bool modify, QWidget* parent);
  void formActivate() override;

 private:
  void kindChosen(int kind);
  void showPanelOf(int kind);
  bool save();

  bool modify_;
  QString schemeSn_;
  bool bonusSchemeExists_ = false;  // the bonus kind is taken: its button only opens the bonus rows
  bool filling_ = false;            // the dialog sets its kind itself: no choice of the operator
};

class TF_Hyyh_Add : public SchemeDialog {
  Q_OBJECT
 public:
  explicit TF_Hyyh_Add(QWidget* parent = nullptr);
};

class TF_Hyyh_Modi : public SchemeDialog {
  Q_OBJECT
 public:
  explicit TF_Hyyh_Modi(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Hyfl_Add, F_Hyfl_Add)
QUI_FORM_INSTANCE(TF_Hyfl_Modi, F_Hyfl_Modi)
QUI_FORM_INSTANCE(TF_Hyyh_Add, F_Hyyh_Add)
QUI_FORM_INSTANCE(TF_Hyyh_Modi, F_Hyyh_Modi)
