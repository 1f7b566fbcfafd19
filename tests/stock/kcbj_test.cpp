// The stock alerts: goods under their lower limit over all warehouses and in one, the audited
// movements of the chosen goods, and the limit changed through its dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/datamodule.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "stock/kcbj.h"
#include "tests/stock/stockshop.h"

using namespace Qt::StringLiterals;

namespace {

// Stock is entered twice, as a total on the goods and as rows by warehouse, and the two have to
// agree when a case is added: 面粉 has 12 in all, from 2 and 10. The limit belongs to the goods, so
// the same number is held against the total or against one warehouse's stock.
class KcbjTest : public StockFormTest {
 protected:
  void SetUp() override {
    StockFormTest::SetUp();
    // 面粉 12 in all against 10, but 2 in 主仓库; 白糖 1 against 3; 食盐 −2 against 0; 酱油 5
    // against 0; the disabled 旧醋 0 against 4.
    addGoods(u"20000001"_s, u"面粉"_s, u"1000"_s, 5, 3, 12, 10, u"200001"_s);
    addGoods(u"20000002"_s, u"白糖"_s, u"1000"_s, 6, 4, 1, 3, u"200001"_s);
    addGoods(u"20000003"_s, u"食盐"_s, u"1000"_s, 2, 1, -2, 0, u"200002"_s);
    // The counterexample: 5 is above a limit of 0, so 酱油 belongs in neither list.
    addGoods(u"20000004"_s, u"酱油"_s, u"1000"_s, 8, 5, 5, 0, u"200002"_s);
    // Under its limit but disabled, which tells the two lists apart: the one over all warehouses
    // leaves it out, the one of a single warehouse shows it.
    addGoods(u"20000005"_s, u"旧醋"_s, u"1000"_s, 3, 2, 0, 4, u"200002"_s, true);
    addStock(u"20000001"_s, u"100001"_s, 2, 2, 0, 3);
    addStock(u"20000001"_s, u"100002"_s, 10, 10, 0, 3);
    addStock(u"20000002"_s, u"100001"_s, 1, 1, 0, 4);
    addStock(u"20000003"_s, u"100001"_s, -2, -2, 0, 1);
    addStock(u"20000004"_s, u"100001"_s, 5, 5, 0, 5);
    addStock(u"20000005"_s, u"100001"_s, 0, 0, 0, 2);
    execSql(u"insert into jxc_khxx (kh_sn, kh_name) values ('300001', '张三商店')"_s);
    execSql(u"insert into jxc_user (u_sn, u_name) values ('001', '小王')"_s);
    // 白糖 in March: received 6, returned 2, sold 3, 1 brought back; a pending sale, a sale
    // in 配件仓库 and one in February do not count in 主仓库's March.
    execSql(
        u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, u_sn, a_name, j_status) values "
        "('CJ1', '200001', '100001', '2024-03-05', '001', 'admin', 1)"_s);
    execSql(u"insert into jxc_jhsp (j_sn, g_sn, jh_sl) values ('CJ1', '20000002', 6)"_s);
    execSql(
        u"insert into jxc_thd (gl_djh, ghs_sn, ck_sn, th_thrq, u_sn, a_name, th_status) values "
        "('CT1', '200001', '100001', '2024-03-06', '001', 'admin', 1)"_s);
    execSql(u"insert into jxc_thsp (gl_djh, g_sn, th_sl) values ('CT1', '20000002', 2)"_s);
    // XS1 alone meets every condition. Each other sale misses exactly one: XS2 has status 0, XS3
    // is in another warehouse, XS4 is dated in February. A wrong total therefore points at the
    // condition that failed. XS1 also carries a time of day, which the date range has to accept.
    for (const auto& [number, warehouse, date, status] :
         {std::tuple{"XS1", "100001", "2024-03-07 10:00:00", 1}, std::tuple{"XS2", "100001", "2024-03-09", 0},
          std::tuple{"XS3", "100002", "2024-03-09", 1}, std::tuple{"XS4", "100001", "2024-02-28", 1}}) {
      execSql(
          u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, u_sn, a_name, ls_status) values "
          "(:n, '300001', :ck, :rq, '001', 'admin', :st)"_s,
          {{u"n"_s, QString::fromLatin1(number)},
           {u"ck"_s, QString::fromLatin1(warehouse)},
           {u"rq"_s, QString::fromLatin1(date)},
           {u"st"_s, status}});
      execSql(u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl) values (:n, '20000002', 3)"_s,
              {{u"n"_s, QString::fromLatin1(number)}});
    }
    // Dated on the last day of the period, so it counts only if the end date is included.
    execSql(
        u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, u_sn, a_name, th_status) values "
        "('XT1', '300001', '100001', '2024-03-31', '001', 'admin', 1)"_s);
    execSql(u"insert into jxc_xsthsp (gl_djh, g_sn, th_sl) values ('XT1', '20000002', 1)"_s);
  }
  // Reads the rows from the data module's shared query in the order the form left them, so
  // comparisons check the sorting too. It is static so that the test lambdas can call it without
  // capturing the fixture.
  static QStringList listed(const QString& column = u"g_sn"_s) {
    const qdb::Query& q = F_DataModule->Q_Goods5;
    QStringList values;
    for (int r = 0; r < q.recordCount(); ++r) values << q.value(r, column).toString();
    return values;
  }
};

TEST_F(KcbjTest, ListsGoodsUnderTheirLimit) {
  drive.command<TF_Kcbj>(u"kcbj"_s, [](TF_Kcbj& f) {
    EXPECT_TRUE(f.tkey->hasFocus()) << "the form opens in its search field, not on 导出";
    EXPECT_EQ(f.comCk->currentText(), u"所有仓库"_s);
    // −2 comes before 1. 面粉 stays out here, as its total of 12 is not under 10.
    EXPECT_EQ(listed(), (QStringList{u"20000003"_s, u"20000002"_s})) << "the least stock first";
    EXPECT_EQ(listed(u"kc"_s), (QStringList{u"-2"_s, u"1"_s}));
    EXPECT_EQ(f.cxGrid1->countText(), u"商品合计：2"_s);

    // Choosing a warehouse lists again at once, with no search key. The stocks then run −2, 0, 1,
    // 2.
    f.comCk->setCurrentIndex(f.comCk->findText(u"主仓库"_s));
    EXPECT_EQ(listed(), (QStringList{u"20000003"_s, u"20000005"_s, u"20000002"_s, u"20000001"_s}))
        << "面粉's 2 here is under its limit of 10; this list keeps disabled goods";

    typeText(f.tkey, u"白"_s);
    QTest::keyClick(f.tkey, Qt::Key_F2);
    EXPECT_EQ(listed(), QStringList{u"20000002"_s});
  });
}

TEST_F(KcbjTest, MovementsOfTheChosenGoods) {
  drive.command<TF_Kcbj>(u"kcbj"_s, [](TF_Kcbj& f) {
    // The period and warehouse are set before the row is clicked, so the movements read afterwards
    // are those of 主仓库 in March.
    f.period.from->setDate(QDate(2024, 3, 1));
    f.period.to->setDate(QDate(2024, 3, 31));
    f.comCk->setCurrentIndex(f.comCk->findText(u"主仓库"_s));
    FormDriver::clickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"g_sn"_s, u"20000002"_s));
    EXPECT_EQ(f.khmsg->text(), u"白糖"_s);
    const qdb::Query& moves = F_DataModule->Q_Jhxsmx;
    QStringList seen;
    for (int r = 0; r < moves.recordCount(); ++r)
      seen << moves.value(r, u"djh"_s).toString() + u" "_s + moves.value(r, u"dnote"_s).toString() + u" "_s +
                  moves.value(r, u"ghskh"_s).toString() + u" "_s + moves.value(r, u"u_name"_s).toString();
    // The four documents stand in date order. The party column names the supplier for CJ1 and CT1
    // and the customer for XS1 and XT1.
    EXPECT_EQ(seen, (QStringList{u"CJ1 进货入库 甲饮料公司 小王"_s, u"CT1 退货出库 甲饮料公司 小王"_s,
                                 u"XS1 销售出库 张三商店 小王"_s, u"XT1 退货入库 张三商店 小王"_s}));
    // Received are 6 from the supplier and 1 brought back by the customer.
    EXPECT_DOUBLE_EQ(f.cxGrid2->sum(u"rksl"_s), 7);
    // Issued are 2 returned to the supplier and 3 sold.
    EXPECT_DOUBLE_EQ(f.cxGrid2->sum(u"cksl"_s), 5);

    // The first item stands for all warehouses. The goods is clicked again to show its movements
    // under the new choice. XS3 adds 3 to the 5 issued, while XS2 and XS4 stay out by status and
    // date.
    f.comCk->setCurrentIndex(0);
    FormDriver::clickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"g_sn"_s, u"20000002"_s));
    EXPECT_DOUBLE_EQ(f.cxGrid2->sum(u"cksl"_s), 8) << "with 配件仓库's sale";
  });
}

// "修改数量" over all warehouses shows the goods and writes the new limit; a limit of 0 takes
// 白糖 off the list. With one warehouse chosen it opens nothing.
TEST_F(KcbjTest, ModifyDialogChangesTheLimit) {
  drive.command<TF_Kcbj>(u"kcbj"_s, [this](TF_Kcbj& f) {
    FormDriver::clickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"g_sn"_s, u"20000002"_s));
    // The script has to be in place before the button is clicked, because the dialog is handled
    // within that click and the lines after it already read the result.
    drive.next<TF_Kcbj_Modi>([](TF_Kcbj_Modi& d) {
      EXPECT_EQ(d.gname->text(), u"白糖"_s);
      EXPECT_EQ(d.gkc->text(), u"1.00"_s);
      EXPECT_EQ(d.gzdkc->text(), u"3.00"_s);
      EXPECT_EQ(d.tsl->text(), u"1"_s);
      EXPECT_EQ(d.tsl->maxLength(), 5);
      // Removes the 1 the field opens with, so that it holds just 0.
      QTest::keyClick(d.tsl, Qt::Key_Backspace);
      QTest::keyClicks(d.tsl, u"0"_s);
      QTest::keyClick(d.tsl, Qt::Key_F5);
    });
    f.btnModi1->click();
    EXPECT_EQ(value(u"select g_zdkc from jxc_goods where g_sn = '20000002'"_s), u"0"_s);
    // 白糖's stock of 1 is no longer under its limit, now 0, which leaves 食盐 with −2.
    EXPECT_EQ(listed(), QStringList{u"20000003"_s});

    // No row is clicked this time: 食盐 is the only one left, and the button acts on it. Its limit
    // was 0 from the start, so a 9 that got through would show in the check below.
    drive.next<TF_Kcbj_Modi>([](TF_Kcbj_Modi& d) {
      QTest::keyClicks(d.tsl, u"9"_s);
      QTest::keyClick(d.tsl, Qt::Key_Escape);
    });
    f.btnModi1->click();
    EXPECT_EQ(value(u"select g_zdkc from jxc_goods where g_sn = '20000003'"_s), u"0"_s) << "Esc writes nothing";

    f.comCk->setCurrentIndex(f.comCk->findText(u"主仓库"_s));
    f.btnModi1->click();  // no dialog is scripted: one shown would fail the test
  });
}

}  // namespace
