/*
 * Puts the database's location into a status bar label, keeping the whole text in the property
 * "fullText" so that each later fitting starts from it and not from an already shortened text.
 */
#include "coreui/locationpane.h"

#include <QLabel>
#include <QVariant>
#include <algorithm>

#include "core/datamodule.h"
#include "core/serversettings.h"

using namespace Qt::StringLiterals;

void showDatabaseLocation(QLabel* pane) {
  if (!F_DataModule) return;
  const QString where = core::databaseLocationText(F_DataModule->ADOConn);
  pane->setProperty("fullText", where);
  pane->setToolTip(where);
  fitDatabaseLocation(pane);
}

void fitDatabaseLocation(QLabel* pane) {
  const QString where = pane->property("fullText").toString();
  if (pane->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored) {
    pane->setText(where);
    return;
  }
  const QMargins m = pane->contentsMargins();
  const int frame = m.left() + m.right() + 2 * pane->margin();
  // The file's words always show whole; the font is the skin's, known once the bar is styled.
  pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(u"本机数据库文件"_s) + frame);
  // The frame is taken off both sides first; a pane narrower than its frame counts as width 0, not
  // as a negative one.
  pane->setText(pane->fontMetrics().elidedText(where, Qt::ElideMiddle, std::max(pane->width() - frame, 0)));
}
