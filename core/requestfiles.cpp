/*
 * Turns name=value pairs into a request body, as a query string or as XML, and writes request text
 * to disk. The XML path checks each name and value before adding them, so a single bad pair
 * empties the whole result. No call depends on an earlier one, and a refusal comes back as false
 * or an empty string.
 */
#include "core/requestfiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "platform/os/programdir.h"

namespace {

// The name is appended to the folder as it is, so "../a.txt" would land outside tmp/ without this
// test.
bool isBareFileName(const QString& name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
         !name.contains(u':') && !name.contains(QChar(0));
}

// Letters, digits and "_" (a letter or "_" first): the names a request's fields have.
bool isElementName(const QString& name) {
  if (name.isEmpty() || name.at(0).isDigit()) return false;
  for (const QChar c : name)
    if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 0x7f) return false;
  return true;
}

}  // namespace

bool writeTmpFile(const QString& fileName, const QString& text) {
  if (!isBareFileName(fileName)) return false;
  const QString folder = qos::dataSubDir(QStringLiteral("tmp"));
  if (!QDir().mkpath(folder)) return false;
  QFile file(folder + fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray bytes("\xEF\xBB\xBF");
  bytes += text.toUtf8();
  return file.write(bytes) == bytes.size();
}

QString randomNonce() {
  static const QString characters = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  QString nonce;
  nonce.reserve(32);
  for (int i = 0; i < 32; ++i)
    nonce += characters.at(QRandomGenerator::system()->bounded(static_cast<int>(characters.size())));
  return nonce;
}

bool xmlCanCarry(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return false;
    if (c == 0xFFFE || c == 0xFFFF) return false;
    // A high surrogate counts only with its low half right behind it. The pair is stepped over as
    // one, or the next pass would take the low half for an unpaired one.
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()) return false;
      ++i;
    } else if (QChar::isLowSurrogate(c)) {
      return false;
    }
  }
  return true;
}

QString joinQueryString(const QStringList& pairs) { return pairs.join(u'&'); }

QString toXmlCdata(const QStringList& pairs) {
  QString xml = QStringLiteral("<xml> ");
  for (const QString& pair : pairs) {
    // Only the first "=" splits: "a=b=c" is the name "a" with the value "b=c". An entry without
    // "=" becomes an element with an empty value.
    const qsizetype equals = pair.indexOf(u'=');
    const QString name = equals < 0 ? pair : pair.left(equals);
    QString value = equals < 0 ? QString() : pair.mid(equals + 1);
    if (!isElementName(name) || !xmlCanCarry(value)) return {};
    // "x]]>y" ends up as "<![CDATA[x]]]]><![CDATA[>y]]>", which a parser reads back as "x]]"
    // followed by ">y".
    value.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    xml += u'<' + name + QStringLiteral("><![CDATA[") + value + QStringLiteral("]]></") + name + u'>';
  }
  return xml + QStringLiteral("</xml>");
}
