/*
 * Reads report templates from XML into pages, bands and objects and writes them back, carrying
 * along what the engine does not know. Reading goes down from the root, and at each level
 * AttrReader takes the known attributes while the rest become extras. Pages, bands and objects
 * also keep their source element and the attributes they would be saved with unedited. Writing
 * builds fresh attributes from the fields and merges them with that origin, then puts known and
 * unknown children back in order. Loading keeps parsed templates in a process-wide map by path.
 */
#include "platform/report/reporttemplate.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

#include "platform/report/reporterror.h"
#include "platform/report/tcolor.h"

namespace qreport {

namespace {

const QString kReportTag = QStringLiteral("TfrxReport");
const QString kPageTag = QStringLiteral("TfrxReportPage");

struct BandTag {
  BandKind kind;
  const char* tag;
};
// Used both ways: tag to kind when reading, kind to tag when writing. A kind without a row here
// would be written as an element with an empty name.
constexpr BandTag kBandTags[] = {
    {BandKind::ReportTitle, "TfrxReportTitle"},
    {BandKind::PageHeader, "TfrxPageHeader"},
    {BandKind::Header, "TfrxHeader"},
    {BandKind::MasterData, "TfrxMasterData"},
    {BandKind::Footer, "TfrxFooter"},
    {BandKind::PageFooter, "TfrxPageFooter"},
    {BandKind::ReportSummary, "TfrxReportSummary"},
};

struct ObjectTag {
  ObjectKind kind;
  const char* tag;
};
constexpr ObjectTag kObjectTags[] = {
    {ObjectKind::Memo, "TfrxMemoView"},
    {ObjectKind::Line, "TfrxLineView"},
    {ObjectKind::Picture, "TfrxPictureView"},
    {ObjectKind::Barcode, "TfrxBarCodeView"},
};

// Works with both tag tables, as it needs nothing but a tag member in their rows.
template <typename Tags>
bool isTag(const XmlNode& n, const Tags& tags) {
  return std::any_of(std::begin(tags), std::end(tags), [&](const auto& t) { return n.name == QLatin1String(t.tag); });
}

// Hands each child of n whose tag is one of `tags` to read(kind, child); keeps the others, which
// this engine does not know, in `extras`.
template <typename Tags, typename Read>
void readKnownChildren(const XmlNode& n, const Tags& tags, QVector<XmlNode>& extras, Read read) {
  // Items and extras each keep their file order, but how the two were mixed is lost here;
  // orderChildren restores it from the origin on saving.
  for (const XmlNode& c : n.children) {
    const auto t = std::find_if(std::begin(tags), std::end(tags),
                                [&](const auto& tag) { return c.name == QLatin1String(tag.tag); });
    if (t != std::end(tags))
      read(t->kind, c);
    else
      extras.append(c);
  }
}

// Reads the attributes of one element, remembering which it used; the rest are its extras.
class AttrReader {
 public:
  // Keeps a reference to the element, so the reader must not outlive it.
  explicit AttrReader(const XmlNode& n) : n_(n) {}
  // Does not mark the attribute as used, so a caller that acts on a true result still has to read
  // it to keep it out of the extras.
  bool has(const QString& key) const { return n_.hasAttr(key); }
  // The value without taking the attribute: it stays among the extras unless read later.
  QString peek(const QString& key) const { return n_.attr(key); }
  QString str(const QString& key, const QString& fallback = {}) {
    // Marked as used even when the attribute is absent or its value turns out unreadable.
    used_.insert(key);
    return n_.attr(key, fallback);
  }
  // An absent, empty or unreadable value gives the fallback. The text is parsed with a decimal
  // point whatever the system's locale.
  double num(const QString& key, double fallback) {
    bool ok = false;
    const double v = str(key).toDouble(&ok);
    return ok ? v : fallback;
  }
  bool flag(const QString& key, bool fallback) {
    if (!has(key)) {
      used_.insert(key);
      return fallback;
    }
    // Just "True", in any letter case, counts as true; a present attribute with other text, such
    // as "1", is false and does not take the fallback.
    return str(key).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
  }
  // Call it after all the reading: an attribute not yet read by then counts as unknown, and would
  // be written a second time from the extras.
  QVector<QPair<QString, QString>> extras() const {
    QVector<QPair<QString, QString>> out;
    for (const auto& a : n_.attrs)
      if (!used_.contains(a.first)) out.append(a);
    return out;
  }

 private:
  const XmlNode& n_;
  QSet<QString> used_;
};

// Ten significant digits hide rounding noise, so 0.1 + 0.2 is written as 0.3, and whole numbers
// get no decimals: 210 stays "210".
QString fmt(double v) { return QString::number(v, 'g', 10); }
QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

void appendExtras(XmlNode& n, const QVector<QPair<QString, QString>>& extras) {
  for (const auto& a : extras) n.setAttr(a.first, a.second);
}

const char* hAlignName(HAlign a) {
  switch (a) {
    case HAlign::Center:
      return "haCenter";
    case HAlign::Right:
      return "haRight";
    case HAlign::Justify:
      return "haBlock";
    default:
      return "haLeft";
  }
}
// An absent or unknown name reads as Left, the same value hAlignName writes in its default case.
HAlign hAlignFrom(const QString& s) {
  if (s == QLatin1String("haCenter")) return HAlign::Center;
  if (s == QLatin1String("haRight")) return HAlign::Right;
  if (s == QLatin1String("haBlock")) return HAlign::Justify;
  return HAlign::Left;
}
const char* vAlignName(VAlign a) {
  switch (a) {
    case VAlign::Center:
      return "vaCenter";
    case VAlign::Bottom:
      return "vaBottom";
    default:
      return "vaTop";
  }
}
// As with the horizontal names, anything unknown falls back, here to Top.
VAlign vAlignFrom(const QString& s) {
  if (s == QLatin1String("vaCenter")) return VAlign::Center;
  if (s == QLatin1String("vaBottom")) return VAlign::Bottom;
  return VAlign::Top;
}

// Shared by memos and barcodes. What the file does not give keeps the object's default or the
// fallback named here.
void readFont(AttrReader& r, ReportObject& o) {
  o.fontName = r.str("Font.Name", o.fontName);
  // Font.Size wins over Font.Height. A height of -13 becomes 13 * 72 / 96 = 9.75 points; with
  // neither attribute the size stays at the object's default.
  if (r.has("Font.Size"))
    o.fontSize = r.num("Font.Size", 10);
  else if (r.has("Font.Height"))  // pixels at 96 dpi, negative for the character height
    o.fontSize = std::abs(r.num("Font.Height", -13)) * 72.0 / kUnitsPerInch;
  // Read for its side effect: the height is marked as used, so it does not stay among the extras
  // beside a Font.Size that may be edited later.
  r.str("Font.Height");
  // A set of bits: 1 bold, 2 italic, 4 underline, so 5 is bold and underlined.
  const int style = static_cast<int>(r.num("Font.Style", 0));
  o.bold = style & 1;
  o.italic = style & 2;
  o.underline = style & 4;
  o.fontColor = colorFromTColor(r.str("Font.Color"), Qt::black);
}

// The size is written in points even when it was read from a pixel height.
void writeFont(XmlNode& n, const ReportObject& o) {
  n.setAttr("Font.Name", o.fontName);
  n.setAttr("Font.Size", fmt(o.fontSize));
  n.setAttr("Font.Style", QString::number((o.bold ? 1 : 0) | (o.italic ? 2 : 0) | (o.underline ? 4 : 0)));
  n.setAttr("Font.Color", tcolorText(o.fontColor.isValid() ? o.fontColor : QColor(Qt::black)));
}

// Numeric and date formats are read; other kinds (text, boolean) stay as written.
void readDisplayFormat(AttrReader& r, ReportObject& o) {
  // Peeked at, not taken, so that a kind not handled here stays among the extras with its format
  // and is saved from there.
  const QString kind = r.peek("DisplayFormat.Kind");
  if (kind == QLatin1String("fkNumeric") || kind == QLatin1String("fkDateTime")) {
    o.displayKind = kind == QLatin1String("fkNumeric") ? DisplayKind::Numeric : DisplayKind::DateTime;
    // The kind is now known to be handled, so it is taken out of the extras.
    r.str("DisplayFormat.Kind");
    o.displayFormat = r.str("DisplayFormat.FormatStr");
  }
  o.hideZeros = r.flag("HideZeros", false);
}

void writeDisplayFormat(XmlNode& n, const ReportObject& o) {
  // A Text memo writes no format of its own; a kind the reader left alone comes back through the
  // extras.
  if (o.displayKind != DisplayKind::Text) {
    n.setAttr("DisplayFormat.Kind", o.displayKind == DisplayKind::Numeric ? "fkNumeric" : "fkDateTime");
    n.setAttr("DisplayFormat.FormatStr", o.displayFormat);
  }
  if (o.hideZeros) n.setAttr("HideZeros", boolText(true));
}

// Declared ahead because readObject already writes the object once, to fill its origin.
XmlNode writeObjectFresh(const ReportObject& o);

// Reads the attributes common to all kinds, then those of the object's own kind. An attribute that
// belongs to another kind, such as Text on a line, is not taken and so survives as an extra.
ReportObject readObject(ObjectKind kind, const XmlNode& n) {
  ReportObject o;
  o.kind = kind;
  AttrReader r(n);
  o.name = r.str("Name");
  o.left = r.num("Left", 0);
  o.top = r.num("Top", 0);
  o.width = r.num("Width", 0);
  o.height = r.num("Height", 0);
  o.frameWidth = r.num("Frame.Width", 1);
  o.printable = r.flag("Printable", true);
  switch (kind) {
    case ObjectKind::Memo: {
      o.text = r.str("Text");
      readFont(r, o);
      if (r.has("Fill.BackColor")) {
        o.fillColor = colorFromTColor(r.str("Fill.BackColor"), QColor());
        // Fill.BackColor wins, but Color is taken as well: left among the extras, appendExtras
        // would set it again after the fill colour written from the field.
        r.str("Color");
      } else {
        o.fillColor = colorFromTColor(r.str("Color"), QColor());
      }
      readDisplayFormat(r, o);
      o.hAlign = hAlignFrom(r.str("HAlign"));
      o.vAlign = vAlignFrom(r.str("VAlign"));
      o.frame = static_cast<int>(r.num("Frame.Typ", 0));
      o.wordWrap = r.flag("WordWrap", true);
      const QString mode = r.str("StretchMode", QStringLiteral("smDontStretch"));
      // Every mode other than smDontStretch counts as stretching, and an absent mode as not
      // stretching.
      o.stretch = mode != QLatin1String("smDontStretch");
      break;
    }
    case ObjectKind::Line:
      break;
    case ObjectKind::Picture:
      o.pictureFile = r.str("FileName");
      // Without the attribute this is empty data, which writeObjectFresh leaves out again.
      o.pictureData = QByteArray::fromBase64(r.str("Picture.Data").toLatin1());
      break;
    case ObjectKind::Barcode:
      o.barcodeType = r.str("BarType");
      o.text = r.str("Text");
      o.showText = r.flag("ShowText", true);
      readFont(r, o);
      break;
  }
  // Taken once the switch has read all it needs.
  o.extraAttrs = r.extras();
  o.extraChildren = n.children;
  o.origin.element = n;
  // The unedited object is written once, and the result is kept beside the file's element for the
  // merge on saving. This must follow the two extras assignments, because writeObjectFresh
  // includes the extras.
  o.origin.written = writeObjectFresh(o).attrs;
  return o;
}

XmlNode writeObject(const ReportObject& o) { return o.origin.merge(writeObjectFresh(o)); }

// Builds the element from the fields alone, without looking at the origin, so it serves both for
// the snapshot in readObject and for saving.
XmlNode writeObjectFresh(const ReportObject& o) {
  XmlNode n;
  for (const auto& t : kObjectTags)
    if (t.kind == o.kind) n.name = QString::fromLatin1(t.tag);
  n.setAttr("Name", o.name);
  n.setAttr("Left", fmt(o.left));
  n.setAttr("Top", fmt(o.top));
  n.setAttr("Width", fmt(o.width));
  n.setAttr("Height", fmt(o.height));
  n.setAttr("Frame.Width", fmt(o.frameWidth));
  // Written just when it departs from the default; readObject takes an absent attribute as
  // printable.
  if (!o.printable) n.setAttr("Printable", boolText(false));
  switch (o.kind) {
    case ObjectKind::Memo:
      writeFont(n, o);
      // An invalid colour means no fill and gives no attribute.
      if (o.fillColor.isValid()) n.setAttr("Color", tcolorText(o.fillColor));
      writeDisplayFormat(n, o);
      n.setAttr("HAlign", hAlignName(o.hAlign));
      n.setAttr("VAlign", vAlignName(o.vAlign));
      n.setAttr("Frame.Typ", QString::number(o.frame));
      n.setAttr("WordWrap", boolText(o.wordWrap));
      n.setAttr("StretchMode", o.stretch ? QStringLiteral("smActualHeight") : QStringLiteral("smDontStretch"));
      n.setAttr("Text", o.text);
      break;
    case ObjectKind::Line:
      break;
    case ObjectKind::Picture:
      if (!o.pictureFile.isEmpty()) n.setAttr("FileName", o.pictureFile);
      if (!o.pictureData.isEmpty()) n.setAttr("Picture.Data", QString::fromLatin1(o.pictureData.toBase64()));
      break;
    case ObjectKind::Barcode:
      n.setAttr("BarType", o.barcodeType);
      n.setAttr("Text", o.text);
      n.setAttr("ShowText", boolText(o.showText));
      writeFont(n, o);
      break;
  }
  // Last, after the attributes built from the fields.
  appendExtras(n, o.extraAttrs);
  n.children = o.extraChildren;
  return n;
}

XmlNode writeBandAttrs(const Band& b);

Band readBand(BandKind kind, const XmlNode& n) {
  Band b;
  b.kind = kind;
  AttrReader r(n);
  b.name = r.str("Name");
  b.top = r.num("Top", 0);
  b.height = r.num("Height", 0);
  b.stretched = r.flag("Stretched", false);
  // On other bands DataSetName is not read, so it stays among the extras and is saved from there.
  if (kind == BandKind::MasterData) b.dataset = r.str("DataSetName");
  b.extraAttrs = r.extras();
  // The kind inside the lambda is the object's and hides the band's.
  readKnownChildren(n, kObjectTags, b.extraChildren,
                    [&](ObjectKind kind, const XmlNode& c) { b.objects.append(readObject(kind, c)); });
  b.origin.element = n;
  // Attributes alone are enough here: the objects have just been read and hold origins of their
  // own.
  b.origin.written = writeBandAttrs(b).attrs;
  return b;
}

// A band or page as saved: its attributes merged into the file's, its objects or bands in the
// file's places among the children the engine does not know.
template <typename Item, typename Write, typename Tags>
XmlNode writeContainer(const XmlOrigin& origin, XmlNode attrs, const QVector<Item>& items, Write write,
                       const QVector<XmlNode>& extras, const Tags& tags) {
  XmlNode n = origin.merge(std::move(attrs));
  QVector<XmlNode> known;
  for (const Item& item : items) known.append(write(item));
  // The tag table is the one used for reading, so the children counted as known places are the
  // same ones that became items.
  n.children = origin.orderChildren(known, extras, [&](const XmlNode& c) { return isTag(c, tags); });
  return n;
}

XmlNode writeBand(const Band& b) {
  return writeContainer(b.origin, writeBandAttrs(b), b.objects, writeObject, b.extraChildren, kObjectTags);
}

XmlNode writeBandAttrs(const Band& b) {
  XmlNode n;
  for (const auto& t : kBandTags)
    if (t.kind == b.kind) n.name = QString::fromLatin1(t.tag);
  n.setAttr("Name", b.name);
  n.setAttr("Top", fmt(b.top));
  n.setAttr("Height", fmt(b.height));
  n.setAttr("Stretched", boolText(b.stretched));
  if (b.kind == BandKind::MasterData) n.setAttr("DataSetName", b.dataset);
  appendExtras(n, b.extraAttrs);
  return n;
}

XmlNode writePageAttrs(const ReportPage& p);

// A page without sizes is A4 in portrait with margins of 10 mm. Any orientation other than
// poLandscape reads as portrait.
ReportPage readPage(const XmlNode& n) {
  ReportPage p;
  AttrReader r(n);
  p.name = r.str("Name", p.name);
  // The sizes are kept as the file gives them; landscape swaps them later, in sheetWidth and
  // sheetHeight.
  p.paperWidth = r.num("PaperWidth", 210);
  p.paperHeight = r.num("PaperHeight", 297);
  p.landscape = r.str("Orientation") == QLatin1String("poLandscape");
  p.leftMargin = r.num("LeftMargin", 10);
  p.rightMargin = r.num("RightMargin", 10);
  p.topMargin = r.num("TopMargin", 10);
  p.bottomMargin = r.num("BottomMargin", 10);
  p.endlessHeight = r.flag("EndlessHeight", false);
  p.extraAttrs = r.extras();
  readKnownChildren(n, kBandTags, p.extraChildren,
                    [&](BandKind kind, const XmlNode& c) { p.bands.append(readBand(kind, c)); });
  p.origin.element = n;
  // As with objects, the snapshot includes the extras and so has to follow their reading.
  p.origin.written = writePageAttrs(p).attrs;
  return p;
}

XmlNode writePage(const ReportPage& p) {
  return writeContainer(p.origin, writePageAttrs(p), p.bands, writeBand, p.extraChildren, kBandTags);
}

XmlNode writePageAttrs(const ReportPage& p) {
  XmlNode n;
  n.name = kPageTag;
  n.setAttr("Name", p.name);
  n.setAttr("PaperWidth", fmt(p.paperWidth));
  n.setAttr("PaperHeight", fmt(p.paperHeight));
  n.setAttr("Orientation", p.landscape ? QStringLiteral("poLandscape") : QStringLiteral("poPortrait"));
  n.setAttr("LeftMargin", fmt(p.leftMargin));
  n.setAttr("RightMargin", fmt(p.rightMargin));
  n.setAttr("TopMargin", fmt(p.topMargin));
  n.setAttr("BottomMargin", fmt(p.bottomMargin));
  // Absent means false to readPage, so a sheeted page gets no such attribute.
  if (p.endlessHeight) n.setAttr("EndlessHeight", QStringLiteral("True"));
  appendExtras(n, p.extraAttrs);
  return n;
}

}  // namespace

namespace {

// A list with attributes or text of its own does not count as one: nothing but the items is read
// from a list, so such an element goes whole to the extra children.
bool isListElement(const XmlNode& n, const char* name) {
  return n.name == QLatin1String(name) && n.attrs.isEmpty() && n.text.isEmpty();
}

// Gives the first such list, or null. The pointer leads into root and is good for as long as root
// is unchanged.
const XmlNode* fileList(const XmlNode& root, const char* name) {
  for (const XmlNode& c : root.children)
    if (isListElement(c, name)) return &c;
  return nullptr;
}

// The file's item whose `key` attribute is `value`, else nothing.
const XmlNode* fileItem(const XmlNode* list, const char* key, const QString& value) {
  // A null list is allowed, so callers need not check whether the file had one. With several
  // matching items the first is taken.
  if (!list) return nullptr;
  for (const XmlNode& item : list->children)
    if (item.attr(QString::fromLatin1(key)) == value) return &item;
  return nullptr;
}

// Compares in order, so the same items in another sequence count as a change.
bool sameChildren(const XmlNode& a, const XmlNode& b) {
  if (a.children.size() != b.children.size()) return false;
  for (int i = 0; i < a.children.size(); ++i)
    if (!(a.children[i] == b.children[i])) return false;
  return true;
}

// Goes by the template's present datasets: names no longer there drop out, known ones keep the
// file's item with its further attributes, and new ones get an item with the name in both
// attributes.
XmlNode datasetList(const ReportTemplate& t) {
  const XmlNode* file = fileList(t.origin, "Datasets");
  XmlNode list{QStringLiteral("Datasets"), {}, {}, {}};
  for (const QString& d : t.datasets) {
    const XmlNode* item = fileItem(file, "DataSetName", d);
    list.children.append(item ? *item : XmlNode{"item", {{"DataSet", d}, {"DataSetName", d}}, {}, {}});
  }
  // With nothing changed, the file's own element is returned instead of the rebuilt one.
  return file && sameChildren(*file, list) ? *file : list;
}

XmlNode variableList(const ReportTemplate& t) {
  const XmlNode* file = fileList(t.origin, "Variables");
  XmlNode list{QStringLiteral("Variables"), {}, {}, {}};
  for (const ReportVariable& v : t.variables) {
    const XmlNode* item = fileItem(file, "Name", v.name);
    XmlNode n = item ? *item : XmlNode{"item", {{"Name", v.name}}, {}, {}};
    // The file's value is got by the same call as in fromXml, so an unedited item compares equal
    // and is left alone, even if it had no Value attribute.
    if (!item || n.attr("Value") != v.value) n.setAttr("Value", v.value);
    list.children.append(n);
  }
  return file && sameChildren(*file, list) ? *file : list;
}

}  // namespace

ReportTemplate ReportTemplate::fromXml(const QByteArray& xml, const QString& source) {
  const XmlNode root = XmlNode::parse(xml, source);
  if (root.name != kReportTag)
    throw ReportError(QStringLiteral("报表模板 %1 不是报表（根元素是 %2）").arg(source, root.name));
  ReportTemplate t;
  // None of the root's attributes are interpreted; all are kept for saving.
  t.extraAttrs = root.attrs;
  // The whole tree is kept, since toXml later looks up the places and items of the children in it.
  t.origin = root;
  for (const XmlNode& c : root.children) {
    if (isListElement(c, "Variables")) {
      for (const XmlNode& item : c.children) t.variables.append({item.attr("Name"), item.attr("Value")});
    } else if (isListElement(c, "Datasets")) {
      for (const XmlNode& item : c.children) t.datasets.append(item.attr("DataSetName"));
    } else if (c.name == kPageTag) {
      t.pages.append(readPage(c));
    } else {
      // Elements of any other name are kept whole.
      t.extraChildren.append(c);
    }
  }
  return t;
}

QByteArray ReportTemplate::toXml() const {
  XmlNode root;
  root.name = kReportTag;
  root.attrs = extraAttrs;
  // The lists go where the file had them; a template without them gets them first.
  QVector<XmlNode> known;
  // A missing list is still written, even if empty, so that a new template gets both lists.
  const bool hasDatasets = fileList(origin, "Datasets"), hasVariables = fileList(origin, "Variables");
  if (!hasDatasets) known.append(datasetList(*this));
  if (!hasVariables) known.append(variableList(*this));
  int page = 0;
  // Walks the file's places and fills them in order. If the file had three pages and the template
  // has two, the third place adds nothing; pages beyond the file's places follow after the loop.
  for (const XmlNode& c : origin.children) {
    if (isListElement(c, "Datasets"))
      known.append(datasetList(*this));
    else if (isListElement(c, "Variables"))
      known.append(variableList(*this));
    else if (c.name == kPageTag && page < pages.size())
      known.append(writePage(pages[page++]));
  }
  while (page < pages.size()) known.append(writePage(pages[page++]));
  // A copy of the root that stands for the order of places, so the template's own origin stays
  // untouched.
  XmlOrigin order;
  order.element = origin;
  // Lists missing from the file were put at the head of known, so as many placeholders go before
  // the file's first child: two when both are missing, one when one is. Both are named Datasets
  // because the test below treats the two list names alike.
  for (int i = 0; i < (hasDatasets ? 0 : 1) + (hasVariables ? 0 : 1); ++i)
    order.element.children.prepend(XmlNode{QStringLiteral("Datasets"), {}, {}, {}});
  root.children = order.orderChildren(known, extraChildren, [](const XmlNode& c) {
    return isListElement(c, "Datasets") || isListElement(c, "Variables") || c.name == kPageTag;
  });
  return root.serialize();
}

ReportTemplate ReportTemplate::load(const QString& path) {
  QFile f(path);
  if (!f.exists()) throw ReportError(QStringLiteral("找不到报表模板文件：%1").arg(path));
  if (!f.open(QIODevice::ReadOnly))
    throw ReportError(QStringLiteral("无法读取报表模板文件 %1：%2").arg(path, f.errorString()));
  // A template printed again and again (the till's receipt after every sale) is parsed once
  // while its file holds the same bytes; the file is still read each time, so a template
  // changed meanwhile is read anew.
  struct Parsed {
    QByteArray xml;
    ReportTemplate templ;
  };
  // Holds one entry per path, as the path was spelled by the caller, until the process ends; a
  // file with new content replaces its entry.
  static QHash<QString, Parsed> parsed;
  QByteArray xml = f.readAll();
  const auto it = parsed.constFind(path);
  // Returned by value, so changes the caller makes to its template do not reach the stored one.
  if (it != parsed.constEnd() && it->xml == xml) return it->templ;
  // If parsing throws, nothing is stored, and an earlier entry for the path stays; it is used
  // again if the file gets its old bytes back.
  ReportTemplate templ = fromXml(xml, path);
  parsed.insert(path, Parsed{std::move(xml), templ});
  return templ;
}

void ReportTemplate::save(const QString& path) const {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    throw ReportError(QStringLiteral("无法写入报表模板文件 %1：%2").arg(path, f.errorString()));
  // The result is not checked here because QSaveFile remembers a failed write and then fails the
  // commit, which leaves the old file in place.
  f.write(toXml());
  if (!f.commit()) throw ReportError(QStringLiteral("无法保存报表模板文件 %1：%2").arg(path, f.errorString()));
}

}  // namespace qreport
