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

struct EntryShape {
  DueAmount due;
  QString accountColumn{};  // the header column of the account chosen with the paid amount: "ls_kmmc"
  // The line of one unit of a scanned goods (the line columns without number and operator);
  // null: the kind takes no lines by barcode unless its member does.
  QVariantMap (*barcodeLine)(const QString& goodsSn) = nullptr;
  // The data-module queries closed with the form, beside the frame's own (lines, party
  // list, print lines, pending list and lines).
  QList<qdb::Query TF_DataModule::*> closedQueries;
};

}  // namespace docs
