#pragma once
#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

namespace qreport {

// One XML element with its attributes in file order, its text and its child elements. The
// template reader parses a file into these first; elements and attributes it does not know
// stay here untouched, so a save writes them back as they were read.
struct XmlNode {
  QString name;
  QVector<QPair<QString, QString>> attrs;
  QString text;
  QVector<XmlNode> children;

  QString attr(const QString& key, const QString& fallback = {}) const;
  bool hasAttr(const QString& key) const;
  void setAttr(const QString& key, const QString& value);

  // Throws ReportError with `source` in the message when the text is not well-formed XML.
  static XmlNode parse(const QByteArray& xml, const QString& source);
  QByteArray serialize() const;
};

}  // namespace qreport
