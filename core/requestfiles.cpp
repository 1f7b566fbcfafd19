#include "core/requestfiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "platform/os/programdir.h"

namespace {

bool isBareFileName(const QString& name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
         !name.contains(u':') && !name.contains(QChar(0));
}

}  // namespace

bool writeTmpFile(const QString& fileName, const QString& text) {
  if (!isBareFileName(fileName)) return false;
  const QString folder = qos::programSubDir(QStringLiteral("tmp"));
  if (!QDir().mkpath(folder)) return false;
  QFile file(folder + fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray bytes("\xEF\xBB\xBF");
  bytes += text.toUtf8();
  return file.write(bytes) == bytes.size();
}

QString randomNonce() {
  static const QString characters =
      QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  QString nonce;
  nonce.reserve(32);
  for (int i = 0; i < 32; ++i)
    nonce += characters.at(QRandomGenerator::system()->bounded(static_cast<int>(characters.size())));
  return nonce;
}

QString joinQueryString(const QStringList& pairs) { return pairs.join(u'&'); }

QString toXmlCdata(const QStringList& pairs) {
  QString xml = QStringLiteral("<xml> ");
  for (const QString& pair : pairs) {
    const qsizetype equals = pair.indexOf(u'=');
    const QString name = equals < 0 ? pair : pair.left(equals);
    QString value = equals < 0 ? QString() : pair.mid(equals + 1);
    value.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    xml += u'<' + name + QStringLiteral("><![CDATA[") + value + QStringLiteral("]]></") + name + u'>';
  }
  return xml + QStringLiteral("</xml>");
}
