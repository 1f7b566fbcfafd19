// Opening stock as an operator keeps it: a goods set up in a warehouse (its stock row, the
// goods' total and prices, the opening ledger row and the month row), refused a second time,
// changed until it has had business there, deleted, a whole class or every goods set up at
// once, and the form's own right and its warehouses.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "admin/xtwh.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/stocktools/openingstock.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/formtimer.h"
#include "stock/qcjz.h"
#include "stock/qcjzadd.h"
#include "stock/qcjzpl.h"
#include "tests/stock/stockshop.h"

using namespace Qt::StringLiterals;

namespace {

class QcjzTest : public StockFormTest {
 protected:
  static inline const QString kMain = u"100001"_s;
  static inline const QString kParts = u"100002"_s;
  static inline const QString kCola = u"30000001"_s;

  void SetUp() override {
    StockFormTest::SetUp();
    // Preset purchase prices: 可乐 2, 雪碧 2.5, 毛巾 6, the disabled 旧货 1.
    addGoods(kCola, u"可乐"_s, u"1001"_s, 3, 2, 30, 0, u"200001"_s);
    addGoods(u"30000002"_s, u"雪碧"_s, u"1001"_s, 4, 2.5, 0, 0, u"200001"_s);
    addGoods(u"30000003"_s, u"毛巾"_s, u"1000"_s, 10, 6, 0, 0, QString());
    addGoods(u"30000004"_s, u"旧货"_s, u"1000"_s, 1, 1, 0, 0, QString(), true);
  }

  static QStringList rowsOf(const qdb::Query& q, const QString& column = u"g_sn"_s) {
    QStringList values;
    for (int r = 0; q.isOpen() && r < q.recordCount(); ++r) values << q.value(r, column).toString();
    return values;
  }
  static void typeInto(QDoubleSpinBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  static void chooseRow(qui::DataGrid& grid, const QString& goods) {
    FormDriver::clickRow(grid, FormDriver::rowOf(grid, u"g_sn"_s, goods));
  }
  static bool coloured(const qui::DataGrid& grid, const QString& goods) {
    return grid.cellColour(FormDriver::rowOf(grid, u"g_sn"_s, goods), grid.columnOf(u"g_name"_s)).has_value();
  }
  static QString stockRow(const QString& goods, const QString& warehouse) {
    return tableText(
        u"select kc_sl, kc_zsl, kc_cbj, kc_xssl from jxc_kcsp where g_sn = :g and ck_sn = :w order by id"_s,
        {{u"g"_s, goods}, {u"w"_s, warehouse}}, u"/"_s);
  }
  static QString monthRow(const QString& warehouse) {
    return tableText(u"select js_sl, js_zje from jxc_kcjs where js_rq = '2024-04' and ck_sn = :w order by id"_s,
                     {{u"w"_s, warehouse}}, u"/"_s);
  }
  // The form's refusal closes it once its showing has begun.
  static void closeRefused(QDialog& form) {
    auto* close = form.findChild<qui::FormTimer*>(u"refusalClose"_s);
    ASSERT_NE(close, nullptr);
    close->fire();
  }
  static QString goodsRow(const QString& goods) {
    return tableText(u"select g_kc, g_jj, g_scjj, g_pjjj from jxc_goods where g_sn = :g order by id"_s,
                     {{u"g"_s, goods}}, u"/"_s);
  }
};

// 10 at 2.5 into 主仓库: the stock row 10/10/2.5, the goods' total up by 10 and its three prices
// 2.5, one opening ledger row and the month row up by 10 and 25; the same goods again is
// refused, while 配件仓库 takes it, its cost then the goods' prices.
TEST_F(QcjzTest, AddSetsUpAGoodsOnceInEachWarehouse) {
  drive.form<TF_Qcjz>([&](TF_Qcjz& f) {
    EXPECT_EQ(f.comCkxx->currentText(), u"主仓库"_s);
    EXPECT_EQ(rowsOf(F_DataModule->Q_Goods1), (QStringList{kCola, u"30000002"_s, u"30000003"_s}))
        << "the disabled goods is not listed";
    typeText(f.tKey, u"雪"_s);
    EXPECT_EQ(rowsOf(F_DataModule->Q_Goods1), QStringList{u"30000002"_s}) << "filtered as typed";
    f.tKey->clear();
    chooseRow(*f.cxGridGoods1View, kCola);
    drive.next<TF_Qcjz_Add>([](TF_Qcjz_Add& d) {
      EXPECT_EQ(d.gsn->text(), kCola);
      EXPECT_EQ(d.gname->text(), u"可乐"_s);
      EXPECT_EQ(d.ckname->text(), u"主仓库"_s);
      EXPECT_EQ(d.btnFlag->text(), u"1"_s);
      EXPECT_DOUBLE_EQ(d.tcbj->value(), 2) << "the preset purchase price";
      typeInto(d.tsl, u"10"_s);
      typeInto(d.tcbj, u"2.5"_s);
      QTest::keyClick(d.tcbj, Qt::Key_F5);
    });
    FormDriver::press(f, Qt::Key_F2);

    EXPECT_EQ(stockRow(kCola, kMain), u"10/10/2.5/0"_s);
    EXPECT_EQ(goodsRow(kCola), u"40/2.5/2.5/2.5"_s);
    EXPECT_EQ(monthRow(kMain), u"10/25"_s);
    qdb::Query ledger(&F_DataModule->ADOConn);
    openQuery(ledger, u"select * from jxc_goodslist where g_sn = :g"_s, {{u"g"_s, kCola}});
    ASSERT_EQ(ledger.recordCount(), 1);
    const QStringList texts{u"gl_flag=qc"_s,          u"gl_djh="_s,      u"gl_kdrq=2024-04-20"_s,
                            u"g_name=可乐"_s,         u"ck_sn=100001"_s, u"ck_name=主仓库"_s,
                            u"ghs_name=期初建账"_s,   u"a_name=admin"_s, u"gl_checker=admin"_s,
                            u"gl_chkrq=2024-04-20"_s, u"ghs_sn="_s,      u"u_name="_s + firstStaffName()};
    for (const QString& t : texts)
      EXPECT_EQ(ledger.field(t.section(u'=', 0, 0)).asText(), t.section(u'=', 1)) << t.toStdString();
    const QList<QPair<QString, double>> numbers{{u"gl_dj"_s, 2.5}, {u"gl_sl"_s, 10},    {u"gl_zje"_s, 25},
                                                {u"gl_kc"_s, 10},  {u"gl_kczje"_s, 25}, {u"gl_pjjj"_s, 2.5},
                                                {u"gl_sqsl"_s, 0}, {u"gl_sysl"_s, 10},  {u"gl_taxdj"_s, 2.5},
                                                {u"gl_je"_s, 25},  {u"gl_dzl"_s, 1}};
    for (const auto& [column, expected] : numbers)
      EXPECT_DOUBLE_EQ(ledger.field(column).asNumber(), expected) << column.toStdString();
    EXPECT_TRUE(coloured(*f.cxGridGoods1View, kCola)) << "set up: red";
    EXPECT_FALSE(coloured(*f.cxGridGoods1View, u"30000002"_s));
    EXPECT_EQ(rowsOf(F_DataModule->Q_Kcsp), QStringList{kCola});

    chooseRow(*f.cxGridGoods1View, kCola);
    prompts.expectMessage(stocktools::kAlreadySetUp);
    FormDriver::press(f, Qt::Key_F2);  // no dialog is scripted: one shown would fail the test
    prompts.verifyDone();
    EXPECT_EQ(value(u"select count(*) from jxc_goodslist"_s), u"1"_s);

    f.comCkxx->setCurrentIndex(f.comCkxx->findText(u"配件仓库"_s));
    EXPECT_FALSE(coloured(*f.cxGridGoods1View, kCola));
    EXPECT_TRUE(rowsOf(F_DataModule->Q_Kcsp).isEmpty());
    drive.next<TF_Qcjz_Add>([](TF_Qcjz_Add& d) {
      EXPECT_DOUBLE_EQ(d.tsl->value(), 10) << "the quantity last typed";
      EXPECT_EQ(d.ckname->text(), u"配件仓库"_s);
      typeInto(d.tsl, u"4"_s);
      typeInto(d.tcbj, u"3"_s);
      d.btnOK->click();
    });
    FormDriver::doubleClickRow(*f.cxGridGoods1View, FormDriver::rowOf(*f.cxGridGoods1View, u"g_sn"_s, kCola));
  });
  EXPECT_EQ(stockRow(kCola, kParts), u"4/4/3/0"_s);
  EXPECT_EQ(stockRow(kCola, kMain), u"10/10/2.5/0"_s);
  EXPECT_EQ(goodsRow(kCola), u"44/3/3/3"_s) << "the cost entered last";
  EXPECT_EQ(monthRow(kParts), u"4/12"_s);
}

// 10 at 2.5 changed to 8 at 3: the stock row, the opening row and the goods follow, the month
// row moves by −2 and by 24 − 25. Once a document has moved the goods there, neither a change
// nor a delete is taken.
TEST_F(QcjzTest, ModifyRewritesTheEntryUntilTheGoodsHasHadBusiness) {
  ASSERT_TRUE(stocktools::addOpeningStock(kCola, kMain, 10, 2.5).isDone());
  drive.form<TF_Qcjz>([&](TF_Qcjz& f) {
    EXPECT_FALSE(coloured(*f.cxGridView, kCola));
    drive.next<TF_Qcjz_Add>([](TF_Qcjz_Add& d) {
      EXPECT_EQ(d.btnFlag->text(), u"2"_s);
      EXPECT_DOUBLE_EQ(d.tsl->value(), 10);
      EXPECT_DOUBLE_EQ(d.tcbj->value(), 2.5);
      EXPECT_EQ(d.oldSl->text(), u"10"_s);
      EXPECT_EQ(d.OldCbj->text(), u"2.5"_s);
      typeInto(d.tsl, u"8"_s);
      typeInto(d.tcbj, u"3"_s);
      QTest::keyClick(d.tcbj, Qt::Key_F5);
    });
    FormDriver::doubleClickRow(*f.cxGridView, FormDriver::rowOf(*f.cxGridView, u"g_sn"_s, kCola));
    EXPECT_DOUBLE_EQ(F_DataModule->Q_Kcsp.field(u"kc_sl"_s).asNumber(), 8);

    // A sale of 1 in the warehouse: the goods has had business there.
    addLedgerRow(kCola, kMain, u"2024-04-20"_s, 7, 21, 3, u"xs"_s, 1, 4);
    FormDriver::press(f, Qt::Key_F4);
    EXPECT_TRUE(coloured(*f.cxGridView, kCola)) << "had business: green";
    chooseRow(*f.cxGridView, kCola);
    prompts.expectMessage(stocktools::kHadBusiness);
    FormDriver::press(f, Qt::Key_F3);
    prompts.verifyDone();
    prompts.expectMessage(stocktools::kHadBusinessNoDelete);
    f.btnDele->trigger();
    prompts.verifyDone();
  });
  EXPECT_EQ(stockRow(kCola, kMain), u"8/8/3/0"_s);
  EXPECT_EQ(goodsRow(kCola), u"38/3/3/3"_s);
  EXPECT_EQ(monthRow(kMain), u"8/24"_s);
  EXPECT_EQ(tableText(u"select gl_dj, gl_sl, gl_zje, gl_kc, gl_kczje, gl_pjjj, gl_taxdj, gl_je from jxc_goodslist "
                      "where gl_djh = '' order by id"_s,
                      {}, u"/"_s),
            u"3/8/24/8/24/3/3/24"_s);
}

// A delete asks first; then the stock row and the opening row go, the goods' total and the
// month row fall by the row's quantity and value, also when the delete makes the month row;
// the operation is logged.
TEST_F(QcjzTest, DeleteTakesTheEntryBack) {
  ASSERT_TRUE(stocktools::addOpeningStock(kCola, kMain, 10, 2.5).isDone());
  ASSERT_TRUE(stocktools::addOpeningStock(u"30000002"_s, kMain, 5, 2).isDone());
  EXPECT_EQ(monthRow(kMain), u"15/35"_s);
  drive.form<TF_Qcjz>([&](TF_Qcjz& f) {
    typeText(f.tkey2, u"雪"_s);
    FormDriver::press(f, Qt::Key_F4);
    EXPECT_EQ(rowsOf(F_DataModule->Q_Kcsp), QStringList{u"30000002"_s});
    f.btnRAll->trigger();
    EXPECT_EQ(rowsOf(F_DataModule->Q_Kcsp), (QStringList{kCola, u"30000002"_s}));
    chooseRow(*f.cxGridView, kCola);
    prompts.answer(u"您在删除之前请确认该商品没有发生过"_s, false);
    f.btnDele->trigger();
    EXPECT_EQ(rowsOf(F_DataModule->Q_Kcsp), (QStringList{kCola, u"30000002"_s}));

    chooseRow(*f.cxGridView, kCola);
    prompts.answer(u"您在删除之前请确认该商品没有发生过"_s, true);
    f.btnDele->trigger();
    prompts.verifyDone();
    EXPECT_EQ(rowsOf(F_DataModule->Q_Kcsp), QStringList{u"30000002"_s});
    EXPECT_FALSE(coloured(*f.cxGridGoods1View, kCola)) << "to be set up anew";
    EXPECT_EQ(stockRow(kCola, kMain), QString());
    EXPECT_EQ(value(u"select count(*) from jxc_goodslist where g_sn = :g"_s, {{u"g"_s, kCola}}), u"0"_s);
    EXPECT_EQ(goodsRow(kCola), u"30/2.5/2.5/2.5"_s);
    EXPECT_EQ(monthRow(kMain), u"5/10"_s);
    EXPECT_EQ(value(u"select a_name || ':' || log_note from jxc_log order by id desc limit 1"_s),
              u"admin:删除期初建账商品数据商品编号：30000001，商品名称：可乐，操作员：admin，仓库编号：100001，"
              "库存数量：10"_s);

    execSql(u"delete from jxc_kcjs"_s);
    chooseRow(*f.cxGridView, u"30000002"_s);
    prompts.answer(u"您在删除之前请确认该商品没有发生过"_s, true);
    f.btnDele->trigger();
    EXPECT_TRUE(rowsOf(F_DataModule->Q_Kcsp).isEmpty());
  });
  EXPECT_EQ(monthRow(kMain), u"0/0"_s) << "made from the stock before, then lowered once";
}

// The class tab lists that class only; a batch over it sets up the rest of the class at the
// quantity, each at its own preset price; over every goods the disabled one too; a batch
// over nothing changes nothing.
TEST_F(QcjzTest, BatchSetsUpTheRestOfAClassOrEveryGoods) {
  ASSERT_TRUE(stocktools::addOpeningStock(kCola, kMain, 10, 2.5).isDone());
  drive.form<TF_Qcjz>([&](TF_Qcjz& f) {
    f.cxPage->setCurrentIndex(1);
    QTreeWidgetItem* drinks = f.DBTreeView->findItems(u"饮料"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(drinks, nullptr);
    QTest::mouseClick(f.DBTreeView->viewport(), Qt::LeftButton, Qt::NoModifier,
                      f.DBTreeView->visualItemRect(drinks).center());
    EXPECT_EQ(rowsOf(F_DataModule->Q_Goods2), (QStringList{kCola, u"30000002"_s}));
    EXPECT_TRUE(coloured(*f.cxGridGoods2View, kCola));
    chooseRow(*f.cxGridGoods2View, u"30000002"_s);
    drive.next<TF_Qcjz_Pl>([](TF_Qcjz_Pl& d) {
      EXPECT_EQ(d.lbName->text(), u"饮料"_s);
      EXPECT_EQ(d.ckname->text(), u"主仓库"_s);
      EXPECT_EQ(d.comFw->currentText(), u"当前类别"_s);
      EXPECT_DOUBLE_EQ(d.tsl->value(), 1);
      typeInto(d.tsl, u"5"_s);
      QTest::keyClick(d.tsl, Qt::Key_F5);
    });
    f.btnPlAdd->click();
    EXPECT_EQ(rowsOf(F_DataModule->Q_Kcsp), (QStringList{kCola, u"30000002"_s}));

    drive.next<TF_Qcjz_Pl>([](TF_Qcjz_Pl& d) {
      d.comFw->setCurrentIndex(1);
      d.btnOK->click();
    });
    f.btnPlAdd->click();
    drive.next<TF_Qcjz_Pl>([](TF_Qcjz_Pl& d) {
      d.comFw->setCurrentIndex(1);
      d.btnOK->click();
      EXPECT_EQ(d.setUpCount(), 0);
    });
    f.btnPlAdd->click();
  });
  EXPECT_EQ(stockRow(kCola, kMain), u"10/10/2.5/0"_s) << "set up before: skipped";
  EXPECT_EQ(stockRow(u"30000002"_s, kMain), u"5/5/2.5/0"_s);
  EXPECT_EQ(stockRow(u"30000003"_s, kMain), u"1/1/6/0"_s);
  EXPECT_EQ(stockRow(u"30000004"_s, kMain), u"1/1/1/0"_s) << "disabled goods too";
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist where ghs_name = '期初建账'"_s), u"4"_s);
  EXPECT_EQ(monthRow(kMain), u"17/44.5"_s);
  EXPECT_EQ(stockRow(u"30000002"_s, kParts), QString());
}

// The form holds its right itself, whoever opens it; the maintenance window opens it with
// the right; without a warehouse it sends the operator to the warehouses.
TEST_F(QcjzTest, OpensWithItsRightAndAWarehouseOnly) {
  drive.form<TF_Xtwh>([&](TF_Xtwh& w) {
    drive.next<TF_Qcjz>([](TF_Qcjz& f) { EXPECT_EQ(f.comCkxx->count(), 2); });
    w.control<QAbstractButton>(u"btnJz"_s)->click();
  });

  execSql(u"insert into jxc_role (r_sn, r_name, [qtcz]) values ('200', '店员', :r)"_s, {{u"r"_s, QString(64, u'0')}});
  loginAs(u"200"_s, u"clerk"_s, u"200"_s);
  prompts.expectMessage(u"您没有权限进行期初建账！"_s);
  drive.form<TF_Qcjz>([](TF_Qcjz& f) {
    closeRefused(f);
    EXPECT_FALSE(f.isVisible());
  });
  prompts.verifyDone();
  EXPECT_FALSE(F_DataModule->Q_Kcsp.isOpen());

  loginAs(u"100001"_s, u"admin"_s, u"100001"_s);
  execSql(u"delete from jxc_ckxx"_s);
  QDialog warehouses;
  warehouses.setObjectName(u"F_Ckgl"_s);
  if (!hasCommandForm(u"TF_Ckgl"_s)) registerCommandForm(u"TF_Ckgl"_s, [&warehouses] { return &warehouses; });
  prompts.expectMessage(u"没有仓库信息，需要先添加仓库信息！"_s);
  QString opened;
  drive.form<TF_Qcjz>([&](TF_Qcjz& f) {
    runner.expect([&](QDialog& d) { opened = d.objectName(); });
    closeRefused(f);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(opened, u"F_Ckgl"_s) << "the warehouses open once the form has closed";
  registerCommandForm(u"TF_Ckgl"_s, {});
}

}  // namespace
