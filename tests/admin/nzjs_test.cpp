#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "admin/nzjs.h"
#include "admin/settlement.h"
#include "core/para.h"
#include "core/posting/costwalk.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "platform/ui/modal.h"
#include "tests/support/formtest.h"
#include "tests/support/injectedfailure.h"
#include "tests/support/tabletext.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

// A year of business up to the cut-off 2025-12-31 and some of the year after it.
class SettlementTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    productTitle = u"沧朴"_s;
    qos::Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    // Sales: an audited one of the cut-off day stored with its time, a pending one, one after.
    addSale(u"XS2512310001"_s, u"2025-12-31 18:20:30"_s, 1, 2, 100);
    addSale(u"XS2506010001"_s, u"2025-06-01"_s, 0, 5, 40);
    addSale(u"XS2601050001"_s, u"2026-01-05"_s, 1, 1, 10);
    // Ledger: goods A in two warehouses before the cut-off, and a row after it.
    addLedger(u"A"_s, u"1"_s, u"2025-03-01"_s, 10, 10, 100);
    addLedger(u"A"_s, u"1"_s, u"2025-12-31 09:00:00"_s, -2, 8, 80);
    addLedger(u"A"_s, u"2"_s, u"2025-05-01"_s, 4, 4, 40);
    addLedger(u"A"_s, u"1"_s, u"2026-01-05"_s, -1, 7, 70);
    // Receivables: customer X owes 50 at the cut-off, Y owes nothing any more.
    addReceivable(u"X"_s, u"2025-02-01"_s, 80);
    addReceivable(u"X"_s, u"2025-11-01"_s, 50);
    addReceivable(u"Y"_s, u"2025-02-01"_s, 30);
    addReceivable(u"Y"_s, u"2025-04-01"_s, 0);
    execSql(
        u"insert into jxc_xjyh (xj_rq, xj_kmmc, xj_je, xj_ljje, xj_chk) values ('2025-01-01', '现金', 10, 10, '1')"_s);
    execSql(
        u"insert into jxc_xjyh (xj_rq, xj_kmmc, xj_je, xj_ljje, xj_chk) values ('2025-02-01', '现金', 5, 15, '1')"_s);
    execSql(u"insert into jxc_log (log_time, a_name, log_note) values ('2025-12-31 23:00:00', 'admin', 'old')"_s);
  }

  static void addSale(const QString& no, const QString& date, int status, double qty, double due) {
    execSql(u"insert into jxc_lsxsd (gl_djh, ls_xsrq, ls_status, ls_yfje) values (:no, :d, :s, :due)"_s,
            {{u"no"_s, no}, {u"d"_s, date}, {u"s"_s, status}, {u"due"_s, due}});
    // Issued with the sale, as a sale is outside the two-stock mode.
    execSql(u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_cksl) values (:no, 'A', :q, :q)"_s,
            {{u"no"_s, no}, {u"q"_s, qty}});
  }
  static void addLedger(const QString& goods, const QString& wh, const QString& date, double qty, double stock,
                        double value) {
    execSql(
        u"insert into jxc_goodslist (g_sn, ck_sn, gl_kdrq, gl_sl, gl_kc, gl_kczje, gl_pjjj, gl_djh, gl_flag) "
        u"values (:g, :w, :d, :q, :kc, :v, 10, 'DOC', 'xs')"_s,
        {{u"g"_s, goods}, {u"w"_s, wh}, {u"d"_s, date}, {u"q"_s, qty}, {u"kc"_s, stock}, {u"v"_s, value}});
  }
  static void addReceivable(const QString& customer, const QString& date, double balance) {
    execSql(
        u"insert into jxc_ysyfk (k_type, k_ghskh, k_rq, k_yfje, k_ljje, gl_djh) values ('kh', :c, :d, 1, :b, 'DOC')"_s,
        {{u"c"_s, customer}, {u"d"_s, date}, {u"b"_s, balance}});
  }

  void settle(const QDate& cutOff, std::function<void()> script) {
    runner.expect<TF_Nzjs>([&](TF_Nzjs& f) {
      f.control<QDateEdit>(u"dateCg"_s)->setDate(cutOff);
      script();
      f.btnOKClick();
      EXPECT_TRUE(f.control<QPushButton>(u"btnOK"_s)->isEnabled());
    });
    qui::runModal(*F_Nzjs());
  }

  static QString count(const QString& table) { return value(u"select count(*) from "_s + table); }
};

// The form asks, backs the database up, settles with today as the settlement's day and says so; a
// settlement that fails after the backup is told, and leaves nothing settled.
TEST_F(SettlementTest, TheFormBacksUpThenSettles) {
  failWrites(u"fail_settlement"_s, u"delete"_s, u"jxc_xjyh"_s, u"disk full"_s);
  settle(QDate(2025, 12, 31), [&] {
    prompts.answer(u"您确定要进行数据结算吗！"_s, true).expectMessage(u"备份成功！"_s).expectMessage(u"数据结算失败"_s);
  });
  prompts.verifyDone();
  EXPECT_EQ(count(u"jxc_nj"_s), u"0"_s);
  EXPECT_EQ(count(u"jxc_lsxsd"_s), u"3"_s);
  stopFailing(u"fail_settlement"_s, u"jxc_xjyh"_s);

  settle(QDate(2025, 12, 31), [&] {
    prompts.answer(u"结算日期【2025-12-31】"_s, true)
        .expectMessage(u"备份成功！备份文件保存在："_s)
        .expectMessage(u"结算完成！"_s);
  });
  prompts.verifyDone();
  EXPECT_TRUE(QFileInfo::exists(QDir(programDir()).filePath(u"backup/沧朴(数据结算)26_03_05_14_07_09.DAT"_s)));
  EXPECT_EQ(count(u"jxc_nj"_s), u"20"_s);
  EXPECT_EQ(tableText(u"select distinct nj_jsrq from jxc_nj"_s), u"2026-03-05"_s);
  EXPECT_EQ(tableText(u"select gl_djh from jxc_lsxsd order by gl_djh"_s), u"XS2601050001"_s);
}

TEST_F(SettlementTest, SumsDeletesAndCarriesForwardUpToTheCutOffDay) {
  settleData(u"2025-12-31"_s, u"2026-03-05"_s);
  EXPECT_EQ(count(u"jxc_nj"_s), u"20"_s);
  EXPECT_EQ(tableText(u"select nj_ds, nj_sl, nj_je, nj_jsrq from jxc_nj where nj_xm = '商品销售单'"_s, {}, u"|"_s),
            u"1|2|100|2026-03-05"_s);
  // The sale of the cut-off day went with its ledger row, the pending one too; the later one stays.
  EXPECT_EQ(tableText(u"select gl_djh from jxc_lsxsd order by id"_s), u"XS2601050001"_s);
  EXPECT_EQ(tableText(u"select gl_djh from jxc_lsxssp order by id"_s), u"XS2601050001"_s);
  // One opening row per goods and warehouse, from the last row on or before the day.
  EXPECT_EQ(tableText(u"select ck_sn, gl_sl, gl_kdrq, gl_flag, gl_note from jxc_goodslist "
                      u"where gl_kdrq <= '2025-12-31' order by ck_sn, id"_s,
                      {}, u":"_s, u" "_s),
            u"1:8:2025-12-31:qc:数据结算结转 2:4:2025-12-31:qc:数据结算结转"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_kdrq = '2026-01-05'"_s), u"1"_s);
  // X keeps one row of its balance, Y none.
  EXPECT_EQ(tableText(u"select k_ghskh, k_yfje, k_rq from jxc_ysyfk order by id"_s), u"X:50:2025-12-31"_s);
  EXPECT_EQ(tableText(u"select xj_je, xj_rq from jxc_xjyh where xj_rq <= '2025-12-31' order by id"_s),
            u"15:2025-12-31"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note = 'old'"_s), u"0"_s);
}

TEST_F(SettlementTest, ABalanceIsCarriedForwardAtTheMoneyDecimalsAndAResidueIsNone) {
  // What files written before balances were rounded hold: Z paid 0.1 and 0.2 of 0.3, X's 50 is
  // a sum of such amounts.
  addReceivable(u"Z"_s, u"2025-06-01"_s, -2.7755575615628914e-17);
  execSql(u"update jxc_ysyfk set k_ljje = 49.999999999999986 where k_ghskh = 'X' and k_rq = '2025-11-01'"_s);
  execSql(u"update jxc_xjyh set xj_ljje = 15.000000000000002 where xj_rq = '2025-02-01'"_s);
  settleData(u"2025-12-31"_s, u"2026-03-05"_s);
  EXPECT_EQ(tableText(u"select k_ghskh from jxc_ysyfk where k_yfje = 50 and k_ljje = 50 order by id"_s), u"X"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_ysyfk"_s), u"1"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_xjyh where xj_rq <= '2025-12-31' and xj_je = 15 and xj_ljje = 15"_s),
            u"1"_s);
}

TEST_F(SettlementTest, ACutOffOnOrBeforeAnEarlierOneIsRefused) {
  execSql(
      u"insert into jxc_nj (nj_jsrq, nj_year, nj_xm, nj_ds, nj_sl, nj_je) values ('2026-01-02', '2025-12-31', '商品销售单', 0, 0, 0)"_s);
  for (const QDate& d : {QDate(2025, 12, 31), QDate(2025, 6, 30)}) {
    settle(d, [&] { prompts.expectMessage(d.toString(u"yyyy-MM-dd"_s) + u"日期已经结算过了，不能重复结算！"_s); });
    prompts.verifyDone();
  }
  EXPECT_EQ(count(u"jxc_lsxsd"_s), u"3"_s);
  EXPECT_EQ(count(u"jxc_nj"_s), u"1"_s);
}

TEST_F(SettlementTest, ASettlementThatFailsHalfwayLeavesEveryRowInPlace) {
  // The cash journal is compressed last: its delete fails after everything before it ran.
  failWrites(u"fail_settlement"_s, u"delete"_s, u"jxc_xjyh"_s, u"disk full"_s);
  const QStringList tables{u"jxc_lsxsd"_s, u"jxc_lsxssp"_s, u"jxc_goodslist"_s,
                           u"jxc_ysyfk"_s, u"jxc_xjyh"_s,   u"jxc_log"_s};
  QStringList before;
  for (const QString& t : tables) before << count(t);
  EXPECT_ANY_THROW(settleData(u"2025-12-31"_s, u"2026-03-05"_s));
  QStringList after;
  for (const QString& t : tables) after << count(t);
  EXPECT_EQ(after, before);
  EXPECT_EQ(count(u"jxc_nj"_s), u"0"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_flag = 'qc'"_s), u"0"_s);
}

TEST_F(SettlementTest, AFailedBackupStopsTheSettlement) {
  QDir().mkpath(QDir(programDir()).filePath(u"backup/沧朴(数据结算)26_03_05_14_07_09.DAT/inside"_s));
  settle(QDate(2025, 12, 31),
         [&] { prompts.answer(u"您确定要进行数据结算吗！"_s, true).expectMessage(u"备份失败"_s); });
  prompts.verifyDone();
  EXPECT_EQ(count(u"jxc_lsxsd"_s), u"3"_s);
  EXPECT_EQ(count(u"jxc_nj"_s), u"0"_s);
}

TEST_F(SettlementTest, EveryKindGetsItsSummaryRowOnAnEmptyDatabase) {
  settleData(u"2025-12-31"_s, u"2026-03-05"_s);
  EXPECT_EQ(tableText(u"select nj_xm from jxc_nj order by id"_s),
            u"采购进货单,采购退货单,商品销售单,顾客退货单,商品入库单,商品出库单,库存调拨单,商品报损单,商品报溢单,"
            u"被拆分商品,拆分成的商品,捆绑成的商品,被捆绑的商品,库存盘点单,客户借货单,费用及收入--费用,"
            u"费用及收入--收入,赠品兑换单,采购订单,销售订单"_s);
  EXPECT_TRUE(settledAlready(u"2025-12-31"_s));
  EXPECT_FALSE(settledAlready(u"2026-01-01"_s));
}

// The carry-forward rows stand as the first rows of their goods and warehouse: the walk from
// them finds nothing to change, so a later back-dated posting rewrites only what it moves.
TEST_F(SettlementTest, TheCarryForwardRowsAreWhatTheCostWalkWouldWrite) {
  moneyDecimals = 2;
  qtyDecimals = 2;
  execSql(u"delete from jxc_goodslist"_s);
  // B's own average differs from its warehouse's: its stock is 0 at the cut-off.
  execSql(u"insert into jxc_goods (g_sn, g_name, g_pjjj, g_kc) values ('A', 'A', 10, 7), ('B', 'B', 4.5, 2)"_s);
  const struct {
    const char *goods, *warehouse, *flag, *date;
    double qty, price;
  } rows[] = {{"A", "1", "cj", "2025-03-01", 10, 10},         {"A", "1", "cj", "2025-07-01", 5, 13},
              {"A", "1", "xs", "2025-12-31 09:00:00", 2, 20}, {"A", "2", "cj", "2025-05-01", 4, 11},
              {"B", "1", "cj", "2025-04-01", 3, 4},           {"B", "1", "xs", "2025-06-01", 3, 6},
              {"A", "1", "xs", "2026-01-05", 1, 20},          {"B", "1", "cj", "2026-02-01", 2, 5}};
  for (const auto& r : rows)
    execSql(
        u"insert into jxc_goodslist (g_sn, ck_sn, gl_flag, gl_djh, gl_kdrq, gl_sl, gl_dj, gl_zje) "
        u"values (:g, :w, :f, 'DOC', :d, :q, :p, :amount)"_s,
        {{u"g"_s, QString::fromLatin1(r.goods)},
         {u"w"_s, QString::fromLatin1(r.warehouse)},
         {u"f"_s, QString::fromLatin1(r.flag)},
         {u"d"_s, QString::fromLatin1(r.date)},
         {u"q"_s, r.qty},
         {u"p"_s, r.price},
         {u"amount"_s, r.qty * r.price}});
  const QList<QPair<QString, QString>> pairs{{u"A"_s, u"1"_s}, {u"A"_s, u"2"_s}, {u"B"_s, u"1"_s}};
  for (const auto& [goods, warehouse] : pairs) walkGoodsCost(goods, warehouse, u"2000-01-01"_s);

  settleData(u"2025-12-31"_s, u"2026-03-05"_s);
  ASSERT_EQ(value(u"select count(*) from jxc_goodslist where gl_flag = 'qc'"_s), u"3"_s);
  for (const auto& [goods, warehouse] : pairs) {
    SCOPED_TRACE((goods + u"/"_s + warehouse).toStdString());
    EXPECT_EQ(walkGoodsCost(goods, warehouse, u"2000-01-01"_s).rowsWritten, 0);
  }
  EXPECT_EQ(tableText(u"select gl_sl, gl_sqsl, gl_kc from jxc_goodslist where g_sn = 'A' and ck_sn = '1' "
                      u"and gl_flag = 'qc'"_s,
                      {}, u"|"_s),
            u"13|0|13"_s);
}

// An audited receipt whose goods are not all taken in or cancelled, or an audited sale whose goods
// are not all issued or cancelled (the two-stock mode), holds a cut-off on or after its date:
// settled, nothing would be left to take them in, issue or cancel them, and the warehouse would
// stay apart from its book stock for good. The refusal names the documents and writes nothing.
TEST_F(SettlementTest, ADocumentWithGoodsStillOnPaperHoldsTheSettlement) {
  struct Kind {
    const char* header;
    const char* lines;
    const char* number;
    QString refusal;
  };
  const Kind receipt{
      "insert into jxc_jhd (j_sn, j_jhrq, j_status, j_yfje) values (:n, :d, 1, 50)",
      "insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_rksl, jh_qxsl) values (:n, :g, 5, :moved, :cancelled)",
      "CJ2510010001",
      u"以下采购进货单还有商品没有入库：\r\n\r\nCJ2510010001\r\n\r\n"
      "结算后将不能再入库或取消入库，请先入库或取消入库，然后再结算！"_s};
  const Kind sale{
      "insert into jxc_lsxsd (gl_djh, ls_xsrq, ls_status, ls_yfje) values (:n, :d, 1, 50)",
      "insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_cksl, ls_qxsl) values (:n, :g, 5, :moved, :cancelled)",
      "XS2510010002",
      u"以下商品销售单还有商品没有出库：\r\n\r\nXS2510010002\r\n\r\n"
      "结算后将不能再出库或取消出库，请先出库或取消出库，然后再结算！"_s};
  struct Case {
    const char* name;
    const Kind& kind;
    const char* date;
    double moved, cancelled;
    bool holds;
  };
  const Case cases[] = {{"a receipt: three of five still to come", receipt, "2025-10-01", 2, 0, true},
                        {"a receipt: all taken in", receipt, "2025-10-01", 5, 0, false},
                        {"a receipt: the rest cancelled", receipt, "2025-10-01", 2, 3, false},
                        {"a receipt dated after the cut-off", receipt, "2026-01-03", 2, 0, false},
                        {"a sale: three of five still to issue", sale, "2025-10-01 11:00:00", 2, 0, true},
                        {"a sale: none issued yet", sale, "2025-12-31", 0, 0, true},
                        {"a sale: all issued", sale, "2025-10-01", 5, 0, false},
                        {"a sale: the rest cancelled", sale, "2025-10-01", 2, 3, false},
                        {"a sale dated after the cut-off", sale, "2026-01-03", 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString number = QString::fromLatin1(c.kind.number);
    execSql(u"delete from jxc_nj"_s);
    execSql(QString::fromUtf8(c.kind.header), {{u"n"_s, number}, {u"d"_s, QString::fromLatin1(c.date)}});
    const QVariantMap line{{u"n"_s, number}, {u"g"_s, u"A"_s}, {u"moved"_s, c.moved}, {u"cancelled"_s, c.cancelled}};
    execSql(QString::fromUtf8(c.kind.lines), line);
    // A document of the price difference alone moves no goods.
    const QString difference = number.left(2) + u"2510020001"_s;
    execSql(QString::fromUtf8(c.kind.header), {{u"n"_s, difference}, {u"d"_s, u"2025-10-02"_s}});
    execSql(QString::fromUtf8(c.kind.lines),
            {{u"n"_s, difference}, {u"g"_s, u"00000000"_s}, {u"moved"_s, 0}, {u"cancelled"_s, 0}});
    // Refused, the form says why before it asks; else it asks, and the settlement runs.
    settle(QDate(2025, 12, 31), [&] {
      if (c.holds)
        prompts.strict().expectMessage(c.kind.refusal);
      else
        prompts.strict().answer(u"您确定要进行数据结算吗！"_s, false);
    });
    prompts.verifyDone();
    prompts.strict(false);
    if (!c.holds) settleData(u"2025-12-31"_s, u"2026-03-05"_s);
    EXPECT_EQ(count(u"jxc_nj"_s), c.holds ? u"0"_s : u"20"_s);
    const bool stays = c.holds || QString::fromLatin1(c.date) > u"2025-12-31";
    EXPECT_EQ(value(u"select (select count(*) from jxc_jhd where j_sn = :n) + (select count(*) from jxc_lsxsd "
                    "where gl_djh = :n)"_s,
                    {{u"n"_s, number}}),
              stays ? u"1"_s : u"0"_s);
    execSql(u"delete from jxc_jhd where j_sn like 'CJ25100%'"_s);
    execSql(u"delete from jxc_jhsp where j_sn like 'CJ25100%'"_s);
    execSql(u"delete from jxc_lsxsd where gl_djh like 'XS25100%'"_s);
    execSql(u"delete from jxc_lsxssp where gl_djh like 'XS25100%'"_s);
    execSql(u"delete from jxc_nj"_s);
  }
}

// A receipt or payment registered after the cut-off against a document it removes keeps its
// amounts and note but no longer names the document as its own, as the carry-forward rows name
// none; one against a document that stays keeps its link.
TEST_F(SettlementTest, ARegistrationAfterTheCutOffNoLongerNamesADocumentTheSettlementRemoves) {
  for (const auto& [no, doc] :
       {std::pair{u"SK2601100001"_s, u"XS2512310001"_s}, std::pair{u"SK2601100002"_s, u"XS2601050001"_s}}) {
    execSql(
        u"insert into jxc_ysyfk_dj (gl_djh, k_rq, k_type, k_ghskh, k_sfje, k_check, gl_djh2, k_note) values "
        "(:n, '2026-01-10', 'kh', 'X', 10, 1, :doc, :note)"_s,
        {{u"n"_s, no}, {u"doc"_s, doc}, {u"note"_s, u"单据【"_s + doc + u"】收款"_s}});
    execSql(
        u"insert into jxc_ysyfk (k_type, k_ghskh, k_rq, k_sfje, k_ljje, gl_djh, gl_djh2) values "
        "('kh', 'X', '2026-01-10', 10, 40, :n, :doc)"_s,
        {{u"n"_s, no}, {u"doc"_s, doc}});
  }
  // X's last row before the cut-off, which the settlement carries forward, came of a document.
  execSql(u"update jxc_ysyfk set gl_djh2 = 'XS2601050001' where k_ghskh = 'X' and k_rq = '2025-11-01'"_s);
  settleData(u"2025-12-31"_s, u"2026-03-05"_s);
  EXPECT_EQ(tableText(u"select gl_djh, gl_djh2, k_note from jxc_ysyfk_dj order by gl_djh"_s, {}, u":"_s, u" "_s),
            u"SK2601100001::单据【XS2512310001】收款 SK2601100002:XS2601050001:单据【XS2601050001】收款"_s);
  EXPECT_EQ(tableText(u"select k_rq, gl_djh, gl_djh2 from jxc_ysyfk order by k_rq, gl_djh"_s, {}, u":"_s, u" "_s),
            u"2025-12-31:: 2026-01-10:SK2601100001: 2026-01-10:SK2601100002:XS2601050001"_s);
}

}  // namespace
