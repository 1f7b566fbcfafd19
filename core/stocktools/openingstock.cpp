/*
 * Keeps opening stock entries consistent across the stock row, the goods row, the ledger and the
 * warehouse's month row. Adding, singly or in batch, goes through setUp, which writes all four
 * places; changing and deleting first read the stored quantity and cost, then move the totals by
 * the difference or take them back. Each public routine that writes opens its own transaction,
 * checks before its first write and commits last, so a refusal returns with nothing written. The
 * month rows are ensured before any of them is moved.
 */
#include "core/stocktools/openingstock.h"

#include "core/common.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "core/stockrows.h"
#include "platform/db/transaction.h"
#include "platform/numeric/decimalround.h"

namespace stocktools {

namespace {

using posting::Verdict;

// Stored in ghs_name of the opening ledger row and matched again on deletion; with a changed text,
// deleting would no longer find rows written under the old one.
const QString kOpeningText = QStringLiteral("期初建账");

QVariantMap keys(const QString& goodsSn, const QString& warehouseSn) {
  return {{QStringLiteral("g"), goodsSn}, {QStringLiteral("w"), warehouseSn}};
}

// The stock row's quantity and cost; empty when the goods has none in the warehouse.
posting::Row stockRow(const QString& goodsSn, const QString& warehouseSn) {
  // Callers read the result by position, 0 for the quantity and 1 for the cost, so the column
  // order matters. With several rows for the pair, the one with the lowest id is taken.
  return posting::firstRow(
      QStringLiteral("select kc_sl, kc_cbj from jxc_kcsp where g_sn=:g and ck_sn=:w order by id limit 1"),
      keys(goodsSn, warehouseSn));
}

// The warehouse's month row of this month moved by the quantity and value.
void moveMonthRow(const QString& warehouseSn, double qty, double value) {
  posting::addToMonthRow(warehouseSn, posting::todayText().left(7), qty, value);
}

// One goods set up, inside the caller's transaction, once the month rows are there: the
// month row, the stock row, the goods and the opening ledger row, which takes the goods'
// names and its price just set.
void setUp(const QString& goodsSn, const QString& warehouseSn, double qty, double cost, const QString& staff) {
  QVariantMap p = keys(goodsSn, warehouseSn);
  p.insert(QStringLiteral("q"), qty);
  p.insert(QStringLiteral("c"), cost);
  moveMonthRow(warehouseSn, qty, qty * cost);
  posting::run(QStringLiteral("insert into jxc_kcsp (kc_sl, kc_cbj, kc_xssl, g_sn, ck_sn, kc_zsl) "
                              "values (:q, :c, 0, :g, :w, :q)"),
               p);
  posting::addToGoodsStock(goodsSn, qty);
  // Must run before the ledger insert below, which reads its price from g_jj rather than from :c.
  posting::run(QStringLiteral("update jxc_goods set g_jj=:c, g_scjj=:c, g_pjjj=:c where g_sn=:g"), p);
  p.insert(QStringLiteral("today"), posting::todayText());
  p.insert(QStringLiteral("staff"), staff);
  p.insert(QStringLiteral("op"), curOperatorName);
  p.insert(QStringLiteral("kind"), kOpeningText);
  // The balance before the row is 0, so quantity and value after it are the entry's own: 10 at 2.5
  // gives gl_kc 10 and gl_kczje 25. The empty gl_djh keeps the row from counting as business. As
  // the values come from a select on jxc_goods, a goods number that isn't there would insert no
  // ledger row and raise no error here.
  posting::run(
      QStringLiteral(
          "insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gl_dj, gl_sl, gl_zje, "
          "gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gg_name, color_name, gl_sysl, gl_fdmc, "
          "gl_dqkc, gl_kc, gl_pjjj, gl_kczje, gl_checker, gl_chkrq, gl_sqsl, gl_sqje, gl_note, gl_tax, gl_taxdj, "
          "gl_taxje, gl_je, gl_lsj) "
          "select 'qc', '', :today, g.g_sn, g.g_name, g.g_jm, g.dw_name, g.g_jj, :q, g.g_jj*:q, 0, 1, :staff, :op, "
          ":w, (select ck_name from jxc_ckxx where ck_sn=:w order by id limit 1), '', :kind, g.gg_name, g.color_name, "
          ":q, '', "
          "0, :q, g.g_jj, g.g_jj*:q, :op, :today, 0, 0, g.g_bz, 0, g.g_jj, 0, g.g_jj*:q, 0 "
          "from jxc_goods g where g.g_sn=:g order by g.id limit 1"),
      p);
}

}  // namespace

bool hadBusiness(const QString& goodsSn, const QString& warehouseSn) {
  // A null document number counts like an empty one, so neither makes a row business.
  return posting::value(QStringLiteral("select 1 from jxc_goodslist where g_sn=:g and ck_sn=:w and "
                                       "ifnull(gl_djh,'')<>'' limit 1"),
                        keys(goodsSn, warehouseSn))
      .isValid();
}

Verdict addOpeningStock(const QString& goodsSn, const QString& warehouseSn, double qty, double cost) {
  qdb::Transaction transaction(posting::db());
  if (!stockRow(goodsSn, warehouseSn).isEmpty()) return Verdict::refused(goodsSn, kAlreadySetUp);
  // Checked up front because the statements in setUp don't notice a missing goods: the stock row
  // would be inserted all the same.
  if (!posting::value(QStringLiteral("select 1 from jxc_goods where g_sn=:g limit 1"), keys(goodsSn, {})).isValid())
    return Verdict::refused(goodsSn, kGoodsGone);
  ensureStockRows(posting::todayText().left(7));
  setUp(goodsSn, warehouseSn, qty, cost, firstStaffName());
  transaction.commit();
  return Verdict::done(goodsSn);
}

Verdict modifyOpeningStock(const QString& goodsSn, const QString& warehouseSn, double qty, double cost) {
  qdb::Transaction transaction(posting::db());
  const posting::Row before = stockRow(goodsSn, warehouseSn);
  if (before.isEmpty()) return Verdict::refused(goodsSn, kEntryGone);
  if (hadBusiness(goodsSn, warehouseSn)) return Verdict::refused(goodsSn, kHadBusiness);
  // Taken before the update overwrites them; the goods' total and the month row are moved by the
  // difference from these.
  const double oldQty = posting::num(before[0]), oldCost = posting::num(before[1]);
  ensureStockRows(posting::todayText().left(7));
  QVariantMap p = keys(goodsSn, warehouseSn);
  p.insert(QStringLiteral("q"), qty);
  p.insert(QStringLiteral("c"), cost);
  posting::run(QStringLiteral("update jxc_kcsp set kc_cbj=:c, kc_sl=:q, kc_zsl=:q where g_sn=:g and ck_sn=:w"), p);
  p.insert(QStringLiteral("value"), qty * cost);
  posting::run(QStringLiteral("update jxc_goodslist set gl_dj=:c, gl_sl=:q, gl_zje=:value, gl_pjjj=:c, gl_kc=:q, "
                              "gl_taxdj=:c, gl_kczje=:value, gl_je=:value "
                              "where g_sn=:g and ck_sn=:w and ifnull(gl_djh,'')=''"),
               p);
  posting::addToGoodsStock(goodsSn, qty - oldQty);
  posting::run(QStringLiteral("update jxc_goods set g_jj=:c, g_scjj=:c, g_pjjj=:c where g_sn=:g"), p);
  // The value moves by new total less old total, not by the quantity change at one price: from 10
  // at 3 to 8 at 4 the quantity moves by -2 and the value by 32 - 30 = +2.
  moveMonthRow(warehouseSn, qty - oldQty, qty * cost - oldQty * oldCost);
  transaction.commit();
  return Verdict::done(goodsSn);
}

Verdict deleteOpeningStock(const QString& goodsSn, const QString& warehouseSn) {
  qdb::Transaction transaction(posting::db());
  const posting::Row row = stockRow(goodsSn, warehouseSn);
  if (row.isEmpty()) return Verdict::refused(goodsSn, kEntryGone);
  if (hadBusiness(goodsSn, warehouseSn)) return Verdict::refused(goodsSn, kHadBusinessNoDelete);
  // Both come from the stock row about to be deleted, so they have to be read first.
  const double qty = posting::num(row[0]), cost = posting::num(row[1]);
  const QVariantMap p = keys(goodsSn, warehouseSn);
  const QString name = posting::text(
      posting::value(QStringLiteral("select g_name from jxc_goods where g_sn=:g order by id limit 1"), p));
  writeLog(QStringLiteral("删除期初建账商品数据商品编号：") + goodsSn + QStringLiteral("，商品名称：") + name +
           QStringLiteral("，操作员：") + curOperatorName + QStringLiteral("，仓库编号：") + warehouseSn +
           QStringLiteral("，库存数量：") + posting::numberText(qty));
  ensureStockRows(posting::todayText().left(7));
  posting::run(QStringLiteral("delete from jxc_kcsp where g_sn=:g and ck_sn=:w"), p);
  // At quantity 0 the value is 0 too, so there is nothing to take off the month row.
  if (!qnum::exactlyZero(qty)) moveMonthRow(warehouseSn, -qty, -qty * cost);
  posting::addToGoodsStock(goodsSn, -qty);
  posting::run(
      QStringLiteral("delete from jxc_goodslist where g_sn=:g and ck_sn=:w and ghs_name=:kind"),
      {{QStringLiteral("g"), goodsSn}, {QStringLiteral("w"), warehouseSn}, {QStringLiteral("kind"), kOpeningText}});
  transaction.commit();
  return Verdict::done(goodsSn);
}

int addOpeningStockBatch(const QString& warehouseSn, const std::optional<QString>& classSn, double qty) {
  qdb::Transaction transaction(posting::db());
  // Goods that already have a stock row are left out here, which stands in for the check in
  // addOpeningStock; a second run for the same warehouse passes over those set up by the first.
  QString sql = QStringLiteral(
      "select g_sn, g_jj from jxc_goods where g_sn<>'00000000' and not exists (select 1 from jxc_kcsp k "
      "where k.g_sn=jxc_goods.g_sn and k.ck_sn=:w)");
  QVariantMap p{{QStringLiteral("w"), warehouseSn}};
  // No class means no filter, whereas a class given as an empty string still filters, on an empty
  // gc_sn.
  if (classSn) {
    sql += QStringLiteral(" and gc_sn=:c");
    p.insert(QStringLiteral("c"), *classSn);
  }
  // The list is read in full before the loop, since setUp writes to both tables this query reads.
  const QVector<posting::Row> goods = posting::rows(sql + QStringLiteral(" order by g_sn"), p);
  if (goods.isEmpty()) return 0;
  ensureStockRows(posting::todayText().left(7));
  const QString staff = firstStaffName();
  for (const posting::Row& g : goods) setUp(posting::text(g[0]), warehouseSn, qty, posting::num(g[1]), staff);
  transaction.commit();
  return int(goods.size());
}

}  // namespace stocktools
