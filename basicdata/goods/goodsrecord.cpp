/*
 * Reads and writes jxc_goods together with the tables that hold a goods by its number g_sn.
 * recordParams turns a GoodsRecord into bound values for both insertGoods and updateGoods, which
 * then add or replace the few that differ. The three writers each run in one transaction,
 * committed as their last database step. numberInUse, businessDocument and productMadeWith only
 * read, and no writer here calls them, so a caller has to ask them before it changes a number or
 * deletes a goods.
 */
#include "basicdata/goods/goodsrecord.h"

#include "basicdata/goods/picturefiles.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/pinyin.h"
#include "core/posting/postingsteps.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace goods {
namespace {

// g_jm is derived from the name here, so each insert and update writes it anew, also over a code
// typed in the short-code dialog. With commission mode 0 the stored commission is 0, whatever the
// record holds.
QVariantMap recordParams(const GoodsRecord& g) {
  return {{u"gc_sn"_s, g.classCode},
          {u"gc_cid"_s, g.classId},
          {u"g_sn"_s, g.sn},
          {u"g_name"_s, g.name},
          {u"g_jm"_s, goodsShortCode(g.name)},
          {u"g_sptm"_s, g.barcode},
          {u"dw_name"_s, g.unit},
          {u"gg_name"_s, g.spec},
          {u"color_name"_s, g.colour},
          {u"g_zdkc"_s, g.minStock},
          {u"g_jj"_s, g.purchasePrice},
          {u"g_sj"_s, g.salePrice},
          {u"g_sj1"_s, g.levelPrices[0]},
          {u"g_sj2"_s, g.levelPrices[1]},
          {u"g_sj3"_s, g.levelPrices[2]},
          {u"g_sj4"_s, g.levelPrices[3]},
          {u"g_sj5"_s, g.levelPrices[4]},
          {u"g_lsj"_s, g.retailPrice},
          {u"g_tclb"_s, g.commissionMode},
          {u"g_tc"_s, g.commissionMode == 0 ? 0.0 : g.commission},
          {u"g_sccs"_s, g.maker},
          {u"g_bz"_s, g.note},
          {u"g_iszp"_s, g.gift ? 1 : 0},
          {u"g_tssp"_s, g.ingredients ? 1 : 0}};
}

}  // namespace

// Needs csTmzdsc switched on and a number that is not blank. For number "0012" in class 7,
// csTmscff "0" proposes "0012" and "1" proposes "70012"; another setting proposes nothing.
QString proposedBarcode(const QString& number, int classId) {
  if (!strToBool(csTmzdsc)) return {};
  const QString sn = number.trimmed();
  if (sn.isEmpty()) return {};
  if (csTmscff == u"0") return sn;
  if (csTmscff == u"1") return QString::number(classId) + sn;
  return {};
}

QString goodsShortCode(const QString& name) { return getPyCode(name.trimmed()).left(32); }

// The purchase price fills g_jj, g_scjj, g_cbj and g_pjjj alike, since no receipt has set a cost
// yet. g_tssp starts at 0 even when g.ingredients is set; updateGoods raises it once ingredient
// lines exist.
void insertGoods(const GoodsRecord& g, double openingQty, const QString& warehouseSn) {
  const bool writeOpening = !warehouseSn.isEmpty();
  qdb::Transaction tx(F_DataModule->ADOConn);
  QVariantMap p = recordParams(g);
  p.insert(u"ghs_sn"_s, defaultSupplierSn());
  p.insert(u"g_kc"_s, openingQty);
  execSql(
      u"insert into jxc_goods (gc_sn, gc_cid, g_sn, g_name, g_jm, g_sptm, dw_name, gg_name, color_name, g_zdkc, "
      "g_jj, g_scjj, g_cbj, g_pjjj, g_sj, g_sj1, g_sj2, g_sj3, g_sj4, g_sj5, g_lsj, g_tclb, g_tc, g_sccs, g_bz, "
      "g_iszp, g_tssp, g_tjsp, g_cgpl, g_xspl, g_jy, g_dzll, g_sy, ghs_sn, g_kc) values (:gc_sn, :gc_cid, :g_sn, "
      ":g_name, :g_jm, :g_sptm, :dw_name, :gg_name, :color_name, :g_zdkc, :g_jj, :g_jj, :g_jj, :g_jj, :g_sj, "
      ":g_sj1, :g_sj2, :g_sj3, :g_sj4, :g_sj5, :g_lsj, :g_tclb, :g_tc, :g_sccs, :g_bz, :g_iszp, 0, 0, 0, 0, 0, "
      "1, 0, :ghs_sn, :g_kc)"_s,
      p);
  if (writeOpening) {
    // The date is read once, so that the month row and the ledger row cannot fall on different
    // days around midnight.
    const QDate today = qos::Clock::today();
    const QString period = today.toString(u"yyyy-MM"_s);
    const QString day = today.toString(u"yyyy-MM-dd"_s);
    const double price = g.purchasePrice;
    // An opening of 10 at 2.5 gives 25, which goes to the month's row and into the ledger's three
    // amount columns gl_zje, gl_kczje and gl_je.
    const double value = openingQty * price;
    // Runs before addToMonthRow, which then adds the opening quantity and value for this same
    // period.
    ensureStockRows(period);
    posting::addToMonthRow(warehouseSn, period, openingQty, value);
    execSql(u"insert into jxc_kcsp (kc_sl, kc_cbj, kc_xssl, g_sn, ck_sn, kc_zsl) values (:q, :p, 0, :g, :ck, :q)"_s,
            {{u"q"_s, openingQty}, {u"p"_s, price}, {u"g"_s, g.sn}, {u"ck"_s, warehouseSn}});
    const QString warehouseName = queryValue(u"select ck_name from jxc_ckxx where ck_sn = :ck"_s,
                                             {{u"ck"_s, warehouseSn}});
    // Name, unit, spec, colour and note are selected from the jxc_goods row written above, so that
    // insert must come first; without it this statement would add no ledger row. The flag 'qc' and
    // the empty document number mark the row as an opening, which businessDocument passes over.
    execSql(
        u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gl_dj, gl_sl, gl_zje, "
        "gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gg_name, color_name, gl_sysl, gl_fdmc, "
        "gl_dqkc, gl_kc, gl_pjjj, gl_kczje, gl_checker, gl_chkrq, gl_sqsl, gl_sqje, gl_note, gl_tax, gl_taxdj, "
        "gl_taxje, gl_je, gl_lsj) select 'qc', '', :day, g_sn, g_name, g_jm, dw_name, :p, :q, :v, 0, 1, :staff, "
        ":op, :ck, :ckname, '', '期初建账', gg_name, color_name, :q, '', 0, :q, :p, :v, :op, :day, 0, 0, g_bz, 0, "
        ":p, 0, :v, 0 from jxc_goods where g_sn = :g"_s,
        {{u"day"_s, day},
         {u"p"_s, price},
         {u"q"_s, openingQty},
         {u"v"_s, value},
         {u"staff"_s, firstStaffName()},
         {u"op"_s, curOperatorName},
         {u"ck"_s, warehouseSn},
         {u"ckname"_s, warehouseName},
         {u"g"_s, g.sn}});
  }
  tx.commit();
}

// Stops at the first table with a hit. The stock row and the 'qc' ledger row written by
// insertGoods count as well, so a goods opened in a warehouse is in use from the start, even with
// quantity 0.
bool numberInUse(const QString& sn) {
  static const char* const kDocuments[] = {"jxc_jhsp",   "jxc_kcsp", "jxc_lsxssp",  "jxc_goodslist",
                                           "jxc_xsthsp", "jxc_thsp", "jxc_posxssp", "jxc_posthsp"};
  for (const char* table : kDocuments)
    if (!queryValue(u"select 1 from %1 where g_sn = :g limit 1"_s.arg(QLatin1String(table)), {{u"g"_s, sn}}).isEmpty())
      return true;
  return false;
}

// The row is found by g.id, while oldSn must be the number stored until now: the queries below
// look up ingredient lines and ledger rows that still carry it.
void updateGoods(const GoodsRecord& g, const QString& oldSn) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  QVariantMap p = recordParams(g);
  p.insert(u"id"_s, g.id);
  const bool hasLines = !queryValue(u"select 1 from jxc_plxx where g_sn = :g limit 1"_s, {{u"g"_s, oldSn}}).isEmpty();
  // Replaces the value from recordParams: the flag needs both the tick and at least one ingredient
  // line, so a ticked goods without lines is stored as 0.
  p.insert(u"g_tssp"_s, g.ingredients && hasLines ? 1 : 0);
  // The average cost and the last purchase price are the receipts' and the cost walk's: a
  // goods keeps them through an edit. Only while nothing has moved it are they still the preset
  // purchase price they were given, and then a changed preset price is theirs too.
  const bool moved = !queryValue(u"select 1 from jxc_goodslist where g_sn = :g and ifnull(gl_sl, 0) <> 0 limit 1"_s,
                                 {{u"g"_s, oldSn}})
                          .isEmpty();
  // An opening row of quantity 0 does not count as a movement, while an opening of 10 does and
  // freezes both prices.
  p.insert(u"moved"_s, moved ? 1 : 0);
  // Tolerance for comparing stored prices: 12.5 and 12.5000001 count as equal, 12.5 and 12.500001
  // do not.
  p.insert(u"near"_s, 0.0000005);
  // %1 becomes g_scjj or g_pjjj. With nothing moved, g_jj 5 and g_scjj 5, a new preset of 6 makes
  // g_scjj 6; had g_scjj been 5.2, it would stay 5.2.
  const QString followsPreset =
      u"case when :moved = 0 and abs(ifnull(%1, 0) - ifnull(g_jj, 0)) < :near then :g_jj else %1 end"_s;
  // g_jj is assigned after g_scjj and g_pjjj. A database that applies the assignments from left to
  // right, as MySQL does, would otherwise compare both with the new preset price instead of the
  // old one. g_cbj is not touched by an edit.
  execSql(
      u"update jxc_goods set gc_cid = :gc_cid, gc_sn = :gc_sn, g_name = :g_name, g_sn = :g_sn, g_jm = :g_jm, "
      "g_sptm = :g_sptm, gg_name = :gg_name, dw_name = :dw_name, color_name = :color_name, g_zdkc = :g_zdkc, "
      "g_scjj = "_s +
          followsPreset.arg(u"g_scjj"_s) + u", g_pjjj = "_s + followsPreset.arg(u"g_pjjj"_s) +
          u", g_jj = :g_jj, g_sj = :g_sj, g_sccs = :g_sccs, g_bz = :g_bz, "
          "g_iszp = :g_iszp, g_sj1 = :g_sj1, g_sj2 = :g_sj2, g_sj3 = :g_sj3, g_sj4 = :g_sj4, g_sj5 = :g_sj5, "
          "g_lsj = :g_lsj, g_tclb = :g_tclb, g_tc = :g_tc, g_tssp = :g_tssp where id = :id"_s,
      p);
  // jxc_plxx is listed twice because a goods can be there as the product (g_sn) and as an
  // ingredient (pl_gsn). Stock, ledger and the other tables of numberInUse are not carried, so a
  // caller must refuse a new number while that function returns true.
  if (g.sn != oldSn) {
    static const char* const kCarried[][2] = {
        {"jxc_plxx", "g_sn"},        {"jxc_plxx", "pl_gsn"},     {"jxc_tm", "g_sn"},
        {"jxc_goodsremind", "g_sn"}, {"jxc_goodsprice", "g_sn"}, {"jxc_cgsp", "g_sn"},
        {"jxc_xssp", "g_sn"},        {"jxc_goodsdw", "g_sn"},    {"jxc_goodstm", "g_sn"},
    };
    for (const auto& [table, column] : kCarried) {
      // A table absent from this database is skipped, as an update on it would fail.
      if (!F_DataModule->ADOConn.tableExists(QLatin1String(table))) continue;
      execSql(u"update %1 set %2 = :new where %2 = :old"_s.arg(QLatin1String(table), QLatin1String(column)),
              {{u"new"_s, g.sn}, {u"old"_s, oldSn}});
    }
  }
  // Uses the new number, because the lines have been renamed by now. Only the goods' own lines go;
  // lines where it is the ingredient of another product stay.
  if (!g.ingredients) execSql(u"delete from jxc_plxx where g_sn = :g"_s, {{u"g"_s, g.sn}});
  tx.commit();
}

// Each query takes the row with the lowest id, and the search ends at the first document number
// found, so the order of the tables decides which document the user is told about.
QString businessDocument(const QString& sn) {
  const QVariantMap p{{u"g"_s, sn}};
  QString doc = queryValue(u"select j_sn from jxc_jhsp where g_sn = :g order by id limit 1"_s, p);
  if (doc.isEmpty()) doc = queryValue(u"select gl_djh from jxc_lsxssp where g_sn = :g order by id limit 1"_s, p);
  if (doc.isEmpty())
    doc = queryValue(u"select gl_djh from jxc_goodslist where g_sn = :g and gl_flag <> 'qc' order by id limit 1"_s, p);
  // Documents still pending have no ledger rows yet, but their lines (a split's or bundle's
  // header too) would be left naming goods that no longer exist, and such a document could never
  // be audited.
  static const char* const kHoldingTables[] = {
      "jxc_thsp", "jxc_cgsp", "jxc_xsthsp", "jxc_xshhsp", "jxc_dbsp",   "jxc_bssp",   "jxc_bysp",
      "jxc_cfd",  "jxc_cfsp", "jxc_kbd",    "jxc_kbsp",   "jxc_kcpdsp", "jxc_khjhsp", "jxc_xssp",
  };
  for (const char* table : kHoldingTables) {
    if (!doc.isEmpty()) break;
    doc = queryValue(u"select gl_djh from %1 where g_sn = :g order by id limit 1"_s.arg(QLatin1String(table)), p);
  }
  return doc;
}

// pl_gsn is the ingredient and g_sn the product. The inner join passes over lines whose product
// has no goods row.
QString productMadeWith(const QString& sn) {
  return queryValue(
      u"select g.g_name from jxc_plxx p join jxc_goods g on g.g_sn = p.g_sn where p.pl_gsn = :g "
      "order by p.id limit 1"_s,
      {{u"g"_s, sn}});
}

// Deletes without any check of its own; businessDocument and productMadeWith have to come back
// empty first.
void deleteGoods(const QString& sn) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  const QVariantMap p{{u"g"_s, sn}};
  // The name for the log has to be read before the goods row is gone.
  writeLog(u"删除商品："_s + sn + u"，"_s +
           queryValue(u"select g_name from jxc_goods where g_sn = :g order by id limit 1"_s, p));
  execSql(u"delete from jxc_goods where g_sn = :g"_s, p);
  execSql(u"delete from jxc_goodslist where g_sn = :g"_s, p);
  execSql(u"delete from jxc_kcsp where g_sn = :g"_s, p);
  execSql(u"delete from jxc_tm where g_sn = :g"_s, p);
  execSql(u"delete from jxc_plxx where g_sn = :g"_s, p);
  tx.commit();
  // A removed file cannot be rolled back, so the picture goes only after the commit.
  removeGoodsPicture(sn);
}

}  // namespace goods
