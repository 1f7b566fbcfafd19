/*
 * Works out what is still open on source lines and moves or cancels it. Table and column names
 * come from the StockMovementKind and are built into the SQL, while values are bound as
 * parameters. Checking and posting a movement are passed to the posting engine through
 * movementTables. takeWholeSource and cancelOpenRemainder instead read the open lines themselves,
 * each within its own transaction.
 */
#include "documents/stockmovement.h"

#include <QList>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/movement.h"
#include "core/sqlnames.h"
#include "documents/entrystate.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// Bound as :pd where a query has to pass over the lines of this goods number.
const QString kPriceDifference = u"00000000"_s;

// ifnull(jh_sl, 0) - ifnull(jh_rksl, 0) - ifnull(jh_qxsl, 0) over the source line alias.
QString openExpression(const StockMovementKind& k, const QString& alias) {
  // With 10 on the source, 6 moved and 1 cancelled, 3 are open. Each column needs its ifnull,
  // since a single null would make the whole difference null. The alias brings its own dot, as in
  // "b.", and is empty when only one table is read.
  return u"ifnull(%1[%2], 0) - ifnull(%1[%3], 0) - ifnull(%1[%4], 0)"_s.arg(alias, plainName(k.sourceQuantity),
                                                                            plainName(k.moved), plainName(k.cancelled));
}

}  // namespace

posting::MovementTables movementTables(const StockMovementKind& k) {
  // The values are matched to the fields of MovementTables by position, so a change of order there
  // has to be repeated here.
  return {k.direction, k.sourceLines, k.sourceNumber, k.sourceQuantity, k.moved,    k.cancelled,
          k.lines,     k.lineNumber,  k.lineQuantity, k.sourceCaption,  k.overText, k.repeatText};
}

double openSourceQuantity(const StockMovementKind& k, const QString& id2) {
  // Should several lines carry the same id2, the one with the lowest id decides.
  return queryValue(u"select %1 from [%2] where id2 = :id2 and g_sn <> :pd order by id limit 1"_s.arg(
                        openExpression(k, {}), plainName(k.sourceLines)),
                    {{u"id2"_s, id2}, {u"pd"_s, kPriceDifference}})
      .toDouble();
}

QString movementQuantityRefusal(const StockMovementKind& k, const QString& id2, double quantity) {
  // The margin absorbs floating-point error: 0.1 + 0.2 is slightly more than 0.3 and would
  // otherwise be refused against 0.3 open.
  if (quantity > openSourceQuantity(k, id2) + 1e-9) return k.beyondOpenText;
  if (isZeroQty(quantity)) return u"数量不能为0！"_s;
  return {};
}

QString overMovementMessage(const StockMovementKind& k, const QString& docNo, const QString& operatorName) {
  return posting::overMovementMessage(movementTables(k), docNo, operatorName);
}

int applyMovement(const StockMovementKind& k, const QString& docNo, const QString& warehouseSn, int sign) {
  return posting::applyMovement(movementTables(k), docNo, warehouseSn, sign);
}

int takeWholeSource(const StockMovementKind& k, EntryState& entry, const QString& sourceNo) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  entry.leaveTakenNumber();
  // The operator's earlier lines go first, so taking the same source twice does not double them.
  entry.discardLines();
  qdb::Query q(&F_DataModule->ADOConn);
  // The open expression serves as both value and filter, so a source line with 10 bought and 10
  // moved is left out instead of arriving with quantity 0.
  openQuery(q,
            u"select g_sn, %1, id2 from [%2] where [%3] = :r and g_sn <> :pd and %1 > 0 order by id"_s.arg(
                openExpression(k, {}), plainName(k.sourceLines), plainName(k.sourceNumber)),
            {{u"r"_s, sourceNo}, {u"pd"_s, kPriceDifference}});
  int written = 0;
  const QString today = qos::Clock::today().toString(u"yyyy-MM-dd"_s);
  // Fields 0 to 2 follow the order of the select. The id2 and source number stored with each line
  // lead back to the source line it draws on.
  for (; !q.eof(); q.next(), ++written)
    entry.appendLine({{u"g_sn"_s, q.field(0).value()},
                      {k.lineQuantity, q.field(1).value()},
                      {k.lineSourceNumber, sourceNo},
                      {u"id2"_s, q.field(2).value()},
                      {k.lineDate, today}});
  q.close();
  tx.commit();
  return written;
}

namespace {

// The source lines b with an open remainder on audited sources c of the warehouse :ck.
QString openLinesOfWarehouse(const StockMovementKind& k) {
  // The fragment ends inside its where clause: the caller must name the source lines b, bind :ck
  // and continue with "and". Status 1 marks an audited source.
  return u"join [%1] c on c.[%2] = b.[%2] where c.[%3] = 1 and c.[%4] = :ck and %5 > 0 "_s.arg(
      plainName(k.sourceHeader), plainName(k.sourceNumber), plainName(k.sourceStatus), plainName(k.sourceWarehouse),
      openExpression(k, u"b."_s));
}

}  // namespace

std::optional<OpenSourceLine> firstOpenSourceLine(const StockMovementKind& k, const QString& goodsSn,
                                                  const QString& warehouseSn) {
  qdb::Query q(&F_DataModule->ADOConn);
  // A null id2 comes back as "0", so the caller gets a text in either case.
  openQuery(q,
            u"select ifnull(b.id2, 0), b.[%1] from [%2] b "_s.arg(plainName(k.sourceNumber), plainName(k.sourceLines)) +
                openLinesOfWarehouse(k) + u"and b.g_sn = :g order by b.id limit 1"_s,
            {{u"g"_s, goodsSn}, {u"ck"_s, warehouseSn}});
  if (q.eof()) return std::nullopt;
  return OpenSourceLine{q.field(0).value().toString(), q.field(1).value().toString()};
}

QString goodsWithOpenLine(const StockMovementKind& k, const QString& barcode, const QString& warehouseSn) {
  // If several goods share the barcode, the one whose open source line has the lowest id is
  // returned.
  return queryValue(u"select g.g_sn from jxc_goods g join [%1] b on b.g_sn = g.g_sn "_s.arg(plainName(k.sourceLines)) +
                        openLinesOfWarehouse(k) + u"and g.g_sptm = :c and g.g_sn <> :pd order by b.id limit 1"_s,
                    {{u"c"_s, barcode}, {u"ck"_s, warehouseSn}, {u"pd"_s, kPriceDifference}});
}

QString cancelOpenRemainder(const StockMovementKind& k, const QString& sourceNo) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  const QVariantMap r{{u"r"_s, sourceNo}, {u"pd"_s, kPriceDifference}};
  CancelStep step{sourceNo, {}, {}};
  step.warehouseSn = queryValue(u"select [%1] from [%2] where [%3] = :r and [%4] = 1 limit 1"_s.arg(
                                    plainName(k.sourceWarehouse), plainName(k.sourceHeader), plainName(k.sourceNumber),
                                    plainName(k.sourceStatus)),
                                r);
  // The query above also requires status 1, so an unaudited or unknown source ends here, before
  // any write.
  if (step.warehouseSn.isEmpty()) return {};

  // Only what is open now is cancelled: a remainder cancelled before was booked then.
  QStringList columns;
  for (const QString& column : k.cancelColumns) columns << u"[%1]"_s.arg(plainName(column));
  const QString open = openExpression(k, {});
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(
      q,
      u"select id, id2, g_sn, a_name, %1%2 from [%3] where [%4] = :r and g_sn <> :pd and %1 > 0 order by id"_s.arg(
          open, columns.isEmpty() ? QString() : u", "_s + columns.join(u", "_s), plainName(k.sourceLines),
          plainName(k.sourceNumber)),
      r);
  for (; !q.eof(); q.next()) {
    CancelledLine line{q.field(0).value().toLongLong(),
                       q.field(1).value(),
                       q.field(2).value(),
                       q.field(3).value(),
                       q.field(4).value().toDouble(),
                       {}};
    // The fixed columns id, id2, g_sn, a_name and the open quantity fill fields 0 to 4, so
    // cancelColumns[i] is field 5 + i. Another fixed column in the select would shift this offset.
    for (int i = 0; i < k.cancelColumns.size(); ++i) line.values.insert(k.cancelColumns[i], q.field(5 + i).value());
    step.lines.append(line);
  }
  q.close();
  if (step.lines.isEmpty()) return {};

  // The remainder is added to what was cancelled earlier: with 10 bought, 6 moved and 1 cancelled,
  // the open 3 raise the cancelled quantity to 4 and leave 0 open.
  for (const CancelledLine& line : step.lines)
    execSql(u"update [%1] set [%2] = ifnull([%2], 0) + :q where id = :id"_s.arg(plainName(k.sourceLines),
                                                                                plainName(k.cancelled)),
            {{u"q"_s, line.quantity}, {u"id"_s, line.id}});
  // The writer runs after the source lines are updated and before the commit, so its document and
  // the cancelled quantities are saved together. A kind without a writer still cancels, but
  // returns an empty number.
  const QString written = k.writeCancelled ? k.writeCancelled(step) : QString();
  tx.commit();
  return written;
}

bool confirmAndCancel(const StockMovementKind& k, const QString& sourceNo) {
  if (!qui::question(k.cancelQuestion)) return false;
  // The returned number is not looked at: true means that the operator agreed, even if nothing was
  // open to cancel.
  cancelOpenRemainder(k, sourceNo);
  return true;
}

}  // namespace docs
