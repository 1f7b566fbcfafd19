/*
 * Looks up the stocktaking hold on a document and, when there is one, throws a refusal worded from
 * the goods, the sheet and the kind of move.
 */
#include "till/tillstocktake.h"

#include "core/dbo.h"
#include "core/posting/guards.h"
#include "core/posting/postingerror.h"

using namespace Qt::StringLiterals;

namespace till {

void refuseCountedGoods(const QString& docNo, const QString& date, TillMove move) {
  const StocktakeHold hold = stocktakeHoldOf(docNo, date);
  if (!hold) return;
  // A hold that names no goods gives the bare word; otherwise the name is read by its number and
  // quoted.
  const QString goods = hold.goodsSn.isEmpty() ? u"商品"_s
                                               : u"商品“"_s +
                                                     queryValue(u"select g_name from jxc_goods where g_sn = :g"_s,
                                                                {{u"g"_s, hold.goodsSn}}) +
                                                     u"”"_s;
  const QString what = move == TillMove::Sale ? u"销售"_s : u"退货"_s;
  if (hold.kind == StocktakeHold::Pending)
    throw PostingRefused(goods + u"正在盘点（盘点单："_s + hold.stocktakeNo + u"），\r\n\r\n盘点单审核之前不能"_s +
                         what + u"！"_s);
  // Other kinds of hold are worded by the sheet's date, not its audit.
  throw PostingRefused(goods + u"已在盘点单"_s + hold.stocktakeNo + u"中盘点，\r\n\r\n盘点日期之前不能"_s + what +
                       u"！"_s);
}

}  // namespace till
