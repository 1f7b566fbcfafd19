// A stocktaking stands in the way of every warehouse a document moves goods in or out of: a
// pending count holds the audit of a transfer into its warehouse, of a split whose goods go
// there and of a bundle whose parts come from there; a count audited after a document holds
// its un-audit in each warehouse the document touched. The audit looks at the sheets again
// inside its own transaction, so a sheet saved at another workstation meanwhile holds it too.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <functional>

#include "core/dbo.h"
#include "core/posting/postsplitbundle.h"
#include "core/posting/poststocktake.h"
#include "core/posting/posttransfer.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgjh.h"
#include "purchasing/purchasechecks.h"
#include "stock/cfkb.h"
#include "stock/kcdb.h"
#include "tests/stock/kcpdshop.h"
#include "tests/support/stockagreement.h"

using namespace Qt::StringLiterals;

namespace {

const QString kW2 = u"100002"_s;
const QString kPendingText =
    u"还有未审核的库存盘点单，请先审核库存盘点单，\r\n\r\n在库存盘点单未审核之前不能审核任何单据！"_s;

// A document of one kind written pending, as its form saves one, and its form's tabs.
struct MovingKind {
  const char* name;
  QString number;
  QString header, lines, status;
  std::function<void(const QString& no)> writePending;
  std::function<void(const QString& no)> post;
  // Its form opened from the main window on its pending or its query tab.
  std::function<void(FormDriver&, const std::function<void(docs::PendingTab&)>&)> inPending;
  std::function<void(FormDriver&, const std::function<void(docs::QueryTab&)>&)> inQuery;
};

// A transfer of 2 G from the first warehouse into the second.
MovingKind transferKind() {
  MovingKind k{"transfer", u"DB24041810001"_s, u"jxc_kcdbd"_s, u"jxc_dbsp"_s, u"db_status"_s};
  k.writePending = [](const QString& no) {
    execSql(
        u"insert into jxc_kcdbd (gl_djh, ck_out, ck_in, db_dbrq, u_sn, db_note, a_name, db_status, db_checker, "
        "db_chkrq) values (:n, '100001', '100002', '2024-04-18', '001', '', 'admin', 0, '', '')"_s,
        {{u"n"_s, no}});
    execSql(
        u"insert into jxc_dbsp (gl_djh, g_sn, db_sl, db_dj, db_zje, db_sj, a_name) values "
        "(:n, '1001', 2, 6.25, 12.5, 9, 'admin')"_s,
        {{u"n"_s, no}});
  };
  k.post = [](const QString& no) { posting::postTransfer(no); };
  k.inPending = [](FormDriver& drive, const std::function<void(docs::PendingTab&)>& body) {
    drive.command<TF_Kcdb>(u"kcdb"_s, [&](TF_Kcdb& form) {
      form.cxPageControl->setCurrentWidget(form.cxTab2);
      body(*form.cxTab2);
    });
  };
  k.inQuery = [](FormDriver& drive, const std::function<void(docs::QueryTab&)>& body) {
    drive.command<TF_Kcdb>(u"kcdb"_s, [&](TF_Kcdb& form) {
      form.cxPageControl->setCurrentWidget(form.cxTab3);
      body(*form.cxTab3);
    });
  };
  return k;
}

// One G of the first warehouse split into 2 H that go into the second, or 2 H of the second
// bundled into one G made in the first.
MovingKind assemblyKind(bool split) {
  const QString p = split ? u"cf"_s : u"kb"_s;
  MovingKind k{split ? "split" : "bundle", split ? u"CF24041810001"_s : u"KB24041810001"_s, u"jxc_%1d"_s.arg(p),
               u"jxc_%1sp"_s.arg(p), p + u"_status"_s};
  k.writePending = [p, split](const QString& no) {
    execSql(
        u"insert into jxc_%1d (gl_djh, ck_sn, %1_%2, g_sn, %1_cbj, %1_sl, %1_status, u_sn, a_name, %1_note) "
        "values (:n, '100001', '2024-04-18', '1001', :c, 1, 0, '001', 'admin', '')"_s.arg(p, split ? u"cfrq"_s
                                                                                                   : u"kbrq"_s),
        {{u"n"_s, no}, {u"c"_s, split ? 6.25 : 4}});
    execSql(
        u"insert into jxc_%1sp (gl_djh, g_sn, %1_dj, %1_sl, %1_zje, ck_sn, a_name) values "
        "(:n, '1002', :c, 2, :v, '100002', 'admin')"_s.arg(p),
        {{u"n"_s, no}, {u"c"_s, split ? 3.125 : 2}, {u"v"_s, split ? 6.25 : 4}});
  };
  k.post = [split](const QString& no) { split ? posting::postSplit(no) : posting::postBundle(no); };
  const int tab = split ? 0 : 1;
  k.inPending = [tab](FormDriver& drive, const std::function<void(docs::PendingTab&)>& body) {
    drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
      form.cxPageControl->setCurrentWidget(form.pendingTabs[tab]);
      body(*form.pendingTabs[tab]);
    });
  };
  k.inQuery = [tab](FormDriver& drive, const std::function<void(docs::QueryTab&)>& body) {
    drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
      form.cxPageControl->setCurrentWidget(form.queryTabs[tab]);
      body(*form.queryTabs[tab]);
    });
  };
  return k;
}

class StocktakeGuardsTest : public StocktakeShopTest {
 protected:
  void SetUp() override {
    StocktakeShopTest::SetUp();
    // H is in the second warehouse too, where the bundle takes it from.
    addStock(kH, kW2, 4, 4, 0, 2);
    addLedgerRow(kH, kW2, u"2024-01-01"_s, 4, 8, 2, u"qc"_s, 4, 8);
    execSql(u"update jxc_goods set g_kc = 9 where g_sn = :g"_s, {{u"g"_s, kH}});
    execSql(u"update jxc_goodslist set gl_djh = '' where gl_flag = 'qc'"_s);
  }

  static QString statusOf(const MovingKind& k) {
    return value(u"select %1 from %2 where gl_djh = :n"_s.arg(k.status, k.header), {{u"n"_s, k.number}});
  }
  static void auditedDocument(const MovingKind& k) {
    k.writePending(k.number);
    execSql(u"update %1 set %2 = 1 where gl_djh = :n"_s.arg(k.header, k.status), {{u"n"_s, k.number}});
    k.post(k.number);
  }
  static void auditedSheet(const QString& no, const QString& date, const QString& goods, const QString& warehouse) {
    pendingSheet(no, date, {{goods, 1}}, warehouse);
    execSql(u"update jxc_kcpd set pd_status = 1, pd_checker = 'admin', pd_chkrq = '2024-04-20' where gl_djh = :n"_s,
            {{u"n"_s, no}});
    posting::postStocktake(no);
  }
  // Takes the sheets and the document back where audited, then removes them.
  static void clear(const MovingKind& k) {
    for (const QString& sheet :
         tableText(u"select gl_djh from jxc_kcpd where pd_status = 1 order by id"_s).split(u',', Qt::SkipEmptyParts))
      ASSERT_TRUE(unCheckStocktake(sheet, {posting::Question::Confirmation}).isDone());
    if (statusOf(k) == u"1")
      ASSERT_TRUE(uncheckRoutineFor(k.number)(k.number, {posting::Question::Confirmation}).isDone());
    for (const QString& table : {k.header, k.lines})
      execSql(u"delete from %1 where gl_djh = :n"_s.arg(table), {{u"n"_s, k.number}});
    execSql(u"delete from jxc_kcpd"_s);
    execSql(u"delete from jxc_kcpdsp"_s);
  }
};

struct CountCase {
  MovingKind kind;
  QString goods, warehouse;  // what the sheet counts where
  bool holds;
};

std::string traceOf(const CountCase& c) {
  return std::string(c.kind.name) + ", counted " + c.goods.toStdString() + " in " + c.warehouse.toStdString();
}

// The transfer moves G in both warehouses, the split and the bundle G in the first and H in
// the second; a count of goods the document does not move in that warehouse holds nothing.
TEST_F(StocktakeGuardsTest, APendingCountOfAWarehouseTheDocumentMovesGoodsInHoldsItsAudit) {
  const CountCase cases[] = {
      {transferKind(), kG, kW2, true},      {assemblyKind(true), kH, kW2, true},  {assemblyKind(false), kH, kW2, true},
      {assemblyKind(false), kG, kW1, true}, {assemblyKind(true), kH, kW1, false}, {transferKind(), kH, kW2, false},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(traceOf(c));
    c.kind.writePending(c.kind.number);
    pendingSheet(u"PD24041810001"_s, u"2024-04-18"_s, {{c.goods, 1}}, c.warehouse);
    const QString before = books();
    c.kind.inPending(drive, [&](docs::PendingTab& pending) {
      const int row = FormDriver::rowOf(*pending.cxGrid21, u"gl_djh"_s, c.kind.number);
      ASSERT_GE(row, 0);
      drive.clickRow(*pending.cxGrid21, row);
      prompts.strict().answer(u"您确定要审核当前选中的单据吗！"_s, true);
      if (c.holds) prompts.expectMessage(kPendingText);
      pending.menuAction(docs::PendingCommand::Audit)->trigger();
      prompts.verifyDone();
      prompts.strict(false);
    });
    EXPECT_EQ(statusOf(c.kind), c.holds ? u"0"_s : u"1"_s);
    if (c.holds) EXPECT_EQ(books(), before);
    EXPECT_EQ(stockLedgerDisagreements(), QString());
    clear(c.kind);
  }
}

// A count audited after the document, in either warehouse it moved goods in, holds its
// un-audit: taking the document back would change what was counted.
TEST_F(StocktakeGuardsTest, ACountAuditedAfterTheDocumentInAnyWarehouseItTouchedHoldsItsUnaudit) {
  const CountCase cases[] = {
      {transferKind(), kG, kW2, true},      {transferKind(), kG, kW1, true},      {assemblyKind(true), kG, kW1, true},
      {assemblyKind(true), kH, kW2, true},  {assemblyKind(false), kG, kW1, true}, {assemblyKind(false), kH, kW2, true},
      {assemblyKind(true), kH, kW1, false},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(traceOf(c));
    auditedDocument(c.kind);
    auditedSheet(u"PD24041910001"_s, u"2024-04-19"_s, c.goods, c.warehouse);
    const QString before = books();
    c.kind.inQuery(drive, [&](docs::QueryTab& query) {
      const int row = FormDriver::rowOf(*query.cxGrid2, u"gl_djh"_s, c.kind.number);
      ASSERT_GE(row, 0);
      drive.clickRow(*query.cxGrid2, row);
      prompts.strict();
      if (c.holds)
        prompts.expectMessage(
            u"在此单据‘%1’之后已做过库存盘点单，\r\n\r\n单号为：【PD24041910001】，\r\n\r\n"
            "在库存盘点单之前的单据不能取消审核！"_s.arg(c.kind.number));
      else
        prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + c.kind.number, true);
      query.btn_UnChk->click();
      prompts.verifyDone();
      prompts.strict(false);
    });
    EXPECT_EQ(statusOf(c.kind), c.holds ? u"1"_s : u"0"_s);
    if (c.holds) EXPECT_EQ(books(), before);
    EXPECT_EQ(stockLedgerDisagreements(), QString());
    clear(c.kind);
  }
}

// The audit reads the sheets again inside its transaction: a sheet another workstation saved
// while the operator answered the audit's confirmation or its stock question holds it.
TEST_F(StocktakeGuardsTest, ASheetSavedWhileTheAuditsQuestionsStandHoldsTheAudit) {
  const auto sheetSavedElsewhere = [](const QString& warehouse) {
    return [warehouse] { pendingSheet(u"PD24041810001"_s, u"2024-04-18"_s, {{kG, 1}}, warehouse); };
  };

  receipt(u"CJ2404180001"_s, u"2024-04-18"_s, kG, 2, 6, false);
  QString before = books();
  drive.command<TF_Cgjh>(u"cgjh"_s, [&](TF_Cgjh& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    drive.clickRow(*form.cxTab2->cxGrid21, 0);
    drive.next<TF_Cgjh_Check>([&](TF_Cgjh_Check& check) {
      sheetSavedElsewhere(kW1)();
      prompts.strict().expectMessage(kPendingText);
      check.btnOK->click();
      prompts.verifyDone();
      prompts.strict(false);
    });
    form.cxTab2->menuAction(docs::PendingCommand::Audit)->trigger();
  });
  EXPECT_EQ(value(u"select j_status from jxc_jhd"_s), u"0"_s);
  EXPECT_EQ(books(), before);
  execSql(u"delete from jxc_kcpd"_s);
  execSql(u"delete from jxc_kcpdsp"_s);

  // 20 G out of the 13 there are: negative stock allowed, the shortage is asked.
  csKc = u"1"_s;
  const MovingKind transfer = transferKind();
  transfer.writePending(transfer.number);
  execSql(u"update jxc_dbsp set db_sl = 20, db_zje = 125 where gl_djh = :n"_s, {{u"n"_s, transfer.number}});
  before = books();
  transfer.inPending(drive, [&](docs::PendingTab& pending) {
    drive.clickRow(*pending.cxGrid21, 0);
    prompts.strict()
        .answer(u"您确定要审核当前选中的单据吗！"_s, true)
        .answer(u"出库将会出现负库存，是否继续？"_s, true, sheetSavedElsewhere(kW2))
        .expectMessage(kPendingText);
    pending.menuAction(docs::PendingCommand::Audit)->trigger();
    prompts.verifyDone();
    prompts.strict(false);
  });
  csKc.clear();
  EXPECT_EQ(statusOf(transfer), u"0"_s);
  EXPECT_EQ(books(), before);
}

}  // namespace
