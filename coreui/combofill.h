#pragma once
// Combo boxes filled from master tables. A keyed item carries the key of its row as a
// TMyObject (platform/ui/combokey.h); the key "-1" stands for an all-rows item.
//
// Table, column and order names come from the calling code and must be plain names; a
// condition is a statement fragment of the calling code whose values are named parameters,
// passed in `params`. Every filler first clears the combo box.
#include <QString>
#include <QVariantMap>

class QComboBox;

// The trimmed values of the field over the rows meeting the condition (all rows when it is
// empty), in the order given; no keys.
void fillComboField(QComboBox* combo, const QString& table, const QString& field, const QString& condition,
                    const QString& order, const QVariantMap& params = {});
// An empty item when addBlank is "1", then firstItem when given, then the field's values.
void fillComboValues(QComboBox* combo, const QString& table, const QString& field, const QString& order,
                     const QString& addBlank, const QString& firstItem);
// firstItem when given, then an empty item when addBlank is "1", then the field's values.
void fillCxComboValues(QComboBox* combo, const QString& table, const QString& field, const QString& order,
                       const QString& addBlank, const QString& firstItem);
// The all-rows caption keyed "-1" when given, then each row's name keyed by its key field.
void fillComboKeyed(QComboBox* combo, const QString& table, const QString& nameField, const QString& keyField,
                    const QString& order, const QString& allCaption);
// As fillComboKeyed over the rows meeting the condition.
void fillComboKeyedWhere(QComboBox* combo, const QString& table, const QString& nameField, const QString& keyField,
                         const QString& order, const QString& condition, const QString& allCaption,
                         const QVariantMap& params = {});
// The rows first; the all-rows item last, and only when both a condition and a caption are given.
void fillComboKeyedWhereAllLast(QComboBox* combo, const QString& table, const QString& nameField,
                                const QString& keyField, const QString& order, const QString& condition,
                                const QString& allCaption, const QVariantMap& params = {});
// Keyed items, no all-rows item.
void fillPlainComboKeyed(QComboBox* combo, const QString& table, const QString& nameField, const QString& keyField,
                         const QString& order);

// The operators (jxc_admin) keyed by a_sn. The all-rows item comes first for the
// administrator role only; with csShtc on, any other role sees only its own row.
void fillOperatorCombo(QComboBox* combo, const QString& allCaption);
// The staff in service (jxc_user, u_jy 0; and flagColumn, e.g. "u_xs", not 0 when given)
// keyed by u_sn, narrowed to the operator's warehouses when scopedByWarehouse(); the
// all-rows item first unless the list is narrowed.
void fillStaffCombo(QComboBox* combo, const QString& flagColumn, const QString& allCaption);
// The sales staff, those listed for the customer passCustomerSn (kh_usn) first, then the
// others, each group by u_sn; narrowed as fillStaffCombo; the all-rows item last when a
// caption is given; the first item is selected.
void fillCustomerStaffCombo(QComboBox* combo, const QString& nameField, const QString& keyField,
                            const QString& allCaption);
// The same by name and key (u_name, u_sn), no all-rows item: the handler box of a
// customer-side document.
void fillCustomerStaffCombo(QComboBox* combo);
// "按实付款结算" keyed "1"; then for kind "cg" "余款记入应付帐", for "xs" "余款记入应收帐", keyed "2".
void fillSettleModeCombo(QComboBox* combo, const QString& kind);

// The key of the item at the index; empty when it has none.
QString getComboSn(const QComboBox* combo, int index);
QString getPlainComboSn(const QComboBox* combo, int index);
