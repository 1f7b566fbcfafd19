// The transfer's pending and query tabs as the operator uses them: the pending list with both
// warehouses, its date change and line change; an audit that finds a goods the source holds
// no stock row of short (refused, or asked while negative stock is allowed); the audited
// transfers as documents, goods and lines, narrowed by the search filter; the un-audit with
// its check of the target's stock.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/pendingtab.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "stock/kcdb.h"
#include "stock/kcdbcx.h"
#include "stock/kcdbrules.h"
#include "stock/kcdbsele.h"
#include "stock/modidate.h"
#include "tests/stock/transfershop.h"

using namespace Qt::StringLiterals;

namespace {

class KcdbListsTest : public TransferTest {
 protected:
  void inTransfer(const std::function<void(TF_Kcdb&)>& body) { drive.command<TF_Kcdb>(u"kcdb"_s, body); }
  static QStringList column(qui::DataGrid& grid, const QString& name) {
    QStringList values;
    qdb::Query* q = grid.query();
    for (int row = 0; q && q->isOpen() && row < q->recordCount(); ++row) values << q->value(row, name).toString();
    return values;
  }
  static QStringList shownCaptions(qui::DataGrid& grid) {
    QStringList captions;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
      if (!grid.isColumnHidden(c)) captions << grid.model()->headerData(c, Qt::Horizontal).toString();
    return captions;
  }
  static void audit(const QString& no) { docs::DocumentService(stock::transferRules()).audit(no); }
};

TEST_F(KcdbListsTest, ThePendingListShowsBothWarehousesAndItsDateAndLineChangesGoThroughTheirDialogs) {
  pendingTransfer(u"DB24041810001"_s, u"2024-04-18"_s, kMain, kParts, {{kCola, 2, 2.5}});
  callerForm = u"yyfx"_s;  // the business analysis opens the form on its pending transfers
  inTransfer([&](TF_Kcdb& form) {
    EXPECT_EQ(form.cxPageControl->currentWidget(), form.cxTab2);
    EXPECT_TRUE(callerForm.isEmpty());
    docs::PendingTab& tab = *form.cxTab2;
    EXPECT_EQ(shownCaptions(*tab.cxGrid21), (QStringList{u"单据号"_s, u"调出仓库"_s, u"调入仓库"_s, u"调拨日期"_s,
                                                         u"经办人"_s, u"操作员"_s, u"备注"_s}));
    EXPECT_EQ(column(*tab.cxGrid21, u"dcck"_s), QStringList{u"主仓库"_s});
    EXPECT_EQ(column(*tab.cxGrid21, u"drck"_s), QStringList{u"配件仓库"_s});
    EXPECT_TRUE(tab.lblExplanation->text().contains(u"“待审核”的库存调拨单"_s));

    drive.next<TF_ModiDate>([](TF_ModiDate& d) {
      EXPECT_EQ(d.gldjh->text(), u"DB24041810001"_s);
      d.dateCg->setDate(QDate(2024, 4, 16));
      EXPECT_EQ(d.gldjh->text(), u"DB24041610001"_s);
      d.btnSave->click();
    });
    tab.btn_Date->click();
    EXPECT_EQ(tab.LabelDjh->text(), u"DB24041610001"_s);

    // Another operator changes the line: the stock shown is the source's, and the line is
    // theirs now.
    loginAs(u"100009"_s, u"clerk"_s, u"100001"_s);
    drive.next<TF_Kcdb_Sele>([](TF_Kcdb_Sele& d) {
      EXPECT_EQ(d.goods.gkc->text(), u"10.00"_s);
      d.tsl->setValue(5);
      d.btnOK->click();
    });
    drive.clickRow(*tab.cxGrid22, 0);
    tab.btnTab2Modi->click();
  });
  EXPECT_EQ(value(u"select gl_djh || ' ' || db_dbrq from jxc_kcdbd"_s), u"DB24041610001 2024-04-16"_s);
  EXPECT_EQ(tableText(u"select gl_djh, db_sl, a_name from jxc_dbsp order by id"_s, {}, u" "_s),
            u"DB24041610001 5 clerk"_s);
}

// Both lists print the transfers' values: "打印" is offered only to an operator who sees costs.
TEST_F(KcdbListsTest, TheListsPrintOnlyForAnOperatorWhoSeesCosts) {
  for (const bool seesCost : {true, false}) {
    canSeeCost = seesCost;
    inTransfer([&](TF_Kcdb& form) {
      EXPECT_EQ(form.cxTab2->btn_Prin->isEnabled(), seesCost) << "pending";
      EXPECT_EQ(form.cxTab3->btn_Prin3->isEnabled(), seesCost) << "audited";
    });
  }
  canSeeCost = true;
}

// The source holds no stock row of 毛巾: its stock there is none, whatever the setting.
TEST_F(KcdbListsTest, AGoodsTheSourceHoldsNoRowOfIsShortAtTheAudit) {
  addGoods(u"10000005"_s, u"毛巾"_s, u"1001"_s, 10, 6, 0, 0, QString());
  pendingTransfer(u"DB24041810001"_s, u"2024-04-18"_s, kMain, kParts, {{u"10000005"_s, 1, 6}});
  inTransfer([&](TF_Kcdb& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& tab = *form.cxTab2;
    QAction* auditOne = tab.menuAction(docs::PendingCommand::Audit);
    ASSERT_TRUE(auditOne);
    EXPECT_EQ(auditOne->text(), u"审核单据(&Y)"_s);
    prompts.strict()
        .answer(u"您确定要审核当前选中的单据吗！"_s, true)
        .expectMessage(u"该单据中至少一种商品库存不足，\r\n\r\n“10000005”：不能出库！"_s);
    auditOne->trigger();
    prompts.verifyDone();
    EXPECT_EQ(statusOf(u"DB24041810001"_s), u"0"_s);

    csKc = u"1"_s;
    prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true)
        .answer(u"“10000005”：出库将会出现负库存，是否继续？"_s, false);
    auditOne->trigger();
    prompts.verifyDone();
    EXPECT_EQ(statusOf(u"DB24041810001"_s), u"0"_s);
    EXPECT_EQ(ledgerOf(u"DB24041810001"_s), QString());

    prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true).answer(u"出库将会出现负库存"_s, true);
    auditOne->trigger();
    prompts.verifyDone();
    prompts.strict(false);
  });
  EXPECT_EQ(statusOf(u"DB24041810001"_s), u"1"_s);
  EXPECT_EQ(stockOf(u"10000005"_s, kMain).left(6), u"-1/-1/"_s);
  EXPECT_EQ(stockOf(u"10000005"_s, kParts), u"1/1/6"_s);
}

TEST_F(KcdbListsTest, TheQueryListsDocumentsGoodsAndLinesNarrowedByTheSearchFilter) {
  pendingTransfer(u"DB24041510001"_s, u"2024-04-15"_s, kMain, kParts, {{kCola, 3, 2.5}});
  pendingTransfer(u"DB24041610001"_s, u"2024-04-16"_s, kParts, kMain, {{kCola, 1, 2.5}});
  audit(u"DB24041510001"_s);
  audit(u"DB24041610001"_s);
  inTransfer([&](TF_Kcdb& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab3);
    docs::QueryTab& tab = *form.cxTab3;
    EXPECT_EQ(column(*tab.cxGrid2, u"gl_djh"_s), (QStringList{u"DB24041610001"_s, u"DB24041510001"_s}));
    EXPECT_EQ(column(*tab.cxGrid2, u"dcck"_s), (QStringList{u"配件仓库"_s, u"主仓库"_s}));
    EXPECT_EQ(column(*tab.cxGrid3, u"db_sl"_s), QStringList{u"1"_s}) << "the lines of the first document";
    drive.clickRow(*tab.cxGrid2, 1);
    EXPECT_EQ(column(*tab.cxGrid3, u"db_sl"_s), QStringList{u"3"_s});

    drive.next<TF_Kcdb_Cx>([](TF_Kcdb_Cx& d) {
      EXPECT_EQ(d.windowTitle(), u"库存调拨高级查询"_s);
      EXPECT_EQ(d.comCk->itemText(0), u"所有仓库"_s);
      EXPECT_EQ(d.comUser->itemText(0), u"所有经办人"_s);
      d.comCk->setCurrentIndex(d.comCk->findText(u"配件仓库"_s));
      FormDriver::press(d, Qt::Key_F5);
    });
    tab.btn_Cx->click();
    EXPECT_EQ(column(*tab.cxGrid2, u"gl_djh"_s), QStringList{u"DB24041610001"_s});

    // Another list kind drops the filter.
    tab.rHzb->click();
    EXPECT_EQ(column(*tab.cxGrid2, u"g_sn"_s), QStringList{kCola});
    EXPECT_EQ(column(*tab.cxGrid2, u"sl"_s), QStringList{u"4"_s});
    EXPECT_EQ(column(*tab.cxGrid3, u"gl_djh"_s), (QStringList{u"DB24041610001"_s, u"DB24041510001"_s}));
    tab.rMxb->click();
    EXPECT_EQ(column(*tab.cxGrid2, u"db_sl"_s), (QStringList{u"1"_s, u"3"_s}));
    EXPECT_FALSE(tab.cxGrid2->isColumnHidden(tab.cxGrid2->columnOf(u"db_zje"_s)));
    canSeeCost = false;
    tab.rDjb->click();
    tab.rMxb->click();
    EXPECT_TRUE(tab.cxGrid2->isColumnHidden(tab.cxGrid2->columnOf(u"db_zje"_s))) << "amounts at cost";
    EXPECT_TRUE(tab.cxGrid2->isColumnHidden(tab.cxGrid2->columnOf(u"db_dj"_s)));
  });
}

// The un-audit takes the goods back out of the target: refused while the target no longer
// holds them and negative stock is forbidden; done, the stock is back where it was.
TEST_F(KcdbListsTest, TheUnauditChecksTheTargetsStockAndGivesTheStockBack) {
  pendingTransfer(u"DB24041510001"_s, u"2024-04-15"_s, kMain, kParts, {{kCola, 3, 2.5}});
  audit(u"DB24041510001"_s);
  execSql(u"update jxc_kcsp set kc_zsl = 2 where g_sn = :g and ck_sn = :w"_s, {{u"g"_s, kCola}, {u"w"_s, kParts}});
  inTransfer([&](TF_Kcdb& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab3);
    docs::QueryTab& tab = *form.cxTab3;
    prompts.strict()
        .answer(u"您的操作将取消当前选中的已审核单据：DB24041510001，确认吗？"_s, true)
        .expectMessage(u"该单据中至少一种商品库存不足，\r\n\r\n“10000001”：不能出库！"_s);
    tab.btn_UnChk->click();
    prompts.verifyDone();
    EXPECT_EQ(statusOf(u"DB24041510001"_s), u"1"_s);

    execSql(u"update jxc_kcsp set kc_zsl = 3 where g_sn = :g and ck_sn = :w"_s, {{u"g"_s, kCola}, {u"w"_s, kParts}});
    prompts.answer(u"您的操作将取消当前选中的已审核单据"_s, true);
    tab.btn_UnChk->click();
    prompts.verifyDone();
    prompts.strict(false);
    EXPECT_EQ(tab.cxGrid2->model()->rowCount(), 0) << "the list is read again";
  });
  EXPECT_EQ(statusOf(u"DB24041510001"_s), u"0"_s);
  EXPECT_EQ(stockOf(kCola, kMain), u"10/10/2.5"_s);
  EXPECT_EQ(ledgerOf(u"DB24041510001"_s), QString());
}

// An operator bound to warehouses chooses among them only: no "all" item.
TEST_F(KcdbListsTest, TheSearchFilterOfABoundOperatorHasNoAllItem) {
  csCgyh = u"1"_s;
  execSql(u"insert into jxc_role (r_sn, r_name, kcgl) values ('200', '保管', :r)"_s, {{u"r"_s, QString(64, u'1')}});
  execSql(u"update jxc_ckxx set ck_asn = '100001,200,' where ck_sn = '100001'"_s);
  loginAs(u"200"_s, u"clerk"_s, u"200"_s);
  inTransfer([&](TF_Kcdb& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab3);
    drive.next<TF_Kcdb_Cx>([](TF_Kcdb_Cx& d) {
      EXPECT_EQ(d.comCk->count(), 2) << "配件仓库 lists 200 too";
      EXPECT_EQ(d.comCk->findText(u"所有仓库"_s), -1);
      EXPECT_EQ(d.comCk2->findText(u"所有仓库"_s), -1);
      d.btnExit->click();
    });
    form.cxTab3->btn_Cx->click();
  });
}

}  // namespace
