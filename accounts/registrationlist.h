#pragma once
// The registration lists 应收款登记 (TF_Yskdj), 应付款登记 (TF_Yfkdj), 收款登记 (TF_Ysksk)
// and 付款登记 (TF_Yfkfk): one query-frame form over a RegistrationKind. It lists the kind's
// entries of a period, for the partner picked in its picker panel and a number or note;
// adds (for the picked partner), modifies and deletes pending entries; audits one or every
// listed entry and takes an audit back; shows an entry's voucher, prints and exports the list.
#include "accounts/registrationkind.h"
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QAction;

class TF_Registrations : public queries::QueryFrame {
  Q_OBJECT
 public:
  TF_Registrations(const RegistrationKind& kind, QWidget* parent = nullptr);

  void addClick();
  void modifyClick();
  void deleteClick();
  void auditAllClick();
  // "审核(&Z)" / "取消审核(&Z)" on the current row.
  void auditItemClick();
  void voucherClick();
  void runSearch();

  qui::PeriodPicker period;
  QLineEdit* tName;
  QLineEdit* tKey;
  queries::PartyPicker* picker;
  qui::DataGrid* cxGrid1View;
  QPushButton* btn_Add;
  QPushButton* btn_Modi;
  QPushButton* btn_Dele;
  QPushButton* btn_Check;
  QPushButton* btn_ChaKan;
  QMenu* rowMenu;
  QAction* itemAdd;
  QAction* itemModify;
  QAction* itemDelete;
  QAction* itemAudit;

 protected:
  void formActivate() override;

 private:
  bool hasRows() const;
  QString currentText(const QString& column) const;
  bool currentAudited() const;
  void printVoucher(const QString& docNo);
  void printList();
  void reopen();

  const RegistrationKind& kind_;
};

class TF_Yskdj : public TF_Registrations {
  Q_OBJECT
 public:
  explicit TF_Yskdj(QWidget* parent = nullptr) : TF_Registrations(customerAmountsOwed(), parent) {}
};
class TF_Yfkdj : public TF_Registrations {
  Q_OBJECT
 public:
  explicit TF_Yfkdj(QWidget* parent = nullptr) : TF_Registrations(supplierAmountsOwed(), parent) {}
};
class TF_Ysksk : public TF_Registrations {
  Q_OBJECT
 public:
  explicit TF_Ysksk(QWidget* parent = nullptr) : TF_Registrations(customerReceipts(), parent) {}
};
class TF_Yfkfk : public TF_Registrations {
  Q_OBJECT
 public:
  explicit TF_Yfkfk(QWidget* parent = nullptr) : TF_Registrations(supplierPayments(), parent) {}
};

QUI_FORM_INSTANCE(TF_Yskdj, F_Yskdj)
QUI_FORM_INSTANCE(TF_Yfkdj, F_Yfkdj)
QUI_FORM_INSTANCE(TF_Ysksk, F_Ysksk)
QUI_FORM_INSTANCE(TF_Yfkfk, F_Yfkfk)
