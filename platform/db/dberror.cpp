/*
 * Stores an error's details and tells a server's database from a file by the path's prefix; an
 * empty path counts as no server.
 */
#include "platform/db/dberror.h"

namespace qdb {

bool DbError::onServer() const { return filePath_.startsWith(QLatin1String("postgresql://")); }

DbError::DbError(Kind kind, const QString& message, Cause cause, const QString& filePath)
    : std::runtime_error(message.toStdString()), kind_(kind), cause_(cause), message_(message), filePath_(filePath) {}

}  // namespace qdb
