/*
 * Audited receipts and payments share one routine here; the two public functions only supply the
 * partner table, the wording and the sign of the cash row. It checks the document before the first
 * write, copies it into the partner ledger with a running balance, marks it audited, then adds the
 * cash journal row. Each insert is followed by a rebalance from the document's date, since a
 * back-dated row shifts the balances after it. Nothing lasts until the final commit.
 */
#include "core/posting/receipts.h"

#include "core/globals.h"
#include "core/log.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "platform/db/transaction.h"

using namespace posting;

namespace {

struct ReceiptKind {
  QString kind;         // "kh" / "ghs"
  QString partnerJoin;  // the partner's table joined as p, with its name as pname
  QString cashText;
  // Applies to the cash journal alone: a payment of 200 is entered there as -200, while the
  // partner ledger subtracts the paid amount for both kinds.
  double cashSign;
  QString partnerWord;
  QString logText;
};

void postReceiptOrPayment(const QString& docNo, const ReceiptKind& k) {
  qdb::Transaction tx(db());
  const Row r = firstRow(
      QStringLiteral("select d.k_ghskh, d.k_rq, d.k_sfje, d.k_fkfs, d.k_note, d.a_name, d.k_yfje, u.u_name, p.pname, "
                     "u.u_sn is null, p.psn is null from jxc_ysyfk_dj d left join jxc_user u on u.u_sn=d.u_sn "
                     "left join %1 on p.psn=d.k_ghskh where d.gl_djh=:n order by d.id limit 1")
          .arg(k.partnerJoin),
      {{QStringLiteral("n"), docNo}});
  if (r.isEmpty()) throw PostingRefused(QStringLiteral("单据") + docNo + QStringLiteral("不存在，不能审核！"));
  // The left joins keep the document's row even when the handler or partner is gone, so these null
  // flags can tell which one is missing; an empty row means the document itself is.
  if (r[9].toInt() != 0)
    throw PostingRefused(QStringLiteral("单据") + docNo + QStringLiteral("的经手人不存在，不能审核！"));
  if (r[10].toInt() != 0)
    throw PostingRefused(QStringLiteral("单据") + docNo + QStringLiteral("的") + k.partnerWord +
                         QStringLiteral("不存在，不能审核！"));
  const QString partner = text(r[0]), date = text(r[1]), account = text(r[3]);
  const double paid = num(r[2]);

  // Money paid lowers the balance on either side: 500 outstanding and 200 paid store 300 in the
  // new row's k_ljje.
  const double balance = balanceAsOf(partner, k.kind, QStringLiteral("0"), date).toDouble() - paid;
  run(QStringLiteral("insert into jxc_ysyfk (k_ghskh, a_name, u_sn, k_fkfs, k_sfje, k_yhje, k_qcje, k_yfje, k_type, "
                     "k_djlx, k_djtxt, k_note, k_flag, gl_djh2, k_ljje, k_rq, gl_djh) select k_ghskh, a_name, u_sn, "
                     "k_fkfs, k_sfje, k_yhje, k_qcje, k_yfje, k_type, k_djlx, k_djtxt, k_note, k_flag, gl_djh2, :b, "
                     "k_rq, gl_djh from jxc_ysyfk_dj where gl_djh=:n order by id limit 1"),
      {{QStringLiteral("n"), docNo}, {QStringLiteral("b"), balance}});
  // Has to follow the insert, so that the recomputation from this date includes the new row.
  rebalanceAccount(partner, k.kind, date);
  run(QStringLiteral("update jxc_ysyfk_dj set k_check=1, k_checker=:c, k_chkrq=:today where gl_djh=:n"),
      {{QStringLiteral("n"), docNo}, {QStringLiteral("c"), curOperatorName}, {QStringLiteral("today"), todayText()}});

  PostingHeader cash;
  cash.docNo = docNo;
  cash.date = date;
  cash.handlerName = text(r[7]);
  cash.partnerName = text(r[8]);
  cash.partnerSn = partner;
  cash.account = account;
  // The cash row carries the operator who entered the document.
  insertCashRow(cash, k.cashText, k.cashSign * paid, text(r[4]), text(r[5]));
  writeLog(k.logText + cash.partnerName + QStringLiteral("，金额：") + numberText(paid));
  rebalanceCash(account, date);

  beforeCommit(docNo);
  tx.commit();
}

}  // namespace

void postCustomerReceipt(const QString& docNo) {
  postReceiptOrPayment(docNo,
                       {QStringLiteral("kh"), QStringLiteral("(select kh_sn psn, kh_name pname from jxc_khxx) p"),
                        QStringLiteral("收款单"), 1, QStringLiteral("客户"), QStringLiteral("审核收款，客户：")});
}

void postSupplierPayment(const QString& docNo) {
  postReceiptOrPayment(docNo,
                       {QStringLiteral("ghs"), QStringLiteral("(select ghs_sn psn, ghs_name pname from jxc_ghsxx) p"),
                        QStringLiteral("付款单"), -1, QStringLiteral("供货商"), QStringLiteral("审核付款，供货商：")});
}
