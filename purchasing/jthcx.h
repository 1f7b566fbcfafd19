#pragma once
// The purchase query "进退货查询": the audited purchase receipts and returns of a period as
// documents, per goods and line by line from the movement ledger; the place where purchase
// documents are un-audited (one or all listed), paid one by one, returned whole, viewed and
// printed. It is the query tab of the document frame (docs::QueryTab) with the purchase
// statements (purchasing/jthcxqueries) and the purchase un-audit routines.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "purchasing/jthcxqueries.h"

class QAction;
class QMenu;
class QPushButton;
namespace docs {
class QueryTab;
}

class TF_Jthcx : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Jthcx(QWidget* parent = nullptr);

  // The shown view's query (F2, "查询(F2)").
  void search();
  // The kind filter of "数据过滤": "" every document, "cj", "ct", "qk" owing documents.
  void setKindFilter(const QString& kind);
  // The lower list of the document view (the current document's lines) or of the summary
  // (the current goods' rows).
  void refreshLowerList();
  // "整单退货": hands the receipt to the purchase return form.
  void returnWhole();
  // "采购付款": the payment dialog on the current document.
  void payDocument();
  // "高级查询" (the tab's btn_Cx): the filter dialog, then the query.
  void advancedSearch();
  // "查看合同(&Z)": the current receipt's contract.
  void viewContract();
  // The number the commands work on: the current document ("单据表"), the summary's lower
  // list's row ("汇总表") or the detail row ("明细表").
  QString commandNumber() const;

  docs::QueryTab* tab;
  QPushButton* btn_Zdth;
  QPushButton* btn_Fukuan;
  QPushButton* btn_Filter;
  QMenu* filterMenu;
  QAction* btnAllDJ;
  QAction* btnJhd;
  QAction* btnThd;
  QAction* btnRQk;
  QAction* btnRUnChk;
  QAction* btnRZdth;
  QAction* btnRSk;
  QAction* btnRHt;
  QAction* btnRTh;

  const jthcx::Search& lastSearch() const { return search_; }

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyRights();
  void applyColumnRights();
  void showDiscountOnDocumentLines();
  void showView();
  jthcx::Search currentSearch() const;

  jthcx::Search search_;
  QString kind_;
  // Of the advanced search; kept until the next one.
  QString warehouseSn_;
  QString operatorName_;
  QString classPrefix_;
  bool freshShow_ = false;
};

QUI_FORM_INSTANCE(TF_Jthcx, F_Jthcx)
