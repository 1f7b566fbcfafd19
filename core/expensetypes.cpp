/*
 * Keeps the list of expense and income types. Names pass through storedTypeText before they are
 * compared or written, so the duplicate check sees the same text the table will hold. The checks
 * throw from inside the open transaction, before its commit is reached. typeRefusalOf serves both
 * the question asked in advance and the delete itself, so the two give the same reasons.
 */
#include "core/expensetypes.h"

#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/textsafety.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using namespace posting;
using namespace Qt::StringLiterals;

namespace {

QString storedTypeText(const QString& typed) { return safeText(typed.trimmed()); }

// The type's own row is left out, so changing just the remark, or "Rent" to "rent", is not refused
// as a duplicate. A new type has no row yet and passes 0.
void refuseTakenName(const QString& name, qint64 ownId) {
  if (value(u"select 1 from jxc_fylx where fy_lx = :name and id <> :id"_s, {{u"name"_s, name}, {u"id"_s, ownId}})
          .isValid())
    throw PostingRefused(u"类型已经存在，不能加入！"_s);
}

QString typeRefusalOf(const QString& name) {
  if (name == u"费用"_s || name == u"收入"_s) return u"系统内置类型，不能删除！"_s;
  // Records name their type as stored: only those of exactly this name count.
  if (value(u"select 1 from jxc_yyfy where %1 limit 1"_s.arg(dialect().exactEqual(u"fy_lx"_s, u":name"_s)),
            {{u"name"_s, name}})
          .isValid())
    return u"该项目类型已发生业务，不能删除！"_s;
  return {};
}

QString typeNameOf(qint64 id) {
  const QVariant name = value(u"select fy_lx from jxc_fylx where id = :id"_s, {{u"id"_s, id}});
  if (!name.isValid()) throw PostingRefused(u"该类型已被删除！"_s);
  return text(name);
}

}  // namespace

qint64 addExpenseType(const QString& typedName, const QString& note, bool income) {
  const QString name = storedTypeText(typedName);
  // Tested after shaping, so a name of spaces alone counts as empty, and before a transaction is
  // opened.
  if (name.isEmpty()) return 0;
  qdb::Transaction tx(db());
  refuseTakenName(name, 0);
  run(u"insert into jxc_fylx (fy_lx, fy_fx, fy_note) values (:name, :fx, :note)"_s,
      {{u"name"_s, name}, {u"fx"_s, income ? 1 : 0}, {u"note"_s, storedTypeText(note)}});
  const qint64 id = db().lastInsertId();
  tx.commit();
  return id;
}

bool modifyExpenseType(qint64 id, const QString& typedName, const QString& note) {
  const QString name = storedTypeText(typedName);
  if (name.isEmpty()) return false;
  qdb::Transaction tx(db());
  // Called for its refusal alone. Without it, the update of a deleted type would match no row and
  // the method would still return true.
  typeNameOf(id);
  refuseTakenName(name, id);
  run(u"update jxc_fylx set fy_lx = :name, fy_note = :note where id = :id"_s,
      {{u"name"_s, name}, {u"note"_s, storedTypeText(note)}, {u"id"_s, id}});
  tx.commit();
  return true;
}

QString expenseTypeDeleteRefusal(qint64 id) {
  const QVariant name = value(u"select fy_lx from jxc_fylx where id = :id"_s, {{u"id"_s, id}});
  // A type already gone gives no reason here; deleteExpenseType refuses it through typeNameOf.
  return name.isValid() ? typeRefusalOf(text(name)) : QString();
}

void deleteExpenseType(qint64 id) {
  qdb::Transaction tx(db());
  // Looked at again under the write lock: a record may have been entered meanwhile.
  if (const QString refusal = typeRefusalOf(typeNameOf(id)); !refusal.isEmpty()) throw PostingRefused(refusal);
  run(u"delete from jxc_fylx where id = :id"_s, {{u"id"_s, id}});
  tx.commit();
}
