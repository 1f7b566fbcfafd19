#pragma once
// The expense 费用信息 (TF_Fyjsr_Add) and income 收入信息 (TF_Fyjsr_Add1) dialogs of the
// expenses and income window: one dialog over the kind, on the cash dialogs' parts. The
// window sets openMode to "fy_add", or to "fy_modi" for its pending list's current record,
// and clears openParam and openPage; after a save openMode holds the record's number and
// openParam "ok", and "打印(F4)" (save and print, offered while csBcqdy is off) leaves the
// record's id in openPage for its voucher. The department box ends in "添加新部门...", which
// opens the department list TF_Dept; the button beside the type box opens the type list.
#include "core/posting/expenses.h"
#include "finance/cashdialog.h"
#include "platform/ui/caller.h"
#include "platform/ui/forminstance.h"

class ExpenseEntryDialog : public finance::CashDialog, public qui::Caller {
  Q_OBJECT
 public:
  ExpenseEntryDialog(ExpenseKind kind, QWidget* parent = nullptr);

  // "打印(F4)": the save, then the record's id into openPage; a refused save keeps the dialog
  // open.
  void saveAndPrint();
  void receiveChoice(const QString& field, const QString& value) override;

  QComboBox* comFylx;
  QPushButton* btnFylx;
  QComboBox* comYhzh;
  QComboBox* comDept;
  QPushButton* btnPrint;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool save() override;

 private:
  bool income() const { return kind_ == ExpenseKind::Income; }
  void fillTypes();
  void fillDepartments();
  void departmentChosen(int index);
  void openTypes();

  ExpenseKind kind_;
  bool modifying_ = false;
  qint64 recordId_ = 0;
  QString recordNo_;
};

class TF_Fyjsr_Add : public ExpenseEntryDialog {
  Q_OBJECT
 public:
  explicit TF_Fyjsr_Add(QWidget* parent = nullptr) : ExpenseEntryDialog(ExpenseKind::Expense, parent) {}
};

class TF_Fyjsr_Add1 : public ExpenseEntryDialog {
  Q_OBJECT
 public:
  explicit TF_Fyjsr_Add1(QWidget* parent = nullptr) : ExpenseEntryDialog(ExpenseKind::Income, parent) {}
};

QUI_FORM_INSTANCE(TF_Fyjsr_Add, F_Fyjsr_Add)
QUI_FORM_INSTANCE(TF_Fyjsr_Add1, F_Fyjsr_Add1)
