/*
 * Links and deletes rows of jxc_htgl, with contractAttachmentPath() deciding which file on disk,
 * if any, a deletion removes.
 */
#include "core/contracts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/query.h"
#include "platform/os/programdir.h"

void linkContract(const QString& contractSn, const QString& partnerSn, const QString& docNo) {
  execSql(QStringLiteral("update jxc_htgl set ghs_sn = :partner, gl_djh = :docno where ht_sn = :contract"),
          {{QStringLiteral("partner"), partnerSn},
           {QStringLiteral("docno"), docNo},
           {QStringLiteral("contract"), contractSn}});
}

QString contractAttachmentPath(const QString& folder, const QString& fileName) {
  if (folder == kRemoteContractFolder || fileName.isEmpty()) return {};
  // The folder was stored with the separators of its day; the file name must be a bare name.
  const QString name = QString(fileName).replace(u'\\', u'/');
  if (name.contains(u'/') || name == u"." || name == u"..") return {};
  QString dir = QString(folder).replace(u'\\', u'/');
  if (QDir::isRelativePath(dir)) dir = qos::dataDir() + dir;
  const QString cleanDir = QDir::cleanPath(dir);
  for (const char* allowed : {"ghsht", "khht"})
    if (cleanDir == QDir::cleanPath(qos::dataSubDir(QString::fromLatin1(allowed)))) return cleanDir + u'/' + name;
  return {};
}

void deleteContract(const QString& contractSn) {
  const QVariantMap contract{{QStringLiteral("contract"), contractSn}};
  openSelect(QStringLiteral("select ht_path, ht_fujian from jxc_htgl where ht_sn = :contract"), contract);
  qdb::Query& q = F_DataModule->QuerySelect;
  // Worked out while the row still exists; a missing row gives an empty path.
  const QString path = q.eof() ? QString() : contractAttachmentPath(q.field(0).asText(), q.field(1).asText());
  q.close();
  execSql(QStringLiteral("delete from jxc_htgl where ht_sn = :contract"), contract);
  // Goes last: if the delete throws, the file is still there for the row that stays. A failed
  // removal is ignored.
  if (!path.isEmpty()) QFile::remove(path);
}
