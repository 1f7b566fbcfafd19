/*
 * Takes an audited document back to pending through one fixed sequence, with the differences
 * between kinds supplied as settings and callbacks in MoneyUncheckKind. Rights, links, stocktakes
 * and confirmations are checked before the transaction opens; the audited header and the blocking
 * link are then read again inside it. Stock is given back while the document's ledger rows still
 * exist, because the callbacks read their quantities from them. Only then are the rows deleted and
 * costs walked again, followed by the header and the money rows, all under one commit.
 */
#include "core/posting/uncheckmoney.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/uncheckcommon.h"
#include "core/posting/uncheckdeps.h"
#include "core/rights.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// A missing number and a document that isn't audited both give false, and header is then left as
// it was.
bool readAuditedHeader(const QString& docNo, const MoneyUncheckKind& kind, UncheckHeader& header) {
  const KindFacts& f = kindFacts(kind.kind);
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            QStringLiteral("select %1 as d, ck_sn as w, %2 as p, %3 as c from %4 where %5 = :n and %6 = 1 limit 1")
                .arg(f.date, kind.partnerColumn, f.checker, f.header, f.number, f.status),
            {{"n", docNo}});
  const bool found = !q.eof();
  if (found) header = {q.field("d").asText(), q.field("w").asText(), q.field("p").asText(), q.field("c").asText()};
  q.close();
  return found;
}

// Another operator's audit is taken back only by an operator whose own role holds the right;
// what the auditor's role holds plays no part, as in every un-audit.
std::optional<posting::Verdict> checkerRefusal(const QString& docNo, const MoneyUncheckKind& kind,
                                               const QString& checker) {
  if (curRoleSn == kAdministratorRole || checker == curOperatorName) return std::nullopt;
  if (checkRight(kindFacts(kind.kind).rightsModule, kind.checkerRight)) return std::nullopt;
  return posting::Verdict::refused(docNo, QStringLiteral("单据：") + docNo + QStringLiteral("，的审核人：") + checker +
                                              QStringLiteral("\r\n\r\n") + QStringLiteral("不允许其他人取消审核！"));
}

// Runs twice per un-audit, so a kind's blockingLink has to be a plain lookup without side effects.
std::optional<posting::Verdict> blockingLinkRefusal(const QString& docNo, const MoneyUncheckKind& kind) {
  if (!kind.blockingLink) return std::nullopt;
  const QString link = kind.blockingLink(docNo);
  if (link.isEmpty()) return std::nullopt;
  return posting::Verdict::refused(docNo, link);
}

}  // namespace

posting::Verdict runMoneyUncheck(const QString& docNo, const MoneyUncheckKind& kind, const posting::Consent& consent) {
  const KindFacts& f = kindFacts(kind.kind);
  if (!checkRight(f.rightsModule, f.unauditRight)) return posting::Verdict::refused(docNo, f.noUnauditRight);
  if (auto refusal = blockingLinkRefusal(docNo, kind)) return *refusal;
  UncheckHeader header;
  if (!readAuditedHeader(docNo, kind, header)) return posting::Verdict::untouched(docNo);
  if (auto refusal = checkerRefusal(docNo, kind, header.checker)) return *refusal;
  if (auto refusal = laterStocktake(docNo)) return *refusal;
  if (auto question = documentConfirmation(docNo, consent)) return *question;
  if (kind.stockCheck) {
    if (auto verdict = stockShortage(docNo, header.warehouse, f.prefix, consent)) return *verdict;
  }

  const QVariantMap n{{"n", docNo}};
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Another workstation may have un-audited the document, or linked a document that holds
  // it, while the questions were open: looked at again under the write lock.
  if (!readAuditedHeader(docNo, kind, header)) return posting::Verdict::untouched(docNo);
  if (auto refusal = blockingLinkRefusal(docNo, kind)) return *refusal;
  const QString account = queryValue(
      QStringLiteral("select xj_kmmc from jxc_xjyh where gl_djh = :n order by id limit 1"), n);
  // Removes a pending header under the same number before the audited one becomes pending. After
  // the reset below, this statement would delete the document's own header.
  execSql(QStringLiteral("delete from %1 where %2 = :n and %3 = 0").arg(f.header, f.number, f.status), n);

  const QMap<QString, double> reaverage = kind.giveBackStock(docNo, header);
  deleteLedgerRowsAndRewalk(docNo);
  resetGoodsAverages(reaverage);

  execSql(pendingAgainStatement(f, kind.resetAlso), n);
  // Needs the header already at status 0: leaveTillSale, for one, updates only a sale with
  // ls_status = 0.
  if (kind.afterHeaderReset) kind.afterHeaderReset(docNo, header);

  QMap<QString, QString> accounts = deleteCashRows(docNo, kind.fullMoneyRows);
  // Inserting without the test would overwrite the date deleteCashRows returned. If that is the
  // 3rd and the header's is the 5th, rebalancing would start two days late.
  if (!accounts.contains(account)) accounts.insert(account, header.date);
  if (kind.expenseRows) deleteExpenseRows(docNo, kind.expenseNotes);
  deleteAccountRows(docNo, kind.fullMoneyRows, header.partner, kind.partnerKind, header.date);
  if (kind.fullMoneyRows) {
    // Comes after deleteCashRows, which needs these documents to find the cash rows registered
    // against this one.
    execSql(QStringLiteral("delete from jxc_ysyfk_dj where gl_djh = :n or gl_djh2 = :n"), n);
    deleteInvoiceRows(docNo, header.partner, kind.partnerKind, header.date);
  }
  if (kind.monthRows) {
    // The first seven characters are the year and month: 2024-03-15 gives 2024-03.
    const QString month = header.date.left(7);
    ensureStockRows(month, header.warehouse);
  }
  rebalanceCashAccounts(accounts, header.date);
  writeLog(f.unauditLog + docNo);
  transaction.commit();
  return posting::Verdict::done(docNo);
}

// Lines whose id2 is null or 0 are left out, since they would otherwise match unlinked ledger rows
// of the same goods. A flag other than the two listed finds nothing.
QString cancelReturnOver(const QString& lineTable, const QString& lineNumber, const QString& flag,
                         const QString& docNo) {
  // The flags spelled out are the condition of the ledger's index of return rows: the engines
  // use that index only for a statement that names its condition.
  return queryValue(
      QStringLiteral("select g.gl_djh from %1 l join jxc_goodslist g on g.g_sn = l.g_sn and g.id2 = l.id2 "
                     "where l.%2 = :n and ifnull(l.id2, 0) <> 0 and g.gl_flag = :flag "
                     "and g.gl_flag in ('ct', 'xt') order by g.id limit 1")
          .arg(lineTable, lineNumber),
      {{"n", docNo}, {"flag", flag}});
}
