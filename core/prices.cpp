/*
 * Finds the price a sales line starts with and what a customer last paid for the goods, by reads
 * alone. proposeSalePrice tries one source after another and stops at the first that gives a
 * non-empty text, while csXsdj and csCs013 decide which sources take part. The level helpers turn
 * a customer into a level and the level into a column of jxc_goods. lastPaidPrice stands apart: it
 * looks only at audited sales and returns nothing instead of falling back to a list price.
 */
#include "core/prices.h"

#include "core/amounts.h"
#include "core/posting/postingdb.h"
#include "core/sysparams.h"
#include "platform/db/field.h"

namespace {

constexpr const char* kDefaultLevel = "1000";

// A scan prices its line with these statements: each is prepared once on the connection and
// kept, as preparing costs more than the indexed reads themselves.
QString cachedValue(const QString& sql, const QVariantMap& params) {
  return posting::text(posting::value(sql, params));
}

// The value of the level's price column of the goods; empty when null or no such goods.
QString levelPrice(const QString& level, const QString& goodsSn) {
  // A column name can't be bound as a parameter, so it is put into the text; with six possible
  // columns there are at most six statements to keep prepared.
  return cachedValue(QStringLiteral("select [%1] from jxc_goods where g_sn = :goods").arg(priceColumnOfLevel(level)),
                     {{QStringLiteral("goods"), goodsSn}});
}

}  // namespace

QString customerPriceLevel(const QString& customerSn) {
  if (!strToBool(csCs013)) return QString::fromLatin1(kDefaultLevel);
  const QString level = cachedValue(QStringLiteral("select kt_sn from jxc_khxx where kh_sn = :customer"),
                                    {{QStringLiteral("customer"), customerSn}});
  return level.isEmpty() ? QString::fromLatin1(kDefaultLevel) : level;
}

QString priceColumnOfLevel(const QString& level) {
  static const char* const columns[][2] = {{"1000", "g_sj"},  {"1001", "g_sj1"}, {"1002", "g_sj2"},
                                           {"1003", "g_sj3"}, {"1004", "g_sj4"}, {"1005", "g_sj5"}};
  for (const auto& entry : columns)
    if (level == QLatin1String(entry[0])) return QString::fromLatin1(entry[1]);
  return QStringLiteral("g_sj");
}

QString proposeSalePrice(const QString& customerSn, const QString& goodsSn) {
  const QVariantMap pair{{QStringLiteral("customer"), customerSn}, {QStringLiteral("goods"), goodsSn}};
  QString price = cachedValue(QStringLiteral("select kb_bj from jxc_khbj where g_sn = :goods and kh_sn = :customer "
                                             "order by id desc limit 1"),
                              pair);
  // With "1" the level price is the second choice, reached only when the customer has no audited
  // sale of the goods with a price.
  if (price.isEmpty() && csXsdj == u"1") {
    price = cachedValue(QStringLiteral("select s.ls_dj from jxc_lsxssp s inner join jxc_lsxsd d on s.gl_djh = d.gl_djh "
                                       "where s.g_sn = :goods and d.kh_sn = :customer and d.ls_status = 1 "
                                       "order by s.id desc limit 1"),
                        pair);
    if (price.isEmpty()) price = levelPrice(customerPriceLevel(customerSn), goodsSn);
  }
  if (price.isEmpty() && csXsdj == u"0") {
    const QString level = customerPriceLevel(customerSn);
    // The default level reads g_sj, which the last step reads anyway. Level "1002" reads g_sj2
    // here, and when that is null the preset price still follows.
    if (level != QLatin1String(kDefaultLevel)) price = levelPrice(level, goodsSn);
  }
  if (price.isEmpty())
    price = cachedValue(QStringLiteral("select g_sj from jxc_goods where g_sn = :goods"),
                        {{QStringLiteral("goods"), goodsSn}});
  // An empty text converts to 0, so goods without a price, or unknown goods, still give a number.
  return qdb::Field::numberText(roundMoney(price.toDouble()));
}

std::optional<PaidPrice> lastPaidPrice(const QString& customerSn, const QString& goodsSn) {
  const posting::Row line = posting::firstRow(
      QStringLiteral("select s.ls_dj, s.ls_dzl, s.ls_tax, s.ls_taxdj from jxc_lsxssp s inner join jxc_lsxsd d "
                     "on s.gl_djh = d.gl_djh where s.g_sn = :goods and d.kh_sn = :customer and d.ls_status = 1 "
                     "and ifnull(s.t_zp, '') = '' order by s.id desc limit 1"),
      {{QStringLiteral("customer"), customerSn}, {QStringLiteral("goods"), goodsSn}});
  if (line.isEmpty()) return std::nullopt;
  // Gifts given with a sale were not paid for and are left out above. A line without a discount rate was sold at its
  // price.
  const double discount = line[1].isNull() ? 1 : posting::num(line[1]);
  const double price = posting::num(line[0]);
  // Without a tax price of its own, the line's plain price serves for both results.
  const double taxPrice = line[3].isNull() ? price : posting::num(line[3]);
  // The discount rate is a factor applied before rounding: price 100 and tax price 113 at 0.9 give
  // 90 and 101.7.
  return PaidPrice{roundMoney(price * discount), posting::num(line[2]), roundMoney(taxPrice * discount)};
}
