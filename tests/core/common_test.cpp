/*
 * Checks the shared routines for combo filling, defaults, prices, stock rows, formats, zones and
 * contracts against a freshly built database, mostly by exact text. Those routines take much of
 * their input from global variables, so the fixture sets operator, role and parameters before a
 * test body runs, and the bodies change them between calls to switch a rule on or off. Expected
 * values add what a test inserts to the rows the template brings, such as three zones, two
 * warehouses and one goods row. Values with quotes, percent signs and statement fragments run
 * through many tests to show that input is matched literally, while table and column names are
 * checked instead.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>

#include "core/columns.h"
#include "core/common.h"
#include "core/contracts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/prices.h"
#include "core/schema/drivers.h"
#include "core/sqlnames.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "core/zones.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/ui/combokey.h"
#include "tests/support/programfolder.h"
#include "tests/support/schematemplate.h"
#include "tests/support/tabletext.h"

namespace {

// A value that would change a statement if it were pasted into it.
const QString kHostile = QStringLiteral("O'Brien\" 100% _x -- ; drop table jxc_goods");
// The same as an operator's name and as a partner's number, within their columns' widths.
const QString kHostileName = QStringLiteral("O'Brien\" 100% _x --; drop");
// The quote would end a string literal, and the percent sign would match anything in a LIKE
// pattern.
const QString kHostileSn = QStringLiteral("1' or '%");

// Writes each item as "caption|key", so one comparison covers order, captions and keys. An item
// without a key ends in a bare bar.
QStringList itemsOf(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i) + u'|' + getComboSn(&combo, i);
  return items;
}

// A fresh schema, the operator "clerk" (100002) outside the administrator role, and the
// parameters these routines read put back after each test.
class CommonRoutinesTest : public ProgramFolderTest {
 protected:
  // The tables must exist before the operator's row goes in, so the base set-up and the template
  // come first. Both decimals are set again for each test because some tests leave them at other
  // values.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    createAllTablesFromTemplate();
    execSql("insert into jxc_admin (a_sn, a_name, r_sn) values ('100002', 'clerk', '100002')");
    curOperatorSn = "100002";
    curOperatorName = "clerk";
    curRoleSn = "100002";
    csShtc = "False";
    csCs013 = "False";
    csCs003 = "False";
    csXsdj = "0";
    moneyDecimals = 2;
    qtyDecimals = 2;
  }
  // These globals outlive the fixture object, so a value left behind would reach the next test.
  // The base class is torn down last, the reverse of SetUp.
  void TearDown() override {
    curOperatorSn.clear();
    curOperatorName.clear();
    curRoleSn.clear();
    passCustomerSn.clear();
    csShtc.clear();
    csCs013.clear();
    csCs003.clear();
    csXsdj.clear();
    // Both rights return to true, since the price column test ends its loop with whatever its last
    // case set.
    canSeeCost = canSeePrice = true;
    // Undoes setFixed, so later tests don't run on a frozen date.
    qos::Clock::reset();
    ProgramFolderTest::TearDown();
  }
  // toInt gives 0 for text that isn't a number, so an expected 0 alone doesn't tell an empty table
  // from a non-numeric result.
  static int count(const QString& sql, const QVariantMap& params = {}) { return queryValue(sql, params).toInt(); }
  // "quantity/value" of a warehouse's month row.
  static QString snapshot(const QString& warehouse, const QString& period) {
    // Both queries share the same bound values, so quantity and value come from the same warehouse
    // and month.
    const QVariantMap p{{"ck", warehouse}, {"rq", period}};
    return queryValue("select js_sl from jxc_kcjs where ck_sn = :ck and js_rq = :rq", p) + u'/' +
           queryValue("select js_zje from jxc_kcjs where ck_sn = :ck and js_rq = :rq", p);
  }
};

TEST_F(CommonRoutinesTest, KeyedFillersPlaceTheAllRowsItemAsAsked) {
  QComboBox combo;
  // The caption goes ahead of the rows with the key -1, which no zone uses.
  fillComboKeyed(&combo, "jxc_zone", "z_name", "z_sn", "id", "全部");
  EXPECT_EQ(itemsOf(combo), (QStringList{"全部|-1", "省会地区|100001", "地市区域|100002", "其他区域|100003"}));

  // Each fill replaces the items of the one before: three zones are expected here, not seven
  // items.
  fillComboKeyedWhereAllLast(&combo, "jxc_zone", "z_name", "z_sn", "id desc", "", "全部");
  EXPECT_EQ(itemsOf(combo),
            (QStringList{"其他区域|100003", "地市区域|100002", "省会地区|100001"}));  // no caption without condition

  // The condition drops zone 100001, and because there is a condition the caption appears, now
  // behind the rows.
  fillComboKeyedWhereAllLast(&combo, "jxc_zone", "z_name", "z_sn", "id", "z_sn > :sn", "全部", {{"sn", "100001"}});
  EXPECT_EQ(itemsOf(combo), (QStringList{"地市区域|100002", "其他区域|100003", "全部|-1"}));

  fillPlainComboKeyed(&combo, "jxc_dept", "de_name", "de_sn", "id");
  EXPECT_EQ(itemsOf(combo), (QStringList{"默认部门|100001"}));
}

TEST_F(CommonRoutinesTest, ValueFillersOrderBlankAndFirstItem) {
  // The blanks around the stored name must not reach the item: the combo is expected to hold the
  // bare name.
  execSql("insert into jxc_dept (de_sn, de_name) values ('100002', '  销售部  ')");
  QComboBox combo;
  fillComboField(&combo, "jxc_dept", "de_name", "de_sn = :sn", "id", {{"sn", "100002"}});
  EXPECT_EQ(itemsOf(combo), (QStringList{"销售部|"}));
  // Four items are the blank one, the caption and the two departments. This filler puts the blank
  // before the caption, while the next one puts the caption first.
  fillComboValues(&combo, "jxc_dept", "de_name", "id", "1", "首项");
  EXPECT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.itemText(0), "");
  EXPECT_EQ(combo.itemText(1), "首项");
  fillCxComboValues(&combo, "jxc_dept", "de_name", "id", "1", "首项");
  EXPECT_EQ(combo.itemText(0), "首项");
  EXPECT_EQ(combo.itemText(1), "");
  fillSettleModeCombo(&combo, "xs");
  EXPECT_EQ(itemsOf(combo), (QStringList{"按实付款结算|1", "余款记入应收帐|2"}));
}

TEST_F(CommonRoutinesTest, FillerValuesAreBoundAndNamesMustBePlain) {
  // The name is bound here as well, so the row holds exactly the text that the condition below has
  // to find.
  execSql("insert into jxc_zone (z_sn, z_name) values ('100004', :name)", {{"name", kHostile}});
  QComboBox combo;
  fillComboKeyedWhere(&combo, "jxc_zone", "z_name", "z_sn", "id", "z_name = :name", "", {{"name", kHostile}});
  EXPECT_EQ(itemsOf(combo), (QStringList{kHostile + "|100004"}));

  // A marker item: with the one zone it makes two, so a fill that cleared the combo before
  // checking its names would be noticed.
  combo.addItem("kept");
  // Each triple spoils one name: the table, the field, then the order. Names can't be bound like
  // values, so they have to be refused before a statement is run.
  for (const auto& [table, field, order] : {std::tuple{"jxc_zone; drop table jxc_goods", "z_name", "id"},
                                            std::tuple{"jxc_zone", "z_name from jxc_admin --", "id"},
                                            std::tuple{"jxc_zone", "z_name", "id; delete from jxc_zone"}}) {
    EXPECT_THROW(fillComboKeyed(&combo, table, field, "z_sn", order, ""), SqlNameError) << table << field << order;
  }
  EXPECT_EQ(combo.count(), 2);  // a refused fill leaves the combo as it was
  // Three template zones and the one inserted above. A lower count, or a missing jxc_goods, would
  // mean that one of the appended statements had run.
  EXPECT_EQ(count("select count(*) from jxc_zone"), 4);
  EXPECT_EQ(count("select count(*) from jxc_goods"), 1);
}

TEST_F(CommonRoutinesTest, OperatorComboShowsOnlyTheOwnRowWhenScoped) {
  QComboBox combo;
  fillOperatorCombo(&combo, "全部");
  EXPECT_EQ(itemsOf(combo), (QStringList{"admin|100001", "clerk|100002"}));  // no all item for a clerk
  // With csShtc on, a clerk is limited to the own row. The next step changes only the role and
  // gets the full list and the all item back, so the administrator role overrides csShtc.
  csShtc = "True";
  fillOperatorCombo(&combo, "全部");
  EXPECT_EQ(itemsOf(combo), (QStringList{"clerk|100002"}));
  curRoleSn = "100001";
  fillOperatorCombo(&combo, "全部");
  EXPECT_EQ(itemsOf(combo), (QStringList{"全部|-1", "admin|100001", "clerk|100002"}));
}

TEST_F(CommonRoutinesTest, StaffListsFollowTheWarehouseBindingAsWholeEntries) {
  // The column is a list of operator numbers, each closed by a comma. Both entries contain 100002
  // as a part, in 1000021 and in 2100002, so a plain substring search would wrongly bind the clerk
  // to this warehouse.
  execSql("update jxc_ckxx set ck_asn = '1000021,2100002,' where ck_sn = '100001'");  // look-alikes only
  execSql("update jxc_ckxx set ck_asn = '100001,100002,' where ck_sn = '100002'");
  // "left" has u_jy 1 and must not appear in any list below; "buyer" has u_xs 0 and drops out once
  // that field is asked for.
  execSql(
      "insert into jxc_user (u_sn, u_name, u_jy, u_xs, ck_sn) values "
      "('100002', 'main', 0, 1, '100001'), ('100003', 'parts', 0, 1, '100002'), "
      "('100004', 'left', 1, 1, '-1'), ('100005', 'buyer', 0, 0, '-1')");
  QComboBox combo;
  fillStaffCombo(&combo, "", "全部");
  EXPECT_EQ(itemsOf(combo), (QStringList{"全部|-1", "默认员工|100001", "main|100002", "parts|100003", "buyer|100005"}));
  csShtc = "True";
  // "buyer" goes because of u_xs, and "main" because its warehouse 100001 lists only the
  // look-alikes. "parts" stays through warehouse 100002. The all item isn't offered to a scoped
  // clerk.
  fillStaffCombo(&combo, "u_xs", "全部");
  EXPECT_EQ(itemsOf(combo), (QStringList{"默认员工|100001", "parts|100003"}));

  execSql("update jxc_khxx set kh_usn = '100003,' where kh_sn = '100001'");
  // The customer reaches the filler through this global and not as an argument, so it must be set
  // before the call.
  passCustomerSn = "100001";
  fillCustomerStaffCombo(&combo, "u_name", "u_sn", "全部");
  // Staff bound to the customer come first and the caption last, so index 0 preselects "parts"
  // instead of the all item.
  EXPECT_EQ(itemsOf(combo), (QStringList{"parts|100003", "默认员工|100001", "全部|-1"}));
  EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(CommonRoutinesTest, DefaultsSkipForbiddenRows) {
  EXPECT_EQ(defaultSupplierSn(), "100001");
  EXPECT_EQ(defaultCustomerName(), "普通客户");
  EXPECT_EQ(defaultWarehouseName(), "主仓库");
  EXPECT_EQ(firstStaffSn(), "100001");
  execSql("update jxc_ghsxx set ghs_default = 0");
  // Both rows are flagged as default, and the forbidden one has the lower number, so choosing by
  // flag and number alone would return 100002.
  execSql(
      "insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_default, ghs_forbid) values "
      "('100002', 'shut', 1, 1), ('100003', 'open', 1, 0)");
  EXPECT_EQ(defaultSupplierSn(), "100003");
  // No default in use is left now: 100001 lost its flag, the other two are forbidden. The lookup
  // then falls back to 100001 without needing the flag.
  execSql("update jxc_ghsxx set ghs_forbid = 1 where ghs_sn = '100003'");
  EXPECT_EQ(defaultSupplierName(), "普通供货商");  // the first supplier in use
  execSql("update jxc_ckxx set ck_default = 0");
  execSql("update jxc_ckxx set ck_default = 1 where ck_sn = '100002'");
  EXPECT_EQ(defaultWarehouseName(), "配件仓库");
}

// Goods "G1" with the preset price and the six level prices; customer "C'1%" of type 1002.
class PriceProposalTest : public CommonRoutinesTest {
 protected:
  // Each price column holds a different number, so the proposed price shows which column was read:
  // 12 can only be g_sj2, the column of level 1002.
  void SetUp() override {
    CommonRoutinesTest::SetUp();
    execSql(
        "insert into jxc_goods (g_sn, g_name, g_sj, g_sj1, g_sj2, g_sj3, g_sj4, g_sj5) "
        "values ('G1', 'g', 10, 11, 12, 13, 14, 15)");
    execSql("insert into jxc_khxx (kh_sn, kh_name, kt_sn, kh_forbid) values (:kh, 'c', '1002', 0)", {{"kh", customer}});
  }
  void quote(double price) {
    execSql("insert into jxc_khbj (g_sn, kh_sn, kb_bj) values ('G1', :kh, :p)", {{"kh", customer}, {"p", price}});
  }
  // Writes a sale's head and its one line, tied by gl_djh. Only the head carries the customer and
  // the status; status 1 counts as audited, 0 doesn't.
  void sale(const char* docNo, double price, int status) {
    execSql("insert into jxc_lsxsd (gl_djh, kh_sn, ls_status) values (:d, :kh, :s)",
            {{"d", docNo}, {"kh", customer}, {"s", status}});
    execSql("insert into jxc_lsxssp (gl_djh, g_sn, ls_dj) values (:d, 'G1', :p)", {{"d", docNo}, {"p", price}});
  }
  // As a member it has its value before SetUp uses it. The quote and the percent sign make every
  // price lookup by customer a test of literal matching.
  const QString customer = QStringLiteral("C'1%");
};

TEST_F(PriceProposalTest, LevelPriceColumnsComeFromTheFixedList) {
  // A column name can't be bound, so the level only selects from known names. An unlisted level,
  // an empty one and one with a statement behind it all give g_sj.
  const std::pair<const char*, const char*> levels[] = {
      {"1000", "g_sj"},  {"1001", "g_sj1"}, {"1002", "g_sj2"}, {"1003", "g_sj3"},
      {"1004", "g_sj4"}, {"1005", "g_sj5"}, {"1009", "g_sj"},  {"1001; drop table jxc_goods", "g_sj"},
      {"", "g_sj"}};
  for (const auto& [level, column] : levels) EXPECT_EQ(priceColumnOfLevel(level), column) << level;

  // The customer is of type 1002, yet with csCs013 off the level is 1000.
  EXPECT_EQ(customerPriceLevel(customer), "1000");  // levels off
  csCs013 = "True";
  EXPECT_EQ(customerPriceLevel(customer), "1002");
  EXPECT_EQ(proposeSalePrice(customer, "G1"), "12");
  execSql("update jxc_khxx set kt_sn = '1009' where kh_sn = :kh", {{"kh", customer}});
  EXPECT_EQ(proposeSalePrice(customer, "G1"), "10");  // an unknown level reads the preset price
  // Back on type 1002 but with csCs013 off, the price is the preset 10, not the level's 12.
  csCs013 = "False";
  execSql("update jxc_khxx set kt_sn = '1002' where kh_sn = :kh", {{"kh", customer}});
  EXPECT_EQ(proposeSalePrice(customer, "G1"), "10");
}

TEST_F(PriceProposalTest, QuotationThenLastAuditedSaleThenLevelThenPreset) {
  csCs013 = "True";
  // With "1" the customer's last audited sale is proposed ahead of the level price.
  csXsdj = "1";
  sale("XS1", 9.5, 0);                                // not audited
  EXPECT_EQ(proposeSalePrice(customer, "G1"), "12");  // level price
  // Both sales are audited, and the one entered later sets the price: 7.75, not 8.25.
  sale("XS2", 8.25, 1);
  sale("XS3", 7.75, 1);
  EXPECT_EQ(proposeSalePrice(customer, "G1"), "7.75");
  quote(6.5);
  EXPECT_EQ(proposeSalePrice(customer, "G1"), "6.5");  // a quotation wins even with csXsdj "1"
  // This number lacks only the final percent sign of the stored one, so neither the quotation nor
  // the sales may be found for it.
  EXPECT_EQ(proposeSalePrice("C'1", "G1"), "10");      // another customer: the preset price
  // With no price left to read the answer is the text "0", not an empty string; the same holds for
  // unknown goods.
  execSql("update jxc_goods set g_sj2 = null, g_sj = null");
  EXPECT_EQ(proposeSalePrice("nobody", "G1"), "0");
  EXPECT_EQ(proposeSalePrice(customer, "unknown goods"), "0");
}

TEST_F(PriceProposalTest, RoundsAsTheEngineDoes) {
  // Halves go away from zero on both sides. The double nearest to 2.675 lies slightly below it, so
  // rounding the binary value would give 2.67, but 2.68 is expected. Trailing zeros are dropped,
  // so 7.0 becomes "7".
  for (const auto& [price, proposed] :
       {std::pair{12.345, "12.35"}, std::pair{-12.345, "-12.35"}, std::pair{2.675, "2.68"}, std::pair{7.0, "7"}}) {
    execSql("update jxc_goods set g_sj = :p", {{"p", price}});
    EXPECT_EQ(proposeSalePrice(customer, "G1"), proposed) << price;
  }
  // At zero decimals 2.5 must become 3; rounding halves to even would give 2.
  moneyDecimals = 0;
  execSql("update jxc_goods set g_sj = 2.5");
  EXPECT_EQ(proposeSalePrice(customer, "G1"), "3");
}

TEST_F(CommonRoutinesTest, EnsureStockRowsCompletesEachWarehouseOnce) {
  // Warehouse 100001 holds 3 + 2 = 5 pieces worth 3 * 2.5 + 2 * 10 = 27.5, and 100002 holds 4
  // worth 4 * 1 = 4.
  execSql(
      "insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj) values "
      "('G1', '100001', 3, 2.5), ('G2', '100001', 2, 10), ('G1', '100002', 4, 1)");
  ensureStockRows("2026-12");
  // The repeated call must add nothing: the counts below stay at one "00000000" row and one month
  // row for each of the two warehouses.
  ensureStockRows("2026-12");
  EXPECT_EQ(count("select count(*) from jxc_kcsp where g_sn = '00000000'"), 2);
  EXPECT_EQ(count("select count(*) from jxc_kcjs where js_rq = '2026-12'"), 2);
  EXPECT_EQ(snapshot("100001", "2026-12"), "5/27.5");
  EXPECT_EQ(snapshot("100002", "2026-12"), "4/4");

  execSql("update jxc_kcsp set kc_sl = 1 where ck_sn = '100002' and g_sn = 'G1'");
  execSql("insert into jxc_ckxx (ck_sn, ck_name) values ('100003', 'new')");
  // Recomputes a month row that exists already: after the stock change 1 * 1 replaces the former
  // 4/4.
  updateStockSnapshot("100002", "2026-12");
  EXPECT_EQ(snapshot("100002", "2026-12"), "1/1");
  // Warehouse 100003 has no goods and still gets a month row, with zeros. The total of 5 is two
  // rows for December, when there were two warehouses, and three for January.
  ensureStockRows("2027-01");
  EXPECT_EQ(snapshot("100003", "2027-01"), "0/0");
  EXPECT_EQ(count("select count(*) from jxc_kcjs"), 5);

  EXPECT_EQ(stockQty("100001", "G2"), "2");
  // The whole text is compared as a goods number, so nothing is found and the quantity is "0".
  EXPECT_EQ(stockQty("100001", "G2' or '1'='1"), "0");
}

TEST_F(CommonRoutinesTest, LookupsMatchValuesLiterally) {
  EXPECT_EQ(importFieldId("商品编号", "jxc_goods"), "g_sn");
  EXPECT_EQ(importFieldId("商品编号' or '1'='1", "jxc_goods"), "");
  EXPECT_TRUE(rowExists("jxc_zone", "z_jm", "z_name = :n", {{"n", "省会地区"}}));
  // Under LIKE the percent sign would match every zone; compared by equality it matches none.
  EXPECT_FALSE(rowExists("jxc_zone", "z_jm", "z_name = :n", {{"n", "%"}}));
  EXPECT_THROW(rowExists("jxc_zone where 1=1 --", "z_jm", ""), SqlNameError);

  // From a stored 10 points, adding 5 gives level 100002, while taking 10 away gives 100001. With
  // hy_sj 0 the result is empty for the same 5 points.
  execSql("update jxc_hyxx set hy_sj = 1, hy_zjf = 10 where hy_sn = '100001'");
  EXPECT_EQ(memberLevelAfterPoints("100001", 5), "100002");
  EXPECT_EQ(memberLevelAfterPoints("100001", -10), "100001");
  execSql("update jxc_hyxx set hy_sj = 0");
  EXPECT_EQ(memberLevelAfterPoints("100001", 5), "");
}

TEST_F(CommonRoutinesTest, StagingLinesAndCountersTouchOnlyTheirRows) {
  curOperatorName = kHostileName;
  // The rows of 'O' and '%' are bait: a name cut at its quote or used as a pattern could delete
  // them too. Only the row with the full name may go.
  execSql("insert into jxc_tempspxf (g_sn, a_name) values ('G1', :me), ('G2', 'O'), ('G3', '%')",
          {{"me", kHostileName}});
  clearTempLines();
  EXPECT_EQ(count("select count(*) from jxc_tempspxf"), 2);

  // In SQL null plus 1 is null, so reaching 2 after two calls shows that a null counter is counted
  // from 0.
  execSql("insert into jxc_user (u_sn, u_name) values ('100002', 'x')");  // counters null
  incSaleCount("100002");
  incSaleCount("100002");
  incPurchaseCount("100001");
  // Had the condition behind the number taken effect, 100001 would stand at 2 and the null u_cgpl
  // of 100002 would have changed.
  incPurchaseCount("100001' or '1'='1");
  EXPECT_EQ(tableText("select u_xspl, u_cgpl from jxc_user where u_sn = '100002'", {}, "/"), "2/");  // u_cgpl null
  EXPECT_EQ(queryValue("select u_cgpl from jxc_user where u_sn = '100001'"), "1");
}

TEST_F(CommonRoutinesTest, WeekdayNameOfToday) {
  // A Monday and, below, a Sunday: Qt's weekday numbers 1 and 7, the two ends of the range. The
  // blank after the name belongs to the result.
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  EXPECT_EQ(weekdayName(), "星期一 ");
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
  EXPECT_EQ(weekdayName(), "星期日 ");
}

TEST_F(CommonRoutinesTest, DisplayFormatsFollowTheDecimals) {
  // The part before the semicolon is for positive values, the part behind it for negative ones.
  // Without a mask for the asked decimals, as for 7, the result is empty.
  EXPECT_EQ(moneyDisplayFormat(2), "￥,0.00;-￥,0.00");
  EXPECT_EQ(moneyDisplayFormat(0), "￥,0;-￥,0");
  EXPECT_EQ(moneyDisplayFormat(7), "");
  // Summaries carry no currency sign even while csCs003 is "False".
  EXPECT_EQ(moneySummaryFormat(3), "#,0.000;-#,0.000");
  // A negative quantity keeps its zero before the point: -0.5 shows as "-0.50", never "-.50".
  EXPECT_EQ(qtyDisplayFormat(0), "#0;-#0");
  EXPECT_EQ(qtyDisplayFormat(2), "#0.00;-#0.00");
  EXPECT_EQ(qtyDisplayFormat(6), "#0.000000;-#0.000000");
  // Turns the currency sign off for the money format, and stays in force until the editor checks
  // below set it back.
  csCs003 = "True";
  EXPECT_EQ(moneyDisplayFormat(2), "#,0.00;-#,0.00");

  struct Case {
    double value;
    const char* mask;
    const char* text;
  };
  // Each sign follows its own part of the mask: with "#0.00;-#.00", 0.5 keeps its leading zero and
  // -0.5 shows "-.50". Rounding comes before grouping, so 999.996 becomes 1,000.00 with its comma.
  for (const Case& c :
       {Case{1234567.5, "￥,0.00;-￥,0.00", "￥1,234,567.50"}, Case{-12.345, "#,0.00;-#,0.00", "-12.35"},
        Case{12.345, "#,0.00;-#,0.00", "12.35"}, Case{-0.5, "#0.00;-#.00", "-.50"}, Case{0.5, "#0.00;-#.00", "0.50"},
        Case{3, "#;-#", "3"}, Case{999.996, "#,0.00;-#,0.00", "1,000.00"}, Case{-0.5, "#0.00;-#0.00", "-0.50"},
        Case{0, "#0;-#0", "0"}}) {
    EXPECT_EQ(formatByMask(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.text)) << c.value << " " << c.mask;
  }
  // Labels, messages and prints write amounts and quantities through the same formats.
  moneyDecimals = 2;
  qtyDecimals = 2;
  EXPECT_EQ(moneyText(243.8), "243.80");
  EXPECT_EQ(moneyText(-1234.5), "-1,234.50");
  EXPECT_EQ(qtyText(-0.5), "-0.50");
  EXPECT_EQ(qtyText(47.5), "47.50");
  // No money mask exists for 7 decimals, and an amount must still be readable, so the number is
  // written without a format.
  moneyDecimals = 7;
  EXPECT_EQ(moneyText(138.375), "138.375") << "decimals without a mask: the plain number";
  moneyDecimals = 2;

  QDoubleSpinBox editor;
  setMoneyEditFormat(&editor);
  EXPECT_EQ(editor.decimals(), 2);
  EXPECT_EQ(editor.prefix(), "");  // no currency sign with csCs003
  csCs003 = "False";
  // A value unlike the money decimals: the 3 it leaves in the editor shows below that the refused
  // 8 changed nothing.
  qtyDecimals = 3;
  setQtyEditFormat(&editor);
  EXPECT_EQ(editor.decimals(), 3);
  moneyDecimals = 8;  // outside 0..6: unchanged
  setMoneyEditFormat(&editor);
  EXPECT_EQ(editor.decimals(), 3);
  // A value within the range works again on the same editor, and with csCs003 now "False" the
  // currency sign comes back as prefix.
  moneyDecimals = 1;
  setMoneyEditFormat(&editor);
  EXPECT_EQ(editor.prefix(), "￥");
  EXPECT_EQ(editor.decimals(), 1);
}

TEST_F(CommonRoutinesTest, PriceColumnsNeedTheFlagAndTheRights) {
  struct Case {
    const char* flag;
    const char* kind;
    bool cost, price, shown;
  };
  // The flags "0" and "False" hide the column even with both rights, while an empty flag doesn't.
  // "cj" is refused without the cost right, "xs" and "all" without the price right, and "other"
  // needs neither.
  for (const Case& c : {Case{"True", "cj", false, true, false}, Case{"1", "other", false, false, true},
                        Case{"", "xs", true, true, true}, Case{"0", "other", true, true, false},
                        Case{"False", "cj", true, true, false}, Case{"True", "xs", true, false, false},
                        Case{"True", "all", true, false, false}, Case{"True", "all", true, true, true}}) {
    canSeeCost = c.cost;
    canSeePrice = c.price;
    EXPECT_EQ(canShowPrice(c.flag, c.kind), c.shown) << c.flag << " " << c.kind;
  }
}

TEST(SortClause, NthPosAndTheSortedStatement) {
  // Two "order" clauses, one inside the subquery. Positions count from 1 and 0 means not found,
  // hence the + 1 on Qt's zero-based index.
  const QString sql = "select * from t where a in (select a from u order by a) order by id";
  EXPECT_EQ(nthPos("order", sql, 1), sql.indexOf("order") + 1);
  EXPECT_EQ(nthPos("order", sql, 4), sql.lastIndexOf("order") + 1);  // fewer than 4: the last one
  EXPECT_EQ(nthPos("order", "select 1", 4), 0);
  EXPECT_EQ(nthPos("aa", "aaaa", 3), 3);

  // Only columns on this list may be sorted by. An existing order clause is replaced and a missing
  // one appended; for a column not listed the statement comes back unchanged.
  const QStringList sortable{"g_sn", "g_name"};
  EXPECT_EQ(sortedStatement("select * from jxc_goods order by id", "g_name", true, sortable),
            "select * from jxc_goods order by g_name desc");
  EXPECT_EQ(sortedStatement("select * from jxc_goods", "g_sn", false, sortable),
            "select * from jxc_goods order by g_sn");
  EXPECT_EQ(sortedStatement("select * from jxc_goods order by id", "g_sn; drop table jxc_goods", false, sortable),
            "select * from jxc_goods order by id");
}

TEST_F(CommonRoutinesTest, ZonesAreAddedOnceByWholeName) {
  // A name already present and an empty one add nothing, so the three template zones remain.
  addZoneIfNew("省会地区");
  addZoneIfNew("");
  EXPECT_EQ(count("select count(*) from jxc_zone"), 3);
  // Only the beginning of an existing name, so it counts as new. With the hostile name, added once
  // despite two calls, that makes five.
  addZoneIfNew("省会");
  addZoneIfNew(kHostile);
  addZoneIfNew(kHostile);
  EXPECT_EQ(count("select count(*) from jxc_zone"), 5);
  // The new zone takes the number after the highest, 100003, gets the initials of its name as
  // z_jm, and isn't a default.
  EXPECT_EQ(queryValue("select z_sn || '|' || z_jm || '|' || z_default from jxc_zone where z_name = '省会'"),
            "100004|SH|0");
  EXPECT_EQ(queryValue("select z_sn from jxc_zone where z_name = :n", {{"n", kHostile}}), "100005");
}

TEST_F(CommonRoutinesTest, ContractsAreLinkedAndDeletedWithTheirLocalFile) {
  QDir().mkpath(qos::dataSubDir("ghsht"));
  const QString local = qos::dataSubDir("ghsht") + "a1.pdf";
  const QString outside = qos::dataSubDir("data") + "keep.txt";
  // Both files must really exist, or the later checks on which one survives would prove nothing;
  // ASSERT ends the test if either can't be created.
  for (const QString& path : {local, outside}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // H1 points to the local file. H2 has the same file name in the remote folder. H3 climbs out of
  // the contract folder through its path, H4 through its attachment name, both towards keep.txt.
  execSql(
      "insert into jxc_htgl (ht_sn, ht_path, ht_fujian) values "
      "('H1', :local, 'a1.pdf'), ('H2', :remote, 'a1.pdf'), ('H3', 'ghsht\\..\\data\\', 'keep.txt'), "
      "('H4', :local, '../data/keep.txt')",
      {{"local", qos::dataSubDir("ghsht")}, {"remote", kRemoteContractFolder}});

  linkContract("H2", kHostileSn, "CJ26121410001");
  EXPECT_EQ(queryValue("select ghs_sn || gl_djh from jxc_htgl where ht_sn = 'H2'"), kHostileSn + "CJ26121410001");
  EXPECT_EQ(queryValue("select count(*) from jxc_htgl where gl_djh = 'CJ26121410001'"), "1");

  // H2 has to be deleted while a1.pdf is still there, since the next deletion removes that file.
  deleteContract("H2");  // the file server's copy: only the row
  EXPECT_TRUE(QFile::exists(local));
  deleteContract("H1");
  EXPECT_FALSE(QFile::exists(local));
  deleteContract("H1");  // missing row and file: no error
  // The rows of H3 and H4 go, but keep.txt, which lies outside the contract folder, must stay.
  deleteContract("H3");
  deleteContract("H4");
  EXPECT_TRUE(QFile::exists(outside));
  EXPECT_EQ(count("select count(*) from jxc_htgl"), 0);
  EXPECT_EQ(contractAttachmentPath("khht\\", "b.doc"), qos::dataSubDir("khht") + "b.doc");
}

}  // namespace
