// The shift hand-over as the cashier works it from the till's menu "换班(&Y)": his takings of the
// period by payment kind, with the cash put in and taken out and the member top-ups, the amount
// to hand in, the hand-over recorded and its slip printed; earlier hand-overs listed.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>

#include "core/numberformat.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"
#include "tests/till/shiftfixture.h"
#include "till/posxsfk.h"
#include "till/posxshb.h"

using namespace Qt::StringLiterals;

namespace {

// The helpers insert cash movements and top-ups straight into their tables, with any cashier and
// time, so that amounts outside the shift can stand beside those inside it. The hand-over dialog
// then has to pick out the right ones, and shown() reads back what it displays.
class HandOverTest : public TillShiftTest {
 protected:
  // "换班(&Y)" with the body in the hand-over dialog.
  void inHandOver(TF_PosMainForm& till, std::function<void(TF_Posxs_Hb&)> body) {
    // The handler is queued first because the dialog opens and closes within menuItem().
    drive.next<TF_Posxs_Hb>(std::move(body));
    menuItem(till, Qt::Key_Y);
  }
  static void typeInto(QWidget& form, QDoubleSpinBox* entry, const QString& text) {
    FormDriver::focusOn(*entry);
    // The entry may already hold a proposed amount; selecting it makes the typed text replace it
    // instead of adding to it.
    entry->selectAll();
    FormDriver::type(form, text);
  }
  // The flag gives the direction, r for cash in and c for cash out; the amount itself is positive
  // both ways.
  static void cashMovement(const QString& no, const QString& when, const QString& flag, double amount,
                           const QString& cashier) {
    execSql(u"insert into jxc_crk (gl_djh, crk_rq, crk_flag, crk_je, a_name) values (:n, :d, :f, :j, :a)"_s,
            {{u"n"_s, no}, {u"d"_s, when}, {u"f"_s, flag}, {u"j"_s, amount}, {u"a"_s, cashier}});
  }
  // The total of the top-up is the sum of its cash and card parts, and the other kinds of payment
  // are zero.
  static void topUp(const QString& when, double cash, double card, const QString& cashier) {
    execSql(
        u"insert into jxc_hyxf (gl_djh, hy_sn, xf_rq, xf_je, xf_xj, xf_xyk, xf_wxje, xf_zfbje, xf_zlje, a_name) "
        "values ('XF26121610001', '100001', :d, :je, :xj, :xyk, 0, 0, 0, :a)"_s,
        {{u"d"_s, when}, {u"je"_s, cash + card}, {u"xj"_s, cash}, {u"xyk"_s, card}, {u"a"_s, cashier}});
  }
  // The texts come in the order of the column names passed in, so an expected list must follow the
  // same order.
  static QStringList shown(const TF_Posxs_Hb& dialog, const QStringList& columns) {
    QStringList texts;
    for (const QString& c : columns) texts << dialog.amount(c)->text();
    return texts;
  }
};

// The cashier's shift from 21:00 yesterday to 10:00 today. Two sales paid at the till: 100 in
// cash handed over as 120 (change 20), and 16 with 1 rounded off, paid 10 by WeChat and 5 by
// bank card; a sale suspended, which is no takings; a return of 20; 100 put in, 30 taken out;
// a top-up of 200 (150 cash, 50 card). Another cashier's sale, cash and top-up, and the
// cashier's own sale before 21:00, are not his shift's.
TEST_F(HandOverTest, ShiftIsTotalledByPaymentKindHandedOverAndItsSlipPrinted) {
  // A return is stored with negative quantity and amount, which is why the dialog shows -20.00 for
  // it below.
  tillDocument(u"XT26121610005"_s, kCashier, u"2026-12-16 09:30:00"_s, -20, {{u"10000001"_s, -1, 20}});
  tillDocument(u"XS26121610050"_s, kOtherCashier, u"2026-12-16 09:40:00"_s, 50, {{u"10000001"_s, 4, 12.5}});
  tillDocument(u"XS26121510001"_s, kCashier, u"2026-12-15 20:00:00"_s, 30, {{u"10000001"_s, 2, 15}});
  cashMovement(u"RK26121610001"_s, u"2026-12-16 09:00:00"_s, u"r"_s, 100, kCashier);
  cashMovement(u"CK26121610001"_s, u"2026-12-16 09:10:00"_s, u"c"_s, 30, kCashier);
  cashMovement(u"RK26121610002"_s, u"2026-12-16 09:00:00"_s, u"r"_s, 500, kOtherCashier);
  topUp(u"2026-12-16 09:20:00"_s, 150, 50, kCashier);
  topUp(u"2026-12-16 09:20:00"_s, 80, 0, kOtherCashier);
  const QString pdf = receiptPdf(u"slip.pdf"_s);
  // The two lists fix the order in which shown() returns the amounts; the expected lists below
  // pair with them by position.
  const QStringList sales{u"jb_xjje"_s, u"jb_czkje"_s, u"jb_yhkje"_s, u"jb_djqje"_s, u"jb_wxje"_s, u"jb_zfbje"_s,
                          u"jb_mlje"_s, u"jb_zlje"_s,  u"jb_xsje"_s,  u"jb_thje"_s,  u"jb_rkje"_s, u"jb_ckje"_s};
  const QStringList topUps{u"jb_xjje2"_s, u"jb_yhkje2"_s, u"jb_wxje2"_s, u"jb_zfbje2"_s, u"jb_zlje2"_s, u"jb_xfje"_s};
  runTill([&](TF_PosMainForm& till) {
    scan(till, kGiftBox);
    drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
      // 120 in cash for goods of 100 leaves change of 20. Both figures are kept and come back
      // separately in the hand-over.
      typeInto(fk, fk.tfkje, u"120"_s);
      FormDriver::press(fk, Qt::Key_F5);
    });
    press(till, Qt::Key_F5);
    scan(till, u"6901234567892"_s);
    scan(till, u"6901234567908"_s);
    drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
      // The two goods cost 16. With 1 rounded off, 15 is due, which 10 by WeChat and 5 by card
      // cover exactly, so cash is set to 0 and no change is left.
      typeInto(fk, fk.tmlje, u"1"_s);
      typeInto(fk, fk.tfkje, u"0"_s);
      typeInto(fk, fk.twxje, u"10"_s);
      typeInto(fk, fk.tyhk, u"5"_s);
      EXPECT_EQ(fk.zlje->text(), u"0.00"_s);
      FormDriver::press(fk, Qt::Key_F5);
    });
    press(till, Qt::Key_F5);
    scan(till, u"6901234567908"_s);
    prompts.expectMessage(u"挂单成功！"_s);
    press(till, Qt::Key_F8);

    inHandOver(till, [&](TF_Posxs_Hb& hb) {
      EXPECT_EQ(hb.pageControl->currentIndex(), 0);
      EXPECT_EQ(hb.aname->text(), kCashier);
      EXPECT_EQ(hb.tsdate->date(), QDate(2026, 12, 16)) << "the shift began when the till started";
      EXPECT_EQ(hb.tstime->time(), QTime(10, 0));
      // Sales count what was really due, 100 and 15 after the rounding. The suspended ticket is
      // not in them.
      EXPECT_EQ(hb.amount(u"jb_xsje"_s)->text(), u"115.00"_s);
      EXPECT_EQ(hb.amount(u"jb_rkje"_s)->text(), u"0.00"_s) << "nothing of before 10:00";
      // Moving the start back brings in the cash movements, the top-up and the return. F3 recounts
      // for the new period.
      hb.tsdate->setDate(QDate(2026, 12, 15));
      hb.tstime->setTime(QTime(21, 0));
      FormDriver::press(hb, Qt::Key_F3);
      // Cash is the 120 handed over, with the change of 20 shown apart: 120 - 20 + 5 + 10 gives
      // the 115 of sales. The 1 rounded off has a column of its own.
      EXPECT_EQ(shown(hb, sales),
                (QStringList{u"120.00"_s, u"0.00"_s, u"5.00"_s, u"0.00"_s, u"10.00"_s, u"0.00"_s, u"1.00"_s, u"20.00"_s,
                             u"115.00"_s, u"-20.00"_s, u"100.00"_s, u"30.00"_s}));
      EXPECT_EQ(shown(hb, topUps),
                (QStringList{u"150.00"_s, u"50.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"200.00"_s}));
      // 115 sold − 20 returned − 30 out + 100 in + 200 topped up.
      EXPECT_EQ(hb.amount(u"jb_yjje"_s)->text(), u"365.00"_s);
      // The amount handed in is proposed as the amount due and has the focus, so the typed 360
      // replaces it.
      EXPECT_EQ(hb.tsjje->value(), 365);
      EXPECT_EQ(FormDriver::focused(hb), hb.tsjje);
      FormDriver::type(hb, u"360"_s);
      FormDriver::press(hb, Qt::Key_Return);
      EXPECT_EQ(FormDriver::focused(hb), hb.tnote);
      // The blanks around the note are dropped before it is stored, as the row below shows.
      FormDriver::type(hb, u" 差5元 "_s);
      // After F4 the print box is checked, so confirming with F5 also prints the slip.
      FormDriver::press(hb, Qt::Key_F4);
      EXPECT_TRUE(hb.chkPrint->isChecked());
      // The clock moves on five minutes before the confirmation. The stored period still ends at
      // 10:00:00, while the next shift starts at 10:05:00, so the two times can be told apart.
      qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 5)));
      // Two questions follow F5: the first confirms the hand-over, and the No to the second keeps
      // the till open.
      prompts.answer(u"您确认要换班吗？"_s, true).answer(u"是否要退出POS系统？"_s, false);
      FormDriver::press(hb, Qt::Key_F5);
      EXPECT_FALSE(hb.isVisible());
    });
    prompts.verifyDone();
    EXPECT_TRUE(openParam.isEmpty());
    EXPECT_EQ(shiftStartTime, u"2026-12-16 10:05:00"_s) << "the next shift begins as the hand-over closes";
    EXPECT_TRUE(till.isVisible()) << "No keeps the till running";
  });
  // The amount due stays 365 beside the 360 handed in; the difference is not corrected, only
  // explained by the note.
  EXPECT_EQ(
      rowsOf(
          u"select jb_begintime, jb_endtime, a_name, jb_xjje, jb_czkje, jb_yhkje, jb_djqje, jb_wxje, jb_zfbje, "
          "jb_mlje, jb_zlje, jb_xsje, jb_thje, jb_rkje, jb_ckje, jb_xjje2, jb_yhkje2, jb_wxje2, jb_zfbje2, jb_zlje2, "
          "jb_xfje, jb_yjje, jb_sjje, jb_note from jxc_poshb"_s),
      QStringList{u"2026-12-15 21:00:00|2026-12-16 10:00:00|"_s + kCashier +
                  u"|120|0|5|0|10|0|1|20|115|-20|100|30|150|50|0|0|0|200|365|360|差5元"_s});
  // The PDF is kept before the checks, so it is there to look at when one of them fails.
  keepPdf(pdf, u"handover-slip.pdf"_s);
  const QStringList pages = pdfTextPages(pdf);
  // The check is fatal because the loop below reads the first page.
  ASSERT_EQ(pages.size(), 1);
  for (const QString& expected : {u"交班小票(POS)"_s, kCashier, u"2026-12-15 21:00:00"_s, u"2026-12-16 10:00:00"_s,
                                  u"365.00"_s, u"360.00"_s, u"115.00"_s, u"-20.00"_s, u"200.00"_s, u"差5元"_s})
    EXPECT_TRUE(pages.first().contains(expected)) << expected.toStdString() << " in\n" << pages.first().toStdString();
}

// The amounts stored are always those of the period the row names: a period changed without
// "重新统计(F3)", or a document of the period changed since the figures were shown, is recounted
// at "确定交班(F5)" and shown for the cashier to check, and his next F5 stores them.
TEST_F(HandOverTest, HandOverStoresTheAmountsOfThePeriodItNames) {
  struct Case {
    const char* what;
    std::function<void(TF_Posxs_Hb&)> meanwhile;
    QString sales, toHandIn;  // 销售金额 and 应交款额 as recounted
  };
  // The shift starts at 10:00 with sales of 100. Moving the start to 21:00 adds the 30 sold at
  // 22:00, giving 130; a new ticket of 12.5 gives 112.5. The first case changes the period, the
  // second the documents inside it.
  const Case cases[] = {
      {"the start moved back to 21:00 yesterday",
       [](TF_Posxs_Hb& hb) {
         hb.tsdate->setDate(QDate(2026, 12, 15));
         hb.tstime->setTime(QTime(21, 0));
       },
       u"130"_s, u"130"_s},
      {"another ticket of the period came in",
       [](TF_Posxs_Hb&) {
         tillDocument(u"XS26121610077"_s, kCashier, u"2026-12-16 10:00:00"_s, 12.5, {{u"10000001"_s, 1, 12.5}});
       },
       u"112.5"_s, u"112.5"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sales, hand-overs and log are emptied so that the second case does not count the rows of the
    // first.
    execSql(u"delete from jxc_posxsd"_s);
    execSql(u"delete from jxc_poshb"_s);
    execSql(u"delete from jxc_log"_s);
    tillDocument(u"XS26121510001"_s, kCashier, u"2026-12-15 22:00:00"_s, 30, {{u"10000001"_s, 2, 15}});
    // The ticket is stamped at exactly 10:00:00, the start of the shift, and is counted: the start
    // belongs to the period.
    tillDocument(u"XS26121610001"_s, kCashier, u"2026-12-16 10:00:00"_s, 100, {{u"10000003"_s, 1, 100}});
    runTill([&](TF_PosMainForm& till) {
      inHandOver(till, [&](TF_Posxs_Hb& hb) {
        EXPECT_EQ(hb.amount(u"jb_xsje"_s)->text(), u"100.00"_s);
        // The change is made without F3, so the figures on screen are out of date when F5 is
        // pressed.
        c.meanwhile(hb);
        prompts.answer(u"您确认要换班吗？"_s, true)
            .expectMessage(u"交班数据已按交班时间重新统计，请核对后再确定交班！"_s, [&] {
              EXPECT_EQ(hb.amount(u"jb_xsje"_s)->text(), moneyText(c.sales.toDouble())) << "the recount is on screen";
            });
        FormDriver::press(hb, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_TRUE(hb.isVisible());
        // The first F5 ends in the message and stores nothing, although the question was answered
        // with Yes.
        EXPECT_EQ(value(u"select count(*) from jxc_poshb"_s), u"0"_s);
        EXPECT_EQ(hb.amount(u"jb_yjje"_s)->text(), moneyText(c.toHandIn.toDouble()));
        // The amount handed in follows the recount as well, so it does not keep the 100 proposed
        // earlier.
        EXPECT_EQ(hb.tsjje->value(), c.toHandIn.toDouble());
        // Nothing has changed since the recount, so this F5 goes through and asks both questions
        // again.
        prompts.answer(u"您确认要换班吗？"_s, true).answer(u"是否要退出POS系统？"_s, false);
        FormDriver::press(hb, Qt::Key_F5);
        EXPECT_FALSE(hb.isVisible());
      });
    });
    // Only the case with 130 moved the start, so its row begins at 21:00. Cash and the amount due
    // equal the sales because nothing but plain cash sales is in the period.
    EXPECT_EQ(rowsOf(u"select jb_begintime, jb_xsje, jb_xjje, jb_yjje from jxc_poshb"_s),
              QStringList{(c.sales == u"130"_s ? u"2026-12-15 21:00:00|"_s : u"2026-12-16 10:00:00|"_s) + c.sales +
                          u"|"_s + c.sales + u"|"_s + c.toHandIn});
    const QString money = moneyText(c.toHandIn.toDouble());
    // The period in the expected text is read from the stored row, so the log has to name the same
    // times. Joining the rows with "|" would show a second log line if one were written.
    EXPECT_EQ(
        tableText(u"select log_note from jxc_log where log_note like 'POS交班%' order by id"_s, {}, u""_s, u"|"_s),
        u"POS交班："_s + kCashier + u"，"_s + value(u"select jb_begintime || ' 至 ' || jb_endtime from jxc_poshb"_s) +
            u"，应交款额："_s + money + u"，实交款额："_s + money)
        << "the log tells the hand-over";
  }
}

// A sale in progress can't be handed over; cancelling leaves the shift as it was; the list shows
// the cashier his own hand-overs of the month, and a slip is printed again from it.
TEST_F(HandOverTest, EarlierHandOversAreTheCashiersOwnAndCancellingKeepsTheShift) {
  // Only the first row should be listed: the second belongs to another cashier and the third to
  // November, while the clock stands in December.
  for (const auto& [begin, cashier, note] : {std::tuple{u"2026-12-10 08:00:00"_s, kCashier, u"十日"_s},
                                             std::tuple{u"2026-12-11 08:00:00"_s, kOtherCashier, u"他"_s},
                                             std::tuple{u"2026-11-30 08:00:00"_s, kCashier, u"上月"_s}})
    execSql(
        u"insert into jxc_poshb (jb_begintime, jb_endtime, a_name, jb_yjje, jb_sjje, jb_note) "
        "values (:b, :b, :a, 88, 88, :note)"_s,
        {{u"b"_s, begin}, {u"a"_s, cashier}, {u"note"_s, note}});
  const QString pdf = receiptPdf(u"again.pdf"_s);
  runTill([&](TF_PosMainForm& till) {
    scan(till, kGiftBox);
    // With a line in the sale only this message appears; no handler is queued because the dialog
    // must not open.
    prompts.expectMessage(u"系统处于销售状态，不能换班！"_s);
    menuItem(till, Qt::Key_Y);
    prompts.verifyDone();
    // Page Down clears the sale once the question is answered with Yes. After that the hand-over
    // can be opened.
    prompts.answer(u"您确定要删除所有信息吗"_s, true);
    press(till, Qt::Key_PageDown);
    // The start of the shift is remembered to show that cancelling does not move it, unlike the
    // completed hand-over above.
    const QString shift = shiftStartTime;
    inHandOver(till, [&](TF_Posxs_Hb& hb) {
      QStringList operators;
      for (int i = 0; i < hb.comAdmin->count(); ++i) operators << hb.comAdmin->itemText(i);
      // The list of operators offers the cashier alone, so he can't choose the hand-overs of
      // others.
      EXPECT_EQ(operators, QStringList{kCashier});
      FormDriver::press(hb, Qt::Key_F2);
      ASSERT_EQ(hb.pageControl->currentIndex(), 1);
      // The check is fatal because the note is read from the current record right after it.
      ASSERT_EQ(hb.cxGrid1->query()->recordCount(), 1);
      EXPECT_EQ(hb.cxGrid1->query()->field("jb_note").asText(), u"十日"_s);
      // The button prints the listed hand-over again; its note is looked for in the PDF at the
      // end.
      hb.btnView->click();
      FormDriver::press(hb, Qt::Key_Escape);
      EXPECT_FALSE(hb.isVisible());
    });
    EXPECT_TRUE(openParam.isEmpty());
    EXPECT_EQ(shiftStartTime, shift);
    EXPECT_TRUE(till.isVisible());
  });
  // Still the three rows inserted at the start: neither reprinting nor cancelling has recorded a
  // hand-over.
  EXPECT_EQ(value(u"select count(*) from jxc_poshb"_s), u"3"_s);
  EXPECT_TRUE(pdfText(pdf).contains(u"十日"_s));
}

}  // namespace
