#pragma once
// The supplier accounts "往来账务(供货商)": the accounts frame on the supplier side (documents
// tab: receipts and purchase returns, payment through TF_Yfkgl_Fk) with two tabs of its own:
// the supply history per goods or line by line, and how a supplier's goods sold.
#include "accounts/partyaccounts.h"
#include "platform/ui/forminstance.h"

class TF_WlzwGhs : public TF_PartyAccounts {
  Q_OBJECT
 public:
  explicit TF_WlzwGhs(QWidget* parent = nullptr);

  void searchSupply();
  void searchSupplierSales();
  // "高级查询" of the second and third tabs.
  void advancedSearch();

  // Second tab.
  QLineEdit* tGhs2;
  QDateEdit* tdate3;
  QDateEdit* tdate4;
  QRadioButton* rHzb2;
  QRadioButton* rLsb2;
  QPushButton* btnSearch11;
  QPushButton* btnGjcx2;
  QPushButton* btn_Export2;
  QPushButton* btn_Prin2;
  QStackedWidget* secondStack;
  qui::DataGrid* cxGridGh;
  qui::DataGrid* cxGridGhLs;
  // Third tab.
  QLineEdit* tGhs3;
  QDateEdit* tdate5;
  QDateEdit* tdate6;
  QRadioButton* rHzb3;
  QRadioButton* rLsb3;
  QPushButton* btnSearch3;
  QPushButton* btnGjcx3;
  QPushButton* btn_Export3;
  QPushButton* btn_Prin3;
  QStackedWidget* thirdStack;
  qui::DataGrid* cxGridXs;
  qui::DataGrid* cxGridXsLs;

  const QString& goodsKey() const { return goodsKey_; }

 protected:
  void resetMemberTabs() override;
  void enterMemberTab(int index) override;
  void applyMemberRights() override;
  QList<qdb::Query*> memberQueries() const override;

 private:
  QWidget* buildSecondTab();
  QWidget* buildThirdTab();

  QString goodsKey_;  // of the advanced search; kept until the next one or the third tab
};

QUI_FORM_INSTANCE(TF_WlzwGhs, F_WlzwGhs)
