#pragma once
// The window that holds a document's unsaved lines. Lines are written into their line table as
// they are entered, before the document is saved, and carry the operator (a_name) and the
// window that holds them (a_window): "<station>/<run>/<window>". The station is this program on
// this workstation for this user, named after its single-instance lock, so no two runs of one
// station are ever alive at once; the run is this start of the program; the window one of its
// windows that keep lines (a document form's entry, the till's sale, the till's return).
//
// A window never takes up, changes or deletes lines another window holds, whatever operator the
// two share: the till and the back office, two tills or two workstations each keep their own.
// Lines whose window is gone — a window of an earlier run of this station (the program ended or
// crashed with the document unsaved), a window of this run that was closed, or lines written
// before lines named their window — are the operator's to take up again, as they always were.
#include <QString>

class LineWindow {
 public:
  // A window of this run, open until destroyed.
  LineWindow();
  ~LineWindow();
  LineWindow(const LineWindow&) = delete;
  LineWindow& operator=(const LineWindow&) = delete;

  // What its lines carry in a_window.
  const QString& mark() const { return mark_; }

  // The number the window keeps its lines under in the table; the writers that know only the
  // table and the number (a copy of a document's lines, a picker's staged rows) find the window
  // by it.
  void holdNumber(const QString& table, const QString& number);

 private:
  int id_;
  QString mark_;
};

// Names this station after the program's single-instance lock (its host and lock file), which
// this run holds. Until it is set (a test, a tool, a program without the lock) the station is
// this run's own, so the lines of no other process ever count as left behind.
void setLineStation(const QString& lockIdentity);
QString lineStation();

enum class LineHolder {
  ThisWindow,
  Gone,         // left behind: no mark, an earlier run of this station, a closed window of this run
  OtherWindow,  // another window, which may be open
};

// Who holds lines of the mark, seen from the window.
LineHolder lineHolder(const QString& mark, const LineWindow& window);

// The mark of the open window of this run that holds the number in the table; a null value
// when none does (the lines of a saved document).
QVariant lineWindowOf(const QString& table, const QString& number);
