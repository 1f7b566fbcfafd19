/*
 * Stamps an order's lines when it is audited, and reverses the audit by clearing the three header
 * marks, leaving id2 on the lines as it was.
 */
#include "documents/orderrules.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sqlnames.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace docs {

void OrderRules::markAudited(const QString& docNo) {
  DocumentRules::markAudited(docNo);
  const DocumentTables& t = kind().tables;
  execSql(u"update [%1] set id2 = id where [%2] = :n"_s.arg(plainName(t.lines), plainName(t.number)),
          {{u"n"_s, docNo}});
}

posting::Verdict OrderRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  // The question is returned before the transaction opens, so a first call without consent changes
  // nothing.
  if (!consent.has(posting::Question::Confirmation))
    return posting::Verdict::asks(docNo, posting::Question::Confirmation, u"您的操作将取消审核当前的单据，确认吗？"_s);
  const DocumentTables& t = kind().tables;
  qdb::Transaction tx(F_DataModule->ADOConn);
  // The test for status 1 makes a repeated call leave the header unchanged.
  execSql(
      u"update [%1] set [%2] = 0, [%3] = '', [%4] = '' where [%5] = :n and [%2] = 1"_s.arg(
          plainName(t.header), plainName(t.status), plainName(t.checker), plainName(t.checkDate), plainName(t.number)),
      {{u"n"_s, docNo}});
  tx.commit();
  return posting::Verdict::done(docNo);
}

}  // namespace docs
