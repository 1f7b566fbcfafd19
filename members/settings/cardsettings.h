#pragma once
// The rules of the member card settings: levels (jxc_hyfl), discount schemes (jxc_hyyh), the
// top-up bonus rows of the bonus scheme (jxc_hyczzs) and the one row of points rules
// (jxc_jfsz). Every change is one transaction; a refusal (its text returned) writes nothing.
// The built-in level and scheme "100001" are neither changed nor deleted.
#include <QString>

namespace members {

struct Level {
  QString sn;  // empty for a new level
  QString name;
  double discount = 1;
  double lowest = 0, highest = 0;  // the points range, both inclusive
};
// Adds the level under a new key (its name trimmed, through safeName); returns the key.
QString addLevel(const Level& level);
void modifyLevel(const Level& level);
// Why the level can't be deleted (the built-in one, or one a member carries), else empty.
QString levelDeleteRefusal(const QString& levelSn);
// Deletes the level unless that is refused now; returns the refusal.
QString deleteLevel(const QString& levelSn);

struct Scheme {
  QString sn;  // empty for a new scheme
  QString name;
  int kind = 0;       // SchemeKind (members/cards/storedvalue.h)
  double factor = 1;  // kind 0: the deposit factor
  double step = 0;    // kind 1: the consumption per conversion step
  double credit = 0;  // kind 1: the cash credited per step
};
// The kinds' names in their order: "存款优惠", "消费金额转现金", "充值赠送".
QString schemeKindName(int kind);
// The explanation the list shows for the scheme.
QString schemeNote(const Scheme& scheme);
// True when a scheme of the top-up bonus kind exists.
bool topUpBonusSchemeExists();
// Checks the input (name, the kind's values) and adds the scheme; a new scheme of the bonus
// kind while one exists is refused. Returns the refusal, empty when added.
QString addScheme(const Scheme& scheme);
// The same for a change of the scheme's name and values (its kind stays).
QString modifyScheme(const Scheme& scheme);
QString schemeDeleteRefusal(const QString& schemeSn);
QString deleteScheme(const QString& schemeSn);

struct BonusRow {
  qint64 id = 0;  // 0 for a new row
  double topUp = 0;
  double bonus = 0;
};
// "充值" + top-up + "元赠送" + bonus + "元", plain decimals.
QString bonusRowNote(const BonusRow& row);
// Adds or rewrites the row; a negative amount, or a top-up amount another row has, is refused.
QString addBonusRow(const BonusRow& row);
QString modifyBonusRow(const BonusRow& row);
void deleteBonusRow(qint64 id);

// The points rules as the settings form edits them.
struct PointsRules {
  int rule = 1;                      // jf_jfgz: 0 points on storing value, 1 on consumption
  int amountPerPoint = 0;            // jf_mfje; 0: no points
  int multiple = 0;                  // jf_dbjf
  QString multipleFrom, multipleTo;  // the period of the multiple, "yyyy-MM-dd"
  int birthdayMode = 0;              // jf_srjflx: 0 the day itself, 1 days around it
  int birthdayDays = 0;              // jf_srjfts
  int birthdayMultiple = 0;          // jf_srjfbs
  bool carryOver = false;            // jf_yelj
  int memberDayMode = 0;             // jf_hyr: 0 none, 1 monthly, 2 one period
  QString monthDayFrom, monthDayTo;  // "01" … "31", or empty
  QString periodFrom, periodTo;      // "yyyy-MM-dd"
  double memberDayDiscount = 0;      // jf_hyrzk
};
// The first points row; the defaults when there is none.
PointsRules readPointsRules();
// Why the rules can't be saved (the member-day discount, the order of the member days), else empty.
QString pointsRulesRefusal(const PointsRules& rules);
// Writes the first points row (a missing one is made), then reloads the parameters so that
// the points globals and memberDayToday follow at once.
void savePointsRules(const PointsRules& rules);

}  // namespace members
