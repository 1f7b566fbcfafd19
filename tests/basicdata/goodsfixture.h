#pragma once
// Goods tests: a fresh database with a warehouse, and goods and classes written straight
// into their tables.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/dbo.h"
#include "platform/os/clock.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

class GoodsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    qos::Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_default) values ('100001', '主仓库', 1)"_s);
  }
  void TearDown() override {
    qos::Clock::reset();
    FormTest::TearDown();
  }
  // A class row under the parent key, with its key, class number and code.
  static void addClass(int key, int pid, QStringView code, QStringView name) {
    execSql(
        u"insert into jxc_goodsclass (gc_key, gc_pid, gc_cid, gc_sn, gc_name, gc_jm) values (:k, :p, :k, :c, :n, '')"_s,
        {{u"k"_s, key}, {u"p"_s, pid}, {u"c"_s, code.toString()}, {u"n"_s, name.toString()}});
  }
  static void addGoods(QStringView sn, QStringView name, QStringView barcode = {}, QStringView classCode = u"1000") {
    execSql(
        u"insert into jxc_goods (g_sn, g_name, g_jm, g_sptm, gc_sn, gc_cid, dw_name, g_jy, g_sj, g_kc) "
        "values (:sn, :n, '', :b, :c, 2, '个', 0, 9.5, 0)"_s,
        {{u"sn"_s, sn.toString()},
         {u"n"_s, name.toString()},
         {u"b"_s, barcode.toString()},
         {u"c"_s, classCode.toString()}});
  }
  static QString v(const QString& sql, const QVariantMap& params = {}) { return queryValue(sql, params); }
  // The shipped layout of the name laid into this program folder's report/.
  void layReport(const QString& file) {
    QDir().mkpath(programDir() + u"/report"_s);
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + file, programDir() + u"/report/"_s + file);
  }
};
