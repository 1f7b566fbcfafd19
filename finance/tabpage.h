#pragma once
// What the two-tab windows of finance (the cash and bank journal, expenses and income) share:
// a tab's page with its own filter row, and the command row that holds only the shown tab's
// commands.
#include <functional>

#include "platform/ui/builders.h"

class QPushButton;
class QVBoxLayout;
namespace queries {
class QueryFrame;
}

namespace finance {

struct FilterPage {
  QVBoxLayout* layout;  // the page's, for its grids
  qui::PeriodPicker period;
  QPushButton* search;
};

// The page "cxTab<n>" of the frame with its filter row: "日期：" (tdate<n>1 … tdate<n>2 with
// the quick-pick btnMenu<n>), the parts `ownParts` adds to the frame's filter row meanwhile,
// and "查询(F2)" (btnSearch<n>).
FilterPage addFilterPage(queries::QueryFrame& frame, int tab, const std::function<void()>& ownParts);

// Hides the commands of the tab not shown before showing the shown tab's, so the row never
// holds both and never widens the window.
void showTabCommands(const QList<QPushButton*>& shown, const QList<QPushButton*>& hidden);

}  // namespace finance
