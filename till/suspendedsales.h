#pragma once
// Suspended till sales: a sale put aside keeps its number in the till's sale tables, a
// jxc_posxsd header with pos_note 'gd' and pos_sfje 0 and its lines in jxc_posxssp, until it
// is recalled into the working lines (jxc_lsxssp), deleted, or purged on a later day. Each
// routine is one transaction.
#include <QString>
#include <optional>

namespace till {

// What the till window knows of the sale it suspends.
struct SuspendedHeader {
  QString saleNo;
  QString memberSn;       // hy_sn, empty without a member
  QString salespersonSn;  // u_sn
  QString warehouseSn;    // ck_sn
  QString total;          // the total shown
};

// Moves the sale's working lines (the cashier's in this till) into the suspended tables and
// writes its header dated today.
void suspendSale(const SuspendedHeader& header);

// Moves the lines of the suspended sale back into working lines of the current cashier in this
// till, whoever suspended them, and deletes the suspended rows. Returns the member key stored with
// the sale (empty without one); nullopt when the sale is no longer suspended.
std::optional<QString> recallSuspendedSale(const QString& saleNo);

// Deletes the suspended sale's lines and header.
void deleteSuspendedSale(const QString& saleNo);

// Deletes the suspended sales of earlier days, unless csPoshooktoday is switched off.
void purgeSuspendedSales();

// The key of the member holding the card number; empty when none does.
QString memberSnOfCard(const QString& cardNo);

// The list of the recall dialog: suspended sales dated :d1 to :d2 (" 23:59:59" appended) whose
// member name or number matches the pattern :t (escape '\').
QString suspendedSalesSql();
// The lines of the suspended sale :n.
QString suspendedLinesSql();
// What the two print layouts list: every suspended sale dated :d1 to :d2, and their lines.
QString suspendedSalesOfPeriodSql();
QString suspendedLinesOfPeriodSql();

}  // namespace till
