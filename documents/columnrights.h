#pragma once
// Which columns of a kind's grids the operator sees, as data. Each row names the grids it
// governs, its columns and what showing them takes: the cost right, the price right and the
// system settings that must be on. The frame applies a kind's rows to every grid of its form
// (entry lines, pending list and lines, query list and lines) whenever the form is
// activated, and the goods picker to its staged rows; a member with a tab of its own applies
// them to that tab's grids. A column a row
// withholds stays hidden whatever the member shows, so the list prints and exports, which
// take the shown columns, follow too.
#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

namespace qui {
class DataGrid;
}

namespace docs {

// The grids of a document form, and those of a member's own tab.
enum class KindGrid : unsigned {
  EntryLines = 0x01,
  PendingList = 0x02,
  PendingLines = 0x04,
  QueryList = 0x08,
  QueryLines = 0x10,
  MemberList = 0x20,
  MemberLines = 0x40,
  PickerStaged = 0x80,  // the goods picker's staged rows
};
Q_DECLARE_FLAGS(KindGrids, KindGrid)
Q_DECLARE_OPERATORS_FOR_FLAGS(KindGrids)

inline constexpr KindGrids kLineGrids{0x01 | 0x04 | 0x10};  // entry, pending and query lines
inline constexpr KindGrids kListGrids{0x02 | 0x08};         // pending and query lists

// What showing a column takes: every condition named must hold.
struct ColumnNeeds {
  bool costRight = false;            // canSeeCost: purchase prices, costs and amounts
  bool priceRight = false;           // canSeePrice: sale prices
  QList<const QString*> settings{};  // system settings that must be on: &csKddy, &csYsdh, &csHt …
  // A condition of the kind's own that must hold, for a setting read as a choice rather than
  // on or off (the transfer's price rule csDbdj); null: none.
  bool (*holds)() = nullptr;
};

struct ColumnRight {
  KindGrids grids;
  QStringList columns;
  ColumnNeeds needs;
};
using ColumnRights = QList<ColumnRight>;

// Whether the operator and the settings meet the needs now.
bool needsMet(const ColumnNeeds& needs);
// Withholds or frees every column a row names for the grid; a column named by several rows
// shows only when all of them are met. Columns no row names are left as they are.
void applyColumnRights(qui::DataGrid& grid, const ColumnRights& rights, KindGrid which);

}  // namespace docs
