/*
 * Describes the goods issue as two constant tables of facts and passes its audit, un-audit and
 * refusal text to the shared movement routines. Behaviour that belongs to issues alone is set
 * through the fields filled here, not in the functions below.
 */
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

const MovementTables& goodsIssueTables() {
  // Built on the first call and kept, so callers share one object. The direction of -1 marks goods
  // leaving the warehouse, and the limit compares ls_cksl with ls_sl on the sale line.
  static const MovementTables tables{.direction = -1,
                                     .sourceLines = kindFacts(DocKind::Sale).lines,
                                     .sourceNumber = kindFacts(DocKind::Sale).number,
                                     .sourceQuantity = u"ls_sl"_s,
                                     .moved = u"ls_cksl"_s,
                                     .cancelled = u"ls_qxsl"_s,
                                     .lines = kindFacts(DocKind::Issue).lines,
                                     .lineNumber = kindFacts(DocKind::Issue).number,
                                     .lineQuantity = u"ck_sl"_s,
                                     .sourceCaption = u"商品销售单"_s,
                                     .overText = u"已经完成出库或出库数量大于销售数量或已经取消出库，"_s,
                                     .repeatText = u"不能重复出库，请检查！"_s};
  return tables;
}

QString overIssueMessage(const QString& docNo, const QString& operatorName) {
  return overMovementMessage(goodsIssueTables(), docNo, operatorName);
}

const MovementDocument& goodsIssueDocument() {
  // The held-back message takes the issue number as %1 and the customer return's number as %2, so
  // a rewording must keep both.
  static const MovementDocument kind{
      .tables = goodsIssueTables(),
      .kind = DocKind::Issue,
      // Another operator's issue is taken back with the sale's un-audit right.
      .checkerRight = kindFacts(DocKind::Sale).unauditRight,
      .cancelReturnFlag = u"xt"_s,
      .heldByCancelReturn =
          u"出库单：%1，至少有一种商品做了取消出库，\r\n\r\n请先取消审核顾客退货单：%2，\r\n\r\n"
          "然后才能取消审核该出库单！"_s,
      .auditLog = u"审核出库单"_s};
  return kind;
}

void postGoodsIssue(const QString& docNo) { postMovement(goodsIssueDocument(), docNo); }

QString cancelIssueReturnOfIssue(const QString& issueNo) {
  return cancelReturnOfMovement(goodsIssueDocument(), issueNo);
}

// The consent goes through untouched; asking for confirmation is left to unCheckMovement.
Verdict unCheckGoodsIssue(const QString& docNo, const Consent& consent) {
  return unCheckMovement(goodsIssueDocument(), docNo, consent);
}

}  // namespace posting
