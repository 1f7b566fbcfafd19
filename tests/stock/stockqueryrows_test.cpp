// The stock query's rows on the generated report shop: the current stock sorted by a header
// click, and the stock at the end of a day where the ledger's order of ids is not its order of
// dates: rows posted back-dated (the greatest ids, dated earlier than the goods'
// last rows) and a second row on a goods' last day. Each view as the operator searches it (the
// terms set, F2 pressed), its rows the same on the file and on a server.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "core/dbo.h"
#include "platform/ui/datagrid.h"
#include "stock/kccx.h"
#include "tests/support/reportshop.h"

using namespace Qt::StringLiterals;

namespace {

class StockQueryRowsByTermsTest : public ReportShopTest {
 protected:
  void SetUp() override {
    ReportShopTest::SetUp();
    const QString columns =
        u"gl_flag, gl_djh, gl_kdrq, g_sn, g_name, dw_name, gl_sl, gl_pjjj, gl_kc, gl_kczje, ck_sn, ck_name"_s;
    // The goods whose code ends in 3: a copy of each of its warehouses' last rows dated in
    // mid-2023, another balance; it counts at that date, never after the rows dated later.
    execSql(u"insert into jxc_goodslist ("_s + columns +
            u") select 'cj', 'CJ2023063099', '2023-06-30', g_sn, g_name, dw_name, 1, gl_pjjj + 1, gl_kc + 1000, "
            "gl_kczje + 1000, ck_sn, ck_name from jxc_goodslist where id in (select max(id) from jxc_goodslist "
            "where g_sn like '%3' group by g_sn, ck_sn) order by id"_s);
    // The goods whose code ends in 7: a second row on each of its warehouses' last days, the one
    // that counts for that day.
    execSql(u"insert into jxc_goodslist ("_s + columns +
            u") select 'xs', 'XS2099123199', gl_kdrq, g_sn, g_name, dw_name, -1, gl_pjjj, gl_kc - 1, "
            "gl_kczje - gl_pjjj, ck_sn, ck_name from jxc_goodslist l where g_sn like '%7' and id = (select "
            "max(m.id) from jxc_goodslist m where m.g_sn = l.g_sn and m.ck_sn = l.ck_sn and m.gl_kdrq = (select "
            "max(d.gl_kdrq) from jxc_goodslist d where d.g_sn = l.g_sn and d.ck_sn = l.ck_sn)) order by id"_s);
  }

  static const QHash<QString, Shown> kShown;
};

// What each view showed before the statements were made cheaper.
const QHash<QString, ReportShopTest::Shown> StockQueryRowsByTermsTest::kShown = {
    {u"warehouse 0 on 2024-12-31"_s, {100, "75e35c0a7d022622"}},
    {u"warehouse 0 on 2024-06-30"_s, {100, "fb1735adbe229660"}},
    {u"warehouse 0 on 2023-06-30"_s, {100, "a98af1144b17cad3"}},
    {u"warehouse 2 on 2024-12-31"_s, {100, "1b61acfd48a0a548"}},
    {u"warehouse 2 on 2023-06-30"_s, {100, "4313307d8c3acb10"}},
    {u"warehouse 2 on 2024-12-31 searched 门店"_s, {100, "1b61acfd48a0a548"}},
    {u"warehouse 0 on 2024-12-31 searched 3"_s, {35, "a1c69da9a6095159"}},
    {u"stock list warehouse 0 by kczje"_s, {100, "3aa1b970d1ab076e"}},
    {u"stock list warehouse 0 by kczje descending"_s, {100, "8cb15fd7875be6d5"}},
    {u"stock list warehouse 0 by cbjj"_s, {100, "a51559e94d46fd89"}},
    {u"stock list warehouse 2 by kczje"_s, {100, "5fbfc0e2458e15f8"}},
    {u"stock list warehouse 2 by kczje descending"_s, {100, "64ba4ff2a11c1c2a"}},
    {u"stock list warehouse 2 by cbjj"_s, {100, "aca9b82dd625c50f"}},
};

// Sorted by the value and by the average, each in one warehouse and over all, as a header click
// sorts them.
TEST_F(StockQueryRowsByTermsTest, TheCurrentStockSortedByAHeader) {
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    f.cxPage->setCurrentIndex(0);
    const auto click = [&f](const QString& column) {
      QHeaderView* header = f.cxGrid1->horizontalHeader();
      const int section = f.cxGrid1->columnOf(column);
      QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(header->sectionViewportPosition(section) + 4, header->height() / 2));
    };
    for (int warehouse : {0, 2}) {
      f.comCk->setCurrentIndex(warehouse);
      const QString view = u"stock list warehouse %1 by "_s.arg(warehouse);
      click(u"kczje"_s);
      expectRows(view + u"kczje"_s, *f.cxGrid1, kShown.value(view + u"kczje"_s));
      click(u"kczje"_s);
      expectRows(view + u"kczje descending"_s, *f.cxGrid1, kShown.value(view + u"kczje descending"_s));
      click(u"cbjj"_s);
      expectRows(view + u"cbjj"_s, *f.cxGrid1, kShown.value(view + u"cbjj"_s));
    }
  });
}

TEST_F(StockQueryRowsByTermsTest, TheLastRowOfEachGoodsByDateThenId) {
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    f.cxPage->setCurrentIndex(1);
    const auto search = [&f](int warehouse, const QDate& day, const QString& text) {
      f.comCk2->setCurrentIndex(warehouse);
      f.tdate1->setDate(day);
      f.tName->setText(text);
      FormDriver::press(f, Qt::Key_F2);
      QString view = u"warehouse %1 on %2"_s.arg(warehouse).arg(day.toString(Qt::ISODate));
      if (!text.isEmpty()) view += u" searched "_s + text;
      expectRows(view, *f.cxGrid2, kShown.value(view));
    };
    for (const QDate& day : {QDate(2024, 12, 31), QDate(2024, 6, 30), QDate(2023, 6, 30)}) search(0, day, {});
    search(2, QDate(2024, 12, 31), {});
    search(2, QDate(2023, 6, 30), {});
    search(2, QDate(2024, 12, 31), u"门店"_s);
    search(0, QDate(2024, 12, 31), u"3"_s);
  });
}

}  // namespace
