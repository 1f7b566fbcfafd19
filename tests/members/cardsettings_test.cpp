// The member card settings as the operator keeps them: levels and discount schemes with their
// dialogs and refusals, the bonus rows of the bonus scheme, and the points rules with the
// member day, checked, stored and loaded into the parameters at once.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "core/sysparams.h"
#include "members/settings/hyksz.h"
#include "members/settings/hyzs.h"
#include "members/settings/levelschemedialogs.h"
#include "platform/ui/datagrid.h"
#include "tests/members/membersfixture.h"

using namespace Qt::StringLiterals;

namespace {

// Fixture for tests that work the card settings form through its own buttons, rows and keys and
// then compare the tables as text, one string per row with the columns joined by "|". A message,
// answer or follow-up dialog is registered before the click or key that brings it up, so the order
// of these lines matters. Each test begins with the rows its base fixture provides, and the
// expected numbers continue from there.
class CardSettingsTest : public MembersTest {
 protected:
  // Rows come in the order they were added, so last() is the level a test has just created or
  // changed.
  static QStringList levels() {
    return rows(u"select hl_sn, hl_name, hl_zk, hl_jfxx, hl_jfsx from jxc_hyfl order by id"_s);
  }
  static QStringList schemes() {
    return rows(
        u"select hh_sn, hh_name, hh_zl, hh_yh1, hh_yh2, hh_yh3, hh_zlname, hh_note from jxc_hyyh order by id"_s);
  }
  static QStringList bonusRows() {
    return rows(u"select hs_sn, hs_czje, hs_zsje, hs_note from jxc_hyczzs order by id"_s);
  }
  // Joining all rows by line breaks means a second row in jxc_jfsz would show up as a difference,
  // so the comparison also proves that saving updates the one row.
  static QString pointsRow() {
    return rows(
               u"select jf_jfgz, jf_mfje, jf_dbjf, jf_dbrq1, jf_dbrq2, jf_srjflx, jf_srjfts, jf_srjfbs, jf_yelj, "
               "jf_hyr, jf_hyrmy1, jf_hyrmy2, jf_hyr1, jf_hyr2, jf_hyrzk from jxc_jfsz"_s)
        .join(u'\n');
  }
  static void f5(QWidget& form) { FormDriver::press(form, Qt::Key_F5); }
};

TEST_F(CardSettingsTest, LevelsAreAddedChangedAndDeletedWhileTheBuiltInAndCarriedOnesStay) {
  // The last argument puts the member into level 100002, which is what makes the second row
  // undeletable further down.
  addMember(u"100002"_s, u"8001"_s, u"张三"_s, u"100002"_s);
  drive.form<TF_Hyksz>([&](TF_Hyksz& form) {
    EXPECT_EQ(form.windowTitle(), u"会员卡设置"_s);
    ASSERT_EQ(form.cxGrid1View->model()->rowCount(), 2);
    inDialog<TF_Hyfl_Add>(form.btnAdd, [&](TF_Hyfl_Add& d) {
      EXPECT_EQ(d.windowTitle(), u"增加会员等级"_s);
      EXPECT_EQ(d.tname->text(), u""_s);
      EXPECT_EQ(d.tzk->text(), u"1.00"_s);
      EXPECT_EQ(d.tjfxx->value(), 1);
      EXPECT_EQ(d.tjfsx->value(), 1);
      // The refusal is registered first and then provoked. The dialog stays open after it, so the
      // same body goes on to the next mistake.
      prompts.expectMessage(u"分类名称必须填写！"_s);
      f5(d);
      // The blanks around the name are cut off before storing: the row read back below holds the
      // bare name.
      d.tname->setText(u"  金卡会员 "_s);
      d.tzk->clear();
      prompts.expectMessage(u"折扣必须填写！"_s);
      f5(d);
      EXPECT_TRUE(d.isVisible());
      // type() is given the dialog and not a field, so the focus has to be on the discount before
      // the keys are sent.
      FormDriver::focusOn(*d.tzk);
      FormDriver::type(d, u"0.85"_s);
      d.tjfxx->setValue(1000);
      d.tjfsx->setValue(5000);
      f5(d);
    });
    EXPECT_EQ(levels().last(), u"100003|金卡会员|0.85|1000|5000"_s);
    EXPECT_EQ(form.cxGrid1View->model()->rowCount(), 3) << "the list shows the new level at once";
    // The shared query must stand on the new level after the add, not merely contain it.
    EXPECT_EQ(F_DataModule->Q_Hyfl.field(u"hl_sn"_s).asText(), u"100003"_s);

    // Row 0 is the built-in level 100001. The button answers with the message alone; no change
    // dialog is registered for this click.
    FormDriver::clickRow(*form.cxGrid1View, 0);
    prompts.expectMessage(u"该会员等级是系统默认，不能修改！"_s);
    form.btnModi->click();
    // Registered for the double click below, which has to open the same change dialog for row 2,
    // filled with the values just added.
    runner.expect<TF_Hyfl_Modi>([&](TF_Hyfl_Modi& d) {
      EXPECT_EQ(d.windowTitle(), u"修改会员等级"_s);
      EXPECT_EQ(d.tname->text(), u"金卡会员"_s);
      EXPECT_EQ(d.tzk->text(), u"0.85"_s);
      EXPECT_EQ(d.tjfxx->value(), 1000);
      d.tname->setText(u"钻石会员"_s);
      d.tjfsx->setValue(100);  // bounds in either order are taken as typed
      f5(d);
    });
    FormDriver::doubleClickRow(*form.cxGrid1View, 2);
    EXPECT_EQ(levels().last(), u"100003|钻石会员|0.85|1000|100"_s);

    // Row numbers with their refusals: row 0 is built in, row 1 is the level that the member added
    // at the start belongs to.
    const QList<QPair<int, QString>> refused{{0, u"该会员等级是系统默认，不能删除！"_s},
                                             {1, u"该等级已存在会员信息，不能删除！"_s}};
    for (const auto& [row, text] : refused) {
      FormDriver::clickRow(*form.cxGrid1View, row);
      prompts.expectMessage(text);
      form.btnDel->click();
    }
    FormDriver::clickRow(*form.cxGrid1View, 2);
    // Answering no must leave all three levels. The row stays selected, so the second click asks
    // about the same level again.
    prompts.answer(u"您确定要删除该等级信息吗！"_s, false);
    form.btnDel->click();
    EXPECT_EQ(levels().size(), 3);
    prompts.answer(u"您确定要删除该等级信息吗！"_s, true);
    form.btnDel->click();
    EXPECT_EQ(levels(), (QStringList{u"100001|普通会员|1|0|0"_s, u"100002|初级会员|1|1|999999"_s}));
    EXPECT_EQ(form.cxGrid1View->model()->rowCount(), 2);
  });
}

// Takes one scheme of each kind through the add dialog. The kind is stored in hh_zl as the combo
// box index 0, 1 or 2, and the values of the other kinds keep their defaults of 1, 0 and 0.
TEST_F(CardSettingsTest, SchemesKeepTheValuesOfTheirKindAndTheBonusKindOpensItsRows) {
  drive.form<TF_Hyksz>([&](TF_Hyksz& form) {
    inDialog<TF_Hyyh_Add>(form.btnAdd2, [&](TF_Hyyh_Add& d) {
      EXPECT_EQ(d.windowTitle(), u"优惠方式设置"_s);
      EXPECT_EQ(d.lname->text(), u"优惠名称："_s);
      EXPECT_TRUE(d.pnl0->isVisible());
      EXPECT_FALSE(d.pnl1->isVisible());
      EXPECT_FALSE(d.pnl2->isVisible());
      EXPECT_EQ(d.tyh1->value(), 1);
      prompts.expectMessage(u"优惠名称必须填写！"_s);
      f5(d);
      d.tname->setText(u"存一百送十"_s);
      // A factor of 0 is refused, while 1.1 is stored and also written into the note, as "*1.1".
      d.tyh1->setValue(0);
      prompts.expectMessage(u"实际存款=所存金额的系数必须大于0！"_s);
      f5(d);
      d.tyh1->setValue(1.1);
      f5(d);
    });
    inDialog<TF_Hyyh_Add>(form.btnAdd2, [&](TF_Hyyh_Add& d) {
      d.tname->setText(u"消费返现"_s);
      d.comZl->setCurrentIndex(1);
      EXPECT_TRUE(d.pnl1->isVisible());
      EXPECT_FALSE(d.pnl0->isVisible());
      // Kind 1 needs both amounts above 0. With 100 and 5 entered it is stored while hh_yh1 stays
      // at 1.
      prompts.expectMessage(u"累计消费 和 转换现金必须大于0！"_s);
      f5(d);
      d.tyh2->setValue(100);
      d.tyh3->setValue(5);
      f5(d);
    });
    inDialog<TF_Hyyh_Add>(form.btnAdd2, [&](TF_Hyyh_Add& d) {
      // The leading blank is deliberate: the name is trimmed before the comparison, so it still
      // collides with the scheme stored just before.
      d.tname->setText(u" 消费返现"_s);
      prompts.expectMessage(u"优惠编号或名称已经存在，不能重复添加！"_s);
      f5(d);
    });
    // The bonus kind saved from its button, then its rows.
    runner.expect<TF_Hyyh_Add>([&](TF_Hyyh_Add& d) {
      d.tname->setText(u"充值有礼"_s);
      d.comZl->setCurrentIndex(2);
      EXPECT_TRUE(d.pnl2->isVisible());
      EXPECT_FALSE(d.pnl0->isVisible());
      d.btnZs->click();
    });
    // Pressing btnZs in the add dialog leads on to this form, so both expectations must be in
    // place, in the order the forms open, before btnAdd2 is clicked further down.
    runner.expect<TF_Hyzs>([&](TF_Hyzs& rowsForm) {
      EXPECT_EQ(rowsForm.windowTitle(), u"会员充值赠送设置"_s);
      inDialog<TF_Hyzs_Sele>(rowsForm.btnAdd, [&](TF_Hyzs_Sele& d) {
        EXPECT_EQ(d.tczje->value(), 0);
        EXPECT_EQ(FormDriver::focused(d), d.tczje);
        d.tczje->setValue(100);
        d.tzsje->setValue(20);
        f5(d);
      });
      inDialog<TF_Hyzs_Sele>(rowsForm.btnAdd, [&](TF_Hyzs_Sele& d) {
        // The amount alone decides what is a duplicate: 100 is already there with a bonus of 20,
        // so 100 with 30 is refused too.
        d.tczje->setValue(100);
        d.tzsje->setValue(30);
        prompts.expectMessage(u"充值金额已经存在，请重新输入！"_s);
        f5(d);
        // Only the amount is corrected after each refusal; the bonus of 30 stays in its field and
        // is saved with 200.5.
        d.tczje->setValue(-5);
        prompts.expectMessage(u"充值金额 赠送金额不能为负数！"_s);
        f5(d);
        d.tczje->setValue(200.5);
        f5(d);
      });
      ASSERT_EQ(rowsForm.cxGrid1View->model()->rowCount(), 2);
      FormDriver::clickRow(*rowsForm.cxGrid1View, 1);
      inDialog<TF_Hyzs_Sele>(rowsForm.btnModi, [&](TF_Hyzs_Sele& d) {
        EXPECT_EQ(d.tczje->value(), 200.5);
        EXPECT_EQ(d.tzsje->value(), 30);
        // A change is checked against the other rows as well: 100 belongs to the first row, 300 is
        // free.
        d.tczje->setValue(100);
        prompts.expectMessage(u"充值金额不能重复，请重新输入！"_s);
        f5(d);
        d.tczje->setValue(300);
        f5(d);
      });
    });
    form.btnAdd2->click();
    // The numbers run on without a gap, so none of the refused attempts left a row or used up a
    // number.
    EXPECT_EQ(schemes(), (QStringList{u"100001|不优惠|0|1|0|0|存款优惠|实际款=所付存款*1"_s,
                                      u"100002|存一百送十|0|1.1|0|0|存款优惠|实际款=所付存款*1.1"_s,
                                      u"100003|消费返现|1|1|100|5|消费金额转现金|累计消费 100 元，转换现金 5 元"_s,
                                      u"100004|充值有礼|2|1|0|0|充值赠送|充值赠送金额"_s}));
    // The second row was added as 200.5 and changed to 300, and its note has to follow the new
    // amount.
    EXPECT_EQ(bonusRows(), (QStringList{u"100001|100|20|充值100元赠送20元"_s, u"100002|300|30|充值300元赠送30元"_s}));

    // A second bonus scheme is refused as soon as the kind is chosen; its button opens the rows.
    runner.expect<TF_Hyyh_Add>([&](TF_Hyyh_Add& d) {
      d.tname->setText(u"再送一次"_s);
      // Choosing the kind raises this message, not saving, so it must be registered before the
      // index is set.
      prompts.expectMessage(u"充值赠送只能增加一次！"_s);
      d.comZl->setCurrentIndex(2);
      EXPECT_FALSE(d.btnSave->isEnabled());
      // With the save button disabled F5 must do nothing either; the count of four schemes after
      // the dialogs checks that.
      f5(d);
      d.btnZs->click();
    });
    runner.expect<TF_Hyzs>([](TF_Hyzs& rowsForm) { EXPECT_EQ(rowsForm.cxGrid1View->model()->rowCount(), 2); });
    form.btnAdd2->click();
    EXPECT_EQ(schemes().size(), 4);

    FormDriver::clickRow(*form.cxGrid2View, 0);
    prompts.expectMessage(u"该优惠选项是系统默认，不能修改！"_s);
    form.btnModi2->click();
    // Row 2 is the scheme of kind 1, so its panel is showing. The kind itself is locked once a
    // scheme exists.
    runner.expect<TF_Hyyh_Modi>([&](TF_Hyyh_Modi& d) {
      EXPECT_EQ(d.lname->text(), u"会员卡名称："_s);
      EXPECT_FALSE(d.comZl->isEnabled());
      EXPECT_TRUE(d.pnl1->isVisible());
      EXPECT_EQ(d.tyh2->value(), 100);
      // This name belongs to scheme 100002, so the change is refused; a free name then goes
      // through.
      d.tname->setText(u"存一百送十"_s);
      prompts.expectMessage(u"优惠名称已经存在，不能重复！"_s);
      f5(d);
      d.tname->setText(u"满百返六"_s);
      d.tyh3->setValue(6);
      f5(d);
    });
    FormDriver::doubleClickRow(*form.cxGrid2View, 2);
    // The note is built again from the new values: 5 becomes 6 in hh_yh3 and in the text.
    EXPECT_EQ(schemes().at(2), u"100003|满百返六|1|1|100|6|消费金额转现金|累计消费 100 元，转换现金 6 元"_s);

    // The fifth argument gives the member scheme 100002, which blocks deleting row 1 below.
    addMember(u"100002"_s, u"8001"_s, u"张三"_s, u"100001"_s, u"100002"_s);
    for (const auto& [row, text] : QList<QPair<int, QString>>{{0, u"该优惠选项是系统默认，不能删除！"_s},
                                                              {1, u"该优惠选项已存在会员信息，不能删除！"_s}}) {
      FormDriver::clickRow(*form.cxGrid2View, row);
      prompts.expectMessage(text);
      form.btnDel2->click();
    }
    // The bonus scheme goes; its rows stay for the next one.
    FormDriver::clickRow(*form.cxGrid2View, 3);
    prompts.answer(u"您确定要删除该优惠选项信息吗！"_s, true);
    form.btnDel2->click();
    EXPECT_EQ(schemes().size(), 3);
    EXPECT_EQ(bonusRows().size(), 2);
  });
}

// Walks one form through refused, accepted and reloaded rules. Field values carry over from step
// to step, so moving a step changes what the later ones check.
TEST_F(CardSettingsTest, PointsRulesAreCheckedStoredAndLoadedAtOnce) {
  drive.form<TF_Hyksz>([&](TF_Hyksz& form) {
    EXPECT_EQ(form.comJfgz->currentText(), u"消费时积分"_s);
    EXPECT_EQ(form.tMfje->value(), 0);
    // The field opens up once comSrjflx is set to index 1, as checked further down.
    EXPECT_FALSE(form.tSrjfts->isEnabled());
    EXPECT_TRUE(form.rbHyr0->isChecked());
    EXPECT_EQ(form.comHyrmy1->currentIndex(), -1) << "no day is stored";
    EXPECT_EQ(form.comHyrmy1->count(), 31);
    // No period is stored, so the date box shows the test's current day, 16 December 2026.
    EXPECT_EQ(form.dateDbrq1->date(), QDate(2026, 12, 16));

    // One mistake and the message it must bring. The entries run in order on the same form, and
    // each repairs what the one before it broke so that the next check is reached.
    struct Refusal {
      std::function<void()> enter;
      QString text;
    };
    const QList<Refusal> refusals{
        {[&] {
           form.rbHyr1->setChecked(true);
           form.tHyrzk->setValue(1.5);
         },
         u"折扣必须是0--1之间的数字！"_s},
        {[&] {
           // 0.8 passes the discount check, so the days are looked at next: from 25 to 05 runs
           // backwards.
           form.tHyrzk->setValue(0.8);
           form.comHyrmy1->setCurrentText(u"25"_s);
           form.comHyrmy2->setCurrentText(u"05"_s);
         },
         u"每月的会员日截止日期不能小于起始日期！"_s},
        {[&] {
           // Switching to the single period leaves the wrong monthly days in their boxes; the
           // reversed dates are reported instead, so the days of an unselected kind are not
           // checked.
           form.rbHyr2->setChecked(true);
           form.dateHyr1->setDate(QDate(2026, 12, 20));
           form.dateHyr2->setDate(QDate(2026, 12, 10));
         },
         u"单次会员日截止日期不能小于起始日期！"_s},
    };
    for (const Refusal& r : refusals) {
      r.enter();
      prompts.expectMessage(r.text);
      form.btnSaveJf->click();
    }
    EXPECT_EQ(pointsRow(), u"1|0|0|||0|0|0|0|0|||||0"_s) << "nothing stored";

    // The factor 0.8 is not entered again: it still stands from the refusals and ends up in the
    // stored row.
    form.rbHyr1->setChecked(true);
    form.comHyrmy1->setCurrentText(u"05"_s);
    form.comHyrmy2->setCurrentText(u"25"_s);
    form.comJfgz->setCurrentIndex(0);
    form.tMfje->setValue(100);
    form.tDbjf->setValue(2);
    form.dateDbrq1->setDate(QDate(2026, 12, 1));
    form.dateDbrq2->setDate(QDate(2026, 12, 31));
    form.comSrjflx->setCurrentIndex(1);
    EXPECT_TRUE(form.tSrjfts->isEnabled());
    form.tSrjfts->setValue(3);
    form.tSrjfbs->setValue(4);
    form.chkYelj->setChecked(true);
    prompts.expectMessage(u"保存成功！"_s);
    form.btnSaveJf->click();
    // With the monthly kind selected the days 05 and 25 are stored, while the single dates stay
    // empty although their boxes were filled above.
    EXPECT_EQ(pointsRow(), u"0|100|2|2026-12-01|2026-12-31|1|3|4|1|1|05|25|||0.8"_s);
    // Saving must refresh these parameters itself, without a restart. They hold text, so the
    // comparison is with strings.
    EXPECT_EQ(jfJfgz, u"0"_s);
    EXPECT_EQ(jfMfje, u"100"_s);
    EXPECT_EQ(memberDayToday, u"1"_s) << "the 16th lies from the 5th to the 25th";

    // A member day at the factor 1 is no member day; a multiple of 0 keeps no period.
    form.tHyrzk->setValue(1);
    form.tDbjf->setValue(0);
    prompts.expectMessage(u"保存成功！"_s);
    form.btnSaveJf->click();
    // Compared with the row before, the multiplier's dates, the member day's kind and its days are
    // emptied, and the factor is stored as 0 instead of 1.
    EXPECT_EQ(pointsRow(), u"0|100|0|||1|3|4|1|0|||||0"_s);
    EXPECT_EQ(memberDayToday, u""_s);

    // Unsaved changes give way to the stored rules when the form is active again.
    form.tMfje->setValue(555);
    // Opening and closing another dialog is what makes the settings form active again and so
    // reloads it; nothing is saved on the way.
    inDialog<TF_Hyfl_Add>(form.btnAdd, [](TF_Hyfl_Add& d) { d.btnExit->click(); });
    EXPECT_EQ(form.tMfje->value(), 100);
    EXPECT_TRUE(form.rbHyr0->isChecked());
    EXPECT_EQ(form.dateDbrq1->date(), QDate(2026, 12, 16));
  });
}

}  // namespace
