#pragma once
// Member consumption statistics 会员消费统计 (TF_Posxs_Hy): the till tickets that carry a
// member, with their payment split and points and the chosen ticket's lines underneath
// (销售单据表), and the ledger rows posted under those tickets with gross profit and margin
// (销售商品汇总); searched by member, level and kind of ticket. The kind chosen under "数据过滤"
// holds until another is chosen, also across closing the form.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;

class TF_Posxs_Hy : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Posxs_Hy(QWidget* parent = nullptr);

  void runSearch();
  // The lines of the current ticket under the list.
  void showLines();
  void viewTicket();
  // "所有单据(&X)" (empty), "商品销售单(&Y)" ("XS"), "销售退货单(&Z)" ("XT"), then the search.
  void chooseKind(const QString& kind);

  QPushButton* btn_Ckdj;
  QPushButton* btn_Filter;
  QAction* itemAll;
  QAction* itemSales;
  QAction* itemReturns;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QLineEdit* thy;
  QComboBox* comHyjb;
  QTabWidget* cxPage;
  QWidget* cxTab1;
  qui::DataGrid* cxGrid1;  // Q_Hyxftj
  QWidget* lowerPanel;
  QLabel* lblMx;
  qui::DataGrid* cxGrid2;  // Q_Hyxftj1
  QWidget* cxTab2;
  qui::DataGrid* cxGrid3;  // Q_Hyxftj2

 protected:
  void formActivate() override;
  void formClose() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool ledgerShown() const;
  void enterTab();

  QString kind_;
};

QUI_FORM_INSTANCE(TF_Posxs_Hy, F_Posxs_Hy)
