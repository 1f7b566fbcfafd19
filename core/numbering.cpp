/*
 * Draws numbers by reading the largest one stored and adding one, and settles who holds a document
 * number. The draws rest on text order matching numeric order, so each either sorts by length
 * first or looks at values of one length. Document numbers go through nextDocNoForDate, which also
 * searches the further tables sharing the prefix. Where lines name their window, holdersOf sorts
 * the lines under a number by operator and window, and takeDocNo and takeUpLeftLines decide from
 * its result before they move lines. The checks and moves act for curOperatorName.
 */
#include "core/numbering.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/pinyin.h"
#include "core/sqlnames.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kDocNoLength = 13;  // prefix (2) + yymmdd (6) + sequence (5)
// Starting at 10001 keeps the sequence at five digits without padding, so document numbers of one
// stem compare as text just as they do as numbers.
constexpr int kFirstSequence = 10001;
constexpr int kLastSequence = 99999;
const QString kFirstSerial = QStringLiteral("100001");

// Table and column names are pasted into statements, so only plain names pass; numbering
// tells a bad one as its own error.
QString numberingName(const QString& name) {
  try {
    return plainName(name);
  } catch (const SqlNameError&) {
    throw NumberingError(QStringLiteral("invalid table or column name: %1").arg(name));
  }
}

// Accepts the ASCII digits only; an empty text is not a number here.
bool isDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The first text after every text that begins with the prefix, so that
// "col >= prefix and col < upper" selects exactly the values beginning with it through
// the column's index.
QString prefixUpperBound(const QString& prefix) {
  QString upper = prefix;
  // The prefix must not be empty, as back() needs a last character. "XS240131" gives "XS240132"; a
  // final "9" becomes ":", the character right after it, which still closes the range.
  upper.back() = QChar(upper.back().unicode() + 1);
  return upper;
}

// The serial columns are text, whose index orders "999999" after "1000000". The numerically
// largest serial is the longest one and, among those, the largest text: an index on
// (length(column), column) answers that, and the member, class and goods numbers of one
// length, with a single seek. The index is made on first use on a table that lacks it.
void ensureLengthIndex(qdb::Database& db, const QString& table, const QString& column) {
  db.exec(QStringLiteral("create index if not exists [%1_%2_length] on [%1] (length([%2]), [%2])")
              .arg(numberingName(table), numberingName(column)));
}

// Both tests are needed: toULongLong alone accepts surrounding blanks and a plus sign, and
// isDigits alone would let through a run of digits too long for 64 bits.
qulonglong serialValue(const QString& text) {
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok);
  if (!isDigits(text) || !ok) throw NumberingError(QStringLiteral("\"%1\" is not a valid integer value").arg(text));
  return value;
}

// Pastes the names as they come. nextSn and nextSnZt call ensureLengthIndex first, which refuses a
// name that is not plain, so that call must stay ahead of this statement.
QString largestSerialSql(const QString& table, const QString& column) {
  return QStringLiteral("select [%2] from [%1] order by length([%2]) desc, [%2] desc limit 1").arg(table, column);
}

// An empty text, as from a table without rows, starts the series. There is no upper limit:
// "999999" is followed by "1000000", and a largest value that is not all digits throws.
QString nextSerialAfter(const QString& largest) {
  if (largest.isEmpty()) return kFirstSerial;
  return QString::number(serialValue(largest) + 1);
}

// The largest number of the stem's day in one table: values of exactly the number's length
// whose last five characters are digits, read through the index on the number column.
QString largestDocNo(const QString& table, const QString& column, const QString& stem) {
  // With the length fixed, descending text order puts the highest sequence first. The sequence
  // starts at the ninth character, after two of prefix and six of date, as in "XS24013110007". The
  // result is empty when the day has no number yet.
  return queryValue(QStringLiteral("select [%2] from [%1] where [%2] >= :lo and [%2] < :hi and length([%2]) = %3 "
                                   "and %4 order by [%2] desc limit 1")
                        .arg(numberingName(table), numberingName(column))
                        .arg(kDocNoLength)
                        .arg(sqlDialect().isDigits(u"substr([%1], 9, 5)"_s.arg(numberingName(column)), 5)),
                    {{QStringLiteral("lo"), stem}, {QStringLiteral("hi"), prefixUpperBound(stem)}});
}

struct DocSource {
  QString table;
  QString column;
};

// Further tables whose numbers share a prefix with the documents of the back office.
QList<DocSource> extraDocSources(const QString& prefix) {
  const QString djh = QStringLiteral("gl_djh");
  if (prefix == u"XS") return {{QStringLiteral("jxc_posxssp"), djh}, {QStringLiteral("jxc_lsxssptemp"), djh}};
  if (prefix == u"XT") return {{QStringLiteral("jxc_posthsp"), djh}};
  if (prefix == u"YF" || prefix == u"FK" || prefix == u"YS" || prefix == u"SK")
    return {{QStringLiteral("jxc_ysyfk_dj"), djh}};
  return {};
}

// The prefix must have two characters: largestDocNo and nextDocNoForDate find the sequence by
// position behind a stem of eight.
QString docNoStem(const QString& prefix, const QDate& date) {
  if (!date.isValid()) throw NumberingError(QStringLiteral("invalid document date"));
  return prefix + date.toString(QStringLiteral("yyMMdd"));
}

// `number` names a column of both the header table and the lines table, as fixDocNoCollision uses
// it on each; `status` and `date` are columns of the header.
struct CollisionTables {
  QString header, number, status, date, lines;
};

// The kind is also the prefix under which fixDocNoCollision draws new numbers. For an unlisted
// kind the result is false and t stays as it was.
bool collisionTables(const QString& kind, CollisionTables& t) {
  if (kind == u"CJ")
    t = {QStringLiteral("jxc_jhd"), QStringLiteral("j_sn"), QStringLiteral("j_status"), QStringLiteral("j_jhrq"),
         QStringLiteral("jxc_jhsp")};
  else if (kind == u"CT")
    t = {QStringLiteral("jxc_thd"), QStringLiteral("gl_djh"), QStringLiteral("th_status"), QStringLiteral("th_thrq"),
         QStringLiteral("jxc_thsp")};
  else if (kind == u"XS")
    t = {QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"), QStringLiteral("ls_status"), QStringLiteral("ls_xsrq"),
         QStringLiteral("jxc_lsxssp")};
  else if (kind == u"XT")
    t = {QStringLiteral("jxc_xsthd"), QStringLiteral("gl_djh"), QStringLiteral("th_status"), QStringLiteral("th_xsrq"),
         QStringLiteral("jxc_xsthsp")};
  else if (kind == u"XH")
    t = {QStringLiteral("jxc_xshhd"), QStringLiteral("gl_djh"), QStringLiteral("ls_status"), QStringLiteral("ls_xsrq"),
         QStringLiteral("jxc_xshhsp")};
  else
    return false;
  return true;
}

// One operator's headers with status 0 under a colliding number. firstId is the lowest id among
// them, the header that survives a renumbering; the name stays null when a_name is null, so that
// it can be bound as null again.
struct PendingGroup {
  QString operatorName;
  QVariant firstId;
};

// docNoTaken and fixDocNoCollision share this query, so a result has to be read out before the
// next one is opened on it.
qdb::Query& scratch() { return F_DataModule->QueryTmp2; }

int currentRowId(qdb::Query& query) { return static_cast<int>(query.field(QStringLiteral("id")).asInteger()); }

}  // namespace

QString nextSn(const QString& table, const QString& column) {
  ensureLengthIndex(F_DataModule->ADOConn, table, column);
  return nextSerialAfter(queryValue(largestSerialSql(table, column)));
}

namespace {

// The last number given that jxc_xtcs keeps in `givenColumn`; 0 when none is kept.
qulonglong lastGivenSn(const QString& givenColumn) {
  const QString given = queryValue(u"select [%1] from jxc_xtcs order by id limit 1"_s.arg(numberingName(givenColumn)));
  // A blank or non-numeric entry counts as none given, but digits beyond 64 bits still throw in
  // serialValue.
  return isDigits(given) ? serialValue(given) : 0;
}

}  // namespace

QString nextSnNeverGivenTwice(const QString& table, const QString& column, const QString& givenColumn) {
  // Touching the row first holds it until the insert commits: two workstations adding at once
  // take their turns instead of reading the same last number.
  execSql(u"update jxc_xtcs set [%1] = [%1]"_s.arg(numberingName(givenColumn)));
  QString next = nextSn(table, column);
  // The kept number wins when rows at the top of the table were deleted. With 100005 as the
  // table's largest and 100008 kept, next is 100006 and becomes 100009.
  if (const qulonglong given = lastGivenSn(givenColumn); given >= serialValue(next)) next = QString::number(given + 1);
  execSql(u"update jxc_xtcs set [%1] = :sn"_s.arg(numberingName(givenColumn)), {{u"sn"_s, next}});
  return next;
}

void keepSnGiven(const QString& givenColumn, const QString& sn) {
  // The kept number only rises here: with 100008 kept, deleting 100003 changes nothing. A number
  // that is not all digits is ignored.
  if (!isDigits(sn) || serialValue(sn) <= lastGivenSn(givenColumn)) return;
  execSql(u"update jxc_xtcs set [%1] = :sn"_s.arg(numberingName(givenColumn)), {{u"sn"_s, sn}});
}

QString nextSnZt(const QString& table, const QString& column) {
  ensureLengthIndex(F_DataModule->ADOConnZT, table, column);
  return nextSerialAfter(queryValueZt(largestSerialSql(table, column)));
}

QString nextMemberSn(const QString& table, const QString& column) {
  ensureLengthIndex(F_DataModule->ADOConn, table, column);
  // The names are pasted unchecked here too and rely on the check in ensureLengthIndex. Six digits
  // in each candidate make the largest text the largest number.
  const QString largest = queryValue(
      QStringLiteral("select [%2] from [%1] where length([%2]) = 6 and %3 order by [%2] desc limit 1")
          .arg(table, column, sqlDialect().isDigits(u"[%1]"_s.arg(column), 6)));
  if (largest.isEmpty()) return kFirstSerial;
  const qulonglong next = serialValue(largest) + 1;
  // Unlike nextSnerials, member numbers may not grow a seventh digit, since the query above would
  // no longer see them.
  if (next > 999999) throw NumberingError(QStringLiteral("会员编号已用完！"));
  const QString text = QString::number(next);
  // A largest value with leading zeros loses them in the conversion: "000123" gives "124". Every
  // six-digit number then lies below 100000, so the series can start at 100001 without meeting
  // one.
  return text.size() < 6 ? kFirstSerial : text;
}

QString nextDocNo(const QString& table, const QString& column, const QString& prefix) {
  return nextDocNoForDate(table, column, prefix, qos::Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
}

QString nextDocNoForDate(const QString& table, const QString& column, const QString& prefix, const QString& date) {
  // A text that is not a yyyy-MM-dd date gives an invalid QDate, which docNoStem turns into a
  // NumberingError.
  const QString stem = docNoStem(prefix, QDate::fromString(date, QStringLiteral("yyyy-MM-dd")));
  QString largest = largestDocNo(table, column, stem);
  // Comparing texts is enough, since the candidates share one stem and one length, and an empty
  // result sorts below them all. With 10007 in the table and 10012 in a further one, the new
  // number ends in 10013.
  for (const DocSource& extra : extraDocSources(prefix))
    largest = std::max(largest, largestDocNo(extra.table, extra.column, stem));
  if (largest.isEmpty()) return stem + QString::number(kFirstSequence);
  // A stored sequence under 10001, such as 00007, is raised to 10000, so the next number is the
  // first regular one.
  const int sequence = std::max(largest.mid(8, 5).toInt(), kFirstSequence - 1);
  // Going past 99999 would make the number 14 characters long, and largestDocNo would not find it
  // again.
  if (sequence >= kLastSequence) throw NumberingError(QStringLiteral("单据编号已用完：") + stem);
  return stem + QString::number(sequence + 1);
}

namespace {

// Whether the number holds a row of the till's sales or returns, for a number no row of the
// table holds.
bool heldByTill(const QString& docNo) {
  const auto heldIn = [&](const QString& tillTable) {
    return !queryValue(QStringLiteral("select 1 from [%1] where gl_djh = :no limit 1").arg(tillTable),
                       {{QStringLiteral("no"), docNo}})
                .isEmpty();
  };
  // A sale number may sit in either of two till tables; numbers with a prefix other than XS and XT
  // are not looked up at the till.
  if (docNo.startsWith(u"XS")) return heldIn(QStringLiteral("jxc_lsxssptemp")) || heldIn(QStringLiteral("jxc_posxssp"));
  if (docNo.startsWith(u"XT")) return heldIn(QStringLiteral("jxc_posthsp"));
  return false;
}

// Who holds the lines under a number, seen from a window.
struct NumberHolders {
  bool lines = false;           // some line of the table holds it
  bool otherOperators = false;  // lines of another operator
  bool otherWindows = false;    // the operator's lines in another window, which may be open
  bool windowsOwn = false;      // lines of the window
  QVariantList goneMarks;       // the operator's lines there whose window is gone, by their mark
};

NumberHolders holdersOf(const QString& table, const QString& column, const QString& docNo, const LineWindow& window) {
  NumberHolders h;
  qdb::Query q(&F_DataModule->ADOConn);
  // Gives one row for each window mark. `others` is 1 as soon as one line under the mark is not
  // the operator's; a null a_name fails the comparison and so counts as another's.
  openQuery(q,
            QStringLiteral("select a_window, max(case when a_name = :op then 0 else 1 end) as others from [%1] "
                           "where [%2] = :no group by a_window")
                .arg(numberingName(table), numberingName(column)),
            {{QStringLiteral("no"), docNo}, {QStringLiteral("op"), curOperatorName}});
  for (; !q.eof(); q.next()) {
    h.lines = true;
    // The mark is kept as a QVariant so that a null one can still be matched when takeUpGoneLines
    // binds it.
    const QVariant mark = q.field(0).value();
    // Lines of another operator are noted without asking about their window: only the operator's
    // own can be taken up.
    if (q.field(1).asInteger() != 0) {
      h.otherOperators = true;
      continue;
    }
    switch (lineHolder(mark.toString(), window)) {
      case LineHolder::ThisWindow:
        h.windowsOwn = true;
        break;
      case LineHolder::Gone:
        h.goneMarks << mark;
        break;
      case LineHolder::OtherWindow:
        h.otherWindows = true;
        break;
    }
  }
  return h;
}

// Another operator's lines hold the number only where the operator has none there: operators
// who drew one number at once keep their lines apart by name, and the save parts them.
bool taken(const NumberHolders& h, const QString& docNo) {
  if (!h.lines) return heldByTill(docNo);
  // The operator's lines in another window decide at once. Another operator's lines alone make the
  // number taken, but not when the operator has lines in this window or lines left by one that is
  // gone.
  return h.otherWindows || (h.otherOperators && !h.windowsOwn && h.goneMarks.isEmpty());
}

// The operator's lines under the number whose window is gone become the window's.
void takeUpGoneLines(const QString& table, const QString& column, const QString& docNo, const NumberHolders& h,
                     const LineWindow& window) {
  // Each mark is updated separately and for the current operator's name only, so another
  // operator's lines keep their window. The null-safe comparison is needed because a plain "="
  // never matches a null mark.
  for (const QVariant& mark : h.goneMarks)
    execSql(QStringLiteral("update [%1] set a_window = :w where [%2] = :no and a_name = :op and %3")
                .arg(numberingName(table), numberingName(column), sqlDialect().nullSafeEqual(u"a_window"_s, u":m"_s)),
            {{QStringLiteral("w"), window.mark()},
             {QStringLiteral("no"), docNo},
             {QStringLiteral("op"), curOperatorName},
             {QStringLiteral("m"), mark}});
}

}  // namespace

bool docNoTaken(const QString& table, const QString& column, const QString& docNo) {
  const QVariantMap params{{QStringLiteral("no"), docNo}, {QStringLiteral("op"), curOperatorName}};
  qdb::Query& q = scratch();
  // Without a group by, the statement returns one row even when no line matches. The sum is null
  // in that case, so `own` means something only once `holders` is above 0.
  openQuery(q,
            QStringLiteral("select count(*) as holders, sum(case when a_name = :op then 1 else 0 end) as own "
                           "from [%1] where [%2] = :no")
                .arg(numberingName(table), numberingName(column)),
            params);
  const qint64 holders = q.field(QStringLiteral("holders")).asInteger();
  const qint64 own = q.field(QStringLiteral("own")).asInteger();
  q.close();
  // One row of the operator's own is enough to keep the number his, even beside rows of others.
  // The till is asked only when the table has no row at all.
  if (holders > 0) return own == 0;
  return heldByTill(docNo);
}

bool docNoTaken(const QString& table, const QString& column, const QString& docNo, const LineWindow& window) {
  return taken(holdersOf(table, column, docNo, window), docNo);
}

bool takeDocNo(const QString& table, const QString& column, const QString& docNo, const LineWindow& window) {
  const NumberHolders h = holdersOf(table, column, docNo, window);
  // The test and the move use the same findings. A free number without lines also gives true, and
  // nothing is written then, as there are no marks to take up.
  if (taken(h, docNo)) return false;
  takeUpGoneLines(table, column, docNo, h, window);
  return true;
}

bool takeUpLeftLines(const QString& table, const QString& column, const QString& docNo, const LineWindow& window) {
  const NumberHolders h = holdersOf(table, column, docNo, window);
  // This is the only ground for refusal; unlike takeDocNo, the function does not ask the till's
  // tables either.
  if (h.otherWindows) return false;
  takeUpGoneLines(table, column, docNo, h, window);
  return true;
}

bool othersLinesUnder(const QString& table, const QString& column, const QString& docNo, const LineWindow& window) {
  const qdb::Dialect& d = sqlDialect();
  // With a plain "<>", a line whose a_name or a_window is null would compare as null and be
  // missed; the null-safe form counts it as not the window's own.
  return !queryValue(u"select 1 from [%1] where [%2] = :no and (%3 or %4) limit 1"_s.arg(
                         numberingName(table), numberingName(column), d.nullSafeDiffer(u"a_name"_s, u":op"_s),
                         d.nullSafeDiffer(u"a_window"_s, u":win"_s)),
                     {{u"no"_s, docNo}, {u"op"_s, curOperatorName}, {u"win"_s, window.mark()}})
              .isEmpty();
}

// Leaves the number with one holder and moves the other operators' pending documents to new ones.
// Say header 5 is audited and by A, 6 is pending and by A, 7 and 9 are pending and by B: 6 is
// deleted, 7 gets a new number together with B's lines, and 9 is deleted. Status 1 is treated as
// audited and 0 as pending.
void fixDocNoCollision(const QString& docNo, const QString& kind) {
  CollisionTables t;
  if (!collisionTables(kind, t)) return;
  QVariantMap params{{QStringLiteral("no"), docNo}};

  if (queryValue(QStringLiteral("select count(*) from [%1] where [%2] = :no").arg(t.header, t.number), params)
          .toInt() <= 1)
    return;

  // The deletions and renumberings belong together, so both ways out below this point have to
  // commit.
  qdb::Transaction transaction(F_DataModule->ADOConn);
  const QString pendingCount =
      QStringLiteral("select count(*) from [%1] where [%2] = :no and [%3] = 0").arg(t.header, t.number, t.status);
  bool kept = false;
  qdb::Query& q = scratch();
  // Among several audited headers the one with the highest id names the operator whose pending
  // headers are dropped as duplicates. Audited headers themselves are neither deleted nor
  // renumbered.
  openQuery(q,
            QStringLiteral("select a_name from [%1] where [%2] = :no and [%3] = 1 order by id desc limit 1")
                .arg(t.header, t.number, t.status),
            params);
  if (!q.eof()) {
    params.insert(QStringLiteral("op"), q.field(0).value());
    q.close();
    execSql(QStringLiteral("delete from [%1] where [%2] = :no and [%3] = 0 and %4")
                .arg(t.header, t.number, t.status, sqlDialect().nullSafeEqual(u"a_name"_s, u":op"_s)),
            params);
    if (queryValue(pendingCount, params).toInt() == 0) {
      transaction.commit();
      return;
    }
    // The number stays with the audited header, so the loop below renumbers every remaining group.
    kept = true;
  }
  q.close();

  openQuery(q,
            QStringLiteral("select a_name, min(id) as first_id from [%1] where [%2] = :no and [%3] = 0 "
                           "group by a_name order by a_name")
                .arg(t.header, t.number, t.status),
            params);
  QList<PendingGroup> groups;
  // The groups are copied out first so that the shared query is closed before the loop changes the
  // table it reads.
  for (; !q.eof(); q.next()) groups.append({q.field(0).value().toString(), q.field(1).value()});
  q.close();

  for (const PendingGroup& group : groups) {
    // With no audited header, the first operator in a_name order keeps the number and his rows are
    // left as they are.
    if (!kept) {
      kept = true;
      continue;
    }
    QVariantMap p = params;
    p.insert(QStringLiteral("op"), group.operatorName.isNull() ? QVariant() : QVariant(group.operatorName));
    p.insert(QStringLiteral("first"), group.firstId);
    // The new number carries the document's own date rather than today's; left(10) cuts a time
    // part from the stored value.
    const QString date =
        queryValue(QStringLiteral("select [%1] from [%2] where id = :first").arg(t.date, t.header), p).left(10);
    // The draw looks at the lines table, not at the headers. The lines of this group must
    // therefore be moved before the next group draws, or both could get the same number.
    p.insert(QStringLiteral("new"), nextDocNoForDate(t.lines, t.number, kind, date));
    execSql(QStringLiteral("update [%1] set [%2] = :new where id = :first").arg(t.header, t.number), p);
    const QString sameOperator = sqlDialect().nullSafeEqual(u"a_name"_s, u":op"_s);
    execSql(QStringLiteral("update [%1] set [%2] = :new where [%2] = :no and %3").arg(t.lines, t.number, sameOperator),
            p);
    // The surviving header already has its new number, so this removes the operator's other
    // pending headers left under the old one.
    execSql(QStringLiteral("delete from [%1] where [%2] = :no and [%3] = 0 and %4 and id <> :first")
                .arg(t.header, t.number, t.status, sameOperator),
            p);
  }
  transaction.commit();
}

// Classes directly under node 1 are numbered 1000 to 9999. A deeper class gets its parent's number
// plus three digits from 100 to 999, so the length of a number shows its level.
QString nextClassSn(int classKey) {
  ensureLengthIndex(F_DataModule->ADOConn, QStringLiteral("jxc_goodsclass"), QStringLiteral("gc_sn"));
  const QString parent = queryValue(QStringLiteral("select gc_pid from jxc_goodsclass where gc_key = :key"),
                                    {{QStringLiteral("key"), classKey}});
  if (parent == u"1") {
    const QString largest = queryValue(
        QStringLiteral("select gc_sn from jxc_goodsclass where length(gc_sn) = 4 and %1 order by gc_sn desc limit 1")
            .arg(sqlDialect().isDigits(u"gc_sn"_s, 4)));
    if (largest.isEmpty()) return QStringLiteral("1000");
    const qulonglong next = serialValue(largest) + 1;
    if (next > 9999) throw NumberingError(QStringLiteral("类别编号已用完！"));
    return QString::number(next);
  }
  const QString base = queryValue(QStringLiteral("select gc_sn from jxc_goodsclass where gc_key = :key"),
                                  {{QStringLiteral("key"), parent}});
  QString largest;
  // A parent without a number needs its own query, because prefixUpperBound can't take an empty
  // prefix; the class then gets a bare three-digit number.
  if (base.isEmpty()) {
    largest = queryValue(
        QStringLiteral("select gc_sn from jxc_goodsclass where length(gc_sn) = 3 order by gc_sn desc limit 1"));
  } else {
    largest = queryValue(QStringLiteral("select gc_sn from jxc_goodsclass where length(gc_sn) = :len and gc_sn >= :lo "
                                        "and gc_sn < :hi order by gc_sn desc limit 1"),
                         {{QStringLiteral("len"), base.size() + 3},
                          {QStringLiteral("lo"), base},
                          {QStringLiteral("hi"), prefixUpperBound(base)}});
  }
  if (largest.isEmpty()) return base + QStringLiteral("100");
  const qulonglong next = serialValue(largest.right(3)) + 1;
  if (next > 999) throw NumberingError(QStringLiteral("类别编号已用完！"));
  // Only the last three digits count up: under parent "1002", "1002104" gives "1002105". The
  // padding keeps the length when they begin with zeros, as in "007" to "008".
  return largest.chopped(3) + QString::number(next).rightJustified(3, u'0');
}

// The query must stand on a row already stored with its gc_key and parent, since nextClassSn reads
// the parent from the table. The number is drawn before the update runs, and the refresh then
// brings the new values into the query.
void setClassNumbers(qdb::Query& classQuery) {
  const int key = static_cast<int>(classQuery.field(QStringLiteral("gc_key")).asInteger());
  execSql(QStringLiteral("update jxc_goodsclass set gc_jm = :jm, gc_sn = :sn, gc_cid = :key where id = :id"),
          {{QStringLiteral("jm"), getPyCode(classQuery.field(QStringLiteral("gc_name")).asText())},
           {QStringLiteral("sn"), nextClassSn(key)},
           {QStringLiteral("key"), key},
           {QStringLiteral("id"), currentRowId(classQuery)}});
  classQuery.refresh();
}

// The short code is derived from the name, so both change in one statement; the class number stays
// the same.
void renameClass(qdb::Query& classQuery, const QString& name) {
  execSql(QStringLiteral("update jxc_goodsclass set gc_name = :name, gc_jm = :jm where id = :id"),
          {{QStringLiteral("name"), name},
           {QStringLiteral("jm"), getPyCode(name)},
           {QStringLiteral("id"), currentRowId(classQuery)}});
  classQuery.refresh();
}

QString nextGoodsSn(int classId) {
  const QString head = QString::number(classId);
  try {
    ensureLengthIndex(F_DataModule->ADOConn, QStringLiteral("jxc_goods"), QStringLiteral("g_sn"));
    const QString largest = queryValue(
        QStringLiteral("select g_sn from jxc_goods where length(g_sn) = 8 and g_sn >= :lo and g_sn < :hi "
                       "and %1 order by g_sn desc limit 1")
            .arg(sqlDialect().isDigits(u"g_sn"_s, 8)),
        {{QStringLiteral("lo"), head}, {QStringLiteral("hi"), prefixUpperBound(head)}});
    // The next number follows the largest one headed by the id, 70000001 giving 70000002; with
    // none found, control falls through to the first number built below.
    if (!largest.isEmpty()) return QString::number(serialValue(largest) + 1);
  } catch (const std::exception&) {
    // Any failure proposes the class's first number; the goods form lets the operator change it.
  }
  // The id times 1,000,000, cut to seven digits, then "1": id 7 gives 70000001, id 12
  // 12000001. Computed in 64 bits so that ids above 2147 still head their numbers.
  return QString::number(static_cast<qint64>(classId) * 1000000).left(7) + QStringLiteral("1");
}
