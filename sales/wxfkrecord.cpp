/*
 * Writes one payment row to jxc_wxfk in a transaction of its own, taking the operator from a
 * global and the time from the program's clock.
 */
#include "sales/wxfkrecord.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace wxfk {

// The statement and the parameter list are matched by name, so a new column needs an entry in the
// column list, in the values and in the bindings. Commit comes last: if the insert throws, it is
// not reached.
void recordPayment(const PaymentRow& row) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(
      u"insert into jxc_wxfk (gl_djh, auth_code, out_trade_no, total_fee, mch_create_ip, service, err_code, "
      "err_msg, trade_type, transaction_id, out_transaction_id, mch_id, time_end, wx_flag, wx_time, a_name) "
      "values (:gl_djh, :auth_code, :out_trade_no, :total_fee, :mch_create_ip, :service, :err_code, :err_msg, "
      ":trade_type, :transaction_id, :out_transaction_id, :mch_id, :time_end, :wx_flag, :wx_time, :a_name)"_s,
      {{u"gl_djh"_s, row.glDjh},
       {u"auth_code"_s, row.authCode},
       {u"out_trade_no"_s, row.outTradeNo},
       {u"total_fee"_s, row.totalFee.toLongLong()},
       {u"mch_create_ip"_s, row.mchCreateIp},
       {u"service"_s, row.service},
       {u"err_code"_s, row.errCode},
       {u"err_msg"_s, row.errMsg},
       {u"trade_type"_s, row.tradeType},
       {u"transaction_id"_s, row.transactionId},
       {u"out_transaction_id"_s, row.outTransactionId},
       {u"mch_id"_s, row.mchId},
       {u"time_end"_s, row.timeEnd},
       {u"wx_flag"_s, row.wxFlag},
       {u"wx_time"_s, qos::Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s)},
       {u"a_name"_s, curOperatorName}});
  tx.commit();
}

}  // namespace wxfk
