#include "core/posting/costwalk.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "core/amounts.h"
#include "core/posting/postingdb.h"
#include "core/posting/rowbatch.h"
#include "core/posting/slotunion.h"
#include "core/sysparams.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

using namespace posting;
using namespace Qt::StringLiterals;
using enum qdb::ValueType;

namespace {

enum class Direction { None, In, Out };

// What the walk needs to know of a movement kind.
struct Kind {
  Direction direction = Direction::None;
  bool averaging = false;  // when the quantity is above 0 for "db" and "cf"
  bool averagingWhenIn = false;
  bool opening = false;  // "qc": a stock brought to 0 keeps the average
};

Kind kindOf(const QString& flag) {
  Kind k;
  k.direction = isInboundKind(flag) ? Direction::In : isOutboundKind(flag) ? Direction::Out : Direction::None;
  k.averaging = isAveragingKind(flag, 0);
  k.averagingWhenIn = !k.averaging && isAveragingKind(flag, 1);
  k.opening = flag.toLower() == QLatin1String("qc");
  return k;
}

// The kind of a stored flag, read as text: the common ASCII flags from a table, the rest
// through the same rules on the decoded text.
Kind kindOfColumn(const qdb::Statement& st, int column) {
  const qdb::Statement::Raw flag = st.columnRaw(column);
  const QByteArrayView bytes = flag.kind == qdb::Statement::Kind::Text || flag.kind == qdb::Statement::Kind::Blob
                                   ? flag.bytes
                                   : QByteArrayView();
  if (bytes.size() == 2 && !(bytes[0] & 0x80) && !(bytes[1] & 0x80)) {
    static const QHash<QByteArray, Kind> table = [] {
      QHash<QByteArray, Kind> t;
      for (const char* f : {"qc", "cj", "ct", "pd", "db", "cf", "kb", "bs", "by", "hh", "xs", "xt", "jh", "dh"})
        t.insert(QByteArray(f), kindOf(QString::fromLatin1(f)));
      return t;
    }();
    const char lower[2] = {char(std::tolower(static_cast<unsigned char>(bytes[0]))),
                           char(std::tolower(static_cast<unsigned char>(bytes[1])))};
    const auto it = table.constFind(QByteArray::fromRawData(lower, 2));
    if (it != table.constEnd()) return *it;
    return Kind{};
  }
  return kindOf(QString::fromUtf8(bytes));
}

// The reads of the walk, each asked of all the walks of a plan at once (slotunion.h).
const SlotQuery& openingQuery() {
  // The rows left out are among the first ones read: one more is the row sought.
  static const SlotQuery q{.branch =
                               u"select id, gl_kc, gl_pjjj, gl_kczje{k} from jxc_goodslist where g_sn={1} and "
                               u"ck_sn={2} and gl_kdrq<{3} order by gl_kdrq desc, id desc limit ?1"_s,
                           .paramsPerSlot = 3,
                           .firstParam = 2,
                           .ownOrder = true,
                           .order = u"gl_kdrq desc, id desc"_s,
                           .orderColumns = u"gl_kdrq"_s};
  return q;
}

const SlotQuery& rowsQuery() {
  static const SlotQuery q{.branch =
                               u"select id, gl_flag, gl_sl, gl_dj, gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje{k} "
                               u"from jxc_goodslist where g_sn={1} and ck_sn={2} and gl_kdrq>={3}"_s,
                           .paramsPerSlot = 3,
                           .order = u"gl_kdrq, id"_s,
                           .orderColumns = u"gl_kdrq"_s};
  return q;
}

const SlotQuery& goodsAverageQuery() {
  static const SlotQuery q{.branch = u"select g_pjjj{k} from jxc_goods where g_sn={1}"_s};
  return q;
}

// The writes of the walk: a walked row's running values, and each walk's cost into its stock row.
const RowWrite& rowWrite() {
  static const RowWrite w{
      .statements = {u"update jxc_goodslist set gl_sqsl={1}, gl_sqje={2}, gl_pjjj={3}, gl_kc={4}, gl_kczje={5} "
                     u"{from} where id={6}"_s},
      .types = {Real, Real, Real, Real, Real, Id},
      .keys = {6}};
  return w;
}

const RowWrite& stockCostWrite() {
  // A cost that stays leaves its stock row as it is: nothing written, nothing logged. The
  // cost bound is never null, so "differs" is "is null or <>" on both engines.
  static const RowWrite w{.statements = {u"update jxc_kcsp set kc_cbj={1} {from} where g_sn={2} and ck_sn={3} and "
                                         u"(kc_cbj is null or kc_cbj<>{1})"_s},
                          .types = {Real, Text, Text},
                          .keys = {2, 3}};
  return w;
}

// The rounding of the walk (roundMoney, roundQty, roundStockValue), with the decimals read
// once per plan.
class WalkRounding {
 public:
  WalkRounding()
      : money_(qnum::decimalScale(moneyDecimals)),
        qty_(qnum::decimalScale(qtyDecimals)),
        stockValue_(qnum::decimalScale(stockValueDecimals())) {}
  double money(double v) const { return qnum::roundHalfAwayScaled(v, money_); }
  double qty(double v) const { return qnum::roundHalfAwayScaled(v, qty_); }
  double stockValue(double v) const { return qnum::roundHalfAwayScaled(v, stockValue_); }

 private:
  double money_, qty_, stockValue_;
};

struct WalkKey {
  QString goodsSn, warehouseSn, fromDate;
  QStringList params() const { return {goodsSn, warehouseSn, fromDate}; }
};

QList<QStringList> paramsOf(const QList<WalkKey>& keys) {
  QList<QStringList> params;
  for (const WalkKey& key : keys) params << key.params();
  return params;
}

// The running stock, value and average of one walk.
class RunningCost {
 public:
  RunningCost(double stock, double value, double average) : S(stock), V(value), P(average) {}

  // Walks one row of the rows read (rowsQuery's columns); a row whose running values change is
  // written (only running values change, none of the columns the read is ordered or filtered by).
  void walk(const qdb::Statement& st, const WalkRounding& rounding, RowBatch& update, CostWalkResult& result) {
    ++result.rowsWalked;
    const Kind kind = kindOfColumn(st, 1);
    const double q = st.columnNumber(2), d = st.columnNumber(3), A = q * d;
    const bool averaging = kind.averaging || (kind.averagingWhenIn && q > 0);
    const double sqsl = S, sqje = V;
    double Sa = S, Va = V;
    if (kind.direction == Direction::In) {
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
    } else if (kind.direction == Direction::Out) {
      S -= q;
    }
    // Exact tests: a divisor against 0, and each value against the one the row stores, any
    // difference being written.
    using qnum::exactlyEqual, qnum::exactlyZero;
    if (averaging && !exactlyZero(S) && !exactlyZero(Sa)) {
      S = rounding.qty(S);
      if (!exactlyZero(S)) P = std::fabs(Va / Sa);
    }
    if (averaging && !kind.opening && exactlyZero(S) && !exactlyZero(Sa)) P = d;
    P = rounding.money(P);
    S = rounding.qty(S);
    V = exactlyZero(S) ? 0 : rounding.stockValue(P * S);

    if (!exactlyEqual(sqsl, storedNumber(st, 4)) || !exactlyEqual(sqje, storedNumber(st, 5)) ||
        !exactlyEqual(P, storedNumber(st, 6)) || !exactlyEqual(S, storedNumber(st, 7)) ||
        !exactlyEqual(V, storedNumber(st, 8))) {
      update.add({sqsl, sqje, P, S, V, st.columnInteger(0)});
      ++result.rowsWritten;
    }
  }

  double average() const { return P; }

 private:
  double S, V, P;
};

// For each walk, the values after the last row dated before its date (rows in leaveOut do not
// count); with none, stock 0 at the goods' own average.
QList<RunningCost> openingStates(const QList<WalkKey>& keys, const QSet<qint64>& leaveOut) {
  QList<std::optional<RunningCost>> found(keys.size());
  readBySlots(
      openingQuery(), paramsOf(keys), [&](qdb::Statement& st) { st.bindInteger(1, leaveOut.size() + 1); },
      [&](int key, const qdb::Statement& row) {
        if (!found[key] && !leaveOut.contains(row.columnInteger(0)))
          found[key].emplace(row.columnNumber(1), row.columnNumber(3), row.columnNumber(2));
        return !found[key];
      });
  QList<int> without;
  QList<QStringList> goods;
  for (int i = 0; i < keys.size(); ++i)
    if (!found[i]) {
      without << i;
      goods << QStringList{keys[i].goodsSn};
    }
  QList<std::optional<double>> goodsAverage(goods.size());
  readBySlots(goodsAverageQuery(), goods, {}, [&](int key, const qdb::Statement& row) {
    if (!goodsAverage[key]) goodsAverage[key] = row.columnNumber(0);
    return false;
  });
  for (int i = 0; i < without.size(); ++i) found[without[i]].emplace(0, 0, goodsAverage[i].value_or(0));
  QList<RunningCost> states;
  for (const std::optional<RunningCost>& state : found) states << *state;
  return states;
}

// Walks every key from its date with one read of the openings and one of the rows for each
// chunk of keys, handing each changed row to the batched write as it goes, and then each walk's
// cost. A walk reads and writes only the rows of its own goods and warehouse, so the reads may
// all come first.
CostWalkResult walkAll(const QList<WalkKey>& keys, const QSet<qint64>& leaveOut) {
  QList<RunningCost> walks = openingStates(keys, leaveOut);
  const WalkRounding rounding;
  CostWalkResult result;
  RowBatch update(rowWrite());
  readBySlots(rowsQuery(), paramsOf(keys), {}, [&](int key, const qdb::Statement& row) {
    if (!leaveOut.contains(row.columnInteger(0))) walks[key].walk(row, rounding, update, result);
    return true;
  });
  update.send();
  if (!strToBool(csCs009)) {
    RowBatch cost(stockCostWrite());
    for (int i = 0; i < keys.size(); ++i) cost.add({walks[i].average(), keys[i].goodsSn, keys[i].warehouseSn});
    cost.send();
  }
  if (!walks.isEmpty()) result.average = walks.last().average();
  return result;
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
  return walkAll({WalkKey{goodsSn, warehouseSn, fromDate}}, leaveOut);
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
  QList<WalkKey> keys;
  for (const auto& key : order_) keys << WalkKey{key.first, key.second, earliest_.value(key)};
  return walkAll(keys, leaveOut_);
}
