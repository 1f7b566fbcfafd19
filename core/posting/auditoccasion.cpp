/*
 * Puts the words for the audit's occasion directly before the noun, without a separator.
 */
#include "core/posting/auditoccasion.h"

using namespace Qt::StringLiterals;

namespace posting {

QString auditLogWords(const QString& noun, AuditOccasion occasion) {
  return (occasion == AuditOccasion::SavedAudited ? u"增加已审核"_s : u"审核"_s) + noun;
}

}  // namespace posting
