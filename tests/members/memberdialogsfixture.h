#pragma once
// The member list's dialogs under test: the list opened by its command with a few members on
// file, a member chosen by clicking its row, and the levels the points move between.
#include "members/list/hygl.h"
#include "platform/ui/datagrid.h"
#include "tests/members/membersfixture.h"

class MemberDialogsTest : public MembersTest {
 protected:
  // The levels: 普通会员 0 to 0, 初级会员 1 to 199, 银卡 200 to 499, 金卡 500 to 999.
  static void pointLevels();
  // Sets the member's password as the member dialogs store it.
  static void setPassword(const QString& memberSn, const QString& password);
  // The member list opened by its command, with the body on it.
  void openList(std::function<void(TF_Hygl&)> body);
  // Clicks the member's row in the list.
  static void choose(TF_Hygl& list, const QString& cardNo);
  // The card numbers the list shows, in order.
  static QStringList listedCards(const TF_Hygl& list);
  // The newest log line.
  static QString lastLog();
};
