/*
 * Prepares members and levels in the database and drives the opened member list for the tests
 * built on it. pointLevels and setPassword write straight to the tables, so a list already read
 * does not show their changes. choose and listedCards need a live list and belong inside the body
 * given to openList.
 */
#include "tests/members/memberdialogsfixture.h"

#include "core/password.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

void MemberDialogsTest::pointLevels() {
  // Caps 初级会员 at 199, so that 200 points belong to 银卡 alone.
  execSql(u"update jxc_hyfl set hl_jfsx = 199 where hl_sn = '100002'"_s);
  execSql(
      u"insert into jxc_hyfl (hl_sn, hl_name, hl_zk, hl_jfxx, hl_jfsx) values ('100003', '银卡', 0.95, 200, 499), "
      "('100004', '金卡', 0.9, 500, 999)"_s);
}

void MemberDialogsTest::setPassword(const QString& memberSn, const QString& password) {
  execSql(u"update jxc_hyxx set hy_mm = :mm where hy_sn = :sn"_s,
          {{u"mm"_s, memberPasswordToStore(password)}, {u"sn"_s, memberSn}});
}

void MemberDialogsTest::openList(std::function<void(TF_Hygl&)> body) {
  drive.command<TF_Hygl>(u"hygl"_s, std::move(body));
}

void MemberDialogsTest::choose(TF_Hygl& list, const QString& cardNo) {
  const int row = FormDriver::rowOf(*list.cxGrid1, u"hy_bh"_s, cardNo);
  // A failed assertion leaves only this function; the caller's body goes on without a chosen row.
  ASSERT_GE(row, 0) << cardNo.toStdString();
  FormDriver::clickRow(*list.cxGrid1, row);
}

QStringList MemberDialogsTest::listedCards(const TF_Hygl& list) {
  QStringList cards;
  for (int r = 0; r < list.cxGrid1->recordCount(); ++r) cards << list.cxGrid1->query()->value(r, u"hy_bh"_s).toString();
  return cards;
}

QString MemberDialogsTest::lastLog() { return value(u"select log_note from jxc_log order by id desc limit 1"_s); }
