/*
 * Builds the list statement and carries out adding, modifying and deleting on jxc_ysyfk_dj. Each
 * write opens a transaction, checks or reads what it needs, runs its statements and commits last,
 * so a PostingRefused thrown on the way leaves before the commit. The RegistrationKind decides
 * which amount column is used, the sign in k_flag and whether an account is stored.
 */
#include "accounts/registrations.h"

#include "accounts/registrationkind.h"
#include "core/amounts.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/registrations.h"
#include "core/warehousescope.h"
#include "platform/db/transaction.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;
using posting::num;
using posting::text;

// Filter values are bound parameters; only table and column names from the descriptor are put into
// the text.
Statement registrationSearch(const RegistrationKind& kind, const RegistrationFilter& filter) {
  const RegistrationPartner& p = kind.partner;
  Statement s;
  s.params = {{u"kind"_s, kind.docKind}, {u"from"_s, filter.from}, {u"to"_s, filter.to}};
  QString where = u"d.k_djlx = :kind and d.k_rq >= :from and d.k_rq <= :to"_s;
  if (scopedByWarehouse()) {
    where += u" and p.%1 = 0 and "_s.arg(p.forbidden) + warehouseScopeCondition(u"p.ck_sn"_s, u"op"_s);
    // Bound only together with the condition that uses it, so parameters and placeholders stay in
    // step.
    s.params.insert(u"op"_s, curOperatorSn);
  }
  if (filter.byPartner) {
    where += u" and d.k_ghskh = :partner"_s;
    s.params.insert(u"partner"_s, filter.partnerSn);
  }
  if (!filter.key.isEmpty())
    where += u" and "_s + queries::containsEither({u"d.gl_djh"_s, u"d.k_note"_s}, u"key"_s, filter.key, s.params);
  // The multi-argument arg() replaces all markers in one pass, so text inside the finished where
  // clause is not substituted again. The amount keeps its own column name, which is how the list
  // finds it through amountColumn().
  s.sql =
      u"select d.id, d.gl_djh, d.k_rq, p.%1, d.%2, d.k_fkfs, "
      "case when d.k_check = 1 then '已审核' else '' end as k_shzt, u.u_name, d.a_name, d.k_note, "
      "d.k_check, d.k_ghskh, d.u_sn, d.gl_djh2 "
      "from jxc_ysyfk_dj d join jxc_user u on u.u_sn = d.u_sn join %3 p on p.%4 = d.k_ghskh "
      "where %5 order by d.id desc"_s.arg(p.name, kind.amountColumn(), p.table, p.key, where);
  return s;
}

// A null result converts to 0, so it reads as not audited.
bool registrationAudited(const QString& docNo) {
  return queryValue(u"select k_check from jxc_ysyfk_dj where gl_djh = :n"_s, {{u"n"_s, docNo}}).toInt() != 0;
}

namespace {

void logEntry(const QString& words, const RegistrationEntry& e) {
  writeLog(words + e.partnerName + u"，金额："_s + plainAmount(e.amount));
}

// The entry's state inside the transaction: another workstation may have audited or deleted
// it since the list was read.
void refuseUnlessPending(const QString& docNo, const QString& auditedText) {
  const QVariant check = posting::value(u"select k_check from jxc_ysyfk_dj where gl_djh = :n"_s, {{u"n"_s, docNo}});
  // A missing row has to be told apart from a pending one, whose value is valid but 0.
  if (!check.isValid()) throw PostingRefused(u"单据"_s + docNo + u"不存在！"_s);
  if (posting::flag(check)) throw PostingRefused(auditedText);
}

}  // namespace

QString addRegistration(const RegistrationKind& kind, const RegistrationEntry& e, bool auditAtOnce) {
  qdb::Transaction tx(posting::db());
  const QString number = nextDocNoForDate(u"jxc_ysyfk"_s, u"gl_djh"_s, kind.docKind, e.date);
  // Only one amount column is filled. A receipt of 200 stores k_yfje 0, k_sfje 200 and k_flag -1;
  // an amount owed of 200 stores 200, 0 and 1. gl_djh2 is empty because an entry added here
  // settles no particular document.
  posting::run(
      u"insert into jxc_ysyfk_dj (gl_djh, k_rq, k_fkfs, k_yfje, k_sfje, k_qcje, k_yhje, k_ljje, k_flag, k_type, "
      "k_djlx, k_djtxt, gl_djh2, k_note, k_check, k_checker, k_chkrq, u_sn, a_name, k_ghskh) values (:n, :d, "
      ":account, :owed, :paid, 0, 0, 0, :flag, :type, :kind, :text, '', :note, 0, '', '', :handler, :op, :partner)"_s,
      {{u"n"_s, number},
       {u"d"_s, e.date},
       {u"account"_s, kind.receipt ? e.account : kind.owedAccount},
       {u"owed"_s, kind.receipt ? 0.0 : e.amount},
       {u"paid"_s, kind.receipt ? e.amount : 0.0},
       {u"flag"_s, kind.receipt ? -1 : 1},
       {u"type"_s, kind.partner.kind},
       {u"kind"_s, kind.docKind},
       {u"text"_s, kind.kindText},
       {u"note"_s, e.note},
       {u"handler"_s, e.handlerSn},
       {u"op"_s, curOperatorName},
       {u"partner"_s, e.partnerSn}});
  logEntry(kind.addLog, e);
  // Must stay before the commit: a refused audit then takes the new entry with it.
  if (auditAtOnce) auditRegistration(number);
  tx.commit();
  return number;
}

void modifyRegistration(const RegistrationKind& kind, const RegistrationEntry& e) {
  qdb::Transaction tx(posting::db());
  refuseUnlessPending(e.docNo, u"该单据已审核，不能修改！"_s);
  // Only a receipt or payment rewrites k_fkfs; an amount owed keeps its fixed account. The account
  // is bound under the same condition that puts :account into the text.
  posting::run(
      u"update jxc_ysyfk_dj set a_name = :op, u_sn = :handler, %1 = :amount, k_note = :note, k_rq = :d%2 "
      "where gl_djh = :n"_s.arg(kind.amountColumn(), kind.receipt ? u", k_fkfs = :account"_s : QString()),
      [&] {
        QVariantMap p{{u"op"_s, curOperatorName}, {u"handler"_s, e.handlerSn},
                      {u"amount"_s, e.amount},    {u"note"_s, e.note},
                      {u"d"_s, e.date},           {u"n"_s, e.docNo}};
        if (kind.receipt) p.insert(u"account"_s, e.account);
        return p;
      }());
  logEntry(kind.modifyLog, e);
  tx.commit();
}

void deleteRegistration(const RegistrationKind& kind, qint64 id) {
  qdb::Transaction tx(posting::db());
  // Read before the delete, since the settled document's number and the amount are gone
  // afterwards. The indexes of r follow the order of the select.
  const posting::Row r = posting::firstRow(u"select k_check, gl_djh2, k_sfje from jxc_ysyfk_dj where id = :id"_s,
                                           {{u"id"_s, id}});
  if (r.isEmpty()) throw PostingRefused(u"该单据已被删除！"_s);
  if (posting::flag(r[0])) throw PostingRefused(u"该单据已审核，不能删除！"_s);
  posting::run(u"delete from jxc_ysyfk_dj where id = :id"_s, {{u"id"_s, id}});
  const QString settled = text(r[1]);
  // Skipped for kinds that settle nothing and for entries without a document number. Otherwise the
  // amount is taken off that document: 300 paid later less a deleted receipt of 120 leaves 180. A
  // null column counts as 0.
  if (kind.settles && !settled.isEmpty()) {
    const DocHeaderTable& t = kind.settles->tableOf(settled);
    QVariantMap paidLater{{u"amount"_s, num(r[2])}, {u"doc"_s, settled}};
    bindMoneyDecimals(paidLater);
    posting::run(u"update %1 set %2hkje = round(ifnull(%2hkje, 0) - :amount, :md) where %3 = :doc"_s.arg(
                     t.table, t.columnPrefix, t.key),
                 paidLater);
  }
  tx.commit();
}
