/*
 * Builds the SQL text behind the financial reports' lists and charts without running it. Each
 * public function returns a statement and puts the values of its named placeholders into the
 * caller's params, so the two belong together. Helpers share the key match, the period bounds and
 * the two shapes of detail query, one over the ledger and one over the expense and income records.
 * Which shape a statement row gets depends on its code, and an empty string means the row has
 * nothing to list.
 */
#include "finance/cwbbqueries.h"

#include <QStringList>

#include "core/amounts.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"

using namespace Qt::StringLiterals;

namespace finance {

namespace {

// "(sn like :k0 … or jm like :k0 …)" for the key as typed and, when it differs, as safeText
// shapes it: names and codes are stored as typed, so either form finds its parties.
QString beginsWith(const QStringList& columns, const QString& key, QVariantMap& params) {
  QStringList forms{key};
  if (const QString shaped = safeText(key); shaped != key) forms << shaped;
  QStringList any;
  // The parameter names depend only on the form's index, so calling this for customers and again
  // for suppliers with the same key rebinds k0 and k1 to the same values, and both halves of the
  // union can share them.
  for (int f = 0; f < forms.size(); ++f) {
    const QString param = u"k%1"_s.arg(f);
    params.insert(param, qdb::startsWithPattern(forms[f]));
    for (const QString& column : columns) any << u"%1 like :%2 escape '\\'"_s.arg(column, param);
  }
  // The brackets keep the or-chain together when callers append it after "and"; without them, one
  // matching column would bypass the balance and forbid conditions.
  return u"("_s + any.join(u" or "_s) + u")"_s;
}

void bindPeriod(const queries::PeriodBounds& period, QVariantMap& params) {
  params.insert(u"from"_s, period.from);
  params.insert(u"to"_s, period.to);
}

// The receivable ledger's rows of the kinds in the period with their handler.
QString ledgerDetail(const QString& kinds, const QString& amount) {
  // Both arguments are spliced in as SQL, not bound, so callers may pass only fixed text such as
  // "'XS', 'XT', 'YS'".
  return u"select k.k_rq as rq, k.k_djtxt as lx, %1 as je, k.gl_djh as gl_djh, u.u_name as u_name, k.k_note as dnote "
         "from jxc_ysyfk k join jxc_user u on u.u_sn = k.u_sn where k.k_djlx in (%2) and k.k_rq >= :from and "
         "k.k_rq <= :to order by k.id desc"_s.arg(amount, kinds);
}

// The audited expense or income records in the period with their handler, of one type when
// given.
QString recordDetail(const QString& kind, const QString& type, QVariantMap& params) {
  params.insert(u"kind"_s, kind);
  QString where = u"f.fy_chk = '1' and f.fy_sc = :kind and f.fy_rq >= :from and f.fy_rq <= :to"_s;
  if (!type.isEmpty()) {
    where += u" and f.fy_lx = :type"_s;
    params.insert(u"type"_s, type);
  }
  return u"select f.fy_rq as rq, f.fy_lx as lx, f.fy_je as je, f.gl_djh as gl_djh, u.u_name as u_name, "
         "f.fy_note as dnote from jxc_yyfy f join jxc_user u on u.u_sn = f.u_sn where "_s +
         where + u" order by f.fy_rq desc, f.id desc"_s;
}

}  // namespace

QString openPartiesStatement(const QString& key, QVariantMap& params) {
  bindMoneyDecimals(params);
  QString customers = moneyNotZeroSql(u"kh_lwje"_s) + u" and ifnull(kh_forbid, 0) = 0"_s;
  QString suppliers = moneyNotZeroSql(u"ghs_lwje"_s) + u" and ifnull(ghs_forbid, 0) = 0"_s;
  if (!key.isEmpty()) {
    customers += u" and "_s + beginsWith({u"kh_sn"_s, u"kh_name"_s, u"kh_jm"_s}, key, params);
    suppliers += u" and "_s + beginsWith({u"ghs_sn"_s, u"ghs_name"_s, u"ghs_jm"_s}, key, params);
  }
  // Each half puts 0 in the other's amount column. The sort on dwlx compares the labels as text,
  // which places 供货商 before 客户.
  return u"select kh_sn as dwsn, kh_name as dwname, '客户' as dwlx, kh_lwje as ysje, 0 as yfje from jxc_khxx where "_s +
         customers + u" union all select ghs_sn, ghs_name, '供货商', 0, ghs_lwje from jxc_ghsxx where "_s + suppliers +
         u" order by dwlx, dwsn"_s;
}

QString partyEntriesStatement(const QString& partySn, bool customer, const queries::PeriodBounds& period,
                              EntryFilter filter, QVariantMap& params) {
  bindPeriod(period, params);
  params.insert(u"sn"_s, partySn);
  // Customers and suppliers share the ledger's k_ghskh column, so the type must be matched as well
  // as the number.
  params.insert(u"type"_s, customer ? u"kh"_s : u"ghs"_s);
  const QString party = customer ? u"jxc_khxx p on p.kh_sn = k.k_ghskh"_s : u"jxc_ghsxx p on p.ghs_sn = k.k_ghskh"_s;
  // With 100 due and 30 paid this gives 70; a null on either side counts as 0. The same expression
  // is shown as wfje and tested by the filter.
  const QString unpaid = u"ifnull(k.k_yfje, 0) - ifnull(k.k_sfje, 0)"_s;
  QString where = u"k.k_type = :type and k.k_ghskh = :sn and k.k_rq >= :from and k.k_rq <= :to"_s;
  if (filter != EntryFilter::All) bindMoneyDecimals(params);
  if (filter == EntryFilter::Owing) where += u" and "_s + moneyNotZeroSql(unpaid);
  if (filter == EntryFilter::Settled) where += u" and "_s + moneyIsZeroSql(unpaid);
  return u"select k.k_rq as rq, k.gl_djh as djh, k.k_djtxt as zflx, k.k_yfje as yfje, k.k_sfje as sfje, %1 as wfje, "
         "k.a_name as a_name, u.u_name as u_name, k.k_note as dnote from jxc_ysyfk k join %2 "
         "join jxc_user u on u.u_sn = k.u_sn where %3 order by k.k_rq desc, k.id desc"_s.arg(unpaid, party, where);
}

QString statementDetailStatement(const QString& code, const QString& caption, const queries::PeriodBounds& period,
                                 QVariantMap& params) {
  const bool typeRow = code.size() == 6;
  // Codes 100, 200 and 300 leave here before anything is bound, so params stays untouched for
  // them.
  if (!typeRow && !QStringList{u"101"_s, u"102"_s, u"201"_s, u"202"_s, u"204"_s}.contains(code)) return {};
  bindPeriod(period, params);
  if (code == u"101"_s) return ledgerDetail(u"'XS', 'XT', 'YS'"_s, u"k.k_yfje"_s);
  if (code == u"204"_s) return ledgerDetail(u"'YF'"_s, u"ifnull(k.k_yfje, 0) - ifnull(k.k_sfje, 0)"_s);
  if (code == u"201"_s)
    return u"select gl_kdrq as rq, '销售或顾客退货' as lx, gl_zcb as je, gl_djh, u_name, g_name as dnote "
           "from jxc_goodslist where gl_flag in ('xs', 'xt') and gl_kdrq >= :from and gl_kdrq <= :to "
           "order by id desc"_s;
  // The empty type leaves out the fy_lx condition, so row 102 lists the records of every income
  // type.
  if (code == u"102"_s) return recordDetail(u"收入"_s, {}, params);
  if (code == u"202"_s) return recordDetail(u"费用"_s, {}, params);
  // A type row: the records of its type and of its side of the statement, so they add up to it.
  return recordDetail(code.startsWith(u'1') ? u"收入"_s : u"费用"_s, caption.trimmed(), params);
}

QString monthlyProfitStatement(const queries::MonthBounds& months, QVariantMap& params) {
  // The first seven characters of a date such as 2024-03-15 give 2024-03, which also sorts by
  // month as text. A month without rows yields no row, not a zero.
  return u"select substr(gl_kdrq, 1, 7) as yf, total(gl_lr) as je from jxc_goodslist where gl_flag in ('xs', 'xt') "
         "and ck_sn in (select ck_sn from jxc_ckxx) and "_s +
         queries::monthCondition(u"gl_kdrq"_s, months, params) + u" group by substr(gl_kdrq, 1, 7) order by 1"_s;
}

QString monthlyExpenseStatement(const queries::MonthBounds& months, QVariantMap& params) {
  // Expenses are stored negative, so a record of -120 adds 120 to its month.
  return u"select substr(fy_rq, 1, 7) as yf, total(-fy_je) as je from jxc_yyfy where fy_chk = '1' and "
         "fy_sc = '费用' and "_s +
         queries::monthCondition(u"fy_rq"_s, months, params) + u" group by substr(fy_rq, 1, 7) order by 1"_s;
}

}  // namespace finance
