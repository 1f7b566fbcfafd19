#pragma once
// Goods sold at the till and brought back. The return is taken against one earlier till sale:
// the sale's lines (jxc_lsxssp) are copied under the return number as customer-return lines
// (jxc_xsthsp) of the cashier, who lowers quantities or removes lines; each such change is one
// transaction. The confirmed return is written in one transaction, so a failure leaves only the
// return's lines as they were: the till's document with negative amounts (jxc_posxsd,
// jxc_posxssp), the audited customer return (jxc_xsthd) posted by the engine, the member's
// settlement and the ledger's till mark.
#include <QString>
#include <optional>

#include "core/posting/postingerror.h"

class LineWindow;

namespace till {

// The till's return screen: one window for the till's run. The return's lines are the
// cashier's in this window (a_window, core/linewindow.h): the back office's return or another
// till's of the same cashier keeps its own.
const LineWindow& returnWindow();

// The till sale a return is taken against.
struct ReturnedSale {
  QString saleNo;
  QString salespersonSn;  // u_sn
  QString warehouseSn;    // ck_sn
  QString customerSn;     // kh_sn
  QString memberSn;       // hy_sn, empty without a member
  QString cardNo;         // the member's hy_bh
  QString saleDate;       // pos_xsrq
};

// The next return number ("XT" + yymmdd + sequence over the customer returns; a fresh one when
// the cashier's lines under it belong to another window), with the cashier's lines left under
// it by a return of this till neither confirmed nor abandoned deleted.
QString startReturn();
// Whether the return holds lines of its own.
bool hasReturnLines(const QString& returnNo);

// The till document of that number that is not a suspended sale; nullopt when none.
std::optional<ReturnedSale> findReturnableSale(const QString& saleNo);

// Whether the sale's earlier returns took back every piece it sold. A return takes back at most
// what a line sold less what the returns on file took back of it (their lines name it in id2).
bool returnedWhole(const QString& saleNo);

// Puts what is left of each line of the sale under the return number as the cashier's, in place
// of his lines there, in one transaction: a line partly returned before with what is left of its
// quantity, amounts and cost; one returned whole not at all. Returns the number used: one whose
// lines another window holds is replaced by a fresh number.
QString loadSaleLines(const QString& returnNo, const QString& saleNo);

// The line's returned quantity, its amounts and cost with it.
void setReturnQuantity(qint64 lineId, double quantity);
void deleteReturnLine(qint64 lineId);
// The cashier's lines of the return are given up.
void abandonReturn(const QString& returnNo);

// The sum of the cashier's line amounts under the return number; 0 without lines.
double returnTotal(const QString& returnNo);
// The refund of a return total, raised (never cut) to the till's payment decimals: with "0"
// to the next whole number, else to the next step of that many decimals; empty counts as 2.
double refundOfTotal(double total, const QString& decimals);
// The refund of the cashier's lines under the return number: their total raised as above, but
// never more than the sale was charged for them: their share of what it was paid by their part
// of its lines' amount (cut to the decimals), and no more than is left of the payment after its
// earlier refunds. The return that takes back everything left refunds what is left.
double refundOfReturn(const QString& returnNo, const QString& saleNo, const QString& decimals);

// What the refund dialog hands over; amounts as the customer gets them (positive).
struct TillRefund {
  QString returnNo;
  ReturnedSale sale;
  double refund = 0;
  double cash = 0, bankCard = 0, voucher = 0, wechat = 0, alipay = 0;
  double change = 0;
  QString note;
  // The member no longer holds all the points or credit the return takes back: take back what
  // he holds (see MemberShortfall).
  bool memberShortfallAccepted = false;
};

// The return's member has spent some of the points or scheme credit it takes back. Unless the
// refund accepts that, the save is refused with nothing written, with the text that names what
// he holds and what the return would take (the cashier is asked before the refund is saved
// with it accepted).
class MemberShortfall : public PostingRefused {
 public:
  using PostingRefused::PostingRefused;
};

// Writes, settles and posts the return in one transaction; nothing is written when it throws
// (DbError, PostingRefused, MemberShortfall …). A line beyond what is left of the sale's (another till may have
// taken it back meanwhile), or a refund beyond refundOfReturn, is refused so. A number another
// till saved meanwhile is replaced by a fresh one, which is returned.
QString completeTillReturn(const TillRefund& refund);

// The return screen's lines: the lines of :n of the cashier :a in the return window :win with
// their goods, in entry order, whose short code, name, code or specification contains the
// pattern :t (escape '\').
QString returnLinesSql();
// The sale picker's till documents dated :d1 to :d2 (" 23:59:59" appended) whose number, member
// name, card or key contains :t, with salesman and warehouse, newest first; with `boundToWarehouses`
// only those of warehouses listing the operator :op.
QString salePickerSql(bool boundToWarehouses);
// The picker's lines of the document :n, with unit, specification and colour.
QString salePickerLinesSql();

}  // namespace till
