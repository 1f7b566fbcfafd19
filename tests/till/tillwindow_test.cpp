// Starting the till, the login in the till's mode, the first sale and the close rules.
#include <QComboBox>
#include <QLabel>

#include "platform/ui/datagrid.h"
#include "tests/till/tillfixture.h"

using namespace Qt::StringLiterals;

namespace {

class TillWindowTest : public TillTest {};

TEST_F(TillWindowTest, LoginThenExitLogsExactlyTheTillsTwoLines) {
  openTill([&](TF_PosMainForm& till) {
    EXPECT_EQ(till.pos_Name->text(), kCashier);
    EXPECT_EQ(till.gldjh->text(), u"XS26121610001"_s);
    EXPECT_EQ(till.comCk->currentText(), u"门店"_s);  // the till's warehouse (ck_pos)
    EXPECT_EQ(till.comUser->count(), 2);              // salespeople only
    EXPECT_EQ(till.pos_Status->text(), u"待销售状态"_s);
    EXPECT_EQ(till.hjje->text(), u"0.00"_s);
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
    EXPECT_FALSE(till.isVisible());
  });
  EXPECT_EQ(logOf(kCashier), (QStringList{u"登录POS系统"_s, u"退出POS系统"_s}));
  EXPECT_TRUE(terminated);
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note = '登录系统'"_s), u"0"_s);
}

TEST_F(TillWindowTest, CancelledLoginEndsTheProgramWithoutALogRow) {
  drive.next<TF_PosMainForm>([](TF_PosMainForm& till) { EXPECT_FALSE(till.isVisible()); })
      .next<TF_Login>([](TF_Login& login) { FormDriver::press(login, Qt::Key_Escape); });
  ASSERT_TRUE(showCommandForm(u"TF_PosMainForm"_s));
  EXPECT_TRUE(terminated);
  EXPECT_EQ(value(u"select count(*) from jxc_log"_s), u"0"_s);
}

TEST_F(TillWindowTest, ClosingWithLinesAsksToSaveCancelKeepsNoDeletesAndNoStaysOpen) {
  openTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    const QString number = till.gldjh->text();
    ASSERT_EQ(lineCount(number), u"1"_s);

    prompts.cancel(u"所选商品还未保存，是否保存？"_s);
    press(till, Qt::Key_Escape);
    EXPECT_TRUE(till.isVisible());
    EXPECT_EQ(lineCount(number), u"1"_s);

    prompts.answer(u"所选商品还未保存，是否保存？"_s, false).answer(u"是否要退出POS系统？"_s, false);
    press(till, Qt::Key_Escape);
    EXPECT_TRUE(till.isVisible());
    EXPECT_EQ(lineCount(number), u"0"_s);
    EXPECT_EQ(till.gldjh->text(), number);  // an empty sale with the same number stays open
    EXPECT_EQ(till.pos_Status->text(), u"待销售状态"_s);
    prompts.verifyDone();
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  });
  EXPECT_TRUE(terminated);
}

TEST_F(TillWindowTest, WithoutSalespeopleTheSaleStartsWithoutKeysOrLines) {
  execSql(u"update jxc_user set u_xs = 0"_s);
  prompts.expectMessage(u"请添加营业员信息！"_s);
  openTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_lsxssp"_s), u"0"_s);
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  });
  EXPECT_TRUE(terminated);
}

TEST_F(TillWindowTest, SalespersonAndWarehouseAreReachedByTab) {
  execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl) values ('10000001', '100001', 3, 3)"_s);
  openTill([&](TF_PosMainForm& till) {
    press(till, Qt::Key_Tab);
    ASSERT_EQ(FormDriver::focused(till), till.comUser);
    press(till, Qt::Key_Down);
    EXPECT_EQ(till.comUser->currentText(), u"赵导购"_s);
    press(till, Qt::Key_Tab);
    ASSERT_EQ(FormDriver::focused(till), till.comCk);
    press(till, Qt::Key_Up);
    EXPECT_EQ(till.comCk->currentText(), u"后仓"_s);
    press(till, Qt::Key_Tab);
    ASSERT_EQ(FormDriver::focused(till), till.tbh);
    scan(till, u"6901234567892"_s);
    EXPECT_EQ(till.gridLines->query()->field("kc_sl").asText(), u"3"_s);  // the stock of the warehouse chosen
    prompts.answer(u"所选商品还未保存"_s, false).answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  });
}

// With operators bound to warehouses, the cashier sees the warehouses that list his number
// as a whole entry of ck_asn, and no other ("1000021," is not "100002").
TEST_F(TillWindowTest, BoundOperatorSeesOnlyHisWarehouses) {
  setParam(u"cs_cgyh"_s, 1);
  execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn, ck_pos) values ('100003', '别店', '1000021,', 0)"_s);
  openTill([&](TF_PosMainForm& till) {
    ASSERT_EQ(till.comCk->count(), 1);
    EXPECT_EQ(till.comCk->itemText(0), u"门店"_s);
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  });
}

}  // namespace
