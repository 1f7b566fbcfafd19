#include "core/posting/costwalk.h"

#include <cctype>
#include <cmath>

#include "core/posting/postingdb.h"
#include "core/rounding.h"
#include "core/sysparams.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

using namespace posting;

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

// The statements of the walk, kept by the connection and fetched once for all the walks of a
// plan; they are bound by position.
class CostWalkStatements {
 public:
  enum Which { Opening, Rows, Update, StockCost, Count };

  qdb::Statement& get(Which which) {
    static const char* const kSql[Count] = {
        // The rows left out are among the first ones read: one more is the row sought.
        "select id, gl_kc, gl_pjjj, gl_kczje from jxc_goodslist where g_sn=?1 and ck_sn=?2 and gl_kdrq<?3 "
        "order by gl_kdrq desc, id desc limit ?4",
        "select id, gl_flag, gl_sl, gl_dj, gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje from jxc_goodslist "
        "where g_sn=?1 and ck_sn=?2 and gl_kdrq>=?3 order by gl_kdrq, id",
        "update jxc_goodslist set gl_sqsl=?1, gl_sqje=?2, gl_pjjj=?3, gl_kc=?4, gl_kczje=?5 where id=?6",
        // A cost that stays leaves its stock row as it is: nothing written, nothing logged. The
        // cost bound is never null, so "differs" is "is null or <>" on both engines.
        "update jxc_kcsp set kc_cbj=?1 where g_sn=?2 and ck_sn=?3 and (kc_cbj is null or kc_cbj<>?1)"};
    qdb::Statement*& st = statements_[which];
    if (!st) st = &db().cached(QString::fromLatin1(kSql[which]));
    return *st;
  }

  // A read bound to the goods, warehouse and date.
  qdb::Statement& read(Which which, const QString& goodsSn, const QString& warehouseSn, const QString& date) {
    qdb::Statement& st = get(which);
    st.reset();
    st.bindText(1, goodsSn);
    st.bindText(2, warehouseSn);
    st.bindText(3, date);
    return st;
  }

  // Resets the statement when it is left, also by an exception.
  struct Reading {
    qdb::Statement& st;
    ~Reading() { st.reset(); }
  };

 private:
  qdb::Statement* statements_[Count] = {};
};

// The engine rounding of the walk (engineRound), with the decimals read once per walk.
class WalkRounding {
 public:
  WalkRounding()
      : money_(std::pow(10.0, moneyDecimals)),
        qty_(std::pow(10.0, qtyDecimals)),
        stockValue_(std::pow(10.0, strToBool(csZjews) ? csJews.toInt() : moneyDecimals)) {}
  double money(double v) const { return round(v, money_); }
  double qty(double v) const { return round(v, qty_); }
  double stockValue(double v) const { return round(v, stockValue_); }

 private:
  static double round(double v, double scale) { return engineRoundScaled(v, scale); }
  double money_, qty_, stockValue_;
};

struct OpeningState {
  double stock = 0, value = 0, average = 0;
};

// The values after the last row dated before the date (rows in leaveOut do not count); with
// none, stock 0 at the goods' own average.
OpeningState openingState(CostWalkStatements& sts, const QString& goodsSn, const QString& warehouseSn,
                          const QString& fromDate, const QSet<qint64>& leaveOut) {
  qdb::Statement& st = sts.read(CostWalkStatements::Opening, goodsSn, warehouseSn, fromDate);
  st.bindInteger(4, leaveOut.size() + 1);
  {
    CostWalkStatements::Reading reading{st};
    while (st.step()) {
      if (leaveOut.contains(st.columnInteger(0))) continue;
      return OpeningState{st.columnNumber(1), st.columnNumber(3), st.columnNumber(2)};
    }
  }
  OpeningState none;
  none.average = num(
      value(QStringLiteral("select g_pjjj from jxc_goods where g_sn=:g"), {{QStringLiteral("g"), goodsSn}}));
  return none;
}

// Walks the rows from the date on as they are read, writing each changed row at once.
CostWalkResult walk(CostWalkStatements& sts, const QString& goodsSn, const QString& warehouseSn,
                    const QString& fromDate, const QSet<qint64>& leaveOut) {
  const OpeningState open = openingState(sts, goodsSn, warehouseSn, fromDate, leaveOut);
  double S = open.stock, V = open.value, P = open.average;
  const WalkRounding rounding;
  CostWalkResult result;
  {
    qdb::Statement& st = sts.read(CostWalkStatements::Rows, goodsSn, warehouseSn, fromDate);
    CostWalkStatements::Reading reading{st};
    qdb::Statement& update = sts.get(CostWalkStatements::Update);
    while (st.step()) {
      const qint64 id = st.columnInteger(0);
      if (leaveOut.contains(id)) continue;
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
      if (averaging && S != 0 && Sa != 0) {
        S = rounding.qty(S);
        if (S != 0) P = std::fabs(Va / Sa);
      }
      if (averaging && !kind.opening && S == 0 && Sa != 0) P = d;
      P = rounding.money(P);
      S = rounding.qty(S);
      V = S == 0 ? 0 : rounding.stockValue(P * S);

      if (sqsl != storedNumber(st, 4) || sqje != storedNumber(st, 5) || P != storedNumber(st, 6) ||
          S != storedNumber(st, 7) || V != storedNumber(st, 8)) {
        // The row just read is written while the read goes on: only running values change,
        // none of the columns that the read is ordered or filtered by.
        update.bindReal(1, sqsl);
        update.bindReal(2, sqje);
        update.bindReal(3, P);
        update.bindReal(4, S);
        update.bindReal(5, V);
        update.bindInteger(6, id);
        update.step();
        update.reset();
        ++result.rowsWritten;
      }
    }
  }
  result.average = P;
  if (!strToBool(csCs009)) {
    qdb::Statement& cost = sts.get(CostWalkStatements::StockCost);
    cost.bindReal(1, P);
    cost.bindText(2, goodsSn);
    cost.bindText(3, warehouseSn);
    cost.step();
    cost.reset();
  }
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
  CostWalkStatements statements;
  return walk(statements, goodsSn, warehouseSn, fromDate, leaveOut);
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
  CostWalkStatements statements;
  for (const auto& key : order_) {
    const CostWalkResult r = walk(statements, key.first, key.second, earliest_.value(key), leaveOut_);
    total.rowsWalked += r.rowsWalked;
    total.rowsWritten += r.rowsWritten;
    total.average = r.average;
  }
  return total;
}
