#include "statistics/jxctjqueries.h"

#include <QStringList>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/postingsteps.h"
#include "core/schema/indexes.h"
#include "platform/db/transaction.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

// One kind of movement of the detail list: which ledger rows it takes, their label, the side
// they stand on and the price, quantity and amount shown there (at cost for sales and
// customer returns when asked). Fixed texts only.
struct MovementKind {
  const char* rows;
  const char16_t* label;
  bool inbound;
  const char* price;
  const char* qty;
  const char* amount;
  const char* costPrice = nullptr;
  const char* costAmount = nullptr;
};

const MovementKind kMovementKinds[] = {
    {"l.gl_flag = 'qc' and l.gl_sl <> 0", u"期初数", true, "l.gl_dj", "l.gl_sl", "l.gl_zje"},
    {"l.gl_flag = 'cj'", u"采购入库单", true, "l.gl_dj", "l.gl_sl", "l.gl_je"},
    {"l.gl_flag = 'ct'", u"采购退货单", false, "l.gl_dj", "-l.gl_sl", "-l.gl_je"},
    {"l.gl_flag = 'xs' and l.gl_sl >= 0", u"商品销售单", false, "l.gl_dj", "l.gl_sl", "l.gl_je", "l.gl_cbj",
     "l.gl_zcb"},
    {"(l.gl_flag = 'xt' or (l.gl_flag = 'xs' and l.gl_sl < 0))", u"顾客退货单", true, "l.gl_dj", "-l.gl_sl", "-l.gl_je",
     "l.gl_cbj", "abs(l.gl_zcb)"},
    {"l.gl_flag = 'pd'", u"库存盘点单", true, "l.gl_dj", "l.gl_sl", "l.gl_zje"},
    {"l.gl_flag = 'db' and l.gl_sl > 0", u"库存调拨入库", true, "l.gl_dj", "l.gl_sl", "l.gl_zje"},
    {"l.gl_flag = 'db' and l.gl_sl < 0", u"库存调拨出库", false, "l.gl_dj", "-l.gl_sl", "-l.gl_zje"},
    {"l.gl_flag = 'bs'", u"商品报损", false, "l.gl_dj", "-l.gl_sl", "-l.gl_zje"},
    {"l.gl_flag = 'by'", u"商品报溢", true, "l.gl_dj", "l.gl_sl", "l.gl_zje"},
    {"l.gl_flag = 'cf' and l.gl_sl < 0", u"被拆分出库", false, "l.gl_dj", "-l.gl_sl", "-l.gl_zje"},
    {"l.gl_flag = 'cf' and l.gl_sl > 0", u"拆分入库", true, "l.gl_dj", "l.gl_sl", "l.gl_zje"},
    {"l.gl_flag = 'kb' and l.gl_sl < 0", u"被捆绑出库", false, "l.gl_dj", "-l.gl_sl", "-l.gl_zje"},
    {"l.gl_flag = 'kb' and l.gl_sl > 0", u"捆绑入库", true, "l.gl_dj", "l.gl_sl", "l.gl_zje"},
    {"l.gl_flag = 'jh'", u"客户借货", false, "l.gl_dj", "l.gl_sl", "l.gl_zje"},
    {"l.gl_flag = 'hh'", u"客户还货", true, "l.gl_dj", "l.gl_sl", "l.gl_zje"},
};

QString fixedText(const char* text) { return QString::fromLatin1(text); }

enum class Shown { Price, Qty, Amount };

QString shownValue(const MovementKind& k, Shown shown, bool atCost) {
  switch (shown) {
    case Shown::Price:
      return fixedText(atCost && k.costPrice ? k.costPrice : k.price);
    case Shown::Qty:
      return fixedText(k.qty);
    case Shown::Amount:
      return fixedText(atCost && k.costAmount ? k.costAmount : k.amount);
  }
  return {};
}

// "case when <rows> then <value> … else 0 end" over the kinds of one side.
QString sideColumn(bool inbound, Shown shown, bool atCost) {
  QString sql = u"case"_s;
  for (const MovementKind& k : kMovementKinds)
    if (k.inbound == inbound) sql += u" when "_s + fixedText(k.rows) + u" then "_s + shownValue(k, shown, atCost);
  return sql + u" else 0 end"_s;
}

QString labelColumn() {
  QString sql = u"case"_s;
  for (const MovementKind& k : kMovementKinds)
    sql += u" when "_s + fixedText(k.rows) + u" then '"_s + QString::fromUtf16(k.label) + u"'"_s;
  return sql + u" end"_s;
}

QString listedKinds() {
  QStringList rows;
  for (const MovementKind& k : kMovementKinds) rows << u"("_s + fixedText(k.rows) + u")"_s;
  return u"("_s + rows.join(u" or "_s) + u")"_s;
}

bool oneWarehouse(const MovementTerms& t) { return !t.warehouse.isEmpty() && t.warehouse != u"-1"_s; }

// The goods text and class as conditions on the goods table `g`, each with its value bound.
QStringList goodsConditions(const MovementTerms& t, QVariantMap& params) {
  QStringList conditions;
  if (!t.goodsText.isEmpty()) {
    if (t.exact) {
      params.insert(u"goods"_s, t.goodsText);
      conditions << u"(g.g_sn = :goods or g.g_jm = :goods or g.g_name = :goods or g.gg_name = :goods)"_s;
    } else {
      conditions << queries::containsAny({u"g.g_sn"_s, u"g.g_jm"_s, u"g.g_name"_s, u"g.gg_name"_s}, u"goods"_s,
                                         t.goodsText, params);
    }
  }
  if (!t.classSn.isEmpty()) {
    params.insert(u"class"_s, t.classSn);
    conditions << u"g.gc_sn = :class"_s;
  }
  return conditions;
}

QString andEach(const QStringList& conditions) {
  QString sql;
  for (const QString& c : conditions) sql += u" and "_s + c;
  return sql;
}

QVariantMap periodParams(const MovementTerms& t) { return {{u"from"_s, t.from}, {u"to"_s, t.to}}; }

// The kinds of the summary's sides.
const QString kInbound =
    u"(l.gl_flag in ('cj', 'xt', 'by', 'hh') or (l.gl_flag = 'xs' and l.gl_sl < 0) or "
    "(l.gl_flag in ('db', 'cf', 'kb') and l.gl_sl > 0))"_s;
const QString kReturned = u"(l.gl_flag = 'xt' or (l.gl_flag = 'xs' and l.gl_sl < 0))"_s;
const QString kCounted = u"l.gl_flag in ('pd', 'qc')"_s;
const QString kOutbound =
    u"((l.gl_flag = 'xs' and l.gl_sl > 0) or l.gl_flag in ('ct', 'bs', 'dh', 'jh') or "
    "(l.gl_flag in ('db', 'cf', 'kb') and l.gl_sl < 0))"_s;
const QString kSold = u"(l.gl_flag = 'xs' and l.gl_sl > 0)"_s;

// The goods and warehouses whose balances the summary takes, each pair met once: every goods
// of the conditions with every warehouse, or the one chosen (a warehouse that has ledger rows
// cannot be deleted, and a goods no longer in the table has no line in the list).
QString pairsOf(const QStringList& conditions) {
  const QString sql = u"(select g.g_sn, w.ck_sn from jxc_goods g %1 jxc_ckxx w on 1 = 1"_s.arg(
      sqlDialect().joinInOrder());
  return (conditions.isEmpty() ? sql : sql + u" where "_s + conditions.join(u" and "_s)) + u") p"_s;
}

// The period's ledger rows summed per goods, kind and sign of the quantity, from the ledger's
// date index alone (it holds each row's kind, goods, warehouse, quantity and amounts): each
// group as `l` with its goods, its kind, the sign as gl_sl (-1, 0, 1, so that the kinds'
// conditions read it as they read a row) and its sums of quantity, amount, absolute amount and
// (at cost) absolute total cost. Within a group every quantity has one sign, so the absolute
// value of its sum is the sum of its absolute values. `rows` narrows the rows to a warehouse
// and goods.
QString periodGroups(const QString& rows, bool atCost) {
  const QString sign = u"case when l.gl_sl < 0 then -1 when l.gl_sl > 0 then 1 else 0 end"_s;
  return u"(select l.g_sn, l.gl_flag, "_s + sign +
         u" as gl_sl, sum(l.gl_sl) as sl, sum(l.gl_je) as je, sum(abs(l.gl_je)) as aje"_s +
         (atCost ? u", sum(abs(l.gl_zcb)) as azcb"_s : QString()) + u" from "_s +
         sqlDialect().indexedBy(u"jxc_goodslist l"_s, ledgerDateIndex()) +
         u" where l.gl_kdrq >= :from and l.gl_kdrq <= :to"_s + rows + u" group by l.g_sn, l.gl_flag, "_s + sign +
         u") l"_s;
}

// The period's sums per goods over the groups of the listed kinds: purchases' and sales'
// price differences on the goods "00000000" (amounts only); the inbound kinds (absolute
// values) with stocktakings and openings (signs kept) on the inbound side; the outbound kinds
// on the outbound side. At cost, customer returns and sales are valued at their absolute total
// cost. The kinds are told apart once a group, not once a ledger row; a goods has its row
// when one of its groups is of a listed kind (a condition on the groups' sums, which no engine
// moves into the pass over the ledger rows).
QString periodSumsInsert(const MovementTerms& t, const QString& rows) {
  const QString inboundAmount = (t.atCost ? u" when "_s + kReturned + u" then l.azcb"_s : QString()) + u" when "_s +
                                kInbound + u" then l.aje"_s;
  const QString outboundAmount = (t.atCost ? u" when "_s + kSold + u" then l.azcb"_s : QString()) + u" when "_s +
                                 kOutbound + u" then l.aje"_s;
  return u"insert into jxc_jxchz (g_sn, hz_kc, hz_kczje, hz_rksl, hz_rkzje, hz_cksl, hz_ckzje, hz_glkc, "
         "hz_glkczje, a_name) select l.g_sn, 0, 0, "
         "sum(case when l.g_sn = :pd then 0 when "_s +
         kCounted + u" then l.sl when "_s + kInbound +
         u" then abs(l.sl) else 0 end), "
         "sum(case when l.g_sn = :pd then case when l.gl_flag = 'cj' then l.je else 0 end when "_s +
         kCounted + u" then l.je"_s + inboundAmount +
         u" else 0 end), "
         "sum(case when l.g_sn = :pd then 0 when "_s +
         kOutbound +
         u" then abs(l.sl) else 0 end), "
         "sum(case when l.g_sn = :pd then case when l.gl_flag = 'xs' then l.je else 0 end"_s +
         outboundAmount + u" else 0 end), 0, 0, :op from "_s + periodGroups(rows, t.atCost) +
         u" group by l.g_sn having sum(case when (l.g_sn = :pd and l.gl_flag in ('cj', 'xs')) or (l.g_sn <> :pd and ("_s +
         kCounted + u" or "_s + kInbound + u" or "_s + kOutbound + u")) then 1 else 0 end) > 0"_s;
}

// Each pair's balance after its last ledger row within the bound (the greatest date, then the
// greatest id), one backward step along the ledger's goods index per pair of `pairs` (a FROM
// item `p` of goods `p.g_sn` and warehouses `p.ck_sn`, each pair once), summed over the goods'
// warehouses. `opening` writes it as the opening balance, else as the closing one.
QString balanceInsert(bool opening, const QString& bound, const QString& pairs) {
  return u"insert into jxc_jxchz (g_sn, hz_kc, hz_kczje, hz_rksl, hz_rkzje, hz_cksl, hz_ckzje, hz_glkc, "
         "hz_glkczje, a_name) select l.g_sn, "_s +
         (opening ? u"sum(l.gl_kc), sum(l.gl_kczje), 0, 0, 0, 0, 0, 0"_s
                  : u"0, 0, 0, 0, 0, 0, sum(l.gl_kc), sum(l.gl_kczje)"_s) +
         u", :op from "_s +
         sqlDialect().firstRowEach(pairs, u"jxc_goodslist"_s, u"l"_s, u"id"_s, u"l.g_sn, l.gl_kc, l.gl_kczje"_s,
                                   u"l.g_sn = p.g_sn and l.ck_sn = p.ck_sn and "_s + bound,
                                   u"l.gl_kdrq desc, l.id desc"_s) +
         u" group by l.g_sn"_s;
}

const QString periodBound = u"l.gl_kdrq >= :from and l.gl_kdrq <= :to"_s;

// Whether the period has fewer ledger rows (of the goods and warehouse `rows` narrows to)
// than there are pairs of the goods and warehouses of `pairs`: both counted from an index
// alone, the rows only as far as one more than the pairs.
bool fewerRowsThanPairs(const QString& rows, const QStringList& pairs, const QVariantMap& params) {
  const qint64 pairCount = queryValue(u"select count(*) from "_s + pairsOf(pairs), params).toLongLong();
  QVariantMap bounded = params;
  bounded.insert(u"enough"_s, pairCount + 1);
  const qint64 periodRows = queryValue(u"select count(*) from (select 1 from "_s +
                                           sqlDialect().indexedBy(u"jxc_goodslist l"_s, ledgerDateIndex()) +
                                           u" where "_s + periodBound + u" and l.g_sn <> :pd"_s + rows +
                                           u" limit :enough) r"_s,
                                       bounded)
                                .toLongLong();
  return periodRows < pairCount;
}

// The closing balances: of every pair at the end of the period, or of the period alone those
// of the pairs with rows in the period, each at its last row there. Those pairs are found from
// the period's rows in the date index while the period has fewer rows than there are pairs of
// the goods and warehouses asked; else each of those pairs is sought, and one without a row in
// the period gives none.
QString closingInsert(const MovementTerms& t, const QString& rows, const QStringList& pairs,
                      const QVariantMap& params) {
  if (!t.periodBalances) return balanceInsert(false, u"l.gl_kdrq <= :to"_s, pairsOf(pairs));
  if (!fewerRowsThanPairs(rows, pairs, params)) return balanceInsert(false, periodBound, pairsOf(pairs));
  return balanceInsert(false, periodBound,
                       u"(select g.g_sn, w.ck_sn from (select distinct l.g_sn, l.ck_sn from "_s +
                           sqlDialect().indexedBy(u"jxc_goodslist l"_s, ledgerDateIndex()) + u" where "_s +
                           periodBound + u" and l.g_sn <> :pd"_s + rows +
                           u") g join jxc_ckxx w on w.ck_sn = g.ck_sn) p"_s);
}

}  // namespace

QString movementDetailStatement(const MovementTerms& t, QVariantMap& params) {
  params.insert(periodParams(t));
  QString where = u"l.gl_kdrq >= :from and l.gl_kdrq <= :to and "_s + listedKinds();
  if (oneWarehouse(t)) {
    params.insert(u"warehouse"_s, t.warehouse);
    where += u" and l.ck_sn = :warehouse"_s;
  }
  where += andEach(goodsConditions(t, params));
  return u"select l.gl_djh, l.gl_kdrq, l.ghs_name, g.g_sn, g.g_name, c.gc_name, g.dw_name, g.gg_name, "_s +
         labelColumn() + u" as dnote, l.ck_name, l.gl_sqsl, l.gl_sqje, "_s + sideColumn(true, Shown::Price, t.atCost) +
         u" as rkdj, "_s + sideColumn(true, Shown::Qty, t.atCost) + u" as rksl, "_s +
         sideColumn(true, Shown::Amount, t.atCost) + u" as rkje, "_s + sideColumn(false, Shown::Price, t.atCost) +
         u" as ckdj, "_s + sideColumn(false, Shown::Qty, t.atCost) + u" as cksl, "_s +
         sideColumn(false, Shown::Amount, t.atCost) +
         u" as ckje, l.gl_kc, l.gl_pjjj, l.gl_kczje, l.gl_chkrq, l.a_name, l.gl_checker, l.gl_note, l.id, "
         "l.gl_flag, g.color_name from jxc_goodslist l join jxc_goods g on g.g_sn = l.g_sn "
         "left join jxc_goodsclass c on c.gc_sn = g.gc_sn where "_s +
         where + u" order by l.ck_name, g.g_sn, l.gl_kdrq, l.id"_s;
}

void collectMovementSummary(const MovementTerms& t, const QString& operatorName) {
  QVariantMap params = periodParams(t);
  params.insert(u"op"_s, operatorName);
  params.insert(u"pd"_s, posting::kPriceDifferenceGoods);
  QStringList pairs = goodsConditions(t, params);
  QString rows = pairs.isEmpty()
                     ? QString()
                     : u" and l.g_sn in (select g.g_sn from jxc_goods g where "_s + pairs.join(u" and "_s) + u")"_s;
  if (oneWarehouse(t)) {
    params.insert(u"warehouse"_s, t.warehouse);
    pairs << u"w.ck_sn = :warehouse"_s;
    rows += u" and l.ck_sn = :warehouse"_s;
  }
  const QStringList balancePairs = QStringList{u"g.g_sn <> :pd"_s} + pairs;
  // Of the period alone a goods without a row of this operator has no opening either.
  const QString closing = closingInsert(t, rows, balancePairs, params);
  const QString opening = balanceInsert(
      true, u"l.gl_kdrq < :from"_s,
      pairsOf(t.periodBalances ? balancePairs + QStringList{u"g.g_sn in (select h.g_sn from jxc_jxchz h where "
                                                            "h.a_name = :op)"_s}
                               : balancePairs));

  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_jxchz where a_name = :op"_s, {{u"op"_s, operatorName}});
  execSql(periodSumsInsert(t, rows), params);
  execSql(closing, params);
  execSql(opening, params);
  transaction.commit();
}

QString movementSummaryStatement(const MovementTerms& t, const QString& operatorName, QVariantMap& params) {
  params.insert(u"op"_s, operatorName);
  const QStringList goods = goodsConditions(t, params);
  // Summed per goods first, then each goods met once.
  return u"select h.g_sn, c.gc_name, g.g_name, g.dw_name, g.gg_name, g.color_name, h.gl_kc, h.gl_kczje, h.rksl, "
         "h.rkzje, h.cksl, h.ckzje, h.glkc, h.glkczje from (select g_sn, sum(hz_kc) as gl_kc, "
         "sum(hz_kczje) as gl_kczje, sum(hz_rksl) as rksl, sum(hz_rkzje) as rkzje, sum(hz_cksl) as cksl, "
         "sum(hz_ckzje) as ckzje, sum(hz_glkc) as glkc, sum(hz_glkczje) as glkczje from jxc_jxchz "
         "where a_name = :op group by g_sn) h join jxc_goods g on g.g_sn = h.g_sn "
         "left join jxc_goodsclass c on c.gc_sn = g.gc_sn"_s +
         (goods.isEmpty() ? QString() : u" where "_s + goods.join(u" and "_s)) + u" order by h.g_sn"_s;
}

}  // namespace statistics
