#pragma once
// What a statement's steps cost, for measuring: the counts its engine keeps of one statement,
// and their sums per statement text while a connection counts them (Database::countStatements).
#include <QString>
#include <QtGlobal>

namespace qdb {

// The work an engine counts for one statement: the steps it took through a table or an
// index from its first entry on (a scan rather than a look-up), the sorts it made, the
// indexes it built for the run alone, and the machine steps in all.
struct StepCounters {
  qint64 scanSteps = 0;
  qint64 sorts = 0;
  qint64 autoIndexes = 0;
  qint64 machineSteps = 0;

  StepCounters& operator+=(const StepCounters& o) {
    scanSteps += o.scanSteps;
    sorts += o.sorts;
    autoIndexes += o.autoIndexes;
    machineSteps += o.machineSteps;
    return *this;
  }
};

// The sums of one statement text: how often it ran, the rows it gave, the pages of the
// database its steps read from storage (what the connection's pageCounters() counted while
// they ran, nested work of its triggers included) and the engine's counts.
struct StatementCost {
  QString sql;
  qint64 runs = 0;
  qint64 rows = 0;
  qint64 pagesRead = 0;
  StepCounters steps;
};

}  // namespace qdb
