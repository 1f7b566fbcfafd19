#pragma once
// The fixture of the partner, warehouse, region, staff and department form tests: a fresh
// database logged in as admin, the warehouse-binding switches off, and helpers to log in as
// a clerk that owns chosen warehouses and to put rows into the ledgers.
#include <QAbstractItemModel>
#include <QTest>

#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class PartnersTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    savedShtc_ = csShtc;
    savedCgyh_ = csCgyh;
    csShtc = QStringLiteral("False");
    csCgyh = QStringLiteral("0");
  }
  void TearDown() override {
    csShtc = savedShtc_;
    csCgyh = savedCgyh_;
    qos::Clock::reset();
    FormTest::TearDown();
  }

  // A clerk "clerk" (operator 100002, role 100002 with every right of 其它操作) who owns the
  // warehouses given (their ck_asn get "100002,"), logged in.
  static void loginClerkOwning(const QStringList& warehouses) {
    execSql(
        QStringLiteral("insert into jxc_role (r_sn, r_name, cggl, xsgl, kcgl, wlzk, tjgl, rcgl, qtcz) "
                       "values ('100002', '店员', '0', '0', '0', '0', '0', '0', '1111111111111111')"));
    execSql(
        QStringLiteral("insert into jxc_admin (a_sn, a_name, r_sn, a_pwd, a_zreoje) "
                       "values ('100002', 'clerk', '100002', '', 0)"));
    for (const QString& ck : warehouses)
      execSql(QStringLiteral("update jxc_ckxx set ck_asn = ck_asn || '100002,', ck_aname = ck_aname || 'clerk,' "
                             "where ck_sn = :sn"),
              {{QStringLiteral("sn"), ck}});
    loginAs(QStringLiteral("100002"), QStringLiteral("clerk"), QStringLiteral("100002"));
  }

  // A row of the table with the values given (column -> value).
  static void insertRow(const QString& table, const QVariantMap& values) {
    QStringList names, params;
    for (auto it = values.begin(); it != values.end(); ++it) {
      names << it.key();
      params << QStringLiteral(":") + it.key();
    }
    execSql(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), params.join(u',')), values);
  }

  // What the grid shows in the row and the query column.
  static QString shown(const qui::DataGrid& grid, int row, const QString& column) {
    return grid.model()->index(row, grid.columnOf(column)).data().toString();
  }
  // The values of one column of the grid, in row order.
  static QStringList shownColumn(const qui::DataGrid& grid, const QString& column) {
    QStringList values;
    for (int r = 0; r < grid.model()->rowCount(); ++r) values << shown(grid, r, column);
    return values;
  }

 private:
  QString savedShtc_;
  QString savedCgyh_;
};
