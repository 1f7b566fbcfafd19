#include "core/posting/postexchange.h"

#include "core/log.h"
#include "core/posting/balances.h"
#include "core/posting/costwalk.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "core/stockrows.h"
#include "platform/db/transaction.h"

using namespace posting;
using namespace Qt::StringLiterals;

namespace {

// The sale lines of one side of the exchange lines s, in line order: the issued side at
// ls_dj for ls_sl, the taken-back side at ls_dj2 for the negated ls_sl2.
struct Side {
  const char* price;
  const char* quantity;  // the signed quantity of the sale line
  const char* present;   // the lines that have this side
};

constexpr Side kIssued{"s.ls_dj", "s.ls_sl", "ifnull(s.ls_sl, 0) > 0"};
constexpr Side kTakenBack{"s.ls_dj2", "-s.ls_sl2", "ifnull(s.ls_sl2, 0) > 0"};

QString sideSql(const QString& sql, const Side& side) {
  return sql.arg(QLatin1String(side.price), QLatin1String(side.quantity), QLatin1String(side.present));
}

void copySaleLines(const QVariantMap& n, const Side& side) {
  run(sideSql(u"insert into jxc_lsxssp (gl_djh, g_sn, a_name, ls_dzl, ls_dj, ls_sl, ls_zje, ls_je, ls_taxdj, "
              "ls_cksl, ls_cbj, ls_zcb, ls_zhje, ls_tax, ls_taxje, ls_lsj, ls_qxsl, t_zp, id2) "
              "select s.gl_djh, s.g_sn, s.a_name, s.ls_dzl, %1, %2, %1 * %2, %1 * %2, %1, %2, s.ls_cbj, "
              "s.ls_cbj * %2, 0, 0, 0, 0, 0, '', s.id from jxc_xshhsp s where s.gl_djh = :n and %3 order by s.id"_s,
              side),
      n);
}

// The ledger rows of one side: the profit is (price − cost) × the signed quantity, so what
// came back gives (cost − price) × its quantity.
void insertLedgerRows(const QVariantMap& p, const Side& side) {
  run(sideSql(u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, "
              "color_name, gl_dj, gl_sl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, "
              "gl_sysl, gl_fdmc, gl_dqkc, gl_kc, gl_kczje, gl_sqsl, gl_sqje, gl_tax, gl_taxje, gl_lsj, gl_qxsl, "
              "gl_pjjj, gl_checker, gl_chkrq, gl_bz, gl_note, gl_taxdj, gl_je, gl_cbj, gl_zcb, id2, gl_djh2) "
              "select 'xs', :n, :rq, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, %1, %2, "
              "%1 * %2, (%1 - ifnull(s.ls_cbj, 0)) * %2, s.ls_dzl, :uname, s.a_name, :ck, :ckname, :kh, :khname, "
              "%2, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, ifnull(g.g_pjjj, 0), :checker, :today, s.ls_bz, :note, %1, "
              "%1 * %2, s.ls_cbj, ifnull(s.ls_cbj, 0) * %2, s.id, :sn2 "
              "from jxc_xshhsp s join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :n and %3 order by s.id"_s,
              side),
      p);
}

}  // namespace

void postExchange(const QString& docNo) {
  qdb::Transaction tx(db());
  const QString today = todayText();
  const PostingHeader h = readHeader(
      u"select h.ls_xsrq, h.kh_sn, k.kh_name, h.u_sn, u.u_name, h.ck_sn, c.ck_name, h.ls_yfje, h.ls_sfje, 0, '', 0, "
      "0, '', h.ls_kmmc, h.ls_note, h.ls_jsfs, h.gl_djh2, u.u_sn is null, k.kh_sn is null, c.ck_sn is null "
      "from jxc_xshhd h left join jxc_user u on u.u_sn = h.u_sn left join jxc_khxx k on k.kh_sn = h.kh_sn "
      "left join jxc_ckxx c on c.ck_sn = h.ck_sn where h.gl_djh = :n order by h.ls_status desc, h.id limit 1"_s,
      docNo, u"客户"_s);
  refuseMissingGoods(
      u"select s.g_sn from jxc_xshhsp s left join jxc_goods g on g.g_sn = s.g_sn where "
      "s.gl_djh = :n and g.g_sn is null order by s.id limit 1"_s,
      docNo);

  insertCashRow(h, u"商品换货"_s, h.paid, h.note);
  rebalanceCash(h.account, h.date);
  bookAccount(h, {.kind = u"kh"_s, .docKind = u"XS"_s, .docText = u"商品换货单"_s, .due = h.due}, h.due - h.paid);

  const QVariantMap n{{u"n"_s, docNo}};
  // The sale copy of the audited header: what a sale has beyond an exchange is 0 or empty.
  run(u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_jsfs, "
      "ls_kmmc, ls_status, ls_checker, ls_chkrq, ls_yhje, ls_th, ls_qk, ls_dhbz, ls_hkje, ls_fpje, ls_yf, ls_bzf, "
      "hy_sn, ls_fpno) select gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_jsfs, "
      "ls_kmmc, ls_status, ls_checker, ls_chkrq, 0, 0, 0, 0, 0, 0, 0, 0, '', '' from jxc_xshhd "
      "where gl_djh = :n and ls_status = 1 order by id limit 1"_s,
      n);
  for (const Side& side : {kIssued, kTakenBack}) copySaleLines(n, side);
  run(u"update jxc_xshhsp set id2 = id where gl_djh = :n"_s, n);

  const qint64 before = lastLedgerId();
  QVariantMap p = ledgerRowParams(h, today);
  for (const Side& side : {kIssued, kTakenBack}) insertLedgerRows(p, side);

  // Each row moves the warehouse's stock and the goods' by its signed quantity: a taken-back
  // row raises the stock and lowers the sold quantity. The sales count rises by row.
  p.insert(u"before"_s, before);
  p.insert(u"diff"_s, kPriceDifferenceGoods);
  CostWalkPlan walks;
  StockMoves moves;
  int rowsPosted = 0;
  for (const Row& r : rows(u"select g_sn, gl_sl, gl_cbj from jxc_goodslist where id > :before and gl_djh = :n "
                           "and g_sn <> :diff order by id"_s,
                           p)) {
    const QString goods = text(r[0]);
    const double q = num(r[1]);
    moves.add(h.warehouseSn, goods, -q, -q, q, num(r[2]));
    addToGoodsStock(goods, -q);
    run(u"update jxc_goods set g_xspl = ifnull(g_xspl, 0) + 1 where g_sn = :g"_s, {{u"g"_s, goods}});
    walks.add(goods, h.warehouseSn, h.date);
    ++rowsPosted;
  }
  moves.send();
  walks.run();

  writeLog(u"审核换货单"_s + docNo + u"，共"_s + QString::number(rowsPosted) + u"种商品"_s);
  const QString month = h.date.left(7);
  ensureStockRows(month, h.warehouseSn);

  beforeCommit(docNo);
  tx.commit();
}
