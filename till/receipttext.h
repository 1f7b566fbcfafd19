#pragma once
// A roll's layout as lines in a receipt printer's own font: each memo's text set in the
// character columns its place on the roll covers (wrapped or cut to them, aligned as laid
// out), the memos that stand on one line of the layout side by side on one printed line, a
// line of the layout drawn across as dashes, a title's large type as double height. Memos that
// print nothing leave no empty line.
#include <QVector>

#include "platform/device/escpos.h"
#include "platform/report/renderer.h"

namespace till {

// The characters a line holds in the printer's font: 32 on 58 mm paper, 48 on 80 mm.
int receiptColumns(double paperWidthMm);

QVector<qdev::EscPosLine> receiptTextLines(const QVector<qreport::PlacedObject>& objects, double printableWidthMm,
                                           int columns);

}  // namespace till
