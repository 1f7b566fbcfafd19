// The till and the back office as two programs on one database (the file, or the server the
// case's setting names, which the back office inherits): the cashier sells at the till as fast
// as he scans and pays while the back office audits purchase receipts of the same goods into
// the till's warehouse without pause. No sale is lost, every receipt is posted
// whole, and the stock moved exactly as the ledger rows say.
#include <QFile>
#include <QProcess>

#include "core/datamodule.h"
#include "core/posting/postpurchase.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/os/programdir.h"
#include "tests/support/auditedreceipt.h"
#include "tests/support/testchild.h"
#include "tests/till/tillfixture.h"
#include "till/posxsfk.h"

using namespace Qt::StringLiterals;

namespace {

const QString kBusyBread = u"10000005"_s;
const QString kBusyBreadCode = u"6900000000053"_s;
const QString kBusyMilk = u"10000006"_s;
const QString kBusyMilkCode = u"6900000000060"_s;
constexpr int kBusySales = 25;
constexpr int kReceivedEach = 3;  // of each goods on every receipt

// A receipt of both goods into the till's warehouse, written pending and audited at once.
void auditBusyReceipt(int n) {
  const QString no = u"CJB%1"_s.arg(n, 6, 10, QChar(u'0'));
  auditReceiptOf(no, u"100002"_s, {kBusyBread, kBusyMilk}, kReceivedEach, 2 * kReceivedEach);
}

// The back office: audits receipts one after the other until the stop file appears; says
// "ready" before the first and how many it audited after the last.
const bool kBackOfficeRegistered = registerTestChild(u"backoffice"_s, [](const QStringList& args) {
  qos::setProgramDir(args.value(0));
  const QString stopFile = args.value(1);
  TF_DataModule dm;
  connectDatabase(u"jxc.mdb"_s);
  loadSysParams();
  curOperatorSn = u"100001"_s;
  curOperatorName = u"admin"_s;
  curRoleSn = u"100001"_s;
  std::printf("ready\n");
  std::fflush(stdout);
  int audited = 0;
  try {
    while (!QFile::exists(stopFile)) auditBusyReceipt(++audited);
  } catch (const std::exception& e) {
    std::printf("failed at receipt %d: %s\n", audited, e.what());
    return 1;
  }
  std::printf("%d\n", audited);
  return 0;
});

class BusyTillTest : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    addGoods(kBusyBread, u"面包"_s, kBusyBreadCode, 5, 100);
    addGoods(kBusyMilk, u"牛奶"_s, kBusyMilkCode, 4, 100);
    execSql(
        u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_forbid) values ('200001', '甲食品公司', 'JSP', 0)"_s);
  }
  // What the ledger rows of the kind say the goods moved by in the till's warehouse.
  static double ledgerQuantity(const QString& goods, const QString& flag) {
    return value(
               u"select ifnull(sum(gl_sl), 0) from jxc_goodslist where g_sn = :g and ck_sn = '100002' and "
               "gl_flag = :f"_s,
               {{u"g"_s, goods}, {u"f"_s, flag}})
        .toDouble();
  }
  static double stockOf(const QString& goods) {
    return value(u"select kc_sl from jxc_kcsp where g_sn = :g and ck_sn = '100002'"_s, {{u"g"_s, goods}}).toDouble();
  }
};

TEST_F(BusyTillTest, SalesBesideReceiptAuditsLoseNothingAndKeepStockAndLedgerEqual) {
  prompts.strict();  // any message, a sale that could not be saved among them, fails the test
  const QString stopFile = programDir() + u"/stop"_s;
  QProcess office;
  startTestChild(office, u"backoffice"_s, {programDir(), stopFile});
  ASSERT_TRUE(office.waitForReadyRead(60000));
  ASSERT_EQ(office.readLine().trimmed(), "ready");

  int paid = 0;
  runTill([&](TF_PosMainForm& till) {
    for (int sale = 0; sale < kBusySales; ++sale) {
      scan(till, kBusyBreadCode);
      scan(till, kBusyMilkCode);
      drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
        FormDriver::press(fk, Qt::Key_F5);
        if (!fk.isVisible()) ++paid;
      });
      press(till, Qt::Key_F5);
    }
  });
  QFile(stopFile).open(QIODevice::WriteOnly);
  ASSERT_TRUE(office.waitForFinished(60000));
  const QByteArray said = office.readAll().trimmed();
  ASSERT_EQ(office.exitCode(), 0) << said.constData();
  const int audited = said.toInt();
  EXPECT_GT(audited, 0);

  EXPECT_EQ(paid, kBusySales);
  EXPECT_EQ(value(u"select count(*) from jxc_posxsd d join jxc_lsxsd h on h.gl_djh = d.gl_djh and h.ls_status = 1 "
                  "where d.pos_zffs = 5"_s),
            QString::number(kBusySales))
      << "every sale paid is a till sale and an audited retail sale";
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_flag = 'xs' and gl_fdmc = '99'"_s),
            QString::number(2 * kBusySales));
  EXPECT_EQ(value(u"select count(*) from jxc_jhd where j_sn like 'CJB%' and j_status = 1"_s), QString::number(audited));
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_flag = 'cj'"_s), QString::number(2 * audited));
  for (const QString& goods : {kBusyBread, kBusyMilk}) {
    SCOPED_TRACE(goods.toStdString());
    EXPECT_EQ(ledgerQuantity(goods, u"cj"_s), audited * kReceivedEach);
    EXPECT_EQ(ledgerQuantity(goods, u"xs"_s), kBusySales);
    EXPECT_EQ(stockOf(goods), 100 + audited * kReceivedEach - kBusySales);
  }
}

}  // namespace
