#pragma once
// Quotations to customers (jxc_khbj, "我方报价") and from suppliers (jxc_ghsbj, "供货商报价") are
// twins: one row per quoted price under the side's column prefix ("kb" / "gb") and party. A
// QuotationSide says what differs; the list's two tabs, the batch entry form and the price
// dialog serve both.
#include <QString>

#include "queries/partypicker.h"
#include "queries/queryview.h"

class TF_DataModule;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

namespace relations {

struct QuotationSide {
  QString table;       // "jxc_khbj"
  QString prefix;      // "kb": kb_bj, kb_bjrq, kb_note
  QString caption;     // the tab and the price: "我方报价"
  QString partyWord;   // "客户"
  QString everyParty;  // "全部客户"
  const queries::PartyList* parties = nullptr;
  QString* handOver = nullptr;  // the party confirmed last: passCustomerSn / curGhsSn
  void (*openPartyList)() = nullptr;
  qdb::Query TF_DataModule::*list = nullptr;  // Q_Khbj2 / Q_Ghsbj2
  qdb::QueryModel TF_DataModule::*listModel = nullptr;
  QString select;  // the list's select list, in the grid's column order
  queries::QueryView view;
  QString deleteQuestion;
  QString entryForm;    // "TF_Bjgl_Add"
  QString modifyMode;   // openMode of TF_Bjgl_Modi: "bjgl"
  QString printLayout;  // "khbj.fr3"
  // The staff member written with every quotation of the side; empty: the one chosen.
  QString fixedStaff;

  QString column(const QString& suffix) const { return prefix + u'_' + suffix; }
  QString partyKey() const { return parties->key; }
  qdb::Query& query() const;
};

const QuotationSide& customerQuotations();
const QuotationSide& supplierQuotations();
// The side whose price TF_Bjgl_Modi changes for its openMode; nullptr for a staging line.
const QuotationSide* quotationSideOfMode(const QString& mode);

}  // namespace relations
