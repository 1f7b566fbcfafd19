#include "core/stocktools/ledgerrecompute.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/amounts.h"
#include "core/posting/postingdb.h"
#include "core/sysparams.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace stocktools {

namespace {

// What the recompute knows of a movement kind.
enum KindBit : quint8 {
  Adds = 1,
  Subtracts = 2,
  SetsCost = 4,
  SetsCostWhenIn = 8,  // only with a quantity above 0
  Opening = 16,        // qc: a balance brought to 0 keeps its average
  Sale = 32,           // xs, xt: counted into the stock row's kc_xssl
};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The kind of a stored gl_flag, compared without case as the column compares.
quint8 kindOf(std::string_view flag) {
  static const std::array<quint8, 26 * 26> kinds = [] {
    std::array<quint8, 26 * 26> t{};
    const struct {
      const char* flag;
      quint8 bits;
    } known[] = {
        {"cj", Adds | SetsCost},
        {"sc", Adds | SetsCost},
        {"pd", Adds | SetsCost},
        {"ct", Adds | SetsCost},
        {"st", Adds | SetsCost},
        {"db", Adds | SetsCostWhenIn},
        {"bh", Adds | SetsCostWhenIn},
        {"cf", Adds | SetsCostWhenIn},
        {"kb", Adds | SetsCost},
        {"bs", Adds},
        {"by", Adds},
        {"jg", Adds | SetsCost},
        {"pl", Adds},
        {"bf", Adds},
        {"wp", Adds},
        {"ws", Adds | SetsCost},
        {"wt", Adds},
        {"qc", Adds | SetsCost | Opening},
        {"hh", Adds},
        {"xs", Subtracts | Sale},
        {"xt", Subtracts | Sale},
        {"lt", Subtracts},
        {"ly", Subtracts},
        {"dh", Subtracts},
        {"jh", Subtracts},
    };
    for (const auto& k : known) t[(k.flag[0] - 'a') * 26 + (k.flag[1] - 'a')] = k.bits;
    return t;
  }();
  if (flag.size() != 2) return 0;
  const int a = lowerAscii(flag[0]) - 'a', b = lowerAscii(flag[1]) - 'a';
  if (a < 0 || a >= 26 || b < 0 || b >= 26) return 0;
  return kinds[a * 26 + b];
}

// A statement of a connection (the shop's own unless told), bound by position. It is
// prepared once per connection (Database::cached keeps it), so a recompute of one goods pays
// no preparation; it is reset when left.
class Prepared {
 public:
  explicit Prepared(const char* sql, qdb::Database& db = posting::db()) : st_(db.cached(QString::fromLatin1(sql))) {}
  ~Prepared() { st_.reset(); }
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;

  void bind(int index, double v) { st_.bindReal(index, v); }
  void bind(int index, qint64 v) { st_.bindInteger(index, v); }
  void bind(int index, const QString& text) { st_.bindText(index, text); }
  // True while a row is there; the statement is reset when done.
  bool step() {
    if (st_.step()) return true;
    st_.reset();
    return false;
  }
  void run() {
    while (step()) {
    }
  }

  qint64 integer(int column) const { return st_.columnInteger(column); }
  // The bytes of a text (the columns read so are texts or null: null reads as empty).
  std::string_view text(int column) const {
    const qdb::Statement::Raw v = st_.columnRaw(column);
    if (v.kind != qdb::Statement::Kind::Text && v.kind != qdb::Statement::Kind::Blob) return {};
    return std::string_view(v.bytes.data(), size_t(v.bytes.size()));
  }
  bool isNull(int column) const { return st_.isNull(column); }
  bool isText(int column) const { return st_.columnKind(column) == qdb::Statement::Kind::Text; }
  // A number as posting::num reads it: null and text that is no number as 0.
  double number(int column) const { return st_.columnNumber(column); }
  // A stored running value; NaN where it is null, so that it is written.
  double stored(int column) const { return posting::storedNumber(st_, column); }

 private:
  qdb::Statement& st_;
};

// The decimals of the walk, read once.
struct Rounding {
  double money = qnum::decimalScale(moneyDecimals);
  double qty = qnum::decimalScale(qtyDecimals);
  double value = qnum::decimalScale(stockValueDecimals());
};

// The balance, value and average after a row.
struct Balance {
  double qty = 0, value = 0, average = 0;
};

// The running values a row holds or is given: gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje.
using RowValues = std::array<double, 5>;

// One step of the walk: the row's movement applied to the balance before it; the row's
// running values.
RowValues step(Balance& b, quint8 kind, double m, double c, const Rounding& r) {
  const double before = b.qty, valueBefore = b.value;
  double mv = m * c, wq = 0, wv = 0;
  if (kind & Adds) {
    double mq = m;
    wq = b.qty;
    wv = b.value;
    // A receipt into negative stock, or a return out of positive stock, weighs with whole
    // quantities and values.
    if ((m > 0 && b.qty < 0) || (m < 0 && b.qty > 0)) {
      wq = std::fabs(wq);
      mq = std::fabs(mq);
      mv = std::fabs(mv);
      wv = std::fabs(wv);
    }
    b.qty += m;
    wq += mq;
    wv += mv;
  } else if (kind & Subtracts) {
    b.qty -= m;
  }
  const bool setsCost = (kind & SetsCost) || ((kind & SetsCostWhenIn) && m > 0);
  // Exact tests, as the walk at audit makes them (core/posting/costwalk.cpp).
  using qnum::exactlyZero;
  if (setsCost && !exactlyZero(b.qty) && !exactlyZero(wq)) {
    b.qty = qnum::roundHalfAwayScaled(b.qty, r.qty);
    if (!exactlyZero(b.qty)) b.average = std::fabs(wv / wq);
  }
  if (setsCost && !(kind & Opening) && exactlyZero(b.qty) && !exactlyZero(wq)) b.average = c;
  b.average = qnum::roundHalfAwayScaled(b.average, r.money);
  b.qty = qnum::roundHalfAwayScaled(b.qty, r.qty);
  b.value = exactlyZero(b.qty) ? 0 : qnum::roundHalfAwayScaled(b.average * b.qty, r.value);
  return {before, valueBefore, b.average, b.qty, b.value};
}

// A row as stored next to its walked values: null (NaN) or another number is a change.
bool changed(const RowValues& stored, const RowValues& walked) {
  for (int i = 0; i < 5; ++i)
    if (!qnum::exactlyEqual(stored[i], walked[i])) return true;  // a null (NaN) equals nothing
  return false;
}

RowValues storedValues(const Prepared& st, int first) {
  return {st.stored(first), st.stored(first + 1), st.stored(first + 2), st.stored(first + 3), st.stored(first + 4)};
}

// A ledger row whose stored running values differ from the walked ones.
struct Walked {
  qint64 id;
  RowValues values;
};

// Writes the running values of ledger rows.
class RowWriter {
 public:
  RowWriter()
      : update_("update jxc_goodslist set gl_sqsl=?1, gl_sqje=?2, gl_pjjj=?3, gl_kc=?4, gl_kczje=?5 where id=?6") {}

  void write(qint64 id, const RowValues& v) {
    for (int i = 0; i < 5; ++i) update_.bind(i + 1, v[i]);
    update_.bind(6, id);
    update_.run();
  }
  void write(const std::vector<Walked>& rows) {
    for (const Walked& w : rows) write(w.id, w.values);
  }

 private:
  Prepared update_;
};

// What the walk of one goods in one warehouse ends with.
struct PairEnd {
  Balance last;
  bool fromLedger = false;  // a ledger row gave it (else the stock row keeps its cost)
};

// The running values some rows held before this recompute wrote them, by id: a pair the pass
// wrote rows of before it found the pair's rows out of order counts its changes against them.
using Originals = std::unordered_map<qint64, RowValues>;

// Walks one goods in one warehouse from the date along the ledger's index of goods,
// warehouse, date and id; the rows to write go to `writes`. A row counts as written when its
// walked values differ from those it held before the recompute.
PairEnd walkAlongIndex(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate,
                       const Rounding& rounding, std::vector<Walked>& writes, RecomputeCount& count,
                       const Originals& originals = {}) {
  const auto pairFrom = [&](Prepared& st) {
    st.bind(1, goodsSn);
    st.bind(2, warehouseSn);
    st.bind(3, fromDate);
  };
  PairEnd end;
  {
    Prepared st(
        "select gl_kc, gl_kczje, gl_pjjj from jxc_goodslist where g_sn=?1 and ck_sn=?2 and gl_kdrq<?3 "
        "order by gl_kdrq desc, id desc limit 1");
    pairFrom(st);
    if (st.step()) {
      end.fromLedger = true;
      end.last = Balance{st.number(0), st.number(1), st.number(2)};
      st.run();
    }
  }
  Prepared st(
      "select id, gl_flag, gl_sl, gl_dj, gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje from jxc_goodslist "
      "where g_sn=?1 and ck_sn=?2 and gl_kdrq>=?3 order by gl_kdrq, id");
  pairFrom(st);
  while (st.step()) {
    const qint64 id = st.integer(0);
    const RowValues walked = step(end.last, kindOf(st.text(1)), st.number(2), st.number(3), rounding);
    const RowValues stored = storedValues(st, 4);
    if (changed(stored, walked)) {
      writes.push_back({id, walked});
      const auto original = originals.empty() ? originals.end() : originals.find(id);
      if (original == originals.end() || changed(original->second, walked)) ++count.rowsWritten;
    } else if (!originals.empty()) {
      if (const auto original = originals.find(id); original != originals.end() && changed(original->second, walked))
        ++count.rowsWritten;
    }
    end.fromLedger = true;
    ++count.rowsWalked;
  }
  return end;
}

// The goods' average over its warehouses, |sum(kc_cbj × kc_zsl) / sum(kc_zsl)| to the money
// decimals; nullopt when its book stock is 0 (the average then stays).
std::optional<double> averageOverWarehouses(const QString& goodsSn, const Rounding& rounding) {
  Prepared st("select sum(kc_cbj*kc_zsl), sum(kc_zsl) from jxc_kcsp where g_sn=?1");
  st.bind(1, goodsSn);
  double value = 0, book = 0;
  if (st.step()) {
    value = st.number(0);
    book = st.number(1);
    st.run();
  }
  if (qnum::exactlyZero(book)) return std::nullopt;
  return std::fabs(qnum::roundHalfAwayScaled(value / book, rounding.money));
}

// Whether the walk's end would change the stock row's cost kc_cbj or the goods' g_pjjj.
bool goodsCostsChange(const QString& goodsSn, const QString& warehouseSn, const PairEnd& end,
                      const Rounding& rounding) {
  if (strToBool(csCs009)) return false;
  if (end.fromLedger) {
    Prepared cost("select 1 from jxc_kcsp where g_sn=?1 and ck_sn=?2 and (kc_cbj is null or kc_cbj<>?3) limit 1");
    cost.bind(1, goodsSn);
    cost.bind(2, warehouseSn);
    cost.bind(3, end.last.average);
    if (cost.step()) return true;
  }
  const std::optional<double> average = averageOverWarehouses(goodsSn, rounding);
  if (!average) return false;
  Prepared goods("select 1 from jxc_goods where g_sn=?1 and (g_pjjj is null or g_pjjj<>?2) limit 1");
  goods.bind(1, goodsSn);
  goods.bind(2, *average);
  return goods.step();
}

// The stock row's cost from the walk's end (when a ledger row gave it), then the goods'
// average over its warehouses; both kept when csCs009 fixes the cost.
void storeGoodsCosts(const QString& goodsSn, const QString& warehouseSn, const PairEnd& end, const Rounding& rounding) {
  if (strToBool(csCs009)) return;
  if (end.fromLedger) {
    Prepared cost("update jxc_kcsp set kc_cbj=?1 where g_sn=?2 and ck_sn=?3 and (kc_cbj is null or kc_cbj<>?1)");
    cost.bind(1, end.last.average);
    cost.bind(2, goodsSn);
    cost.bind(3, warehouseSn);
    cost.run();
  }
  if (const std::optional<double> average = averageOverWarehouses(goodsSn, rounding)) {
    Prepared goods("update jxc_goods set g_pjjj=?1 where g_sn=?2 and (g_pjjj is null or g_pjjj<>?1)");
    goods.bind(1, *average);
    goods.bind(2, goodsSn);
    goods.run();
  }
}

// ---- The whole recompute, in one pass over the ledger.

constexpr std::string_view kPriceDifference = "00000000";

// Whether a qc row's party text is "期初结转" or "库存同步": the carried-forward and sync rows
// the whole recompute deletes. The texts hold no ASCII letter, so the column's comparison
// without case is the bytes' own.
bool isCarriedOrSynced(const Prepared& st, int column) {
  if (!st.isText(column)) return false;
  const std::string_view party = st.text(column);
  return party == "期初结转" || party == "库存同步";
}

bool allWarehouses(const QString& warehouseSn) { return warehouseSn.isEmpty() || warehouseSn == QLatin1String("-1"); }

bool sameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// Texts as the key columns compare them (ASCII letters without case), each numbered in the
// order first seen, in an open-addressed table. A text of up to 8 bytes is its own key, so
// that finding a row's goods touches one slot and nothing else.
class KeyTable {
 public:
  struct Key {
    quint64 bits;  // the lower-cased bytes themselves, or their hash
    bool whole;
  };
  static Key keyOf(std::string_view text) {
    if (text.size() <= 8) {
      quint64 bits = 0;
      bool whole = true;
      for (size_t i = 0; i < text.size(); ++i) {
        whole = whole && text[i] != 0;
        bits |= quint64(quint8(lowerAscii(text[i]))) << (8 * i);
      }
      if (whole) return {bits, true};
    }
    quint64 h = 14695981039346656037ull;
    for (char c : text) h = (h ^ quint8(lowerAscii(c))) * 1099511628211ull;
    return {h, false};
  }

  // The text's number; -1 when it is not in the table. The text is needed only for a key
  // that is a hash.
  int find(const Key& k, std::string_view text) const {
    if (slots_.empty()) return -1;
    for (size_t i = position(k.bits);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.index < 0) return -1;
      if (slot.bits == k.bits && slot.whole == k.whole && (k.whole || sameKey(keys_[size_t(slot.index)], text)))
        return slot.index;
    }
  }
  int find(std::string_view text) const { return find(keyOf(text), text); }
  int add(std::string_view text) {
    if (const int known = find(text); known >= 0) return known;
    if ((keys_.size() + 1) * 3 > slots_.size() * 2) grow();
    keys_.emplace_back(text);
    place(keyOf(text), int(keys_.size()) - 1);
    return int(keys_.size()) - 1;
  }
  size_t size() const { return keys_.size(); }
  const std::string& text(int index) const { return keys_[size_t(index)]; }
  // Brings the key's first slot into the cache ahead of its find.
  void prefetch(const Key& k) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[position(k.bits)]);
  }

 private:
  struct Slot {
    quint64 bits = 0;
    qint32 index = -1;
    bool whole = false;
  };
  // Every bit of the key mixed into the low ones: goods numbers differ in their last bytes.
  size_t position(quint64 bits) const {
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdull;
    bits ^= bits >> 33;
    bits *= 0xc4ceb9fe1a85ec53ull;
    bits ^= bits >> 33;
    return size_t(bits) & mask_;
  }
  void place(const Key& k, int index) {
    size_t i = position(k.bits);
    while (slots_[i].index >= 0) i = (i + 1) & mask_;
    slots_[i] = Slot{k.bits, index, k.whole};
  }
  void grow() {
    slots_.assign(std::max<size_t>(64, slots_.size() * 2), Slot{});
    mask_ = slots_.size() - 1;
    for (size_t k = 0; k < keys_.size(); ++k) place(keyOf(keys_[k]), int(k));
  }
  std::vector<std::string> keys_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

// A ledger date as a number that orders as the text does: "yyyy-MM-dd" and
// "yyyy-MM-dd hh:mm:ss" (the date first, a date alone before the same date with a time);
// 0 for any other text, which the pass leaves to the walk along the index.
quint64 dateKey(std::string_view d) {
  const auto digits = [d](size_t at, size_t n, quint64* out) {
    for (size_t i = at; i < at + n; ++i) {
      if (d[i] < '0' || d[i] > '9') return false;
      *out = *out * 10 + quint64(d[i] - '0');
    }
    return true;
  };
  quint64 day = 0, time = 0;
  if (d.size() != 10 && d.size() != 19) return 0;
  if (d[4] != '-' || d[7] != '-' || !digits(0, 4, &day) || !digits(5, 2, &day) || !digits(8, 2, &day)) return 0;
  if (d.size() == 19) {
    if (d[10] != ' ' || d[13] != ':' || d[16] != ':' || !digits(11, 2, &time) || !digits(14, 2, &time) ||
        !digits(17, 2, &time))
      return 0;
    time += 1000000;
  }
  return day * 10000000 + time;
}

// One goods in one warehouse as the pass meets its rows, in the order of their ids. Its rows
// from the start date on are walked as they come while their dates do not go back; a pair
// whose rows come out of the ledger's order (a back-dated document, a later start, a date in
// another form) is walked again along the index once the pass is done. Kept to one cache
// line: the pass meets the pairs in no order.
struct alignas(64) Pair {
  quint64 startDate = 0;  // of the last row dated before the start date
  quint64 lastDate = 0;   // of the last row walked
  Balance balance;        // after the start row, then after each row walked
  double sold = 0;
  quint32 rowsWalked = 0;
  quint32 rowsWritten = 0;
  bool chosen = false;  // of the chosen warehouses
  bool walked = false;  // chosen, and not the price-difference goods "00000000"
  bool hasStart = false;
  bool started = false;  // a row from the start date on has been walked
  bool outOfOrder = false;
  bool hasSales = false;
};

struct StockRow {
  qint64 id = 0;
  int goods = 0, warehouse = 0, pair = -1;  // pair -1: a second row in a chosen warehouse, deleted
  bool chosen = false, walked = false;      // as its pair's are (Pair)
  double qty = 0, book = 0, cost = 0, sold = 0;
};

struct GoodsTotals {
  double qty = 0, book = 0, valueAtCost = 0;
  bool averaged = false;  // one of its stock rows was walked
};

// A row the pass wrote, with the running values it held before.
struct EarlyWrite {
  int pair;
  qint64 id;
  RowValues original;
};

// Reports the share done, each percent once.
class ProgressTell {
 public:
  explicit ProgressTell(const Progress& progress) : progress_(progress) {}
  void at(double share) {
    const int percent = std::clamp(int(share * 100), 0, 100);
    if (progress_ && percent != last_) progress_(last_ = percent);
  }

 private:
  const Progress& progress_;
  int last_ = -1;
};

// The slices of the ledger as the threads that read them take them, each slice by the
// first thread free, and as the walk waits for them in order. A failure on one thread stops
// the others and is thrown again on the walk's thread when it next waits; leaving early (an
// error there) stops them too and waits for them, so none outlives what it reads into.
class SliceReaders {
 public:
  explicit SliceReaders(int slices) : read_(size_t(slices), false) {}
  ~SliceReaders() {
    stop(nullptr);
    join();
  }
  SliceReaders(const SliceReaders&) = delete;
  SliceReaders& operator=(const SliceReaders&) = delete;

  // A thread of its own runs the work, which takes slices until none is left.
  void start(std::function<void()> work) {
    threads_.emplace_back([this, work = std::move(work)] {
      try {
        work();
      } catch (...) {
        stop(std::current_exception());
      }
    });
  }
  // The next slice to read, once it lies fewer than kAhead slices past the one being walked,
  // so that the slices read and not yet walked stay few; -1 when none is left or the
  // readers stop. The walk's own thread takes one only when it may read it at once.
  int take(bool wait = true) {
    std::unique_lock lock(mutex_);
    const auto left = [this] { return !stop_ && next_ < int(read_.size()); };
    const auto mayRead = [this] { return next_ < walking_ + kAhead; };
    if (!left() || (!wait && !mayRead())) return -1;
    changed_.wait(lock, [&] { return stop_ || mayRead(); });
    return left() ? next_++ : -1;
  }
  // The walk has gone on to the slice.
  void walking(int slice) {
    mark([this, slice] { walking_ = slice; });
  }
  // A thread has begun the read transaction it reads every slice in.
  void begun() {
    mark([this] { ++begun_; });
  }
  void read(int slice) {
    mark([this, slice] { read_[size_t(slice)] = true; });
  }
  // Waits until every thread has begun reading, or the slice has been read; throws a thread's
  // failure.
  void waitBegun() {
    waitUntil([this] { return begun_ == int(threads_.size()); });
  }
  void waitRead(int slice) {
    waitUntil([this, slice] { return bool(read_[size_t(slice)]); });
  }
  bool isRead(int slice) {
    const std::lock_guard lock(mutex_);
    return read_[size_t(slice)];
  }

 private:
  void mark(const std::function<void()>& change) {
    {
      const std::lock_guard lock(mutex_);
      change();
    }
    changed_.notify_all();
  }
  void waitUntil(const std::function<bool()>& done) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return done() || error_ || stop_; });
      if (!error_ && done()) return;
    }
    join();
    if (error_) std::rethrow_exception(error_);
  }
  void stop(std::exception_ptr error) {
    {
      const std::lock_guard lock(mutex_);
      if (error && !error_) error_ = error;
      stop_ = true;
    }
    changed_.notify_all();
  }
  void join() {
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
  }

  static constexpr int kAhead = 8;
  bool stop_ = false;
  std::mutex mutex_;
  int next_ = 0, walking_ = 0;  // under the mutex
  std::condition_variable changed_;
  std::vector<bool> read_;  // each slice's, under the mutex
  int begun_ = 0;
  std::exception_ptr error_;
  std::vector<std::thread> threads_;
};

// The ledger is cut into slices of this many ids, at most this many slices.
constexpr qint64 kSliceIds = 1024;
constexpr qint64 kMaxSlices = 64;
// What a reader reads first, to begin its read transaction.
constexpr char kFirstRead[] = "select 1 from jxc_goodslist limit 1";

// The ledger is read on this many threads: a few, as the machine has cores for them.
int readerCount() { return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }

class WholeRecompute {
 public:
  WholeRecompute(const QString& fromDate, const QString& warehouseSn, const Progress& progress)
      : from_(fromDate),
        fromKey_(dateKey(fromDate.toStdString())),
        all_(allWarehouses(warehouseSn)),
        chosen_(warehouseSn.toStdString()),
        tell_(progress) {}

  RecomputeCount run() {
    tell_.at(0);
    readStockRows();
    readLedger(readerCount());
    deleteRows("delete from jxc_goodslist where id=?1", carried_);
    deleteRows("delete from jxc_kcsp where id=?1", duplicates_);
    settlePairs();
    tell_.at(0.9);
    storeStockCosts();
    storeTotals();
    tell_.at(1);
    return count_;
  }

 private:
  bool inScope(std::string_view warehouse) const { return all_ || sameKey(warehouse, chosen_); }

  // Every stock row; a chosen pair's second row is noted to go.
  void readStockRows() {
    Prepared st("select id, g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj, kc_xssl from jxc_kcsp order by id");
    while (st.step()) {
      StockRow& row = stock_.emplace_back();
      row.id = st.integer(0);
      const std::string_view goods = st.text(1), warehouse = st.text(2);
      row.goods = goodsKeys_.add(goods);
      row.warehouse = warehouses_.add(warehouse);
      row.chosen = inScope(warehouse);
      row.walked = row.chosen && goods != kPriceDifference;
      row.qty = st.number(3);
      row.book = st.number(4);
      row.cost = st.number(5);
      row.sold = st.number(6);
    }
    goods_.resize(goodsKeys_.size());
    pairAt_.assign(goodsKeys_.size() * warehouses_.size(), -1);
    for (size_t i = 0; i < stock_.size(); ++i) {
      StockRow& row = stock_[i];
      int& at = pairAt_[size_t(row.goods) * warehouses_.size() + size_t(row.warehouse)];
      if (at >= 0) {
        // A second row of a chosen warehouse goes; elsewhere it stays and shares the pair.
        if (pairs_[size_t(at)].chosen) duplicates_.push_back(row.id);
        row.pair = pairs_[size_t(at)].chosen ? -1 : at;
        continue;
      }
      Pair pair;
      pair.chosen = row.chosen;
      pair.walked = row.walked;
      at = row.pair = int(pairs_.size());
      pairs_.push_back(pair);
      pairKeys_.emplace_back(row.goods, row.warehouse);
    }
  }

  // A ledger row as read for the walk: a row of a stock row's pair, its goods and place
  // already found, or a carried-forward row to delete.
  struct LedgerRow {
    qint64 id = 0;
    qint32 pair = -1;  // in pairs_; -1 for a carried row
    quint8 kind = 0;
    bool dated = false;
    quint64 date = 0;
    double qty = 0, price = 0;
    RowValues stored{};
  };

  // The ledger rows whose ids lie in [first, last], read through the connection in the
  // order of their ids. It only looks up what the stock rows left, so readers on several
  // threads may share it.
  std::vector<LedgerRow> readSlice(qdb::Database& db, qint64 first, qint64 last) const {
    Prepared st(
        "select id, g_sn, ck_sn, gl_kdrq, gl_flag, gl_sl, gl_dj, gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje, "
        "ghs_name from jxc_goodslist where id between ?1 and ?2 order by id",
        db);
    st.bind(1, first);
    st.bind(2, last);
    // Filled here and moved out whole: the threads' slices lie side by side.
    std::vector<LedgerRow> rows;
    rows.reserve(size_t(std::max<qint64>(last - first + 1, 0)));
    // In batches: the rows of a batch are read first and their goods' and then their pair's
    // place in the tables brought into the cache ahead of their use, for the rows meet the
    // goods in no order.
    struct Read {
      LedgerRow row;
      KeyTable::Key goods{};
      std::string longGoods;  // the goods' text, where its key is a hash
      int warehouse = -1;
      bool carried = false;
      size_t at = 0;  // in pairAt_
    };
    constexpr size_t kBatch = 32;
    std::array<Read, kBatch> batch;
    for (bool more = true; more;) {
      size_t n = 0;
      while (n < kBatch && (more = st.step())) {
        Read& b = batch[n++];
        LedgerRow& r = b.row;
        r.id = st.integer(0);
        const std::string_view goods = st.text(1), warehouse = st.text(2);
        const bool flagIsText = st.isText(4);
        r.kind = kindOf(st.text(4));
        b.carried = (r.kind & Opening) && flagIsText && isCarriedOrSynced(st, 12) && inScope(warehouse);
        b.warehouse = warehouses_.find(warehouse);
        b.goods = KeyTable::keyOf(goods);
        if (!b.goods.whole) b.longGoods.assign(goods);
        goodsKeys_.prefetch(b.goods);
        r.dated = !st.isNull(3);
        r.date = r.dated ? dateKey(st.text(3)) : 0;
        r.qty = st.number(5);
        r.price = st.number(6);
        r.stored = storedValues(st, 7);
      }
      for (size_t i = 0; i < n; ++i) {
        Read& b = batch[i];
        const int g = b.carried || b.warehouse < 0 ? -1 : goodsKeys_.find(b.goods, b.longGoods);
        b.at = g < 0 ? pairAt_.size() : size_t(g) * warehouses_.size() + size_t(b.warehouse);
        if (b.at < pairAt_.size()) __builtin_prefetch(&pairAt_[b.at]);
      }
      for (size_t i = 0; i < n; ++i) {
        Read& b = batch[i];
        b.row.pair = b.at < pairAt_.size() ? pairAt_[b.at] : -1;
        if (b.carried || b.row.pair >= 0) rows.push_back(b.row);
      }
    }
    return rows;
  }

  // Whether readers of their own see what this connection starts from and leave it free to
  // write: the recompute's transaction is not inside one of the caller's, whose changes they
  // would not see, and readers never stand in a writer's way (the file keeps a log).
  static bool readersMayShare() { return posting::db().transactionDepth() == 1 && posting::db().readsBesideWrites(); }

  // The ledger in one pass. Its pages are read and decrypted on several threads at once: the
  // ids are cut into slices, each read by the first thread free, through a reading connection
  // of its own or through the shop's connection on this thread. Every reader begins its read
  // before this connection writes anything, in the transaction this one holds the write lock
  // in, so each sees the file exactly as it is here. Inside a transaction begun by the caller
  // the rows it changed are seen by this connection alone, which then reads them all. The
  // slices are walked in the order of their ids, each once it has been read.
  void readLedger(int threads) {
    qint64 firstId = 0, lastId = 0;
    {
      // Each in a query of its own, which finds it at one end of the table without a scan.
      Prepared range("select (select min(id) from jxc_goodslist), (select max(id) from jxc_goodslist)");
      if (range.step()) {
        firstId = range.integer(0);
        lastId = range.integer(1);
        range.run();
      }
    }
    const qint64 span = lastId - firstId + 1;
    const int slices = int(std::clamp<qint64>(span / kSliceIds, 1, kMaxSlices));
    const int readers = readersMayShare() ? std::min(threads - 1, slices - 1) : 0;
    // Slices of one length, the ids over left to the first ones; no product of two lengths.
    const auto sliceFirst = [&](int k) { return firstId + span / slices * k + span % slices * k / slices; };
    std::vector<std::vector<LedgerRow>> rows(static_cast<size_t>(slices));
    SliceReaders slicing(slices);
    for (int i = 0; i < readers; ++i)
      slicing.start(
          [this, &slicing, &rows, &sliceFirst, reader = std::shared_ptr<qdb::Database>(posting::db().openReader())] {
            qdb::Transaction read(*reader, qdb::Transaction::Mode::Read);
            Prepared(kFirstRead, *reader).run();
            slicing.begun();
            for (int k; (k = slicing.take()) >= 0; slicing.read(k))
              rows[size_t(k)] = readSlice(*reader, sliceFirst(k), sliceFirst(k + 1) - 1);
            read.commit();
          });
    slicing.waitBegun();
    const Rounding rounding;
    RowWriter writer;
    qint64 previousId = std::numeric_limits<qint64>::min();
    for (int k = 0; k < slices; ++k) {
      // While the slice to walk is still being read, this thread reads slices further on.
      for (int ahead; !slicing.isRead(k) && (ahead = slicing.take(false)) >= 0; slicing.read(ahead))
        rows[size_t(ahead)] = readSlice(posting::db(), sliceFirst(ahead), sliceFirst(ahead + 1) - 1);
      slicing.waitRead(k);
      std::vector<LedgerRow>& slice = rows[size_t(k)];
      // The pairs are met in no order: each is brought into the cache some rows ahead.
      constexpr size_t kPrefetched = 16, kBatch = 32;
      for (size_t i = 0; i < slice.size(); ++i) {
        if (i + kPrefetched < slice.size() && slice[i + kPrefetched].pair >= 0)
          __builtin_prefetch(&pairs_[size_t(slice[i + kPrefetched].pair)]);
        const LedgerRow& r = slice[i];
        // The pass relies on meeting the rows in the order of their ids.
        const bool inIdOrder = r.id > previousId;
        previousId = r.id;
        if (r.pair < 0)
          carried_.push_back(r.id);
        else
          meet(r, r.pair, inIdOrder, rounding);
        if ((i + 1) % kBatch == 0 || i + 1 == slice.size()) {
          writer.write(batchWrites_);
          batchWrites_.clear();
          tell_.at(0.85 * (k + double(i + 1) / double(slice.size())) / slices);
        }
      }
      std::vector<LedgerRow>().swap(slice);
      slicing.walking(k + 1);
    }
  }

  // One row of the pass at its pair.
  void meet(const LedgerRow& r, int p, bool inIdOrder, const Rounding& rounding) {
    Pair& pair = pairs_[size_t(p)];
    if (r.kind & Sale) {
      pair.hasSales = true;
      pair.sold += r.qty;
    }
    if (!pair.walked || pair.outOfOrder || !r.dated) return;
    if (r.date == 0 || fromKey_ == 0 || !inIdOrder) {
      pair.outOfOrder = true;
      return;
    }
    if (r.date < fromKey_) {
      // Rows come by id: one dated on or after the start row's date is the later one.
      if (pair.hasStart && r.date < pair.startDate) return;
      // A later start once the walk has begun: the rows walked so far started wrong.
      if (pair.started) {
        pair.outOfOrder = true;
        return;
      }
      pair.hasStart = true;
      pair.startDate = r.date;
      const auto known = [](double v) { return std::isnan(v) ? 0.0 : v; };
      pair.balance = Balance{known(r.stored[3]), known(r.stored[4]), known(r.stored[2])};
      return;
    }
    if (!pair.started) {
      pair.started = true;
      if (!pair.hasStart) pair.balance = Balance{};
    } else if (r.date < pair.lastDate) {
      pair.outOfOrder = true;
      return;
    }
    pair.lastDate = r.date;
    const RowValues walked = step(pair.balance, r.kind, r.qty, r.price, rounding);
    if (changed(r.stored, walked)) {
      batchWrites_.push_back({r.id, walked});
      early_.push_back({p, r.id, r.stored});
      ++pair.rowsWritten;
    }
    ++pair.rowsWalked;
  }

  void deleteRows(const char* sql, const std::vector<qint64>& ids) {
    if (ids.empty()) return;
    Prepared del(sql);
    for (qint64 id : ids) {
      del.bind(1, id);
      del.run();
    }
  }

  // Each walked pair's end: as the pass walked it, or walked again along the index when its
  // rows came out of order. Its balance then holds the average it ends with. The rows the
  // pass wrote of such a pair are written again by that walk, which counts a row's change
  // against the values it held before the pass.
  void settlePairs() {
    Originals originals;
    for (const EarlyWrite& w : early_)
      if (pairs_[size_t(w.pair)].outOfOrder) originals.emplace(w.id, w.original);
    const Rounding rounding;
    RowWriter writer;
    std::vector<Walked> writes;
    for (size_t p = 0; p < pairs_.size(); ++p) {
      Pair& pair = pairs_[p];
      if (!pair.walked) continue;
      ++count_.pairs;
      if (!pair.outOfOrder) {
        count_.rowsWalked += pair.rowsWalked;
        count_.rowsWritten += pair.rowsWritten;
        continue;
      }
      writes.clear();
      const PairEnd end = walkAlongIndex(QString::fromStdString(goodsKeys_.text(pairKeys_[p].first)),
                                         QString::fromStdString(warehouses_.text(pairKeys_[p].second)), from_, rounding,
                                         writes, count_, originals);
      writer.write(writes);
      pair.balance = end.last;
      pair.hasStart = end.fromLedger;
    }
  }

  void storeStockCosts() {
    if (strToBool(csCs009)) return;
    Prepared cost("update jxc_kcsp set kc_cbj=?1 where id=?2");
    for (StockRow& row : stock_) {
      if (row.pair < 0) continue;
      const Pair& pair = pairs_[size_t(row.pair)];
      if (!pair.walked) continue;
      goods_[size_t(row.goods)].averaged = true;
      // Nothing in the ledger to take a cost from: the stock row keeps its own.
      if (!(pair.started || pair.hasStart) || qnum::exactlyEqual(row.cost, pair.balance.average)) continue;
      cost.bind(1, pair.balance.average);
      cost.bind(2, row.id);
      cost.run();
      row.cost = pair.balance.average;
    }
  }

  void storeTotals() {
    Prepared sold("update jxc_kcsp set kc_xssl=?1 where id=?2");
    for (const StockRow& row : stock_) {
      if (row.pair < 0) continue;
      GoodsTotals& g = goods_[size_t(row.goods)];
      g.qty += row.qty;
      g.book += row.book;
      g.valueAtCost += row.cost * row.book;
      const Pair& pair = pairs_[size_t(row.pair)];
      if (pair.hasSales && !qnum::exactlyEqual(row.sold, pair.sold)) {
        sold.bind(1, pair.sold);
        sold.bind(2, row.id);
        sold.run();
      }
    }
    struct Change {
      qint64 id;
      bool total;
      double value;
    };
    std::vector<Change> changes;
    {
      Prepared read("select id, g_sn, g_kc, g_pjjj from jxc_goods");
      const double moneyScale = qnum::decimalScale(moneyDecimals);
      while (read.step()) {
        const qint64 id = read.integer(0);
        const int g = goodsKeys_.find(read.text(1));
        const double qty = g < 0 ? 0 : roundQty(goods_[size_t(g)].qty);
        const double stored = read.stored(2);
        if (!qnum::exactlyEqual(stored, qty)) changes.push_back({id, true, qty});  // null: NaN
        if (g < 0 || !goods_[size_t(g)].averaged || qnum::exactlyZero(goods_[size_t(g)].book)) continue;
        const GoodsTotals& t = goods_[size_t(g)];
        const double a = std::fabs(qnum::roundHalfAwayScaled(t.valueAtCost / t.book, moneyScale));
        const double storedAverage = read.stored(3);
        if (!qnum::exactlyEqual(storedAverage, a)) changes.push_back({id, false, a});
      }
    }
    Prepared total("update jxc_goods set g_kc=?1 where id=?2");
    Prepared average("update jxc_goods set g_pjjj=?1 where id=?2");
    for (const Change& c : changes) {
      Prepared& st = c.total ? total : average;
      st.bind(1, c.value);
      st.bind(2, c.id);
      st.run();
    }
  }

  const QString from_;
  const quint64 fromKey_;
  const bool all_;
  const std::string chosen_;
  ProgressTell tell_;
  RecomputeCount count_;
  KeyTable goodsKeys_, warehouses_;
  std::vector<GoodsTotals> goods_;
  std::vector<int> pairAt_;  // by goods and warehouse
  std::vector<Pair> pairs_;
  // Each pair's goods and warehouse; their texts as first spelt, which the key columns compare
  // as equal to every other spelling.
  std::vector<std::pair<int, int>> pairKeys_;
  std::vector<StockRow> stock_;
  std::vector<qint64> carried_, duplicates_;
  std::vector<Walked> batchWrites_;
  std::deque<EarlyWrite> early_;
};

}  // namespace

RecomputeCount recomputeGoodsLedger(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate) {
  const Rounding rounding;
  std::vector<Walked> writes;
  // Read first: a ledger, stock row cost and goods average already right are left without
  // taking the writers' turn, so a check of a goods keeps no till waiting.
  {
    qdb::Transaction read(posting::db(), qdb::Transaction::Mode::Read);
    RecomputeCount count;
    const PairEnd end = walkAlongIndex(goodsSn, warehouseSn, fromDate, rounding, writes, count);
    count.pairs = 1;
    if (writes.empty() && !goodsCostsChange(goodsSn, warehouseSn, end, rounding)) {
      read.commit();
      return count;
    }
  }
  writes.clear();
  qdb::Transaction transaction(posting::db());
  RecomputeCount count;
  const PairEnd end = walkAlongIndex(goodsSn, warehouseSn, fromDate, rounding, writes, count);
  count.pairs = 1;
  RowWriter().write(writes);
  storeGoodsCosts(goodsSn, warehouseSn, end, rounding);
  transaction.commit();
  return count;
}

RecomputeCount recomputeLedger(const QString& fromDate, const QString& warehouseSn, const Progress& progress) {
  qdb::Transaction transaction(posting::db());
  const RecomputeCount count = WholeRecompute(fromDate, warehouseSn, progress).run();
  transaction.commit();
  return count;
}

}  // namespace stocktools
