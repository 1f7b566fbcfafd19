/*
 * Builds the small shop that the contract, quotation and party tests start from and takes it down
 * again. SetUp fixes the clock, the settings and the master data, copies the print layouts beside
 * the program and replaces the opening of files on the desktop with a record in opened. Clock,
 * settings and hook are global, so TearDown has to undo them.
 */
#include "tests/relations/relationsshop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "platform/os/desktop.h"
#include "platform/os/programdir.h"

using namespace Qt::StringLiterals;

void RelationsShopTest::SetUp() {
  FormTest::SetUp();
  qos::Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 30)));
  moneyDecimals = 2;
  qtyDecimals = 2;
  csHt = u"1"_s;
  csShdj = u"0"_s;
  csCgje = u"0"_s;
  csXjyh = u"1"_s;
  csDjrq = u"0"_s;
  csActivatets = u"1"_s;
  execSql(u"update jxc_ckxx set ck_name = 'W1' where ck_sn = '100001'"_s);
  execSql(u"update jxc_ghsxx set ghs_name = 'S', ghs_jm = 'S' where ghs_sn = '100001'"_s);
  execSql(
      u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_tele, kh_address, kh_forbid) "
      "values ('100002', '华联', 'HL', '8801', '北京路', 0)"_s);
  execSql(u"insert into jxc_user (u_sn, u_name, u_cg, u_xs, u_jy) values ('100002', '采购员乙', 1, 1, 0)"_s);
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, g_sptm, dw_name, g_kc, g_pjjj, g_jj, g_sj, g_scjj, g_cgpl, "
      "g_xspl, g_tssp) values ('G', '商品G', 'SPG', '690001', '个', 0, 0, 5, 8, 0, 0, 0, 0)"_s);
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, g_sptm, dw_name, gg_name, g_kc, g_pjjj, g_jj, g_sj, g_scjj, "
      "g_cgpl, g_xspl, g_tssp) values ('H', '螺丝H', 'LSH', '690002', '盒', 'M6', 0, 0, 2, 3, 0, 0, 0, 0)"_s);
  // The layouts the forms print through.
  QDir().mkpath(programDir() + u"/report"_s);
  // QFile::copy does not overwrite, so a layout that is already there stays as it is.
  for (const QString& layout : {u"khbj.fr3"_s, u"ghsbj.fr3"_s})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + layout, programDir() + u"/report/"_s + layout);
  // The hook holds this fixture's pointer and must be cleared before the fixture is destroyed.
  qos::setDesktopOpenHook([this](const QString& file) {
    opened << file;
    return true;
  });
}

void RelationsShopTest::TearDown() {
  qos::setDesktopOpenHook({});
  qos::Clock::reset();
  for (QString* p : {&csHt, &csShdj, &csCgje, &csXjyh, &csDjrq, &csActivatets}) p->clear();
  clearHandOverGlobals();
  // The base goes last, the reverse of SetUp.
  FormTest::TearDown();
}

// The local QFile closes on return, so the contents are on disk when the caller uses the path.
QString RelationsShopTest::sourceFile(const QString& name, const QByteArray& contents) {
  QFile f(sources.filePath(name));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(contents);
  return f.fileName();
}

QString RelationsShopTest::contractFolder(const QString& side) const { return qos::dataSubDir(side); }

// The marker tells a missing or unreadable file from an empty one.
QString RelationsShopTest::fileText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : u"<no file>"_s;
}

// columns becomes part of the SQL and must be one expression, since a single value is read; only
// sn is bound.
QString RelationsShopTest::contractRow(const QString& sn, const QString& columns) {
  return queryValue(u"select "_s + columns + u" from jxc_htgl where ht_sn = :sn"_s, {{u"sn"_s, sn}});
}
