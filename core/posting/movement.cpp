#include "core/posting/movement.h"

#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "core/sqlnames.h"

using namespace Qt::StringLiterals;

namespace posting {

QString overMovementMessage(const MovementTables& t, const QString& docNo, const QString& operatorName) {
  const QString scope = operatorName.isEmpty() ? QString() : u" and r.a_name = :op"_s;
  const Row first = firstRow(
      u"select j.[%1], r.g_sn from [%2] r join [%3] j on j.id2 = r.id2 and j.g_sn = r.g_sn "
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
  for (const Row& line : lines) {
    const QString goods = text(line[0]);
    const double quantity = num(line[2]);
    const double stock = sign * t.direction * quantity;
    moveStock(warehouseSn, goods, stock, 0, 0, 0);
    run(u"update jxc_goods set g_kc = ifnull(g_kc, 0) + :q where g_sn = :g"_s, {{u"q"_s, stock}, {u"g"_s, goods}});
    const QVariantMap p{{u"q"_s, sign * quantity}, {u"id2"_s, line[1]}, {u"g"_s, goods}};
    run(u"update [%1] set [%2] = ifnull([%2], 0) + :q where id2 = :id2 and g_sn = :g"_s.arg(sourceLines, moved), p);
    if (sign < 0)
      run(u"update [%1] set [%2] = 0 where id2 = :id2 and g_sn = :g and [%2] < 0"_s.arg(sourceLines, moved), p);
  }
  return lines.size();
}

}  // namespace posting
