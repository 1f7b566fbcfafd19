// The documents built from a receipt take its warehouse and handler by their keys: a file of
// an earlier version may hold two warehouses of one name, and the goods must leave or enter
// the receipt's own warehouse.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "purchasing/cgrk.h"
#include "purchasing/cgth.h"
#include "purchasing/receiptrules.h"
#include "tests/purchasing/warehousingshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class WarehouseKeysTest : public WarehousingShopTest {
 protected:
  void SetUp() override {
    WarehousingShopTest::SetUp();
    // A second warehouse and a second purchasing staff member under the first one's name.
    execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn, ck_aname) values ('100003', 'W1', '100001,', 'admin,')"_s);
    execSql(u"insert into jxc_user (u_sn, u_name, u_cg, u_xs, u_kc, u_jy) values ('100002', '采购员乙', 1, 0, 0, 0)"_s);
  }
  void TearDown() override {
    csKc.clear();
    WarehousingShopTest::TearDown();
  }

  // An audited receipt of 3 G into the second W1, handled by the second staff member; taken
  // into the warehouse at once or received on paper only.
  static QString receiptIntoSecondW1(bool warehoused) {
    purchasing::ReceiptRules rules;
    docs::DocumentService service(rules);
    docs::EntryState entry(rules.kind());
    entry.reset(kToday);
    entry.appendLine({{u"g_sn"_s, u"G"_s},
                      {u"jh_dj"_s, 5},
                      {u"jh_sl"_s, 3},
                      {u"jh_dzl"_s, 1},
                      {u"jh_je"_s, 15},
                      {u"jh_tax"_s, 0},
                      {u"jh_taxdj"_s, 5},
                      {u"jh_taxje"_s, 0},
                      {u"jh_zje"_s, 15},
                      {u"jh_rksl"_s, warehoused ? 3 : 0},
                      {u"jh_qxsl"_s, 0}});
    docs::SaveRequest r = receiptRequest(15, 0);
    r.warehouseSn = u"100003"_s;
    r.handlerSn = u"100002"_s;
    return service.save(entry, r).docNo;
  }
};

TEST_F(WarehouseKeysTest, AWholeReceiptReturnTakesTheGoodsOutOfTheReceiptsOwnWarehouse) {
  const QString receipt = receiptIntoSecondW1(true);
  ASSERT_EQ(tableText(u"select kc_sl from jxc_kcsp where ck_sn = '100003' and g_sn = 'G' order by id"_s), u"3"_s);
  TF_Cgth* form = F_Cgth();
  passReturnDjh = receipt;
  form->show();
  EXPECT_EQ(qui::currentKey(form->comCk), u"100003"_s);
  EXPECT_EQ(qui::currentKey(form->comUser), u"100002"_s);
  prompts.answer(u"单据保存后将直接审核"_s, true);
  QTest::keyClick(form, Qt::Key_F5);
  prompts.verifyDone();
  EXPECT_EQ(value(u"select ck_sn || ':' || u_sn from jxc_thd"_s), u"100003:100002"_s);
  EXPECT_EQ(tableText(u"select ck_sn, kc_sl from jxc_kcsp where g_sn = 'G' order by ck_sn"_s, {}, u"="_s),
            u"100003=0"_s);
}

TEST_F(WarehouseKeysTest, AWholeReceiptInboundEntersTheGoodsIntoTheReceiptsOwnWarehouse) {
  const QString receipt = receiptIntoSecondW1(false);
  TF_Cgrk* form = F_Cgrk();
  form->show();
  form->control<QTabWidget>(u"cxPageControl"_s)->setCurrentWidget(form->cxTab4);
  ASSERT_EQ(form->cxGrid41->model()->rowCount(), 1);
  form->btn_Zdrk4->click();
  EXPECT_EQ(qui::currentKey(form->comCk), u"100003"_s);
  EXPECT_EQ(qui::currentKey(form->comUser), u"100002"_s);
  prompts.answer(u"单据保存后将直接审核"_s, true);
  QTest::keyClick(form, Qt::Key_F5);
  prompts.verifyDone();
  EXPECT_EQ(value(u"select ck_sn || ':' || u_sn || ':' || rk_status from jxc_rkd"_s), u"100003:100002:1"_s);
  EXPECT_EQ(tableText(u"select kc_sl from jxc_kcsp where ck_sn = '100003' and g_sn = 'G' order by id"_s), u"3"_s);
}

}  // namespace
