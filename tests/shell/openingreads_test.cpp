// The back office on a workstation that cannot reach its server when the operator opens a form:
// a query window, a master list and a document form read what they show as they open. Each
// says why it cannot, in the program's words, and does not stay open as an empty list with
// zero totals; once the link is back the same command opens it whole.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <functional>

#include "platform/ui/datagrid.h"
#include "tests/support/cuttablelink.h"
#include "tests/support/formdriver.h"
#include "tests/support/formtest.h"
#include "tests/support/tcpworkstation.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

class OpeningReadsTest : public FormTest {
 protected:
  void SetUp() override {
    if (!testsOnServer()) GTEST_SKIP() << "a workstation's link to its server: the suite on a server only";
    FormTest::SetUp();
    link = std::make_unique<CuttableLink>(clusterTcpPort());
    becomeTcpWorkstation(programDir() + u"/office.conf"_s, link->port());
  }
  void TearDown() override {
    if (testsOnServer()) FormTest::TearDown();
  }

  std::unique_ptr<CuttableLink> link;
};

TEST_F(OpeningReadsTest, AFormWhoseOpeningCannotReadSaysWhyAndStaysClosedUntilTheServerIsBack) {
  // Each form by its command, and what its opening fills from the shop's default rows.
  struct Opening {
    const char* command;
    std::function<int(QDialog&)> filled;
  };
  auto warehouses = [](QDialog& form) { return form.findChild<QComboBox*>(u"comCk"_s)->count(); };
  const Opening openings[]{
      {"kccxCg", warehouses},  // 库存查询, on the query frame
      {"ckgl", [](QDialog& form) { return form.findChild<qui::DataGrid*>(u"grid"_s)->model()->rowCount(); }},
      {"cgjh", warehouses},  // 采购进货, on the document frame
  };
  for (const Opening& o : openings) {
    const QString command = QString::fromLatin1(o.command);
    SCOPED_TRACE(o.command);
    link->cut();
    prompts.strict().expectMessage(u"无法连接数据库服务器，请检查网络后重试！"_s);
    bool shown = false;
    runner.expect([&](QDialog& form) {
      shown = true;
      EXPECT_FALSE(form.isVisible()) << "closed at once";
    });
    EXPECT_EQ(runCommand(command), CommandResult::Opened);
    EXPECT_TRUE(shown);
    prompts.verifyDone();

    link->restore();
    runner.expect([&](QDialog& form) {
      EXPECT_TRUE(form.isVisible());
      EXPECT_GT(o.filled(form), 0);
    });
    EXPECT_EQ(runCommand(command), CommandResult::Opened);
  }
}

}  // namespace
