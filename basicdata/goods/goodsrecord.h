#pragma once
// The rules of a goods record (jxc_goods): proposal of its barcode, its insert with the
// opening stock, its update with a changed number carried into the tables that refer to it,
// the business that keeps a goods from being deleted, and its deletion.
#include <QString>

struct GoodsRecord {
  qint64 id = 0;      // row id when modifying
  QString classCode;  // gc_sn
  int classId = 0;    // gc_cid
  QString sn, name, barcode, unit, spec, colour, maker, note;
  int minStock = 0;
  double purchasePrice = 0, salePrice = 0, retailPrice = 0;
  double levelPrices[5] = {0, 0, 0, 0, 0};
  int commissionMode = 0;
  double commission = 0;
  bool gift = false;
  bool ingredients = false;
};

namespace goods {

inline const QString kBuiltInGoods = QStringLiteral("00000000");
inline const QString kNewUnitItem = QStringLiteral("增加新单位...");

// The barcode proposed for the number by csTmzdsc / csTmscff; empty when none.
QString proposedBarcode(const QString& number, int classId);
// The short code stored for a name: its pinyin initials, at most 32 characters.
QString goodsShortCode(const QString& name);

// Inserts the goods row and its opening stock, in one transaction: the stock row in the
// warehouse, the month's stock row and the opening ledger row ("qc"). Every goods is opened so,
// a quantity of 0 included, whether typed on the goods form or imported: the stock query, the
// stock alerts, the pickers' and the till's lookups meet goods through their stock rows, and a
// 0 row agrees with its 0 opening row in the stock check and adds nothing to the stock value.
// Without a warehouse only the goods row is written.
void insertGoods(const GoodsRecord& g, double openingQty, const QString& warehouseSn);

// True when a document uses the number, so that it may no longer change: a purchase, sale or
// return line, a stock row, a ledger row.
bool numberInUse(const QString& sn);
// Updates the row by id; a changed number is carried into the ingredient lines, the label
// queue, the reminders, the price records, the order lines and the further units and barcodes.
void updateGoods(const GoodsRecord& g, const QString& oldSn);

// The document number of the business that keeps the goods from being deleted: its first
// purchase receipt line, else its first sale line, else its first ledger row other than the
// opening row, else the first document of any state that lists it: a purchase return or order, a
// customer return or exchange, a transfer, a loss or overflow, a split or bundle (header or
// line), a stocktaking, a loan, a sales order, in that order; empty when none.
QString businessDocument(const QString& sn);
// The name of a goods made with this one as an ingredient, which also keeps it from being
// deleted; empty when none.
QString productMadeWith(const QString& sn);
// Deletes the goods, its ledger and stock rows, its label queue row, its own ingredient
// lines and its picture file.
void deleteGoods(const QString& sn);

}  // namespace goods
