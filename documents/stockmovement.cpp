#include "documents/stockmovement.h"

#include <QList>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/postingsteps.h"
#include "core/sqlnames.h"
#include "documents/entrystate.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

const QString kPriceDifference = u"00000000"_s;

// ifnull(jh_sl, 0) - ifnull(jh_rksl, 0) - ifnull(jh_qxsl, 0) over the source line alias.
QString openExpression(const StockMovementKind& k, const QString& alias) {
  return u"ifnull(%1[%2], 0) - ifnull(%1[%3], 0) - ifnull(%1[%4], 0)"_s.arg(alias, plainName(k.sourceQuantity),
                                                                            plainName(k.moved), plainName(k.cancelled));
}

struct MovedLine {
  QString goods;
  QString id2;
  double quantity = 0;
};

QList<MovedLine> movedLines(const StockMovementKind& k, const QString& docNo) {
  QList<MovedLine> lines;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select r.g_sn, r.id2, r.[%1] from [%2] r join [%3] j on j.id2 = r.id2 and j.g_sn = r.g_sn "
            "where r.[%4] = :n and r.g_sn <> :pd order by r.id"_s.arg(
                plainName(k.lineQuantity), plainName(k.lines), plainName(k.sourceLines), plainName(k.lineNumber)),
            {{u"n"_s, docNo}, {u"pd"_s, kPriceDifference}});
  for (; !q.eof(); q.next())
    lines.append({q.field(0).value().toString(), q.field(1).value().toString(), q.field(2).value().toDouble()});
  return lines;
}

}  // namespace

double openSourceQuantity(const StockMovementKind& k, const QString& id2) {
  return queryValue(u"select %1 from [%2] where id2 = :id2 and g_sn <> :pd order by id limit 1"_s.arg(
                        openExpression(k, {}), plainName(k.sourceLines)),
                    {{u"id2"_s, id2}, {u"pd"_s, kPriceDifference}})
      .toDouble();
}

QString movementQuantityRefusal(const StockMovementKind& k, const QString& id2, double quantity) {
  if (quantity > openSourceQuantity(k, id2) + 1e-9) return k.beyondOpenText;
  if (quantity == 0) return u"数量不能为0！"_s;
  return {};
}

QString overMovementMessage(const StockMovementKind& k, const QString& docNo, const QString& operatorName) {
  // Lines of one source line are summed: two lines of the document may take from it.
  const QString scope = operatorName.isEmpty() ? QString() : u" and r.a_name = :op"_s;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select j.[%1], r.g_sn from [%2] r join [%3] j on j.id2 = r.id2 and j.g_sn = r.g_sn "
            "where r.[%4] = :n and r.g_sn <> :pd%5 group by r.id2, r.g_sn "
            "having max(ifnull(j.[%6], 0)) < max(ifnull(j.[%7], 0) + ifnull(j.[%8], 0)) + sum(r.[%9]) - 1e-9 "
            "order by min(r.id) limit 1"_s.arg(plainName(k.sourceNumber), plainName(k.lines), plainName(k.sourceLines),
                                               plainName(k.lineNumber), scope, plainName(k.sourceQuantity),
                                               plainName(k.moved), plainName(k.cancelled), plainName(k.lineQuantity)),
            {{u"n"_s, docNo}, {u"pd"_s, kPriceDifference}, {u"op"_s, operatorName}});
  if (q.eof()) return {};
  return k.sourceCaption + u"【"_s + q.field(0).value().toString() + u"】的商品【"_s + q.field(1).value().toString() +
         u"】"_s + u"\r\n\r\n"_s + k.overText + u"\r\n\r\n"_s + k.repeatText;
}

int applyMovement(const StockMovementKind& k, const QString& docNo, const QString& warehouseSn, int sign) {
  const QList<MovedLine> lines = movedLines(k, docNo);
  const QString moved = plainName(k.moved);
  for (const MovedLine& line : lines) {
    const double stock = sign * k.direction * line.quantity;
    posting::moveStock(warehouseSn, line.goods, stock, 0, 0, 0);
    execSql(u"update jxc_goods set g_kc = ifnull(g_kc, 0) + :q where g_sn = :g"_s,
            {{u"q"_s, stock}, {u"g"_s, line.goods}});
    const QVariantMap p{{u"q"_s, sign * line.quantity}, {u"id2"_s, line.id2}, {u"g"_s, line.goods}};
    execSql(u"update [%1] set [%2] = ifnull([%2], 0) + :q where id2 = :id2 and g_sn = :g"_s.arg(
                plainName(k.sourceLines), moved),
            p);
    if (sign < 0)
      execSql(u"update [%1] set [%2] = 0 where id2 = :id2 and g_sn = :g and [%2] < 0"_s.arg(plainName(k.sourceLines),
                                                                                            moved),
              p);
  }
  return lines.size();
}

int takeWholeSource(const StockMovementKind& k, EntryState& entry, const QString& sourceNo) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  entry.leaveTakenNumber();
  entry.discardLines();
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select g_sn, %1, id2 from [%2] where [%3] = :r and g_sn <> :pd and %1 > 0 order by id"_s.arg(
                openExpression(k, {}), plainName(k.sourceLines), plainName(k.sourceNumber)),
            {{u"r"_s, sourceNo}, {u"pd"_s, kPriceDifference}});
  int written = 0;
  const QString today = qos::Clock::today().toString(u"yyyy-MM-dd"_s);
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
  return u"join [%1] c on c.[%2] = b.[%2] where c.[%3] = 1 and c.[%4] = :ck and %5 > 0 "_s.arg(
      plainName(k.sourceHeader), plainName(k.sourceNumber), plainName(k.sourceStatus), plainName(k.sourceWarehouse),
      openExpression(k, u"b."_s));
}

}  // namespace

std::optional<OpenSourceLine> firstOpenSourceLine(const StockMovementKind& k, const QString& goodsSn,
                                                  const QString& warehouseSn) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select ifnull(b.id2, 0), b.[%1] from [%2] b "_s.arg(plainName(k.sourceNumber), plainName(k.sourceLines)) +
                openLinesOfWarehouse(k) + u"and b.g_sn = :g order by b.id limit 1"_s,
            {{u"g"_s, goodsSn}, {u"ck"_s, warehouseSn}});
  if (q.eof()) return std::nullopt;
  return OpenSourceLine{q.field(0).value().toString(), q.field(1).value().toString()};
}

QString goodsWithOpenLine(const StockMovementKind& k, const QString& barcode, const QString& warehouseSn) {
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
    for (int i = 0; i < k.cancelColumns.size(); ++i) line.values.insert(k.cancelColumns[i], q.field(5 + i).value());
    step.lines.append(line);
  }
  q.close();
  if (step.lines.isEmpty()) return {};

  for (const CancelledLine& line : step.lines)
    execSql(u"update [%1] set [%2] = ifnull([%2], 0) + :q where id = :id"_s.arg(plainName(k.sourceLines),
                                                                                plainName(k.cancelled)),
            {{u"q"_s, line.quantity}, {u"id"_s, line.id}});
  const QString written = k.writeCancelled ? k.writeCancelled(step) : QString();
  tx.commit();
  return written;
}

bool confirmAndCancel(const StockMovementKind& k, const QString& sourceNo) {
  if (!qui::question(k.cancelQuestion)) return false;
  cancelOpenRemainder(k, sourceNo);
  return true;
}

}  // namespace docs
