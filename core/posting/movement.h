#pragma once
// The engine half of a stock movement apart from its source document (warehousing-in on
// receipt lines, goods issue on sale lines): the guard that no source line is moved beyond its
// open quantity, and the move of the physical stock kc_sl, the goods' g_kc and the source
// lines' moved quantity. A source line's quantity splits into moved, cancelled and open (the
// rest); a movement line meets its source line by id2 and goods, never by the line's id.
#include <QString>

namespace posting {

struct MovementTables {
  int direction = 1;  // 1 the goods come in, -1 they go out
  QString sourceLines, sourceNumber, sourceQuantity, moved, cancelled;
  QString lines, lineNumber, lineQuantity;
  // The refusal's words: the source's name, what it says, and its last line.
  QString sourceCaption, overText, repeatText;
};

// The refusal of a movement whose lines (only the operator's when one is named) would take a
// source line beyond its open quantity, naming the first by movement line; every line of the
// movement that takes from one source line is summed. Empty when every line fits.
QString overMovementMessage(const MovementTables& t, const QString& docNo, const QString& operatorName = {});

// Moves the document's lines (the price difference goods aside) into (sign 1, the audit) or
// back out of (-1, the un-audit) the warehouse's physical stock, the goods' stock and the
// source lines' moved quantity, which an un-audit leaves at 0 rather than below. Returns the
// lines moved. Runs inside the caller's transaction.
int applyMovement(const MovementTables& t, const QString& docNo, const QString& warehouseSn, int sign);

}  // namespace posting
