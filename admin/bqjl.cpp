/*
 * Loads one note from jxc_bqjl into a rich text editor when the form is activated and writes it
 * back when the form closes; there is no separate save command. Two pieces of state link these
 * ends: rowId_ decides between insert and update, and the document's modified flag helps decide
 * whether to write. The toolbar handlers build a format holding a single property and pass it to
 * mergeFormat, which applies it to the selection and to text typed next.
 */
#include "admin/bqjl.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Bqjl, F_Bqjl)

namespace {

const QList<QPair<QString, QColor>> kColours{{u"黑色"_s, Qt::black},
                                             {u"红色"_s, Qt::red},
                                             {u"蓝色"_s, Qt::blue},
                                             {u"绿色"_s, QColor(0, 128, 0)},
                                             {u"橙色"_s, QColor(255, 128, 0)},
                                             {u"紫色"_s, QColor(128, 0, 128)},
                                             {u"灰色"_s, Qt::gray}};

// 宋体 where it is installed, else the first Chinese serif or sans family there is.
QString defaultFontFamily() {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : {u"宋体"_s, u"SimSun"_s, u"Noto Serif CJK SC"_s, u"Noto Sans CJK SC"_s})
    if (installed.contains(family)) return family;
  // Reached when none of the candidates is installed. The name is returned all the same, and Qt
  // then substitutes a font of its own choice.
  return u"宋体"_s;
}

// The button is created without a parent. It gets one when it is added to the form's layout, and
// the form then owns and deletes it.
QToolButton* toolButton(const QString& text, const QString& name) {
  auto* b = new QToolButton;
  b->setText(text);
  b->setObjectName(name);
  return b;
}

}  // namespace

TF_Bqjl::TF_Bqjl(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Bqjl"_s);
  setWindowTitle(u"便签记录"_s);
  setConfirmButton(u"btnSearch"_s);
  auto* layout = new QVBoxLayout(this);
  auto* tools = new QHBoxLayout;
  tools->addWidget(new QLabel(u"请输入要查找的文字信息："_s));
  tword_ = new QLineEdit;
  tword_->setObjectName(u"tword"_s);
  tools->addWidget(tword_);
  auto* search = new QPushButton(u"查找(F5)"_s);
  search->setObjectName(u"btnSearch"_s);
  tools->addWidget(search);
  auto* clock = toolButton(u"时间"_s, u"btnClock"_s);
  clock->setToolTip(u"插入当前日期和时间"_s);
  tools->addWidget(clock);
  tools->addWidget(new QLabel(u"字体"_s));
  fontName_ = new QFontComboBox;
  fontName_->setObjectName(u"fontName"_s);
  tools->addWidget(fontName_);
  tools->addWidget(new QLabel(u"大小"_s));
  fontSize_ = new QSpinBox;
  fontSize_->setObjectName(u"fontSize"_s);
  fontSize_->setRange(6, 72);
  tools->addWidget(fontSize_);
  fontColor_ = new QComboBox;
  fontColor_->setObjectName(u"fontColor"_s);
  // The colour travels as item data, which the currentIndexChanged handler reads back by index, so
  // captions and colours cannot drift apart.
  for (const auto& [name, colour] : kColours) fontColor_->addItem(name, colour);
  tools->addWidget(fontColor_);
  QToolButton* bold = toolButton(u"B"_s, u"btnJc"_s);
  QToolButton* italic = toolButton(u"I"_s, u"btnXt"_s);
  QToolButton* underline = toolButton(u"U"_s, u"btnXhx"_s);
  for (QToolButton* b : {bold, italic, underline}) tools->addWidget(b);
  tools->addStretch();
  layout->addLayout(tools);
  bqNote_ = new QTextEdit;
  bqNote_->setObjectName(u"bqNote"_s);
  bqNote_->setAcceptRichText(true);
  bqNote_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(bqNote_, 1);

  connect(search, &QPushButton::clicked, this, &TF_Bqjl::btnSearchClick);
  connect(clock, &QToolButton::clicked, this, &TF_Bqjl::btnClockClick);
  connect(bold, &QToolButton::clicked, this, [this] { toggle("bold"); });
  connect(italic, &QToolButton::clicked, this, [this] { toggle("italic"); });
  connect(underline, &QToolButton::clicked, this, [this] { toggle("underline"); });
  // This handler and the next two set a single property each. Merging such a format leaves the
  // rest alone, so a new size on a selection of mixed colours keeps the colours.
  connect(fontName_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
    QTextCharFormat f;
    f.setFontFamilies({font.family()});
    mergeFormat(f);
  });
  connect(fontSize_, &QSpinBox::valueChanged, this, [this](int size) {
    QTextCharFormat f;
    f.setFontPointSize(size);
    mergeFormat(f);
  });
  connect(fontColor_, &QComboBox::currentIndexChanged, this, [this](int index) {
    QTextCharFormat f;
    f.setForeground(fontColor_->itemData(index).value<QColor>());
    mergeFormat(f);
  });
  resize(974, 568);
}

void TF_Bqjl::formActivate() {
  // Row 0 is the note, so with several rows in the table the one with the lowest id is shown and
  // updated.
  openQuery(F_DataModule->Q_Bqjl, u"select * from jxc_bqjl order by id"_s);
  const qdb::Query& q = F_DataModule->Q_Bqjl;
  rowId_ = q.isEmpty() ? QString() : qdb::Field(q.value(0, u"id"_s)).asText();
  const QString stored = q.isEmpty() ? QString() : qdb::Field(q.value(0, u"bq_txt"_s)).asText();
  // The column may hold plain text as well as HTML. Plain text must not go through setHtml, which
  // would collapse its line breaks.
  if (Qt::mightBeRichText(stored))
    bqNote_->setHtml(stored);
  else
    bqNote_->setPlainText(stored);
  // Loading is not an edit: formClose relies on this flag to tell whether the user changed
  // something.
  bqNote_->document()->setModified(false);
  // The blockers last to the end of the method. Without them, resetting the toolbar would fire the
  // handlers above and merge the default values into the typing format.
  const QSignalBlocker sizeBlock(fontSize_), nameBlock(fontName_), colourBlock(fontColor_);
  fontSize_->setValue(12);
  fontName_->setCurrentFont(QFont(defaultFontFamily()));
  fontColor_->setCurrentIndex(0);
  QTextCharFormat black;
  black.setForeground(Qt::black);
  bqNote_->mergeCurrentCharFormat(black);
  tword_->clear();
}

void TF_Bqjl::formClose() {
  const bool empty = bqNote_->toPlainText().trimmed().isEmpty();
  const bool modified = bqNote_->document()->isModified();
  F_DataModule->Q_Bqjl.close();
  // An unmodified note is skipped, with one exception: a stored row whose text is blank is still
  // rewritten, so that it receives the placeholder below. With no row and no edit, nothing is
  // inserted.
  if (!modified && !(empty && !rowId_.isEmpty())) return;
  // A note of nothing but white space counts as empty. The placeholder becomes ordinary note text
  // and is loaded as such next time.
  if (empty) bqNote_->setPlainText(u"无内容"_s);
  const QString html = bqNote_->toHtml();
  qdb::Transaction tx(F_DataModule->ADOConn);
  // rowId_ is not set after an insert; formActivate picks up the new id when it reads the table
  // again.
  if (rowId_.isEmpty())
    execSql(u"insert into jxc_bqjl (bq_txt, bq_flag) values (:txt, '')"_s, {{u"txt"_s, html}});
  else
    execSql(u"update jxc_bqjl set bq_txt = :txt where id = :id"_s, {{u"txt"_s, html}, {u"id"_s, rowId_}});
  tx.commit();
  bqNote_->document()->setModified(false);
}

// Without a selection this changes just the format of the text typed next.
void TF_Bqjl::mergeFormat(const QTextCharFormat& format) {
  QTextCursor cursor = bqNote_->textCursor();
  if (cursor.hasSelection()) cursor.mergeCharFormat(format);
  bqNote_->mergeCurrentCharFormat(format);
}

// The state comes from the character before the cursor, not from a button. In a partly bold
// selection that one character decides, and the whole selection then becomes uniform. Any name
// other than "bold" or "italic" switches the underline.
void TF_Bqjl::toggle(const char* which) {
  const QTextCharFormat current = bqNote_->textCursor().charFormat();
  QTextCharFormat f;
  if (qstrcmp(which, "bold") == 0)
    f.setFontWeight(current.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
  else if (qstrcmp(which, "italic") == 0)
    f.setFontItalic(!current.fontItalic());
  else
    f.setFontUnderline(!current.fontUnderline());
  mergeFormat(f);
}

void TF_Bqjl::btnSearchClick() {
  const QString word = tword_->text().trimmed();
  if (word.isEmpty()) return;
  // toPlainText gives one newline per paragraph break, so an index in the string is also a
  // position in the document: in "x", break, "ab" the word "ab" is at 2 in both.
  const int at = bqNote_->toPlainText().indexOf(word, 0, Qt::CaseInsensitive);
  if (at < 0) return;
  QTextCursor cursor(bqNote_->document());
  cursor.setPosition(at);
  cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
  bqNote_->setTextCursor(cursor);
  bqNote_->setFocus();
}

// Replaces the selection if there is one. The insertion marks the document as modified, so
// formClose stores it.
void TF_Bqjl::btnClockClick() { bqNote_->textCursor().insertText(qos::Clock::now().toString(u"yyyy-MM-dd hh:mm"_s)); }
