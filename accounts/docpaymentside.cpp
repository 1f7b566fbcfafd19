/*
 * Describes the supplier and customer sides of a document payment as data and does the reading and
 * saving for both with the same SQL. The descriptors supply table names, column prefixes, wording
 * and the posting function, and tableOf picks the header table for a document number.
 * readDocumentMoney takes the snapshot shown to the operator; saveDocPayment later gets it back,
 * checks the document again and writes everything in one transaction.
 */
#include "accounts/docpaymentside.h"

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/posting/postingerror.h"
#include "core/posting/receipts.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

// The values are matched to the struct's fields by position. Most are plain strings, so two
// swapped ones would still compile and end up in the wrong label or SQL name. The static is built
// at the first call and the same object is returned from then on.
const DocPaymentSide& supplierPaymentSide() {
  static const DocPaymentSide side{
      u"单据付款"_s,
      u"FK"_s,
      u"ghs"_s,
      u"付款"_s,
      u"供货商"_s,
      u"CT"_s,
      {u"jxc_thd"_s, u"gl_djh"_s, u"th_"_s},
      {u"jxc_jhd"_s, u"j_sn"_s, u"j_"_s},
      u"jxc_ghsxx"_s,
      u"ghs_sn"_s,
      u"ghs_name"_s,
      u"ghs_ye"_s,
      u"供货商信息"_s,
      u"供货商名称："_s,
      u"应付金额："_s,
      u"实付金额："_s,
      u"已付金额："_s,
      u"付款金额："_s,
      u"付款账户："_s,
      u"付款日期："_s,
      u"该单据已付款，直接清除本单据的欠款(不改变该供货商的应付款)"_s,
      u"注：超出本单据应付金额部分，将计入该供货商的应付账款，\r该供货商的应付款将减少。"_s,
      &postSupplierPayment,
      true,
  };
  return side;
}

// Must list its values in the same order as the supplier side, since shared code reads both
// through the same fields.
const DocPaymentSide& customerReceiptSide() {
  static const DocPaymentSide side{
      u"单据收款"_s,
      u"SK"_s,
      u"kh"_s,
      u"收款"_s,
      u"客户"_s,
      u"XT"_s,
      {u"jxc_xsthd"_s, u"gl_djh"_s, u"th_"_s},
      {u"jxc_lsxsd"_s, u"gl_djh"_s, u"ls_"_s},
      u"jxc_khxx"_s,
      u"kh_sn"_s,
      u"kh_name"_s,
      u"kh_ye"_s,
      u"客户信息"_s,
      u"客户名称："_s,
      u"应收金额："_s,
      u"实收金额："_s,
      u"回款金额："_s,
      u"收款金额："_s,
      u"收款账户："_s,
      u"收款日期："_s,
      u"该单据已收款，直接清除本单据的欠款(不改变该客户的应收款)"_s,
      u"注：超出本单据应收金额部分，将计入该客户的应收账款，\r该客户的应收款将减少。"_s,
      &postCustomerReceipt,
      false,
  };
  return side;
}

// The joins are inner ones, so a missing partner or handler yields no row, just as an unknown
// number does. The constant column "found" tells a real row from none, and amounts without a
// numeric text become 0.
DocumentMoney readDocumentMoney(const DocPaymentSide& side, const QString& docNo) {
  const DocHeaderTable& t = side.tableOf(docNo);
  const QString& c = t.columnPrefix;
  // Table and column names come from the descriptors above; the number is a parameter.
  openSelect(
      u"select 1 found, d.%1 psn, p.%2 pname, u.u_name uname, d.%3kmmc km, d.%3yfje due, d.%3sfje paid, "
      u"d.%3hkje later from %4 d join %5 p on p.%1 = d.%1 join jxc_user u on u.u_sn = d.u_sn "
      u"where d.%6 = :no limit 1"_s.arg(side.partnerKey, side.partnerName, c, t.table, side.partnerTable, t.key),
      {{u"no"_s, docNo}});
  DocumentMoney doc;
  doc.partnerSn = selectedText(u"psn"_s);
  doc.found = selectedText(u"found"_s) == u"1"_s;
  doc.partnerName = selectedText(u"pname"_s);
  doc.handlerName = selectedText(u"uname"_s);
  doc.account = selectedText(u"km"_s);
  doc.due = selectedText(u"due"_s).toDouble();
  doc.paid = selectedText(u"paid"_s).toDouble();
  doc.paidLater = selectedText(u"later"_s).toDouble();
  // Closed only after every field has been copied, as this query object is shared through the data
  // module.
  F_DataModule->QuerySelect.close();
  return doc;
}

namespace {

// The document is still audited and still the partner's: another workstation may have
// un-audited or deleted it since the dialog read it.
bool stillAudited(const DocPaymentSide& side, const QString& docNo, const QString& partnerSn) {
  // Selects a constant, so any non-empty result means the row exists with status 1 and the same
  // partner as when it was read.
  const DocHeaderTable& t = side.tableOf(docNo);
  return !queryValue(u"select 1 from %1 where %2 = :no and %3status = 1 and %4 = :partner limit 1"_s.arg(
                         t.table, t.key, t.columnPrefix, side.partnerKey),
                     {{u"no"_s, docNo}, {u"partner"_s, partnerSn}})
              .isEmpty();
}

}  // namespace

QString plainAmount(double amount) {
  // Rounds to moneyDecimals, held within 0 to 6, then drops trailing zeros: with two decimals
  // 12.50 gives "12.5" and 100 gives "100". The test for a point keeps a whole number such as
  // "100" from shrinking to "1" when there are no decimals. A tiny negative like -0.001 ends as
  // "-0" and is turned into "0".
  QString text = QString::number(amount, 'f', qBound(0, moneyDecimals, 6));
  if (text.contains(u'.')) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
  }
  if (text == u"-0"_s) text = u"0"_s;
  return text;
}

// Returns the number of the new register entry, or an empty string when only the document is
// cleared. Throws PostingRefused if the document is no longer audited.
QString saveDocPayment(const DocPaymentSide& side, const DocPaymentEntry& entry, const DocumentMoney& doc) {
  const QString amount = plainAmount(entry.amount);
  // Opened before the check so that the check, the register entry, its posting and the document
  // update belong together; an exception on the way leaves before commit().
  qdb::Transaction tx(F_DataModule->ADOConn);
  if (!stillAudited(side, entry.docNo, doc.partnerSn))
    throw PostingRefused(u"单据【"_s + entry.docNo + u"】已取消审核或已删除，不能"_s + side.verb + u"！"_s);
  QString regNo;
  if (!entry.clearOnly) {
    // Numbered for the entered date, which may differ from today.
    regNo = nextDocNoForDate(u"jxc_ysyfk"_s, u"gl_djh"_s, side.prefix, entry.date);
    execSql(
        u"insert into jxc_ysyfk_dj (gl_djh, k_ghskh, a_name, u_sn, k_fkfs, k_yfje, k_yhje, k_qcje, k_ljje, "
        u"k_sfje, k_type, k_djlx, k_djtxt, k_note, k_flag, k_rq, gl_djh2, k_check, k_checker, k_chkrq) values "
        u"(:no, :partner, :operator, :handler, :account, 0, 0, 0, 0, :amount, :kind, :prefix, :text, :note, -1, "
        u":date, :doc, 0, '', '')"_s,
        {{u"no"_s, regNo},
         {u"partner"_s, doc.partnerSn},
         {u"operator"_s, curOperatorName},
         {u"handler"_s, entry.handlerSn},
         {u"account"_s, entry.account},
         {u"amount"_s, entry.amount},
         {u"kind"_s, side.partnerKind},
         {u"prefix"_s, side.prefix},
         {u"text"_s, side.caption},
         {u"note"_s, u"单据【"_s + entry.docNo + u"】"_s + side.verb + u" "_s + entry.note},
         {u"date"_s, entry.date},
         {u"doc"_s, entry.docNo}});
    writeLog(u"增加"_s + side.verb + u"，"_s + side.partnerWord + u"："_s + doc.partnerName + u"，金额："_s + amount);
    // The row must already be inserted, since posting receives only its number. With the setting
    // off the entry stays unchecked, as inserted with k_check 0.
    if (strToBool(csShdj)) side.post(regNo);
  }
  // Clearing creates no register entry, so its note has no number to quote and gives just the
  // amount and date.
  const QString docNote = entry.clearOnly
                              ? u"单据清款:"_s + amount + u"，清款日期："_s + entry.date + u" "_s + entry.note
                              : u" "_s + side.verb + u":"_s + regNo + u"金额:"_s + amount + u"，"_s + side.verb +
                                    u"日期："_s + entry.date + u" "_s + entry.note;
  const DocHeaderTable& t = side.tableOf(entry.docNo);
  QVariantMap paidLater{{u"amount"_s, entry.amount}, {u"note"_s, docNote}, {u"no"_s, entry.docNo}};
  bindMoneyDecimals(paidLater);
  // Adds to the stored value instead of the one the dialog read, so a sum recorded meanwhile is
  // kept: null plus 50 gives 50, and 30 plus 20.5 gives 50.5. This runs for clearing too.
  execSql(u"update %1 set %2hkje = round(ifnull(%2hkje, 0) + :amount, :md), %2note = :note where %3 = :no"_s.arg(
              t.table, t.columnPrefix, t.key),
          paidLater);
  tx.commit();
  return regNo;
}
