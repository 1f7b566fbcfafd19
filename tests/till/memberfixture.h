#pragma once
// Members at the till: cards on file with hashed passwords, and the member key worked as the
// cashier works it.
#include "tests/support/memberagreement.h"
#include "tests/till/tillfixture.h"
#include "till/posxsselehy.h"

// A member card as the tests put it on file; the password is kept hashed, as the card dialogs
// keep it.
struct TillMember {
  QString sn, cardNo, name;
  QString password;
  QString tele, mobile;
  QString level = QStringLiteral("100001"), scheme = QStringLiteral("100001");
  double points = 0, totalPoints = 0, stored = 0, consumption = 0, carried = 0;
  int purchases = 0;
  bool enabled = true, autoLevel = false;
  QString birthday, expiry;
};
void addTillMember(const TillMember& member);

// The member key (F2) with the number typed and ended by Enter, as a scanner ends it, then the
// password, Enter onto the confirm button and Enter on it. `inDialog` runs before the dialog
// closes: the refusals leave it open.
void attachMemberAtTill(FormDriver& drive, TF_PosMainForm& till, const QString& number, const QString& password,
                        std::function<void(TF_Posxs_SeleHy&)> inDialog = {});

// The member's columns as text, "|" between them, for comparing before and after.
QString memberRow(const QString& memberSn, const QString& columns);

// The till with the levels 普通会员 (100001, no range), 初级会员 (100002, 1 to 999 points,
// discount 1) and 金卡 (100003, 1000 to 4999 points, discount 0.9).
class TillMemberTest : public TillTest {
 protected:
  void SetUp() override;
  void attach(TF_PosMainForm& till, const QString& number, const QString& password,
              std::function<void(TF_Posxs_SeleHy&)> inDialog = {}) {
    attachMemberAtTill(drive, till, number, password, std::move(inDialog));
  }
};
