/*
 * Fills combo boxes in two stages: a select is built from checked names and read completely into a
 * list of rows, and the box is then cleared and filled from that list. Because the query comes
 * first, a statement that throws leaves the box with its old items. Plain fillers keep only the
 * text, while keyed ones attach the row's key, which getComboSn later reads back. The operator and
 * staff fillers also depend on the current role, the operator's number and the system switches at
 * the moment of the call, so they must be run again when those change.
 */
#include "coreui/combofill.h"

#include <QComboBox>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/warehousescope.h"
#include "platform/ui/combokey.h"

namespace {

struct Row {
  QString name;
  QString key;
};

// A condition of spaces alone counts as none. Anything else enters the statement unchecked, so
// values belong in the parameters, not in this text.
QString whereClause(const QString& condition) {
  return condition.trimmed().isEmpty() ? QString() : QStringLiteral(" where ") + condition;
}

// The rows of a statement's first one or two columns, read through QuerySelect.
QList<Row> readRows(const QString& sql, const QVariantMap& params, bool keyed) {
  // The query object is shared through the data module, so the rows are copied out and it is
  // closed before any combo box is touched; slots reacting to the box may then run selects of
  // their own.
  openSelect(sql, params);
  qdb::Query& q = F_DataModule->QuerySelect;
  QList<Row> rows;
  for (q.first(); !q.eof(); q.next()) rows.append({q.field(0).asText(), keyed ? q.field(1).asText() : QString()});
  q.close();
  return rows;
}

QList<Row> fieldValues(const QString& table, const QString& field, const QString& condition, const QString& order,
                       const QVariantMap& params) {
  // All the pieces go into a single arg call, which substitutes them at once. With chained calls,
  // a "%1" inside a condition, as in a like pattern, would be taken for a placeholder.
  return readRows(QStringLiteral("select [%1] from [%2]%3 order by %4")
                      .arg(plainName(field), plainName(table), whereClause(condition), orderColumns(order)),
                  params, false);
}

QList<Row> keyedRows(const QString& table, const QString& nameField, const QString& keyField, const QString& order,
                     const QString& condition, const QVariantMap& params) {
  return readRows(QStringLiteral("select [%1], [%2] from [%3]%4 order by %5")
                      .arg(plainName(nameField), plainName(keyField), plainName(table), whereClause(condition),
                           orderColumns(order)),
                  params, true);
}

void addKeyed(QComboBox* combo, const QList<Row>& rows) {
  for (const Row& row : rows) qui::addKeyedItem(combo, row.name, row.key);
}

// The all-rows item carries its key like an ordinary row, so code reading the selection has to
// test for that key before using it as a row's number.
void addAllItem(QComboBox* combo, const QString& caption) { qui::addKeyedItem(combo, caption, qui::kAllKey); }

}  // namespace

void fillComboField(QComboBox* combo, const QString& table, const QString& field, const QString& condition,
                    const QString& order, const QVariantMap& params) {
  const QList<Row> rows = fieldValues(table, field, condition, order, params);
  combo->clear();
  for (const Row& row : rows) combo->addItem(row.name.trimmed());
}

void fillComboValues(QComboBox* combo, const QString& table, const QString& field, const QString& order,
                     const QString& addBlank, const QString& firstItem) {
  const QList<Row> rows = fieldValues(table, field, {}, order, {});
  combo->clear();
  if (addBlank == u"1") combo->addItem(QString());
  if (!firstItem.isEmpty()) combo->addItem(firstItem);
  for (const Row& row : rows) combo->addItem(row.name);
}

void fillCxComboValues(QComboBox* combo, const QString& table, const QString& field, const QString& order,
                       const QString& addBlank, const QString& firstItem) {
  const QList<Row> rows = fieldValues(table, field, {}, order, {});
  combo->clear();
  if (!firstItem.isEmpty()) combo->addItem(firstItem);
  if (addBlank == u"1") combo->addItem(QString());
  for (const Row& row : rows) combo->addItem(row.name);
}

void fillComboKeyed(QComboBox* combo, const QString& table, const QString& nameField, const QString& keyField,
                    const QString& order, const QString& allCaption) {
  fillComboKeyedWhere(combo, table, nameField, keyField, order, {}, allCaption);
}

void fillComboKeyedWhere(QComboBox* combo, const QString& table, const QString& nameField, const QString& keyField,
                         const QString& order, const QString& condition, const QString& allCaption,
                         const QVariantMap& params) {
  const QList<Row> rows = keyedRows(table, nameField, keyField, order, condition, params);
  combo->clear();
  // Qt makes the first item added to an empty box without placeholder text the current one, so
  // adding the caption before the rows also makes it the default choice.
  if (!allCaption.isEmpty()) addAllItem(combo, allCaption);
  addKeyed(combo, rows);
}

void fillComboKeyedWhereAllLast(QComboBox* combo, const QString& table, const QString& nameField,
                                const QString& keyField, const QString& order, const QString& condition,
                                const QString& allCaption, const QVariantMap& params) {
  const QList<Row> rows = keyedRows(table, nameField, keyField, order, condition, params);
  combo->clear();
  addKeyed(combo, rows);
  // With three rows the caption lands at index 3, and the first row stays the default choice. A
  // blank condition suppresses the caption even when one is passed.
  if (!condition.trimmed().isEmpty() && !allCaption.isEmpty()) addAllItem(combo, allCaption);
}

void fillPlainComboKeyed(QComboBox* combo, const QString& table, const QString& nameField, const QString& keyField,
                         const QString& order) {
  fillComboKeyedWhere(combo, table, nameField, keyField, order, {}, {});
}

void fillOperatorCombo(QComboBox* combo, const QString& allCaption) {
  // The role is kept apart from the switch because it decides two things. With csShtc off, an
  // operator outside the administrator role still gets the full list, but without the all-rows
  // item.
  const bool administrator = curRoleSn == kAdministratorRole;
  const bool ownRowOnly = strToBool(csShtc) && !administrator;
  const QList<Row> rows = ownRowOnly ? keyedRows(QStringLiteral("jxc_admin"), QStringLiteral("a_name"),
                                                 QStringLiteral("a_sn"), QStringLiteral("id"),
                                                 QStringLiteral("a_sn = :sn"), {{QStringLiteral("sn"), curOperatorSn}})
                                     : keyedRows(QStringLiteral("jxc_admin"), QStringLiteral("a_name"),
                                                 QStringLiteral("a_sn"), QStringLiteral("id"), {}, {});
  combo->clear();
  if (administrator && !allCaption.isEmpty()) addAllItem(combo, allCaption);
  addKeyed(combo, rows);
}

void fillStaffCombo(QComboBox* combo, const QString& flagColumn, const QString& allCaption) {
  QString condition = QStringLiteral("u_jy = 0");
  // A row whose flag is null is left out too, since in SQL a comparison with null is not true.
  if (!flagColumn.isEmpty()) condition += QStringLiteral(" and [%1] <> 0").arg(plainName(flagColumn));
  QVariantMap params;
  // The answer is taken once, so that the condition, its parameter and the missing all-rows item
  // cannot disagree.
  const bool scoped = scopedByWarehouse();
  if (scoped) {
    condition += QStringLiteral(" and ") + warehouseScopeCondition(QStringLiteral("ck_sn"), QStringLiteral("operator"));
    // The key must equal the parameter name given to warehouseScopeCondition above, or the
    // placeholder in the condition stays unbound.
    params.insert(QStringLiteral("operator"), curOperatorSn);
  }
  const QList<Row> rows = keyedRows(QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("u_sn"),
                                    QStringLiteral("id"), condition, params);
  combo->clear();
  if (!scoped && !allCaption.isEmpty()) addAllItem(combo, allCaption);
  addKeyed(combo, rows);
}

// Sorts by a computed 0 or 1 before u_sn. With kh_usn "3,12," the searched text is ",3,12,,":
// staff number 12 is found as ",12," and sorts under 0, while 2 is not found as ",2," and sorts
// under 1. An unknown customer or a null kh_usn becomes an empty text through ifnull, which leaves
// the staff in plain u_sn order.
void fillCustomerStaffCombo(QComboBox* combo, const QString& nameField, const QString& keyField,
                            const QString& allCaption) {
  QString condition = QStringLiteral("u_jy = 0 and u_xs <> 0");
  // The customer is bound even when the list is not narrowed, because the sort expression always
  // uses it. It comes from a global, so passCustomerSn has to be set before the call.
  QVariantMap params{{QStringLiteral("customer"), passCustomerSn}};
  if (scopedByWarehouse()) {
    condition += QStringLiteral(" and ") + warehouseScopeCondition(QStringLiteral("ck_sn"), QStringLiteral("operator"));
    params.insert(QStringLiteral("operator"), curOperatorSn);
  }
  // The customer's own staff (whole entries of kh_usn) first, then the others.
  const QString sql = QStringLiteral(
                          "select [%1], [%2] from jxc_user where %3 order by "
                          "case when instr(',' || ifnull((select kh_usn from jxc_khxx where kh_sn = :customer order by "
                          "id limit 1), ''), "
                          "',' || u_sn || ',') > 0 then 0 else 1 end, u_sn")
                          .arg(plainName(nameField), plainName(keyField), condition);
  const QList<Row> rows = readRows(sql, params, true);
  combo->clear();
  addKeyed(combo, rows);
  if (!allCaption.isEmpty()) addAllItem(combo, allCaption);
  // The check leaves an empty list without a selection.
  if (combo->count() > 0) combo->setCurrentIndex(0);
}

// Needs no query. Both balance captions share the key "2", so whoever stores the key must know the
// kind to tell payable from receivable; any other kind offers the first item alone.
void fillSettleModeCombo(QComboBox* combo, const QString& kind) {
  combo->clear();
  qui::addKeyedItem(combo, QStringLiteral("按实付款结算"), QStringLiteral("1"));
  if (kind == u"cg") qui::addKeyedItem(combo, QStringLiteral("余款记入应付帐"), QStringLiteral("2"));
  if (kind == u"xs") qui::addKeyedItem(combo, QStringLiteral("余款记入应收帐"), QStringLiteral("2"));
}

QString getComboSn(const QComboBox* combo, int index) { return qui::keyOfItem(combo, index).comboS; }

// Does the same lookup as getComboSn, so a box filled by either keyed filler can be read with
// either function.
QString getPlainComboSn(const QComboBox* combo, int index) { return qui::keyOfItem(combo, index).comboS; }

void fillCustomerStaffCombo(QComboBox* combo) {
  // The empty caption is what suppresses the all-rows item, so the first staff member becomes the
  // selection.
  fillCustomerStaffCombo(combo, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
}
