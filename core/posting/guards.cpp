#include "core/posting/guards.h"

#include <QVariantMap>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/sysparams.h"

using namespace Qt::StringLiterals;

namespace {

struct ShortageKind {
  const char* kind;
  const char* lineTable;
  const char* numberColumn;
  const char* quantityColumn;  // what a line takes out of the warehouse: a column or an expression of its columns
  const char* endWhenAllowed;
  const char* endWhenForbidden;
};

const ShortageKind kShortageKinds[] = {
    {"CJ", "jxc_jhsp", "j_sn", "jh_sl", "”：出库将会出现负库存，是否继续？", "”：不能出库！"},
    {"CT", "jxc_thsp", "gl_djh", "th_sl", "”：退货将会出现负库存，是否继续？", "”：不能退货！"},
    {"XS", "jxc_lsxssp", "gl_djh", "ls_sl", "”：销售将会出现负库存，是否继续？", "”：不能销售！"},
    {"XT", "jxc_xsthsp", "gl_djh", "th_sl", "”：出库将会出现负库存，是否继续？", "”：不能出库！"},
    {"DB", "jxc_dbsp", "gl_djh", "db_sl", "”：出库将会出现负库存，是否继续？", "”：不能出库！"},
    {"JH", "jxc_khjhsp", "gl_djh", "jh_sl", "”：出库将会出现负库存，是否继续？", "”：不能出库！"},
    // An exchange takes out what it issues less what it takes back of the same goods.
    {"XH", "jxc_xshhsp", "gl_djh", "ifnull(ls_sl, 0) - ifnull(ls_sl2, 0)", "”：销售将会出现负库存，是否继续？",
     "”：不能销售！"},
};

const ShortageKind* shortageKind(const QString& kind) {
  for (const ShortageKind& k : kShortageKinds)
    if (kind == QLatin1String(k.kind)) return &k;
  return nullptr;
}

// Where a document kind keeps its warehouse and its goods, for the stocktaking guard.
struct DocumentGoods {
  const char* kind;
  const char* headerTable;
  const char* warehouseColumn;
  const char* lineTable;
  bool headerHasGoods;          // split and bundle headers name a goods of their own
  bool linesHaveWarehouse;      // and their lines a warehouse each (the header's when empty)
  const char* targetWarehouse;  // the warehouse a transfer's lines go into, or ""
};

const DocumentGoods kDocumentGoods[] = {
    {"CJ", "jxc_jhd", "ck_sn", "jxc_jhsp", false, false, ""},
    {"CT", "jxc_thd", "ck_sn", "jxc_thsp", false, false, ""},
    {"XS", "jxc_lsxsd", "ck_sn", "jxc_lsxssp", false, false, ""},
    {"XT", "jxc_xsthd", "ck_sn", "jxc_xsthsp", false, false, ""},
    {"XH", "jxc_xshhd", "ck_sn", "jxc_xshhsp", false, false, ""},
    {"DB", "jxc_kcdbd", "ck_out", "jxc_dbsp", false, false, "ck_in"},
    {"CF", "jxc_cfd", "ck_sn", "jxc_cfsp", true, true, ""},
    {"KB", "jxc_kbd", "ck_sn", "jxc_kbsp", true, true, ""},
    {"BS", "jxc_bsd", "ck_sn", "jxc_bssp", false, false, ""},
    {"BY", "jxc_byd", "ck_sn", "jxc_bysp", false, false, ""},
    {"JH", "jxc_khjh", "ck_sn", "jxc_khjhsp", false, false, ""},
    {"HH", "jxc_khjh", "ck_sn", "jxc_khjhsp", false, false, ""},
    {"RK", "jxc_rkd", "ck_sn", "jxc_rksp", false, false, ""},
    {"CK", "jxc_ckd", "ck_sn", "jxc_cksp", false, false, ""},
};

const DocumentGoods* documentGoods(const QString& kind) {
  for (const DocumentGoods& d : kDocumentGoods)
    if (kind == QLatin1String(d.kind)) return &d;
  return nullptr;
}

QString pendingStocktakeMessage() {
  return QStringLiteral("还有未审核的库存盘点单，请先审核库存盘点单，\r\n\r\n在库存盘点单未审核之前不能审核任何单据！");
}

QString laterStocktakeMessage(const QString& docNo) {
  return QStringLiteral("在单据‘") + docNo + QStringLiteral("’之后已做过盘点，") + QStringLiteral("\r\n\r\n") +
         QStringLiteral("在盘点日期之前不能审核任何单据！");
}

}  // namespace

QString stockShortageMessage(const QString& docNo, const QString& warehouseSn, const QString& kind) {
  const ShortageKind* k = shortageKind(kind);
  if (!k) return {};
  const QString sql =
      QStringLiteral(
          "select l.g_sn from (select g_sn, sum(%3) as need from %1 where %2 = :n and g_sn <> :pd group by g_sn) l "
          "where l.need > coalesce((select sum(s.kc_zsl) from jxc_kcsp s where s.ck_sn = :w and s.g_sn = l.g_sn), 0) "
          "order by l.g_sn limit 1")
          .arg(QLatin1String(k->lineTable), QLatin1String(k->numberColumn), QLatin1String(k->quantityColumn));
  const QString shortGoods = queryValue(sql,
                                        {{"n", docNo}, {"w", warehouseSn}, {"pd", posting::kPriceDifferenceGoods}});
  if (shortGoods.isEmpty()) return {};
  return QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“") + shortGoods +
         QString::fromUtf8(strToBool(csKc) ? k->endWhenAllowed : k->endWhenForbidden);
}

namespace {

// Every warehouse and goods the document moves (ck_sn, g_sn), as a statement on :n: its lines'
// goods in the header's warehouse (or a line's own), a split's or bundle's own goods there, and
// a transfer's lines in the warehouse they go into.
QString movedPairs(const DocumentGoods& d, const QString& numberColumn) {
  const QString header = QLatin1String(d.headerTable), lines = QLatin1String(d.lineTable),
                warehouse = QLatin1String(d.warehouseColumn);
  const QString lineWarehouse = d.linesHaveWarehouse ? u"coalesce(nullif(l.ck_sn, ''), h.%1)"_s.arg(warehouse)
                                                     : u"h.%1"_s.arg(warehouse);
  const QString joined = u"from %1 h join %2 l on l.%3 = h.%3 where h.%3 = :n"_s.arg(header, lines, numberColumn);
  QString pairs = u"select %1 as ck_sn, l.g_sn as g_sn %2"_s.arg(lineWarehouse, joined);
  if (d.headerHasGoods)
    pairs += u" union select h.%1, h.g_sn from %2 h where h.%3 = :n"_s.arg(warehouse, header, numberColumn);
  if (*d.targetWarehouse) pairs += u" union select h.%1, l.g_sn %2"_s.arg(QLatin1String(d.targetWarehouse), joined);
  return pairs;
}

}  // namespace

StocktakeHold stocktakeHoldOf(const QString& docNo, const QString& docDate) {
  const QString kind = docNo.left(2);
  const DocumentGoods* d = documentGoods(kind);
  // A kind the guard does not know moves no stock it counts (orders, quotations): a
  // stocktaking of some warehouse has nothing to do with it.
  if (!d) return {};
  const QString numberColumn = kind == QLatin1String("CJ") ? u"j_sn"_s : u"gl_djh"_s;
  const QString warehouse = queryValue(
      u"select %1 from %2 where %3 = :n limit 1"_s.arg(QLatin1String(d->warehouseColumn), QLatin1String(d->headerTable),
                                                       numberColumn),
      {{u"n"_s, docNo}});
  const QVariantMap params{{u"n"_s, docNo}, {u"d"_s, docDate}};
  const auto holder = [&](StocktakeHold::Kind holdKind, const QString& condition, bool everySheet) -> StocktakeHold {
    const QString sql =
        everySheet
            // A document whose warehouse can't be found is held against every stocktaking.
            ? u"select p.gl_djh, '' from jxc_kcpd p where %1 order by p.id limit 1"_s.arg(condition)
            : u"select p.gl_djh, s.g_sn from jxc_kcpd p join jxc_kcpdsp s on s.gl_djh = p.gl_djh join (%1) m "
              "on m.ck_sn = p.ck_sn and m.g_sn = s.g_sn where %2 order by p.id, s.id limit 1"_s.arg(
                  movedPairs(*d, numberColumn), condition);
    const posting::Row r = posting::firstRow(sql, params);
    if (r.isEmpty()) return {};
    return {holdKind, posting::text(r[0]), posting::text(r[1])};
  };
  const bool everySheet = warehouse.isEmpty();
  if (StocktakeHold h = holder(StocktakeHold::Pending, u"p.pd_status = 0 and p.pd_rq <= :d"_s, everySheet)) return h;
  return holder(StocktakeHold::CountedLater, u"p.pd_status = 1 and p.pd_rq > :d"_s, everySheet);
}

QString checkStocktakeBlock(const QString& docNo, const QString& docDate) {
  switch (stocktakeHoldOf(docNo, docDate).kind) {
    case StocktakeHold::None:
      return u"ok"_s;
    case StocktakeHold::Pending:
      return pendingStocktakeMessage();
    case StocktakeHold::CountedLater:
      return laterStocktakeMessage(docNo);
  }
  return u"ok"_s;
}

void refuseStocktakeHold(const QString& docNo, const QString& docDate) {
  if (const QString block = checkStocktakeBlock(docNo, docDate); block != u"ok") throw PostingRefused(block);
}

namespace {

QString laterStocktakeRefusal(const QString& docNo, const QString& stocktakeNo) {
  return QStringLiteral("在此单据‘") + docNo + QStringLiteral("’之后已做过库存盘点单，") + QStringLiteral("\r\n\r\n") +
         QStringLiteral("单号为：【") + stocktakeNo + QStringLiteral("】，") + QStringLiteral("\r\n\r\n") +
         QStringLiteral("在库存盘点单之前的单据不能取消审核！");
}

// The kinds that move stock without ledger rows of their own: the warehousing-in of a
// receipt's goods and the issue of a sale's. Their header's status and audit-date columns.
struct MovementWithoutLedger {
  const char* kind;
  const char* headerTable;
  const char* lineTable;
  const char* statusColumn;
  const char* checkDateColumn;
};

const MovementWithoutLedger kMovementsWithoutLedger[] = {
    {"RK", "jxc_rkd", "jxc_rksp", "rk_status", "rk_chkrq"},
    {"CK", "jxc_ckd", "jxc_cksp", "ck_status", "ck_chkrq"},
};

// A stocktaking audited on or after the day the movement was audited counted what the
// movement left in the warehouse; taking the movement back would leave the count wrong. Audit
// dates are days, so a count of the same day counts as after it.
QString laterStocktakeOfMovement(const QString& docNo) {
  for (const MovementWithoutLedger& m : kMovementsWithoutLedger) {
    if (docNo.left(2) != QLatin1String(m.kind)) continue;
    const QString stocktakeNo = queryValue(
        QStringLiteral("select p.gl_djh from %1 h join jxc_kcpd p on p.ck_sn = h.ck_sn and p.pd_status = 1 "
                       "and p.pd_chkrq >= h.%3 where h.gl_djh = :n and h.%4 = 1 and exists (select 1 from jxc_kcpdsp s "
                       "where s.gl_djh = p.gl_djh and s.g_sn in (select g_sn from %2 where gl_djh = :n)) "
                       "order by p.id limit 1")
            .arg(QLatin1String(m.headerTable), QLatin1String(m.lineTable), QLatin1String(m.checkDateColumn),
                 QLatin1String(m.statusColumn)),
        {{"n", docNo}});
    return stocktakeNo.isEmpty() ? QStringLiteral("ok") : laterStocktakeRefusal(docNo, stocktakeNo);
  }
  return QStringLiteral("ok");
}

}  // namespace

QString laterStocktakeCheck(const QString& docNo) {
  const QVariantMap params{{u"n"_s, docNo}, {u"pd"_s, u"pd"_s}};
  if (!posting::value(u"select 1 from jxc_goodslist where gl_djh = :n limit 1"_s, params).isValid())
    return laterStocktakeOfMovement(docNo);
  // Any goods and warehouse of the document's rows (a transfer's two, a split's or bundle's
  // several): a stocktaking row of the pair booked after the row, on the row's day or later,
  // counted what the document left there.
  const QString stocktakeNo = posting::text(posting::value(
      u"select x.gl_djh from jxc_goodslist r join jxc_goodslist x on x.g_sn = r.g_sn and x.ck_sn = r.ck_sn "
      "where r.gl_djh = :n and x.gl_flag = :pd and x.id > r.id and x.gl_kdrq >= substr(r.gl_kdrq, 1, 10) "
      "order by x.id limit 1"_s,
      params));
  if (stocktakeNo.isEmpty()) return u"ok"_s;
  return laterStocktakeRefusal(docNo, stocktakeNo);
}
