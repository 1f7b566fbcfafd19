#pragma once
#include <QList>
#include <QTreeWidget>

namespace qui {

// A tree of check boxes in two levels: groups and their items. Checking a group checks all
// of its items; a group shows whether all, some or none of its items are checked.
class CheckTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit CheckTree(QWidget* parent = nullptr);

  QTreeWidgetItem* addGroup(const QString& caption);
  QTreeWidgetItem* addItem(QTreeWidgetItem* group, const QString& caption);

  // Every node: each group followed by its items.
  QList<QTreeWidgetItem*> nodesInOrder() const;
  static bool isGroup(const QTreeWidgetItem* node) { return node->parent() == nullptr; }
  static bool isChecked(const QTreeWidgetItem* node) { return node->checkState(0) == Qt::Checked; }
  static void setChecked(QTreeWidgetItem* node, bool checked);

  void setAllChecked(bool checked);
};

}  // namespace qui
