// Member cards as the operator adds and changes them: the refusals in their order, a new
// member with level, scheme, password and expiry whose opening stored value is paid through
// the payment window (the movement, the cash-journal row, the credited value and the points),
// a cancelled payment, the receipt and the registration message, the photo, and the modify
// dialog that keeps what it must not change.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "basicdata/goods/spxxglpic.h"
#include "core/datamodule.h"
#include "core/password.h"
#include "core/sysparams.h"
#include "members/cards/hygledit.h"
#include "members/cards/hyglsf.h"
#include "members/cards/storedvaluereceipt.h"
#include "platform/os/programdir.h"
#include "tests/members/membersfixture.h"
#include "tests/support/injectedfailure.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

// Adds one scheme to the base data, so the scheme box holds 不优惠 first and 存一百送十 at index 1. A test
// that picks a scheme by index relies on that order.
class MemberCardsTest : public MembersTest {
 protected:
  void SetUp() override {
    MembersTest::SetUp();
    // hh_yh1 is the factor on the amount paid: with 1.1 a payment of 250 is credited as 275.
    execSql(
        u"insert into jxc_hyyh (hh_sn, hh_name, hh_zl, hh_yh1, hh_yh2, hh_yh3, hh_zlname, hh_note) values "
        "('100002', '存一百送十', 0, 1.1, 0, 0, '存款优惠', '实际款=所付存款*1.1')"_s);
  }
  static void f5(QWidget& form) { FormDriver::press(form, Qt::Key_F5); }
  // Switches the points rule to earning on stored value, one point per perPoint, and reloads the
  // parameters so that the change takes effect. With 100, the top-up of 250 earns 2 points; the
  // fraction is dropped.
  static void pointsOnStoringValue(int perPoint) {
    execSql(u"update jxc_jfsz set jf_jfgz = 0, jf_mfje = :m"_s, {{u"m"_s, perPoint}});
    loadSysParams();
  }
  // Gives the asked columns joined by "|", one line per member found. Two members with the same
  // card number would give two lines and fail a comparison, so a duplicate cannot hide here.
  static QString member(const QString& cardNo, const QString& columns) {
    return rows(u"select "_s + columns + u" from jxc_hyxx where hy_bh = :bh"_s, {{u"bh"_s, cardNo}}).join(u'\n');
  }
  // Fills only what a registration cannot do without. With stored left at 0 the save opens no
  // payment window; with an amount the test must expect TF_Hygl_Sf before it presses F5.
  static void enterCard(MemberCardDialog& d, const QString& cardNo, const QString& name, double stored = 0) {
    d.hy_bh->setText(cardNo);
    d.hy_name->setText(name);
    d.hy_zhje->setValue(stored);
  }
  // The member list's query on one member, as the list leaves it for the modify dialog.
  static void listMember(const QString& sn) {
    // The modify dialog takes its member from this shared query, not from an argument, so this has
    // to run before the dialog is opened.
    openQuery(F_DataModule->Q_Hyxx,
              u"select a.*, b.hl_name, c.hh_name from jxc_hyxx a left join jxc_hyfl b on b.hl_sn = a.hl_sn "
              "left join jxc_hyyh c on c.hh_sn = a.hh_sn where a.hy_sn = :sn"_s,
              {{u"sn"_s, sn}});
  }
  // Photos are named after hy_sn, not after the card number: member 100002 has HY100002.jpg.
  QString picture(const QString& name) const { return programDir() + u"/picture/"_s + name; }
};

TEST_F(MemberCardsTest, NewMemberPaysItsOpeningStoredValueThroughThePaymentWindow) {
  // Occupies card A001 for the duplicate refusal, and number 100002, so the new member becomes
  // 100003.
  addMember(u"100002"_s, u"A001"_s, u"老会员"_s);
  pointsOnStoringValue(100);
  drive.form<TF_Hygl_Add>([&](TF_Hygl_Add& d) {
    EXPECT_EQ(d.windowTitle(), u"增加会员信息"_s);
    EXPECT_EQ(d.comHyyh->currentText(), u"不优惠"_s);
    EXPECT_EQ(d.comHyfl->currentText(), u"普通会员"_s);
    EXPECT_TRUE(d.chkStatus->isChecked());
    EXPECT_TRUE(d.chkSj->isChecked());
    EXPECT_FALSE(d.chkQx->isChecked());
    EXPECT_FALSE(d.hy_dqrq->isEnabled());
    // The defaults hang on the test's day, 2026-12-16: expiry one year later, birthday thirty
    // years earlier, joining on the day itself.
    EXPECT_EQ(d.hy_dqrq->date(), QDate(2027, 12, 16));
    EXPECT_EQ(d.hy_sr->date(), QDate(1996, 12, 16));
    EXPECT_EQ(d.hy_jrrq->date(), QDate(2026, 12, 16));
    EXPECT_EQ(d.hy_mm->echoMode(), QLineEdit::Password);
    // The card number is read by a card reader or typed as a code, past the input method.
    EXPECT_EQ(d.focusWidget(), d.hy_bh);
    EXPECT_FALSE(FormDriver::inputMethodTakesKeys(d));

    struct Refusal {
      std::function<void()> enter;
      QString text;
    };
    // The entries build on one another: what one sets stays in the form for the next, and each
    // cures the refusal before it. The list is therefore the order of the checks. The card number
    // A001 is taken from the second entry on, yet the duplicate is told last, after passwords,
    // name and amount have passed.
    const QList<Refusal> refusals{
        {[&] {}, u"会员编号必须填写！"_s},
        {[&] {
           d.hy_bh->setText(u"  A001 "_s);
           d.hy_mm->setText(u"abc"_s);
           d.hy_mm1->setText(u"abd"_s);
         },
         u"两次密码输入不一致！"_s},
        {[&] { d.hy_mm1->setText(u" abc "_s); }, u"会员名称必须填写！"_s},
        {[&] {
           d.hy_name->setText(u"王小明"_s);
           // The box accepts a negative amount, so only the check at saving stops it.
           d.hy_zhje->setValue(-5);
         },
         u"储值金额不能为负数！"_s},
        {[&] { d.hy_zhje->setValue(250); }, u"会员卡号不能重复！"_s},
    };
    for (const Refusal& r : refusals) {
      r.enter();
      // Set before the key press, because the message comes up while F5 is being handled.
      prompts.expectMessage(r.text);
      f5(d);
      EXPECT_TRUE(d.isVisible());
    }
    // The trailing blank is cut off on saving; the member is found below as A002.
    d.hy_bh->setText(u"A002 "_s);
    d.comHyyh->setCurrentIndex(1);
    QTest::mouseClick(d.chkQx, Qt::LeftButton);
    EXPECT_TRUE(d.hy_dqrq->isEnabled());
    d.hy_dqrq->setDate(QDate(2027, 6, 30));
    d.hy_mobile->setText(u"13800000000"_s);
    // Only registers what to do with the payment window; the body runs inside f5(d) below, when
    // the dialog opens it.
    runner.expect<TF_Hygl_Sf>([&](TF_Hygl_Sf& sf) {
      EXPECT_EQ(sf.windowTitle(), u"收费窗口"_s);
      EXPECT_EQ(sf.yfje->text(), u"250.00"_s);
      // The first payment box starts with the whole amount due, so an exact payment needs no
      // typing.
      EXPECT_EQ(sf.tfkje->value(), 250);
      EXPECT_EQ(sf.zlje->text(), u"0"_s);
      EXPECT_EQ(FormDriver::focused(sf), sf.tfkje);
      // The change is what was paid less what is due: 100 - 250 = -150, and a negative change
      // refuses the save.
      sf.tfkje->setValue(100);
      EXPECT_EQ(sf.zlje->text(), u"-150.00"_s);
      prompts.expectMessage(u"付款金额不足，不能保存！"_s);
      f5(sf);
      EXPECT_TRUE(sf.isVisible());
      // Both boxes count together: 100 + 150 - 250 = 0, so the payment is now enough.
      sf.twx->setValue(150);
      EXPECT_EQ(sf.zlje->text(), u"0.00"_s);
      f5(sf);
    });
    f5(d);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(callerForm, u"ok"_s);
  // 250 * 1.1 = 275 goes to hy_zhje, while hy_ye, hy_zje and hy_cs stay 0, as nothing was bought.
  // WXM are the pinyin initials of 王小明, derived on saving. The 2 points stand in both hy_jf and
  // hy_zjf and lift the member from 普通会员, the level first shown, to 100002.
  EXPECT_EQ(
      member(u"A002"_s,
             u"hy_sn, hy_bh, hy_name, hy_jm, hl_sn, hh_sn, hy_jf, hy_zjf, hy_zhje, hy_status, hy_sj, hy_qx, "
             "hy_dqrq, hy_sr, hy_jrrq, hy_sex, hy_mobile, hy_ye, hy_zje, hy_cs"_s),
      u"100003|A002|王小明|WXM|100002|100002|2|2|275|1|1|1|2027-06-30|1996-12-16|2026-12-16|男|13800000000|0|0|0"_s)
      << "250 credited by the factor 1.1, 2 points earned and the level they reach";
  const QString stored = member(u"A002"_s, u"hy_mm"_s);
  EXPECT_TRUE(isPasswordHash(stored)) << "never in clear";
  EXPECT_TRUE(memberPasswordMatches(u"abc"_s, stored));
  // The movement keeps the paid 250 and the bonus of 25 apart (275 - 250), and splits the payment
  // into 100 in xf_xj and 150 in xf_wxje.
  EXPECT_EQ(
      rows(u"select gl_djh, hy_sn, xf_rq, xf_je, xf_yhje, xf_xj, xf_xyk, xf_wxje, xf_zfbje, xf_zlje, xf_czk, "
           "xf_djq, xf_note, xf_zt, a_name from jxc_hyxf"_s),
      QStringList{
          u"XF26121610001|100003|2026-12-16 10:00:00|250|25|100|0|150|0|0|0|0|会员开户时充值|储值卡续费|admin"_s});
  // The journal gets a single row of 250 whatever the split of the payment, without the bonus of
  // 25. It carries the movement's number, which ties the two together.
  EXPECT_EQ(rows(u"select xj_rq, gl_djh, xj_dlx, xj_je, u_name, ghs_name, ghs_sn, ck_name, xj_kmmc, xj_note, xj_chk, "
                 "xj_ljje, a_name from jxc_xjyh where gl_djh like 'XF%'"_s),
            QStringList{u"2026-12-16|XF26121610001|会员开户时充值|250||王小明|100003||现金||1|250|admin"_s});
  EXPECT_EQ(value(u"select log_note from jxc_log order by id desc limit 1"_s), u"新添加会员：A002"_s);
  EXPECT_TRUE(sentMessages.isEmpty()) << "messages are off";
}

TEST_F(MemberCardsTest, ACancelledPaymentWritesNothingAndTheConfirmedOnePrintsAndSendsTheMessage) {
  // With jf_jfgz at 1 storing value earns nothing. Under the rule of the test before, 100.5 at 50
  // a point would have given 2, so the zeros below are telling.
  execSql(u"update jxc_jfsz set jf_jfgz = 1, jf_mfje = 50"_s);
  loadSysParams();
  csSms = u"True"_s;
  smsUser = u"shop"_s;
  smsPwd = u"secret"_s;
  smsSign = u"小店"_s;
  // The placeholders are written in mixed case on purpose: {HYNAME} and {hybh} must both be
  // filled. The sign is not part of the template and is expected at the end in 【】.
  smsTopupNote = u"尊敬的{HYNAME}：卡号{hybh}充值{czje}，余额{czkje}，积分{bcjf}/{zjf}，生日{hysr}"_s;
  const QString report = programDir() + u"/report"_s;
  QDir().mkpath(report);
  QFile::copy(QCoreApplication::applicationDirPath() + u"/report/hyxf.fr3"_s, report + u"/hyxf.fr3"_s);
  const QString pdf = programDir() + u"/receipt.pdf"_s;
  // Sends the receipt to a file, where its pages can be counted and read.
  members::setStoredValueReceiptPdfFile(pdf);

  drive.form<TF_Hygl_Add>([&](TF_Hygl_Add& d) {
    enterCard(d, u"B01"_s, u"李四"_s, 100.5);
    d.hy_mobile->setText(u"13900000000"_s);
    runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) {
      // An amount is entered before leaving, so that the second showing can prove it was not
      // carried over.
      sf.twx->setValue(20);
      sf.btnExit->click();
    });
    f5(d);
    EXPECT_TRUE(d.isVisible()) << "the registration waits with what was entered";
    EXPECT_EQ(d.hy_name->text(), u"李四"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_hyxx where hy_bh = 'B01'"_s), u"0"_s);
    // Two counts as text, put side by side: "00" means no movement and no journal row.
    EXPECT_EQ(
        value(u"select count(*) from jxc_hyxf"_s) + value(u"select count(*) from jxc_xjyh where gl_djh like 'XF%'"_s),
        u"00"_s);
    EXPECT_NE(openMode, u"1"_s);

    runner.expect<TF_Hygl_Sf>([&](TF_Hygl_Sf& sf) {
      EXPECT_EQ(sf.twx->value(), 0) << "every showing starts afresh";
      // 120 - 100.5 = 19.50 to give back.
      sf.tfkje->setValue(120);
      EXPECT_EQ(sf.zlje->text(), u"19.50"_s);
      // F4 ticks the receipt and moves to the number of copies, so the typed 2 lands there and
      // gives the two pages checked below.
      FormDriver::press(sf, Qt::Key_F4);
      EXPECT_TRUE(sf.chkXp->isChecked());
      EXPECT_EQ(FormDriver::focused(sf), sf.txp);
      FormDriver::type(sf, u"2"_s);
      f5(sf);
    });
    f5(d);
  });
  EXPECT_EQ(value(u"select count(*) from jxc_hyxx where hy_bh = 'B01'"_s), u"1"_s);
  EXPECT_EQ(member(u"B01"_s, u"hy_sn, hy_zhje, hy_jf, hy_zjf"_s), u"100002|100.5|0|0"_s)
      << "points are earned on consumption: the top-up earns none";
  // The movement records the 120 handed over and the 19.5 returned; the journal takes the
  // difference, 100.5.
  EXPECT_EQ(rows(u"select xf_je, xf_xj, xf_zlje from jxc_hyxf"_s), QStringList{u"100.5|120|19.5"_s});
  EXPECT_EQ(rows(u"select xj_je from jxc_xjyh where gl_djh like 'XF%'"_s), QStringList{u"100.5"_s})
      << "the amount, not the cash handed over";

  const QStringList pages = pdfTextPages(pdf);
  ASSERT_EQ(pages.size(), 2) << "two copies";
  EXPECT_TRUE(pages.at(0).contains(u"会员储值小票"_s));
  EXPECT_TRUE(pages.at(0).contains(u"李四"_s));
  EXPECT_TRUE(pages.at(0).contains(u"XF26121610001"_s));

  const QString text = u"尊敬的李四：卡号B01充值100.5，余额100.5，积分0/0，生日1996-12-16【小店】"_s;
  // Each pair is the text first, then the mobile number.
  EXPECT_EQ(sentMessages, (QList<QPair<QString, QString>>{{text, u"13900000000"_s}}));
  EXPECT_EQ(rows(u"select gl_djh, hy_sn, hy_mobile, sms_rq, sms_note, a_name from jxc_smshy"_s),
            QStringList{u"SM26121610001|100002|13900000000|2026-12-16 10:00:00|"_s + text + u"|admin"_s});
}

// With only the last statement failing, member, top-up and journal row have been written by then,
// so the zero counts show that they are undone together.
TEST_F(MemberCardsTest, AFailureAtTheSavesLastStepLeavesNoMemberTopUpOrPhoto) {
  const QString png = programDir() + u"/photo.png"_s;
  QImage shot(32, 32, QImage::Format_RGB32);
  shot.fill(Qt::green);
  ASSERT_TRUE(shot.save(png, "PNG"));
  // The log line is the registration's last statement.
  failWrites(u"jxc_log_refused"_s, u"insert"_s, u"jxc_log"_s, u"log refused"_s);
  drive.form<TF_Hygl_Add>([&](TF_Hygl_Add& d) {
    enterCard(d, u"F01"_s, u"失败会员"_s, 80);
    // Prepared before the trigger, as the file dialog is answered while the action runs.
    files.answerOpen(png);
    d.btnRLl->trigger();
    runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) { f5(sf); });
    f5(d);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(prompts.anyContains(u"数据库操作失败，本次操作未保存！"_s));
    EXPECT_EQ(value(u"select count(*) from jxc_hyxx where hy_bh = 'F01'"_s), u"0"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_hyxf"_s), u"0"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_xjyh where gl_djh like 'XF%'"_s), u"0"_s);
    // A folder that does not exist lists no files either, so this holds whether or not the save
    // got as far as creating it.
    EXPECT_TRUE(QDir(programDir() + u"/picture"_s).entryList(QDir::Files).isEmpty()) << "no photo left behind";
    // The dialog is still open with its entries and photo, so a second F5 must succeed without
    // anything being typed again.
    stopFailing(u"jxc_log_refused"_s, u"jxc_log"_s);
    runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) { f5(sf); });
    f5(d);
  });
  // Number 100002 is still the next one: the failed attempt used none up.
  EXPECT_EQ(member(u"F01"_s, u"hy_sn, hy_zhje"_s), u"100002|80"_s);
  EXPECT_TRUE(QFile::exists(picture(u"HY100002.jpg"_s)));
}

TEST_F(MemberCardsTest, TheCameraPictureOrABrowsedFileBecomesTheMembersPhoto) {
  QDir().mkpath(programDir() + u"/picture"_s);
  QImage shot(64, 48, QImage::Format_RGB32);
  shot.fill(Qt::blue);
  // Stands in for the shot: the camera window leaves its picture under this fixed name, and the
  // dialog picks it up when the window closes.
  ASSERT_TRUE(shot.save(picture(u"jxc.jpg"_s), "JPG"));
  const QString png = programDir() + u"/photo.png"_s;
  ASSERT_TRUE(shot.save(png, "PNG"));
  const QString broken = programDir() + u"/broken.png"_s;
  QFile bad(broken);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // A file with a picture's ending but no image data, to reach the refusal of an unreadable photo.
  bad.write("no picture");
  bad.close();

  // No stored value: no payment window, no top-up.
  drive.form<TF_Hygl_Add>([&](TF_Hygl_Add& d) {
    enterCard(d, u"P01"_s, u"拍照会员"_s);
    runner.expect<TF_Spxxgl_Pic>([](TF_Spxxgl_Pic& camera) { EXPECT_EQ(camera.windowTitle(), u"采集照片"_s); });
    d.btnRPz->trigger();
    EXPECT_FALSE(d.Image_Pic->pixmap().isNull()) << "the picture the camera left";
    EXPECT_EQ(passValue, u""_s);
    f5(d);
  });
  EXPECT_TRUE(QFile::exists(picture(u"HY100002.jpg"_s)));
  EXPECT_FALSE(QFile::exists(picture(u"jxc.jpg"_s))) << "the camera's picture moved to the member";
  EXPECT_EQ(value(u"select count(*) from jxc_hyxf"_s), u"0"_s) << "no stored value, no top-up";

  drive.form<TF_Hygl_Add>([&](TF_Hygl_Add& d) {
    EXPECT_TRUE(d.Image_Pic->pixmap().isNull()) << "every opening starts without a photo";
    enterCard(d, u"P02"_s, u"浏览会员"_s, 10);
    files.answerOpen(broken);
    d.btnRLl->trigger();
    // Choosing the file does not refuse it; the path is shown and the photo is judged at saving.
    EXPECT_EQ(d.tpic->text(), broken);
    prompts.expectMessage(u"会员照片不能读取，会员信息没有保存！"_s);
    f5(d);  // refused before the payment: no payment window
    EXPECT_EQ(value(u"select count(*) from jxc_hyxx where hy_bh = 'P02'"_s), u"0"_s);
    files.answerOpen(png);
    d.btnRLl->trigger();
    runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) { f5(sf); });
    f5(d);
  });
  const QString photo = picture(u"HY100003.jpg"_s);
  ASSERT_TRUE(QFile::exists(photo));
  // The chosen file was a PNG, so the photo must have been converted and not merely copied under a
  // .jpg name.
  EXPECT_EQ(QImageReader(photo).format(), "jpeg");
  EXPECT_EQ(QDir(programDir() + u"/picture"_s).entryList(QDir::Files),
            (QStringList{u"HY100002.jpg"_s, u"HY100003.jpg"_s}));
}

TEST_F(MemberCardsTest, PointsOutsideEveryLevelAreToldAndTheSaveTakesTheLowestLevel) {
  drive.form<TF_Hygl_Add>([&](TF_Hygl_Add& d) {
    enterCard(d, u"L01"_s, u"等级会员"_s);
    FormDriver::focusOn(*d.hy_jf);
    // Selects the old number so that the typed 5 replaces it instead of being added to its digits.
    d.hy_jf->selectAll();
    FormDriver::type(d, u"5"_s);
    EXPECT_EQ(d.comHyfl->currentText(), u"初级会员"_s) << "5 points lie in its range";
    // Expected for the next line: 1000000 lies above the top of every level. The box then keeps
    // 初级会员, the last level found, but the save stores 100001.
    prompts.expectMessage(u"会员卡级别设置有误，会员卡升级没有成功！"_s);
    d.hy_jf->setValue(1000000);
    EXPECT_EQ(d.comHyfl->currentText(), u"初级会员"_s);
    f5(d);
  });
  EXPECT_EQ(member(u"L01"_s, u"hl_sn, hy_jf, hy_zjf"_s), u"100001|1000000|1000000"_s);

  // Without automatic upgrade the level chosen stays.
  drive.form<TF_Hygl_Add>([&](TF_Hygl_Add& d) {
    enterCard(d, u"L02"_s, u"手选会员"_s);
    // Unticks the automatic upgrade. 0 points would otherwise mean 普通会员, so 100002 in the stored
    // row shows that the choice was kept.
    QTest::mouseClick(d.chkSj, Qt::LeftButton);
    d.comHyfl->setCurrentIndex(1);
    d.hy_jf->setValue(0);
    f5(d);
  });
  EXPECT_EQ(member(u"L02"_s, u"hl_sn, hy_sj"_s), u"100002|0"_s);
}

TEST_F(MemberCardsTest, ModifyRewritesTheDataButKeepsCardPointsStoredValueAndAnEmptyPassword) {
  // hy_jf and hy_zjf differ (200 and 500) so that a mix-up of the two would show, and the password
  // is in clear so that an untouched one can be recognised.
  execSql(
      u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hl_sn, hh_sn, hy_mm, hy_jf, hy_zjf, hy_zhje, hy_status, hy_sj, "
      "hy_qx, hy_dqrq, hy_sr, hy_jrrq, hy_sex, hy_mobile) values ('100002', 'C01', '张三', '100002', '100001', "
      "'old', 200, 500, 80, 1, 0, 1, '2027-01-01', '1990-05-01', '2020-03-04', '女', '13700000000')"_s);
  listMember(u"100002"_s);
  drive.form<TF_Hygl_Modi>([&](TF_Hygl_Modi& d) {
    EXPECT_EQ(d.windowTitle(), u"修改会员信息"_s);
    EXPECT_EQ(d.hy_bh->text(), u"C01"_s);
    // These four can be read but not edited here; the rewrite must leave their columns as they
    // were.
    for (QWidget* fixed : std::initializer_list<QWidget*>{d.hy_bh, d.hy_jf, d.hy_zhje, d.hy_jrrq})
      EXPECT_FALSE(fixed->isEnabled()) << fixed->objectName().toStdString();
    EXPECT_EQ(d.hy_jf->value(), 200);
    EXPECT_EQ(d.hy_zhje->value(), 80);
    EXPECT_EQ(d.comHyfl->currentText(), u"初级会员"_s);
    EXPECT_EQ(d.comSex->currentText(), u"女"_s);
    EXPECT_TRUE(d.chkQx->isChecked());
    EXPECT_EQ(d.hy_dqrq->date(), QDate(2027, 1, 1));
    EXPECT_EQ(d.hy_sr->date(), QDate(1990, 5, 1));
    EXPECT_EQ(d.hy_mm->text(), u""_s);
    d.hy_name->setText(u" 张三丰 "_s);
    // Unticking the expiry has to empty the stored date as well, which ifnull shows as "null"
    // below.
    QTest::mouseClick(d.chkQx, Qt::LeftButton);
    f5(d);
  });
  EXPECT_EQ(
      member(u"C01"_s, u"hy_name, hy_jm, hy_qx, ifnull(hy_dqrq, 'null'), hy_jf, hy_zjf, hy_zhje, hy_mm, hy_jrrq"_s),
      u"张三丰|ZSF|0|null|200|500|80|old|2020-03-04"_s)
      << "an empty password box keeps the password";
  EXPECT_EQ(F_DataModule->Q_Hyxx.field(u"hy_name"_s).asText(), u"张三丰"_s) << "the list reads the member again";
  EXPECT_EQ(value(u"select log_note from jxc_log order by id desc limit 1"_s), u"更新会员信息：C01"_s);

  // Reads the member again so that the second dialog starts from the stored data.
  listMember(u"100002"_s);
  drive.form<TF_Hygl_Modi>([&](TF_Hygl_Modi& d) {
    d.hy_mm->setText(u"new"_s);
    d.hy_mm1->setText(u"new"_s);
    f5(d);
  });
  // The stored value is a salted hash, so it is checked by matching; the blanks around the typed
  // text are ignored.
  EXPECT_TRUE(memberPasswordMatches(u" new "_s, member(u"C01"_s, u"hy_mm"_s)));

  // A number that a file of before gave two members is refused in the modify dialog's words.
  addMember(u"100003"_s, u"C01"_s, u"重号会员"_s);
  listMember(u"100002"_s);
  drive.form<TF_Hygl_Modi>([&](TF_Hygl_Modi& d) {
    // The two saves above kept C01 without a refusal, so the check leaves out the member being
    // edited; it is 100003 with the same card that sets it off.
    prompts.expectMessage(u"会员编号不能重复！"_s);
    f5(d);
    EXPECT_TRUE(d.isVisible());
  });
}

TEST(MemberPassword, StoredFormIsHashedAndAnOlderClearValueIsComparedAsText) {
  const QString hash = memberPasswordToStore(u" a'b "_s);
  EXPECT_TRUE(isPasswordHash(hash));
  // Without its blanks the first text equals this one, so only the salt can make the two results
  // differ.
  EXPECT_NE(hash, memberPasswordToStore(u"a'b"_s)) << "salted";
  struct Case {
    QString typed, stored;
    bool matches;
  };
  // Besides the hash, these pin the comparison with clear values: blanks around the typed text are
  // ignored, case counts, both forms of the quote are equal, and an empty stored value does not
  // let "x" through.
  const QList<Case> cases{
      {u"a'b"_s, hash, true},      {u"a‘b"_s, hash, true},  // safeName's form of the quote
      {u"ab"_s, hash, false},      {u""_s, memberPasswordToStore(u""_s), true},
      {u"x"_s, u""_s, false},      {u" old "_s, u"old"_s, true},
      {u"OLD"_s, u"old"_s, false}, {u"a'b"_s, u"a‘b"_s, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(memberPasswordMatches(c.typed, c.stored), c.matches)
        << c.typed.toStdString() << " / " << c.stored.toStdString();
  // Blanks alone are no password: they are stored as an empty text and not as a hash.
  EXPECT_EQ(memberPasswordToStore(u"  "_s), u""_s);
}

}  // namespace
