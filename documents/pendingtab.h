#pragma once
// The pending tab of a document form: the search (with the party chooser of kinds made with
// a supplier or customer), the list of pending documents with the lines of the selected one,
// and its commands. One mechanism serves every kind: the frame builds the tab, the member
// binds it with its PendingTabSetup (what it lists and recomputes, its menus) and the hooks of
// its own rules. Every command that writes runs in one transaction.
#include <QList>
#include <QWidget>
#include <functional>

#include "coreui/listprint.h"

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace qdb {
class Query;
}
namespace qui {
class Caller;
class DataGrid;
}  // namespace qui

namespace queries {
class PartyPicker;
}

namespace docs {

class DocumentForm;
class DocumentService;
struct DocumentKind;

// What the pending list is searched by.
struct PendingSearch {
  QString documentKey;      // number, warehouse or note contains it; empty: every document
  QString partyKey;         // the party's name, short code or key contains it; empty: every party
  bool descending = false;  // "倒序": newest first
};

// The commands a menu item of the list or the line grid runs; each is enabled like its button.
enum class PendingCommand { Audit, View, Delete, ChangeDate, Print, Export, AddLine, ModifyLine, DeleteLine };

struct PendingMenuItem {
  QString name;  // objectName of the action
  QString caption;
  PendingCommand command;
};

// The recompute of a document from its lines: the header's due (and paid) from the sum of
// lineTotal; with the settlement column "1" and the kind's switch on, the paid stays. No due
// column: nothing is recomputed. A kind's own is pendingAmountsOf(kind).
struct PendingAmounts {
  QString due;
  QString paid;
  QString settleMode;
  QString lineTotal;
  const QString* keepsPaidSwitch = nullptr;  // csCgje, csXsje
  bool dueSkipsPriceDifference = false;      // the due leaves goods "00000000" out
  // The paid amount of the lines' sum for the document's party, as DueAmount::paidOfDue; null:
  // the sum whole.
  double (*paidOfDue)(const QString& partySn, double due) = nullptr;
};

// A kind's pending tab as data beyond its DocumentKind. What is left empty is the kind's own,
// taken from its declaration for each document listed (a tab may list several kinds).
struct PendingTabSetup {
  // The list's columns over the header a, party b, warehouse c (jxc_ckxx) and handler d
  // (jxc_user); empty: a.*, the party's name, ck_name and u_name.
  QString listColumns;
  QString extraListColumns;  // appended to the default columns (", … as wfje")
  // Joins of the list after the header's ("left join jxc_goods g on g.g_sn = a.g_sn").
  QString listJoins;
  // What else a pending header a must be to be listed ("ifnull(a.ls_dhbz, 0) = 0"); empty:
  // every header of status 0.
  QString listCondition;
  // The columns the search key is looked for in; empty: the number, the warehouse's name and
  // key and the note.
  QStringList searchColumns;
  // The list's order clause ("a.gl_djh"); empty: by date and number with the party search, else
  // the newest first.
  QString listOrder;
  // The columns the list shows, with their captions; empty: the member captions the grid.
  QList<std::pair<QString, QString>> shownColumns;
  // The party box, its chooser and the date order lead the search; without them the list is
  // the newest document first.
  bool partySearch = true;
  // The lines' select list over the line s and the goods g; empty: kindLineColumns. A tab
  // listing several kinds may give each kind's own instead (lineColumnsFor).
  QString lineColumns;
  std::function<QString(const DocumentKind&)> lineColumnsFor;
  // The caption before the search field; empty: "请输入单据相关信息进行查询：".
  QString searchCaption;
  // The alias of the price after discount, computed from the kind's price and discount, that
  // kindLineColumns shows after the discount ("dj"); empty: none.
  QString discountedPrice;
  // Under the list: the caption, the label's name and the column it shows; empty: the
  // party's name ("供货商：" / "客户名称：", ghsname) for kinds with a party, else the number
  // ("单据编号：", LabelDjh).
  QString labelCaption;
  QString labelName;
  QString labelColumn;
  PendingAmounts amounts;  // empty due: pendingAmountsOf the document's kind
  // The line column the line dialog is handed in passDjh (passKey is the kind's tag + "sh",
  // openMode its tag + "_modish" while the picker or dialog works on the selected document).
  QString lineKey = QStringLiteral("g_sn");
  // The line dialog of the line at the row (of Q_Shsp); unset: the kind's.
  std::function<QString(const qdb::Query& lines, int row)> lineDialogFor;
  // Auditing one: through this confirmation dialog, else after this question.
  QString checkDialog;
  QString auditQuestion;
  QList<PendingMenuItem> listMenu = defaultListMenu();
  QList<PendingMenuItem> lineMenu = defaultLineMenu();
  // The explanation beside the commands ("说明：…"); empty: the one every kind shares, of
  // "单据" in general.
  QString explanation;
  // The list print (btn_Prin): the total lines under the list; none: the row "合计".
  QList<coreui::ListTotalLine> listTotals;
  // Its columns, in this order; empty: the list's shown columns.
  QStringList printedColumns;
  // A layout of report/ over the list's rows in place of the grid's list (the goods issue's
  // "待审核出库单"); empty: the grid's list.
  QString listLayout;

  static QList<PendingMenuItem> defaultListMenu();
  static QList<PendingMenuItem> defaultLineMenu();
};

// The member's own rules on its pending documents.
struct PendingHooks {
  // The header edit; returns the number the document ends under, empty when nothing was saved.
  std::function<QString(const QString& docNo)> editHeader;
  // Previews the saved document.
  std::function<void(const QString& docNo)> view;
  // Inside the deletion's transaction, before the document goes (by "删除单据" or with its
  // last line): what the document held is released (a contract, a receipt returned whole).
  std::function<void(const QString& docNo)> release;
  // Inside the transaction of a deletion (the document, or its line lineId; 0: every line),
  // before the lines go: what they hold, and the step that releases it once they went (an order
  // they took, when no other line keeps it).
  std::function<std::function<void()>(const QString& docNo, qint64 lineId)> linesGoing;
  // Audits one document (its number and date) without a dialog; default: the service's
  // audit. A refusal is a PostingRefused or a message the hook showed.
  std::function<void(const QString& docNo, const QString& date)> audit;
  // After each search (columns, buttons that follow parameters).
  std::function<void()> listed;
  // "打印" of the list, in place of the list print of the setup.
  std::function<void()> print;
  // Inside the transaction of a line added, changed or deleted, when the document stays:
  // what the header takes from its lines beside the due (a bundle's unit cost).
  std::function<void(const QString& docNo)> linesChanged;
};

// A kind the tab lists, by its service, with its caption (the list's "单据类型" when the tab
// lists several kinds).
struct PendingKind {
  QString caption;
  DocumentService* service;
};

// "说明：" of the pending tab for documents called `noun` ("库存调拨单"; "单据" for every kind).
QString pendingExplanation(const QString& noun);

// The select list of a purchase-style line grid: number, goods and the kind's amount columns.
QString goodsLineColumns(const DocumentKind& kind, const QString& amountColumns);
// The select list of a kind's line grids over its declared line columns, in the order the
// grids show them (price, discount, the price after discount under `discountedPrice` when
// given, quantity, amount, tax rate, tax price, tax, total, note); every line column with the
// goods' name, unit, specification, colour and short code for a kind that declares none.
QString kindLineColumns(const DocumentKind& kind, const QString& discountedPrice = {});
// The recompute of a pending document of the kind: its due box's columns and line total
// (entryshape.h); nothing for a kind without a due column.
PendingAmounts pendingAmountsOf(const DocumentKind& kind);
// Opens the lines of the document (every operator's, or only the current operator's) with the
// select list over the line s and the goods g, by line id.
void openDocumentLines(qdb::Query& lines, const DocumentKind& kind, const QString& columns, const QString& docNo,
                       bool operatorsOwn = false);

class PendingTab : public QWidget {
  Q_OBJECT
 public:
  explicit PendingTab(const QString& listTitle, QWidget* parent = nullptr);
  ~PendingTab() override;

  // Runs the tab for the form's kinds with the member's setup and hooks.
  void bind(DocumentForm& form, PendingTabSetup setup, PendingHooks hooks);
  // Runs the tab for these kinds, the first kind first, opening dialogs for `dialogs`. Each
  // document is listed, opened, changed, deleted and audited through the service whose kind's
  // prefix its number bears; several kinds are listed in one list with the kind shown.
  void bind(qui::Caller& dialogs, QList<PendingKind> kinds, PendingTabSetup setup, PendingHooks hooks);
  bool isBound() const { return caller_ != nullptr; }
  // The member's hooks, to change after the tab was bound (a frame that binds its own tabs).
  PendingHooks& hooks() { return hooks_; }
  // The audit and delete commands by the first kind's rights, the date change by the
  // operator's, the list print by what the kind's list print needs; on each showing of the form.
  void applyRights();

  void runSearch();  // "查询(F2)"
  // The lines of the selected document and the buttons that follow them (setShspList).
  void showSelectedLines();
  // The document of the list's current row, else empty; a column of that row.
  QString selectedNumber() const;
  QString selectedValue(const QString& column) const;
  void addGoods();        // "新增商品"
  void modifyLine();      // "修改商品"
  void deleteLine();      // "删除商品"
  void deleteDocument();  // "删除单据"
  void auditSelected();   // "单据审核(&W)"
  void auditAll();        // "审核全部"
  void editHeader();      // "更改日期"
  void viewSelected();    // "查看单据"
  // Recomputes the selected document from its lines and reopens the list on it.
  void updateCheckShdjYfje();
  // The keys of the party chooser while it is shown.
  bool handleKey(QKeyEvent* event);

  // Shows the named picker or line dialog with the selected document as its target.
  void showForSelected(const QString& formName);
  // Adds a command of the member's own to the command row, before "导出", "打印" and "退出".
  QPushButton* addCommand(const QString& name, const QString& caption);
  // Adds a command of the member's own that adds lines to the selected document ("添加赠品"):
  // beside "新增商品", enabled as it is (a selected document, the kind's right to add goods).
  QPushButton* addLineCommand(const QString& name, const QString& caption);
  // Adds "查看合同": the contract of the selected document (its ht_sn) in the contract viewer
  // TF_Htgl_Chakan, where one is registered; shown while contracts are on (csHt, looked at on
  // every search). openParam reads `openParamAfter` once the viewer closed.
  QPushButton* addContractCommand(const QString& name, const QString& openParamAfter);
  // The menu item of a command in the list's or the line grid's menu, else nullptr.
  QAction* menuAction(PendingCommand command) const;

  QLineEdit* tGhsName = nullptr;  // the party typed; made by bind for kinds with a party
  QToolButton* btnSearchGhs = nullptr;
  QComboBox* comSort = nullptr;  // "顺序" / "倒序"
  queries::PartyPicker* partyPanel = nullptr;
  QLineEdit* tchkKey;
  QPushButton* btnSearch;
  qui::DataGrid* cxGrid21;  // pending documents
  QLabel* LabelDjhCaption;
  QLabel* LabelDjh;         // the number, or what the member names (ghsname, LabelCk)
  qui::DataGrid* cxGrid22;  // lines of the selected one
  QPushButton* btnAdd;
  QPushButton* btnTab2Modi;
  QPushButton* btnDele;
  QPushButton* btn_Chakan2;
  QPushButton* btn_Dele2;
  QPushButton* btn_Check;
  QPushButton* btn_Date;
  QPushButton* btn_Export2;
  QPushButton* btn_Prin;
  QPushButton* btn_Exit2;
  QLabel* lblExplanation;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildPartySearch();
  void buildMenus();
  void refreshMenus();
  void openList();
  // One kind's part of the list: its select with the search's conditions.
  QString listSelect(const DocumentKind& kind, int index, const PendingSearch& search, QVariantMap& params) const;
  // The columns the list shows with their captions; empty: the member captions the grid.
  QList<std::pair<QString, QString>> shownColumns() const;
  QString listDateColumn() const;
  DocumentService& serviceFor(const QString& docNo) const;
  const DocumentKind& kindOf(const QString& docNo) const;
  void reopenOn(const QString& docNo);
  void recompute(const QString& docNo);
  // The setup's line columns and recompute, else the kind's own.
  QString lineColumnsOf(const DocumentKind& kind) const;
  PendingAmounts amountsOf(const DocumentKind& kind) const;
  PendingSearch currentSearch() const;
  int selectedRow() const;
  void runCommand(PendingCommand command);
  bool commandEnabled(PendingCommand command) const;
  void auditOne(const QString& docNo, const QString& date);
  // True unless the kind's stocktaking guard refuses the audit, after showing why.
  bool stocktakeAllows(const QString& docNo, const QString& date) const;
  // The guard and the member's audit; a refusal is shown.
  void auditShowingRefusal(const QString& docNo, const QString& date);
  // Hands the selected document to the picker or line dialog, and takes it back after.
  void printList();

  QString listTitle_;
  QLabel* searchCaption_ = nullptr;
  QHBoxLayout* searchRow_ = nullptr;
  QHBoxLayout* commandRow_ = nullptr;
  QHBoxLayout* linesRow_ = nullptr;
  QPushButton* contractCommand_ = nullptr;
  QList<QPushButton*> lineCommands_;  // enabled as btnAdd
  QList<std::pair<QAction*, PendingCommand>> menu_;
  qui::Caller* caller_ = nullptr;
  QList<PendingKind> kinds_;
  const DocumentKind* kind_ = nullptr;  // the first kind
  PendingTabSetup setup_;
  PendingHooks hooks_;
};

}  // namespace docs
