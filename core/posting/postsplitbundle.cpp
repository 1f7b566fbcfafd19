#include "core/posting/postsplitbundle.h"

#include <QHash>
#include <QStringList>

#include "core/amounts.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/costwalk.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/stockrows.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace posting {

namespace {

// One of the two kinds: its tables and column prefix, which way its header goods moves, the
// ledger's movement texts and the log and expense words.
struct AssemblyKind {
  QString flag;    // "cf"
  QString header;  // "jxc_cfd"
  QString lines;   // "jxc_cfsp"
  QString prefix;  // "cf": cf_sl, cf_cbj, cf_dj …
  QString date;    // "cf_cfrq"
  bool headerLeaves = true;
  QString headerText;  // the ledger's movement text of the header row: "被拆分出库"
  QString lineText;    // and of the lines: "拆分入库"
  QString noun;        // of the log line: "商品拆分单"
  QString noteWord;    // "拆分单": the expense note is word + number + "成本差额"
};

const AssemblyKind& splitKind() {
  static const AssemblyKind k{u"cf"_s, u"jxc_cfd"_s,    u"jxc_cfsp"_s, u"cf"_s,         u"cf_cfrq"_s,
                              true,    u"被拆分出库"_s, u"拆分入库"_s, u"商品拆分单"_s, u"拆分单"_s};
  return k;
}

const AssemblyKind& bundleKind() {
  static const AssemblyKind k{u"kb"_s, u"jxc_kbd"_s,  u"jxc_kbsp"_s,   u"kb"_s,         u"kb_kbrq"_s,
                              false,   u"捆绑入库"_s, u"被捆绑出库"_s, u"商品捆绑单"_s, u"捆绑单"_s};
  return k;
}

const QString kLedgerColumns =
    u"gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, gl_dj, gl_taxdj, gl_sl, gl_zje, "
    "gl_je, gl_sysl, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_fdmc, gl_dqkc, gl_kc, "
    "gl_kczje, gl_sqsl, gl_sqje, gl_tax, gl_taxje, gl_lsj, gl_pjjj, gl_checker, gl_chkrq, gl_note"_s;

// The audited header row; refused when its goods is not on file.
qint64 headerRowOf(const AssemblyKind& k, const QString& docNo) {
  const Row r = firstRow(
      u"select h.id, h.g_sn, g.g_sn is null from %1 h left join jxc_goods g on g.g_sn = h.g_sn "
      "where h.gl_djh = :n order by h.%2_status desc, h.id limit 1"_s.arg(k.header, k.prefix),
      {{u"n"_s, docNo}});
  if (r.isEmpty()) throw PostingRefused(u"单据"_s + docNo + u"不存在，不能审核！"_s);
  if (flag(r[2])) throw PostingRefused(u"单据"_s + docNo + u"的商品“"_s + text(r[1]) + u"”不存在，不能审核！"_s);
  return r[0].toLongLong();
}

// Every line must name goods and a warehouse on file: the ledger rows are made of them.
void refuseIncompleteLines(const AssemblyKind& k, const QString& docNo) {
  const QVector<Row> lines = rows(
      u"select s.g_sn, s.ck_sn, g.g_sn is null, c.ck_sn is null from %1 s left join jxc_goods g on "
      "g.g_sn = s.g_sn left join jxc_ckxx c on c.ck_sn = s.ck_sn where s.gl_djh = :n order by s.id"_s.arg(k.lines),
      {{u"n"_s, docNo}});
  int at = 0;
  for (const Row& line : lines) {
    ++at;
    const QString where = u"单据"_s + docNo + u"第"_s + QString::number(at) + u"行的商品“"_s + text(line[0]) + u"”"_s;
    if (flag(line[2])) throw PostingRefused(where + u"不存在，不能审核！"_s);
    if (flag(line[3])) throw PostingRefused(where + u"的仓库“"_s + text(line[1]) + u"”不存在，不能审核！"_s);
  }
}

void insertLedgerRows(const AssemblyKind& k, const QString& docNo, const PostingHeader& h, qint64 headerRow) {
  const double headerSign = k.headerLeaves ? -1 : 1;
  const QVariantMap common{{u"flag"_s, k.flag},
                           {u"n"_s, docNo},
                           {u"rq"_s, h.date},
                           {u"uname"_s, h.handlerName},
                           {u"checker"_s, curOperatorName},
                           {u"today"_s, todayText()},
                           {u"note"_s, h.note}};
  QVariantMap p = common;
  p.insert(u"sign"_s, headerSign);
  p.insert(u"text"_s, k.headerText);
  p.insert(u"ckname"_s, h.warehouseName);
  p.insert(u"hid"_s, headerRow);
  run(u"insert into jxc_goodslist (%1) select :flag, :n, :rq, h.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, "
      "g.color_name, h.%2_cbj, h.%2_cbj, :sign * h.%2_sl, :sign * h.%2_sl * h.%2_cbj, :sign * h.%2_sl * h.%2_cbj, "
      "h.%2_sl, 0, 1, :uname, h.a_name, h.ck_sn, :ckname, '', :text, '', 0, 0, 0, 0, 0, 0, 0, 0, ifnull(g.g_pjjj, 0), "
      ":checker, :today, :note from %3 h join jxc_goods g on g.g_sn = h.g_sn where h.id = :hid"_s.arg(
          kLedgerColumns, k.prefix, k.header),
      p);
  p = common;
  p.insert(u"sign"_s, -headerSign);
  p.insert(u"text"_s, k.lineText);
  run(u"insert into jxc_goodslist (%1) select :flag, :n, :rq, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, "
      "g.color_name, s.%2_dj, s.%2_dj, :sign * s.%2_sl, :sign * s.%2_zje, :sign * s.%2_zje, s.%2_sl, 0, 1, :uname, "
      "s.a_name, s.ck_sn, c.ck_name, '', :text, '', 0, 0, 0, 0, 0, 0, 0, 0, ifnull(g.g_pjjj, 0), :checker, :today, "
      ":note from %3 s join jxc_goods g on g.g_sn = s.g_sn join jxc_ckxx c on c.ck_sn = s.ck_sn "
      "where s.gl_djh = :n order by s.id"_s.arg(kLedgerColumns, k.prefix, k.lines),
      p);
}

// The goods' average over its warehouses after the walks; its last price on the document
// stands in when the book stock sums to 0 or the average falls below 0.
void reaverageGoods(const QString& goodsSn, double lastPrice) {
  const double average = averageOverWarehouses(goodsSn);
  const double newAverage = average < 0 ? lastPrice : average;  // -1: no stock to average
  const QVariantMap p{{u"g"_s, goodsSn}, {u"avg"_s, newAverage}, {u"price"_s, lastPrice}};
  run(u"update jxc_goods set g_pjjj = :avg where g_sn = :g"_s, p);
  if (newAverage < 0) run(u"update jxc_goods set g_pjjj = :price where g_sn = :g and g_pjjj < 0"_s, p);
}

void post(const AssemblyKind& k, const QString& docNo, AuditOccasion occasion) {
  qdb::Transaction tx(db());
  const PostingHeader h = readHeader(
      u"select h.%1, '', '', h.u_sn, u.u_name, h.ck_sn, c.ck_name, 0, 0, 0, '', 0, 0, '', '', h.%2_note, '', '', "
      "u.u_sn is null, 0, c.ck_sn is null from %3 h left join jxc_user u on u.u_sn = h.u_sn "
      "left join jxc_ckxx c on c.ck_sn = h.ck_sn where h.gl_djh = :n order by h.%2_status desc, h.id limit 1"_s.arg(
          k.date, k.prefix, k.header),
      docNo, {});
  const qint64 headerRow = headerRowOf(k, docNo);
  refuseIncompleteLines(k, docNo);

  const qint64 before = lastLedgerId();
  insertLedgerRows(k, docNo, h, headerRow);
  const QString month = h.date.left(7);
  ensureStockRows(month);

  // Each row moves its stock, the goods' total and its warehouse's month row; the goods that
  // come into a split and those that leave a bundle take their average again after the walks
  // (the bundle's made goods keeps its own).
  const QVector<Row> ledger = rows(
      u"select g_sn, ck_sn, gl_sl, gl_zje, gl_dj from jxc_goodslist where id > :before and gl_djh = :n order by id"_s,
      {{u"before"_s, before}, {u"n"_s, docNo}});
  CostWalkPlan walks;
  QHash<QString, double> lastPrice;
  QStringList averaged;
  double difference = 0;
  StockMoves moves;
  for (const Row& r : ledger) {
    const QString g = text(r[0]), w = text(r[1]);
    const double q = num(r[2]), v = num(r[3]), price = num(r[4]);
    difference += v;
    moves.add(w, g, q, q, 0, price);
    walks.add(g, w, h.date);
    addToGoodsStock(g, q);
    addToMonthRow(w, month, q, v);
    if (k.headerLeaves ? q > 0 : q < 0) {
      if (!lastPrice.contains(g)) averaged << g;
      lastPrice.insert(g, price);
    }
  }
  moves.send();
  walks.run();
  for (const QString& g : averaged) reaverageGoods(g, lastPrice.value(g));

  writeLog(auditLogWords(k.noun, occasion) + docNo + u"，共"_s + QString::number(ledger.size()) + u"种商品"_s);

  // What came in against what left, at the precision the values are stored in.
  difference = qnum::roundHalfAway(difference, 6);
  if (!qnum::isZeroAt(difference, 6))
    run(u"insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, u_sn, fy_note, a_name, fy_sc, fy_flag, de_sn, fy_kmmc, "
        "fy_chk) values (:n, :rq, '费用', :je, :u, :note, :op, '费用', '1', '100001', '现金', '1')"_s,
        {{u"n"_s, docNo},
         {u"rq"_s, h.date},
         {u"je"_s, difference},
         {u"u"_s, h.handlerSn},
         {u"note"_s, k.noteWord + docNo + u"成本差额"_s},
         {u"op"_s, curOperatorName}});

  beforeCommit(docNo);
  tx.commit();
}

}  // namespace

void postSplit(const QString& docNo, AuditOccasion occasion) { post(splitKind(), docNo, occasion); }

void postBundle(const QString& docNo, AuditOccasion occasion) { post(bundleKind(), docNo, occasion); }

}  // namespace posting
