#pragma once
// A document kind as data: everything the document frame needs to enter, number, save,
// audit, list and print one kind of document. A member of the frame is one of these plus its
// own rules (documents/documentrules.h); the frame reads nothing else about the kind. Where
// the kind lives (its number prefix, tables and header columns, rights module and un-audit
// right) is core's declaration (core/kindfacts.h), which the un-audits read too.
//
// Table and column names here are plain names written in code; they are placed into
// statements as names, never values.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "core/kindfacts.h"
#include "documents/columnrights.h"
#include "documents/entryshape.h"

namespace docs {

// A grid's columns with their captions.
using ColumnCaptions = QList<std::pair<QString, QString>>;

// Who the document is made with.
enum class PartyKind { None, Supplier, Customer };

// Which warehouses the header names.
enum class WarehouseMode { None, One, SourceAndTarget };

// Where the document lives: its header and line tables and the header's shared columns.
struct DocumentTables {
  QString header;  // "jxc_jhd"
  QString lines;   // "jxc_jhsp"
  QString number;  // number column of both tables: "j_sn", "gl_djh"
  QString date;    // document date "yyyy-MM-dd"
  QString status;  // 0 pending, 1 audited
  QString checker;
  QString checkDate;
  QString note;
  QString handler = QStringLiteral("u_sn");
  QString party;            // supplier or customer key column; empty when the kind has none
  QString warehouse;        // warehouse (the source warehouse of a transfer)
  QString targetWarehouse;  // the transfer's target warehouse; empty for one warehouse
  QString headerPrefix;     // of the header's own columns: "j" (j_status, j_fpno …)

  // The header's status, checker, check-date and note columns named alike: "j" gives
  // j_status, j_checker, j_chkrq and j_note.
  void setHeaderColumns(const QString& prefix) {
    headerPrefix = prefix;
    status = prefix + QStringLiteral("_status");
    checker = prefix + QStringLiteral("_checker");
    checkDate = prefix + QStringLiteral("_chkrq");
    note = prefix + QStringLiteral("_note");
  }

  // The tables and the header's shared columns core declares for the kind; the handler, party
  // and warehouse columns stay as they are.
  void takeFacts(const KindFacts& facts) {
    header = facts.header;
    lines = facts.lines;
    number = facts.number;
    date = facts.date;
    headerPrefix = facts.headerPrefix;
    status = facts.status;
    checker = facts.checker;
    checkDate = facts.checkDate;
    note = facts.note;
  }
};

// The line columns a staged row fills (empty: the kind has no such column).
struct StagedLineColumns {
  QString price;      // ts_dj
  QString quantity;   // ts_sl
  QString amount;     // ts_je
  QString taxRate;    // ts_tax
  QString taxPrice;   // ts_taxdj
  QString taxAmount;  // ts_taxje
  QString total;      // ts_zje
  QString discount;   // ts_dzl
  QString note;       // ts_note
  int noteLimit = 64;
  QString received;           // the received or issued quantity: jh_rksl, ls_cksl
  QString salePrice{};        // ts_lsj
  QString cost{};             // ts_cbj
  QString totalCost{};        // ts_zcb
  QString discountedPrice{};  // ts_zhdj
  QString gift{};             // t_zp
  QString member{};           // hy_sn
  QString deliveryDate{};     // t_jhrq
  QString warehouse{};        // ghs_sn: a line's own warehouse (the lines of a split or bundle)

  // The amounts' columns named alike by the line prefix: "jh" gives jh_dj, jh_sl, jh_je,
  // jh_tax, jh_taxdj, jh_taxje, jh_zje, jh_dzl and jh_bz.
  static StagedLineColumns prefixed(const QString& prefix) {
    StagedLineColumns c;
    const auto column = [&](const char* name) { return prefix + QLatin1Char('_') + QLatin1String(name); };
    c.price = column("dj");
    c.quantity = column("sl");
    c.amount = column("je");
    c.taxRate = column("tax");
    c.taxPrice = column("taxdj");
    c.taxAmount = column("taxje");
    c.total = column("zje");
    c.discount = column("dzl");
    c.note = column("bz");
    return c;
  }
};

// When the number being entered moves. The save always leaves a number another document holds
// (documents/documentservice.h).
struct NumberingPolicy {
  bool resetFromLines = false;        // the reset draws over the line table instead of the header table
  bool renumberOnDateChange = true;   // a date change draws a number for the new date
  bool renumberOnDateExit = false;    // leaving the date field draws again
  bool renumberOnAdd = true;          // a number taken by other operators is left before lines are added
  bool resetPurgesLeftovers = false;  // the reset deletes the operator's unsaved lines of the number
};

// Rights of the kind within its module (0: the kind has no such right).
struct KindRights {
  QString module;  // "cggl", "xsgl", "kcgl"
  int entry = 0;
  int audit = 0;
  int unaudit = 0;
  int pendingAdd = 0;
  int pendingDelete = 0;
};

// The kind's own texts.
struct KindMessages {
  QString noLines;  // refusal of a save without lines
  QString noParty;  // refusal without a party
  QString noHandler;
  QString noWarehouse;
  QString saveAndAudit;  // save question when saving also audits (csShdj on)
  QString savePending;   // save question when the document stays pending
  QString logPending;    // log text of a new pending document, before the number
  QString logDelete;     // log text of a deleted pending document, before the number
  QString negativePaid;  // refusal of a paid amount below 0; empty when the kind has none
};

// What prints a document of the kind.
struct KindPrinting {
  QString templateFull;     // "cgjh.fr3"
  QString templateNoCost;   // for operators who may not see costs; empty: the full one
  QString printKind;        // setPrintVars' kind: "cgjh"
  QString listTitle;        // title of the pending list print
  ColumnNeeds listNeeds{};  // what the operator needs for the pending list's "打印"
  // The layout chooser TF_PrinSele offered before every print, preview and view while this
  // setting is on (csCs011), for this kind of its (prinDjType "cgjh"); the layout chosen is
  // kept in chosenTemplate (rptPurchase). Null: the kind prints with its templates alone.
  const QString* layoutChoice = nullptr;
  QString layoutKind{};
  const QString* chosenTemplate = nullptr;
};

// The captions of the entry tab's shared header fields, and the name of its number label.
// Empty party, paid and account captions take the party kind's ("供 货 商：" / "客户名称：",
// "实付金额：" / "实收金额：", "同时选择付款账户：" / "同时选择收款账户：").
struct HeaderCaptions {
  QString party;
  QString warehouse = QStringLiteral("仓    库：");
  QString targetWarehouse = QStringLiteral("调入仓库：");
  QString date = QStringLiteral("日    期：");
  QString number = QStringLiteral("单号：");
  QString handler = QStringLiteral("经 办 人：");
  QString note = QStringLiteral("备         注：");
  QString paid;
  QString account;
  QString numberLabel = QStringLiteral("gldjh");  // objectName of the number label
};

// Which of the frame's shared controls the kind shows.
struct KindFeatures {
  bool barcodePanel = true;
  bool barcodeOnKeyUp = false;  // the transfer takes the barcode on key release, the others on Enter
  bool partyPanel = false;
  bool partyPanelAdds = true;     // the party panel offers "添加供货商(F8)" beside "修改(F9)"
  bool partyBeforeGoods = false;  // "添加商品(F2)" asks for the party first
  bool account = false;           // the paid box with its account panel
  // The header edit of a pending document offers the invoice, freight and contract fields.
  bool invoice = false;
  bool freight = false;
  bool contract = false;
  bool newGoods = false;  // "新商品添加(F9)": a goods made on the spot, then its line
  // A new document starts on today's date whatever csDjrq says (a customer's return or
  // exchange happens the day he brings the goods), not on the previous document's.
  bool startsToday = false;
};

struct DocumentKind {
  QString prefix;           // "CJ"
  QString tag;              // passKey / callerForm of the form: "cgjh"
  QString staffTag;         // callerForm for the staff picker and remarks: "jh"
  QString caption;          // the form's caption
  QStringList tabCaptions;  // entry, pending, queries ...
  DocumentTables tables;
  int noteLimit = 100;
  PartyKind party = PartyKind::None;
  WarehouseMode warehouse = WarehouseMode::One;
  int amountSign = 1;  // -1: header amounts stored negated (returns)
  // The stocktaking guard stands before every audit of the kind, at save and on the pending
  // tab alike; a kind that moves no stock (an order) has none.
  bool stocktakeGuard = true;
  QString staffFlag;  // flag column of the staff box: "u_cg"
  NumberingPolicy numbering;
  KindRights rights;
  KindMessages messages;
  KindPrinting printing;
  KindFeatures features;
  HeaderCaptions captions;
  EntryShape shape;
  // The columns of the form's grids that follow the operator's rights and the settings.
  ColumnRights columnRights;
  // The captions of the entry tab's line grid, which the frame sets; a member whose other line
  // grids show the same columns captions them from here too.
  ColumnCaptions lineCaptions;
  QString pickerForm;      // goods picker of the entry tab: "TF_Cgjh_Add"
  QString lineDialogForm;  // line dialog: "TF_Cgjh_Sele"
  QString lineGoods = QStringLiteral("g_sn");
  // The line table's column prefix ("jh": jh_sl, jh_dj …) and the columns a staged row fills:
  // the picker, the header edit and the column rights take theirs from the kind.
  QString linePrefix;
  StagedLineColumns lineColumns;

  // The number prefix, the tables and header columns, the rights module and the un-audit
  // right core declares for the kind.
  void takeFacts(DocKind kind) {
    const KindFacts& facts = kindFacts(kind);
    prefix = facts.prefix;
    tables.takeFacts(facts);
    rights.module = facts.rightsModule;
    rights.unaudit = facts.unauditRight;
  }
};

}  // namespace docs
