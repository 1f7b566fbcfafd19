/*
 * Moves a sale between the till's working lines and the document tables jxc_posxsd and
 * jxc_posxssp, and clears out suspended sales that are no longer wanted. Paid sales share those
 * tables; the mark in pos_note alone tells a suspended header apart, so each delete on them tests
 * it. suspendSale and recallSuspendedSale mirror each other: copy the rows, then delete the
 * source, in one transaction, so that a failure cannot leave the sale in both places or in
 * neither. The functions at the end only build statements, whose parameters the caller binds.
 */
#include "till/suspendedsales.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "till/saleentry.h"
#include "till/tilldocuments.h"
#include "till/tillstatements.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

// kSuspendedInPeriod below spells the same mark out in its SQL, so the two must change together.
const QString kSuspended = u"gd"_s;

QString today() { return qos::Clock::today().toString(u"yyyy-MM-dd"_s); }

// Only a suspended header's number: the lines of a paid sale under the same table stay.
void deleteSuspendedRows(const QString& saleNo) {
  const QVariantMap params{{u"n"_s, saleNo}, {u"gd"_s, kSuspended}};
  // The lines go first: their delete looks for the suspended header, and once that is gone it
  // would match nothing and leave them behind.
  execSql(
      u"delete from jxc_posxssp where gl_djh = :n and exists (select 1 from jxc_posxsd where gl_djh = :n and "
      "pos_note = :gd)"_s,
      params);
  execSql(u"delete from jxc_posxsd where gl_djh = :n and pos_note = :gd"_s, params);
}

}  // namespace

// The header is written even when no lines are copied, so the caller must make sure the sale has
// some; hasSaleLines tells.
void suspendSale(const SuspendedHeader& header) {
  const QVariantMap mine{{u"n"_s, header.saleNo}, {u"a"_s, curOperatorName}, {u"win"_s, saleWindow().mark()}};
  qdb::Transaction t(F_DataModule->ADOConn);
  // Copying in id order keeps the lines in the order they were entered, which the recall relies on
  // in turn.
  execSql(
      u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, pos_zhje, a_name, pos_cbj, "
      "pos_zcb, pos_lsj, t_zp) select gl_djh, g_sn, ls_dj, ls_sl, ls_zje, ls_dzl, ls_zhje, a_name, ls_cbj, ls_zcb, "
      "ls_lsj, t_zp from jxc_lsxssp where gl_djh = :n and a_name = :a and a_window = :win order by id"_s,
      mine);
  execSql(
      u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, pos_yfje, pos_sfje, pos_note, a_name, u_sn, ck_sn) "
      "values (:n, :m, :d, :total, 0, :gd, :a, :u, :w)"_s,
      {{u"n"_s, header.saleNo},
       {u"m"_s, header.memberSn},
       {u"d"_s, today()},
       {u"total"_s, header.total.toDouble()},
       {u"gd"_s, kSuspended},
       {u"a"_s, curOperatorName},
       {u"u"_s, header.salespersonSn},
       {u"w"_s, header.warehouseSn}});
  execSql(u"delete from jxc_lsxssp where gl_djh = :n and a_name = :a and a_window = :win"_s, mine);
  t.commit();
}

std::optional<QString> recallSuspendedSale(const QString& saleNo) {
  // Columns that suspendSale does not store are rebuilt: the stock quantity from pos_sl, the unit
  // price after discount as pos_dj * pos_dzl (10 at 0.9 gives 9), and the tax as 0.
  qdb::Transaction t(F_DataModule->ADOConn);
  // The ifnull keeps two results apart: empty text is a sale without a member, nullopt is no
  // suspended sale under this number.
  const QVariantList header = cachedRow(
      u"select ifnull(hy_sn, '') from jxc_posxsd where gl_djh = :n and pos_note = :gd order by id limit 1"_s,
      {{u"n"_s, saleNo}, {u"gd"_s, kSuspended}});
  if (header.isEmpty()) return std::nullopt;  // another till recalled or deleted it meanwhile
  // The lines become the recalling cashier's in this till: the till shows and pays only its own
  // sale's lines, so lines left under another name or window would be out of reach.
  execSql(
      u"insert into jxc_lsxssp (gl_djh, g_sn, a_name, a_window, t_zp, ls_dj, ls_sl, ls_cksl, ls_zje, ls_je, ls_zhje, "
      "ls_dzl, ls_taxdj, ls_tax, ls_taxje, ls_lsj, ls_cbj, ls_cbj2, ls_zcb, ls_dhdj) select gl_djh, g_sn, :a, :win, "
      "t_zp, pos_dj, pos_sl, pos_sl, pos_zje, pos_zje, pos_zje, pos_dzl, pos_dj, 0, 0, pos_lsj, pos_cbj, pos_cbj, "
      "pos_zcb, pos_dj * pos_dzl from jxc_posxssp where gl_djh = :n order by id"_s,
      {{u"n"_s, saleNo}, {u"a"_s, curOperatorName}, {u"win"_s, saleWindow().mark()}});
  // This must follow the copy, which reads the rows deleted here.
  deleteSuspendedRows(saleNo);
  t.commit();
  return header.first().toString();
}

void deleteSuspendedSale(const QString& saleNo) {
  qdb::Transaction t(F_DataModule->ADOConn);
  deleteSuspendedRows(saleNo);
  t.commit();
}

void purgeSuspendedSales() {
  // Both spellings switch the purge off; any other value, an empty one included, lets it run.
  if (csPoshooktoday == u"0"_s || csPoshooktoday == u"False"_s) return;
  const QVariantMap params{{u"d"_s, today()}, {u"gd"_s, kSuspended}};
  qdb::Transaction t(F_DataModule->ADOConn);
  // Sales dated today stay, as only earlier dates match. The lines are deleted before the headers
  // because the subselect finds them through those headers.
  execSql(
      u"delete from jxc_posxssp where gl_djh in (select gl_djh from jxc_posxsd where pos_note = :gd and pos_xsrq < :d)"_s,
      params);
  execSql(u"delete from jxc_posxsd where pos_note = :gd and pos_xsrq < :d"_s, params);
  t.commit();
}

// An empty card number returns at once, so it cannot match a member stored without one. If several
// members share a card number, the lowest id wins.
QString memberSnOfCard(const QString& cardNo) {
  if (cardNo.isEmpty()) return {};
  return queryValue(u"select hy_sn from jxc_hyxx where hy_bh = :b order by id limit 1"_s, {{u"b"_s, cardNo}});
}

namespace {

// The suspended headers d dated :d1 to :d2 (the day's end included, as the dates are text).
const QString kSuspendedInPeriod = u"d.pos_note = 'gd' and d.pos_xsrq >= :d1 and d.pos_xsrq <= :d2 || ' 23:59:59'"_s;

}  // namespace

// The caller binds :t as a like pattern, with any literal % or _ escaped by a backslash. Without
// the ifnull a sale with no member would never match, not even for a pattern of % alone.
QString suspendedSalesSql() {
  return headersWithMemberSql() + u"where "_s + kSuspendedInPeriod +
         u" and (ifnull(h.hy_name, '') like :t escape '\\' or ifnull(h.hy_bh, '') like :t escape '\\') "
         "order by d.id"_s;
}

QString suspendedLinesSql() { return documentLinesSql(); }

QString suspendedSalesOfPeriodSql() {
  return headersWithMemberSql() + u"where "_s + kSuspendedInPeriod + u" order by d.id"_s;
}

// The period's condition names its headers d, so the subselect has to use that alias; the lines
// themselves are s. Sorting by number and then id keeps each sale's lines together in their stored
// order.
QString suspendedLinesOfPeriodSql() {
  return u"select "_s + lineColumnsSql() + u"where s.gl_djh in (select d.gl_djh from jxc_posxsd d where "_s +
         kSuspendedInPeriod + u") order by s.gl_djh, s.id"_s;
}

}  // namespace till
