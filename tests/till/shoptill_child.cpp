// The till of the shop of tests/support/servershop as a program of its own, for the back
// office's cases that need a till posting beside them (their test program does not hold the
// till's code): sells one of each goods a sale through the till's working lines and payment's
// save, in the program folder and with the setting its environment names.
#include <QFile>
#include <QThread>
#include <cstdio>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "tests/support/servershop.h"
#include "tests/support/testchild.h"
#include "till/saleentry.h"
#include "till/tillsale.h"

using namespace Qt::StringLiterals;

namespace {

void sellShopGoods() {
  QString no = nextDocNo(u"jxc_lsxsd"_s, u"gl_djh"_s, u"XS"_s);
  for (const QString& goods : servershop::goods())
    no = till::addGoodsToSale(no, goods, servershop::tillWarehouse(), {});
  till::TillPayment cash;
  cash.saleNo = no;
  cash.warehouseSn = servershop::tillWarehouse();
  cash.salespersonSn = u"100001"_s;
  cash.due = till::roundedSaleTotal(no).toDouble();
  cash.cash = cash.due;
  if (till::completeTillSale(cash).isEmpty()) throw std::runtime_error("a new sale was taken as completed");
}

// Arguments: the program folder, the sales to make (0: until the stop file), the stop file,
// the quit file (none: it ends at once).
const bool kShopTillRegistered = registerTestChild(u"shop-till"_s, [](const QStringList& args) {
  qos::setProgramDir(args.value(0));
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  TF_DataModule dm;
  connectDatabase(u"jxc.mdb"_s);
  loadSysParams();
  curOperatorSn = u"100001"_s;
  curOperatorName = u"admin"_s;
  curRoleSn = u"100001"_s;
  std::printf("ready\n");
  std::fflush(stdout);
  const int sales = args.value(1).toInt();
  int sold = 0;
  try {
    while (sales > 0 ? sold < sales : !QFile::exists(args.value(2))) {
      sellShopGoods();
      ++sold;
    }
  } catch (const std::exception& e) {
    std::printf("failed after %d sales: %s\n", sold, e.what());
    return 1;
  }
  std::printf("%d\n", sold);
  std::fflush(stdout);
  while (!args.value(3).isEmpty() && !QFile::exists(args.value(3))) QThread::msleep(20);
  return 0;
});

}  // namespace
