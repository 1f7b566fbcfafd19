#pragma once
// The header edit of a pending purchase document (receipt, return, order): its date, which
// renumbers the document for the new date, its supplier, warehouse and handler and, where the
// kind has them, invoice, freight and packing. One set of rules and one dialog frame serve
// TF_ModiDateJh (receipts and returns) and TF_Cgd_Modi (orders).
#include <QString>
#include <optional>

#include "documents/entrystate.h"
#include "platform/ui/recorddialog.h"

class QComboBox;
class QDateEdit;
class QLabel;

namespace purchasing {

// Where a kind of pending purchase document lives.
struct PendingHeaderKind {
  QString flag;    // "cgjh", "cgth", "cgd"
  QString prefix;  // "CJ", "CT", "CD"
  QString header;  // "jxc_jhd"
  QString lines;   // "jxc_jhsp"
  QString number;  // number column of both tables
  QString date;
  QString status;
  QString invoiceNo;  // empty: the kind keeps no invoice
  QString invoiceAmount;
  bool freight = false;   // j_yf, j_bzf, j_yffs
  bool contract = false;  // ht_sn
  // A column of another table that names the document by its number (the receipt a return
  // returns whole holds the return's number in j_dhdid): it follows a renumbering.
  QString markTable;
  QString markColumn;
};

const PendingHeaderKind& receiptHeaderKind();
const PendingHeaderKind& returnHeaderKind();
const PendingHeaderKind& orderHeaderKind();
// The kind of a passFlag ("cgjh", "cgth"); nullptr for any other.
const PendingHeaderKind* headerKindOfFlag(const QString& flag);

// The header as it is edited.
struct HeaderValues {
  QString supplierSn;
  QString warehouseSn;
  QString handlerSn;
  QString date;  // "yyyy-MM-dd"
  QString invoiceNo;
  double invoiceAmount = 0;
  double freight = 0;
  double packing = 0;
  bool wePay = false;  // 我方付费
  QString contractSn;
};

// The pending document as the dialog opens it; nullopt when no pending header has the number.
struct PendingHeader {
  QString number;
  HeaderValues values;
};
std::optional<PendingHeader> loadPendingHeader(const PendingHeaderKind& kind, const QString& docNo);

// The number the document shows for a date: its own for its own date, else the next number
// of that date over the kind's line table.
QString numberForDate(const PendingHeaderKind& kind, const PendingHeader& former, const QString& date);

// "对方付运费" when freight or packing is above 0, "我方付运费" when we pay it too, else empty.
QString freightPayer(double freight, double packing, bool wePay);

// Writes the edited header and moves the lines to the number shown, in one transaction: a
// changed date whose number meanwhile holds other rows draws a free one. Returns the number
// the document ends under; nullopt (nothing written) when the document is no longer pending.
std::optional<QString> saveHeaderEdit(const PendingHeaderKind& kind, const PendingHeader& former,
                                      const QString& shownNo, const HeaderValues& values);

// The dialog frame "修改开单日期": number, date, warehouse, supplier and handler, with the
// date guard and the renumbering of a date change; members add their own fields.
class HeaderEditDialog : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit HeaderEditDialog(QWidget* parent = nullptr);

  // Loads the pending document of the kind; false (nothing shown) when it is not pending.
  bool load(const PendingHeaderKind& kind, const QString& docNo);
  // The number the document was saved under; empty until a save went through.
  const QString& savedNumber() const { return savedNumber_; }

  QLabel* gldjh;
  QDateEdit* dateCg;
  QComboBox* comCk2;
  QComboBox* comGhs;
  QComboBox* comUser;

 protected:
  // The member's fields from the loaded header, and into the values to save.
  virtual void showValues(const HeaderValues&) {}
  virtual void takeValues(HeaderValues&) const {}
  // The member's checks before the save: false writes nothing (the member has told why);
  // closeAfter then says whether the dialog closes.
  virtual bool mayWrite(const HeaderValues&, bool& closeAfter) {
    closeAfter = false;
    return true;
  }
  bool saveValue() override;
  const PendingHeaderKind* kind() const { return kind_; }
  const PendingHeader& former() const { return *former_; }

 private:
  void onDateChanged();
  void onDateLeft();

  const PendingHeaderKind* kind_ = nullptr;
  std::optional<PendingHeader> former_;
  QString savedNumber_;
  docs::DateGuard guard_;
  bool settingDate_ = false;
};

// Shows the dialog on the pending document of the kind, for operators who may change document
// dates (qtcz 8). Returns the number the document was saved under; empty when nothing was
// saved (refused, not pending, or left with Esc).
QString runHeaderEdit(HeaderEditDialog& dialog, const PendingHeaderKind& kind, const QString& docNo);

}  // namespace purchasing
