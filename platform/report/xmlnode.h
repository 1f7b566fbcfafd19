#pragma once
#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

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

  bool operator==(const XmlNode& other) const;
};

// An element as it was read from its file, and the attributes the writer made of it right
// after reading. A save compares what the writer makes now with `written`: attributes that
// came out the same keep the file's text, place and spelling (StretchMode="smMaxHeight",
// Font.Height, attributes the engine does not read); only what an edit changed is rewritten.
struct XmlOrigin {
  XmlNode element;
  QVector<QPair<QString, QString>> written;

  bool isValid() const { return !element.name.isEmpty(); }
  // The element to save: the file's attributes with the edits of `now` applied; the name and
  // children are those of `now`. Without an origin, `now` as it is.
  XmlNode merge(XmlNode now) const;
  // Children in the file's order: each place where the file had a child that `isKnown`
  // accepts takes the next of `known`, every other place the next of `extras`; what is left
  // follows, known first.
  QVector<XmlNode> orderChildren(const QVector<XmlNode>& known, const QVector<XmlNode>& extras,
                                 const std::function<bool(const XmlNode&)>& isKnown) const;
};

}  // namespace qreport
