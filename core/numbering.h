#pragma once
// Numbering of keys: master-data serials ("100001" onwards), document numbers (a two-letter
// prefix, the date as yymmdd and a sequence 10001..99999), member numbers, goods-class
// numbers and goods numbers. Each routine takes the next free value from the database at the
// moment of use; nothing is reserved, so two programs can draw the same document number:
// docNoTaken tells a form its number was taken meanwhile, takeDocNo gives a window a number no
// other window keeps lines under, fixDocNoCollision renumbers the colliding pending documents
// when one of them is audited.
//
// Table and column names come from the calling code and must be plain names; every value is
// a bound parameter.
#include <QString>
#include <stdexcept>

namespace qdb {
class Query;
}
class LineWindow;

// A number that can't be drawn: a largest value that is no number, an invalid date, a range
// that is used up.
class NumberingError : public std::runtime_error {
 public:
  explicit NumberingError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The next master-data serial of the column: the numerically largest value + 1; "100001"
// for an empty table.
QString nextSn(const QString& table, const QString& column);
// The next serial of a table whose numbers are never given twice, as a deleted operator's or
// staff member's must not pass to a newcomer (lists and documents may still name it): above the
// table's largest and above the last one given, which jxc_xtcs keeps in `givenColumn` and which
// this records. Run in the transaction that inserts the row.
QString nextSnNeverGivenTwice(const QString& table, const QString& column, const QString& givenColumn);
// Records a number as given when a row is deleted, so that one given before jxc_xtcs kept the
// last number (or written in by other means) is not given again either.
void keepSnGiven(const QString& givenColumn, const QString& sn);
// The same on the account-set list.
QString nextSnZt(const QString& table, const QString& column);
// The next six-digit member number; numbers that are not six digits are ignored.
QString nextMemberSn(const QString& table, const QString& column);

// The next document number of today / of a date ("yyyy-MM-dd") for the prefix, over the
// table and the further tables that share the prefix (the till's sale lines and suspended
// sales for "XS", the till's return lines for "XT", the receivable and payable documents for
// "YS", "SK", "YF", "FK").
QString nextDocNo(const QString& table, const QString& column, const QString& prefix);
QString nextDocNoForDate(const QString& table, const QString& column, const QString& prefix, const QString& date);
// True when another operator's rows in the table hold the number, or (no row of the table
// holding it) the till's tables of sales or returns hold it. For a table whose rows name no
// window (core/linewindow.h): the operator's own rows count as his wherever he wrote them.
bool docNoTaken(const QString& table, const QString& column, const QString& docNo);
// The same for a table of unsaved lines (their window in a_window), seen from the window: true
// when the operator's own lines under the number belong to another window, which may be open,
// or another operator's lines hold it and the operator has none there, or, no line holding it,
// the till's tables do. The operator's lines under it whose window is gone don't hold it.
bool docNoTaken(const QString& table, const QString& column, const QString& docNo, const LineWindow& window);
// Gives the window the number unless docNoTaken says another holds it: the operator's lines
// left there by a window that is gone become the window's, and come back in it. True when the
// number is the window's.
bool takeDocNo(const QString& table, const QString& column, const QString& docNo, const LineWindow& window);
// For a new document of the window: false when the operator's own lines under the number belong
// to another window, which may be open (they would show as the new document's); else his lines
// there whose window is gone become the window's, and true. Other operators' lines don't count
// here: the window never shows them, and docNoTaken leaves the number before a line is added.
bool takeUpLeftLines(const QString& table, const QString& column, const QString& docNo, const LineWindow& window);
// Whether lines under the number are not the window's own: another operator's, or the
// operator's in another window. A save and a posting take every line of a number, so a document
// whose number holds such lines moves its own to a fresh number first.
bool othersLinesUnder(const QString& table, const QString& column, const QString& docNo, const LineWindow& window);
// Repairs a number held by several headers of a purchase receipt ("CJ"), purchase return
// ("CT"), sale ("XS"), customer return ("XT") or exchange ("XH"); other kinds are left alone.
void fixDocNoCollision(const QString& docNo, const QString& kind);

// The class number of a new goods class given by its node key (gc_key).
QString nextClassSn(int classKey);
// Sets the short code, class number and node id of the goods-class query's current row.
void setClassNumbers(qdb::Query& classQuery);
// Renames the goods-class query's current row and sets its short code.
void renameClass(qdb::Query& classQuery, const QString& name);
// The next goods number of the class (node id gc_cid): eight digits headed by the id.
QString nextGoodsSn(int classId);
