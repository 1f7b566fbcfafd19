#pragma once
// Stored value on a member's card: what a top-up credits under the member's discount scheme,
// the points it earns, and its booking (the stored-value movement jxc_hyxf and the cash
// journal's row on the account "现金"). The bookings run inside the caller's transaction.
#include <QString>

namespace members {

// The kinds of discount scheme (jxc_hyyh.hh_zl).
enum SchemeKind { DepositBonus = 0, ConsumptionToCash = 1, TopUpBonus = 2 };

// A discount scheme as a top-up applies it.
struct TopUpScheme {
  int kind = DepositBonus;
  double factor = 1;  // hh_yh1; 1 when the scheme has none
};
// The scheme of that key; a key of no scheme reads as "不优惠" (kind 0, factor 1).
TopUpScheme topUpScheme(const QString& schemeSn);

// hs_zsje of the bonus row whose top-up amount is exactly the amount, else 0.
double bonusRowFor(double paid);
// The bonus a top-up of the amount earns beyond it: kind 0 amount × (factor − 1), kind 2 the
// bonus row of exactly that amount, kind 1 nothing.
double topUpBonus(const TopUpScheme& scheme, double paid);
// The points a top-up of the amount earns: the whole part of amount ÷ jfMfje while points are
// earned on storing value (jfJfgz "0") and jfMfje is above 0, else 0. The bonus earns none.
double topUpPoints(double paid);

// How the money of a payment into a card was handed over.
struct Tender {
  double cash = 0, creditCard = 0, wechat = 0, alipay = 0;
  double change = 0;
};

// One stored-value movement of a top-up, with its cash-journal row.
struct StoredValueTopUp {
  QString memberSn;
  QString memberName;  // the cash row's partner
  double paid = 0;     // xf_je, and the cash row's amount
  double bonus = 0;    // xf_yhje
  Tender tender;
  QString note;      // xf_note
  QString cashKind;  // xj_dlx
  QString cashNote;  // xj_note
};

// Moves the member's stored value hy_zhje by the amount (negative: out of the card), the sum
// stored at the money decimals. Inside the caller's transaction.
void addToStoredValue(const QString& memberSn, double amount);

// Inserts the movement ("储值卡续费") numbered "XF" for today, then the audited cash row of
// the whole amount on "现金", and rebalances that account from today. Returns the number.
// The member's stored value is the caller's to change.
QString bookTopUp(const StoredValueTopUp& topUp);

}  // namespace members
