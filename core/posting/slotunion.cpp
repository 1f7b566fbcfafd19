#include "core/posting/slotunion.h"

#include <QHash>
#include <algorithm>

#include "core/posting/placeholders.h"
#include "core/posting/postingdb.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace posting {
namespace {

constexpr int kNarrowSlots = 5;

// The parameter number of a slot's nth parameter (from 1).
int slotParam(const SlotQuery& query, int slot, int nth) {
  return query.firstParam + slot * query.paramsPerSlot + nth - 1;
}

// The branch with its slot's parameters in place of "{1}"... and, where it is one of several,
// its order's columns and slot number in place of "{k}".
QString branchOfSlot(const SlotQuery& query, int slot, bool ofSeveral) {
  const bool asSubquery = ofSeveral && query.ownOrder;
  QString text = withPlaceholders(query.branch, [&](QStringView name) {
    if (name != u"k") return u"?"_s + QString::number(slotParam(query, slot, name.toInt()));
    if (!ofSeveral) return QString();
    return (query.orderColumns.isEmpty() ? u", "_s : u", "_s + query.orderColumns + u", "_s) + QString::number(slot) +
           u" k"_s;
  });
  if (asSubquery) text = u"select * from ("_s + text + u") s"_s + QString::number(slot);
  return text;
}

// The statement's text for so many slots.
QString slotUnion(const SlotQuery& query, int slotCount) {
  if (slotCount == 1) {
    QString text = branchOfSlot(query, 0, false);
    if (!query.ownOrder && !query.order.isEmpty()) text += u" order by "_s + query.order;
    return text;
  }
  QStringList branches;
  for (int slot = 0; slot < slotCount; ++slot) branches << branchOfSlot(query, slot, true);
  QString text = branches.join(u" union all "_s);
  if (!query.order.isEmpty()) text += u" order by k, "_s + query.order;
  return text;
}

// The slot counts a look-up of so many keys runs in, one statement each of at most `widest`
// slots: few texts to prepare, few slots left unused.
QList<int> slotChunks(int keys, int widest) {
  const int wide = std::max(widest, 1), narrow = std::min(kNarrowSlots, wide);
  QList<int> chunks;
  for (; keys >= wide; keys -= wide) chunks << wide;
  if (keys > narrow)
    chunks << wide;
  else if (keys > 1)
    chunks << narrow;
  else if (keys == 1)
    chunks << 1;
  return chunks;
}

// slotUnion, kept for the thread's later look-ups: making the text of fifty branches costs more
// than binding them.
const QString& keptSlotUnion(const SlotQuery& query, int slotCount) {
  thread_local QHash<QString, QString> texts;
  const QString key = query.branch + u'\x1f' + query.order + u'\x1f' + query.orderColumns + u'\x1f' +
                      QString::number(query.paramsPerSlot) + u'\x1f' + QString::number(query.firstParam) + u'\x1f' +
                      QString::number(int(query.ownOrder)) + u'\x1f' + QString::number(slotCount) + u'\x1f' +
                      QString::number(quintptr(&dialect()));
  auto it = texts.constFind(key);
  if (it == texts.constEnd()) it = texts.insert(key, slotUnion(query, slotCount));
  return *it;
}

}  // namespace

void readBySlots(const SlotQuery& query, const QList<QStringList>& keys,
                 const std::function<void(qdb::Statement&)>& shared,
                 const std::function<bool(int key, const qdb::Statement& row)>& row) {
  int first = 0, slotsOfStatement = 0;
  qdb::Statement* statement = nullptr;
  for (const int slotCount : slotChunks(int(keys.size()), dialect().keysPerRead())) {
    // The chunks but the last have one slot count: one text made, one statement looked up.
    if (slotCount != slotsOfStatement) {
      statement = &db().cached(keptSlotUnion(query, slotCount));
      // The same index look-up in every branch whatever its key, and planning fifty of them
      // costs more than running them.
      if (slotCount > 1) statement->planOnce();
      slotsOfStatement = slotCount;
    }
    qdb::Statement& st = *statement;
    st.reset();
    if (shared) shared(st);
    for (int slot = 0; slot < slotCount; ++slot)
      for (int nth = 1; nth <= query.paramsPerSlot; ++nth) {
        const int param = slotParam(query, slot, nth);
        if (first + slot < keys.size())
          st.bindText(param, keys[first + slot].value(nth - 1));
        else
          st.bindNull(param);
      }
    struct ResetWhenLeft {
      qdb::Statement& st;
      ~ResetWhenLeft() { st.reset(); }
    } resetWhenLeft{st};
    while (st.step()) {
      if (slotCount > 1) {
        // A slot beyond the keys matches nothing, but an aggregate still gives it its row.
        const int key = first + int(st.columnInteger(st.columnCount() - 1));
        if (key < keys.size()) row(key, st);
      } else if (!row(first, st)) {
        break;
      }
    }
    first += slotCount;
  }
}

}  // namespace posting
