/*
 * Builds a two-level check tree and leaves it to Qt's auto-tristate to keep groups and items in
 * agreement.
 */
#include "platform/ui/checktree.h"

#include <QHeaderView>

namespace qui {

CheckTree::CheckTree(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  header()->hide();
  setUniformRowHeights(true);
}

QTreeWidgetItem* CheckTree::addGroup(const QString& caption) {
  auto* group = new QTreeWidgetItem(this, QStringList{caption});
  // Qt derives a group's state from its items and passes a group's check down to them.
  group->setFlags(group->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
  // A check box is drawn only once a state is set, so the unchecked state is given explicitly. A
  // group without items keeps the state set on it.
  group->setCheckState(0, Qt::Unchecked);
  return group;
}

QTreeWidgetItem* CheckTree::addItem(QTreeWidgetItem* group, const QString& caption) {
  auto* item = new QTreeWidgetItem(group, QStringList{caption});
  // Auto-tristate is taken off because an item has no children to derive a state from.
  item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
  item->setCheckState(0, Qt::Unchecked);
  return item;
}

QList<QTreeWidgetItem*> CheckTree::nodesInOrder() const {
  QList<QTreeWidgetItem*> nodes;
  for (int g = 0; g < topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = topLevelItem(g);
    nodes.append(group);
    for (int i = 0; i < group->childCount(); ++i) nodes.append(group->child(i));
  }
  return nodes;
}

void CheckTree::setChecked(QTreeWidgetItem* node, bool checked) {
  node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CheckTree::setAllChecked(bool checked) {
  // Setting the groups is enough, as each passes the state on to its items.
  for (int g = 0; g < topLevelItemCount(); ++g) setChecked(topLevelItem(g), checked);
}

}  // namespace qui
