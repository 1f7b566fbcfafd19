#pragma once
// The rules of the registration lists (registrationkind.h): the list's statement, adding,
// modifying and deleting a pending entry, each one transaction. Audit and un-audit are the
// posting engine's (core/posting/registrations.h). Refusals are PostingRefused with the
// operator's text; nothing is written then.
#include <QString>
#include <QVariantMap>

struct RegistrationKind;

struct RegistrationFilter {
  QString from, to;        // "yyyy-MM-dd", "yyyy-MM-dd 23:59:59"
  bool byPartner = false;  // the name box is not empty: only partnerSn's entries
  QString partnerSn;
  QString key;  // number or note contains it (trimmed, shaped)
};

struct Statement {
  QString sql;
  QVariantMap params;
};

// The kind's entries in the filter, newest first, with the handler's and partner's names;
// an entry whose handler or partner row is gone is not listed. With partners scoped by
// warehouse (csShtc) an operator outside the administrator role sees only partners in use
// bound to their warehouses.
Statement registrationSearch(const RegistrationKind& kind, const RegistrationFilter& filter);

struct RegistrationEntry {
  QString docNo;  // of the entry modified; empty when adding
  QString partnerSn, partnerName;
  QString handlerSn;
  QString account;  // a receipt's or payment's account name
  double amount = 0;
  QString note;  // trimmed, shaped
  QString date;  // "yyyy-MM-dd"
};

// Adds a pending entry numbered for its date and logs it; with auditAtOnce (csShdj) it is
// audited in the same transaction. Returns its number.
QString addRegistration(const RegistrationKind& kind, const RegistrationEntry& entry, bool auditAtOnce);
// Rewrites a pending entry (operator, handler, amount, account, note, date; its number,
// partner and kind stay) and logs it. Refused when it was audited meanwhile.
void modifyRegistration(const RegistrationKind& kind, const RegistrationEntry& entry);
// Deletes a pending entry; a receipt or payment against one document gives that document its
// paid-later amount back (a sale's ls_hkje, a return's th_hkje, a receipt's j_hkje).
void deleteRegistration(const RegistrationKind& kind, qint64 id);

// Whether the entry is audited.
bool registrationAudited(const QString& docNo);
