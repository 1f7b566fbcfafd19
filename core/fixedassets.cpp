/*
 * Writes and reads the rows of the asset register. assetFields is the one list of columns a
 * movement writes: the insert and the update both build their SQL from its keys, so a column added
 * there reaches both. A movement is checked before the transaction opens, since that check needs
 * no database. firstMovementOf goes the other way and fills a movement from an asset's earliest
 * row.
 */
#include "core/fixedassets.h"

#include <QVariantMap>

#include "core/amounts.h"
#include "core/globals.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/textsafety.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using namespace posting;
using namespace Qt::StringLiterals;

namespace {

// The columns a movement writes, bound under their own names.
QVariantMap assetFields(const AssetMovement& m) {
  // Each key serves as column name and as parameter name and is placed into the statement text, so
  // keys must stay fixed names. The date and the handler are stored as given, untrimmed.
  return {{u"zc_bh"_s, m.number.trimmed()},
          {u"zc_mc"_s, m.name.trimmed()},
          {u"zc_rq"_s, m.date},
          {u"zc_lx"_s, m.category.trimmed()},
          {u"zc_dw"_s, m.unit.trimmed()},
          {u"zc_je"_s, m.amount},
          {u"zc_bm"_s, m.department.trimmed()},
          {u"zc_zjys"_s, m.months.trimmed()},
          {u"zc_ghs"_s, m.supplier.trimmed()},
          {u"zc_nbfl"_s, m.classification.trimmed()},
          {u"zc_ggxh"_s, m.model.trimmed()},
          {u"zc_note"_s, safeText(m.note.trimmed())},
          {u"u_name"_s, m.handler}};
}

void refuseMovement(const AssetMovement& m) {
  if (const QString refusal = assetMovementRefusal(m); !refusal.isEmpty()) throw PostingRefused(refusal);
}

}  // namespace

QString assetMovementRefusal(const AssetMovement& m) {
  // The order decides which message is shown: a movement with amount 5 and neither number nor name
  // is refused for its number.
  if (isZeroMoney(m.amount)) return u"金额不能为0！"_s;
  if (m.number.trimmed().isEmpty()) return u"资产编号不能为空！"_s;
  if (m.name.trimmed().isEmpty()) return u"资产名称不能为空！"_s;
  return {};
}

qint64 addAssetMovement(const AssetMovement& m) {
  refuseMovement(m);
  QVariantMap p = assetFields(m);
  // Added for the insert only, so a later change leaves the operator who entered the row.
  p.insert(u"a_name"_s, curOperatorName);
  QStringList columns, values;
  // Both lists are filled in the same pass, so the nth column meets the nth value: "a_name,
  // u_name, zc_bh" beside ":a_name, :u_name, :zc_bh". The map's key order sets the sequence.
  for (auto it = p.cbegin(); it != p.cend(); ++it) {
    columns << it.key();
    values << u":"_s + it.key();
  }
  qdb::Transaction tx(db());
  run(u"insert into jxc_gdzc (%1) values (%2)"_s.arg(columns.join(u", "_s), values.join(u", "_s)), p);
  const qint64 id = db().lastInsertId();
  tx.commit();
  return id;
}

void modifyAssetMovement(qint64 id, const AssetMovement& m) {
  refuseMovement(m);
  QVariantMap p = assetFields(m);
  QStringList sets;
  for (auto it = p.cbegin(); it != p.cend(); ++it) sets << it.key() + u" = :"_s + it.key();
  // Added after the SET list is built; earlier, "id = :id" would land among the assigned columns.
  p.insert(u"id"_s, id);
  qdb::Transaction tx(db());
  // An update of a missing row would change nothing and raise no error, so the row is looked up
  // first, in the same transaction.
  if (!value(u"select 1 from jxc_gdzc where id = :id"_s, {{u"id"_s, id}}).isValid())
    throw PostingRefused(u"该资产信息已被删除！"_s);
  run(u"update jxc_gdzc set %1 where id = :id"_s.arg(sets.join(u", "_s)), p);
  tx.commit();
}

bool deleteAssetMovement(qint64 id) {
  qdb::Transaction tx(db());
  run(u"delete from jxc_gdzc where id = :id"_s, {{u"id"_s, id}});
  // Read right after the delete, while the count still belongs to that statement.
  const bool deleted = db().changes() > 0;
  tx.commit();
  return deleted;
}

std::optional<AssetMovement> firstMovementOf(const QString& number) {
  const QString trimmed = number.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // The asset's own rows only: a number that differs in letter case is another asset.
  const Row r = firstRow(
      u"select zc_mc, zc_lx, zc_rq, zc_dw, zc_bm, zc_ggxh, zc_zjys, zc_nbfl, zc_ghs, u_name, zc_note "
      "from jxc_gdzc where %1 order by id limit 1"_s.arg(dialect().exactEqual(u"zc_bh"_s, u":bh"_s)),
      {{u"bh"_s, trimmed}});
  if (r.isEmpty()) return std::nullopt;
  AssetMovement m;
  m.number = trimmed;
  // The indexes follow the order of the select, not that of the struct: r[1] is zc_lx, the
  // category, and r[2] is zc_rq, the date. A column put into the select shifts those after it.
  m.name = text(r[0]);
  m.category = text(r[1]);
  m.date = text(r[2]);
  m.unit = text(r[3]);
  m.department = text(r[4]);
  m.model = text(r[5]);
  m.months = text(r[6]);
  m.classification = text(r[7]);
  m.supplier = text(r[8]);
  m.handler = text(r[9]);
  m.note = text(r[10]);
  return m;
}
