#pragma once
// Cancel-issue's return: what is still open on an audited sale will never leave the warehouse
// and is not charged for, so it is written and booked as an audited customer return ("XT") of
// exactly those quantities. Unlike a customer return's audit it lowers only the book side:
// kc_zsl goes up and the sold quantity kc_xssl down, while the physical stock kc_sl, the goods'
// g_kc and the goods' sale counter stay as they are. The receivable falls by the return's
// amount; its ledger rows ("xt") carry the sale line's id2, by which un-auditing the return
// opens the sale lines again and by which the issues of those lines stay audited meanwhile.
#include <QList>
#include <QString>
#include <QVariant>

namespace posting {

// One sale line's cancelled remainder with the sale line's prices.
struct CancelledIssueLine {
  QVariant id2, goods, lineOperator;
  double quantity = 0;
  double price = 0;     // ls_dj
  double taxPrice = 0;  // ls_taxdj
  double taxRate = 0;   // ls_tax, in percent
  double discount = 1;  // ls_dzl
  double retail = 0;    // ls_lsj
  double cost = 0;      // ls_cbj
};

// Writes and books the return of the lines cancelled on the sale (header, lines, cash row,
// receivable, invoice row under csKp, ledger rows, book stock and the cost walk), inside the
// caller's transaction. Returns the return's number.
QString bookCancelledIssue(const QString& saleNo, const QList<CancelledIssueLine>& lines);

}  // namespace posting
