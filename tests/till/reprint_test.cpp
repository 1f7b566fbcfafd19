// The till's reprint of today's receipts "补打小票(&Q)" and the cashier detail "打印当前收银员明细(&M)",
// both from the till's menu, over till documents of several cashiers and days.
#include <QDateEdit>
#include <QFile>
#include <QLabel>

#include "platform/os/clock.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "tests/support/pdftext.h"
#include "tests/till/shiftfixture.h"
#include "till/posxsdyxp.h"
#include "till/posxssyymx.h"

using namespace Qt::StringLiterals;

namespace {

// Today the cashier sold two 矿泉水 to 张三 and took one back, then sold a 礼盒 and two 绿茶,
// and suspended three 绿茶; another cashier sold a 礼盒; yesterday the cashier sold a 礼盒.
class TillReprintTest : public TillShiftTest {
 protected:
  void SetUp() override {
    TillShiftTest::SetUp();
    addTillMember({.sn = u"100002"_s, .cardNo = u"8001"_s, .name = u"张三"_s, .password = u"pw1"_s});
    tillDocument(u"XS26121610001"_s, kCashier, u"2026-12-16 09:00:00"_s, 25, {{u"10000001"_s, 2, 12.5}});
    execSql(u"update jxc_posxsd set hy_sn = '100002' where gl_djh = 'XS26121610001'"_s);
    tillDocument(u"XS26121610002"_s, kOtherCashier, u"2026-12-16 09:10:00"_s, 100, {{u"10000003"_s, 1, 100}});
    tillDocument(u"XT26121610001"_s, kCashier, u"2026-12-16 09:20:00"_s, -12.5, {{u"10000001"_s, -1, 12.5}});
    tillDocument(u"XS26121610004"_s, kCashier, u"2026-12-16 09:30:00"_s, 107,
                 {{u"10000003"_s, 1, 100}, {u"10000002"_s, 2, 3.5}});
    tillDocument(u"XS26121610003"_s, kCashier, u"2026-12-16"_s, 10.5, {{u"10000002"_s, 3, 3.5}}, u"gd"_s);
    tillDocument(u"XS26121510001"_s, kCashier, u"2026-12-15 18:00:00"_s, 100, {{u"10000003"_s, 1, 100}});
  }
  static QStringList listed(const qui::DataGrid& grid, const QString& column) {
    QStringList values;
    const qdb::Query& q = *grid.query();
    for (int r = 0; r < q.recordCount(); ++r) values << q.value(r, column).toString();
    return values;
  }
};

// Every cashier's documents of today, newest first, returns and a suspended sale among them;
// the chosen one's lines, and its receipt printed again. A day without documents lists none and
// prints nothing.
TEST_F(TillReprintTest, TodaysDocumentsAreListedAndTheChosenReceiptPrintedAgain) {
  const QString pdf = receiptPdf(u"again.pdf"_s);
  runTill([&](TF_PosMainForm& till) {
    drive.next<TF_Posxs_Dyxp>([&](TF_Posxs_Dyxp& reprint) {
      EXPECT_EQ(listed(*reprint.cxGrid1, u"gl_djh"_s),
                (QStringList{u"XS26121610003"_s, u"XS26121610004"_s, u"XT26121610001"_s, u"XS26121610002"_s,
                             u"XS26121610001"_s}));
      EXPECT_EQ(reprint.lDetail->text(), u"单据 XS26121610003 的详细信息"_s);
      const int sold = FormDriver::rowOf(*reprint.cxGrid1, u"gl_djh"_s, u"XS26121610001"_s);
      FormDriver::clickRow(*reprint.cxGrid1, sold);
      EXPECT_EQ(reprint.cxGrid1->query()->field("hy_name").asText(), u"张三"_s);
      EXPECT_EQ(reprint.lDetail->text(), u"单据 XS26121610001 的详细信息"_s);
      EXPECT_EQ(listed(*reprint.cxGrid2, u"g_name"_s), QStringList{u"矿泉水"_s});
      EXPECT_EQ(reprint.cxGrid2->query()->field("zhdj").asNumber(), 12.5);
      FormDriver::press(reprint, Qt::Key_F5);
    });
    menuItem(till, Qt::Key_Q);
    const QString text = pdfText(pdf);
    for (const QString& expected : {u"XS26121610001"_s, u"矿泉水"_s, u"25.00"_s, u"张三"_s})
      EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in\n" << text.toStdString();
    QFile::remove(pdf);

    qos::Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    drive.next<TF_Posxs_Dyxp>([&](TF_Posxs_Dyxp& reprint) {
      EXPECT_FALSE(qui::gridHasRows(reprint.cxGrid1));
      EXPECT_FALSE(reprint.cxGrid2->query()->isOpen());
      EXPECT_EQ(reprint.lDetail->text(), u"单据的详细信息"_s);
      FormDriver::press(reprint, Qt::Key_F5);
    });
    menuItem(till, Qt::Key_Q);
  });
  EXPECT_FALSE(QFile::exists(pdf));
}

// The cashier's own goods of the range, summed per goods: the return takes its piece off, the
// suspended sale and the other cashier's sale don't count; the printed list shows the range.
TEST_F(TillReprintTest, CashierDetailSumsTheCashiersGoodsAndPrintsThem) {
  QString printed;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    const QString shown = out.filePath(u"detail.pdf"_s);
    report.exportPdf(shown);
    printed = pdfText(shown);
    return 1;
  });
  runTill([&](TF_PosMainForm& till) {
    drive.next<TF_Posxs_Syymx>([&](TF_Posxs_Syymx& detail) {
      EXPECT_EQ(detail.windowTitle(), u"打印当前收银员“"_s + kCashier + u"”明细"_s);
      EXPECT_EQ(detail.sdate->date(), QDate(2026, 12, 16));
      EXPECT_EQ(listed(*detail.cxGrid1, u"g_sn"_s), (QStringList{u"10000003"_s, u"10000002"_s, u"10000001"_s}));
      EXPECT_EQ(listed(*detail.cxGrid1, u"sl"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
      EXPECT_EQ(detail.cxGrid1->countText(), u"品种：3"_s);
      EXPECT_EQ(detail.cxGrid1->sumText(u"zje"_s), u"119.50"_s);
      detail.sdate->setDate(QDate(2026, 12, 15));
      FormDriver::press(detail, Qt::Key_F2);
      EXPECT_EQ(listed(*detail.cxGrid1, u"sl"_s).first(), u"2"_s) << "yesterday's 礼盒 within the range";
      FormDriver::press(detail, Qt::Key_F3);
      EXPECT_FALSE(detail.isVisible()) << "the dialog closes after the print";
    });
    menuItem(till, Qt::Key_M);
  });
  for (const QString& expected : {u"当前收银员“"_s + kCashier + u"”明细"_s, u"2026-12-15"_s, u"2026-12-16 23:59:59"_s,
                                  u"礼盒"_s, u"绿茶"_s, u"219.50"_s})
    EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << " in\n" << printed.toStdString();
}

}  // namespace
