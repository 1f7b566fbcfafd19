#pragma once
// The sales query "销售退货查询": the audited sales (exchanges among them) and customer returns
// of a period as documents, per goods and line by line from the movement ledger, and per day
// as a chart; the place where they are un-audited (one or all listed), received one by one,
// returned whole, given a waybill, viewed, printed and exported. It is the query tab of the
// document frame (docs::QueryTab) with the sales statements (sales/xsdjcxqueries), the
// engine's un-audit routines of the three kinds and the chart page (sales/xsdjcxchart).
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "sales/xsdjcxqueries.h"

class QAction;
class QMenu;
class QPushButton;
class SalesChartPage;
namespace docs {
class QueryTab;
}

class TF_Xsdjcx : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Xsdjcx(QWidget* parent = nullptr);

  // The shown view's query (F2, "查询(F2)").
  void search();
  // The kind filter of "数据过滤": "" every document, "xs", "xt", "qk" owing documents; it
  // stays while the program runs.
  void setKindFilter(const QString& kind);
  // The lower list of the document view (the current document's lines) or of the summary
  // (the current goods' rows).
  void refreshLowerList();
  // "整单退货": hands the sale to the customer return form.
  void returnWhole();
  // "销售收款": the receipt dialog on the current document.
  void receiveDocument();
  // "高级查询": the filter dialog, then the query.
  void advancedSearch();
  // "查看合同(&Z)": the current sale's contract.
  void viewContract();
  // "打快递单": the waybill dialog for the document the commands work on.
  void printWaybill();

  docs::QueryTab* tab;
  SalesChartPage* chartPage;
  QPushButton* btn_Zdth;
  QPushButton* btn_Shoukuan;
  QPushButton* btn_Kddy;
  QPushButton* btn_Filter;
  QMenu* filterMenu;
  QAction* btnAllDJ;
  QAction* btnXsd;
  QAction* btnThd;
  QAction* btnRQk;
  QAction* btnRUnChk;
  QAction* btnRZdth;
  QAction* btnRSk;
  QAction* btnRHt;

  const xsdjcx::Search& lastSearch() const { return search_; }

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyRights();
  void applyColumnRights();
  void showView();
  xsdjcx::Search currentSearch() const;

  xsdjcx::Search search_;
  // Of the advanced search; cleared at each showing.
  QString warehouseSn_;
  QString operatorName_;
  QString classPrefix_;
  bool freshShow_ = false;
};

QUI_FORM_INSTANCE(TF_Xsdjcx, F_Xsdjcx)
