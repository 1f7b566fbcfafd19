/*
 * Describes the goods pickers of receipts, orders and returns and opens each on its descriptor.
 * Receipts and orders differ from the general picker in little or nothing, while the return sets
 * its own rules and writes its own goods query from the current pick target, the stock settings
 * and the supplier's receipts.
 */
#include "purchasing/purchasepickers.h"

#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "documents/derivedkinds.h"
#include "platform/ui/formregistry.h"
#include "purchasing/orderrules.h"
#include "purchasing/receiptrules.h"
#include "purchasing/returnrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgjh_Add, F_Cgjh_Add)
QUARROW_COMMAND_FORM(TF_Cgd_Add, F_Cgd_Add)
QUARROW_COMMAND_FORM(TF_Cgth_Add, F_Cgth_Add)

namespace purchasing {

// Built on the first call and kept for the rest of the run, so the reference stays valid for every
// picker opened on it.
const docs::PickerKind& receiptPickerKind() {
  static const docs::PickerKind kind = docs::pickerKindOf(receiptKind());
  return kind;
}

const docs::PickerKind& orderPickerKind() {
  static const docs::PickerKind kind = [] {
    docs::PickerKind k = docs::pickerKindOf(orderKind());
    k.received = docs::ReceivedRule::Staged;
    return k;
  }();
  return kind;
}

const docs::PickerKind& returnPickerKind() {
  static const docs::PickerKind kind = [] {
    docs::PickerKind k = docs::pickerKindOf(returnKind());
    k.received = docs::ReceivedRule::None;
    // A supplier takes back what it delivered: its audited receipts.
    k.history = docs::partyHistoryOf(receiptKind());
    k.repeatCheck = false;
    k.shortageCheck = true;
    k.dropGoodsless = false;
    k.defaultQuantity = false;
    k.stockInQuantity = true;
    k.listCountCaption = u"合计数量"_s;
    return k;
  }();
  return kind;
}

}  // namespace purchasing

TF_Cgjh_Add::TF_Cgjh_Add(QWidget* parent) : docs::GoodsPicker(purchasing::receiptPickerKind(), parent) {
  setObjectName(u"F_Cgjh_Add"_s);
}

TF_Cgd_Add::TF_Cgd_Add(QWidget* parent) : docs::GoodsPicker(purchasing::orderPickerKind(), parent) {
  setObjectName(u"F_Cgd_Add"_s);
}

TF_Cgth_Add::TF_Cgth_Add(QWidget* parent) : docs::GoodsPicker(purchasing::returnPickerKind(), parent) {
  setObjectName(u"F_Cgth_Add"_s);
}

// Two settings shape the query: csKc decides whether goods without stock are offered, csCt whether
// only goods received from this supplier are. A goods item with 0 in the warehouse is listed with
// 0 when csKc is on and left out when it is off.
docs::GoodsStatement TF_Cgth_Add::goodsStatement(const QString& classSn) const {
  const docs::PickTarget& target = docs::currentPickTarget();
  const bool supplierOnly = csCt != u"0" && csCt != u"False";
  const bool negativeAllowed = strToBool(csKc);
  docs::GoodsStatement s;
  s.prefix = u"a."_s;
  s.params = {{u"ck"_s, target.warehouseSn}, {u"ghs"_s, target.partySn}};
  const QString columns =
      u"select a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, a.g_jj, %1 as kc_sl, a.g_jm, a.g_sptm "_s;
  const docs::PartyHistory& h = pickerKind().history;
  // The five names fill %1 to %5 and leave %6 open; the later arg() call in each branch fills it,
  // with nothing or with a warehouse condition.
  const QString history =
      u" and a.g_sn in (select l.g_sn from [%1] l join [%2] d on d.[%3] = l.[%3] where d.[%4] = 1 "
      "and d.[%5] = :ghs%6)"_s.arg(plainName(h.lines), plainName(h.header), plainName(h.number), plainName(h.status),
                                   plainName(h.party));
  if (negativeAllowed) {
    // Stock of the warehouse, 0 where the goods has no row there.
    s.stockColumn = u"ifnull(b.kc_sl, 0)"_s;
    s.select = columns.arg(s.stockColumn) +
               u"from jxc_goods a left join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :ck "
               "where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000'"_s;
    if (supplierOnly) s.select += history.arg(QString());
  } else {
    // The alias must match the one in the from clause below, since the stock expression is also
    // handed out separately from the statement.
    s.stockColumn = u"d2.kc_sl"_s;
    s.select = columns.arg(s.stockColumn) +
               u"from jxc_goods a join jxc_kcsp d2 on d2.g_sn = a.g_sn and d2.ck_sn = :ck "
               "where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000' and d2.kc_sl > 0"_s;
    // Here the receipt must also have gone into the target warehouse, whereas the branch above
    // accepts receipts into any warehouse.
    if (supplierOnly) s.select += history.arg(u" and d.[%1] = :ck"_s.arg(plainName(h.warehouse)));
  }
  // Only a null class means all classes; an empty but non-null string still filters. Both
  // statements end inside their where clause, so the condition can simply be appended.
  if (!classSn.isNull()) {
    s.select += u" and a.gc_sn = :gc"_s;
    s.params.insert(u"gc"_s, classSn);
  }
  return s;
}
