// Each workstation's own till devices, kept in its settings file beside its server setting: the
// first reading takes over, once, what an older database held for every till; the printer
// settings form chooses this workstation's printer by its name, its print mode and its drawer,
// and leaves the shared row's printer and mode as they were; two workstations of one database
// keep different printers.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>

#include "core/workstation.h"
#include "core/workstationconf.h"
#include "tests/support/tabletext.h"
#include "tests/till/tillfixture.h"
#include "till/posprinset.h"
#include "till/posxsfk.h"
#include "till/workstation.h"

using namespace Qt::StringLiterals;

namespace till {

// Readable failure messages for the devices (found by the test framework beside their type).
inline void PrintTo(const WorkstationDevices& d, std::ostream* os) {
  *os << d.printer.toStdString() << '|' << static_cast<int>(d.printMode) << '|' << d.printerDevice.toStdString() << '|'
      << static_cast<int>(d.drawer) << '|' << d.drawerPort.toStdString() << '|' << d.displayPort.toStdString();
}

}  // namespace till

namespace {

using till::DrawerWay;
using till::PrintMode;
using till::WorkstationDevices;

// The environment variable for the body, as it was afterwards.
void withEnvironment(const char* name, const QString& value, const std::function<void()>& body) {
  const QByteArray before = qgetenv(name);
  const bool had = qEnvironmentVariableIsSet(name);
  if (value.isNull())
    qunsetenv(name);
  else
    qputenv(name, value.toUtf8());
  body();
  if (had)
    qputenv(name, before);
  else
    qunsetenv(name);
}

TEST(WorkstationConf, LiesBesideTheServerSettingUnlessNamed) {
  withEnvironment("QUARROW_WORKSTATION_CONF", {}, [] {
    withEnvironment("QUARROW_SERVER_CONF", u"/srv/till2/server.conf"_s,
                    [] { EXPECT_EQ(core::workstationConfFile(), u"/srv/till2/workstation.conf"_s); });
  });
  withEnvironment("QUARROW_WORKSTATION_CONF", u"/tmp/own.conf"_s,
                  [] { EXPECT_EQ(core::workstationConfFile(), u"/tmp/own.conf"_s); });
}

class WorkstationDevicesTest : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    till::setInstalledPrinters(QStringList{u"前台小票机"_s, u"后台小票机"_s, u"办公室激光"_s});
  }
  void TearDown() override {
    till::setInstalledPrinters(std::nullopt);
    TillTest::TearDown();
  }
  // This process as the workstation whose settings file is the one named.
  void beWorkstation(const QString& name) {
    qputenv("QUARROW_WORKSTATION_CONF", (programDir() + u"/"_s + name + u"/workstation.conf"_s).toUtf8());
  }
  // The item chosen as the operator does: the focus into the list, then Down until it shows.
  static void choose(QWidget& form, QComboBox& combo, const QString& item) {
    FormDriver::focusOn(combo);
    FormDriver::press(form, Qt::Key_Home);
    for (int i = 0; i < combo.count() && combo.currentText() != item; ++i) FormDriver::press(form, Qt::Key_Down);
    ASSERT_EQ(combo.currentText(), item);
  }
};

TEST_F(WorkstationDevicesTest, AnOlderDatabasesChoiceIsTakenOverOnceAsTheWorkstationsFirst) {
  struct Case {
    const char* what;
    int position, mode, drawer, display;  // pp_dyj, pp_dyfs, pos_qxjk, pos_kxjk
    QString earlierQueue;                 // devices/printer of till.ini beside the program
    WorkstationDevices taken;
  };
  const Case cases[] = {
      {"every choice",
       1,
       1,
       2,
       3,
       {},
       {u"后台小票机"_s, PrintMode::ReceiptPrinter, {}, DrawerWay::Port, u"LPT1"_s, u"COM3"_s}},
      {"a place beyond the printers",
       7,
       0,
       1,
       0,
       u"旧小票机"_s,
       {u"旧小票机"_s, PrintMode::System, {}, DrawerWay::ReceiptPrinter, u"LPT1"_s, {}}},
      {"the default row", 0, 0, 0, 9, {}, {u"前台小票机"_s, PrintMode::System, {}, DrawerWay::None, u"LPT1"_s, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    beWorkstation(QString::fromLatin1(c.what));
    execSql(u"update jxc_posprint set pp_dyj = :p, pp_dyfs = :m"_s, {{u"p"_s, c.position}, {u"m"_s, c.mode}});
    execSql(u"update jxc_poscs set pos_qxjk = :q, pos_kxjk = :k"_s, {{u"q"_s, c.drawer}, {u"k"_s, c.display}});
    QSettings(workstationSettingsPath(), QSettings::IniFormat).setValue(u"devices/printer"_s, c.earlierQueue);
    EXPECT_EQ(till::workstationDevices(), c.taken);
    execSql(u"update jxc_posprint set pp_dyj = 2, pp_dyfs = 0"_s);
    execSql(u"update jxc_poscs set pos_qxjk = 0, pos_kxjk = 1"_s);
    EXPECT_EQ(till::workstationDevices(), c.taken) << "taken over once: the workstation's own from then on";
  }
}

TEST_F(WorkstationDevicesTest, TwoWorkstationsOfOneDatabaseKeepTheirOwnReceiptPrinter) {
  execSql(u"update jxc_posprint set pp_dyj = 2, pp_dyfs = 0"_s);
  beWorkstation(u"counter"_s);
  drive.form<TF_PosPrinSet>([&](TF_PosPrinSet& set) {
    EXPECT_EQ(set.comDyj->currentText(), u"办公室激光"_s) << "the database's printer, the first choice";
    EXPECT_FALSE(set.tDyjDevice->isEnabled());
    EXPECT_FALSE(set.comQxPort->isEnabled());
    choose(set, *set.comDyj, u"前台小票机"_s);
    choose(set, *set.comDyfs, u"POS打印机"_s);
    EXPECT_TRUE(set.tDyjDevice->isEnabled());
    FormDriver::focusOn(*set.tDyjDevice);
    FormDriver::type(set, u"/dev/usb/lp0"_s);
    choose(set, *set.comQx, u"接端口"_s);
    EXPECT_TRUE(set.comQxPort->isEnabled());
    choose(set, *set.comQxPort, u"COM2"_s);
    prompts.expectMessage(u"保存成功！"_s);
    FormDriver::press(set, Qt::Key_F5);
  });
  beWorkstation(u"back room"_s);
  drive.form<TF_PosPrinSet>([&](TF_PosPrinSet& set) {
    EXPECT_EQ(set.comDyj->currentText(), u"办公室激光"_s) << "not the other workstation's";
    choose(set, *set.comDyj, u"后台小票机"_s);
    prompts.expectMessage(u"保存成功！"_s);
    FormDriver::press(set, Qt::Key_F5);
  });

  beWorkstation(u"counter"_s);
  EXPECT_EQ(till::workstationDevices(),
            (WorkstationDevices{
                u"前台小票机"_s, PrintMode::ReceiptPrinter, u"/dev/usb/lp0"_s, DrawerWay::Port, u"COM2"_s, {}}));
  // A printer gone from the system stays the choice on the form, and the print says so.
  till::setInstalledPrinters(QStringList{u"后台小票机"_s});
  drive.form<TF_PosPrinSet>([&](TF_PosPrinSet& set) {
    EXPECT_EQ(set.comDyj->currentText(), u"前台小票机"_s);
    EXPECT_EQ(set.comDyfs->currentText(), u"POS打印机"_s);
    EXPECT_EQ(set.tDyjDevice->text(), u"/dev/usb/lp0"_s);
    EXPECT_EQ(set.comQx->currentText(), u"接端口"_s);
    EXPECT_EQ(set.comQxPort->currentText(), u"COM2"_s);
    FormDriver::press(set, Qt::Key_Escape);
  });
  beWorkstation(u"back room"_s);
  EXPECT_EQ(till::workstationDevices().printer, u"后台小票机"_s);
  EXPECT_EQ(tableText(u"select pp_dyj, pp_dyfs from jxc_posprint"_s, {}, u"|"_s), u"2|0"_s)
      << "the shared row's printer and mode as they were, for older programs";
}

TEST_F(WorkstationDevicesTest, AChosenPrinterGoneFromTheSystemIsToldAtTheReceipt) {
  execSql(u"update jxc_posprint set pp_zjdy = 1, pp_bzxx = 0"_s);
  beWorkstation(u"counter"_s);
  ASSERT_TRUE(till::saveWorkstationDevices({.printer = u"已拆走的小票机"_s}));
  prompts.expectMessage(u"找不到本机的小票打印机“已拆走的小票机”，请在“打印设置”中重新选择。"_s);
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    drive.next<TF_Posxs_Fk>([](TF_Posxs_Fk& fk) { FormDriver::press(fk, Qt::Key_F5); });
    press(till, Qt::Key_F5);
  });
  EXPECT_EQ(value(u"select count(*) from jxc_posxsd"_s), u"1"_s);
}

}  // namespace
