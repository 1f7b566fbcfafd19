/*
 * Works out what a top-up brings and writes its records. topUpScheme reads the discount scheme
 * that topUpBonus calculates with, while topUpPoints depends on the settings alone. bookTopUp
 * writes the movement and the cash row, addToStoredValue the balance. Neither calls the other or
 * opens a transaction, so a caller needs both inside one transaction to keep card and movements in
 * step.
 */
#include "members/cards/storedvalue.h"

#include <cmath>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/balances.h"
#include "core/posting/postingsteps.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {
const QString kCashAccount = u"现金"_s;
}

TopUpScheme topUpScheme(const QString& schemeSn) {
  TopUpScheme scheme;
  openSelect(u"select hh_zl, hh_yh1 from jxc_hyyh where hh_sn = :sn"_s, {{u"sn"_s, schemeSn}});
  qdb::Query& q = F_DataModule->QuerySelect;
  if (!q.eof()) {
    scheme.kind = int(q.field(0).asInteger());
    // A null factor keeps the default 1, which makes the kind 0 bonus paid × 0 = 0.
    if (!q.field(1).isNull()) scheme.factor = q.field(1).asNumber();
  }
  q.close();
  return scheme;
}

// There is no interpolation: with rows for 100 and 200, a payment of 150 earns nothing. Among
// duplicate rows the lowest id decides.
double bonusRowFor(double paid) {
  // Amounts are kept to six places: a row matches the amount to that precision only.
  return queryValue(u"select hs_zsje from jxc_hyczzs where abs(hs_czje - :p) < 0.0000005 order by id limit 1"_s,
                    {{u"p"_s, paid}})
      .toDouble();
}

double topUpBonus(const TopUpScheme& scheme, double paid) {
  switch (scheme.kind) {
    case DepositBonus:
      // 200 at a factor of 1.1 gives 20; the rounding removes the binary tail that 1.1 − 1 leaves.
      return qnum::roundHalfAway(paid * (scheme.factor - 1), 6);
    case TopUpBonus:
      return bonusRowFor(paid);
    default:
      return 0;
  }
}

double topUpPoints(double paid) {
  const double perPoint = jfMfje.toDouble();
  // The negated comparison turns away zero, negative and NaN alike before the division. At 10 per
  // point, 95 then earns 9.
  if (jfJfgz != u"0"_s || !(perPoint > 0)) return 0;
  return std::trunc(paid / perPoint);
}

void addToStoredValue(const QString& memberSn, double amount) {
  QVariantMap params{{u"a"_s, amount}, {u"sn"_s, memberSn}};
  bindMoneyDecimals(params);
  // The sum is formed inside the statement, so no earlier reading of the balance is written back;
  // a null balance counts as 0.
  execSql(u"update jxc_hyxx set hy_zhje = round(ifnull(hy_zhje, 0) + :a, :md) where hy_sn = :sn"_s, params);
}

QString bookTopUp(const StoredValueTopUp& t) {
  // Taken once, so the document number, the cash row and the rebalancing share one day even when
  // midnight passes in between.
  const QString today = qos::Clock::today().toString(u"yyyy-MM-dd"_s);
  const QString docNo = nextDocNoForDate(u"jxc_hyxf"_s, u"gl_djh"_s, u"XF"_s, today);
  execSql(
      u"insert into jxc_hyxf (gl_djh, hy_sn, xf_rq, xf_je, xf_yhje, xf_djq, xf_czk, xf_xj, xf_xyk, xf_wxje, "
      "xf_zfbje, xf_zlje, a_name, xf_note, xf_zt) values (:n, :sn, :rq, :je, :yh, 0, 0, :xj, :xyk, :wx, :zfb, :zl, "
      ":a, :note, '储值卡续费')"_s,
      {{u"n"_s, docNo},
       {u"sn"_s, t.memberSn},
       {u"rq"_s, qos::Clock::now().toString(u"yyyy-MM-dd hh:mm:ss"_s)},
       {u"je"_s, t.paid},
       {u"yh"_s, t.bonus},
       {u"xj"_s, t.tender.cash},
       {u"xyk"_s, t.tender.creditCard},
       {u"wx"_s, t.tender.wechat},
       {u"zfb"_s, t.tender.alipay},
       {u"zl"_s, t.tender.change},
       {u"a"_s, curOperatorName},
       {u"note"_s, t.note}});
  posting::PostingHeader cash;
  cash.docNo = docNo;
  cash.date = today;
  cash.partnerSn = t.memberSn;
  cash.partnerName = t.memberName;
  cash.account = kCashAccount;
  // Only the paid amount enters the cash journal; the bonus is no money received and stands in the
  // movement alone. The rebalancing comes after the insert so that it takes in the new row.
  posting::insertCashRow(cash, t.cashKind, t.paid, t.cashNote);
  rebalanceCash(kCashAccount, today);
  return docNo;
}

}  // namespace members
