#pragma once
// 合同设置 (TF_Htgl_Sele): makes or changes a contract. openMode "add" or "modi" (the contract
// in passValue) from the list; "cgddadd" / "spddadd" from a purchase or sales form, which hands
// its party and handler and keeps the new contract's key in passValue until it saves. openParam
// "0" is a supplier contract, "1" a customer one. The party panel finds the party by name,
// short code, number, telephone or address; the attachment is copied and sent to the file
// server by relations/contractrules.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace queries {
class PartyPicker;
}

class TF_Htgl_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Htgl_Sele(QWidget* parent = nullptr);

  QLineEdit* tname;
  QComboBox* comUser;
  QDateEdit* tdate;
  QLineEdit* tpath;
  QPushButton* btnFile;
  QLabel* labPath;
  QPlainTextEdit* tnote;
  QLineEdit* tdw;
  QPushButton* btnDw;
  QLineEdit* tFind;
  queries::PartyPicker* supplierPanel;
  queries::PartyPicker* customerPanel;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  queries::PartyPicker* panel() const;
  void showPanel();
  void partyTaken();
  void readContract();
  void save();

  QString partySn_;
  QString mode_;
};

QUI_FORM_INSTANCE(TF_Htgl_Sele, F_Htgl_Sele)
