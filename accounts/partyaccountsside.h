#pragma once
// The two sides of the accounts forms: what the shop owes its suppliers (receipts "CJ" and
// purchase returns "CT") and what its customers owe it (sales "XS" and customer returns
// "XT"). One descriptor per side holds every table, column, text, right, layout and data-module
// query that differs; the documents tab, the party panel and the statements of
// accounts/partyaccounts serve both, and each side's form adds its own tabs.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "queries/viewprint.h"

class TF_DataModule;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb
namespace qui {
class DataGrid;
}

namespace accounts {

// An audited document header table as the documents tab reads it: "select <number> djh,
// <date> rq, <columns>_yfje ..." with status <columns>_status = 1.
struct AccountDocuments {
  QString table;    // "jxc_jhd"
  QString number;   // "j_sn"
  QString date;     // "j_jhrq"
  QString columns;  // the money columns' prefix: "j" gives j_yfje, j_sfje, j_hkje, j_note …
  QString prefix;   // the document number's: "CJ"
  QString payType;  // the row's payment type: "进货支付"
};

struct PartyAccountsSide {
  QString caption;       // "往来账务(供货商)"
  QString documentsTab;  // "供货商所有单据"
  QString partyWord;     // "供货商" / "客户"
  // The party: its table, its columns' prefix ("ghs" gives ghs_sn, ghs_name, ghs_jm) and
  // its receivable or payable kind in jxc_ysyfk (k_type).
  QString partyTable;
  QString partyPrefix;
  QString ledgerKind;
  // The hand-over of the party chosen last (curGhsSn / passCustomerSn).
  QString* chosenParty;
  // Texts of the party box that name no party ("全部客户", "当前客户"); the first is what
  // "查询全部…" writes into the box; none: the panel has no such box.
  QStringList noPartyTexts;
  QString allPartiesCaption;  // "查询全部客户"
  // Object names of the party box, its panel and the panel's buttons.
  QString boxName, panelName, panelGridName, panelOkName, panelExitName;
  void (*openPartyList)();
  void (*openPartyListMatching)(const QString& text);
  qdb::Query TF_DataModule::*partyList;
  qdb::QueryModel TF_DataModule::*partyListModel;

  AccountDocuments documents;  // receipts / sales
  AccountDocuments returns;    // purchase returns / customer returns
  // The select list of a document's ledger lines (jxc_goodslist), shown in entry order.
  QString lineColumns;
  // Captions that differ from the shared ones, by column.
  QList<QPair<QString, QString>> captions;
  // The line table whose quantities the freight summary sums per document.
  QString lineTable, lineNumber, lineQuantity;  // "jxc_jhsp", "j_sn", "jh_sl"
  QString payTypeColumn;                        // "zflx" / "fktype"
  QString payTypeCaption;                       // "支付类型" / "付款类型"
  // Captions of the due, paid and paid-later columns.
  QString dueCaption, paidCaption, laterCaption;
  // The filter menu's items after the first (documents, returns, owing, discounted): the
  // button's menu and the grid's right-click submenu.
  QString allFilter;
  QStringList buttonFilters, menuFilters;

  // Payment or receipt against one document.
  QString payCaption;     // "采购付款"
  QString payMenu;        // "单据付款(&Y)"
  QString payRefusal;     // "付款只能在单据表进行！"
  QString paymentDialog;  // "TF_Yfkgl_Fk"
  const QString* paymentsOn;
  QString priceKind;  // canShowPrice's: "cj" / "xs"
  // The right that shows the documents' amounts (canSeeCost / canSeePrice), the column
  // rights of a document's lines, and whether printing needs both the cost and the price right.
  const bool* amountRight;
  void (*applyLineRights)(qui::DataGrid* lines);
  bool printNeedsBothRights;

  QString statementLayout;  // "ghsdzd.fr3"
  QString statementTitle;   // "供货商对账单"
  QString expenseLayout;    // "ghsxftjb.fr3"
  queries::DocumentView view;

  // The data-module queries of the documents tab.
  qdb::Query TF_DataModule::*documentList;
  qdb::QueryModel TF_DataModule::*documentListModel;
  qdb::Query TF_DataModule::*documentLines;
  qdb::QueryModel TF_DataModule::*documentLinesModel;
  qdb::Query TF_DataModule::*expenses;
  qdb::QueryModel TF_DataModule::*expensesModel;

  QString partySn() const { return partyPrefix + QStringLiteral("_sn"); }
  QString partyName() const { return partyPrefix + QStringLiteral("_name"); }
  QString partyCode() const { return partyPrefix + QStringLiteral("_jm"); }
  // The party box's text names no party: empty or one of the texts that stand for all.
  bool namesNoParty(const QString& text) const { return text.isEmpty() || noPartyTexts.contains(text); }
};

const PartyAccountsSide& supplierAccountsSide();
const PartyAccountsSide& customerAccountsSide();

}  // namespace accounts
