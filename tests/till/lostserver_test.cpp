// The till on a workstation that loses its server mid-sale: the till reaches the server over
// TCP through a link the test cuts after the lines are scanned. The cashier is told that
// nothing was saved, the sale's lines stay on the screen, and once the link is back the same
// sale is paid and stored once, with its stock moved and its ledger rows written once.
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/datagrid.h"
#include "tests/support/cuttablelink.h"
#include "tests/support/tabletext.h"
#include "tests/support/tcpworkstation.h"
#include "tests/support/testserver.h"
#include "tests/till/tillfixture.h"
#include "till/posxsfk.h"

using namespace Qt::StringLiterals;

namespace {

const QString kLostSale = u"XS26121610001"_s;
const QString kLostWater = u"6901234567892"_s;  // 矿泉水 at 12.5, 10 in stock
const QString kLostTea = u"6901234567908"_s;    // 绿茶 at 3.5, 10 in stock
const QString kUnreachable = u"无法连接数据库服务器，本次操作未保存，请检查网络后重试！"_s;
// The same, for an action that failed in a read, before it wrote anything.
const QString kUnreachableRead = u"无法连接数据库服务器，请检查网络后重试！"_s;

class LostServerTillTest : public TillTest {
 protected:
  void SetUp() override {
    if (!testsOnServer()) GTEST_SKIP() << "a workstation's link to its server: the suite on a server only";
    TillTest::SetUp();
    link = std::make_unique<CuttableLink>(clusterTcpPort());
    becomeTcpWorkstation(programDir() + u"/till.conf"_s, link->port());
  }
  void TearDown() override {
    if (testsOnServer()) TillTest::TearDown();
  }

  // The sale's lines as the till's grid shows them: goods, quantity, amount.
  static QStringList shownLines(TF_PosMainForm& till) {
    QStringList rows;
    const qdb::Query& q = F_DataModule->Q_Posxs;
    for (int r = 0; r < q.recordCount(); ++r)
      rows << q.value(r, u"g_name"_s).toString() + u"|"_s + gText(q.value(r, u"ls_sl"_s).toDouble()) + u"|"_s +
                  gText(q.value(r, u"ls_zje"_s).toDouble());
    EXPECT_EQ(till.gridLines->model()->rowCount(), q.recordCount());
    return rows;
  }
  // What the sale left: till sales, audited retail sales, ledger rows, stock of both goods.
  static QString stored() {
    return tableText(u"select count(*) from jxc_posxsd"_s) + u" "_s +
           tableText(u"select count(*) from jxc_lsxsd where ls_status = 1"_s) + u" "_s +
           tableText(u"select count(*) from jxc_posxssp"_s) + u" "_s +
           tableText(u"select gl_sl from jxc_goodslist where gl_flag = 'xs' order by g_sn, id"_s, {}, u","_s) + u" "_s +
           tableText(
               u"select kc_sl from jxc_kcsp where ck_sn = '100002' and g_sn in ('10000001', '10000002') "
               "order by g_sn"_s,
               {}, u","_s);
  }

  // Scans the sale, cuts the link in the payment (at once, or right after the save's commit
  // went out, so that the server saved the sale and its word never came back), pays twice
  // while cut and once more after the link is back.
  void payThroughALostLink(bool commitLost) {
    runTill([&](TF_PosMainForm& till) {
      scan(till, kLostWater);
      scan(till, kLostTea);
      scan(till, kLostTea);
      const QStringList lines = shownLines(till);
      ASSERT_EQ(lines, (QStringList{u"矿泉水|1|12.5"_s, u"绿茶|1|3.5"_s, u"绿茶|1|3.5"_s}));
      drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
        if (commitLost)
          link->cutAfterSending(commitMessage());
        else
          link->cut();
        prompts.strict().expectMessage(kUnreachable);
        FormDriver::press(fk, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_TRUE(link->isCut());
        EXPECT_TRUE(fk.isVisible()) << "the payment stays open to pay again";
        EXPECT_TRUE(fk.btnSave->isEnabled());
        EXPECT_EQ(till.gldjh->text(), kLostSale);
        EXPECT_EQ(shownLines(till), lines) << "the lines stay on the screen";

        prompts.expectMessage(kUnreachable);
        FormDriver::press(fk, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_TRUE(fk.isVisible());

        link->restore();
        FormDriver::press(fk, Qt::Key_F5);
        EXPECT_FALSE(fk.isVisible()) << "paid once the link is back";
      });
      press(till, Qt::Key_F5);
      EXPECT_NE(till.gldjh->text(), kLostSale) << "the next sale";
      EXPECT_FALSE(till.saleHasLines());
    });
    EXPECT_EQ(stored(), u"1 1 3 1,1,1 9,8"_s) << "one sale, its ledger rows and stock moved once";
    EXPECT_EQ(tableText(u"select pos_sfje from jxc_posxsd where gl_djh = :n"_s, {{u"n"_s, kLostSale}}), u"19.5"_s);
  }

  std::unique_ptr<CuttableLink> link;
};

TEST_F(LostServerTillTest, ASaleCutOffBeforeItsSaveIsToldKeptOnScreenAndPaidOnceWhenTheLinkIsBack) {
  payThroughALostLink(false);
}

TEST_F(LostServerTillTest, ASaleWhoseSavesAnswerWasLostIsNotStoredTwiceWhenPaidAgain) { payThroughALostLink(true); }

// The cashier leaves the payment after the lost answer and scans on: while cut off the scan is
// refused in its first read; once the link is back the till finds the sale saved, says so and
// puts the scan into the next sale, so the saved sale's lines are never changed.
TEST_F(LostServerTillTest, ASaleSavedWhileItsAnswerWasLostIsFinishedAtTheTillsNextAction) {
  runTill([&](TF_PosMainForm& till) {
    scan(till, kLostWater);
    scan(till, kLostTea);
    drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
      link->cutAfterSending(commitMessage());
      prompts.strict().expectMessage(kUnreachable);
      FormDriver::press(fk, Qt::Key_F5);
      prompts.verifyDone();
      FormDriver::press(fk, Qt::Key_Escape);
    });
    press(till, Qt::Key_F5);
    const QStringList lines{u"矿泉水|1|12.5"_s, u"绿茶|1|3.5"_s};

    prompts.expectMessage(kUnreachableRead);
    scan(till, kLostTea);
    prompts.verifyDone();
    EXPECT_TRUE(till.isVisible());
    EXPECT_EQ(till.gldjh->text(), kLostSale);
    EXPECT_EQ(shownLines(till), lines);

    link->restore();
    prompts.expectMessage(u"本单已经结账保存！"_s);
    scan(till, kLostTea);
    prompts.verifyDone();
    EXPECT_EQ(till.gldjh->text(), u"XS26121610002"_s);
    EXPECT_EQ(shownLines(till), QStringList{u"绿茶|1|3.5"_s});
    drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) { FormDriver::press(fk, Qt::Key_F5); });
    press(till, Qt::Key_F5);
  });
  EXPECT_EQ(stored(), u"2 2 3 1,1,1 9,8"_s);
  EXPECT_EQ(tableText(u"select gl_djh, pos_sfje from jxc_posxsd order by gl_djh"_s, {}, u":"_s, u","_s),
            kLostSale + u":16,XS26121610002:3.5"_s);
}

}  // namespace
