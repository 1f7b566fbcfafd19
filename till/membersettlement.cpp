#include "till/membersettlement.h"

#include "core/dbo.h"

#include <cmath>

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include "core/amounts.h"
#include "core/common.h"
#include "core/posting/membersettlement.h"
#include "core/posting/postingerror.h"
#include "core/sysparams.h"
#include "platform/db/field.h"
#include "till/tillstatements.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

// A points setting that is set and not 0.
bool settlementSettingGiven(const QString& setting) {
  return !setting.trimmed().isEmpty() && !qnum::exactlyZero(setting.toDouble());
}

double settlementNumber(const QVariant& v) { return qdb::Field(v).asNumber(); }

// Whether the document's date D falls on the member's birthday by the points rules: this
// year's birthday is the month and day of the birthday in D's year, matched exactly or within
// jfSrjfts days either side. A member without a whole birthday date has none.
bool onBirthday(const QString& date, const QString& birthday) {
  static const QRegularExpression wholeDate(u"^\\d{4}-\\d{2}-\\d{2}"_s);
  if (!wholeDate.match(birthday).hasMatch() || !wholeDate.match(date).hasMatch()) return false;
  const QString thisYears = date.left(5) + birthday.mid(5, 5);
  if (jfSrjflx.trimmed() != u"1"_s) return thisYears == date;
  const QDate day = QDate::fromString(date, u"yyyy-MM-dd"_s);
  const int days = jfSrjfts.toInt();
  return day.addDays(-days).toString(u"yyyy-MM-dd"_s) <= thisYears &&
         thisYears <= day.addDays(days).toString(u"yyyy-MM-dd"_s);
}

// The amount that earns points: the normal goods' part when special-price goods earn none.
double pointsBase(const QString& docNo, bool sale, double base) {
  if (strToBool(csTjcyjf)) return base;
  const double normalGoods =
      cachedValue(
          u"select ifnull(sum(l.pos_zje), 0) from jxc_posxssp l where l.gl_djh = :n and exists (select 1 "
          "from jxc_goods g where g.g_sn = l.g_sn and ifnull(g.g_tjsp, 0) = 0)"_s,
          {{u"n"_s, docNo}})
          .toDouble();
  return std::min(base, sale ? normalGoods : -normalGoods);
}

}  // namespace

QString settleMemberPos(const QString& docNo, const QString& memberSn, SettledDocument kind) {
  const bool sale = kind == SettledDocument::Sale;
  const QVariantList doc = cachedRow(
      u"select ifnull(pos_czk, 0), ifnull(pos_yfje, 0), substr(ifnull(pos_xsrq, ''), 1, 10) from jxc_posxsd "
      "where gl_djh = :n order by id limit 1"_s,
      {{u"n"_s, docNo}});
  const QVariantList member = cachedRow(
      u"select ifnull(hy_jf, 0), ifnull(hy_zjf, 0), ifnull(hy_ye, 0), hy_sj, hl_sn, ifnull(hy_sr, ''), hh_sn, "
      "ifnull(hy_zhje, 0), ifnull(hy_name, ''), ifnull(hy_bh, '') from jxc_hyxx where hy_sn = :m order by id limit 1"_s,
      {{u"m"_s, memberSn}});
  if (doc.isEmpty() || member.isEmpty()) return {};
  const double stored = settlementNumber(doc[0]);
  const double due = settlementNumber(doc[1]);
  const QString date = doc[2].toString();
  double points = std::trunc(settlementNumber(member[0]));
  double totalPoints = std::trunc(settlementNumber(member[1]));
  const double carried = strToBool(jfYelj) ? settlementNumber(member[2]) : 0;
  const QString level = member[4].toString();
  // What the document pays from the card comes off it (a till return pays nothing back to it).
  posting::MemberSettlement booked{.spent = stored, .levelBefore = level, .levelAfter = level};

  double earned = 0;
  double base = sale ? due : -due;
  bool birthday = false;
  if (settlementSettingGiven(jfMfje)) {
    const double perPoint = jfMfje.toDouble();
    if (jfJfgz.trimmed() == u"0"_s) base -= std::abs(stored);  // stored value earned its points when stored
    base = pointsBase(docNo, sale, base);
    base = std::trunc(sale ? base + carried : base);
    if (qnum::exactlyZero(base)) {
      // Nothing earns points; only what the card paid is counted, and nothing at all without it.
      if (!isZeroMoney(stored)) {
        booked.consumption = stored;
        booked.purchases = sale ? 1 : -1;
      }
      posting::bookMemberSettlement(docNo, memberSn, booked);
      return {};
    }
    earned = sale ? std::trunc(base / perPoint) : qnum::roundHalfAway(base / perPoint, 0);
    if (settlementSettingGiven(jfSrjfbs) && onBirthday(date, member[5].toString())) {
      birthday = true;
      earned *= jfSrjfbs.toDouble();
    }
  }

  double credit = 0;
  const QVariantList scheme = cachedRow(
      u"select ifnull(hh_yh2, 0), ifnull(hh_yh3, 0) from jxc_hyyh where hh_sn = :h order by id limit 1"_s,
      {{u"h"_s, member[6]}});
  if (scheme.size() == 2 && !qnum::exactlyZero(settlementNumber(scheme[0])) &&
      !qnum::exactlyZero(settlementNumber(scheme[1])))
    credit = std::trunc(std::trunc(base / settlementNumber(scheme[0])) * settlementNumber(scheme[1]));

  if (settlementSettingGiven(jfDbjf) && !birthday && jfDbrq1 <= date && date <= jfDbrq2) earned *= jfDbjf.toDouble();
  earned = std::trunc(earned);
  QString shortfall;
  if (!sale) {
    // A return takes back what the returned amount earned only as far as the member still
    // holds it: points or credit he has spent since stay spent, and neither goes below 0.
    const double heldPoints = std::max(0.0, points);
    const double heldValue = std::max(0.0, roundMoney(settlementNumber(member[7])));
    QStringList owed, held;
    if (earned > heldPoints) {
      owed << u"积分"_s + qdb::Field::numberText(earned) + u"分"_s;
      held << u"积分"_s + qdb::Field::numberText(heldPoints) + u"分"_s;
      earned = heldPoints;
    }
    if (qnum::roundHalfAway(credit - heldValue, 6) > 0) {
      owed << u"储值"_s + qdb::Field::numberText(credit) + u"元"_s;
      held << u"储值"_s + qdb::Field::numberText(heldValue) + u"元"_s;
      credit = heldValue;
    }
    if (!owed.isEmpty())
      shortfall = u"会员"_s + member[8].toString() + u"（卡号"_s + member[9].toString() + u"）现有"_s +
                  held.join(u"、"_s) + u"，"_s + u"\r\n\r\n"_s + u"不足退货应冲回的"_s + owed.join(u"、"_s) +
                  u"，只能冲回现有的部分。"_s;
  }
  const double signedPoints = sale ? earned : -earned;
  points += signedPoints;
  totalPoints += signedPoints;
  if (strToBool(member[3].toString())) {
    const QString reached = cachedValue(
        u"select hl_sn from jxc_hyfl where hl_jfxx <= :z and :z <= hl_jfsx order by id limit 1"_s,
        {{u"z"_s, totalPoints}});
    if (!reached.isEmpty()) booked.levelAfter = reached;
  }
  booked.points = signedPoints;
  booked.pointsAfter = points;
  booked.credited = sale ? credit : -credit;
  booked.consumption = due;
  booked.purchases = sale ? 1 : -1;
  posting::bookMemberSettlement(docNo, memberSn, booked);
  posting::updateMemberBalance(memberSn);
  return shortfall;
}

void requireStoredValue(const QString& memberSn, double storedValue) {
  if (!(storedValue > 0)) return;
  const QString balance = memberSn.isEmpty()
                              ? QString()
                              : cachedValue(
                                    u"select ifnull(hy_zhje, 0) from jxc_hyxx where hy_sn = :m order by id limit 1"_s,
                                    {{u"m"_s, memberSn}});
  if (balance.isEmpty()) throw PostingRefused(u"该会员已不存在，不能使用储值卡付款！"_s);
  if (qnum::roundHalfAway(storedValue - balance.toDouble(), 6) > 0)
    throw PostingRefused(u"该会员卡余额不足，当前余额："_s + qdb::Field::numberText(roundMoney(balance.toDouble())) +
                         u"元，不能保存！"_s);
}

}  // namespace till
