/*
 * Keeps the running balances of three ledger tables and answers cost prices of goods. Each table
 * is described by a RunningLedger, from which rebalance and balanceUpTo build their SQL. The
 * balance reads fetch a stored column and sum nothing, so after a ledger row changes the matching
 * rebalance function has to run from the earliest date touched before they are right. The cost
 * functions stand apart: they read jxc_goodslist and fall back on the costs in jxc_kcsp and
 * jxc_goods.
 */
#include "core/posting/balances.h"

#include "core/amounts.h"
#include "core/posting/postingdb.h"
#include "core/sysparams.h"

using namespace posting;

namespace {

// One running-balance ledger: the rows of a group, taken in date then id order, each adding
// its movement to the balance of the row before.
struct RunningLedger {
  QString table;
  QString groupFilter;  // the group's rows that take part (parameters :key, :kind)
  QString dateColumn;
  // An SQL expression for what one row adds to the balance; in the three ledgers a null amount
  // counts as 0.
  QString movement;
  QString balanceColumn;
};

// A row with k_qcje 100, k_yfje 50 and k_sfje 30 moves the balance by 100 + 50 - 30 = 120.
const RunningLedger& accountLedger() {
  static const RunningLedger l{"jxc_ysyfk", "k_ghskh=:key and k_type=:kind", "k_rq",
                               "ifnull(k_qcje,0)+ifnull(k_yfje,0)-ifnull(k_sfje,0)", "k_ljje"};
  return l;
}
// A row whose fp_check is 0 is outside the group: it is neither added in nor rewritten.
const RunningLedger& invoiceLedger() {
  static const RunningLedger l{"jxc_fpdjb", "fp_ghskh=:key and fp_type=:kind and fp_check<>0", "fp_rq",
                               "ifnull(fp_qcje,0)+ifnull(fp_yfje,0)-ifnull(fp_kpje,0)", "fp_ljje"};
  return l;
}
const RunningLedger& cashLedger() {
  static const RunningLedger l{"jxc_xjyh", "xj_kmmc=:key and xj_chk='1'", "xj_rq", "ifnull(xj_je,0)", "xj_ljje"};
  return l;
}

QVariantMap groupParams(const QString& key, const QString& kind) {
  return {{QStringLiteral("key"), key}, {QStringLiteral("kind"), kind}};
}

// Rewrites the balance of every row of the group dated on or after the date; the final
// balance (the opening one when no row is dated so late). Each balance is stored at the money
// decimals, the one before the date included: a residue an older file holds there goes.
double rebalance(const RunningLedger& l, const QVariantMap& group, const QString& fromDate) {
  QVariantMap p = group;
  p.insert(QStringLiteral("d"), fromDate);
  const QString update = QStringLiteral("update %1 set %2=:b where id=:id").arg(l.table, l.balanceColumn);
  // The last row before the date supplies the starting balance, the higher id winning within one
  // date. With no such row the ledger starts from 0.
  const Row before = firstRow(
      QStringLiteral("select id, %1 from %2 where %3 and %4<:d order by %4 desc, id desc limit 1")
          .arg(l.balanceColumn, l.table, l.groupFilter, l.dateColumn),
      p);
  double balance = before.isEmpty() ? 0 : moneyOf(before[1]);
  if (!before.isEmpty() && !qnum::exactlyEqual(num(before[1]), balance))
    run(update, {{QStringLiteral("b"), balance}, {QStringLiteral("id"), before[0]}});
  const QVector<Row> later = rows(QStringLiteral("select id, %1, %2 from %3 where %4 and %5>=:d order by %5, id")
                                      .arg(l.movement, l.balanceColumn, l.table, l.groupFilter, l.dateColumn),
                                  p);
  // From a balance of 100, movements of 20 and -50 store 120 and then 70. Rounding at every step
  // makes each row build on exactly the value stored above it. A row is written only when its
  // balance is null or differs, so rows already right cost no update.
  for (const Row& r : later) {
    balance = roundMoney(balance + num(r[1]));
    if (r[2].isNull() || !qnum::exactlyEqual(num(r[2]), balance))
      run(update, {{QStringLiteral("b"), balance}, {QStringLiteral("id"), r[0]}});
  }
  return balance;
}

// The balance of the group's last row dated on or before the date, below the row bound
// unless it is "0" or empty.
QString balanceUpTo(const RunningLedger& l, const QVariantMap& group, const QString& rowBound, const QString& date) {
  QVariantMap p = group;
  p.insert(QStringLiteral("d"), date);
  bindMoneyDecimals(p);
  QString sql = QStringLiteral("select %1 from %2 where %3 and %4<=:d")
                    .arg(roundedMoneySql(l.balanceColumn), l.table, l.groupFilter, l.dateColumn);
  // The bound shuts out the row with that id and those with higher ids, whatever their date: with
  // bound 8, row 9 is passed over even when it is dated earlier.
  if (!rowBound.isEmpty() && rowBound != QLatin1String("0")) {
    sql += QStringLiteral(" and id<:bound");
    p.insert(QStringLiteral("bound"), rowBound.toLongLong());
  }
  sql += QStringLiteral(" order by %1 desc, id desc limit 1").arg(l.dateColumn);
  const QString b = text(value(sql, p));
  return b.isEmpty() ? QStringLiteral("0") : b;
}

}  // namespace

QString balanceAsOf(const QString& partnerSn, const QString& kind, const QString& rowBound, const QString& date) {
  return balanceUpTo(accountLedger(), groupParams(partnerSn, kind), rowBound, date);
}

// Takes the group's newest row by date and id, with no upper date, and rounds to two places in the
// SQL.
QString currentBalance(const QString& partnerSn, const QString& kind) {
  const QVariant v = value(QStringLiteral("select round(k_ljje,2) from jxc_ysyfk where k_ghskh=:key and k_type=:kind "
                                          "order by k_rq desc, id desc limit 1"),
                           groupParams(partnerSn, kind));
  const QString b = text(v);
  return b.isEmpty() ? QStringLiteral("0") : b;
}

// rebalance runs to the end of the ledger, so its result is the balance of the newest row even
// when fromDate lies far back. That value is copied to the customer for "kh" and to the supplier
// for "ghs"; another kind changes the ledger only.
void rebalanceAccount(const QString& partnerSn, const QString& kind, const QString& fromDate) {
  const double balance = rebalance(accountLedger(), groupParams(partnerSn, kind), fromDate);
  if (kind == QLatin1String("kh"))
    run(QStringLiteral("update jxc_khxx set kh_lwje=:b where kh_sn=:key"),
        {{QStringLiteral("b"), balance}, {QStringLiteral("key"), partnerSn}});
  else if (kind == QLatin1String("ghs"))
    run(QStringLiteral("update jxc_ghsxx set ghs_lwje=:b where ghs_sn=:key"),
        {{QStringLiteral("b"), balance}, {QStringLiteral("key"), partnerSn}});
}

QString invoiceBalanceAsOf(const QString& partnerSn, const QString& kind, const QString& rowBound,
                           const QString& date) {
  return balanceUpTo(invoiceLedger(), groupParams(partnerSn, kind), rowBound, date);
}

// The final balance is dropped, since no copy of it is kept on the partner's row here.
void rebalanceInvoices(const QString& partnerSn, const QString& kind, const QString& fromDate) {
  rebalance(invoiceLedger(), groupParams(partnerSn, kind), fromDate);
}

// The filter must stay the same as in cashLedger, or the balance could be read from a row that
// rebalanceCash does not maintain.
QString cashBalance(const QString& account) {
  QVariantMap p{{QStringLiteral("key"), account}};
  bindMoneyDecimals(p);
  const QString b = text(value(QStringLiteral("select %1 from jxc_xjyh where xj_kmmc=:key and xj_chk='1' "
                                              "order by xj_rq desc, id desc limit 1")
                                   .arg(roundedMoneySql(QStringLiteral("xj_ljje"))),
                               p));
  return b.isEmpty() ? QStringLiteral("0") : b;
}

// The cash filter has no :kind, so only :key is bound.
void rebalanceCash(const QString& account, const QString& fromDate) {
  rebalance(cashLedger(), {{QStringLiteral("key"), account}}, fromDate);
}

namespace {

QVariantMap goodsParams(const QString& goodsSn, const QString& warehouseSn) {
  return {{QStringLiteral("g"), goodsSn}, {QStringLiteral("w"), warehouseSn}};
}

// The warehouse cost, else the goods' average, else 0.
double storedCost(const QString& goodsSn, const QString& warehouseSn) {
  const QVariant kc = value(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=:g and ck_sn=:w"),
                            goodsParams(goodsSn, warehouseSn));
  // A stored cost of 0 is an answer; only a missing row or a null moves on to g_pjjj.
  if (kc.isValid() && !kc.isNull()) return num(kc);
  const QVariant g = value(QStringLiteral("select g_pjjj from jxc_goods where g_sn=:g"),
                           goodsParams(goodsSn, warehouseSn));
  return g.isValid() && !g.isNull() ? num(g) : 0;
}

// Tries the last goods ledger row up to the date, then the first one after it, then storedCost.
// The result is not rounded; the public functions do that.
double ledgerCostAt(const QString& goodsSn, const QString& warehouseSn, const QString& date) {
  QVariantMap p = goodsParams(goodsSn, warehouseSn);
  // A sale dated with its time ("yyyy-MM-dd HH:mm:ss") is on its day: a day bound takes the
  // whole day.
  p.insert(QStringLiteral("d"), date.size() == 10 ? date + QStringLiteral(" 23:59:59") : date);
  QVariant v = value(QStringLiteral("select gl_pjjj from jxc_goodslist where g_sn=:g and ck_sn=:w and gl_kdrq<=:d "
                                    "order by gl_kdrq desc, id desc limit 1"),
                     p);
  // Only a missing row leads to the later one. A row found with a null or zero price goes straight
  // to storedCost, without a look at other ledger rows.
  if (!v.isValid())
    v = value(QStringLiteral("select gl_pjjj from jxc_goodslist where g_sn=:g and ck_sn=:w and gl_kdrq>:d "
                             "order by gl_kdrq, id limit 1"),
              p);
  if (v.isValid() && !v.isNull() && !qnum::exactlyZero(num(v))) return num(v);
  return storedCost(goodsSn, warehouseSn);
}

}  // namespace

double currentCostPrice(const QString& goodsSn, const QString& warehouseSn) {
  return roundMoney(storedCost(goodsSn, warehouseSn));
}

// With csCs009 on, the date plays no part and the result equals currentCostPrice.
double costPriceAt(const QString& goodsSn, const QString& warehouseSn, const QString& date) {
  if (strToBool(csCs009)) return roundMoney(storedCost(goodsSn, warehouseSn));
  return roundMoney(ledgerCostAt(goodsSn, warehouseSn, date));
}

// Unlike costPriceAt, this does not consult csCs009, so the date counts under either setting.
double costPriceAtLedger(const QString& goodsSn, const QString& warehouseSn, const QString& date) {
  return roundMoney(ledgerCostAt(goodsSn, warehouseSn, date));
}
