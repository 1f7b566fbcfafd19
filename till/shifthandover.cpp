/*
 * Adds up a cashier's period, stores the result as one row and prints it. shiftTotals collects the
 * sums as text from three tables, and toHandIn turns them into the amount due. recordHandOver runs
 * shiftTotals again inside its transaction and writes only if both counts agree; keeping the sums
 * as text makes that an exact comparison. The id it returns leads printHandOverSlip back to the
 * stored row, so the slip shows what was recorded and not what is in memory.
 */
#include "till/shifthandover.h"

#include <QFileInfo>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numberformat.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/prompt.h"
#include "till/posreceipt.h"
#include "till/tillstatements.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

// SQL's sum over no matching rows is null, which reads as empty text; turning it into kNoSum keeps
// two empty counts equal and readable as numbers.
QString sumText(const QVariant& v) {
  const QString text = qdb::Field(v).asText();
  return text.isEmpty() ? kNoSum : text;
}

double sumValue(const QString& text) { return text.toDouble(); }

// The slip's variables and the hand-over columns they show.
struct SlipField {
  // Plain char16_t literals allow the table to be constexpr; they become QStrings when the slip is
  // filled.
  const char16_t* variable;
  const char16_t* column;
};
// A variable's name need not resemble its column: xsje2 shows jb_xfje, the top-up total. A new
// column of jxc_poshb reaches the slip only through an entry here.
constexpr SlipField kSlipFields[] = {
    {u"aname", u"a_name"},   {u"czk", u"jb_czkje"},       {u"xj", u"jb_xjje"},       {u"thje", u"jb_thje"},
    {u"yhk", u"jb_yhkje"},   {u"rkje", u"jb_rkje"},       {u"djq", u"jb_djqje"},     {u"ckje", u"jb_ckje"},
    {u"wx", u"jb_wxje"},     {u"zfb", u"jb_zfbje"},       {u"xsje", u"jb_xsje"},     {u"mlje", u"jb_mlje"},
    {u"zlje", u"jb_zlje"},   {u"xj2", u"jb_xjje2"},       {u"yhk2", u"jb_yhkje2"},   {u"wx2", u"jb_wxje2"},
    {u"zfb2", u"jb_zfbje2"}, {u"xsje2", u"jb_xfje"},      {u"zlje2", u"jb_zlje2"},   {u"yjje", u"jb_yjje"},
    {u"sjje", u"jb_sjje"},   {u"stime", u"jb_begintime"}, {u"etime", u"jb_endtime"}, {u"note", u"jb_note"},
};

}  // namespace

// The returns are already negative and are therefore added. Sales of 1000 with 200 paid by stored
// value, returns of -50, 100 taken out, 300 put in and top-ups of 500 give 1450. Rounding to 6
// decimals removes binary residue such as that of 0.1 + 0.2.
double ShiftTotals::toHandIn() const {
  // What a member's card paid was handed in with his top-up: the sale brought no money for it.
  return qnum::roundHalfAway(sumValue(sales) - sumValue(storedValue) + sumValue(returns) - sumValue(cashOut) +
                                 sumValue(cashIn) + sumValue(topUps),
                             6);
}

ShiftTotals shiftTotals(const QString& cashier, const QString& from, const QString& to) {
  const QVariantMap period{{u"a"_s, cashier}, {u"s"_s, from}, {u"e"_s, to}};
  // In the first query a case without else gives null, which sum skips, so a document due exactly
  // 0 enters neither the sales nor the returns. The ifnull around pos_note matters: null <> 'gd'
  // is not true in SQL, and documents without a note would drop out.
  ShiftTotals t;
  // The sales and the returns: one pass over the cashier's documents of the period.
  const QVariantList documents = cachedRow(
      u"select sum(case when pos_yfje > 0 then pos_czk end), sum(case when pos_yfje > 0 then pos_xj end), "
      "sum(case when pos_yfje > 0 then pos_yhk end), sum(case when pos_yfje > 0 then pos_djq end), "
      "sum(case when pos_yfje > 0 then pos_mlje end), sum(case when pos_yfje > 0 then pos_zlje end), "
      "sum(case when pos_yfje > 0 then pos_wxje end), sum(case when pos_yfje > 0 then pos_zfbje end), "
      "sum(case when pos_yfje > 0 then pos_yfje end), sum(case when pos_yfje < 0 then pos_yfje end) "
      "from jxc_posxsd where a_name = :a and pos_xsrq >= :s and pos_xsrq <= :e and ifnull(pos_note, '') <> 'gd'"_s,
      period);
  // The pointers follow the order of the selected columns. A sum added to the query needs its
  // pointer at the same place, as the loop runs over the columns returned and would otherwise read
  // past this array.
  QString* const documentSums[] = {&t.storedValue, &t.cash,   &t.bankCard, &t.voucher, &t.roundOff,
                                   &t.change,      &t.wechat, &t.alipay,   &t.sales,   &t.returns};
  for (int i = 0; i < documents.size(); ++i) *documentSums[i] = sumText(documents.at(i));

  const QVariantList movements = cachedRow(
      u"select sum(case when crk_flag = 'c' then crk_je end), sum(case when crk_flag = 'r' then crk_je end) "
      "from jxc_crk where a_name = :a and crk_rq >= :s and crk_rq <= :e"_s,
      period);
  if (movements.size() == 2) {
    t.cashOut = sumText(movements.at(0));
    t.cashIn = sumText(movements.at(1));
  }

  const QVariantList topUps = cachedRow(
      u"select sum(xf_xj), sum(xf_xyk), sum(xf_zlje), sum(xf_wxje), sum(xf_zfbje), sum(xf_je) from jxc_hyxf "
      "where a_name = :a and xf_rq >= :s and xf_rq <= :e"_s,
      period);
  // This order is the query's, with the change third; ShiftTotals declares its members in another
  // order.
  QString* const topUpSums[] = {&t.topUpCash, &t.topUpCard, &t.topUpChange, &t.topUpWechat, &t.topUpAlipay, &t.topUps};
  for (int i = 0; i < topUps.size(); ++i) *topUpSums[i] = sumText(topUps.at(i));
  return t;
}

std::optional<qint64> recordHandOver(const HandOver& h) {
  const ShiftTotals& t = h.totals;
  qdb::Transaction tx(F_DataModule->ADOConn);
  // The recount sits inside the transaction, ahead of the insert. Leaving here commits nothing,
  // and nothing has been written yet.
  if (shiftTotals(h.cashier, h.begin, h.end) != t) return std::nullopt;
  // The amount due is stored as the caller passed it in h.toHandIn; only the totals are verified,
  // so the caller has to set it from those same totals.
  execSql(
      u"insert into jxc_poshb (jb_begintime, jb_endtime, a_name, jb_xjje, jb_czkje, jb_yhkje, jb_djqje, jb_wxje, "
      "jb_zfbje, jb_thje, jb_rkje, jb_ckje, jb_xsje, jb_mlje, jb_zlje, jb_xjje2, jb_yhkje2, jb_wxje2, jb_zfbje2, "
      "jb_zlje2, jb_xfje, jb_yjje, jb_sjje, jb_note) values (:b, :e, :a, :xj, :czk, :yhk, :djq, :wx, :zfb, :th, :rk, "
      ":ck, :xs, :ml, :zl, :xj2, :yhk2, :wx2, :zfb2, :zl2, :xf, :yj, :sj, :note)"_s,
      {{u"b"_s, h.begin},
       {u"e"_s, h.end},
       {u"a"_s, h.cashier},
       {u"xj"_s, sumValue(t.cash)},
       {u"czk"_s, sumValue(t.storedValue)},
       {u"yhk"_s, sumValue(t.bankCard)},
       {u"djq"_s, sumValue(t.voucher)},
       {u"wx"_s, sumValue(t.wechat)},
       {u"zfb"_s, sumValue(t.alipay)},
       {u"th"_s, sumValue(t.returns)},
       {u"rk"_s, sumValue(t.cashIn)},
       {u"ck"_s, sumValue(t.cashOut)},
       {u"xs"_s, sumValue(t.sales)},
       {u"ml"_s, sumValue(t.roundOff)},
       {u"zl"_s, sumValue(t.change)},
       {u"xj2"_s, sumValue(t.topUpCash)},
       {u"yhk2"_s, sumValue(t.topUpCard)},
       {u"wx2"_s, sumValue(t.topUpWechat)},
       {u"zfb2"_s, sumValue(t.topUpAlipay)},
       {u"zl2"_s, sumValue(t.topUpChange)},
       {u"xf"_s, sumValue(t.topUps)},
       {u"yj"_s, h.toHandIn},
       {u"sj"_s, h.handedIn},
       {u"note"_s, h.note.trimmed()}});
  // The id is read straight after the insert, before another insert on this connection could
  // replace it.
  const qint64 id = F_DataModule->ADOConn.lastInsertId();
  writeLog(u"POS交班："_s + h.cashier + u"，"_s + h.begin + u" 至 "_s + h.end + u"，应交款额："_s +
           moneyText(h.toHandIn) + u"，实交款额："_s + moneyText(h.handedIn));
  tx.commit();
  return id;
}

void printHandOverSlip(qreport::Report& report, qint64 handOverId) {
  const ReceiptSettings settings = readReceiptSettings();
  try {
    const QString layout = settings.paperWidth == u"0"_s ? u"jbxp58.fr3"_s : u"jbxp.fr3"_s;
    report.load(qos::reportFile(layout));
    // The caller's report object may be used for several slips; clearing it keeps values of an
    // earlier one out of this one.
    report.clearVariables();
    openSelect(u"select * from jxc_poshb where id = :id"_s, {{u"id"_s, handOverId}});
    qdb::Query& row = F_DataModule->QuerySelect;
    // If the row is not found, each variable is still set, to empty text.
    for (const SlipField& f : kSlipFields) {
      const QString column = QString::fromUtf16(f.column);
      report.setVariable(QString::fromUtf16(f.variable), row.eof() ? QString() : row.field(column).asText());
    }
    // QuerySelect belongs to the data module and is shared, so it is closed before the preview or
    // the printing begins.
    row.close();
    if (settings.preview) {
      report.preview();
      return;
    }
    printOnReceiptPrinter(report, 1);
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
}

// The times are compared as text: a bare day sorts before any time on that day, so :d1 includes
// its whole day, while :d2 needs the last second appended. The caller binds :a only when
// `oneOperator` is set.
QString handOversSql(bool oneOperator) {
  return u"select id, a_name, jb_begintime, jb_endtime, jb_xjje, jb_czkje, jb_yhkje, jb_djqje, jb_thje, jb_rkje, "
         "jb_ckje, jb_mlje, jb_wxje, jb_zfbje, jb_zlje, jb_xsje, jb_xjje2, jb_yhkje2, jb_wxje2, jb_zfbje2, jb_zlje2, "
         "jb_xfje, jb_yjje, jb_sjje, jb_note from jxc_poshb where jb_begintime >= :d1 and "
         "jb_begintime <= :d2 || ' 23:59:59' "_s +
         (oneOperator ? u"and a_name = :a "_s : QString()) + u"order by id"_s;
}

}  // namespace till
