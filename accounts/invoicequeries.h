#pragma once
// The statements of the invoice registers over jxc_fpdjb, for one side (suppliers or
// customers). Every bound comes in as a parameter.
//
// Management page (pending rows): the detail lists each row with its partner (in use) and its
// handler (still on the staff), newest first; the summary sums the pending amounts due per
// partner, whatever its handler. Statistics page (audited rows): the detail lists per partner
// its opening line (期初应开: the balance of its last audited row before the period) and the
// period's rows with the running balance; the summary one line per partner with rows in the
// period: opening, due, invoiced and closing. The key narrows the period's rows, never an
// opening.
#include <QString>

#include "accounts/registrations.h"

struct InvoiceSide;

struct InvoiceFilter {
  QString from, to;        // "yyyy-MM-dd", "yyyy-MM-dd 23:59:59"
  bool byPartner = false;  // the name box is not empty: only partnerSn
  QString partnerSn;
  QString key;  // number or note contains it (trimmed, shaped)
};

Statement pendingInvoiceDetail(const InvoiceSide& side, const InvoiceFilter& filter);
Statement pendingInvoiceSummary(const InvoiceSide& side, const InvoiceFilter& filter);
Statement invoiceStatisticsDetail(const InvoiceSide& side, const InvoiceFilter& filter);
Statement invoiceStatisticsSummary(const InvoiceSide& side, const InvoiceFilter& filter);

// fp_ljje of the partner's latest audited row, whatever its date; empty when it has none.
QString latestInvoiceBalance(const InvoiceSide& side, const QString& partnerSn);
