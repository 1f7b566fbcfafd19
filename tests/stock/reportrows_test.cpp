// The stock query's rows on the generated report shop stay what they were: the current stock
// over every warehouse and one, with and without the zero rows, and the stock at the end of a day
// of the ledger, each as the operator searches it (the terms set, F2 pressed).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QTabWidget>
#include <QTest>

#include "platform/ui/datagrid.h"
#include "stock/kccx.h"
#include "tests/support/reportshop.h"

using namespace Qt::StringLiterals;

namespace {

class StockQueryRowsTest : public ReportShopTest {
 protected:
  static void check(const QString& view, const qui::DataGrid& grid) { expectRows(view, grid, kShown.value(view)); }
  static const QHash<QString, Shown> kShown;
};

// What each view showed before the statements were made cheaper.
const QHash<QString, ReportShopTest::Shown> StockQueryRowsTest::kShown = {
    {u"stock list warehouse 0"_s, {100, "d52c91cc2e20929c"}},
    {u"stock list warehouse 0 without zeros"_s, {100, "d52c91cc2e20929c"}},
    {u"stock list warehouse 2"_s, {100, "b1e711ca7360c622"}},
    {u"stock list warehouse 2 without zeros"_s, {96, "1c9c83b9b1713b51"}},
    {u"stock history warehouse 0 on 2024-12-31"_s, {100, "d5b2b1de9086815d"}},
    {u"stock history warehouse 0 on 2024-06-30"_s, {100, "fb1735adbe229660"}},
    {u"stock history warehouse 0 on 2023-01-01"_s, {100, "46d9eb969e01ee65"}},
    {u"stock history warehouse 2 on 2024-12-31"_s, {100, "b4b98f274a4a1e7a"}},
    {u"stock history warehouse 2 on 2024-06-30"_s, {100, "69f15cda36406197"}},
    {u"stock history warehouse 2 on 2023-01-01"_s, {100, "394f81bb8ba06d4b"}},
};

TEST_F(StockQueryRowsTest, CurrentStockAndTheStockAtTheEndOfADay) {
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    f.cxPage->setCurrentIndex(0);
    for (int warehouse : {0, 2}) {
      f.comCk->setCurrentIndex(warehouse);
      FormDriver::press(f, Qt::Key_F2);
      check(u"stock list warehouse %1"_s.arg(warehouse), *f.cxGrid1);
      QTest::mouseClick(f.chk0, Qt::LeftButton);
      FormDriver::press(f, Qt::Key_F2);
      check(u"stock list warehouse %1 without zeros"_s.arg(warehouse), *f.cxGrid1);
      QTest::mouseClick(f.chk0, Qt::LeftButton);
    }
    f.cxPage->setCurrentIndex(1);
    for (int warehouse : {0, 2}) {
      f.comCk2->setCurrentIndex(warehouse);
      for (const QDate& day : {QDate(2024, 12, 31), QDate(2024, 6, 30), QDate(2023, 1, 1)}) {
        f.tdate1->setDate(day);
        FormDriver::press(f, Qt::Key_F2);
        check(u"stock history warehouse %1 on %2"_s.arg(warehouse).arg(day.toString(Qt::ISODate)), *f.cxGrid2);
      }
    }
  });
}

}  // namespace
