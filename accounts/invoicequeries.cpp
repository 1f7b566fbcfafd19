/*
 * Builds the SQL for the invoice register's lists, each as a Statement of text and bound values,
 * and reads a partner's latest balance. In the list queries the register table is f and the
 * partner table p, and the helpers' fragments depend on those aliases. Table and column names from
 * the side's descriptor go into the text, while dates, partner and kind are bound. periodRows
 * fills the parameters, so a statement using its conditions or lastRowBefore needs that call.
 */
#include "accounts/invoicequeries.h"

#include "accounts/invoiceside.h"
#include "core/dbo.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace {

const QString kPending = u"ifnull(f.fp_check, 0) = 0"_s;
// A null state counts as pending: it fails this test but passes the one above, so a row is never
// in both states or in neither.
const QString kAudited = u"f.fp_check <> 0"_s;

// The id of the partner's last audited row dated before the period: latest date, highest id.
QString lastRowBefore(const QString& partnerColumn, const QString& column) {
  // The subquery expects :kind and :from to be bound by periodRows. The id breaks ties between
  // rows of one day, in the order the statistics detail uses.
  return u"(select z.%2 from jxc_fpdjb z where z.fp_ghskh = %1 and z.fp_type = :kind and z.fp_check <> 0 "
         "and z.fp_rq < :from order by z.fp_rq desc, z.id desc limit 1)"_s.arg(partnerColumn, column);
}

QString partnerInUse(const RegistrationPartner& p) { return u"ifnull(p.%1, 0) = 0"_s.arg(p.forbidden); }

QString joinPartner(const RegistrationPartner& p) { return u" join %1 p on p.%2 = f.fp_ghskh"_s.arg(p.table, p.key); }

// The side's rows of the period in the given state, for the partner and the key.
QString periodRows(const InvoiceSide& side, const QString& state, const InvoiceFilter& f, QVariantMap& params) {
  params.insert(u"kind"_s, side.kind());
  params.insert(u"from"_s, f.from);
  params.insert(u"to"_s, f.to);
  QString where = state + u" and f.fp_type = :kind and f.fp_rq >= :from and f.fp_rq <= :to"_s;
  if (f.byPartner) {
    where += u" and f.fp_ghskh = :partner"_s;
    params.insert(u"partner"_s, f.partnerSn);
  }
  if (!f.key.isEmpty())
    where += u" and "_s + queries::containsAny({u"f.gl_djh"_s, u"f.fp_note"_s}, u"key"_s, f.key, params);
  return where;
}

}  // namespace

Statement pendingInvoiceDetail(const InvoiceSide& side, const InvoiceFilter& f) {
  const RegistrationPartner& p = side.partner;
  Statement s;
  const QString where = periodRows(side, kPending, f, s.params) + u" and "_s + partnerInUse(p);
  // The shown columns in the grid's order, then the others.
  s.sql =
      u"select f.gl_djh, f.fp_rq, f.fp_no, f.fp_yfje, f.fp_kpje, f.fp_djtxt, p.%1, u.u_name, f.a_name, "
      "f.fp_note, f.id, f.fp_sfje, f.fp_qcje, f.fp_ljje, f.fp_flag, f.fp_type, f.fp_djlx, f.fp_ghskh, "
      "f.fp_check, f.fp_checker, f.fp_chkrq, f.fp_kprq, f.u_sn from jxc_fpdjb f%2 "
      "join jxc_user u on u.u_sn = f.u_sn where %3 order by f.id desc"_s.arg(p.name, joinPartner(p), where);
  return s;
}

Statement pendingInvoiceSummary(const InvoiceSide& side, const InvoiceFilter& f) {
  const RegistrationPartner& p = side.partner;
  Statement s;
  const QString where = periodRows(side, kPending, f, s.params);
  s.sql =
      u"select f.fp_ghskh, max(p.%1) as %1, ifnull(sum(f.fp_yfje), 0) as yfje from jxc_fpdjb f%2 where %3 "
      "group by f.fp_ghskh order by f.fp_ghskh"_s.arg(p.name, joinPartner(p), where);
  return s;
}

// Joins two sets: an opening row per partner and the audited rows of the period. The opening row
// is dated :from with dsort 1, so it precedes an invoice of that same day, which has dsort 2. A
// partner without an earlier audited row gets no opening row, as the id subquery yields null and
// the join finds nothing.
Statement invoiceStatisticsDetail(const InvoiceSide& side, const InvoiceFilter& f) {
  const RegistrationPartner& p = side.partner;
  Statement s;
  const QString rows = periodRows(side, kAudited, f, s.params) + u" and "_s + partnerInUse(p);
  QString openings = partnerInUse(p);
  // The openings do not use periodRows' conditions, so the partner has to be restricted again;
  // periodRows has already bound :partner.
  if (f.byPartner) openings += u" and p.%1 = :partner"_s.arg(p.key);
  // The columns in the grid's order, then the hidden ones.
  s.sql =
      u"select p.%1 as fp_ghskh, p.%2, :from as fp_rq, '' as gl_djh, '' as fp_no, f.fp_ljje as fp_qcje, "
      "0 as fp_yfje, 0 as fp_kpje, f.fp_ljje as fp_ljje, '期初应开' as fp_djtxt, '' as fp_kprq, u.u_name, "
      "'' as a_name, '' as fp_note, f.id as id, '' as u_sn, '' as fp_type, '' as fp_checker, '' as fp_chkrq, "
      "1 as dsort from %3 p join jxc_fpdjb f on f.id = %4 join jxc_user u on u.u_sn = f.u_sn where %5 "
      "union all "
      "select f.fp_ghskh, p.%2, f.fp_rq, f.gl_djh, f.fp_no, f.fp_qcje, f.fp_yfje, f.fp_kpje, f.fp_ljje, "
      "f.fp_djtxt, f.fp_kprq, u.u_name, f.a_name, f.fp_note, f.id, f.u_sn, f.fp_type, f.fp_checker, "
      "f.fp_chkrq, 2 from jxc_fpdjb f%6 join jxc_user u on u.u_sn = f.u_sn where %7 "
      "order by fp_ghskh, fp_rq, dsort, id"_s.arg(p.key, p.name, p.table, lastRowBefore(u"p."_s + p.key, u"id"_s),
                                                  openings, joinPartner(p), rows);
  return s;
}

// The open amount wfje is due plus opening minus invoiced: with 500 carried over, 200 due and 300
// invoiced it is 400. The opening is zero without an earlier audited row. Partners with no audited
// row in the period are absent, whatever they carried over.
Statement invoiceStatisticsSummary(const InvoiceSide& side, const InvoiceFilter& f) {
  const RegistrationPartner& p = side.partner;
  Statement s;
  const QString where = periodRows(side, kAudited, f, s.params) + u" and "_s + partnerInUse(p);
  s.sql =
      u"select x.fp_ghskh as fp_ghskh, x.%1 as %1, x.qcje as qcje, x.yfje as yfje, x.kpje as kpje, "
      "x.yfje + x.qcje - x.kpje as wfje from ("
      "select f.fp_ghskh, max(p.%1) as %1, ifnull(sum(f.fp_yfje), 0) as yfje, ifnull(sum(f.fp_kpje), 0) as kpje, "
      "ifnull(%2, 0) as qcje from jxc_fpdjb f%3 where %4 group by f.fp_ghskh) x order by x.fp_ghskh"_s.arg(
          p.name, lastRowBefore(u"f.fp_ghskh"_s, u"fp_ljje"_s), joinPartner(p), where);
  return s;
}

// Picks the row as lastRowBefore does but without a date limit; pending invoices do not count.
QString latestInvoiceBalance(const InvoiceSide& side, const QString& partnerSn) {
  return queryValue(
      u"select fp_ljje from jxc_fpdjb where fp_ghskh = :p and fp_type = :kind and fp_check <> 0 "
      "order by fp_rq desc, id desc limit 1"_s,
      {{u"p"_s, partnerSn}, {u"kind"_s, side.kind()}});
}
