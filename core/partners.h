#pragma once
// The shared supplier and customer lists (Q_Ghsxx, Q_Khxx of the data module), opened with
// the rows the current operator may use: partners in use, narrowed by the warehouse binding
// (core/warehousescope.h).
#include <QString>
#include <QVariantMap>

// Reopens Q_Ghsxx with the usable suppliers, in the order they were entered.
void openSupplierList();
// Reopens Q_Khxx with the usable customers and their type's name as "ktname"; a customer
// whose type row does not exist is not listed.
void openCustomerList();

// Reopens Q_Ghsxx with the usable suppliers whose name, short code, number, contact,
// telephone or address contains the text (all of them for an empty text), as a supplier
// panel filters while its box is typed in.
void openSupplierListMatching(const QString& text);
// The standing statements of the class queries, as the pickers open them: every supplier
// (customer) in use, not narrowed by warehouse; customers with their type name "ktname" and
// their own region name z_name.
void openSupplierQuery();
void openCustomerQuery();

// The statements the lists are opened with, and the values they take.
QString supplierListStatement();
QString customerListStatement();
QVariantMap partnerListParams();
