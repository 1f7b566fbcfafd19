// The split and the bundle through TF_Cfkb, each case over both kinds: what an audit writes
// and its un-audit takes back, the refusal of a line whose goods is gone, documents and goods
// numbered with quotes, "%" and "_", the line dialogs' quantities and the rights of the lists.
#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "documents/wizardtab.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "stock/cfkb.h"
#include "stock/cfkbdialogs.h"
#include "stock/cfkbpickers.h"
#include "tests/stock/cfkbshop.h"

using namespace Qt::StringLiterals;

namespace {

using CfkbTest = CfkbShopTest;

double number(const QString& sql, const QVariantMap& params = {}) { return queryValue(sql, params).toDouble(); }

// The ledger rows of the document: goods, movement text, quantity, value.
QString ledgerOf(const QString& docNo) {
  return queryValue(
      u"select group_concat(g_sn || ',' || ghs_name || ',' || printf('%g,%g', gl_sl, gl_zje), ';') from "
      "(select * from jxc_goodslist where gl_djh = :n order by id)"_s,
      {{u"n"_s, docNo}});
}

TEST_P(CfkbTest, AuditWritesTheMovesAndTheCostDifferenceAndItsUnauditRestoresEveryRow) {
  const QString before = snapshot();
  QString docNo;
  drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
    docNo = enterDocument(form);
    docs::WizardTab& tab = *form.entryTabs[kind().kind];
    // Step 2 shows K against its parts with the stock before and after.
    qdb::Query& result = *tab.resultGrid->query();
    ASSERT_EQ(result.recordCount(), 3);
    const QString out = isSplit() ? u"cksl"_s : u"rksl"_s;
    EXPECT_EQ(result.value(0, u"g_sn"_s).toString(), u"K"_s);
    EXPECT_DOUBLE_EQ(result.value(0, out).toDouble(), 1);
    EXPECT_DOUBLE_EQ(result.value(0, u"kc"_s).toDouble(), isSplit() ? 1 : 3);
    EXPECT_DOUBLE_EQ(result.value(1, u"kc"_s).toDouble(), isSplit() ? 12 : 8);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_FALSE(tab.atResult());

    // The audited document is listed on the kind's query tab and taken back from there.
    docs::QueryTab& query = *form.queryTabs[kind().kind];
    form.cxPageControl->setCurrentWidget(&query);
    ASSERT_EQ(query.cxGrid2->model()->rowCount(), 1);
    EXPECT_EQ(query.currentNumber(), docNo);
    EXPECT_EQ(query.cxGrid3->model()->rowCount(), 2);
    const QString afterAudit = snapshot();
    EXPECT_NE(afterAudit, before);

    EXPECT_EQ(value(u"select %1_status || '|' || %1_checker || printf('|%g|%g', %1_cbj, %1_sl) from %2"_s.arg(
                  kind().column, kind().header)),
              u"1|admin|12|1"_s);
    const double sign = isSplit() ? -1 : 1;
    EXPECT_EQ(ledgerOf(docNo), isSplit() ? u"K,被拆分出库,-1,-12;A,拆分入库,2,6;B,拆分入库,1,4"_s
                                         : u"K,捆绑入库,1,12;A,被捆绑出库,-2,-6;B,被捆绑出库,-1,-4"_s);
    for (const auto& [goods, was, moved] : {std::tuple{"K", 2.0, 1.0}, {"A", 10.0, -2.0}, {"B", 5.0, -1.0}}) {
      const QVariantMap g{{u"g"_s, QString::fromLatin1(goods)}};
      EXPECT_DOUBLE_EQ(number(u"select kc_sl from jxc_kcsp where g_sn = :g and ck_sn = '100001'"_s, g),
                       was + sign * moved)
          << goods;
      EXPECT_DOUBLE_EQ(number(u"select kc_zsl from jxc_kcsp where g_sn = :g and ck_sn = '100001'"_s, g),
                       was + sign * moved);
      EXPECT_DOUBLE_EQ(number(u"select g_kc from jxc_goods where g_sn = :g"_s, g), was + sign * moved);
    }
    // The month row of 主仓库 moves by the values: out −12 in +10 (split), out −10 in +12.
    EXPECT_DOUBLE_EQ(number(u"select js_sl from jxc_kcjs where js_rq = '2024-04' and ck_sn = '100001'"_s), 17 - 2 * sign);
    EXPECT_DOUBLE_EQ(number(u"select js_zje from jxc_kcjs where js_rq = '2024-04' and ck_sn = '100001'"_s), 74 + 2 * sign);
    // What came in against what left: 10 against 12 split, 12 against 10 bundled.
    const QString handler = value(u"select u_sn from %1"_s.arg(kind().header));
    EXPECT_EQ(value(u"select gl_djh || '|' || fy_rq || '|' || fy_lx || printf('|%g|', fy_je) || fy_note || '|' || "
                    "u_sn || '|' || de_sn || '|' || fy_kmmc from jxc_yyfy"_s),
              docNo + u"|2024-04-20|费用|"_s + (isSplit() ? u"-2"_s : u"2"_s) + u"|"_s +
                  (isSplit() ? u"拆分单"_s : u"捆绑单"_s) + docNo + u"成本差额|"_s + handler + u"|100001|现金"_s);

    prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + docNo, true);
    query.btn_UnChk->click();
    prompts.verifyDone();
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 0);
  });
  EXPECT_EQ(snapshot(), before) << "stock, goods, ledger, month and cost rows as they were";
  EXPECT_EQ(value(u"select %1_status || '|' || ifnull(%1_checker, '') from %2"_s.arg(kind().column, kind().header)),
            u"0|"_s);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CfkbTest, ::testing::Values(kSplit, kBundle),
                         [](const ::testing::TestParamInfo<AssemblyCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
