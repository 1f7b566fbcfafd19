#pragma once
// Steps shared by the un-audit routines.
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/kindfacts.h"
#include "core/posting/rowbatch.h"
#include "core/posting/verdict.h"

#include "core/posting/postingsteps.h"

// The price-difference goods the postings write, under the name the un-audits use.
using posting::kPriceDifferenceGoods;

// One movement-ledger row of the document being un-audited, with the link fields the routines
// need; lineQty is the quantity of the line it was joined to (0 when not joined).
struct UncheckRow {
  qint64 id = 0;
  QString goods;
  QString warehouse;
  QString date;
  QString fdmc;
  double qty = 0;
  double price = 0;
  double amount = 0;     // gl_zje
  double netAmount = 0;  // gl_je
  qint64 id2 = 0;
  double sysQty = 0;  // gl_sysl; -9 on the component rows of composite goods
  double lineQty = 0;
  qint64 lineId = 0;  // line_id: the document line joined to the row
};

// Reads rows of a query whose columns are named as UncheckRow's ledger columns
// (id, g_sn, ck_sn, gl_kdrq, gl_fdmc, gl_sl, gl_dj, gl_zje, gl_je, id2, gl_sysl, line_qty, line_id).
QList<UncheckRow> readUncheckRows(const QString& sql, const QVariantMap& params);

// The ledger rows of rowsSql (columns id, g_sn, gl_sl, gl_dj, id2, in the order to give them)
// each joined with the document's lines of linesSql (columns id2 and the line's quantity) whose
// id2 equals the row's as the database compares them, lineQty taken from the line; a row
// matching no line is left out, one matching two lines comes twice. The same as a join in
// SQL, which reads every line of the document again for each ledger row.
QList<UncheckRow> readRowsJoinedToLines(const QString& rowsSql, const QString& linesSql, const QVariantMap& params);

// The un-audit of a sale by itself. unCheckSale routes a conversion's sale to the un-audit of
// its loan return, which takes the sale back through this and then deletes it.
posting::Verdict unCheckSaleAlone(const QString& docNo, const posting::Consent& consent);

// The statement (":n" the number) that makes the kind's audited header pending again: its
// status 0, its checker and check date emptied, and `alsoSet` ("j_hkje = 0") besides.
QString pendingAgainStatement(const KindFacts& kind, const QString& alsoSet = {});

// The confirmation before an un-audit: the question put as `text`, or nothing once consented.
std::optional<posting::Verdict> confirmation(const QString& docNo, const QString& text,
                                             const posting::Consent& consent);
// "您的操作将取消当前选中的已审核单据：" + N + "，确认吗？", or nothing once consented.
std::optional<posting::Verdict> documentConfirmation(const QString& docNo, const posting::Consent& consent);

// The stock check of an un-audit that takes goods out of the warehouse: nothing to go on.
// With negative stock allowed the shortage is a question, otherwise a refusal.
std::optional<posting::Verdict> stockShortage(const QString& docNo, const QString& warehouseSn, const QString& kind,
                                              const posting::Consent& consent);

// laterStocktakeCheck as a refusal; nothing when nothing stands in the way.
std::optional<posting::Verdict> laterStocktake(const QString& docNo);

// Re-walks the cost ledger of every goods and warehouse the document's rows hold, once per
// pair from the pair's earliest row, as if none of the document's rows existed, and deletes
// the document's ledger rows.
void deleteLedgerRowsAndRewalk(const QString& docNo);

// Each goods' average over its warehouses from kc_cbj weighted by kc_zsl, or its fallback (the
// map's value) when the book stock sums to 0 or the average falls below 0.
void resetGoodsAverages(const QMap<QString, double>& fallbacks);

// Deletes the cash rows the document's posting wrote (their gl_djh is its number) and, with
// `withRegistered`, those of the receipt and payment documents registered against it (the
// documents whose gl_djh2 is its number; call this before those documents go). A note is free
// text and never decides. Returns the accounts the rows were on with their earliest dates.
QMap<QString, QString> deleteCashRows(const QString& docNo, bool withRegistered);
// Deletes the expense rows the document's posting wrote: those whose gl_djh is its number, and
// rows written before expense rows carried a number (gl_djh empty) whose note is exactly one of
// the texts the posting composes for it (`composedNotes`, "%1" standing for the number).
void deleteExpenseRows(const QString& docNo, const QStringList& composedNotes);
// Rebalances each account from the earlier of its date and `fromDate`.
void rebalanceCashAccounts(const QMap<QString, QString>& accounts, const QString& fromDate);

// Partner key -> earliest date, per partner kind ("kh" / "ghs").
using PartnerDates = QMap<QPair<QString, QString>, QString>;
// Deletes the receivable and payable rows of the document (gl_djh, and gl_djh2 when
// `alsoLinked`) and rebalances every partner they belonged to, and `partner` of `kind`.
void deleteAccountRows(const QString& docNo, bool alsoLinked, const QString& partner, const QString& kind,
                       const QString& fromDate);
// The same for the invoice register.
void deleteInvoiceRows(const QString& docNo, const QString& partner, const QString& kind, const QString& fromDate);

// The earlier of two dates given as text; an empty one doesn't count.
QString earlierDate(const QString& a, const QString& b);

// What an un-audit gives back to the stock rows and the goods, line by line, written in batches
// (rowbatch.h): all of it by send(), which comes before anything reads the stock or the goods.
class GivenBackStock {
 public:
  GivenBackStock();
  // Adds to the stock row of the warehouse and goods: physical, book and sold quantity.
  void addToStockRow(const QString& warehouseSn, const QString& goodsSn, double physical, double book, double sold = 0);
  // Adds to the goods' stock and its purchase and sale posting counters.
  void addToGoods(const QString& goodsSn, double stock, int purchaseCount = 0, int saleCount = 0);
  void send();

 private:
  posting::RowBatch stockRows_, goods_;
};

// GivenBackStock::addToStockRow and addToGoods of one row, written at once.
void addToStockRow(const QString& warehouseSn, const QString& goodsSn, double physical, double book, double sold = 0);
void addToGoods(const QString& goodsSn, double stock, int purchaseCount = 0, int saleCount = 0);
