#include "core/posting/guards.h"

#include <QVariantMap>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/postingsteps.h"
#include "core/sysparams.h"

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
  bool headerHasGoods;  // split and bundle headers name a goods of their own
};

const DocumentGoods kDocumentGoods[] = {
    {"CJ", "jxc_jhd", "ck_sn", "jxc_jhsp", false},     {"CT", "jxc_thd", "ck_sn", "jxc_thsp", false},
    {"XS", "jxc_lsxsd", "ck_sn", "jxc_lsxssp", false}, {"XT", "jxc_xsthd", "ck_sn", "jxc_xsthsp", false},
    {"XH", "jxc_xshhd", "ck_sn", "jxc_xshhsp", false}, {"DB", "jxc_kcdbd", "ck_out", "jxc_dbsp", false},
    {"CF", "jxc_cfd", "ck_sn", "jxc_cfsp", true},      {"KB", "jxc_kbd", "ck_sn", "jxc_kbsp", true},
    {"BS", "jxc_bsd", "ck_sn", "jxc_bssp", false},     {"BY", "jxc_byd", "ck_sn", "jxc_bysp", false},
    {"JH", "jxc_khjh", "ck_sn", "jxc_khjhsp", false},  {"HH", "jxc_khjh", "ck_sn", "jxc_khjhsp", false},
    {"RK", "jxc_rkd", "ck_sn", "jxc_rksp", false},     {"CK", "jxc_ckd", "ck_sn", "jxc_cksp", false},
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

bool exists(const QString& sql, const QVariantMap& params) { return !queryValue(sql, params).isEmpty(); }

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

QString checkStocktakeBlock(const QString& docNo, const QString& docDate) {
  const QString kind = docNo.left(2);
  const DocumentGoods* d = documentGoods(kind);
  // A kind the guard does not know moves no stock it counts (orders, quotations): a
  // stocktaking of some warehouse has nothing to do with it.
  if (!d) return QStringLiteral("ok");
  const QString numberColumn = kind == QLatin1String("CJ") ? QStringLiteral("j_sn") : QStringLiteral("gl_djh");
  const QString warehouse = queryValue(
      QStringLiteral("select %1 from %2 where %3 = :n limit 1")
          .arg(QLatin1String(d->warehouseColumn), QLatin1String(d->headerTable), numberColumn),
      {{"n", docNo}});
  const QVariantMap params{{"n", docNo}, {"d", docDate}, {"w", warehouse}};

  // A document whose warehouse can't be found is held against every stocktaking.
  if (warehouse.isEmpty()) {
    if (exists(QStringLiteral("select 1 from jxc_kcpd where pd_status = 0 and pd_rq <= :d limit 1"), params))
      return pendingStocktakeMessage();
    if (exists(QStringLiteral("select 1 from jxc_kcpd where pd_status = 1 and pd_rq > :d limit 1"), params))
      return laterStocktakeMessage(docNo);
    return QStringLiteral("ok");
  }

  QString goods = QStringLiteral("select g_sn from %1 where %2 = :n").arg(QLatin1String(d->lineTable), numberColumn);
  if (d->headerHasGoods)
    goods += QStringLiteral(" union select g_sn from %1 where gl_djh = :n").arg(QLatin1String(d->headerTable));
  const auto stocktakeCounting = [&](const QString& condition) {
    return exists(QStringLiteral("select 1 from jxc_kcpd p where p.ck_sn = :w and %1 and exists (select 1 from "
                                 "jxc_kcpdsp s where s.gl_djh = p.gl_djh and s.g_sn in (%2)) limit 1")
                      .arg(condition, goods),
                  params);
  };
  if (stocktakeCounting(QStringLiteral("p.pd_status = 0 and p.pd_rq <= :d"))) return pendingStocktakeMessage();
  if (stocktakeCounting(QStringLiteral("p.pd_status = 1 and p.pd_rq > :d"))) return laterStocktakeMessage(docNo);
  return QStringLiteral("ok");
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
  qdb::Query& q = F_DataModule->QuerySelect;
  openSelect(QStringLiteral("select id, gl_kdrq, ck_sn from jxc_goodslist where gl_djh = :n order by id desc limit 1"),
             {{"n", docNo}});
  if (q.eof()) {
    q.close();
    return laterStocktakeOfMovement(docNo);
  }
  const QVariantMap params{{"n", docNo},
                           {"id", q.field("id").asInteger()},
                           {"d", q.field("gl_kdrq").asText()},
                           {"w", q.field("ck_sn").asText()},
                           {"pd", QStringLiteral("pd")}};
  q.close();
  const QString stocktakeNo = queryValue(
      QStringLiteral("select gl_djh from jxc_goodslist where gl_flag = :pd and gl_kdrq >= :d and id > :id and "
                     "ck_sn = :w and g_sn in (select g_sn from jxc_goodslist where gl_djh = :n and ck_sn = :w) "
                     "order by id limit 1"),
      params);
  if (stocktakeNo.isEmpty()) return QStringLiteral("ok");
  return laterStocktakeRefusal(docNo, stocktakeNo);
}
