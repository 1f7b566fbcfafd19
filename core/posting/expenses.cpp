/*
 * Keeps expense and income records in jxc_yyfy and carries audited ones into the cash journal
 * jxc_xjyh. A record is inserted pending (fy_chk '0'); auditing sets '1' and, unless it names no
 * account, adds a journal row and rebalances that account. Un-auditing removes the journal rows,
 * rebalances the accounts they were in and sets '0' again, which is the state that editing and
 * deleting demand. The record number ties the two tables together, and the sign of fy_je is fixed
 * when the record is written, so the audit passes the amount on unchanged.
 */
#include "core/posting/expenses.h"

#include <QMap>

#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/rights.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using namespace posting;
using namespace Qt::StringLiterals;

namespace {

// Written as xj_dlx by the audit and matched by the un-audit, so both must use the same words;
// rows stored under a changed word would no longer be found.
const QString kExpenseCashKind = u"费用付款"_s;
const QString kIncomeCashKind = u"收入收款"_s;

struct KindWords {
  QString prefix, word, flag;
  double sign;
};

// The sign turns the typed amount into the stored one: 120 typed as an expense is stored as -120
// with flag "1", as income it stays 120 with flag "2".
KindWords expenseWords(ExpenseKind kind) {
  if (kind == ExpenseKind::Income) return {u"SR"_s, u"收入"_s, u"2"_s, 1};
  return {u"FY"_s, u"费用"_s, u"1"_s, -1};
}

bool enteredAsExpense(const QString& docNo) {
  const QString prefix = docNo.left(2);
  return prefix == u"FY"_s || prefix == u"SR"_s;
}

// The record's number and state; refused when it is gone.
Row expenseState(qint64 id) {
  const Row r = firstRow(u"select gl_djh, fy_chk, fy_flag from jxc_yyfy where id = :id"_s, {{u"id"_s, id}});
  if (r.isEmpty()) throw PostingRefused(u"该信息已被删除！"_s);
  return r;
}

// Opens no transaction of its own, so the caller must hold one around the status change, the
// journal row and the rebalancing. False means that no pending record has this id.
bool auditRecordInside(qint64 id) {
  // The left joins let a record with an unknown handler or department through with an empty name.
  // The columns are read by position below, so a new one belongs at the end.
  const Row r = firstRow(
      u"select y.gl_djh, y.fy_rq, y.fy_flag, y.fy_je, y.fy_kmmc, y.fy_note, ifnull(u.u_name, ''), "
      "ifnull(d.de_name, '') from jxc_yyfy y left join jxc_user u on u.u_sn = y.u_sn "
      "left join jxc_dept d on d.de_sn = y.de_sn where y.id = :id and y.fy_chk = '0'"_s,
      {{u"id"_s, id}});
  if (r.isEmpty()) return false;
  PostingHeader h;
  h.docNo = text(r[0]);
  h.date = text(r[1]);
  h.account = text(r[4]);
  h.handlerName = text(r[6]);
  h.partnerName = text(r[7]);
  const bool booked = h.account != kNoAccount;
  // The journal names an account by its name: a record whose account was renamed or deleted
  // since it was entered would book into an account that no list shows.
  if (booked && !value(u"select 1 from jxc_yhzh where %1"_s.arg(dialect().exactEqual(u"yh_name"_s, u":name"_s)),
                       {{u"name"_s, h.account}})
                     .isValid())
    throw PostingRefused(u"账户“"_s + h.account + u"”已不存在，请修改该信息的账户后再审核！"_s);
  run(u"update jxc_yyfy set fy_chk = '1' where id = :id"_s, {{u"id"_s, id}});
  // A record without an account is complete once marked: it gets no journal row and moves no
  // balance.
  if (!booked) return true;
  insertCashRow(h, text(r[2]) == u"1"_s ? kExpenseCashKind : kIncomeCashKind, num(r[3]), text(r[5]));
  // Must follow the insert, so that the new row is counted; starting at the record's own date also
  // corrects later rows when the record is backdated.
  rebalanceCash(h.account, h.date);
  return true;
}

}  // namespace

QString addExpenseRecord(ExpenseKind kind, const ExpenseEntry& e, bool auditAtOnce) {
  const KindWords w = expenseWords(kind);
  qdb::Transaction tx(db());
  // Drawn inside the transaction, under the write lock: no other workstation takes it meanwhile.
  const QString number = nextDocNoForDate(u"jxc_yyfy"_s, u"gl_djh"_s, w.prefix, e.date);
  // Always inserted as pending, even when it is to be audited at once, because the audit only
  // picks up rows with fy_chk '0'.
  run(u"insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, fy_flag, fy_sc, u_sn, de_sn, fy_kmmc, fy_chk, fy_note, "
      "a_name) values (:n, :d, :type, :je, :flag, :word, :handler, :dept, :account, '0', :note, :op)"_s,
      {{u"n"_s, number},
       {u"d"_s, e.date},
       {u"type"_s, e.type},
       {u"je"_s, w.sign * e.amount},
       {u"flag"_s, w.flag},
       {u"word"_s, w.word},
       {u"handler"_s, e.handlerSn},
       {u"dept"_s, e.deptSn},
       {u"account"_s, e.account},
       {u"note"_s, e.note},
       {u"op"_s, curOperatorName}});
  // lastInsertId must be read before any other insert. If the audit refuses the account, the
  // exception skips the commit below, so the new record is not kept either.
  if (auditAtOnce) auditRecordInside(db().lastInsertId());
  beforeCommit(number);
  tx.commit();
  return number;
}

void modifyExpenseRecord(qint64 id, const ExpenseEntry& e) {
  qdb::Transaction tx(db());
  // Another workstation may have audited or deleted it since the list was read.
  const Row r = expenseState(id);
  if (text(r[1]) != u"0"_s) throw PostingRefused(u"该信息已审核，不能修改！"_s);
  // The sign comes from the stored fy_flag, not from the caller: 80 typed becomes 80 for flag "2"
  // and -80 otherwise.
  run(u"update jxc_yyfy set fy_rq = :d, fy_lx = :type, u_sn = :handler, de_sn = :dept, fy_kmmc = :account, "
      "fy_je = :je, fy_note = :note where id = :id"_s,
      {{u"d"_s, e.date},
       {u"type"_s, e.type},
       {u"handler"_s, e.handlerSn},
       {u"dept"_s, e.deptSn},
       {u"account"_s, e.account},
       {u"je"_s, text(r[2]) == u"2"_s ? e.amount : -e.amount},
       {u"note"_s, e.note},
       {u"id"_s, id}});
  beforeCommit(text(r[0]));
  tx.commit();
}

bool deletePendingExpense(qint64 id) {
  qdb::Transaction tx(db());
  const Row r = firstRow(u"select gl_djh, fy_chk from jxc_yyfy where id = :id"_s, {{u"id"_s, id}});
  if (r.isEmpty()) return false;
  // An audited record counts in its account: it leaves only through its un-audit.
  if (text(r[1]) != u"0"_s) throw PostingRefused(u"该信息已审核，不能删除！"_s);
  run(u"delete from jxc_yyfy where id = :id"_s, {{u"id"_s, id}});
  beforeCommit(text(r[0]));
  tx.commit();
  return true;
}

bool auditExpenseRecord(qint64 id) {
  qdb::Transaction tx(db());
  const QString docNo = text(value(u"select gl_djh from jxc_yyfy where id = :id"_s, {{u"id"_s, id}}));
  if (!auditRecordInside(id)) return false;
  beforeCommit(docNo);
  tx.commit();
  return true;
}

// The checks run from outside in: existence, kind, origin, right, then consent. Until consent is
// given nothing is written and no transaction is opened, so the caller can ask the operator and
// call again.
posting::Verdict unCheckExpenseRecord(qint64 id, const posting::Consent& consent) {
  const Row state = firstRow(u"select gl_djh, fy_flag from jxc_yyfy where id = :id"_s, {{u"id"_s, id}});
  if (state.isEmpty()) return Verdict::untouched({});
  const QString docNo = text(state[0]);
  const QString flag = text(state[1]);
  if (flag != u"1"_s && flag != u"2"_s) return Verdict::untouched(docNo);
  // Freight, cost differences, rent and repair income share their document's number with the
  // document's own journal rows: they go with that document's un-audit.
  if (!enteredAsExpense(docNo))
    return Verdict::refused(docNo, u"该信息由单据“"_s + docNo + u"”产生，请取消审核该单据！"_s);
  if (!checkRight(u"rcgl"_s, 13)) return Verdict::refused(docNo, u"您没有取消审核费用及收入的权限！"_s);
  if (!consent.has(Question::Confirmation))
    return Verdict::asks(docNo, Question::Confirmation, u"您确定要取消审核当前信息吗！"_s);
  qdb::Transaction tx(db());
  // Read under the write lock: another workstation may have taken it back meanwhile.
  if (text(value(u"select fy_chk from jxc_yyfy where id = :id"_s, {{u"id"_s, id}})) != u"1"_s)
    return Verdict::untouched(docNo);
  run(u"update jxc_yyfy set fy_chk = '0' where id = :id"_s, {{u"id"_s, id}});
  const QVariantMap journal{{u"n"_s, docNo}, {u"out"_s, kExpenseCashKind}, {u"in"_s, kIncomeCashKind}};
  const QString ofRecord = u"gl_djh = :n and xj_dlx in (:out, :in)"_s;
  // Accounts come from the journal rows themselves, each with its earliest date: rows of the 3rd
  // and the 7th in one account give one rebalancing from the 3rd. They must be collected before
  // the delete, which removes the only source used here. A record that was never booked leaves the
  // map empty.
  QMap<QString, QString> accounts;
  for (const Row& r :
       rows(u"select xj_kmmc, min(xj_rq) from jxc_xjyh where "_s + ofRecord + u" group by xj_kmmc"_s, journal))
    accounts.insert(text(r[0]), text(r[1]));
  run(u"delete from jxc_xjyh where "_s + ofRecord, journal);
  for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) rebalanceCash(it.key(), it.value());
  beforeCommit(docNo);
  tx.commit();
  return Verdict::done(docNo);
}
