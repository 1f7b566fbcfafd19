// The customer display on a serial port (a pseudo-terminal here, its master side read by the
// test) and the cash drawer on a device file (a plain file here).
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "core/datamodule.h"
#include "platform/os/errorlog.h"
#include "tests/support/tabletext.h"
#include "tests/till/tillfixture.h"
#include "till/posdevices.h"
#include "till/posxsfk.h"
#include "till/posxskx.h"
#include "till/workstation.h"

using namespace Qt::StringLiterals;

namespace {

// A pseudo-terminal pair: the till writes to the slave's path, the test reads the master.
// The test keeps a slave descriptor of its own open, as a cable keeps the line up.
class PseudoTerminal {
 public:
  // Any step that fails returns early and leaves path_ empty, which is how SetUp notices that
  // there is no terminal to test with.
  PseudoTerminal() {
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    path_ = QString::fromLocal8Bit(ptsname(master_));
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    // Raw mode turns off echo and the translation of characters, so the master receives the till's
    // bytes exactly as written and the frames can be compared byte for byte.
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
  }
  ~PseudoTerminal() { close(); }
  // The descriptors go back to -1, so the destructor does not close them a second time after a
  // test has closed the terminal itself.
  void close() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
  }
  const QString& path() const { return path_; }
  // What arrived on the master side, waiting a moment for the first bytes.
  QByteArray read() {
    QByteArray got;
    pollfd p{master_, POLLIN, 0};
    // The first bytes may take up to two seconds; after that a pause of 50 ms ends the frame. If
    // nothing arrives, the result is empty after the two seconds.
    while (::poll(&p, 1, got.isEmpty() ? 2000 : 50) > 0 && (p.revents & POLLIN)) {
      char buffer[256];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, n);
    }
    return got;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  QString path_;
};

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

class DevicesTest : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against an
    // empty device path.
    ASSERT_FALSE(display.path().isEmpty());
    // The till knows its ports by the names COM1 and LPT1; these mappings lead them to the
    // pseudo-terminal and to the plain file.
    till::setDevicePath(u"COM1"_s, display.path());
    drawerFile = programDir() + u"/drawer.bin"_s;
    till::setDevicePath(u"LPT1"_s, drawerFile);
    // The settings are written before a test opens the till, because the till sends its first
    // display frame as it starts.
    execSql(u"update jxc_poscs set pos_kxjk = 1, pos_qxjk = 2, pos_dkqx = 1"_s);
    setParam(u"cs_cs004"_s, 1);
  }
  // A file that can't be opened counts as no bytes, so the drawer can be checked before anything
  // was sent to it.
  QByteArray drawerBytes() const {
    QFile f(drawerFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void leave(TF_PosMainForm& till) {
    // The question about unsaved goods comes before the exit question and only while the sale has
    // lines; queued without lines, its answer would be left over.
    if (till.saleHasLines()) prompts.answer(u"所选商品还未保存"_s, false);
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  }
  PseudoTerminal display;
  QString drawerFile;
};

TEST(DisplayFrames, AmountBetweenTheClearAndTheCarriageReturn) {
  // The amount travels as ASCII between 1B 51 41 and the closing 0D: "12.5" becomes 31 32 2E 35.
  // An empty amount is sent as "0.00", that is 30 2E 30 30.
  EXPECT_EQ(till::displayFrame(u"12.5"_s), hex("0C 1B 73 32 1B 51 41 31 32 2E 35 0D"));
  EXPECT_EQ(till::displayFrame({}), hex("0C 1B 73 32 1B 51 41 30 2E 30 30 0D"));
  EXPECT_EQ(till::drawerCommand(), hex("1B 70 00 80 80"));
}

TEST_F(DevicesTest, StartScanAndDrawerKeySendTheirBytes) {
  openTill([&](TF_PosMainForm& till) {
    EXPECT_EQ(till.devices.displayBaudRate(), 9600);
    // Reading here also drains the start frame, so the next read returns the frame of the scan
    // alone.
    EXPECT_EQ(display.read(), hex("0C 1B 73 32 1B 51 41 30 2E 30 30 0D"));
    scan(till, u"6901234567892"_s);
    EXPECT_EQ(display.read(), hex("0C 1B 73 32 1B 51 41 31 32 2E 35 0D"));
    EXPECT_TRUE(drawerBytes().isEmpty());
    press(till, Qt::Key_F6);
    EXPECT_EQ(drawerBytes(), hex("1B 70 00 80 80"));
    leave(till);
  });
}

TEST_F(DevicesTest, SellingGoesOnWithTheDisplayGoneAndTheFailureIsLogged) {
  openTill([&](TF_PosMainForm& till) {
    // Both ends are closed while the till is in use, so the frames of the next two scans have
    // nowhere to go.
    display.close();
    scan(till, u"6901234567892"_s);
    scan(till, u"6901234567908"_s);
    // The total still counts both scans: 12.50 and 3.50 make 16.00.
    EXPECT_EQ(till.hjje->text(), u"16.00"_s);
    // The failure must not interrupt the cashier with a message; it goes to the error log, which
    // is read below.
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(u'|').toStdString();
    leave(till);
  });
  QFile log(qos::errorLogPath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("customer display COM1"));
}

TEST_F(DevicesTest, PayKeyKicksTheDrawerBeforePaymentUnlessStockRefuses) {
  setParam(u"cs_kc"_s, 0);
  // One piece in stock allows the first sale and makes a second piece of the same goods one too
  // many.
  addGoods(u"10000008"_s, u"末件"_s, u"6900000000008"_s, 1, 1);
  openTill([&](TF_PosMainForm& till) {
    scan(till, u"6900000000008"_s);
    drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& payment) {
      EXPECT_EQ(drawerBytes(), hex("1B 70 00 80 80")) << "kicked before the payment shows";
      FormDriver::press(payment, Qt::Key_Escape);
    });
    press(till, Qt::Key_F5);
    EXPECT_EQ(drawerBytes(), hex("1B 70 00 80 80"));
    scan(till, u"6900000000008"_s);  // two pieces of one in stock: refused before the kick
    prompts.expectMessage(u"不能销售！"_s);
    press(till, Qt::Key_F5);
    // One drawer command is five bytes long, so the refused payment has added none.
    EXPECT_EQ(drawerBytes().size(), 5);
    leave(till);
  });
}

TEST_F(DevicesTest, DisplayPortDialogKeepsThePortAndThisWorkstationsDeviceAndTests) {
  openTill([&](TF_PosMainForm& till) {
    display.read();  // the start's frame
    drive.next<TF_Posxs_Kx>([&](TF_Posxs_Kx& dialog) {
      EXPECT_EQ(dialog.comDk->currentText(), u"COM1"_s);
      EXPECT_EQ(dialog.tDevice->text(), display.path());
      dialog.tzj->setText(u"8.8"_s);
      // The test button sends the amount in the box to the port in use. It has to be clicked
      // before the port changes, since only COM1 leads to the pseudo-terminal.
      dialog.control<QPushButton>(u"btnTest_tzj"_s)->click();
      EXPECT_EQ(display.read(), till::displayFrame(u"8.8"_s));
      dialog.comDk->setCurrentIndex(dialog.comDk->findText(u"COM3"_s));
      FormDriver::focusOn(*dialog.tDevice);
      // The box already holds the path of COM1's device; selecting it lets the typed path replace
      // it.
      dialog.tDevice->selectAll();
      FormDriver::type(dialog, u"/dev/ttyUSB0"_s);
      FormDriver::press(dialog, Qt::Key_F5);
      EXPECT_FALSE(dialog.isVisible());
    });
    press(till, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(till.PopupMenu1, Qt::Key_K);
    leave(till);
  });
  // The port name goes to the database table, while the device path is kept with the workstation's
  // settings.
  EXPECT_EQ(tableText(u"select pos_com from jxc_poskx order by id"_s), u"COM3"_s);
  EXPECT_EQ(till::workstationDevices().displayPort, u"COM3"_s);
  EXPECT_EQ(till::devicePathOf(u"COM3"_s), u"/dev/ttyUSB0"_s);
  // Paths are kept per port: giving COM3 a device leaves the one of COM1 as it was.
  EXPECT_EQ(till::devicePathOf(u"COM1"_s), display.path());
}

}  // namespace
