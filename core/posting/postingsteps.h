#pragma once
// The steps that every posting of a purchase or sales document shares: the header with its
// parties, the cash and bank row, the payables or receivables row, the invoice row, freight
// and packing, the stock rows per warehouse and goods, the month rows and the staff counters.
#include <QList>
#include <QMultiHash>
#include <QString>

#include "core/globals.h"
#include "core/posting/costwalk.h"
#include "core/posting/postingdb.h"
#include "core/posting/rowbatch.h"

namespace posting {

inline const QString kPriceDifferenceGoods = QStringLiteral("00000000");

// A document header as the postings read it, with the names of its parties.
struct PostingHeader {
  QString docNo;
  QString date;
  QString partnerSn, partnerName;
  QString handlerSn, handlerName;
  QString warehouseSn, warehouseName;
  double due = 0, paid = 0, invoiced = 0;
  QString invoiceNo;
  double freight = 0, packing = 0;
  QString freightPayer;
  QString account, note, mode, partnerDocNo;
};

// The statement reads one header row with these columns in order: date, partner, partner
// name, handler, handler name, warehouse, warehouse name, due, paid, invoiced, invoice
// number, freight, packing, freight payer, account, note, mode, partner's document number,
// and three flags (1 when the handler, partner or warehouse row is missing). Throws
// PostingRefused when the document or one of its parties is missing.
PostingHeader readHeader(const QString& sql, const QString& docNo, const QString& partnerWord);

// Throws PostingRefused when a line of the document names goods that are not on file;
// the statement yields the first such goods number.
void refuseMissingGoods(const QString& sql, const QString& docNo);

// One cash and bank row of the document (audited, provisional balance 0), entered by the
// operator.
void insertCashRow(const PostingHeader& h, const QString& kind, double amount, const QString& note,
                   const QString& operatorName = curOperatorName);

// One receivables or payables row (k_flag 1) with its provisional balance.
struct AccountRow {
  QString kind;     // "kh" / "ghs"
  QString docKind;  // "CJ", "XS" ...
  QString docText;  // "采购进货单" ...
  double due = 0;
  double balance = 0;
};
void insertAccountRow(const PostingHeader& h, const AccountRow& row);
// Books a receivable or payable row whose running balance is the partner's balance before the
// document's date plus the change, then rebalances the partner's later rows.
void bookAccount(const PostingHeader& h, AccountRow row, double balanceChange);

// One checked invoice row.
struct InvoiceRow {
  QString kind, docKind, docText;
  double due = 0;
  double balance = 0;
  QString checkDate;
};
void insertInvoiceRow(const PostingHeader& h, const InvoiceRow& row);
// Books an invoice row whose running balance is the partner's balance before the document's
// date plus the change, then rebalances the partner's later invoice rows.
void bookInvoice(const PostingHeader& h, InvoiceRow row, double balanceChange);

// The money side of a purchase or sales document, in the order the engine books it: the cash
// row with the account's cash balances, the receivable or payable row, and the invoice row
// when invoices are kept (csKp).
struct DocumentMoney {
  QString partner;   // "kh" / "ghs"
  QString docKind;   // "CJ", "XS" ...
  QString docText;   // "采购进货单" ...
  QString cashKind;  // the cash row's kind, "采购进货" ...
  double cash = 0;   // money in, negative for money out
  double due = 0;    // what the account and invoice rows record as due
  double accountChange = 0;
  double invoiceChange = 0;
  QString invoiceDate;
};
void bookDocumentMoney(const PostingHeader& h, const DocumentMoney& money);

// Freight and packing paid by the shop ("我方付运费"): an expense row and a cash row for each
// amount above 0, then the account's cash balances.
void bookFreightAndPacking(const PostingHeader& h, const QString& docWord);

// Moves the stock row of goods G in warehouse W, each quantity stored at the quantity
// decimals; a missing row is created with the cost.
void moveStock(const QString& warehouseSn, const QString& goodsSn, double physical, double book, double sold,
               double costOfNewRow);
// The moves of a document's lines, written in batches (rowbatch.h): each as moveStock writes
// it, all of them by send(), which comes before anything reads the stock rows.
class StockMoves {
 public:
  StockMoves();
  void add(const QString& warehouseSn, const QString& goodsSn, double physical, double book, double sold,
           double costOfNewRow);
  void send() { batch_.send(); }

 private:
  RowBatch batch_;
};
// Moves the goods' total stock g_kc, stored at the quantity decimals.
void addToGoodsStock(const QString& goodsSn, double qty);
// Moves the warehouse's month row of the month ("yyyy-MM") by the quantity and the value, each
// stored at its decimals; a month without its row keeps none.
void addToMonthRow(const QString& warehouseSn, const QString& month, double qty, double value);

// A goods' book stock over its warehouses: sum(kc_cbj × kc_zsl) and sum(kc_zsl) (0 for none).
struct BookStock {
  double value = 0, quantity = 0;
};
// The same of several goods, asked together.
QList<BookStock> bookStockOverWarehouses(const QStringList& goodsSns);

// The goods' average over its warehouses: sum(kc_cbj × kc_zsl) / sum(kc_zsl), made positive
// and rounded to the money decimals; -1 when the book stock sums to 0.
double averageOverWarehouses(const QString& goodsSn);
// The same of several goods, asked together.
QList<double> averagesOverWarehouses(const QStringList& goodsSns);

// The month row of stock of every warehouse for the document's month, and the warehouse's
// stock quantity and value written into it at their decimals. Unlike ensureStockRows
// (core/stockrows.h), the month rows of the other warehouses keep their quantities and values:
// a row made here for them holds zeros until they are refreshed themselves. The warehouse's own
// row takes what updateStockSnapshot would write.
void refreshMonthRows(const QString& warehouseSn, const QString& date);

// A sale number of the date ("yyyy-MM-dd") free in the sale's header table and in its line
// tables: the sale a posting writes itself (a loan's conversion, a repair's parts).
QString freeSaleNumber(const QString& date);

// Raises u_cgpl or u_xspl of the staff member by one.
void incPurchaseCounter(const QString& staffSn);
void incSaleCounter(const QString& staffSn);

// The lines of a document by their link id2 (the statement's first column), for finding the
// line of each ledger row in one read of the lines: a join would read every line of the
// document again for each ledger row. Keys compare as the database compares id2 values;
// null links are left out, as they match nothing.
QString lineLinkKey(const QVariant& id2);
QMultiHash<QString, Row> linesByLink(const QString& sql, const QVariantMap& params);

// The values a document's ledger rows take from its header: :n number, :rq date, :uname
// handler, :ck / :ckname warehouse, :kh / :khname partner, :checker the operator, :today, :note
// and :sn2 the partner's document number.
QVariantMap ledgerRowParams(const PostingHeader& h, const QString& today);

// The id of the last movement-ledger row (0 when empty): rows inserted after reading it are
// the posting's own.
qint64 lastLedgerId();

// Called after a posting's last statement, before its commit (the test hook).
void beforeCommit(const QString& docNo);

}  // namespace posting
