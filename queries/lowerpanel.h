#pragma once
// The height of a detail panel under a form's main grid (the lines of a pending or audited
// document, the documents of a goods): `low` while the form is at most 650 high, else half of
// what the form leaves above 260 less `less` (integer division); its grid is 36 lower, for
// the caption and buttons above it. The statistics forms and the document frame's lists take
// 245 and 0, the ledgers 205 and 40.
class QWidget;

namespace queries {

int lowerPanelHeight(int formHeight, int low = 245, int less = 0);
void fitLowerPanel(QWidget& panel, QWidget& grid, int formHeight, int low = 245, int less = 0);
// The panel's grid alone, where the layout sizes the panel around it.
void fitLowerGrid(QWidget& grid, int formHeight, int low = 245, int less = 0);

}  // namespace queries
