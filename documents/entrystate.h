#pragma once
// The document being entered: its provisional number and date and the current operator's
// lines under that number. Lines are written into the kind's line table as they are added,
// carrying the number, the operator (a_name) and the entry's window (a_window,
// core/linewindow.h); no header exists until the save. The entry takes only a number no other
// window keeps lines under — another operator's, or the same operator's in another program,
// on another workstation or in another form —, so the lines of its operator under its number
// are its own; lines the operator left under it in a window that is gone come back in it.
#include <QString>
#include <QVariantMap>

#include "core/linewindow.h"
#include "documents/documentkind.h"

namespace docs {

// A number for the date that neither a saved header nor any line holds: the larger of the
// draws over the header table and over the line table.
QString freeDocumentNumber(const QString& headerTable, const QString& lineTable, const QString& numberColumn,
                           const QString& prefix, const QString& date);

// The number a pending document moved to another date ends under: the number proposed,
// unless another document's header or lines hold it (its own rows aside), then a number of
// that date free in both tables. Every redating of a pending document goes through it.
QString redatedNumber(const QString& headerTable, const QString& lineTable, const QString& numberColumn,
                      const QString& prefix, const QString& ownNo, const QString& proposedNo, const QString& date);

class EntryState {
 public:
  explicit EntryState(const DocumentKind& kind) : kind_(kind) {}

  const DocumentKind& kind() const { return kind_; }
  const QString& number() const { return number_; }
  const QString& date() const { return date_; }

  // A new document of the date ("yyyy-MM-dd"): the next number of that date over the header
  // table (or the line table, as the kind's numbering says), or, when the operator's lines
  // under that one belong to another window, a number free in both tables. Lines the operator
  // left under it in a window that is gone come back, unless the kind purges them.
  void reset(const QString& date);
  // The date changed: a number of the new date (over the header table, and over the line
  // table when another window holds that one), and the entry's lines move to it.
  void changeDate(const QString& date);
  // Before lines are added: when another window holds lines under the number, a fresh number
  // of the date is drawn over the line table. True when the number moved.
  bool leaveTakenNumber();
  // Before the header is written: the number must hold no saved header and no line but the
  // entry's own (the save and the posting take every line of the number); otherwise a free one
  // is drawn and the entry's lines move to it. True when the number moved.
  bool claimNumberForSave();

  // The entry's lines under the number.
  int lineCount() const;
  // The different goods of those lines, the price-difference goods "00000000" left out.
  int goodsCount() const;
  // Writes one line under the number for the operator and the entry's window; the columns are
  // the kind's. Returns the new line's id.
  qint64 appendLine(QVariantMap columns) const;
  // The first line of the entry: leaveTakenNumber and appendLine in one transaction, so that
  // no other window takes the number between the two. `moved` tells whether the number moved.
  qint64 appendFirstLine(QVariantMap columns, bool& moved);
  // Deletes the entry's lines under the number.
  void discardLines() const;
  // Moves the entry's lines to the number given and makes it the current one.
  void moveLinesTo(const QString& number);

  // The window the entry's lines name.
  const LineWindow& window() const { return window_; }

 private:
  QString freeNumberFor(const QString& date) const;
  // Makes the number the new document's: taken up, or a free one of the date when the
  // operator's lines under it belong to another window.
  void takeNumber(const QString& number);
  void setNumber(const QString& number);
  QVariantMap ownLines() const;

  const DocumentKind& kind_;
  LineWindow window_;
  QString number_;
  QString date_;
};

// Inserts one row; the column names are plain names of the calling code, the values bound.
// Returns the new row's id.
qint64 insertRow(const QString& table, const QVariantMap& columns);

// The date guard of the document date: a later date than today is taken only after a
// question; refused, the date returns to today until the drop-down closes or the field is
// left.
class DateGuard {
 public:
  enum class State { Quiet, Refused, Accepted };  // "0", "1", "2"
  State state() const { return state_; }
  // True when the change must be asked about (a date after today, no answer given yet).
  bool mustAsk(const QString& date, const QString& today) const;
  // The operator's answer; false: the date returns to today.
  void answer(bool yes) { state_ = yes ? State::Accepted : State::Refused; }
  // The drop-down closed or the field was left: true when the date must return to today.
  bool settle();
  void clear() { state_ = State::Quiet; }

 private:
  State state_ = State::Quiet;
};

// The question asked for a date after today.
QString futureDateQuestion(const QString& date, const QString& today);

}  // namespace docs
