/*
 * Turns the column-to-value map of a waybill into a jxc_kdd row and back. Both writes shape their
 * values in storedValues, build the SQL from the keys of that map and commit in a transaction of
 * their own. They check nothing themselves, so a caller asks saveRefusal first. Whole-row reads go
 * through firstRowOf, where an empty map means that no row was found.
 */
#include "sales/kdddyrecord.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/textsafety.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace kdddy {

namespace {

struct Required {
  QString column;
  QString refusal;
};

// The order of the list decides which refusal is shown when several fields are empty.
const QList<Required>& requiredFields() {
  static const QList<Required> fields{
      {u"kd_jjr"_s, u"寄件人必须填写！"_s},
      {u"kd_address"_s, u"寄件地址必须填写！"_s},
      {u"kd_tele"_s, u"寄件人联系电话必须填写！"_s},
      {u"kd_sjr"_s, u"收件人必须填写！"_s},
      {u"kd_address2"_s, u"收件人联系地址必须填写！"_s},
      {u"kd_tele2"_s, u"收件人联系电话必须填写！"_s},
  };
  return fields;
}

// The values as stored: texts trimmed, shaped as names are and cut to their columns; the date
// as "yyyy-MM-dd" text; weight and freight as numbers.
QVariantMap storedValues(const QVariantMap& waybill) {
  QVariantMap values;
  // The cut comes last, so the length limit holds for the text as it is finally shaped.
  for (const TextColumn& c : textColumns())
    values.insert(c.name, safeName(waybill.value(c.name).toString().trimmed()).left(c.length));
  values.insert(u"kg_sn"_s, waybill.value(u"kg_sn"_s).toString());
  values.insert(u"kd_rq"_s, waybill.value(u"kd_rq"_s).toString());
  values.insert(u"kd_zl"_s, waybill.value(u"kd_zl"_s).toDouble());
  values.insert(u"kd_je"_s, waybill.value(u"kd_je"_s).toDouble());
  values.insert(u"a_name"_s, curOperatorName);
  return values;
}

QVariantMap firstRowOf(const QString& sql, const QVariantMap& params) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, sql, params);
  QVariantMap row;
  if (q.isEmpty()) return row;
  for (int c = 0; c < q.columnCount(); ++c) row.insert(q.columnNames().at(c), q.value(0, c));
  return row;
}

}  // namespace

const QList<TextColumn>& textColumns() {
  static const QList<TextColumn> columns{
      {u"kd_dh"_s, 32},       {u"kd_jjr"_s, 32},     {u"kd_src"_s, 32},    {u"kd_dwmc"_s, 64},
      {u"kd_address"_s, 200}, {u"kd_tele"_s, 32},    {u"kd_mobile"_s, 32}, {u"kd_zip"_s, 6},
      {u"kd_sjr"_s, 32},      {u"kd_dest"_s, 32},    {u"kd_dwmc2"_s, 64},  {u"kd_address2"_s, 200},
      {u"kd_tele2"_s, 32},    {u"kd_mobile2"_s, 32}, {u"kd_zip2"_s, 6},    {u"kd_note"_s, 200},
  };
  return columns;
}

QString requiredFieldRefusal(const QVariantMap& waybill) {
  for (const Required& r : requiredFields())
    if (waybill.value(r.column).toString().trimmed().isEmpty()) return r.refusal;
  return {};
}

QString saveRefusal(const QVariantMap& waybill) {
  if (QString refusal = requiredFieldRefusal(waybill); !refusal.isEmpty()) return refusal;
  const QString company = waybill.value(u"kg_sn"_s).toString();
  if (company.isEmpty() || company == u"-1"_s) return u"请选择快递公司！"_s;
  return {};
}

// The sale number is added here and not in storedValues, which is why an update leaves the row's
// sale alone.
qint64 insertWaybill(const QVariantMap& waybill, const QString& saleNo) {
  QVariantMap values = storedValues(waybill);
  values.insert(u"gl_djh"_s, saleNo);
  const QStringList columns = values.keys();
  QStringList params;
  // Each placeholder is its column's name, so kd_dh binds to :kd_dh and the two lists cannot fall
  // out of step.
  for (const QString& c : columns) params << u":"_s + c;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"insert into jxc_kdd (%1) values (%2)"_s.arg(columns.join(u", "_s), params.join(u", "_s)), values);
  const qint64 id = F_DataModule->ADOConn.lastInsertId();
  transaction.commit();
  return id;
}

void updateWaybill(qint64 id, const QVariantMap& waybill) {
  QVariantMap values = storedValues(waybill);
  QStringList sets;
  // The list is built before "id" joins the values; otherwise the statement would also set the id.
  // Both %1 take the name, giving "kd_dh = :kd_dh".
  for (const QString& c : values.keys()) sets << u"%1 = :%1"_s.arg(c);
  values.insert(u"id"_s, id);
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"update jxc_kdd set %1 where id = :id"_s.arg(sets.join(u", "_s)), values);
  transaction.commit();
}

QVariantMap readWaybill(qint64 id) { return firstRowOf(u"select * from jxc_kdd where id = :id"_s, {{u"id"_s, id}}); }

std::optional<qint64> waybillOfSale(const QString& saleNo) {
  // Free waybills are stored with an empty sale number, so an empty key must not reach the query,
  // where it could match one of them.
  if (saleNo.isEmpty()) return std::nullopt;
  const QString id = queryValue(u"select id from jxc_kdd where gl_djh = :n order by id limit 1"_s, {{u"n"_s, saleNo}});
  if (id.isEmpty()) return std::nullopt;
  return id.toLongLong();
}

// The postcode is set to empty rather than left out, so that applying the map clears the postcode
// of an earlier receiver.
QVariantMap customerAsReceiver(const QVariantMap& customer) {
  return {{u"kd_sjr"_s, customer.value(u"kh_lxr"_s)},
          {u"kd_dest"_s, customer.value(u"z_name"_s)},
          {u"kd_dwmc2"_s, customer.value(u"kh_name"_s)},
          {u"kd_address2"_s, customer.value(u"kh_address"_s)},
          {u"kd_tele2"_s, customer.value(u"kh_tele"_s)},
          {u"kd_mobile2"_s, customer.value(u"kh_tele"_s)},
          {u"kd_zip2"_s, QString()}};
}

QVariantMap saleReceiver(const QString& saleNo) {
  if (saleNo.isEmpty()) return {};
  // The left join keeps a sale whose customer is not found: the freight is still proposed, with
  // the receiver's fields blank.
  const QVariantMap sale = firstRowOf(
      u"select s.ls_yf, k.kh_lxr, k.z_name, k.kh_name, k.kh_address, k.kh_tele from jxc_lsxsd s "
      "left join jxc_khxx k on k.kh_sn = s.kh_sn where s.gl_djh = :n limit 1"_s,
      {{u"n"_s, saleNo}});
  if (sale.isEmpty()) return {};
  QVariantMap receiver = customerAsReceiver(sale);
  receiver.insert(u"kd_je"_s, sale.value(u"ls_yf"_s).toDouble());
  return receiver;
}

}  // namespace kdddy
