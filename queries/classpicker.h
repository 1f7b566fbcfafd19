#pragma once
// The goods-class picker of the query forms and of the filter dialog: a read-only class box
// that shows, when clicked, a panel with the tree of goods classes (Q_GClass5, all classes
// by gc_key). Inner classes show a folder, leaves a page; the current node is bold and red,
// the others plain black. "确定" or a double click takes the current class: its name goes
// into the box, the panel hides and `taken` tells the form, which searches. "退出" hides the
// panel. From the keyboard Down, Space or F4 in the box opens it, Enter in the tree takes and
// Esc hides. A floating panel lies over the form under the box; otherwise the owner lays it
// out.
#include <QFrame>
#include <QVariantMap>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace qdb {
class Query;
}

namespace queries {

class ClassPicker : public QFrame {
  Q_OBJECT
 public:
  ClassPicker(QLineEdit* box, QWidget* parent, bool floating = true);

  // Reads the classes anew, makes the first node current and empties the box: what the
  // form's opening does.
  void fill();
  // The class number the search takes: that of the class last taken, else of the first
  // node (the root "所有类别" has none); empty adds no condition.
  QString classSn() const { return classSn_; }
  QLineEdit* box() const { return box_; }
  void open();
  void take();
  // The keys of the box and of the open panel; true when used. The form asks first.
  bool handleKey(QKeyEvent* event);

  QTreeWidget* tree;
  QPushButton* btnOK;
  QPushButton* btnExit;

 signals:
  void taken();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Hides the panel, the focus back in the box.
  void hidePanel();

  QLineEdit* box_;
  bool floating_;
  QString classSn_;
};

// Fills the tree with every goods class (all classes by gc_key, read into the query), inner
// classes with a folder, leaves with a page, each node's class number in its user data, all
// expanded; no node is current.
void fillClassTree(QTreeWidget* tree, qdb::Query& classes);

// "column like :class escape '\'" for the class and every class under it (their numbers
// begin with its number), with the value in params; empty for an empty number.
QString classCondition(const QString& column, const QString& classSn, QVariantMap& params);

}  // namespace queries
