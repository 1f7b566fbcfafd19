/*
 * Holds the steps that un-audit routines share: reading a document's rows, putting checks and
 * questions, deleting what was written to the ledgers, and giving stock back. The checks return a
 * verdict for the caller to hand on, or nullopt to go on. Deleting from the goods, cash and
 * partner ledgers starts by reading what the rows touch and from which date, since the delete
 * takes that knowledge away and the later balances are worked out again from it. Stock goes back
 * through row batches, which may hold rows until send().
 */
#include "core/posting/uncheckcommon.h"

#include <QMap>
#include <QPair>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/guards.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "core/posting/uncheckdeps.h"
#include "core/sysparams.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

// One reader serves queries with different select lists: a column the query does not return is
// left at 0 or empty text, so an alias that differs from the names below gives no error here. The
// id is read without that check, so every query must select it.
QList<UncheckRow> readUncheckRows(const QString& sql, const QVariantMap& params) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, sql, params);
  const auto has = [&](const char* name) { return q.columnIndex(QLatin1String(name)) >= 0; };
  const auto number = [&](const char* name) { return has(name) ? q.field(QLatin1String(name)).asNumber() : 0.0; };
  const auto text = [&](const char* name) { return has(name) ? q.field(QLatin1String(name)).asText() : QString(); };
  QList<UncheckRow> rows;
  for (q.first(); !q.eof(); q.next()) {
    UncheckRow r;
    r.id = q.field("id").asInteger();
    r.goods = text("g_sn");
    r.warehouse = text("ck_sn");
    r.date = text("gl_kdrq");
    r.fdmc = text("gl_fdmc");
    r.qty = number("gl_sl");
    r.price = number("gl_dj");
    r.amount = number("gl_zje");
    r.netAmount = number("gl_je");
    r.id2 = static_cast<qint64>(number("id2"));
    r.sysQty = number("gl_sysl");
    r.lineQty = number("line_qty");
    r.lineId = static_cast<qint64>(number("line_id"));
    rows.append(r);
  }
  q.close();
  return rows;
}

// Joins in memory, by link key. The rows' SQL must select id, goods, quantity, price and link in
// this order, and the lines' SQL must have the line quantity second. A row whose link has two
// lines comes out twice, and one with no line is dropped. Warehouse, date and the other fields
// keep their defaults.
QList<UncheckRow> readRowsJoinedToLines(const QString& rowsSql, const QString& linesSql, const QVariantMap& params) {
  const QMultiHash<QString, posting::Row> lines = posting::linesByLink(linesSql, params);
  QList<UncheckRow> joined;
  for (const posting::Row& r : posting::rows(rowsSql, params)) {
    for (const posting::Row& line : lines.values(posting::lineLinkKey(r[4]))) {
      UncheckRow row;
      row.id = r[0].toLongLong();
      row.goods = posting::text(r[1]);
      row.qty = posting::num(r[2]);
      row.price = posting::num(r[3]);
      row.id2 = static_cast<qint64>(posting::num(r[4]));
      row.lineQty = posting::num(line[1]);
      joined.append(row);
    }
  }
  return joined;
}

// The caller binds :n to the document number. alsoSet is SQL for further assignments without a
// leading comma, which is put in here only when there is something to add.
QString pendingAgainStatement(const KindFacts& kind, const QString& alsoSet) {
  return u"update %1 set %2 = 0, %3 = '', %4 = ''%5 where %6 = :n"_s.arg(
      kind.header, kind.status, kind.checkDate, kind.checker, alsoSet.isEmpty() ? QString() : u", "_s + alsoSet,
      kind.number);
}

// Without the consent this gives the question, which the caller returns before changing anything;
// called again with the consent, it gives nullopt and the routine goes on.
std::optional<posting::Verdict> confirmation(const QString& docNo, const QString& text,
                                             const posting::Consent& consent) {
  if (consent.has(posting::Question::Confirmation)) return std::nullopt;
  return posting::Verdict::asks(docNo, posting::Question::Confirmation, text);
}

std::optional<posting::Verdict> documentConfirmation(const QString& docNo, const posting::Consent& consent) {
  return confirmation(docNo, u"您的操作将取消当前选中的已审核单据："_s + docNo + u"，确认吗？"_s, consent);
}

std::optional<posting::Verdict> stockShortage(const QString& docNo, const QString& warehouseSn, const QString& kind,
                                              const posting::Consent& consent) {
  const QString shortage = stockShortageMessage(docNo, warehouseSn, kind);
  if (shortage.isEmpty()) return std::nullopt;
  // With csKc off a shortage is refused whatever the consent says; with it on, the shortage is
  // only a question that a consent answers.
  if (!strToBool(csKc)) return posting::Verdict::refused(docNo, shortage);
  if (consent.has(posting::Question::StockShortage)) return std::nullopt;
  return posting::Verdict::asks(docNo, posting::Question::StockShortage, shortage);
}

// The check answers "ok" or the text to show, so any other answer becomes the refusal itself; no
// consent gets past it.
std::optional<posting::Verdict> laterStocktake(const QString& docNo) {
  const QString verdict = laterStocktakeCheck(docNo);
  if (verdict == QLatin1String("ok")) return std::nullopt;
  return posting::Verdict::refused(docNo, verdict);
}

void deleteLedgerRowsAndRewalk(const QString& docNo) {
  const QList<UncheckRow> rows = readUncheckRows(
      QStringLiteral("select id, g_sn, ck_sn, gl_kdrq from jxc_goodslist where gl_djh = :n order by gl_kdrq, id"),
      {{"n", docNo}});
  // Each goods and warehouse once, from its earliest row, walked past all of the document's
  // rows, through one set of prepared statements.
  CostWalkPlan walks;
  // The rows come in date order, so the first one added for a goods and warehouse carries its
  // earliest date. Every row's id is left out of the walk, the price-difference rows included,
  // though those start no walk of their own.
  for (const UncheckRow& r : rows) {
    walks.leaveOut(r.id);
    if (r.goods != kPriceDifferenceGoods) walks.add(r.goods, r.warehouse, r.date);
  }
  // The walk runs while the document's rows are still in the ledger, which is why they had to be
  // left out by id; the delete comes last.
  walks.run();
  execSql(QStringLiteral("delete from jxc_goodslist where gl_djh = :n"), {{"n", docNo}});
}

void resetGoodsAverages(const QMap<QString, double>& fallbacks) {
  const QStringList goods = fallbacks.keys();
  // The stock is paired with the goods by index below, so the answer must keep the order of this
  // list. The map's keys are unique, so each goods is written once.
  const QList<posting::BookStock> stock = posting::bookStockOverWarehouses(goods);
  using enum qdb::ValueType;
  // RowBatch keeps a reference to its write and no copy, so the write must outlive the batch;
  // being static, it does.
  static const posting::RowWrite average{.statements = {u"update jxc_goods set g_pjjj = {1} {from} where g_sn = {2}"_s},
                                         .types = {Real, Text},
                                         .keys = {2}};
  posting::RowBatch averages(average);
  for (int i = 0; i < goods.size(); ++i) {
    const double fallback = fallbacks.value(goods[i]);
    // No quantity means no average to divide out, so the fallback stands in. Otherwise the sign is
    // dropped: value -48 over quantity 4 gives 12.
    double a = qnum::exactlyZero(stock[i].quantity) ? fallback
                                                    : std::abs(roundMoney(stock[i].value / stock[i].quantity));
    if (a < 0) a = fallback;
    averages.add({a, goods[i]});
  }
  averages.send();
}

// The dates are compared as text, which is right only when they are written year first with padded
// parts: as text, "10" comes before "9". An empty date counts as none, and two empty ones give an
// empty result.
QString earlierDate(const QString& a, const QString& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a < b ? a : b;
}

QMap<QString, QString> deleteCashRows(const QString& docNo, bool withRegistered) {
  // With withRegistered, the cash rows of documents registered against this one in jxc_ysyfk_dj go
  // as well. The test for an empty number there keeps cash rows without a number from being
  // matched.
  const QString where =
      withRegistered
          ? u"gl_djh = :n or gl_djh in (select gl_djh from jxc_ysyfk_dj where gl_djh2 = :n and gl_djh <> '')"_s
          : u"gl_djh = :n"_s;
  const QVariantMap params{{"n", docNo}};
  QMap<QString, QString> accounts;
  qdb::Query q(&F_DataModule->ADOConn);
  // Each account's earliest date is read before the delete and returned, so that the caller can
  // pass the map to rebalanceCashAccounts; nothing is rebalanced here.
  openQuery(q, u"select xj_kmmc, min(xj_rq) as d from jxc_xjyh where %1 group by xj_kmmc"_s.arg(where), params);
  for (q.first(); !q.eof(); q.next()) accounts.insert(q.field("xj_kmmc").asText(), q.field("d").asText());
  q.close();
  execSql(u"delete from jxc_xjyh where %1"_s.arg(where), params);
  return accounts;
}

void deleteExpenseRows(const QString& docNo, const QStringList& composedNotes) {
  QVariantMap params{{"n", docNo}};
  QStringList notes;
  for (int i = 0; i < composedNotes.size(); ++i) {
    const QString name = u"t%1"_s.arg(i);
    // Each note is a template whose %1 takes the document number; without it the text would match
    // unnumbered rows of other documents too. Two notes are bound as t0 and t1 and give the list
    // ":t0, :t1", which fills both in (...) conditions below.
    params.insert(name, composedNotes[i].arg(docNo));
    notes << u":"_s + name;
  }
  QString sql = u"delete from jxc_yyfy where gl_djh = :n"_s;
  // An empty number as its two cases, each a look-up by the number's index.
  if (!notes.isEmpty())
    sql += u" or (gl_djh = '' and fy_note in (%1)) or (gl_djh is null and fy_note in (%1))"_s.arg(notes.join(u", "_s));
  execSql(sql, params);
}

void rebalanceCashAccounts(const QMap<QString, QString>& accounts, const QString& fromDate) {
  // Each account starts from the earlier of its own first deleted row and fromDate; an empty
  // fromDate leaves the row's date.
  for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
    rebalanceCash(it.key(), earlierDate(it.value(), fromDate));
}

namespace {

// Deletes the rows of a partner ledger and rebalances each partner they held.
void deletePartnerRows(const QString& table, const QString& partnerColumn, const QString& kindColumn,
                       const QString& dateColumn, const QString& where, const QVariantMap& params,
                       const QString& partner, const QString& kind, const QString& fromDate,
                       void (*rebalance)(const QString&, const QString&, const QString&)) {
  PartnerDates partners;
  // The given partner is entered first, so it is rebalanced from fromDate even when the ledger
  // holds no row of the document for it.
  if (!partner.isEmpty()) partners.insert({partner, kind}, fromDate);
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            QStringLiteral("select %1 as p, %2 as k, min(%3) as d from %4 where %5 group by %1, %2")
                .arg(partnerColumn, kindColumn, dateColumn, table, where),
            params);
  for (q.first(); !q.eof(); q.next()) {
    const QPair<QString, QString> key{q.field("p").asText(), q.field("k").asText()};
    // A partner already entered keeps the earlier of the two dates; for a new one value() gives an
    // empty text, and the row's date is taken.
    partners.insert(key, earlierDate(partners.value(key), q.field("d").asText()));
  }
  q.close();
  execSql(QStringLiteral("delete from %1 where %2").arg(table, where), params);
  // Rebalancing has to follow the delete, or the balances would still count the deleted rows.
  for (auto it = partners.cbegin(); it != partners.cend(); ++it) rebalance(it.key().first, it.key().second, it.value());
}

void rebalanceAccountFn(const QString& p, const QString& k, const QString& d) { rebalanceAccount(p, k, d); }
void rebalanceInvoicesFn(const QString& p, const QString& k, const QString& d) { rebalanceInvoices(p, k, d); }

}  // namespace

void deleteAccountRows(const QString& docNo, bool alsoLinked, const QString& partner, const QString& kind,
                       const QString& fromDate) {
  // alsoLinked takes in the rows that name the document in gl_djh2. These may belong to other
  // partners, each of which is rebalanced from its own earliest row.
  const QString where = alsoLinked ? QStringLiteral("gl_djh = :n or gl_djh2 = :n") : QStringLiteral("gl_djh = :n");
  deletePartnerRows(QStringLiteral("jxc_ysyfk"), QStringLiteral("k_ghskh"), QStringLiteral("k_type"),
                    QStringLiteral("k_rq"), where, {{"n", docNo}}, partner, kind, fromDate, rebalanceAccountFn);
}

void deleteInvoiceRows(const QString& docNo, const QString& partner, const QString& kind, const QString& fromDate) {
  deletePartnerRows(QStringLiteral("jxc_fpdjb"), QStringLiteral("fp_ghskh"), QStringLiteral("fp_type"),
                    QStringLiteral("fp_rq"), QStringLiteral("gl_djh = :n"), {{"n", docNo}}, partner, kind, fromDate,
                    rebalanceInvoicesFn);
}

namespace {

const posting::RowWrite& stockRowWrite() {
  using enum qdb::ValueType;
  // The amounts are added to what the row holds, and {4} is the decimals each result is rounded
  // to. Warehouse and goods are the keys, so giving 2 and then 3 to a row of 10 takes two
  // statements and ends at 15; one joined update would apply only one of them.
  static const posting::RowWrite w{
      .statements = {u"update jxc_kcsp set kc_sl = round(kc_sl + {1}, {4}), kc_zsl = round(kc_zsl + {2}, {4}), "
                     u"kc_xssl = round(kc_xssl + {3}, {4}) {from} where ck_sn = {5} and g_sn = {6}"_s},
      .types = {Real, Real, Real, Integer, Text, Text},
      .keys = {5, 6}};
  return w;
}

const posting::RowWrite& goodsWrite() {
  using enum qdb::ValueType;
  // The stock is rounded to {2} decimals, while the two counts are whole numbers and are added as
  // they are.
  static const posting::RowWrite w{
      .statements = {u"update jxc_goods set g_kc = round(g_kc + {1}, {2}), g_cgpl = g_cgpl + {3}, "
                     u"g_xspl = g_xspl + {4} {from} where g_sn = {5}"_s},
      .types = {Real, Integer, Integer, Integer, Text},
      .keys = {5}};
  return w;
}

}  // namespace

GivenBackStock::GivenBackStock() : stockRows_(stockRowWrite()), goods_(goodsWrite()) {}

void GivenBackStock::addToStockRow(const QString& warehouseSn, const QString& goodsSn, double physical, double book,
                                   double sold) {
  // The values must stand in the order of "{1}" to "{6}" in stockRowWrite, as they are matched by
  // position alone.
  stockRows_.add({physical, book, sold, qtyDecimals, warehouseSn, goodsSn});
}

void GivenBackStock::addToGoods(const QString& goodsSn, double stock, int purchaseCount, int saleCount) {
  goods_.add({stock, qtyDecimals, purchaseCount, saleCount, goodsSn});
}

// Rows added may still be held until here, so call this before anything reads the stock rows or
// the goods.
void GivenBackStock::send() {
  stockRows_.send();
  goods_.send();
}

// A batch for one row, sent before returning, so the table can be read straight afterwards. For
// many rows one GivenBackStock kept across the loop lets them share statements.
void addToStockRow(const QString& warehouseSn, const QString& goodsSn, double physical, double book, double sold) {
  GivenBackStock back;
  back.addToStockRow(warehouseSn, goodsSn, physical, book, sold);
  back.send();
}

void addToGoods(const QString& goodsSn, double stock, int purchaseCount, int saleCount) {
  GivenBackStock back;
  back.addToGoods(goodsSn, stock, purchaseCount, saleCount);
  back.send();
}
