/*
 * Keeps each operator's picked goods as rows of jxc_tempspxf and turns them into document lines.
 * Rows are written and read under curOperatorName, so operators do not meet each other's staging.
 * A default line is built from the goods' prices and staged; confirmStaged later reads the rows by
 * id, maps their columns to the kind's line table and writes them through the entry or straight
 * under the pending number. AddAction holds the answers given during one adding action.
 */
#include "documents/staging.h"

#include "core/amounts.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "documents/entrystate.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace docs {

// One object serves the whole program and keeps its values until they are overwritten, so a field
// left unset by the next opening form still holds the previous picker's value.
PickTarget& currentPickTarget() {
  static PickTarget target;
  return target;
}

QString PickTarget::documentDate() const { return entry ? entry->date() : pendingDate; }

void clearStaging() { clearTempLines(); }

int stagedCount() {
  return queryValue(u"select count(*) from jxc_tempspxf where a_name = :op"_s, {{u"op"_s, curOperatorName}}).toInt();
}

namespace {

QString targetNumber(const PickTarget& target) { return target.entry ? target.entry->number() : target.pendingNumber; }

}  // namespace

// The staging is searched for this operator only, but the document is searched by number alone, so
// a line another operator put there counts as well.
bool alreadyAdded(const PickerKind& kind, const PickTarget& target, const QString& goodsSn) {
  const QVariantMap p{{u"g"_s, goodsSn}, {u"op"_s, curOperatorName}, {u"no"_s, targetNumber(target)}};
  if (!queryValue(u"select 1 from jxc_tempspxf where g_sn = :g and a_name = :op limit 1"_s, p).isEmpty()) return true;
  return !queryValue(u"select 1 from [%1] where g_sn = :g and [%2] = :no limit 1"_s.arg(plainName(kind.lineTable),
                                                                                        plainName(kind.numberColumn)),
                     p)
              .isEmpty();
}

double proposedPurchasePrice(const QString& goodsSn) {
  // "1" takes g_scjj, "2" takes g_jj and every other setting falls back to g_pjjj. The name
  // becomes part of the SQL text, so it has to stay one of these fixed columns.
  const QString column = csCgdj == u"1" ? u"g_scjj"_s : csCgdj == u"2" ? u"g_jj"_s : u"g_pjjj"_s;
  return roundMoney(
      queryValue(u"select ifnull(%1, 0) from jxc_goods where g_sn = :g"_s.arg(column), {{u"g"_s, goodsSn}}).toDouble());
}

double proposedSalePrice(const QString& goodsSn) {
  return roundMoney(
      queryValue(u"select ifnull(g_sj, 0) from jxc_goods where g_sn = :g"_s, {{u"g"_s, goodsSn}}).toDouble());
}

QVariantMap purchaseDefaultLine(const QString& goodsSn, double quantity) {
  const double price = proposedPurchasePrice(goodsSn);
  // The total uses the already rounded price: 2.50 for 4 pieces gives 10, stored as both ts_je and
  // ts_zje because the tax is 0 and the discount factor 1.
  double total = price * quantity;
  total = roundTotal(total);
  return {{u"g_sn"_s, goodsSn}, {u"ts_dj"_s, price}, {u"ts_sl"_s, quantity}, {u"ts_je"_s, total}, {u"ts_zje"_s, total},
          {u"ts_dzl"_s, 1},     {u"ts_tax"_s, 0},    {u"ts_taxdj"_s, price}, {u"ts_taxje"_s, 0}};
}

QVariantMap saleDefaultLine(const QString& goodsSn, double quantity) {
  const double price = proposedSalePrice(goodsSn);
  // The cost is taken as stored, without the rounding the sale price gets: 1.234 for 10 pieces
  // gives a ts_zcb of 12.34.
  const double cost =
      queryValue(u"select ifnull(g_pjjj, 0) from jxc_goods where g_sn = :g"_s, {{u"g"_s, goodsSn}}).toDouble();
  double total = price * quantity;
  total = roundTotal(total);
  return {{u"g_sn"_s, goodsSn}, {u"ts_dj"_s, price},  {u"ts_sl"_s, quantity}, {u"ts_je"_s, total},
          {u"ts_zje"_s, total}, {u"ts_dzl"_s, 1},     {u"ts_tax"_s, 0},       {u"ts_taxdj"_s, price},
          {u"ts_taxje"_s, 0},   {u"ts_lsj"_s, price}, {u"ts_cbj"_s, cost},    {u"ts_zcb"_s, cost * quantity},
          {u"ts_zhdj"_s, price}};
}

void stageDefaultLine(const PickerKind& kind, const QString& goodsSn, double quantity) {
  QVariantMap row = kind.defaultLine(goodsSn, quantity);
  // The kind's default line carries no operator; without a_name the row would not be found by the
  // count, the repeat check or the confirmation.
  row.insert(u"a_name"_s, curOperatorName);
  insertRow(u"jxc_tempspxf"_s, row);
}

QString confirmStaged(const PickerKind& kind, PickTarget& target) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  const QVariantMap op{{u"op"_s, curOperatorName}};
  if (kind.dropGoodsless) execSql(u"delete from jxc_tempspxf where a_name = :op and ifnull(g_sn, '') = ''"_s, op);
  // Has to come before the number is read: the entry may give up a number held by others, and the
  // lines must go under the one it has afterwards.
  if (target.entry) target.entry->leaveTakenNumber();
  const QString number = targetNumber(target);
  // Decides between the staged quantity and 0 for the received column. With UnlessWarehousing and
  // 5 pieces staged, csSprk on writes 0 and csSprk off writes 5.
  bool quantityMoves = true;
  switch (kind.received) {
    case ReceivedRule::UnlessWarehousing:
      quantityMoves = !strToBool(csSprk);
      break;
    case ReceivedRule::UnlessIssuing:
      quantityMoves = !strToBool(csSpck);
      break;
    case ReceivedRule::None:
    case ReceivedRule::Staged:
      break;
  }
  const StagedLineColumns& c = kind.columns;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select g_sn, ts_dj, ts_sl, ts_je, ts_tax, ts_taxdj, ts_taxje, ts_zje, ts_dzl, ts_note, ts_lsj, ts_cbj, "
            "ts_zcb, ts_zhdj, t_zp, hy_sn, t_jhrq, ghs_sn from jxc_tempspxf where a_name = :op order by id"_s,
            op);
  // All rows are gathered and the query closed before anything is written, so the checks and
  // inserts below do not run against an open cursor on the staging.
  QList<QVariantMap> lines;
  for (; !q.eof(); q.next()) {
    QVariantMap line{{u"g_sn"_s, q.field(u"g_sn"_s).value()}};
    const auto put = [&](const QString& column, const char* staged) {
      // An empty column name means that the kind's line table has no place for the value, which is
      // then dropped.
      if (!column.isEmpty()) line.insert(column, q.field(QString::fromLatin1(staged)).value());
    };
    put(c.price, "ts_dj");
    put(c.quantity, "ts_sl");
    put(c.amount, "ts_je");
    put(c.taxRate, "ts_tax");
    put(c.taxPrice, "ts_taxdj");
    put(c.taxAmount, "ts_taxje");
    put(c.total, "ts_zje");
    put(c.discount, "ts_dzl");
    put(c.salePrice, "ts_lsj");
    put(c.cost, "ts_cbj");
    put(c.totalCost, "ts_zcb");
    put(c.discountedPrice, "ts_zhdj");
    put(c.gift, "t_zp");
    put(c.member, "hy_sn");
    put(c.deliveryDate, "t_jhrq");
    put(c.warehouse, "ghs_sn");
    // The note is cut to noteLimit characters, unlike the other values, which are copied
    // unchanged.
    if (!c.note.isEmpty()) line.insert(c.note, q.field(u"ts_note"_s).value().toString().left(c.noteLimit));
    if (!c.received.isEmpty() && kind.received != ReceivedRule::None) {
      line.insert(c.received, quantityMoves ? q.field(u"ts_sl"_s).value() : QVariant(0));
    }
    lines << line;
  }
  q.close();
  for (QVariantMap& line : lines) {
    // With an entry only this operator's lines under the number count; for a pending document a
    // line of any operator does. Goods already held are skipped without a message, and their
    // staged row is still cleared at the end.
    if (kind.onePerGoods && !queryValue(u"select 1 from [%1] where [%2] = :no and g_sn = :g%3 limit 1"_s.arg(
                                            plainName(kind.lineTable), plainName(kind.numberColumn),
                                            target.entry ? u" and a_name = :op"_s : QString()),
                                        {{u"no"_s, target.entry ? target.entry->number() : number},
                                         {u"g"_s, line.value(u"g_sn"_s)},
                                         {u"op"_s, curOperatorName}})
                                 .isEmpty())
      continue;
    // The entry gets the line without number and operator; for a pending document both are added
    // here before the direct insert.
    if (target.entry) {
      target.entry->appendLine(line);
    } else {
      line.insert(kind.numberColumn, number);
      line.insert(u"a_name"_s, curOperatorName);
      insertRow(kind.lineTable, line);
    }
  }
  // Runs after the last insert, so the amounts are worked out from the complete set of lines.
  if (!target.entry && target.recompute) target.recompute(number);
  // Cleared before the commit, so the new lines and the emptied staging take effect together and
  // the same rows cannot be confirmed twice.
  clearTempLines();
  tx.commit();
  return number;
}

bool AddAction::admitRepeat(const PickerKind& kind) {
  if (kind.onePerGoods) {
    if (!repeat_) qui::info(u"该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"_s);
    repeat_ = false;
  }
  // This tests whether an answer exists, not whether it was yes. A stored false therefore skips
  // the question, which is also how the refusal above gets past this line.
  if (!repeat_) repeat_ = qui::question(u"该商品已添加，需要重复添加吗？"_s);
  return *repeat_;
}

bool AddAction::admitShortage(const PickerTexts& texts) {
  // The first short goods settles the matter for the whole action: with three short goods the
  // operator sees one prompt, and the other two get the same answer.
  if (!shortage_) {
    if (!strToBool(csKc)) {
      qui::info(texts.shortageRefusal);
      shortage_ = false;
    } else {
      shortage_ = qui::question(texts.shortageQuestion);
    }
  }
  return *shortage_;
}

}  // namespace docs
