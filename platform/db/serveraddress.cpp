#include "platform/db/serveraddress.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

// A value in libpq's keyword syntax: in single quotes, with quotes and backslashes escaped.
QString quoted(const QString& value) {
  QString escaped = value;
  escaped.replace(u"\\"_s, u"\\\\"_s).replace(u"'"_s, u"\\'"_s);
  return u"'"_s + escaped + u"'"_s;
}

QString sslMode(ServerAddress::Tls tls) {
  switch (tls) {
    case ServerAddress::Tls::Off:
      return u"disable"_s;
    case ServerAddress::Tls::Require:
      return u"require"_s;
    case ServerAddress::Tls::VerifyFull:
      return u"verify-full"_s;
  }
  return u"verify-full"_s;
}

}  // namespace

QString ServerAddress::connectionString(bool withPassword) const {
  QStringList parts{u"host="_s + quoted(host), u"port="_s + QString::number(port), u"dbname="_s + quoted(database),
                    u"user="_s + quoted(user), u"sslmode="_s + sslMode(tls),
                    u"connect_timeout="_s + QString::number(connectTimeoutSeconds), u"application_name='quarrow'"_s,
                    // A dead link is found within seconds instead of the system's two hours: by
                    // the keep-alives while the connection waits, and by the time-out of data sent
                    // and never acknowledged (a statement sent into the dead link, which the
                    // system would otherwise send again for a quarter of an hour).
                    u"keepalives=1"_s, u"keepalives_idle=5"_s, u"keepalives_interval=2"_s, u"keepalives_count=3"_s,
                    u"tcp_user_timeout=10000"_s};
  if (tls == Tls::VerifyFull && !caFile.isEmpty()) parts << u"sslrootcert="_s + quoted(caFile);
  if (withPassword && !password.isEmpty()) parts << u"password="_s + quoted(password);
  return parts.join(u' ');
}

}  // namespace qdb
