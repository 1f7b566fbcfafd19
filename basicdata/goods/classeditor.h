#pragma once
// The class commands on a class tree, shared by the goods list and the goods forms: create a
// sub-class, rename in place, delete a branch, and the search by short code or name.
#include <QObject>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

class ClassTreeEditor : public QObject {
  Q_OBJECT
 public:
  // withMove: the menu also offers "类别移动(&Z)" (the goods list).
  ClassTreeEditor(QTreeWidget* tree, bool withMove);
  QMenu* menu() const { return menu_; }
  // Refills the tree from the table, expanded, selecting the class of that key (the first
  // class below the root when 0 or gone).
  void reload(int selectKey = 0);
  void createClass();
  void renameClass();
  void deleteClass();
  // Selects and expands the first class, other than the root, whose short code or name
  // begins with the text; false when none.
  bool searchClass(const QString& text);
  void selectSecondNode();

 signals:
  void classesChanged();
  void moveRequested();

 private:
  void itemEdited(QTreeWidgetItem* item, int column);
  void updateMenu();
  QTreeWidget* tree_;
  QMenu* menu_;
  bool loading_ = false;
};
