/*
 * Runs a whole-document return with statements built from the table and column names in a
 * WholeReturnKind, so the same functions serve different pairs of kinds. copySourceIntoReturn
 * checks the source, reads its header and copies its lines under the return's number, but leaves
 * the source unmarked. markReturnedWhole later sets the mark and the link together; returnedWhole
 * reads the mark to refuse a second return, and releaseReturnedWhole finds the source by the link
 * to clear both.
 */
#include "documents/wholereturn.h"

#include <algorithm>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "documents/documentkind.h"
#include "documents/linecopy.h"
#include "documents/partypanel.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace docs {

// Header columns are the prefix plus a suffix: a prefix "j" and "_th" give "j_th". The source's
// lines must carry the document number under the same column name as its header, since
// sourceLineNumber reuses it. lineSelection and earlierReturnsAmounts stay empty here; a pair that
// knows its earlier returns has to set them on the result.
WholeReturnKind wholeReturnBetween(const DocumentKind& source, const DocumentKind& target, const PartyPanel& party,
                                   const char* linkSuffix, QList<std::pair<QString, QString>> lineColumns) {
  const DocumentTables& from = source.tables;
  const auto column = [&](const char* suffix) { return from.headerPrefix + QString::fromLatin1(suffix); };
  return {.sourcePrefix = source.prefix,
          .sourceHeader = from.header,
          .sourceNumber = from.number,
          .sourceStatus = from.status,
          .returnedMark = column("_th"),
          .returnLink = column(linkSuffix),
          .partyColumn = from.party,
          .partyTable = party.table,
          .partyName = party.nameColumn,
          .note = from.note,
          .invoiceNo = column("_fpno"),
          .due = column("_yfje"),
          .paid = column("_sfje"),
          .invoiced = column("_fpje"),
          .sourceLines = from.lines,
          .sourceLineNumber = from.number,
          .returnLines = target.tables.lines,
          .returnLineNumber = target.tables.number,
          .lineColumns = std::move(lineColumns)};
}

QString wholeReturnRepeated() { return u"该单据已经进行过整单退货，不能重复退货！"_s; }

QString wholeReturnNotAudited() { return u"只有已审核的单据才能整单退货！"_s; }

QString wholeReturnNothingLeft() { return u"该单据的商品已全部退货，不能再退货！"_s; }

// The prefix is compared first, so a number of another kind costs no query. Whether the source is
// audited is not asked here; copySourceIntoReturn finds that out.
QString wholeReturnRefusal(const WholeReturnKind& kind, const QString& docNo) {
  if (!docNo.startsWith(kind.sourcePrefix))
    return u"单据"_s + docNo + u"不能退货，只有“"_s + kind.sourcePrefix + u"”开头的单据才能退货！"_s;
  if (returnedWhole(kind, docNo)) return wholeReturnRepeated();
  return {};
}

bool returnedWhole(const WholeReturnKind& kind, const QString& sourceNo) {
  // Should several headers share the number, the one with the highest status decides, so an
  // audited row (1) goes before a pending one (0). A null mark counts as not returned.
  return queryValue(u"select ifnull([%1], 0) from [%2] where [%3] = :r order by [%4] desc limit 1"_s.arg(
                        plainName(kind.returnedMark), plainName(kind.sourceHeader), plainName(kind.sourceNumber),
                        plainName(kind.sourceStatus)),
                    {{u"r"_s, sourceNo}}) == u"1";
}

WholeReturnStart copySourceIntoReturn(const WholeReturnKind& kind, const QString& sourceNo, const QString& returnNo) {
  WholeReturnStart start;
  if (returnedWhole(kind, sourceNo)) {
    start.refusal = wholeReturnRepeated();
    return start;
  }
  qdb::Query q(&F_DataModule->ADOConn);
  // The first arg call fills %1 to %9 and the second the remaining %10 and %11, so a new
  // placeholder shifts both lists. The left join keeps a source whose party has no row; its name
  // is then empty.
  openQuery(q,
            u"select h.[%1], p.[%2], h.ck_sn, h.u_sn, h.[%3], h.[%4], ifnull(h.[%5], 0), ifnull(h.[%6], 0), "
            "ifnull(h.[%7], 0) from [%8] h left join [%9] p on p.[%1] = h.[%1] where h.[%10] = :r and h.[%11] = 1 "
            "limit 1"_s
                .arg(plainName(kind.partyColumn), plainName(kind.partyName), plainName(kind.note),
                     plainName(kind.invoiceNo), plainName(kind.due), plainName(kind.paid), plainName(kind.invoiced),
                     plainName(kind.sourceHeader), plainName(kind.partyTable))
                .arg(plainName(kind.sourceNumber), plainName(kind.sourceStatus)),
            {{u"r"_s, sourceNo}});
  // A pending or unknown document has booked nothing that could be returned.
  if (q.eof()) {
    start.refusal = wholeReturnNotAudited();
    return start;
  }
  ReturnedSource& r = start.source;
  r.partySn = q.field(0).value().toString();
  r.partyName = q.field(1).value().toString();
  r.warehouseSn = q.field(2).value().toString();
  r.handlerSn = q.field(3).value().toString();
  r.note = q.field(4).value().toString();
  r.invoiceNo = q.field(5).value().toString();
  r.due = q.field(6).value().toDouble();
  r.paid = q.field(7).value().toDouble();
  r.invoiced = q.field(8).value().toDouble();
  q.close();
  // Only due and paid shrink by earlier returns, rounded to 6 decimals and held at 0 or more: 100
  // due less 30.1 gives 69.9, and less 120 gives 0. The invoiced amount stays the source's.
  if (!kind.earlierReturnsAmounts.isEmpty()) {
    openQuery(q, kind.earlierReturnsAmounts, {{u"source"_s, sourceNo}});
    if (!q.eof()) {
      r.due = std::max(qnum::roundHalfAway(r.due - q.field(0).value().toDouble(), 6), 0.0);
      r.paid = std::max(qnum::roundHalfAway(r.paid - q.field(1).value().toDouble(), 6), 0.0);
    }
    q.close();
  }

  qdb::Transaction tx(F_DataModule->ADOConn);
  const int copied = copyDocumentLines({kind.sourceLines, kind.sourceLineNumber}, sourceNo,
                                       {kind.returnLines, kind.returnLineNumber}, returnNo, kind.lineColumns, {},
                                       kind.lineSelection);
  // Earlier returns took back every line: nothing of the source is left to return.
  if (copied == 0 && !kind.lineSelection.condition.isEmpty()) {
    start.refusal = wholeReturnNothingLeft();
    return start;
  }
  // Without a selection condition this is reached even when no line was copied, so a source
  // without lines is not refused.
  tx.commit();
  return start;
}

void markReturnedWhole(const WholeReturnKind& kind, const QString& sourceNo, const QString& returnNo) {
  execSql(u"update [%1] set [%2] = 1, [%3] = :t where [%4] = :r"_s.arg(
              plainName(kind.sourceHeader), plainName(kind.returnedMark), plainName(kind.returnLink),
              plainName(kind.sourceNumber)),
          {{u"t"_s, returnNo}, {u"r"_s, sourceNo}});
}

// A return that took over no whole source matches no row and changes nothing. The number must not
// be empty, because released sources hold an empty link and would match.
void releaseReturnedWhole(const WholeReturnKind& kind, const QString& returnNo) {
  execSql(u"update [%1] set [%2] = 0, [%3] = '' where [%3] = :t"_s.arg(
              plainName(kind.sourceHeader), plainName(kind.returnedMark), plainName(kind.returnLink)),
          {{u"t"_s, returnNo}});
}

}  // namespace docs
