#pragma once
// The member card dialogs: TF_Hygl_Add "增加会员信息" registers a new member (with an opening
// stored value paid through the payment window TF_Hygl_Sf), TF_Hygl_Modi "修改会员信息" edits
// the member current in the member list's query Q_Hyxx. Both programs build them from this
// unit. The caller empties callerForm before showing the add dialog; it is "ok" after a
// member was saved.
#include "members/cards/memberrecord.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

class MemberCardDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  QLineEdit* hy_bh;
  QLineEdit* hy_name;
  QComboBox* comHyyh;
  QComboBox* comHyfl;
  QLineEdit* hy_mm;
  QLineEdit* hy_mm1;
  QSpinBox* hy_jf;
  QDoubleSpinBox* hy_zhje;
  QCheckBox* chkStatus;
  QCheckBox* chkQx;
  QDateEdit* hy_dqrq;
  QCheckBox* chkSj;
  QComboBox* comSex;
  QDateEdit* hy_sr;
  QDateEdit* hy_jrrq;
  QLineEdit* hy_tele;
  QLineEdit* hy_mobile;
  QLineEdit* hy_email;
  QLineEdit* hy_zjlx;
  QLineEdit* hy_zjhm;
  QLineEdit* hy_dwzy;
  QLineEdit* hy_address;
  QLineEdit* hy_qtxx;
  QLineEdit* hy_note;
  QLineEdit* tpic;
  QToolButton* btnUpload;
  QAction* btnRPz;
  QAction* btnRLl;
  QAction* btnRQc;
  QLabel* Image_Pic;
  QPushButton* btnSave;
  QPushButton* btnExit;

  void btnSaveClick();
  void takePhoto();
  void browsePhoto();
  void clearPhoto();

 protected:
  MemberCardDialog(bool modify, QWidget* parent);
  void formActivate() override;

 private:
  void buildCardGroup(QGridLayout* grid);
  void buildExtraGroup(QGridLayout* grid);
  void openForNewMember();
  void openOnListedMember();
  void fillLists();
  // The level reaction to the points: the level whose range holds them is chosen.
  void pointsChanged();
  void showPreview(const QString& path);
  members::MemberCard enteredCard() const;
  void saveNewMember(const members::MemberCard& card);
  void saveListedMember(const members::MemberCard& card);

  bool modify_;
  QString memberSn_;            // the member modified
  bool holdPoints_ = false;     // the points reaction waits while the dialog fills itself
  bool cameraPending_ = false;  // a new member's camera picture waits in picture/jxc.jpg
};

class TF_Hygl_Add : public MemberCardDialog {
  Q_OBJECT
 public:
  explicit TF_Hygl_Add(QWidget* parent = nullptr);
};

class TF_Hygl_Modi : public MemberCardDialog {
  Q_OBJECT
 public:
  explicit TF_Hygl_Modi(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Hygl_Add, F_Hygl_Add)
QUI_FORM_INSTANCE(TF_Hygl_Modi, F_Hygl_Modi)
