// The member management list as the operator uses it: opened by the main window's command with
// its right, the member search by key, state and level, the pages of till purchases, top-ups
// and birthdays, the deletion with its refusal, the clearing of the listed members' points and
// consumption, and the refusals of the menu.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include "members/cards/hygledit.h"
#include "members/list/hygl.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "tests/members/membersfixture.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

// Four members chosen so that each filter splits them differently: A01 is gold, A02 is unusable
// and has a landline, B01 has an apostrophe in its name, and X01 has a level that does not exist.
class MemberListTest : public MembersTest {
 protected:
  void SetUp() override {
    MembersTest::SetUp();
    // Its range starts at 1000, so the 1200 points set below fit 金卡 until they are cleared.
    execSql(
        u"insert into jxc_hyfl (hl_sn, hl_name, hl_zk, hl_jfxx, hl_jfsx) values ('100009', '金卡', 90, 1000, "
        "9999)"_s);
    addMember(u"100002"_s, u"A01"_s, u"张三"_s, u"100009"_s);
    addMember(u"100003"_s, u"A02"_s, u"李四"_s);
    addMember(u"100004"_s, u"B01"_s, u"王'五"_s);
    // No level 999999 is on file, so this member never appears in the list. It serves to show that
    // sums and clearings pass it by.
    addMember(u"100005"_s, u"X01"_s, u"无等级"_s, u"999999"_s);
    execSql(u"update jxc_hyxx set hy_status = 0, hy_tele = '0571-8888' where hy_sn = '100003'"_s);
    // The same figures for all but the built-in member, so a sum or a clearing tells at once how
    // many members it covered.
    execSql(u"update jxc_hyxx set hy_jf = 1200, hy_zjf = 1500, hy_zje = 300, hy_ye = 12 where hy_sn <> '100001'"_s);
  }
  // The values of one column in the order of the grid's rows, so a comparison checks the sorting
  // too.
  static QStringList column(const qui::DataGrid& grid, const QString& name) {
    QStringList values;
    for (int r = 0; r < grid.recordCount(); ++r) values << grid.query()->value(r, name).toString();
    return values;
  }
  void openList(std::function<void(TF_Hygl&)> body) { drive.command<TF_Hygl>(u"hygl"_s, std::move(body)); }
};

TEST_F(MemberListTest, TheCommandNeedsItsRightAndTheSearchFiltersByKeyStateAndLevel) {
  execSql(u"insert into jxc_role (r_sn, r_name, qtcz) values ('100009', '收银', '000000000000000')"_s);
  // Signs in with a role that lacks the right to see the command refused; the return to admin
  // below is needed before the list can be opened.
  loginAs(u"100009"_s, u"cashier"_s, u"100009"_s);
  prompts.expectMessage(u"您没有权限进行会员管理！\r\n\r\n或者没有可用的仓库。"_s);
  EXPECT_EQ(runCommand(u"hygl"_s), CommandResult::Refused);
  loginAs(u"100001"_s, u"admin"_s, u"100001"_s);

  openList([&](TF_Hygl& list) {
    EXPECT_EQ(list.windowTitle(), u"会员管理"_s);
    EXPECT_EQ(list.cxPage->currentIndex(), 0);
    EXPECT_EQ(column(*list.cxGrid1, u"hy_bh"_s), (QStringList{u"B01"_s, u"A02"_s, u"A01"_s}))
        << "newest first; never the walk-in member nor one whose level is gone";
    // Three listed members at 300 each; the 300 of X01 are not in it.
    EXPECT_EQ(list.cxGrid1->sumText(u"hy_zje"_s), u"￥900.00"_s);
    EXPECT_FALSE(list.btnSms->isEnabled()) << "messages are off";
    // status and level are positions in the two boxes: 0 is all, status 1 usable and 2 unusable,
    // level 1 普通会员.
    struct Search {
      QString key;
      int status;
      int level;
      QStringList found;
    };
    // "a0" finds A01 and A02, so the search does not depend on case.
    const QList<Search> searches{
        {u"a0"_s, 0, 0, {u"A02"_s, u"A01"_s}},
        {u"8888"_s, 0, 0, {u"A02"_s}},       // the landline
        {u"0571-8888"_s, 0, 0, {u"A02"_s}},  // as it was typed, dash and all
        {u"王'五"_s, 0, 0, {}},              // the apostrophe is refused as typed: "王五" is no name here
        {{}, 1, 0, {u"B01"_s, u"A01"_s}},
        {{}, 2, 0, {u"A02"_s}},
        {{}, 0, 1, {u"B01"_s, u"A02"_s}},
        {u"%"_s, 0, 0, {u"B01"_s, u"A02"_s, u"A01"_s}},  // a typed percent sign never reaches the box
    };
    for (const Search& s : searches) {
      list.comStatus->setCurrentIndex(s.status);
      list.comHyfl->setCurrentIndex(s.level);
      list.tKey1->clear();
      FormDriver::focusOn(*list.tKey1);
      // Typed key by key, because the box turns characters away as they are entered; setText would
      // get round that. After "%" the box is still empty, so every member is listed.
      FormDriver::type(list, s.key);
      FormDriver::press(list, Qt::Key_F2);
      EXPECT_EQ(column(*list.cxGrid1, u"hy_bh"_s), s.found) << s.key.toStdString() << s.status << s.level;
    }
    // The last search left both boxes at all and the key empty, so only this text narrows the
    // list.
    FormDriver::type(list, u"A01"_s);
    FormDriver::press(list, Qt::Key_Return);
    EXPECT_EQ(column(*list.cxGrid1, u"hy_bh"_s), QStringList{u"A01"_s}) << "Enter searches, as the hint says";
    EXPECT_EQ(list.comHyfl->itemText(1), u"普通会员"_s);
  });
}

TEST_F(MemberListTest, ThePagesListPurchasesTopUpsAndBirthdays) {
  // Each group holds a row that its page must leave out at first: a suspended sale and
  // yesterday's, and a top-up of the month before.
  execSql(
      u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, pos_yfje, pos_sfje, pos_xj, pos_mlje, pos_note) values "
      "('XS26121610001', '100002', '2026-12-16 09:00:00', 50, 50, 50, 0.5, ''), "
      "('XS26121610002', '100002', '2026-12-16 09:30:00', 20, 20, 20, 0, 'gd'), "
      "('XS26121510001', '100003', '2026-12-15 18:00:00', 30, 30, 30, 0, '')"_s);
  execSql(
      u"insert into jxc_hyxf (gl_djh, hy_sn, xf_rq, xf_je, xf_yhje, xf_xj, xf_zt) values "
      "('XF26121610001', '100002', '2026-12-16 08:00:00', 100, 20, 100, '储值卡续费'), "
      "('XF26120110001', '100003', '2026-12-01 08:00:00', 40, 0, 40, '计次卡续费'), "
      "('XF26113010001', '100003', '2026-11-30 08:00:00', 70, 0, 70, '储值卡续费')"_s);
  execSql(u"update jxc_hyxx set hy_sr = '1990-12-20' where hy_sn = '100002'"_s);
  execSql(u"update jxc_hyxx set hy_sr = '1985-12-27' where hy_sn = '100003'"_s);
  execSql(u"update jxc_hyxx set hy_sr = '1979-01-02' where hy_sn = '100004'"_s);

  openList([&](TF_Hygl& list) {
    list.cxPage->setCurrentIndex(1);
    // The purchases page starts with today alone, the top-up page below with the first of the
    // month.
    EXPECT_EQ(list.period2.from->date(), QDate(2026, 12, 16));
    EXPECT_EQ(column(*list.cxGrid2, u"gl_djh"_s), QStringList{u"XS26121610001"_s}) << "today's, not the suspended one";
    list.period2.from->setDate(QDate(2026, 12, 1));
    // The key is looked for in the member's name: 李 leaves the one sale of 李四, although the longer
    // period now covers the sales of both members.
    list.tKey2->setText(u"李"_s);
    FormDriver::press(list, Qt::Key_F3);
    EXPECT_EQ(column(*list.cxGrid2, u"gl_djh"_s), QStringList{u"XS26121510001"_s});

    list.cxPage->setCurrentIndex(2);
    EXPECT_EQ(list.period3.from->date(), QDate(2026, 12, 1));
    EXPECT_EQ(column(*list.cxGrid3, u"gl_djh"_s), (QStringList{u"XF26120110001"_s, u"XF26121610001"_s}));
    // The credited value is amount plus bonus, 100 + 20 = 120, for a stored-value top-up, and 0
    // for the count card although 40 was paid.
    EXPECT_EQ(column(*list.cxGrid3, u"sjje"_s), (QStringList{u"0"_s, u"120"_s}))
        << "a count-card top-up credits nothing";
    EXPECT_EQ(list.cxGrid3->sumText(u"sjje"_s), u"￥120.00"_s);

    list.cxPage->setCurrentIndex(3);
    EXPECT_EQ(list.tDays->value(), 10);
    // Ten days from 16 December end on the 26th: the 20th is inside, the 27th is not. Twenty days
    // reach 5 January and take in the 27th and 2 January. The year of birth plays no part.
    EXPECT_EQ(column(*list.cxGrid4, u"hy_bh"_s), QStringList{u"A01"_s});
    list.tDays->setValue(20);
    FormDriver::press(list, Qt::Key_F3);
    EXPECT_EQ(column(*list.cxGrid4, u"hy_bh"_s), (QStringList{u"A01"_s, u"A02"_s, u"B01"_s}))
        << "a window across the year's end reaches into January";
  });
}

TEST_F(MemberListTest, AMemberWithSalesIsKeptAndOneWithoutGoesWithItsTopUpsAndPhoto) {
  // A sale on file is what keeps A01; A02 has a top-up only, which does not prevent its deletion.
  execSql(u"insert into jxc_lsxsd (gl_djh, hy_sn, ls_xsrq) values ('XS26121610009', '100002', '2026-12-16')"_s);
  execSql(
      u"insert into jxc_hyxf (gl_djh, hy_sn, xf_rq, xf_je) values ('XF26121610001', '100003', "
      "'2026-12-16 08:00:00', 10)"_s);
  QDir().mkpath(programDir() + u"/picture"_s);
  const QString photo = programDir() + u"/picture/HY100003.jpg"_s;
  // An empty file will do, as only its existence is checked.
  QFile(photo).open(QIODevice::WriteOnly);

  openList([&](TF_Hygl& list) {
    FormDriver::clickRow(*list.cxGrid1, FormDriver::rowOf(*list.cxGrid1, u"hy_bh"_s, u"A01"_s));
    prompts.expectMessage(u"该会员已发生过业务，不能删除！"_s);
    list.btnDele->click();
    FormDriver::clickRow(*list.cxGrid1, FormDriver::rowOf(*list.cxGrid1, u"hy_bh"_s, u"A02"_s));
    // Answered with no first: the list must still hold three members before the same question is
    // answered with yes.
    prompts.answer(u"您确定要删除该会员信息吗！"_s, false);
    list.btnDele->click();
    EXPECT_EQ(list.cxGrid1->recordCount(), 3);
    prompts.answer(u"您确定要删除该会员信息吗！"_s, true);
    list.mnuDele->trigger();
    EXPECT_EQ(column(*list.cxGrid1, u"hy_bh"_s), (QStringList{u"B01"_s, u"A01"_s}));
  });
  EXPECT_EQ(value(u"select count(*) from jxc_hyxx where hy_sn = '100003'"_s), u"0"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_hyxf"_s), u"0"_s);
  EXPECT_FALSE(QFile::exists(photo));
}

TEST_F(MemberListTest, ClearingTouchesExactlyTheListedMembersAndIsLogged) {
  openList([&](TF_Hygl& list) {
    list.comStatus->setCurrentIndex(1);
    // Choosing a state filters at once, without F2: A01 and B01 remain.
    EXPECT_EQ(list.cxGrid1->recordCount(), 2);
    FormDriver::clickRow(*list.cxGrid1, 0);
    // Declined first, then confirmed. The number in the question is that of the listed members, 2.
    prompts.answer(u"您确定要清除当前2会员的积分吗？"_s, false);
    list.mnuClearJf->trigger();
    prompts.answer(u"您确定要清除当前2会员的积分吗？"_s, true);
    list.mnuClearJf->trigger();
    EXPECT_EQ(value(u"select log_note from jxc_log order by id desc limit 1"_s),
              u"清除当前2个会员的积分。会员状态：可用状态，会员等级：所有等级，会员信息："_s);
    // A clearing works on whatever is listed, so the state is chosen again to be sure of the same
    // two members.
    list.comStatus->setCurrentIndex(1);
    prompts.answer(u"您确定要清除当前2个会员的消费金额吗？"_s, true);
    list.mnuClearJe->trigger();
  });
  // With 0 points A01 no longer fits 金卡 and goes to 100001. Clearing the consumption empties
  // hy_zje and hy_ye together.
  EXPECT_EQ(rows(u"select hy_sn, hy_jf, hy_zjf, hl_sn, hy_zje, hy_ye from jxc_hyxx where hy_sn <> '100001' "
                 "order by hy_sn"_s),
            (QStringList{u"100002|0|0|100001|0|0"_s, u"100003|1200|1500|100001|300|12"_s, u"100004|0|0|100001|0|0"_s,
                         u"100005|1200|1500|999999|300|12"_s}))
      << "the gold member falls to the built-in level; the unusable one and the unlisted one keep theirs";
}

TEST_F(MemberListTest, TheMenuRefusesATransferOfAnEmptyCardAndTheModifyDialogEditsTheChosenMember) {
  openList([&](TF_Hygl& list) {
    FormDriver::clickRow(*list.cxGrid1, FormDriver::rowOf(*list.cxGrid1, u"hy_bh"_s, u"A02"_s));
    prompts.expectMessage(u"卡内金额为0不能转账！"_s);
    list.mnuZz->trigger();
    // The menu is not really opened here, so its signal is sent by hand; on it the entry takes its
    // wording from the chosen member. A02 is unusable, so it offers to make it usable.
    emit list.memberMenu->aboutToShow();
    EXPECT_EQ(list.mnuStatus->text(), u"设置会员状态为“可用”(&U)"_s);
    list.mnuStatus->trigger();
    EXPECT_EQ(value(u"select hy_status from jxc_hyxx where hy_sn = '100003'"_s), u"1"_s);
    // Registered before the double click below, which opens the dialog.
    runner.expect<TF_Hygl_Modi>([](TF_Hygl_Modi& d) {
      EXPECT_EQ(d.hy_bh->text(), u"A02"_s);
      d.hy_name->setText(u"李四四"_s);
      FormDriver::press(d, Qt::Key_F5);
    });
    FormDriver::doubleClickRow(*list.cxGrid1, FormDriver::rowOf(*list.cxGrid1, u"hy_bh"_s, u"A02"_s));
    // After the save the list has been read again and still stands on the edited member.
    EXPECT_EQ(list.cxGrid1->query()->field(u"hy_name"_s).asText(), u"李四四"_s);
  });
}

TEST_F(MemberListTest, EachPagePrintsItsLayoutWithItsPeriodAndATopUpPrintsItsReceipt) {
  execSql(
      u"insert into jxc_hyxf (gl_djh, hy_sn, xf_rq, xf_je, xf_yhje, xf_xj, xf_zt) values "
      "('XF26121610001', '100002', '2026-12-16 08:00:00', 100, 20, 100, '储值卡续费')"_s);
  for (const QString& file : {u"hyxx.fr3"_s, u"hyxfb.fr3"_s, u"hyxf.fr3"_s}) useLayout(file);
  QTemporaryDir out;
  QStringList printed;
  // Takes each report in place of the preview, exports it to PDF and keeps the layout's name with
  // the text, so the order and the content of the prints can be checked together.
  qreport::setPreviewHook([&](const qreport::Report& report) {
    const QString pdf = out.filePath(QFileInfo(report.fileName()).completeBaseName() + u".pdf"_s);
    report.exportPdf(pdf);
    printed << QFileInfo(report.fileName()).fileName() + u":"_s + pdfText(pdf).simplified();
    return 0;
  });
  openList([&](TF_Hygl& list) {
    list.btn_Prin->click();
    list.cxPage->setCurrentIndex(2);
    // The chosen row matters for btnView, which prints that top-up's receipt; btn_Prin prints the
    // whole page.
    FormDriver::clickRow(*list.cxGrid3, 0);
    list.btn_Prin->click();
    list.btnView->click();
  });
  // The hook holds references to this test's variables, so it has to be removed before they go out
  // of scope.
  qreport::setPreviewHook({});
  // Stops the test here if a print is missing, as the lines below index all three.
  ASSERT_EQ(printed.size(), 3);
  EXPECT_TRUE(printed[0].startsWith(u"hyxx.fr3:"_s) && printed[0].contains(u"王'五"_s)) << printed[0].toStdString();
  // 2026-12-01 is the start of the page's period, not the date of the top-up, so it shows that the
  // period reached the layout.
  EXPECT_TRUE(printed[1].startsWith(u"hyxfb.fr3:"_s) && printed[1].contains(u"2026-12-01"_s) &&
              printed[1].contains(u"XF26121610001"_s))
      << printed[1].toStdString();
  EXPECT_TRUE(printed[2].startsWith(u"hyxf.fr3:"_s) && printed[2].contains(u"张三"_s) &&
              printed[2].contains(u"XF26121610001"_s))
      << printed[2].toStdString();
}

}  // namespace
