/*
 * Audits a warehouse transfer by writing each document line twice to the movement ledger, once
 * into the receiving warehouse and once out of the sending one. The rows just written are read
 * back and drive everything after them: stock moves, cost walks and the month change of each
 * warehouse. Checks that can refuse the document come before the first ledger insert, and the
 * month rows come after the stock moves because a newly made month row is taken from stock.
 */
#include "core/posting/posttransfer.h"

#include <QMap>
#include <QStringList>

#include "core/globals.h"
#include "core/log.h"
#include "core/posting/guards.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace posting {

namespace {

// The target warehouse stands where the purchase and sales documents name their partner.
PostingHeader transferHeader(const QString& docNo) {
  // The receiving warehouse fills the partner fields and the sending one the warehouse fields, so
  // h.partnerSn is where goods arrive and h.warehouseSn where they leave.
  return readHeader(
      u"select h.db_dbrq, h.ck_in, i.ck_name, h.u_sn, u.u_name, h.ck_out, o.ck_name, 0, 0, 0, '', 0, 0, '', '', "
      "h.db_note, '', '', u.u_sn is null, i.ck_sn is null, o.ck_sn is null from jxc_kcdbd h "
      "left join jxc_user u on u.u_sn = h.u_sn left join jxc_ckxx i on i.ck_sn = h.ck_in "
      "left join jxc_ckxx o on o.ck_sn = h.ck_out where h.gl_djh = :n order by h.db_status desc, h.id desc limit 1"_s,
      docNo, u"调入仓库"_s);
}

// One ledger row per line of the document into the warehouse, in line order: sign 1 the
// incoming rows, -1 the outgoing ones.
void insertTransferRows(const PostingHeader& h, int sign, const QString& warehouseSn, const QString& warehouseName,
                        const QString& movement) {
  // The sign turns quantity and value but not gl_sysl or the price: 5 pieces at 12 give +5 and +60
  // coming in, -5 and -60 going out, with gl_sysl 5 in both. Lines of kPriceDifferenceGoods get no
  // ledger row, so they move no stock either.
  run(u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, "
      "gl_dj, gl_sl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_sysl, gl_fdmc, "
      "gl_dqkc, gl_sqsl, gl_sqje, gl_kc, gl_kczje, gl_pjjj, gl_checker, gl_chkrq, gl_tax, gl_taxdj, gl_taxje, gl_je, "
      "gl_lsj, gl_note) "
      "select 'db', :n, :rq, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, s.db_dj, :sign * s.db_sl, "
      ":sign * s.db_dj * s.db_sl, 0, 1, :uname, s.a_name, :ck, :ckname, '', :movement, s.db_sl, '', 0, 0, 0, 0, 0, "
      "ifnull(g.g_pjjj, 0), :checker, :today, 0, s.db_dj, 0, :sign * s.db_dj * s.db_sl, 0, :note "
      "from jxc_dbsp s left join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :n and s.g_sn <> :diff "
      "order by s.id"_s,
      {{u"n"_s, h.docNo},
       {u"rq"_s, h.date},
       {u"sign"_s, sign},
       {u"uname"_s, h.handlerName},
       {u"ck"_s, warehouseSn},
       {u"ckname"_s, warehouseName},
       {u"movement"_s, movement},
       {u"checker"_s, curOperatorName},
       {u"today"_s, todayText()},
       {u"note"_s, h.note},
       {u"diff"_s, kPriceDifferenceGoods}});
}

// Each warehouse's month row of the transfer's month takes what moved there (a warehouse:
// quantity and value). A warehouse without one gets its row as every posting makes it, from its
// stock as this transfer leaves it.
void bookMonthChanges(const QMap<QString, std::pair<double, double>>& moved, const QString& date) {
  const QString month = date.left(7);
  QStringList missing;
  // Which warehouses lack a row is settled before any is written, so a row made in the second loop
  // cannot change how a later warehouse is booked.
  for (auto it = moved.cbegin(); it != moved.cend(); ++it)
    if (!value(u"select 1 from jxc_kcjs where js_rq = :m and ck_sn = :w"_s, {{u"m"_s, month}, {u"w"_s, it.key()}})
             .isValid())
      missing << it.key();
  for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
    if (missing.contains(it.key())) {
      // The refreshed row already reflects the moved stock; adding the change as well would count
      // the transfer twice.
      refreshMonthRows(it.key(), date);
      continue;
    }
    addToMonthRow(it.key(), month, it->first, it->second);
  }
}

}  // namespace

void postTransfer(const QString& docNo, AuditOccasion occasion) {
  qdb::Transaction tx(db());
  const PostingHeader h = transferHeader(docNo);
  refuseMissingGoods(
      u"select s.g_sn from jxc_dbsp s left join jxc_goods g on g.g_sn = s.g_sn "
      "where s.gl_djh = :n and s.g_sn <> :diff and g.g_sn is null limit 1"_s,
      docNo);
  // Only the sending warehouse can run short, and the check is skipped when csKc is on. It has to
  // run before the stock moves, while the stock is still untouched.
  if (!strToBool(csKc)) {
    const QString shortage = stockShortageMessage(docNo, h.warehouseSn, u"DB"_s);
    if (!shortage.isEmpty()) throw PostingRefused(shortage);
  }

  // Taken before the inserts, so that the read below finds only this posting's rows.
  const qint64 before = lastLedgerId();
  insertTransferRows(h, 1, h.partnerSn, h.partnerName, u"调拨入库"_s);
  insertTransferRows(h, -1, h.warehouseSn, h.warehouseName, u"调拨出库"_s);

  const QVector<Row> posted = rows(
      u"select g_sn, ck_sn, gl_sl, gl_dj, gl_je from jxc_goodslist where id > :before and gl_djh = :n order by id"_s,
      {{u"before"_s, before}, {u"n"_s, docNo}});
  CostWalkPlan walks;
  QMap<QString, std::pair<double, double>> monthChange;  // warehouse: quantity and value moved
  // The goods' total stock is not touched, unlike in a split or stocktake: the two rows of a line
  // cancel out across warehouses.
  StockMoves moves;
  for (const Row& r : posted) {
    const QString goods = text(r[0]), warehouse = text(r[1]);
    const double qty = num(r[2]);
    moves.add(warehouse, goods, qty, qty, 0, num(r[3]));
    walks.add(goods, warehouse, h.date);
    monthChange[warehouse].first += qty;
    monthChange[warehouse].second += num(r[4]);
  }
  // Must precede bookMonthChanges, which may build a month row from the stock these moves leave.
  moves.send();
  walks.run();
  bookMonthChanges(monthChange, h.date);

  // Two ledger rows stand for one line, so 6 rows are logged as 3; goods repeated on several lines
  // count once per line.
  writeLog(auditLogWords(u"库存调拨单"_s, occasion) + docNo + u"，共"_s + QString::number(posted.size() / 2) +
           u"种商品"_s);
  beforeCommit(docNo);
  tx.commit();
}

}  // namespace posting
