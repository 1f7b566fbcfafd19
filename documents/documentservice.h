#pragma once
// Save, audit, delete, change of date and line edits of the documents of one kind. Each
// runs in one transaction: it commits whole or leaves nothing, and a save that audits at
// once is one transaction with its audit.
//
// Numbers: a document never shares its number with another. The save leaves a number that
// another operator's lines or a saved header holds (moving the operator's lines to a free
// one), and the audit separates headers that share a number (written before that held, or
// by another program): each operator's pending header takes a free number with that
// operator's lines, so nobody's lines are deleted or posted with another document.
#include <QString>

#include "documents/documentrules.h"
#include "documents/entrystate.h"

namespace docs {

struct SaveOutcome {
  QString docNo;  // the number the document was saved under
  bool audited = false;
  QString message;  // the stocktaking block that kept it pending, else empty
};

class DocumentService {
 public:
  explicit DocumentService(DocumentRules& rules) : rules_(rules) {}
  const DocumentKind& kind() const { return rules_.kind(); }

  // The first refusal of the save in the frame's order (no line, no party, no handler, no
  // warehouse, then the kind's own); empty when the document may be saved.
  QString saveRefusal(const EntryState& entry, const SaveRequest& request) const;
  // Whether saving audits at once (csShdj).
  static bool auditsOnSave();
  // The save question of the kind for the current csShdj.
  QString saveQuestion() const;
  // Saves the document being entered: its number claimed, the header written with status
  // 0, the kind's follow-ups, then the audit when csShdj is on (unless a stocktaking blocks
  // it) or the pending log line. Call saveRefusal first.
  SaveOutcome save(EntryState& entry, const SaveRequest& request);
  // The stocktaking block standing before the audit of the document dated `date`; empty when
  // nothing stands in the way or the kind has no guard.
  QString stocktakeRefusal(const QString& docNo, const QString& date) const;
  // Audits a pending document; false when the number was audited already or has no header.
  bool audit(const QString& docNo);
  // Whether the number's header is audited now (by whichever way it was audited).
  bool isAudited(const QString& docNo) const;
  // Takes an audited document back to pending through the kind's un-audit: done, untouched,
  // refused, or the question to answer before calling again with that consent.
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent = {});
  // Deletes a pending document with its lines and logs it.
  void removePending(const QString& docNo);
  // Gives a pending document a new date, and a new number when the one given is held by
  // lines already; returns the number it ends under.
  QString changeDate(const QString& docNo, const QString& newNo, const QString& newDate);
  // Deletes one line of a pending document; the header goes with its last line. True when
  // the header went.
  bool removePendingLine(const QString& docNo, qint64 lineId);

 private:
  void separateSharedNumber(const QString& docNo);
  bool auditInside(const QString& docNo);

  DocumentRules& rules_;
};

}  // namespace docs
