#pragma once
// The statements of the customer accounts' own tabs, over the ledger rows of sales ("xs")
// and customer returns ("xt", held negative, so every sum is net of returns), each scoped by
// the row's warehouse: what a customer bought per goods, line by line and per month; the
// consumption per customer type or region and the customers of one; the customers without
// business for a number of days, kept as scratch rows of the operator's workstation session.
// Typed texts are bound LIKE patterns.
#include "accounts/partyaccountqueries.h"

namespace accounts {

// Customer text T and goods text G; an empty text matches every customer or goods.
struct ConsumptionSearch {
  QString from, to;  // "yyyy-MM-dd"
  QString customer;  // T
  QString goods;     // G
};

// Per goods: g_sn, g_name, dw_name, sl, zje, je, taxje, g_kc, gg_name, color_name, g_sccs,
// g_bz, g_jm; in the goods' order.
Statement consumptionSummary(const ConsumptionSearch& s);
// The rows of one goods whose number, customer name or short code matches T.
Statement consumptionOfGoods(const ConsumptionSearch& s, const QString& goodsSn);
// Every row with its gross profit lr and margin lrl (per cent of the amount before tax).
Statement consumptionFlow(const ConsumptionSearch& s);
// Sales only, per month kdrq ("yyyy-MM"): xssl, xsje, xslr; latest month first. The goods
// text does not apply.
Statement consumptionByMonth(const ConsumptionSearch& s);

// How the analysis groups customers.
enum class CustomerGroup { Type, Region };
// Per type name or region (an empty region as "无地区") containing the filter text: khtype,
// xssl, je, taxje, xsje, xslr.
Statement consumptionByGroup(CustomerGroup group, const QString& from, const QString& to, const QString& filter);
// The customers of one type or region, grouped by name: kh_name and the same sums.
Statement customersOfGroup(CustomerGroup group, const QString& from, const QString& to, const QString& key);

// This program's session among the workstations: the scratch rows of one operator at one
// workstation are told from those of the same operator at another by it.
QString workstationSession();
// Stages, under the operator and this session, the date of each customer's last sale or
// return, keeping the customers with none for more than `days` days before today; the
// session's earlier rows go first. One transaction.
void stageLostCustomers(int days, const QString& today);
// Removes the session's scratch rows.
void clearLostCustomers();
// The staged customers with their whole history's xssl, xsje, xslr in the scoped warehouses.
Statement lostCustomers();
// One customer's sale and return rows, newest first.
Statement customerHistory(const QString& customerSn);

}  // namespace accounts
