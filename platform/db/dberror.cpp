#include "platform/db/dberror.h"

namespace qdb {

DbError::DbError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}

}  // namespace qdb
