#pragma once
// What a kind's entry tab shows beyond the shared header, as data the frame reads: the
// amount-due box with its total and the paid box it starts, and the data-module queries the
// form closes with it.
#include <QList>
#include <QString>
#include <QVariantMap>

#include "documents/columnrights.h"

class TF_DataModule;
namespace qdb {
class Query;
}

namespace docs {

// The due box "tyfje" (read-only) before the paid box, holding the sum of the operator's
// line totals under the number being entered. A pending document's due and paid follow its
// lines the same way when they change on the pending tab.
struct DueAmount {
  QString caption;                       // "应付金额：" / "应收金额："; empty: the kind has no due box
  QString totalColumn;                   // the line column summed: "jh_zje"
  bool skipPriceDifference = false;      // the price-difference goods "00000000" left out
  const QString* paidFollows = nullptr;  // csCgje / csXsje: while "0" the paid box takes the due
  ColumnNeeds needs{};                   // what showing the due and paid boxes takes
  // The header columns the save writes the due and paid amounts into (by the kind's amount
  // sign), unless the member's request sets them itself: "ls_yfje", "ls_sfje".
  QString dueColumn{};
  QString paidColumn{};
  // The header's settlement column ("j_jsfs"): a pending document settled "1" (the rest booked
  // as owed) keeps its paid amount when its lines change, while paidFollows is on.
  QString settleColumn{};
};

// A kind entered on a wizard tab (a split, a bundle): one header goods with its quantity
// beside the lines; the first step takes the lines, the second shows what leaves the stock and
// what comes in, and saves. Empty goodsCaption: the kind is entered on the entry tab.
struct WizardSteps {
  QString hint;                                  // the fixed text under the header
  QString goodsCaption;                          // "被拆商品编号："
  QString quantityCaption;                       // "拆分数量："
  QString goodsColumn = QStringLiteral("g_sn");  // the header's goods and quantity columns
  QString quantityColumn;                        // "cf_sl"
  bool goodsLeaves = true;                       // the header goods leaves and the lines come in; false: the reverse
  QString linesCaption;                          // over the first step's lines: "拆分成的商品"
  QString resultCaption;                         // over the second step: "拆分结果"
  QString noGoods;                               // refusal of the next step without the header goods
  QString noQuantity;                            // refusal of a quantity not above 0
  QString nameSuffix;                            // of the tab's control names: "Cf" gives comCkCf, dateCf, tspCf …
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
};

}  // namespace docs
