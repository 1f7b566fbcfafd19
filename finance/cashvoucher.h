#pragma once
// The voucher of a cash and bank movement (report/xjyhd.fr3) or of an expense or income
// record (report/fyd.fr3): the title, the amount in Chinese capitals and digit by digit in the
// boxes 分 to 十亿, the kind, account, remark, date, number, handler and operator. The journal
// prints a row of it; the pay-in and pay-out dialogs print what is entered before it is saved.
#include <QString>
#include <QVariantMap>

class QWidget;

namespace finance {

struct CashVoucher {
  QString title;  // the shop's short name + "收款单" / "付款单"
  double amount = 0;
  QString operatorName, handler, kindText, account, note, date;
  QString docNo;  // empty: the number is not printed
};

// The digit boxes of the amount written as "#.00" ("-5.00", ".50"): 分 and 角 its last two
// characters, the characters before the point in 元, 十 … 十亿 from the right, "￥" in the box
// left of the highest one filled; the boxes beyond 十亿 are not printed.
QVariantMap voucherDigitBoxes(double amount);
QVariantMap voucherVariables(const CashVoucher& voucher);
void previewCashVoucher(const CashVoucher& voucher, QWidget* parent,
                        const QString& layout = QStringLiteral("xjyhd.fr3"));

// The voucher of the journal row: a pay-in ("现金银行收款") prints its amount under "收款单",
// every other row its amount negated under "付款单". Nothing when the row is gone.
void previewJournalRow(qint64 rowId, QWidget* parent);

// The voucher of the expense or income record: income prints its amount under "收款单", an
// expense its amount negated under "付款单", the type as the kind. Nothing when it is gone.
void previewExpenseRecord(qint64 id, QWidget* parent);

}  // namespace finance
