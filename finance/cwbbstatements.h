#pragma once
// The computed views of the financial reports 财务报表管理: the operating statement (经营情况表),
// the balance sheet (资产负债表) and the rows of the income and expenditure pies. Each is
// computed here from the ledgers and written, in one transaction, as the operator's rows of
// the work table jxc_tempspxf: the row code in g_sn, the caption in ts_note, the period's amount
// in ts_dj and the all-time amount (the balance, the slice's value) in ts_zje. Each rebuild
// replaces the operator's rows; other operators' rows are never touched.
#include <QList>
#include <QString>
#include <QVariantMap>

#include "queries/searchterms.h"

namespace finance {

// One row of a computed view.
struct ReportRow {
  QString code;     // "100", "102101" …: the views list their rows in this order as text
  QString caption;  // group and total rows in brackets, items indented by two blanks, types by four
  double period = 0;
  double total = 0;
};

// The operating statement over the period and over all time: sales income (the receivable
// ledger's sales, customer returns and registered receivables), the audited income per type,
// the sales cost (the movement ledger's cost of sales and customer returns), the audited
// expenses per type, the unpaid part of registered payables, and the profit.
QList<ReportRow> operatingStatement(const queries::PeriodBounds& period);
// The balance sheet at the end of the day ("yyyy-MM-dd 23:59:59"): the stock value now, the
// fixed assets up to the day, each account's balance after its last audited row up to the day
// (现金 first, then the other accounts by name), and the receivables and payables as each
// party's balance after its last ledger row up to the day; the liabilities hold the payables
// and the stored value the members' cards held at the end of the day.
QList<ReportRow> balanceSheet(const QString& dayEnd);
// The slices of the pies, all time: sales income and each income type, or sales cost and each
// expense type, the same figures as the operating statement's.
QList<ReportRow> incomeSlices();
QList<ReportRow> expenditureSlices();

// Replaces the operator's work rows by these, in one transaction.
void writeReportRows(const QList<ReportRow>& rows, const QString& operatorName);
// The operator's work rows in code order: g_sn, ts_note, ts_dj, ts_zje.
QString reportRowsStatement(const QString& operatorName, QVariantMap& params);

}  // namespace finance
