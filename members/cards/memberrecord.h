#pragma once
// The member record (jxc_hyxx): the rules of a card as the add and modify dialogs enter it,
// the registration of a new member with its opening stored value, and the changes of the
// modify dialog. Each save is one transaction; a refusal leaves nothing written.
#include <QString>

#include "members/cards/membermessage.h"
#include "members/cards/storedvalue.h"

namespace members {

// The built-in walk-in member "无卡客户", its level and its discount scheme.
inline const QString kWalkInMember = QStringLiteral("100001");
inline const QString kBuiltInLevel = QStringLiteral("100001");
inline const QString kBuiltInScheme = QStringLiteral("100001");

// A card as the dialogs hold it, every text as typed.
struct MemberCard {
  QString sn;  // the member modified; empty for a new one
  QString cardNo;
  QString name;
  QString schemeSn, levelSn;  // the keys chosen in the lists; empty when a list is empty
  QString password, confirmation;
  double points = 0;        // the points box
  double storedAmount = 0;  // the opening stored value of a new member
  bool enabled = true, autoUpgrade = true, expires = false;
  QString expiry, birthday, joined;  // "yyyy-MM-dd"
  QString sex;
  QString tele, mobile, email, idKind, idNo, occupation, address, other;  // stored as typed
  QString note;
};

// Where the photo of a new member comes from: a browsed file, the camera's picture/jxc.jpg,
// or both (the camera's is written last).
struct MemberPhoto {
  QString browsedFile;
  bool cameraPicture = false;
};

// The stored form of a typed name, card number or note: trimmed, through safeName.
QString storedName(const QString& typed);

// The level a card is saved with: the chosen one; with automatic upgrade the one whose points
// range holds the points box, else the one of the lowest lower bound; "0" without levels.
QString levelOfCard(const MemberCard& card);

// The first refusal of the card's input, in the dialogs' order (card number, passwords, name,
// stored value, a card number another member has), or empty.
QString cardRefusal(const MemberCard& card);

// Why the photo can't be taken (its file is no picture that can be read), else empty: asked
// before the opening stored value is paid.
QString photoRefusal(const MemberPhoto& photo);

struct Registration {
  QString refusal;  // not empty: nothing was written
  QString sn;       // the new member's key
  QString topUpNo;  // the opening top-up's movement number, empty without one
};

// Registers a new member in one transaction: the key, the photo (picture/HY + key + .jpg),
// the member row, and with a stored value above 0 the opening top-up paid with the tender
// (the movement "会员开户时充值", the cash row, the stored value credited by the scheme and,
// with points on storing value, the points it earns and the level they reach), then the log
// line "新添加会员：". A failure takes the photo written back.
Registration registerMember(const MemberCard& card, const MemberPhoto& photo, const Tender& tender);

// Rewrites the member's data, not its card number, points or stored value; the password only
// when one is typed; the browsed photo when given. One transaction with the log line
// "更新会员信息：". Returns the refusal, empty when saved.
QString modifyMember(const MemberCard& card, const QString& browsedPhoto);

// The registration message of a new member with an opening stored value, when messages are
// on (csSms) and the mobile number is not empty.
SmsOutcome sendRegistrationMessage(const MemberCard& card, const QString& memberSn);

}  // namespace members
