#include "core/posting/costwalk.h"

#include <cmath>
#include <limits>

#include "core/posting/postingdb.h"
#include "core/sysparams.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <sqlite3.h>

using namespace posting;

namespace {

enum class Direction { None, In, Out };

Direction directionOf(const QString& flag) {
  if (isInboundKind(flag)) return Direction::In;
  if (isOutboundKind(flag)) return Direction::Out;
  return Direction::None;
}

struct WalkRow {
  qint64 id = 0;
  Direction direction = Direction::None;
  bool averaging = false;
  bool opening = false;  // "qc": a stock brought to 0 keeps the average
  double qty = 0;
  double price = 0;
  // Stored running values; NaN where the column is null, so it is written.
  double sqsl = 0, sqje = 0, pjjj = 0, kc = 0, kczje = 0;
};

double storedNumber(const QVariant& v) {
  return v.isNull() ? std::numeric_limits<double>::quiet_NaN() : num(v);
}

struct OpeningState {
  double stock = 0, value = 0, average = 0;
};

// The values after the last row dated before the date (rows in leaveOut do not count); with
// none, stock 0 at the goods' own average.
OpeningState openingState(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate,
                          const QSet<qint64>& leaveOut) {
  qdb::Statement& st = db().cached(QStringLiteral(
      "select id, gl_kc, gl_pjjj, gl_kczje from jxc_goodslist where g_sn=:g and ck_sn=:w and gl_kdrq<:d "
      "order by gl_kdrq desc, id desc"));
  st.bind({{QStringLiteral("g"), goodsSn}, {QStringLiteral("w"), warehouseSn}, {QStringLiteral("d"), fromDate}});
  std::optional<OpeningState> found;
  try {
    while (st.step()) {
      if (leaveOut.contains(st.column(0).toLongLong())) continue;
      found = OpeningState{num(st.column(1)), num(st.column(3)), num(st.column(2))};
      break;
    }
  } catch (...) {
    st.reset();
    throw;
  }
  st.reset();
  if (found) return *found;
  OpeningState none;
  none.average = num(value(QStringLiteral("select g_pjjj from jxc_goods where g_sn=:g"), {{QStringLiteral("g"), goodsSn}}));
  return none;
}

QVector<WalkRow> rowsFrom(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate,
                          const QSet<qint64>& leaveOut) {
  qdb::Statement& st = db().cached(QStringLiteral(
      "select id, gl_flag, gl_sl, gl_dj, gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje from jxc_goodslist "
      "where g_sn=:g and ck_sn=:w and gl_kdrq>=:d order by gl_kdrq, id"));
  st.bind({{QStringLiteral("g"), goodsSn}, {QStringLiteral("w"), warehouseSn}, {QStringLiteral("d"), fromDate}});
  QVector<WalkRow> out;
  try {
    while (st.step()) {
      WalkRow r;
      r.id = st.column(0).toLongLong();
      if (leaveOut.contains(r.id)) continue;
      const QString flag = st.column(1).toString().toLower();
      r.qty = num(st.column(2));
      r.price = num(st.column(3));
      r.direction = directionOf(flag);
      r.averaging = isAveragingKind(flag, r.qty);
      r.opening = flag == QLatin1String("qc");
      r.sqsl = storedNumber(st.column(4));
      r.sqje = storedNumber(st.column(5));
      r.pjjj = storedNumber(st.column(6));
      r.kc = storedNumber(st.column(7));
      r.kczje = storedNumber(st.column(8));
      out.push_back(r);
    }
  } catch (...) {
    st.reset();
    throw;
  }
  st.reset();
  return out;
}

}  // namespace

bool isInboundKind(const QString& flag) {
  static const QSet<QString> kinds{"qc", "cj", "ct", "pd", "db", "cf", "kb", "bs", "by", "hh"};
  return kinds.contains(flag.toLower());
}

bool isOutboundKind(const QString& flag) {
  static const QSet<QString> kinds{"xs", "xt", "jh", "dh"};
  return kinds.contains(flag.toLower());
}

bool isAveragingKind(const QString& flag, double qty) {
  static const QSet<QString> always{"qc", "cj", "ct", "pd", "kb"};
  static const QSet<QString> whenIn{"db", "cf"};
  const QString f = flag.toLower();
  return always.contains(f) || (whenIn.contains(f) && qty > 0);
}

CostWalkResult walkGoodsCost(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate,
                             const QSet<qint64>& leaveOut) {
  const OpeningState open = openingState(goodsSn, warehouseSn, fromDate, leaveOut);
  const QVector<WalkRow> walk = rowsFrom(goodsSn, warehouseSn, fromDate, leaveOut);

  double S = open.stock, V = open.value, P = open.average;
  CostWalkResult result;
  result.rowsWalked = walk.size();
  // The row update is the hot statement of a back-dated posting: one prepared statement per
  // walk, bound by position.
  static const char* const kUpdate =
      "update jxc_goodslist set gl_sqsl=?1, gl_sqje=?2, gl_pjjj=?3, gl_kc=?4, gl_kczje=?5 where id=?6";
  sqlite3_stmt* update = nullptr;
  struct Finalizer {
    sqlite3_stmt*& st;
    ~Finalizer() { sqlite3_finalize(st); }
  } finalizer{update};
  for (const WalkRow& r : walk) {
    const double sqsl = S, sqje = V;
    const double q = r.qty, d = r.price, A = q * d;
    double Sa = S, Va = V;
    if (r.direction == Direction::In) {
      double qa = q, Aa = A;
      // A receipt into negative stock, or a return out of positive stock, averages by
      // absolute values.
      if ((q > 0 && S < 0) || (q < 0 && S > 0)) {
        Sa = std::fabs(Sa);
        qa = std::fabs(qa);
        Aa = std::fabs(Aa);
        Va = std::fabs(Va);
      }
      S += q;
      Sa += qa;
      Va += Aa;
    } else if (r.direction == Direction::Out) {
      S -= q;
    }
    if (r.averaging && S != 0 && Sa != 0) {
      S = roundQty(S);
      if (S != 0) P = std::fabs(Va / Sa);
    }
    if (r.averaging && !r.opening && S == 0 && Sa != 0) P = d;
    P = roundMoney(P);
    S = roundQty(S);
    V = S == 0 ? 0 : roundStockValue(P * S);

    if (sqsl != r.sqsl || sqje != r.sqje || P != r.pjjj || S != r.kc || V != r.kczje) {
      if (!update) {
        const int rc = sqlite3_prepare_v2(db().handle(), kUpdate, -1, &update, nullptr);
        if (rc != SQLITE_OK) db().fail(rc, QString::fromLatin1(kUpdate));
      }
      sqlite3_bind_double(update, 1, sqsl);
      sqlite3_bind_double(update, 2, sqje);
      sqlite3_bind_double(update, 3, P);
      sqlite3_bind_double(update, 4, S);
      sqlite3_bind_double(update, 5, V);
      sqlite3_bind_int64(update, 6, r.id);
      const int rc = sqlite3_step(update);
      sqlite3_reset(update);
      if (rc != SQLITE_DONE) db().fail(rc, QString::fromLatin1(kUpdate));
      ++result.rowsWritten;
    }
  }
  result.average = P;
  if (!strToBool(csCs009))
    run(QStringLiteral("update jxc_kcsp set kc_cbj=:p where g_sn=:g and ck_sn=:w"),
        {{QStringLiteral("p"), P}, {QStringLiteral("g"), goodsSn}, {QStringLiteral("w"), warehouseSn}});
  return result;
}

void recalcGoodsCost(const QString& rowId, const QString& leaveOut) {
  const Row start = firstRow(QStringLiteral("select id, g_sn, ck_sn, gl_kdrq from jxc_goodslist where id=:id"),
                             {{QStringLiteral("id"), rowId.toLongLong()}});
  if (start.isEmpty()) return;
  QSet<qint64> without;
  if (leaveOut == QLatin1String("1")) without.insert(start[0].toLongLong());
  walkGoodsCost(text(start[1]), text(start[2]), text(start[3]), without);
}

void CostWalkPlan::add(const QString& goodsSn, const QString& warehouseSn, const QString& date) {
  const QPair<QString, QString> key(goodsSn, warehouseSn);
  auto it = earliest_.find(key);
  if (it == earliest_.end()) {
    earliest_.insert(key, date);
    order_.push_back(key);
  } else if (date < *it) {
    *it = date;
  }
}

CostWalkResult CostWalkPlan::run() const {
  CostWalkResult total;
  for (const auto& key : order_) {
    const CostWalkResult r = walkGoodsCost(key.first, key.second, earliest_.value(key), leaveOut_);
    total.rowsWalked += r.rowsWalked;
    total.rowsWritten += r.rowsWritten;
    total.average = r.average;
  }
  return total;
}
