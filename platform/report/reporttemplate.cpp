#include "platform/report/reporttemplate.h"

#include <algorithm>
#include <QFile>
#include <QSaveFile>
#include <QSet>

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
constexpr BandTag kBandTags[] = {
    {BandKind::ReportTitle, "TfrxReportTitle"}, {BandKind::PageHeader, "TfrxPageHeader"},
    {BandKind::Header, "TfrxHeader"},           {BandKind::MasterData, "TfrxMasterData"},
    {BandKind::Footer, "TfrxFooter"},           {BandKind::PageFooter, "TfrxPageFooter"},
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

// Hands each child of n whose tag is one of `tags` to read(kind, child); keeps the others, which
// this engine does not know, in `extras`.
template <typename Tags, typename Read>
void readKnownChildren(const XmlNode& n, const Tags& tags, QVector<XmlNode>& extras, Read read) {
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
  explicit AttrReader(const XmlNode& n) : n_(n) {}
  bool has(const QString& key) const { return n_.hasAttr(key); }
  // The value without taking the attribute: it stays among the extras unless read later.
  QString peek(const QString& key) const { return n_.attr(key); }
  QString str(const QString& key, const QString& fallback = {}) {
    used_.insert(key);
    return n_.attr(key, fallback);
  }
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
    return str(key).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
  }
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

QString fmt(double v) { return QString::number(v, 'g', 10); }
QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

void appendExtras(XmlNode& n, const QVector<QPair<QString, QString>>& extras) {
  for (const auto& a : extras) n.setAttr(a.first, a.second);
}

const char* hAlignName(HAlign a) {
  switch (a) {
    case HAlign::Center: return "haCenter";
    case HAlign::Right: return "haRight";
    case HAlign::Justify: return "haBlock";
    default: return "haLeft";
  }
}
HAlign hAlignFrom(const QString& s) {
  if (s == QLatin1String("haCenter")) return HAlign::Center;
  if (s == QLatin1String("haRight")) return HAlign::Right;
  if (s == QLatin1String("haBlock")) return HAlign::Justify;
  return HAlign::Left;
}
const char* vAlignName(VAlign a) {
  switch (a) {
    case VAlign::Center: return "vaCenter";
    case VAlign::Bottom: return "vaBottom";
    default: return "vaTop";
  }
}
VAlign vAlignFrom(const QString& s) {
  if (s == QLatin1String("vaCenter")) return VAlign::Center;
  if (s == QLatin1String("vaBottom")) return VAlign::Bottom;
  return VAlign::Top;
}

void readFont(AttrReader& r, ReportObject& o) {
  o.fontName = r.str("Font.Name", o.fontName);
  if (r.has("Font.Size"))
    o.fontSize = r.num("Font.Size", 10);
  else if (r.has("Font.Height"))  // pixels at 96 dpi, negative for the character height
    o.fontSize = std::abs(r.num("Font.Height", -13)) * 72.0 / kUnitsPerInch;
  r.str("Font.Height");
  const int style = static_cast<int>(r.num("Font.Style", 0));
  o.bold = style & 1;
  o.italic = style & 2;
  o.underline = style & 4;
  o.fontColor = colorFromTColor(r.str("Font.Color"), Qt::black);
}

void writeFont(XmlNode& n, const ReportObject& o) {
  n.setAttr("Font.Name", o.fontName);
  n.setAttr("Font.Size", fmt(o.fontSize));
  n.setAttr("Font.Style", QString::number((o.bold ? 1 : 0) | (o.italic ? 2 : 0) | (o.underline ? 4 : 0)));
  n.setAttr("Font.Color", tcolorText(o.fontColor.isValid() ? o.fontColor : QColor(Qt::black)));
}

// Numeric and date formats are read; other kinds (text, boolean) stay as written.
void readDisplayFormat(AttrReader& r, ReportObject& o) {
  const QString kind = r.peek("DisplayFormat.Kind");
  if (kind == QLatin1String("fkNumeric") || kind == QLatin1String("fkDateTime")) {
    o.displayKind = kind == QLatin1String("fkNumeric") ? DisplayKind::Numeric : DisplayKind::DateTime;
    r.str("DisplayFormat.Kind");
    o.displayFormat = r.str("DisplayFormat.FormatStr");
  }
  o.hideZeros = r.flag("HideZeros", false);
}

void writeDisplayFormat(XmlNode& n, const ReportObject& o) {
  if (o.displayKind != DisplayKind::Text) {
    n.setAttr("DisplayFormat.Kind", o.displayKind == DisplayKind::Numeric ? "fkNumeric" : "fkDateTime");
    n.setAttr("DisplayFormat.FormatStr", o.displayFormat);
  }
  if (o.hideZeros) n.setAttr("HideZeros", boolText(true));
}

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
  switch (kind) {
    case ObjectKind::Memo: {
      o.text = r.str("Text");
      readFont(r, o);
      if (r.has("Fill.BackColor")) {
        o.fillColor = colorFromTColor(r.str("Fill.BackColor"), QColor());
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
      o.stretch = mode != QLatin1String("smDontStretch");
      break;
    }
    case ObjectKind::Line:
      break;
    case ObjectKind::Picture:
      o.pictureFile = r.str("FileName");
      o.pictureData = QByteArray::fromBase64(r.str("Picture.Data").toLatin1());
      break;
    case ObjectKind::Barcode:
      o.barcodeType = r.str("BarType");
      o.text = r.str("Text");
      o.showText = r.flag("ShowText", true);
      readFont(r, o);
      break;
  }
  o.extraAttrs = r.extras();
  o.extraChildren = n.children;
  return o;
}

XmlNode writeObject(const ReportObject& o) {
  XmlNode n;
  for (const auto& t : kObjectTags)
    if (t.kind == o.kind) n.name = QString::fromLatin1(t.tag);
  n.setAttr("Name", o.name);
  n.setAttr("Left", fmt(o.left));
  n.setAttr("Top", fmt(o.top));
  n.setAttr("Width", fmt(o.width));
  n.setAttr("Height", fmt(o.height));
  n.setAttr("Frame.Width", fmt(o.frameWidth));
  switch (o.kind) {
    case ObjectKind::Memo:
      writeFont(n, o);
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
  appendExtras(n, o.extraAttrs);
  n.children = o.extraChildren;
  return n;
}

Band readBand(BandKind kind, const XmlNode& n) {
  Band b;
  b.kind = kind;
  AttrReader r(n);
  b.name = r.str("Name");
  b.top = r.num("Top", 0);
  b.height = r.num("Height", 0);
  b.stretched = r.flag("Stretched", false);
  if (kind == BandKind::MasterData) b.dataset = r.str("DataSetName");
  b.extraAttrs = r.extras();
  readKnownChildren(n, kObjectTags, b.extraChildren,
                    [&](ObjectKind kind, const XmlNode& c) { b.objects.append(readObject(kind, c)); });
  return b;
}

XmlNode writeBand(const Band& b) {
  XmlNode n;
  for (const auto& t : kBandTags)
    if (t.kind == b.kind) n.name = QString::fromLatin1(t.tag);
  n.setAttr("Name", b.name);
  n.setAttr("Top", fmt(b.top));
  n.setAttr("Height", fmt(b.height));
  n.setAttr("Stretched", boolText(b.stretched));
  if (b.kind == BandKind::MasterData) n.setAttr("DataSetName", b.dataset);
  appendExtras(n, b.extraAttrs);
  for (const ReportObject& o : b.objects) n.children.append(writeObject(o));
  n.children += b.extraChildren;
  return n;
}

ReportPage readPage(const XmlNode& n) {
  ReportPage p;
  AttrReader r(n);
  p.name = r.str("Name", p.name);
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
  return p;
}

XmlNode writePage(const ReportPage& p) {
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
  if (p.endlessHeight) n.setAttr("EndlessHeight", QStringLiteral("True"));
  appendExtras(n, p.extraAttrs);
  for (const Band& b : p.bands) n.children.append(writeBand(b));
  n.children += p.extraChildren;
  return n;
}

}  // namespace

ReportTemplate ReportTemplate::fromXml(const QByteArray& xml, const QString& source) {
  const XmlNode root = XmlNode::parse(xml, source);
  if (root.name != kReportTag)
    throw ReportError(QStringLiteral("报表模板 %1 不是报表（根元素是 %2）").arg(source, root.name));
  ReportTemplate t;
  t.extraAttrs = root.attrs;
  for (const XmlNode& c : root.children) {
    if (c.name == QLatin1String("Variables") && c.attrs.isEmpty() && c.text.isEmpty()) {
      for (const XmlNode& item : c.children) t.variables.append({item.attr("Name"), item.attr("Value")});
    } else if (c.name == QLatin1String("Datasets") && c.attrs.isEmpty() && c.text.isEmpty()) {
      for (const XmlNode& item : c.children) t.datasets.append(item.attr("DataSetName"));
    } else if (c.name == kPageTag) {
      t.pages.append(readPage(c));
    } else {
      t.extraChildren.append(c);
    }
  }
  return t;
}

QByteArray ReportTemplate::toXml() const {
  XmlNode root;
  root.name = kReportTag;
  root.attrs = extraAttrs;
  XmlNode ds{QStringLiteral("Datasets"), {}, {}, {}};
  for (const QString& d : datasets) ds.children.append(XmlNode{"item", {{"DataSetName", d}}, {}, {}});
  root.children.append(ds);
  XmlNode vars{QStringLiteral("Variables"), {}, {}, {}};
  for (const ReportVariable& v : variables)
    vars.children.append(XmlNode{"item", {{"Name", v.name}, {"Value", v.value}}, {}, {}});
  root.children.append(vars);
  for (const ReportPage& p : pages) root.children.append(writePage(p));
  root.children += extraChildren;
  return root.serialize();
}

ReportTemplate ReportTemplate::load(const QString& path) {
  QFile f(path);
  if (!f.exists()) throw ReportError(QStringLiteral("找不到报表模板文件：%1").arg(path));
  if (!f.open(QIODevice::ReadOnly))
    throw ReportError(QStringLiteral("无法读取报表模板文件 %1：%2").arg(path, f.errorString()));
  return fromXml(f.readAll(), path);
}

void ReportTemplate::save(const QString& path) const {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    throw ReportError(QStringLiteral("无法写入报表模板文件 %1：%2").arg(path, f.errorString()));
  f.write(toXml());
  if (!f.commit()) throw ReportError(QStringLiteral("无法保存报表模板文件 %1：%2").arg(path, f.errorString()));
}

}  // namespace qreport
