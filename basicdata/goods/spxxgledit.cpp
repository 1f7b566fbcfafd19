/*
 * Builds the goods entry form once and uses it for two tasks, adding goods and modifying them. The
 * base class owns the fields, the class panel, the word lists and the picture handling, while each
 * derived form loads the fields on activation and writes them in its own save. A save click passes
 * checkFields first, then save runs its database checks and questions, stores the picture and
 * writes the record last. Forms opened from here and the callers exchange values through globals
 * such as passDjh, openParam, passValue and returnValue, so these are set and cleared in a strict
 * order.
 */
#include "basicdata/goods/spxxgledit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "basicdata/goods/classeditor.h"
#include "basicdata/goods/classtree.h"
#include "basicdata/goods/picturefiles.h"
#include "basicdata/goods/spxxglpic.h"
#include "basicdata/goods/spxxglsele.h"
#include "basicdata/goods/unitslists.h"
#include "core/amounts.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxxgl_Add, F_Spxxgl_Add)

namespace {

// The wide range is needed because a QDoubleSpinBox starts with 0 to 99.99 and setValue clamps to
// the range, so a price of 250 would silently become 99.99.
QDoubleSpinBox* moneyBox(QWidget* parent, const QString& name) {
  auto* box = qui::named(new QDoubleSpinBox(parent), name);
  box->setRange(-1e9, 1e9);
  setMoneyEditFormat(box);
  return box;
}

}  // namespace

TF_GoodsEdit::TF_GoodsEdit(QWidget* parent) : qui::BaseForm(parent) {
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  outer->addLayout(left, 1);
  auto* grid = new QGridLayout;
  left->addLayout(grid);

  className_ = qui::named(new QLineEdit(this), u"gc_name"_s);
  // The name is read-only because the class is set through showClass, which keeps the name, code
  // and id in step. Typed text would change the name alone.
  className_->setReadOnly(true);
  className_->setPlaceholderText(u"请点击红色按钮,选择商品分类!"_s);
  auto* classButton = qui::chooserButton(this, u"btnClass"_s);
  classButton->setStyleSheet(classButton->styleSheet() +
                             u" QPushButton { background-color: #d9342b; color: white; }"_s);
  sn_ = qui::named(new QLineEdit(this), u"g_sn"_s);
  sn_->setMaxLength(20);
  name_ = qui::named(new QLineEdit(this), u"g_name"_s);
  name_->setMaxLength(50);
  barcode_ = qui::named(new QLineEdit(this), u"g_sptm"_s);
  barcode_->setMaxLength(64);
  // Unlike the specification and colour boxes, this one is not editable, so a unit has to be an
  // entry of the list before it can be shown or saved.
  unit_ = qui::named(new QComboBox(this), u"ComDw"_s);
  spec_ = qui::named(new QComboBox(this), u"comGgxh"_s);
  spec_->setEditable(true);
  colour_ = qui::named(new QComboBox(this), u"comColor"_s);
  colour_->setEditable(true);
  auto* specButton = qui::chooserButton(this, u"btnGgxh"_s);
  auto* colourButton = qui::chooserButton(this, u"btnColor"_s);
  minStock_ = qui::named(new QSpinBox(this), u"g_zdkc"_s);
  minStock_->setRange(0, 999999);
  purchasePrice_ = moneyBox(this, u"g_jj"_s);
  salePrice_ = moneyBox(this, u"g_sj"_s);
  retailPrice_ = moneyBox(this, u"g_lsj"_s);
  commissionMode_ = qui::named(new QComboBox(this), u"comTcbl"_s);
  // The index is what gets stored as the commission mode and read back from g_tclb, so reordering
  // these entries would change the meaning of saved goods.
  commissionMode_->addItems({u"不提成"_s, u"按件数提成"_s, u"按比例提成"_s, u"按毛利提成"_s});
  commission_ = qui::named(new QDoubleSpinBox(this), u"tTcbl"_s);
  commission_->setRange(0, 1e7);
  commission_->setDecimals(4);
  commissionCaption_ = new QLabel(u"提成金额："_s, this);
  commissionUnit_ = new QLabel(this);
  maker_ = qui::named(new QLineEdit(this), u"g_sccs"_s);
  maker_->setMaxLength(60);
  note_ = qui::named(new QLineEdit(this), u"g_bz"_s);
  note_->setMaxLength(100);
  gift_ = qui::named(new QCheckBox(u"该商品可作为赠品"_s, this), u"chkZp"_s);
  alert_ = qui::named(new QCheckBox(u"重名提醒"_s, this), u"chkAlert"_s);
  // The box is hidden but still carries the flag: the modify form loads it, fieldsRecord writes it
  // back, and it decides whether the ingredient list is shown.
  ingredients_ = qui::named(new QCheckBox(u"该商品由其他配料组成"_s, this), u"chkTssp"_s);
  ingredients_->hide();
  openingQty_ = qui::named(new QDoubleSpinBox(this), u"g_kc"_s);
  openingQty_->setRange(0, 9999999);
  setQtyEditFormat(openingQty_);
  warehouse_ = qui::named(new QComboBox(this), u"comCk"_s);

  int row = 0;
  // Each logical column takes three grid columns, of which the caption and field use the first
  // two: col 1 puts its caption in grid column 3 and its field in 4. The lambda captures row by
  // reference, so each ++row below moves the following calls down a line.
  auto add = [&](const QString& caption, QWidget* w, int col, QWidget* extra = nullptr) {
    grid->addWidget(new QLabel(caption, this), row, col * 3);
    if (extra) {
      auto* box = new QHBoxLayout;
      box->addWidget(w, 1);
      box->addWidget(extra);
      grid->addLayout(box, row, col * 3 + 1);
    } else {
      grid->addWidget(w, row, col * 3 + 1);
    }
  };
  add(u"所属类别："_s, className_, 0, classButton);
  add(u"商品编号："_s, sn_, 1);
  ++row;
  add(u"商品名称："_s, name_, 0);
  add(u"商品条码："_s, barcode_, 1);
  ++row;
  add(u"单        位："_s, unit_, 0);
  add(u"规格型号："_s, spec_, 1, specButton);
  ++row;
  add(u"颜        色："_s, colour_, 0, colourButton);
  add(u"库存下限："_s, minStock_, 1);
  ++row;
  add(u"预设进价："_s, purchasePrice_, 0);
  add(u"预设售价："_s, salePrice_, 1);
  ++row;
  // The level prices, the retail price and the opening stock each sit in a widget of their own, so
  // that one setVisible call hides the fields together with their captions.
  left->addWidget(levelBox_ = new QWidget(this));
  auto* levels = new QGridLayout(levelBox_);
  levels->setContentsMargins(0, 0, 0, 0);
  static const char* const kLevels[] = {"一级批发价：", "二级批发价：", "三级批发价：", "四级批发价：", "五级批发价："};
  // The prices run two to a row: i = 3 lands in row 1 with its caption in column 2 and its box in
  // column 3. The names g_sj1 to g_sj5 are also the columns the modify form reads.
  for (int i = 0; i < 5; ++i) {
    levelPrices_[i] = moneyBox(levelBox_, u"g_sj%1"_s.arg(i + 1));
    levels->addWidget(new QLabel(QString::fromUtf8(kLevels[i]), levelBox_), i / 2, (i % 2) * 2);
    levels->addWidget(levelPrices_[i], i / 2, (i % 2) * 2 + 1);
  }
  left->addWidget(new QLabel(u"不同级别的客户对应不同的批发价格。\r零级别的客户使用预设售价。"_s, this));
  left->addWidget(retailBox_ = new QWidget(this));
  auto* retail = new QHBoxLayout(retailBox_);
  retail->setContentsMargins(0, 0, 0, 0);
  retail->addWidget(new QLabel(u"零  售  价："_s, retailBox_));
  retail->addWidget(retailPrice_, 1);
  retail->addWidget(new QLabel(u"零售价不参与任何业务，可以打印。"_s, retailBox_));
  retailPrice_->setParent(retailBox_);

  auto* more = new QGridLayout;
  left->addLayout(more);
  more->addWidget(new QLabel(u"提成比例："_s, this), 0, 0);
  more->addWidget(commissionMode_, 0, 1);
  more->addWidget(commissionCaption_, 0, 2);
  auto* tc = new QHBoxLayout;
  tc->addWidget(commission_, 1);
  tc->addWidget(commissionUnit_);
  more->addLayout(tc, 0, 3);
  more->addWidget(new QLabel(u"生产厂商："_s, this), 1, 0);
  more->addWidget(maker_, 1, 1, 1, 3);
  more->addWidget(new QLabel(u"备        注："_s, this), 2, 0);
  more->addWidget(note_, 2, 1, 1, 3);
  auto* flags = new QHBoxLayout;
  flags->addWidget(gift_);
  flags->addWidget(alert_);
  flags->addWidget(ingredients_);
  flags->addStretch();
  left->addLayout(flags);

  left->addWidget(openingBox_ = new QWidget(this));
  auto* opening = new QHBoxLayout(openingBox_);
  opening->setContentsMargins(0, 0, 0, 0);
  opening->addWidget(new QLabel(u"期初库存："_s, openingBox_));
  opening->addWidget(openingQty_, 1);
  opening->addWidget(new QLabel(u"期初仓库："_s, openingBox_));
  opening->addWidget(warehouse_, 1);
  openingQty_->setParent(openingBox_);
  warehouse_->setParent(openingBox_);

  auto* pictureRow = new QHBoxLayout;
  left->addLayout(pictureRow);
  pictureRow->addWidget(new QLabel(u"商品图片："_s, this));
  picture_ = qui::named(new QLineEdit(this), u"tpic"_s);
  picture_->setReadOnly(true);
  pictureRow->addWidget(picture_, 1);
  auto* pictureButton = qui::named(new QToolButton(this), u"btnPic"_s);
  pictureButton->setText(u"操作"_s);
  // In this mode a click on the button itself emits clicked and takes a photo under the goods
  // number, while only the arrow part opens the menu.
  pictureButton->setPopupMode(QToolButton::MenuButtonPopup);
  auto* pictureMenu = new QMenu(pictureButton);
  pictureMenu->addAction(u"拍照(&X)"_s, this, &TF_GoodsEdit::takePhoto);
  pictureMenu->addAction(u"浏览(&Y)"_s, this, &TF_GoodsEdit::browsePicture);
  pictureMenu->addAction(u"清除(&Z)"_s, this, &TF_GoodsEdit::clearPicture);
  pictureButton->setMenu(pictureMenu);
  connect(pictureButton, &QToolButton::clicked, this, &TF_GoodsEdit::captureUnderNumber);
  pictureRow->addWidget(pictureButton);
  preview_ = qui::named(new QLabel(this), u"Image_Pic"_s);
  preview_->setFixedSize(80, 80);
  preview_->setFrameShape(QFrame::Box);
  preview_->setAlignment(Qt::AlignCenter);
  pictureRow->addWidget(preview_);

  // The button row is added to this column last. The modify form relies on that when it inserts
  // its ingredient box one place before the end, above the buttons.
  fieldsColumn_ = left;
  auto* buttons = new QHBoxLayout;
  left->addLayout(buttons);
  buttons->addStretch();
  auto* saveButton = qui::named(new QPushButton(u"保存(F5)"_s, this), u"btnSave"_s);
  auto* exitButton = qui::named(new QPushButton(u"退出(Esc)"_s, this), u"btnExit"_s);
  buttons->addWidget(saveButton);
  buttons->addWidget(exitButton);

  classPanel_ = qui::named(new QWidget(this), u"classPanel"_s);
  auto* panel = new QVBoxLayout(classPanel_);
  tree_ = qui::named(new QTreeWidget(classPanel_), u"classTree"_s);
  // A double click takes the class; only "重命名" edits a name.
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  panel->addWidget(tree_, 1);
  auto* editor = new ClassTreeEditor(tree_, false);
  auto* panelButtons = new QHBoxLayout;
  panel->addLayout(panelButtons);
  auto* opButton = qui::named(new QPushButton(u"操作"_s, classPanel_), u"btnClassOp"_s);
  opButton->setMenu(editor->menu());
  auto* okButton = qui::named(new QPushButton(u"确认"_s, classPanel_), u"btnClassOk"_s);
  auto* hideButton = qui::named(new QPushButton(u"退出"_s, classPanel_), u"btnClassExit"_s);
  for (QPushButton* b : {opButton, okButton, hideButton}) panelButtons->addWidget(b);
  classPanel_->setFixedWidth(230);
  classPanel_->hide();
  outer->addWidget(classPanel_);

  // A click into the class field opens the class panel as the red button does.
  className_->installEventFilter(this);
  unit_->installEventFilter(this);
  // Without any class in the table the panel stays closed, since there would be nothing in it to
  // confirm.
  connect(classButton, &QPushButton::clicked, this, [this] {
    if (queryValue(u"select id from jxc_goodsclass limit 1"_s).isEmpty()) {
      qui::info(u"请添加商品类别！"_s);
      return;
    }
    classPanel_->show();
    tree_->setFocus();
  });
  connect(okButton, &QPushButton::clicked, this, &TF_GoodsEdit::chooseClass);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, &TF_GoodsEdit::chooseClass);
  connect(hideButton, &QPushButton::clicked, classPanel_, &QWidget::hide);
  // textEdited fires for typing only, not for setText, so loading stored goods does not replace
  // their barcode with a proposed one. Code that sets a number and wants a barcode calls
  // proposeBarcode itself.
  connect(sn_, &QLineEdit::textEdited, this, &TF_GoodsEdit::proposeBarcode);
  connect(specButton, &QPushButton::clicked, this, [this] { openWordList(u"comGgxh"_s); });
  connect(colourButton, &QPushButton::clicked, this, [this] { openWordList(u"comColor"_s); });
  // Choosing "增加新单位..." opens the unit list, also when the box already reads it (the list
  // was left without a unit).
  connect(unit_, &QComboBox::activated, this, [this](int index) {
    if (unit_->itemText(index) == goods::kNewUnitItem && isVisible()) openWordList(u"ComDw"_s);
  });
  connect(commissionMode_, &QComboBox::currentIndexChanged, this, &TF_GoodsEdit::commissionModeChanged);
  connect(saveButton, &QPushButton::clicked, this, &TF_GoodsEdit::btnSaveClick);
  connect(exitButton, &QPushButton::clicked, this, &TF_GoodsEdit::reject);
  // The mode box already stood at 0 before the connection was made, so no signal arrives for it;
  // this call brings the amount, caption and unit label into line.
  commissionModeChanged(0);
  resize(780, 600);
}

// The click is passed on after opening the panel. For keys in the unit box the answer of unitKey
// is final: true swallows the key, false leaves it to the box.
bool TF_GoodsEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == className_ && event->type() == QEvent::MouseButtonPress) control<QPushButton>(u"btnClass"_s)->click();
  if (watched == unit_ && event->type() == QEvent::KeyPress) return unitKey(static_cast<QKeyEvent*>(event));
  return qui::BaseForm::eventFilter(watched, event);
}

bool TF_GoodsEdit::unitKey(QKeyEvent* event) {
  // Stepping through the closed box goes from unit to unit: "增加新单位..." is a command, chosen
  // in the opened list or with the mouse, not one the arrow keys stumble on.
  if (event->modifiers() != Qt::NoModifier || unit_->count() < 2) return false;
  // Entry 0 is the command, and -1 means nothing is chosen yet.
  const int at = unit_->currentIndex();
  switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_PageDown:
      // From -1 or 0, Down goes to the first real unit at 1. From 1 onward the box steps by
      // itself.
      if (at > 0) return false;
      unit_->setCurrentIndex(1);
      return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
      // At 1 the index is set to 1 again and the key is swallowed, so Up cannot reach the command.
      // An empty box stays empty, and from 3 the box itself moves to 2.
      if (at > 1) return false;
      unit_->setCurrentIndex(at < 0 ? -1 : 1);
      return true;
    default:
      return false;
  }
}

// The amount is reset because the same number means yuan per piece in mode 1 and a percentage in
// modes 2 and 3. Whoever loads stored values must therefore set the mode first and the amount
// after it. In mode 0 the amount is disabled and its unit hidden.
void TF_GoodsEdit::commissionModeChanged(int index) {
  commission_->setValue(0);
  commission_->setEnabled(index != 0);
  commissionCaption_->setText(index == 1 ? u"每件提成："_s : index == 0 ? u"提成金额："_s : u"提成比例："_s);
  commissionUnit_->setText(index == 1 ? u"元"_s : u"%"_s);
  commissionUnit_->setVisible(index != 0);
}

// The field names are the ones receiveChoice understands. Any name other than the unit and colour
// boxes opens the specification list.
void TF_GoodsEdit::openWordList(const QString& field) {
  qui::CallerScope scope(*this);
  if (field == u"ComDw")
    qui::runModal(*F_Dwgl());
  else if (field == u"comColor")
    qui::runModal(*F_Color());
  else
    qui::runModal(*F_Ggxh());
}

// Takes a value chosen for one of the three word boxes. The box is refilled first, because the
// list may have gained or lost entries since it was last read, and its signals are blocked
// meanwhile. A value not found in the list is still accepted as text by the editable boxes; an
// unknown field name changes nothing.
void TF_GoodsEdit::receiveChoice(const QString& field, const QString& value) {
  const WordList* list = field == u"ComDw"      ? &unitsList()
                         : field == u"comColor" ? &coloursList()
                         : field == u"comGgxh"  ? &specsList()
                                                : nullptr;
  if (!list) return;
  QComboBox* box = field == u"ComDw" ? unit_ : field == u"comColor" ? colour_ : spec_;
  const QSignalBlocker block(box);
  fillComboValues(box, list->table, list->nameColumn, u"id desc"_s, u"0"_s, list->firstItem);
  const int index = box->findText(value);
  if (index >= 0)
    box->setCurrentIndex(index);
  else if (box->isEditable())
    box->setEditText(value);
}

// Reloads all three lists and leaves them without a choice. clearFields does not touch these
// boxes, so a form that starts afresh needs both calls.
void TF_GoodsEdit::fillWordBoxes() {
  for (QComboBox* box : {unit_, spec_, colour_}) {
    const QSignalBlocker block(box);
    const WordList& list = box == unit_ ? unitsList() : box == spec_ ? specsList() : coloursList();
    fillComboValues(box, list.table, list.nameColumn, u"id desc"_s, u"0"_s, list.firstItem);
    // Every box starts empty: the unit box too, not on "增加新单位...", which is a command.
    box->setCurrentIndex(-1);
    if (box->isEditable()) box->setEditText({});
  }
}

void TF_GoodsEdit::fillClassTree() {
  QTreeWidgetItem* root = goodsclass::fillClassTree(tree_);
  tree_->expandAll();
  // The first class is preferred to the root because chooseClass refuses the root; this way
  // confirming straight away already gives a class.
  if (root) tree_->setCurrentItem(root->childCount() ? root->child(0) : root);
}

// Resets the entry fields except the word boxes, the warehouse and the duplicate-name reminder,
// which keeps the operator's setting from one goods to the next.
void TF_GoodsEdit::clearFields() {
  classCode_.clear();
  classId_ = 0;
  for (QLineEdit* e : {className_, sn_, name_, barcode_, maker_, note_, picture_}) e->clear();
  for (QDoubleSpinBox* b : {purchasePrice_, salePrice_, retailPrice_, openingQty_}) b->setValue(0);
  for (QDoubleSpinBox* b : levelPrices_) b->setValue(0);
  minStock_->setValue(0);
  gift_->setChecked(false);
  ingredients_->setChecked(false);
  commissionMode_->setCurrentIndex(0);
  // Called directly because setCurrentIndex emits nothing when the mode was already 0, and a
  // leftover amount would then survive.
  commissionModeChanged(0);
  preview_->clear();
  pendingPhoto_ = false;
}

// Hiding affects the display only. fieldsRecord still reads the hidden boxes, so prices loaded for
// existing goods are written back and not lost.
void TF_GoodsEdit::applyVisibility() {
  retailBox_->setVisible(strToBool(csLsj));
  levelBox_->setVisible(strToBool(csCs013));
}

// The three values belong together: checkFields tests the name, while the record is saved with the
// code and id. Setting one alone would let the check pass for a different class than the one
// stored.
void TF_GoodsEdit::showClass(const QString& code, int classId, const QString& name) {
  classCode_ = code;
  classId_ = classId;
  className_->setText(name);
}

void TF_GoodsEdit::chooseClass() {
  QTreeWidgetItem* item = tree_->currentItem();
  // Only the root has no parent. It is not a class for goods, so the panel stays open for another
  // choice.
  if (!item || !item->parent()) return;
  showClass(goodsclass::itemCode(item), goodsclass::itemClassId(item), item->text(0));
  // The number depends on classId_, so showClass must come first. The barcode proposal below uses
  // both the number and the class and therefore runs last.
  if (proposesNumber() && strToBool(csSpbh)) sn_->setText(nextGoodsSn(classId_));
  classPanel_->hide();
  proposeBarcode();
}

void TF_GoodsEdit::focusFirstField() {
  sn_->setFocus();
  sn_->selectAll();
}

void TF_GoodsEdit::proposeBarcode() {
  const QString code = goods::proposedBarcode(sn_->text(), classId_);
  // An empty proposal leaves the barcode as it stands, so one entered by hand is kept.
  if (!code.isEmpty()) barcode_->setText(code);
}

// Changes the preview only; an empty path or a file that does not load blanks it. The path in
// picture_, which decides what a save copies, is left to the callers.
void TF_GoodsEdit::showPicture(const QString& path) {
  QPixmap pixmap;
  if (path.isEmpty() || !pixmap.load(path)) {
    preview_->clear();
    return;
  }
  preview_->setPixmap(pixmap.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TF_GoodsEdit::browsePicture() {
  const QString path = qui::chooseOpenFile(u"商品图片"_s, {}, u"图片 (*.bmp *.jpg *.png)"_s);
  if (path.isEmpty()) return;
  // Nothing is copied yet, savePicture does that once the number is final. Dropping the pending
  // photo below makes this file the one that gets saved.
  picture_->setText(path);
  showPicture(path);
  pendingPhoto_ = false;
}

// Hands the base name to the capture form in passValue and takes the path back from returnValue.
// returnValue is emptied before the call, so a result from earlier is not mistaken for this one,
// and again on return. An empty result means no picture was delivered.
QString TF_GoodsEdit::runCapture(const QString& baseName) {
  returnValue.clear();
  passValue = baseName;
  qui::runModal(*F_Spxxgl_Pic());
  passValue.clear();
  return std::exchange(returnValue, QString());
}

void TF_GoodsEdit::captureUnderNumber() {
  const QString number = sn_->text().trimmed();
  if (number.isEmpty()) {
    qui::info(u"请选择商品类别！"_s);
    return;
  }
  // An empty path means the number cannot serve as a file name, so the capture is refused before
  // the camera form opens.
  if (picturePath(number).isEmpty()) {
    qui::info(kPictureNameRefused);
    return;
  }
  showPicture(runCapture(number));
}

void TF_GoodsEdit::takePhoto() {
  // The new goods has no number yet: the photo waits as jxc.jpg until the save.
  const QString base = pendingPhotoBase();
  // With an empty base the goods already have a number and the photo goes directly under it, so
  // nothing is left pending for the save.
  const QString path = runCapture(base.isEmpty() ? sn_->text().trimmed() : base);
  showPicture(path);
  pendingPhoto_ = !path.isEmpty() && !base.isEmpty();
}

void TF_GoodsEdit::clearPicture() {
  // Three cases: a waiting photo is the file jxc, new goods have no stored file, and existing
  // goods have the one under their number. The middle case keeps a number typed for new goods from
  // deleting a picture that belongs to other goods.
  const QString pending = pendingPhoto_      ? picturePath(u"jxc"_s)
                          : proposesNumber() ? QString()
                                             : picturePath(sn_->text().trimmed());
  if (!pending.isEmpty() && QFile::exists(pending)) {
    // The file is removed at once, not at the save, so leaving the form afterwards does not bring
    // it back. Answering no leaves the fields as well as the file alone.
    if (!qui::question(u"您确定要删除该商品图片吗？"_s)) return;
    QFile::remove(pending);
  }
  pendingPhoto_ = false;
  picture_->clear();
  preview_->clear();
}

// Collects the fields as they stand, without checking them. Texts are trimmed, so an entry of
// blanks counts as empty in checkFields. The id is not set here; the modify form adds it before
// updating.
GoodsRecord TF_GoodsEdit::fieldsRecord() const {
  GoodsRecord g;
  g.classCode = classCode_;
  g.classId = classId_;
  g.sn = sn_->text().trimmed();
  g.name = name_->text().trimmed();
  g.barcode = barcode_->text().trimmed();
  g.unit = unit_->currentText().trimmed();
  g.spec = spec_->currentText().trimmed();
  g.colour = colour_->currentText().trimmed();
  g.maker = maker_->text().trimmed();
  g.note = note_->text().trimmed();
  g.minStock = minStock_->value();
  g.purchasePrice = purchasePrice_->value();
  g.salePrice = salePrice_->value();
  g.retailPrice = retailPrice_->value();
  for (int i = 0; i < 5; ++i) g.levelPrices[i] = levelPrices_[i]->value();
  g.commissionMode = commissionMode_->currentIndex();
  g.commission = commission_->value();
  g.gift = gift_->isChecked();
  g.ingredients = ingredients_->isChecked();
  return g;
}

// Reports the first problem only, in the order of the chain. The command entries of the word lists
// are compared as text, because they could otherwise be saved as a unit, specification or colour.
// Checks against the database are left to save.
bool TF_GoodsEdit::checkFields() {
  const GoodsRecord g = fieldsRecord();
  QString refusal;
  if (className_->text().isEmpty())
    refusal = u"类别名称必须填写！"_s;
  else if (g.sn.isEmpty())
    refusal = u"商品编号必须填写！"_s;
  else if (g.name.isEmpty())
    refusal = u"商品名称必须填写！"_s;
  else if (g.unit.isEmpty() || g.unit == goods::kNewUnitItem)
    refusal = u"商品单位必须填写！"_s;
  else if (g.spec == u"增加新规格型号...")
    refusal = u"商品规格型号错误，请重新填写！"_s;
  else if (g.colour == u"增加新颜色...")
    refusal = u"商品颜色错误，请重新填写！"_s;
  if (refusal.isEmpty()) return true;
  qui::info(refusal);
  return false;
}

// Returns true when there is nothing to store, and false only when the number cannot name a file.
// Both save methods call it before writing the record, so such a number stops the save with the
// database unchanged.
bool TF_GoodsEdit::savePicture(const QString& number) {
  if (picture_->text().isEmpty() && !pendingPhoto_) return true;
  if (picturePath(number).isEmpty()) {
    qui::info(kPictureNameRefused);
    return false;
  }
  if (!picture_->text().isEmpty()) savePic(picture_->text(), number + u".jpg"_s);
  // The waiting photo is stored after the browsed file under the same target name. Its temporary
  // file is then removed and the flag dropped, so the next goods does not inherit the picture.
  if (pendingPhoto_) {
    const QString photo = picturePath(u"jxc"_s);
    savePic(photo, number + u".jpg"_s);
    QFile::remove(photo);
    pendingPhoto_ = false;
  }
  return true;
}

void TF_GoodsEdit::btnSaveClick() {
  if (checkFields()) save();
}

// ---- new goods

TF_Spxxgl_Add::TF_Spxxgl_Add(QWidget* parent) : TF_GoodsEdit(parent) {
  setObjectName(u"F_Spxxgl_Add"_s);
  setWindowTitle(u"增加商品"_s);
}

// Prepares an empty form, then applies the class proposed by the caller, then a copy source if
// there is one. The order matters: clearFields would wipe a class and number set before it, and
// the copy comes last so that its own class wins.
void TF_Spxxgl_Add::formActivate() {
  if (!takeShowing()) return;
  // openParam must be read before the next line overwrites it, as it may hold the id of the goods
  // to copy.
  const QString copySource = openParam;
  openParam = u"-1"_s;
  // Called with the key cgjh, the form offers no opening stock, and save then uses a quantity of 0
  // whatever the hidden box holds.
  openingBox_->setVisible(passKey != u"cgjh");
  passDjh.clear();
  classPanel_->hide();
  callerForm = u"spxxgl_add"_s;
  if (queryValue(u"select id from jxc_goodsclass limit 1"_s).isEmpty()) {
    qui::info(u"请添加商品类别！"_s);
    return;
  }
  fillWordBoxes();
  fillPlainComboKeyed(warehouse_, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s);
  if (warehouse_->count() == 0) {
    qui::info(u"请添加仓库信息！"_s);
    return;
  }
  // findText gives -1 when the default warehouse is not in the list; max turns that into 0, the
  // first entry.
  warehouse_->setCurrentIndex(std::max(0, warehouse_->findText(defaultWarehouseName())));
  fillClassTree();
  clearFields();
  applyVisibility();
  // The class the goods list stands on is the new goods' class.
  if (QTreeWidgetItem* item = proposedClass_ ? goodsclass::findClassItem(tree_, proposedClass_) : nullptr;
      item && item->parent()) {
    tree_->setCurrentItem(item);
    chooseClass();
  }
  bool isId = false;
  copySource.toLongLong(&isId);
  // Copying needs both a numeric id and the key spxxgl. An empty openParam fails the conversion
  // and gives an empty form.
  if (isId && passKey == u"spxxgl") copyFrom(copySource);
  focusFirstField();
}

// Fills the form from existing goods as a starting point for new ones. The barcode, the retail and
// level prices, the commission, the gift flag and the picture are not copied. An id without a row
// leaves the form as it was.
void TF_Spxxgl_Add::copyFrom(const QString& id) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(
      q, u"select g.*, c.gc_name from jxc_goods g left join jxc_goodsclass c on c.gc_sn = g.gc_sn where g.id = :id"_s,
      {{u"id"_s, id.toLongLong()}});
  if (q.isEmpty()) return;
  auto text = [&](const char* column) { return q.field(QString::fromLatin1(column)).asText(); };
  showClass(text("gc_sn"), static_cast<int>(q.field(u"gc_cid"_s).asInteger()), text("gc_name"));
  // The copy gets a fresh number in the class just set, since the source's own number would be
  // refused as a duplicate.
  sn_->setText(nextGoodsSn(classId_));
  name_->setText(text("g_name"));
  spec_->setEditText(text("gg_name"));
  // A unit no longer listed gives -1 and an empty box, so checkFields asks for one before saving.
  unit_->setCurrentIndex(unit_->findText(text("dw_name")));
  colour_->setEditText(text("color_name"));
  minStock_->setValue(static_cast<int>(q.field(u"g_zdkc"_s).asInteger()));
  purchasePrice_->setValue(q.field(u"g_jj"_s).asNumber());
  salePrice_->setValue(q.field(u"g_sj"_s).asNumber());
  maker_->setText(text("g_sccs"));
  note_->setText(text("g_bz"));
  // The tree follows the copied class because save calls chooseClass, which works from the current
  // tree item. The next goods then stays in this class.
  for (QTreeWidgetItemIterator it(tree_); *it; ++it)
    if (goodsclass::itemCode(*it) == classCode_ && (*it)->parent()) tree_->setCurrentItem(*it);
}

bool TF_Spxxgl_Add::save() {
  const GoodsRecord g = fieldsRecord();
  // A taken number is refused outright, whereas an equal name below only raises a question, and
  // only while the reminder is ticked.
  if (!queryValue(u"select id from jxc_goods where g_sn = :g"_s, {{u"g"_s, g.sn}}).isEmpty()) {
    qui::info(u"商品编号已经存在，请重新输入！"_s);
    return false;
  }
  if (alert_->isChecked() &&
      !queryValue(u"select id from jxc_goods where g_name = :n"_s, {{u"n"_s, g.name}}).isEmpty() &&
      !qui::question(u"商品名称已经存在，确认输入吗？"_s))
    return false;
  const double qty = passKey == u"cgjh" ? 0 : openingQty_->value();
  // Opening stock without a purchase price has to be confirmed, since that price becomes the cost
  // of the stock. Answering no moves the focus to the price: 10 pieces at 0 ask, 0 pieces at 0 do
  // not.
  if (isZeroMoney(g.purchasePrice) && qty > 0 &&
      !qui::question(
          u"建立期初库存时，预设价格将作为商品成品价格。您确定是否继续保存？\r\n\r\n点击“是”保存数据，点击“否”修改预设进价。"_s)) {
    purchasePrice_->setFocus();
    return false;
  }
  if (!savePicture(g.sn)) return false;
  goods::insertGoods(g, qty, getPlainComboSn(warehouse_, warehouse_->currentIndex()));
  writeLog(u"增加商品："_s + g.sn + u"，"_s + g.name);
  // Opened from the goods list, the form stays open for a series of entries. Class, unit, colour,
  // maker and note are kept for the next goods, while the number, name, barcode, prices and
  // picture are emptied.
  if (passKey == u"spxxgl") {
    for (QLineEdit* e : {sn_, name_, barcode_, picture_}) e->clear();
    spec_->setEditText({});
    for (QDoubleSpinBox* b : {purchasePrice_, salePrice_, retailPrice_, openingQty_}) b->setValue(0);
    for (QDoubleSpinBox* b : levelPrices_) b->setValue(0);
    minStock_->setValue(0);
    gift_->setChecked(false);
    commissionMode_->setCurrentIndex(0);
    preview_->clear();
    // This runs after the number and barcode were cleared, as it may fill both again for the next
    // goods.
    chooseClass();
    focusFirstField();  // ready for the next goods
    emit goodsSaved();
  } else if (passKey == u"cgjh") {
    // The caller gets the new number in passDjh and the quantity in dialogFlag, which is 0 for
    // this key. Both are set before accept closes the form.
    dialogFlag = QString::number(qty);
    passDjh = g.sn;
    accept();
  }
  return true;
}

void TF_Spxxgl_Add::formClose() {
  openParam.clear();
  callerForm.clear();
}

// ---- modify goods

TF_Spxxgl_Modi::TF_Spxxgl_Modi(QWidget* parent) : TF_GoodsEdit(parent) {
  setObjectName(u"F_Spxxgl_Modi"_s);
  setWindowTitle(u"修改商品"_s);
  openingBox_->hide();
  ingredientBox_ = new IngredientBox(this);
  ingredientBox_->setMinimumHeight(150);
  ingredientBox_->hide();
  // The last item of the column is the button row, so count - 1 places the box directly above it.
  fieldsColumn_->insertWidget(fieldsColumn_->count() - 1, ingredientBox_);
}

// Loads the goods whose number the caller left in openMode. The lists and the tree are filled and
// the fields cleared first, so nothing from the goods shown before remains. Number and id are kept
// in oldSn_ and id_, because save needs the original identity after the number has been edited.
void TF_Spxxgl_Modi::formActivate() {
  if (!takeShowing()) return;
  callerForm = u"spxxgl_modi"_s;
  classPanel_->hide();
  openParam.clear();
  fillWordBoxes();
  fillClassTree();
  clearFields();
  applyVisibility();
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(
      q, u"select g.*, c.gc_name from jxc_goods g left join jxc_goodsclass c on c.gc_sn = g.gc_sn where g.g_sn = :g"_s,
      {{u"g"_s, openMode}});
  if (q.isEmpty()) return;
  auto text = [&](const char* column) { return q.field(QString::fromLatin1(column)).asText(); };
  id_ = q.field(u"id"_s).asInteger();
  oldSn_ = text("g_sn");
  showClass(text("gc_sn"), static_cast<int>(q.field(u"gc_cid"_s).asInteger()), text("gc_name"));
  sn_->setText(oldSn_);
  name_->setText(text("g_name"));
  barcode_->setText(text("g_sptm"));
  {
    // A unit no longer in the list (deleted since, or imported) stays the goods' unit.
    const QSignalBlocker block(unit_);
    if (unit_->findText(text("dw_name")) < 0 && !text("dw_name").isEmpty()) unit_->addItem(text("dw_name"));
    unit_->setCurrentIndex(unit_->findText(text("dw_name")));
  }
  spec_->setEditText(text("gg_name"));
  colour_->setEditText(text("color_name"));
  minStock_->setValue(static_cast<int>(q.field(u"g_zdkc"_s).asInteger()));
  purchasePrice_->setValue(q.field(u"g_jj"_s).asNumber());
  salePrice_->setValue(q.field(u"g_sj"_s).asNumber());
  retailPrice_->setValue(q.field(u"g_lsj"_s).asNumber());
  for (int i = 0; i < 5; ++i) levelPrices_[i]->setValue(q.field(u"g_sj%1"_s.arg(i + 1)).asNumber());
  // The mode goes first, since a change of mode resets the amount to 0. With the mode at 0 the
  // stored amount is not loaded.
  commissionMode_->setCurrentIndex(static_cast<int>(q.field(u"g_tclb"_s).asInteger()));
  if (commissionMode_->currentIndex() != 0) commission_->setValue(q.field(u"g_tc"_s).asNumber());
  maker_->setText(text("g_sccs"));
  note_->setText(text("g_bz"));
  gift_->setChecked(q.field(u"g_iszp"_s).asBool());
  ingredients_->setChecked(q.field(u"g_tssp"_s).asBool());
  // The stored picture goes to the preview only. picture_ stays empty, so a save without a new
  // picture copies no file.
  showPicture(picturePath(oldSn_));
  // Numbers already used in business are locked here, and save checks again, because the first use
  // may happen while the form is open.
  sn_->setEnabled(!goods::numberInUse(oldSn_));
  passDjh = QString::number(classId_);
  openParam = oldSn_;
  ingredientBox_->load(oldSn_);
  ingredientBox_->setVisible(ingredients_->isChecked());
}

bool TF_Spxxgl_Modi::save() {
  GoodsRecord g = fieldsRecord();
  g.id = id_;
  const QVariantMap p{{u"g"_s, g.sn}, {u"id"_s, id_}};
  // The goods' own row is excluded by its id, otherwise saving with an unchanged number would be
  // refused. The name check below does the same.
  if (!queryValue(u"select id from jxc_goods where g_sn = :g and id <> :id"_s, p).isEmpty()) {
    qui::info(u"商品编号已存在！"_s);
    return false;
  }
  if (g.sn != oldSn_ && goods::numberInUse(oldSn_)) {
    qui::info(u"该商品已发生过业务，不能修改商品编号！"_s);
    return false;
  }
  if (alert_->isChecked() &&
      !queryValue(u"select id from jxc_goods where g_name = :n and id <> :id"_s, {{u"n"_s, g.name}, {u"id"_s, id_}})
           .isEmpty() &&
      !qui::question(u"商品名称已经存在，确认修改吗？"_s))
    return false;
  if (!savePicture(g.sn)) return false;
  // The old number is passed along with the record, since g.sn may already hold a new one.
  goods::updateGoods(g, oldSn_);
  writeLog(u"修改商品："_s + g.sn + u"，"_s + g.name);
  accept();
  return true;
}

// Keys are offered to the ingredient box's picker, and its answer is returned unchanged.
bool TF_Spxxgl_Modi::formKeyDown(QKeyEvent* event) { return ingredientBox_->pickerKey(event); }

// Clears the globals that formActivate filled, so the next form does not read this goods' number
// or class id as its own input.
void TF_Spxxgl_Modi::formClose() {
  callerForm.clear();
  passDjh.clear();
  openParam.clear();
}
