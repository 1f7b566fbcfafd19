#include "platform/report/xmlnode.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/report/reporterror.h"

namespace qreport {

QString XmlNode::attr(const QString& key, const QString& fallback) const {
  for (const auto& a : attrs)
    if (a.first == key) return a.second;
  return fallback;
}

bool XmlNode::hasAttr(const QString& key) const {
  for (const auto& a : attrs)
    if (a.first == key) return true;
  return false;
}

void XmlNode::setAttr(const QString& key, const QString& value) {
  for (auto& a : attrs)
    if (a.first == key) {
      a.second = value;
      return;
    }
  attrs.append({key, value});
}

namespace {

XmlNode readElement(QXmlStreamReader& r) {
  XmlNode node;
  node.name = r.name().toString();
  for (const QXmlStreamAttribute& a : r.attributes())
    node.attrs.append({a.qualifiedName().toString(), a.value().toString()});
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      node.children.append(readElement(r));
    } else if (r.isCharacters() && !r.isWhitespace()) {
      node.text += r.text();
    } else if (r.isEndElement()) {
      break;
    }
  }
  return node;
}

void writeElement(QXmlStreamWriter& w, const XmlNode& node) {
  w.writeStartElement(node.name);
  for (const auto& a : node.attrs) w.writeAttribute(a.first, a.second);
  if (!node.text.isEmpty()) w.writeCharacters(node.text);
  for (const XmlNode& c : node.children) writeElement(w, c);
  w.writeEndElement();
}

}  // namespace

XmlNode XmlNode::parse(const QByteArray& xml, const QString& source) {
  QXmlStreamReader r(xml);
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      XmlNode root = readElement(r);
      if (r.hasError()) break;
      return root;
    }
  }
  throw ReportError(QStringLiteral("报表模板 %1 不是有效的模板文件（第 %2 行：%3）")
                        .arg(source)
                        .arg(r.lineNumber())
                        .arg(r.hasError() ? r.errorString() : QStringLiteral("没有内容")));
}

QByteArray XmlNode::serialize() const {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(2);
  w.writeStartDocument();
  writeElement(w, *this);
  w.writeEndDocument();
  return out;
}

}  // namespace qreport
