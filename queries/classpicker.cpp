/*
 * Lets a form choose a goods class from a tree shown in a panel for a read-only box. fill() loads
 * the tree through fillClassTree and resets the choice; a click or key in the box leads to open(),
 * and take() copies the current node into the box and classSn_. Moving through the tree changes
 * only its marking, so classSn() keeps its value until take() or the next fill().
 */
#include "queries/classpicker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sqlnames.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "queries/partypicker.h"

using namespace Qt::StringLiterals;

namespace queries {

namespace {

void markCurrentClass(QTreeWidgetItem* item, bool current) {
  if (!item) return;
  QFont font = item->font(0);
  font.setBold(current);
  item->setFont(0, font);
  item->setForeground(0, current ? Qt::red : Qt::black);
}

}  // namespace

ClassPicker::ClassPicker(QLineEdit* box, QWidget* parent, bool floating)
    : QFrame(parent), box_(box), floating_(floating) {
  setObjectName(u"RzPanel_Class"_s);
  setFrameShape(QFrame::Panel);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  tree = new QTreeWidget(this);
  tree->setObjectName(u"classTree"_s);
  tree->setHeaderHidden(true);
  layout->addWidget(tree, 1);
  auto* buttons = new QHBoxLayout;
  const QList<QPushButton*> made = qui::addButtons(buttons,
                                                   {{u"确定"_s, u"btnClassOK"_s}, {u"退出"_s, u"btnClassExit"_s}});
  btnOK = made[0];
  btnExit = made[1];
  layout->addLayout(buttons);
  hide();

  box_->setReadOnly(true);
  box_->installEventFilter(this);
  connect(btnOK, &QPushButton::clicked, this, &ClassPicker::take);
  connect(tree, &QTreeWidget::itemDoubleClicked, this, &ClassPicker::take);
  connect(btnExit, &QPushButton::clicked, this, &ClassPicker::hidePanel);
  connect(tree, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    markCurrentClass(before, false);
    markCurrentClass(now, true);
  });
}

void ClassPicker::fill() {
  // With the signals blocked while the nodes are replaced, the lambda that marks the current node
  // does not run, so the first node is marked by hand below.
  const QSignalBlocker block(tree);
  fillClassTree(tree, F_DataModule->Q_GClass5);
  classSn_.clear();
  if (QTreeWidgetItem* first = tree->topLevelItem(0)) {
    tree->setCurrentItem(first);
    markCurrentClass(first, true);
    classSn_ = first->data(0, Qt::UserRole).toString();
  }
  box_->clear();
  hide();
}

// The box and classSn_ are set before taken is emitted, so a slot that searches at once reads the
// new class. With no current node nothing is emitted and the panel stays open.
void ClassPicker::take() {
  QTreeWidgetItem* item = tree->currentItem();
  if (!item) return;
  box_->setText(item->text(0));
  classSn_ = item->data(0, Qt::UserRole).toString();
  hidePanel();
  emit taken();
}

void ClassPicker::hidePanel() {
  hide();
  box_->setFocus();
  // A panel in the owner's layout gives its room back.
  if (!floating_) window()->adjustSize();
}

void ClassPicker::open() {
  if (floating_) placeUnder(this, box_, 320, 160, 360);
  show();
  raise();
  tree->setFocus();
}

bool ClassPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::MouseButtonPress) open();
  return QFrame::eventFilter(watched, event);
}

namespace {

bool holdsFocusOf(const QWidget* w) { return w->window()->focusWidget() == w; }

}  // namespace

bool ClassPicker::handleKey(QKeyEvent* event) {
  // The keypad flag is masked out so that Enter on the number pad counts; a key pressed with Ctrl,
  // Shift or Alt is left to the form.
  if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  const int key = event->key();
  if (!isVisible()) {
    if (!holdsFocusOf(box_) || (key != Qt::Key_Down && key != Qt::Key_Space && key != Qt::Key_F4)) return false;
    open();
    return true;
  }
  if (key == Qt::Key_Escape) {
    hidePanel();
    return true;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && holdsFocusOf(tree)) {
    take();
    return true;
  }
  return false;
}

void fillClassTree(QTreeWidget* tree, qdb::Query& classes) {
  tree->clear();
  openQuery(classes, u"select gc_key, gc_pid, gc_name, gc_sn from jxc_goodsclass order by gc_key"_s);
  QHash<int, QTreeWidgetItem*> byKey;
  for (int row = 0; row < classes.recordCount(); ++row) {
    auto* item = new QTreeWidgetItem(QStringList{classes.value(row, u"gc_name"_s).toString()});
    item->setData(0, Qt::UserRole, classes.value(row, u"gc_sn"_s));
    // A parent is found only if its row came earlier, hence the order by gc_key: once key 1 is
    // read, a row with gc_pid 1 hangs under it, while one whose gc_pid has not been read yet
    // becomes a top node.
    if (QTreeWidgetItem* parentItem = byKey.value(classes.value(row, u"gc_pid"_s).toInt()))
      parentItem->addChild(item);
    else
      tree->addTopLevelItem(item);
    byKey.insert(classes.value(row, u"gc_key"_s).toInt(), item);
  }
  const QIcon leaf = tree->style()->standardIcon(QStyle::SP_FileIcon);
  const QIcon branch = tree->style()->standardIcon(QStyle::SP_DirIcon);
  // The icons need a second pass, as a node's child count is final only once all rows are in.
  for (QTreeWidgetItemIterator it(tree); *it; ++it) (*it)->setIcon(0, (*it)->childCount() == 0 ? leaf : branch);
  tree->expandAll();
}

// The value is bound under the fixed name "class", so a second call on the same params replaces
// the first value. An empty number leaves params untouched.
QString classCondition(const QString& column, const QString& classSn, QVariantMap& params) {
  if (classSn.isEmpty()) return {};
  for (const QString& part : column.split(u'.')) plainName(part);
  params.insert(u"class"_s, qdb::startsWithPattern(classSn));
  return column + u" like :class escape '\\'"_s;
}

}  // namespace queries
