/*
 * Writes stock documents straight into their tables and audits them, so that tests get the ledger,
 * stock and money rows of a posted document without its form. A write function stores header and
 * lines unaudited; the audit function of the same kind then marks the header, writes one ledger
 * row per movement to jxc_goodslist and walks those rows in id order to move stock and recalculate
 * cost. A loan return is saved and posted in one call and needs its loan to exist. Everything runs
 * on the connection of F_DataModule, and the order of inserts matters because the row ids decide
 * the order of posting.
 */
#include "tests/core/stock_audits.h"

#include <QMap>
#include <cmath>
#include <functional>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/log.h"
#include "core/posting/balances.h"
#include "core/posting/costwalk.h"
#include "core/posting/postingsteps.h"
#include "core/stockrows.h"
#include "platform/db/query.h"
#include "platform/numeric/decimalround.h"

namespace {

const QString kHandler = QStringLiteral("100001");
const QString kCustomer = QStringLiteral("100001");
const QString kChecker = QStringLiteral("admin");
// A fixed day for the checked-on columns, so the rows do not depend on the clock. A document's own
// date is passed in separately.
const QString kAuditDay = QStringLiteral("2026-06-15");

double number(const QString& sql, const QVariantMap& params) { return queryValue(sql, params).toDouble(); }

double warehouseCost(const QString& warehouse, const QString& goods) {
  return number(QStringLiteral("select kc_cbj from jxc_kcsp where ck_sn = :w and g_sn = :g"),
                {{"w", warehouse}, {"g", goods}});
}

// Used for the line values of stocktakes, losses and overflows; transfers, splits, bundles, loans
// and exchanges store the plain product of price and quantity.
double money(double v) { return qnum::roundHalfAway(v, 2); }

// One ledger row as the audits write it: names from the goods, warehouse and handler, running
// values 0 until the walk fills them.
struct NewRow {
  QString flag, docNo, date, goods, warehouse;
  // The quantity carries the sign of the movement, except on loans, whose rows hold the lent
  // quantity as positive, and on exchanges, where goods issued are positive. sysQty is mostly the
  // unsigned document quantity; a stocktake puts the counted stock there and a plain loan return
  // its rent.
  double price = 0, qty = 0, amount = 0, sysQty = 0;
  // "jh" on a loan's rows; on a return's rows "hh" for goods brought back and "xs" for goods kept
  // and sold, which saveLoanReturn reads again while posting.
  QString fdmc;
  // The id of the document line behind the row, or 0 where the audit keeps no such link.
  qint64 id2 = 0;
  QString partner, partnerName;
  // Set by the exchange only; the other audits leave it 0.
  double cost = 0;
};

// The insert selects from jxc_goods, so goods that are not there give no row and no error. Handler
// and warehouse names come from subselects and are null when their number is unknown. Price and
// amount each fill two columns, the plain one and its partner, since tax is 0 here. A goods
// average that is null is written as 0.
void insertRow(const NewRow& r) {
  execSql(QStringLiteral(
              "insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, "
              "color_name, gl_dj, gl_taxdj, gl_sl, gl_zje, gl_je, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, "
              "ghs_sn, ghs_name, gl_sysl, gl_fdmc, gl_dqkc, gl_kc, gl_kczje, gl_sqsl, gl_sqje, gl_pjjj, gl_checker, "
              "gl_chkrq, gl_tax, gl_taxje, gl_lsj, gl_cbj, gl_zcb, id2) "
              "select :f, :n, :d, g.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, :p, :p, :q, :a, :a, 0, "
              "1, (select u_name from jxc_user where u_sn = :u), :c, :w, (select ck_name from jxc_ckxx where ck_sn = "
              ":w), :ghs, :ghsname, :sys, :fdmc, 0, 0, 0, 0, 0, ifnull(g.g_pjjj, 0), :c, :today, 0, 0, 0, :cost, "
              ":zcb, :id2 from jxc_goods g where g.g_sn = :g"),
          {{"f", r.flag},
           {"n", r.docNo},
           {"d", r.date},
           {"g", r.goods},
           {"w", r.warehouse},
           {"p", r.price},
           {"q", r.qty},
           {"a", r.amount},
           {"u", kHandler},
           {"c", kChecker},
           {"ghs", r.partner},
           {"ghsname", r.partnerName},
           {"sys", r.sysQty},
           {"fdmc", r.fdmc},
           {"today", kAuditDay},
           {"cost", r.cost},
           {"zcb", r.cost * r.qty},
           {"id2", r.id2}});
}

// A ledger row as it was read before posting began. The id starts the cost walk and id2 leads back
// to the document line; the date is text beginning with year and month.
struct PostedRow {
  qint64 id = 0;
  QString goods, warehouse, date;
  double qty = 0, price = 0, amount = 0, sysQty = 0, cost = 0;
  qint64 id2 = 0;
};

// The document's ledger rows in id order, each handed to the audit's own step.
void forEachRow(const QString& no, const std::function<void(const PostedRow&)>& step) {
  // All rows are read and the query is closed before the first step runs, because the steps write
  // to the ledger and stock tables themselves. It also means that a step gets the values as they
  // were inserted, not as an earlier row's walk may have left them.
  QVector<PostedRow> rows;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            QStringLiteral("select id, g_sn, ck_sn, gl_kdrq, gl_sl, gl_dj, gl_zje, gl_sysl, gl_cbj, id2 from "
                           "jxc_goodslist where gl_djh = :n order by id"),
            {{"n", no}});
  for (q.first(); !q.eof(); q.next())
    rows.push_back({q.field("id").asInteger(), q.field("g_sn").asText(), q.field("ck_sn").asText(),
                    q.field("gl_kdrq").asText(), q.field("gl_sl").asNumber(), q.field("gl_dj").asNumber(),
                    q.field("gl_zje").asNumber(), q.field("gl_sysl").asNumber(), q.field("gl_cbj").asNumber(),
                    q.field("id2").asInteger()});
  q.close();
  for (const PostedRow& r : rows) step(r);
}

// Called once for each posted row, starting at that row, so two rows of the same goods are walked
// one after the other in the order of their ids.
void walkFrom(const PostedRow& r) { recalcGoodsCost(QString::number(r.id), QStringLiteral("0")); }

// Changes the goods' total over the warehouses; the caller gives the sign. A transfer leaves this
// out because its incoming and outgoing quantities cancel.
void addToGoodsStock(const QString& goods, double qty) {
  execSql(QStringLiteral("update jxc_goods set g_kc = g_kc + :q where g_sn = :g"), {{"q", qty}, {"g", goods}});
}

// The goods' average over its warehouses, or the row's price when their book stock is 0.
void takeWarehouseAverage(const QString& goods, double price) {
  // A negative result stands for "no average". Zero is a real average and is stored, so the test
  // is for less than 0.
  const double average = posting::averageOverWarehouses(goods);
  execSql(QStringLiteral("update jxc_goods set g_pjjj = :p where g_sn = :g"),
          {{"p", average < 0 ? price : average}, {"g", goods}});
}

// The row is found by month and warehouse, not by goods: 2026-06-15 becomes 2026-06. This is an
// update only, so without a row for that month nothing is added; audits that call ensureStockRows
// for the month do so before they come here.
void addToMonthRow(const PostedRow& r, double qty, double value) {
  execSql(
      QStringLiteral("update jxc_kcjs set js_sl = js_sl + :q, js_zje = js_zje + :v where js_rq = :m and ck_sn = :w"),
      {{"q", qty}, {"v", value}, {"m", r.date.left(7)}, {"w", r.warehouse}});
}

// The kind fills two columns and decides the flag, 2 for income and 1 otherwise. The amount keeps
// the sign it is given: a stocktake short by 30 is booked as expense with -30.
void costDifferenceRow(const QString& no, const QString& date, double amount, const QString& kind,
                       const QString& note) {
  execSql(QStringLiteral("insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, u_sn, fy_note, a_name, fy_sc, fy_flag, "
                         "de_sn, fy_kmmc, fy_chk) values (:n, :d, :k, :je, :u, :note, :a, :k, :flag, '100001', '现金', "
                         "'1')"),
          {{"n", no},
           {"d", date},
           {"k", kind},
           {"je", amount},
           {"u", kHandler},
           {"note", note},
           {"a", kChecker},
           {"flag", kind == QLatin1String("收入") ? "2" : "1"}});
}

// Table and column names can't be bound as parameters, so they are put into the text: "jxc_kcdbd"
// with "db" sets db_status, db_checker and db_chkrq. A table fits here only if its three columns
// share one prefix.
void setAudited(const QString& table, const QString& prefix, const QString& no) {
  execSql(QStringLiteral("update %1 set %2_status = 1, %2_checker = :c, %2_chkrq = :today where gl_djh = :n")
              .arg(table, prefix),
          {{"c", kChecker}, {"today", kAuditDay}, {"n", no}});
}

// Gives the value as text; callers that need a number convert it. Table and column go into the
// statement as they are, so they must be names from this code.
QString header(const QString& table, const QString& column, const QString& no) {
  return queryValue(QStringLiteral("select %1 from %2 where gl_djh = :n limit 1").arg(column, table), {{"n", no}});
}

}  // namespace

void writeTransfer(const QString& no, const QString& date, const QString& from, const QString& to,
                   const QVector<StockLine>& lines) {
  execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh, ck_out, ck_in, db_dbrq, u_sn, db_note, a_name, db_status, "
                         "db_checker, db_chkrq) values (:n, :from, :to, :d, :u, '', 'admin', 0, '', '')"),
          {{"n", no}, {"from", from}, {"to", to}, {"d", date}, {"u", kHandler}});
  for (const StockLine& l : lines) {
    // A price of 0 means "not given" and takes the cost in the sending warehouse at the document's
    // date. A transfer at a price of exactly 0 can't be written this way.
    const double price = l.price != 0 ? l.price : costPriceAt(l.goods, from, date);
    execSql(QStringLiteral("insert into jxc_dbsp (gl_djh, g_sn, db_sl, db_dj, db_zje, db_sj, a_name) values (:n, :g, "
                           ":q, :p, :t, 0, 'admin')"),
            {{"n", no}, {"g", l.goods}, {"q", l.qty}, {"p", price}, {"t", price * l.qty}});
  }
}

// Freezes the physical and book stock at the moment of writing, and the audit later takes the
// difference from these figures. The movements that should count must therefore be posted before
// this call.
void writeStocktake(const QString& no, const QString& date, const QString& warehouse,
                    const QVector<StockLine>& counted) {
  execSql(QStringLiteral("insert into jxc_kcpd (gl_djh, pd_rq, ck_sn, u_sn, a_name, pd_note, pd_sl, kc_sl, pd_status, "
                         "pd_checker, pd_chkrq) values (:n, :d, :w, :u, 'admin', '', 0, 0, 0, '', '')"),
          {{"n", no}, {"d", date}, {"w", warehouse}, {"u", kHandler}});
  for (const StockLine& l : counted) {
    const QVariantMap key{{"w", warehouse}, {"g", l.goods}};
    const double physical = number(QStringLiteral("select kc_sl from jxc_kcsp where ck_sn = :w and g_sn = :g"), key);
    const double book = number(QStringLiteral("select kc_zsl from jxc_kcsp where ck_sn = :w and g_sn = :g"), key);
    const double cost = warehouseCost(warehouse, l.goods);
    // The value is that of the difference, not of the stock: 8 counted against 10 physical at a
    // cost of 5 gives -10.
    execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh, g_sn, pd_sl, kc_sl, kc_zsl, pd_dj, pd_zje, a_name) values "
                           "(:n, :g, :counted, :physical, :book, :p, :t, 'admin')"),
            {{"n", no},
             {"g", l.goods},
             {"counted", l.qty},
             {"physical", physical},
             {"book", book},
             {"p", cost},
             {"t", money((l.qty - physical) * cost)}});
  }
}

// The header holds the goods taken apart at their present cost in the warehouse; the lines hold
// what comes out of them, each with its own warehouse. A line's price is used as given, so 0 stays
// 0 here.
void writeSplit(const QString& no, const QString& date, const QString& warehouse, const QString& goods, double qty,
                const QVector<StockLine>& results) {
  execSql(
      QStringLiteral("insert into jxc_cfd (gl_djh, ck_sn, cf_cfrq, g_sn, cf_cbj, cf_sl, cf_status, cf_checker, "
                     "cf_chkrq, u_sn, a_name, cf_note) values (:n, :w, :d, :g, :p, :q, 0, '', '', :u, 'admin', '')"),
      {{"n", no},
       {"w", warehouse},
       {"d", date},
       {"g", goods},
       {"p", warehouseCost(warehouse, goods)},
       {"q", qty},
       {"u", kHandler}});
  for (const StockLine& l : results)
    execSql(QStringLiteral("insert into jxc_cfsp (gl_djh, g_sn, cf_dj, cf_sl, cf_zje, ck_sn, a_name) values (:n, :g, "
                           ":p, :q, :t, :w, 'admin')"),
            {{"n", no}, {"g", l.goods}, {"p", l.price}, {"q", l.qty}, {"t", l.price * l.qty}, {"w", l.warehouse}});
}

// The components are written first because the header's unit cost is their total divided by the
// bundles made: 2 at 10 and 4 at 5 make 40, so 4 bundles cost 10 each. The quantity must not be 0.
void writeBundle(const QString& no, const QString& date, const QString& warehouse, const QString& goods, double qty,
                 const QVector<StockLine>& components) {
  double total = 0;
  for (const StockLine& l : components) {
    total += l.price * l.qty;
    execSql(QStringLiteral("insert into jxc_kbsp (gl_djh, g_sn, kb_dj, kb_sl, kb_zje, ck_sn, a_name) values (:n, :g, "
                           ":p, :q, :t, :w, 'admin')"),
            {{"n", no}, {"g", l.goods}, {"p", l.price}, {"q", l.qty}, {"t", l.price * l.qty}, {"w", l.warehouse}});
  }
  execSql(
      QStringLiteral("insert into jxc_kbd (gl_djh, ck_sn, kb_kbrq, g_sn, kb_cbj, kb_sl, kb_status, kb_checker, "
                     "kb_chkrq, u_sn, a_name, kb_note) values (:n, :w, :d, :g, :p, :q, 0, '', '', :u, 'admin', '')"),
      {{"n", no}, {"w", warehouse}, {"d", date}, {"g", goods}, {"p", total / qty}, {"q", qty}, {"u", kHandler}});
}

void writeLossOrOverflow(const QString& no, const QString& date, const QString& warehouse,
                         const QVector<StockLine>& lines) {
  // The number's first two letters choose the tables: "BS" leads to jxc_bsd and jxc_bssp, "BY" to
  // jxc_byd and jxc_bysp. The columns follow the same prefix, but the date column repeats it and
  // is picked by itself.
  const QString prefix = no.left(2).toLower();
  const QString dateColumn = prefix == QLatin1String("bs") ? QStringLiteral("bs_bsrq") : QStringLiteral("by_byrq");
  execSql(QStringLiteral("insert into jxc_%1d (gl_djh, ck_sn, %2, %1_status, %1_checker, %1_chkrq, u_sn, %1_note, "
                         "a_name) values (:n, :w, :d, 0, '', '', :u, '', 'admin')")
              .arg(prefix, dateColumn),
          {{"n", no}, {"w", warehouse}, {"d", date}, {"u", kHandler}});
  for (const StockLine& l : lines) {
    // As in a transfer, 0 means "not given", but the cost is the warehouse's present one and not
    // that at the document's date.
    const double price = l.price != 0 ? l.price : warehouseCost(warehouse, l.goods);
    execSql(QStringLiteral("insert into jxc_%1sp (gl_djh, g_sn, %1_sl, %1_dj, %1_zje, %1_note, a_name) values (:n, :g, "
                           ":q, :p, :t, '', 'admin')")
                .arg(prefix),
            {{"n", no}, {"g", l.goods}, {"q", l.qty}, {"p", price}, {"t", money(price * l.qty)}});
  }
}

// Loans and returns share these two tables; the header's flag "jh" marks a loan, where a return
// has "hh". The lent quantity goes into both jh_sl and jh_sl2, while the returned and sold
// quantities start at 0 and are raised by saveLoanReturn.
void writeLoan(const QString& no, const QString& date, const QString& warehouse, const QVector<StockLine>& lines) {
  execSql(QStringLiteral("insert into jxc_khjh (gl_djh, kh_sn, ck_sn, jh_rq, u_sn, jh_note, jh_flag, a_name, "
                         "jh_status, jh_checker, jh_chkrq) values (:n, :kh, :w, :d, :u, '', 'jh', 'admin', 0, '', '')"),
          {{"n", no}, {"kh", kCustomer}, {"w", warehouse}, {"d", date}, {"u", kHandler}});
  for (const StockLine& l : lines) {
    const double price = l.price != 0 ? l.price : warehouseCost(warehouse, l.goods);
    execSql(QStringLiteral("insert into jxc_khjhsp (gl_djh, g_sn, a_name, jh_flag, jh_dj, jh_zje, jh_sl, jh_sl2, "
                           "jh_hhsl, jh_xssl, jh_yj, jh_yj2, jh_zj, jh_ts, jh_zzj, jh_thyj, jh_kmmc, gl_djh2) values "
                           "(:n, :g, 'admin', '借货', :p, :t, :q, :q, 0, 0, 50, 0, 0.5, 0, 0, 0, '现金', '')"),
            {{"n", no}, {"g", l.goods}, {"p", price}, {"t", price * l.qty}, {"q", l.qty}});
  }
}

// The lines come first so that the header can carry the amount due: issuing 2 at 30 and taking
// back 1 at 50 leaves 10. The amount is negative when the goods taken back are worth more. What
// was paid is given by the caller and need not match it.
void writeExchange(const QString& no, const QString& date, const QString& warehouse, const QVector<ExchangeLine>& lines,
                   double paid) {
  double due = 0;
  for (const ExchangeLine& l : lines) {
    due += l.issued * l.issuedPrice - l.takenBack * l.takenBackPrice;
    execSql(QStringLiteral("insert into jxc_xshhsp (gl_djh, g_sn, ls_dj, ls_sl, ls_dj2, ls_sl2, ls_cbj, ls_dzl, "
                           "a_name, ls_bz, ls_zje) values (:n, :g, :p1, :s1, :p2, :s2, :c, 1, 'admin', '', :t)"),
            {{"n", no},
             {"g", l.goods},
             {"p1", l.issuedPrice},
             {"s1", l.issued},
             {"p2", l.takenBackPrice},
             {"s2", l.takenBack},
             {"c", l.cost},
             {"t", l.issued * l.issuedPrice - l.takenBack * l.takenBackPrice}});
  }
  execSql(
      QStringLiteral("insert into jxc_xshhd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, "
                     "a_name, gl_djh2, ls_yhje, ls_status, ls_checker, ls_chkrq, ls_jsfs, ls_kmmc) values (:n, :kh, "
                     ":w, :d, :due, :paid, :u, '换货', 'admin', '', 0, 0, '', '', 1, '现金')"),
      {{"n", no}, {"kh", kCustomer}, {"w", warehouse}, {"d", date}, {"due", due}, {"paid", paid}, {"u", kHandler}});
}

// Moves each line's goods from one warehouse to the other at the line's price, so the two ledger
// rows of a line cancel in quantity and value. The goods' total stock is left alone and no cost
// difference is booked.
void auditTransfer(const QString& no) {
  const QString date = header("jxc_kcdbd", "db_dbrq", no);
  const QString from = header("jxc_kcdbd", "ck_out", no), to = header("jxc_kcdbd", "ck_in", no);
  setAudited(QStringLiteral("jxc_kcdbd"), QStringLiteral("db"), no);
  // The incoming rows of every line first, then the outgoing ones.
  for (const bool incoming : {true, false}) {
    qdb::Query q(&F_DataModule->ADOConn);
    openQuery(q, QStringLiteral("select g_sn, db_sl, db_dj from jxc_dbsp where gl_djh = :n order by id"), {{"n", no}});
    for (q.first(); !q.eof(); q.next()) {
      // A line of 3 at 10 gives a row of 3 and 30 in the receiving warehouse, then one of -3 and
      // -30 in the sending one.
      const double qty = q.field("db_sl").asNumber() * (incoming ? 1 : -1), price = q.field("db_dj").asNumber();
      insertRow({"db", no, date, q.field("g_sn").asText(), incoming ? to : from, price, qty, price * qty,
                 q.field("db_sl").asNumber(), "", 0, "", incoming ? "调拨入库" : "调拨出库"});
    }
    q.close();
  }
  // Has to come before the posting below, whose month figures are updates and would find no row to
  // change.
  ensureStockRows(date.left(7));
  forEachRow(no, [](const PostedRow& r) {
    posting::moveStock(r.warehouse, r.goods, r.qty, r.qty, 0, r.price);
    addToMonthRow(r, r.qty, r.amount);
    walkFrom(r);
  });
  writeLog(QStringLiteral("增加已审核库存调拨单") + no);
}

// Brings the stock to the counted figures. A ledger row holds the difference as its quantity and
// the count in gl_sysl, and posting uses both: the count for the warehouse, the difference for the
// goods' total and the month.
void auditStocktake(const QString& no) {
  const QString date = header("jxc_kcpd", "pd_rq", no), warehouse = header("jxc_kcpd", "ck_sn", no);
  setAudited(QStringLiteral("jxc_kcpd"), QStringLiteral("pd"), no);
  // Copies the line's id into id2 so that the ledger row made from it can point back to it.
  execSql(QStringLiteral("update jxc_kcpdsp set id2 = id where gl_djh = :n"), {{"n", no}});
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            QStringLiteral("select g_sn, pd_sl, kc_sl, pd_dj, pd_zje, id2 from jxc_kcpdsp where gl_djh = :n "
                           "order by id"),
            {{"n", no}});
  for (q.first(); !q.eof(); q.next())
    insertRow({"pd", no, date, q.field("g_sn").asText(), warehouse, q.field("pd_dj").asNumber(),
               q.field("pd_sl").asNumber() - q.field("kc_sl").asNumber(), q.field("pd_zje").asNumber(),
               q.field("pd_sl").asNumber(), "", q.field("id2").asInteger(), "", "库存盘点"});
  q.close();
  ensureStockRows(date.left(7));
  double difference = 0;
  // The warehouse stock is set to the count instead of being moved by the difference, and the book
  // stock is set along with it. With 8 counted against 10, both become 8 and the goods' total
  // falls by 2.
  forEachRow(no, [&](const PostedRow& r) {
    execSql(QStringLiteral("update jxc_kcsp set kc_sl = :c, kc_zsl = :c where ck_sn = :w and g_sn = :g"),
            {{"c", r.sysQty}, {"w", r.warehouse}, {"g", r.goods}});
    addToGoodsStock(r.goods, r.qty);
    addToMonthRow(r, r.qty, r.amount);
    walkFrom(r);
    difference += r.amount;
  });
  writeLog(QStringLiteral("库存盘点单通过") + no + QStringLiteral("审核"));
  // Gains and shortages have been added up with their signs, so one document books at most one
  // row: expense when the sum is below 0, income when above, nothing when they cancel.
  if (difference != 0)
    costDifferenceRow(no, date, difference, difference < 0 ? QStringLiteral("费用") : QStringLiteral("收入"),
                      QStringLiteral("商品盘点单") + no + QStringLiteral("成本差额"));
}

namespace {

// Split and bundle: the header's goods, then each line's goods in the line's warehouse, with
// the signs of the kind; the document's values that do not cancel out are booked as expense.
struct SplitOrBundle {
  // The table names are whole, while the column names are built from the prefix: "cf" with "cfrq"
  // gives cf_cfrq.
  QString header, lines, prefix, dateColumn, note;
  // -1 for a split, whose header goods leave the stock, and 1 for a bundle, whose header goods
  // enter it. The lines get the opposite sign.
  double headerSign;
};

// Writes the header's row before the lines' rows, so it has the lowest id and is posted first.
// Splitting 1 at a cost of 100 into 2 at 45 gives rows of -100 and 90, and the caller books the
// remaining -10. The months' rows are made at the end, ready for the posting that follows.
void insertSplitOrBundleRows(const QString& no, const SplitOrBundle& k) {
  const QString date = header(k.header, k.prefix + "_" + k.dateColumn, no);
  const QString goods = header(k.header, "g_sn", no), warehouse = header(k.header, "ck_sn", no);
  const double cost = header(k.header, k.prefix + "_cbj", no).toDouble();
  const double qty = header(k.header, k.prefix + "_sl", no).toDouble() * k.headerSign;
  insertRow({k.prefix, no, date, goods, warehouse, cost, qty, cost * qty, std::fabs(qty), "", 0, "",
             k.headerSign < 0 ? "被拆分出库" : "捆绑入库"});
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            QStringLiteral("select g_sn, ck_sn, %1_dj as p, %1_sl as q, %1_zje as t from %2 where gl_djh = :n "
                           "order by id")
                .arg(k.prefix, k.lines),
            {{"n", no}});
  for (q.first(); !q.eof(); q.next())
    insertRow({k.prefix, no, date, q.field("g_sn").asText(), q.field("ck_sn").asText(), q.field("p").asNumber(),
               -k.headerSign * q.field("q").asNumber(), -k.headerSign * q.field("t").asNumber(),
               q.field("q").asNumber(), "", 0, "", k.headerSign < 0 ? "拆分入库" : "被捆绑出库"});
  q.close();
  ensureStockRows(date.left(7));
}

}  // namespace

// Posts the goods taken apart and then what came out of them. The signed amounts are summed on the
// way; a sum of 0 means the parts carry the whole cost and no expense row is written.
void auditSplit(const QString& no) {
  const SplitOrBundle k{"jxc_cfd", "jxc_cfsp", "cf", "cfrq", "拆分单", -1};
  setAudited(k.header, k.prefix, no);
  insertSplitOrBundleRows(no, k);
  double difference = 0;
  forEachRow(no, [&](const PostedRow& r) {
    difference += r.amount;
    posting::moveStock(r.warehouse, r.goods, r.qty, r.qty, 0, r.price);
    addToGoodsStock(r.goods, r.qty);
    // Follows the stock movement so that the average counts the goods just received. The goods
    // taken apart keep their average.
    if (r.qty > 0) takeWarehouseAverage(r.goods, r.price);
    walkFrom(r);
    addToMonthRow(r, r.qty, r.amount);
  });
  writeLog(QStringLiteral("增加已审核商品拆分单") + no);
  if (difference != 0)
    costDifferenceRow(no, header(k.header, "cf_cfrq", no), difference, QStringLiteral("费用"),
                      k.note + no + QStringLiteral("成本差额"));
}

// Posts the bundle's row and then the components going out. The unit cost in the header was worked
// out from the components' total, so a sum other than 0 comes from the rounding of that division
// or from changed lines.
void auditBundle(const QString& no) {
  const SplitOrBundle k{"jxc_kbd", "jxc_kbsp", "kb", "kbrq", "捆绑单", 1};
  setAudited(k.header, k.prefix, no);
  insertSplitOrBundleRows(no, k);
  double difference = 0;
  forEachRow(no, [&](const PostedRow& r) {
    difference += r.amount;
    posting::moveStock(r.warehouse, r.goods, r.qty, r.qty, 0, r.price);
    // In a bundle it is the components going out whose average is taken again, after their stock
    // has moved and before their walk. The goods' total changes only after the walk, unlike in a
    // split.
    if (r.qty < 0) takeWarehouseAverage(r.goods, r.price);
    walkFrom(r);
    addToGoodsStock(r.goods, r.qty);
    addToMonthRow(r, r.qty, r.amount);
  });
  writeLog(QStringLiteral("增加已审核商品捆绑单") + no);
  if (difference != 0)
    costDifferenceRow(no, header(k.header, "kb_kbrq", no), difference, QStringLiteral("费用"),
                      k.note + no + QStringLiteral("成本差额"));
}

// Handles two kinds with mirrored tables. A number beginning with "BS" in capitals is a loss; any
// other is read from the overflow tables, so the number must follow this pattern.
void auditLossOrOverflow(const QString& no) {
  const bool loss = no.startsWith(QLatin1String("BS"));
  const QString prefix = loss ? QStringLiteral("bs") : QStringLiteral("by");
  const QString table = QStringLiteral("jxc_") + prefix + QLatin1Char('d');
  const QString date = header(table, loss ? "bs_bsrq" : "by_byrq", no), warehouse = header(table, "ck_sn", no);
  // The document's lines hold positive quantities for both kinds; the sign is put on here. A loss
  // of 2 at 5 becomes a ledger row of -2 and -10.
  const double sign = loss ? -1 : 1;
  setAudited(table, prefix, no);
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            QStringLiteral("select g_sn, %1_sl as q, %1_dj as p, %1_zje as t from jxc_%1sp where gl_djh = :n "
                           "order by id")
                .arg(prefix),
            {{"n", no}});
  for (q.first(); !q.eof(); q.next())
    insertRow({prefix, no, date, q.field("g_sn").asText(), warehouse, q.field("p").asNumber(),
               sign * q.field("q").asNumber(), sign * q.field("t").asNumber(), q.field("q").asNumber(), "", 0, "",
               loss ? "商品报损" : "商品报溢"});
  q.close();
  ensureStockRows(date.left(7));
  // Negative for a loss, so its expense row carries a negative amount; an overflow's income row is
  // positive.
  double total = 0;
  forEachRow(no, [&](const PostedRow& r) {
    total += r.amount;
    posting::moveStock(r.warehouse, r.goods, r.qty, r.qty, 0, r.price);
    addToGoodsStock(r.goods, r.qty);
    addToMonthRow(r, r.qty, r.amount);
    walkFrom(r);
  });
  writeLog((loss ? QStringLiteral("增加已审核商品报损单") : QStringLiteral("增加已审核商品报溢单")) + no);
  if (total != 0)
    costDifferenceRow(no, date, total, loss ? QStringLiteral("费用") : QStringLiteral("收入"),
                      (loss ? QStringLiteral("报损单") : QStringLiteral("报溢单")) + no + QStringLiteral("成本差额"));
}

// Takes the lent goods out of the customer's loan and posts them without booking money: no
// expense, cash or account row is written here.
void auditLoan(const QString& no) {
  const QString date = header("jxc_khjh", "jh_rq", no), warehouse = header("jxc_khjh", "ck_sn", no);
  setAudited(QStringLiteral("jxc_khjh"), QStringLiteral("jh"), no);
  // Gives each loan line its own id in id2, which its ledger row then carries.
  execSql(QStringLiteral("update jxc_khjhsp set id2 = id where gl_djh = :n"), {{"n", no}});
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, QStringLiteral("select g_sn, jh_sl, jh_dj, jh_zje, id2 from jxc_khjhsp where gl_djh = :n order by id"),
            {{"n", no}});
  for (q.first(); !q.eof(); q.next())
    insertRow({"jh", no, date, q.field("g_sn").asText(), warehouse, q.field("jh_dj").asNumber(),
               q.field("jh_sl").asNumber(), q.field("jh_zje").asNumber(), q.field("jh_sl").asNumber(), "jh",
               q.field("id2").asInteger(), kCustomer, "客户"});
  q.close();
  // A loan's rows carry the lent quantity; the stock goes down by it.
  forEachRow(no, [](const PostedRow& r) {
    // Lending 3 leaves 3 in the ledger row, takes 3 from the goods' total and from the warehouse,
    // and counts -3 in the month.
    addToGoodsStock(r.goods, -r.qty);
    posting::moveStock(r.warehouse, r.goods, -r.qty, -r.qty, 0, r.price);
    addToMonthRow(r, -r.qty, -r.amount);
    walkFrom(r);
  });
}

// Saves a return already audited, with the document's own date as the checked-on date, and posts
// it at once. The loan gives the warehouse, and each line is matched to a loan line by its goods,
// so goods should stand on one line of that loan. A line is either brought back or, when
// converted, kept by the customer and sold.
void saveLoanReturn(const QString& no, const QString& date, const QString& loanNo, const QVector<ReturnLine>& lines) {
  const QString warehouse = header("jxc_khjh", "ck_sn", loanNo);
  execSql(QStringLiteral("insert into jxc_khjh (gl_djh, kh_sn, ck_sn, jh_rq, u_sn, jh_flag, jh_note, a_name, "
                         "jh_status, jh_checker, jh_chkrq) values (:n, :kh, :w, :d, :u, 'hh', '', 'admin', 1, 'admin', "
                         ":d)"),
          {{"n", no}, {"kh", kCustomer}, {"w", warehouse}, {"d", date}, {"u", kHandler}});
  for (const ReturnLine& l : lines) {
    const QVariantMap loanLine{{"n", loanNo}, {"g", l.goods}};
    const qint64 loanLineId =
        queryValue(QStringLiteral("select id from jxc_khjhsp where gl_djh = :n and g_sn = :g"), loanLine).toLongLong();
    const double price = number(QStringLiteral("select jh_dj from jxc_khjhsp where id = :id"), {{"id", loanLineId}});
    // Copies the loan line with its price and remaining deposit, the latter being jh_yj less the
    // jh_yj2 used so far. The loan line's id goes into id2 and the loan's number into gl_djh2. If
    // the loan has no such line, nothing is selected and no return line is written.
    execSql(QStringLiteral("insert into jxc_khjhsp (gl_djh, g_sn, a_name, jh_flag, jh_dj, jh_zje, jh_sl, jh_sl2, "
                           "jh_hhsl, jh_xssl, jh_yj, jh_yj2, jh_zj, jh_ts, jh_zzj, jh_thyj, jh_kmmc, id2, gl_djh2) "
                           "select :n, g_sn, 'admin', :flag, jh_dj, :t, jh_sl, :q, :returned, :sold, jh_yj - jh_yj2, "
                           ":rent, jh_zj, 1, :rent, 0, '现金', id, gl_djh from jxc_khjhsp where id = :id"),
            {{"n", no},
             {"flag", l.converted ? "销售" : "还货"},
             {"t", price * l.qty},
             {"q", l.qty},
             {"returned", l.converted ? 0 : l.qty},
             {"sold", l.converted ? l.qty : 0},
             {"rent", l.rent},
             {"id", loanLineId}});
    // gl_sysl holds the quantity for a converted line but the rent for one brought back; gl_fdmc
    // tells the two apart.
    insertRow({"hh", no, date, l.goods, warehouse, price, l.qty, price * l.qty, l.converted ? l.qty : l.rent,
               l.converted ? "xs" : "hh", loanLineId, kCustomer, "客户"});
  }
  forEachRow(no, [&](const PostedRow& r) {
    // Looked up by the row's id because the rows handed over by forEachRow do not carry this
    // column.
    const bool converted = queryValue(QStringLiteral("select gl_fdmc from jxc_goodslist where id = :id"),
                                      {{"id", r.id}}) == QLatin1String("xs");
    const double rent = number(QStringLiteral("select jh_yj2 from jxc_khjhsp where gl_djh = :n and id2 = :k"),
                               {{"n", no}, {"k", r.id2}});
    // Updates the original loan line, found by id2, so that later returns start from what is left.
    // Bringing back 2 with a rent of 5 and later 1 with a rent of 3 makes jh_hhsl 3 and jh_yj2 8,
    // and a third return then copies a deposit of 50 - 8 = 42.
    execSql(converted
                ? QStringLiteral("update jxc_khjhsp set jh_xssl = :q, jh_yj2 = jh_yj2 + :r where id = :k")
                : QStringLiteral("update jxc_khjhsp set jh_hhsl = jh_hhsl + :q, jh_yj2 = jh_yj2 + :r where id = :k"),
            {{"q", r.qty}, {"r", rent}, {"k", r.id2}});
    // Both kinds add their quantity to the stock here, converted goods as well as those brought
    // back.
    addToGoodsStock(r.goods, r.qty);
    posting::moveStock(r.warehouse, r.goods, r.qty, r.qty, 0, r.price);
    addToMonthRow(r, r.qty, r.amount);
    walkFrom(r);
  });
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            QStringLiteral("select jh_kmmc, sum(jh_zzj) as s from jxc_khjhsp where gl_djh = :n and jh_zzj <> 0 "
                           "group by jh_kmmc"),
            {{"n", no}});
  // The sums are collected and the query closed before the income rows are inserted. Rents of one
  // account can cancel to 0 even though the single lines do not, hence the second test against 0
  // in the loop.
  QMap<QString, double> rentByAccount;
  for (q.first(); !q.eof(); q.next()) rentByAccount.insert(q.field("jh_kmmc").asText(), q.field("s").asNumber());
  q.close();
  for (auto it = rentByAccount.cbegin(); it != rentByAccount.cend(); ++it)
    if (it.value() != 0)
      execSql(
          QStringLiteral("insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, u_sn, fy_note, a_name, fy_sc, "
                         "fy_flag, de_sn, fy_kmmc, fy_chk) values (:n, :d, '收入', :je, :u, :note, 'admin', '收入', "
                         "'2', '100001', :k, '1')"),
          {{"n", no},
           {"d", date},
           {"je", it.value()},
           {"u", kHandler},
           {"note", QStringLiteral("还货单") + no + QStringLiteral("产生的借货收入")},
           {"k", it.key()}});
  writeLog(QStringLiteral("增加还货单") + no + QStringLiteral("，共1种商品"));
}

// Posts money first and goods second: a cash row and a customer account row, then the exchange
// copied as a sale under the same number, then ledger and stock. The lines' id2 has to be set
// before the sale lines are copied, because they take it over.
void auditExchange(const QString& no) {
  const QVariantMap n{{"n", no}};
  const QString date = header("jxc_xshhd", "ls_xsrq", no), warehouse = header("jxc_xshhd", "ck_sn", no);
  const QString account = header("jxc_xshhd", "ls_kmmc", no), note = header("jxc_xshhd", "ls_note", no);
  const double due = header("jxc_xshhd", "ls_yfje", no).toDouble(),
               paid = header("jxc_xshhd", "ls_sfje", no).toDouble();
  setAudited(QStringLiteral("jxc_xshhd"), QStringLiteral("ls"), no);

  execSql(QStringLiteral("insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, u_name, ghs_name, ghs_sn, ck_name, "
                         "xj_kmmc, xj_note, a_name, xj_chk, xj_ljje) values (:d, :n, '商品换货', :je, '', '', :kh, '', "
                         ":k, :note, 'admin', '1', 0)"),
          {{"d", date}, {"n", no}, {"je", paid}, {"kh", kCustomer}, {"k", account}, {"note", note}});
  // Follows the insert, whose running balance is still 0, so that the new row is part of what is
  // rebalanced from this date on.
  rebalanceCash(account, date);
  // The balance is read while the parameters are built, before this row exists, so it does not
  // include the exchange itself. The rebalancing after the insert then takes the row into account.
  execSql(QStringLiteral("insert into jxc_ysyfk (k_ghskh, a_name, u_sn, k_fkfs, k_sfje, k_yhje, k_qcje, k_ljje, "
                         "k_yfje, k_type, k_djlx, k_djtxt, k_note, k_flag, k_rq, gl_djh) values (:kh, 'admin', :u, :k, "
                         ":paid, 0, 0, :b, :due, 'kh', 'XS', '商品换货单', :note, 1, :d, :n)"),
          {{"kh", kCustomer},
           {"u", kHandler},
           {"k", account},
           {"paid", paid},
           {"b", balanceAsOf(kCustomer, QStringLiteral("kh"), QStringLiteral("0"), date).toDouble()},
           {"due", due},
           {"note", note},
           {"d", date},
           {"n", no}});
  rebalanceAccount(kCustomer, QStringLiteral("kh"), date);

  // The exchange as one sale under its own number: issued sides, then taken-back sides.
  execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, "
                         "a_name, ls_jsfs, ls_kmmc, ls_status, ls_checker, ls_chkrq, ls_yhje, ls_th, ls_qk, ls_dhbz, "
                         "ls_hkje, ls_fpje, ls_yf, ls_bzf, hy_sn, ls_fpno) select gl_djh, kh_sn, ck_sn, ls_xsrq, "
                         "ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_jsfs, ls_kmmc, ls_status, ls_checker, ls_chkrq, "
                         "0, 0, 0, 0, 0, 0, 0, 0, '', '' from jxc_xshhd where gl_djh = :n"),
          n);
  // The sale lines and ledger rows both take this id, which ties the two sides of one exchange
  // line together.
  execSql(QStringLiteral("update jxc_xshhsp set id2 = id where gl_djh = :n"), n);
  // A line with goods on both sides is written twice, once in each pass; a side with quantity 0 is
  // left out. The pass order gives the issued rows the lower ids, so they are posted first.
  for (const bool issued : {true, false}) {
    const QString side = issued ? QStringLiteral("ls_sl > 0") : QStringLiteral("ls_sl2 > 0");
    // The taken-back side becomes a sale of a negative quantity at its own price: 2 issued at 30
    // and 1 taken back at 50 give sale lines of 60 and -50.
    execSql(
        QStringLiteral("insert into jxc_lsxssp (gl_djh, g_sn, a_name, ls_dzl, ls_dj, ls_sl, ls_zje, ls_je, "
                       "ls_taxdj, ls_cksl, ls_cbj, ls_zcb, ls_zhje, ls_tax, ls_taxje, ls_lsj, ls_qxsl, t_zp, id2) "
                       "select gl_djh, g_sn, a_name, ls_dzl, %1, %2, %1 * %2, %1 * %2, %1, %2, ls_cbj, ls_cbj * %2, "
                       "0, 0, 0, 0, 0, '', id2 from jxc_xshhsp where gl_djh = :n and %3 order by id")
            .arg(issued ? "ls_dj" : "ls_dj2", issued ? "ls_sl" : "-ls_sl2", side),
        n);
    qdb::Query q(&F_DataModule->ADOConn);
    openQuery(q,
              QStringLiteral("select g_sn, ls_dj, ls_sl, ls_dj2, ls_sl2, ls_cbj, id2 from jxc_xshhsp where "
                             "gl_djh = :n and %1 order by id")
                  .arg(side),
              n);
    for (q.first(); !q.eof(); q.next()) {
      const double price = q.field(issued ? "ls_dj" : "ls_dj2").asNumber();
      const double qty = issued ? q.field("ls_sl").asNumber() : -q.field("ls_sl2").asNumber();
      NewRow row{"xs",        no,  date, q.field("g_sn").asText(),   warehouse, price, qty,
                 price * qty, qty, "",   q.field("id2").asInteger(), kCustomer, "客户"};
      // The cost comes from the exchange line rather than from the warehouse, and insertRow
      // multiplies it by the signed quantity for the row's total cost.
      row.cost = q.field("ls_cbj").asNumber();
      insertRow(row);
    }
    q.close();
  }
  forEachRow(no, [&](const PostedRow& r) {
    // Sale rows count goods going out as positive, so the sign is turned for the stock: 2 issued
    // take 2 away, -1 taken back adds 1. Unlike the other audits this passes the row's cost
    // instead of its price, and the quantity as well in the fifth place.
    posting::moveStock(warehouse, r.goods, -r.qty, -r.qty, r.qty, r.cost);
    // g_xspl goes up by 1 per ledger row whatever its quantity, so goods both issued and taken
    // back count twice.
    execSql(QStringLiteral("update jxc_goods set g_kc = g_kc - :q, g_xspl = g_xspl + 1 where g_sn = :g"),
            {{"q", r.qty}, {"g", r.goods}});
    walkFrom(r);
  });
  writeLog(QStringLiteral("审核换货单") + no);
  // Comes after the posting, so the snapshot of the warehouse's month is taken from the stock as
  // the exchange leaves it.
  ensureStockRows(date.left(7));
  updateStockSnapshot(warehouse, date.left(7));
}
