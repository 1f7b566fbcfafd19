#pragma once
// What a kind's entry tab shows beyond the shared header, as data the frame reads: the
// amount-due box with its total and the paid box it starts, the header extras (settlement,
// source number, invoice, freight, direct stock, contract), and the data-module queries the
// form closes with it.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

#include "documents/columnrights.h"

class TF_DataModule;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

namespace docs {

// The due box "tyfje" (read-only) before the paid box, holding the sum of the operator's
// line totals under the number being entered. A pending document's due and paid follow its
// lines the same way when they change on the pending tab.
struct DueAmount {
  QString caption;                       // "应付金额：" / "应收金额："; empty: the kind has no due box
  QString totalColumn;                   // the line column summed: "jh_zje"
  bool skipPriceDifference = false;      // the price-difference goods "00000000" left out
  const QString* paidFollows = nullptr;  // csCgje / csXsje: while "0" the paid box takes the due
  // What the paid box takes of the due (as the form shows it) for the party while it follows
  // the due; null: the due whole. A customer return pays back only what the customer does not
  // owe.
  double (*paidOfDue)(const QString& partySn, double due) = nullptr;
  ColumnNeeds needs{};  // what showing the due and paid boxes takes
  // The header columns the save writes the due and paid amounts into (by the kind's amount
  // sign), unless the member's request sets them itself: "ls_yfje", "ls_sfje".
  QString dueColumn{};
  QString paidColumn{};
  // The header's settlement column ("j_jsfs"): a pending document settled "1" (the rest booked
  // as owed) keeps its paid amount when its lines change, while paidFollows is on.
  QString settleColumn{};
};

// The object names of a wizard tab's controls (tests and the operator's scripts find them by
// name); suffixed() names every control after the same base with a suffix.
struct WizardNames {
  QString warehouse, date, goods, goodsButton, quantity;
  // The header goods' labels: name, specification, unit, colour, stock, unit cost, value.
  QString goodsName, goodsSpec, goodsUnit, goodsColour, stock, cost, total;
  QString lines, add, modify, remove, print, handler, note, next, exitLines;
  QString result, previous, save, exitResult;
  QString linesStep, resultStep;
  // The goods panel of the header goods: its key field, list and buttons.
  QString goodsPanel, goodsKey, goodsList, goodsTake, goodsClose;

  static WizardNames suffixed(const QString& suffix) {
    WizardNames n;
    for (auto [field, base] : std::initializer_list<std::pair<QString WizardNames::*, const char*>>{
             {&WizardNames::warehouse, "comCk"},
             {&WizardNames::date, "date"},
             {&WizardNames::goods, "tsp"},
             {&WizardNames::goodsButton, "btnGoodsSele"},
             {&WizardNames::quantity, "tsl"},
             {&WizardNames::goodsName, "g_name"},
             {&WizardNames::goodsSpec, "gg_name"},
             {&WizardNames::goodsUnit, "dw_name"},
             {&WizardNames::goodsColour, "color_name"},
             {&WizardNames::stock, "kc_sl"},
             {&WizardNames::cost, "kc_cbj"},
             {&WizardNames::total, "zje"},
             {&WizardNames::lines, "cxGridLines"},
             {&WizardNames::add, "btnAdd"},
             {&WizardNames::modify, "btnModi"},
             {&WizardNames::remove, "btnDel"},
             {&WizardNames::print, "btnPrin"},
             {&WizardNames::handler, "comUser"},
             {&WizardNames::note, "tnote"},
             {&WizardNames::next, "btnNext"},
             {&WizardNames::exitLines, "btnExit2"},
             {&WizardNames::result, "cxGridResult"},
             {&WizardNames::previous, "btnPrev"},
             {&WizardNames::save, "btnOk"},
             {&WizardNames::exitResult, "btnExit3"},
             {&WizardNames::linesStep, "RzPanel_2"},
             {&WizardNames::resultStep, "RzPanel_3"},
             {&WizardNames::goodsPanel, "RzPanel_Goods"},
             {&WizardNames::goodsKey, "tGoods"},
             {&WizardNames::goodsList, "cxGridGoodsView"},
             {&WizardNames::goodsTake, "btnGoodsOk"},
             {&WizardNames::goodsClose, "btnGoodsExit"}})
      n.*field = QString::fromLatin1(base) + suffix;
    return n;
  }
};

// A kind entered on a wizard tab (a split, a bundle): one header goods with its quantity and
// unit cost beside the lines, each line with its own warehouse; the first step takes the lines,
// the second shows what leaves the stock and what comes in, and saves. A header goods that
// leaves (a split) is chosen among the goods in stock in the warehouse, at its cost there, and
// no more of it than the stock; one that comes in (a bundle) is any goods, and its unit cost is
// proposed from the lines: their value over its quantity. Empty goodsCaption: the kind is
// entered on the entry tab.
struct WizardSteps {
  QString word;                                  // "拆分": the documents' word in the texts
  QString hint;                                  // the fixed text beside the title
  QString goodsCaption;                          // "被拆商品编号："
  QString goodsNameCaption;                      // "被拆商品名称："
  QString goodsGroupCaption;                     // "被拆分的商品信息"
  QString goodsColumn = QStringLiteral("g_sn");  // the header's goods, quantity and unit cost columns
  QString quantityColumn;                        // "cf_sl"
  QString costColumn;                            // "cf_cbj"
  bool goodsLeaves = true;                       // the header goods leaves and the lines come in; false: the reverse
  QString linesCaption;                          // over the first step's lines: "拆分成的商品"
  QString lineNameCaption;                       // the lines' goods name: "拆分成商品的名称"
  QString noGoods;                               // refusal of the next step without the header goods
  WizardNames names;
  // The entry's lines (the line dialogs edit their current row); null: the tab's own query.
  qdb::Query TF_DataModule::*lines = nullptr;
  qdb::QueryModel TF_DataModule::*linesModel = nullptr;
};

// A header field of the extras, with the control the frame names after it: the settlement
// "comJsfs", the source number "tsn2", the invoice number "tfpno" and amount "tfpje", the
// freight "tyf", packing "tbzf" and who pays them "chkYf", the direct stock movement "chkZj",
// and the contract note "LHtMsg" with its button "btnHt" ("添加合同") among the entry buttons.
// The frame resets, saves and prints each; the save writes the header's own columns named by
// the kind's header prefix (j_jsfs, j_fpno, j_fpje, j_yf, j_bzf, j_yffs, j_qk) and ht_sn.
enum class HeaderExtra {
  Settlement,
  SourceNumber,
  InvoiceNumber,
  InvoiceAmount,
  Freight,
  Packing,
  WePay,
  DirectStock,
  Contract
};

// What the field's setting does while it is off: hides the field with its caption, or leaves
// it shown but closed to typing.
enum class SettingOff { Hides, Disables };

struct HeaderExtraField {
  HeaderExtra extra;
  QString caption{};                 // the caption, or a check box's text; empty: the control alone
  const QString* setting = nullptr;  // csKp, csKddy …; null: always shown
  SettingOff off = SettingOff::Hides;
};

// The values the save hands the kind's rules beside the extras' columns.
inline const QString kSettleModeValue = QStringLiteral("jsfs");     // int: 0 按实付款结算, 1 余款记入
inline const QString kDirectStockValue = QStringLiteral("direct");  // bool: "chkZj" shown and ticked
inline const QString kContractValue = QStringLiteral("contract");   // the contract made for the document

struct HeaderExtras {
  QList<HeaderExtraField> fields;  // in the header's order, after the frame's own fields
  QString settleModes{};           // the settlement choices of fillSettleModeCombo: "cg", "xs"
  QString sourceColumn{};          // the source number's column: "j_sn2", "gl_djh2"
  // "我方付费" starts ticked while csDjsh is "0", or (true) while it is not.
  bool wePayWhileDjshOn = false;
  // The contract picker TF_Htgl_Sele: its openParam ("0" supplier, "1" customer) and the
  // openMode of a new contract ("cgddadd"); one made already opens as "modi".
  QString contractParty{};
  QString contractNewMode{};

  bool has(HeaderExtra extra) const {
    for (const HeaderExtraField& f : fields)
      if (f.extra == extra) return true;
    return false;
  }
};

struct EntryShape {
  DueAmount due;
  QString accountColumn{};  // the header column of the account chosen with the paid amount: "ls_kmmc"
  // The line of one unit of a scanned goods (the line columns without number and operator);
  // null: the kind takes no lines by barcode unless its member does.
  QVariantMap (*barcodeLine)(const QString& goodsSn) = nullptr;
  // The data-module queries closed with the form, beside the frame's own (lines, party
  // list, print lines, pending list and lines).
  QList<qdb::Query TF_DataModule::*> closedQueries;
  WizardSteps wizard{};
  HeaderExtras extras{};
};

}  // namespace docs
