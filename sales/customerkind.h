#pragma once
// What every sales-side document kind has in common (sale, customer return, sales order,
// goods issue, exchange): a customer, one warehouse, the sales staff and rights module, a
// 200-character note and the shared refusals; the sale line's columns, their rights and the
// line of one scanned unit at the price the customer's level proposes. Each kind starts from
// it and sets what is its own.
#include <QString>
#include <QVariantMap>

#include "documents/documentkind.h"
#include "documents/saveverdict.h"

namespace sales {

docs::DocumentKind customerDocumentKind();

// The due box of a sales-side document: "应收金额：" over the kind's line totals (the
// price difference aside), the paid box following csXsje, both shown by the price right, saved
// into the header's columns by its prefix (_yfje, _sfje) with its settlement (_jsfs).
docs::DueAmount saleDueBox(const docs::DocumentKind& k);

// What is paid back of a refund to the customer while the paid box follows the due: what he
// owes (his receivable balance) is booked to his account first, only the rest goes back to him,
// so a customer who owes more than the refund starts at 0.
double refundBeyondDebt(const QString& customerSn, double refund);
// The same for an exchange's due (as shown: positive what the customer pays, negative what he
// gets back): a due he pays stays whole, a refund is refundBeyondDebt.
double exchangePaidOfDue(const QString& customerSn, double due);

// The line columns of `prefix` ("ls", "th") a staged row fills, with the issued quantity
// ls_cksl, the retail price, the costs and the gift tag where the kind keeps them.
docs::StagedLineColumns saleLineColumns(const QString& prefix, bool issued);

// The rights of sale line columns of `prefix` in the grids named: prices and amounts by the
// price right, the tax columns by the tax setting (csHs) and the price right, the discount rate
// and the price after it (`discounted`, "sj") by the discount setting (csJhzk), the retail
// price by csLsj, the costs by the cost right.
docs::ColumnRights saleLineRights(docs::KindGrids grids, const QString& prefix, const QString& discounted = {});

// Where a scanned sale line is priced and costed: the customer, the warehouse and the date.
struct SalePricing {
  QString customerSn;
  QString warehouseSn;
  QString date;  // "yyyy-MM-dd"
};

// One unit of the goods as a sale line (ls_ columns without number and operator): the price
// the customer's quote, last sale or level proposes, the default tax rate csTax, no discount,
// the retail price, the cost at the date, issued at once unless goods issue is separate
// (csSpck); totals rounded to csJews while csZjews is on.
QVariantMap saleBarcodeLine(const QString& goodsSn, const SalePricing& at);

// The goods of the barcode that has a stock row in the warehouse (with stock above 0 while
// negative stock is forbidden), else empty.
QString goodsInWarehouse(const QString& barcode, const QString& warehouseSn);

// The stock check of adding one unit of the goods: goes on with stock of at least 1, else the
// refusal while negative stock is forbidden (csKc off) or the question while it is allowed.
docs::SaveVerdict oneUnitShortage(const QString& warehouseSn, const QString& goodsSn);

}  // namespace sales
