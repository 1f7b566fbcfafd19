#include "core/stocktools/outboundcostsync.h"

#include <algorithm>
#include <cmath>

#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace stocktools {

namespace {

using posting::num;
using posting::Row;
using posting::text;

// The kinds the sync rewrites, as a condition on the ledger's gl_flag.
const QString kSyncedKinds = u"gl_flag in ('bs', 'by', 'hh', 'jh', 'dh', 'xs', 'xt')"_s;

// The document lines of a valued kind, set to the cost: table and its price, amount and
// quantity columns (fixed names).
struct ValuedLines {
  const char* flag;
  const char* update;
};
const ValuedLines kValuedLines[] = {
    {"bs", "update jxc_bssp set bs_dj = :c, bs_zje = bs_sl * :c where gl_djh = :n and g_sn = :g"},
    {"by", "update jxc_bysp set by_dj = :c, by_zje = by_sl * :c where gl_djh = :n and g_sn = :g"},
    {"jh", "update jxc_khjhsp set jh_dj = :c, jh_zje = jh_sl * :c where gl_djh = :n and g_sn = :g"},
    {"hh", "update jxc_khjhsp set jh_dj = :c, jh_zje = jh_sl * :c where gl_djh = :n and g_sn = :g"},
    {"xs", "update jxc_lsxssp set ls_cbj = :c, ls_zcb = ls_sl * :c where gl_djh = :n and g_sn = :g"},
    {"xt", "update jxc_xsthsp set th_cbj = :c, th_zcb = th_sl * :c where gl_djh = :n and g_sn = :g"},
};

const char* lineUpdateOf(const QString& flag) {
  for (const ValuedLines& l : kValuedLines)
    if (flag == QLatin1String(l.flag)) return l.update;
  return nullptr;  // "dh": the ledger row alone
}

bool isCostedKind(const QString& flag) { return flag == u"xs"_s || flag == u"xt"_s; }

// Stored numbers keep six decimals: a cost that equals the lookup to well below that is
// the same cost.
bool sameCost(double stored, double cost) { return std::abs(stored - cost) < 1e-9; }

class CostSync {
 public:
  CostSync(const QString& fromDate, const QString& warehouseSn, const Progress& progress)
      : from_(fromDate), warehouse_(warehouseSn), progress_(progress) {}

  CostSyncCount run() {
    const QVector<Row> pairs = pairsToSync();
    count_.pairs = int(pairs.size());
    int lastPercent = -1;
    for (int i = 0; i < pairs.size(); ++i) {
      syncPair(text(pairs[i][0]), text(pairs[i][1]));
      const int percent = int((i + 1) * 100 / pairs.size());
      if (progress_ && percent != lastPercent) progress_(lastPercent = percent);
    }
    return count_;
  }

 private:
  bool oneWarehouse() const { return !warehouse_.isEmpty() && warehouse_ != u"-1"_s; }

  QVector<Row> pairsToSync() const {
    QVariantMap p{{u"from"_s, from_}, {u"pd"_s, posting::kPriceDifferenceGoods}};
    QString sql = u"select g_sn, ck_sn from jxc_goodslist where gl_kdrq >= :from and g_sn <> :pd and "_s + kSyncedKinds;
    if (oneWarehouse()) {
      sql += u" and ck_sn = :w"_s;
      p.insert(u"w"_s, warehouse_);
    }
    return posting::rows(sql + u" group by g_sn, ck_sn order by g_sn, ck_sn"_s, p);
  }

  // The pair's rows in date order along the ledger's goods index; the cost of a date is
  // looked up once.
  void syncPair(const QString& goods, const QString& warehouse) {
    const QVector<Row> rows = posting::rows(
        u"select id, gl_flag, gl_djh, gl_kdrq, gl_dj, gl_cbj from jxc_goodslist where g_sn = :g and ck_sn = :w and "
        "gl_kdrq >= :from and "_s +
            kSyncedKinds + u" order by gl_kdrq, id"_s,
        {{u"g"_s, goods}, {u"w"_s, warehouse}, {u"from"_s, from_}});
    QString costDate;
    double cost = 0;
    for (const Row& r : rows) {
      ++count_.rowsRead;
      const QString date = text(r[3]);
      if (date != costDate || costDate.isEmpty()) {
        cost = costPriceAtLedger(goods, warehouse, date);
        costDate = date;
      }
      writeRow(r, goods, cost);
    }
  }

  void writeRow(const Row& r, const QString& goods, double cost) {
    const QString flag = text(r[1]);
    const bool costed = isCostedKind(flag);
    if (sameCost(num(costed ? r[5] : r[4]), cost)) return;
    const QVariantMap p{{u"id"_s, r[0]}, {u"c"_s, cost}, {u"n"_s, text(r[2])}, {u"g"_s, goods}};
    if (costed)
      posting::run(
          u"update jxc_goodslist set gl_cbj = :c, gl_zcb = gl_sl * :c, gl_lr = gl_je - gl_sl * :c "
          "where id = :id"_s,
          p);
    else
      posting::run(u"update jxc_goodslist set gl_dj = :c, gl_zje = gl_sl * :c where id = :id"_s, p);
    ++count_.rowsWritten;
    if (const char* lines = lineUpdateOf(flag)) {
      posting::run(QString::fromLatin1(lines), p);
      count_.linesWritten += posting::db().changes();
    }
  }

  QString from_;
  QString warehouse_;
  const Progress& progress_;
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
