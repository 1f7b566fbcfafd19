/*
 * Holds a report template being edited and applies the designer's changes to it. An edit checks
 * its input first, calls remember() to put a snapshot of the template and selection on the undo
 * stack, changes t_, and then calls touch(). That order matters: a refused or empty edit costs no
 * undo step, and changed() fires once the data is in place. The selection is a set of list indexes
 * into the template, so edits that remove or move items also correct those indexes. Stacking order
 * and positions come from bandPlaces(), which painting sizes, band changes and moves between bands
 * share.
 */
#include "platform/report/designer/designdocument.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <numeric>

#include "platform/report/renderer.h"
#include "platform/report/reporterror.h"
#include "platform/report/textexpand.h"

namespace qreport {

namespace {

// Used by addBand() for a master data band when no dataset is given and the template lists none.
const QString kDefaultDataset = QStringLiteral("frxDBDataset1");

// Stacking rank of a kind; the body bands (column header, master data, footer) share one
// rank and keep their order by place.
int stackRank(BandKind kind) {
  switch (kind) {
    case BandKind::ReportTitle:
      return 0;
    case BandKind::PageHeader:
      return 1;
    case BandKind::ReportSummary:
      return 3;
    case BandKind::PageFooter:
      return 4;
    default:
      return 2;
  }
}

// The stem goes to uniqueName(), which adds the number, so the first title band becomes
// ReportTitle1.
const char* bandStem(BandKind kind) {
  switch (kind) {
    case BandKind::ReportTitle:
      return "ReportTitle";
    case BandKind::PageHeader:
      return "PageHeader";
    case BandKind::Header:
      return "Header";
    case BandKind::MasterData:
      return "MasterData";
    case BandKind::Footer:
      return "Footer";
    case BandKind::PageFooter:
      return "PageFooter";
    case BandKind::ReportSummary:
      return "ReportSummary";
  }
  return "Band";
}

double defaultBandHeight(BandKind kind) {
  switch (kind) {
    case BandKind::ReportTitle:
      return 40;
    case BandKind::ReportSummary:
      return 30;
    default:
      return 24;
  }
}

// Lines may be flat (a height or width of 0); other objects keep a size that can be grabbed.
void keepSize(ReportObject& o) {
  // A size that is too small is raised and left/top stay put: a memo with width -5 gets 2, a line
  // gets 0.
  const double least = o.kind == ObjectKind::Line ? 0 : 2;
  o.width = std::max(least, o.width);
  o.height = std::max(least, o.height);
}

// The properties the designer edits; the rest of an object is carried over untouched.
bool sameEditables(const ReportObject& a, const ReportObject& b) {
  // updateSelected() drops an edit when this returns true, so a property missing from the
  // comparison could not be changed on its own.
  return a.name == b.name && a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
         a.text == b.text && a.fontName == b.fontName && a.fontSize == b.fontSize && a.bold == b.bold &&
         a.italic == b.italic && a.underline == b.underline && a.hAlign == b.hAlign && a.vAlign == b.vAlign &&
         a.frame == b.frame && a.frameWidth == b.frameWidth && a.wordWrap == b.wordWrap && a.stretch == b.stretch &&
         a.pictureFile == b.pictureFile && a.pictureData == b.pictureData && a.barcodeType == b.barcodeType &&
         a.showText == b.showText && a.printable == b.printable;
}

// A copy that shares none of its lists with the template: an edit may hold a reference into
// the template taken before it was remembered, and writing through it must not reach the copy.
ReportTemplate separateCopy(const ReportTemplate& t) {
  ReportTemplate copy = t;
  // The loop variables are non-const references, so walking the copy detaches its page and band
  // lists; the objects need the explicit detach. The template's own lists stay where they are, and
  // references such as the one in setBandHeight() remain usable after remember().
  for (ReportPage& p : copy.pages)
    for (Band& b : p.bands) b.objects.detach();
  return copy;
}

}  // namespace

QString bandKindCaption(BandKind kind) {
  switch (kind) {
    case BandKind::ReportTitle:
      return QStringLiteral("报表标题");
    case BandKind::PageHeader:
      return QStringLiteral("页眉");
    case BandKind::Header:
      return QStringLiteral("表头");
    case BandKind::MasterData:
      return QStringLiteral("主数据");
    case BandKind::Footer:
      return QStringLiteral("表尾");
    case BandKind::PageFooter:
      return QStringLiteral("页脚");
    case BandKind::ReportSummary:
      return QStringLiteral("报表合计");
  }
  // Reached only by a value outside the listed kinds; the caption is then empty.
  return {};
}

QString objectKindCaption(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Memo:
      return QStringLiteral("文本");
    case ObjectKind::Line:
      return QStringLiteral("线条");
    case ObjectKind::Picture:
      return QStringLiteral("图片");
    case ObjectKind::Barcode:
      return QStringLiteral("条码");
  }
  return {};
}

DesignDocument::DesignDocument(ReportTemplate templ, QObject* parent) : QObject(parent), t_(std::move(templ)) {
  // At least one page must exist, because curPage() indexes the list without a check and page_
  // starts at 0.
  if (t_.pages.isEmpty()) t_.pages.append(ReportPage{});
}

// The three kinds excluded here are the body bands, the same ones stackRank() gives rank 2.
bool DesignDocument::singleBandKind(BandKind kind) {
  return kind != BandKind::Header && kind != BandKind::MasterData && kind != BandKind::Footer;
}

QVector<BandPlace> DesignDocument::bandPlaces(int page) const {
  const ReportPage& p = t_.pages.at(page);
  // Sorts indexes rather than bands, so BandPlace::band stays the position in the page's list and
  // can be used directly as an index, whatever the stacking order.
  QVector<int> order(p.bands.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const Band &x = p.bands[a], &y = p.bands[b];
    const int rx = stackRank(x.kind), ry = stackRank(y.kind);
    if (rx != ry) return rx < ry;
    // Top decides only among body bands. Other ties count as equal, and the stable sort leaves
    // them in list order.
    return rx == 2 && x.top < y.top;
  });
  const double x = p.leftMargin * kUnitsPerMm;
  const double width = (p.sheetWidth() - p.leftMargin - p.rightMargin) * kUnitsPerMm;
  double y = p.topMargin * kUnitsPerMm;
  QVector<BandPlace> places;
  // With y at 40 and a height of 24, the strip covers 40 to 56, the area 56 to 80, and the next
  // strip starts at 84.
  for (int i : order) {
    BandPlace place;
    place.band = i;
    place.caption = QRectF(x, y, width, kCaptionHeight);
    y += kCaptionHeight;
    place.area = QRectF(x, y, width, p.bands[i].height);
    y += p.bands[i].height + kBandGap;
    places.append(place);
  }
  return places;
}

double DesignDocument::shownSheetHeight(int page) const {
  const ReportPage& p = t_.pages.at(page);
  double h = p.sheetHeight() * kUnitsPerMm;
  const QVector<BandPlace> places = bandPlaces(page);
  if (!places.isEmpty()) h = std::max(h, places.last().area.bottom() + p.bottomMargin * kUnitsPerMm);
  return h;
}

// The pointer leads into the template's own lists, so fetch it again after an edit or undo instead
// of keeping it.
const Band* DesignDocument::currentBand() const {
  if (band_ < 0) return nullptr;
  return &t_.pages[page_].bands[band_];
}

const ReportObject* DesignDocument::selectedItem() const {
  const Band* b = currentBand();
  return b && object_ >= 0 ? &b->objects[object_] : nullptr;
}

ReportObject* DesignDocument::selectedMutable() {
  if (band_ < 0 || object_ < 0) return nullptr;
  return &curPage().bands[band_].objects[object_];
}

bool DesignDocument::select(int page, int band, int object) {
  // Object -1 passes as "the band alone". The page is tested before the band and the band before
  // the object, since each later test indexes with the earlier value.
  const bool valid = page >= 0 && page < t_.pages.size() && band >= 0 && band < t_.pages[page].bands.size() &&
                     object >= -1 && object < t_.pages[page].bands[band].objects.size();
  if (!valid) {
    clearSelection();
    return false;
  }
  // Selecting what is already selected succeeds without a signal.
  if (page_ == page && band_ == band && object_ == object) return true;
  page_ = page;
  band_ = band;
  object_ = object;
  emit selectionChanged();
  return true;
}

void DesignDocument::clearSelection() {
  if (band_ < 0 && object_ < 0) return;
  band_ = object_ = -1;
  emit selectionChanged();
}

// Must run before the template is changed, since it stores the present state. Within a gesture the
// first call takes the snapshot and later ones return at once, whatever their key; outside one, a
// repeated non-empty key adds nothing.
void DesignDocument::remember(const QString& key) {
  if (gesture_) {
    if (gestureTaken_) return;
    gestureTaken_ = true;
  } else if (!key.isEmpty() && key == lastKey_) {
    return;
  }
  // An edit without a key empties lastKey_, which ends a run of typing: text, move, text gives
  // three steps.
  lastKey_ = gesture_ ? QString() : key;
  undo_.append({separateCopy(t_), page_, band_, object_});
  constexpr int kMaxUndo = 100;
  if (undo_.size() > kMaxUndo) {
    undo_.removeFirst();
    // Dropping the oldest snapshot shifts every depth by one, so a saved depth of 40 becomes 39. A
    // depth of 0 becomes -1, which no stack size can equal.
    savedDepth_ = savedDepth_ > 0 ? savedDepth_ - 1 : -1;
  }
}

void DesignDocument::undo() {
  if (undo_.isEmpty()) return;
  Snapshot s = undo_.takeLast();
  t_ = std::move(s.templ);
  lastKey_.clear();
  // The insert point refers to a band by index, and that index may name another band in the
  // restored template.
  clearInsertPoint();
  modified_ = int(undo_.size()) != savedDepth_;
  // The old indexes may not exist in the restored template, so they are reset before select()
  // checks the stored ones. If nothing was selected in the snapshot, select() fails and only the
  // page is restored.
  band_ = object_ = -1;
  if (!select(s.page, s.band, s.object)) page_ = std::clamp(s.page, 0, int(t_.pages.size()) - 1);
  emit changed();
  emit selectionChanged();
}

// Takes no snapshot itself, so a press and release without an edit leaves no undo step.
void DesignDocument::beginGesture() {
  gesture_ = true;
  gestureTaken_ = false;
}

void DesignDocument::endGesture() {
  gesture_ = false;
  lastKey_.clear();
}

void DesignDocument::setInsertPoint(int page, int band, const QPointF& inBand) {
  insertPage_ = page;
  insertBand_ = band;
  insertPoint_ = inBand;
}

// Call it last in an edit: directly connected slots run inside the emit and read the template at
// that moment.
void DesignDocument::touch() {
  modified_ = true;
  emit changed();
}

void DesignDocument::moveSelected(double dx, double dy) {
  ReportObject* o = selectedMutable();
  // A zero move returns before remember(), so it neither uses an undo step nor marks the template
  // modified.
  if (!o || (dx == 0 && dy == 0)) return;
  remember();
  o = selectedMutable();
  o->left += dx;
  o->top += dy;
  touch();
}

void DesignDocument::resizeSelected(double dw, double dh) {
  ReportObject* o = selectedMutable();
  if (!o || (dw == 0 && dh == 0)) return;
  remember();
  o = selectedMutable();
  o->width += dw;
  o->height += dh;
  keepSize(*o);
  touch();
}

void DesignDocument::setSelectedGeometry(const QRectF& g) {
  ReportObject* o = selectedMutable();
  // QRectF compares with a small tolerance, so rounding noise from a drag does not count as a
  // change.
  if (!o || QRectF(o->left, o->top, o->width, o->height) == g) return;
  remember();
  o = selectedMutable();
  o->left = g.left();
  o->top = g.top();
  o->width = g.width();
  o->height = g.height();
  keepSize(*o);
  touch();
}

void DesignDocument::updateSelected(const ReportObject& props) {
  ReportObject* o = selectedMutable();
  if (!o) return;
  ReportObject next = props;
  // The kind and the carried-over parts come from the existing object, so whatever `props` holds
  // for them is ignored.
  next.kind = o->kind;
  next.extraAttrs = o->extraAttrs;
  next.extraChildren = o->extraChildren;
  next.origin = o->origin;
  next.name = props.name.trimmed();
  // An empty or taken name falls back to the old one while the other properties still apply. The
  // object's own name is let through first, as nameUsed() would find it in the template.
  if (next.name.isEmpty() || (next.name != o->name && nameUsed(next.name))) next.name = o->name;
  keepSize(next);
  if (sameEditables(next, *o)) return;
  // The old object with only the new text put in equals `next` exactly when nothing else changed.
  // Such an edit gets a key like "text 0 2 1" (page, band, object), so successive keystrokes in
  // one memo share a step.
  ReportObject retyped = *o;
  retyped.text = next.text;
  const bool textOnly = sameEditables(retyped, next);
  remember(textOnly ? QStringLiteral("text %1 %2 %3").arg(page_).arg(band_).arg(object_) : QString());
  o = selectedMutable();
  *o = next;
  touch();
}

void DesignDocument::deleteSelected() {
  if (!selectedMutable()) return;
  remember();
  curPage().bands[band_].objects.removeAt(object_);
  // Reset before touch(), so that slots on changed() do not index the removed object; the band
  // stays selected.
  object_ = -1;
  touch();
  emit selectionChanged();
}

void DesignDocument::moveSelectedToBand(int band) {
  ReportObject* o = selectedMutable();
  if (!o || band == band_ || band < 0 || band >= curPage().bands.size()) return;
  remember();
  o = selectedMutable();
  double from = 0, to = 0;
  for (const BandPlace& place : bandPlaces(page_)) {
    if (place.band == band_) from = place.area.top();
    if (place.band == band) to = place.area.top();
  }
  // Copied before the removal, which invalidates `o`. The top is shifted by the distance between
  // the two areas: from an area at 100 to one at 160, a top of 70 becomes 10, and both lie at 170
  // on the sheet.
  ReportObject moved = *o;
  moved.top += from - to;
  curPage().bands[band_].objects.removeAt(object_);
  curPage().bands[band].objects.append(moved);
  band_ = band;
  object_ = curPage().bands[band].objects.size() - 1;
  touch();
  emit selectionChanged();
}

bool DesignDocument::nameUsed(const QString& name) const {
  for (const ReportPage& p : t_.pages)
    for (const Band& b : p.bands) {
      if (b.name == name) return true;
      for (const ReportObject& o : b.objects)
        if (o.name == name) return true;
    }
  return false;
}

QString DesignDocument::uniqueName(const QString& stem) const {
  // Takes the lowest free number, so gaps are filled: with Memo1 and Memo3 present, the next is
  // Memo2. Band and object names share one pool across all pages.
  for (int n = 1;; ++n) {
    const QString name = stem + QString::number(n);
    if (!nameUsed(name)) return name;
  }
}

int DesignDocument::addObject(ObjectKind kind, int band) {
  if (band < 0 || band >= curPage().bands.size()) return -1;
  remember();
  Band& b = curPage().bands[band];
  ReportObject o;
  o.kind = kind;
  switch (kind) {
    case ObjectKind::Memo:
      o.name = uniqueName(QStringLiteral("Memo"));
      o.width = 120;
      o.height = 20;
      o.text = QStringLiteral("文本");
      break;
    case ObjectKind::Line:
      o.name = uniqueName(QStringLiteral("Line"));
      o.width = 200;
      o.height = 0;
      break;
    case ObjectKind::Picture:
      o.name = uniqueName(QStringLiteral("Picture"));
      o.width = o.height = 80;
      break;
    case ObjectKind::Barcode:
      o.name = uniqueName(QStringLiteral("BarCode"));
      o.width = 160;
      o.height = 60;
      o.barcodeType = QStringLiteral("bcCode128");
      o.text = QStringLiteral("1234567890");
      break;
  }
  // Beside the band's objects when it fits on the sheet, else below them; the band grows to
  // hold it.
  const ReportPage& p = curPage();
  const double printWidth = (p.sheetWidth() - p.leftMargin - p.rightMargin) * kUnitsPerMm;
  double right = 0, bottom = 0;
  for (const ReportObject& other : b.objects) {
    right = std::max(right, other.left + other.width);
    bottom = std::max(bottom, other.top + other.height);
  }
  // A clicked point takes precedence over automatic placement and serves once. The upper bound is
  // held at 0 or more because std::clamp needs its low limit not to exceed the high one, as it
  // would for an object wider than the print area.
  if (insertPage_ == page_ && insertBand_ == band) {
    o.left = std::clamp(insertPoint_.x(), 0.0, std::max(0.0, printWidth - o.width));
    o.top = std::max(0.0, insertPoint_.y());
    clearInsertPoint();
  } else if (right > 0 && right + 4 + o.width <= printWidth) {
    // With a right edge of 200 and a print width of 700, a 120-wide memo needs 324 and goes at
    // 204. With a right edge of 600 it would need 724, so it goes below instead.
    o.left = right + 4;
  } else if (bottom > 0) {
    o.top = bottom + 4;
  }
  if (o.top + o.height > b.height) b.height = o.top + o.height;
  b.objects.append(o);
  touch();
  select(page_, band, b.objects.size() - 1);
  return b.objects.size() - 1;
}

int DesignDocument::addBand(BandKind kind, const QString& dataset) {
  ReportPage& p = curPage();
  // Checked before remember(), so a refused band leaves no undo step.
  if (singleBandKind(kind))
    for (const Band& b : p.bands)
      if (b.kind == kind) return -1;
  remember();
  Band band;
  band.kind = kind;
  band.name = uniqueName(QString::fromLatin1(bandStem(kind)));
  band.height = defaultBandHeight(kind);
  // The body bands keep their order by place: a column header goes before the first master
  // data band, a footer after the last one, a master data band after every body band.
  const Band* firstMaster = nullptr;
  // These pointers lead into p.bands and must not be used after the append below, which may move
  // the list.
  const Band* lastMaster = nullptr;
  double lastBody = 0;
  for (const Band& b : p.bands) {
    if (stackRank(b.kind) != 2) continue;
    // One past the largest body Top, so a band given this value sorts last: body tops of 20 and 64
    // give 65.
    lastBody = std::max(lastBody, b.top + 1);
    if (b.kind != BandKind::MasterData) continue;
    if (!firstMaster || b.top < firstMaster->top) firstMaster = &b;
    if (!lastMaster || b.top > lastMaster->top) lastMaster = &b;
  }
  // The half unit only fixes the sort position: a master at 56 puts the header at 55.5, and
  // restack() then writes the real Top. For kinds outside the body, rank alone decides.
  if (kind == BandKind::Header && firstMaster)
    band.top = firstMaster->top - 0.5;
  else if (kind == BandKind::Footer && lastMaster)
    band.top = lastMaster->top + 0.5;
  else
    band.top = lastBody;
  if (kind == BandKind::MasterData) {
    band.dataset = dataset.trimmed();
    // An empty name falls back to the template's first dataset, then to the default name.
    if (band.dataset.isEmpty()) band.dataset = t_.datasets.value(0, kDefaultDataset);
    if (!t_.datasets.contains(band.dataset)) t_.datasets.append(band.dataset);
  }
  p.bands.append(band);
  // Remains valid after restack(), which rewrites Tops but leaves the list order alone.
  const int index = p.bands.size() - 1;
  restack(page_);
  touch();
  select(page_, index);
  return index;
}

void DesignDocument::removeBand(int band) {
  if (band < 0 || band >= curPage().bands.size()) return;
  remember();
  // Later bands move down one index, so a kept insert point or selection could name the wrong
  // band.
  clearInsertPoint();
  curPage().bands.removeAt(band);
  band_ = object_ = -1;
  restack(page_);
  touch();
  emit selectionChanged();
}

void DesignDocument::setBandHeight(int band, double height) {
  if (band < 0 || band >= curPage().bands.size()) return;
  Band& b = curPage().bands[band];
  height = std::max(0.0, height);
  if (b.height == height) return;
  remember();
  b.height = height;  // the stack follows the heights; the bands' order and Top stay
  touch();
}

void DesignDocument::setBandDataset(int band, const QString& dataset) {
  if (band < 0 || band >= curPage().bands.size()) return;
  Band& b = curPage().bands[band];
  const QString name = dataset.trimmed();
  if (b.kind != BandKind::MasterData || name.isEmpty() || b.dataset == name) return;
  remember();
  b.dataset = name;
  // The band's former dataset stays in the list.
  if (!t_.datasets.contains(name)) t_.datasets.append(name);
  touch();
}

void DesignDocument::setPageLayout(double paperWidth, double paperHeight, bool landscape, const QMarginsF& m) {
  ReportPage& p = curPage();
  if (p.paperWidth == paperWidth && p.paperHeight == paperHeight && p.landscape == landscape &&
      QMarginsF(p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin) == m)
    return;
  remember();
  // Paper sides are held to at least 10 mm and margins to at least 0. No restack is needed, as
  // Tops are measured from the top margin.
  p.paperWidth = std::max(10.0, paperWidth);
  p.paperHeight = std::max(10.0, paperHeight);
  p.landscape = landscape;
  p.leftMargin = std::max(0.0, m.left());
  p.topMargin = std::max(0.0, m.top());
  p.rightMargin = std::max(0.0, m.right());
  p.bottomMargin = std::max(0.0, m.bottom());
  touch();
}

void DesignDocument::restack(int page) {
  ReportPage& p = t_.pages[page];
  const double top = p.topMargin * kUnitsPerMm;
  // The places are worked out once, before the first write, so changing Tops cannot disturb the
  // order mid-loop. Top is that of the area, not the strip: a first band of height 40 gets 16, the
  // next 76.
  for (const BandPlace& place : bandPlaces(page)) p.bands[place.band].top = place.area.top() - top;
}

QStringList DesignDocument::totalsWithoutBand() const {
  QStringList out;
  for (const ReportPage& p : t_.pages)
    for (const Band& b : p.bands)
      for (const ReportObject& o : b.objects) {
        if (o.kind != ObjectKind::Memo) continue;
        for (const QString& inner : bracketContents(o.text))
          if (const auto call = parseAggregate(inner); call && aggregateBand(p, *call) < 0)
            out.append(o.name + QStringLiteral("：") + inner.trimmed());
      }
  return out;
}

void DesignDocument::save(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) throw ReportError(QStringLiteral("无法建立文件夹：%1").arg(folder));
  t_.save(path);
  // Reached only if writing did not throw, so a failed save leaves the template marked as it was.
  modified_ = false;
  savedDepth_ = undo_.size();
  // Makes typing after a save start a new step; joined to the earlier run, it would leave no
  // snapshot of the saved state to undo to.
  lastKey_.clear();
}

}  // namespace qreport
