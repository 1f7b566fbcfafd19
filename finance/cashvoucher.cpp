/*
 * Turns one money movement into named text variables and previews them in a report layout. The two
 * row functions each supply a statement whose column aliases previewVoucherOfRow reads into a
 * CashVoucher; voucherVariables then adds the texts to the digit boxes, and previewCashVoucher
 * opens the layout. A voucher filled in by the caller enters at previewCashVoucher and needs no
 * stored row.
 */
#include "finance/cashvoucher.h"

#include "core/amounts.h"
#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/moneywords.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace finance {

namespace {

// The amount as "#.00" writes it: no zero before the point, two decimals.
QString pointTwo(double amount) {
  QString t = QString::number(qnum::roundHalfAway(amount, 2), 'f', 2);
  // 0.5 becomes ".50"; for -0.5 the zero is at index 1, so removing it there keeps the sign:
  // "-.50".
  if (t.startsWith(u"0."_s))
    t.remove(0, 1);
  else if (t.startsWith(u"-0."_s))
    t.remove(1, 1);
  return t;
}

}  // namespace

// For 1234.5 the text is "1234.50": fen gets "0", jiao "5", yuan to qian get 4, 3, 2, 1, and wan
// gets "￥". For -5 the minus sign takes the box shi and "￥" goes to bai. For 0.5 nothing stands
// before the point, so no "￥" is set.
QVariantMap voucherDigitBoxes(double amount) {
  static const QStringList integerBoxes{u"yuan"_s,   u"shi"_s,    u"bai"_s,     u"qian"_s, u"wan"_s,
                                        u"shiwan"_s, u"baiwan"_s, u"qianwan"_s, u"yi"_s,   u"shiyi"_s};
  const QString t = pointTwo(amount);
  QVariantMap boxes;
  boxes.insert(u"fen"_s, t.right(1));
  boxes.insert(u"jiao"_s, t.mid(t.size() - 2, 1));
  const QString integer = t.left(t.size() - 3);
  for (int i = 0; i < integerBoxes.size(); ++i) {
    QString box;
    if (i < integer.size())
      box = integer.at(integer.size() - 1 - i);
    else if (i == integer.size() && !integer.isEmpty())
      box = u"￥"_s;
    // Unused boxes are stored as empty text, so the variable of each box is always defined.
    boxes.insert(integerBoxes.at(i), box);
  }
  return boxes;
}

QVariantMap voucherVariables(const CashVoucher& v) {
  QVariantMap vars = voucherDigitBoxes(v.amount);
  vars.insert(u"bTitle"_s, v.title);
  // The words use the same rounding as the digit boxes, so both show the same amount, but here the
  // zero before the point stays.
  vars.insert(u"sf"_s, moneyToChinese(QString::number(qnum::roundHalfAway(v.amount, 2), 'f', 2)));
  vars.insert(u"aname"_s, v.operatorName);
  vars.insert(u"uname"_s, v.handler);
  vars.insert(u"fymc"_s, v.kindText);
  vars.insert(u"fkfs"_s, v.account);
  vars.insert(u"pnote"_s, v.note);
  vars.insert(u"rq"_s, v.date);
  if (!v.docNo.isEmpty()) vars.insert(u"gldjh"_s, v.docNo);
  return vars;
}

// No query goes to the layout; the variables carry the whole voucher.
void previewCashVoucher(const CashVoucher& voucher, QWidget* parent, const QString& layout) {
  coreui::previewTemplate(layout, nullptr, voucherVariables(voucher), parent);
}

namespace {

// The voucher of the row the statement reads by :id, its columns named as the voucher's
// fields; `income` 1 prints the amount under "收款单", else negated under "付款单".
void previewVoucherOfRow(const QString& sql, qint64 id, const QString& layout, QWidget* parent) {
  qdb::Query row(&F_DataModule->ADOConn);
  openQuery(row, sql, {{u"id"_s, id}});
  if (row.isEmpty()) return;
  const bool income = row.field(u"income"_s).asBool();
  CashVoucher v;
  v.title = ownCompany().shortName + (income ? u"收款单"_s : u"付款单"_s);
  // A payment stored as -30 thus prints as 30, and one stored as 30 prints as -30.
  v.amount = income ? row.field(u"amount"_s).asNumber() : -row.field(u"amount"_s).asNumber();
  v.operatorName = row.field(u"a_name"_s).asText();
  v.handler = row.field(u"u_name"_s).asText();
  v.kindText = row.field(u"kind"_s).asText();
  v.account = row.field(u"account"_s).asText();
  v.note = row.field(u"note"_s).asText();
  v.date = row.field(u"rq"_s).asText();
  v.docNo = row.field(u"gl_djh"_s).asText();
  row.close();
  previewCashVoucher(v, parent, layout);
}

}  // namespace

void previewJournalRow(qint64 rowId, QWidget* parent) {
  previewVoucherOfRow(
      u"select xj_dlx = '现金银行收款' as income, xj_je as amount, a_name, u_name, xj_dlx as kind, "
      "xj_kmmc as account, xj_note as note, xj_rq as rq, gl_djh from jxc_xjyh where id = :id"_s,
      rowId, u"xjyhd.fr3"_s, parent);
}

// The left join keeps a record whose handler is not in jxc_user; its handler name then prints
// empty.
void previewExpenseRecord(qint64 id, QWidget* parent) {
  previewVoucherOfRow(
      u"select y.fy_sc = '收入' as income, y.fy_je as amount, y.a_name, ifnull(u.u_name, '') as u_name, "
      "y.fy_lx as kind, y.fy_kmmc as account, y.fy_note as note, y.fy_rq as rq, y.gl_djh from jxc_yyfy y "
      "left join jxc_user u on u.u_sn = y.u_sn where y.id = :id"_s,
      id, u"fyd.fr3"_s, parent);
}

}  // namespace finance
