/*
 * Carries a document through save, audit, re-dating and deletion, with the kind's tables, messages
 * and hooks taken from rules_. Saving claims a number, inserts a header with status 0 and, when
 * the setting asks for it, goes straight on to the audit. That path and a later audit() both run
 * through auditInside, which separates headers sharing the number, checks status and stocktaking,
 * marks the header and then posts. auditInside opens no transaction, so its caller must hold one.
 */
#include "documents/documentservice.h"

#include <QList>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/posting/guards.h"
#include "core/posting/postingerror.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

QString auditDateText() { return qos::Clock::today().toString(u"yyyy-MM-dd"_s); }

}  // namespace

// The status condition in the update keeps the checker and check date of a header that is audited
// already.
void DocumentRules::markAudited(const QString& docNo) {
  const DocumentTables& t = kind().tables;
  execSql(
      u"update [%1] set [%2] = 1, [%3] = :checker, [%4] = :today where [%5] = :no and [%2] = 0"_s.arg(
          plainName(t.header), plainName(t.status), plainName(t.checker), plainName(t.checkDate), plainName(t.number)),
      {{u"checker"_s, curOperatorName}, {u"today"_s, auditDateText()}, {u"no"_s, docNo}});
}

// The message doubles as the verdict: empty means go on, so a kind needs a text for each check
// that applies to it. The kind's own refusal comes last and can rely on the shared checks having
// passed.
QString DocumentService::saveRefusal(const EntryState& entry, const SaveRequest& request) const {
  const DocumentKind& kind = rules_.kind();
  if (entry.lineCount() == 0) return kind.messages.noLines;
  if (kind.party != PartyKind::None && request.partyText.trimmed().isEmpty()) return kind.messages.noParty;
  if (request.handlerSn.isEmpty()) return kind.messages.noHandler;
  if (kind.warehouse != WarehouseMode::None && request.warehouseSn.isEmpty()) return kind.messages.noWarehouse;
  return rules_.refuseSave(request);
}

// Any value other than these two spellings counts as on, an empty one included.
bool DocumentService::auditsOnSave() { return csShdj != u"0" && csShdj != u"False"; }

QString DocumentService::saveQuestion() const {
  return auditsOnSave() ? rules_.kind().messages.saveAndAudit : rules_.kind().messages.savePending;
}

SaveOutcome DocumentService::save(EntryState& entry, const SaveRequest& request) {
  const DocumentKind& kind = rules_.kind();
  const DocumentTables& t = kind.tables;
  qdb::Transaction tx(F_DataModule->ADOConn);
  // Claiming may move the lines to another number, so the number is read only afterwards.
  entry.claimNumberForSave();
  const QString docNo = entry.number();

  // The kind's columns go in first: a shared value inserted later under the same name replaces
  // them.
  QVariantMap header = request.columns;
  header.insert(t.number, docNo);
  header.insert(t.date, request.date);
  header.insert(t.handler, request.handlerSn);
  // The cut comes last, so noteLimit applies to the text as it is stored.
  header.insert(t.note, safeName(request.note.trimmed()).left(kind.noteLimit));
  // An empty column name marks a column this kind's header does not have, which must not reach the
  // insert.
  if (!t.party.isEmpty()) header.insert(t.party, request.partySn);
  if (!t.warehouse.isEmpty()) header.insert(t.warehouse, request.warehouseSn);
  if (!t.targetWarehouse.isEmpty()) header.insert(t.targetWarehouse, request.targetWarehouseSn);
  header.insert(u"a_name"_s, curOperatorName);
  // Pending even when the audit follows at once, because auditInside takes only a header whose
  // status is 0.
  header.insert(t.status, 0);
  header.insert(t.checker, QString());
  header.insert(t.checkDate, QString());
  insertRow(t.header, header);
  rules_.afterHeaderInsert(docNo, request);

  SaveOutcome outcome{docNo, false, {}};
  if (auditsOnSave()) {
    // Asked here although auditInside asks again: there a block throws and would undo the save
    // too, while here it only becomes the message and the document is committed as pending.
    outcome.message = stocktakeRefusal(docNo, request.date);
    if (outcome.message.isEmpty()) {
      rules_.occasion_ = posting::AuditOccasion::SavedAudited;
      // Puts the occasion back even when post() throws; rules_ outlives this save, and a later
      // audit of a pending document must not be logged as saved and audited at once.
      struct Back {
        DocumentRules& rules;
        ~Back() { rules.occasion_ = posting::AuditOccasion::PendingAudited; }
      } back{rules_};
      outcome.audited = auditInside(docNo);
    }
  } else {
    writeLog(kind.messages.logPending + docNo + u"，共"_s + QString::number(entry.lineCount()) + u"种商品"_s);
  }
  tx.commit();
  return outcome;
}

// checkStocktakeBlock answers "ok" when nothing blocks; that becomes the empty text the callers
// test for.
QString DocumentService::stocktakeRefusal(const QString& docNo, const QString& date) const {
  if (!rules_.kind().stocktakeGuard) return {};
  const QString block = checkStocktakeBlock(docNo, date);
  return block == u"ok" ? QString() : block;
}

bool DocumentService::audit(const QString& docNo) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  const bool audited = auditInside(docNo);
  tx.commit();
  return audited;
}

bool DocumentService::isAudited(const QString& docNo) const {
  const DocumentTables& t = rules_.kind().tables;
  const QString status = queryValue(u"select [%1] from [%2] where [%3] = :no order by [%1] desc, id limit 1"_s.arg(
                                        plainName(t.status), plainName(t.header), plainName(t.number)),
                                    {{u"no"_s, docNo}});
  // An empty status means there is no header under the number, which counts as not audited.
  return !status.isEmpty() && status != u"0";
}

posting::Verdict DocumentService::unaudit(const QString& docNo, const posting::Consent& consent) {
  return rules_.unaudit(docNo, consent);
}

bool DocumentService::auditInside(const QString& docNo) {
  const DocumentTables& t = rules_.kind().tables;
  // Must come first: marking and posting go by the number alone and would take in every document
  // sharing it.
  separateSharedNumber(docNo);
  // With the highest status first, a 0 here means that no header of the number is audited.
  const QString status = queryValue(u"select [%1] from [%2] where [%3] = :no order by [%1] desc, id limit 1"_s.arg(
                                        plainName(t.status), plainName(t.header), plainName(t.number)),
                                    {{u"no"_s, docNo}});
  if (status != u"0") return false;  // audited already, or no header: never posted twice
  // Looked at again under the write lock: a sheet saved at another workstation since the list
  // was read holds the audit too.
  const QString date = queryValue(u"select [%1] from [%2] where [%3] = :no order by id limit 1"_s.arg(
                                      plainName(t.date), plainName(t.header), plainName(t.number)),
                                  {{u"no"_s, docNo}});
  // Only the first ten characters, yyyy-MM-dd, are compared, so a stored time part does not
  // matter. Throwing leaves the caller's transaction uncommitted, which also undoes the separation
  // above.
  if (const QString block = stocktakeRefusal(docNo, date.left(10)); !block.isEmpty()) throw PostingRefused(block);
  rules_.markAudited(docNo);
  rules_.post(docNo);
  return true;
}

// Reads all headers under the number in id order, picks the operator who keeps it, and renumbers
// or deletes the other pending ones. Pending headers of A, B and A: A keeps the number, B moves to
// a fresh one with B's lines, and A's second header is deleted. Were B's audited, B would keep it,
// A's first header would move with A's lines and A's second would go.
void DocumentService::separateSharedNumber(const QString& docNo) {
  const DocumentTables& t = rules_.kind().tables;
  const QString header = plainName(t.header), number = plainName(t.number), status = plainName(t.status);
  struct Holder {
    qint64 id;
    QVariant op;
    int status;
    QString date;
  };
  QList<Holder> holders;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select id, a_name, [%1], [%2] from [%3] where [%4] = :no order by id"_s.arg(status, plainName(t.date),
                                                                                          header, number),
            {{u"no"_s, docNo}});
  for (; !q.eof(); q.next())
    holders.append({q.field(0).value().toLongLong(), q.field(1).value(), q.field(2).value().toInt(),
                    q.field(3).value().toString().left(10)});
  q.close();
  if (holders.size() <= 1) return;

  // The number stays with the audited header's operator, else with the first saved.
  QVariant keeper = holders.first().op;
  // With several audited headers, the last one by id decides.
  for (const Holder& h : holders)
    if (h.status == 1) keeper = h.op;
  const bool auditedExists = std::any_of(holders.begin(), holders.end(), [](const Holder& h) { return h.status == 1; });

  // A second header of the same operator's lines is a double save: only the header row goes.
  QList<QVariant> moved;
  // Starts true when an audited header holds the number, so even the keeper's first pending header
  // is then a duplicate.
  bool keeperHeld = auditedExists;
  for (const Holder& h : holders) {
    if (h.status != 0) continue;
    if (h.op == keeper) {
      if (keeperHeld) execSql(u"delete from [%1] where id = :id"_s.arg(header), {{u"id"_s, h.id}});
      keeperHeld = true;
      continue;
    }
    if (moved.contains(h.op)) {
      execSql(u"delete from [%1] where id = :id"_s.arg(header), {{u"id"_s, h.id}});
      continue;
    }
    moved << h.op;
    // Drawn anew for each operator, after the previous move is written, so two moved documents do
    // not get the same number. The larger draw is the one free in both tables.
    const QString overLines = nextDocNoForDate(t.lines, t.number, rules_.kind().prefix, h.date);
    const QString overHeaders = nextDocNoForDate(t.header, t.number, rules_.kind().prefix, h.date);
    const QString fresh = overLines > overHeaders ? overLines : overHeaders;
    execSql(u"update [%1] set [%2] = :new where id = :id"_s.arg(header, number), {{u"new"_s, fresh}, {u"id"_s, h.id}});
    // Null-safe because a header may carry no operator: a plain = would match none of its lines
    // and leave them under the old number.
    execSql(u"update [%1] set [%2] = :new where [%2] = :no and %3"_s.arg(
                plainName(t.lines), number, sqlDialect().nullSafeEqual(u"a_name"_s, u":op"_s)),
            {{u"new"_s, fresh}, {u"no"_s, docNo}, {u"op"_s, h.op}});
  }
}

void DocumentService::removePending(const QString& docNo) {
  const DocumentTables& t = rules_.kind().tables;
  qdb::Transaction tx(F_DataModule->ADOConn);
  const QVariantMap p{{u"no"_s, docNo}};
  // The pending header has to go before the check below, which would otherwise find it and keep
  // the lines.
  execSql(u"delete from [%1] where [%2] = :no and [%3] = 0"_s.arg(plainName(t.header), plainName(t.number),
                                                                  plainName(t.status)),
          p);
  // Lines go only when no audited header keeps the number.
  if (queryValue(u"select 1 from [%1] where [%2] = :no limit 1"_s.arg(plainName(t.header), plainName(t.number)), p)
          .isEmpty())
    execSql(u"delete from [%1] where [%2] = :no"_s.arg(plainName(t.lines), plainName(t.number)), p);
  writeLog(rules_.kind().messages.logDelete + docNo);
  tx.commit();
}

QString DocumentService::changeDate(const QString& docNo, const QString& newNo, const QString& newDate) {
  const DocumentKind& kind = rules_.kind();
  const DocumentTables& t = kind.tables;
  qdb::Transaction tx(F_DataModule->ADOConn);
  // A proposed number equal to the document's own is kept without a lookup, since the document
  // itself would make it look taken. One held in either table is replaced by a free number for the
  // new date.
  const QString target = redatedNumber(t.header, t.lines, t.number, kind.prefix, docNo, newNo, newDate);
  const QVariantMap p{{u"no"_s, docNo}, {u"new"_s, target}, {u"date"_s, newDate}};
  execSql(u"update [%1] set [%2] = :new, [%3] = :date where [%2] = :no and [%4] = 0"_s.arg(
              plainName(t.header), plainName(t.number), plainName(t.date), plainName(t.status)),
          p);
  execSql(u"update [%1] set [%2] = :new where [%2] = :no"_s.arg(plainName(t.lines), plainName(t.number)), p);
  tx.commit();
  return target;
}

bool DocumentService::removePendingLine(const QString& docNo, qint64 lineId) {
  const DocumentTables& t = rules_.kind().tables;
  qdb::Transaction tx(F_DataModule->ADOConn);
  const QVariantMap p{{u"no"_s, docNo}, {u"id"_s, lineId}};
  // Both the id and the number must match, so a line id belonging to another document deletes
  // nothing.
  execSql(u"delete from [%1] where id = :id and [%2] = :no"_s.arg(plainName(t.lines), plainName(t.number)), p);
  // Also true when the number had no lines before the call, so a pending header already without
  // lines is removed as well.
  const bool last =
      queryValue(u"select 1 from [%1] where [%2] = :no limit 1"_s.arg(plainName(t.lines), plainName(t.number)), p)
          .isEmpty();
  if (last)
    execSql(u"delete from [%1] where [%2] = :no and [%3] = 0"_s.arg(plainName(t.header), plainName(t.number),
                                                                    plainName(t.status)),
            p);
  tx.commit();
  return last;
}

}  // namespace docs
