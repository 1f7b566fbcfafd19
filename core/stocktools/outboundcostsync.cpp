#include "core/stocktools/outboundcostsync.h"

#include <algorithm>
#include <cmath>

#include "core/amounts.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "core/posting/rowbatch.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace stocktools {

namespace {

using posting::num;
using posting::Row;
using posting::text;

// The kinds the sync rewrites.
bool isSyncedKind(const QString& flag) {
  static const QStringList kinds{u"bs"_s, u"by"_s, u"hh"_s, u"jh"_s, u"dh"_s, u"xs"_s, u"xt"_s};
  return kinds.contains(flag);
}

bool isCostedKind(const QString& flag) { return flag == u"xs"_s || flag == u"xt"_s; }

// Stored numbers keep six decimals: a cost that equals the lookup to well below that is
// the same cost.
bool sameCost(double stored, double cost) { return std::abs(stored - cost) < 1e-9; }

// The ledger rows the sync writes, by id: a costed row's cost and the profit before tax that
// follows from it, a valued row's price and amount.
const posting::RowWrite& costedRows() {
  static const posting::RowWrite w{
      .statements = {u"update jxc_goodslist set gl_cbj = {2}, gl_zcb = gl_sl * {2}, gl_lr = gl_je - gl_sl * {2} "
                     "{from} where id = {1}"_s},
      .types = {qdb::ValueType::Id, qdb::ValueType::Real},
      .keys = {1}};
  return w;
}
const posting::RowWrite& valuedRows() {
  static const posting::RowWrite w{
      .statements = {u"update jxc_goodslist set gl_dj = {2}, gl_zje = gl_sl * {2} {from} where id = {1}"_s},
      .types = {qdb::ValueType::Id, qdb::ValueType::Real},
      .keys = {1}};
  return w;
}

// The document lines of a kind with lines, set to the cost: those of the goods in the
// document (a gift redemption "dh" has no line to change).
struct ValuedLines {
  const char* flag;
  posting::RowWrite write;
};
posting::RowWrite linesWrite(const QString& update) {
  return {.statements = {update},
          .types = {qdb::ValueType::Text, qdb::ValueType::Text, qdb::ValueType::Real},
          .keys = {1, 2}};
}
const QList<ValuedLines>& valuedLines() {
  static const QList<ValuedLines> lines{
      {"bs", linesWrite(u"update jxc_bssp set bs_dj = {3}, bs_zje = bs_sl * {3} {from} where gl_djh = {1} and "
                        "g_sn = {2}"_s)},
      {"by", linesWrite(u"update jxc_bysp set by_dj = {3}, by_zje = by_sl * {3} {from} where gl_djh = {1} and "
                        "g_sn = {2}"_s)},
      {"jh", linesWrite(u"update jxc_khjhsp set jh_dj = {3}, jh_zje = jh_sl * {3} {from} where gl_djh = {1} and "
                        "g_sn = {2}"_s)},
      {"hh", linesWrite(u"update jxc_khjhsp set jh_dj = {3}, jh_zje = jh_sl * {3} {from} where gl_djh = {1} and "
                        "g_sn = {2}"_s)},
      {"xs", linesWrite(u"update jxc_lsxssp set ls_cbj = {3}, ls_zcb = ls_sl * {3} {from} where gl_djh = {1} and "
                        "g_sn = {2}"_s)},
      {"xt", linesWrite(u"update jxc_xsthsp set th_cbj = {3}, th_zcb = th_sl * {3} {from} where gl_djh = {1} and "
                        "g_sn = {2}"_s)},
  };
  return lines;
}

// A ledger row from the start date on: id, kind, document, date, price, cost, average.
struct LedgerRow {
  qint64 id;
  QString flag, number, date;
  double price, cost;
  QVariant average;
};

class CostSync {
 public:
  CostSync(const QString& fromDate, const QString& warehouseSn, const Progress& progress)
      : from_(fromDate), warehouse_(warehouseSn), progress_(progress), costed_(costedRows()), valued_(valuedRows()) {
    for (const ValuedLines& l : valuedLines())
      lines_.insert(QString::fromLatin1(l.flag), new posting::RowBatch(l.write));
  }
  ~CostSync() { qDeleteAll(lines_); }

  // Every row of every pair from the start date on is read at once, the pairs in goods and
  // warehouse order and each pair's rows in date order; its rows are written in batches.
  CostSyncCount run() {
    const QVector<Row> rows = rowsFromTheStart();
    QList<std::pair<qsizetype, qsizetype>> pairs;  // each pair's rows: first, end
    for (qsizetype i = 0; i < rows.size();) {
      qsizetype end = i + 1;
      while (end < rows.size() && samePair(rows[i], rows[end])) ++end;
      bool synced = false;
      for (qsizetype r = i; r < end && !synced; ++r) synced = isSyncedKind(text(rows[r][3]));
      if (synced) pairs.append({i, end});
      i = end;
    }
    count_.pairs = int(pairs.size());
    int lastPercent = -1;
    for (int i = 0; i < pairs.size(); ++i) {
      QVector<LedgerRow> pairRows;
      for (qsizetype r = pairs[i].first; r < pairs[i].second; ++r) {
        const Row& row = rows[r];
        pairRows.append(
            {row[0].toLongLong(), text(row[3]), text(row[4]), text(row[5]), num(row[6]), num(row[7]), row[8]});
      }
      syncPair(text(rows[pairs[i].first][1]), text(rows[pairs[i].first][2]), pairRows);
      const int percent = int((i + 1) * 100 / pairs.size());
      if (progress_ && percent != lastPercent) progress_(lastPercent = percent);
    }
    costed_.send();
    valued_.send();
    for (posting::RowBatch* lines : lines_) lines->send();
    return count_;
  }

 private:
  bool oneWarehouse() const { return !warehouse_.isEmpty() && warehouse_ != u"-1"_s; }

  static bool samePair(const Row& a, const Row& b) {
    return text(a[1]).compare(text(b[1]), Qt::CaseInsensitive) == 0 &&
           text(a[2]).compare(text(b[2]), Qt::CaseInsensitive) == 0;
  }

  // The rows of every kind from the start date on (the costs at their dates are read from
  // them), through the ledger's date index, sorted by goods, warehouse, date and id.
  QVector<Row> rowsFromTheStart() const {
    QVariantMap p{{u"from"_s, from_}, {u"pd"_s, posting::kPriceDifferenceGoods}};
    QString sql =
        u"select id, g_sn, ck_sn, gl_flag, gl_djh, gl_kdrq, gl_dj, gl_cbj, gl_pjjj from jxc_goodslist where gl_kdrq >= "
        ":from and g_sn <> :pd"_s;
    if (oneWarehouse()) {
      sql += u" and ck_sn = :w"_s;
      p.insert(u"w"_s, warehouse_);
    }
    const qdb::Dialect& d = posting::dialect();
    return posting::rows(sql + u" order by %1, %2, %3, id"_s.arg(d.withoutIndex(u"g_sn"_s), d.withoutIndex(u"ck_sn"_s),
                                                                 d.withoutIndex(u"gl_kdrq"_s)),
                         p);
  }

  // The synced rows of the pair, each at the ledger's average at its date: that of the pair's
  // last row up to the end of that day (or that moment, for a date with its time), itself
  // among the rows from the start date on; its stored cost where that row has none.
  void syncPair(const QString& goods, const QString& warehouse, const QVector<LedgerRow>& rows) {
    QString costDate;
    double cost = 0;
    for (const LedgerRow& r : rows) {
      if (!isSyncedKind(r.flag)) continue;
      ++count_.rowsRead;
      if (r.date != costDate || costDate.isEmpty()) {
        cost = costAt(goods, warehouse, rows, r.date);
        costDate = r.date;
      }
      writeRow(r, goods, cost);
    }
  }

  static double costAt(const QString& goods, const QString& warehouse, const QVector<LedgerRow>& rows,
                       const QString& date) {
    const QString bound = date.size() == 10 ? date + u" 23:59:59"_s : date;
    const LedgerRow* last = nullptr;
    for (const LedgerRow& r : rows) {
      if (r.date.compare(bound, Qt::CaseInsensitive) > 0) break;
      last = &r;
    }
    if (last && last->average.isValid() && !last->average.isNull() && !qnum::exactlyZero(num(last->average)))
      return roundMoney(num(last->average));
    return currentCostPrice(goods, warehouse);
  }

  void writeRow(const LedgerRow& r, const QString& goods, double cost) {
    const bool costed = isCostedKind(r.flag);
    if (sameCost(costed ? r.cost : r.price, cost)) return;
    (costed ? costed_ : valued_).add({r.id, cost});
    ++count_.rowsWritten;
    if (posting::RowBatch* lines = lines_.value(r.flag)) lines->add({r.number, goods, cost});
  }

  QString from_;
  QString warehouse_;
  const Progress& progress_;
  posting::RowBatch costed_, valued_;
  QHash<QString, posting::RowBatch*> lines_;
  CostSyncCount count_;
};

}  // namespace

CostSyncCount syncOutboundCosts(const QString& fromDate, const QString& warehouseSn, const Progress& progress) {
  qdb::Transaction transaction(posting::db());
  const CostSyncCount count = CostSync(fromDate, warehouseSn, progress).run();
  transaction.commit();
  return count;
}

}  // namespace stocktools
