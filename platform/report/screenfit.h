#pragma once
#include <QSize>

class QWidget;

namespace qreport {

// Sizes a top-level window to `wanted`, or less where the free area of its screen (without
// taskbars and panels) is smaller, and places it inside that area, centred across.
void fitToScreen(QWidget& window, const QSize& wanted);

}  // namespace qreport
