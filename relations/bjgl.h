#pragma once
// 报价管理 (TF_Bjgl), a member of the query frame with two tabs, one per quotation side
// (relations/quotationside): the quotations of a period found by party and goods, each tab with
// its own period, party picker, goods filter and grid. The commands act on the tab shown:
// "增加报价" opens the side's batch entry, "修改" the price dialog TF_Bjgl_Modi, "删除单据"
// deletes the current quotation; "高级查询" (customer tab) runs TF_Bjgl_Cx for one search.
// The supplier tab is shown only to an operator who may see cost prices.
#include <QList>

#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QMenu;
class QTabWidget;

namespace relations {
struct QuotationSide;
}

class TF_Bjgl : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Bjgl(QWidget* parent = nullptr);

  // One tab's parts.
  struct Tab {
    const relations::QuotationSide* side;
    QWidget* page;
    qui::PeriodPicker period;
    QLineEdit* partyBox;
    queries::PartyPicker* picker;
    QLineEdit* goodsBox;
    QPushButton* btnSearch;
    qui::DataGrid* grid;
    QMenu* popup;
  };
  void runSearch(Tab& tab);
  Tab& shownTab();

  QPushButton* btnAdd;
  QPushButton* btnModi;
  QPushButton* btnDele;
  QPushButton* btnCx;
  QTabWidget* cxPage;
  Tab customers{};
  Tab suppliers{};

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void buildTab(Tab& tab, const relations::QuotationSide& side, const QStringList& names);
  void resetTab(Tab& tab);
  void tabShown(int index);
  void add();
  void modify();
  void deleteQuotation();
  void advancedSearch();
  void print();

  QString pendingStaff_;
  QString pendingGoods_;
};

QUI_FORM_INSTANCE(TF_Bjgl, F_Bjgl)
