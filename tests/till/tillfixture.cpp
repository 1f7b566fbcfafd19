/*
 * Prepares a small shop in the database and drives the till window through it by keyboard. SetUp
 * fixes the clock, copies the skins and inserts the master data that the login and the scans rely
 * on; TearDown undoes the process-wide hooks. openTill queues the login and the test's body before
 * showing the window, and runTill adds the exit and the cleanup that let another run follow. The
 * remaining helpers send keys or read results back as text, some of them through the shared
 * QuerySelect.
 */
#include "tests/till/tillfixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "platform/os/clock.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

void TillTest::SetUp() {
  FormTest::SetUp();
  // Sale numbers and dates in the expected texts derive from this moment, so it is set before a
  // till can start.
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  setTerminateHook([this] { terminated = true; });
  // The cashier's skin is applied at the login: the skins lie beside the program.
  const QDir shipped(QCoreApplication::applicationDirPath() + u"/skinfiles"_s);
  // The copies below fail without the target folder.
  QDir(programDir()).mkpath(u"skinfiles"_s);
  for (const QString& file : shipped.entryList(QDir::Files))
    QFile::copy(shipped.filePath(file), programDir() + u"/skinfiles/"_s + file);
  execSql(u"insert into jxc_admin (a_sn, a_name, a_pwd, r_sn) values ('100002', :n, '123', '100002')"_s,
          {{u"n"_s, kCashier}});
  // Replaces whatever salespeople the base data has by exactly these three; the third differs in
  // having u_xs 0.
  execSql(u"delete from jxc_user"_s);
  execSql(
      u"insert into jxc_user (u_sn, u_name, u_jy, u_xs, ck_sn) values ('100001', '王导购', 0, 1, '-1'), "
      "('100002', '赵导购', 0, 1, '-1'), ('100003', '钱会计', 0, 0, '-1')"_s);
  execSql(u"delete from jxc_ckxx"_s);
  execSql(
      u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn, ck_default, ck_pos) values "
      "('100001', '后仓', '100001,', 1, 0), ('100002', '门店', '100001,100002,', 0, 1)"_s);
  // Inserted only when absent, so a customer already in the base data is not duplicated.
  if (value(u"select kh_sn from jxc_khxx where kh_sn = '100001'"_s).isEmpty())
    execSql(u"insert into jxc_khxx (kh_sn, kh_name, kh_forbid, kh_default) values ('100001', '零售客户', 0, 1)"_s);
  addGoods(u"10000001"_s, u"矿泉水"_s, u"6901234567892"_s, 12.5, 10, u"KQS"_s);
  addGoods(u"10000002"_s, u"绿茶"_s, u"6901234567908"_s, 3.5, 10, u"LC"_s);
  // These are globals that outlive a test; a login left from an earlier one would keep the till
  // from asking for it.
  loggedIn = false;
  curOperatorName.clear();
}

void TillTest::TearDown() {
  // The hook captures this fixture and must be gone before the fixture is destroyed.
  setTerminateHook({});
  qos::Clock::reset();
  FormTest::TearDown();
}

void TillTest::addGoods(const QString& sn, const QString& name, const QString& barcode, double price, double stock,
                        const QString& shortCode) {
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, g_sptm, dw_name, g_sj, g_lsj, g_dzll, g_jy, g_pjjj) "
      "values (:g, :n, :jm, :tm, '瓶', :p, :p, 1, 0, 1)"_s,
      {{u"g"_s, sn}, {u"n"_s, name}, {u"jm"_s, shortCode}, {u"tm"_s, barcode}, {u"p"_s, price}});
  execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj) values (:g, '100002', :s, :s, 1)"_s,
          {{u"g"_s, sn}, {u"s"_s, stock}});
}

// A column name cannot be a bound parameter, so it is joined into the statement: pass fixed names
// only. Without a where clause the update reaches every row of the table.
void TillTest::setParam(const QString& column, const QVariant& v) {
  execSql(u"update jxc_xtcs set "_s + column + u" = :v"_s, {{u"v"_s, v}});
}

void TillTest::openTill(std::function<void(TF_PosMainForm&)> body) {
  drive.next<TF_PosMainForm>(std::move(body)).next<TF_Login>([](TF_Login& login) {
    login.comAdmin->setCurrentIndex(login.comAdmin->findText(kCashier));
    FormDriver::focusOn(*login.tpwd);
    FormDriver::type(login, u"123"_s);
    FormDriver::press(login, Qt::Key_Return);
  });
  // A failure returns from openTill only; runTill still goes on to its cleanup.
  ASSERT_TRUE(showCommandForm(u"TF_PosMainForm"_s));
}

void TillTest::runTill(std::function<void(TF_PosMainForm&)> body) {
  openTill([&](TF_PosMainForm& till) {
    body(till);
    prompts.verifyDone();
    if (till.saleHasLines()) prompts.answer(u"所选商品还未保存"_s, false);
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  });
  qui::destroyFormInstances();
  loggedIn = false;
}

QStringList TillTest::memberLabels(const TF_PosMainForm& till) {
  QStringList texts;
  for (const QLabel* l : {till.hy_bh, till.hy_name, till.hl_name, till.hl_zk, till.hy_jf, till.hy_zhye})
    texts << l->text();
  return texts;
}

void TillTest::scan(TF_PosMainForm& till, const QString& code) {
  FormDriver::type(till, code);
  FormDriver::press(till, Qt::Key_Return);
}

void TillTest::menuItem(TF_PosMainForm& till, Qt::Key accelerator) {
  press(till, Qt::Key_M, Qt::ControlModifier);
  // Stops here if Ctrl+M opened no menu, before the accelerator is sent to it.
  ASSERT_TRUE(till.PopupMenu1->isVisible());
  QTest::keyClick(till.PopupMenu1, accelerator);
}

QString TillTest::lineCount(const QString& saleNo) const {
  return value(u"select count(*) from jxc_lsxssp where gl_djh = :n"_s, {{u"n"_s, saleNo}});
}

QStringList TillTest::rowsOf(const QString& sql, const QVariantMap& params) {
  QStringList rows;
  openSelect(sql, params);
  // Walks the shared QuerySelect, so the loop must not run another select through it, and it is
  // closed afterwards for the next user.
  for (auto& q = F_DataModule->QuerySelect; !q.eof(); q.next()) {
    QStringList fields;
    for (int c = 0; c < q.columnCount(); ++c) {
      const qdb::Field field = q.field(c);
      // Doubles go through gText, so 16.0 reads "16" in the expected rows; other types use their
      // own text.
      fields << (field.value().typeId() == QMetaType::Double ? gText(field.asNumber()) : field.asText());
    }
    rows << fields.join(u'|');
  }
  F_DataModule->QuerySelect.close();
  return rows;
}

QStringList TillTest::logOf(const QString& operatorName) {
  QStringList notes;
  openSelect(u"select log_note from jxc_log where a_name = :a order by id"_s, {{u"a"_s, operatorName}});
  for (auto& q = F_DataModule->QuerySelect; !q.eof(); q.next()) notes << q.field("log_note").asText();
  F_DataModule->QuerySelect.close();
  return notes;
}
