/*
 * Looks the name up and inserts a row only when nothing comes back, so saving the same region
 * repeatedly adds it once.
 */
#include "core/zones.h"

#include "core/dbo.h"
#include "core/numbering.h"
#include "core/pinyin.h"

void addZoneIfNew(const QString& name) {
  if (name.isEmpty()) return;
  const QVariantMap byName{{QStringLiteral("name"), name}};
  // A matching row yields "1", so an empty result can only mean that none exists.
  if (!queryValue(QStringLiteral("select 1 from jxc_zone where z_name = :name"), byName).isEmpty()) return;
  execSql(QStringLiteral("insert into jxc_zone (z_sn, z_name, z_jm, z_default) values (:sn, :name, :jm, 0)"),
          {{QStringLiteral("sn"), nextSn(QStringLiteral("jxc_zone"), QStringLiteral("z_sn"))},
           {QStringLiteral("name"), name},
           {QStringLiteral("jm"), getPyCode(name)}});
}
