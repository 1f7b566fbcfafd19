// The log line of an audit says what happened: a pending document audited logs "审核…", a
// document saved and audited at once logs it as added audited, each kind in its own words.
#include <gtest/gtest.h>

#include "core/dbo.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/entrystate.h"
#include "platform/os/clock.h"
#include "purchasing/returnrules.h"
#include "stock/bsbyrules.h"
#include "stock/kcdbrules.h"
#include "tests/stock/transfershop.h"

using namespace Qt::StringLiterals;

namespace {

class AuditLogTest : public TransferTest {
 protected:
  // Takes the row with the highest id, so it must be read straight after the audit under test,
  // before anything else writes to the log.
  static QString lastLog() { return value(u"select log_note from jxc_log order by id desc limit 1"_s); }
};

TEST_F(AuditLogTest, EachAuditLogsItsOwnWordsWhetherPendingOrSavedAtOnce) {
  // The fixed day equals the request's date below, so the result does not depend on the day the
  // test runs.
  qos::Clock::setFixed(QDateTime(QDate(2024, 4, 20), QTime(9, 0)));
  purchasing::ReturnRules purchaseReturn;
  struct Case {
    const char* name;
    // Not owned: each pointer must outlive the loop, which is why purchaseReturn is a local
    // declared before the table.
    docs::DocumentRules* rules;
    QVariantMap line;
    const char* pendingAudited;  // the log words of the pending document audited
    // Spelled out per kind because no single pattern fits: the purchase return expects no "已审核",
    // the other three do.
    const char* savedAudited;    // and of the one saved and audited at once
  } cases[] = {
      {"transfer",
       &stock::transferRules(),
       {{u"g_sn"_s, kCola}, {u"db_sl"_s, 1}, {u"db_dj"_s, 2.5}, {u"db_zje"_s, 2.5}},
       "审核库存调拨单",
       "增加已审核库存调拨单"},
      {"loss",
       &stock::lossRules(),
       {{u"g_sn"_s, kCola}, {u"bs_sl"_s, 1}, {u"bs_dj"_s, 2.5}, {u"bs_zje"_s, 2.5}},
       "审核商品报损单",
       "增加已审核商品报损单"},
      {"overflow",
       &stock::overflowRules(),
       {{u"g_sn"_s, kCola}, {u"by_sl"_s, 1}, {u"by_dj"_s, 2.5}, {u"by_zje"_s, 2.5}},
       "审核商品报溢单",
       "增加已审核商品报溢单"},
      {"purchase return",
       &purchaseReturn,
       {{u"g_sn"_s, kCola},
        {u"th_sl"_s, 1},
        {u"th_dj"_s, 2.5},
        {u"th_zje"_s, 2.5},
        {u"th_je"_s, 2.5},
        {u"th_dzl"_s, 1},
        {u"th_taxdj"_s, 2.5}},
       "审核采购退货单",
       "增加采购退货单"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    docs::DocumentService service(*c.rules);
    // One request serves all four kinds, with both a party and a target warehouse filled in, so
    // the cases differ only in rules, line and expected words.
    docs::SaveRequest request;
    request.date = u"2024-04-20"_s;
    request.partySn = u"100001"_s;
    request.partyText = u"普通供货商"_s;
    request.warehouseSn = kMain;
    request.targetWarehouseSn = kParts;
    request.handlerSn = u"100001"_s;
    // csShdj is a global set before each save: "0" leaves the document pending, "1" has the save
    // audit it too. A fresh entry each time keeps every document at one line.
    const auto save = [&](const char* audits) {
      csShdj = QString::fromLatin1(audits);
      docs::EntryState entry(c.rules->kind());
      entry.reset(request.date);
      entry.appendLine(c.line);
      return service.save(entry, request).docNo;
    };

    const QString pending = save("0");
    ASSERT_TRUE(service.audit(pending));
    // The single line gives "共1种商品"; a loss reads "审核商品报损单", its number, then that ending.
    EXPECT_EQ(lastLog(), QString::fromUtf8(c.pendingAudited) + pending + u"，共1种商品"_s);

    const QString atOnce = save("1");
    // No audit call comes before this check, so the save alone must have audited the document.
    ASSERT_TRUE(service.isAudited(atOnce));
    EXPECT_EQ(lastLog(), QString::fromUtf8(c.savedAudited) + atOnce + u"，共1种商品"_s);
  }
}

}  // namespace
