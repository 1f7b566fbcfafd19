/*
 * Puts member cards straight into the database and works the till's member dialog by keyboard, so
 * tests can attach a member and compare the stored row afterwards. The fixture's SetUp prepares
 * the member levels that those cards refer to.
 */
#include "tests/till/memberfixture.h"

#include <QPushButton>

#include "core/password.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

void addTillMember(const TillMember& m) {
  // The expiry fills two columns: "2026-12-15" gives hy_qx 1 and that date, an empty one gives
  // hy_qx 0 and a null hy_dqrq.
  execSql(
      u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hy_mm, hy_tele, hy_mobile, hl_sn, hh_sn, hy_jf, hy_zjf, "
      "hy_zhje, hy_zje, hy_ye, hy_cs, hy_status, hy_sj, hy_qx, hy_sr, hy_dqrq) values (:sn, :bh, :name, :mm, :tele, "
      ":mobile, :hl, :hh, :jf, :zjf, :zhje, :zje, :ye, :cs, :status, :sj, :qx, :sr, :dqrq)"_s,
      {{u"sn"_s, m.sn},
       {u"bh"_s, m.cardNo},
       {u"name"_s, m.name},
       {u"mm"_s, memberPasswordToStore(m.password)},
       {u"tele"_s, m.tele},
       {u"mobile"_s, m.mobile},
       {u"hl"_s, m.level},
       {u"hh"_s, m.scheme},
       {u"jf"_s, m.points},
       {u"zjf"_s, m.totalPoints},
       {u"zhje"_s, m.stored},
       {u"zje"_s, m.consumption},
       {u"ye"_s, m.carried},
       {u"cs"_s, m.purchases},
       {u"status"_s, m.enabled ? 1 : 0},
       {u"sj"_s, m.autoLevel ? 1 : 0},
       {u"qx"_s, m.expiry.isEmpty() ? 0 : 1},
       {u"sr"_s, m.birthday},
       {u"dqrq"_s, m.expiry.isEmpty() ? QVariant() : QVariant(m.expiry)}});
}

void attachMemberAtTill(FormDriver& drive, TF_PosMainForm& till, const QString& number, const QString& password,
                        std::function<void(TF_Posxs_SeleHy&)> inDialog) {
  // The handler is queued before F2 is pressed, because it has to be waiting when the dialog
  // opens. The focus checks pin the path from number to password to button, since each key goes to
  // the dialog's current focus.
  drive.next<TF_Posxs_SeleHy>([&](TF_Posxs_SeleHy& d) {
    EXPECT_EQ(d.focusWidget(), d.tbh);
    FormDriver::type(d, number);
    FormDriver::press(d, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.tpwd);
    FormDriver::type(d, password);
    FormDriver::press(d, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.btnSave);
    FormDriver::press(d, Qt::Key_Return);
    // Calling an empty std::function would throw, and the callback is optional.
    if (inDialog) inDialog(d);
  });
  FormDriver::press(till, Qt::Key_F2);
}

QString memberRow(const QString& memberSn, const QString& columns) {
  // The column list is spliced into the statement as text, so pass only names written in the test;
  // the member number is bound.
  return tableText(u"select "_s + columns + u" from jxc_hyxx where hy_sn = :m"_s, {{u"m"_s, memberSn}}, u"|"_s);
}

void TillMemberTest::SetUp() {
  TillTest::SetUp();
  // This changes a level that must already exist, so it follows the base SetUp. Its range ends at
  // 999 and the next begins at 1000, leaving no gap or overlap.
  execSql(u"update jxc_hyfl set hl_jfxx = 1, hl_jfsx = 999 where hl_sn = '100002'"_s);
  execSql(
      u"insert into jxc_hyfl (hl_sn, hl_name, hl_zk, hl_jfxx, hl_jfsx) values ('100003', '金卡', 0.9, 1000, 4999)"_s);
}
