#pragma once
// The invoice registers' own writes on jxc_fpdjb: a free invoice entry of a supplier ("CP")
// or customer ("XP") added, modified or deleted while pending; a pending row audited and an
// audited row excluded again; an invoice registered on a document's row; the running balances
// recomputed. Each is one transaction (a savepoint inside its caller's) that reads the row's
// state inside it, recomputes the partner's balance from the row's date (rebalanceInvoices)
// and writes the log line it is given. Nothing asks: a row that is gone or no longer in the
// state the operator saw is refused with PostingRefused and nothing is written.
#include <QString>

#include "platform/os/progress.h"

struct FreeInvoice {
  QString kind;    // fp_type: "ghs" / "kh"
  QString prefix;  // number prefix and fp_djlx: "CP" / "XP"
  QString partnerSn;
  QString handlerSn;
  double amount = 0;  // fp_kpje
  QString invoiceNo;  // trimmed
  QString note;       // trimmed
  QString date;       // "yyyy-MM-dd"
  QString logText;
};

// Appends the entry under the next number of its date with the balance as of its date less
// its amount; with auditAtOnce (csShdj) it arrives audited on its own date and the partner's
// balance is recomputed. Returns the number.
QString addFreeInvoice(const FreeInvoice& entry, bool auditAtOnce);
// Rewrites the pending entry's operator, handler, amount, invoice number, note and date; its
// number, partner, kind and state stay.
void modifyFreeInvoice(qint64 id, const FreeInvoice& entry);
// Deletes the pending entry.
void deleteFreeInvoice(qint64 id, const QString& prefix);

// Audits the pending row today under the current operator; false when it is audited already.
bool auditInvoiceRow(qint64 id);
// Sets the audited row pending again (its checker and check date cleared); a row without a
// number (an opening or carried-forward row) is refused.
void excludeInvoiceRow(qint64 id);

// The invoice of one document, replacing what its row held.
struct DocumentInvoice {
  qint64 id = 0;  // the document's register row
  QString handlerSn;
  double amount = 0;
  QString invoiceNo, note;  // trimmed
  QString invoiceDate;      // fp_kprq
  QString logText;
};
void registerDocumentInvoice(const DocumentInvoice& invoice);

// Recomputes the balances of the partner, or of every partner of the kind (disabled ones
// too) when partnerSn is empty, from the date on. `progress` hears the partners done.
void recomputeInvoices(const QString& kind, const QString& partnerSn, const QString& fromDate,
                       const qos::Progress& progress = {});
