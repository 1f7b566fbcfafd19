// The back office on a workstation that loses its server: the receipt form reaches the server
// over TCP through a link the test cuts while the receipt's save and audit is at work. The
// operator is told that nothing was saved, nothing of the receipt stays written, the form
// stays open with its lines, and once the link is back the next F5 saves and audits it.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/posting/postingerror.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgjh.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/cuttablelink.h"
#include "tests/support/tabletext.h"
#include "tests/support/tcpworkstation.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

const QString kLostReceipt = u"CJ25030410001"_s;

class LostServerReceiptTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    if (!testsOnServer()) GTEST_SKIP() << "a workstation's link to its server: the suite on a server only";
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
    addGoods(u"H"_s, u"690002"_s, 2.5);
    link = std::make_unique<CuttableLink>(clusterTcpPort());
    becomeTcpWorkstation(programDir() + u"/office.conf"_s, link->port());
  }
  void TearDown() override {
    if (testsOnServer()) ReceiptShopTest::TearDown();
  }

  void scan(TF_Cgjh& form, const QString& code) {
    QLineEdit* box = form.control<QLineEdit>(u"tSptm"_s);
    box->setText(code);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // The receipt's header and status, its ledger rows and the goods' stock.
  static QString stored() {
    return tableText(u"select j_sn, j_status from jxc_jhd order by id"_s, {}, u":"_s) + u" "_s +
           tableText(u"select g_sn, gl_sl from jxc_goodslist order by id"_s, {}, u":"_s, u","_s) + u" "_s +
           tableText(u"select g_kc from jxc_goods where g_sn in ('G', 'H') order by g_sn"_s, {}, u"|"_s, u","_s);
  }

  std::unique_ptr<CuttableLink> link;
};

TEST_F(LostServerReceiptTest, AReceiptCutOffMidAuditIsToldLeavesNothingWrittenAndSavesOnceTheLinkIsBack) {
  const QString unreachable = u"无法连接数据库服务器，本次操作未保存，请检查网络后重试！"_s;
  drive.command<TF_Cgjh>(u"cgjh"_s, [&](TF_Cgjh& form) {
    auto* grid = form.control<qui::DataGrid>(u"cxGrid"_s);
    scan(form, u"690001"_s);
    scan(form, u"690002"_s);
    ASSERT_EQ(grid->model()->rowCount(), 2);

    // Every statement of the save and audit has reached the server when the link goes.
    postingCommitHook = [&](const QString&) { link->cut(); };
    prompts.strict().answer(u"单据保存后将直接审核，是否确认保存？"_s, true).expectMessage(unreachable);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    postingCommitHook = nullptr;
    EXPECT_TRUE(form.isVisible()) << "the form stays open";
    EXPECT_EQ(grid->model()->rowCount(), 2) << "with its lines";
    EXPECT_EQ(form.control<QLabel>(u"jsn"_s)->text(), kLostReceipt);

    // Still cut off: the next action fails in its checks before the question, which read the
    // database.
    prompts.expectMessage(u"无法连接数据库服务器，请检查网络后重试！"_s);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();

    link->restore();
    EXPECT_EQ(stored(), u"  0,0"_s) << "nothing of the receipt was written";
    prompts.answer(u"单据保存后将直接审核，是否确认保存？"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(form.control<QLabel>(u"jsn"_s)->text(), u"CJ25030410002"_s) << "the next receipt";
  });
  EXPECT_EQ(stored(), kLostReceipt + u":1 G:1,H:1 1,1"_s);
}

}  // namespace
