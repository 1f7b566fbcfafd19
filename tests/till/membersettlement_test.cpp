// The member's settlement of a till sale: a sale paid partly by stored value at the till, its
// points, consumption, stored value and level worked out by hand; failures inside the save
// that leave the member as he was; and the settlement's rules on stored documents, returns
// included.
#include <QDoubleSpinBox>
#include <QLabel>

#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/sysparams.h"
#include "tests/support/tabletext.h"
#include "tests/till/memberfixture.h"
#include "till/membersettlement.h"
#include "till/posxsfk.h"

using namespace Qt::StringLiterals;

namespace {

// Checks what a sale or return does to a member's row from two sides. The first fixture works a
// real till sale through the payment dialog, so the settlement runs inside the save along with
// everything else the save writes. The second stores a document by hand, sets the rule globals and
// calls the settlement routine directly, so each rule can be varied alone. Both sides compare the
// member's row, joined in the column order of kSettled, with amounts worked out by hand. Cases
// share one member number and, in the second fixture, one document number, so each must clear what
// the one before it left.
const QString kMember = u"100002"_s;
const QString kSettled = u"hy_jf, hy_zjf, hl_sn, hy_zje, hy_cs, hy_zhje, hy_ye"_s;

// A member of 初级会员 with 95 points (995 in all) and 30 on his card, who has spent 107 and
// carries 7 towards the next point; his scheme credits 5 for every 100 spent. Points: one for
// every 10 spent, the carried amount counted, special-price goods earn none.
class TillSaleSettlementTest : public TillMemberTest {
 protected:
  void SetUp() override {
    TillMemberTest::SetUp();
    execSql(u"update jxc_jfsz set jf_jfgz = 1, jf_mfje = 10, jf_yelj = 1"_s);
    setParam(u"cs_tjcyjf"_s, 0);
    execSql(
        u"insert into jxc_hyyh (hh_sn, hh_name, hh_zl, hh_yh1, hh_yh2, hh_yh3) values ('100002', '消费返现', 1, 1, "
        "100, 5)"_s);
    addGoods(u"10000003"_s, u"礼盒"_s, u"6900000000015"_s, 100);
    addGoods(u"10000004"_s, u"特价茶"_s, u"6900000000022"_s, 20);
    execSql(u"update jxc_goods set g_tjsp = 1 where g_sn = '10000004'"_s);
    addMember();
  }
  static void addMember() {
    // Deleting first lets the failure test call this again for each case: SetUp has already
    // inserted the row, and a settled case leaves it changed.
    execSql(u"delete from jxc_hyxx where hy_sn = :m"_s, {{u"m"_s, kMember}});
    addTillMember({.sn = kMember,
                   .cardNo = u"8001"_s,
                   .name = u"张三"_s,
                   .password = u"pw1"_s,
                   .level = u"100002"_s,
                   .scheme = u"100002"_s,
                   .points = 95,
                   .totalPoints = 995,
                   .stored = 30,
                   .consumption = 107,
                   .carried = 7,
                   .purchases = 3,
                   .autoLevel = true});
  }
  void TearDown() override {
    // The hook is global, so one left set by a test that stopped early would make later saves fail
    // too.
    postingCommitHook = nullptr;
    TillMemberTest::TearDown();
  }
  // 礼盒 and 特价茶 for the member; the payment dialog's body after the card's shortfall is
  // confirmed.
  void sellToMember(std::function<void(TF_Posxs_Fk&)> body) {
    runTill([&](TF_PosMainForm& till) {
      scan(till, u"6900000000015"_s);
      scan(till, u"6900000000022"_s);
      attach(till, u"8001"_s, u"pw1"_s);
      // The handler has to be queued before F5, because the dialog opens and is worked while that
      // key press is handled. Of the 120 due, the card's whole 30 is proposed as stored value and
      // the other 90 as cash.
      drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
        EXPECT_EQ(fk.zhje->text(), u"30.00"_s);
        EXPECT_EQ(fk.tczk->value(), 30);
        EXPECT_EQ(fk.tfkje->value(), 90);
        body(fk);
      });
      press(till, Qt::Key_F5);
      // Holds only if the body ends with a completed sale; a body that cancelled the payment would
      // keep the sale and its member.
      EXPECT_TRUE(till.hy_bh->text().isEmpty()) << "the next sale starts without the member";
    });
  }
  // Queues one yes. The question comes up while F5 is handled in the payment dialog, so this is
  // called before the key press, and again before a second attempt.
  void confirmShortfall() { prompts.answer(u"该会员卡余额不足"_s, true); }
};

// Due 120, of which the special-price 20 earns nothing: base 100 + 7 carried = 107, so 10
// points (105 now, 1005 in all: 金卡), 5 credited by the scheme (⌊107 ÷ 100⌋ × 5), 30 taken
// from the card, 227 spent, which carries 7 again.
const QString kAfterTheSale = u"105|1005|100003|227|4|5|7"_s;

TEST_F(TillSaleSettlementTest, SalePaidPartlyByStoredValueSettlesPointsConsumptionStoredValueAndLevel) {
  sellToMember([&](TF_Posxs_Fk& fk) {
    confirmShortfall();
    FormDriver::press(fk, Qt::Key_F5);
    EXPECT_FALSE(fk.isVisible());
  });
  EXPECT_EQ(memberRow(kMember, kSettled), kAfterTheSale);
  // pos_zjf takes the member's current points after the sale, 105, and not the 1005 he has
  // gathered in all. Stored value 30 and cash 90 make up the 120 due.
  EXPECT_EQ(tableText(u"select pos_bcjf, pos_zjf, pos_jfye, pos_czk, pos_xj, hy_sn from jxc_posxsd"_s, {}, u"|"_s),
            u"10|105|5|30|90|"_s + kMember);
  // The retail sale made from the till's sale must name the member as well.
  EXPECT_EQ(value(u"select hy_sn from jxc_lsxsd"_s), kMember);
}

// Whatever fails inside the save, the member stays as he was; paid again, he is settled once.
TEST_F(TillSaleSettlementTest, FailuresInTheSaveLeaveTheMemberAsHeWas) {
  struct Case {
    const char* what;
    // Both run while the payment dialog is open: breakIt after the card's 30 has been filled in,
    // mendIt between the refused save and the repeated one.
    std::function<void()> breakIt, mendIt;
    QString message;
  };
  const QList<Case> cases{
      {"the posting fails", [] { postingCommitHook = [](const QString&) { throw std::runtime_error("Disk Full"); }; },
       [] { postingCommitHook = nullptr; }, u"disk full"_s},
      {"the card was spent at another till meanwhile",
       [] {
         execSql(u"update jxc_hyxx set hy_zhje = 10 where hy_sn = :m"_s, {{u"m"_s, kMember}});
       },
       [] {
         // The card must be back at 30, or the repeated payment would not end at the 5 in
         // kAfterTheSale (30 - 30 + 5 credited).
         execSql(u"update jxc_hyxx set hy_zhje = 30 where hy_sn = :m"_s, {{u"m"_s, kMember}});
       },
       u"该会员卡余额不足，当前余额：10元，不能保存！"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    addMember();
    sellToMember([&](TF_Posxs_Fk& fk) {
      c.breakIt();
      // Taken after breakIt, so that in the second case the 10 left on the card counts as the
      // state to be kept. Taken earlier, the comparison would fail on the test's own change.
      const QString before = memberRow(kMember, kSettled);
      confirmShortfall();
      prompts.expectMessage(c.message);
      FormDriver::press(fk, Qt::Key_F5);
      prompts.verifyDone();
      EXPECT_TRUE(fk.isVisible());
      EXPECT_EQ(memberRow(kMember, kSettled), before);
      // The member's row alone would not show a half-written save; the till's sale has to be gone
      // too.
      EXPECT_EQ(value(u"select count(*) from jxc_posxsd"_s), u"0"_s);
      c.mendIt();
      confirmShortfall();
      FormDriver::press(fk, Qt::Key_F5);
      EXPECT_FALSE(fk.isVisible());
    });
    EXPECT_EQ(memberRow(kMember, kSettled), kAfterTheSale);
    // The next case expects an empty table after its refused save, so the sale completed here must
    // go.
    execSql(u"delete from jxc_posxsd"_s);
  }
}

// The points rules as the settlement reads them; the defaults earn a point for every 10 spent,
// special-price goods included, with no carry-over, birthday, period or scheme.
struct PointsRules {
  // Kept as text because the globals they are copied into are strings. srjflx at 0 does not turn
  // the birthday off: the case with birthday and period leaves it at 0 and still expects the
  // double on the day itself. At 1, srjfts gives the number of days ahead that count.
  QString mfje = u"10"_s, jfgz = u"1"_s, yelj = u"False"_s, tjcyjf = u"True"_s;
  QString srjflx = u"0"_s, srjfbs = u"0"_s, srjfts = u"0"_s, dbjf = u"0"_s, dbrq1, dbrq2;
};

// A document of the member's, as the till stored it, settled by the routine alone.
struct StoredDocument {
  till::SettledDocument kind = till::SettledDocument::Sale;
  // stored is the part of due paid from the card, not an extra amount. A return carries its due
  // and its line amounts as negatives.
  double due = 100, stored = 0;
  QString date = u"2019-03-10"_s;
  QList<QPair<QString, double>> lines{{u"10000001"_s, 100}};  // goods, amount
};

// Runs the settlement without the till's windows. SetUp fixes the level bounds at 1 to 999 and
// 1000 to 4999, so the level cases turn on exactly 1000 points, and adds a scheme crediting 5 per
// 100 as well as a special-price article. The rule globals outlive a test, so they are copied
// before any case changes them and put back afterwards.
class SettlementRulesTest : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    for (const QString* g : globals()) saved_ << *g;
    addGoods(u"10000009"_s, u"特价糖"_s, u"6900000000099"_s, 40);
    execSql(u"update jxc_goods set g_tjsp = 1 where g_sn = '10000009'"_s);
    execSql(u"update jxc_hyfl set hl_jfxx = 1, hl_jfsx = 999 where hl_sn = '100002'"_s);
    execSql(
        u"insert into jxc_hyfl (hl_sn, hl_name, hl_zk, hl_jfxx, hl_jfsx) values ('100003', '金卡', 1, 1000, 4999)"_s);
    execSql(
        u"insert into jxc_hyyh (hh_sn, hh_name, hh_zl, hh_yh1, hh_yh2, hh_yh3) values ('100002', '返现', 1, 1, 100, "
        "5)"_s);
  }
  void TearDown() override {
    const QList<QString*> g = globals();
    for (qsizetype i = 0; i < g.size(); ++i) *g[i] = saved_[i];
    TillTest::TearDown();
  }
  // The order here is shared with the values list in apply and with saved_, which are matched by
  // position. A rule added to one list only, or at another place, would set the wrong global
  // without a compile error.
  static QList<QString*> globals() {
    return {&jfMfje, &jfJfgz, &jfYelj, &csTjcyjf, &jfSrjflx, &jfSrjfbs, &jfSrjfts, &jfDbjf, &jfDbrq1, &jfDbrq2};
  }
  static void apply(const PointsRules& r) {
    const QList<QString> values{r.mfje,   r.jfgz,   r.yelj, r.tjcyjf, r.srjflx,
                                r.srjfbs, r.srjfts, r.dbjf, r.dbrq1,  r.dbrq2};
    const QList<QString*> g = globals();
    for (qsizetype i = 0; i < g.size(); ++i) *g[i] = values[i];
  }
  // Replaces the previous document, since every case uses the same number. The three result
  // columns start at 0, so a case expecting 0|0|0 shows that the settlement wrote no points,
  // balance or credit there. The due is stored both as the amount payable and as the amount
  // received.
  static void store(const StoredDocument& d) {
    execSql(u"delete from jxc_posxsd"_s);
    execSql(u"delete from jxc_posxssp"_s);
    execSql(
        u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, pos_yfje, pos_sfje, pos_czk, pos_bcjf, pos_zjf, pos_jfye) "
        "values ('XS19031010001', :m, :rq, :a, :a, :s, 0, 0, 0)"_s,
        {{u"m"_s, kMember}, {u"rq"_s, d.date + u" 10:00:00"_s}, {u"a"_s, d.due}, {u"s"_s, d.stored}});
    for (const auto& [goods, amount] : d.lines)
      execSql(u"insert into jxc_posxssp (gl_djh, g_sn, pos_zje, t_zp) values ('XS19031010001', :g, :z, '')"_s,
              {{u"g"_s, goods}, {u"z"_s, amount}});
  }

 private:
  QList<QString> saved_;
};

// The member: 50 points of 初级会员 (1 to 999), 100 on his card, 1003 spent in 5 purchases.
TEST_F(SettlementRulesTest, PointsConsumptionStoredValueAndLevelByTheRules) {
  using Kind = till::SettledDocument;
  struct Case {
    const char* what;
    PointsRules rules;
    StoredDocument doc;
    TillMember member;  // changes to the member above
    QString settled;    // hy_jf|hy_zjf|hl_sn|hy_zje|hy_cs|hy_zhje|hy_ye
    QString document;   // pos_bcjf|pos_zjf|pos_jfye
  };
  auto rules = [](auto change) {
    PointsRules r;
    change(r);
    return r;
  };
  auto sale = [](auto change) {
    StoredDocument d;
    change(d);
    return d;
  };
  const PointsRules plain;
  // With the sale on 2019-03-10 and a birthday on 03-12, the 10 points of 100 become 20. A sale on
  // 2019-12-31 with a birthday on 01-02 stays at 10: the birthday is placed in 2019, although the
  // next one is only two days off.
  const PointsRules birthdayTwoDaysOn = rules([](PointsRules& r) {
    r.srjflx = u"1"_s;
    r.srjfts = u"2"_s;
    r.srjfbs = u"2"_s;
  });
  // Both end dates are set around the default sale date, 2019-03-10, so 100 earns 10 × 3 = 30.
  const PointsRules marchTimesThree = rules([](PointsRules& r) {
    r.dbjf = u"3"_s;
    r.dbrq1 = u"2019-03-01"_s;
    r.dbrq2 = u"2019-03-31"_s;
  });
  const StoredDocument hundred;
  const TillMember member{.birthday = {}};
  auto with = [&](auto change) {
    TillMember m = member;
    change(m);
    return m;
  };
  // Equal to the starting row, so a case expecting it also requires that the purchase count stays
  // at 5 and the consumption at 1003.
  const QString untouched = u"50|50|100002|1003|5|100|0"_s;
  // In the first case 95 + 7 = 102 earns 10, yet 8 is carried afterwards: the remainder of the new
  // consumption, 1098, by 10, not the 2 left over from 102. With carry-over off, the stored 7 is
  // neither used nor changed.
  const QList<Case> cases{
      {"carry-over on: 95 and 7 carried earn 10", rules([](PointsRules& r) { r.yelj = u"True"_s; }),
       sale([](StoredDocument& d) { d.due = 95; }), with([](TillMember& m) { m.carried = 7; }),
       u"60|60|100002|1098|6|100|8"_s, u"10|60|0"_s},
      {"carry-over off: 95 earns 9", plain, sale([](StoredDocument& d) { d.due = 95; }),
       with([](TillMember& m) { m.carried = 7; }), u"59|59|100002|1098|6|100|7"_s, u"9|59|0"_s},
      {"points earned at top-up: the stored value earns none", rules([](PointsRules& r) { r.jfgz = u"0"_s; }),
       sale([](StoredDocument& d) { d.stored = 30; }), member, u"57|57|100002|1103|6|70|0"_s, u"7|57|0"_s},
      {"a return of 95 takes back 10, rounded", plain, sale([](StoredDocument& d) {
         // 9.5 points become 10 on a return, while a sale of 95 earns only 9. The return also
         // lowers the consumption to 908 and the purchases to 4.
         d.kind = Kind::Return;
         d.due = -95;
         d.lines = {{u"10000001"_s, -95}};
       }),
       member, u"40|40|100002|908|4|100|0"_s, u"-10|40|0"_s},
      {"special-price goods only, part on the card: the card's part counted",
       rules([](PointsRules& r) { r.tjcyjf = u"False"_s; }), sale([](StoredDocument& d) {
         // Only the 20 from the card enters the consumption (1003 + 20 = 1023), though the sale is
         // of 100. The purchase is counted, but the document's result columns stay at 0.
         d.stored = 20;
         d.lines = {{u"10000009"_s, 100}};
       }),
       member, u"50|50|100002|1023|6|80|0"_s, u"0|0|0"_s},
      {"special-price goods only, in cash: nothing", rules([](PointsRules& r) { r.tjcyjf = u"False"_s; }),
       sale([](StoredDocument& d) {
         d.lines = {{u"10000009"_s, 100}};
       }),
       member, untouched, u"0|0|0"_s},
      {"a gift of normal goods earns the special-price goods nothing",
       rules([](PointsRules& r) { r.tjcyjf = u"False"_s; }), sale([](StoredDocument& d) {
         // The normal article has amount 0, so its mere presence must not make this a mixed sale
         // that counts towards consumption and purchases.
         d.lines = {{u"10000001"_s, 0}, {u"10000009"_s, 100}};
       }),
       member, untouched, u"0|0|0"_s},
      {"the special-price 40 of 100 earns nothing", rules([](PointsRules& r) { r.tjcyjf = u"False"_s; }),
       sale([](StoredDocument& d) {
         // Points come from the normal 60 alone, giving 6, but the consumption still grows by the
         // full 100.
         d.lines = {{u"10000001"_s, 60}, {u"10000009"_s, 40}};
       }),
       member, u"56|56|100002|1103|6|100|0"_s, u"6|56|0"_s},
      {"birthday two days on doubles", birthdayTwoDaysOn, hundred,
       with([](TillMember& m) { m.birthday = u"1985-03-12"_s; }), u"70|70|100002|1103|6|100|0"_s, u"20|70|0"_s},
      {"this year's birthday is in the sale's year", birthdayTwoDaysOn,
       sale([](StoredDocument& d) { d.date = u"2019-12-31"_s; }),
       with([](TillMember& m) { m.birthday = u"1985-01-02"_s; }), u"60|60|100002|1103|6|100|0"_s, u"10|60|0"_s},
      {"no birthday on file is none, at the new year too", birthdayTwoDaysOn,
       sale([](StoredDocument& d) { d.date = u"2019-01-01"_s; }), member, u"60|60|100002|1103|6|100|0"_s, u"10|60|0"_s},
      {"birthday and period: the birthday's multiple only", rules([&](PointsRules& r) {
         // Copies the whole March set first, so the birthday's multiple must be set after it. The
         // result is 10 × 2 = 20, neither × 3 nor × 6.
         r = marchTimesThree;
         r.srjfbs = u"2"_s;
       }),
       hundred, with([](TillMember& m) { m.birthday = u"1985-03-10"_s; }), u"70|70|100002|1103|6|100|0"_s,
       u"20|70|0"_s},
      {"the period's multiple", marchTimesThree, hundred, member, u"80|80|100002|1103|6|100|0"_s, u"30|80|0"_s},
      {"consumption-to-cash: 250 credits 10", plain, sale([](StoredDocument& d) { d.due = 250; }),
       with([](TillMember& m) { m.scheme = u"100002"_s; }), u"75|75|100002|1253|6|110|0"_s, u"25|75|10"_s},
      {"no amount per point: no points, the credit on the amount as it is", rules([](PointsRules& r) {
         // A zero here must not be divided by. The credit is ⌊299.9 ÷ 100⌋ × 5 = 10; counting the
         // carried 3 would make 302.9 and credit 15. The carried amount itself stays at 3 even
         // with carry-over on.
         r.mfje = u"0"_s;
         r.yelj = u"True"_s;
       }),
       sale([](StoredDocument& d) { d.due = 299.9; }), with([](TillMember& m) {
         m.scheme = u"100002"_s;
         m.carried = 3;
       }),
       u"50|50|100002|1302.9|6|110|3"_s, u"0|50|10"_s},
      {"automatic level at 1000 points", plain, hundred, with([](TillMember& m) {
         // 990 + 10 reaches 1000, the lower bound of the next level. The total decides, since the
         // current points are only 60.
         m.totalPoints = 990;
         m.autoLevel = true;
       }),
       u"60|1000|100003|1103|6|100|0"_s, u"10|60|0"_s},
      {"without automatic level the level stays", plain, hundred, with([](TillMember& m) { m.totalPoints = 990; }),
       u"60|1000|100002|1103|6|100|0"_s, u"10|60|0"_s},
      {"an amount per point below 1 carries nothing", rules([](PointsRules& r) {
         // 10 at 0.5 per point earns 20, and the 0.3 carried before is left as it was.
         r.mfje = u"0.5"_s;
         r.yelj = u"True"_s;
       }),
       sale([](StoredDocument& d) { d.due = 10; }), with([](TillMember& m) { m.carried = 0.3; }),
       u"70|70|100002|1013|6|100|0.3"_s, u"20|70|0"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TillMember m = c.member;
    m.sn = kMember;
    m.cardNo = u"8001"_s;
    m.name = u"张三"_s;
    m.level = u"100002"_s;
    // Zero stands for "not set by the case", so a case cannot ask for a member with no points: it
    // would get 50.
    if (m.points == 0) m.points = 50;
    if (m.totalPoints == 0) m.totalPoints = 50;
    // Set without a check, unlike the points, so a case that changes the card, the consumption or
    // the purchases in its own member has no effect.
    m.stored = 100;
    m.consumption = 1003;
    m.purchases = 5;
    execSql(u"delete from jxc_hyxx where hy_sn = :m"_s, {{u"m"_s, kMember}});
    addTillMember(m);
    // The rules must be in the globals and the document in its tables before the settlement is
    // called, as it is given only the number, the member and the kind.
    apply(c.rules);
    store(c.doc);
    till::settleMemberPos(u"XS19031010001"_s, kMember, c.doc.kind);
    EXPECT_EQ(memberRow(kMember, kSettled), c.settled);
    EXPECT_EQ(tableText(u"select pos_bcjf, pos_zjf, pos_jfye from jxc_posxsd"_s, {}, u"|"_s), c.document);
  }
}

// Sales paid from the card in tenths leave on it exactly what is left and add to the
// consumption exactly what was spent, whether the sales earn points or not.
TEST_F(SettlementRulesTest, TheCardAndTheConsumptionKeepTheMoneyDecimals) {
  // Read as a number and compared exactly, so that a residue too small to show in formatted text
  // still fails the test.
  const auto stored = [](const char* column) {
    return posting::num(posting::value(u"select %1 from jxc_hyxx where hy_sn = :m"_s.arg(QString::fromLatin1(column)),
                                       {{u"m"_s, kMember}}));
  };
  // The second round, with no amount per point, earns no points; the money must come out exact
  // there too.
  for (const QString& perPoint : {u"10"_s, u"0"_s}) {
    SCOPED_TRACE(perPoint.toStdString());
    PointsRules r;
    r.mfje = perPoint;
    apply(r);
    execSql(u"delete from jxc_hyxx where hy_sn = :m"_s, {{u"m"_s, kMember}});
    addTillMember({.sn = kMember, .cardNo = u"8001"_s, .name = u"张三"_s, .stored = 0.3, .consumption = 0.7});
    // In plain binary arithmetic 0.3 - 0.1 - 0.2 leaves about -2.8e-17 on the card, and 0.7 + 0.1
    // gives 0.7999999999999999. Two sales in a row let such a residue build up if the results are
    // not rounded.
    for (const double paid : {0.1, 0.2}) {
      StoredDocument d;
      d.due = paid;
      d.stored = paid;
      d.lines = {{u"10000001"_s, paid}};
      store(d);
      till::settleMemberPos(u"XS19031010001"_s, kMember, d.kind);
    }
    EXPECT_EQ(stored("hy_zhje"), 0.0);
    EXPECT_EQ(stored("hy_zje"), 1.0);
  }
}

}  // namespace
