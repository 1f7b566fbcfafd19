// The stock query as an operator drives it: the current stock of one warehouse and summed over
// all, its filters and the search dialog's supplier and quantity conditions, sorting by a
// header, the stock at the end of a day from the ledger, and the goods list by class.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "queries/partypicker.h"
#include "stock/kccx.h"
#include "stock/kccxcx.h"
#include "tests/stock/stockshop.h"

using namespace Qt::StringLiterals;

namespace {

class KccxTest : public StockFormTest {
 protected:
  void SetUp() override {
    StockFormTest::SetUp();
    // 可乐 and 雪碧 are drinks, 毛巾 and the disabled 旧货 of the default class.
    addGoods(u"10000001"_s, u"可乐"_s, u"1001"_s, 3, 2, 30, 15, u"200001"_s);
    addGoods(u"10000002"_s, u"雪碧"_s, u"1001"_s, 4, 2.5, 2, 0, u"200002"_s);
    addGoods(u"10000003"_s, u"毛巾"_s, u"1000"_s, 10, 6, -1, 2, QString());
    addGoods(u"10000004"_s, u"旧货"_s, u"1000"_s, 1, 1, 5, 0, u"200001"_s, true);
    addStock(u"10000001"_s, u"100001"_s, 10, 10, 4, 2);
    addStock(u"10000002"_s, u"100001"_s, 0, 3, 1, 2.5);
    addStock(u"10000003"_s, u"100001"_s, 1, 1, 0, 6.333);
    addStock(u"10000004"_s, u"100001"_s, 5, 5, 0, 1);
    addStock(u"00000000"_s, u"100001"_s, 1, 1, 0, 0);
    addStock(u"10000001"_s, u"100002"_s, 20, 30, 6, 2.6);
    addStock(u"10000002"_s, u"100002"_s, 2, -3, 0, 9);
    addStock(u"10000003"_s, u"100002"_s, -2, -2, 2, 6);
  }

  static QStringList listed(const qdb::Query& q, const QString& column = u"g_sn"_s) {
    QStringList values;
    for (int r = 0; q.isOpen() && r < q.recordCount(); ++r) values << q.value(r, column).toString();
    return values;
  }
  static double at(const qdb::Query& q, const QString& goods, const QString& column) {
    for (int r = 0; r < q.recordCount(); ++r)
      if (q.value(r, u"g_sn"_s).toString() == goods) return q.value(r, column).toDouble();
    ADD_FAILURE() << "no row of " << goods.toStdString();
    return 0;
  }
  static void clickHeader(qui::DataGrid& grid, const QString& column) {
    QHeaderView* header = grid.horizontalHeader();
    const int section = grid.columnOf(column);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(section) + 4, header->height() / 2));
  }
  static qdb::Query& list() { return F_DataModule->Q_Kccx1; }
};

// One warehouse lists its stock rows at their own cost; all warehouses sum each goods, the
// average weighted by the book stock (shown whole when negative, the goods' average when the
// book stock sums to 0) and the value by the physical stock. Disabled goods and the price
// difference line stay out; the footer sums what is listed.
TEST_F(KccxTest, ListsTheStockOfOneWarehouseAndOfAll) {
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    EXPECT_TRUE(f.tkey->hasFocus()) << "the search text, not the class box nor 导出";
    EXPECT_EQ(f.comCk->currentText(), u"所有仓库"_s);
    EXPECT_EQ(f.tsplb->text(), u"所有类别"_s);
    EXPECT_EQ(listed(list()), (QStringList{u"10000001"_s, u"10000002"_s, u"10000003"_s}));
    EXPECT_DOUBLE_EQ(at(list(), u"10000001"_s, u"kcsl"_s), 30);
    EXPECT_DOUBLE_EQ(at(list(), u"10000001"_s, u"cbjj"_s), 2.45) << "(10 × 2 + 30 × 2.6) / 40";
    EXPECT_DOUBLE_EQ(at(list(), u"10000001"_s, u"kczje"_s), 73.5) << "2.45 × 30 physical";
    EXPECT_DOUBLE_EQ(at(list(), u"10000002"_s, u"cbjj"_s), 2.5) << "book stock 3 − 3 = 0: the goods' average";
    EXPECT_DOUBLE_EQ(at(list(), u"10000002"_s, u"kczje"_s), 5);
    EXPECT_DOUBLE_EQ(at(list(), u"10000003"_s, u"cbjj"_s), 5.67) << "|(6.333 − 12) / −1|";
    EXPECT_DOUBLE_EQ(at(list(), u"10000003"_s, u"kczje"_s), -5.67);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"kcsl"_s), 31);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"xszje"_s), 90 + 8 - 10);

    f.comCk->setCurrentIndex(f.comCk->findText(u"主仓库"_s));
    EXPECT_EQ(listed(list()), (QStringList{u"10000001"_s, u"10000002"_s, u"10000003"_s}));
    EXPECT_DOUBLE_EQ(at(list(), u"10000003"_s, u"cbjj"_s), 6.33);
    EXPECT_DOUBLE_EQ(at(list(), u"10000003"_s, u"kczje"_s), 6.33);
    EXPECT_DOUBLE_EQ(at(list(), u"10000001"_s, u"xszje"_s), 30);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"kcsl"_s), 11);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"xssl"_s), 5);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"kczje"_s), 26.33);
    EXPECT_EQ(f.cxGrid1->countText(), u"合计：3"_s);
    // 可乐 holds 10 in this warehouse against its limit of 15: its row is red.
    const int cola = FormDriver::rowOf(*f.cxGrid1, u"g_sn"_s, u"10000001"_s);
    EXPECT_TRUE(f.cxGrid1->cellColour(cola, f.cxGrid1->columnOf(u"g_name"_s)).has_value());
    const int sprite = FormDriver::rowOf(*f.cxGrid1, u"g_sn"_s, u"10000002"_s);
    EXPECT_FALSE(f.cxGrid1->cellColour(sprite, f.cxGrid1->columnOf(u"g_name"_s)).has_value()) << "0, limit 0";
  });
}

// A stock row holding the residue a file written before the rounding may hold is no stock.
TEST_F(KccxTest, AResidueOfBinarySumsIsNoStockToShow) {
  addGoods(u"10000005"_s, u"纸巾"_s, u"1000"_s, 1, 1, 0, 0, u"200001"_s);
  addStock(u"10000005"_s, u"100001"_s, 5.551115123125783e-17, 5.551115123125783e-17, 0, 1);
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    QTest::mouseClick(f.chk0, Qt::LeftButton);
    EXPECT_FALSE(listed(list()).contains(u"10000005"_s)) << "all warehouses";
    f.comCk->setCurrentIndex(f.comCk->findText(u"主仓库"_s));
    EXPECT_FALSE(listed(list()).contains(u"10000005"_s)) << "its own warehouse";
  });
}

// The first tab's own filters, each run at once: no zero stock, disabled goods, the search
// text and the class; "全部" resets them.
TEST_F(KccxTest, FiltersOfTheFirstTab) {
  drive.command<TF_Kccx>(u"kccxCg"_s, [](TF_Kccx& f) {
    f.comCk->setCurrentIndex(f.comCk->findText(u"主仓库"_s));
    QTest::mouseClick(f.chk0, Qt::LeftButton);
    EXPECT_EQ(listed(list()), (QStringList{u"10000001"_s, u"10000003"_s})) << "雪碧 has 0 physical, 3 book";
    QTest::mouseClick(f.chk0, Qt::LeftButton);
    QTest::mouseClick(f.chkJy, Qt::LeftButton);
    EXPECT_EQ(listed(list()).size(), 4) << "旧货 while disabled goods are shown";
    QTest::mouseClick(f.chkJy, Qt::LeftButton);

    typeText(f.tkey, u"雪"_s);
    QTest::keyClick(f.tkey, Qt::Key_F2);
    EXPECT_EQ(listed(list()), QStringList{u"10000002"_s});
    f.tkey->clear();

    QTest::mouseClick(f.tsplb, Qt::LeftButton);
    ASSERT_TRUE(f.classPicker1->isVisible());
    QTreeWidget* tree = f.classPicker1->tree;
    tree->setCurrentItem(tree->findItems(u"饮料"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0));
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(f.tsplb->text(), u"饮料"_s);
    EXPECT_EQ(listed(list()), (QStringList{u"10000001"_s, u"10000002"_s}));

    f.btn_All->click();
    EXPECT_EQ(f.comCk->currentText(), u"所有仓库"_s);
    EXPECT_EQ(f.tsplb->text(), u"所有类别"_s);
    EXPECT_EQ(listed(list()).size(), 3);
  });
}

// Goods names keep their dots, dashes, brackets, slashes and plus signs: the search box finds
// a goods by any part of its name, punctuation and all.
TEST_F(KccxTest, TheSearchFindsNamesByPartsThatHoldPunctuation) {
  addGoods(u"10000005"_s, u"M6-20 螺丝 3.5mm (A/B)"_s, u"1000"_s, 1, 1, 5, 0, QString());
  addGoods(u"10000006"_s, u"电源线+插头"_s, u"1000"_s, 1, 1, 5, 0, QString());
  addStock(u"10000005"_s, u"100001"_s, 1, 1, 0, 1);
  addStock(u"10000006"_s, u"100001"_s, 1, 1, 0, 1);
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    const QList<std::pair<QString, QStringList>> cases{
        {u"螺丝"_s, {u"10000005"_s}},
        {u"M6-20"_s, {u"10000005"_s}},
        {u"3.5mm"_s, {u"10000005"_s}},
        {u"(A/B)"_s, {u"10000005"_s}},
        {u"A/B"_s, {u"10000005"_s}},
        {u"线+插"_s, {u"10000006"_s}},
        {u"M6－20"_s, {}},
    };
    for (const auto& [text, found] : cases) {
      f.tkey->clear();
      typeText(f.tkey, text);
      QTest::keyClick(f.tkey, Qt::Key_F2);
      EXPECT_EQ(listed(list()), found) << text.toStdString();
    }
  });
}

// Every operator of the search dialog's quantity box against 1 in 主仓库 (可乐 10, 雪碧 0,
// 毛巾 1), the warehouse the dialog chose taken into the form; the conditions hold for that
// one search only.
TEST_F(KccxTest, SearchDialogComparesTheStockByEachOperator) {
  struct Case {
    QString op;
    QStringList goods;
  };
  const QList<Case> cases{{u""_s, {u"10000001"_s, u"10000002"_s, u"10000003"_s}},
                          {u"="_s, {u"10000003"_s}},
                          {u">="_s, {u"10000001"_s, u"10000003"_s}},
                          {u"<="_s, {u"10000002"_s, u"10000003"_s}},
                          {u"<>"_s, {u"10000001"_s, u"10000002"_s}},
                          {u">"_s, {u"10000001"_s}},
                          {u"<"_s, {u"10000002"_s}}};
  drive.command<TF_Kccx>(u"kccxXs"_s, [&](TF_Kccx& f) {
    for (const Case& c : cases) {
      drive.next<TF_Kccx_Cx>([&c](TF_Kccx_Cx& d) {
        EXPECT_EQ(d.comKc->count(), 7);
        d.comCk->setCurrentIndex(d.comCk->findText(u"主仓库"_s));
        d.comKc->setCurrentIndex(d.comKc->findText(c.op));
        d.tkc->setValue(1);
        QTest::keyClick(d.tkc, Qt::Key_F5);
      });
      f.btn_Cz->click();
      EXPECT_EQ(f.comCk->currentText(), u"主仓库"_s);
      EXPECT_EQ(listed(list()), c.goods) << "operator " << c.op.toStdString();
    }
    f.btnCx1->click();
    EXPECT_EQ(listed(list()).size(), 3) << "the next search drops the dialog's conditions";

    drive.next<TF_Kccx_Cx>([](TF_Kccx_Cx& d) { QTest::keyClick(d.tGhs, Qt::Key_Escape); });
    f.comCk->setCurrentIndex(0);
    f.btn_Cz->click();
    EXPECT_EQ(listed(list()).size(), 3) << "a dialog left by Esc changes nothing";
  });
}

// The supplier taken from the panel lists its goods; a supplier typed but not taken lists the
// goods without a supplier.
TEST_F(KccxTest, SearchDialogListsASuppliersGoods) {
  drive.command<TF_Kccx>(u"kccxTj"_s, [this](TF_Kccx& f) {
    drive.next<TF_Kccx_Cx>([](TF_Kccx_Cx& d) {
      typeText(d.tGhs, u"乙饮"_s);
      ASSERT_TRUE(d.picker->isVisible());
      QTest::keyClick(d.tGhs, Qt::Key_F5);
      EXPECT_EQ(d.tGhs->text(), u"乙饮料公司"_s);
      QTest::keyClick(d.tGhs, Qt::Key_F5);
    });
    f.btn_Cz->click();
    EXPECT_EQ(listed(list()), QStringList{u"10000002"_s});

    drive.next<TF_Kccx_Cx>([](TF_Kccx_Cx& d) {
      EXPECT_TRUE(d.tGhs->text().isEmpty()) << "the dialog opens afresh";
      typeText(d.tGhs, u"丙"_s);
      d.btnOK->click();
    });
    f.btn_Cz->click();
    EXPECT_EQ(listed(list()), QStringList{u"10000003"_s});
  });
}

// The list's menu copies the chosen row's name or code for pasting elsewhere.
TEST_F(KccxTest, RowMenuCopiesTheGoodsNameAndCode) {
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    FormDriver::clickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"g_sn"_s, u"10000002"_s));
    f.mnuCopyName->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"雪碧"_s);
    f.mnuCopySn->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"10000002"_s);
  });
}

// A header click sorts the listed rows by that column, the second click turns the order about,
// and the dialog's conditions the rows were listed with stay; a column off the list is
// refused by the statement, and so is an operator off the list.
TEST_F(KccxTest, SortingAndOperatorsComeFromFixedLists) {
  drive.command<TF_Kccx>(u"kccxRc"_s, [this](TF_Kccx& f) {
    drive.next<TF_Kccx_Cx>([](TF_Kccx_Cx& d) {
      d.comCk->setCurrentIndex(d.comCk->findText(u"主仓库"_s));
      d.comKc->setCurrentIndex(d.comKc->findText(u"<="_s));
      d.tkc->setValue(10);
      d.btnOK->click();
    });
    f.btn_Cz->click();
    clickHeader(*f.cxGrid1, u"kcsl"_s);
    EXPECT_EQ(listed(list()), (QStringList{u"10000002"_s, u"10000003"_s, u"10000001"_s}));
    clickHeader(*f.cxGrid1, u"kcsl"_s);
    EXPECT_EQ(listed(list()), (QStringList{u"10000001"_s, u"10000003"_s, u"10000002"_s}));
    clickHeader(*f.cxGrid1, u"g_name"_s);
    EXPECT_EQ(listed(list()).size(), 3);
    EXPECT_EQ(f.listTerms().qtyOperator, stock::QtyOperator::AtMost);
  });
  QVariantMap params;
  stock::StockListTerms terms;
  terms.sortColumn = u"kcsl; delete from jxc_goods"_s;
  EXPECT_THROW(stock::stockListStatement(terms, params), stock::StockQueryRefused);
  terms.sortColumn = u"g_zdkc"_s;
  EXPECT_THROW(stock::stockListStatement(terms, params), stock::StockQueryRefused) << "a hidden column";
  EXPECT_THROW(stock::qtyOperatorOf(u"like"_s), stock::StockQueryRefused);
  EXPECT_THROW(stock::qtyOperatorOf(u"= 1 or 1 ="_s), stock::StockQueryRefused);
}

// The stock of each goods of a warehouse at the end of a day: its last ledger row up to then,
// of two on that day the later one; goods without a row by then, disabled goods and other
// warehouses' rows stay out. The operator's scratch rows are replaced, another's are not.
TEST_F(KccxTest, HistoryTabShowsTheStockAtTheEndOfADay) {
  addLedgerRow(u"10000001"_s, u"100001"_s, u"2024-03-01"_s, 5, 10, 2);
  addLedgerRow(u"10000001"_s, u"100001"_s, u"2024-03-10"_s, 12, 24, 2);
  addLedgerRow(u"10000001"_s, u"100001"_s, u"2024-03-10"_s, 10, 21, 2.1);
  addLedgerRow(u"10000001"_s, u"100001"_s, u"2024-04-02"_s, 8, 16.8, 2.1);
  addLedgerRow(u"10000002"_s, u"100001"_s, u"2024-03-15 14:30:00"_s, 3, 7.5, 2.5);
  addLedgerRow(u"10000003"_s, u"100001"_s, u"2024-04-01"_s, 1, 6, 6);
  addLedgerRow(u"10000004"_s, u"100001"_s, u"2024-03-01"_s, 5, 5, 1);
  addLedgerRow(u"10000001"_s, u"100002"_s, u"2024-03-05"_s, 20, 52, 2.6);
  execSql(u"insert into jxc_jxchz (id2, a_name) values (1, 'other')"_s);
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    f.cxPage->setCurrentIndex(1);
    EXPECT_EQ(f.comCk2->currentText(), u"主仓库"_s) << "no all item";
    qdb::Query& history = F_DataModule->Q_Kccx2;
    EXPECT_EQ(listed(history), (QStringList{u"10000001"_s, u"10000002"_s, u"10000003"_s})) << "today";
    struct Case {
      QDate day;
      QStringList goods;
      double stock, value;
    };
    for (const Case& c : QList<Case>{{QDate(2024, 3, 31), {u"10000001"_s, u"10000002"_s}, 13, 28.5},
                                     {QDate(2024, 3, 10), {u"10000001"_s}, 10, 21},
                                     {QDate(2024, 2, 28), {}, 0, 0}}) {
      f.tdate1->setDate(c.day);
      QTest::keyClick(f.tdate1, Qt::Key_F2);
      EXPECT_EQ(listed(history), c.goods) << c.day.toString().toStdString();
      EXPECT_DOUBLE_EQ(f.cxGrid2->sum(u"gl_kc"_s), c.stock);
      EXPECT_DOUBLE_EQ(f.cxGrid2->sum(u"gl_kczje"_s), c.value);
    }
    f.tdate1->setDate(QDate(2024, 3, 31));
    f.comCk2->setCurrentIndex(f.comCk2->findText(u"配件仓库"_s));
    EXPECT_EQ(listed(history), QStringList{u"10000001"_s});
    EXPECT_DOUBLE_EQ(f.cxGrid2->sum(u"gl_kc"_s), 20);
    typeText(f.tName, u"雪碧"_s);
    f.btnSearch1->click();
    EXPECT_TRUE(listed(history).isEmpty());
  });
  EXPECT_EQ(value(u"select id2 from jxc_jxchz where a_name = 'admin'"_s), u"8"_s)
      << "the last search's: 可乐 in 配件仓库";
  EXPECT_EQ(value(u"select count(*) from jxc_jxchz where a_name = 'other'"_s), u"1"_s);
}

// The goods list: every goods in use by class and text, disabled ones when ticked.
TEST_F(KccxTest, GoodsTabListsGoodsByClassAndText) {
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    f.cxPage->setCurrentIndex(2);
    qdb::Query& goods = F_DataModule->Q_Goods4;
    EXPECT_EQ(listed(goods), (QStringList{u"10000001"_s, u"10000002"_s, u"10000003"_s}));
    EXPECT_EQ(f.classTree3->currentItem()->text(0), u"所有类别"_s);
    QTest::mouseClick(f.chkDisp, Qt::LeftButton);
    EXPECT_EQ(listed(goods).size(), 4);
    typeText(f.tlb, u"yl"_s);
    EXPECT_EQ(f.classTree3->currentItem()->text(0), u"饮料"_s) << "found by its short code";
    EXPECT_EQ(listed(goods), (QStringList{u"10000001"_s, u"10000002"_s}));
    typeText(f.tbm, u"雪"_s);
    EXPECT_EQ(listed(goods), QStringList{u"10000002"_s});
  });
}

// Without the cost right the cost columns stay hidden and the list does not print; the book
// stock shows only while goods receipt or issue is a step of its own.
TEST_F(KccxTest, RightsAndModesHideColumns) {
  canSeeCost = false;
  csSpck = u"1"_s;
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    for (const char* column : {"cbjj", "kczje", "g_scjj"})
      EXPECT_TRUE(f.cxGrid1->isColumnHidden(f.cxGrid1->columnOf(QString::fromLatin1(column)))) << column;
    EXPECT_FALSE(f.cxGrid1->isColumnHidden(f.cxGrid1->columnOf(u"kczsl"_s)));
    EXPECT_FALSE(f.btn_Prin->isEnabled());
    EXPECT_FALSE(f.btn_Ckmx->isEnabled()) << "the movement statistics are not there yet";
  });
  canSeeCost = true;
  csSpck.clear();
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    EXPECT_TRUE(f.cxGrid1->isColumnHidden(f.cxGrid1->columnOf(u"kczsl"_s)));
    EXPECT_FALSE(f.cxGrid1->isColumnHidden(f.cxGrid1->columnOf(u"cbjj"_s)));
    EXPECT_TRUE(f.btn_Prin->isEnabled());
  });
}

// An operator bound to warehouses sees only his own, the first preselected, and no all item.
TEST_F(KccxTest, BoundOperatorSeesHisWarehousesOnly) {
  csCgyh = u"1"_s;
  execSql(u"insert into jxc_role (r_sn, r_name, [kcgl]) values ('200', '店员', :r)"_s, {{u"r"_s, QString(64, u'1')}});
  loginAs(u"200"_s, u"clerk"_s, u"200"_s);
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    EXPECT_EQ(f.comCk->count(), 1);
    EXPECT_EQ(f.comCk->currentText(), u"配件仓库"_s);
    EXPECT_EQ(listed(list()), (QStringList{u"10000001"_s, u"10000002"_s, u"10000003"_s}));
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"kcsl"_s), 20);
  });
}

}  // namespace
