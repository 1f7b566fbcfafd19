#pragma once
// The four registration lists of jxc_ysyfk_dj as data: amounts owed by customers (YS) and to
// suppliers (YF), receipts from customers (SK) and payments to suppliers (FK). One
// descriptor holds what differs — the partner side, the amount column, the account, rights,
// captions, messages, log words, voucher and list print — so one list form, one entry dialog
// and one set of rules serve all four.
#include <QString>

#include "accounts/docpaymentside.h"

namespace queries {
struct PartyList;
}

// The customer or supplier side of a registration.
struct RegistrationPartner {
  QString kind;       // k_type and ledger kind: "kh" / "ghs"
  QString table;      // "jxc_khxx"
  QString key;        // "kh_sn"
  QString name;       // "kh_name"
  QString forbidden;  // "kh_forbid"
  QString word;       // "客户" / "供货商"
  const queries::PartyList& list;
  QString nameBox, keyBox;  // the list's search fields: "tKhName1", "tkey" / "tkey", "tkey2"
};

struct RegistrationKind {
  const RegistrationPartner& partner;
  QString docKind;         // k_djlx and number prefix: "YS", "YF", "SK", "FK"
  QString formClass;       // "TF_Yskdj"
  QString caption;         // "应收款登记"
  QString addCaption;      // "增加应收款"
  QString modifyCaption;   // "修改应收款"
  QString kindText;        // k_djtxt of a new entry: "增加应收款", "收款"
  QString owedAccount;     // k_fkfs of an amount owed ("应收款"); empty: a receipt's account
  bool receipt;            // SK / FK: amount in k_sfje, an account chosen, the document given back on delete
  QString amountCaption;   // grid and dialog: "应收金额", "收款金额"
  QString accountCaption;  // "收款方式" (grid) of a receipt
  QString accountField;    // "收款账户：" (dialog)
  QString zeroRefusal;     // "应收款不能为0！"
  QString auditQuestion, unauditQuestion, deleteQuestion;
  QString addLog, modifyLog;      // followed by the partner's name, "，金额：" and the amount
  int openRight, auditRight;      // of module "wlzk"
  QString voucher;                // report/ layout of one entry
  QString listLayout;             // report/ layout of the list
  QString listTitle;              // "应收款登记表"
  bool keepsKeyOnOpening;         // the receipt list keeps its number or note text
  const DocPaymentSide* settles;  // what a receipt or payment against one document raised

  QString amountColumn() const { return receipt ? QStringLiteral("k_sfje") : QStringLiteral("k_yfje"); }
};

const RegistrationKind& customerAmountsOwed();  // TF_Yskdj
const RegistrationKind& supplierAmountsOwed();  // TF_Yfkdj
const RegistrationKind& customerReceipts();     // TF_Ysksk
const RegistrationKind& supplierPayments();     // TF_Yfkfk
