/*
 * Builds a condition fragment over the header alias a, beginning with " and " so it can be
 * appended to an existing where clause, and gathers the values it names in the same result.
 */
#include "documents/orderquery.h"

#include <QComboBox>

#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "platform/db/likepattern.h"
#include "platform/ui/combokey.h"

using namespace Qt::StringLiterals;

namespace docs {

QueryFilter orderQueryFilter(const QComboBox* warehouse, const QString& key, const QStringList& keyColumns) {
  QueryFilter f;
  const QString sn = warehouse && warehouse->count() > 0 ? getComboSn(warehouse, warehouse->currentIndex())
                                                         : qui::kAllKey;
  if (sn != qui::kAllKey) {
    f.sql += u" and a.ck_sn = :w"_s;
    f.params.insert(u"w"_s, sn);
  }
  const QString storedKey = safeName(key.trimmed());
  if (!storedKey.isEmpty() && !keyColumns.isEmpty()) {
    QStringList matches;
    // The columns share the one parameter :k, so the key is bound once however many are searched.
    for (const QString& column : keyColumns) matches << column + u" like :k escape '\\'"_s;
    f.sql += u" and ("_s + matches.join(u" or "_s) + u')';
    f.params.insert(u"k"_s, qdb::containsPattern(storedKey));
  }
  return f;
}

}  // namespace docs
