/*
 * Builds a small shop in the test database and offers helpers for driving and reading invoice
 * screens. SetUp writes document headers and goods lines with plain SQL, then passes only the
 * number to the posting engine, which finds the rows by it. Global flags, the goods item and the
 * partners therefore have to stand before the first document. TearDown undoes the globals a test
 * may have set and then hands over to the base class.
 */
#include "tests/accounts/invoiceshop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

using namespace Qt::StringLiterals;

namespace {

// Writes a header and a single line of 10 units, so the unit price comes from the total: due 300
// gives 10 at 30. Both rows must be in place before posting, which receives nothing but the
// number.
void receipt(const QString& no, const QString& supplier, const QString& date, double due, double invoiced,
             const QString& invoiceNo) {
  execSql(
      u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, j_fpje, j_fpno, j_yf, j_bzf, "
      "j_yffs, j_status, j_jsfs, j_kmmc, j_sn2, a_name) values (:no, :g, '100001', :d, :due, 0, '100001', '', :fp, "
      ":fpno, 0, 0, '', 1, 1, '现金', '', 'admin')"_s,
      {{u"no"_s, no},
       {u"g"_s, supplier},
       {u"d"_s, date},
       {u"due"_s, due},
       {u"fp"_s, invoiced},
       {u"fpno"_s, invoiceNo}});
  execSql(
      u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_rksl, jh_qxsl, "
      "jh_dzl, a_name) values (:no, 'G1', 10, :p, :t, :t, 0, :p, 0, 10, 0, 1, 'admin')"_s,
      {{u"no"_s, no}, {u"p"_s, due / 10}, {u"t"_s, due}});
  postPurchaseReceipt(no);
}

// Takes due as a negative amount. The header keeps the sign while the line is turned positive:
// -200 is stored as 2 units at 100, line total 200.
void purchaseReturn(const QString& no, const QString& date, double due) {
  execSql(
      u"insert into jxc_thd (gl_djh, ghs_sn, ck_sn, th_thrq, th_yfje, th_sfje, u_sn, th_note, th_status, th_jsfs, "
      "th_kmmc, th_fpje, th_fpno, a_name) values (:no, '100001', '100001', :d, :due, 0, '100001', '', 1, 1, '现金', "
      "0, '', 'admin')"_s,
      {{u"no"_s, no}, {u"d"_s, date}, {u"due"_s, due}});
  execSql(
      u"insert into jxc_thsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_tax, th_taxdj, th_taxje, th_dzl, a_name) "
      "values (:no, 'G1', 2, :p, :t, :t, 0, :p, 0, 1, 'admin')"_s,
      {{u"no"_s, no}, {u"p"_s, -due / 2}, {u"t"_s, -due}});
  postPurchaseReturn(no);
}

// Sells 5 units, so due 500 gives a price of 100. The cost columns are fixed at 60 a unit and 300
// for the line, whatever the price.
void sale(const QString& no, const QString& date, double due) {
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, ls_yhje, ls_hkje, u_sn, ls_note, "
      "a_name, ls_fpje, ls_fpno, ls_yf, ls_bzf, ls_yffs, ls_status, ls_jsfs, ls_kmmc, gl_djh2) values (:no, '100001', "
      "'100001', :d, :due, 0, 0, 0, '100001', '', 'admin', 0, '', 0, 0, '', 1, 1, '现金', '')"_s,
      {{u"no"_s, no}, {u"d"_s, date}, {u"due"_s, due}});
  execSql(
      u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
      "ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, 'G1', 5, :p, :t, :t, 0, :p, 0, 5, 0, 1, "
      ":p, 60, 300, '', 'admin')"_s,
      {{u"no"_s, no}, {u"p"_s, due / 5}, {u"t"_s, due}});
  postSale(no);
}

}  // namespace

void InvoiceShopTest::SetUp() {
  AccountsShopTest::SetUp();
  // Set ahead of the documents below, since the engine posts them while these calls run.
  csKp = u"True"_s;
  csShdj = u"False"_s;
  addGoods(u"G1"_s, u"6901"_s, 30);
  execSql(
      u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_forbid, ck_sn) values ('100002', '乙方', 'YF', 0, '-1')"_s);
  execSql(u"insert into jxc_user (u_sn, u_name, u_jy, u_xs, ck_sn) values ('100002', '小王', 0, 1, '-1')"_s);
  // Supplier 100001's documents are posted in date order, with the other supplier's receipt in
  // between.
  receipt(kOldReceipt, u"100001"_s, u"2025-02-20"_s, 300, 0, {});
  receipt(u"CJ25021010001"_s, u"100002"_s, u"2025-02-10"_s, 50, 0, {});
  receipt(kReceipt, u"100001"_s, u"2025-03-02"_s, 1000, 400, u"FP-01"_s);
  purchaseReturn(kReturn, u"2025-03-03"_s, -200);
  sale(kSale, u"2025-03-04 10:30:00"_s, 500);
  // Drops what the set-up itself logged, so a test that reads the log meets only entries from its
  // own actions.
  execSql(u"delete from jxc_log"_s);
  // QFile::copy does not create directories, so the folder must exist before the layouts are
  // copied.
  QDir().mkpath(programDir() + u"/report"_s);
  for (const QString& layout : {u"fpcgmxb.fr3"_s, u"fpcghzb.fr3"_s, u"fpxsmxb.fr3"_s, u"cgjh.fr3"_s, u"spxs.fr3"_s})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + layout, programDir() + u"/report/"_s + layout);
}

void InvoiceShopTest::TearDown() {
  // The hook and the two globals outlive the fixture object; left set, they would reach the next
  // test.
  qreport::setPreviewHook({});
  csCs010.clear();
  csCs011.clear();
  AccountsShopTest::TearDown();
}

QList<QStringList> InvoiceShopTest::rowsOf(const qdb::Query& q, const QStringList& columns) {
  QList<QStringList> out;
  // A closed query yields an empty list.
  for (int r = 0; q.isOpen() && r < q.recordCount(); ++r) {
    QStringList row;
    for (const QString& c : columns) row << q.value(r, c).toString();
    out << row;
  }
  return out;
}

// Runs one query per column. The column name is spliced into the SQL and the number is bound, so
// pass literal column names only.
QStringList InvoiceShopTest::registerRow(const QString& docNo, const QStringList& columns) {
  QStringList row;
  for (const QString& c : columns)
    row << queryValue(u"select %1 from jxc_fpdjb where gl_djh = :n"_s.arg(c), {{u"n"_s, docNo}});
  return row;
}

double InvoiceShopTest::balanceOf(const QString& docNo) {
  return queryValue(u"select fp_ljje from jxc_fpdjb where gl_djh = :n"_s, {{u"n"_s, docNo}}).toDouble();
}

void InvoiceShopTest::pickPartner(QLineEdit* box, const QString& name) {
  box->setFocus();
  // Typed as the keyboard's input method delivers it: the text with each key.
  for (QChar c : name) {
    // A Chinese character has no key code of its own, so the event carries it as text under
    // Key_unknown.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box, &press);
  }
  QTest::keyClick(box, Qt::Key_F5);
}

// The tab rectangle is in the tab bar's coordinates, so the click goes to the bar and not to the
// tab widget.
void InvoiceShopTest::clickTab(QTabWidget* tabs, int index) {
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}
