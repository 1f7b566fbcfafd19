/*
 * Finds pending purchase documents, shows their lines and removes lines or whole documents. Table
 * and column names come from the kind in k_, so the same code serves different document types.
 * After a line is removed, the header's amounts are summed again from the lines that remain. Both
 * removal methods wrap their steps in one transaction; updateAmounts opens none itself and relies
 * on its caller for that.
 */
#include "purchasing/pendingpurchase.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace purchasing {

void PendingPurchaseList::search(qdb::Query& list, const QString& supplier, const QString& key, bool descending) const {
  const docs::DocumentTables& t = k_.kind->tables;
  const QString order = descending ? u" desc"_s : QString();
  QString sql = u"select a.*, b.ghs_name, c.ck_name, d.u_name from [%1] a left join jxc_ghsxx b on b.ghs_sn = a.ghs_sn "
                "left join jxc_ckxx c on c.ck_sn = a.ck_sn left join jxc_user d on d.u_sn = a.u_sn where a.[%2] = 0 "_s
                    .arg(plainName(t.header), plainName(t.status));
  QString s = safeText(supplier.trimmed());
  // These two captions are choices that mean no particular supplier, so they are cleared instead
  // of being searched for as names.
  if (s == u"全部供货商" || s == u"当前供货商") s.clear();
  QVariantMap p{{u"k"_s, qdb::containsPattern(safeText(key.trimmed()))}, {u"s"_s, qdb::containsPattern(s)}};
  // Limits the list to warehouses whose ck_asn holds the operator's number. Commas around the
  // number prevent partial matches: with "12,3," operator 3 is found but operator 2 is not. Only
  // the leading comma is added here, so the stored list must end each number with one.
  if (csCgyh == u"1" && curRoleSn != u"100001") {
    sql += u"and instr(',' || c.ck_asn, ',' || :op || ',') > 0 "_s;
    p.insert(u"op"_s, curOperatorSn);
  }
  // The brackets keep the or-terms from escaping the status and warehouse conditions. The
  // direction applies to date, number and id together, so descending is the exact reverse of
  // ascending.
  sql += u"and (b.ghs_name like :s escape '\\' or b.ghs_jm like :s escape '\\' or b.ghs_sn like :s escape '\\') "
         "and (a.[%1] like :k escape '\\' or c.ck_name like :k escape '\\' or c.ck_sn like :k escape '\\' "
         "or a.[%2] like :k escape '\\') order by a.[%3]%4, a.[%1]%4, a.id%4"_s.arg(plainName(t.number), plainName(t.note),
                                                                               plainName(t.date), order);
  openQuery(list, sql, p);
}

// lineColumns goes into the select as it stands, so it must be ready SQL over the aliases s and g.
// With operatorsOwn, just the lines entered under the current operator's name are shown.
void PendingPurchaseList::openLines(qdb::Query& lines, const QString& docNo, bool operatorsOwn) const {
  const docs::DocumentTables& t = k_.kind->tables;
  openQuery(lines,
            u"select s.id, s.[%2], s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, %3, s.id2, s.a_name, g.g_jm, "
            "g.g_sccs, g.g_kc, g.g_bz from [%1] s left join jxc_goods g on g.g_sn = s.g_sn where s.[%2] = :no%4 order by s.id"_s.arg(
                plainName(t.lines), plainName(t.number), k_.lineColumns, operatorsOwn ? u" and s.a_name = :op"_s : QString()),
            {{u"no"_s, docNo}, {u"op"_s, curOperatorName}});
}

// Sums the lines into the header's due and paid amounts. With lines of 100 and 20, the second
// under the :diff goods number, paid is 120 and due is 100 if dueSkipsPriceDifference is set, else
// 120. A sign of -1 stores them as -100 and -120. No lines gives 0 for both.
void PendingPurchaseList::updateAmounts(const QString& docNo) const {
  const docs::DocumentTables& t = k_.kind->tables;
  const QVariantMap p{{u"no"_s, docNo}, {u"diff"_s, u"00000000"_s}};
  const QString sum = u"select ifnull(sum([%1]), 0) from [%2] where [%3] = :no"_s.arg(plainName(k_.lineTotal), plainName(t.lines),
                                                                                      plainName(t.number));
  const double all = queryValue(sum, p).toDouble();
  const double due = k_.dueSkipsPriceDifference ? queryValue(sum + u" and g_sn <> :diff"_s, p).toDouble() : all;
  // A document that books the rest as owed keeps the amount typed as paid while csCgje is on.
  const bool keepPaid = strToBool(csCgje) &&
                        queryValue(u"select [%1] from [%2] where [%3] = :no limit 1"_s.arg(
                                       plainName(k_.settleMode), plainName(t.header), plainName(t.number)),
                                   p) == u"1";
  // With keepPaid the paid column is left out of the update, so the typed amount survives while
  // the due still follows the lines.
  QString set = u"[%1] = :due"_s.arg(plainName(k_.due));
  if (!keepPaid) set += u", [%1] = :paid"_s.arg(plainName(k_.paid));
  // The status condition leaves a document that is no longer pending untouched.
  execSql(u"update [%1] set %2 where [%3] = :no and [%4] = 0"_s.arg(plainName(t.header), set, plainName(t.number), plainName(t.status)),
          {{u"no"_s, docNo}, {u"due"_s, k_.sign * due}, {u"paid"_s, k_.sign * all}});
}

// Returns true when the document itself went with the line; the caller then has no document left
// to show.
bool PendingPurchaseList::removeLine(const QString& docNo, qint64 lineId) const {
  qdb::Transaction tx(F_DataModule->ADOConn);
  const bool went = service_.removePendingLine(docNo, lineId);
  // A document that is gone has no header to recalculate, so released is told instead. Either step
  // comes before the commit, so it takes effect together with the removal.
  if (went) {
    if (k_.released) k_.released(docNo);
  } else {
    updateAmounts(docNo);
  }
  tx.commit();
  return went;
}

// The released callback is optional. It runs after the removal but before the commit, so database
// work it does on the same connection belongs to this transaction.
void PendingPurchaseList::removeDocument(const QString& docNo) const {
  qdb::Transaction tx(F_DataModule->ADOConn);
  service_.removePending(docNo);
  if (k_.released) k_.released(docNo);
  tx.commit();
}

}  // namespace purchasing
