/*
 * Builds the two till-money queries as text and leaves running them to the caller. Each function
 * starts with its columns and the period condition, appends the optional conditions, each with its
 * own leading "and", and closes with the shared order. The values go into the caller's map, so
 * text and map must be used together.
 */
#include "statistics/poscashqueries.h"

#include "statistics/tillterms.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {
// By the row number as an expression: the table's own order would otherwise serve it and every
// row be read, not the period's by its time index.
const QString kCashNewestFirst = QStringLiteral(" order by +id desc");
}  // namespace

QString cashMovementsStatement(const queries::PeriodBounds& period, const QString& cashier, QVariantMap& params) {
  QString sql =
      u"select id, gl_djh, crk_rq, case when crk_flag = 'r' then crk_je else 0 end as rkje, "
      "case when crk_flag = 'c' then crk_je else 0 end as ckje, "
      "case when crk_flag = 'r' then 'POS 入款' else 'POS 出款' end as dnote, a_name, a_name2 "
      "from jxc_crk where crk_flag in ('r', 'c') and "_s +
      periodCondition(u"crk_rq"_s, period, params);
  if (!cashier.isEmpty()) {
    params.insert(u"a"_s, cashier);
    sql += u" and a_name = :a"_s;
  }
  return sql + kCashNewestFirst;
}

QString mobilePaymentsStatement(const queries::PeriodBounds& period, const QString& key, MobileWallet wallet,
                                QVariantMap& params) {
  // The division by 100.0 keeps the fraction of an integer total_fee: 1250 becomes 12.5, where
  // dividing by 100 would give 12.
  QString sql =
      u"select id, gl_djh, auth_code, total_fee / 100.0 as xsje, trade_type, wx_flag, mch_create_ip, wx_time, a_name, "
      "err_msg, transaction_id, out_transaction_id, out_trade_no, err_code, service, mch_id, time_end, refund_fee, "
      "out_refund_no, refund_id from jxc_wxfk where "_s +
      periodCondition(u"wx_time"_s, period, params);
  if (!key.isEmpty()) sql += u" and "_s + queries::containsAny({u"gl_djh"_s, u"a_name"_s}, u"k"_s, key, params);
  switch (wallet) {
    case MobileWallet::WeChat:
      // The parentheses hold the "or" together; without them, records lacking a trade type would
      // be listed from outside the period too.
      sql += u" and (trade_type like '%weixin%' or ifnull(trade_type, '') = '')"_s;
      break;
    case MobileWallet::Alipay:
      sql += u" and trade_type like '%alipay%'"_s;
      break;
    case MobileWallet::Any:
      break;
  }
  return sql + kCashNewestFirst;
}

}  // namespace statistics
