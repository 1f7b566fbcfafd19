#pragma once
// Staff (员工信息): the list TF_User, its search dialog, the add and modify dialogs and the
// staff picker TF_User2 that document forms open to choose a handler. Staff names are copied
// into the ledgers and into the customers' salesman lists; a rename follows them there.
#include "basicdata/formparts.h"
#include "platform/ui/forminstance.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace qui {
class DataGrid;
}

// What the list is narrowed to: a quick text (name, short code, post, telephone or address
// contains it) or the search dialog's fields, any one of which a row must meet.
struct StaffCriteria {
  QString quick;
  QString name, duty, tele, address;
  bool detailed() const { return !(name.isEmpty() && duty.isEmpty() && tele.isEmpty() && address.isEmpty()); }
};

// Opens Q_User on the staff the operator may use, in id order; inServiceOnly leaves out the
// disabled ones.
void openStaffQuery(bool inServiceOnly, const StaffCriteria& criteria = {});
// Shows the staff columns of Q_User in a grid; the list shows more than the picker.
void setStaffGridColumns(qui::DataGrid& grid, bool picker);

class TF_User : public BasicDataList {
  Q_OBJECT
 public:
  explicit TF_User(QWidget* parent = nullptr);
  void applyCriteria(const StaffCriteria& criteria);
  void findClick();
  void allClick();
  void printClick();
  void forbidClick();
  QAction* forbidAction() const { return forbid_; }

 protected:
  void formActivate() override;
  void formClose() override;
  void onAdd() override;
  void onModify() override;
  void onDelete() override;
  void onSearch(const QString& text) override;

 private:
  void reopen();
  StaffCriteria criteria_;
  QAction* forbid_;
};

class TF_User_Search : public FieldDialog {
  Q_OBJECT
 public:
  explicit TF_User_Search(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QLineEdit* tname_;
  QLineEdit* tduty_;
  QLineEdit* ttele_;
  QLineEdit* taddress_;
};

class StaffDialog : public FieldDialog {
  Q_OBJECT
 public:
  StaffDialog(bool modify, const QString& caption, QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  void clearForAdd();
  void loadCurrentRow();

  const bool modify_;
  qint64 id_ = 0;
  QString sn_;
  QLineEdit* tname_;
  QLineEdit* tduty_;
  QComboBox* comTcfs_;
  QSpinBox* tzdlr_;
  QDoubleSpinBox* ttc_;
  QLineEdit* ttele_;
  QLineEdit* taddress_;
  QLineEdit* tnote_;
  QComboBox* comCk_;
  QCheckBox* chkJy_;
  QCheckBox* chkCg_;
  QCheckBox* chkXs_;
  QCheckBox* chkKc_;
};

class TF_User_Add : public StaffDialog {
  Q_OBJECT
 public:
  explicit TF_User_Add(QWidget* parent = nullptr);
};

class TF_User_Modi : public StaffDialog {
  Q_OBJECT
 public:
  explicit TF_User_Modi(QWidget* parent = nullptr);
};

// 选择经办人: "确定(F5)" hands the chosen staff member's name back to the caller as
// "comUser"; the caller refills its own handler list and selects it.
class TF_User2 : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_User2(QWidget* parent = nullptr);
  qui::DataGrid* grid() const { return grid_; }
  void addClick();
  void modifyClick();
  void btnOKClick();

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  bool mayEditStaff() const;
  QLineEdit* tSearch_;
  qui::DataGrid* grid_;
};

// Renames a staff member's copies: ledger, cash journal and expense detail rows, and the
// entries of the customers' salesman lists equal to the old name.
void carryStaffRename(const QString& oldName, const QString& newName);

QUI_FORM_INSTANCE(TF_User, F_User)
QUI_FORM_INSTANCE(TF_User_Search, F_User_Search)
QUI_FORM_INSTANCE(TF_User_Add, F_User_Add)
QUI_FORM_INSTANCE(TF_User_Modi, F_User_Modi)
QUI_FORM_INSTANCE(TF_User2, F_User2)
