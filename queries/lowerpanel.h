#pragma once
// The height of a detail panel under a form's main grid: `low` while the form is at most 650
// high, else half of what the form leaves above 260 less `less` (integer division); its grid
// is 36 lower, for the caption above it. The statistics forms take 245 and 0, the ledgers
// 205 and 40.
class QWidget;

namespace queries {

int lowerPanelHeight(int formHeight, int low = 245, int less = 0);
void fitLowerPanel(QWidget& panel, QWidget& grid, int formHeight, int low = 245, int less = 0);

}  // namespace queries
