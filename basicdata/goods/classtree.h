#pragma once
// The rules of the goods-class tree (jxc_goodsclass): creating, deleting, finding and moving
// classes. A class is addressed by its tree key gc_key (unique) or, in the move, by its row id.
// Every command runs in one transaction; refusals are shown before anything is written.
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace goodsclass {

constexpr int kRootKey = 1;
constexpr int kMaxCodeLength = 16;

// Adds a sub-class "新类别" under the class keyed parentKey and returns its key; 0 when the
// parent is at the bottom level (the refusal is shown).
int createClass(int parentKey);
// Deletes the class and its whole branch after the checks and the question; true when deleted.
bool deleteClass(int key);
// Sets the class's name and short code.
void renameClassByKey(int key, const QString& name);
// The name of the first class, the root aside, whose short code or name begins with the text;
// empty when none.
QString findClassName(const QString& text);

enum class MoveMode { Child = 0, After = 1, Before = 2 };
// Moves class S (row id) relative to class T (row id); the refusal text, empty on success.
QString moveClass(int sourceId, int targetId, MoveMode mode);

// Gives every goods row of the selection the class of that code (gc_sn and gc_cid).
void setGoodsClass(const QList<qint64>& goodsIds, const QString& classCode);

// Fills the tree with every class, children under their parents in gc_key order; each item
// carries gc_key as Qt::UserRole, gc_sn as UserRole + 1, gc_cid as UserRole + 2 and the row id
// as UserRole + 3. Returns the root item.
QTreeWidgetItem* fillClassTree(QTreeWidget* tree);
// The item with that key, else nullptr.
QTreeWidgetItem* findClassItem(QTreeWidget* tree, int key);
int itemKey(const QTreeWidgetItem* item);
QString itemCode(const QTreeWidgetItem* item);
int itemClassId(const QTreeWidgetItem* item);
int itemRowId(const QTreeWidgetItem* item);

}  // namespace goodsclass
