/*
 * Auditing and un-auditing of registrations both start by reading the document into a Registration
 * inside the transaction, and its audited flag decides whether there is anything to do. Auditing
 * sends receipts and payments to the routines of receipts.h and books other kinds as an amount
 * owed. Un-auditing deletes the booked rows, recomputes the balances from the registration's date
 * and clears the audit marks. The registration row itself stays, so it can be audited again.
 */
#include "core/posting/registrations.h"

#include "core/globals.h"
#include "core/log.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/posting/receipts.h"
#include "platform/db/transaction.h"

using namespace posting;
using namespace Qt::StringLiterals;

namespace {

struct Registration {
  QString kind;         // k_djlx: "YS", "YF", "SK", "FK"
  QString partnerKind;  // k_type
  QString partnerSn, partnerName;
  QString date, account;
  // An amount owed is booked and logged from owed; paid serves the log line when a receipt or
  // payment is un-audited.
  double owed = 0, paid = 0;
  bool audited = false;
};

// A kind other than "kh" counts as a supplier, the same split the name lookup in readRegistration
// makes.
QString partnerWord(const QString& partnerKind) { return partnerKind == u"kh"_s ? u"客户"_s : u"供货商"_s; }

Registration readRegistration(const QString& docNo) {
  // The name comes from a subquery, so a registration whose partner is gone still yields a row;
  // auditRegistration decides later whether to refuse it.
  const Row r = firstRow(
      u"select d.k_djlx, d.k_type, d.k_ghskh, d.k_rq, d.k_fkfs, d.k_yfje, d.k_sfje, d.k_check, "
      "case d.k_type when 'kh' then (select kh_name from jxc_khxx where kh_sn=d.k_ghskh order by id limit 1) "
      "else (select ghs_name from jxc_ghsxx where ghs_sn=d.k_ghskh order by id limit 1) end "
      "from jxc_ysyfk_dj d where d.gl_djh=:n order by d.id limit 1"_s,
      {{u"n"_s, docNo}});
  if (r.isEmpty()) throw PostingRefused(u"单据"_s + docNo + u"不存在，不能审核！"_s);
  Registration g;
  g.kind = text(r[0]);
  g.partnerKind = text(r[1]);
  g.partnerSn = text(r[2]);
  g.date = text(r[3]);
  g.account = text(r[4]);
  g.owed = num(r[5]);
  g.paid = num(r[6]);
  g.audited = flag(r[7]);
  g.partnerName = text(r[8]);
  return g;
}

bool isReceiptOrPayment(const Registration& g) { return g.kind == u"SK"_s || g.kind == u"FK"_s; }

// The log's words of an amount owed: the customer side's and the supplier side's.
QString owedWord(const Registration& g) { return g.partnerKind == u"kh"_s ? u"应收款"_s : u"应付款"_s; }

void postAmountOwed(const QString& docNo, const Registration& g) {
  // The join finds no row when the document's u_sn matches no user; checking this first refuses
  // the document before a ledger row is written.
  if (value(u"select count(*) from jxc_user u join jxc_ysyfk_dj d on d.u_sn=u.u_sn where d.gl_djh=:n"_s,
            {{u"n"_s, docNo}})
          .toInt() == 0)
    throw PostingRefused(u"单据"_s + docNo + u"的经手人不存在，不能审核！"_s);
  // An amount owed raises the balance where a receipt or payment lowers it: 300 before and 120
  // owed store 420. No cash row is written, as no money has moved.
  const double balance = balanceAsOf(g.partnerSn, g.partnerKind, u"0"_s, g.date).toDouble() + g.owed;
  run(u"insert into jxc_ysyfk (k_ghskh, a_name, u_sn, k_fkfs, k_sfje, k_yhje, k_qcje, k_yfje, k_type, k_djlx, "
      "k_djtxt, k_note, k_flag, gl_djh2, k_ljje, k_rq, gl_djh) select k_ghskh, a_name, u_sn, k_fkfs, k_sfje, "
      "k_yhje, k_qcje, k_yfje, k_type, k_djlx, k_djtxt, k_note, k_flag, gl_djh2, :b, k_rq, gl_djh "
      "from jxc_ysyfk_dj where gl_djh=:n order by id limit 1"_s,
      {{u"n"_s, docNo}, {u"b"_s, balance}});
  rebalanceAccount(g.partnerSn, g.partnerKind, g.date);
  run(u"update jxc_ysyfk_dj set k_check=1, k_checker=:c, k_chkrq=:today where gl_djh=:n"_s,
      {{u"n"_s, docNo}, {u"c"_s, curOperatorName}, {u"today"_s, todayText()}});
  writeLog(u"审核"_s + owedWord(g) + u"，"_s + partnerWord(g.partnerKind) + u"："_s + g.partnerName + u"，金额："_s +
           numberText(g.owed));
}

}  // namespace

bool auditRegistration(const QString& docNo) {
  qdb::Transaction tx(db());
  const Registration g = readRegistration(docNo);
  // Leaves before any write, so a repeated audit cannot book the ledger row twice.
  if (g.audited) return false;
  // An empty name alone doesn't prove the partner missing, since a partner may be stored without
  // one; the count settles it, and runs only in that case.
  if (g.partnerName.isEmpty() && value(g.partnerKind == u"kh"_s ? u"select count(*) from jxc_khxx where kh_sn=:p"_s
                                                                : u"select count(*) from jxc_ghsxx where ghs_sn=:p"_s,
                                       {{u"p"_s, g.partnerSn}})
                                         .toInt() == 0)
    throw PostingRefused(u"单据"_s + docNo + u"的"_s + partnerWord(g.partnerKind) + u"不存在，不能审核！"_s);
  // The called routines open their own transaction as a savepoint within this one, so their commit
  // becomes final only with the commit below.
  if (g.kind == u"SK"_s)
    postCustomerReceipt(docNo);
  else if (g.kind == u"FK"_s)
    postSupplierPayment(docNo);
  else
    postAmountOwed(docNo, g);
  beforeCommit(docNo);
  tx.commit();
  return true;
}

bool unauditRegistration(const QString& docNo) {
  qdb::Transaction tx(db());
  const Registration g = readRegistration(docNo);
  if (!g.audited) return false;
  // The ledger and cash rows must go before the rebalancing, otherwise the recomputed balances
  // would still include them.
  run(u"delete from jxc_ysyfk where gl_djh=:n"_s, {{u"n"_s, docNo}});
  if (isReceiptOrPayment(g)) run(u"delete from jxc_xjyh where gl_djh=:n"_s, {{u"n"_s, docNo}});
  rebalanceAccount(g.partnerSn, g.partnerKind, g.date);
  run(u"update jxc_ysyfk_dj set k_check=0, k_checker='', k_chkrq='' where gl_djh=:n"_s, {{u"n"_s, docNo}});
  if (isReceiptOrPayment(g)) {
    // The account comes from the registration, which is kept, so it is still known after the cash
    // rows are deleted.
    rebalanceCash(g.account, g.date);
    writeLog(g.kind == u"SK"_s ? u"取消审核收款，单据号："_s + docNo + u"，客户："_s + g.partnerName + u"，金额："_s +
                                     numberText(g.paid)
                               : u"取消审核付款，供货商："_s + g.partnerName + u"，金额："_s + numberText(g.paid));
  } else {
    writeLog(u"取消审核"_s + owedWord(g) + u"，"_s + partnerWord(g.partnerKind) + u"："_s + g.partnerName +
             u"，金额："_s + numberText(g.owed));
  }
  beforeCommit(docNo);
  tx.commit();
  return true;
}
