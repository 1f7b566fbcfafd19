#pragma once
// The height of the panel under a list (the lines of a pending document, of an audited one,
// the documents of a goods): 245 while the form is at most 650 high, else half of what the
// form leaves above 260. Its grid is 36 less, for the caption and buttons above it.
class QWidget;

namespace docs {

int lowerPanelHeight(int formHeight);
// Gives the panel's grid its height for the form's height.
void fitLowerGrid(QWidget& grid, int formHeight);

}  // namespace docs
