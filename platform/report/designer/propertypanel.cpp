/*
 * Builds the designer's property controls once and then keeps them and the document in step. A new
 * selection, or a document change made elsewhere, runs refresh, which fills the controls and shows
 * the boxes that fit the selected object, the band or the page. An edit runs apply, applyBand or
 * applyPage, which read the controls and hand the values back. Two flags break the loop between
 * them: refreshing_ silences these handlers while controls are being filled, and applying_ keeps
 * the document's own change signal from refilling controls in the middle of an edit.
 */
#include "platform/report/designer/propertypanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/report/designer/designdocument.h"
#include "platform/report/textexpand.h"
#include "platform/ui/filechooser.h"

namespace qreport {

namespace {

// Without keyboard tracking valueChanged comes when typing ends, not at each digit, so typing 120
// does not hand 1 and 12 to the document first.
QDoubleSpinBox* spin(const char* name, double lo, double hi, int decimals = 1) {
  auto* s = new QDoubleSpinBox;
  s->setObjectName(QString::fromLatin1(name));
  s->setRange(lo, hi);
  s->setDecimals(decimals);
  s->setKeyboardTracking(false);
  return s;
}

QCheckBox* check(const char* name, const QString& text) {
  auto* c = new QCheckBox(text);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

QComboBox* combo(const char* name, const QStringList& items) {
  auto* c = new QComboBox;
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(items);
  return c;
}

void setSpin(QDoubleSpinBox* s, double v) { s->setValue(v); }

// Places and sizes are shown in millimetres; the layout keeps its own units.
QDoubleSpinBox* mmSpin(const char* name, double lo, double hi) {
  // Two decimals must match the rounding to hundredths in unitsOf, which is how an untouched box
  // is recognised.
  QDoubleSpinBox* s = spin(name, lo, hi, 2);
  s->setSuffix(QStringLiteral(" mm"));
  return s;
}
void setMm(QDoubleSpinBox* s, double units) { s->setValue(units / kUnitsPerMm); }
// The box's value in layout units; `units` itself while the box still shows it, so a field
// that was not touched keeps its exact value.
double unitsOf(const QDoubleSpinBox* s, double units) {
  // Repeats the rounding the box did and allows half its smallest step for floating-point noise. A
  // width of 12.3456 mm shows as 12.35 and, left alone, returns the original units; typed over as
  // 12.36 it differs by 0.01 and is converted.
  const double shown = std::round(units / kUnitsPerMm * 100) / 100;
  return std::abs(shown - s->value()) < 0.005 ? units : s->value() * kUnitsPerMm;
}

// What a memo's text can name: the layout's variables, the dataset fields its memos use, and
// the page and print values.
QStringList insertableFields(const ReportTemplate& t) {
  // The list runs in three parts: variables in template order, dataset fields sorted, then fixed
  // names. Each entry already has its brackets, so insertField can put it into the text unchanged.
  QStringList out;
  for (const ReportVariable& v : t.variables) out.append(QStringLiteral("[%1]").arg(v.name));
  QStringList fields;
  for (const ReportPage& p : t.pages)
    for (const Band& b : p.bands)
      for (const ReportObject& o : b.objects)
        for (const QString& inner : bracketContents(o.text)) {
          // A dataset field is told by the dot and quote in its bracket; totals are left out.
          // Trimming comes before the duplicate test, so [ A."B" ] and [A."B"] give one entry.
          const QString ref = QStringLiteral("[%1]").arg(inner.trimmed());
          if (inner.contains(QLatin1String(".\"")) && !parseAggregate(inner) && !fields.contains(ref))
            fields.append(ref);
        }
  fields.sort();
  out += fields;
  for (const char* s : {"[Page#]", "[TotalPages#]", "[Line#]", "[Date]", "[Time]"}) out.append(QString::fromLatin1(s));
  return out;
}

}  // namespace

// The first of each pair is what the user reads, the second goes into the object's barcodeType.
const QVector<QPair<QString, QString>>& PropertyPanel::barcodeTypes() {
  static const QVector<QPair<QString, QString>> types = {
      {QStringLiteral("EAN-13"), QStringLiteral("bcCodeEAN13")},
      {QStringLiteral("EAN-8"), QStringLiteral("bcCodeEAN8")},
      {QStringLiteral("Code 128"), QStringLiteral("bcCode128")},
      {QStringLiteral("Code 39"), QStringLiteral("bcCode39")},
      {QStringLiteral("QR"), QStringLiteral("bcCodeQR")},
  };
  return types;
}

// Signals are connected after the controls are built and given their items, because adding items
// or setting a range can itself emit a change. The refresh at the end gives the controls their
// first values.
PropertyPanel::PropertyPanel(DesignDocument& document, QWidget* parent) : QWidget(parent), doc_(document) {
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel;
  title_->setObjectName(QStringLiteral("lblSelection"));
  title_->setWordWrap(true);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  layout->addWidget(title_);

  objectBox_ = new QGroupBox(QStringLiteral("位置"));
  auto* geo = new QFormLayout(objectBox_);
  name_ = new QLineEdit;
  name_->setObjectName(QStringLiteral("edName"));
  left_ = mmSpin("edLeft", -2000, 2000);
  top_ = mmSpin("edTop", -2000, 2000);
  width_ = mmSpin("edWidth", 0, 2000);
  height_ = mmSpin("edHeight", 0, 2000);
  geo->addRow(QStringLiteral("名称："), name_);
  geo->addRow(QStringLiteral("左："), left_);
  geo->addRow(QStringLiteral("上："), top_);
  geo->addRow(QStringLiteral("宽："), width_);
  geo->addRow(QStringLiteral("高："), height_);
  printable_ = check("chkPrintable", QStringLiteral("打印"));
  printable_->setToolTip(QStringLiteral("不勾选：只在设计和预览中显示，不打印（如套打底单的格线和栏目）"));
  geo->addRow(printable_);
  layout->addWidget(objectBox_);

  textBox_ = new QGroupBox(QStringLiteral("内容"));
  auto* textLayout = new QVBoxLayout(textBox_);
  text_ = new QPlainTextEdit;
  text_->setObjectName(QStringLiteral("edText"));
  text_->setFixedHeight(70);
  text_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  textLayout->addWidget(text_);
  field_ = new QComboBox;
  field_->setObjectName(QStringLiteral("cbField"));
  field_->setToolTip(QStringLiteral("选择字段或变量，插入到光标处"));
  textLayout->addWidget(field_);
  layout->addWidget(textBox_);

  fontBox_ = new QGroupBox(QStringLiteral("字体与对齐"));
  auto* font = new QFormLayout(fontBox_);
  fontName_ = combo("cbFontName", {"宋体", "黑体", "楷体", "仿宋", "Noto Sans CJK SC", "Noto Serif CJK SC", "Arial",
                                   "Times New Roman"});
  // Editable so that a template's font outside this list can be shown and typed; with a fixed list
  // refresh could not set such a name and apply would write back another.
  fontName_->setEditable(true);
  fontSize_ = spin("edFontSize", 4, 96);
  auto* styles = new QHBoxLayout;
  bold_ = check("chkBold", QStringLiteral("粗体"));
  italic_ = check("chkItalic", QStringLiteral("斜体"));
  underline_ = check("chkUnderline", QStringLiteral("下划线"));
  for (QCheckBox* c : {bold_, italic_, underline_}) styles->addWidget(c);
  // The order of the entries must be the order of the HAlign values, since refresh and apply cast
  // between index and enum; the vertical list below is tied to VAlign in the same way.
  hAlign_ = combo("cbHAlign", {QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐"),
                               QStringLiteral("两端对齐")});
  vAlign_ = combo("cbVAlign", {QStringLiteral("顶端"), QStringLiteral("居中"), QStringLiteral("底端")});
  wordWrap_ = check("chkWordWrap", QStringLiteral("自动换行"));
  stretch_ = check("chkStretch", QStringLiteral("随内容伸展"));
  font->addRow(QStringLiteral("字体："), fontName_);
  font->addRow(QStringLiteral("字号："), fontSize_);
  font->addRow(styles);
  font->addRow(QStringLiteral("水平："), hAlign_);
  font->addRow(QStringLiteral("垂直："), vAlign_);
  auto* wraps = new QHBoxLayout;
  wraps->addWidget(wordWrap_);
  wraps->addWidget(stretch_);
  font->addRow(wraps);
  layout->addWidget(fontBox_);

  frameBox_ = new QGroupBox(QStringLiteral("边框"));
  auto* frame = new QGridLayout(frameBox_);
  frameLeft_ = check("chkFrameLeft", QStringLiteral("左"));
  frameRight_ = check("chkFrameRight", QStringLiteral("右"));
  frameTop_ = check("chkFrameTop", QStringLiteral("上"));
  frameBottom_ = check("chkFrameBottom", QStringLiteral("下"));
  frameWidth_ = spin("edFrameWidth", 0, 20);
  frame->addWidget(frameLeft_, 0, 0);
  frame->addWidget(frameRight_, 0, 1);
  frame->addWidget(frameTop_, 0, 2);
  frame->addWidget(frameBottom_, 0, 3);
  frame->addWidget(new QLabel(QStringLiteral("线宽：")), 1, 0, 1, 2);
  frame->addWidget(frameWidth_, 1, 2, 1, 2);
  layout->addWidget(frameBox_);

  barcodeBox_ = new QGroupBox(QStringLiteral("条码"));
  auto* barcode = new QFormLayout(barcodeBox_);
  barType_ = new QComboBox;
  barType_->setObjectName(QStringLiteral("cbBarType"));
  for (const auto& t : barcodeTypes()) barType_->addItem(t.first, t.second);
  showText_ = check("chkShowText", QStringLiteral("显示条码文字"));
  barcode->addRow(QStringLiteral("类型："), barType_);
  barcode->addRow(showText_);
  layout->addWidget(barcodeBox_);

  pictureBox_ = new QGroupBox(QStringLiteral("图片"));
  auto* picture = new QHBoxLayout(pictureBox_);
  pictureFile_ = new QLineEdit;
  pictureFile_->setObjectName(QStringLiteral("edPictureFile"));
  auto* browse = new QPushButton(QStringLiteral("..."));
  browse->setObjectName(QStringLiteral("btnPictureFile"));
  browse->setFixedWidth(32);
  picture->addWidget(pictureFile_);
  picture->addWidget(browse);
  layout->addWidget(pictureBox_);

  bandBox_ = new QGroupBox(QStringLiteral("带区"));
  auto* band = new QFormLayout(bandBox_);
  bandHeight_ = mmSpin("edBandHeight", 0, 2000);
  dataset_ = new QComboBox;
  dataset_->setObjectName(QStringLiteral("cbDataset"));
  // Must come before the connections below, as a combo box has a line edit only while it is
  // editable.
  dataset_->setEditable(true);
  band->addRow(QStringLiteral("高度："), bandHeight_);
  band->addRow(QStringLiteral("数据集："), dataset_);
  layout->addWidget(bandBox_);

  pageBox_ = new QGroupBox(QStringLiteral("页面"));
  auto* page = new QFormLayout(pageBox_);
  paperWidth_ = spin("edPaperWidth", 10, 2000);
  paperHeight_ = spin("edPaperHeight", 10, 5000);
  landscape_ = check("chkLandscape", QStringLiteral("横向"));
  marginLeft_ = spin("edMarginLeft", 0, 500);
  marginTop_ = spin("edMarginTop", 0, 500);
  marginRight_ = spin("edMarginRight", 0, 500);
  marginBottom_ = spin("edMarginBottom", 0, 500);
  page->addRow(QStringLiteral("纸宽(毫米)："), paperWidth_);
  page->addRow(QStringLiteral("纸高(毫米)："), paperHeight_);
  page->addRow(landscape_);
  page->addRow(QStringLiteral("左边距："), marginLeft_);
  page->addRow(QStringLiteral("上边距："), marginTop_);
  page->addRow(QStringLiteral("右边距："), marginRight_);
  page->addRow(QStringLiteral("下边距："), marginBottom_);
  layout->addWidget(pageBox_);
  layout->addStretch();

  for (QDoubleSpinBox* s : {left_, top_, width_, height_, fontSize_, frameWidth_})
    connect(s, &QDoubleSpinBox::valueChanged, this, &PropertyPanel::apply);
  for (QCheckBox* c : {printable_, bold_, italic_, underline_, wordWrap_, stretch_, showText_, frameLeft_, frameRight_,
                       frameTop_, frameBottom_})
    connect(c, &QCheckBox::toggled, this, &PropertyPanel::apply);
  for (QComboBox* c : {hAlign_, vAlign_, barType_})
    connect(c, &QComboBox::currentIndexChanged, this, &PropertyPanel::apply);
  connect(fontName_, &QComboBox::currentTextChanged, this, &PropertyPanel::apply);
  // The name waits for the end of typing because the document may refuse it, and apply would then
  // overwrite a half-typed name with the kept one.
  connect(name_, &QLineEdit::editingFinished, this, &PropertyPanel::apply);
  connect(text_, &QPlainTextEdit::textChanged, this, &PropertyPanel::apply);
  connect(pictureFile_, &QLineEdit::editingFinished, this, &PropertyPanel::apply);
  connect(browse, &QPushButton::clicked, this, &PropertyPanel::choosePicture);
  // The activated signal comes only from the user's choice, so refilling the list in refresh
  // inserts nothing.
  connect(field_, &QComboBox::activated, this, &PropertyPanel::insertField);
  connect(bandHeight_, &QDoubleSpinBox::valueChanged, this, &PropertyPanel::applyBand);
  // A dataset name is taken when chosen or when its typing ends, not at each key: every name
  // taken joins the template's datasets.
  connect(dataset_, &QComboBox::activated, this, &PropertyPanel::applyBand);
  connect(dataset_->lineEdit(), &QLineEdit::editingFinished, this, &PropertyPanel::applyBand);
  for (QDoubleSpinBox* s : {paperWidth_, paperHeight_, marginLeft_, marginTop_, marginRight_, marginBottom_})
    connect(s, &QDoubleSpinBox::valueChanged, this, &PropertyPanel::applyPage);
  connect(landscape_, &QCheckBox::toggled, this, &PropertyPanel::applyPage);

  connect(&doc_, &DesignDocument::selectionChanged, this, &PropertyPanel::refresh);
  connect(&doc_, &DesignDocument::changed, this, [this] {
    if (!applying_) refresh();
  });
  refresh();
}

// An object takes precedence over a band, and a band over the page. Setting a control emits the
// same signals as an edit, so refreshing_ has to be up before the first setter and down after the
// last; otherwise apply would run while some controls still hold the previous object's values and
// write them into the new one. A return added in between would leave the panel deaf to edits.
void PropertyPanel::refresh() {
  refreshing_ = true;
  const Band* band = doc_.currentBand();
  const ReportObject* o = doc_.selectedItem();
  if (o)
    title_->setText(objectKindCaption(o->kind) + QStringLiteral("：") + o->name);
  else if (band)
    title_->setText(bandKindCaption(band->kind) + QStringLiteral("带区：") + band->name);
  else
    title_->setText(QStringLiteral("页面（单击对象或带区以编辑其属性）"));

  const bool memo = o && o->kind == ObjectKind::Memo;
  objectBox_->setVisible(o);
  textBox_->setVisible(memo || (o && o->kind == ObjectKind::Barcode));
  fontBox_->setVisible(memo);
  // A line uses this box for its width alone, so the four sides below are hidden for it.
  frameBox_->setVisible(memo || (o && o->kind == ObjectKind::Line));
  for (QCheckBox* c : {frameLeft_, frameRight_, frameTop_, frameBottom_}) c->setVisible(memo);
  barcodeBox_->setVisible(o && o->kind == ObjectKind::Barcode);
  pictureBox_->setVisible(o && o->kind == ObjectKind::Picture);
  bandBox_->setVisible(band && !o);
  pageBox_->setVisible(!band);

  if (o) {
    name_->setText(o->name);
    setMm(left_, o->left);
    setMm(top_, o->top);
    setMm(width_, o->width);
    setMm(height_, o->height);
    printable_->setChecked(o->printable);
    // Setting the text moves the cursor to the start and clears the undo history, so it is left
    // alone when already equal.
    if (text_->toPlainText() != o->text) text_->setPlainText(o->text);
    field_->clear();
    field_->addItem(QStringLiteral("插入字段或变量…"));
    field_->addItems(insertableFields(doc_.templ()));
    fontName_->setCurrentText(o->fontName);
    setSpin(fontSize_, o->fontSize);
    bold_->setChecked(o->bold);
    italic_->setChecked(o->italic);
    underline_->setChecked(o->underline);
    hAlign_->setCurrentIndex(static_cast<int>(o->hAlign));
    vAlign_->setCurrentIndex(static_cast<int>(o->vAlign));
    wordWrap_->setChecked(o->wordWrap);
    stretch_->setChecked(o->stretch);
    frameLeft_->setChecked(o->frame & FrameLeft);
    frameRight_->setChecked(o->frame & FrameRight);
    frameTop_->setChecked(o->frame & FrameTop);
    frameBottom_->setChecked(o->frame & FrameBottom);
    setSpin(frameWidth_, o->frameWidth);
    // A type this designer does not offer stays selectable as it was read.
    int type = barType_->findData(o->barcodeType);
    // Only a barcode adds its unknown type; the next refresh finds it by its data, so it is not
    // added twice. For other kinds the index may become -1, which has no effect because apply
    // reads this box for barcodes only.
    if (type < 0 && o->kind == ObjectKind::Barcode) {
      barType_->addItem(o->barcodeType, o->barcodeType);
      type = barType_->count() - 1;
    }
    barType_->setCurrentIndex(type);
    showText_->setChecked(o->showText);
    pictureFile_->setText(o->pictureFile);
  } else if (band) {
    setMm(bandHeight_, band->height);
    dataset_->clear();
    dataset_->addItems(doc_.templ().datasets);
    dataset_->setCurrentText(band->dataset);
    dataset_->setEnabled(band->kind == BandKind::MasterData);
  } else {
    const ReportPage& p = doc_.templ().pages.at(doc_.page());
    setSpin(paperWidth_, p.paperWidth);
    setSpin(paperHeight_, p.paperHeight);
    landscape_->setChecked(p.landscape);
    setSpin(marginLeft_, p.leftMargin);
    setSpin(marginTop_, p.topMargin);
    setSpin(marginRight_, p.rightMargin);
    setSpin(marginBottom_, p.bottomMargin);
  }
  refreshing_ = false;
}

// Reads the panel as a whole, whichever control changed, and hands over one complete object. It
// starts from a copy of the selected one, so whatever has no control, or belongs to another kind,
// keeps its value.
void PropertyPanel::apply() {
  const ReportObject* cur = doc_.selectedItem();
  if (refreshing_ || !cur) return;
  ReportObject o = *cur;
  o.name = name_->text();
  o.left = unitsOf(left_, cur->left);
  o.top = unitsOf(top_, cur->top);
  o.width = unitsOf(width_, cur->width);
  o.height = unitsOf(height_, cur->height);
  o.printable = printable_->isChecked();
  if (o.kind == ObjectKind::Memo || o.kind == ObjectKind::Barcode) o.text = text_->toPlainText();
  if (o.kind == ObjectKind::Memo) {
    o.fontName = fontName_->currentText().trimmed();
    o.fontSize = fontSize_->value();
    o.bold = bold_->isChecked();
    o.italic = italic_->isChecked();
    o.underline = underline_->isChecked();
    o.hAlign = static_cast<HAlign>(hAlign_->currentIndex());
    o.vAlign = static_cast<VAlign>(vAlign_->currentIndex());
    o.wordWrap = wordWrap_->isChecked();
    o.stretch = stretch_->isChecked();
    // Sides are bits of one number: left and top ticked give FrameLeft | FrameTop, and none ticked
    // gives 0, an unframed memo.
    o.frame = (frameLeft_->isChecked() ? FrameLeft : 0) | (frameRight_->isChecked() ? FrameRight : 0) |
              (frameTop_->isChecked() ? FrameTop : 0) | (frameBottom_->isChecked() ? FrameBottom : 0);
  }
  // Stands outside the kind checks because lines use it too, as their pen width.
  o.frameWidth = frameWidth_->value();
  if (o.kind == ObjectKind::Barcode) {
    o.barcodeType = barType_->currentData().toString();
    o.showText = showText_->isChecked();
  }
  if (o.kind == ObjectKind::Picture) o.pictureFile = pictureFile_->text().trimmed();
  // While this is up, the document's change signal does not refill the panel, which would disturb
  // the control being typed in. The selected object is looked up again afterwards rather than
  // reached through cur, which the update may have replaced.
  applying_ = true;
  doc_.updateSelected(o);
  applying_ = false;
  // A refused rename shows the name kept.
  if (const ReportObject* now = doc_.selectedItem(); now && now->name != name_->text()) name_->setText(now->name);
}

// Hands over height and dataset together, whichever was edited. applying_ spans both calls: were
// the panel refilled after the first, dataset_ would show the old name again before the second
// call reads it.
void PropertyPanel::applyBand() {
  if (refreshing_ || !doc_.currentBand() || doc_.selectedItem()) return;
  applying_ = true;
  doc_.setBandHeight(doc_.selectedBand(), unitsOf(bandHeight_, doc_.currentBand()->height));
  doc_.setBandDataset(doc_.selectedBand(), dataset_->currentText());
  applying_ = false;
}

// Runs only with no current band, which is when the page box shows. The page gets its values in
// one call, with the margins in QMarginsF's order of left, top, right, bottom.
void PropertyPanel::applyPage() {
  if (refreshing_ || doc_.currentBand()) return;
  applying_ = true;
  doc_.setPageLayout(
      paperWidth_->value(), paperHeight_->value(), landscape_->isChecked(),
      QMarginsF(marginLeft_->value(), marginTop_->value(), marginRight_->value(), marginBottom_->value()));
  applying_ = false;
}

// Index 0 is the prompt and does nothing. Going back to it emits no activated signal, so this does
// not call itself. Inserting replaces any selected text and emits textChanged, which runs apply;
// focus then returns to the text so that typing can go on after the new field.
void PropertyPanel::insertField(int index) {
  if (index <= 0) return;
  const QString field = field_->itemText(index);
  field_->setCurrentIndex(0);
  text_->insertPlainText(field);
  text_->setFocus();
}

void PropertyPanel::choosePicture() {
  const QString file = qui::chooseOpenFile(QStringLiteral("选择图片"), {},
                                           QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif)"));
  if (file.isEmpty()) return;
  // setText does not emit editingFinished, so apply has to be called by hand.
  pictureFile_->setText(file);
  apply();
}

}  // namespace qreport
