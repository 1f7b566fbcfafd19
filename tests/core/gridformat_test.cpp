#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/ui/datagrid.h"

namespace {

// A grid over money and quantity rows, formatted by the display-format routines with the
// parameters a shop starts with (2 decimals, currency sign shown).
class GridFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    db.open(dir.filePath("grid.mdb"), "grid-key");
    db.exec("create table t (g_sn varchar(20), je real, sl real)");
    const QList<QVariantList> rows = {{"001", 1234.5, -0.5}, {"002", -1000000.004, 12.0}, {"003", 0.125, 0.0}};
    for (const QVariantList& r : rows)
      db.exec("insert into t values (:sn, :je, :sl)", {{"sn", r[0]}, {"je", r[1]}, {"sl", r[2]}});
    query.setSql("select g_sn, je, sl from t order by g_sn");
    grid.setQueryModel(&model);
    csCs003 = "False";
    moneyDecimals = 2;
    qtyDecimals = 2;
  }
  void TearDown() override {
    csCs003.clear();
    moneyDecimals = qtyDecimals = 2;
  }
  QStringList columnTexts(const QString& column) const {
    QStringList texts;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
      texts << grid.model()->index(row, grid.columnOf(column)).data().toString();
    return texts;
  }

  QTemporaryDir dir;
  qdb::Database db;
  qdb::Query query{&db};
  qdb::QueryModel model{&query};
  qui::DataGrid grid;
};

TEST_F(GridFormatTest, MoneyAndQuantityColumnsShowTheirWholeMask) {
  setMoneyColumnFormat(grid, "je");
  setQtyColumnFormat(grid, "sl");
  setMoneySummaryFormat(grid, "je");
  setQtySummaryFormat(grid, "sl");
  query.open();
  EXPECT_EQ(columnTexts("je"), QStringList({"￥1,234.50", "-￥1,000,000.00", "￥0.13"}));
  EXPECT_EQ(columnTexts("sl"), QStringList({"-0.50", "12.00", "0.00"}));
  EXPECT_EQ(grid.sumText("je"), "-998,765.38");  // the summary mask has no currency sign
  EXPECT_EQ(grid.sumText("sl"), "11.50");
  // The export still learns the decimals the numbers are rounded to.
  EXPECT_EQ(grid.columnDecimals("je"), 2);
  EXPECT_EQ(grid.columnDecimals("sl"), 2);
}

TEST_F(GridFormatTest, FormatsFollowTheParametersWhenSet) {
  csCs003 = "True";
  moneyDecimals = 0;
  qtyDecimals = 0;
  setMoneyColumnFormat(grid, "je");
  setQtyColumnFormat(grid, "sl");
  setQtySummaryFormat(grid, "sl");
  query.open();
  EXPECT_EQ(columnTexts("je"), QStringList({"1,235", "-1,000,000", "0"}));
  // -0.5 rounds away from zero as 0.5 does.
  EXPECT_EQ(columnTexts("sl"), QStringList({"-1", "12", "0"}));
  EXPECT_EQ(grid.sumText("sl"), "12");

  // Decimals outside 0..6 leave the column as it was.
  moneyDecimals = 7;
  qui::DataGrid plain;
  plain.setQueryModel(&model);
  setMoneyColumnFormat(plain, "je");
  EXPECT_EQ(plain.columnDecimals("je"), std::nullopt);
  EXPECT_EQ(plain.model()->index(0, plain.columnOf("je")).data().toString(), "1234.5");
}

}  // namespace
