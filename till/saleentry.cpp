/*
 * Prices goods and writes them as working lines, edits single lines and adds up the sale.
 * newSaleNumber gives the number to start with; addGoodsToSale may have to change it, so the
 * caller must go on with the number it returns. Statements about a whole sale bind the three keys
 * from saleLines, while edits of one line go by its id alone. Writes to the working lines are made
 * while an UnsyncedLineWrite object lives; where there is a Transaction as well, that object is
 * created first and so outlives it.
 */
#include "till/saleentry.h"

#include <optional>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/numbering.h"
#include "core/posting/balances.h"
#include "core/prices.h"
#include "core/sysparams.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"
#include "platform/numeric/decimalround.h"
#include "platform/os/clock.h"
#include "till/tillstatements.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

// The defaults stand when the goods are not found: a discount of 1 leaves a price unchanged, and
// the prices are 0.
struct GoodsPrices {
  double discount = 1;
  double price = 0;
  double retail = 0;
};

GoodsPrices goodsPrices(const QString& goodsSn) {
  GoodsPrices g;
  const QVariantList row = cachedRow(u"select g_dzll, g_sj, g_lsj from jxc_goods where g_sn = :g order by id limit 1"_s,
                                     {{u"g"_s, goodsSn}});
  if (row.size() == 3) {
    g.discount = qdb::Field(row[0]).asNumber();
    g.price = qdb::Field(row[1]).asNumber();
    g.retail = qdb::Field(row[2]).asNumber();
  }
  return g;
}

// The discount of the line: the goods' own, the member's level discount (the goods' own when
// the level gives none) or, on a member day, the member-day discount; never 0 or below.
double lineDiscount(double goodsDiscount, const SaleMember& member) {
  double d = goodsDiscount;
  if (!member.cardNo.isEmpty()) {
    if (memberDayToday == u"1"_s) {
      d = jfHyrzk.toDouble();
    } else {
      // A level without a discount gives none, as when the member was attached.
      d = member.levelDiscount.trimmed().isEmpty() ? 1 : member.levelDiscount.toDouble();
      // The two discounts are never multiplied. Goods at 0.9 with a level of 0.8 sell at 0.8; with
      // a level of 1 they keep their 0.9.
      if (!qnum::exactlyEqual(goodsDiscount, 1) && qnum::exactlyEqual(d, 1)) d = goodsDiscount;
    }
  }
  return d <= 0 ? 1 : d;
}

// The sale's own lines under its number: the cashier's in this till's window.
QVariantMap saleLines(const QString& saleNo) {
  return {{u"n"_s, saleNo}, {u"a"_s, curOperatorName}, {u"win"_s, saleWindow().mark()}};
}

QString firstLineOf(const QString& saleNo, const QString& goodsSn) {
  QVariantMap params = saleLines(saleNo);
  params.insert(u"g"_s, goodsSn);
  return cachedValue(
      u"select id from jxc_lsxssp where gl_djh = :n and a_name = :a and a_window = :win and g_sn = :g "
      "order by id limit 1"_s,
      params);
}

}  // namespace

const LineWindow& saleWindow() {
  static const LineWindow window;
  return window;
}

QString newSaleNumber() {
  // The number is first drawn over the sales in jxc_lsxsd. Only when takeUpLeftLines refuses it is
  // a second one drawn over the working lines.
  const QString drawn = nextDocNo(u"jxc_lsxsd"_s, u"gl_djh"_s, u"XS"_s);
  qdb::Transaction t(F_DataModule->ADOConn);
  // The working lines' draw passes every number lines hold, and the sales' draw all the others.
  const QString number = takeUpLeftLines(u"jxc_lsxssp"_s, u"gl_djh"_s, drawn, saleWindow())
                             ? drawn
                             : nextDocNo(u"jxc_lsxssp"_s, u"gl_djh"_s, u"XS"_s);
  t.commit();
  return number;
}

QString addGoodsToSale(const QString& saleNo, const QString& goodsSn, const QString& warehouseSn,
                       const SaleMember& member) {
  const GoodsPrices goods = goodsPrices(goodsSn);
  double price = goods.price;
  if (csXsdj == u"1"_s) {
    const QString proposed = proposeSalePrice(u"100001"_s, goodsSn);
    if (!proposed.isEmpty()) price = proposed.toDouble();
  }
  const double discount = lineDiscount(goods.discount, member);
  // Price, discount and cost are all worked out before the transaction opens, which leaves only
  // the number and the line write inside it.
  const double cost = costPriceAt(goodsSn, warehouseSn, qos::Clock::today().toString(u"yyyy-MM-dd"_s));

  const UnsyncedLineWrite unsynced;
  qdb::Transaction t(F_DataModule->ADOConn);
  QString number = saleNo;
  if (!takeDocNo(u"jxc_lsxssp"_s, u"gl_djh"_s, number, saleWindow()))
    number = nextDocNo(u"jxc_lsxssp"_s, u"gl_djh"_s, u"XS"_s);
  // The search for an existing line has to come after the number is settled, since it looks under
  // the number finally used.
  const QString existing = strToBool(csPossk) ? firstLineOf(number, goodsSn) : QString();
  if (!existing.isEmpty()) {
    // The right-hand sides of an SQL update see the old row, so ls_sl + 1 is the new quantity in
    // each amount. At price 10, discount 0.9 and quantity 2 the line goes to 3 pieces and 27. The
    // line's stored price and discount count here, not the ones worked out above.
    cachedExec(
        u"update jxc_lsxssp set ls_sl = ls_sl + 1, ls_cksl = ls_cksl + 1, "
        "ls_zje = ls_dj * ls_dzl * (ls_sl + 1), ls_je = ls_dj * ls_dzl * (ls_sl + 1), "
        "ls_zcb = ls_cbj * (ls_sl + 1) where id = :id"_s,
        {{u"id"_s, existing}});
  } else {
    // With a quantity of 1 the discounted unit price and the line amounts are the same number, so
    // one parameter fills them all: 10 at 0.9 gives 9. For the same reason :c serves as both unit
    // cost and total cost.
    const double amount = price * discount;
    cachedExec(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_dzl, ls_dhdj, ls_sl, ls_cksl, ls_zje, ls_je, ls_zhje, "
        "ls_taxdj, ls_tax, ls_taxje, ls_lsj, ls_cbj, ls_cbj2, ls_zcb, a_name, a_window, t_zp) values (:n, :g, :p, :d, "
        ":amount, 1, 1, :amount, :amount, :amount, :p, 0, 0, :r, :c, :c, :c, :a, :win, '')"_s,
        {{u"n"_s, number},
         {u"g"_s, goodsSn},
         {u"p"_s, price},
         {u"d"_s, discount},
         {u"amount"_s, amount},
         {u"r"_s, goods.retail},
         {u"c"_s, cost},
         {u"a"_s, curOperatorName},
         {u"win"_s, saleWindow().mark()}});
  }
  t.commit();
  return number;
}

void saveLinePriceAndQuantity(qint64 lineId, double price, double quantity, bool permanentPrice) {
  // The goods' own price is no working line: it waits for the disk as every other write.
  std::optional<UnsyncedLineWrite> unsynced;
  // The optional lets the object be made in one case only and still live until the function ends,
  // after the transaction is gone.
  if (!permanentPrice) unsynced.emplace();
  qdb::Transaction t(F_DataModule->ADOConn);
  execSql(
      u"update jxc_lsxssp set ls_sl = :q, ls_cksl = :q, ls_dj = :p, ls_taxdj = :p, ls_dhdj = :p, "
      "ls_zje = :amount, ls_je = :amount, ls_zhje = :amount, ls_zcb = ls_cbj * :q where id = :id"_s,
      {{u"q"_s, quantity}, {u"p"_s, price}, {u"amount"_s, quantity * price}, {u"id"_s, lineId}});
  // The goods are found through the line, so the caller needs only the line's id. If the line no
  // longer exists, the subselect gives null and no goods row matches. Both updates commit
  // together.
  if (permanentPrice)
    execSql(u"update jxc_goods set g_sj = :p where g_sn = (select g_sn from jxc_lsxssp where id = :id)"_s,
            {{u"p"_s, price}, {u"id"_s, lineId}});
  t.commit();
}

// Quantity and cost columns are left alone, so the piece still counts as sold out of stock at its
// cost. saleLinesSql appends t_zp to the goods' name, which is how the mark reaches the grid.
void makeGiftLine(qint64 lineId) {
  const UnsyncedLineWrite unsynced;
  cachedExec(
      u"update jxc_lsxssp set t_zp = '(赠品)', ls_dj = 0, ls_taxdj = 0, ls_zje = 0, ls_zhje = 0, ls_je = 0, "
      "ls_dhdj = 0 where id = :id"_s,
      {{u"id"_s, lineId}});
}

// Neither cashier nor window is checked here, so the id must come from the sale's own lines.
void deleteLine(qint64 lineId) {
  const UnsyncedLineWrite unsynced;
  cachedExec(u"delete from jxc_lsxssp where id = :id"_s, {{u"id"_s, lineId}});
}

void deleteSaleLines(const QString& saleNo) {
  const UnsyncedLineWrite unsynced;
  execSql(u"delete from jxc_lsxssp where gl_djh = :n and a_name = :a and a_window = :win"_s, saleLines(saleNo));
}

// This is more than a query: with csZjews on, the rounded amounts are written back to the lines
// before they are summed. With csJews at 0, lines of 2.5 and 4.5 become 2 and 4, and the total is
// 6, not 7.
QString roundedSaleTotal(const QString& saleNo) {
  const QVariantMap mine = saleLines(saleNo);
  if (strToBool(csZjews)) {
    QVariantMap params = mine;
    params.insert(u"d"_s, csJews.toInt());
    const UnsyncedLineWrite unsynced;
    cachedExec(
        u"update jxc_lsxssp set ls_zje = round_even(ls_zje, :d), ls_je = round_even(ls_je, :d), "
        "ls_zcb = round_even(ls_zcb, :d) where gl_djh = :n and a_name = :a and a_window = :win"_s,
        params);
  }
  const QString total = cachedValue(
      u"select round_even(sum(ls_zje), 2) from jxc_lsxssp where gl_djh = :n and a_name = :a and a_window = :win"_s,
      mine);
  // A sum over no rows is null in SQL and arrives as empty text.
  return total.isEmpty() ? u"0"_s : total;
}

// No rounding happens here, but amounts that roundedSaleTotal has already written back are summed
// as they now stand.
QString plainSaleTotal(const QString& saleNo) {
  const QString total = queryValue(
      u"select sum(ls_zje) from jxc_lsxssp where gl_djh = :n and a_name = :a and a_window = :win and "
      "g_sn <> '00000000'"_s,
      saleLines(saleNo));
  return total.isEmpty() ? u"0"_s : total;
}

bool hasSaleLines(const QString& saleNo) {
  return !cachedValue(u"select 1 from jxc_lsxssp where gl_djh = :n and a_name = :a and a_window = :win limit 1"_s,
                      saleLines(saleNo))
              .isEmpty();
}

// The left join keeps a line whose goods have no stock row in the warehouse; kc_sl is then null.
// The inner join drops a line whose goods are not in jxc_goods. The ifnull is needed because
// joining null to the name would make the whole name null.
QString saleLinesSql() {
  return u"select a.id, a.g_sn, b.g_name || ifnull(a.t_zp, '') as g_name, b.dw_name, b.gg_name, b.color_name, "
         "a.ls_dj, a.ls_dzl, a.ls_dhdj, a.ls_sl, a.ls_zje, c.kc_sl, b.g_jj "
         "from jxc_lsxssp a join jxc_goods b on b.g_sn = a.g_sn "
         "left join jxc_kcsp c on c.g_sn = a.g_sn and c.ck_sn = :w "
         "where a.gl_djh = :n and a.a_name = :a and a.a_window = :win order by a.id"_s;
}

}  // namespace till
