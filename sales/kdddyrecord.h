#pragma once
// One courier waybill (jxc_kdd) as the waybill dialog enters it: its columns, the checks a
// save makes, the insert and the update (each in one transaction), the row by id, the waybill
// a sale already has and the receiver a sale proposes. A waybill travels as a map of column
// to value; the dialog's controls carry the column names.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace kdddy {

// A text column of jxc_kdd and the most characters it keeps.
struct TextColumn {
  QString name;
  int length;
};
// The text columns the dialog enters, sender's before receiver's, the note last.
const QList<TextColumn>& textColumns();

// The first required field left empty (trimmed), else empty: the sender, the sender's address
// and telephone, the receiver, the receiver's address and telephone.
QString requiredFieldRefusal(const QVariantMap& waybill);
// The first reason the waybill cannot be saved, else empty: a required field, then the
// company ("kg_sn" empty or the "-1" of the item that adds a company).
QString saveRefusal(const QVariantMap& waybill);

// Appends the waybill, of the sale saleNo (empty for a free waybill), under the current
// operator; the new row's id.
qint64 insertWaybill(const QVariantMap& waybill, const QString& saleNo);
// Changes every column of the row but its sale and stamps the current operator.
void updateWaybill(qint64 id, const QVariantMap& waybill);
// The row's columns; empty when there is none.
QVariantMap readWaybill(qint64 id);
// The first waybill made for the sale.
std::optional<qint64> waybillOfSale(const QString& saleNo);
// A customer (kh_lxr, z_name, kh_name, kh_address, kh_tele) as the receiver: contact, region,
// name, address, the telephone as telephone and mobile, no postcode.
QVariantMap customerAsReceiver(const QVariantMap& customer);
// What a sale proposes for its waybill: its freight and its customer as the receiver; empty
// when there is no such sale.
QVariantMap saleReceiver(const QString& saleNo);

}  // namespace kdddy
