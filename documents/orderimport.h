#pragma once
// Audited orders taken into the document being entered (a purchase order into a receipt, a
// sales order into a sale): the list the import offers, the copy of an order's lines into the
// entry, the mark the entry's save puts on the order (taken = 1) and its release when what took
// the order goes, and one dialog
// ("导入采购订单", "导入销售订单") over the kind. The member applies the order's header to its
// entry through the dialog's hooks.
#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "documents/documentkind.h"
#include "platform/ui/baseform.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb
namespace qui {
class DataGrid;
}

namespace docs {

// The dialog's widget names (objectName), kept by each kind for its forms' scripts and keys.
struct OrderImportNames {
  QString warehouse{};     // "comCk3"; only with a warehouse filter
  QString key{};           // "tKey3" / "tchkKey"
  QString from{};          // "tdate31" / "tdate11"
  QString to{};            // "tdate32" / "tdate12"
  QString periodMenu{};    // "btnMenu" / "btnMenu1"
  QString showTaken{};     // "chkShowTaken" / "chkDr"
  QString search{};        // "btnSearch" / "btnSearch1"
  QString list{};          // "cxGrid1"
  QString linesLabel{};    // "lblLines"
  QString lines{};         // "cxGrid11"
  QString ok{};            // "btnOK" / "btn_OK3"
  QString exportButton{};  // "btnExport" / "btn_Export"
  QString exit{};          // "btnExit" / "btn_Exit"
};

struct OrderImportKind {
  QString header{};  // "jxc_cgd"
  QString number{};  // "gl_djh"
  QString date{};    // "j_jhrq"
  QString status{};  // "j_status"
  QString taken{};   // "j_qk": 1 once taken into a document
  PartyKind party = PartyKind::Supplier;
  QString partyColumn{};  // "ghs_sn"
  QString due{};
  QString paid{};
  QString settleMode{};
  QString account{};
  QString note{};
  QString lines{};             // "jxc_cgsp"
  QString lineNumber{};        // "gl_djh"
  QString targetLines{};       // "jxc_jhsp"
  QString targetLineNumber{};  // "j_sn"
  // The target line column that keeps the order line it was copied from (that line's id2,
  // which the order's audit sets to its id).
  QString targetLineLink = QStringLiteral("id3");
  // The target's line columns with the expression each takes over the order line (written in
  // code); ":open" reads 1 while *openSwitch is on (goods received or issued apart, csSprk /
  // csSpck), else 0.
  QList<std::pair<QString, QString>> lineColumns{};
  const QString* openSwitch = nullptr;
  bool newestNumberFirst = true;  // else the newest entered first
  // The dialog: its caption, the list's and the lines' shown columns, the warehouse filter
  // (empty caption: none) and the key's caption.
  QString caption{};
  QList<std::pair<QString, QString>> listColumns{};
  QList<std::pair<QString, QString>> lineGridColumns{};
  QString warehouseCaption{};
  QString keyCaption{};
  OrderImportNames names{};
  // The caption before the selected order's label, and the list column shown in it after the
  // order's number: "单据的详细信息：" with the warehouse ck_name, "单据明细：" with kh_name.
  QString linesCaption = QStringLiteral("单据的详细信息：");
  QString linesLabelColumn = QStringLiteral("ck_name");
  // The refusal of an order already taken (listed with "显示已导入单据"); empty: a taken
  // order may be taken again.
  QString takenRefusal{};
};

// The import of the order kind's audited documents into the target kind's entry: the order's
// tables, number, date, status and party, its header's columns named by its prefix ("j" gives
// j_qk, j_yfje, j_sfje, j_jsfs, j_kmmc) and the target's line table; the member adds the line
// columns copied, the switch and the dialog's texts and names.
OrderImportKind orderImportKindOf(const DocumentKind& order, const DocumentKind& target);

struct OrderFilter {
  QString warehouseSn{};  // empty: every warehouse
  QString key{};          // number, party name, short code or number contains it
  QString from{};         // "yyyy-MM-dd"
  QString to{};
  bool showTaken = false;
};

// The audited orders of the filter.
void openOrderList(const OrderImportKind& kind, qdb::Query& list, const OrderFilter& filter);
void openOrderLines(const OrderImportKind& kind, qdb::Query& lines, const QString& orderNo);

// What the entry's header takes over from the order.
struct ImportedOrder {
  QString entryNo;  // empty: nothing was taken (the order is not audited, or refused)
  QString refusal;  // why nothing was taken, to be shown
  QString partySn, partyName, warehouseSn, handlerSn, account, note;
  double due = 0, paid = 0;
  int settleMode = 0;
};

// Replaces the operator's lines of the entry by the order's lines (in one transaction). The
// caller has left a number other operators hold.
ImportedOrder importOrderInto(const OrderImportKind& kind, const QString& orderNo, const QString& entryNo);

// Called by the entry's save, inside its transaction.
void markOrderTaken(const OrderImportKind& kind, const QString& orderNo);
// The orders whose lines the target document's lines keep; only its line `lineId` when not 0.
QStringList ordersKeptBy(const OrderImportKind& kind, const QString& targetNo, qint64 lineId = 0);
// Each of the orders that no line of the target's table keeps any more is taken no more: called
// inside the transaction that deleted the lines that took them.
void releaseOrdersLeft(const OrderImportKind& kind, const QStringList& orders);
// The pending tab's linesGoing hook of a kind that takes orders of this kind: the orders the
// lines going took, released once they went.
std::function<std::function<void()>(const QString& docNo, qint64 lineId)> releasingTakenOrders(
    const OrderImportKind& kind);

class DocumentForm;

// The number the entry on the form takes the order's lines under: one other operators hold is
// left first, and the form shows the number it now has.
QString entryNumberOf(DocumentForm& form);
// The order's header into the entry's: the order is remembered for the save (importOrderDjh),
// its party, settlement, warehouse and handler (by key: none chosen when the box lacks it),
// account, due and paid as the order holds them (not computed again from the lines) and its
// note; the entry's line commands show.
void applyOrderHeader(DocumentForm& form, const QString& orderNo, const ImportedOrder& order);

class OrderImportDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  // The orders and their lines show in the data module's queries of these models.
  OrderImportDialog(const OrderImportKind& kind, qdb::QueryModel& list, qdb::QueryModel& lines,
                    QWidget* parent = nullptr);

  void search();       // "查询(F2)"
  void showLines();    // lines of the selected order
  void importOrder();  // "确定", double-click

  // The number the entry's lines go under (a number other operators hold left first).
  std::function<QString()> entryNumber;
  // The order's header into the entry; the order's number is handed too.
  std::function<void(const QString& orderNo, const ImportedOrder& order)> apply;

  QComboBox* comCk3 = nullptr;  // only with a warehouse filter
  QLineEdit* tKey3;
  QDateEdit* tdate31;
  QDateEdit* tdate32;
  QToolButton* btnMenu;
  QCheckBox* chkShowTaken;
  QPushButton* btnSearch;
  qui::DataGrid* cxGrid1;
  QLabel* lblLines;
  qui::DataGrid* cxGrid11;
  QPushButton* btnOK;
  QPushButton* btnExport;
  QPushButton* btnExit;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;
  // The member's formats of the two grids after they are opened.
  virtual void formatLists() {}

 private:
  QString selectedOrder() const;

  const OrderImportKind& kind_;
  qdb::Query& list_;
  qdb::Query& lines_;
};

}  // namespace docs
