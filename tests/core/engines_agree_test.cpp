// The same shop on the database file and on a server's database: a receipt, a sale, a customer
// return, a transfer and a stocktaking audited through the postings their forms call, and a
// sale completed at the till, leave the same stock rows, ledger rows and balances on both.
#include <gtest/gtest.h>

#include <QMap>
#include <utility>
#include <vector>

#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/dbpassword.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/poststocktake.h"
#include "core/posting/posttransfer.h"
#include "core/schema/drivers.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "tests/core/posting_shop.h"
#include "tests/core/stock_audits.h"
#include "tests/support/stockagreement.h"
#include "tests/support/tabletext.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

const QString kParts = u"100002"_s;  // the shop's second warehouse

// What the books hold, by the statements that read them: every row of the tables the postings
// write, one text per table.
const std::vector<std::pair<QString, QString>> kBooks{
    {u"stock rows"_s, u"select g_sn, ck_sn, kc_sl, kc_zsl, kc_xssl, kc_cbj from jxc_kcsp order by g_sn, ck_sn"_s},
    {u"goods"_s, u"select g_sn, g_kc, g_pjjj, g_scjj, g_cgpl, g_xspl from jxc_goods order by g_sn"_s},
    {u"ledger rows"_s, u"select * from jxc_goodslist order by id"_s},
    {u"month rows"_s, u"select * from jxc_kcjs order by id"_s},
    {u"cash journal"_s, u"select * from jxc_xjyh order by id"_s},
    {u"receivables and payables"_s, u"select * from jxc_ysyfk order by id"_s},
    {u"invoices"_s, u"select * from jxc_fpdjb order by id"_s},
    {u"expenses and income"_s, u"select * from jxc_yyfy order by id"_s},
    {u"suppliers' balances"_s, u"select ghs_sn, ghs_lwje from jxc_ghsxx order by ghs_sn"_s},
    {u"customers' balances"_s, u"select kh_sn, kh_lwje from jxc_khxx order by kh_sn"_s},
};

class EnginesAgreeTest : public PostingShopTest {
 protected:
  // Audits a pending stock document as its form does: the header's audited status and the
  // posting in one transaction.
  template <typename Post>
  static void audit(const QString& header, const QString& prefix, const QString& no, Post post) {
    qdb::Transaction t(F_DataModule->ADOConn);
    execSql(u"update %1 set %2status = 1, %2checker = 'admin', %2chkrq = '2026-06-15' where gl_djh = :n"_s.arg(header,
                                                                                                               prefix),
            {{u"n"_s, no}});
    post(no);
    t.commit();
  }

  // A cash sale as the till completes it in its one transaction: the completed working lines,
  // their copy and the till's header, the audited sale of the till's customer paid in full,
  // its posting and the till's mark on its ledger rows.
  static void sellAtTheTill(const QString& no, const QString& goods, double qty, double price, double cost) {
    qdb::Transaction t(F_DataModule->ADOConn);
    const QVariantMap line{{u"n"_s, no},          {u"g"_s, goods}, {u"p"_s, price},       {u"q"_s, qty},
                           {u"t"_s, qty * price}, {u"c"_s, cost},  {u"zcb"_s, qty * cost}};
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, ls_dzl, ls_zhje, ls_je, ls_zje, ls_tax, ls_taxdj, "
        "ls_taxje, ls_lsj, ls_cbj, ls_zcb, ls_cbj2, ls_cksl, a_name, t_zp) values (:n, :g, :p, :q, 1, :p, :t, :t, 0, "
        ":p, 0, :p, :c, :zcb, :c, :q, 'admin', '')"_s,
        line);
    execSql(
        u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, pos_zhje, a_name, pos_cbj, "
        "pos_zcb, pos_lsj, t_zp) select gl_djh, g_sn, ls_dj, ls_sl, ls_zje, ls_dzl, ls_zhje, a_name, ls_cbj, ls_zcb, "
        "ls_lsj, '' from jxc_lsxssp where gl_djh = :n order by id"_s,
        {{u"n"_s, no}});
    const QVariantMap header{{u"n"_s, no}, {u"kh"_s, kCustomer}, {u"ck"_s, kWarehouse}, {u"t"_s, qty * price}};
    execSql(
        u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, kh_sn, ck_sn, pos_yfje, pos_sfje, pos_mlje, a_name, u_sn, "
        "pos_note, pos_zffs, pos_xj, pos_czk, pos_yhk, pos_djq, pos_yhje, pos_yhzkje, pos_wxje, pos_zfbje, pos_rjid, "
        "pos_bcjf, pos_jfye, pos_zlje, pos_zjf) values (:n, '', '2026-06-15 10:00:00', :kh, :ck, :t, :t, 0, 'admin', "
        "'100001', ' ', 5, :t, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0)"_s,
        header);
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_yhje, "
        "ls_th, ls_qk, hy_sn, ls_jsfs, ls_kmmc, ls_status, ls_checker, ls_chkrq, ls_dhbz, ls_hkje, ls_fpno, ls_fpje, "
        "ls_yf, ls_bzf) values (:n, :kh, :ck, '2026-06-15', :t, :t, '100001', ' ', 'admin', 0, 0, 0, '', 0, '现金', 1, "
        "'admin', '2026-06-15', 1, 0, '', 0, 0, 0)"_s,
        header);
    postTillSale(no, 0);
    execSql(u"update jxc_goodslist set gl_fdmc = '99' where gl_djh = :n"_s, {{u"n"_s, no}});
    t.commit();
  }

  // The shop's June on the main connection's database, which holds a fresh schema: ten G1 at
  // 5.00 and twenty G2 at 2.50 received (half paid), three G1 and five G2 sold on account in
  // part, one G1 returned, two G1 and four G2 moved to the parts warehouse, the main warehouse
  // counted (G1 one short, G2 one over), two G2 sold at the till. What the books then hold.
  QMap<QString, QString> runTheShop() {
    addGoods(u"G1"_s);
    addGoods(u"G2"_s);
    writeReceipt(u"CJ2606011001"_s, u"2026-06-01"_s, {{u"G1"_s, 10, 5}, {u"G2"_s, 20, 2.5}}, 50);
    postPurchaseReceipt(u"CJ2606011001"_s);
    writeSale(u"XS2606031001"_s, u"2026-06-03"_s, {{u"G1"_s, 3, 9, -1, {}, 5}, {u"G2"_s, 5, 4, -1, {}, 2.5}}, 30);
    postSale(u"XS2606031001"_s);
    writeSaleReturn(u"XT2606051001"_s, u"2026-06-05"_s, {{u"G1"_s, 1, 9, -1, {}, 5}}, 9);
    postSaleReturn(u"XT2606051001"_s);
    writeTransfer(u"DB2606071001"_s, u"2026-06-07"_s, kWarehouse, kParts, {{u"G1"_s, 2}, {u"G2"_s, 4}});
    audit(u"jxc_kcdbd"_s, u"db_"_s, u"DB2606071001"_s, [](const QString& no) { posting::postTransfer(no); });
    writeStocktake(u"PD2606091001"_s, u"2026-06-09"_s, kWarehouse, {{u"G1"_s, 5}, {u"G2"_s, 12}});
    audit(u"jxc_kcpd"_s, u"pd_"_s, u"PD2606091001"_s, [](const QString& no) { posting::postStocktake(no); });
    sellAtTheTill(u"XS2606151001"_s, u"G2"_s, 2, 4.5, 2.5);

    EXPECT_EQ(stockLedgerDisagreements(), QString());
    expectStockAndLedgerAgree();
    QMap<QString, QString> books;
    for (const auto& [name, sql] : kBooks) books.insert(name, tableText(sql, {}, u"|"_s, u"\n"_s));
    return books;
  }

  // The main connection on a new database file of the program folder with the schema
  // PostingShopTest gives the case's database (its default rows made on the same day).
  void connectToANewFile() {
    F_DataModule->ADOConn.close();
    F_DataModule->ADOConn.open(dataFilePath(u"engines.mdb"_s), core::databasePassword());
    forgetOwnCompany();
    qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    createAllTables();
    qos::Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
  }
};

TEST_F(EnginesAgreeTest, TheBackOfficesPostingsAndATillSaleBookTheSameOnTheFileAndOnTheServer) {
  connectToANewFile();
  const QMap<QString, QString> onFile = runTheShop();
  ASSERT_FALSE(HasFailure());
  // Main: G1 10 - 3 + 1 - 2 = 6, counted 5; G2 20 - 5 - 4 = 11, counted 12, 2 sold at the till.
  EXPECT_EQ(tableText(u"select g_sn, ck_sn, kc_sl, kc_cbj from jxc_kcsp where g_sn like 'G%' order by g_sn, ck_sn"_s),
            u"G1:100001:5:5,G1:100002:2:5,G2:100001:10:2.5,G2:100002:4:2.5"_s);
  // 100 received, 50 paid; 47 sold, 30 paid; the return and the till sale paid in full.
  EXPECT_EQ(tableText(u"select ghs_lwje from jxc_ghsxx where ghs_sn = :s"_s, {{u"s"_s, kSupplier}}), u"50"_s);
  EXPECT_EQ(tableText(u"select kh_lwje from jxc_khxx where kh_sn = :c"_s, {{u"c"_s, kCustomer}}), u"17"_s);

  if (!testsOnServer())
    GTEST_SKIP() << "the server's half: the cases run on the file (QUARROW_TEST_POSTGRES=1 runs it)";
  connectDatabase(u"jxc.mdb"_s);  // the case's database on the server, with the fresh schema
  ASSERT_EQ(F_DataModule->ADOConn.engine(), qdb::Engine::Postgres);
  const QMap<QString, QString> onServer = runTheShop();
  for (const auto& [name, sql] : kBooks) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(onServer.value(name), onFile.value(name))
        << rowDifference(onFile.value(name).split(u'\n'), onServer.value(name).split(u'\n')).toStdString();
  }
}

}  // namespace
