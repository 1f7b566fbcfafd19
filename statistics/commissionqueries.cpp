#include "statistics/commissionqueries.h"

#include <QMap>
#include <QStringList>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/postingsteps.h"
#include "platform/db/transaction.h"
#include "statistics/ledgersums.h"
#include "statistics/tillterms.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

bool runs(const CommissionTerms& t, CommissionKind kind) { return t.kind == CommissionKind::All || t.kind == kind; }

const QString kByAmount = u"业务员按销售额提成"_s;
const QString kByProfit = u"业务员按利润提成"_s;

// The salesmen of each rule, with a rate above 0; a staff member whose rule or a goods whose
// class was never set is under the first (0).
const QString kAmountRule = u"ifnull(u.u_tcfs, 0) = 0 and u.u_tc > 0"_s;
const QString kProfitRule = u"u.u_tcfs = 1 and u.u_tc > 0"_s;
const QString kOwnClass = u"ifnull(b.g_tclb, 0) <> 0"_s;
// The same of a document line `s`, its goods looked up among those with a class.
const QString kOwnClassLine = u"s.g_sn in (select g_sn from jxc_goods where ifnull(g_tclb, 0) <> 0)"_s;

// A line of the price-difference goods or a gift (its name marked "(赠品)" by the posting):
// under the profit rule its whole profit counts, whatever it is per unit.
QString giftOrDifference() {
  return u"(a.g_sn = '%1' or a.g_name like '%(赠品)')"_s.arg(posting::kPriceDifferenceGoods);
}
// The lines the profit rule pays on: sales and returns whose profit per unit exceeds the
// salesman's minimum, and the price-difference and gift lines of sales (those once only).
QString earnsByProfit() {
  return u"((a.gl_flag = 'xs' and not %1 or a.gl_flag = 'xt') and a.gl_dj - a.gl_cbj > ifnull(u.u_zdlr, 0))"_s.arg(
      giftOrDifference());
}
QString giftOrDifferenceSale() { return u"(a.gl_flag = 'xs' and %1)"_s.arg(giftOrDifference()); }
QString profitPaidOn() {
  return u"case when %1 then a.gl_lr else (a.gl_dj - a.gl_cbj - ifnull(u.u_zdlr, 0)) * a.gl_sl end"_s.arg(
      giftOrDifferenceSale());
}

// What a goods' own class pays on one line: per piece, a share of the amount, of the profit.
const QString kGoodsCommission =
    u"case b.g_tclb when 1 then a.gl_sl * ifnull(b.g_tc, 0) when 2 then a.gl_zje * ifnull(b.g_tc, 0) * 0.01 "
    "else a.gl_lr * ifnull(b.g_tc, 0) * 0.01 end"_s;
const QString kGoodsLabel =
    u"case ifnull(b.g_tclb, 0) when 1 then '商品按件提成' when 2 then '商品按金额提成' else '商品按利润提成' end"_s;
const QString kGoodsCode = u"case ifnull(b.g_tclb, 0) when 1 then '3001' when 2 then '4001' else '5001' end"_s;

// The goods classes the terms ask for.
QString ownClasses(const CommissionTerms& t) {
  QStringList classes;
  if (runs(t, CommissionKind::GoodsPerPiece)) classes << u"1"_s;
  if (runs(t, CommissionKind::GoodsByAmount)) classes << u"2"_s;
  if (runs(t, CommissionKind::GoodsByProfit)) classes << u"3"_s;
  return u"b.g_tclb in ("_s + classes.join(u", "_s) + u")"_s;
}

QString staffOnly(const QString& column, const CommissionTerms& t, QVariantMap& params) {
  if (t.staffSn.isEmpty()) return {};
  params.insert(u"staff"_s, t.staffSn);
  return u" and "_s + column + u" = :staff"_s;
}

// Where the customer receivable rows of the amount rule come from: those of the audited sales
// or customer returns (bound to the header's warehouse), or those of the kinds given
// (registrations "YS", receipts "SK"), each joined to its salesman `u`.
struct ReceivableSource {
  const char* header = nullptr;
  const char* status = nullptr;
  const char* kinds = nullptr;
};
const ReceivableSource kSaleReceivables{"jxc_lsxsd", "ls_status"};
const ReceivableSource kReturnReceivables{"jxc_xsthd", "th_status"};
const ReceivableSource kRegistrationsAndReceipts{nullptr, nullptr, "('YS', 'SK')"};
const ReceivableSource kReceipts{nullptr, nullptr, "('SK')"};

QString receivables(const ReceivableSource& s, const CommissionTerms& t, QVariantMap& params,
                    const QString& moreJoins = {}) {
  // The period's rows first, each looked up in the staff and its header by their keys: left
  // to itself, the file's engine would index the whole receivables and headers for each run.
  const QString inOrder = sqlDialect().joinInOrder();
  QString from = u"jxc_ysyfk k %1 jxc_user u on u.u_sn = k.u_sn"_s.arg(inOrder);
  QString where = u"k.k_type = 'kh' and "_s + periodCondition(u"k.k_rq"_s, {t.from, t.to}, params) + u" and "_s +
                  kAmountRule;
  if (s.header) {
    from += u" %1 %2 h on h.gl_djh = k.gl_djh and h.%3 = 1"_s.arg(inOrder, QLatin1String(s.header),
                                                                  QLatin1String(s.status));
    where += ownWarehousesOnly(u"h.ck_sn"_s, params);
  } else {
    where += u" and k.k_djlx in "_s + QLatin1String(s.kinds);
  }
  return from + moreJoins + u" where "_s + where + staffOnly(u"k.u_sn"_s, t, params);
}

// The goods with a class of their own, as `b`: a ledger line's goods is looked up among them
// (on the file, in an index of them made for the statement) rather than in the whole goods
// table, and a line of goods without a class finds none (its class null, taken as 0).
QString withClassedGoods(const QString& source) {
  static const QString goods = u"join jxc_goods b on b.g_sn = a.g_sn"_s;
  static const QString classed =
      u"left join (select g_sn, g_tclb, g_tc from jxc_goods where ifnull(g_tclb, 0) <> 0) b on b.g_sn = a.g_sn"_s;
  const qsizetype at = source.indexOf(goods);
  Q_ASSERT(at >= 0);
  return at < 0 ? source : QString(source).replace(at, goods.size(), classed);
}

// The sales staff's ledger rows of sales and returns in the period, each joined to the staff
// member of its handler's name (`u`), bound to the operator's warehouses.
LedgerRows staffLines(const CommissionTerms& t, const QString& prefix) {
  LedgerRows rows({u"xs"_s, u"xt"_s}, t.from, t.to, prefix);
  rows.join(u"join jxc_user u on u.u_name = a.u_name"_s).inOwnWarehouses().equal(u"u.u_sn"_s, t.staffSn);
  return rows;
}

void run(const QString& sql, const QVariantMap& params) { execSql(sql, params); }

const QString kInsert =
    u"insert into jxc_jxchz (g_sn, hz_txt1, hz_txt2, hz_flag, hz_kc, hz_kczje, hz_rksl, hz_rkzje, hz_cksl, "
    "hz_ckzje, hz_glkc, hz_glkczje, a_name) "_s;

// Working rows "101": per salesman of the amount rule, what a source owed and paid and the
// commission on what was paid.
void amountRuleWorkingRows(const CommissionTerms& t, const QString& operatorName) {
  for (const ReceivableSource& source : {kSaleReceivables, kReturnReceivables, kRegistrationsAndReceipts}) {
    QVariantMap params{{u"aname"_s, operatorName}, {u"label"_s, kByAmount}};
    run(kInsert +
            u"select u.u_sn, max(u.u_name), :label, '101', total(k.k_yfje), total(k.k_sfje), 0, 0, 0, "
            "total(k.k_sfje) * max(u.u_tc) * 0.01, 0, max(u.u_tc), :aname from "_s +
            receivables(source, t, params) + u" group by u.u_sn"_s,
        params);
  }
  // The lines of goods with a class of their own earn by their class: taken off the amount
  // (sales, not their gifts) and put back for returns.
  struct Lines {
    const char* lines;
    const char* header;
    const char* status;
    const char* date;
    const char* amount;
    const char* sign;
    const char* gifts;
  };
  const Lines sources[] = {
      {"jxc_lsxssp", "jxc_lsxsd", "ls_status", "ls_xsrq", "ls_zje", "-",
       " and ifnull(s.t_zp, '') not in ('赠品', '(赠品)')"},
      {"jxc_xsthsp", "jxc_xsthd", "th_status", "th_xsrq", "th_zje", "", ""},
  };
  for (const Lines& l : sources) {
    QVariantMap params{{u"aname"_s, operatorName}, {u"label"_s, kByAmount}};
    const QString z = u"%1total(s.%2)"_s.arg(QLatin1String(l.sign), QLatin1String(l.amount));
    const QString where = periodCondition(u"h."_s + QLatin1String(l.date), {t.from, t.to}, params) + u" and "_s +
                          kAmountRule + u" and "_s + kOwnClassLine + QString::fromUtf8(l.gifts) +
                          ownWarehousesOnly(u"h.ck_sn"_s, params) + staffOnly(u"h.u_sn"_s, t, params);
    // The period's headers first, then their lines: left to itself, the file's engine would
    // index the whole headers for each run.
    const QString inOrder = sqlDialect().joinInOrder();
    run(kInsert +
            u"select u.u_sn, max(u.u_name), :label, '101', %1, %1, 0, 0, 0, %1 * max(u.u_tc) * 0.01, 0, "
            "max(u.u_tc), :aname from %3 h %5 %2 s on s.gl_djh = h.gl_djh %5 jxc_user u on u.u_sn = h.u_sn "
            "where h.%4 = 1 and "_s.arg(z, QLatin1String(l.lines), QLatin1String(l.header), QLatin1String(l.status),
                                        inOrder) +
            where + u" group by u.u_sn"_s,
        params);
  }
}

// "1001" and "1002" from the working rows: what was paid, and what stayed owed (the deductions
// cancel out of it), each with its commission at the salesman's rate.
void amountRuleRows(const QString& operatorName) {
  const QVariantMap params{{u"aname"_s, operatorName}, {u"label"_s, kByAmount}, {u"owed"_s, kByAmount + u"欠款"_s}};
  const QString from =
      u" from jxc_jxchz w join jxc_user u on u.u_sn = w.g_sn where w.a_name = :aname and w.hz_flag = '101' "
      "group by w.g_sn"_s;
  run(kInsert +
          u"select w.g_sn, max(u.u_name), :label, '1001', total(w.hz_kc), total(w.hz_kczje), 0, 0, 0, "
          "total(w.hz_ckzje), 0, max(w.hz_glkczje), :aname"_s +
          from,
      params);
  run(kInsert +
          u"select w.g_sn, max(u.u_name), :owed, '1002', 0, -total(w.hz_kc - w.hz_kczje), 0, 0, 0, "
          "-total(w.hz_kc - w.hz_kczje) * max(w.hz_glkczje) * 0.01, 0, max(w.hz_glkczje), :aname"_s +
          from,
      params);
}

// The lines the profit rule pays its salesmen on: goods without a class of their own.
QString profitRuleLines() {
  return kProfitRule + u" and ifnull(b.g_tclb, 0) = 0 and ("_s + earnsByProfit() + u" or "_s + giftOrDifferenceSale() +
         u")"_s;
}

// "2001" per salesman of the profit rule (the lines of goods without a class) and "3001",
// "4001", "5001" per staff member and goods class, in one pass over the period's lines: each
// group is a salesman and a goods class, 0 the profit rule's.
void ledgerRuleRows(const CommissionTerms& t, const QString& operatorName) {
  QStringList earning;
  if (runs(t, CommissionKind::SalesmanByProfit)) earning << u"("_s + profitRuleLines() + u")"_s;
  if (t.kind == CommissionKind::All || t.kind >= CommissionKind::GoodsPerPiece) earning << ownClasses(t);
  if (earning.isEmpty()) return;
  LedgerRows rows = staffLines(t, u"p"_s);
  rows.where(u"("_s + earning.join(u" or "_s) + u")"_s);
  const QString aname = rows.bind(operatorName);
  const QString label = rows.bind(kByProfit);
  const QString paidOn = u"total("_s + profitPaidOn() + u")"_s;
  const QString sql =
      kInsert +
      u"select u.u_sn, max(u.u_name), case ifnull(b.g_tclb, 0) when 0 then %1 else %2 end, case ifnull(b.g_tclb, "
      "0) when 0 then '2001' else %3 end, case ifnull(b.g_tclb, 0) when 2 then total(a.gl_zje) else 0 end, "
      "case ifnull(b.g_tclb, 0) when 2 then total(a.gl_zje) else 0 end, "
      "case when ifnull(b.g_tclb, 0) in (0, 3) then total(a.gl_lr) else 0 end, "
      "case ifnull(b.g_tclb, 0) when 0 then %4 when 3 then total(a.gl_lr) else 0 end, case ifnull(b.g_tclb, 0) when 1 "
      "then "
      "total(a.gl_sl) else 0 end, case ifnull(b.g_tclb, 0) when 0 then %4 * max(u.u_tc) * 0.01 else total(%5) end, "
      "case ifnull(b.g_tclb, 0) when 0 then max(ifnull(u.u_zdlr, 0)) else 0 end, case ifnull(b.g_tclb, 0) when 0 "
      "then max(u.u_tc) else 0 end, %6 from "_s.arg(label, kGoodsLabel, kGoodsCode, paidOn, kGoodsCommission, aname) +
      withClassedGoods(rows.source()) + u" group by "_s + unordered(u"u.u_sn, ifnull(b.g_tclb, 0)"_s);
  run(sql, rows.params());
}

// The detail's columns, in the grid's order (the shown ones first); a select leaves out those
// that are empty for its rows.
const QStringList kDetailColumns{u"u_sn"_s,       u"u_name"_s,  u"tcfs"_s,    u"gl_kdrq"_s,  u"gl_djh"_s,   u"gl_sl"_s,
                                 u"gl_zje"_s,     u"gl_lr"_s,   u"u_tc"_s,    u"u_zdlr"_s,   u"tcje"_s,     u"g_sn"_s,
                                 u"g_name"_s,     u"dw_name"_s, u"gg_name"_s, u"ghs_name"_s, u"gl_taxdj"_s, u"dsort"_s,
                                 u"color_name"_s, u"ghs_sn"_s,  u"gl_cbj"_s,  u"gl_zcb"_s,   u"sid"_s};
const QStringList kDetailNumbers{u"gl_sl"_s,  u"gl_taxdj"_s, u"gl_zje"_s, u"gl_lr"_s, u"gl_cbj"_s,
                                 u"gl_zcb"_s, u"u_tc"_s,     u"u_zdlr"_s, u"tcje"_s,  u"sid"_s};

QString detailSelect(const QMap<QString, QString>& values, const QString& from) {
  QStringList cells;
  for (const QString& c : kDetailColumns)
    cells << values.value(c, kDetailNumbers.contains(c) ? u"0"_s : u"''"_s) + u" as "_s + c;
  return u"select "_s + cells.join(u", "_s) + u" from "_s + from;
}

// A ledger line's own columns in the detail; its id is the row's `sid`.
QMap<QString, QString> lineValues() {
  QMap<QString, QString> v{{u"u_sn"_s, u"u.u_sn"_s}, {u"u_name"_s, u"u.u_name"_s}, {u"sid"_s, u"a.id"_s}};
  for (const char* c : {"g_sn", "g_name", "dw_name", "gg_name", "color_name", "gl_djh", "gl_kdrq", "ghs_sn", "ghs_name",
                        "gl_sl", "gl_taxdj", "gl_zje", "gl_cbj", "gl_zcb"})
    v.insert(QLatin1String(c), u"a."_s + QLatin1String(c));
  return v;
}

// The receivable rows of the amount rule that were paid on: the sales' and returns' (their
// customer from the header) and the receipts' (the amount over what they owed).
QStringList paidReceivables(const CommissionTerms& t, QVariantMap& params) {
  QStringList selects;
  QMap<QString, QString> v{{u"u_sn"_s, u"u.u_sn"_s},
                           {u"u_name"_s, u"u.u_name"_s},
                           {u"tcfs"_s, u":label"_s},
                           {u"dsort"_s, u"'1001'"_s},
                           {u"gl_djh"_s, u"k.gl_djh"_s},
                           {u"gl_kdrq"_s, u"k.k_rq"_s},
                           {u"ghs_sn"_s, u"h.kh_sn"_s},
                           {u"ghs_name"_s, u"c.kh_name"_s},
                           {u"gl_zje"_s, u"k.k_sfje"_s},
                           {u"u_tc"_s, u"u.u_tc"_s},
                           {u"u_zdlr"_s, u"ifnull(u.u_zdlr, 0)"_s},
                           {u"tcje"_s, u"k.k_sfje * u.u_tc * 0.01"_s},
                           // Negated: no ledger line's id, which rows of the same kind carry.
                           {u"sid"_s, u"-k.id"_s}};
  for (const ReceivableSource& source : {kSaleReceivables, kReturnReceivables})
    selects << detailSelect(
        v, receivables(source, t, params, u" left join jxc_khxx c on c.kh_sn = h.kh_sn"_s) + u" and k.k_sfje <> 0"_s);
  v.insert(u"ghs_sn"_s, u"k.k_ghskh"_s);
  v.insert(u"gl_zje"_s, u"k.k_sfje - k.k_yfje"_s);
  selects << detailSelect(v, receivables(kReceipts, t, params, u" left join jxc_khxx c on c.kh_sn = k.k_ghskh"_s));
  params.insert(u"label"_s, kByAmount);
  return selects;
}

// One row per salesman of the amount rule for what his receivable rows of the period (those
// the summary reads) left owed, dated the first day; none where nothing stayed owed.
QString owedReceivables(const CommissionTerms& t, QVariantMap& params) {
  QStringList rows;
  for (const ReceivableSource& source : {kSaleReceivables, kReturnReceivables, kRegistrationsAndReceipts})
    rows << u"select k.u_sn as sn, k.k_yfje - k.k_sfje as owed from "_s + receivables(source, t, params);
  const QString owed = u"-total(r.owed)"_s;
  params.insert(u"owedLabel"_s, kByAmount + u"欠款"_s);
  return detailSelect({{u"u_sn"_s, u"r.sn"_s},
                       {u"u_name"_s, u"max(u.u_name)"_s},
                       {u"tcfs"_s, u":owedLabel"_s},
                       {u"dsort"_s, u"'1002'"_s},
                       {u"gl_kdrq"_s, u":d1"_s},
                       {u"gl_zje"_s, owed},
                       {u"u_tc"_s, u"max(u.u_tc)"_s},
                       {u"u_zdlr"_s, u"max(ifnull(u.u_zdlr, 0))"_s},
                       {u"tcje"_s, owed + u" * max(u.u_tc) * 0.01"_s}},
                      u"("_s + rows.join(u" union all "_s) +
                          u") r join jxc_user u on u.u_sn = r.sn group by r.sn "
                          "having abs(total(r.owed)) >= 0.0000005"_s);
}

// A ledger line's rows in the detail: a part of the detail takes the lines its condition
// holds for and shows them with its own values.
struct LinePart {
  QString condition;
  QMap<QString, QString> values;
};

// The lines of goods with a class of their own, taken off the amount rule's salesman.
LinePart deductedLines(LedgerRows& rows) {
  QMap<QString, QString> v;
  v.insert(u"tcfs"_s, rows.bind(kByAmount + u"-扣除商品提成"_s));
  v.insert(u"dsort"_s, u"'1001'"_s);
  v.insert(u"gl_sl"_s, u"0"_s);
  v.insert(u"gl_zje"_s, u"-a.gl_zje"_s);
  v.insert(u"u_tc"_s, u"u.u_tc"_s);
  v.insert(u"u_zdlr"_s, u"ifnull(u.u_zdlr, 0)"_s);
  v.insert(u"tcje"_s, u"-a.gl_zje * u.u_tc * 0.01"_s);
  return {kAmountRule + u" and "_s + kOwnClass + u" and a.gl_zje <> 0"_s, v};
}

LinePart profitLines(LedgerRows& rows) {
  QMap<QString, QString> v;
  v.insert(u"tcfs"_s, rows.bind(kByProfit));
  v.insert(u"dsort"_s, u"'2001'"_s);
  v.insert(u"gl_lr"_s, profitPaidOn());
  v.insert(u"u_tc"_s, u"u.u_tc"_s);
  v.insert(u"u_zdlr"_s, u"ifnull(u.u_zdlr, 0)"_s);
  v.insert(u"tcje"_s, u"("_s + profitPaidOn() + u") * u.u_tc * 0.01"_s);
  return {profitRuleLines(), v};
}

LinePart goodsClassLines(const CommissionTerms& t) {
  QMap<QString, QString> v;
  v.insert(u"tcfs"_s, kGoodsLabel);
  v.insert(u"dsort"_s, kGoodsCode);
  v.insert(u"gl_lr"_s, u"case b.g_tclb when 3 then a.gl_lr else 0 end"_s);
  v.insert(u"u_tc"_s, u"ifnull(b.g_tc, 0)"_s);
  v.insert(u"tcje"_s, kGoodsCommission);
  return {ownClasses(t), v};
}

// The parts' rows in one pass over the period's lines: each line is taken once per part
// (the parts numbered k.part), and stands in the detail for each part whose condition holds.
QString earningLines(const CommissionTerms& t, QVariantMap& params) {
  LedgerRows rows = staffLines(t, u"l"_s);
  QList<LinePart> parts;
  if (runs(t, CommissionKind::SalesmanByAmount)) parts << deductedLines(rows);
  if (runs(t, CommissionKind::SalesmanByProfit)) parts << profitLines(rows);
  if (t.kind == CommissionKind::All || t.kind >= CommissionKind::GoodsPerPiece) parts << goodsClassLines(t);
  if (parts.isEmpty()) return {};
  QStringList numbers, conditions;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    numbers << u"select %1 as part"_s.arg(i + 1);
    conditions << u"k.part = %1 and %2"_s.arg(i + 1).arg(parts[i].condition);
  }
  // The parts last: every line is read once, and met by each part in turn.
  rows.join(sqlDialect().joinInOrder() + u" ("_s + numbers.join(u" union all "_s) + u") k on 1 = 1"_s);
  rows.where(u"(("_s + conditions.join(u") or ("_s) + u"))"_s);
  QMap<QString, QString> v = lineValues();
  QStringList partColumns;
  for (const LinePart& part : parts)
    for (auto it = part.values.begin(); it != part.values.end(); ++it)
      if (!partColumns.contains(it.key())) partColumns << it.key();
  for (const QString& column : partColumns) {
    QString value = u"case k.part"_s;
    for (qsizetype i = 0; i < parts.size(); ++i)
      value += u" when %1 then "_s.arg(i + 1) +
               parts[i].values.value(column, v.value(column, kDetailNumbers.contains(column) ? u"0"_s : u"''"_s));
    v.insert(column, value + u" end"_s);
  }
  params.insert(rows.params());
  return detailSelect(v, withClassedGoods(rows.source()));
}

}  // namespace

void collectCommissionSummary(const CommissionTerms& t, const QString& operatorName) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  const QVariantMap own{{u"aname"_s, operatorName}};
  run(u"delete from jxc_jxchz where a_name = :aname"_s, own);
  if (runs(t, CommissionKind::SalesmanByAmount)) {
    amountRuleWorkingRows(t, operatorName);
    amountRuleRows(operatorName);
  }
  ledgerRuleRows(t, operatorName);
  run(u"delete from jxc_jxchz where a_name = :aname and (hz_flag = '101' or hz_flag = '1002' and "
      "abs(hz_ckzje) < 0.0000005)"_s,
      own);
  transaction.commit();
}

QString commissionSummaryStatement(const QString& operatorName, QVariantMap& params) {
  params.insert(u"aname"_s, operatorName);
  return u"select g_sn, hz_txt1, hz_txt2, hz_kc, hz_kczje, hz_rksl, hz_rkzje, hz_cksl, hz_glkczje, hz_glkc, "
         "hz_ckzje, hz_flag from jxc_jxchz where a_name = :aname order by g_sn, hz_flag, id"_s;
}

QString commissionDetailStatement(const CommissionTerms& t, QVariantMap& params) {
  QStringList selects;
  if (runs(t, CommissionKind::SalesmanByAmount)) {
    selects << paidReceivables(t, params) << owedReceivables(t, params);
  }
  if (const QString lines = earningLines(t, params); !lines.isEmpty()) selects << lines;
  // A salesman's rows of one kind and day by their own row (the owed row, one a salesman, has 0).
  return u"select * from ("_s + selects.join(u" union all "_s) +
         u") r order by u_sn, dsort, gl_kdrq desc, gl_djh, sid"_s;
}

}  // namespace statistics
