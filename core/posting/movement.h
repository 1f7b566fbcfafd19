#pragma once
// The engine half of a stock movement apart from its source document (warehousing-in on
// receipt lines, goods issue on sale lines): the guard that no source line is moved beyond its
// open quantity, and the move of the physical stock kc_sl, the goods' g_kc and the source
// lines' moved quantity. A source line's quantity splits into moved, cancelled and open (the
// rest); a movement line meets its source line by id2 and goods, never by the line's id.
#include <QString>
#include <optional>

#include "core/kindfacts.h"
#include "core/posting/verdict.h"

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

// A movement document as its audit and un-audit read it: its tables, its kind (the header, its
// number, date, status and checker columns, the rights module and the un-audit's log text; the
// warehouse is ck_sn), the right in the kind's module whose holder takes back another
// operator's audit, the ledger flag of the return a cancel step writes over its source lines
// with the refusal while one stands ("%1" the document, "%2" the return), and the audit's log
// text.
struct MovementDocument {
  MovementTables tables;
  DocKind kind = DocKind::Issue;
  int checkerRight = 0;
  QString cancelReturnFlag;    // "xt"
  QString heldByCancelReturn;  // "出库单：%1，至少有一种商品做了取消出库，…"
  QString auditLog;            // "审核出库单": followed by the number and the goods moved
};

// The audit of the movement, inside the caller's transaction (a savepoint of its own): throws
// PostingRefused with the over-movement refusal before anything is written; moves the stock
// and the source lines' moved quantity and takes the month's stock rows again.
void postMovement(const MovementDocument& kind, const QString& docNo);
// The audited return a cancel step wrote over a source line of the movement (its ledger rows
// carry the source line's id2), or empty; while it stands the movement stays audited.
QString cancelReturnOfMovement(const MovementDocument& kind, const QString& docNo);
// Why the audited movement may not be taken back: another operator's audit without the
// right (tested on the operator at work), a cancel step's return, a later stocktaking;
// nothing when it may (or when it is not audited).
std::optional<Verdict> movementUnauditRefusal(const MovementDocument& kind, const QString& docNo);
// Un-audit of an audited movement: its refusal, then the confirmation; then, in one
// transaction that reads both again, the quantities go back out of the stock and the source
// lines and the document is pending again.
Verdict unCheckMovement(const MovementDocument& kind, const QString& docNo, const Consent& consent);

}  // namespace posting
