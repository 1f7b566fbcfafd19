/*
 * Turns XML text into a tree of nodes and back, and merges edited nodes with what was read from
 * the file. Parsing and writing both recurse element by element. XmlOrigin starts from the file's
 * attributes and applies only the differences between two writer outputs, the one made after
 * reading and the current one, while orderChildren lays children out in the file's sequence.
 */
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

bool XmlNode::operator==(const XmlNode& other) const {
  // Attributes compare as an ordered list, so the same pairs in another order make the nodes
  // unequal.
  if (name != other.name || attrs != other.attrs || text != other.text || children.size() != other.children.size())
    return false;
  for (int i = 0; i < children.size(); ++i)
    if (!(children[i] == other.children[i])) return false;
  return true;
}

namespace {

// Expects the reader on a start element and leaves it on the matching end element, which is what
// lets the recursion for a child return to its parent's loop.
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
      // Text pieces between children are joined into one string, which writeElement puts before
      // all the children.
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
      // On malformed input readElement returns what it had built so far; this check keeps that
      // partial tree from reaching the caller.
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

namespace qreport {

namespace {

const QString* findAttr(const QVector<QPair<QString, QString>>& attrs, const QString& key) {
  for (const auto& a : attrs)
    if (a.first == key) return &a.second;
  return nullptr;
}

void removeAttr(QVector<QPair<QString, QString>>& attrs, const QString& key) {
  attrs.removeIf([&](const QPair<QString, QString>& a) { return a.first == key; });
}

// Attributes that say the same as another one in another form: when the writer's attribute
// changes, the file's companion follows, so a reader that prefers it sees the edit too.
struct Companion {
  const char* key;
  const char* companion;
  QString (*convert)(const QString& value);
};
QString sameValue(const QString& v) { return v; }
// 9 points give -12; 10 points give 13.33, rounded to -13. Text that is not a number gives 0.
QString fontHeightOfSize(const QString& points) { return QString::number(-qRound(points.toDouble() * 96.0 / 72.0)); }
constexpr Companion kCompanions[] = {
    {"Font.Size", "Font.Height", fontHeightOfSize},
    {"Color", "Fill.BackColor", sameValue},
};

}  // namespace

XmlNode XmlOrigin::merge(XmlNode now) const {
  if (!isValid()) return now;
  XmlNode out;
  out.attrs = element.attrs;
  for (const auto& [key, value] : now.attrs) {
    const QString* before = findAttr(written, key);
    // The writer's value did not change since reading, so the file's own spelling in `out` stands.
    if (before && *before == value) continue;
    out.setAttr(key, value);
    // A companion is updated only where the file has one: Font.Size edited to 12 sets an existing
    // Font.Height to -16, but adds none.
    for (const Companion& c : kCompanions)
      if (key == QLatin1String(c.key) && out.hasAttr(QString::fromLatin1(c.companion)))
        out.setAttr(QString::fromLatin1(c.companion), c.convert(value));
  }
  // An attribute counts as deleted only if the writer once made it and no longer does. File
  // attributes missing from `written` are kept, except a companion whose key was deleted.
  for (const auto& [key, value] : written) {
    if (findAttr(now.attrs, key)) continue;
    removeAttr(out.attrs, key);
    for (const Companion& c : kCompanions)
      if (key == QLatin1String(c.key)) removeAttr(out.attrs, QString::fromLatin1(c.companion));
  }
  now.attrs = out.attrs;
  return now;
}

QVector<XmlNode> XmlOrigin::orderChildren(const QVector<XmlNode>& known, const QVector<XmlNode>& extras,
                                          const std::function<bool(const XmlNode&)>& isKnown) const {
  QVector<XmlNode> out;
  int k = 0, e = 0;
  // With file children A, X, B where X is not known, known A, B, C and extras X give A, X, B, C. A
  // place whose list has run out is skipped.
  for (const XmlNode& c : element.children) {
    if (isKnown(c)) {
      if (k < known.size()) out.append(known[k++]);
    } else if (e < extras.size()) {
      out.append(extras[e++]);
    }
  }
  while (k < known.size()) out.append(known[k++]);
  while (e < extras.size()) out.append(extras[e++]);
  return out;
}

}  // namespace qreport
