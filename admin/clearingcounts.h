#pragma once
// What a data clearing can remove, counted: the shop's own goods, partners, members,
// operators, staff and warehouses (the built-in rows of a new database left out), its
// documents and whether it holds stock. Counted before and after a clearing, the difference
// is what the clearing removed.
#include <QList>
#include <QString>

struct ClearableCounts {
  QList<int> rows;    // per kind, in the order of the report
  int stockRows = 0;  // stock rows holding a quantity
};

ClearableCounts countClearable();
// True when the database holds anything beyond what a new database has.
bool holdsOwnData(const ClearableCounts& counts);
// What went between the two counts on one line: "已清除：商品 3 个，…，单据 17 张；库存已清零。",
// or "没有需要清除的数据。".
QString clearingSummary(const ClearableCounts& before, const ClearableCounts& after);
// "数据清理完成！" and what went between the two counts: "已清除：商品 3 个，…，单据 17 张；库存已清零。"
QString clearingReport(const ClearableCounts& before, const ClearableCounts& after);
