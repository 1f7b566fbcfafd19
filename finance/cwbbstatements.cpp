#include "finance/cwbbstatements.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/salesledgertotals.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace finance {

namespace {

struct Amount {
  double total = 0;
  double period = 0;
};

struct TypeAmount {
  QString type;
  Amount amount;
};

// The figures the operating statement and the pies are made of.
struct OperatingFigures {
  Amount salesIncome, salesCost, payables;
  QList<TypeAmount> income, expenses;
};

const QString kCash = u"现金"_s;

// Each value of the statement's single row, the rows' sums over no rows counting 0.
QList<double> sumsOf(const QString& sql, const QVariantMap& params) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, sql, params);
  QList<double> sums;
  for (int c = 0; c < q.columnCount(); ++c) sums << (q.isEmpty() ? 0 : q.value(0, c).toDouble());
  return sums;
}

// Sales, customer returns and registered receivables of the receivable ledger (what they are
// due), the unpaid part of registered payables, and the cost of what was sold and taken back.
OperatingFigures operatingFigures(const queries::PeriodBounds& period) {
  const QVariantMap p{{u"from"_s, period.from}, {u"to"_s, period.to}};
  OperatingFigures f;
  const QList<double> ledger = sumsOf(
      u"select total(case when k_djlx in ('XS', 'XT', 'YS') then k_yfje end), "
      "total(case when k_djlx in ('XS', 'XT', 'YS') and k_rq >= :from and k_rq <= :to then k_yfje end), "
      "total(case when k_djlx = 'YF' then ifnull(k_yfje, 0) - ifnull(k_sfje, 0) end), "
      "total(case when k_djlx = 'YF' and k_rq >= :from and k_rq <= :to then ifnull(k_yfje, 0) - ifnull(k_sfje, 0) "
      "end) from jxc_ysyfk where k_djlx in ('XS', 'XT', 'YS', 'YF')"_s,
      p);
  f.salesIncome = {ledger[0], ledger[1]};
  f.payables = {ledger[2], ledger[3]};
  f.salesCost = {salesLedgerTotals({}, {}).cost, salesLedgerTotals(period.from, period.to).cost};

  // Only audited records count: a pending one may still be changed or deleted.
  qdb::Query types(&F_DataModule->ADOConn);
  openQuery(types,
            u"select fy_sc, fy_lx, total(fy_je), total(case when fy_rq >= :from and fy_rq <= :to then fy_je end) "
            "from jxc_yyfy where fy_chk = '1' and fy_sc in ('收入', '费用') group by fy_sc, fy_lx order by fy_lx"_s,
            p);
  for (int r = 0; r < types.recordCount(); ++r) {
    const bool income = types.value(r, 0).toString() == u"收入"_s;
    // Expenses are stored negative and shown as what was spent.
    const double sign = income ? 1 : -1;
    const TypeAmount t{types.value(r, 1).toString(),
                       {sign * types.value(r, 2).toDouble(), sign * types.value(r, 3).toDouble()}};
    (income ? f.income : f.expenses) << t;
  }
  return f;
}

Amount plus(Amount a, const Amount& b) {
  a.total += b.total;
  a.period += b.period;
  return a;
}

Amount sumOf(const QList<TypeAmount>& types) {
  Amount sum;
  for (const TypeAmount& t : types) sum = plus(sum, t.amount);
  return sum;
}

ReportRow row(const QString& code, const QString& caption, const Amount& a) {
  return {code, caption, a.period, a.total};
}

// Each party's balance after its last ledger row up to the day, summed over the parties of
// the kind ("kh" customers, "ghs" suppliers).
double partyBalances(const QString& kind, const QString& dayEnd) {
  return sumsOf(
      u"select total((select b.k_ljje from jxc_ysyfk b where b.k_ghskh = p.k_ghskh and b.k_type = :kind and "
      "b.k_rq <= :d order by b.k_rq desc, b.id desc limit 1)) "
      "from (select distinct k_ghskh from jxc_ysyfk where k_type = :kind) p"_s,
      {{u"kind"_s, kind}, {u"d"_s, dayEnd}})[0];
}

// What the shop owes its members at the end of the day: the stored value their cards hold now
// less what was stored and spent after the day (top-ups with their credit and card transfers,
// the till's credits less what its sales paid from the cards). Counted back from the cards, so a
// balance brought in without a movement (an import) is owed from the start.
double memberStoredValue(const QString& dayEnd) {
  return sumsOf(
      u"select (select total(hy_zhje) from jxc_hyxx) - "
      "(select total(ifnull(x.xf_je, 0) + ifnull(x.xf_yhje, 0)) from jxc_hyxf x join jxc_hyxx h on h.hy_sn = x.hy_sn "
      "where x.xf_rq > :d and ifnull(x.xf_zt, '') <> '计次卡续费') - "
      "(select total(ifnull(p.pos_jfye, 0) - ifnull(p.pos_czk, 0)) from jxc_posxsd p join jxc_hyxx h on "
      "h.hy_sn = p.hy_sn where p.pos_xsrq > :d and ifnull(p.pos_note, '') <> 'gd')"_s,
      {{u"d"_s, dayEnd}})[0];
}

}  // namespace

QList<ReportRow> operatingStatement(const queries::PeriodBounds& period) {
  const OperatingFigures f = operatingFigures(period);
  const Amount otherIncome = sumOf(f.income);
  const Amount otherExpenses = sumOf(f.expenses);
  const Amount income = plus(f.salesIncome, otherIncome);
  const Amount spending = plus(plus(f.salesCost, otherExpenses), f.payables);
  QList<ReportRow> rows{row(u"100"_s, u"[收入类]"_s, income), row(u"101"_s, u"  销售收入"_s, f.salesIncome),
                        row(u"102"_s, u"  其他收入"_s, otherIncome)};
  for (int i = 0; i < f.income.size(); ++i)
    rows << row(QString::number(102101 + i), u"    "_s + f.income[i].type, f.income[i].amount);
  rows << row(u"200"_s, u"[支出类]"_s, spending) << row(u"201"_s, u"  销售成本"_s, f.salesCost)
       << row(u"202"_s, u"  其他费用"_s, otherExpenses);
  for (int i = 0; i < f.expenses.size(); ++i)
    rows << row(QString::number(202101 + i), u"    "_s + f.expenses[i].type, f.expenses[i].amount);
  rows << row(u"204"_s, u"  应付款项"_s, f.payables)
       << row(u"300"_s, u"[总利润]"_s, {income.total - spending.total, income.period - spending.period});
  return rows;
}

QList<ReportRow> balanceSheet(const QString& dayEnd) {
  const QVariantMap d{{u"d"_s, dayEnd}};
  // The stock as it is now: the stock rows keep no history.
  const double stock = sumsOf(u"select total(kc_sl * kc_cbj) from jxc_kcsp"_s, {})[0];
  const double assets = sumsOf(u"select total(zc_je) from jxc_gdzc where zc_rq <= :d"_s, d)[0];
  qdb::Query accounts(&F_DataModule->ADOConn);
  openQuery(accounts,
            u"select a.xj_kmmc, (select y.xj_ljje from jxc_xjyh y where y.xj_kmmc = a.xj_kmmc and y.xj_chk = '1' and "
            "y.xj_rq <= :d order by y.xj_rq desc, y.id desc limit 1) "
            "from (select distinct xj_kmmc from jxc_xjyh where xj_chk = '1' and xj_rq <= :d) a order by a.xj_kmmc"_s,
            d);
  double cash = 0;
  double banks = 0;
  QList<ReportRow> bankRows;
  for (int r = 0; r < accounts.recordCount(); ++r) {
    const QString name = accounts.value(r, 0).toString();
    const double balance = accounts.value(r, 1).toDouble();
    if (name == kCash) {
      cash = balance;
      continue;
    }
    banks += balance;
    bankRows << ReportRow{QString::number(1041 + bankRows.size()), u"    "_s + name, 0, balance};
  }
  const double receivables = partyBalances(u"kh"_s, dayEnd);
  const double payables = partyBalances(u"ghs"_s, dayEnd);
  const double storedValue = memberStoredValue(dayEnd);
  QList<ReportRow> rows{{u"100"_s, u"[资产合计]"_s, 0, stock + assets + cash + banks + receivables},
                        {u"101"_s, u"  库存商品总值"_s, 0, stock},
                        {u"102"_s, u"  固定资产总值"_s, 0, assets},
                        {u"103"_s, u"  现金"_s, 0, cash},
                        {u"104"_s, u"  全部银行合计"_s, 0, banks}};
  rows << bankRows;
  rows << ReportRow{u"109"_s, u"  应收款合计"_s, 0, receivables}
       << ReportRow{u"200"_s, u"[负债合计]"_s, 0, payables + storedValue}
       << ReportRow{u"201"_s, u"  应付款合计"_s, 0, payables}
       << ReportRow{u"202"_s, u"  会员储值合计"_s, 0, storedValue};
  return rows;
}

QList<ReportRow> incomeSlices() {
  const OperatingFigures f = operatingFigures({});
  QList<ReportRow> rows{{u"101"_s, u"销售收入"_s, 0, f.salesIncome.total}};
  for (int i = 0; i < f.income.size(); ++i)
    rows << ReportRow{QString::number(1021 + i), f.income[i].type, 0, f.income[i].amount.total};
  return rows;
}

QList<ReportRow> expenditureSlices() {
  const OperatingFigures f = operatingFigures({});
  QList<ReportRow> rows{{u"201"_s, u"销售成本"_s, 0, f.salesCost.total}};
  for (int i = 0; i < f.expenses.size(); ++i)
    rows << ReportRow{QString::number(2021 + i), f.expenses[i].type, 0, f.expenses[i].amount.total};
  return rows;
}

void writeReportRows(const QList<ReportRow>& rows, const QString& operatorName) {
  qdb::Transaction t(F_DataModule->ADOConn);
  execSql(u"delete from jxc_tempspxf where a_name = :op"_s, {{u"op"_s, operatorName}});
  for (const ReportRow& r : rows)
    execSql(
        u"insert into jxc_tempspxf (g_sn, ts_note, ts_dj, ts_zje, a_name) values (:code, :note, :period, :total, "
        ":op)"_s,
        {{u"code"_s, r.code},
         {u"note"_s, r.caption},
         {u"period"_s, r.period},
         {u"total"_s, r.total},
         {u"op"_s, operatorName}});
  t.commit();
}

QString reportRowsStatement(const QString& operatorName, QVariantMap& params) {
  params.insert(u"op"_s, operatorName);
  return u"select g_sn, ts_note, ts_dj, ts_zje from jxc_tempspxf where a_name = :op order by g_sn"_s;
}

}  // namespace finance
