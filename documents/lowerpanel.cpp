/*
 * Sizes a lower list from the form's height: 850 gives panel 295, grid 259.
 */
#include "documents/lowerpanel.h"

#include <QWidget>

namespace docs {

int lowerPanelHeight(int formHeight) { return formHeight <= 650 ? 245 : (formHeight - 260) / 2; }

void fitLowerGrid(QWidget& grid, int formHeight) { grid.setFixedHeight(lowerPanelHeight(formHeight) - 36); }

}  // namespace docs
