/*
 * Finds where stock and ledger disagree and moves one side onto the other. The check has two
 * stages: collectStockCheckRows stores the id of each pair's last ledger row under the operator's
 * name, and stockCheckStatement builds a select that joins those ids to the goods and stock rows
 * and keeps the differing ones. So the statement gives a current answer only after a collection
 * for the same operator. syncStock runs both stages, reads the list into memory and passes each
 * row to syncRow, which writes stock columns, appends a ledger row through moveBalance, or does
 * both.
 */
#include "core/stocktools/stockcheck.h"

#include "core/dbo.h"

#include <QStringList>

#include "core/amounts.h"

#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/sysparams.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"

namespace stocktools {

namespace {

// An empty key and "-1" both mean no limit, so the callers add their ck_sn condition only when
// this is true.
bool oneWarehouse(const QString& warehouse) { return !warehouse.isEmpty() && warehouse != QLatin1String("-1"); }

// A listed row as the sync reads it, in the statement's column order.
enum CheckColumn {
  // The values are positions in the select list of stockCheckStatement, from 0 for g_sn to 12 for
  // gl_kczje. A column added to either has to go in the same place in the other, or the sync reads
  // the wrong field.
  CheckGoods,
  CheckGoodsName,
  CheckShortCode,
  CheckUnit,
  CheckGoodsAverage,
  // This is kc_sl and the next one kc_zsl, while CheckBalance further down is the ledger's gl_kc.
  CheckStock,
  CheckBook,
  CheckWarehouse,
  CheckWarehouseName,
  CheckSpec,
  CheckColour,
  CheckBalance,
  CheckBalanceValue
};

// Sums kc_sl over all warehouses instead of adding a difference, so it must run after setStock has
// written the new value. With 3 in one warehouse and 4.5 in another g_kc becomes 7.5; goods
// without a stock row get 0 through the ifnull.
void recountGoodsTotal(const QString& goodsSn) {
  QVariantMap p{{QStringLiteral("g"), goodsSn}};
  bindStockDecimals(p);
  posting::run(QStringLiteral("update jxc_goods set g_kc=round(ifnull((select sum(kc_sl) from jxc_kcsp k where "
                              "k.g_sn=:g),0), :qd) where g_sn=:g"),
               p);
}

// The assignments are spliced into the SQL as they stand, so they must be literals from this code;
// only the value is bound. One :v can fill two columns, as in "kc_sl=:v, kc_zsl=:v".
void setStock(const QString& goodsSn, const QString& warehouseSn, const char* assignments, double value) {
  posting::run(QStringLiteral("update jxc_kcsp set %1 where g_sn=:g and ck_sn=:w").arg(QLatin1String(assignments)),
               {{QStringLiteral("v"), value}, {QStringLiteral("g"), goodsSn}, {QStringLiteral("w"), warehouseSn}});
}

// The balance of the listed row moved to the target by a qc row dated today at today's cost;
// none when it is there already.
void moveBalance(const posting::Row& row, double target) {
  const double balance = posting::num(row[CheckBalance]);
  const double difference = target - balance;
  // syncStock takes any direction in either mode, so a row listed for one stock column can have a
  // target, taken from the other, that already equals the balance.
  if (qnum::exactlyZero(difference)) return;
  const QString goods = posting::text(row[CheckGoods]), warehouse = posting::text(row[CheckWarehouse]);
  const QString today = posting::todayText();
  const double cost = costPriceAt(goods, warehouse, today);
  // With balance 10, target 7 and cost 5 the row gets quantity -3 and amount -15, carries the old
  // 10 in gl_sqsl, and closes with gl_kc 7 and gl_kczje 35. The closing value is cost × target,
  // not the old value plus the amount. The goods' descriptive fields come from jxc_goods, where
  // the limit keeps a repeated number from inserting two rows.
  posting::run(
      QStringLiteral(
          "insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gl_dj, gl_sl, gl_zje, "
          "gl_lr, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gg_name, color_name, gl_sysl, gl_fdmc, gl_dqkc, "
          "gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje, gl_checker, gl_chkrq, gl_note, gl_dzl, gl_tax, gl_taxdj, "
          "gl_taxje, gl_je, gl_lsj) "
          "select 'qc', '', :today, g_sn, g_name, g_jm, dw_name, :c, :d, :cd, 0, '', :op, :w, :wname, '', '同步', "
          "gg_name, color_name, :d, '', 0, :kc, :kczje, :c, :t, :ct, '', :today, '库存同步', 1, 0, :c, 0, :cd, "
          "0 from jxc_goods where g_sn=:g order by id limit 1"),
      {{QStringLiteral("today"), today},
       {QStringLiteral("c"), cost},
       {QStringLiteral("d"), difference},
       {QStringLiteral("t"), target},
       {QStringLiteral("cd"), cost * difference},
       {QStringLiteral("ct"), cost * target},
       {QStringLiteral("kc"), balance},
       {QStringLiteral("kczje"), posting::num(row[CheckBalanceValue])},
       {QStringLiteral("op"), curOperatorName},
       {QStringLiteral("w"), warehouse},
       {QStringLiteral("wname"), posting::text(row[CheckWarehouseName])},
       {QStringLiteral("g"), goods}});
}

// All three quantities come from the row as it was listed, so a write made here does not change
// the value a later step uses.
void syncRow(const posting::Row& row, SyncDirection direction) {
  const QString goods = posting::text(row[CheckGoods]), warehouse = posting::text(row[CheckWarehouse]);
  const double stock = posting::num(row[CheckStock]), book = posting::num(row[CheckBook]),
               balance = posting::num(row[CheckBalance]);
  switch (direction) {
    case SyncDirection::LedgerToStock:
      // Both stock columns take the balance, so afterwards neither of them differs from it,
      // whichever one the mode compares.
      setStock(goods, warehouse, "kc_sl=:v, kc_zsl=:v", balance);
      recountGoodsTotal(goods);
      return;
    case SyncDirection::StockToLedger:
      // The physical stock is the one compared here: the balance takes it, not the book stock
      // that is aligned to it.
      setStock(goods, warehouse, "kc_zsl=:v", stock);
      moveBalance(row, stock);
      return;
    case SyncDirection::LedgerToBook:
      setStock(goods, warehouse, "kc_zsl=:v", balance);
      recountGoodsTotal(goods);
      return;
    case SyncDirection::BookToLedger:
      moveBalance(row, book);
      return;
    case SyncDirection::StockToBook:
      setStock(goods, warehouse, "kc_zsl=:v", stock);
      return;
    case SyncDirection::BookToStock:
      // Only the physical stock moves here, and g_kc is a sum of kc_sl, hence the recount that
      // follows.
      setStock(goods, warehouse, "kc_sl=:v", book);
      recountGoodsTotal(goods);
      return;
  }
}

}  // namespace

bool twoStockMode() { return strToBool(csSprk) || strToBool(csSpck); }

void collectStockCheckRows(const QString& warehouse, const QString& operatorName) {
  qdb::Transaction transaction(posting::db());
  // Only this operator's scratch rows go, so a list another operator has collected stays usable.
  posting::run(QStringLiteral("delete from jxc_jxchz where a_name=:op"), {{QStringLiteral("op"), operatorName}});
  // Each pair's last row is one backward step along the ledger's index of goods, warehouse,
  // date and id.
  QString pairs = QStringLiteral("select distinct g_sn, ck_sn from jxc_kcsp");
  if (oneWarehouse(warehouse)) pairs += QStringLiteral(" where ck_sn=:w");
  // The date counts before the id: of row 9 dated the 2nd and row 4 dated the 3rd, row 4 is taken.
  // A pair without ledger rows yields a null lid and is dropped, so it never appears in the check.
  // The distinct in the inner select gives one scratch row per pair.
  posting::run(QStringLiteral("insert into jxc_jxchz (id2, a_name) select lid, :op from (select (select l.id from "
                              "jxc_goodslist l where l.g_sn=k.g_sn and l.ck_sn=k.ck_sn order by l.gl_kdrq desc, "
                              "l.id desc limit 1) as lid from (%1) k) s where lid is not null")
                   .arg(pairs),
               {{QStringLiteral("op"), operatorName}, {QStringLiteral("w"), warehouse}});
  transaction.commit();
}

QString stockCheckStatement(const StockCheckTerms& terms, const QString& operatorName, QVariantMap& params) {
  params.insert(QStringLiteral("op"), operatorName);
  // Compared at the quantity decimals: a residue of binary sums an older file holds is no difference.
  bindStockDecimals(params);
  // At two decimals 0.30000000000000004 and 0.3 count as equal, while 10.00 and 10.01 are listed.
  // A null on either side makes the comparison null, which leaves the row out.
  QStringList where{QStringLiteral("h.a_name=:op"), twoStockMode()
                                                        ? QStringLiteral("round(k.kc_zsl, :qd)<>round(l.gl_kc, :qd)")
                                                        : QStringLiteral("round(k.kc_sl, :qd)<>round(l.gl_kc, :qd)")};
  // Needed even though the collection can be limited too: it narrows scratch rows that were
  // collected for more warehouses.
  if (oneWarehouse(terms.warehouse)) {
    where << QStringLiteral("l.ck_sn=:w");
    params.insert(QStringLiteral("w"), terms.warehouse);
  }
  // One bound :key serves all six columns. The parentheses around the alternatives matter, since
  // "and" binds tighter than "or": without them a match on the name alone would let in other
  // operators' rows and rows without a difference.
  if (!terms.key.isEmpty()) {
    QStringList any;
    for (const char* column : {"a.g_sn", "a.g_name", "a.g_jm", "a.gg_name", "a.color_name", "l.ck_name"})
      any << QLatin1String(column) + QStringLiteral(" like :key escape '\\'");
    where << QLatin1Char('(') + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
    params.insert(QStringLiteral("key"), qdb::containsPattern(terms.key));
  }
  // The single arg call fills all three %1 places with the dialect's join word.
  return QStringLiteral(
             "select a.g_sn, a.g_name, a.g_jm, a.dw_name, a.g_pjjj, k.kc_sl, k.kc_zsl, l.ck_sn, l.ck_name, "
             "a.gg_name, a.color_name, l.gl_kc, l.gl_kczje from jxc_jxchz h "
             "%1 jxc_goodslist l on l.id=h.id2 %1 jxc_goods a on a.g_sn=l.g_sn "
             "%1 jxc_kcsp k on k.g_sn=l.g_sn and k.ck_sn=l.ck_sn where ")
             .arg(sqlDialect().joinInOrder()) +
         where.join(QStringLiteral(" and ")) + QStringLiteral(" order by a.g_sn, l.ck_sn");
}

// In two-stock mode the check compares kc_zsl, and each direction offered has the book stock on
// one side; otherwise kc_sl is compared and the choice is between it and the balance.
QList<QPair<SyncDirection, QString>> syncDirections(bool twoStock) {
  if (twoStock)
    return {{SyncDirection::LedgerToBook, QStringLiteral("用结存数量替换帐面库存数量")},
            {SyncDirection::BookToLedger, QStringLiteral("用帐面库存数量替换结存数量")},
            {SyncDirection::StockToBook, QStringLiteral("用当前库存数量替换帐面库存数量")},
            {SyncDirection::BookToStock, QStringLiteral("用帐面库存数量替换当前库存数量")}};
  return {{SyncDirection::LedgerToStock, QStringLiteral("用结存数量替换当前库存数量")},
          {SyncDirection::StockToLedger, QStringLiteral("用当前库存数量替换结存数量")}};
}

int syncStock(const StockCheckTerms& terms, SyncDirection direction, const QString& operatorName,
              const Progress& progress) {
  // The commit comes after the last row, so an exception from a write or from the progress
  // callback leaves before it.
  qdb::Transaction transaction(posting::db());
  collectStockCheckRows(terms.warehouse, operatorName);
  QVariantMap params;
  // The whole list is read before the first write, so rows appended to the ledger and changed
  // stocks can't alter what the loop walks.
  const QVector<posting::Row> listed = posting::rows(stockCheckStatement(terms, operatorName, params), params);
  int done = 0, told = -1;
  for (const posting::Row& row : listed) {
    syncRow(row, direction);
    // Progress is told only when the whole percent changes: with 300 rows it hears 0 at the first
    // row and 1 at the third. An empty list never gets here, so there is no division by zero.
    const int percent = int(100.0 * ++done / listed.size());
    if (progress && percent != told) progress(told = percent);
  }
  transaction.commit();
  return int(listed.size());
}

}  // namespace stocktools
