// A stocktaking sheet and the movements around it keep stock and ledger together: the audit
// books the count against the stock as it stands at the audit, whatever moved since the count
// was entered, and the un-audit takes back exactly what the audit booked.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "core/dbo.h"
#include "core/stockrows.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/ui/datagrid.h"
#include "stock/kcpd.h"
#include "tests/stock/kcpdshop.h"
#include "tests/support/stockagreement.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class KcpdBooksTest : public StocktakeShopTest {
 protected:
  void auditOnPendingTab(const QString& no) {
    drive.command<TF_Kcpd>(u"kcpd"_s, [&](TF_Kcpd& form) {
      form.cxPageControl->setCurrentWidget(form.cxTab2);
      const int row = FormDriver::rowOf(*form.cxTab2->cxGrid21, u"gl_djh"_s, no);
      ASSERT_GE(row, 0);
      drive.clickRow(*form.cxTab2->cxGrid21, row);
      prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true);
      form.cxTab2->menuAction(docs::PendingCommand::Audit)->trigger();
      prompts.verifyDone();
    });
  }
  void unauditOnQueryTab(const QString& no) {
    drive.command<TF_Kcpd>(u"kcpd"_s, [&](TF_Kcpd& form) {
      form.cxPageControl->setCurrentWidget(form.cxTab3);
      const int row = FormDriver::rowOf(*form.cxTab3->cxGrid2, u"gl_djh"_s, no);
      ASSERT_GE(row, 0);
      drive.clickRow(*form.cxTab3->cxGrid2, row);
      prompts.strict().answer(u"您的操作将取消当前的单据，确认吗？"_s, true);
      form.cxTab3->btn_UnChk->click();
      prompts.verifyDone();
      prompts.strict(false);
    });
  }
  static QString stockOf(const QString& goods) {
    return tableText(u"select kc_sl, kc_zsl from jxc_kcsp where g_sn = :g and ck_sn = :w order by id"_s,
                     {{u"g"_s, goods}, {u"w"_s, kW1}}, u"/"_s);
  }
};

// G is counted at 10 while the stock shows 13; before the audit a sale dated the day before
// (which no sheet of the 20th holds) takes 2. The count becomes the stock, the ledger books 10
// against the 11 there were, and the un-audit leaves the sale's 11.
TEST_F(KcpdBooksTest, TheAuditBooksTheCountAgainstTheStockAtItsMomentAndTheUnauditTakesBackJustThat) {
  ensureStockRows(u"2024-04"_s);
  const QString no = pendingSheet(u"PD2404200001"_s, u"2024-04-20"_s, {{kG, 10}, {kH, 5}});
  sale(u"XS2404190001"_s, u"2024-04-19"_s, kG, 2, 9);
  const QString sold = books();
  ASSERT_EQ(stockOf(kG), u"11/11"_s);

  auditOnPendingTab(no);
  EXPECT_EQ(value(u"select pd_status from jxc_kcpd"_s), u"1"_s);
  EXPECT_EQ(stockOf(kG), u"10/10"_s);
  EXPECT_EQ(tableText(u"select gl_sl, gl_zje, gl_sysl from jxc_goodslist where gl_flag = 'pd' and g_sn = :g "
                      "order by id"_s,
                      {{u"g"_s, kG}}, u" "_s),
            u"-1 -6.25 10"_s);
  EXPECT_EQ(
      tableText(u"select kc_sl, kc_zsl, pd_zje from jxc_kcpdsp where g_sn = :g order by id"_s, {{u"g"_s, kG}}, u" "_s),
      u"11 11 -6.25"_s)
      << "the sheet shows the stock it was booked against";
  EXPECT_EQ(tableText(u"select kc_sl, pd_sl from jxc_kcpd order by id"_s, {}, u" "_s), u"16 15"_s);
  EXPECT_EQ(value(u"select fy_je from jxc_yyfy"_s), u"-6.25"_s);
  EXPECT_EQ(stockLedgerDisagreements(), QString());

  unauditOnQueryTab(no);
  EXPECT_EQ(value(u"select pd_status from jxc_kcpd"_s), u"0"_s);
  EXPECT_EQ(books(), sold) << "the sale stays as it was booked";
  EXPECT_EQ(stockLedgerDisagreements(), QString());
}

}  // namespace
