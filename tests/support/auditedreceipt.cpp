/*
 * Inserts a purchase receipt and its goods lines in one transaction, then passes its number to
 * postPurchaseReceipt once they are committed.
 */
#include "tests/support/auditedreceipt.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/postpurchase.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

void auditReceiptOf(const QString& no, const QString& warehouseSn, const QStringList& goods, double quantity,
                    double paid) {
  {
    // The inner block ends the transaction object's life before the posting starts, so the posting
    // runs outside this transaction.
    qdb::Transaction t(F_DataModule->ADOConn);
    // With 3 each of two goods the amount due is 3 * 2 = 6, the sum of the line totals at a price
    // of 1.
    execSql(
        u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, j_fpje, j_fpno, j_yf, j_bzf, "
        "j_yffs, j_status, j_jsfs, j_kmmc, j_sn2, j_checker, j_chkrq) values (:no, '200001', :w, '2026-12-16', :due, "
        ":paid, '100001', '', 0, '', 0, 0, '', 1, '1', '现金', '', 'admin', '2026-12-16')"_s,
        {{u"no"_s, no}, {u"w"_s, warehouseSn}, {u"due"_s, quantity * goods.size()}, {u"paid"_s, paid}});
    for (const QString& g : goods)
      execSql(
          u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_rksl, "
          "jh_qxsl, jh_dzl, a_name) values (:no, :g, :sl, 1, :sl, :sl, 0, 1, 0, :sl, 0, 1, 'admin')"_s,
          {{u"no"_s, no}, {u"g"_s, g}, {u"sl"_s, quantity}});
    t.commit();
  }
  postPurchaseReceipt(no);
}
