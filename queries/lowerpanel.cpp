#include "queries/lowerpanel.h"

#include <QWidget>

namespace queries {

int lowerPanelHeight(int formHeight, int low, int less) {
  return formHeight <= 650 ? low : (formHeight - 260) / 2 - less;
}

void fitLowerPanel(QWidget& panel, QWidget& grid, int formHeight, int low, int less) {
  const int height = lowerPanelHeight(formHeight, low, less);
  panel.setFixedHeight(height);
  grid.setFixedHeight(height - 36);
}

}  // namespace queries
