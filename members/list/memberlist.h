#pragma once
// The rules of the member management list: its searches (the members, their till purchases,
// their top-ups, their coming birthdays) as bound statements, and its writes, each one
// transaction: deleting a member with its movements, clearing the listed members' points or
// consumption, flipping a member's state.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace members {

enum class MemberState { All, Usable, Unusable };

// The further conditions of the advanced query; each applies only while it is on.
struct AdvancedSearch {
  enum class Comparison { Equal, Greater, Less };
  struct Number {
    bool on = false;
    Comparison comparison = Comparison::Equal;
    double value = 0;
  };
  struct Dates {
    bool on = false;
    QString from, to;  // "yyyy-MM-dd", both included
  };
  std::optional<QString> schemeSn;
  Number points, consumption, stored;
  Dates birthday, joined, expiry;
  std::optional<QString> idNo, address;  // as typed: contained, trimmed and through safeText
  MemberState state = MemberState::All;
};

// The member search of the list's bar, with the advanced query's conditions for one search.
struct MemberSearch {
  using Status = MemberState;
  QString key;      // as typed
  QString levelSn;  // empty: every level
  Status status = MemberState::All;
  std::optional<AdvancedSearch> advanced;
};
// Every member but the walk-in one that has its level and scheme, with the status, term and
// upgrade texts, the level's name and discount and the scheme's name; newest first. The key
// (trimmed, through safeText) is looked for in the card number, short code, name and both
// telephone numbers; the advanced conditions are added to the bar's.
QString memberListSql(const MemberSearch& search, QVariantMap& params);

// A page's period and key: dates "yyyy-MM-dd", the key as typed.
struct PageSearch {
  QString from, to;
  QString key;
};
// The members' till sales (not the suspended ones) in the period, newest number first.
QString purchasesSql(const PageSearch& search, QVariantMap& params);
// The stored-value movements in the period with the amount credited (sjje), newest first.
QString topUpsSql(const PageSearch& search, QVariantMap& params);
// The members whose birthday ("MM-dd" of hy_sr) falls from today to today + days (10 when
// not above 0), across the year's end too; in entry order.
QString birthdaysSql(int days, QVariantMap& params);

// Why the member can't be deleted: named on a sale header.
QString memberDeleteRefusal(const QString& memberSn);
// Deletes the member and its stored-value movements, then its photo; the refusal, empty when
// deleted.
QString deleteMember(const QString& memberSn);

// Clears the points (and sets the level "100001") or the consumption (and its carried rest)
// of exactly these members, with the log line, in one transaction.
enum class MemberClearing { Points, Consumption };
void clearMembers(MemberClearing what, const QStringList& memberSns, const QString& logLine);

// Flips the member's state between usable and not.
void flipMemberStatus(const QString& memberSn);

}  // namespace members
