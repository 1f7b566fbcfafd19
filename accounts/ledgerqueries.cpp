#include "accounts/ledgerqueries.h"

#include "accounts/registrationkind.h"
#include "core/amounts.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/warehousescope.h"
#include "platform/db/transaction.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace {

// The index of the schema (core/schema/indexes.cpp) that holds what a summary sums.
const QString kCoveringIndex = u"jxc_ysyfk_k_ghskh_k_type_k_rq_id_k_yfje_k_sfje_u_sn"_s;

bool customers(const RegistrationPartner& side) { return side.kind == u"kh"_s; }

// A customer's telephone and address, which the results carry after the shown columns.
QString contactColumns(const RegistrationPartner& side) {
  return customers(side) ? u", p.kh_tele, p.kh_address"_s : QString();
}

// The partners a ledger lists: those in use, with partners scoped by warehouse only those
// bound to the operator's warehouses.
QString listedPartners(const RegistrationPartner& side, QVariantMap& params) {
  QString c = u"p.%1 = 0"_s.arg(side.forbidden);
  if (scopedByWarehouse()) {
    c += u" and "_s + warehouseScopeCondition(u"p.ck_sn"_s, u"op"_s);
    params.insert(u"op"_s, curOperatorSn);
  }
  return c;
}

// The id of the partner's last row dated before (or on) a bound: latest date, highest id.
QString lastRowId(const RegistrationPartner& side, const QString& partnerColumn, const QString& comparison) {
  return u"(select z.id from jxc_ysyfk z where z.k_ghskh = %1 and z.k_type = :kind and z.k_rq %2 "
         "order by z.k_rq desc, z.id desc limit 1)"_s.arg(partnerColumn, comparison);
}

QVariantMap baseParams(const RegistrationPartner& side, const LedgerFilter& f) {
  QVariantMap params{{u"kind"_s, side.kind},
                     {u"from"_s, f.from},
                     {u"to"_s, f.to},
                     {u"opening"_s, customers(side) ? u"期初应收"_s : u"期初应付"_s}};
  if (f.hideZero) bindMoneyDecimals(params);
  return params;
}

}  // namespace

void ensureLedgerIndex() {
  execSql(
      u"create index if not exists [%1] on [jxc_ysyfk] ([k_ghskh], [k_type], [k_rq], [id], [k_yfje], [k_sfje], "
      "[u_sn])"_s.arg(kCoveringIndex));
}

Statement ledgerDetail(const RegistrationPartner& side, const LedgerFilter& f) {
  Statement s;
  s.params = baseParams(side, f);
  const QString contacts = contactColumns(side);
  const bool everyHandler = f.handler == u"-1"_s;
  if (f.byPartner) s.params.insert(u"partner"_s, f.partnerSn);

  // The columns in the order the detail grid shows them, then the hidden ones.
  QString opening;
  if (everyHandler) {
    QString where = listedPartners(side, s.params);
    if (f.byPartner) where += u" and p.%1 = :partner"_s.arg(side.key);
    if (f.hideZero) where += u" and "_s + moneyNotZeroSql(u"y.k_ljje"_s);
    opening =
        u"select y.k_ghskh, p.%1, '' as gl_djh, :from as k_rq, :opening as k_fkfs, :opening as k_djtxt, "
        "y.k_ljje as k_qcje, 0 as k_yfje, 0 as k_sfje, y.k_ljje as k_ljje, '' as u_name, '' as k_note, "
        "y.id, '' as a_name, '' as u_sn, 0 as k_yhje, '' as k_type, :opening as k_djlx, null as k_flag%2, "
        "1 as dsort from %3 p join jxc_ysyfk y on y.id = %4 where %5 union "_s.arg(
            side.name, contacts, side.table, lastRowId(side, u"p."_s + side.key, u"< :from"_s), where);
  }

  QString where = u"y.k_type = :kind and y.k_rq >= :from and y.k_rq <= :to and "_s + listedPartners(side, s.params);
  if (!everyHandler) {
    where += u" and y.u_sn = :handler"_s;
    s.params.insert(u"handler"_s, f.handler);
  }
  if (f.byPartner) where += u" and y.k_ghskh = :partner"_s;
  if (!f.key.isEmpty())
    where += u" and "_s + queries::containsEither({u"y.gl_djh"_s, u"y.k_note"_s}, u"key"_s, f.key, s.params);
  if (f.hideZero)
    where += u" and "_s + moneyNotZeroSql(u"(select e.k_ljje from jxc_ysyfk e where e.id = %1)"_s.arg(
                              lastRowId(side, u"y.k_ghskh"_s, u"<= :to"_s)));
  s.sql = u"select * from ("_s + opening +
          u"select y.k_ghskh, p.%1, y.gl_djh, y.k_rq, y.k_fkfs, y.k_djtxt, y.k_qcje, y.k_yfje, y.k_sfje, y.k_ljje, "
          "u.u_name, y.k_note, y.id, y.a_name, y.u_sn, y.k_yhje, y.k_type, y.k_djlx, y.k_flag%2, 2 as dsort "
          "from jxc_ysyfk y join jxc_user u on u.u_sn = y.u_sn join %3 p on p.%4 = y.k_ghskh where %5) r "
          "order by k_ghskh, k_rq, dsort, id"_s.arg(side.name, contacts, side.table, side.key, where);
  return s;
}

Statement ledgerSummary(const RegistrationPartner& side, const LedgerFilter& f) {
  Statement s;
  s.params = baseParams(side, f);
  s.params.remove(u"opening"_s);
  const QString contacts = contactColumns(side);
  const bool everyHandler = f.handler == u"-1"_s;
  if (f.byPartner) s.params.insert(u"partner"_s, f.partnerSn);

  // Part A: partners whose rows all lie before the period.
  QString quiet;
  if (everyHandler && f.quietPartners) {
    QString where =
        u"not exists (select 1 from jxc_ysyfk x where x.k_ghskh = p.%1 and x.k_type = :kind and "
        "x.k_rq >= :from and x.k_rq <= :to)"_s.arg(side.key);
    if (customers(side)) {
      where += u" and "_s + warehouseScopeCondition(u"p.ck_sn"_s, u"op"_s);
      s.params.insert(u"op"_s, curOperatorSn);
    }
    if (f.byPartner) where += u" and p.%1 = :partner"_s.arg(side.key);
    if (f.hideZero) where += u" and "_s + moneyNotZeroSql(u"y.k_ljje"_s);
    quiet =
        u"select p.%1 as k_ghskh, p.%2, y.k_ljje as qcje, 0 as yfje, 0 as sfje, y.k_ljje as wfje%3 "
        "from %4 p join jxc_ysyfk y on y.id = %5 where %6 union "_s.arg(
            side.key, side.name, contacts, side.table, lastRowId(side, u"p."_s + side.key, u"< :from"_s), where);
  }

  // Part B: the movements of the period summed per partner, on top of the balance after its
  // last row on the latest date before the period (with a handler: that handler's latest date).
  QString moved = u"y.k_type = :kind and y.k_rq >= :from and y.k_rq <= :to"_s;
  QString handlerDate;
  if (!everyHandler) {
    moved += u" and y.u_sn = :handler"_s;
    handlerDate = u" and w.u_sn = :handler"_s;
    s.params.insert(u"handler"_s, f.handler);
  }
  if (f.byPartner) moved += u" and y.k_ghskh = :partner"_s;
  if (!f.key.isEmpty())
    moved += u" and "_s + queries::containsEither({u"y.gl_djh"_s, u"y.k_note"_s}, u"key"_s, f.key, s.params);
  // Driven by the partners (a join in the written order keeps them the outer loop): each one's rows of the
  // period come from the covering ledger index (partner, kind, date, id, amounts, handler) without
  // reading the ledger's own pages.
  const QString partners = listedPartners(side, s.params);
  const QString zero = f.hideZero ? u" where "_s + moneyNotZeroSql(u"m.qcje + m.yfje - m.sfje"_s) : QString();
  const QString outerContacts = customers(side) ? u", m.kh_tele as kh_tele, m.kh_address as kh_address"_s : QString();
  const QString opening =
      u"ifnull((select z.k_ljje from jxc_ysyfk z where z.k_ghskh = p.%2 and z.k_type = :kind and "
      "z.k_rq = (select max(w.k_rq) from jxc_ysyfk w where w.k_ghskh = p.%2 and w.k_type = :kind and "
      "w.k_rq < :from%1) order by z.id desc limit 1), 0)"_s.arg(handlerDate, side.key);
  const QString groupedContacts = customers(side) ? u", max(p.kh_tele) as kh_tele, max(p.kh_address) as kh_address"_s
                                                  : QString();
  const qdb::Dialect& sql = sqlDialect();
  const QString moves =
      u"select p.%5 as k_ghskh, max(p.%1) as %1%2, sum(ifnull(y.k_yfje, 0)) as yfje, "
      "sum(ifnull(y.k_sfje, 0)) as sfje, %3 as qcje "
      "from %4 p %8 %9 on y.k_ghskh = p.%5 where %6 and %7 group by p.%5"_s.arg(
          side.name, groupedContacts, opening, side.table, side.key, moved, partners, sql.joinInOrder(),
          sql.indexedBy(u"jxc_ysyfk y"_s, kCoveringIndex));
  s.sql = quiet +
          u"select m.k_ghskh as k_ghskh, m.%1 as %1, m.qcje as qcje, m.yfje as yfje, m.sfje as sfje, "
          "m.qcje + m.yfje - m.sfje as wfje%2 from (%3) m%4 "
          "order by k_ghskh"_s.arg(side.name, outerContacts, moves, zero);
  return s;
}

void recomputeLedger(const RegistrationPartner& side, const QString& fromDate, const QString& onlyPartner,
                     const qos::Progress& progress) {
  qdb::Transaction tx(posting::db());
  QStringList partners;
  if (!onlyPartner.isEmpty())
    partners << onlyPartner;
  else
    for (const posting::Row& r : posting::rows(u"select %1 from %2 order by id"_s.arg(side.key, side.table)))
      partners << posting::text(r[0]);
  qint64 done = 0;
  for (const QString& partner : partners) {
    rebalanceAccount(partner, side.kind, fromDate);
    qos::tell(progress, ++done, partners.size());
  }
  tx.commit();
}
