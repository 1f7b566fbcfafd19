/*
 * Writes the journal's own documents as pending rows, audits them, takes them back and recomputes
 * running balances. Amounts are signed, money out being negative, and a row counts in its
 * account's balance only while xj_chk is '1'. Hence each change of that flag is followed, in the
 * same transaction, by a recompute of the accounts touched, while adding, editing or deleting
 * pending rows needs none. Both the audit at entry and the later audit go through auditInside.
 */
#include "core/posting/cashjournal.h"

#include <QMap>

#include "core/amounts.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/rights.h"
#include "platform/db/transaction.h"

using namespace posting;
using namespace Qt::StringLiterals;

namespace {

// These texts are stored in xj_dlx; the checks in this code go by the number's prefix instead.
const QString kPayInKind = u"现金银行收款"_s;
const QString kPayOutKind = u"现金银行付款"_s;
const QString kTransferKind = u"现金银行转账"_s;

// A pending row of the journal's own documents: no counterparty, no warehouse, no balance yet.
void insertPendingRow(const QString& docNo, const QString& kind, const QString& date, const QString& handler,
                      const QString& account, double amount, const QString& note) {
  run(u"insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_chk, u_name, ghs_name, ghs_sn, ck_name, "
      "xj_kmmc, xj_note, a_name) values (:d, :n, :kind, :je, 0, '0', :handler, '', '', '', :account, :note, :op)"_s,
      {{u"d"_s, date},
       {u"n"_s, docNo},
       {u"kind"_s, kind},
       {u"je"_s, amount},
       {u"handler"_s, handler},
       {u"account"_s, account},
       {u"note"_s, note},
       {u"op"_s, curOperatorName}});
}

// Each account of the rows with the earliest of their dates: one recompute per account.
QMap<QString, QString> accountsFrom(const QVector<Row>& rows, int accountColumn, int dateColumn) {
  QMap<QString, QString> from;
  for (const Row& r : rows) {
    const QString account = text(r[accountColumn]);
    const QString date = text(r[dateColumn]);
    // Dates are compared as text, which orders "yyyy-MM-dd" correctly. With rows of the 5th and
    // the 3rd of a month for one account, the 3rd is kept, and a recompute from there covers both.
    auto it = from.find(account);
    if (it == from.end())
      from.insert(account, date);
    else if (date < it.value())
      it.value() = date;
  }
  return from;
}

// Call it after the flags are updated, since rebalanceCash works on the rows that are audited at
// that moment.
void rebalanceEach(const QMap<QString, QString>& accounts) {
  for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) rebalanceCash(it.key(), it.value());
}

// Opens no transaction itself: the callers hold one, so the flags and the balances are stored
// together. When it returns false, nothing has been written.
bool auditInside(const QString& docNo) {
  if (docNo.isEmpty()) return false;
  // Read before the update, which would leave no row matching '0' and so lose the accounts and
  // dates to recompute.
  const QVector<Row> pending = rows(u"select xj_kmmc, xj_rq from jxc_xjyh where gl_djh = :n and xj_chk = '0'"_s,
                                    {{u"n"_s, docNo}});
  if (pending.isEmpty()) return false;
  run(u"update jxc_xjyh set xj_chk = '1' where gl_djh = :n and xj_chk = '0'"_s, {{u"n"_s, docNo}});
  rebalanceEach(accountsFrom(pending, 0, 1));
  return true;
}

bool isJournalDocument(const QString& docNo) {
  const QString prefix = docNo.left(2);
  return prefix == u"XC"_s || prefix == u"XJ"_s || prefix == u"XZ"_s;
}

}  // namespace

QString addCashEntry(CashEntryKind kind, const CashEntry& e, bool auditAtOnce) {
  const bool in = kind == CashEntryKind::PayIn;
  qdb::Transaction tx(db());
  // Drawn inside the transaction, under the write lock: no other workstation takes it meanwhile.
  const QString number = nextDocNoForDate(u"jxc_xjyh"_s, u"gl_djh"_s, in ? u"XJ"_s : u"XC"_s, e.date);
  // A pay-out of 200 is stored as -200, so the running balance is a plain sum for both kinds.
  insertPendingRow(number, in ? kPayInKind : kPayOutKind, e.date, e.handler, e.account, in ? e.amount : -e.amount,
                   e.note);
  if (auditAtOnce) auditInside(number);
  beforeCommit(number);
  tx.commit();
  return number;
}

void modifyCashEntry(qint64 rowId, const CashEntry& e) {
  qdb::Transaction tx(db());
  // Another workstation may have audited or deleted the row since the list was read.
  const Row r = firstRow(u"select gl_djh, xj_chk from jxc_xjyh where id = :id"_s, {{u"id"_s, rowId}});
  if (r.isEmpty()) throw PostingRefused(u"该单据已被删除！"_s);
  if (text(r[1]) != u"0"_s) throw PostingRefused(u"该单据已审核，不能修改！"_s);
  const QString docNo = text(r[0]);
  const QString prefix = docNo.left(2);
  // A transfer is two rows that must mirror each other; rewriting a single one by its id would set
  // its halves apart.
  if (prefix != u"XC"_s && prefix != u"XJ"_s) throw PostingRefused(u"只能修改出款和入款信息！"_s);
  // The sign follows the number's prefix: 150 typed on an XC row is stored as -150. No balance is
  // recomputed because the row is still pending, so even a change of account or date affects no
  // other row.
  run(u"update jxc_xjyh set xj_rq = :d, u_name = :handler, xj_je = :je, xj_kmmc = :account, xj_note = :note "
      "where id = :id"_s,
      {{u"d"_s, e.date},
       {u"handler"_s, e.handler},
       {u"je"_s, prefix == u"XJ"_s ? e.amount : -e.amount},
       {u"account"_s, e.account},
       {u"note"_s, e.note},
       {u"id"_s, rowId}});
  beforeCommit(docNo);
  tx.commit();
}

QString addCashTransfer(const CashTransfer& t, bool auditAtOnce) {
  // With 500 in the source, a transfer of 500 gives over = 0 and passes, while 600 gives over =
  // 100 and is refused. isZeroMoney keeps a tiny floating-point residue from refusing a transfer
  // of the full balance.
  qdb::Transaction tx(db());
  // The balance as audited when the transfer is written, whatever its date.
  if (const double over = t.amount - cashBalance(t.source).toDouble(); over > 0 && !isZeroMoney(over))
    throw PostingRefused(u"转出的金额不能大于出款账户中的金额！"_s);
  const QString number = nextDocNoForDate(u"jxc_xjyh"_s, u"gl_djh"_s, u"XZ"_s, t.date);
  // Both rows share the number, by which auditing, un-auditing and deleting find them together,
  // and their amounts cancel out.
  insertPendingRow(number, kTransferKind, t.date, t.handler, t.source, -t.amount, t.sourceNote);
  insertPendingRow(number, kTransferKind, t.date, t.handler, t.target, t.amount, t.targetNote);
  if (auditAtOnce) auditInside(number);
  beforeCommit(number);
  tx.commit();
  return number;
}

bool deletePendingCashDocument(const QString& docNo) {
  if (docNo.isEmpty()) return false;
  qdb::Transaction tx(db());
  // The aggregate returns one row even when the number is unknown; the sum is then null, so the
  // count is tested first. Any xj_chk other than '0', null included, counts as audited.
  const Row r = firstRow(
      u"select count(*), sum(case when xj_chk = '0' then 0 else 1 end) from jxc_xjyh "
      "where gl_djh = :n"_s,
      {{u"n"_s, docNo}});
  if (integer(r[0]) == 0) return false;
  // An audited row counts in its account's balance: the document leaves only through its un-audit.
  if (integer(r[1]) != 0) throw PostingRefused(u"该单据已审核，不能删除！"_s);
  run(u"delete from jxc_xjyh where gl_djh = :n"_s, {{u"n"_s, docNo}});
  beforeCommit(docNo);
  tx.commit();
  return true;
}

bool auditCashDocument(const QString& docNo) {
  qdb::Transaction tx(db());
  if (!auditInside(docNo)) return false;
  beforeCommit(docNo);
  tx.commit();
  return true;
}

// Kind, right and confirmation are settled before the transaction opens, so no lock is held while
// the operator is being asked. The caller repeats the call with the consent added.
posting::Verdict unCheckCashDocument(const QString& docNo, const posting::Consent& consent) {
  if (!isJournalDocument(docNo)) return Verdict::refused(docNo, u"只能取消审核出款、入款和转账信息！"_s);
  if (!checkRight(u"rcgl"_s, 14)) return Verdict::refused(docNo, u"您没有取消审核现金银行的权限！"_s);
  if (!consent.has(Question::Confirmation))
    return Verdict::asks(docNo, Question::Confirmation, u"您确定要取消审核当前信息吗！"_s);
  qdb::Transaction tx(db());
  // Read under the write lock: another workstation may have taken it back meanwhile.
  const QVector<Row> audited = rows(u"select xj_kmmc, xj_rq from jxc_xjyh where gl_djh = :n and xj_chk = '1'"_s,
                                    {{u"n"_s, docNo}});
  if (audited.isEmpty()) return Verdict::untouched(docNo);
  // A pending row has no running balance until it is audited again.
  run(u"update jxc_xjyh set xj_chk = '0', xj_ljje = 0 where gl_djh = :n and xj_chk = '1'"_s, {{u"n"_s, docNo}});
  // With audited rows of +500, -200 and +100 on an account starting at 0, the balances are 500,
  // 300 and 400. Taking back the -200 leaves 500 and 600 on the other two and 0 on the pending
  // row.
  rebalanceEach(accountsFrom(audited, 0, 1));
  beforeCommit(docNo);
  tx.commit();
  return Verdict::done(docNo);
}

// One transaction spans all the accounts, so a recompute of every account is stored as a whole.
void recomputeCashBalances(const QString& account, const QString& fromDate) {
  qdb::Transaction tx(db());
  if (!account.isEmpty()) {
    rebalanceCash(account, fromDate);
  } else {
    for (const Row& r : rows(u"select yh_name from jxc_yhzh order by id"_s)) rebalanceCash(text(r[0]), fromDate);
  }
  tx.commit();
}
