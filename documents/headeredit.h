#pragma once
// The header edit of a pending document ("修改开单日期"): its date, which renumbers the
// document for the new date, its party, warehouse and handler and, where the kind has them,
// invoice, freight and packing. One descriptor per kind (HeaderEditKind), one save and one
// dialog frame serve the purchase receipts, returns and orders and the sales documents alike.
#include <QString>
#include <optional>

#include "documents/documentkind.h"
#include "documents/entrystate.h"
#include "platform/ui/recorddialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace docs {

// Where a kind of pending document lives and what its header edit offers.
struct HeaderEditKind {
  QString flag{};    // "cgjh", "cgth", "cgd", "spxs" …
  QString prefix{};  // "CJ", "CT", "CD", "XS"
  QString header{};  // "jxc_jhd"
  QString lines{};   // "jxc_jhsp"
  QString number{};  // number column of both tables
  QString date{};
  QString status{};
  PartyKind party = PartyKind::Supplier;  // None: no party box
  QString partyColumn = QStringLiteral("ghs_sn");
  // The header's warehouse and handler columns; empty: the edit offers no such box (a stock
  // document's date change moves its date and number alone).
  QString warehouseColumn = QStringLiteral("ck_sn");
  QString handlerColumn = QStringLiteral("u_sn");
  QString staffFlag = QStringLiteral("u_cg");  // the handler box lists this staff
  QString warehouseCaption = QStringLiteral("进货仓库：");
  QString invoiceNo{};  // empty: the kind keeps no invoice
  QString invoiceAmount{};
  // Freight, packing and who pays them (j_yf, j_bzf, j_yffs); empty: the kind has none.
  QString freight{};
  QString packing{};
  QString freightPayer{};
  bool contract = false;  // ht_sn, linked to the party and number saved
  // A column of another table that names the document by its number (the receipt a return
  // returns whole holds the return's number in j_dhdid): it follows a renumbering.
  QString markTable{};
  QString markColumn{};
  // The chosen warehouse must hold a stock row of every goods of the lines (the price
  // difference goods aside): goods go out of it.
  bool warehouseHoldsGoods = false;
  // The stock-shortage text of the lines in the chosen warehouse is asked (csKc on) or
  // refused (off); a refusal or a No closes the dialog when shortageCloses.
  bool shortageCheck = false;
  bool shortageCloses = false;
};

// The header edit of a kind as its root descriptor declares it: flag, prefix, tables, number,
// date and status columns, party, handler's staff flag, and the invoice, freight and contract
// columns the kind's features name (its header prefix with "_fpno", "_fpje", "_yf", "_bzf",
// "_yffs"). What is the header edit's own (the mark of another table, the warehouse checks) the
// caller adds.
HeaderEditKind headerEditKindOf(const DocumentKind& kind, const QString& flag);

// The header as it is edited.
struct HeaderValues {
  QString partySn;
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
std::optional<PendingHeader> loadPendingHeader(const HeaderEditKind& kind, const QString& docNo);

// The number the document shows for a date: its own for its own date, else the next number
// of that date over the kind's line table.
QString numberForDate(const HeaderEditKind& kind, const PendingHeader& former, const QString& date);

// "对方付运费" when freight or packing is above 0, "我方付运费" when we pay it too, else empty.
QString freightPayer(double freight, double packing, bool wePay);

// Writes the edited header and moves the lines to the number shown, in one transaction: a
// changed date whose number meanwhile holds other rows draws a free one. Returns the number
// the document ends under; nullopt (nothing written) when the document is no longer pending.
std::optional<QString> saveHeaderEdit(const HeaderEditKind& kind, const PendingHeader& former, const QString& shownNo,
                                      const HeaderValues& values);

// The dialog frame "修改开单日期": number, date, warehouse, party and handler (each where the
// kind has it), with the date guard and the renumbering of a date change, and the freight,
// packing, "我方付费" and invoice fields of a kind that has them (shown while csKddy, csKp are
// on); members add their own.
class HeaderEditDialog : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit HeaderEditDialog(QWidget* parent = nullptr);

  // Loads the pending document of the kind; false (nothing shown) when it is not pending.
  bool load(const HeaderEditKind& kind, const QString& docNo);
  // The number the document was saved under; empty until a save went through.
  const QString& savedNumber() const { return savedNumber_; }

  QLabel* gldjh;
  QDateEdit* dateCg;
  QComboBox* comCk2;
  QComboBox* comParty;  // comGhs for suppliers, comKh for customers
  QComboBox* comUser;
  QDoubleSpinBox* tyf;
  QDoubleSpinBox* tbzf;
  QCheckBox* chkYf;
  QLineEdit* tfpno;
  QDoubleSpinBox* tfpje;  // as stored: a return's amount is negative

 protected:
  // The member's fields from the loaded header, and into the values to save.
  virtual void showValues(const HeaderValues&) {}
  virtual void takeValues(HeaderValues&) const {}
  bool saveValue() override;
  const HeaderEditKind* kind() const { return kind_; }
  // Set by load(), which runs before the dialog shows.
  const PendingHeader& former() const { return *former_; }  // NOLINT(bugprone-unchecked-optional-access)

 private:
  void onDateChanged();
  void onDateLeft();
  // Shows or hides a field with its caption.
  void showField(QWidget* field, bool shown);
  // The freight and invoice fields by the kind and the settings, with the values loaded.
  void showExtras(const HeaderValues& values);
  // The kind's warehouse checks; false writes nothing (the operator has been told why).
  bool warehouseAllows(const HeaderValues& values);

  const HeaderEditKind* kind_ = nullptr;
  std::optional<PendingHeader> former_;
  QString savedNumber_;
  DateGuard guard_;
  bool settingDate_ = false;
};

// Shows the dialog on the pending document of the kind, for operators who may change document
// dates (qtcz 8). Returns the number the document was saved under; empty when nothing was
// saved (refused, not pending, or left with Esc).
QString runHeaderEdit(HeaderEditDialog& dialog, const HeaderEditKind& kind, const QString& docNo);

}  // namespace docs
