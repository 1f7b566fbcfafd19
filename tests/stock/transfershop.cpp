/*
 * Prepares the database, settings and report layouts a stock transfer needs, and reads back what a
 * transfer changed as short strings. SetUp and TearDown wrap those of StockFormTest: the base shop
 * is built before these rows are added and is taken down last. Documents are written with plain
 * SQL and move no stock, so a test can compare the readers' strings from before and after the
 * program's own work on them.
 */
#include "tests/stock/transfershop.h"

#include <QCoreApplication>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/report/report.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

void TransferTest::SetUp() {
  StockFormTest::SetUp();
  // 可乐: 10 in 主仓库 at 2.5, brought in on the 1st; 雪碧: a stock row of none there.
  addGoods(u"10000001"_s, u"可乐"_s, u"1001"_s, 4, 2, 10, 0, u"200001"_s);
  addGoods(u"10000002"_s, u"雪碧"_s, u"1001"_s, 5, 3, 0, 0, u"200001"_s);
  // The 2.2 here differs from the 2.5 of the stock row, so a result shows which of the two a price
  // came from.
  execSql(u"update jxc_goods set g_sptm = '690001', g_jj = 2.2 where g_sn = '10000001'"_s);
  execSql(u"update jxc_goods set g_sptm = '690002' where g_sn = '10000002'"_s);
  addStock(u"10000001"_s, u"100001"_s, 10, 10, 0, 2.5);
  addStock(u"10000002"_s, u"100001"_s, 0, 0, 0, 3);
  // The ledger row agrees with the stock row above: 10 at 2.5 makes 25.
  addLedgerRow(u"10000001"_s, u"100001"_s, u"2024-04-01"_s, 10, 25, 2.5, u"qc"_s, 10, 25);
  csShdj = u"1"_s;
  csKc = u"0"_s;
  csDbdj = u"0"_s;
  rptTransfer = u"kcdbd.fr3"_s;
  QDir().mkpath(programDir() + u"/report"_s);
  // QFile::copy does not overwrite, so a layout already in the target directory stays as it is.
  for (const char* layout : {"kcdbd.fr3", "kcdbd2.fr3"})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(layout),
                programDir() + u"/report/"_s + QString::fromLatin1(layout));
}

void TransferTest::TearDown() {
  // These globals outlive a test. csZjews is cleared as well, though SetUp leaves it alone, so a
  // value set by one test does not reach the next.
  for (QString* s : {&csShdj, &csKc, &csDbdj, &csZjews}) s->clear();
  rptTransfer = u"kcdbd.fr3"_s;
  qreport::setPreviewHook({});
  StockFormTest::TearDown();
}

// Only the document and its lines are written; stock and ledger stay as they were. Status 0 with
// an empty checker and check date marks the document as pending. Each line's total is worked out
// here, so 4 at 2.5 is stored as 10.
void TransferTest::pendingTransfer(const QString& no, const QString& date, const QString& from, const QString& to,
                                   const QList<Line>& lines) {
  execSql(
      u"insert into jxc_kcdbd (gl_djh, ck_out, ck_in, db_dbrq, u_sn, db_note, a_name, db_status, db_checker, "
      "db_chkrq) values (:n, :from, :to, :d, '100001', '', 'admin', 0, '', '')"_s,
      {{u"n"_s, no}, {u"from"_s, from}, {u"to"_s, to}, {u"d"_s, date}});
  for (const Line& l : lines)
    execSql(
        u"insert into jxc_dbsp (gl_djh, g_sn, db_sl, db_dj, db_zje, db_sj, a_name) values (:n, :g, :q, :p, :t, 0, "
        "'admin')"_s,
        {{u"n"_s, no}, {u"g"_s, l.goods}, {u"q"_s, l.qty}, {u"p"_s, l.price}, {u"t"_s, l.qty * l.price}});
}

// Tells a missing row from a row of zeros: 雪碧 has a zero row in 主仓库 and so does not read "none"
// there.
QString TransferTest::stockOf(const QString& goods, const QString& warehouse) {
  const QString row = tableText(
      u"select kc_sl, kc_zsl, kc_cbj from jxc_kcsp where g_sn = :g and ck_sn = :w order by id"_s,
      {{u"g"_s, goods}, {u"w"_s, warehouse}}, u"/"_s);
  return row.isEmpty() ? u"none"_s : row;
}

QString TransferTest::ledgerOf(const QString& no) {
  return rowsText(
      u"select ck_sn, ghs_name, gl_sl, gl_dj from jxc_goodslist where gl_djh = :n and gl_flag = 'db' order by id"_s,
      {{u"n"_s, no}}, u"%1 %2 %3@%4"_s, u"|"_s);
}

QString TransferTest::monthRow(const QString& warehouse, const QString& month) {
  return tableText(u"select js_sl, js_zje from jxc_kcjs where ck_sn = :w and js_rq = :m order by id"_s,
                   {{u"w"_s, warehouse}, {u"m"_s, month}}, u"/"_s);
}

QString TransferTest::statusOf(const QString& no) {
  return tableText(u"select db_status from jxc_kcdbd where gl_djh = :n order by id"_s, {{u"n"_s, no}});
}
