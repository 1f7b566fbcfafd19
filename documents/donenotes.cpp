/*
 * Builds the notes from the kind's settings and the caller's counts; the two single-document notes
 * also read the amount due back from the stored header, so they must be called after the save or
 * audit.
 */
#include "documents/donenotes.h"

#include "core/dbo.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// "，应付金额 ￥1,234.50" of the stored document, or nothing for a kind without an amount due
// or an operator who may not see it.
QString dueText(const DocumentKind& kind, const QString& docNo) {
  const DueAmount& due = kind.shape.due;
  if (due.dueColumn.isEmpty() || due.caption.isEmpty() || !needsMet(due.needs)) return {};
  const QString stored = queryValue(
      u"select [%1] from [%2] where [%3] = :no order by id limit 1"_s.arg(
          plainName(due.dueColumn), plainName(kind.tables.header), plainName(kind.tables.number)),
      {{u"no"_s, docNo}});
  // No header or no stored amount drops the phrase instead of showing a zero.
  if (stored.isEmpty()) return {};
  QString caption = due.caption.trimmed();
  // The caption is worded for a form field: "应付金额：" loses its full-width colon before the amount
  // follows.
  if (caption.endsWith(u'：')) caption.chop(1);
  return u"，%1 %2"_s.arg(caption,
                          formatByMask(stored.toDouble() * kind.amountSign, moneyDisplayFormat(moneyDecimals)));
}

}  // namespace

QString savedNote(const DocumentKind& kind, const SaveOutcome& outcome, int goods) {
  const QString done = outcome.audited ? u"已保存并审核单据 %1"_s.arg(outcome.docNo)
                                       : u"已保存单据 %1（待审核）"_s.arg(outcome.docNo);
  return done + u"，共%1种商品"_s.arg(goods) + dueText(kind, outcome.docNo);
}

QString auditedNote(const DocumentKind& kind, const QString& docNo) {
  return u"已审核单据 %1"_s.arg(docNo) + dueText(kind, docNo);
}

QString auditedAllNote(int audited, int leftPending) {
  QString note = u"已审核 %1 张单据"_s.arg(audited);
  if (leftPending > 0) note += u"，%1 张仍待审核"_s.arg(leftPending);
  return note;
}

}  // namespace docs
