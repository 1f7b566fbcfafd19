/*
 * Builds the designer window around one DesignDocument, which holds the template and the
 * selection. Buttons, keys and public methods forward to that document; the canvas and the
 * property panel work on the same one, and its changed signal refreshes the status line here.
 * Preview and print build a new report from the template as it stands in memory, so nothing has to
 * be saved first. A ReportError in saving, previewing or printing is shown as a message, while one
 * raised during construction reaches the caller.
 */
#include "platform/report/designer.h"

#include "platform/ui/screenfit.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/report/designer/addbanddialog.h"
#include "platform/report/designer/designcanvas.h"
#include "platform/report/designer/designdocument.h"
#include "platform/report/designer/propertypanel.h"
#include "platform/report/previewdialog.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace qreport {

namespace {

// isNew depends on path alone, so a layout read from startFrom still counts as new. An existing
// file that cannot be read throws and does not fall back to a blank layout, which a later save
// would write over it.
ReportTemplate openOrStart(const QString& path, const QString& startFrom, bool& isNew) {
  isNew = !QFileInfo::exists(path);
  if (!isNew) return ReportTemplate::load(path);
  if (!startFrom.isEmpty() && QFileInfo::exists(startFrom)) return ReportTemplate::load(startFrom);
  return blankTemplate(QStringLiteral("frxDBDataset1"), QFileInfo(path).completeBaseName());
}

// Full size for sheets as wide as A4; labels and till receipts are enlarged to fill the view.
double startZoom(const ReportTemplate& t) {
  double widest = 0;
  for (const ReportPage& p : t.pages) widest = std::max(widest, p.sheetWidth() * kUnitsPerMm);
  // No pages, or pages without width, would lead to a division by zero below.
  if (widest <= 0) return 1.0;
  // Rounded down to quarter steps and held between 1 and 3. A widest sheet of 300 units gives 760
  // / 300 * 4 = 10.13, floored to 10, so 2.5; one of 800 units gives 0.75 and is raised to 1.
  return std::clamp(std::floor(760.0 / widest * 4) / 4, 1.0, 3.0);
}

}  // namespace

DesignerDialog::DesignerDialog(const QString& path, QWidget* parent, const QString& startFrom)
    : qui::BaseForm(parent), path_(path) {
  setObjectName(QStringLiteral("F_ReportDesigner"));
  setWindowTitle(QStringLiteral("报表设计 - ") + QFileInfo(path).fileName());
  // The document is made before the canvas and the panel, which take a reference to it. The dialog
  // is its parent and deletes it.
  doc_ = new DesignDocument(openOrStart(path, startFrom, isNew_), this);

  auto* bar = new QHBoxLayout;
  auto button = [&](const char* name, const QString& text, auto slot) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // Enter presses an auto-default button of a dialog, so confirming a value in the side panel
    // could set one off.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    bar->addWidget(b);
    return b;
  };
  button("btnSave", QStringLiteral("保存"), [this] { save(); })->setToolTip(u"保存 (F5, Ctrl+S)"_s);
  button("btnUndo", QStringLiteral("撤销"), [this] { undo(); })->setToolTip(u"撤销上一步 (Ctrl+Z)"_s);
  button("btnPreview", QStringLiteral("预览"), [this] { preview(); });
  button("btnPrint", QStringLiteral("打印"), [this] { print(); });
  bar->addSpacing(12);
  button("btnAddMemo", QStringLiteral("文本"), [this] { addObject(ObjectKind::Memo); });
  button("btnAddLine", QStringLiteral("线条"), [this] { addObject(ObjectKind::Line); });
  button("btnAddPicture", QStringLiteral("图片"), [this] { addObject(ObjectKind::Picture); });
  button("btnAddBarcode", QStringLiteral("条码"), [this] { addObject(ObjectKind::Barcode); });
  // One button serves both cases: with no object selected it turns to the band, and that way asks
  // first.
  button("btnDelete", QStringLiteral("删除"), [this] {
    if (doc_->selectedItem())
      deleteSelected();
    else
      askRemoveBand();
  });
  bar->addSpacing(12);
  button("btnAddBand", QStringLiteral("添加带区"), [this] { askAddBand(); });
  button("btnRemoveBand", QStringLiteral("删除带区"), [this] { askRemoveBand(); });
  bar->addSpacing(12);
  // canvas_ does not exist yet at this point; the slot reads it when clicked. The canvas itself
  // holds the scale between 0.25 and 4.
  button("btnZoomIn", QStringLiteral("放大"), [this] { canvas_->setZoom(canvas_->zoom() * 1.25); });
  button("btnZoomOut", QStringLiteral("缩小"), [this] { canvas_->setZoom(canvas_->zoom() / 1.25); });
  bar->addStretch();
  button("btnClose", QStringLiteral("关闭"), [this] { reject(); });

  canvas_ = new DesignCanvas(*doc_);
  canvas_->setTemplateDir(QFileInfo(path).absolutePath());
  canvas_->setZoom(startZoom(doc_->templ()));
  auto* sheets = new QScrollArea;
  sheets->setWidget(canvas_);
  // The canvas sets its own size from the zoom, so the scroll area must not stretch it. The side
  // panel is the opposite case and is fitted to its area.
  sheets->setWidgetResizable(false);
  sheets->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  sheets->setBackgroundRole(QPalette::Dark);

  panel_ = new PropertyPanel(*doc_);
  auto* side = new QScrollArea;
  side->setWidget(panel_);
  side->setWidgetResizable(true);
  side->setMinimumWidth(300);

  auto* split = new QSplitter(Qt::Horizontal);
  split->addWidget(sheets);
  split->addWidget(side);
  // Extra width goes to the sheets; the side panel keeps its own when the window grows.
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 0);

  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("lblStatus"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(split, 1);
  layout->addWidget(status_);
  connect(doc_, &DesignDocument::changed, this, &DesignerDialog::updateStatus);
  // The signal reports later changes, so the first text has to be set by hand.
  updateStatus();
  resize(1200, 780);
  qui::fitWindowToScreen(this);
}

DesignerDialog::~DesignerDialog() = default;

const ReportTemplate& DesignerDialog::templ() const { return doc_->templ(); }
bool DesignerDialog::isModified() const { return doc_->isModified(); }
void DesignerDialog::setBarcodePainter(BarcodePainter painter) { canvas_->setBarcodePainter(std::move(painter)); }

bool DesignerDialog::select(int band, int object) { return doc_->select(0, band, object); }
void DesignerDialog::moveSelected(double dx, double dy) { doc_->moveSelected(dx, dy); }
void DesignerDialog::resizeSelected(double dw, double dh) { doc_->resizeSelected(dw, dh); }
void DesignerDialog::deleteSelected() { doc_->deleteSelected(); }
int DesignerDialog::addBand(BandKind kind, const QString& dataset) { return doc_->addBand(kind, dataset); }
// Totals elsewhere in the layout may refer to the band just removed. The operator hears of it at
// once, not only at the next save.
void DesignerDialog::removeBand(int band) {
  doc_->removeBand(band);
  warnTotalsWithoutBand();
}

// This is a notice and stops nothing: the removal has already happened, and save() goes on to
// write the file.
void DesignerDialog::warnTotalsWithoutBand() {
  const QStringList totals = doc_->totalsWithoutBand();
  if (!totals.isEmpty()) qui::warning(u"以下合计引用的主数据带区不存在，打印时为空：\n"_s + totals.join(u'\n'));
}

int DesignerDialog::addObject(ObjectKind kind, int band) {
  // A negative band stands for the selected one, which may be negative too when nothing is
  // selected; the steps below then choose. For a title, a header, a master data band and a footer
  // the loop stops at index 2.
  if (band < 0) band = doc_->selectedBand();
  const QVector<Band>& bands = doc_->templ().pages.at(doc_->page()).bands;
  // Nothing selected: the first master data band, else the first band.
  for (int i = 0; band < 0 && i < bands.size(); ++i)
    if (bands[i].kind == BandKind::MasterData) band = i;
  if (band < 0 && !bands.isEmpty()) band = 0;
  // Still negative here means that the page has no bands at all.
  if (band < 0) {
    qui::info(QStringLiteral("请先添加带区，再向带区中添加对象。"));
    return -1;
  }
  return doc_->addObject(kind, band);
}

bool DesignerDialog::save() {
  warnTotalsWithoutBand();
  try {
    doc_->save(path_);
  } catch (const ReportError& e) {
    qui::warning(e.message());
    return false;
  }
  // Reached only after a successful write, so a failed save keeps the new-template mark.
  isNew_ = false;
  // isNew_ was still set during the document's own save, so the status text has to be made again
  // after it is cleared.
  updateStatus();
  return true;
}

bool DesignerDialog::formCloseQuery() {
  if (!doc_->isModified()) return true;
  switch (qui::questionWithCancel(QStringLiteral("报表模板已修改，是否保存？"))) {
    case qui::Answer::Yes:
      // The answer is that of save(): when the write fails, the window stays open with the changes
      // in it.
      return save();
    case qui::Answer::No:
      return true;
    case qui::Answer::Cancel:
      return false;
  }
  // The three answers have all returned by now; should another value come, staying open loses
  // nothing.
  return false;
}

bool DesignerDialog::formKeyDown(QKeyEvent* event) {
  // Tested for equality, so Ctrl+Shift+Z does not undo.
  if (event->modifiers() != Qt::ControlModifier) return false;
  if (event->key() == Qt::Key_S) {
    save();
    return true;
  }
  if (event->key() == Qt::Key_Z) {
    undo();
    return true;
  }
  return false;
}

void DesignerDialog::undo() { doc_->undo(); }

namespace {

// The report of the layout being edited, as the preview and print buttons show it.
struct EditedReport {
  Report report;
  // Made anew for each preview or print, so it shows the edits up to that click. The filler runs
  // once the template is set, and without a filler no sample data is bound.
  EditedReport(const ReportTemplate& t, const QString& path, const DesignerDialog::PreviewFiller& filler) {
    report.setTemplate(t, QFileInfo(path).absolutePath());
    if (filler) filler(report);
  }
};

}  // namespace

// Building, filling and showing the report all sit inside the try, because an exception must not
// leave a slot into Qt's event loop.
void DesignerDialog::preview() {
  try {
    EditedReport edited(doc_->templ(), path_, previewFiller_);
    edited.report.preview(this);
  } catch (const ReportError& e) {
    qui::warning(e.message());
  }
}

void DesignerDialog::print() {
  try {
    EditedReport edited(doc_->templ(), path_, previewFiller_);
    printWithDialog(edited.report, edited.report.pageCount(), 0, this);
  } catch (const ReportError& e) {
    qui::warning(e.message());
  }
}

void DesignerDialog::askAddBand() {
  AddBandDialog dlg(doc_->templ().datasets, this);
  if (qui::runModal(dlg) != QDialog::Accepted) return;
  // A negative index means that the document refused the band, and nothing was added.
  if (addBand(dlg.kind(), dlg.dataset()) < 0)
    qui::info(QStringLiteral("此页已有%1带区，不能再添加。").arg(bandKindCaption(dlg.kind())));
}

// The question belongs to this path; removeBand() called directly removes the band without asking.
void DesignerDialog::askRemoveBand() {
  const Band* band = doc_->currentBand();
  if (!band) {
    qui::info(QStringLiteral("请先单击要删除的带区。"));
    return;
  }
  if (qui::question(QStringLiteral("确定删除带区“%1”及其中的全部对象吗？").arg(band->name)))
    removeBand(doc_->selectedBand());
}

void DesignerDialog::updateStatus() {
  QString text = path_;
  if (isNew_) text += QStringLiteral("（新模板，尚未保存）");
  if (doc_->isModified()) text += QStringLiteral("  已修改");
  status_->setText(text);
}

}  // namespace qreport
