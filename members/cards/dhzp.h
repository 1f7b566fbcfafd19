#pragma once
// The redemption of gifts for points TF_Dhzp "兑换赠品": a member looked up by card or
// telephone number (the card number in passKey, when the caller gives one) or a walk-in
// customer, gifts added from the picker of the chosen warehouse one piece at a time, their
// pieces changed or deleted, then redeemed (members/cards/giftredemption). Both programs carry
// it. While the gift picker or the quantity panel shows, F5 and Esc are theirs.
#include "members/cards/giftredemption.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace qui {
class DataGrid;
}

class TF_Dhzp : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Dhzp(QWidget* parent = nullptr);

  QLabel* ldjh;
  QLineEdit* thybh;
  QCheckBox* chkGk;
  QLabel* lhybh;
  QLabel* lhyname;
  QLabel* lhlname;
  QLabel* lhyjf;
  QLineEdit* tzpmc;
  QPushButton* btnZp;
  QComboBox* comCk;
  QPushButton* btnDel;
  QPushButton* btnSl;
  QPushButton* btnOK;
  QPushButton* btnExit;
  qui::DataGrid* cxGrid;
  // The gift picker.
  QFrame* pnlZp;
  qui::DataGrid* cxGridZp;
  QPushButton* btnZpOK;
  QPushButton* btnZpExit;
  // The quantity panel.
  QFrame* pnlSl;
  QLabel* lslname;
  QLabel* lyssl;
  QSpinBox* tsl;
  QPushButton* btnSlOK;
  QPushButton* btnSlExit;

  void lookUpMember();
  void showPicker();
  // Takes the picker's current gift into the document.
  void takeGift();
  void showQuantity();
  void confirmQuantity();
  void deleteLine();
  // "确定(F5)": redeems the document.
  bool redeemLines();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool formCloseQuery() override;
  void formClose() override;

 private:
  void startAfresh();
  void walkInToggled(bool walkIn);
  void clearMember();
  void fillWarehouses();
  void reopenPicker();
  void reopenLines();
  bool hasLines() const;
  QString warehouseSn() const;

  QString docNo_;
  std::optional<members::GiftMember> member_;
};

QUI_FORM_INSTANCE(TF_Dhzp, F_Dhzp)
