/*
 * Adds, renames and deletes the entries of the repair text lists, which share one table and are
 * told apart by cs_flag.
 */
#include "core/repairlists.h"

#include "core/numbering.h"
#include "core/posting/postingdb.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using namespace posting;
using namespace Qt::StringLiterals;

qint64 addRepairListEntry(int list) {
  qdb::Transaction tx(db());
  run(u"insert into jxc_wxcs (cs_sn, cs_name, cs_flag) values (:sn, '', :flag)"_s,
      {{u"sn"_s, nextSn(u"jxc_wxcs"_s, u"cs_sn"_s)}, {u"flag"_s, QString::number(list)}});
  // Read straight after the insert, before another insert on this connection can replace it.
  const qint64 id = db().lastInsertId();
  tx.commit();
  return id;
}

void renameRepairListEntry(qint64 id, const QString& name) {
  qdb::Transaction tx(db());
  // Trimming first keeps leading blanks from using up the 200 characters.
  run(u"update jxc_wxcs set cs_name = :name where id = :id"_s, {{u"name"_s, name.trimmed().left(200)}, {u"id"_s, id}});
  tx.commit();
}

void deleteRepairListEntry(qint64 id) {
  qdb::Transaction tx(db());
  run(u"delete from jxc_wxcs where id = :id"_s, {{u"id"_s, id}});
  tx.commit();
}
