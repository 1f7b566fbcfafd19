/*
 * Saves repair orders and their parts while the order is still open. The writing routines check
 * the order inside their transaction, write, and commit last; a refusal is thrown before anything
 * is written. One field map feeds both the insert and the update of an order. Header and parts are
 * linked by the document number, not by an id, so a changed number has to be carried over to the
 * parts.
 */
#include "core/repairorders.h"

#include <QDate>
#include <QVariantMap>

#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/textsafety.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using namespace posting;
using namespace Qt::StringLiterals;

namespace {

const QString kRepairPrefix = u"WX"_s;

QString repairShaped(const QString& text) { return safeText(text.trimmed()); }

// The columns the entry writes, bound under their own names.
QVariantMap repairOrderFields(const RepairOrderInput& o) {
  // Each key is both the column name and the name of its bound value. An entry added here
  // therefore reaches addRepairOrder and modifyRepairOrder without further changes.
  return {{u"kh_sn"_s, o.customerSn},
          {u"wx_khmc"_s, repairShaped(o.customerName)},
          {u"wx_lxr"_s, repairShaped(o.contact)},
          {u"wx_tele"_s, repairShaped(o.phone)},
          {u"wx_address"_s, repairShaped(o.address)},
          {u"wx_spmc"_s, repairShaped(o.product)},
          {u"wx_ggxh"_s, repairShaped(o.model)},
          {u"wx_bxlx"_s, o.warrantyType.trimmed()},
          {u"wx_wxlx"_s, o.intakeMode.trimmed()},
          {u"wx_gdlx"_s, o.workOrderType.trimmed()},
          {u"wx_bxqx"_s, safeText(o.warrantyPeriod)},
          {u"wx_wxcs"_s, o.repairCount},
          {u"wx_gmrq"_s, o.purchaseDate},
          {u"wx_wxrq"_s, o.repairDate},
          {u"wx_cppz"_s, repairShaped(o.configuration)},
          {u"wx_sjfj"_s, repairShaped(o.accessories)},
          {u"wx_gzms"_s, repairShaped(o.fault)},
          {u"wx_wxqk"_s, repairShaped(o.result)},
          {u"wx_wxry"_s, repairShaped(o.repairer)},
          {u"wx_note"_s, repairShaped(o.note)},
          {u"wx_wxfy"_s, o.repairFee},
          {u"wx_sfje"_s, o.received},
          {u"u_sn"_s, o.clerkSn},
          {u"ck_sn"_s, o.warehouseSn},
          {u"wx_kmmc"_s, o.account}};
}

// Called before the transaction begins, so an incomplete entry costs no database work.
void refuseRepairOrder(const RepairOrderInput& o) {
  if (const QString refusal = repairOrderRefusal(o); !refusal.isEmpty()) throw PostingRefused(refusal);
}

// "2024-03-05" becomes "240305"; a text that is no date gives an empty result.
QString repairDayOf(const QString& date) { return QDate::fromString(date, u"yyyy-MM-dd"_s).toString(u"yyMMdd"_s); }

// ownId keeps an order from colliding with itself when it is saved again. A new order has no id
// yet and passes 0.
bool repairNumberHeld(const QString& number, qint64 ownId) {
  return value(u"select 1 from jxc_wxd where gl_djh = :n and id <> :id limit 1"_s, {{u"n"_s, number}, {u"id"_s, ownId}})
      .isValid();
}

// The number the order is saved under: the one it has while it is of its date's day and no
// other header holds it, else the next free number of the date.
QString freeRepairNumber(const QString& number, const QString& date, qint64 ownId) {
  // 13 characters are "WX", six for the day and five more, as in "WX24030500012".
  if (number.startsWith(kRepairPrefix + repairDayOf(date)) && number.size() == 13 && !repairNumberHeld(number, ownId))
    return number;
  return nextDocNoForDate(u"jxc_wxd"_s, u"gl_djh"_s, kRepairPrefix, date);
}

// The open order of the number (or of the id when it is not 0); refused when it was handed
// over or deleted meanwhile.
Row openRepairOrder(const QString& number, qint64 id = 0) {
  // A given id decides alone and the number is ignored; modifyRepairOrder relies on this and
  // passes an empty number.
  const Row r = id != 0
                    ? firstRow(u"select gl_djh, ifnull(wx_status, 0) from jxc_wxd where id = :id"_s, {{u"id"_s, id}})
                    : firstRow(
                          u"select gl_djh, ifnull(wx_status, 0) from jxc_wxd where gl_djh = :n "
                          "order by id limit 1"_s,
                          {{u"n"_s, number}});
  // A missing status counts as 0, thus as open.
  if (r.isEmpty() || posting::integer(r[1]) != 0)
    throw PostingRefused(u"维修单"_s + (r.isEmpty() ? number : text(r[0])) + u"已经取件或删除，不能修改！"_s);
  return r;
}

QString repairOrderOfLine(qint64 lineId) {
  // An invalid value means that no line has this id.
  const QVariant number = value(u"select gl_djh from jxc_wxsp where id = :id"_s, {{u"id"_s, lineId}});
  if (!number.isValid()) throw PostingRefused(u"该配件已经删除！"_s);
  return text(number);
}

// The parts fee is the sum of the lines; the old fee leaves the total and the received amount
// and the new one goes in.
void updateRepairPartsFee(const QString& number) {
  const QVariantMap n{{u"n"_s, number}};
  const double fee = num(value(u"select ifnull(sum(wx_zje), 0) from jxc_wxsp where gl_djh = :n"_s, n));
  // Works with the difference, so the rest of both amounts is kept. With parts 50, total 150 and
  // received 150, a new fee of 80 makes both 180. The wx_pjfy on the right-hand sides has to be
  // the fee before this update.
  run(u"update jxc_wxd set wx_pjfy = :fee, wx_hjfy = ifnull(wx_hjfy, 0) - ifnull(wx_pjfy, 0) + :fee, "
      "wx_sfje = ifnull(wx_sfje, 0) - ifnull(wx_pjfy, 0) + :fee where gl_djh = :n"_s,
      {{u"n"_s, number}, {u"fee"_s, fee}});
}

}  // namespace

// The first failing check gives the text, so the operator sees one problem at a time.
QString repairOrderRefusal(const RepairOrderInput& o) {
  if (o.product.trimmed().isEmpty()) return u"维修产品不能为空！"_s;
  if (o.customerName.trimmed().isEmpty()) return u"客户名称不能为空！"_s;
  if (o.clerkSn.isEmpty()) return u"请选择接件员！"_s;
  if (o.warehouseSn.isEmpty()) return u"请选择配件仓库！"_s;
  return {};
}

// Looks only at the day and the length. Whether another order holds the number is decided at
// saving, by freeRepairNumber.
QString repairNumberForDate(const QString& current, const QString& date) {
  if (current.startsWith(kRepairPrefix + repairDayOf(date)) && current.size() == 13) return current;
  return nextDocNoForDate(u"jxc_wxd"_s, u"gl_djh"_s, kRepairPrefix, date);
}

QString addRepairOrder(const QString& shownNumber, const RepairOrderInput& order) {
  refuseRepairOrder(order);
  qdb::Transaction tx(db());
  // Chosen in the same transaction as the insert; the number shown in the dialog is only a
  // proposal.
  const QString number = freeRepairNumber(shownNumber, order.repairDate, 0);
  QVariantMap p = repairOrderFields(order);
  p.insert(u"gl_djh"_s, number);
  // Set only here, so a later change by someone else leaves the first operator in place.
  p.insert(u"a_name"_s, curOperatorName);
  QStringList columns, values;
  // Names and placeholders are collected in one loop, which keeps the two lists in the same order.
  for (auto it = p.cbegin(); it != p.cend(); ++it) {
    columns << it.key();
    values << u":"_s + it.key();
  }
  // A new order has no parts, so its total starts as the repair fee, bound a second time through
  // :wx_wxfy.
  run(u"insert into jxc_wxd (%1, wx_pjfy, wx_hjfy, wx_zt, wx_qz, wx_status, wx_checker, wx_chkrq, wx_qjrq, gl_djh2, "
      "wx_jsfs, wx_bcxx) values (%2, 0, :wx_wxfy, '维修中', '未取走', 0, '', '', '', '', 1, '')"_s.arg(
          columns.join(u", "_s), values.join(u", "_s)),
      p);
  tx.commit();
  return number;
}

QString modifyRepairOrder(qint64 id, const RepairOrderInput& order) {
  refuseRepairOrder(order);
  qdb::Transaction tx(db());
  // The old number is needed below to find the parts, which still carry it.
  const QString old = text(openRepairOrder({}, id)[0]);
  const QString number = freeRepairNumber(old, order.repairDate, id);
  QVariantMap p = repairOrderFields(order);
  p.insert(u"gl_djh"_s, number);
  p.insert(u"id"_s, id);
  QStringList sets;
  // The id is bound for the where clause but must not become a column to set.
  for (auto it = p.cbegin(); it != p.cend(); ++it)
    if (it.key() != u"id"_s) sets << it.key() + u" = :"_s + it.key();
  run(u"update jxc_wxd set %1 where id = :id"_s.arg(sets.join(u", "_s)), p);
  // Has to come before the fee update, which sums the parts under the new number.
  if (number != old) run(u"update jxc_wxsp set gl_djh = :n where gl_djh = :old"_s, {{u"n"_s, number}, {u"old"_s, old}});
  // Total and parts fee are computed afresh: a repair fee of 100 and lines of 30 and 20 give 50
  // and 150. The received amount stays as entered.
  run(u"update jxc_wxd set wx_pjfy = (select ifnull(sum(wx_zje), 0) from jxc_wxsp where gl_djh = :n), "
      "wx_hjfy = :fee + (select ifnull(sum(wx_zje), 0) from jxc_wxsp where gl_djh = :n) where id = :id"_s,
      {{u"n"_s, number}, {u"fee"_s, order.repairFee}, {u"id"_s, id}});
  tx.commit();
  return number;
}

void deleteRepairOrder(const QString& number) {
  qdb::Transaction tx(db());
  // Called only for its refusal; the row it returns isn't needed.
  openRepairOrder(number);
  run(u"delete from jxc_wxsp where gl_djh = :n"_s, {{u"n"_s, number}});
  run(u"delete from jxc_wxd where gl_djh = :n"_s, {{u"n"_s, number}});
  tx.commit();
}

void setRepairState(const QString& number, const QString& repairState, const QString& pickupState) {
  qdb::Transaction tx(db());
  openRepairOrder(number);
  run(u"update jxc_wxd set wx_zt = :zt, wx_qz = :qz where gl_djh = :n"_s,
      {{u"n"_s, number}, {u"zt"_s, repairState.trimmed()}, {u"qz"_s, pickupState.trimmed()}});
  tx.commit();
}

void addStagedRepairParts(const QString& number) {
  qdb::Transaction tx(db());
  openRepairOrder(number);
  // Only the current operator's staged rows are taken, so those of others stay where they are.
  run(u"insert into jxc_wxsp (gl_djh, wx_dj, wx_sl, wx_zje, g_sn, a_name, wx_dzl, wx_zhje, g_xlh) "
      "select :n, ts_dj, ts_sl, ts_zje, g_sn, a_name, ts_dzl, ts_cbj, g_xlh from jxc_tempspxf "
      "where a_name = :op order by id"_s,
      {{u"n"_s, number}, {u"op"_s, curOperatorName}});
  // Shares the transaction with the copy above, so the rows can't end up both staged and on the
  // order.
  run(u"delete from jxc_tempspxf where a_name = :op"_s, {{u"op"_s, curOperatorName}});
  updateRepairPartsFee(number);
  tx.commit();
}

void modifyRepairPart(qint64 lineId, double price, double rate, double quantity, double total) {
  qdb::Transaction tx(db());
  const QString number = repairOrderOfLine(lineId);
  openRepairOrder(number);
  // The total is stored as passed in, not recalculated from price, rate and quantity, and the
  // parts fee sums these totals.
  run(u"update jxc_wxsp set wx_dj = :dj, wx_dzl = :dzl, wx_sl = :sl, wx_zje = :zje where id = :id"_s,
      {{u"dj"_s, price}, {u"dzl"_s, rate}, {u"sl"_s, quantity}, {u"zje"_s, total}, {u"id"_s, lineId}});
  updateRepairPartsFee(number);
  tx.commit();
}

void deleteRepairPart(qint64 lineId) {
  qdb::Transaction tx(db());
  // Must be read before the delete, because the line is the only way from its id to the order.
  const QString number = repairOrderOfLine(lineId);
  openRepairOrder(number);
  run(u"delete from jxc_wxsp where id = :id"_s, {{u"id"_s, lineId}});
  updateRepairPartsFee(number);
  tx.commit();
}
