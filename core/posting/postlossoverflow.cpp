#include "core/posting/postlossoverflow.h"

#include "core/amounts.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/posting/uncheckcommon.h"
#include "core/stockrows.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;
using namespace posting;

namespace {

// What tells a loss from an overflow: its tables, the sign of its movement and its texts.
struct LossOverflowKind {
  QString flag;        // gl_flag
  QString header;      // jxc_bsd
  QString lines;       // jxc_bssp
  QString prefix;      // column prefix "bs"
  QString dateColumn;  // bs_bsrq
  double sign;         // -1 out of the warehouse, +1 into it
  QString movement;    // ghs_name of the ledger rows
  QString noun;        // of the log line: "商品报损单"
  QString moneyKind;   // fy_lx and fy_sc
  QString moneyFlag;   // fy_flag
  QString noteWord;    // fy_note: word + number + "成本差额"
};

const LossOverflowKind& lossKind() {
  static const LossOverflowKind k{u"bs"_s,       u"jxc_bsd"_s,    u"jxc_bssp"_s, u"bs"_s, u"bs_bsrq"_s, -1,
                                  u"商品报损"_s, u"商品报损单"_s, u"费用"_s,     u"1"_s,  u"报损单"_s};
  return k;
}

const LossOverflowKind& overflowKind() {
  static const LossOverflowKind k{u"by"_s,       u"jxc_byd"_s,    u"jxc_bysp"_s, u"by"_s, u"by_byrq"_s, 1,
                                  u"商品报溢"_s, u"商品报溢单"_s, u"收入"_s,     u"2"_s,  u"报溢单"_s};
  return k;
}

// The header with its warehouse and handler, through the engine's header read (which refuses
// a missing document, handler or warehouse).
PostingHeader readLossOverflowHeader(const LossOverflowKind& k, const QString& docNo) {
  return readHeader(
      u"select h.%1, '', '', h.u_sn, u.u_name, h.ck_sn, c.ck_name, 0, 0, 0, '', 0, 0, '', '', h.%2_note, '', '', "
      "u.u_sn is null, 0, c.ck_sn is null from %3 h left join jxc_user u on u.u_sn = h.u_sn "
      "left join jxc_ckxx c on c.ck_sn = h.ck_sn where h.gl_djh = :n order by h.%2_status desc, h.id limit 1"_s.arg(
          k.dateColumn, k.prefix, k.header),
      docNo, QString());
}

// A line whose goods is gone or whose quantity is not above 0 would post nothing or the
// opposite movement: the document is refused instead.
void refuseUnpostableLines(const LossOverflowKind& k, const QString& docNo) {
  refuseMissingGoods(
      u"select s.g_sn from %1 s left join jxc_goods g on g.g_sn = s.g_sn "
      "where s.gl_djh = :n and s.g_sn <> :diff and g.g_sn is null limit 1"_s.arg(k.lines),
      docNo);
  const QVariant goods = value(
      u"select g_sn from %1 where gl_djh = :n and not (ifnull(%2_sl, 0) > 0) order by id limit 1"_s.arg(k.lines,
                                                                                                        k.prefix),
      {{u"n"_s, docNo}});
  if (goods.isValid())
    throw PostingRefused(u"单据"_s + docNo + u"中商品"_s + text(goods) + u"的数量必须大于0，不能审核！"_s);
}

void insertLedgerRows(const LossOverflowKind& k, const PostingHeader& h) {
  run(u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, "
      "gl_dj, gl_taxdj, gl_sl, gl_zje, gl_je, gl_sysl, gl_lr, gl_dqkc, gl_kc, gl_kczje, gl_sqsl, gl_sqje, gl_tax, "
      "gl_taxje, gl_lsj, gl_dzl, gl_pjjj, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_fdmc, gl_checker, "
      "gl_chkrq, gl_bz, gl_note) "
      "select :flag, :n, :rq, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, s.%1_dj, s.%1_dj, "
      ":sign * s.%1_sl, :sign * s.%1_zje, :sign * s.%1_zje, s.%1_sl, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, "
      "ifnull(g.g_pjjj, 0), :uname, s.a_name, :ck, :ckname, '', :movement, '', :checker, :today, s.%1_note, :note "
      "from %2 s join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :n order by s.id"_s.arg(k.prefix, k.lines),
      {{u"flag"_s, k.flag},
       {u"n"_s, h.docNo},
       {u"rq"_s, h.date},
       {u"sign"_s, k.sign},
       {u"uname"_s, h.handlerName},
       {u"ck"_s, h.warehouseSn},
       {u"ckname"_s, h.warehouseName},
       {u"movement"_s, k.movement},
       {u"checker"_s, curOperatorName},
       {u"today"_s, todayText()},
       {u"note"_s, h.note}});
}

void bookValue(const LossOverflowKind& k, const PostingHeader& h, double total) {
  run(u"insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, u_sn, fy_note, a_name, fy_sc, fy_flag, de_sn, fy_kmmc, "
      "fy_chk) values (:n, :rq, :kind, :je, :usn, :note, :aname, :kind, :flag, '100001', '现金', '1')"_s,
      {{u"n"_s, h.docNo},
       {u"rq"_s, h.date},
       {u"kind"_s, k.moneyKind},
       {u"je"_s, total},
       {u"usn"_s, h.handlerSn},
       {u"note"_s, k.noteWord + h.docNo + u"成本差额"_s},
       {u"aname"_s, curOperatorName},
       {u"flag"_s, k.moneyFlag}});
}

void postLossOverflow(const LossOverflowKind& k, const QString& docNo, posting::AuditOccasion occasion) {
  qdb::Transaction tx(db());
  const PostingHeader h = readLossOverflowHeader(k, docNo);
  refuseUnpostableLines(k, docNo);

  const qint64 before = lastLedgerId();
  insertLedgerRows(k, h);
  const QString period = h.date.left(7);
  // Every warehouse has its month row of the period, holding its stock before the document;
  // the document's rows move the warehouse's row from there.
  ensureStockRows(period);

  const QVector<Row> ledgerRows = rows(
      u"select g_sn, gl_sl, gl_dj, gl_zje from jxc_goodslist where id > :before and gl_djh = :n order by id"_s,
      {{u"n"_s, docNo}, {u"before"_s, before}});
  CostWalkPlan walks;
  double total = 0;
  StockMoves moves;
  for (const Row& r : ledgerRows) {
    const QString goods = text(r[0]);
    const double qty = num(r[1]), price = num(r[2]), amount = num(r[3]);
    total += amount;
    moves.add(h.warehouseSn, goods, qty, qty, 0, price);
    addToGoods(goods, qty);
    addToMonthRow(h.warehouseSn, period, qty, amount);
    walks.add(goods, h.warehouseSn, h.date);
  }
  moves.send();
  walks.run();
  writeLog(posting::auditLogWords(k.noun, occasion) + docNo + u"，共"_s + QString::number(ledgerRows.size()) +
           u"种商品"_s);
  // The lines' amounts hold two decimals whatever the money decimals are; so does their sum.
  total = qnum::roundHalfAway(total, 2);
  if (!qnum::isZeroAt(total, 2)) bookValue(k, h, total);

  beforeCommit(docNo);
  tx.commit();
}

}  // namespace

void postLoss(const QString& docNo, posting::AuditOccasion occasion) { postLossOverflow(lossKind(), docNo, occasion); }

void postOverflow(const QString& docNo, posting::AuditOccasion occasion) {
  postLossOverflow(overflowKind(), docNo, occasion);
}
