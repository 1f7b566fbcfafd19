#pragma once
// The waybill list (快递单打印): the courier waybills of a sending period, of one company or of
// all, whose number, receiver, sender, telephones or addresses hold the search text; as single
// waybills ("单据表") or summed per company and receiving unit ("汇总表"). Waybills are added,
// changed and deleted here, previewed on their company's layout ("查看单据", printed from the
// preview), exported, and the companies with their layouts kept ("表单设计").
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QRadioButton;

class TF_Kdddy : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Kdddy(QWidget* parent = nullptr);

  void btnSearch2Click();
  void btn_AddClick();
  void btn_ModiClick();
  void btn_DeleClick();
  void btn_Chakan2Click();
  void btn_BdsjClick();

  QLineEdit* tkey;
  qui::PeriodPicker period;
  QComboBox* comKdgs;
  QRadioButton* rDjb;
  QRadioButton* rHzb;
  qui::DataGrid* cxGridKd;
  qui::DataGrid* cxGridHz;
  QPushButton* btn_Add;
  QPushButton* btn_Modi;
  QPushButton* btn_Dele;
  QPushButton* btn_Chakan2;
  QPushButton* btn_Bdsj;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  // The list of single waybills is checked and shows rows.
  bool waybillsShown() const;
  void showKind();
  void fillCompanies();
};

QUI_FORM_INSTANCE(TF_Kdddy, F_Kdddy)
