// The till cash movements over the tills of the test shop: the movements of the period by
// cashier, and one entered in the back office for a chosen cashier: refused at 0, negative
// accepted, its number kept until it is used, dated today without a time, the list refreshed
// on its last search.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

#include "core/datamodule.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "statistics/posxscrk.h"
#include "tests/statistics/tillshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

qdb::Query& movements() { return F_DataModule->Q_Poscrk; }

class PosxsCrkTest : public TillShopTest {};

const QStringList kMovementColumns{u"gl_djh"_s, u"crk_rq"_s, u"rkje"_s,   u"ckje"_s,
                                   u"dnote"_s,  u"a_name"_s, u"a_name2"_s};

// The tills' movements newest first, each amount under its direction; one cashier's alone.
TEST_F(PosxsCrkTest, MovementsOfThePeriodByCashier) {
  drive.command<TF_Posxs_Crk>(u"posCrk"_s, [this](TF_Posxs_Crk& f) {
    EXPECT_EQ(rowsOf(movements(), kMovementColumns),
              (QStringList{u"CK24041610001|2024-04-16 20:00:00|0|50|POS 出款|李明华|admin"_s,
                           u"RK24041510001|2024-04-15 08:00:00|200|0|POS 入款|李明|admin"_s}));
    EXPECT_EQ(f.cxGrid1->sumText(u"rkje"_s), u"￥200.00"_s);
    EXPECT_EQ(f.cxGrid1->sumText(u"ckje"_s), u"￥50.00"_s);
    chooseItem(f.comSyy, kLiMing);
    drive.press(f, Qt::Key_F2);
    EXPECT_EQ(rowsOf(movements(), {u"gl_djh"_s}), QStringList{u"RK24041510001"_s});
  });
}

// A cash-in for 李明华: 0 is refused, the question names the number, which the dialog shows
// again when it was not used; the row is dated today without a time, under the chosen cashier
// and the operator who entered it. A cash-out of −10 is taken as it stands.
TEST_F(PosxsCrkTest, MovementsEnteredForAChosenCashier) {
  drive.command<TF_Posxs_Crk>(u"posCrk"_s, [this](TF_Posxs_Crk& f) {
    drive.next<TF_Posxs_Crk_Add>([this](TF_Posxs_Crk_Add& d) {
      EXPECT_EQ(d.windowTitle(), u"入款"_s);
      EXPECT_EQ(d.gldjh->text(), u"RK24042010001"_s);
      drive.press(d, Qt::Key_Escape);
    });
    f.btn_Rk->click();
    drive.next<TF_Posxs_Crk_Add>([this](TF_Posxs_Crk_Add& d) {
      EXPECT_EQ(d.gldjh->text(), u"RK24042010001"_s);
      prompts.expectMessage(u"金额不能为0，请重新输入！"_s);
      drive.press(d, Qt::Key_F5);
      prompts.verifyDone();
      chooseItem(d.comSyy, kLiMinghua);
      d.tje->setValue(30);
      prompts.answer(u"您确认生成入款单吗 RK24042010001？"_s, false);
      d.btnOK->click();
      prompts.verifyDone();
      EXPECT_TRUE(d.isVisible());
      prompts.answer(u"您确认生成入款单吗 RK24042010001？"_s, true);
      drive.press(d, Qt::Key_F5);
    });
    f.btn_Rk->click();
    drive.next<TF_Posxs_Crk_Add>([this](TF_Posxs_Crk_Add& d) {
      EXPECT_EQ(d.windowTitle(), u"出款"_s);
      EXPECT_EQ(d.gldjh->text(), u"CK24042010001"_s);
      d.tje->setValue(-10);
      prompts.answer(u"您确认生成出款单 CK24042010001 吗？"_s, true);
      drive.press(d, Qt::Key_F5);
    });
    f.btn_Ck->click();
    EXPECT_EQ(rowsOf(movements(), kMovementColumns).mid(0, 2),
              (QStringList{u"CK24042010001|2024-04-20|0|-10|POS 出款|admin|admin"_s,
                           u"RK24042010001|2024-04-20|30|0|POS 入款|李明华|admin"_s}));
    EXPECT_EQ(f.cxGrid1->sumText(u"ckje"_s), u"￥40.00"_s);
  });
}

// A movement entered while the list shows a period that ends before today is written but not
// listed.
TEST_F(PosxsCrkTest, ANewMovementOutsideThePeriodIsNotListed) {
  drive.command<TF_Posxs_Crk>(u"posCrk"_s, [this](TF_Posxs_Crk& f) {
    f.tdate2->setDate(QDate(2024, 4, 19));
    f.btnSearch->click();
    drive.next<TF_Posxs_Crk_Add>([this](TF_Posxs_Crk_Add& d) {
      d.tje->setValue(5);
      prompts.answer(u"您确认生成入款单吗 RK24042010001？"_s, true);
      d.btnOK->click();
    });
    f.btn_Rk->click();
    EXPECT_EQ(movements().recordCount(), 2);
  });
  EXPECT_EQ(tableText(u"select crk_je, a_name from jxc_crk where gl_djh = 'RK24042010001'"_s, {}, u" "_s),
            u"5 admin"_s);
}

}  // namespace
