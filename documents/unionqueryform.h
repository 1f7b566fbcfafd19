#pragma once
// The form of a query over two kinds of audited documents made with one party (进退货查询,
// 销售退货查询): the document frame's query tab (docs::QueryTab) over a UnionQueryKind's three
// views, with the commands both sides share — the kind filter of "数据过滤", the list's pop-up
// menu, the payment or receipt of one document, "高级查询", the contract — and a fresh start
// at each showing. A member declares its texts, data-module queries and rights in a
// UnionQueryFormKind and adds only what is its own: captions, its un-audit kinds and preview,
// its whole return and further commands.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "documents/columnrights.h"
#include "documents/unionquery.h"
#include "platform/ui/baseform.h"

class QAction;
class QMenu;
class QPushButton;
namespace qdb {
class QueryModel;
}

namespace docs {

class QueryTab;

// The export menu's two items of a view (list, lower list; no lower list: the list at once).
struct UnionExportItems {
  QString list{};
  QString lines{};
};

// The payment (receipt) of one document from the list.
struct UnionPayment {
  const QString* setting = nullptr;  // the setting that offers it
  QString settingCaption{};          // its check box in 系统设置: "启用单据付款功能"
  QString button{};                  // the command's name and caption ("btn_Fukuan", "采购付款")
  QString caption{};
  QString item{};             // the pop-up menu's item
  QString onlyInDocuments{};  // the refusal outside "单据表"
  QString notNeeded{};        // the note for a settled document
  QString dialog{};
};

// How both grids show a member's own columns over those of the union statements, which the
// frame shows alike for both sides: captions by column, hidden columns, money columns (with
// their sums), prices (money without a sum), quantities (with their sums) and the wide columns
// (130 pixels).
struct UnionGridLook {
  QList<std::pair<QString, QString>> captions{};
  QStringList hidden{}, money{}, prices{}, quantities{}, wide{};
};

struct UnionQueryFormKind {
  QString objectName{};  // "F_Jthcx"
  QString caption{};     // the window title
  QString listTitle{};   // the tab's title
  QString keyCaption{};  // the search field's caption
  UnionGridLook look{};
  const UnionQueryKind* query = nullptr;
  // The document list's party name column, shown after the number over the lines.
  QString partyNameColumn{};
  // The lines of one document (the lower list of "单据表").
  std::function<UnionStatement(const QString& docNo)> documentLines{};
  // Where each view is shown: the document list and its lines, the summary, the detail and
  // the summary's lower list (one goods' rows).
  qdb::QueryModel* documents = nullptr;
  qdb::QueryModel* lines = nullptr;
  qdb::QueryModel* summary = nullptr;
  qdb::QueryModel* detail = nullptr;
  qdb::QueryModel* goodsRows = nullptr;
  UnionExportItems documentsExport{}, summaryExport{};
  // The kind filter's item of the first kind: its name and text ("btnJhd", "进货单(&X)").
  QString firstKindName{};
  QString firstKindText{};
  // The first kind's type text and the column that marks one returned whole: its type shows
  // in red.
  QString firstTypeText{};
  QString returnedColumn{};
  // The rights: the module, each listed kind's un-audit right, the whole return's right,
  // whether printing needs the price right besides the cost right.
  QString rightsModule{};
  QList<int> unauditRights{};
  int returnRight = 0;
  bool printNeedsPrice = false;
  const ColumnRights* columnRights = nullptr;
  UnionPayment payment{};
  // "高级查询": the filter dialog and the callerForm it is opened under.
  QString filterDialog{};
  QString filterCaller{};
};

class UnionQueryForm : public qui::BaseForm {
  Q_OBJECT
 public:
  UnionQueryForm(UnionQueryFormKind kind, QWidget* parent = nullptr);

  // The shown view's query (F2, "查询(F2)").
  void search();
  // The kind filter of "数据过滤": "" every document, a kind's flag, "qk" owing documents.
  void setKindFilter(const QString& kind);
  // The lower list of the document view (the current document's lines) or of the summary
  // (the current goods' rows).
  void refreshLowerList();
  // The payment (receipt) dialog on the current document.
  void payDocument();
  // "高级查询": the filter dialog, then the query.
  void advancedSearch();
  // "查看合同(&Z)": the current document's contract.
  void viewContract();

  const UnionSearch& lastSearch() const { return search_; }

  QueryTab* tab;
  QPushButton* btn_Zdth;
  QPushButton* btn_Filter;
  QMenu* filterMenu;
  QAction* btnAllDJ;
  QAction* btnThd;
  QAction* btnRQk;
  QAction* btnRUnChk;
  QAction* btnRZdth;
  QAction* btnRSk;
  QAction* btnRHt;

 protected:
  // The payment's button (its name is the member's) and the kind filter's first item.
  QPushButton* paymentButton;
  QAction* firstKindAction;

  // Puts the commands in the member's order before the frame's own.
  void placeCommands(const QList<QPushButton*>& buttons);
  // Which documents take a payment, and whether one has nothing left to pay.
  virtual bool takesPayment(const QString&) const { return true; }
  virtual bool paymentSettled(const QString& number, double due, double paid, double discount) const = 0;
  // What the member resets at each showing, before the first query.
  virtual void startShowing() {}
  // The enabled state of the commands by the operator's rights and the settings.
  virtual void applyRights();
  // The member's view besides the three (a chart), searched in their place.
  virtual void searchOwnView(const UnionSearch&) {}
  // After the lower list was read again.
  virtual void lowerListRefreshed() {}

  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

  QString kindFilter_;
  // Of the advanced search; kept until the next one or the member's reset.
  QString warehouseSn_;
  QString operatorName_;
  QString classPrefix_;

 private:
  void applyColumnRights();
  void showView();
  UnionSearch currentSearch() const;

  UnionQueryFormKind kind_;
  UnionSearch search_;
};

}  // namespace docs
