/*
 * Builds on the member shop and gives the till's after-sale tests their data and shortcuts. SetUp
 * adds goods, a second cashier, print settings and report layouts before a test opens the till.
 * The screen helpers queue their dialog handlers on the shared driver and then press the key that
 * opens the first dialog. Documents can also be written straight into the tables, with no till
 * run.
 */
#include "tests/till/shiftfixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/posting/postingerror.h"
#include "platform/report/report.h"
#include "till/posreceipt.h"
#include "till/posxsfk.h"
#include "till/posxslogin.h"
#include "till/posxsth.h"

using namespace Qt::StringLiterals;

void TillShiftTest::SetUp() {
  TillMemberTest::SetUp();
  addGoods(u"10000003"_s, u"礼盒"_s, kGiftBox, 100);
  execSql(u"insert into jxc_admin (a_sn, a_name, a_pwd, r_sn) values ('100003', :n, '456', '100002')"_s,
          {{u"n"_s, kOtherCashier}});
  // Has no where clause, so it must follow the insert to reach the new cashier too.
  execSql(u"update jxc_admin set a_zreoje = 1"_s);
  execSql(u"update jxc_posprint set pp_bzxx = 0, pp_zjdy = 0, pp_kd = 0, pp_fs = '1'"_s);
  const QString report = programDir() + u"/report"_s;
  QDir().mkpath(report);
  for (const QString& file : {u"posxp.fr3"_s, u"posxp58.fr3"_s, u"jbxp.fr3"_s, u"jbxp58.fr3"_s, u"syymx.fr3"_s})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + file, report + u"/"_s + file);
}

// The hooks and the receipt path live outside the fixture and would carry over into the next test;
// the path also points into a folder deleted with this one.
void TillShiftTest::TearDown() {
  postingCommitHook = nullptr;
  till::setReceiptPdfFile({});
  qreport::setPreviewHook({});
  TillMemberTest::TearDown();
}

void TillShiftTest::inReturnScreen(TF_PosMainForm& till, std::function<void(TF_Posxs_Th&)> body) {
  drive
      .next<TF_Posxs_Login>([](TF_Posxs_Login& login) {
        EXPECT_EQ(login.windowTitle(), u"退货-柜长授权"_s);
        login.comAdmin->setCurrentIndex(login.comAdmin->findText(kCashier));
        FormDriver::focusOn(*login.tpwd);
        FormDriver::type(login, u"123"_s);
        FormDriver::press(login, Qt::Key_Return);
      })
      .next<TF_Posxs_Th>(std::move(body));
  menuItem(till, Qt::Key_X);
}

void TillShiftTest::payInCash(TF_PosMainForm& till) {
  drive.next<TF_Posxs_Fk>([](TF_Posxs_Fk& fk) { FormDriver::press(fk, Qt::Key_F5); });
  press(till, Qt::Key_F5);
}

// The due amount is stored as given, not summed from the lines: two at 12.5 write a line total of
// 25 whatever due says.
void TillShiftTest::tillDocument(const QString& no, const QString& cashier, const QString& date, double due,
                                 const QList<Line>& lines, const QString& note) {
  execSql(
      u"insert into jxc_posxsd (gl_djh, pos_xsrq, kh_sn, ck_sn, u_sn, pos_yfje, pos_sfje, pos_xj, pos_zlje, a_name, "
      "pos_note) values (:n, :d, '100001', '100002', '100001', :due, :due, :due, 0, :a, :note)"_s,
      {{u"n"_s, no}, {u"d"_s, date}, {u"due"_s, due}, {u"a"_s, cashier}, {u"note"_s, note}});
  for (const Line& l : lines)
    execSql(
        u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, a_name, t_zp) "
        "values (:n, :g, :p, :q, :total, 1, :a, '')"_s,
        {{u"n"_s, no},
         {u"g"_s, l.goods},
         {u"p"_s, l.price},
         {u"q"_s, l.quantity},
         {u"total"_s, l.price * l.quantity},
         {u"a"_s, cashier}});
}

// Stays in force until the next call or TearDown.
QString TillShiftTest::receiptPdf(const QString& name) {
  const QString path = out.filePath(name);
  till::setReceiptPdfFile(path);
  return path;
}
