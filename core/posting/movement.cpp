/*
 * Guards, applies and takes back the stock effect of a movement document. The audit and the
 * un-audit share applyMovement, called with sign 1 or -1, so both work on the same lines and the
 * same three quantities. postMovement looks for the header at status 1, so its caller must have
 * marked the document audited before. unCheckMovement tests its refusals twice, once before it
 * asks the operator and once inside the transaction.
 */
#include "core/posting/movement.h"

#include "core/globals.h"
#include "core/log.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/posting/uncheckcommon.h"
#include "core/rights.h"
#include "core/sqlnames.h"
#include "core/stockrows.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace posting {

// The join repeats the source line's own quantities on each movement line, so they are taken with
// max while the movement's are summed. With a source quantity of 10, 4 moved and 1 cancelled,
// lines of 3 and 3 give 10 < 11 and are refused; lines of 3 and 2 give 10 < 10 - 1e-9, which is
// false, so rounding noise does not refuse an exact fit. A movement line without a source line
// drops out of the join, here and in applyMovement.
QString overMovementMessage(const MovementTables& t, const QString& docNo, const QString& operatorName) {
  const QString scope = operatorName.isEmpty() ? QString() : u" and r.a_name = :op"_s;
  const Row first = firstRow(
      u"select max(j.[%1]), r.g_sn from [%2] r join [%3] j on j.id2 = r.id2 and j.g_sn = r.g_sn "
      "where r.[%4] = :n and r.g_sn <> :pd%5 group by r.id2, r.g_sn "
      "having max(ifnull(j.[%6], 0)) < max(ifnull(j.[%7], 0) + ifnull(j.[%8], 0)) + sum(r.[%9]) - 1e-9 "
      "order by min(r.id) limit 1"_s.arg(plainName(t.sourceNumber), plainName(t.lines), plainName(t.sourceLines),
                                         plainName(t.lineNumber), scope, plainName(t.sourceQuantity),
                                         plainName(t.moved), plainName(t.cancelled), plainName(t.lineQuantity)),
      {{u"n"_s, docNo}, {u"pd"_s, kPriceDifferenceGoods}, {u"op"_s, operatorName}});
  if (first.isEmpty()) return {};
  return t.sourceCaption + u"【"_s + text(first[0]) + u"】的商品【"_s + text(first[1]) + u"】"_s + u"\r\n\r\n"_s +
         t.overText + u"\r\n\r\n"_s + t.repeatText;
}

int applyMovement(const MovementTables& t, const QString& docNo, const QString& warehouseSn, int sign) {
  const QVector<Row> lines = rows(
      u"select r.g_sn, r.id2, r.[%1] from [%2] r join [%3] j on j.id2 = r.id2 and j.g_sn = r.g_sn "
      "where r.[%4] = :n and r.g_sn <> :pd order by r.id"_s.arg(plainName(t.lineQuantity), plainName(t.lines),
                                                                plainName(t.sourceLines), plainName(t.lineNumber)),
      {{u"n"_s, docNo}, {u"pd"_s, kPriceDifferenceGoods}});
  const QString sourceLines = plainName(t.sourceLines), moved = plainName(t.moved);
  StockMoves moves;
  for (const Row& line : lines) {
    const QString goods = text(line[0]);
    const double quantity = num(line[2]);
    // Only the stock follows the direction: for goods going out (-1) a quantity of 5 gives -5 at
    // the audit and 5 at the un-audit, while the moved quantity below changes by 5 and then by -5.
    const double stock = sign * t.direction * quantity;
    // The zeros leave the book and sold quantities alone; a stock row made by this move starts
    // with cost 0.
    moves.add(warehouseSn, goods, stock, 0, 0, 0);
    addToGoodsStock(goods, stock);
    const QVariantMap p{{u"q"_s, sign * quantity}, {u"id2"_s, line[1]}, {u"g"_s, goods}};
    run(u"update [%1] set [%2] = ifnull([%2], 0) + :q where id2 = :id2 and g_sn = :g"_s.arg(sourceLines, moved), p);
    if (sign < 0)
      run(u"update [%1] set [%2] = 0 where id2 = :id2 and g_sn = :g and [%2] < 0"_s.arg(sourceLines, moved), p);
  }
  moves.send();
  return lines.size();
}

namespace {

struct MovementHeader {
  QString warehouseSn, date, checker;
};

// The header of the number at the status asked; empty when there is none.
std::optional<MovementHeader> movementHeader(const MovementDocument& k, const QString& docNo, int status) {
  const KindFacts& f = kindFacts(k.kind);
  // Where several headers share the number and the status, the one with the lowest id answers.
  const Row r = firstRow(
      u"select ck_sn, [%1], [%2] from [%3] where [%4] = :n and [%5] = :st order by id limit 1"_s.arg(
          plainName(f.date), plainName(f.checker), plainName(f.header), plainName(f.number), plainName(f.status)),
      {{u"n"_s, docNo}, {u"st"_s, status}});
  if (r.isEmpty()) return std::nullopt;
  return MovementHeader{text(r[0]), text(r[1]), text(r[2])};
}

void refreshStockMonth(const QString& warehouseSn, const QString& date) {
  const QString month = date.left(7);
  ensureStockRows(month, warehouseSn);
}

// The first obstacle found is the one reported. The right is looked up only when the checker is
// someone else and the role is not the exempt one.
std::optional<Verdict> unauditRefusal(const MovementDocument& k, const QString& docNo, const MovementHeader& h) {
  // Another operator's audit is taken back only by an operator whose own role holds the right.
  if (curRoleSn != u"100001" && h.checker != curOperatorName &&
      !checkRight(kindFacts(k.kind).rightsModule, k.checkerRight))
    return Verdict::refused(
        docNo, u"单据："_s + docNo + u"，的审核人："_s + h.checker + u"\r\n\r\n"_s + u"不允许其他人取消审核！"_s);
  const QString returnNo = cancelReturnOfMovement(k, docNo);
  if (!returnNo.isEmpty()) return Verdict::refused(docNo, k.heldByCancelReturn.arg(docNo, returnNo));
  return laterStocktake(docNo);
}

}  // namespace

void postMovement(const MovementDocument& k, const QString& docNo) {
  qdb::Transaction tx(db());
  // Must run before applyMovement, which raises the moved quantity: for a source of 10 and a
  // movement of 6 it compares 10 with 6 here, but afterwards it would compare 10 with 12 and
  // refuse.
  const QString refusal = overMovementMessage(k.tables, docNo);
  if (!refusal.isEmpty()) throw PostingRefused(refusal);
  const std::optional<MovementHeader> h = movementHeader(k, docNo, 1);
  if (!h) throw PostingRefused(u"单据："_s + docNo + u"不存在！"_s);
  const int moved = applyMovement(k.tables, docNo, h->warehouseSn, 1);
  writeLog(k.auditLog + docNo + u"，共"_s + QString::number(moved) + u"种商品"_s);
  refreshStockMonth(h->warehouseSn, h->date);
  beforeCommit(docNo);
  tx.commit();
}

// Unlinked lines (id2 null or 0) are skipped, so they can't match ledger rows that carry 0
// themselves.
QString cancelReturnOfMovement(const MovementDocument& k, const QString& docNo) {
  // The flags spelled out are the condition of the ledger's index of return rows: the engines
  // use that index only for a statement that names its condition.
  return text(
      value(u"select g.gl_djh from [%1] r join jxc_goodslist g on g.g_sn = r.g_sn and g.id2 = r.id2 "
            "where r.[%2] = :n and r.g_sn <> :pd and ifnull(r.id2, 0) <> 0 and g.gl_flag = :flag "
            "and g.gl_flag in ('ct', 'xt') order by r.id, g.id limit 1"_s.arg(plainName(k.tables.lines),
                                                                              plainName(k.tables.lineNumber)),
            {{u"n"_s, docNo}, {u"pd"_s, kPriceDifferenceGoods}, {u"flag"_s, k.cancelReturnFlag}}));
}

std::optional<Verdict> movementUnauditRefusal(const MovementDocument& k, const QString& docNo) {
  const std::optional<MovementHeader> h = movementHeader(k, docNo, 1);
  if (!h) return std::nullopt;
  return unauditRefusal(k, docNo, *h);
}

Verdict unCheckMovement(const MovementDocument& k, const QString& docNo, const Consent& consent) {
  const std::optional<MovementHeader> before = movementHeader(k, docNo, 1);
  if (!before) return Verdict::untouched(docNo);
  if (std::optional<Verdict> refused = unauditRefusal(k, docNo, *before)) return *refused;
  // Asked after the refusals, so nobody confirms what can't be done, and before the transaction
  // opens.
  if (std::optional<Verdict> asks = confirmation(docNo, u"您的操作将取消当前已审核的单据，确认吗？"_s, consent))
    return *asks;

  qdb::Transaction tx(db());
  // Read again inside the transaction: another workstation may have acted meanwhile.
  const std::optional<MovementHeader> h = movementHeader(k, docNo, 1);
  if (!h) return Verdict::untouched(docNo);
  if (std::optional<Verdict> refused = unauditRefusal(k, docNo, *h)) return *refused;
  const QVariantMap n{{u"n"_s, docNo}};
  const KindFacts& f = kindFacts(k.kind);
  // Removes a row of the same number at status 0 first, so that the audited header does not turn
  // pending beside it.
  run(u"delete from [%1] where [%2] = :n and [%3] = 0"_s.arg(plainName(f.header), plainName(f.number),
                                                             plainName(f.status)),
      n);
  applyMovement(k.tables, docNo, h->warehouseSn, -1);
  run(pendingAgainStatement(f), n);
  writeLog(f.unauditLog + docNo);
  refreshStockMonth(h->warehouseSn, h->date);
  tx.commit();
  return Verdict::done(docNo);
}

}  // namespace posting
