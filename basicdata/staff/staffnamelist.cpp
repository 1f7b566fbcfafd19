/*
 * Turns a comma-terminated name list into ticks on a one-group check tree and reads the ticks back
 * as names.
 */
#include "basicdata/staff/staffnamelist.h"

#include "platform/ui/checktree.h"

using namespace Qt::StringLiterals;

void fillNameTree(qui::CheckTree* tree, const QString& groupCaption, const QStringList& names) {
  tree->clear();
  QTreeWidgetItem* group = tree->addGroup(groupCaption);
  for (const QString& name : names) tree->addItem(group, name);
  tree->expandAll();
}

void tickNamesInOrder(qui::CheckTree* tree, const QString& list) {
  const QStringList entries = listEntries(list);
  int cursor = 0;
  for (QTreeWidgetItem* node : tree->nodesInOrder()) {
    // The list must follow tree order: with items A, B, C and the list "C,A,", only C is ticked,
    // as the walk never turns back for A.
    if (cursor >= entries.size()) break;
    if (qui::CheckTree::isGroup(node)) continue;
    if (node->text(0) == entries.at(cursor)) {
      qui::CheckTree::setChecked(node, true);
      ++cursor;
    }
  }
}

QStringList tickedNames(const qui::CheckTree* tree) {
  QStringList names;
  for (QTreeWidgetItem* node : tree->nodesInOrder())
    if (!qui::CheckTree::isGroup(node) && qui::CheckTree::isChecked(node)) names << node->text(0);
  return names;
}
