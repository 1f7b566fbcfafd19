#pragma once
// The two sides of a payment against one document: paying a supplier for a purchase
// receipt ("CJ") or return ("CT"), and receiving from a customer for a sale ("XS", an
// exchange "XH" kept among the sales) or a customer return ("XT"). One descriptor per side
// holds every table, column, number prefix and text that differs; the reading and saving
// below serve both.
#include <QString>

// A document header table: its key column and the prefix of its money and note columns
// ("j_" gives j_yfje, j_sfje, j_hkje, j_kmmc, j_note).
struct DocHeaderTable {
  QString table;
  QString key;
  QString columnPrefix;
};

struct DocPaymentSide {
  QString caption;      // "单据付款"
  QString prefix;       // number prefix and k_djlx: "FK"
  QString partnerKind;  // k_type and ledger kind: "ghs"
  QString verb;         // "付款" / "收款"
  QString partnerWord;  // "供货商" / "客户" in the log line
  QString returnKind;   // "CT" / "XT": read from returnTable, any other kind from docTable
  DocHeaderTable returnTable;
  DocHeaderTable docTable;
  QString partnerTable;  // "jxc_ghsxx"
  QString partnerKey;    // "ghs_sn", also the documents' partner column
  QString partnerName;   // "ghs_name", also the objectName of the name label
  QString balanceLabel;  // objectName of the balance label: "ghs_ye"
  // Captions: the group, then the name, due, paid, paid later, amount, account and date rows.
  QString groupCaption;
  QString nameCaption, dueCaption, paidCaption, laterCaption, amountCaption, accountCaption, dateCaption;
  QString clearOnlyCaption;            // the tick box
  QString hint;                        // the red hint under the buttons
  void (*post)(const QString& docNo);  // the immediate posting when csShdj is on
  bool partnerIntoCurGhsSn;            // the supplier side hands its supplier over in curGhsSn

  const DocHeaderTable& tableOf(const QString& docNo) const {
    return docNo.left(2) == returnKind ? returnTable : docTable;
  }
  QString zeroRefusal() const { return verb + QStringLiteral("不能为0！"); }
};

const DocPaymentSide& supplierPaymentSide();
const DocPaymentSide& customerReceiptSide();

// What the dialog shows of a document.
struct DocumentMoney {
  bool found = false;  // the header, its partner and its handler exist
  QString partnerSn, partnerName, handlerName, account;
  double due = 0, paid = 0, paidLater = 0;
  double open() const { return due - paid - paidLater; }
};

DocumentMoney readDocumentMoney(const DocPaymentSide& side, const QString& docNo);

struct DocPaymentEntry {
  QString docNo;
  double amount = 0;
  QString handlerSn;
  QString account;  // the account's name; empty when none is chosen
  QString note;     // trimmed and shaped already
  QString date;     // "yyyy-MM-dd"
  bool clearOnly = false;
};

// The amount as the notes and the log write it: plain decimals, no grouping, no trailing zeros.
QString plainAmount(double amount);

// Registers the payment (unless it only clears the document's debt), posts it when csShdj
// is on, writes the log line, adds the amount to the document's paid-later amount and
// replaces its note: all in one transaction. Returns the registration's number, empty when
// only the debt was cleared. The document is read again in that transaction: when another
// workstation has un-audited or deleted it, or given it another partner, since `doc` was
// read, PostingRefused names it; a refused posting too leaves nothing.
QString saveDocPayment(const DocPaymentSide& side, const DocPaymentEntry& entry, const DocumentMoney& doc);
