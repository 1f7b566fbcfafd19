/*
 * Keeps rows of the invoice register jxc_fpdjb and the running balances that depend on them. A
 * change to an existing row first reads it again inside the transaction, through readRow, and
 * throws PostingRefused when it is gone. The partner, kind and date of that fresh row then tell
 * rebalanceInvoices whose balances to recompute and from which day. A throw or an early return
 * leaves before the commit.
 */
#include "core/posting/invoiceregister.h"

#include "core/globals.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "platform/db/transaction.h"

using namespace posting;
using namespace Qt::StringLiterals;

namespace {

// The columns that decide whether a row may be changed, and what rebalanceInvoices needs
// afterwards.
struct RegisterRow {
  QString docNo, partnerSn, kind, date;
  bool audited = false;
};

// The row as it is now: another workstation may have audited, excluded or deleted it since
// the list was read.
RegisterRow readRow(qint64 id) {
  // A null fp_check reads as 0, so such a row counts as pending. The column order must match the
  // fields of RegisterRow, which is filled by position below.
  const Row r = firstRow(u"select gl_djh, fp_ghskh, fp_type, fp_rq, ifnull(fp_check, 0) from jxc_fpdjb where id=:id"_s,
                         {{u"id"_s, id}});
  if (r.isEmpty()) throw PostingRefused(u"该单据已被删除！"_s);
  return {text(r[0]), text(r[1]), text(r[2]), text(r[3]), flag(r[4])};
}

// A pending free entry of the prefix; `verb` names what the operator meant to do.
RegisterRow readPendingEntry(qint64 id, const QString& prefix, const QString& verb) {
  const RegisterRow row = readRow(id);
  // The prefix is tested before the state, so an audited "XP" row opened under "CP" is refused for
  // its number, not for its audit.
  if (!row.docNo.startsWith(prefix))
    throw PostingRefused(verb + u"功能只对单据号以“"_s + prefix + u"”开头的单据起作用。"_s);
  if (row.audited) throw PostingRefused(u"该单据已审核，不能"_s + verb + u"！"_s);
  return row;
}

}  // namespace

QString addFreeInvoice(const FreeInvoice& e, bool auditAtOnce) {
  qdb::Transaction tx(db());
  // Taken inside the transaction that inserts the row, so the number is looked up and used in one
  // unit.
  const QString number = nextDocNoForDate(u"jxc_fpdjb"_s, u"gl_djh"_s, e.prefix, e.date);
  // The entry lowers the balance by its amount: with 500 open on its date, an entry of 200 is
  // stored with fp_ljje 300.
  const double balance = invoiceBalanceAsOf(e.partnerSn, e.kind, u"0"_s, e.date).toDouble() - e.amount;
  run(u"insert into jxc_fpdjb (fp_ghskh, a_name, u_sn, fp_sfje, fp_qcje, fp_ljje, fp_yfje, fp_kpje, fp_no, fp_type, "
      "fp_djlx, fp_djtxt, fp_note, fp_flag, fp_rq, gl_djh, fp_check, fp_checker, fp_chkrq) values (:p, :op, :u, 0, 0, "
      ":b, 0, :amount, :no, :kind, :prefix, '增加发票', :note, 1, :d, :n, :check, :checker, :chkrq)"_s,
      {{u"p"_s, e.partnerSn},
       {u"op"_s, curOperatorName},
       {u"u"_s, e.handlerSn},
       {u"b"_s, balance},
       {u"amount"_s, e.amount},
       {u"no"_s, e.invoiceNo},
       {u"kind"_s, e.kind},
       {u"prefix"_s, e.prefix},
       {u"note"_s, e.note},
       {u"d"_s, e.date},
       {u"n"_s, number},
       {u"check"_s, auditAtOnce ? 1 : 0},
       {u"checker"_s, auditAtOnce ? curOperatorName : QString()},
       {u"chkrq"_s, auditAtOnce ? e.date : QString()}});
  writeLog(e.logText);
  // A pending entry keeps the balance worked out above; only one that arrives audited sets off a
  // recomputation.
  if (auditAtOnce) rebalanceInvoices(e.partnerSn, e.kind, e.date);
  tx.commit();
  return number;
}

void modifyFreeInvoice(qint64 id, const FreeInvoice& e) {
  qdb::Transaction tx(db());
  // Called for its refusals alone; the row it returns is not needed, since partner, kind and
  // number are not rewritten.
  readPendingEntry(id, e.prefix, u"修改"_s);
  run(u"update jxc_fpdjb set a_name=:op, u_sn=:u, fp_kpje=:amount, fp_no=:no, fp_note=:note, fp_rq=:d where id=:id"_s,
      {{u"op"_s, curOperatorName},
       {u"u"_s, e.handlerSn},
       {u"amount"_s, e.amount},
       {u"no"_s, e.invoiceNo},
       {u"note"_s, e.note},
       {u"d"_s, e.date},
       {u"id"_s, id}});
  writeLog(e.logText);
  tx.commit();
}

void deleteFreeInvoice(qint64 id, const QString& prefix) {
  qdb::Transaction tx(db());
  // Read before the delete, because the partner, kind and date are still needed once the row is
  // gone.
  const RegisterRow row = readPendingEntry(id, prefix, u"删除"_s);
  run(u"delete from jxc_fpdjb where id=:id"_s, {{u"id"_s, id}});
  rebalanceInvoices(row.partnerSn, row.kind, row.date);
  tx.commit();
}

bool auditInvoiceRow(qint64 id) {
  qdb::Transaction tx(db());
  const RegisterRow row = readRow(id);
  // Nothing has been written yet, so leaving without a commit loses nothing; false tells the
  // caller that this call did not audit the row.
  if (row.audited) return false;
  run(u"update jxc_fpdjb set fp_check=1, fp_checker=:op, fp_chkrq=:today where id=:id"_s,
      {{u"op"_s, curOperatorName}, {u"today"_s, todayText()}, {u"id"_s, id}});
  // Starts from the row's own date, not from today's audit date: a row dated the 3rd and audited
  // on the 10th is recomputed from the 3rd.
  rebalanceInvoices(row.partnerSn, row.kind, row.date);
  tx.commit();
  return true;
}

void excludeInvoiceRow(qint64 id) {
  qdb::Transaction tx(db());
  const RegisterRow row = readRow(id);
  if (row.docNo.isEmpty()) throw PostingRefused(u"单据号为空不能排除！"_s);
  run(u"update jxc_fpdjb set fp_check=0, fp_checker='', fp_chkrq='' where id=:id"_s, {{u"id"_s, id}});
  rebalanceInvoices(row.partnerSn, row.kind, row.date);
  tx.commit();
}

void registerDocumentInvoice(const DocumentInvoice& invoice) {
  qdb::Transaction tx(db());
  // Supplies the partner, kind and document date, which DocumentInvoice does not carry, and
  // refuses a row that has been deleted.
  const RegisterRow row = readRow(invoice.id);
  run(u"update jxc_fpdjb set a_name=:op, u_sn=:u, fp_kpje=:amount, fp_no=:no, fp_note=:note, fp_kprq=:kprq "
      "where id=:id"_s,
      {{u"op"_s, curOperatorName},
       {u"u"_s, invoice.handlerSn},
       {u"amount"_s, invoice.amount},
       {u"no"_s, invoice.invoiceNo},
       {u"note"_s, invoice.note},
       {u"kprq"_s, invoice.invoiceDate},
       {u"id"_s, invoice.id}});
  // From the document's own date, whatever the invoice's date.
  rebalanceInvoices(row.partnerSn, row.kind, row.date);
  writeLog(invoice.logText);
  tx.commit();
}

void recomputeInvoices(const QString& kind, const QString& partnerSn, const QString& fromDate,
                       const qos::Progress& progress) {
  qdb::Transaction tx(db());
  QStringList partners{partnerSn};
  // An empty number stands for the whole kind, so the single empty entry must be cleared or it
  // would be recomputed as a partner. A kind other than "kh" takes its partners from the supplier
  // table.
  if (partnerSn.isEmpty()) {
    partners.clear();
    const QString sql = kind == u"kh"_s ? u"select kh_sn from jxc_khxx order by id"_s
                                        : u"select ghs_sn from jxc_ghsxx order by id"_s;
    for (const Row& r : rows(sql)) partners << text(r[0]);
  }
  qint64 done = 0;
  for (const QString& p : partners) {
    // One transaction spans the partners, so an exception on a later one also keeps the earlier
    // ones from being committed. Progress reaches its total before the commit.
    rebalanceInvoices(p, kind, fromDate);
    qos::tell(progress, ++done, partners.size());
  }
  tx.commit();
}
