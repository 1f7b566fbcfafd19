#include "documents/linecopy.h"

#include <QStringList>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"

using namespace Qt::StringLiterals;

namespace docs {

void copyDocumentLines(const LineTables& source, const QString& sourceNo, const LineTables& target,
                       const QString& targetNo, const QList<std::pair<QString, QString>>& columns,
                       const QVariantMap& extra) {
  QStringList targets{plainName(target.number), u"a_name"_s};
  QStringList sources{u":target"_s, u":op"_s};
  for (const auto& [to, from] : columns) {
    targets << plainName(to);
    sources << from;
  }
  QVariantMap params = extra;
  params.insert(u"target"_s, targetNo);
  params.insert(u"op"_s, curOperatorName);
  params.insert(u"source"_s, sourceNo);
  execSql(u"insert into [%1] (%2) select %3 from [%4] where [%5] = :source order by id"_s.arg(
              plainName(target.table), targets.join(u", "_s), sources.join(u", "_s), plainName(source.table),
              plainName(source.number)),
          params);
}

}  // namespace docs
