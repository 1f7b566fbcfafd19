#pragma once
// The operator's staged goods of a goods picker (rows of jxc_tempspxf under a_name) and the
// step that turns them into lines of a document. A picker kind says where its lines go and
// which line column each staged value fills; nothing reaches the document before the
// confirmation, and the confirmation is one transaction.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "documents/columnrights.h"
#include "documents/documentkind.h"

namespace docs {

class EntryState;

// What the received (issued) quantity of a confirmed line is.
enum class ReceivedRule {
  None,               // the line table has no such column
  Staged,             // always the staged quantity (orders)
  UnlessWarehousing,  // the staged quantity when warehousing-in is off (csSprk), else 0
  UnlessIssuing,      // the staged quantity when goods issue is off (csSpck), else 0
};

// The goods a party had: lines of its audited documents of the kind's history tables
// (the picker's "只显示该供货商的商品"). No lines table: the picker has no such filter.
struct PartyHistory {
  QString lines;
  QString header;
  QString number;
  QString status;
  QString party;
  QString warehouse;
};

// The reference price the goods lists show: its column of jxc_goods, caption and right.
struct ListPrice {
  QString column = QStringLiteral("g_jj");
  QString caption = QStringLiteral("参考进价");
  ColumnNeeds needs{.costRight = true};
};

// The texts of the picker's stock question and close question.
struct PickerTexts {
  QString shortageRefusal = QStringLiteral("库存数量小于退货数量，不能退货！");
  QString shortageQuestion = QStringLiteral("库存数量小于退货数量，退货后将产生负库存，继续退货吗?");
  QString closeQuestion = QStringLiteral("当前单据还未保存，是否保存？");
};

// The price a kind proposes for the goods, and the staged row of a default line (the
// jxc_tempspxf columns without a_name) of the quantity.
using PriceProposal = double (*)(const QString& goodsSn);
using DefaultLine = QVariantMap (*)(const QString& goodsSn, double quantity);
// The proposed purchase price of the goods by csCgdj, rounded to the money decimals.
double proposedPurchasePrice(const QString& goodsSn);
// The goods' sale price g_sj, rounded to the money decimals.
double proposedSalePrice(const QString& goodsSn);
// A purchase default line: the proposed purchase price, the quantity, no tax, no discount.
QVariantMap purchaseDefaultLine(const QString& goodsSn, double quantity);
// A sale default line: the sale price (also as ts_lsj), the goods' average cost (ts_cbj and
// the line's ts_zcb), the quantity, no tax, no discount.
QVariantMap saleDefaultLine(const QString& goodsSn, double quantity);

struct PickerKind {
  QString caption;       // "增加商品(采购进货)"
  QString lineTable;     // "jxc_thsp"
  QString numberColumn;  // "gl_djh"
  QString lineDialog;    // "TF_Cgjh_Sele"
  QString addMode;       // "cgjh_add"
  QString modifyMode;    // "cgjh_modi"
  StagedLineColumns columns;
  ReceivedRule received = ReceivedRule::UnlessWarehousing;
  PriceProposal proposePrice = &proposedPurchasePrice;
  DefaultLine defaultLine = &purchaseDefaultLine;
  PartyHistory history{};
  // Which staged columns the operator sees (grid KindGrid::PickerStaged).
  ColumnRights stagedRights{};
  ListPrice listPrice{};
  PickerTexts texts{};
  bool repeatCheck = true;  // asks before a goods staged or on the document already is added again
  // A goods staged or on the document already is refused instead (once per adding action),
  // and the confirmation leaves out a staged goods the document holds: one line per goods.
  bool onePerGoods = false;
  bool shortageCheck = false;    // asks before goods of stock below 1 are added (returns)
  bool dropGoodsless = true;     // staged rows without goods are removed before the copy
  bool defaultQuantity = true;   // the picker offers "默认添加数量"
  bool stockInQuantity = false;  // a default line takes the quantity 1 (returns) instead of the default
  // Every goods added goes through the line dialog, the current row when several are selected,
  // and Enter released in a goods list adds it (the exchange, whose lines have two sides).
  bool dialogForEveryLine = false;
  // The staged list's columns with their captions; empty: the frame's (price, discount, tax
  // price, quantity, total). The staged rows offer ts_dj, ts_dzl, g_sj, ts_tax, ts_taxdj, ts_sl,
  // ts_lsj and ts_zje beside the goods' name, unit, specification and colour.
  QList<std::pair<QString, QString>> stagedCaptions{};
  // The goods lists' order before the number: the purchase count, the sales kinds' sales count.
  QString listOrder = QStringLiteral("g_cgpl");
  bool listOrderDescending = true;
  // The warehouse box (chkCk) is ticked when the picker is made and keeps the operator's
  // choice between openings; else every opening starts with it cleared.
  bool keepsWarehouseChoice = false;
  // The staged list's menu (修改, 删除, 删除全部) also in a picker without a default quantity.
  bool stagedMenu = false;
  // The footer captions of the goods lists before their counts, first and second tab.
  QString listCountCaption = QStringLiteral("合计：");
  QString classCountCaption = QStringLiteral("合计数量");
};

// The document that receives the lines: the entry being made, or a pending document.
struct PickTarget {
  EntryState* entry = nullptr;  // set: the entry's number, left when other operators' lines hold it
  QString pendingNumber;        // else the pending document's number
  QString warehouseSn;
  QString partySn;
  QString pendingDate{};  // the pending document's date, "yyyy-MM-dd"

  // The date of the document that receives the lines.
  QString documentDate() const;
  // A pending document's due and paid from its lines, run inside the transaction that changes
  // them (by the picker's confirmation or a line dialog), so the document and its amounts
  // change together.
  std::function<void(const QString& docNo)> recompute{};
};

// The target of the picker being shown; the opening form sets it before the show.
PickTarget& currentPickTarget();

void clearStaging();
int stagedCount();
// True when the operator has staged the goods or the target document holds it already.
bool alreadyAdded(const PickerKind& kind, const PickTarget& target, const QString& goodsSn);
// Stages the kind's default line of the goods.
void stageDefaultLine(const PickerKind& kind, const QString& goodsSn, double quantity);
// Copies the operator's staged rows in staging order into the target's line table and empties
// the staging, in one transaction. Returns the number the lines went under.
QString confirmStaged(const PickerKind& kind, PickTarget& target);

// The answers of one adding action: each question is asked at most once per action.
class AddAction {
 public:
  // Whether a goods already added may be added again: asks the first time, or, for a kind of
  // one line per goods, refuses (telling it the first time).
  bool admitRepeat(const PickerKind& kind);
  // Whether a goods short in stock may be added (tells or asks the first time, in the kind's
  // words).
  bool admitShortage(const PickerTexts& texts);

 private:
  std::optional<bool> repeat_;
  std::optional<bool> shortage_;
};

}  // namespace docs
