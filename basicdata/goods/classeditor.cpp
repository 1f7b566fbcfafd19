/*
 * Puts the class commands on a tree widget: context menu, in-place renaming and search. The
 * goodsclass functions change the table; after a create or delete the tree is refilled by
 * reload(), and classesChanged tells the owner. A rename arrives through the tree's itemChanged
 * signal, which Qt also emits for font and flag changes. loading_ is therefore true while the code
 * itself alters items, so that itemEdited does not take this for typing.
 */
#include "basicdata/goods/classeditor.h"

#include <QMenu>
#include <QTreeWidget>
#include <utility>

#include "basicdata/goods/classtree.h"

using namespace Qt::StringLiterals;

ClassTreeEditor::ClassTreeEditor(QTreeWidget* tree, bool withMove)
    : QObject(tree), tree_(tree), menu_(new QMenu(tree)) {
  menu_->setObjectName(u"classMenu"_s);
  menu_->addAction(u"创建类别(&W)"_s, this, &ClassTreeEditor::createClass)->setObjectName(u"actAddClass"_s);
  menu_->addAction(u"重命名(&X)"_s, this, &ClassTreeEditor::renameClass)->setObjectName(u"actRenameClass"_s);
  menu_->addAction(u"删除类别(&Y)"_s, this, &ClassTreeEditor::deleteClass)->setObjectName(u"actDelClass"_s);
  if (withMove)
    menu_->addAction(u"类别移动(&Z)"_s, this, &ClassTreeEditor::moveRequested)->setObjectName(u"actMoveClass"_s);
  connect(menu_, &QMenu::aboutToShow, this, &ClassTreeEditor::updateMenu);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tree_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { menu_->popup(tree_->viewport()->mapToGlobal(pos)); });
  connect(tree_, &QTreeWidget::itemChanged, this, &ClassTreeEditor::itemEdited);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    // setFont emits itemChanged, so loading_ is raised here. The old value is put back, not false,
    // because reload() may be running.
    const bool wasLoading = std::exchange(loading_, true);
    for (auto [item, bold] : {std::pair{before, false}, std::pair{now, true}}) {
      if (!item) continue;
      QFont f = item->font(0);
      f.setBold(bold);
      item->setFont(0, f);
    }
    loading_ = wasLoading;
  });
}

void ClassTreeEditor::updateMenu() {
  const bool isRoot = tree_->currentItem() && !tree_->currentItem()->parent();
  const auto actions = menu_->actions();
  // Action 0, creating a class, stays available on the root; the others do not apply to it.
  for (int i = 1; i < actions.size(); ++i) actions[i]->setEnabled(!isRoot);
}

// The items are replaced, so pointers to earlier ones are invalid afterwards; callers pass a key
// instead. Selection comes after loading_ is cleared and falls back to selectSecondNode for key 0
// or a class that is gone.
void ClassTreeEditor::reload(int selectKey) {
  loading_ = true;
  QTreeWidgetItem* root = goodsclass::fillClassTree(tree_);
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) (*it)->setFlags((*it)->flags() | Qt::ItemIsEditable);
  if (root) root->setFlags(root->flags() & ~Qt::ItemIsEditable);
  tree_->expandAll();
  loading_ = false;
  QTreeWidgetItem* item = selectKey ? goodsclass::findClassItem(tree_, selectKey) : nullptr;
  if (item)
    tree_->setCurrentItem(item);
  else
    selectSecondNode();
}

void ClassTreeEditor::selectSecondNode() {
  QTreeWidgetItem* root = tree_->topLevelItemCount() ? tree_->topLevelItem(0) : nullptr;
  if (!root) return;
  // A root without classes is selected itself.
  QTreeWidgetItem* item = root->childCount() ? root->child(0) : root;
  tree_->setCurrentItem(item);
  item->setExpanded(true);
}

void ClassTreeEditor::createClass() {
  QTreeWidgetItem* parent = tree_->currentItem();
  if (!parent) return;
  const int key = goodsclass::createClass(goodsclass::itemKey(parent));
  // Key 0 means the class was refused or its parent not found, so the tree stays as it is.
  if (key == 0) return;
  reload(key);
  emit classesChanged();
  // The new class is named at once, in place, as 重命名 would let the operator name it.
  renameClass();
}

void ClassTreeEditor::renameClass() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (!item || !item->parent()) return;
  // A tree filled without this editor (the goods forms') has no editable items yet.
  const bool wasLoading = std::exchange(loading_, true);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  loading_ = wasLoading;
  // Only opens the editor; the typed name comes back through itemEdited.
  tree_->editItem(item, 0);
}

void ClassTreeEditor::itemEdited(QTreeWidgetItem* item, int) {
  if (loading_ || !item->parent()) return;
  const QString name = item->text(0).trimmed();
  if (name.isEmpty()) return;
  goodsclass::renameClassByKey(goodsclass::itemKey(item), name);
  emit classesChanged();
}

void ClassTreeEditor::deleteClass() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (!item) return;
  if (!goodsclass::deleteClass(goodsclass::itemKey(item))) return;
  // The deleted class still has its item, as only the table has changed, so the parent's key can
  // be read from it before reload clears the tree.
  reload(goodsclass::itemKey(item->parent()));
  emit classesChanged();
}

// The table finds the class by short code or name, then the tree is walked for the first item
// showing the name found.
bool ClassTreeEditor::searchClass(const QString& text) {
  const QString name = goodsclass::findClassName(text);
  if (name.isEmpty()) return false;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if ((*it)->text(0) == name) {
      tree_->setCurrentItem(*it);
      (*it)->setExpanded(true);
      return true;
    }
  }
  return false;
}
