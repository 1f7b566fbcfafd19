/*
 * Sets up a two-goods shop, moves its stock by receipts and till sales, and sums up the outcome as
 * text that a test can compare. stockTheShop() has to come first, since receipts and sales refer
 * to its warehouse, goods and supplier. Receipts are audited through this process's main
 * connection, while the sales are made by a child program on a connection of its own.
 * stockAndLedger() then checks that the stock rows agree with the ledger that both sides wrote.
 */
#include "tests/support/servershop.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postpurchase.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "tests/support/auditedreceipt.h"
#include "tests/support/tabletext.h"
#include "tests/support/testchild.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace servershop {
namespace {

const QString kWarehouse = u"100001"_s;
const QStringList kGoods{u"20000001"_s, u"20000002"_s};

}  // namespace

// Warehouses and users are replaced outright, so the rows here are the only ones. The supplier and
// the goods are plainly inserted, so a second call would insert them again: call it once on a
// fresh database.
void stockTheShop() {
  execSql(u"delete from jxc_ckxx"_s);
  execSql(
      u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn, ck_default, ck_pos) values ('100001', '门店', '100001,', 1, 1)"_s);
  execSql(u"delete from jxc_user"_s);
  execSql(u"insert into jxc_user (u_sn, u_name, u_jy, u_xs, ck_sn) values ('100001', '王导购', 0, 1, '-1')"_s);
  // Added only when the number is not there yet, because the database may already hold this
  // customer.
  if (queryValue(u"select kh_sn from jxc_khxx where kh_sn = '100001'"_s).isEmpty())
    execSql(u"insert into jxc_khxx (kh_sn, kh_name, kh_forbid, kh_default) values ('100001', '零售客户', 0, 1)"_s);
  execSql(u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_forbid) values ('200001', '甲食品公司', 'JSP', 0)"_s);
  // The goods differ by their index: the first costs 5 with barcode 690000000010, the second 4
  // with 690000000011. The quantity on the goods row and on the warehouse's stock row both start
  // at kStockBefore, the figure stockAndLedger() counts from.
  for (int i = 0; i < kGoods.size(); ++i) {
    execSql(
        u"insert into jxc_goods (g_sn, g_name, g_jm, g_sptm, dw_name, g_sj, g_lsj, g_dzll, g_jy, g_pjjj, g_kc) "
        "values (:g, :n, '', :tm, '个', :p, :p, 1, 0, 1, :s)"_s,
        {{u"g"_s, kGoods[i]},
         {u"n"_s, i == 0 ? u"面包"_s : u"牛奶"_s},
         {u"tm"_s, u"69000000001%1"_s.arg(i)},
         {u"p"_s, 5 - i},
         {u"s"_s, kStockBefore}});
    execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj) values (:g, :w, :s, :s, 1)"_s,
            {{u"g"_s, kGoods[i]}, {u"w"_s, kWarehouse}, {u"s"_s, kStockBefore}});
  }
}

// The number is padded to six digits, so receipt 7 is CJS000007; each `n` needs to be used once
// per database to keep the numbers distinct.
void auditReceipt(int n, double paid) {
  const QString no = u"CJS%1"_s.arg(n, 6, 10, QChar(u'0'));
  auditReceiptOf(no, kWarehouse, kGoods, kReceivedEach, paid);
}

QStringList goods() { return kGoods; }
QString tillWarehouse() { return kWarehouse; }

void startShopTill(QProcess& till, const QString& folder, int sales, const QString& stopFile, const QString& quitFile) {
  // The till program of the build is the till's test program, beside this one.
  startTestChildOf(till, u"till_tests"_s, u"shop-till"_s, {folder, QString::number(sales), stopFile, quitFile});
}

// The parts are joined by blanks in a fixed order: the three counts first, then one entry per
// goods.
QString stockAndLedger(qdb::Database& db) {
  QStringList parts{tableText(db, u"select count(*) from jxc_posxsd"_s),
                    tableText(db, u"select count(*) from jxc_lsxsd where ls_status = 1"_s),
                    tableText(db, u"select count(*) from jxc_posxssp"_s)};
  for (const QString& goods : kGoods) {
    const QVariantMap g{{u"g"_s, goods}, {u"w"_s, kWarehouse}};
    const double sold = tableText(db,
                                  u"select ifnull(sum(gl_sl), 0) from jxc_goodslist where g_sn = :g and ck_sn = :w "
                                  "and gl_flag = 'xs'"_s,
                                  g)
                            .toDouble();
    const double received = tableText(db,
                                      u"select ifnull(sum(gl_sl), 0) from jxc_goodslist where g_sn = :g and "
                                      "ck_sn = :w and gl_flag = 'cj'"_s,
                                      g)
                                .toDouble();
    const double stock = tableText(db, u"select kc_sl from jxc_kcsp where g_sn = :g and ck_sn = :w"_s, g).toDouble();
    // The opening stock has no ledger row, so it is added by hand: after two receipts and five
    // sales, 100 + 6 - 5 = 101 must be in the stock row. The quantities are whole numbers, which a
    // double holds exactly, so they can be compared with ==.
    const double ledger = kStockBefore + received - sold;
    parts << goods + u" sold "_s + gText(sold) + u" received "_s + gText(received) +
                 (stock == ledger ? u" ="_s : u" ≠ stock "_s + gText(stock) + u" ledger "_s + gText(ledger));
  }
  return parts.join(u' ');
}

// Works from the server's "postgres" database, so that its own connection is not to one of those
// being dropped.
void dropDatabasesBeside(const QString& database) {
  qdb::Database maintenance;
  maintenance.open(testServerAddress(u"postgres"_s));
  // The prefix is compared with substr because an underscore is a wildcard in LIKE. For a database
  // "shop" the first five characters must be "shop_", so "shop_1" is dropped while "shop" and
  // "shops" stay.
  const QString names = tableText(maintenance,
                                  u"select datname from pg_database where substr(datname, 1, :n) = :prefix "
                                  "order by datname"_s,
                                  {{u"n"_s, database.size() + 1}, {u"prefix"_s, database + u"_"_s}});
  // Force ends sessions still connected, which would otherwise make the drop fail; the quotes keep
  // the case of the name.
  for (const QString& name : names.split(u',', Qt::SkipEmptyParts))
    maintenance.exec(u"drop database if exists \"%1\" with (force)"_s.arg(name));
}

int tillSales() { return tableText(u"select count(*) from jxc_posxsd"_s).toInt(); }

}  // namespace servershop
