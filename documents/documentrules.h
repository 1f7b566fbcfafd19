#pragma once
// What a document kind does on its own at save and audit: the hooks the document service
// calls. A kind implements the hooks it needs; every hook runs inside the service's
// transaction, so throwing from one leaves nothing written.
#include <QString>
#include <QVariantMap>

#include "core/posting/auditoccasion.h"
#include "core/posting/verdict.h"
#include "documents/documentkind.h"
#include "documents/saveverdict.h"

namespace docs {

// A document to save: the shared header values and the kind's own header columns.
struct SaveRequest {
  QString date;       // "yyyy-MM-dd"
  QString partySn;    // supplier or customer key; empty when the kind has none
  QString partyText;  // what the party box shows (checked for emptiness)
  QString warehouseSn;
  QString targetWarehouseSn;  // the transfer's target warehouse
  QString handlerSn;
  QString note;         // as typed; stored through safeName
  QVariantMap columns;  // the kind's own header columns and values
  QVariantMap values;   // further values the kind's hooks read (paid amount, order imported ...)
};

class DocumentRules {
 public:
  virtual ~DocumentRules() = default;
  virtual const DocumentKind& kind() const = 0;

  // The kind's refusal of the request before anything is written (after the frame's checks
  // of lines, party, handler and warehouse); empty to go on.
  virtual QString refuseSave(const SaveRequest&) const { return {}; }
  // The kind's checks that refuse, ask or go on, in the order the frame asks them after the
  // refusals; `number` is the number the operator's lines are under.
  virtual SaveVerdicts saveVerdicts(const QString& number, const SaveRequest&) const { return {}; }
  // Right after the header row was inserted under the number.
  virtual void afterHeaderInsert(const QString& docNo, const SaveRequest&) {}
  // Sets the header of the number audited (status, checker, check date and the kind's own
  // columns). The default sets the three shared columns.
  virtual void markAudited(const QString& docNo);
  // Books the audited document (stock, ledgers, money): the kind's posting routine.
  virtual void post(const QString& docNo) = 0;
  // Takes an audited document back to pending (core/posting/verdict.h): its refusal or the
  // question it needs answered comes back to the caller, which asks and calls again with the
  // answer. Unlike the hooks above it runs its write in a transaction of its own, after its
  // questions. A kind without un-audit leaves every document untouched.
  virtual posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) {
    return posting::Verdict::untouched(docNo);
  }

 protected:
  // While post() runs: whether the document is being saved and audited at once or a pending
  // one is audited, for the words of the posting's log line.
  posting::AuditOccasion auditOccasion() const { return occasion_; }

 private:
  friend class DocumentService;
  posting::AuditOccasion occasion_ = posting::AuditOccasion::PendingAudited;
};

}  // namespace docs
