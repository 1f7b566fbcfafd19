/*
 * Builds the SQL text and bound values for the customer tabs; the form opens the returned
 * statements itself. Optional conditions are added to fixed ones, and a parameter goes in together
 * with the condition that names it. The lost-customer analysis runs in steps: stageLostCustomers
 * writes scratch rows, lostCustomers reads them back and clearLostCustomers removes them. The
 * three find the rows by operator name and session id, so both must stay the same between the
 * steps.
 */
#include "accounts/customeraccountqueries.h"

#include <QDate>
#include <QUuid>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace accounts {

namespace {

const QString kSalesRows = u"l.gl_flag in ('xs', 'xt') and l.gl_kdrq >= :d1 and l.gl_kdrq <= :d2"_s;

// gl_kdrq is compared as text and can carry a time. The end gets the last second of its day,
// because "2024-03-31 10:15:00" sorts after a bare "2024-03-31" and would drop out; the start
// needs no time, as the bare date sorts before any time on that day.
QVariantMap periodParams(const QString& from, const QString& to) {
  return {{u"d1"_s, from}, {u"d2"_s, to + u" 23:59:59"_s}};
}

// The customer text against the customer's number, name or short code.
QString customerCondition(const QString& text, QVariantMap& params) {
  // An empty text adds neither condition nor parameter, so the statement gets no value without a
  // place for it. The one pattern :t serves the three columns.
  if (text.isEmpty()) return {};
  params.insert(u"t"_s, qdb::containsPattern(text));
  return u" and (k.kh_sn like :t escape '\\' or k.kh_name like :t escape '\\' or k.kh_jm like :t escape '\\')"_s;
}

// The alias chooses whose goods texts are searched: g for the goods table's present ones, l for
// those stored on the ledger row.
QString goodsCondition(const QString& alias, const QString& text, QVariantMap& params) {
  if (text.isEmpty()) return {};
  params.insert(u"g"_s, qdb::containsPattern(text));
  return u" and (%1.g_sn like :g escape '\\' or %1.g_name like :g escape '\\' or %1.g_jm like :g escape '\\')"_s.arg(
      alias);
}

const QString kSums =
    u"sum(l.gl_sl) xssl, sum(l.gl_je) je, sum(l.gl_taxje) taxje, sum(l.gl_zje) xsje, sum(l.gl_lr) xslr"_s;

// A customer without a type gets an empty key, one without a region '无地区'. consumptionByGroup
// selects this expression and customersOfGroup compares with it, so the key shown in a group row
// finds that group's customers again.
QString groupKey(CustomerGroup group) {
  return group == CustomerGroup::Type ? u"ifnull(t.kt_name, '')"_s
                                      : u"case when ifnull(k.z_name, '') = '' then '无地区' else k.z_name end"_s;
}

// The inner join leaves out ledger rows whose customer is not in jxc_khxx; the left join keeps
// customers whose type is not found.
const QString kGroupFrom =
    u" from jxc_goodslist l join jxc_khxx k on k.kh_sn = l.ghs_sn left join jxc_khtype t on t.kt_sn = k.kt_sn "
    "where "_s;

const QString kScratchMark = u"lost:"_s;

}  // namespace

Statement consumptionSummary(const ConsumptionSearch& s) {
  Statement st{{}, periodParams(s.from, s.to)};
  const QString conditions = warehouseCondition(u"l.ck_sn"_s, st.params) + customerCondition(s.customer, st.params) +
                             goodsCondition(u"g"_s, s.goods, st.params);
  // Grouping is by goods number alone, so the descriptive columns go through max to give one value
  // per group.
  st.sql =
      u"select l.g_sn g_sn, max(g.g_name) g_name, max(g.dw_name) dw_name, sum(l.gl_sl) sl, sum(l.gl_zje) zje, "
      "sum(l.gl_je) je, sum(l.gl_taxje) taxje, max(g.g_kc) g_kc, max(g.gg_name) gg_name, "
      "max(g.color_name) color_name, max(g.g_sccs) g_sccs, max(g.g_bz) g_bz, max(g.g_jm) g_jm "
      "from jxc_goodslist l join jxc_goods g on g.g_sn = l.g_sn "
      "left join jxc_khxx k on k.kh_sn = l.ghs_sn where "_s +
      kSalesRows + conditions + u" group by l.g_sn order by max(g.id)"_s;
  return st;
}

Statement consumptionOfGoods(const ConsumptionSearch& s, const QString& goodsSn) {
  Statement st{{}, periodParams(s.from, s.to)};
  st.params.insert(u"sn"_s, goodsSn);
  QString conditions = warehouseCondition(u"l.ck_sn"_s, st.params) + goodsCondition(u"l"_s, s.goods, st.params);
  if (!s.customer.isEmpty()) {
    conditions +=
        u" and (l.gl_djh like :t escape '\\' or k.kh_name like :t escape '\\' or k.kh_jm like :t escape '\\')"_s;
    st.params.insert(u"t"_s, qdb::containsPattern(s.customer));
  }
  st.sql =
      u"select l.ghs_name ghs_name, l.gl_djh gl_djh, l.gl_kdrq gl_kdrq, l.gl_lsj gl_lsj, l.gl_dj gl_dj, "
      "l.gl_sl gl_sl, l.gl_je gl_je, l.gl_tax gl_tax, l.gl_taxdj gl_taxdj, l.gl_taxje gl_taxje, l.gl_zje gl_zje, "
      "l.dw_name dw_name, l.gg_name gg_name, l.color_name color_name, l.gl_checker gl_checker, "
      "l.gl_chkrq gl_chkrq from jxc_goodslist l left join jxc_khxx k on k.kh_sn = l.ghs_sn "
      "where l.g_sn = :sn and "_s +
      kSalesRows + conditions + u" order by l.id"_s;
  return st;
}

Statement consumptionFlow(const ConsumptionSearch& s) {
  Statement st{{}, periodParams(s.from, s.to)};
  const QString conditions = warehouseCondition(u"l.ck_sn"_s, st.params) + customerCondition(s.customer, st.params) +
                             goodsCondition(u"l"_s, s.goods, st.params);
  // The margin is profit over gl_je: 25 on 200 gives 12.5. A zero or null gl_je gives 0 instead of
  // a division, and on a return with -25 on -200 the signs cancel to 12.5 again.
  st.sql =
      u"select l.id id, l.gl_djh gl_djh, l.gl_kdrq gl_kdrq, l.g_sn g_sn, l.g_name g_name, l.gl_cbj gl_cbj, "
      "l.gl_lsj gl_lsj, l.gl_dj gl_dj, l.gl_sl gl_sl, l.gl_zcb gl_zcb, l.gl_je gl_je, l.gl_tax gl_tax, "
      "l.gl_taxdj gl_taxdj, l.gl_taxje gl_taxje, l.gl_zje gl_zje, l.gl_lr lr, "
      "case when ifnull(l.gl_je, 0) = 0 then 0 else round(l.gl_lr * 100.00 / l.gl_je, 2) end lrl, "
      "l.dw_name dw_name, l.gg_name gg_name, l.color_name color_name, l.ck_name ck_name, l.gl_checker gl_checker, "
      "l.gl_chkrq gl_chkrq, l.u_name u_name, l.ghs_name ghs_name "
      "from jxc_goodslist l left join jxc_khxx k on k.kh_sn = l.ghs_sn where "_s +
      kSalesRows + conditions + u" order by l.id"_s;
  return st;
}

Statement consumptionByMonth(const ConsumptionSearch& s) {
  Statement st{{}, periodParams(s.from, s.to)};
  QString conditions = warehouseCondition(u"l.ck_sn"_s, st.params);
  if (!s.customer.isEmpty()) {
    conditions += u" and (l.ghs_name like :t escape '\\' or ifnull(k.kh_jm, '') like :t escape '\\')"_s;
    st.params.insert(u"t"_s, qdb::containsPattern(s.customer));
  }
  st.sql =
      u"select substr(l.gl_kdrq, 1, 7) kdrq, sum(l.gl_sl) xssl, sum(l.gl_zje) xsje, sum(l.gl_lr) xslr "
      "from jxc_goodslist l left join jxc_khxx k on k.kh_sn = l.ghs_sn "
      "where l.gl_flag = 'xs' and l.gl_kdrq >= :d1 and l.gl_kdrq <= :d2"_s +
      conditions + u" group by substr(l.gl_kdrq, 1, 7) order by kdrq desc"_s;
  return st;
}

Statement consumptionByGroup(CustomerGroup group, const QString& from, const QString& to, const QString& filter) {
  Statement st{{}, periodParams(from, to)};
  QString conditions = warehouseCondition(u"l.ck_sn"_s, st.params);
  // The filter looks at the stored region, not at the group key, so the text '无地区' does not select
  // customers whose region is empty. It matches parts: a filter on one name also takes longer
  // names that contain it.
  if (!filter.isEmpty()) {
    conditions += group == CustomerGroup::Type ? u" and ifnull(t.kt_name, '') like :f escape '\\'"_s
                                               : u" and ifnull(k.z_name, '') like :f escape '\\'"_s;
    st.params.insert(u"f"_s, qdb::containsPattern(filter));
  }
  st.sql = u"select "_s + groupKey(group) + u" khtype, "_s + kSums + kGroupFrom + kSalesRows + conditions +
           u" group by khtype order by khtype"_s;
  return st;
}

Statement customersOfGroup(CustomerGroup group, const QString& from, const QString& to, const QString& key) {
  Statement st{{}, periodParams(from, to)};
  st.params.insert(u"key"_s, key);
  st.sql = u"select k.kh_name kh_name, "_s + kSums + kGroupFrom + kSalesRows +
           warehouseCondition(u"l.ck_sn"_s, st.params) + u" and "_s + groupKey(group) +
           u" = :key group by k.kh_name order by k.kh_name"_s;
  return st;
}

QString workstationSession() {
  // Made on the first call and then the same for the life of the process; a fresh id per call
  // would leave the staged rows beyond the reach of the reading and clearing statements.
  static const QString session = kScratchMark + QUuid::createUuid().toString(QUuid::WithoutBraces);
  return session;
}

void stageLostCustomers(int days, const QString& today) {
  const QVariantMap mine{{u"op"_s, curOperatorName}, {u"session"_s, workstationSession()}};
  qdb::Transaction tx(F_DataModule->ADOConn);
  clearLostCustomers();
  // The scratch columns are used for other things than their names say: g_sn holds the date of the
  // last sale or return, a_name the operator and ts_note the session. The date is taken over all
  // warehouses; lostCustomers applies the warehouse scope. A customer with no sale or return is
  // not staged at all.
  execSql(
      u"insert into jxc_tempspxf (ghs_sn, a_name, g_sn, ts_note) select l.ghs_sn, :op, max(l.gl_kdrq), :session "
      "from jxc_goodslist l where l.gl_flag in ('xs', 'xt') and l.ghs_sn in (select kh_sn from jxc_khxx) "
      "group by l.ghs_sn"_s,
      mine);
  // Bought within the days before today: the first such day is worked out here, and the last
  // sale's date compares with it as text.
  QVariantMap recent = mine;
  // With today 2024-05-31 and 60 days, since is 2024-04-01: a customer last seen on 2024-04-01 is
  // removed, one last seen on 2024-03-31 stays.
  recent.insert(u"since"_s, QDate::fromString(today, u"yyyy-MM-dd"_s).addDays(-days).toString(u"yyyy-MM-dd"_s));
  execSql(u"delete from jxc_tempspxf where a_name = :op and ts_note = :session and substr(g_sn, 1, 10) >= :since"_s,
          recent);
  tx.commit();
}

void clearLostCustomers() {
  execSql(u"delete from jxc_tempspxf where a_name = :op and ts_note = :session"_s,
          {{u"op"_s, curOperatorName}, {u"session"_s, workstationSession()}});
}

Statement lostCustomers() {
  Statement st{{}, {{u"op"_s, curOperatorName}, {u"session"_s, workstationSession()}}};
  // Staging leaves one scratch row per customer, so joining the ledger does not count a sale
  // twice; staging again without clearing first would double the sums.
  st.sql =
      u"select k.kh_sn kh_sn, max(k.kh_name) kh_name, max(k.kh_lxr) kh_lxr, max(k.kh_tele) kh_tele, "
      "max(k.kh_address) kh_address, max(t.kt_name) kt_name, max(k.z_name) z_name, sum(l.gl_sl) xssl, "
      "sum(l.gl_zje) xsje, sum(l.gl_lr) xslr "
      "from jxc_tempspxf s join jxc_khxx k on k.kh_sn = s.ghs_sn left join jxc_khtype t on t.kt_sn = k.kt_sn "
      "join jxc_goodslist l on l.ghs_sn = k.kh_sn and l.gl_flag in ('xs', 'xt') "
      "where s.a_name = :op and s.ts_note = :session"_s +
      warehouseCondition(u"l.ck_sn"_s, st.params) + u" group by k.kh_sn order by k.kh_sn"_s;
  return st;
}

Statement customerHistory(const QString& customerSn) {
  Statement st{{}, {{u"c"_s, customerSn}}};
  st.sql =
      u"select l.gl_djh gl_djh, l.gl_kdrq gl_kdrq, l.g_sn g_sn, l.g_name g_name, l.dw_name dw_name, "
      "l.gg_name gg_name, l.color_name color_name, l.gl_dj gl_dj, l.gl_sl gl_sl, l.gl_je gl_je, l.gl_tax gl_tax, "
      "l.gl_taxdj gl_taxdj, l.gl_taxje gl_taxje, l.gl_zje gl_zje from jxc_goodslist l "
      "where l.ghs_sn = :c and l.gl_flag in ('xs', 'xt')"_s +
      warehouseCondition(u"l.ck_sn"_s, st.params) + u" order by l.id desc"_s;
  return st;
}

}  // namespace accounts
