#pragma once
// The moving-average cost walk over the movement ledger jxc_goodslist.
//
// The rows of one goods in one warehouse, in the order of gl_kdrq then id, each carry the
// stock and stock value before the row (gl_sqsl, gl_sqje) and the stock, value and average
// cost after it (gl_kc, gl_kczje, gl_pjjj). A walk starts from the last row dated before its
// start date and rewrites every row from that date on; it then stores the final average as
// the warehouse cost kc_cbj (unless csCs009 keeps a fixed cost).
//
// The walk is a pure function of the rows, so a posting walks each goods and warehouse it
// touched once, from its earliest date (CostWalkPlan), instead of once per line.
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

struct CostWalkResult {
  int rowsWalked = 0;   // rows read from the start date on
  int rowsWritten = 0;  // rows whose running values changed
  double average = 0;   // the average after the last row (the opening one when none)
};

// Walks goods G in warehouse W from the date on; rows whose id is in leaveOut are walked past
// as if they did not exist (they keep their values until their caller deletes them).
CostWalkResult walkGoodsCost(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate,
                             const QSet<qint64>& leaveOut = {});

// Walks the goods and warehouse of ledger row rowId from that row's date; leaveOut "1" walks
// without the row itself (it is about to be deleted), any other value with it. A row id that
// does not exist walks nothing.
void recalcGoodsCost(const QString& rowId, const QString& leaveOut);

// Collects the goods and warehouses a posting touched, each with its earliest date, and
// walks each pair once.
class CostWalkPlan {
 public:
  void add(const QString& goodsSn, const QString& warehouseSn, const QString& date);
  // Ids walked past in every walk of the plan (rows about to be deleted).
  void leaveOut(qint64 id) { leaveOut_.insert(id); }
  bool isEmpty() const { return earliest_.isEmpty(); }
  // Walks every pair; the total of rows walked and written.
  CostWalkResult run() const;

 private:
  QHash<QPair<QString, QString>, QString> earliest_;
  QList<QPair<QString, QString>> order_;
  QSet<qint64> leaveOut_;
};

// The movement classes of gl_flag (lower case).
bool isInboundKind(const QString& flag);
bool isOutboundKind(const QString& flag);
bool isAveragingKind(const QString& flag, double qty);
