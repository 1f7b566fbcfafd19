// A receipt printer driven by its own commands (the print mode "POS打印机"): the receipt's layout
// as ESC/POS text in GB18030 with the cut, to the printer's device file (a plain file here) or
// its queue as a raw job (a stand-in "lp" on the path here), and the drawer's pulse only ever to
// the printer this workstation chose.
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include "core/datamodule.h"
#include "platform/device/escpos.h"
#include "platform/os/errorlog.h"
#include "tests/support/tabletext.h"
#include "tests/till/tillfixture.h"
#include "till/posxsfk.h"
#include "till/receipttext.h"
#include "till/workstation.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(EscPos, TextInGb18030BoldAndTallSwitchedTheCutAndThePulse) {
  EXPECT_EQ(qdev::toGb18030(u"商品销售单 12.50￥"_s), hex("c9ccc6b7cffacadbb5a5 2031322e3530 a3a4"));
  // Where Qt lacks the encoding the C library's gives the same bytes, four-byte codes among them.
  const QString mixed = u"矿泉水 ©€\U00020000"_s;
  EXPECT_EQ(qdev::toGb18030ByIconv(mixed), qdev::toGb18030(mixed));
  EXPECT_EQ(qdev::toGb18030ByIconv(mixed).size(), 6 + 1 + 4 + 2 + 4);
  struct Width {
    QString text;
    int columns;
  };
  for (const Width& w :
       {Width{u"12.50"_s, 5}, Width{u"矿泉水"_s, 6}, Width{u"应付：￥8"_s, 9}, Width{u"\U00020000x"_s, 3}})
    EXPECT_EQ(qdev::printedColumns(w.text), w.columns) << w.text.toStdString();

  qdev::EscPosJob job;
  job.line({{{u"合计"_s, true}, {u" 8"_s, false}}, true});
  job.cut();
  job.pulse();
  EXPECT_EQ(job.bytes(), hex("1B40 1C26  1D2101 1B4501 bacfbcc6 1B4500 2038 0A 1D2100  1D564200  1B70008080"));
}

qreport::PlacedObject memo(double left, double top, double width, const QString& text,
                           qreport::HAlign align = qreport::HAlign::Left, bool bold = false, bool wrap = true) {
  qreport::PlacedObject o;
  o.mm = QRectF(left, top, width, 5);
  o.text = text;
  o.hAlign = align;
  o.bold = bold;
  o.wordWrap = wrap;
  o.fontSize = 7;
  return o;
}

QStringList plainLines(const QVector<qdev::EscPosLine>& lines) {
  QStringList out;
  for (const qdev::EscPosLine& line : lines) {
    QString text;
    for (const qdev::EscPosRun& run : line.runs) text += run.text;
    out << text;
  }
  return out;
}

// 48 mm of print on 32 columns: 1.5 mm a column.
TEST(ReceiptText, MemosOfOneLineStandSideBySideAlignedWrappedAndCutInTheirColumns) {
  qreport::PlacedObject rule;
  rule.kind = qreport::ObjectKind::Line;
  rule.mm = QRectF(0, 6, 48, 0);
  qreport::PlacedObject title = memo(0, 0, 48, u"欢迎惠顾"_s, qreport::HAlign::Center, true);
  title.fontSize = 11;
  const QVector<qreport::PlacedObject> objects{
      title,
      rule,
      memo(0, 7, 13.5, u"特级矿泉水大瓶装"_s),                  // 9 columns: wraps after four characters
      memo(13.5, 7.3, 12, u"12.50"_s, qreport::HAlign::Right),  // a top a little lower: the same line
      memo(25.5, 7, 22.5, u"100.00"_s, qreport::HAlign::Right),
      memo(0, 12, 18, u""_s),                                                     // prints nothing: no empty line
      memo(0, 17, 15, u"应付金额：很长"_s, qreport::HAlign::Left, false, false),  // cut at its box
      memo(30, 17, 18, u"8.00"_s, qreport::HAlign::Right, true),
  };
  const QVector<qdev::EscPosLine> lines = till::receiptTextLines(objects, 48, 32);
  EXPECT_EQ(plainLines(lines), (QStringList{
                                   u"            欢迎惠顾"_s,
                                   u"--------------------------------"_s,
                                   u"特级矿泉    12.50         100.00"_s,
                                   u"水大瓶装"_s,
                                   u"应付金额："_s + QString(18, u' ') + u"8.00"_s,
                               }));
  EXPECT_TRUE(lines.at(0).tall);
  EXPECT_FALSE(lines.at(2).tall);
  EXPECT_TRUE(lines.at(4).runs.last().bold);
  EXPECT_EQ(lines.at(4).runs.last().text, u"8.00"_s);
}

class ReceiptPrinterTest : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    execSql(u"update jxc_posprint set pp_zjdy = 1, pp_bzxx = 0, pp_fs = '1', pp_bt1 = '春田便利店'"_s);
    execSql(u"update jxc_poscs set pos_dkqx = 1"_s);
    device = programDir() + u"/usb-lp0"_s;
    lpLog = programDir() + u"/lp.log"_s;
    // A stand-in for the print system's "lp": it notes its arguments and the bytes it is handed.
    const QString bin = programDir() + u"/bin"_s;
    QDir().mkpath(bin);
    QFile lp(bin + u"/lp"_s);
    ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
    lp.write(("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + lpLog + "'\ncat >> '" + lpLog + ".bytes'\n").toUtf8());
    lp.close();
    lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ':' + path);
  }
  void TearDown() override {
    qputenv("PATH", path);
    TillTest::TearDown();
  }
  static void useDevices(const till::WorkstationDevices& devices) {
    ASSERT_TRUE(till::saveWorkstationDevices(devices));
  }
  // One bottle of water sold and paid in cash as offered; the receipt follows the save.
  void sellWater() {
    runTill([&](TF_PosMainForm& till) {
      scan(till, u"6901234567892"_s);
      drive.next<TF_Posxs_Fk>([](TF_Posxs_Fk& fk) { FormDriver::press(fk, Qt::Key_F5); });
      press(till, Qt::Key_F5);
    });
  }
  QString errorLog() const { return QString::fromUtf8(fileBytes(qos::errorLogPath())); }

  QString device, lpLog;
  QByteArray path;
};

// The printed text of a job: its lines decoded from GB18030, the commands left out.
QStringList printedText(QByteArray bytes) {
  for (const char* command : {"1B40", "1C26", "1D2101", "1D2100", "1B4501", "1B4500", "1D564200", "1B70008080"})
    bytes.replace(hex(command), {});
  QStringDecoder gb18030("GB18030");
  return QString(gb18030.decode(bytes)).split(u'\n');
}

TEST_F(ReceiptPrinterTest, APaidSaleComesOutOfTheDeviceAsGb18030TextAfterTheDrawersPulseAndIsCut) {
  struct Case {
    int paper;  // pp_kd: 0 the 58 mm roll, 1 the 80 mm one
    int columns;
  };
  for (const Case& c : {Case{0, 32}, Case{1, 48}}) {
    SCOPED_TRACE(c.columns);
    QFile::remove(device);
    execSql(u"update jxc_posprint set pp_kd = :kd"_s, {{u"kd"_s, c.paper}});
    useDevices({.printer = {},
                .printMode = till::PrintMode::ReceiptPrinter,
                .printerDevice = device,
                .drawer = till::DrawerWay::ReceiptPrinter});
    sellWater();
    const QString saleNo = value(u"select gl_djh from jxc_posxsd order by id desc limit 1"_s);
    const QByteArray bytes = fileBytes(device);
    ASSERT_TRUE(bytes.startsWith(hex("1B70008080 1B40 1C26"))) << "the pulse at the pay key, then the receipt";
    EXPECT_TRUE(bytes.endsWith(hex("0A 1D564200"))) << "cut after the last line";
    EXPECT_EQ(bytes.count(hex("1D564200")), 1) << "one copy";
    EXPECT_TRUE(bytes.contains(qdev::toGb18030(u"矿泉水"_s)));
    const QStringList text = printedText(bytes);
    EXPECT_TRUE(text.contains(u"销售单号："_s + saleNo)) << text.join(u'\n').toStdString();
    EXPECT_TRUE(
        std::any_of(text.begin(), text.end(), [](const QString& l) { return l.startsWith(u"收银员：李收银"_s); }));
    for (const QString& line : text) EXPECT_LE(qdev::printedColumns(line), c.columns) << line.toStdString();
    const auto goods = std::find_if(text.begin(), text.end(),
                                    [](const QString& l) { return l.startsWith(u"矿泉水"_s); });
    ASSERT_NE(goods, text.end());
    EXPECT_TRUE(goods->endsWith(u"12.50"_s)) << goods->toStdString() << ": the amount at the right";
    EXPECT_TRUE(text.first().contains(u"春田便利店"_s));
  }
}

// The print queue of the printer this workstation chose takes the commands as a raw job; with
// no printer chosen nothing goes to the system's default printer, and the cashier is told.
TEST_F(ReceiptPrinterTest, TheRawQueueIsThePrinterChosenAndNoneGoesNowhere) {
  useDevices({.printer = u"前台小票机"_s,
              .printMode = till::PrintMode::ReceiptPrinter,
              .drawer = till::DrawerWay::ReceiptPrinter});
  sellWater();
  const QString lp = QString::fromUtf8(fileBytes(lpLog));
  EXPECT_EQ(lp, u"-o raw -d 前台小票机\n-o raw -d 前台小票机\n"_s) << "the kick, then the receipt";
  const QByteArray jobs = fileBytes(lpLog + u".bytes"_s);
  EXPECT_TRUE(jobs.startsWith(hex("1B70008080 1B40 1C26")));
  EXPECT_TRUE(jobs.endsWith(hex("1D564200")));

  QFile::remove(lpLog);
  useDevices({.printer = {}, .printMode = till::PrintMode::ReceiptPrinter, .drawer = till::DrawerWay::ReceiptPrinter});
  prompts.expectMessage(u"本机还没有选择小票打印机，请在“打印设置”中选择。"_s);
  sellWater();
  EXPECT_FALSE(QFile::exists(lpLog)) << "no job on any queue";
  EXPECT_TRUE(errorLog().contains(u"cash drawer: no receipt printer chosen on this workstation"_s))
      << errorLog().toStdString();
  EXPECT_EQ(value(u"select count(*) from jxc_posxsd"_s), u"2"_s) << "both sales saved";
}

// Printed through the system, the drawer's kick goes to the chosen printer's queue as a raw job
// still, and to none when the workstation chose none.
TEST_F(ReceiptPrinterTest, TheKickOfASystemPrinterGoesToItsQueueOnly) {
  execSql(u"update jxc_posprint set pp_zjdy = 0"_s);
  for (const QString& printer : {u"后台小票机"_s, QString()}) {
    SCOPED_TRACE(printer.toStdString());
    QFile::remove(lpLog);
    useDevices({.printer = printer, .printMode = till::PrintMode::System, .drawer = till::DrawerWay::ReceiptPrinter});
    sellWater();
    EXPECT_EQ(QString::fromUtf8(fileBytes(lpLog)), printer.isEmpty() ? QString() : u"-o raw -d "_s + printer + u"\n"_s);
  }
}

TEST_F(ReceiptPrinterTest, AReceiptPrinterThatCannotBeWrittenIsToldAndTheSaleStaysSaved) {
  QDir().mkpath(device);  // a folder where the device should be
  useDevices({.printMode = till::PrintMode::ReceiptPrinter, .printerDevice = device});
  prompts.expectMessage(u"小票没有打印出来：小票打印机“"_s + device + u"”无法写入，请检查打印机的连接和电源。"_s);
  sellWater();
  EXPECT_EQ(value(u"select count(*) from jxc_posxsd"_s), u"1"_s);
  EXPECT_TRUE(errorLog().contains(u"receipt printer: "_s + device)) << errorLog().toStdString();
}

}  // namespace
