/*
 * Turns one mapped sheet row into a goods or a partner record and saves it. Cells are read through
 * MappedRow and texts are cut to fixed widths; a missing or duplicate name throws RowRefused
 * before the record is saved. Goods add their words to the three word lists after the save, while
 * a supplier's new type is added just before it. Neither import opens a transaction, so the
 * caller's must enclose the whole row for a failure to leave nothing behind.
 */
#include "basicdata/imports/importrules.h"

#include "basicdata/goods/goodsrecord.h"
#include "basicdata/goods/unitslists.h"
#include "basicdata/partners/customersupplier.h"
#include "basicdata/staff/warehousebinding.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/pinyin.h"

using namespace Qt::StringLiterals;

namespace importing {
namespace {

// The old data entry kept names free of ASCII quotes; imported texts keep that look.
QString quoteFree(const QString& text) { return QString(text).replace(u'\'', u"‘"_s); }

// A sheet's text cut to the width of the column it goes into: the file would keep it whole,
// a server's column refuses it.
QString fitted(const QString& text, int width) { return text.left(width); }

bool rowWith(const QString& sql, const QString& value) { return !queryValue(sql, {{u"v"_s, value}}).isEmpty(); }

// Table and column names go into the SQL text because a bound parameter can only stand for a
// value; they come from the WordList. The word comes from the sheet and is bound.
void addWordIfNew(const WordList& list, const QString& word) {
  if (word.isEmpty()) return;
  if (rowWith(u"select 1 from %1 where %2 = :v limit 1"_s.arg(list.table, list.nameColumn), word)) return;
  execSql(u"insert into %1 (%2, %3) values (:sn, :v)"_s.arg(list.table, list.keyColumn, list.nameColumn),
          {{u"sn"_s, nextSn(list.table, list.keyColumn)}, {u"v"_s, word}});
}

}  // namespace

// The sheet row is the offset: firstNumber "1001" with sheetRow 2 gives "1003". A firstNumber that
// is no whole number counts as 0, which leaves the bare offset.
QString proposedGoodsNumber(const MappedRow& row, const GoodsImportOptions& o, const QString& firstNumber,
                            int sheetRow) {
  QString number = o.autoNumber ? QString::number(firstNumber.toLongLong() + sheetRow) : row.text(u"g_sn"_s);
  if (number.isEmpty()) number = u"------"_s;
  return quoteFree(number);
}

void importGoodsRow(const MappedRow& row, const GoodsImportOptions& o) {
  QString number = o.autoNumber ? nextGoodsSn(o.classId) : fitted(row.text(u"g_sn"_s), 32);
  if (number.isEmpty()) number = nextGoodsSn(o.classId);
  // Cut before the checks below, so the text tested is the text stored: two names that differ only
  // after the 64th character count as the same name.
  const QString name = quoteFree(row.text(u"g_name"_s)).left(64);
  if (name.isEmpty()) throw RowRefused(u"导入失败,商品名称不能为空!"_s);
  const QString unit = fitted(row.text(u"dw_name"_s), 64);
  if (unit.isEmpty()) throw RowRefused(u"导入失败,单位不能为空!"_s);
  // This depends on the option and not on where the number came from, so a number filled in for an
  // empty cell is checked too.
  if (!o.autoNumber) {
    number = quoteFree(number);
    if (rowWith(u"select 1 from jxc_goods where g_sn = :v limit 1"_s, number))
      throw RowRefused(u"导入失败,商品编号已经存在!"_s);
  }
  if (o.uniqueNames && rowWith(u"select 1 from jxc_goods where g_name = :v limit 1"_s, name))
    throw RowRefused(u"导入失败,商品名称已经存在!"_s);

  GoodsRecord g;
  g.classId = o.classId;
  g.classCode = o.classCode;
  g.sn = number;
  g.name = name;
  g.unit = unit;
  g.barcode = fitted(row.text(u"g_sptm"_s), 64);
  g.spec = fitted(row.text(u"gg_name"_s), 64);
  g.colour = fitted(row.text(u"color_name"_s), 64);
  g.maker = fitted(row.text(u"g_sccs"_s), 200);
  g.note = fitted(row.text(u"g_bz"_s), 200);
  g.purchasePrice = row.number(u"g_jj"_s, u"预设进价"_s);
  g.salePrice = row.number(u"g_sj"_s, u"预设售价"_s);
  const char* const levels[] = {"一级价格", "二级价格", "三级价格", "四级价格", "五级价格"};
  // The fields are numbered from 1: i = 0 reads g_sj1 and i = 4 reads g_sj5. The level's caption
  // serves only the refusal text.
  for (int i = 0; i < 5; ++i) g.levelPrices[i] = row.number(u"g_sj%1"_s.arg(i + 1), QString::fromUtf8(levels[i]));
  g.retailPrice = row.number(u"g_lsj"_s, u"零售价"_s);
  // The cast drops the fraction, so 2.9 becomes 2.
  g.minStock = static_cast<int>(row.number(u"g_zdkc"_s, u"最低库存"_s));
  // Read before insertGoods, so that a cell that is no number refuses the row before the goods is
  // inserted.
  const double opening = row.number(u"g_kc"_s, u"期初库存"_s);
  goods::insertGoods(g, opening, o.warehouseSn);
  // The lists get the cut texts the goods was saved with, so both hold the same word. An empty
  // specification or colour is passed over.
  addWordIfNew(unitsList(), g.unit);
  addWordIfNew(specsList(), g.spec);
  addWordIfNew(coloursList(), g.colour);
}

// One path serves both kinds, with PartnerKind giving the column names and the wording. They part
// at the type: a customer's must already exist or is replaced by the built-in one, a supplier's is
// created when missing.
void importPartnerRow(const PartnerKind& k, const MappedRow& row) {
  const QString name = row.text(k.column(u"name"_s)).left(64);
  if (name.isEmpty()) throw RowRefused(u"导入失败,"_s + k.noun + u"名称不能为空!"_s);
  if (partnerNameTaken(k, name, 0)) throw RowRefused(u"导入失败,"_s + k.noun + u"已经存在!"_s);

  PartnerRecord r;
  r.name = name;
  r.shortCode = getPyCode(name);
  r.contact = row.text(k.column(u"lxr"_s)).left(16);
  r.tele = row.text(k.column(u"tele"_s)).left(32);
  r.address = row.text(k.column(u"address"_s)).left(64);
  r.note = row.text(k.column(u"note"_s)).left(200);
  r.zone = row.text(u"z_name"_s).left(16);
  r.warehouseSn = u"-1"_s;
  r.warehouseName = kAllWarehousesName;
  r.amount = row.number(k.column(u"lwje"_s), k.isCustomer() ? u"期初应收"_s : u"期初应付"_s);
  r.openingNote = k.isCustomer() ? u"导入时应收款"_s : u"导入时应付款"_s;
  const QString typeName = row.text(k.typeColumn).left(16);
  if (k.isCustomer()) {
    // An unknown type name falls back to the built-in type "1000".
    r.typeSn = u"1000"_s;
    r.typeName = queryValue(u"select kt_name from jxc_khtype where kt_sn = '1000'"_s);
    const QString typeSn = typeName.isEmpty()
                               ? QString()
                               : queryValue(u"select kt_sn from jxc_khtype where kt_name = :v"_s, {{u"v"_s, typeName}});
    // Number and name are replaced together, so they cannot come from two different types.
    if (!typeSn.isEmpty()) {
      r.typeSn = typeSn;
      r.typeName = typeName;
    }
  } else {
    // A supplier's type is set by name, so an unknown name is added to the list before the partner
    // is saved; an empty one adds nothing.
    r.typeName = typeName;
    if (!typeName.isEmpty() && !rowWith(u"select 1 from jxc_ghstype where gt_name = :v limit 1"_s, typeName))
      execSql(u"insert into jxc_ghstype (gt_sn, gt_name, gt_default) values (:sn, :v, 0)"_s,
              {{u"sn"_s, nextSn(u"jxc_ghstype"_s, u"gt_sn"_s)}, {u"v"_s, typeName}});
  }
  addPartner(k, r);
}

}  // namespace importing
