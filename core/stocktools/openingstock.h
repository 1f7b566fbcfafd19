#pragma once
// Opening stock (期初建账): the stock a warehouse holds when the system is taken into use, one
// entry per goods and warehouse. An entry is the stock row (kc_sl = kc_zsl = the quantity,
// kc_cbj = the cost), the goods' total stock raised and its three prices (g_jj, g_scjj,
// g_pjjj) set to the cost, one ledger row of kind qc without a document number ("期初建账")
// and the warehouse's month row of the current month raised by the quantity and its value.
//
// A goods has had business in a warehouse once the ledger holds a row of it there with a
// document number; its entry can then neither be changed nor deleted. Every routine is one
// transaction and reads what it checks inside it, so another workstation's change in
// between is seen.
#include <QString>
#include <optional>

#include "core/posting/verdict.h"

namespace stocktools {

inline const QString kAlreadySetUp = QStringLiteral("当前仓库中已存在该商品，不能重复建账！");
inline const QString kHadBusiness = QStringLiteral("该商品发生过业务，不能修改建账信息！");
inline const QString kHadBusinessNoDelete = QStringLiteral("该商品发生过业务，不能删除建账信息！");
inline const QString kEntryGone = QStringLiteral("该商品的建账信息已不存在！");
inline const QString kGoodsGone = QStringLiteral("该商品已不存在，不能建账！");

// True when the ledger holds a row of the goods in the warehouse with a document number.
bool hadBusiness(const QString& goodsSn, const QString& warehouseSn);

// Sets up the goods in the warehouse with the quantity at the cost; refused (kAlreadySetUp)
// while the goods has a stock row there.
posting::Verdict addOpeningStock(const QString& goodsSn, const QString& warehouseSn, double qty, double cost);

// Changes the entry to the quantity and cost: the stock row, every ledger row of the goods
// in the warehouse without a document number, the goods' total by the change and its prices,
// and the month row by the change in quantity and value. Refused after business.
posting::Verdict modifyOpeningStock(const QString& goodsSn, const QString& warehouseSn, double qty, double cost);

// Deletes the entry: the stock row, the goods' total and the month row lowered by the row's
// quantity (and its value at the row's cost), the ledger rows "期初建账" of the goods in the
// warehouse; logged. Refused after business.
posting::Verdict deleteOpeningStock(const QString& goodsSn, const QString& warehouseSn);

// Sets up, each at the quantity and at its own preset purchase price g_jj, every goods
// (disabled ones too, never "00000000") without a stock row in the warehouse — of the class
// only, when one is given (that class, not the classes under it) — in goods-number order, all
// in one transaction. The number of goods set up.
int addOpeningStockBatch(const QString& warehouseSn, const std::optional<QString>& classSn, double qty);

}  // namespace stocktools
