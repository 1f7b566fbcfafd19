#pragma once
// The statements of the salesman statistics' documents, goods and lines: what the sales staff
// sold (业务员销售明细: sales and customer returns, from the movement ledger) and what the buyers
// bought (业务员采购统计: purchase receipts and returns, their headers and the ledger). The
// ledger is read through its date index; a salesman is matched by his whole name, the
// warehouse binding of csCgyh by whole entries of ck_asn, and every value is bound.
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace statistics {

struct SalesmanTerms {
  QString from, to;     // "yyyy-MM-dd", "yyyy-MM-dd 23:59:59"
  QString staff;        // the salesman chosen in the form's staff list; empty: every one
  QString dialogStaff;  // the one the purchases' filter dialog chose; empty: every one
  QString partnerSn;    // the customer or supplier picked in the filter dialog; empty: every one
  // The filter dialog's warehouse: its name on the sales side, its key on the purchase side.
  QString warehouse;
  QString kind;             // one ledger kind alone ("xs", "xt", "cj", "ct"); empty: both
  QString goodsText;        // the sales lines: within the goods number, short code or name
  bool bySalesman = false;  // the sales documents by salesman first (their print's order)
};

// 销售单据表 (Q_Xstj): one row per sale and customer return, their due and paid amounts beside
// the gross profit of their lines and its margin on the amount due; newest first.
QString salesDocumentsStatement(const SalesmanTerms& terms, QVariantMap& params);
// The ledger lines of one document (Q_Xstj1), in their order, under the ledger's names.
QString ledgerDocumentLinesStatement(const QString& docNo, QVariantMap& params);
// 销售商品汇总 (Q_Xstj2): the sales net of returns per goods by goods number; the period, the
// salesman and the binding alone narrow it. Its lines (Q_Xstj3) by document number.
QString salesGoodsStatement(const SalesmanTerms& terms, QVariantMap& params);
QString salesGoodsLinesStatement(const SalesmanTerms& terms, const QString& goodsSn, QVariantMap& params);
// 销售商品明细 (Q_Xstj4): every sales and return line, newest first.
QString salesLinesStatement(const SalesmanTerms& terms, QVariantMap& params);

// The ledger columns of the sales lines (Q_Xstj4), of a goods' lines (Q_Xstj3) and of the
// purchase lines (Q_Ywytj2), in their grids' order.
const QStringList& salesmanSalesLineNames();
const QStringList& salesmanGoodsLineNames();
const QStringList& salesmanPurchaseLineNames();

// 业务员采购单据表 (Q_Ywytj): the audited purchase receipts and returns, newest first.
QString purchaseDocumentsStatement(const SalesmanTerms& terms, QVariantMap& params);
// The lines of one receipt ("CJ") or purchase return ("CT") (Q_Ywytj1), under the ledger's
// names; empty for any other number.
QString purchaseDocumentLinesStatement(const QString& docNo, QVariantMap& params);
// 商品明细表 (Q_Ywytj2): the purchase ledger lines by date; 商品汇总表 (Q_GHZ) per goods.
QString purchaseLinesStatement(const SalesmanTerms& terms, QVariantMap& params);
QString purchaseGoodsStatement(const SalesmanTerms& terms, QVariantMap& params);

}  // namespace statistics
