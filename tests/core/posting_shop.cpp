/*
 * Builds a small shop in a fresh database for each test and reads it back. SetUp fixes the clock,
 * creates the tables and sets the globals for operator, decimals and system parameters. The write
 * helpers insert header and line rows directly, without calling posting code, so a test writes a
 * document first and then posts or prints it itself. The read helpers turn ledger and table rows
 * into values or text that can be compared before and after a posting.
 */
#include "tests/core/posting_shop.h"

#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/costwalk.h"
#include "core/posting/postingerror.h"
#include "core/posting/uncheck.h"
#include "core/rights.h"
#include "core/schema/drivers.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "tests/support/schematemplate.h"

void PostingShopTest::SetUp() {
  ProgramFolderTest::SetUp();
  // The shop's default rows (the accounts' opening cash rows) carry the day the file was made:
  // a fixed day, so that the rows the history expects hold on every day the tests run.
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
  // Has to stand between the two setFixed calls: the default rows take 2026-12-16 from the clock,
  // while the test itself runs on 2026-06-15.
  createAllTablesFromTemplate();
  curOperatorName = QStringLiteral("admin");
  moneyDecimals = 2;
  qtyDecimals = 2;
  csCs009 = QStringLiteral("False");
  csKp = QStringLiteral("True");
  csZjews = QStringLiteral("False");
  csXsjgts = QStringLiteral("0");
  qos::Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
}

// SetUp here sets no role, operator number or csKc, so a test that un-audits calls this first. The
// argument goes into csKc unchanged, so it must be the parameter's text and not a boolean.
void PostingShopTest::logInForUnaudit(const QString& negativeStock) {
  curRoleSn = kAdministratorRole;
  curOperatorSn = QStringLiteral("1");
  csKc = negativeStock;
  openParam.clear();
}

void PostingShopTest::TearDown() {
  // The hook is a global, so one left set could still be called in a later test, after the locals
  // it captured are gone.
  postingCommitHook = nullptr;
  curRoleSn.clear();
  curOperatorSn.clear();
  csKc.clear();
  openParam.clear();
  curOperatorName.clear();
  csCs009.clear();
  csKp.clear();
  csXsjgts.clear();
  ProgramFolderTest::TearDown();
}

// The average goes into g_pjjj while g_kc stays 0, so a goods can start with a cost but no stock.
// No jxc_kcsp row is written here.
void PostingShopTest::addGoods(const QString& sn, double average, bool composite) {
  execSql(QStringLiteral("insert into jxc_goods (g_sn, g_name, g_jm, dw_name, g_kc, g_pjjj, g_cgpl, g_xspl, g_tssp, "
                         "g_scjj) values (:sn, :name, 'jm', '个', 0, :avg, 0, 0, :tssp, 0)"),
          {{"sn", sn}, {"name", QStringLiteral("商品") + sn}, {"avg", average}, {"tssp", composite ? 1 : 0}});
}

namespace {
// Sums without rounding: 7 × 19 + 10 × 50 + 3 × 200.5 gives 1234.5, and an empty list gives 0.
double lineSum(const QVector<DocLine>& lines) {
  double s = 0;
  for (const DocLine& l : lines) s += l.qty * l.price;
  return s;
}
// Only a negative value stands for the whole quantity. With qty 10, moved -1 gives 10, moved 4
// gives 4, and moved 0 stays 0, a line of which nothing has moved yet.
double movedQty(const DocLine& l) { return l.moved < 0 ? l.qty : l.moved; }
}  // namespace

void PostingShopTest::writeReceipt(const QString& no, const QString& date, const QVector<DocLine>& lines, double paid,
                                   const QString& mode, double due) {
  // A due of 0 is kept as given; only a negative one is replaced by the sum of the lines.
  if (due < 0) due = lineSum(lines);
  execSql(QStringLiteral("insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, j_fpje, "
                         "j_fpno, j_yf, j_bzf, j_yffs, j_status, j_jsfs, j_kmmc, j_sn2) values (:no, :ghs, :ck, :rq, "
                         ":due, :paid, :u, 'note', 0, '', 0, 0, '', 1, :mode, '现金', 'P-1')"),
          {{"no", no},
           {"ghs", kSupplier},
           {"ck", kWarehouse},
           {"rq", date},
           {"due", due},
           {"paid", paid},
           {"u", kHandler},
           {"mode", mode}});
  // Tax is 0 throughout, so the price with tax equals the price and both amounts are qty × price.
  // The gift, cost and discount of a DocLine have no effect on a receipt.
  for (const DocLine& l : lines)
    execSql(QStringLiteral("insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_tax, jh_taxdj, "
                           "jh_taxje, jh_rksl, jh_qxsl, jh_dzl, a_name) values (:no, :g, :q, :p, :t, :t, 0, :p, 0, "
                           ":r, 5, 1, 'clerk')"),
            {{"no", no}, {"g", l.goods}, {"q", l.qty}, {"p", l.price}, {"t", l.qty * l.price}, {"r", movedQty(l)}});
}

void PostingShopTest::writeSale(const QString& no, const QString& date, const QVector<DocLine>& lines, double paid,
                                const QString& mode, double due) {
  if (due < 0) due = lineSum(lines);
  execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, "
                         "ls_fpje, ls_fpno, ls_yf, ls_bzf, ls_yffs, ls_status, ls_jsfs, ls_kmmc, gl_djh2) values "
                         "(:no, :kh, :ck, :rq, :due, :paid, :u, 'note', 0, '', 0, 0, '', 1, :mode, '现金', '')"),
          {{"no", no},
           {"kh", kCustomer},
           {"ck", kWarehouse},
           {"rq", date},
           {"due", due},
           {"paid", paid},
           {"u", kHandler},
           {"mode", mode}});
  // The discount is stored in ls_dzl but not applied: qty 10, price 8 and discount 0.5 still give
  // an amount of 80. The cost total uses the whole quantity too, even when moved is smaller.
  for (const DocLine& l : lines)
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, "
                           "ls_taxje, ls_cksl, ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, :g, "
                           ":q, :p, :t, :t, 0, :p, 0, :k, 0, :dzl, 0, :c, :zcb, :zp, 'clerk')"),
            {{"no", no},
             {"g", l.goods},
             {"q", l.qty},
             {"p", l.price},
             {"t", l.qty * l.price},
             {"k", movedQty(l)},
             {"dzl", l.discount},
             {"c", l.cost},
             {"zcb", l.cost * l.qty},
             {"zp", l.gift}});
}

// The caller passes the refund and the lines as positive numbers, and only the header amounts are
// negated: 8 pieces at 10 give th_yfje -80, while the line keeps 8 and 80. The moved, gift and
// discount members are ignored.
void PostingShopTest::writeSaleReturn(const QString& no, const QString& date, const QVector<DocLine>& lines,
                                      double refund, const QString& mode) {
  execSql(QStringLiteral("insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, u_sn, th_note, "
                         "th_fpje, th_fpno, th_status, th_jsfs, th_kmmc) values (:no, :kh, :ck, :rq, :due, :paid, :u, "
                         "'note', 0, '', 1, :mode, '现金')"),
          {{"no", no},
           {"kh", kCustomer},
           {"ck", kWarehouse},
           {"rq", date},
           {"due", -lineSum(lines)},
           {"paid", -refund},
           {"u", kHandler},
           {"mode", mode}});
  for (const DocLine& l : lines)
    execSql(QStringLiteral("insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_tax, th_taxdj, "
                           "th_taxje, th_dzl, th_lsj, th_cbj, th_zcb, a_name) values (:no, :g, :q, :p, :t, :t, 0, :p, "
                           "0, 1, 0, :c, :zcb, 'clerk')"),
            {{"no", no},
             {"g", l.goods},
             {"q", l.qty},
             {"p", l.price},
             {"t", l.qty * l.price},
             {"c", l.cost},
             {"zcb", l.cost * l.qty}});
}

// Signs work as in writeSaleReturn. The line's cost is not stored, because this insert has no cost
// columns.
void PostingShopTest::writePurchaseReturn(const QString& no, const QString& date, const QVector<DocLine>& lines,
                                          double refund, const QString& mode) {
  execSql(QStringLiteral("insert into jxc_thd (gl_djh, ghs_sn, ck_sn, th_thrq, th_yfje, th_sfje, u_sn, th_note, "
                         "th_status, th_jsfs, th_kmmc, th_fpje, th_fpno) values (:no, :ghs, :ck, :rq, :due, :paid, :u, "
                         "'note', 1, :mode, '现金', 0, '')"),
          {{"no", no},
           {"ghs", kSupplier},
           {"ck", kWarehouse},
           {"rq", date},
           {"due", -lineSum(lines)},
           {"paid", -refund},
           {"u", kHandler},
           {"mode", mode}});
  for (const DocLine& l : lines)
    execSql(QStringLiteral("insert into jxc_thsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_tax, th_taxdj, "
                           "th_taxje, th_dzl, a_name) values (:no, :g, :q, :p, :t, :t, 0, :p, 0, 1, 'clerk')"),
            {{"no", no}, {"g", l.goods}, {"q", l.qty}, {"p", l.price}, {"t", l.qty * l.price}});
}

QVector<LedgerValues> PostingShopTest::ledger(const QString& goods, const QString& warehouse) {
  qdb::Query q(&F_DataModule->ADOConn);
  // Rows of the same gl_kdrq are ordered by id, so last() is the final state of the stock and the
  // order does not vary between runs.
  openQuery(q,
            QStringLiteral("select id, gl_flag, gl_sl, gl_sqsl, gl_sqje, gl_kc, gl_kczje, gl_pjjj from "
                           "jxc_goodslist where g_sn=:g and ck_sn=:w order by gl_kdrq, id"),
            {{"g", goods}, {"w", warehouse}});
  QVector<LedgerValues> out;
  for (q.first(); !q.eof(); q.next())
    out.push_back({q.field("id").asInteger(), q.field("gl_flag").asText(), q.field("gl_sl").asNumber(),
                   q.field("gl_sqsl").asNumber(), q.field("gl_sqje").asNumber(), q.field("gl_kc").asNumber(),
                   q.field("gl_kczje").asNumber(), q.field("gl_pjjj").asNumber()});
  return out;
}

// Text that is not a number comes out as 0, so a result of 0 alone does not prove that a row was
// found.
double PostingShopTest::number(const QString& sql, const QVariantMap& params) {
  return queryValue(sql, params).toDouble();
}

QStringList PostingShopTest::snapshot() {
  QStringList out;
  const QStringList tables{"jxc_goodslist", "jxc_kcsp",   "jxc_goods",   "jxc_ysyfk",  "jxc_fpdjb", "jxc_xjyh",
                           "jxc_yyfy",      "jxc_kcjs",   "jxc_user",    "jxc_log",    "jxc_khxx",  "jxc_ghsxx",
                           "jxc_jhd",       "jxc_jhsp",   "jxc_lsxsd",   "jxc_lsxssp", "jxc_thd",   "jxc_thsp",
                           "jxc_xsthd",     "jxc_xsthsp", "jxc_ysyfk_dj"};
  qdb::Query q(&F_DataModule->ADOConn);
  for (const QString& t : tables) {
    // A table name cannot be a bound parameter, so it is joined in from the fixed list above. Each
    // table listed there needs an id column, which also keeps two snapshots in the same order.
    openQuery(q, QStringLiteral("select * from ") + t + QStringLiteral(" order by id"));
    for (q.first(); !q.eof(); q.next()) {
      QStringList cells{t};
      // The id is among the cells, so a row deleted and inserted again under a new id counts as
      // changed.
      for (int c = 0; c < q.columnCount(); ++c) cells << q.field(c).asText();
      out << cells.join('|');
    }
  }
  return out;
}

// The rows come in the order the statement gives them; a caller who compares whole lists needs an
// order by of its own.
QStringList PostingShopTest::statementRows(const std::vector<std::pair<QString, QString>>& parts) {
  QStringList out;
  qdb::Query q(&F_DataModule->ADOConn);
  for (const auto& [name, sql] : parts) {
    openQuery(q, sql);
    for (q.first(); !q.eof(); q.next()) {
      QStringList cells{name};
      for (int c = 0; c < q.columnCount(); ++c) cells << q.columnNames().at(c) + '=' + q.field(c).asText();
      out << cells.join('|');
    }
    q.close();
  }
  return out;
}

// Compares whole texts by membership, so a changed row appears twice, once with "- " and once with
// "+ ". Order and repeats do not count: {a, a} against {a} gives an empty string.
QString PostingShopTest::rowDifference(const QStringList& before, const QStringList& after) {
  QStringList lines;
  for (const QString& s : before)
    if (!after.contains(s)) lines << "- " + s;
  for (const QString& s : after)
    if (!before.contains(s)) lines << "+ " + s;
  return lines.join('\n');
}

void PostingShopTest::expectStockAndLedgerAgree() {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, QStringLiteral("select g_sn, ck_sn, kc_sl from jxc_kcsp where g_sn<>'00000000'"));
  for (q.first(); !q.eof(); q.next()) {
    const QString g = q.field("g_sn").asText(), w = q.field("ck_sn").asText();
    const QVector<LedgerValues> rows = ledger(g, w);
    // A stock row without ledger rows has nothing to compare with, and last() must not be called
    // on an empty vector.
    if (rows.isEmpty()) continue;
    EXPECT_NEAR(q.field("kc_sl").asNumber(), rows.last().kc, 1e-9) << g.toStdString();
    // The walk comes after the ledger was read, so the stock check above sees the figures as the
    // posting left them. No rows written means the stored costs already equal what a new walk
    // computes.
    const CostWalkResult again = walkGoodsCost(g, w, QString());
    EXPECT_EQ(again.rowsWritten, 0) << g.toStdString();
  }
  // ifnull turns the missing sum of a goods without stock rows into 0, so its g_kc must be 0 as
  // well. The subquery has no alias, which is why the fields are read by position.
  openQuery(q, QStringLiteral("select g_sn, g_kc, (select ifnull(sum(kc_sl),0) from jxc_kcsp k where k.g_sn=g.g_sn) "
                              "from jxc_goods g where g_sn<>'00000000'"));
  for (q.first(); !q.eof(); q.next())
    EXPECT_NEAR(q.field(1).asNumber(), q.field(2).asNumber(), 1e-9) << q.field(0).asText().toStdString();
}
