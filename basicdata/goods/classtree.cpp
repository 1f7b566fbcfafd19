/*
 * Keeps the tree of goods classes in jxc_goodsclass and fills tree widgets from it. Two links
 * describe the tree: gc_pid holds the parent's gc_key, and gc_sn is a code that begins with the
 * code of the branch head. Siblings are shown in gc_key order, so moving a class among them means
 * shifting keys, while moving it to another parent means renumbering codes, also in jxc_goods.
 * Creating, deleting, renaming and moving each run in one transaction.
 */
#include "basicdata/goods/classtree.h"

#include <QFont>
#include <QHash>
#include <QTreeWidget>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/pinyin.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace goodsclass {
namespace {

qdb::Database& db() { return F_DataModule->ADOConn; }

// id is the fixed row id, key the position key that a move may change, and pid the key of the
// parent. An id of 0 means that no row was found.
struct ClassRow {
  int id = 0;
  int key = 0;
  int pid = 0;
  QString code;
  QString name;
};

// The condition is pasted in as SQL text, so values must go through params. Only the first row is
// read.
ClassRow readClass(const QString& where, const QVariantMap& params) {
  qdb::Query q(&db());
  q.setSql(u"select id, gc_key, gc_pid, gc_sn, gc_name from jxc_goodsclass where "_s + where);
  q.setParams(params);
  q.open();
  ClassRow row;
  if (q.isEmpty()) return row;
  row.id = static_cast<int>(q.field(u"id"_s).asInteger());
  row.key = static_cast<int>(q.field(u"gc_key"_s).asInteger());
  row.pid = static_cast<int>(q.field(u"gc_pid"_s).asInteger());
  row.code = q.field(u"gc_sn"_s).asText();
  row.name = q.field(u"gc_name"_s).asText();
  return row;
}

ClassRow classByKey(int key) { return readClass(u"gc_key = :k"_s, {{u"k"_s, key}}); }
ClassRow classById(int id) { return readClass(u"id = :id"_s, {{u"id"_s, id}}); }

// The classes of the branch headed by the code, in id order: (id, code, name).
QList<ClassRow> branchOf(const QString& code) {
  qdb::Query q(&db());
  // A branch is found by its prefix: for "1001" the rows 1001 and 100103 match, 1002 does not. The
  // head itself is included.
  q.setSql(u"select id, gc_sn, gc_name from jxc_goodsclass where substr(gc_sn, 1, length(:c)) = :c order by id"_s);
  q.setParam(u"c"_s, code);
  q.open();
  // The rows are copied out, so the caller can update the table while walking them. key and pid
  // are not filled here and stay 0.
  QList<ClassRow> rows;
  for (int r = 0; r < q.recordCount(); ++r) {
    ClassRow row;
    row.id = q.value(r, u"id"_s).toInt();
    row.code = q.value(r, u"gc_sn"_s).toString();
    row.name = q.value(r, u"gc_name"_s).toString();
    rows.append(row);
  }
  return rows;
}

// Gives the branch the head code `to` in place of `from`, and its goods with it.
void renumberBranch(const QString& from, const QString& to) {
  for (const ClassRow& row : branchOf(from)) {
    // Only the head is exchanged: moving from "1001" to "100205" turns 100103 into 10020503. The
    // goods are matched by the row's full old code.
    const QString code = to + row.code.mid(from.size());
    execSql(u"update jxc_goodsclass set gc_sn = :c where id = :id"_s, {{u"c"_s, code}, {u"id"_s, row.id}});
    execSql(u"update jxc_goods set gc_sn = :c where gc_sn = :old"_s, {{u"c"_s, code}, {u"old"_s, row.code}});
  }
}

int longestBranchCode(const QString& code, QString* name) {
  int longest = 0;
  for (const ClassRow& row : branchOf(code)) {
    // Of several codes of the same length the first in id order gives the name.
    if (row.code.size() > longest) {
      longest = row.code.size();
      if (name) *name = row.name;
    }
  }
  return longest;
}

}  // namespace

int createClass(int parentKey) {
  const ClassRow parent = classByKey(parentKey);
  if (parent.id == 0) return 0;
  // A code of full length has no room for the digits of a further level.
  if (parent.code.size() >= kMaxCodeLength) {
    qui::info(u"该类别层数已到底层，不能添加下级类别！"_s);
    return 0;
  }
  qdb::Transaction tx(db());
  // A highest key of 18 gives 19, but 19 gives 20, which is skipped for 21. After 9 comes 10,
  // which is allowed.
  int key = queryValue(u"select max(gc_key) from jxc_goodsclass"_s).toInt() + 1;
  // Keys 20, 30, ... are never given to a class.
  if (key > 10 && key % 10 == 0) ++key;
  execSql(u"insert into jxc_goodsclass (gc_name, gc_pid, gc_key) values ('新类别', :pid, :key)"_s,
          {{u"pid"_s, parentKey}, {u"key"_s, key}});
  // The row was inserted without a code; it is read back so that setClassNumbers can complete it
  // before the commit.
  qdb::Query row(&db());
  openQuery(row, u"select * from jxc_goodsclass where gc_key = :key"_s, {{u"key"_s, key}});
  setClassNumbers(row);
  tx.commit();
  return key;
}

bool deleteClass(int key) {
  const ClassRow row = classByKey(key);
  if (row.id == 0) return false;
  if (row.pid == 0 || row.code == u"1000") {
    qui::info(u"该类别是系统内置类别，不能删除！"_s);
    return false;
  }
  // The prefix test covers the whole branch, so goods in a sub-class also prevent the deletion.
  if (!queryValue(u"select id from jxc_goods where substr(gc_sn, 1, length(:c)) = :c limit 1"_s, {{u"c"_s, row.code}})
           .isEmpty()) {
    qui::info(u"该类别下有商品信息，不能删除！"_s);
    return false;
  }
  // Asked before the transaction starts, so none stays open while the operator decides.
  if (!qui::question(u"您确定要删除当前类别吗?"_s)) return false;
  qdb::Transaction tx(db());
  execSql(u"delete from jxc_goodsclass where substr(gc_sn, 1, length(:c)) = :c"_s, {{u"c"_s, row.code}});
  execSql(u"delete from jxc_goodsclass where id = :id"_s, {{u"id"_s, row.id}});
  tx.commit();
  return true;
}

void renameClassByKey(int key, const QString& name) {
  qdb::Query row(&db());
  openQuery(row, u"select * from jxc_goodsclass where gc_key = :key"_s, {{u"key"_s, key}});
  if (row.isEmpty()) return;
  qdb::Transaction tx(db());
  renameClass(row, name);
  tx.commit();
}

QString findClassName(const QString& text) {
  // An empty text would match every name.
  if (text.isEmpty()) return {};
  // gc_pid <> 0 leaves out the root. Of several matches the one with the lowest key is taken,
  // which comes first among its siblings.
  return queryValue(
      u"select gc_name from jxc_goodsclass where gc_pid <> 0 and "
      "(gc_jm like :p escape '\\' or gc_name like :p escape '\\') order by gc_key limit 1"_s,
      {{u"p"_s, qdb::startsWithPattern(text)}});
}

// Returns an empty text on success, otherwise the message to show. Every refusal comes before the
// transaction, so a refused move changes nothing.
QString moveClass(int sourceId, int targetId, MoveMode mode) {
  const ClassRow s = classById(sourceId);
  const ClassRow t = classById(targetId);
  if (s.id == 0 || t.id == 0 || s.pid == 0) return u"请选择类别！"_s;
  if (t.code == s.code) return u"移动的类别不能与目标类别相同，请选择其他类别！"_s;
  if (t.pid == 0 && mode != MoveMode::Child) return u"当前类别是最高级类别，不能出现同级别的类别！"_s;
  // A target inside the moved branch would cut the branch off the tree.
  if (!t.code.isEmpty() && t.code.startsWith(s.code)) return u"不能将类别移动到它自己的下级类别中！"_s;

  QString deepest;
  const int longest = longestBranchCode(s.code, &deepest);
  if (mode == MoveMode::Child) {
    if (longest + t.code.size() > 15) return u"类别‘"_s + deepest + u"’ 层数移动之后超过底层，不能移动到下级类别！"_s;
  } else if (t.pid != s.pid) {
    // The branch takes T's level: its codes grow by the difference of the two levels.
    if (longest - s.code.size() + t.code.size() > kMaxCodeLength)
      return u"类别‘"_s + deepest + u"’ 层数移动之后超过底层，不能移动！"_s;
  }

  qdb::Transaction tx(db());
  if (mode == MoveMode::Child) {
    // The new parent is stored before nextClassSn is called, because that call is given only the
    // class's own key.
    execSql(u"update jxc_goodsclass set gc_pid = :pid where id = :id"_s, {{u"pid"_s, t.key}, {u"id"_s, s.id}});
    renumberBranch(s.code, nextClassSn(s.key));
    tx.commit();
    return {};
  }

  const bool parentChanged = t.pid != s.pid;
  if (parentChanged)
    execSql(u"update jxc_goodsclass set gc_pid = :pid where id = :id"_s, {{u"pid"_s, t.pid}, {u"id"_s, s.id}});

  // The range of keys shifted to make room, and S's new key.
  const bool after = mode == MoveMode::After;
  const bool down = s.key < t.key;  // S moves towards larger keys: the range shifts by -1
  const int shift = down ? -1 : 1;
  int lo, hi, newKey, pidFrom;
  bool pidInclusive = false;
  // With S at 3 and T at 6, After moves keys 4 to 6 down by one and gives S 6; Before moves only 4
  // and 5, and S gets 5. With S at 6 and T at 3, After moves 4 and 5 up and gives S 4; Before
  // moves 3 to 5, and S gets 3.
  if (after && down) {
    lo = s.key + 1, hi = t.key, newKey = t.key, pidFrom = s.key;
  } else if (after) {
    lo = t.key + 1, hi = s.key - 1, newKey = t.key + 1, pidFrom = t.key;
  } else if (down) {
    lo = s.key + 1, hi = t.key - 1, newKey = t.key - 1, pidFrom = s.key;
  } else {
    lo = t.key, hi = s.key - 1, newKey = t.key, pidFrom = t.key, pidInclusive = true;
  }
  const int outsideLo = std::min(s.key, t.key);
  const int outsideHi = std::max(s.key, t.key);

  constexpr int kParked = -9999;
  // S gives up its key first because a neighbour may take it over. Its children are parked as
  // well, or they would pass to the class that gets the old key.
  execSql(u"update jxc_goodsclass set gc_key = :p where id = :id"_s, {{u"p"_s, kParked}, {u"id"_s, s.id}});
  execSql(u"update jxc_goodsclass set gc_pid = :p where gc_pid = :k"_s, {{u"p"_s, kParked}, {u"k"_s, s.key}});

  qdb::Query range(&db());
  // Rows are taken from the side of the freed key: ascending when shifting down, descending when
  // shifting up. In the other order 4 would become 5 and then be moved again with the old 5.
  // Opened after the parking, the query shows S's children with the parked parent.
  openQuery(
      range,
      down ? u"select id, gc_key, gc_pid from jxc_goodsclass where gc_key between :lo and :hi order by gc_key, gc_pid"_s
           : u"select id, gc_key, gc_pid from jxc_goodsclass where gc_key between :lo and :hi "
             "order by gc_key desc, gc_pid"_s,
      {{u"lo"_s, lo}, {u"hi"_s, hi}});
  for (int r = 0; r < range.recordCount(); ++r) {
    const int id = range.value(r, u"id"_s).toInt();
    const int key = range.value(r, u"gc_key"_s).toInt();
    int pid = range.value(r, u"gc_pid"_s).toInt();
    // T itself shifts only in the Before case with larger S, so only there does a parent key equal
    // to T's change: T at 3 becomes 4, and so does the gc_pid of its child.
    if (pidInclusive ? pid >= pidFrom : pid > pidFrom) pid += shift;
    execSql(u"update jxc_goodsclass set gc_key = :k, gc_pid = :pid where id = :id"_s,
            {{u"k"_s, key + shift}, {u"pid"_s, pid}, {u"id"_s, id}});
    // Follows the new key in rows outside the span between S and T. The parked S counts as
    // outside, so its gc_pid is kept up to date too.
    execSql(u"update jxc_goodsclass set gc_pid = :new where gc_pid = :old and (gc_key < :lo or gc_key > :hi)"_s,
            {{u"new"_s, key + shift}, {u"old"_s, key}, {u"lo"_s, outsideLo}, {u"hi"_s, outsideHi}});
  }
  execSql(u"update jxc_goodsclass set gc_key = :k where id = :id"_s, {{u"k"_s, newKey}, {u"id"_s, s.id}});
  execSql(u"update jxc_goodsclass set gc_pid = :k where gc_pid = :p"_s, {{u"k"_s, newKey}, {u"p"_s, kParked}});
  // T lies within the span and is passed over by the outside update, so as a sibling it takes the
  // parent key that S ended up with.
  if (t.pid == s.pid) {
    const QString sPid = queryValue(u"select gc_pid from jxc_goodsclass where id = :id"_s, {{u"id"_s, s.id}});
    execSql(u"update jxc_goodsclass set gc_pid = :p where id = :id"_s, {{u"p"_s, sPid.toInt()}, {u"id"_s, t.id}});
  }
  // Among siblings only the keys change and the codes stay; a new parent calls for new codes,
  // worked out once S has its final key.
  if (parentChanged) renumberBranch(s.code, nextClassSn(newKey));
  tx.commit();
  return {};
}

void setGoodsClass(const QList<qint64>& goodsIds, const QString& classCode) {
  // A code that is not found gives an empty text, and the goods then get gc_cid 0.
  const QString cid = queryValue(u"select gc_cid from jxc_goodsclass where gc_sn = :c"_s, {{u"c"_s, classCode}});
  qdb::Transaction tx(db());
  for (qint64 id : goodsIds)
    execSql(u"update jxc_goods set gc_sn = :c, gc_cid = :cid where id = :id"_s,
            {{u"c"_s, classCode}, {u"cid"_s, cid.toInt()}, {u"id"_s, id}});
  tx.commit();
}

QTreeWidgetItem* fillClassTree(QTreeWidget* tree) {
  tree->clear();
  tree->setHeaderHidden(true);
  qdb::Query q(&db());
  openQuery(q, u"select id, gc_key, gc_pid, gc_cid, gc_sn, gc_name from jxc_goodsclass order by gc_key"_s);
  QHash<int, QTreeWidgetItem*> byKey;
  // Items are linked in a second pass, because a class can have a smaller key than its parent.
  QList<QPair<int, QTreeWidgetItem*>> pending;
  QTreeWidgetItem* root = nullptr;
  for (int r = 0; r < q.recordCount(); ++r) {
    auto* item = new QTreeWidgetItem(QStringList{q.value(r, u"gc_name"_s).toString()});
    const int key = q.value(r, u"gc_key"_s).toInt();
    item->setData(0, Qt::UserRole, key);
    item->setData(0, Qt::UserRole + 1, q.value(r, u"gc_sn"_s).toString());
    item->setData(0, Qt::UserRole + 2, q.value(r, u"gc_cid"_s).toInt());
    item->setData(0, Qt::UserRole + 3, q.value(r, u"id"_s).toInt());
    byKey.insert(key, item);
    const int pid = q.value(r, u"gc_pid"_s).toInt();
    if (pid == 0 && !root) root = item;
    pending.append({pid, item});
  }
  for (const auto& [pid, item] : pending) {
    if (item == root) continue;
    // A class whose parent key is missing is hung below the root.
    QTreeWidgetItem* parent = byKey.value(pid);
    (parent ? parent : root)->addChild(item);
  }
  if (root) tree->addTopLevelItem(root);
  return root;
}

QTreeWidgetItem* findClassItem(QTreeWidget* tree, int key) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if (itemKey(*it) == key) return *it;
  return nullptr;
}

// Without an item the result is 0, which ClassTreeEditor::reload treats as no selection.
int itemKey(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toInt() : 0; }
QString itemCode(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole + 1).toString() : QString(); }
int itemClassId(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole + 2).toInt() : 0; }
int itemRowId(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole + 3).toInt() : 0; }

}  // namespace goodsclass
