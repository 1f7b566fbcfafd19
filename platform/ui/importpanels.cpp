/*
 * Builds the pages of an import wizard out of small pieces. A page begins with addPanel, which
 * hands back its layout; lines and legend go into that layout, and finishPanel adds the button row
 * and only then puts the page on the stack. The helpers find the panel through the layout's
 * parentWidget(), so they need the layout addPanel returned, not one nested inside it.
 */
#include "platform/ui/importpanels.h"

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <tuple>

#include "platform/os/desktop.h"
#include "platform/os/programdir.h"
#include "platform/ui/builders.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

// Setting a style sheet replaces the former one whole, so underline and borderless look are
// repeated with each colour.
void setLinkColour(QPushButton* link, const char* colour) {
  link->setStyleSheet(
      u"color: %1; text-decoration: underline; border: none; padding: 0;"_s.arg(QString::fromLatin1(colour)));
}

// Turns a link red while the mouse is over it.
class LinkHover : public QObject {
 public:
  // The link is also the parent, so the filter is deleted together with the button it points at.
  explicit LinkHover(QPushButton* link) : QObject(link), link_(link) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Enter) setLinkColour(link_, "red");
    if (event->type() == QEvent::Leave) setLinkColour(link_, "blue");
    // Returning false lets the button still handle the event itself.
    return false;
  }

 private:
  QPushButton* link_;
};

}  // namespace

namespace importui {

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
  QPushButton* b = qui::namedButton(parent, name, caption);
  // An auto-default button in a dialog can be clicked by Enter typed in a field; these wait for a
  // deliberate press.
  b->setAutoDefault(false);
  return b;
}

QPushButton* link(QWidget* parent, const QString& name, const QString& caption) {
  QPushButton* b = button(parent, name, caption);
  b->setFlat(true);
  b->setCursor(Qt::PointingHandCursor);
  setLinkColour(b, "blue");
  b->installEventFilter(new LinkHover(b));
  return b;
}

QVBoxLayout* addPanel(QStackedWidget* pages, QWidget*& panel, const QString& name, const QString& title) {
  // The panel is a child of the stack from here on, but becomes a page only in finishPanel.
  panel = new QWidget(pages);
  panel->setObjectName(name);
  auto* layout = new QVBoxLayout(panel);
  auto* caption = new QLabel(title, panel);
  caption->setObjectName(name + u"Title"_s);
  caption->setStyleSheet(u"font-weight: bold; font-size: 13pt;"_s);
  layout->addWidget(caption);
  return layout;
}

void finishPanel(QDialog* form, QStackedWidget* pages, QVBoxLayout* layout, const QList<QPushButton*>& buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) row->addWidget(b);
  layout->addLayout(row);
  // Page indexes follow the order of the finishPanel calls, not of the addPanel calls.
  pages->addWidget(layout->parentWidget());
  // The list must hold at least one button, and its order matters: whichever comes last rejects
  // the form.
  QObject::connect(buttons.last(), &QPushButton::clicked, form, &QDialog::reject);
}

void addTemplateLine(QVBoxLayout* layout, const QString& lead, QPushButton* link, const QString& tail) {
  QWidget* panel = layout->parentWidget();
  auto* line = new QHBoxLayout;
  line->addWidget(new QLabel(lead, panel));
  line->addWidget(link);
  line->addWidget(new QLabel(tail, panel));
  line->addStretch(1);
  layout->addLayout(line);
}

void addVerdictLegend(QVBoxLayout* layout) {
  QWidget* panel = layout->parentWidget();
  auto* legend = new QHBoxLayout;
  legend->addWidget(new QLabel(u"符号："_s, panel));
  for (const auto& [glyph, colour, meaning] : {std::tuple{kMarkCorrect, "green", u"表示数据正确"_s},
                                               {kMarkDoubtful, "darkorange", u"表示数据存在问题，但可导入"_s},
                                               {kMarkRefused, "red", u"表示不可导入"_s}}) {
    auto* icon = new QLabel(glyph, panel);
    icon->setStyleSheet(u"color: %1; font-weight: bold;"_s.arg(QString::fromLatin1(colour)));
    legend->addWidget(icon);
    legend->addWidget(new QLabel(meaning, panel));
  }
  legend->addWidget(new QLabel(u"“提示信息”列有详细说明"_s, panel));
  legend->addStretch(1);
  layout->addLayout(legend);
}

void openTemplate(const QString& file) {
  const QString path = QDir::cleanPath(QDir(qos::shippedDir()).filePath(file));
  const QString shown = QDir::toNativeSeparators(path);
  if (qos::openWithDesktop(path)) return;
  // Existence is looked at only after opening has failed, to tell a missing file from one no
  // program opens.
  if (!QFileInfo::exists(path))
    qui::info(u"找不到模板文件：\r\n\r\n"_s + shown);
  else
    qui::info(u"本机没有可以打开该模板的程序，请用表格软件打开模板文件：\r\n\r\n"_s + shown);
}

}  // namespace importui
