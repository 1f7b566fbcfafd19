#pragma once
// The row of jxc_wxfk a payment leaves: one per successful payment and one per payment the
// gateway asked to query.
#include <QString>

namespace wxfk {

struct PaymentRow {
  QString glDjh;
  QString authCode;
  QString outTradeNo;
  QString totalFee;  // fen
  QString mchCreateIp;
  QString service;
  QString errCode;
  QString errMsg;
  QString tradeType;
  QString transactionId;
  QString outTransactionId;
  QString mchId;
  QString timeEnd;
  QString wxFlag;  // the caller: "spxs" the sales form ("pos" in rows an older till wrote)
};

// Appends the row, stamped now and with the current operator, in one transaction.
void recordPayment(const PaymentRow& row);

}  // namespace wxfk
