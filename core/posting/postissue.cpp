#include "core/posting/postissue.h"

#include "core/globals.h"
#include "core/log.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/posting/uncheckcommon.h"
#include "core/rights.h"
#include "core/stockrows.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace posting {

namespace {

struct IssueHeader {
  QString warehouseSn, date, checker;
};

// The header of the number at the status asked; empty when there is none.
std::optional<IssueHeader> issueHeader(const QString& docNo, int status) {
  const Row r = firstRow(
      u"select ck_sn, ck_rq, ck_checker from jxc_ckd where gl_djh = :n and ck_status = :st "
      "order by id limit 1"_s,
      {{u"n"_s, docNo}, {u"st"_s, status}});
  if (r.isEmpty()) return std::nullopt;
  return IssueHeader{text(r[0]), text(r[1]), text(r[2])};
}

void refreshStockMonth(const QString& warehouseSn, const QString& date) {
  const QString month = date.left(7);
  ensureStockRows(month);
  updateStockSnapshot(warehouseSn, month);
}

}  // namespace

const MovementTables& goodsIssueTables() {
  static const MovementTables tables{.direction = -1,
                                     .sourceLines = u"jxc_lsxssp"_s,
                                     .sourceNumber = u"gl_djh"_s,
                                     .sourceQuantity = u"ls_sl"_s,
                                     .moved = u"ls_cksl"_s,
                                     .cancelled = u"ls_qxsl"_s,
                                     .lines = u"jxc_cksp"_s,
                                     .lineNumber = u"gl_djh"_s,
                                     .lineQuantity = u"ck_sl"_s,
                                     .sourceCaption = u"商品销售单"_s,
                                     .overText = u"已经完成出库或出库数量大于销售数量或已经取消出库，"_s,
                                     .repeatText = u"不能重复出库，请检查！"_s};
  return tables;
}

QString overIssueMessage(const QString& docNo, const QString& operatorName) {
  return overMovementMessage(goodsIssueTables(), docNo, operatorName);
}

void postGoodsIssue(const QString& docNo) {
  qdb::Transaction tx(db());
  const QString refusal = overIssueMessage(docNo);
  if (!refusal.isEmpty()) throw PostingRefused(refusal);
  const std::optional<IssueHeader> h = issueHeader(docNo, 1);
  if (!h) throw PostingRefused(u"单据："_s + docNo + u"不存在！"_s);
  const int moved = applyMovement(goodsIssueTables(), docNo, h->warehouseSn, 1);
  writeLog(u"审核出库单"_s + docNo + u"，共"_s + QString::number(moved) + u"种商品"_s);
  refreshStockMonth(h->warehouseSn, h->date);
  beforeCommit(docNo);
  tx.commit();
}

QString cancelIssueReturnOfIssue(const QString& issueNo) {
  return text(
      value(u"select g.gl_djh from jxc_cksp r join jxc_goodslist g on g.g_sn = r.g_sn and g.id2 = r.id2 "
            "where r.gl_djh = :n and r.g_sn <> :pd and ifnull(r.id2, 0) <> 0 and g.gl_flag = 'xt' "
            "order by r.id, g.id limit 1"_s,
            {{u"n"_s, issueNo}, {u"pd"_s, kPriceDifferenceGoods}}));
}

namespace {

std::optional<Verdict> unauditRefusal(const QString& docNo, const IssueHeader& h) {
  // Another operator's audit is taken back only by an operator whose own role holds the
  // sale's un-audit right.
  if (curRoleSn != u"100001" && h.checker != curOperatorName && !checkRight(u"xsgl"_s, 11))
    return Verdict::refused(
        docNo, u"单据："_s + docNo + u"，的审核人："_s + h.checker + u"\r\n\r\n"_s + u"不允许其他人取消审核！"_s);
  const QString returnNo = cancelIssueReturnOfIssue(docNo);
  if (!returnNo.isEmpty())
    return Verdict::refused(docNo, u"出库单："_s + docNo + u"，至少有一种商品做了取消出库，"_s + u"\r\n\r\n"_s +
                                       u"请先取消审核顾客退货单："_s + returnNo + u"，"_s + u"\r\n\r\n"_s +
                                       u"然后才能取消审核该出库单！"_s);
  return laterStocktake(docNo);
}

}  // namespace

Verdict unCheckGoodsIssue(const QString& docNo, const Consent& consent) {
  const std::optional<IssueHeader> before = issueHeader(docNo, 1);
  if (!before) return Verdict::untouched(docNo);
  if (std::optional<Verdict> refused = unauditRefusal(docNo, *before)) return *refused;
  if (std::optional<Verdict> asks = confirmation(docNo, u"您的操作将取消当前已审核的单据，确认吗？"_s, consent))
    return *asks;

  qdb::Transaction tx(db());
  // Read again inside the transaction: another workstation may have acted meanwhile.
  const std::optional<IssueHeader> h = issueHeader(docNo, 1);
  if (!h) return Verdict::untouched(docNo);
  if (std::optional<Verdict> refused = unauditRefusal(docNo, *h)) return *refused;
  const QVariantMap n{{u"n"_s, docNo}};
  run(u"delete from jxc_ckd where gl_djh = :n and ck_status = 0"_s, n);
  applyMovement(goodsIssueTables(), docNo, h->warehouseSn, -1);
  run(u"update jxc_ckd set ck_status = 0, ck_chkrq = '', ck_checker = '' where gl_djh = :n"_s, n);
  writeLog(u"取消审核商品出库单："_s + docNo);
  refreshStockMonth(h->warehouseSn, h->date);
  tx.commit();
  return Verdict::done(docNo);
}

}  // namespace posting
