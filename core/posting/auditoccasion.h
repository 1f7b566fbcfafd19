#pragma once
// How the audit being posted came about, for the words of its log line: a pending document
// audited ("审核库存调拨单…"), or a document saved and audited at once under csShdj
// ("增加已审核库存调拨单…").
#include <QString>

namespace posting {

enum class AuditOccasion { PendingAudited, SavedAudited };

// "审核" + noun, or "增加已审核" + noun for a document saved and audited at once.
QString auditLogWords(const QString& noun, AuditOccasion occasion);

}  // namespace posting
