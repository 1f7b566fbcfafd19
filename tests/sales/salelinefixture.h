#pragma once
// A small shop for the sales line dialogs: goods G1 with its preset purchase price, sale and
// level prices, ten in stock in warehouse W1 at a cost of 5, customer K1 of level "1003", and
// the line dialog's document named as the frame names it (docs::currentPickTarget()).
#include <QDoubleSpinBox>
#include <QTest>

#include "core/sysparams.h"
#include "documents/staging.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

class SaleLineTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    execSql(
        u"insert into jxc_goods (g_sn, g_name, gc_sn, dw_name, g_jy, g_jj, g_sj, g_sj1, g_sj2, g_sj3, g_sj4, g_sj5, "
        "g_lsj, g_pjjj) values ('G1', '可乐', '1000', '瓶', 0, 9.80, 12.34, 11, 10.5, 7.25, 0, 0, 15, 5)"_s);
    execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('W1', '一号库', '')"_s);
    execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj, kc_xssl) values ('G1', 'W1', 10, 10, 5, 0)"_s);
    execSql(u"insert into jxc_khxx (kh_sn, kh_name, kt_sn, kh_forbid) values ('K1', '客户甲', '1003', 0)"_s);
    csJhzk = u"True"_s;
    csHs = u"False"_s;
    csTax = u"0"_s;
    csZdzk = u"0"_s;
    csKc = u"False"_s;
    csSpck = u"False"_s;
    csCs002 = u"False"_s;
    csCs013 = u"False"_s;
    csXsdj = u"0"_s;
    csXgdj = u"True"_s;
    csZjews = u"False"_s;
    csJews = u"2"_s;
    csCs009 = u"False"_s;
    docs::currentPickTarget() = {nullptr, {}, u"W1"_s, u"K1"_s};
    passDjh = u"G1"_s;
  }
  void TearDown() override {
    for (QString* p : {&csJhzk, &csHs, &csTax, &csZdzk, &csKc, &csSpck, &csCs002, &csCs013, &csXsdj, &csXgdj, &csZjews,
                       &csJews, &csCs009, &openMode, &passDjh})
      p->clear();
    docs::currentPickTarget() = {};
    FormTest::TearDown();
  }

  // A click into the box, Ctrl+A and the text typed, as the operator replaces a value.
  static void typeInto(QDoubleSpinBox* box, const QString& text) {
    ASSERT_TRUE(FormDriver::focusOn(*box)) << box->objectName().toStdString();
    FormDriver::press(*box, Qt::Key_A, Qt::ControlModifier);
    FormDriver::type(*box, text);
  }
  // Columns of the operator's latest staged row as "column=value|…" (std::string, so a failure
  // prints it).
  std::string staged(const QStringList& columns) { return rowText(u"jxc_tempspxf"_s, columns, u"a_name = 'admin'"_s); }
  // Columns of the table's latest row under the condition as "column=value|…".
  std::string rowText(const QString& table, const QStringList& columns, const QString& where) {
    const QStringList cells = tableText(u"select %1 from %2 where %3 order by id desc limit 1"_s.arg(
                                            columns.join(u", "_s), table, where))
                                  .split(u':');
    QStringList named;
    for (qsizetype c = 0; c < columns.size(); ++c) named << columns[c] + u'=' + cells.value(c);
    return named.join(u'|').toStdString();
  }
};
