#pragma once
// The customer list TF_Khgl and the supplier list TF_Ghsgl: one frame over Q_Khxx / Q_Ghsxx
// with the quick search, the search dialog's criteria, add, modify, delete, disable, short
// code, print and export; what differs comes from the PartnerKind.
#include <functional>
#include "basicdata/partners/customersupplier.h"

#include "basicdata/formparts.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

class PartnerListForm : public BasicDataList {
  Q_OBJECT
 public:
  PartnerListForm(const PartnerKind& kind, QWidget* parent = nullptr);

  const PartnerKind& kind() const { return kind_; }
  // The search dialog's criteria; all empty shows every row again.
  void applyCriteria(const PartnerCriteria& criteria);
  void findClick();
  void allClick();
  void printClick();
  void exportClick();
  void importClick();
  void forbidClick();
  void shortCodeClick();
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

  const PartnerKind& kind_;
  PartnerCriteria criteria_;
  QAction* forbid_;
};

// The search dialog of either list.
class PartnerSearchDialog : public FieldDialog {
  Q_OBJECT
 public:
  PartnerSearchDialog(const PartnerKind& kind, std::function<PartnerListForm*()> list, QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  const PartnerKind& kind_;
  std::function<PartnerListForm*()> list_;
  QLineEdit* tname_;
  QLineEdit* tlxr_;
  QLineEdit* ttele_;
  QLineEdit* taddress_;
  QComboBox* comType_;
  QComboBox* comZone_;
};
