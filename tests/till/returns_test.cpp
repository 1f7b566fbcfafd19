// Customer returns at the till as the cashier works them: "顾客退货(&X)" after the authorisation,
// the sale named by its number or picked, lines removed or lowered, the refund split in
// "退货金额" and the return saved in one transaction: the till's document with negative
// amounts, the audited customer return posted into stock, cash and the ledger, the member's
// points and scheme credit taken back, then the drawer and the receipt.
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "core/posting/postingerror.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "platform/ui/datagrid.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"
#include "tests/till/shiftfixture.h"
#include "till/posxsth.h"
#include "till/posxsthimport.h"
#include "till/posxsthje.h"
#include "till/tillreturn.h"
#include "till/workstation.h"

using namespace Qt::StringLiterals;

namespace {

const QString kReturningMember = u"100002"_s;
const QString kReturnedSale = u"XS26121610001"_s;
const QString kFirstReturn = u"XT26121610001"_s;
const QString kMemberAfterReturn = u"hy_jf, hy_zjf, hl_sn, hy_zje, hy_cs, hy_zhje"_s;

// The sale returned: three 礼盒 at 100 and one 矿泉水 at 12.5 sold to the member 张三 (card
// 8001), paid 312.5 in cash. One point for every 10 spent, his scheme credits 5 for every 100:
// the sale earned 31 points (50 before) and 15 on his card.
class TillReturnTest : public TillShiftTest {
 protected:
  void SetUp() override {
    TillShiftTest::SetUp();
    execSql(u"update jxc_jfsz set jf_jfgz = 1, jf_mfje = 10, jf_yelj = 0"_s);
    setParam(u"cs_tjcyjf"_s, 1);
    setParam(u"cs_possk"_s, 1);
    execSql(
        u"insert into jxc_hyyh (hh_sn, hh_name, hh_zl, hh_yh1, hh_yh2, hh_yh3) values ('100002', '消费返现', 1, 1, "
        "100, 5)"_s);
    addTillMember({.sn = kReturningMember,
                   .cardNo = u"8001"_s,
                   .name = u"张三"_s,
                   .password = u"pw1"_s,
                   .level = u"100002"_s,
                   .scheme = u"100002"_s,
                   .points = 50,
                   .totalPoints = 50});
    runTill([&](TF_PosMainForm& till) {
      for (int i = 0; i < 3; ++i) scan(till, kGiftBox);
      scan(till, u"6901234567892"_s);
      attach(till, u"8001"_s, u"pw1"_s);
      payInCash(till);
    });
    ASSERT_EQ(tableText(u"select pos_yfje from jxc_posxsd where gl_djh = :n"_s, {{u"n"_s, kReturnedSale}}), u"312.5"_s);
    ASSERT_EQ(memberRow(kReturningMember, kMemberAfterReturn), u"81|81|100002|312.5|1|15"_s);
  }

  // The sale's number typed (or scanned) into the sale number entry and Enter.
  static void loadSale(TF_Posxs_Th& screen, const QString& number) {
    FormDriver::focusOn(*screen.txsdh);
    FormDriver::type(screen, number);
    FormDriver::press(screen, Qt::Key_Return);
  }
  // The line of the goods made the current one with the arrow keys.
  static void moveToGoods(TF_Posxs_Th& screen, const QString& goods) {
    const int row = FormDriver::rowOf(*screen.cxGridView, u"g_sn"_s, goods);
    ASSERT_GE(row, 0) << goods.toStdString();
    FormDriver::moveToRow(*screen.cxGridView, row);
  }
  // F4, the new quantity typed over the old one, F7.
  static void lowerTo(TF_Posxs_Th& screen, const QString& quantity) {
    FormDriver::press(screen, Qt::Key_F4);
    ASSERT_TRUE(screen.RzPanel_Sl->isVisible());
    EXPECT_EQ(FormDriver::focused(screen), screen.txsl);
    FormDriver::type(screen, quantity);
    FormDriver::press(screen, Qt::Key_F7);
  }
  static QStringList returnLines(const QString& number = kFirstReturn) {
    return rowsOf(u"select g_sn, th_sl, th_zhje, th_zje, a_name from jxc_xsthsp where gl_djh = :n order by id"_s,
                  {{u"n"_s, number}});
  }
  static QString stockOf(const QString& goods) {
    return tableText(u"select kc_sl from jxc_kcsp where g_sn = :g and ck_sn = '100002'"_s, {{u"g"_s, goods}});
  }
  // What a return writes beyond its lines, as one text to compare before and after.
  static QString writtenByReturns() {
    return value(
        u"select (select count(*) from jxc_posxsd where gl_djh like 'XT%') || '|' || (select count(*) from "
        "jxc_posxssp where gl_djh like 'XT%') || '|' || (select count(*) from jxc_xsthd) || '|' || (select count(*) "
        "from jxc_goodslist where gl_flag = 'xt') || '|' || (select count(*) from jxc_xjyh where xj_dlx = '顾客退货') "
        "|| '|' || (select count(*) from jxc_ysyfk where k_djlx = 'XT')"_s);
  }
};

TEST(TillRefund, IsRaisedToTheTillsDecimals) {
  struct Case {
    double total;
    const char* decimals;
    double refund;
  };
  const Case cases[] = {{10.555, "2", 10.56}, {10.555, "1", 10.6},    {10.2, "0", 11},  {10, "0", 10},
                        {10.56, "2", 10.56},  {10.5555, "3", 10.556}, {12.3, "", 12.3}, {0, "2", 0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(till::refundOfTotal(c.total, QString::fromLatin1(c.decimals)), c.refund)
        << c.total << " at " << c.decimals;
}

// One line of the ticket taken back, one piece less than sold, refunded in cash with the
// receipt; the member attached to the open sale in the till stays attached.
TEST_F(TillReturnTest, LineOfTheTicketIsRefundedInCashAndPostedBack) {
  const QString drawer = programDir() + u"/drawer.bin"_s;
  till::setDevicePath(u"LPT1"_s, drawer);
  till::WorkstationDevices devices;
  devices.drawer = till::DrawerWay::Port;
  till::saveWorkstationDevices(devices);
  execSql(u"update jxc_poscs set pos_dkqx = 1"_s);
  const QString pdf = receiptPdf(u"return.pdf"_s);
  runTill([&](TF_PosMainForm& till) {
    attach(till, u"8001"_s, u"pw1"_s);
    const QString balance = passKey;
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      EXPECT_EQ(screen.gldjh->text(), kFirstReturn);
      EXPECT_EQ(FormDriver::focused(screen), screen.txsdh);
      loadSale(screen, kReturnedSale);
      EXPECT_EQ(screen.xsrq->text(), u"2026-12-16 10:00:00"_s);
      EXPECT_EQ(screen.hy_bh->text(), u"8001"_s);
      EXPECT_EQ(returnLines(), (QStringList{u"10000003|3|3|300|"_s + kCashier, u"10000001|1|1|12.5|"_s + kCashier}));
      moveToGoods(screen, u"10000001"_s);
      prompts.answer(u"您确定要删除该商品信息吗！"_s, true);
      FormDriver::press(screen, Qt::Key_F3);
      moveToGoods(screen, u"10000003"_s);
      lowerTo(screen, u"2"_s);
      EXPECT_FALSE(screen.RzPanel_Sl->isVisible());
      EXPECT_EQ(returnLines(), QStringList{u"10000003|2|3|200|"_s + kCashier});
      EXPECT_EQ(screen.cxGridView->sumText(u"th_zje"_s), u"200.00"_s);
      drive.next<TF_Posxs_Thje>([&](TF_Posxs_Thje& refund) {
        EXPECT_EQ(refund.posyfje->text(), u"￥200.00"_s);
        EXPECT_EQ(refund.tfkje->value(), 200);
        EXPECT_EQ(refund.zlje->text(), u"0.00"_s);
        EXPECT_FALSE(refund.chkXp->isChecked()) << "the tick starts off";
        FormDriver::press(refund, Qt::Key_F4);
        FormDriver::type(refund, u"200"_s);
        FormDriver::press(refund, Qt::Key_F5);
        EXPECT_FALSE(refund.isVisible());
      });
      FormDriver::press(screen, Qt::Key_F5);
      EXPECT_EQ(screen.gldjh->text(), u"XT26121610002"_s) << "a new return begins";
      EXPECT_TRUE(screen.txsdh->text().isEmpty());
      EXPECT_FALSE(qui::gridHasRows(screen.cxGridView));
      FormDriver::press(screen, Qt::Key_Escape);
      EXPECT_FALSE(screen.isVisible());
    });
    EXPECT_EQ(till.hy_bh->text(), u"8001"_s);
    EXPECT_EQ(passKey, balance) << "the open sale keeps its member's card";
  });

  EXPECT_EQ(
      rowsOf(u"select hy_sn, kh_sn, ck_sn, u_sn, pos_xsrq, pos_yfje, pos_sfje, pos_xj, pos_yhk, pos_zlje, pos_yhzkje, "
             "pos_zffs, a_name, pos_bcjf, pos_zjf, pos_jfye from jxc_posxsd where gl_djh = :n"_s,
             {{u"n"_s, kFirstReturn}}),
      QStringList{u"100002|100001|100002|100001|2026-12-16 10:00:00|-200|-200|-200|0|0|0|1|"_s + kCashier +
                  u"|-20|61|-10"_s});
  EXPECT_EQ(
      rowsOf(u"select g_sn, pos_dj, pos_sl, pos_zje, pos_zcb, t_zp from jxc_posxssp where gl_djh = :n order by id"_s,
             {{u"n"_s, kFirstReturn}}),
      QStringList{u"10000003|100|-2|-200|-2|"_s});
  EXPECT_EQ(
      rowsOf(u"select hy_sn, th_xsrq, th_yfje, th_sfje, th_fpje, th_hkje, th_status, th_checker, th_chkrq, th_jsfs, "
             "th_kmmc, th_qk from jxc_xsthd where gl_djh = :n"_s,
             {{u"n"_s, kFirstReturn}}),
      QStringList{u"100002|2026-12-16|-200|-200|-200|0|1|"_s + kCashier + u"|2026-12-16|1|现金|1"_s});
  EXPECT_EQ(stockOf(u"10000003"_s), u"9"_s) << "two of the three sold are back";
  EXPECT_EQ(stockOf(u"10000001"_s), u"9"_s);
  EXPECT_EQ(rowsOf(u"select g_sn, gl_sl, gl_zje, gl_fdmc from jxc_goodslist where gl_djh = :n order by id"_s,
                   {{u"n"_s, kFirstReturn}}),
            QStringList{u"10000003|-2|-200|99"_s});
  EXPECT_EQ(
      tableText(u"select xj_je from jxc_xjyh where gl_djh = :n and xj_dlx = '顾客退货'"_s, {{u"n"_s, kFirstReturn}}),
      u"-200"_s);
  // 200 returned: 20 points and the scheme's 10 taken back, 200 off his consumption.
  EXPECT_EQ(memberRow(kReturningMember, kMemberAfterReturn), u"61|61|100002|112.5|0|5"_s);

  QFile kicks(drawer);
  ASSERT_TRUE(kicks.open(QIODevice::ReadOnly));
  EXPECT_EQ(kicks.readAll(), QByteArray::fromHex("1B70008080")) << "the drawer opens for the cash refund";
  keepPdf(pdf, u"return-receipt.pdf"_s);
  const QString text = pdfText(pdf);
  for (const QString& expected : {kFirstReturn, u"礼盒"_s, u"-200.00"_s, kCashier})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in\n" << text.toStdString();
}

// Each refusal is told in its own words and writes nothing; the lines stay until the cashier
// lets them go.
TEST_F(TillReturnTest, RefusalsAreToldAndWriteNothing) {
  tillDocument(u"XS26121610009"_s, kCashier, u"2026-12-16"_s, 12.5, {{u"10000001"_s, 1, 12.5}}, u"gd"_s);
  const QString before = writtenByReturns();
  runTill([&](TF_PosMainForm& till) {
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      for (const QString& unknown : {u"XS99999999999"_s, u"XS26121610009"_s}) {  // none, and a suspended sale
        prompts.expectMessage(u"该销售单不存在！"_s);
        loadSale(screen, unknown);
        prompts.verifyDone();
        EXPECT_TRUE(screen.txsdh->text().isEmpty());
        EXPECT_TRUE(screen.xsrq->text().isEmpty());
        EXPECT_EQ(FormDriver::focused(screen), screen.txsdh);
      }
      FormDriver::press(screen, Qt::Key_F5);  // no sale, no lines: nothing happens
      loadSale(screen, kReturnedSale);
      moveToGoods(screen, u"10000003"_s);
      for (const auto& [typed, message] :
           {std::pair{u"0"_s, u"数量必须大于0！"_s}, std::pair{u"4"_s, u"退货数量不能大于销售数量！"_s}}) {
        prompts.expectMessage(message);
        lowerTo(screen, typed);
        prompts.verifyDone();
        EXPECT_TRUE(screen.RzPanel_Sl->isVisible()) << "the panel stays for another quantity";
        FormDriver::press(screen, Qt::Key_F3);  // only F7 and Esc act while it is shown
        FormDriver::press(screen, Qt::Key_Escape);
        EXPECT_FALSE(screen.RzPanel_Sl->isVisible());
      }
      lowerTo(screen, u"1"_s);
      prompts.expectMessage(u"退货数量不能大于销售数量！"_s);
      lowerTo(screen, u"2"_s);  // the quantity can only go down
      FormDriver::press(screen, Qt::Key_Escape);
      EXPECT_EQ(returnLines().first(), u"10000003|1|3|100|"_s + kCashier);

      drive.next<TF_Posxs_Thje>([&](TF_Posxs_Thje& refund) {
        EXPECT_EQ(refund.posyfje->text(), u"￥112.50"_s);
        struct Try {
          QDoubleSpinBox* entry;
          QString text;
          QString message;
        };
        for (const Try& t : {Try{refund.tfkje, u"100"_s, u"付款金额不足，不能保存！"_s},
                             Try{refund.tyhk, u"-20"_s, u"付款金额不能为负数，不能保存！"_s}}) {
          FormDriver::focusOn(*t.entry);
          t.entry->selectAll();
          FormDriver::type(refund, t.text);
          prompts.expectMessage(t.message);
          FormDriver::press(refund, Qt::Key_F5);
          prompts.verifyDone();
          EXPECT_TRUE(refund.isVisible());
        }
        FormDriver::press(refund, Qt::Key_Escape);
      });
      FormDriver::press(screen, Qt::Key_F5);
      EXPECT_EQ(returnLines().size(), 2) << "a cancelled refund keeps the lines";
      prompts.cancel(u"列表中有退货商品，是否退货？"_s);
      FormDriver::press(screen, Qt::Key_Escape);
      EXPECT_TRUE(screen.isVisible());
      prompts.answer(u"列表中有退货商品，是否退货？"_s, false);
      FormDriver::press(screen, Qt::Key_Escape);
      EXPECT_FALSE(screen.isVisible());
    });
  });
  EXPECT_TRUE(returnLines().isEmpty()) << "No lets the lines go";
  EXPECT_EQ(writtenByReturns(), before);
  EXPECT_EQ(stockOf(u"10000003"_s), u"7"_s);
  EXPECT_EQ(memberRow(kReturningMember, kMemberAfterReturn), u"81|81|100002|312.5|1|15"_s);
}

// A failure inside the save leaves nothing of the return and the member as he was; the refund
// dialog stays open with the split and the next F5 saves.
TEST_F(TillReturnTest, FailureInTheSaveWritesNothingAndTheCashierConfirmsAgain) {
  const QString before = writtenByReturns();
  runTill([&](TF_PosMainForm& till) {
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      loadSale(screen, kReturnedSale);
      drive.next<TF_Posxs_Thje>([&](TF_Posxs_Thje& refund) {
        FormDriver::type(refund, u"320"_s);
        EXPECT_EQ(refund.zlje->text(), u"7.50"_s);
        postingCommitHook = [](const QString&) { throw std::runtime_error("Disk Full"); };
        prompts.expectMessage(u"disk full"_s);
        FormDriver::press(refund, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_TRUE(refund.isVisible());
        EXPECT_EQ(refund.tfkje->value(), 320);
        EXPECT_EQ(writtenByReturns(), before);
        EXPECT_EQ(stockOf(u"10000003"_s), u"7"_s);
        EXPECT_EQ(memberRow(kReturningMember, kMemberAfterReturn), u"81|81|100002|312.5|1|15"_s);
        EXPECT_EQ(returnLines().size(), 2);
        postingCommitHook = nullptr;
        FormDriver::press(refund, Qt::Key_F5);
        EXPECT_FALSE(refund.isVisible());
      });
      FormDriver::press(screen, Qt::Key_F5);
    });
  });
  EXPECT_EQ(tableText(u"select pos_yfje, pos_xj, pos_zlje from jxc_posxsd where gl_djh = :n"_s,
                      {{u"n"_s, kFirstReturn}}, u"|"_s),
            u"-312.5|-320|7.5"_s);
  EXPECT_EQ(stockOf(u"10000003"_s), u"10"_s);
  EXPECT_EQ(memberRow(kReturningMember, kMemberAfterReturn), u"50|50|100002|0|0|0"_s);
}

// Another till's return in the making keeps its lines; the number is moved off what another
// cashier's lines hold, and off a return another till saved meanwhile.
TEST_F(TillReturnTest, ReturnNeverTakesANumberAnotherTillHolds) {
  execSql(u"insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_zje, a_name) values (:n, '10000002', 1, 3.5, :a)"_s,
          {{u"n"_s, kFirstReturn}, {u"a"_s, kOtherCashier}});
  runTill([&](TF_PosMainForm& till) {
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      EXPECT_EQ(screen.gldjh->text(), kFirstReturn);
      loadSale(screen, kReturnedSale);
      EXPECT_EQ(screen.gldjh->text(), u"XT26121610002"_s);
      execSql(u"insert into jxc_xsthd (gl_djh, th_status) values ('XT26121610002', 0)"_s);
      drive.next<TF_Posxs_Thje>([](TF_Posxs_Thje& refund) { FormDriver::press(refund, Qt::Key_F5); });
      FormDriver::press(screen, Qt::Key_F5);
      EXPECT_EQ(screen.gldjh->text(), u"XT26121610004"_s);
    });
  });
  EXPECT_EQ(returnLines(), QStringList{u"10000002|1||3.5|"_s + kOtherCashier});
  EXPECT_EQ(tableText(u"select gl_djh from jxc_posxsd where gl_djh like 'XT%' order by id"_s), u"XT26121610003"_s);
  EXPECT_EQ(returnLines(u"XT26121610003"_s).size(), 2);
}

// Another cashier's line under the return's number at the confirmation, as a writer that did
// not look for it left it: the return is saved under a fresh number with its own lines alone.
TEST_F(TillReturnTest, AnotherCashiersLineUnderTheReturnsNumberIsNotPostedWithIt) {
  QString loaded, saved;
  runTill([&](TF_PosMainForm& till) {
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      loadSale(screen, kReturnedSale);
      loaded = screen.gldjh->text();
      execSql(u"insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_zje, a_name) values (:n, '10000002', 1, 3.5, :a)"_s,
              {{u"n"_s, loaded}, {u"a"_s, kOtherCashier}});
      drive.next<TF_Posxs_Thje>([](TF_Posxs_Thje& refund) { FormDriver::press(refund, Qt::Key_F5); });
      FormDriver::press(screen, Qt::Key_F5);
    });
  });
  saved = tableText(u"select gl_djh from jxc_posxsd where gl_djh like 'XT%' order by id"_s);
  EXPECT_NE(saved, loaded);
  EXPECT_EQ(returnLines(loaded), QStringList{u"10000002|1||3.5|"_s + kOtherCashier});
  EXPECT_EQ(rowsOf(u"select g_sn, pos_sl from jxc_posxssp where gl_djh = :n order by id"_s, {{u"n"_s, saved}}),
            (QStringList{u"10000003|-3"_s, u"10000001|-1"_s}));
}

// The cashier's own return in the making at another till keeps its number and lines: this
// till's return starts under another number, shows none of them, and saves its own alone.
TEST_F(TillReturnTest, TheCashiersReturnAtAnotherTillKeepsItsNumberAndLines) {
  execSql(
      u"insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_zje, a_name, a_window) values (:n, '10000002', 1, 3.5, :a, "
      "'0123456789ab/00000000000000bb/1')"_s,
      {{u"n"_s, kFirstReturn}, {u"a"_s, kCashier}});
  QString saved;
  runTill([&](TF_PosMainForm& till) {
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      EXPECT_NE(screen.gldjh->text(), kFirstReturn);
      EXPECT_FALSE(qui::gridHasRows(screen.cxGridView));
      loadSale(screen, kReturnedSale);
      EXPECT_EQ(screen.cxGridView->model()->rowCount(), 2);
      saved = screen.gldjh->text();
      drive.next<TF_Posxs_Thje>([](TF_Posxs_Thje& refund) { FormDriver::press(refund, Qt::Key_F5); });
      FormDriver::press(screen, Qt::Key_F5);
    });
  });
  EXPECT_EQ(returnLines(), QStringList{u"10000002|1||3.5|"_s + kCashier});
  EXPECT_EQ(rowsOf(u"select g_sn, pos_sl from jxc_posxssp where gl_djh = :n order by id"_s, {{u"n"_s, saved}}),
            (QStringList{u"10000003|-3"_s, u"10000001|-1"_s}));
}

// A sale gives back at most what it sold less what its earlier returns took, line by line: the
// second loading of a sale offers only what is left, and once nothing is left it is refused.
TEST_F(TillReturnTest, SaleIsReturnedAtMostOnceLineByLine) {
  struct Step {
    const char* what;
    QStringList offered;  // g_sn|th_sl|th_zhje|th_zje of the loaded lines; empty: refused
    QString lowered;      // 礼盒 lowered to this before the refund, or kept as offered
    double refund;
  };
  const Step steps[] = {
      {"two of the three 礼盒", {u"10000003|3|3|300"_s, u"10000001|1|1|12.5"_s}, u"2"_s, 212.5},
      {"the rest", {u"10000003|1|3|100"_s}, {}, 100},
      {"nothing is left", {}, {}, 0},
  };
  runTill([&](TF_PosMainForm& till) {
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.offered.isEmpty()) prompts.expectMessage(u"该销售单的商品已全部退货，不能再退货！"_s);
        loadSale(screen, kReturnedSale);
        prompts.verifyDone();
        QStringList offered;
        for (const QString& line : rowsOf(u"select g_sn, th_sl, th_zhje, th_zje from jxc_xsthsp where gl_djh = :n "
                                          "and a_name = :a order by id"_s,
                                          {{u"n"_s, screen.gldjh->text()}, {u"a"_s, kCashier}}))
          offered << line;
        EXPECT_EQ(offered, step.offered);
        if (step.offered.isEmpty()) {
          EXPECT_FALSE(qui::gridHasRows(screen.cxGridView));
          continue;
        }
        if (!step.lowered.isEmpty()) {
          moveToGoods(screen, u"10000003"_s);
          lowerTo(screen, step.lowered);
        }
        drive.next<TF_Posxs_Thje>([&](TF_Posxs_Thje& refund) {
          EXPECT_EQ(refund.tfkje->value(), step.refund);
          FormDriver::press(refund, Qt::Key_F5);
          EXPECT_FALSE(refund.isVisible());
        });
        FormDriver::press(screen, Qt::Key_F5);
      }
      FormDriver::press(screen, Qt::Key_Escape);
    });
  });
  EXPECT_EQ(stockOf(u"10000003"_s), u"10"_s) << "three sold, three back";
  EXPECT_EQ(stockOf(u"10000001"_s), u"10"_s);
  EXPECT_EQ(tableText(u"select sum(th_sfje) from jxc_xsthd"_s), u"-312.5"_s) << "refunded what was paid";
  EXPECT_EQ(memberRow(kReturningMember, kMemberAfterReturn), u"50|50|100002|0|-1|0"_s);
  EXPECT_DOUBLE_EQ(storedValueByMovements(kReturningMember), 0) << "the scheme's 15 credited, 10 and 5 taken back";
}

// The whole sale back: 31 points and the scheme's 15 to take back. What the member spent since
// stays spent; the cashier reads what he holds and what the return would take, and says whether
// to go on. Yes takes back what he holds, to 0 and never below, and the return records what it
// took, so that its un-audit gives back exactly that; No writes nothing and keeps the lines.
TEST_F(TillReturnTest, AReturnTakesBackOnlyWhatTheMemberStillHolds) {
  struct Case {
    const char* what;
    int points;
    double stored;  // what he holds when the goods come back
    QString question;
    bool goOn;
    QString document;  // pos_bcjf|pos_zjf|pos_jfye
    QString member;    // hy_jf, hy_zjf, hl_sn, hy_zje, hy_cs, hy_zhje
  };
  const QString both =
      u"会员张三（卡号8001）现有积分10分、储值4元，\r\n\r\n不足退货应冲回的积分31分、储值15元，"_s
      u"只能冲回现有的部分。\r\n\r\n是否继续退货？"_s;
  const Case cases[] = {
      {"both partly spent, No", 10, 4, both, false, {}, u"10|81|100002|312.5|1|4"_s},
      {"both partly spent, Yes", 10, 4, both, true, u"-10|0|-4"_s, u"0|71|100002|0|0|0"_s},
      {"the points spent, the credit kept", 20, 15,
       u"会员张三（卡号8001）现有积分20分，\r\n\r\n不足退货应冲回的积分31分，只能冲回现有的部分。\r\n\r\n"_s
       u"是否继续退货？"_s,
       true, u"-20|0|-15"_s, u"0|61|100002|0|0|0"_s},
      {"all still held: no question", 40, 20, {}, true, u"-31|9|-15"_s, u"9|50|100002|0|0|5"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    execSql(u"update jxc_hyxx set hy_jf = :p, hy_zjf = 81, hy_zje = 312.5, hy_cs = 1, hy_zhje = :s where hy_sn = :m"_s,
            {{u"p"_s, c.points}, {u"s"_s, c.stored}, {u"m"_s, kReturningMember}});
    const QString before = writtenByReturns();
    runTill([&](TF_PosMainForm& till) {
      inReturnScreen(till, [&](TF_Posxs_Th& screen) {
        loadSale(screen, kReturnedSale);
        drive.next<TF_Posxs_Thje>([&](TF_Posxs_Thje& refund) {
          prompts.strict();
          if (!c.question.isEmpty()) prompts.answer(c.question, c.goOn);
          FormDriver::press(refund, Qt::Key_F5);
          prompts.verifyDone();
          prompts.strict(false);
          EXPECT_EQ(refund.isVisible(), !c.goOn);
          if (refund.isVisible()) FormDriver::press(refund, Qt::Key_Escape);
        });
        FormDriver::press(screen, Qt::Key_F5);
        EXPECT_EQ(returnLines(screen.gldjh->text()).size(), c.goOn ? 0 : 2) << "No keeps the lines";
        if (!c.goOn) prompts.answer(u"列表中有退货商品，是否退货？"_s, false);
        FormDriver::press(screen, Qt::Key_Escape);
      });
    });
    EXPECT_EQ(memberRow(kReturningMember, kMemberAfterReturn), c.member);
    if (!c.goOn) {
      EXPECT_EQ(writtenByReturns(), before);
      continue;
    }
    EXPECT_EQ(tableText(u"select pos_bcjf, pos_zjf, pos_jfye from jxc_posxsd where gl_djh = :n"_s,
                        {{u"n"_s, kFirstReturn}}, u"|"_s),
              c.document);
    // Taken back in the back office, the return gives him back what it took, and the sale's
    // goods are his again.
    loginAs(u"100001"_s, u"admin"_s, u"100001"_s);
    const posting::Verdict unaudited = unCheckSaleReturn(kFirstReturn, {posting::Question::Confirmation});
    EXPECT_TRUE(unaudited.isDone()) << unaudited.text.toStdString();
    EXPECT_EQ(memberRow(kReturningMember, u"hy_jf, hy_zjf, hy_zhje"_s), u"%1|81|%2"_s.arg(c.points).arg(c.stored));
    execSql(u"delete from jxc_xsthsp where gl_djh = :n"_s, {{u"n"_s, kFirstReturn}});
    execSql(u"delete from jxc_xsthd where gl_djh = :n"_s, {{u"n"_s, kFirstReturn}});
  }
}

// A sale the back office returned whole (its whole return marks the sale) has nothing left to
// return at the till.
TEST_F(TillReturnTest, ASaleReturnedWholeInTheBackOfficeIsNotReturnedAgain) {
  execSql(u"update jxc_lsxsd set ls_th = 1, ls_fdmc = 'XT26121610050' where gl_djh = :n"_s, {{u"n"_s, kReturnedSale}});
  runTill([&](TF_PosMainForm& till) {
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      prompts.expectMessage(u"该销售单的商品已全部退货，不能再退货！"_s);
      loadSale(screen, kReturnedSale);
      prompts.verifyDone();
      EXPECT_FALSE(qui::gridHasRows(screen.cxGridView));
      EXPECT_EQ(FormDriver::focused(screen), screen.txsdh);
      FormDriver::press(screen, Qt::Key_Escape);
    });
  });
  EXPECT_EQ(value(u"select count(*) from jxc_xsthd"_s), u"0"_s);
}

// What another till took back after this one loaded the sale counts at the save: the return is
// refused naming the goods, and nothing of it is written.
TEST_F(TillReturnTest, AReturnBeyondWhatIsLeftIsRefusedAtTheSave) {
  runTill([&](TF_PosMainForm& till) {
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      loadSale(screen, kReturnedSale);
      // Meanwhile another till takes two 礼盒 back.
      execSql(u"insert into jxc_xsthd (gl_djh, th_status, th_sfje) values ('XT26121610009', 1, -200)"_s);
      execSql(
          u"insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_zje, a_name, id2) select 'XT26121610009', g_sn, 2, 200, "
          ":a, id from jxc_lsxssp where gl_djh = :n and g_sn = '10000003'"_s,
          {{u"a"_s, kOtherCashier}, {u"n"_s, kReturnedSale}});
      const QString before = writtenByReturns();
      drive.next<TF_Posxs_Thje>([&](TF_Posxs_Thje& refund) {
        prompts.expectMessage(u"商品“礼盒”最多还能退1，不能退货！"_s);
        FormDriver::press(refund, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_TRUE(refund.isVisible());
        FormDriver::press(refund, Qt::Key_Escape);
      });
      FormDriver::press(screen, Qt::Key_F5);
      EXPECT_EQ(writtenByReturns(), before) << "nothing but the other till's return";
      moveToGoods(screen, u"10000003"_s);
      lowerTo(screen, u"1"_s);
      drive.next<TF_Posxs_Thje>([&](TF_Posxs_Thje& refund) { FormDriver::press(refund, Qt::Key_F5); });
      FormDriver::press(screen, Qt::Key_F5);
      FormDriver::press(screen, Qt::Key_Escape);
    });
  });
  EXPECT_EQ(tableText(u"select th_sfje from jxc_xsthd where gl_djh = :n"_s, {{u"n"_s, kFirstReturn}}), u"-112.5"_s);
}

// With the till's decimals at 0, two pieces of 5.10 are charged 10, not 10.20: each return
// refunds no more than the sale was charged for what comes back, raised no higher, and the two
// returns together give back the 10 paid.
TEST_F(TillReturnTest, ARefundNeverExceedsWhatTheSaleWasChargedForTheGoods) {
  setParam(u"cs_posfkws"_s, u"0"_s);
  addGoods(u"10000005"_s, u"散装糖"_s, u"6900000000039"_s, 5.1);
  const QString sale = u"XS26121610002"_s;
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6900000000039"_s);
    scan(till, u"6900000000039"_s);
    payInCash(till);
    EXPECT_EQ(tableText(u"select pos_yfje, pos_xj from jxc_posxsd where gl_djh = :n"_s, {{u"n"_s, sale}}, u"|"_s),
              u"10|10"_s);
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      for (const double refunded : {5.0, 5.0}) {
        loadSale(screen, sale);
        moveToGoods(screen, u"10000005"_s);
        if (screen.cxGridView->query()->field("th_sl").asNumber() == 2) lowerTo(screen, u"1"_s);
        drive.next<TF_Posxs_Thje>([&](TF_Posxs_Thje& refund) {
          EXPECT_EQ(refund.tfkje->value(), refunded);
          FormDriver::press(refund, Qt::Key_F5);
        });
        FormDriver::press(screen, Qt::Key_F5);
      }
      FormDriver::press(screen, Qt::Key_Escape);
    });
  });
  EXPECT_EQ(rowsOf(u"select th_sfje from jxc_xsthd order by gl_djh"_s), (QStringList{u"-5"_s, u"-5"_s}));
  EXPECT_EQ(tableText(u"select sum(xj_je) from jxc_xjyh where xj_dlx = '顾客退货'"_s), u"-10"_s);
}

// F8 lists this month's till documents newest first, narrowed by the member; F5 loads the
// chosen one into the return screen.
TEST_F(TillReturnTest, SalePickerFindsTheSaleByItsMemberAndLoadsIt) {
  tillDocument(u"XS26120110001"_s, kCashier, u"2026-12-01 09:00:00"_s, 3.5, {{u"10000002"_s, 1, 3.5}});
  tillDocument(u"XS26113010001"_s, kCashier, u"2026-11-30 09:00:00"_s, 3.5, {{u"10000002"_s, 1, 3.5}});
  runTill([&](TF_PosMainForm& till) {
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      drive.next<TF_Posxs_ThImport>([&](TF_Posxs_ThImport& picker) {
        EXPECT_EQ(picker.tdate1->date(), QDate(2026, 12, 1));
        EXPECT_EQ(picker.cxGrid1->query()->recordCount(), 2);
        EXPECT_EQ(picker.cxGrid1->query()->value(0, u"gl_djh"_s).toString(), kReturnedSale);
        EXPECT_EQ(picker.ghsname->text(), kReturnedSale);
        EXPECT_EQ(picker.cxGrid2->query()->recordCount(), 2);
        EXPECT_EQ(picker.cxGrid1->sumText(u"pos_yfje"_s), u"316.00"_s);
        FormDriver::focusOn(*picker.tcx);
        FormDriver::type(picker, u"张三"_s);
        FormDriver::press(picker, Qt::Key_Return);
        ASSERT_EQ(picker.cxGrid1->query()->recordCount(), 1);
        FormDriver::press(picker, Qt::Key_F5);
        EXPECT_FALSE(picker.isVisible());
      });
      FormDriver::press(screen, Qt::Key_F8);
      EXPECT_EQ(screen.txsdh->text(), kReturnedSale);
      EXPECT_EQ(screen.hy_bh->text(), u"8001"_s);
      EXPECT_EQ(returnLines().size(), 2);
      prompts.answer(u"列表中有退货商品，是否退货？"_s, false);
      FormDriver::press(screen, Qt::Key_Escape);
    });
  });
}

}  // namespace
