#pragma once
// One look-up asked of several keys in one statement: on the server every read waits for its
// answer, so a posting that asks the same of fifty goods asks it of them in one statement
// instead of fifty. The statement is the same branch once per slot, joined by union all; each
// branch's rows carry the number of its slot in their last column, k. Slots beyond the keys
// bind null to their parameters and match nothing (the row an aggregate gives them is not
// handed on). A statement of one slot is the branch alone.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qdb {
class Statement;
}

namespace posting {

struct SlotQuery {
  // A select whose select list ends in "{k}" and whose parameters are "{1}" to "{n}";
  // parameters written "?1" and so on are shared by every branch.
  QString branch;
  int paramsPerSlot = 1;
  int firstParam = 1;  // the number of the first slot's "{1}"
  // A branch with an order and a limit of its own is read as a subquery.
  bool ownOrder = false;
  // The order of one slot's rows ("gl_kdrq, id"): the rows come in slot order, then in this.
  QString order = {};
  // The columns the order names that the branch does not select: several slots' rows carry
  // them, before k.
  QString orderColumns = {};
};

// Asks the query of every key (a key is the texts of the branch's "{1}" to "{n}") on the
// posting's connection, as many keys a statement as the engine asks at once (keysPerRead), and
// hands each row to `row` with the index of its key: a key's rows in the query's order, the
// keys in their order. `shared` binds the shared parameters of each statement. `row` returns
// false when its key wants no more rows: the rest of them may then be left unread.
void readBySlots(const SlotQuery& query, const QList<QStringList>& keys,
                 const std::function<void(qdb::Statement&)>& shared,
                 const std::function<bool(int key, const qdb::Statement& row)>& row);

}  // namespace posting
