// Starting the till, the login in the till's mode, the first sale and the close rules.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/serversettings.h"
#include "platform/ui/datagrid.h"
#include "tests/support/testserver.h"
#include "tests/till/tillfixture.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the till's main form by key presses and compares what the form shows with the rows left
// in the database. A test queues the answers to the questions it expects, then presses the key
// that raises them, so the order of those two steps matters. Most tests hand openTill a body that
// finds the cashier logged in and leaves with Escape; the two that treat the login itself queue
// their forms on drive and call showCommandForm. Whether the program really ended is read from
// terminated once the form is gone.
class TillWindowTest : public TillTest {};

TEST_F(TillWindowTest, LoginThenExitLogsExactlyTheTillsTwoLines) {
  openTill([&](TF_PosMainForm& till) {
    EXPECT_EQ(till.pos_Name->text(), kCashier);
    EXPECT_EQ(till.gldjh->text(), u"XS26121610001"_s);
    EXPECT_EQ(till.comCk->currentText(), u"门店"_s);  // the till's warehouse (ck_pos)
    EXPECT_EQ(till.comUser->count(), 2);              // salespeople only
    EXPECT_EQ(till.pos_Status->text(), u"待销售状态"_s);
    EXPECT_EQ(till.hjje->text(), u"0.00"_s);
    // Queued before Escape, because the question comes up while the key press is still being
    // handled.
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
    EXPECT_FALSE(till.isVisible());
  });
  // The whole list is compared, so a missing, additional or swapped row fails as well.
  EXPECT_EQ(logOf(kCashier), (QStringList{u"登录POS系统"_s, u"退出POS系统"_s}));
  EXPECT_TRUE(terminated);
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note = '登录系统'"_s), u"0"_s);
}

TEST_F(TillWindowTest, CancelledLoginEndsTheProgramWithoutALogRow) {
  // The main form's step is queued ahead of the login's although the login is dealt with first:
  // the login comes up while the main form is being opened.
  drive.next<TF_PosMainForm>([](TF_PosMainForm& till) { EXPECT_FALSE(till.isVisible()); })
      .next<TF_Login>([](TF_Login& login) { FormDriver::press(login, Qt::Key_Escape); });
  ASSERT_TRUE(showCommandForm(u"TF_PosMainForm"_s));
  EXPECT_TRUE(terminated);
  EXPECT_EQ(value(u"select count(*) from jxc_log"_s), u"0"_s);
}

// The till started while its server cannot be reached does not end: its login says why, and
// once the server is back (here: its setting mended meanwhile) the retry connects and the
// cashier logs in; the status bar says where the database is.
TEST_F(TillWindowTest, StartedWithoutItsServerTheTillWaitsOnItsLoginAndConnectsAtTheRetry) {
  // Off a server the setting goes to a file in the test's program folder, so the writes below stay
  // there.
  if (!testsOnServer()) qputenv("QUARROW_SERVER_CONF", (programDir() + u"/server.conf"_s).toUtf8());
  // Read before the overwrite: the login step writes it back, and the main form's tooltip is
  // compared with it.
  const core::ServerSettings working = core::readServerSettings();
  core::ServerSettings away;
  away.onServer = true;
  away.address.host = u"127.0.0.1"_s;
  away.address.port = 1;  // nothing listens there
  away.address.database = u"quarrow"_s;
  away.address.user = u"quarrow"_s;
  away.address.tls = qdb::ServerAddress::Tls::Off;
  ASSERT_TRUE(core::writeServerSettings(away));
  // The open connection has to go first, so that connecting again depends on the unreachable
  // address just written.
  F_DataModule->ADOConn.close();
  ASSERT_FALSE(F_DataModule->connectWorkstation());

  drive
      .next<TF_PosMainForm>([&](TF_PosMainForm& till) {
        EXPECT_EQ(till.RzStatusPane_Db->toolTip(), working.onServer
                                                       ? u"服务器 %1:%2  数据库 %3"_s.arg(working.address.host)
                                                             .arg(working.address.port)
                                                             .arg(working.address.database)
                                                       : u"本机数据库文件"_s);
        prompts.answer(u"是否要退出POS系统？"_s, true);
        press(till, Qt::Key_Escape);
      })
      .next<TF_Login>([&](TF_Login& login) {
        // Only the start is compared, since the reason after the comma may differ from system to
        // system.
        EXPECT_TRUE(login.lMsg->text().startsWith(u"无法连接数据库服务器 127.0.0.1:1，"_s))
            << login.lMsg->text().toStdString();
        EXPECT_EQ(login.btnOK->text(), u"重新连接(F5)"_s);
        // The mended setting must be in place before F5, which reads it for the retry.
        ASSERT_TRUE(core::writeServerSettings(working));
        FormDriver::press(login, Qt::Key_F5);
        login.comAdmin->setCurrentIndex(login.comAdmin->findText(kCashier));
        FormDriver::focusOn(*login.tpwd);
        FormDriver::type(login, u"123"_s);
        FormDriver::press(login, Qt::Key_Return);
      });
  ASSERT_TRUE(showCommandForm(u"TF_PosMainForm"_s));
  EXPECT_EQ(logOf(kCashier), (QStringList{u"登录POS系统"_s, u"退出POS系统"_s}));
  if (!testsOnServer()) qunsetenv("QUARROW_SERVER_CONF");
}

TEST_F(TillWindowTest, ClosingWithLinesAsksToSaveCancelKeepsNoDeletesAndNoStaysOpen) {
  openTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    const QString number = till.gldjh->text();
    ASSERT_EQ(lineCount(number), u"1"_s);

    // Cancel answers neither yes nor no: the line stays and the question about leaving is not
    // reached.
    prompts.cancel(u"所选商品还未保存，是否保存？"_s);
    press(till, Qt::Key_Escape);
    EXPECT_TRUE(till.isVisible());
    EXPECT_EQ(lineCount(number), u"1"_s);

    // Two questions follow one Escape: no to saving deletes the line, then no to leaving keeps the
    // form open.
    prompts.answer(u"所选商品还未保存，是否保存？"_s, false).answer(u"是否要退出POS系统？"_s, false);
    press(till, Qt::Key_Escape);
    EXPECT_TRUE(till.isVisible());
    EXPECT_EQ(lineCount(number), u"0"_s);
    EXPECT_EQ(till.gldjh->text(), number);  // an empty sale with the same number stays open
    EXPECT_EQ(till.pos_Status->text(), u"待销售状态"_s);
    // Both answers must be used up here, so that the next Escape meets only the answer queued for
    // it.
    prompts.verifyDone();
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  });
  EXPECT_TRUE(terminated);
}

TEST_F(TillWindowTest, WithoutSalespeopleTheSaleStartsWithoutKeysOrLines) {
  // Done before the till opens, since the message about missing salespeople comes at its start.
  execSql(u"update jxc_user set u_xs = 0"_s);
  prompts.expectMessage(u"请添加营业员信息！"_s);
  openTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    // With no line written, the Escape below asks only about leaving, not about saving.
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
    // Asserted rather than expected, because the arrow key acts on whichever control has the
    // focus.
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
    // No to saving drops the scanned line, so the till can then be left.
    prompts.answer(u"所选商品还未保存"_s, false).answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  });
}

// With operators bound to warehouses, the cashier sees the warehouses that list his number
// as a whole entry of ck_asn, and no other ("1000021," is not "100002").
TEST_F(TillWindowTest, BoundOperatorSeesOnlyHisWarehouses) {
  setParam(u"cs_cgyh"_s, 1);
  // "1000021," contains the text "100002", so a plain substring match would list this warehouse
  // too and make the count 2.
  execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn, ck_pos) values ('100003', '别店', '1000021,', 0)"_s);
  openTill([&](TF_PosMainForm& till) {
    ASSERT_EQ(till.comCk->count(), 1);
    EXPECT_EQ(till.comCk->itemText(0), u"门店"_s);
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  });
}

}  // namespace
