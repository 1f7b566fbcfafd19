// The frame's rules, told once on the purchase receipt: provisional numbers scoped to the
// operator, renumbering, the date guard, the save's refusals in order, save and audit as one
// transaction, and numbers shared by two headers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/linearithmetic.h"
#include "purchasing/receiptrules.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Each test drives docs::EntryState (the lines being entered and their provisional number) and
// docs::DocumentService (save, audit, and changes to pending receipts) without any form, then
// reads the tables back with SQL. The order is fixed: reset gives an entry its number, lines are
// added under it, and save turns them into a receipt that is audited at once or left pending. The
// operator is a global that a test switches between calls, so two entries can stand for two people
// at work at the same time.
class ReceiptServiceTest : public ReceiptShopTest {
 protected:
  // Two goods let a test tell one operator's lines from another's, and spread a discount over more
  // than one line.
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
    addGoods(u"H"_s, u"690002"_s, 5);
  }

  // The current operator is a single global, so a test must call this before acting for somebody
  // else; lines added afterwards carry that name in a_name.
  static void as(const QString& operatorName) { curOperatorName = operatorName; }

  static void addLine(const docs::EntryState& entry, const QString& goods, double qty, double price) {
    addReceiptLine(entry, goods, qty, price);
  }
  // Due is not worked out from the lines here, so a test passes their sum itself, 50 for 10 at 5.
  // With mode 1 an amount left unpaid stays owed to the supplier; with mode 0 it is booked as a
  // discount.
  static docs::SaveRequest request(double due, double paid, int mode = 1) { return receiptRequest(due, paid, mode); }

  // Joins the lines under a number in the order they were entered, as in "clerk:Hx3,clerk:Gx1",
  // and gives an empty string when there are none. The query does not filter by operator, so a
  // line left under the wrong number shows up with its owner.
  static QString linesOf(const QString& docNo) {
    return rowsText(u"select a_name, g_sn, jh_sl from jxc_jhsp where j_sn = :n order by id"_s, {{u"n"_s, docNo}},
                    u"%1:%2x%3"_s);
  }

  // The service is built from the rules, and members are initialised in the order they are
  // declared, so rules must stay above service.
  purchasing::ReceiptRules rules;
  docs::DocumentService service{rules};
};

TEST_F(ReceiptServiceTest, TwoOperatorsShareTheProvisionalNumberSeeOwnLinesAndSaveTwoReceipts) {
  docs::EntryState first(rules.kind()), second(rules.kind());
  as(u"admin"_s);
  first.reset(kToday);
  as(u"clerk"_s);
  second.reset(kToday);
  // No receipt of the day is saved yet, so both entries are offered the first number.
  EXPECT_EQ(first.number(), u"CJ25030410001"_s);
  EXPECT_EQ(second.number(), u"CJ25030410001"_s);

  // Both add their first line before either sees the other's: one number, two owners.
  as(u"admin"_s);
  addLine(first, u"G"_s, 10, 5);
  as(u"clerk"_s);
  addLine(second, u"H"_s, 3, 5);
  addLine(second, u"G"_s, 1, 5);
  // The count covers the operator's own lines: three lines now lie under the number, two of them
  // the clerk's and one the admin's.
  EXPECT_EQ(second.lineCount(), 2);
  as(u"admin"_s);
  EXPECT_EQ(first.lineCount(), 1);

  // The first to save leaves the shared number to the other: each receipt holds only the
  // lines of the operator who saved it.
  EXPECT_EQ(service.save(first, request(50, 50)).docNo, u"CJ25030410002"_s);
  as(u"clerk"_s);
  // The admin's receipt took 0002, so no header holds 0001 and the clerk can keep it. The due of
  // 20 is 3 x 5 + 1 x 5.
  EXPECT_EQ(service.save(second, request(20, 20)).docNo, u"CJ25030410001"_s);
  EXPECT_EQ(linesOf(u"CJ25030410002"_s), u"admin:Gx10"_s);
  EXPECT_EQ(linesOf(u"CJ25030410001"_s), u"clerk:Hx3,clerk:Gx1"_s);
  // Both receipts were audited on saving, so the stock of G is the admin's 10 plus the clerk's 1.
  EXPECT_EQ(number(u"select sum(kc_sl) from jxc_kcsp where g_sn = 'G'"_s), 11);
  EXPECT_EQ(number(u"select sum(kc_sl) from jxc_kcsp where g_sn = 'H'"_s), 3);

  // The next receipt of the day takes the next number.
  first.reset(kToday);
  EXPECT_EQ(first.number(), u"CJ25030410003"_s);
}

TEST_F(ReceiptServiceTest, ANumberHeldByAnotherOperatorsLinesIsLeftBeforeAdding) {
  as(u"clerk"_s);
  docs::EntryState clerk(rules.kind());
  clerk.reset(kToday);
  addLine(clerk, u"H"_s, 1, 5);

  as(u"admin"_s);
  docs::EntryState admin(rules.kind());
  admin.reset(kToday);
  EXPECT_EQ(admin.number(), u"CJ25030410001"_s);  // proposed from saved headers only
  // The clerk's line is unsaved and has no header, so reset could not see it. This call looks at
  // the lines and returns true when it had to move the entry to another number.
  EXPECT_TRUE(admin.leaveTakenNumber());
  EXPECT_EQ(admin.number(), u"CJ25030410002"_s);
  addLine(admin, u"G"_s, 2, 5);
  EXPECT_FALSE(admin.leaveTakenNumber());  // its own lines now hold it
  EXPECT_EQ(linesOf(u"CJ25030410001"_s), u"clerk:Hx1"_s);
}

TEST_F(ReceiptServiceTest, ADateChangeMovesOnlyTheOperatorsLinesToTheNewDatesNumber) {
  as(u"clerk"_s);
  docs::EntryState clerk(rules.kind());
  clerk.reset(kToday);
  addLine(clerk, u"H"_s, 1, 5);
  as(u"admin"_s);
  docs::EntryState admin(rules.kind());
  admin.reset(kToday);
  addLine(admin, u"G"_s, 2, 5);

  // No line or header exists for 2 March, so the entry gets that day's first number and its line
  // moves along with it.
  admin.changeDate(u"2025-03-02"_s);
  EXPECT_EQ(admin.number(), u"CJ25030210001"_s);
  EXPECT_EQ(admin.date(), u"2025-03-02"_s);
  EXPECT_EQ(linesOf(u"CJ25030210001"_s), u"admin:Gx2"_s);
  EXPECT_EQ(linesOf(u"CJ25030410001"_s), u"clerk:Hx1"_s);

  // Back to a date whose next number holds the clerk's lines: the line table's next one.
  admin.changeDate(kToday);
  // The saved headers would again give 0001, but the clerk's unsaved line still sits there, so the
  // admin's line goes to 0002 instead of mixing with it.
  EXPECT_EQ(admin.number(), u"CJ25030410002"_s);
  EXPECT_EQ(linesOf(u"CJ25030410002"_s), u"admin:Gx2"_s);
}

// The guard goes from Quiet to Accepted or Refused through answer, and settle brings it back to
// Quiet when the field is left. The result of settle tells the caller whether the date has to be
// put back.
TEST_F(ReceiptServiceTest, DateGuardAsksOnceForALaterDateAndFallsBackWhenRefused) {
  docs::DateGuard guard;
  EXPECT_FALSE(guard.mustAsk(u"2025-03-01"_s, kToday));  // earlier: taken without a question
  EXPECT_FALSE(guard.mustAsk(kToday, kToday));
  ASSERT_TRUE(guard.mustAsk(u"2025-03-09"_s, kToday));

  guard.answer(true);
  EXPECT_EQ(guard.state(), docs::DateGuard::State::Accepted);
  EXPECT_FALSE(guard.mustAsk(u"2025-03-10"_s, kToday));  // no second question
  EXPECT_FALSE(guard.settle());                          // kept when the field is left
  EXPECT_EQ(guard.state(), docs::DateGuard::State::Quiet);

  // Settling has forgotten the earlier yes, so the same later date is asked about again.
  ASSERT_TRUE(guard.mustAsk(u"2025-03-09"_s, kToday));
  guard.answer(false);
  EXPECT_EQ(guard.state(), docs::DateGuard::State::Refused);
  // A refusal also silences the question until settle, so the operator is not asked twice about
  // one choice.
  EXPECT_FALSE(guard.mustAsk(u"2025-03-09"_s, kToday));
  EXPECT_TRUE(guard.settle());  // the date returns
  EXPECT_EQ(guard.state(), docs::DateGuard::State::Quiet);

  EXPECT_EQ(docs::futureDateQuestion(u"2025-03-09"_s, kToday),
            u"您选择的日期：2025-03-09，\r\n\r\n大于计算机的当前日期：2025-03-04，\r\n\r\n确认继续吗？"_s);
}

// The request starts with every field wrong, and each step mends just the one complained of, so
// the next message shows which check follows. Changing the order of the checks breaks this test
// even if each check still works.
TEST_F(ReceiptServiceTest, SaveRefusalsComeInOrderAndWriteNothing) {
  docs::EntryState entry(rules.kind());
  entry.reset(kToday);
  docs::SaveRequest r = request(50, 20);
  // Blanks alone count as no supplier.
  r.partyText = u"  "_s;
  r.handlerSn.clear();
  r.warehouseSn.clear();
  r.values[purchasing::kPaid] = -1;
  EXPECT_EQ(service.saveRefusal(entry, r), u"单据中没有业务发生，不能保存！"_s);
  addLine(entry, u"G"_s, 10, 5);
  EXPECT_EQ(service.saveRefusal(entry, r), u"请选择供货商！"_s);
  r.partyText = u"S"_s;
  EXPECT_EQ(service.saveRefusal(entry, r), u"请选择经办人！"_s);
  r.handlerSn = u"100001"_s;
  EXPECT_EQ(service.saveRefusal(entry, r), u"请选择仓库！"_s);
  r.warehouseSn = u"100001"_s;
  EXPECT_EQ(service.saveRefusal(entry, r), rules.kind().messages.negativePaid);
  // Paying nothing is allowed; a negative payment is not.
  r.values[purchasing::kPaid] = 0;
  EXPECT_EQ(service.saveRefusal(entry, r), QString());
  // saveRefusal only checks, so even the request that passes leaves no header behind.
  EXPECT_EQ(count(u"jxc_jhd"_s), 0);
}

// One receipt of 10 G at 5 is followed through every table the audit touches: due 50, paid 20, so
// 30 stays owed.
TEST_F(ReceiptServiceTest, SaveWithAuditPostsStockLedgerMoneyAndLogsTheAudit) {
  docs::EntryState entry(rules.kind());
  entry.reset(kToday);
  addLine(entry, u"G"_s, 10, 5);
  EXPECT_EQ(service.saveQuestion(),
            u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“进退货查询”功能中取消审核！"_s);
  const docs::SaveOutcome saved = service.save(entry, request(50, 20));
  ASSERT_TRUE(saved.audited);
  const QVariantMap no{{u"n"_s, saved.docNo}};
  EXPECT_EQ(value(u"select j_status || '|' || j_checker || '|' || j_chkrq from jxc_jhd where j_sn = :n"_s, no),
            u"1|admin|2025-03-04"_s);
  EXPECT_EQ(number(u"select kc_sl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s), 10);
  EXPECT_EQ(number(u"select kc_zsl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s), 10);
  EXPECT_EQ(number(u"select kc_cbj from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s), 5);
  EXPECT_EQ(number(u"select g_kc from jxc_goods where g_sn = 'G'"_s), 10);
  EXPECT_EQ(
      tableText(u"select count(*), sum(gl_sl) from jxc_goodslist where gl_djh = :n and gl_flag = 'cj'"_s, no, u"|"_s),
      u"1|10"_s);
  // Money paid out is booked as a negative amount, hence -20 for the 20 paid.
  EXPECT_EQ(number(u"select xj_je from jxc_xjyh where gl_djh = :n and xj_dlx = '采购进货'"_s, no), -20);
  EXPECT_EQ(tableText(u"select k_djlx, k_yfje, k_sfje from jxc_ysyfk where gl_djh = :n order by id"_s, no, u"|"_s),
            u"CJ|50|20"_s);
  // The supplier's balance rises by due less paid, 50 - 20 = 30.
  EXPECT_EQ(number(u"select ghs_lwje from jxc_ghsxx where ghs_sn = '100001'"_s), 30);
  EXPECT_EQ(lastLog(), u"审核采购进货单"_s + saved.docNo + u"，共1种商品"_s);
}

TEST_F(ReceiptServiceTest, SaveWithoutAuditLeavesItPendingUntilAudited) {
  // With csShdj at "0" a save stops at the pending state; this also changes the question put to
  // the operator and the log text.
  csShdj = u"0"_s;
  docs::EntryState entry(rules.kind());
  entry.reset(kToday);
  addLine(entry, u"G"_s, 10, 5);
  EXPECT_EQ(service.saveQuestion(), rules.kind().messages.savePending);
  const docs::SaveOutcome saved = service.save(entry, request(50, 20));
  EXPECT_FALSE(saved.audited);
  EXPECT_EQ(lastLog(), u"增加未审核进货单CJ25030410001，共1种商品"_s);
  EXPECT_EQ(value(u"select j_status from jxc_jhd"_s), u"0"_s);
  // A pending receipt must not touch stock, so the goods ledger stays empty until the audit.
  EXPECT_EQ(count(u"jxc_goodslist"_s), 0);

  EXPECT_TRUE(service.audit(saved.docNo));
  EXPECT_EQ(value(u"select j_status from jxc_jhd"_s), u"1"_s);
  EXPECT_EQ(number(u"select g_kc from jxc_goods where g_sn = 'G'"_s), 10);
  // The second audit returns false and the stock stays at 10; posting again would have made it 20.
  EXPECT_FALSE(service.audit(saved.docNo));  // never posted twice
  EXPECT_EQ(number(u"select g_kc from jxc_goods where g_sn = 'G'"_s), 10);
}

TEST_F(ReceiptServiceTest, PaymentBelowDueIsBookedAsDiscount) {
  // On the price-difference goods: a line of paid − due, the discount stored by the audit.
  docs::EntryState entry(rules.kind());
  entry.reset(kToday);
  addLine(entry, u"G"_s, 20, 5);
  // Mode 0 with 95 paid of 100 leaves 5 to be booked as a discount.
  const docs::SaveOutcome onGoods = service.save(entry, request(100, 95, 0));
  const QVariantMap a{{u"n"_s, onGoods.docNo}};
  // The difference becomes a line of its own on the goods 00000000 with 95 - 100 = -5, while the
  // header keeps the same 5 as a positive discount.
  EXPECT_EQ(number(u"select jh_zje from jxc_jhsp where j_sn = :n and g_sn = '00000000'"_s, a), -5);
  EXPECT_EQ(number(u"select j_yhje from jxc_jhd where j_sn = :n"_s, a), 5);

  // Spread over the lines: both lines lowered, due = paid, no discount left.
  csXsjgts = u"0"_s;
  entry.reset(kToday);
  addLine(entry, u"G"_s, 10, 5);
  addLine(entry, u"H"_s, 10, 5);
  const docs::SaveOutcome spread = service.save(entry, request(100, 95, 0));
  const QVariantMap b{{u"n"_s, spread.docNo}};
  // Each line of 50 bears half of the 5, giving 47.5, and its unit price follows as 47.5 / 10 =
  // 4.75.
  EXPECT_EQ(tableText(u"select jh_zje, jh_dj from jxc_jhsp where j_sn = :n order by id"_s, b, u"@"_s),
            u"47.5@4.75,47.5@4.75"_s);
  EXPECT_EQ(tableText(u"select j_yfje, j_sfje, j_yhje from jxc_jhd where j_sn = :n order by id"_s, b, u"|"_s),
            u"95|95|0"_s);
}

TEST_F(ReceiptServiceTest, AFailedPostingLeavesNoHeaderNoLineChangeAndNoLedgerRow) {
  docs::EntryState entry(rules.kind());
  entry.reset(kToday);
  addLine(entry, u"G"_s, 10, 5);
  // Taken after the line is entered and before the save: the entered line must survive the failure
  // with its number and id2 unchanged, so the operator can try again.
  const QString linesBefore = tableText(u"select id, j_sn, id2, jh_sl from jxc_jhsp order by id"_s, {}, u"/"_s);
  // The exception has to leave save as it is, and whatever save had written by then must be rolled
  // back with it.
  postingCommitHook = [](const QString&) { throw std::runtime_error("disk full"); };
  EXPECT_THROW(service.save(entry, request(50, 20)), std::runtime_error);
  EXPECT_EQ(count(u"jxc_jhd"_s), 0);
  EXPECT_EQ(tableText(u"select id, j_sn, id2, jh_sl from jxc_jhsp order by id"_s, {}, u"/"_s), linesBefore);
  EXPECT_EQ(count(u"jxc_goodslist"_s), 0);
  // The cash table may hold rows of other origin, so the total is compared with the rows whose
  // number does not start with CJ; the two agree only if the failed receipt left none.
  EXPECT_EQ(count(u"jxc_xjyh"_s), number(u"select count(*) from jxc_xjyh where gl_djh not like 'CJ%'"_s));
  EXPECT_EQ(number(u"select count(*) from jxc_ysyfk where gl_djh like 'CJ%'"_s), 0);
}

TEST_F(ReceiptServiceTest, AuditGivesEachOperatorOfASharedNumberTheirOwnDocument) {
  // Two pending headers under one number, as an older program saved them: each with its
  // operator's lines.
  csShdj = u"0"_s;
  const QString shared = u"CJ25030410001"_s;
  for (const QString& op : {u"admin"_s, u"clerk"_s}) {
    as(op);
    docs::EntryState e(rules.kind());
    e.reset(kToday);
    addLine(e, op == u"admin" ? u"G"_s : u"H"_s, op == u"admin" ? 4 : 6, 5);
  }
  // The headers are inserted by hand because save would give the first operator another number
  // while the other's lines hold this one.
  for (const QString& op : {u"admin"_s, u"clerk"_s})
    execSql(
        u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, u_sn, j_yfje, j_sfje, j_jsfs, j_kmmc, j_status, a_name) "
        "values (:n, '100001', '100001', :d, '100001', 20, 20, 1, '现金', 0, :op)"_s,
        {{u"n"_s, shared}, {u"d"_s, kToday}, {u"op"_s, op}});
  as(u"admin"_s);
  ASSERT_TRUE(service.audit(shared));

  EXPECT_EQ(
      rowsText(u"select j_status, a_name from jxc_jhd where j_sn = :n order by id"_s, {{u"n"_s, shared}}, u"%1%2"_s),
      u"1admin"_s);
  EXPECT_EQ(linesOf(shared), u"admin:Gx4"_s);
  const QString moved = value(u"select j_sn from jxc_jhd where a_name = 'clerk'"_s);
  // The clerk's header and line move together to the next free number, so the audited receipt
  // keeps nothing but the admin's goods.
  EXPECT_EQ(moved, u"CJ25030410002"_s);
  EXPECT_EQ(value(u"select j_status from jxc_jhd where j_sn = :n"_s, {{u"n"_s, moved}}), u"0"_s);
  EXPECT_EQ(linesOf(moved), u"clerk:Hx6"_s);
  // The clerk's receipt is still pending, so H has no stock; ifnull turns the empty sum into 0.
  EXPECT_EQ(number(u"select ifnull(sum(kc_sl), 0) from jxc_kcsp where g_sn = 'H'"_s), 0);

  // Auditing the number again removes only a pending double of the audited header.
  execSql(u"insert into jxc_jhd (j_sn, j_jhrq, j_status, a_name) values (:n, :d, 0, 'admin')"_s,
          {{u"n"_s, shared}, {u"d"_s, kToday}});
  // False, because nothing was posted: the number is already audited. The inserted double is gone
  // afterwards, and the audited header and its line remain.
  EXPECT_FALSE(service.audit(shared));
  EXPECT_EQ(value(u"select count(*) from jxc_jhd where j_sn = :n"_s, {{u"n"_s, shared}}), u"1"_s);
  EXPECT_EQ(linesOf(shared), u"admin:Gx4"_s);
}

// Two pending receipts are saved, 1 G and 2 H, then 3 G, each worth 15. The first is moved to
// another date and deleted as a whole; the second disappears by losing its only line.
TEST_F(ReceiptServiceTest, PendingReceiptsChangeDateLoseLinesAndGoWhole) {
  csShdj = u"0"_s;
  docs::EntryState entry(rules.kind());
  entry.reset(kToday);
  addLine(entry, u"G"_s, 1, 5);
  addLine(entry, u"H"_s, 2, 5);
  const QString first = service.save(entry, request(15, 15)).docNo;
  entry.reset(kToday);
  addLine(entry, u"G"_s, 3, 5);
  const QString second = service.save(entry, request(15, 15)).docNo;

  // A new date whose proposed number holds lines already takes the line table's next one.
  as(u"clerk"_s);
  docs::EntryState clerk(rules.kind());
  clerk.reset(u"2025-03-01"_s);
  addLine(clerk, u"H"_s, 1, 5);
  as(u"admin"_s);
  // The caller proposes a number, but the one returned is the one that counts: the clerk's unsaved
  // line holds 0001, so the receipt lands on 0002 and later calls must use that.
  const QString moved = service.changeDate(first, u"CJ25030110001"_s, u"2025-03-01"_s);
  EXPECT_EQ(moved, u"CJ25030110002"_s);
  EXPECT_EQ(value(u"select j_jhrq from jxc_jhd where j_sn = :n"_s, {{u"n"_s, moved}}), u"2025-03-01"_s);
  EXPECT_EQ(linesOf(moved), u"admin:Gx1,admin:Hx2"_s);
  EXPECT_EQ(linesOf(u"CJ25030110001"_s), u"clerk:Hx1"_s);

  // The header goes with the last line; a deleted document takes its lines and is logged.
  const qint64 line = value(u"select id from jxc_jhsp where j_sn = :n"_s, {{u"n"_s, second}}).toLongLong();
  EXPECT_TRUE(service.removePendingLine(second, line));
  EXPECT_TRUE(value(u"select 1 from jxc_jhd where j_sn = :n"_s, {{u"n"_s, second}}).isEmpty());
  service.removePending(moved);
  EXPECT_EQ(count(u"jxc_jhd"_s), 0);
  EXPECT_EQ(linesOf(moved), QString());
  EXPECT_EQ(lastLog(), u"删除采购进货单："_s + moved);
}

TEST_F(ReceiptServiceTest, LineAmountsWithRoundedTotalsAreStoredAsComputed) {
  csZjews = u"1"_s;
  csJews = u"2"_s;
  const docs::LineAmounts a = docs::lineAmounts(2.90, 3, 1, 15);
  docs::EntryState entry(rules.kind());
  entry.reset(kToday);
  entry.appendLine({{u"g_sn"_s, u"G"_s},
                    {u"jh_dj"_s, 2.90},
                    {u"jh_sl"_s, 3},
                    {u"jh_dzl"_s, 1},
                    {u"jh_tax"_s, 15},
                    {u"jh_je"_s, a.amount},
                    {u"jh_taxdj"_s, a.taxPrice},
                    {u"jh_taxje"_s, a.tax},
                    {u"jh_zje"_s, a.total}});
  // The text read back drops trailing zeros, so 8.70 appears as 8.7.
  EXPECT_EQ(tableText(u"select jh_zje, jh_taxdj, jh_je, jh_taxje from jxc_jhsp order by id"_s, {}, u"|"_s),
            u"10.01|3.34|8.7|1.32"_s);
  EXPECT_DOUBLE_EQ(a.total, 10.01);
  EXPECT_DOUBLE_EQ(a.taxPrice, 3.34);
  EXPECT_DOUBLE_EQ(a.amount, 8.70);
  EXPECT_DOUBLE_EQ(a.tax, 1.32);
}

}  // namespace
