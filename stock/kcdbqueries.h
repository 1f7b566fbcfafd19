#pragma once
// The statements of the transfer's query tab: the audited transfers of a period (documents,
// the goods summed, one row per line) and the lists under them, each narrowed to the
// warehouses the operator is bound to (csCgyh) and by the search filter.
#include <QString>

#include "stock/kcdbcx.h"

namespace stock {

struct TransferCriteria {
  QString from;  // "yyyy-MM-dd"
  QString to;    // "yyyy-MM-dd 23:59:59"
  TransferFilter filter;
};

// The select list of a transfer's lines s with the goods g: number, goods, unit price, sale
// price, quantity, amount.
QString transferLineColumns();

// 单据表 (Q_Dbdjb): the headers with both warehouses' names dcck / drck and the handler,
// newest number first; the lines of one of them (Q_Dbdjb1).
void openAuditedTransfers(const TransferCriteria& c);
void openAuditedTransferLines(const QString& docNo);
// 汇总表 (Q_Dbhzb): per goods the quantity sl and amount zje of the matching lines, by goods
// number; the documents holding one goods with that goods' line (Q_Dbhzb1), newest first.
void openTransferSummary(const TransferCriteria& c);
void openTransfersOfGoods(const TransferCriteria& c, const QString& goodsSn);
// 明细表 (Q_Dbmxb): one row per matching line with its header, newest document first.
void openTransferDetail(const TransferCriteria& c);

}  // namespace stock
