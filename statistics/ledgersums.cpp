/*
 * Builds the SQL of grouped and listed ledger statistics, together with the view columns that show
 * their results. LedgerRows gathers conditions and bound values, keeping those on the ledger `a`
 * apart from those that need joined tables. groupedStatement uses that split to sum the ledger
 * before joining where this gives fewer rows to join, while listedStatement reads single rows. A
 * LedgerSums names the sums wanted, and both groupedStatement and sumColumns skip an empty name,
 * so the same value should be given to both.
 */
#include "statistics/ledgersums.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/warehousescope.h"
#include "queries/classpicker.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

const QString kTaxMask = u"0.0000;-0.0000"_s;

// Names are checked part by part, so "a.ck_sn" goes through plainName as "a" and "ck_sn".
void checkPlain(const QString& column) {
  for (const QString& part : column.split(u'.')) plainName(part);
}

}  // namespace

// Splits a key list at its top-level commas and passes each term through the dialect's
// withoutIndex. In "a.g_sn, ifnull(a.ck_sn, 0)" the comma inside the parentheses has depth 1 and
// is kept, so two terms result. Parentheses must balance, or the terms after an open one are not
// split off.
QString unordered(const QString& key) {
  QStringList terms;
  int depth = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= key.size(); ++i) {
    // One step past the end counts as a comma, which flushes the last term without a second copy
    // of the code below.
    const QChar c = i < key.size() ? key[i] : u',';
    if (c == u'(') ++depth;
    if (c == u')') --depth;
    if (c != u',' || depth > 0) continue;
    terms << sqlDialect().withoutIndex(key.mid(start, i - start).trimmed());
    start = i + 1;
  }
  return terms.join(u", "_s);
}

// The kinds are written into the text as quoted names, each through plainName, while the dates are
// bound. These two conditions are always present, so conditions_ is never empty and the "where" of
// source() and ledgerSource() always has something after it.
LedgerRows::LedgerRows(const QStringList& kinds, const QString& from, const QString& to, const QString& prefix)
    : prefix_(prefix) {
  QStringList quoted;
  for (const QString& kind : kinds) quoted << u"'"_s + plainName(kind) + u"'"_s;
  conditions_ << u"a.gl_flag in ("_s + quoted.join(u", "_s) + u")"_s;
  conditions_ << u"a.gl_kdrq >= "_s + bind(from) + u" and a.gl_kdrq <= "_s + bind(to);
}

// Numbers the parameters by how many are already held: with the prefix "p" the first is :p1 and
// the next :p2. Names stay unique because entries are added and never removed; containing() and
// inOwnWarehouses() build their names by the same rule and must keep to it.
QString LedgerRows::bind(const QVariant& value) {
  const QString name = prefix_ + QString::number(params_.size() + 1);
  params_.insert(name, value);
  return u":"_s + name;
}

// classCondition chooses its own parameter names, so each one is replaced by a name from bind() to
// fit this object's numbering. The condition reads the goods table and so belongs with the joined
// ones.
LedgerRows& LedgerRows::inClass(const QString& classSn) {
  if (classSn.isEmpty()) return *this;
  QVariantMap values;
  QString condition = queries::classCondition(u"b.gc_sn"_s, classSn, values);
  for (auto it = values.begin(); it != values.end(); ++it) condition.replace(u":"_s + it.key(), bind(it.value()));
  joinedConditions_ << condition;
  return *this;
}

// A search over ledger columns alone can narrow the rows before they are summed. One column of
// another table, as in a.g_name with b.g_sn, moves the whole condition to the joined ones, since
// its alternatives cannot be split between two places.
LedgerRows& LedgerRows::containing(const QStringList& columns, const QString& text) {
  if (text.isEmpty()) return *this;
  QVariantMap values;
  const QString name = prefix_ + QString::number(params_.size() + 1);
  const bool ledgerOnly = std::all_of(columns.begin(), columns.end(),
                                      [](const QString& c) { return c.startsWith(u"a."_s); });
  (ledgerOnly ? conditions_ : joinedConditions_) << queries::containsAny(columns, name, text, values);
  params_.insert(name, values.value(name));
  return *this;
}

LedgerRows& LedgerRows::equal(const QString& column, const QString& value) {
  if (value.isEmpty()) return *this;
  checkPlain(column);
  (column.startsWith(u"a."_s) ? conditions_ : joinedConditions_) << column + u" = "_s + bind(value);
  return *this;
}

// Adds nothing unless the operator is bound to their own warehouses. The scope reads a.ck_sn, so
// it is applied before the ledger is summed.
LedgerRows& LedgerRows::inOwnWarehouses() {
  if (!boundToOwnWarehouses()) return *this;
  const QString name = prefix_ + QString::number(params_.size() + 1);
  params_.insert(name, curOperatorSn);
  conditions_ << warehouseScopeCondition(u"a.ck_sn"_s, name);
  return *this;
}

// The text is taken as it stands and also ends up in ledgerSource(), which has no joins: it may
// read columns of `a` and no other joined alias. Conditions on other tables go through
// whereJoined().
LedgerRows& LedgerRows::where(const QString& condition) {
  conditions_ << condition;
  return *this;
}

LedgerRows& LedgerRows::whereJoined(const QString& condition) {
  joinedConditions_ << condition;
  return *this;
}

LedgerRows& LedgerRows::join(const QString& join) {
  joins_ << join;
  return *this;
}

// The unsummed form: ledger rows with the goods and all joins, under both sets of conditions. The
// goods are joined first, so later joins may refer to `b`.
QString LedgerRows::source(const QStringList& moreJoins) const {
  QString sql = u"jxc_goodslist a join jxc_goods b on b.g_sn = a.g_sn"_s;
  for (const QString& j : joins_ + moreJoins) sql += u" "_s + j;
  return sql + u" where "_s + (conditions_ + joinedConditions_).join(u" and "_s);
}

QString LedgerRows::ledgerSource() const { return u"jxc_goodslist a where "_s + conditions_.join(u" and "_s); }

// The part that follows the ledger sums: joins and the conditions on them, without the ledger's
// own conditions, which were applied inside. It is empty when there is neither a join nor a joined
// condition, and groupedStatement takes that as the sign that no outer tables are needed.
QString LedgerRows::joinedSource(const QStringList& moreJoins, bool goods) const {
  QStringList joins = joins_ + moreJoins;
  if (goods) joins.prepend(u"join jxc_goods b on b.g_sn = a.g_sn"_s);
  const QString sql = joins.join(u" "_s);
  return joinedConditions_.isEmpty() ? sql : sql + u" where "_s + joinedConditions_.join(u" and "_s);
}

// A percentage with two decimals: a part of 30 on a base of 120 gives 25. A base that is null or
// zero gives 0 instead of a division by zero, and 100.0 keeps integer columns from being divided
// as integers.
QString shareOf(const QString& part, const QString& base) {
  return u"case when ifnull(%2, 0) = 0 then 0 else round(%1 * 100.0 / %2, 2) end"_s.arg(part, base);
}

LedgerSums saleSums() {
  LedgerSums s;
  s.qty = u"sl"_s;
  s.net = u"je"_s;
  s.tax = u"taxje"_s;
  s.cost = u"zcb"_s;
  s.total = u"zje"_s;
  s.profit = u"lr"_s;
  s.margin = u"lrl"_s;
  s.qtyCaption = u"销售数量"_s;
  s.totalCaption = u"总销售额"_s;
  return s;
}

// The two flags decide whether cost and profit are named at all, so a caller can leave them out of
// the statement as well as out of the view.
LedgerSums rankSums(bool cost, bool profit) {
  LedgerSums s;
  s.qty = u"xssl"_s;
  s.net = u"je"_s;
  s.tax = u"taxje"_s;
  if (cost) s.cost = u"zcb"_s;
  s.total = u"xsje"_s;
  if (profit) {
    s.profit = u"xslr"_s;
    s.margin = u"lrl"_s;
  }
  s.qtyCaption = u"销售数量"_s;
  s.totalCaption = u"销售金额"_s;
  s.profitCaption = u"销售毛利"_s;
  return s;
}

// The purchases flag makes sumColumns class the total as a cost and the net and tax amounts as
// purchase tax figures, instead of the sales ones.
LedgerSums purchaseSums() {
  LedgerSums s;
  s.qty = u"sl"_s;
  s.net = u"je"_s;
  s.tax = u"taxje"_s;
  s.total = u"zje"_s;
  s.qtyCaption = u"数量"_s;
  s.totalCaption = u"总金额"_s;
  s.purchases = true;
  return s;
}

namespace {

// The ledger columns that texts over `a` read: those only ever taken as their greatest
// ("max(a.g_name)") and the others, in the order first met.
struct LedgerColumns {
  QStringList keyed, greatest;
};

LedgerColumns ledgerColumnsOf(const QStringList& texts) {
  static const QRegularExpression greatestColumn(u"\\bmax\\(a\\.(\\w+)\\)"_s);
  static const QRegularExpression column(u"(?<![\\w.])a\\.(\\w+)"_s);
  LedgerColumns columns;
  for (QString text : texts) {
    for (const QRegularExpressionMatch& m : greatestColumn.globalMatch(text))
      if (!columns.greatest.contains(m.captured(1))) columns.greatest << m.captured(1);
    // The max(...) texts are cut out before the second search, or the a.g_name inside
    // max(a.g_name) would be counted as a key too. From "a.g_sn" and "max(a.g_name)" this leaves
    // g_sn keyed and g_name greatest.
    text.replace(greatestColumn, QString());
    for (const QRegularExpressionMatch& m : column.globalMatch(text))
      if (!columns.keyed.contains(m.captured(1))) columns.keyed << m.captured(1);
  }
  // A column read both ways is kept as a key: it has one value per key then, and listing it twice
  // would give the inner select two columns of one name.
  for (const QString& c : columns.keyed) columns.greatest.removeAll(c);
  return columns;
}

}  // namespace

// Collects the outer select list first, then works out from every text which ledger columns an
// inner sum must supply, and last picks one of three sources. The outer texts fit all of them,
// because the inner sums are also called `a` and keep the ledger's column names; a total of totals
// and a greatest of greatests give the same result as over the rows.
QString groupedStatement(const LedgerRows& rows, const LedgerGrouping& grouping, const LedgerSums& sums) {
  QStringList select = grouping.shown;
  QStringList summed;
  // Registers a ledger column for the inner sums, once however often it is used, and selects its
  // total if a name is given.
  auto sum = [&select, &summed](const QString& name, const QString& column) {
    if (!summed.contains(column)) summed << column;
    if (!name.isEmpty()) select << u"total(a.%1) as %2"_s.arg(column, plainName(name));
  };
  auto sumIf = [&sum](const QString& name, const QString& column) {
    if (!name.isEmpty()) sum(name, column);
  };
  sumIf(sums.qty, u"gl_sl"_s);
  sumIf(sums.net, u"gl_je"_s);
  sumIf(sums.tax, u"gl_taxje"_s);
  sumIf(sums.cost, u"gl_zcb"_s);
  sumIf(sums.total, u"gl_zje"_s);
  sumIf(sums.profit, u"gl_lr"_s);
  if (!sums.margin.isEmpty()) {
    const QString base = sums.marginOnTotal ? u"gl_zje"_s : u"gl_je"_s;
    // The margin needs the profit and its base in the inner sums even when neither is shown, hence
    // the empty names.
    sum({}, u"gl_lr"_s);
    sum({}, base);
    // The margin is taken from the sums and not averaged over rows: profits of 10 on 100 and 30 on
    // 50 give 40 / 150, or 26.67, where the mean of the two rates would be 35.
    select << shareOf(u"total(a.gl_lr)"_s, u"total(a.%1)"_s.arg(base)) + u" as "_s + plainName(sums.margin);
  }
  select += grouping.trailing;

  // The ledger's sums, keyed by the ledger columns the grouping reads: by goods as well where
  // it reads the goods (a ledger row's goods always stands in the goods table: a goods is
  // deleted with its rows).
  const QStringList outer = grouping.shown + grouping.trailing + grouping.joins + rows.joinedTexts() +
                            QStringList{grouping.key, grouping.order};
  // Finds a reference to the goods alias; the lookbehind keeps an alias that merely ends in b from
  // matching.
  static const QRegularExpression goodsColumn(u"(?<![\\w.])b\\.\\w"_s);
  const bool readsGoods = std::any_of(outer.begin(), outer.end(),
                                      [](const QString& t) { return t.contains(goodsColumn); });
  LedgerColumns columns = ledgerColumnsOf(outer);
  // The goods join compares a.g_sn, so the inner sums must be keyed by it even if no outer text
  // mentions it. It then has to leave the greatest columns, or it would be selected twice.
  if (readsGoods && !columns.keyed.contains(u"g_sn"_s)) columns.keyed.prepend(u"g_sn"_s);
  columns.greatest.removeAll(u"g_sn"_s);
  QStringList key, perKey;
  for (const QString& c : columns.keyed) key << u"a."_s + plainName(c);
  perKey = key;
  // Each aggregate is given its column's own name again, so that outer texts such as max(a.g_name)
  // or total(a.gl_sl) resolve against the inner result.
  for (const QString& c : columns.greatest) perKey << u"max(a.%1) as %1"_s.arg(plainName(c));
  for (const QString& c : summed) perKey << u"total(a.%1) as %1"_s.arg(c);
  // Without key columns there is no "group by", and the inner select gives a single row of totals.
  const QString ledgerSums = u"(select "_s + perKey.join(u", "_s) + u" from "_s + rows.ledgerSource() +
                             (key.isEmpty() ? QString() : u" group by "_s + unordered(key.join(u", "_s))) + u") a "_s;

  // A grouping of the ledger's columns alone sums the ledger's rows at once; one keyed by the
  // goods and more (a partner, a date) has about one row per key, so its rows are joined and
  // summed at once too.
  const QString joined = rows.joinedSource(grouping.joins, readsGoods);
  // Grouping by a column of `b` alone leaves g_sn as the one key, so the ledger is summed per
  // goods and then joined. Grouping by a.g_sn with nothing from `b` and no join reads the ledger
  // directly. Adding a.ghs_name to a grouping that reads `b` makes two keys, and the plain joined
  // rows are used.
  QString source = ledgerSums + joined;
  if (joined.isEmpty())
    source = rows.ledgerSource();
  else if (readsGoods && columns.keyed.size() > 1)
    source = rows.source(grouping.joins);
  // Groups alike in the order given stand by their key, so every engine lists them alike.
  return u"select "_s + select.join(u", "_s) + u" from "_s + source + u" group by "_s + unordered(grouping.key) +
         u" order by "_s + (grouping.order.isEmpty() ? QString() : grouping.order + u", "_s) + unordered(grouping.key);
}

// Lists ledger rows, with "lrl" worked out per row as profit on the net amount, since it is not
// read as a ledger column. An order given by the caller is used as it stands; otherwise the newest
// come first, with the id settling rows of the same date.
QString listedStatement(const LedgerRows& rows, const QStringList& columns, const QString& order) {
  QStringList select;
  for (const QString& c : columns)
    select << (c == u"lrl"_s ? shareOf(u"a.gl_lr"_s, u"a.gl_je"_s) + u" as lrl"_s : u"a."_s + plainName(c));
  // In the two-step form the outer select has no "order by" of its own. The order rests on the
  // dialect's fence and join order keeping the inner sort, so neither may be dropped.
  const qdb::Dialect& sql = sqlDialect();
  if (!order.isEmpty() || !sql.sortsKeysApart())
    return u"select "_s + select.join(u", "_s) + u" from "_s + rows.source() + u" order by "_s +
           (order.isEmpty() ? u"a.gl_kdrq desc, a.id desc"_s : order);
  // Newest first: the rows' ids sorted from the date index, then each row read by its id in
  // that order.
  return u"select "_s + select.join(u", "_s) + u" from (select a.id from "_s + rows.source() +
         u" order by a.gl_kdrq desc, a.id desc"_s + sql.subqueryFence() + u") k "_s + sql.joinInOrder() +
         u" jxc_goodslist a on a.id = k.id"_s;
}

// Adds the columns in the order in which groupedStatement selects the sums. The net amount shares
// the tax's figure class, not the total's.
QList<queries::ViewColumn> sumColumns(const LedgerSums& s) {
  using queries::ColumnFormat;
  using queries::Figure;
  const Figure amount = s.purchases ? Figure::Cost : Figure::SalePrice;
  const Figure tax = s.purchases ? Figure::PurchaseTax : Figure::SaleTax;
  QList<queries::ViewColumn> columns;
  auto add = [&columns](const QString& name, const QString& caption, ColumnFormat format, Figure figure) {
    if (!name.isEmpty()) columns << queries::numberColumn(name, caption, format, true, figure);
  };
  add(s.qty, s.qtyCaption, ColumnFormat::Quantity, Figure::Plain);
  add(s.net, s.netCaption, ColumnFormat::Money, tax);
  add(s.tax, u"税额"_s, ColumnFormat::Money, tax);
  add(s.cost, s.costCaption, ColumnFormat::Money, Figure::Cost);
  add(s.total, s.totalCaption, ColumnFormat::Money, amount);
  add(s.profit, s.profitCaption, ColumnFormat::Money, Figure::Profit);
  if (!s.margin.isEmpty())
    columns << queries::maskedColumn(s.margin, u"毛利率(%)"_s, kShareMask, false, Figure::Profit, 2);
  return columns;
}

// Maps ledger column names to view columns with usual captions, some of which differ between
// purchases and sales. A non-empty entry in captions replaces the usual one, except for "lrl",
// whose caption is fixed. An unknown name becomes a text column with the name as its caption.
QList<queries::ViewColumn> lineColumns(const QStringList& names, bool purchases,
                                       const QMap<QString, QString>& captions) {
  using queries::ColumnFormat;
  using queries::Figure;
  const Figure amount = purchases ? Figure::Cost : Figure::SalePrice;
  const Figure tax = purchases ? Figure::PurchaseTax : Figure::SaleTax;
  QList<queries::ViewColumn> columns;
  for (const QString& name : names) {
    const QString caption = captions.value(name);
    // Unit prices pass false for summed, since adding the prices of separate lines means nothing;
    // amounts pass true.
    auto money = [&](const QString& usual, bool summed, Figure figure) {
      columns << queries::numberColumn(name, caption.isEmpty() ? usual : caption, ColumnFormat::Money, summed, figure);
    };
    auto text = [&](const QString& usual, bool fits = false) {
      columns << queries::textColumn(name, caption.isEmpty() ? usual : caption, fits);
    };
    if (name == u"gl_djh"_s)
      text(u"单据号"_s, true);
    else if (name == u"gl_kdrq"_s)
      text(purchases ? u"日期"_s : u"销售日期"_s, true);
    else if (name == u"ghs_name"_s)
      text(purchases ? u"供货商"_s : u"客户名称"_s);
    else if (name == u"g_sn"_s)
      text(u"商品编号"_s, true);
    else if (name == u"g_name"_s)
      text(u"商品名称"_s);
    else if (name == u"dw_name"_s)
      text(u"单位"_s, true);
    else if (name == u"gg_name"_s)
      text(u"规格型号"_s);
    else if (name == u"color_name"_s)
      text(u"颜色"_s, true);
    else if (name == u"ck_name"_s)
      text(u"仓库名称"_s, true);
    else if (name == u"u_name"_s)
      text(u"经办人"_s, true);
    else if (name == u"gl_cbj"_s)
      money(u"成本价"_s, false, Figure::Cost);
    else if (name == u"gl_dj"_s)
      money(purchases ? u"单价"_s : u"销售单价"_s, false, amount);
    else if (name == u"gl_sl"_s)
      columns << queries::numberColumn(name, caption.isEmpty() ? (purchases ? u"数量"_s : u"销售数量"_s) : caption,
                                       ColumnFormat::Quantity, true);
    else if (name == u"gl_zcb"_s)
      money(u"总成本"_s, true, Figure::Cost);
    else if (name == u"gl_je"_s)
      money(u"金额"_s, true, tax);
    else if (name == u"gl_tax"_s)
      columns << queries::maskedColumn(name, caption.isEmpty() ? u"税率"_s : caption, kTaxMask, false, tax, 4);
    else if (name == u"gl_taxdj"_s)
      money(u"含税单价"_s, false, tax);
    else if (name == u"gl_taxje"_s)
      money(u"税额"_s, true, tax);
    else if (name == u"gl_zje"_s)
      money(u"总金额"_s, true, amount);
    else if (name == u"gl_lr"_s)
      money(u"毛利"_s, true, Figure::Profit);
    else if (name == u"gl_dzl"_s)
      columns << queries::maskedColumn(name, caption.isEmpty() ? u"折扣"_s : caption, kShareMask, false, Figure::Plain,
                                       2);
    else if (name == u"lrl"_s)
      columns << queries::maskedColumn(name, u"毛利率(%)"_s, kShareMask, false, Figure::Profit, 2);
    else
      text(name);
  }
  return columns;
}

// Keeps the columns' order, so the result can serve as the column list of listedStatement, which
// also understands "lrl".
QStringList columnNames(const QList<queries::ViewColumn>& columns) {
  QStringList names;
  for (const queries::ViewColumn& c : columns) names << c.name;
  return names;
}

}  // namespace statistics
