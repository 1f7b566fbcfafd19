// The till and the back office in one process, on one database: a sale rung up and paid at the
// till as its cashier does it, then met in the back office's sales query and stock query, and
// un-audited there.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "sales/xsdjcx.h"
#include "stock/kccx.h"
#include "tests/support/tabletext.h"
#include "tests/till/tillfixture.h"
#include "till/posxsfk.h"

using namespace Qt::StringLiterals;

namespace {

const QString kWater = u"10000001"_s;  // 矿泉水 at 12.5, 10 in the till's warehouse
const QString kTea = u"10000002"_s;    // 绿茶 at 3.5, 10 as well

class TillSaleInBackOfficeTest : public TillTest {
 protected:
  // Two 矿泉水 and one 绿茶 scanned and paid in cash, the amount due as the payment offers it.
  QString sellAtTheTill() {
    QString saleNo;
    runTill([&](TF_PosMainForm& till) {
      scan(till, u"6901234567892"_s);
      scan(till, u"6901234567892"_s);
      scan(till, u"6901234567908"_s);
      saleNo = till.gldjh->text();
      drive.next<TF_Posxs_Fk>([](TF_Posxs_Fk& fk) {
        EXPECT_EQ(fk.yfje->text(), u"￥28.50"_s);
        FormDriver::press(fk, Qt::Key_F5);
        EXPECT_FALSE(fk.isVisible()) << "the sale is paid";
      });
      press(till, Qt::Key_F5);
      EXPECT_EQ(till.pos_Status->text(), u"待销售状态"_s);
    });
    return saleNo;
  }

  // The back office's administrator at work once the cashier has left the till.
  static void inTheBackOffice() { loginAs(u"100001"_s, u"admin"_s, u"100001"_s); }

  // The physical stock of each goods in the stock query's list of the till's warehouse.
  QString stockShown() {
    QString shown;
    drive.command<TF_Kccx>(u"kccxKc"_s, [&](TF_Kccx& form) {
      form.comCk->setCurrentIndex(form.comCk->findText(u"门店"_s));
      const qdb::Query& list = *form.cxGrid1->query();
      QStringList rows;
      for (int row = 0; row < list.recordCount(); ++row)
        rows << list.value(row, u"g_sn"_s).toString() + u" "_s + QString::number(list.value(row, u"kcsl"_s).toDouble());
      shown = rows.join(u", "_s);
    });
    return shown;
  }

  static QStringList column(const qui::DataGrid& grid, const QString& name) {
    QStringList values;
    const qdb::Query& q = *grid.query();
    for (int row = 0; row < q.recordCount(); ++row) values << q.value(row, name).toString();
    return values;
  }
};

TEST_F(TillSaleInBackOfficeTest, TheSaleIsInTheSalesQueryAndTheStockQueryAndUnauditedThere) {
  const QString sale = sellAtTheTill();
  ASSERT_EQ(sale, u"XS26121610001"_s);
  inTheBackOffice();

  EXPECT_EQ(stockShown(), kWater + u" 8, "_s + kTea + u" 9"_s);
  drive.command<TF_Xsdjcx>(u"xsdjcx"_s, [&](TF_Xsdjcx& query) {
    docs::QueryTab& tab = *query.tab;
    EXPECT_EQ(column(*tab.cxGrid2, u"gl_djh"_s), QStringList{sale});
    EXPECT_EQ(column(*tab.cxGrid2, u"gtype"_s), QStringList{u"商品销售"_s});
    EXPECT_EQ(column(*tab.cxGrid2, u"yfje"_s), QStringList{u"28.5"_s});
    EXPECT_EQ(column(*tab.cxGrid2, u"wfje"_s), QStringList{u"0"_s}) << "paid in full at the till";
    drive.clickRow(*tab.cxGrid2, 0);
    EXPECT_EQ(column(*tab.cxGrid3, u"g_sn"_s), (QStringList{kWater, kWater, kTea})) << "a line for each scan";

    prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + sale + u"，确认吗？"_s, true);
    tab.btn_UnChk->click();
    prompts.verifyDone();
    EXPECT_EQ(column(*tab.cxGrid2, u"gl_djh"_s), QStringList()) << "no longer among the audited sales";
  });
  EXPECT_EQ(value(u"select ls_status from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, sale}}), u"0"_s);
  EXPECT_EQ(stockShown(), kWater + u" 10, "_s + kTea + u" 10"_s) << "the stock the sale took is back";
}

}  // namespace
