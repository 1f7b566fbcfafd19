#include "finance/cashvoucher.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/moneywords.h"
#include "core/rounding.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace finance {

namespace {

// The amount as "#.00" writes it: no zero before the point, two decimals.
QString pointTwo(double amount) {
  QString t = QString::number(engineRound(amount, 2), 'f', 2);
  if (t.startsWith(u"0."_s))
    t.remove(0, 1);
  else if (t.startsWith(u"-0."_s))
    t.remove(1, 1);
  return t;
}

}  // namespace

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
    boxes.insert(integerBoxes.at(i), box);
  }
  return boxes;
}

QVariantMap voucherVariables(const CashVoucher& v) {
  QVariantMap vars = voucherDigitBoxes(v.amount);
  vars.insert(u"bTitle"_s, v.title);
  vars.insert(u"sf"_s, moneyToChinese(QString::number(engineRound(v.amount, 2), 'f', 2)));
  vars.insert(u"aname"_s, v.operatorName);
  vars.insert(u"uname"_s, v.handler);
  vars.insert(u"fymc"_s, v.kindText);
  vars.insert(u"fkfs"_s, v.account);
  vars.insert(u"pnote"_s, v.note);
  vars.insert(u"rq"_s, v.date);
  if (!v.docNo.isEmpty()) vars.insert(u"gldjh"_s, v.docNo);
  return vars;
}

void previewCashVoucher(const CashVoucher& voucher, QWidget* parent) {
  coreui::previewTemplate(u"xjyhd.fr3"_s, nullptr, voucherVariables(voucher), parent);
}

void previewJournalRow(qint64 rowId, QWidget* parent) {
  qdb::Query row(&F_DataModule->ADOConn);
  openQuery(row,
            u"select xj_dlx, xj_je, a_name, u_name, xj_kmmc, xj_note, xj_rq, gl_djh from jxc_xjyh where id = :id"_s,
            {{u"id"_s, rowId}});
  if (row.isEmpty()) return;
  const bool payIn = row.field(u"xj_dlx"_s).asText() == u"现金银行收款"_s;
  CashVoucher v;
  v.title = companyShortName + (payIn ? u"收款单"_s : u"付款单"_s);
  v.amount = payIn ? row.field(u"xj_je"_s).asNumber() : -row.field(u"xj_je"_s).asNumber();
  v.operatorName = row.field(u"a_name"_s).asText();
  v.handler = row.field(u"u_name"_s).asText();
  v.kindText = row.field(u"xj_dlx"_s).asText();
  v.account = row.field(u"xj_kmmc"_s).asText();
  v.note = row.field(u"xj_note"_s).asText();
  v.date = row.field(u"xj_rq"_s).asText();
  v.docNo = row.field(u"gl_djh"_s).asText();
  row.close();
  previewCashVoucher(v, parent);
}

}  // namespace finance
