#pragma once
// The outbound cost sync (出库成本价同步): from a start date on, the movement-ledger rows that
// leave or come back at the running average cost take the average the ledger holds at their
// date (costPriceAtLedger), and so do the matching lines of their documents. It is for
// documents entered out of date order — a sale entered before a receipt dated earlier carries
// a cost the ledger no longer shows for its day. Running stock, values and averages are not
// recomputed, and the price-difference goods "00000000" is never touched.
//
//   valued rows bs by hh jh dh: gl_dj = c, gl_zje = gl_sl × c; the loss, overflow and loan
//     lines of the goods in the document get dj = c and zje = sl × c (a gift redemption
//     has no line to change);
//   costed rows xs xt: gl_cbj = c, gl_zcb = gl_sl × c, gl_lr = gl_je − gl_sl × c (the profit
//     before tax, as the postings book it); the sale and customer-return lines get
//     cbj = c and zcb = sl × c.
// A row that already carries c is not written. The whole sync is one transaction: stopped
// midway (an error, the progress callback throwing, the program killed) it leaves the file as
// it was.
#include <QString>

#include "core/stocktools/ledgerrecompute.h"

namespace stocktools {

struct CostSyncCount {
  int pairs = 0;        // goods and warehouses walked
  int rowsRead = 0;     // ledger rows of the synced kinds from the start date on
  int rowsWritten = 0;  // of them, the ones whose price or cost changed, with their documents' lines
};

// Syncs the rows dated on or after fromDate ("yyyy-MM-dd", compared as text) of one
// warehouse, or of all ("-1" or empty).
CostSyncCount syncOutboundCosts(const QString& fromDate, const QString& warehouseSn, const Progress& progress = {});

}  // namespace stocktools
