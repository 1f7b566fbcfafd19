/*
 * Sizes a form's lower detail panel and the grid inside it from the form's height.
 */
#include "queries/lowerpanel.h"

#include <QWidget>

namespace queries {

int lowerPanelHeight(int formHeight, int low, int less) {
  // With the defaults a form 768 high gives (768 - 260) / 2 = 254.
  return formHeight <= 650 ? low : (formHeight - 260) / 2 - less;
}

void fitLowerPanel(QWidget& panel, QWidget& grid, int formHeight, int low, int less) {
  panel.setFixedHeight(lowerPanelHeight(formHeight, low, less));
  fitLowerGrid(grid, formHeight, low, less);
}

void fitLowerGrid(QWidget& grid, int formHeight, int low, int less) {
  grid.setFixedHeight(lowerPanelHeight(formHeight, low, less) - 36);
}

}  // namespace queries
