#pragma once
// Goods moved into or out of a warehouse apart from the document that sold or bought them:
// the warehousing-in of a receipt's lines, the goods issue of a sale's. A source line's
// quantity splits into moved (received, issued), cancelled and open (the rest); every
// proposal, check and move works on the open quantity. The movement's audit moves only the
// physical stock kc_sl, the goods' g_kc and the source lines' moved quantity, its un-audit
// takes them back. What differs between the pair is a StockMovementKind.
//
// The cancel step closes what is still open on an audited source: every open remainder is
// marked cancelled and handed to the kind's writer, which books it as a document of its own
// (cancel-inbound a purchase return, cancel-issue a customer return).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/posting/movement.h"

namespace docs {

class EntryState;

// One source line's open remainder as the cancel step closed it.
struct CancelledLine {
  qint64 id = 0;  // the source line's row
  QVariant id2, goods, lineOperator;
  double quantity = 0;  // the remainder cancelled
  QVariantMap values;   // the source line's columns the writer reads (StockMovementKind::cancelColumns)
};

// What the writer books: the source, its warehouse and the remainders in source-line order.
struct CancelStep {
  QString sourceNo;
  QString warehouseSn;
  QList<CancelledLine> lines;
};

struct StockMovementKind {
  int direction = 1;  // 1 the goods come in, -1 they go out
  // The source's lines, met by id2 and goods.
  QString sourceLines{};     // "jxc_jhsp"
  QString sourceNumber{};    // "j_sn"
  QString sourceQuantity{};  // "jh_sl"
  QString moved{};           // "jh_rksl"
  QString cancelled{};       // "jh_qxsl"
  // The movement document's lines.
  QString lines{};             // "jxc_rksp"
  QString lineNumber{};        // "gl_djh"
  QString lineQuantity{};      // "rk_sl"
  QString lineSourceNumber{};  // "j_sn": the source document of the line
  QString lineDate{};          // "t_jhrq": the day a whole-document move takes a line
  // Texts: the source's name in a refusal, what the refusal says, the quantity's refusal.
  QString sourceCaption{};   // "采购进货单"
  QString overText{};        // "已经完成入库或入库数量大于采购数量或已经取消入库，"
  QString repeatText{};      // "不能重复入库，请检查！"
  QString beyondOpenText{};  // "入库数量不能大于进货数量！"
  // The cancel step: the source's header with its status and warehouse columns (only an
  // audited source is cancelled), the source line columns the writer reads, the question
  // asked before it, and the writer of the document that books the remainders, run inside
  // the step's transaction and returning that document's number.
  QString sourceHeader{};       // "jxc_jhd"
  QString sourceStatus{};       // "j_status"
  QString sourceWarehouse{};    // "ck_sn"
  QStringList cancelColumns{};  // "jh_dj", "jh_taxdj" …
  QString cancelQuestion{};     // "您的操作将取消当前单据所有未入库的商品，…"
  std::function<QString(const CancelStep&)> writeCancelled{};
};

// The engine's tables of the kind's movement (core/posting/movement).
posting::MovementTables movementTables(const StockMovementKind& kind);

// The open quantity of the source line with the id2 (0 when there is none).
double openSourceQuantity(const StockMovementKind& kind, const QString& id2);
// The line dialog's check of a quantity taken from a source line: the kind's refusal beyond
// the open quantity, "数量不能为0！" for 0; empty to accept.
QString movementQuantityRefusal(const StockMovementKind& kind, const QString& id2, double quantity);
// The refusal of a movement whose lines (only the operator's when one is named) would take a
// source line beyond its open quantity, naming the first; empty when every line fits.
QString overMovementMessage(const StockMovementKind& kind, const QString& docNo, const QString& operatorName = {});
// Moves the document's lines into (sign 1, the audit) or back out of (-1, the un-audit) the
// warehouse's physical stock, the goods' stock and the source lines' moved quantity; returns
// the count of goods lines moved. Runs inside the caller's transaction.
int applyMovement(const StockMovementKind& kind, const QString& docNo, const QString& warehouseSn, int sign);
// A whole source document moved at once: the operator's lines of the entry are replaced by
// every open line of the source at its open quantity. One transaction; returns the lines.
int takeWholeSource(const StockMovementKind& kind, EntryState& entry, const QString& sourceNo);

// The first open line, in source-line order, of an audited source of the warehouse holding
// the goods: its id2 and the source's number (a barcode scanned into the movement).
struct OpenSourceLine {
  QString id2;
  QString sourceNo;
};
std::optional<OpenSourceLine> firstOpenSourceLine(const StockMovementKind& kind, const QString& goodsSn,
                                                  const QString& warehouseSn);
// The goods of the barcode that has such a line; empty when none has.
QString goodsWithOpenLine(const StockMovementKind& kind, const QString& barcode, const QString& warehouseSn);

// The cancel step of an audited source, in one transaction: the open remainder of each of its
// lines (the price difference goods aside) is added to the cancelled quantity and the kind's
// writer books them. Returns the writer's number; empty, with nothing written, when the source
// is not audited or nothing is open.
QString cancelOpenRemainder(const StockMovementKind& kind, const QString& sourceNo);
// The operator's cancel command: the kind's question, then the cancel step. False when the
// operator declined.
bool confirmAndCancel(const StockMovementKind& kind, const QString& sourceNo);

}  // namespace docs
