#pragma once
// The lists of the financial reports 财务报表管理: the parties with an open balance and the
// ledger rows of one of them, the records behind a row of the operating statement, and the
// monthly figures of the charts. Typed values reach the statements only as bound parameters.
#include <QString>
#include <QVariantMap>

#include "queries/searchterms.h"

namespace finance {

// The customers and suppliers in use whose balance is not 0 and whose number, name or short
// code begins with the key (as typed or shaped as notes are stored; every party for an empty
// key), suppliers first, each by number: dwsn, dwname, dwlx ("客户" / "供货商"), ysje (what a
// customer owes), yfje (what is owed to a supplier).
QString openPartiesStatement(const QString& key, QVariantMap& params);

// Which of a party's ledger rows are listed.
enum class EntryFilter { All, Owing, Settled };
// The party's ledger rows dated in the period, newest first: rq, djh, zflx, yfje, sfje, wfje
// (the unpaid part), a_name, u_name, dnote.
QString partyEntriesStatement(const QString& partySn, bool customer, const queries::PeriodBounds& period,
                              EntryFilter filter, QVariantMap& params);

// The records behind the operating statement's row of that code in the period: rq, lx, je,
// gl_djh, u_name, dnote. Empty for the group and total rows, which have none of their own.
QString statementDetailStatement(const QString& code, const QString& caption, const queries::PeriodBounds& period,
                                 QVariantMap& params);

// Per month of the bounds, in month order: the profit of the sales and customer returns of
// the shop's warehouses, or the audited expenses; yf ("yyyy-MM"), je.
QString monthlyProfitStatement(const queries::MonthBounds& months, QVariantMap& params);
QString monthlyExpenseStatement(const queries::MonthBounds& months, QVariantMap& params);

}  // namespace finance
