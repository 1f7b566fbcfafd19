/*
 * Checks an ingredient sheet and moves its good rows into a goods item's ingredients. Staging
 * writes every sheet row, passed or refused, to jxc_tempspxf with a verdict and a note; the import
 * then copies only verdict 0. Both steps find their lines by curOperatorName, so it must be the
 * same in both.
 */
#include "basicdata/imports/spxxglplimportrows.h"

#include <cmath>

#include "basicdata/imports/importsheet.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace importing {

namespace {

// The width of the staging table's goods number: a longer number names no goods.
constexpr int kStagedNumberWidth = 32;

}  // namespace

IngredientStaging stageIngredientWorkbook(const QString& path, const QString& goodsSn) {
  // Read before the old lines are cleared, so if reading throws, they stay as they were.
  const Sheet sheet = readFirstSheet(path);
  IngredientStaging staged;
  qdb::Transaction tx(F_DataModule->ADOConn);
  clearTempLines();
  for (const QStringList& cells : sheet.rows) {
    const QString number = cells.value(0).trimmed();
    const QString quantityText = cells.value(1).trimmed();
    bool isNumber = false;
    const double quantity = quantityText.toDouble(&isNumber);
    // "inf" and "nan" read as numbers; the file would store them as null, a server as they are.
    isNumber = isNumber && std::isfinite(quantity);
    int verdict = 0;
    QString note = u"可顺利导入"_s;
    const QVariantMap lookup{{u"g"_s, goodsSn}, {u"c"_s, number}};
    // The checks all run and a later one overwrites the note, so quantity faults win: an unknown
    // number with quantity -2 is noted as "数量不能为零或负数".
    if (!queryValue(u"select 1 from jxc_plxx where g_sn = :g and pl_gsn = :c limit 1"_s, lookup).isEmpty())
      verdict = 2, note = u"该配料已存在"_s;
    if (number.size() > kStagedNumberWidth ||
        queryValue(u"select 1 from jxc_goods where g_sn = :c limit 1"_s, lookup).isEmpty())
      verdict = 2, note = u"商品不存在"_s;
    if (quantityText.isEmpty())
      verdict = 2, note = u"数量不能为空"_s;
    else if (!isNumber)
      verdict = 2, note = u"数量不是数字"_s;  // read as some number by chance otherwise
    else if (quantity <= 0)
      verdict = 2, note = u"数量不能为零或负数"_s;
    if (verdict != 0) ++staged.problems;
    // A number of 40 characters is stored as its first 32, but with verdict 2, so the shortened
    // form is never imported.
    execSql(u"insert into jxc_tempspxf (g_sn, ts_sl, ts_dzl, ts_note, a_name) values (:g, :q, :v, :n, :op)"_s,
            {{u"g"_s, number.left(kStagedNumberWidth)},
             {u"q"_s, isNumber ? QVariant(quantity) : QVariant()},
             {u"v"_s, verdict},
             {u"n"_s, note},
             {u"op"_s, curOperatorName}});
    ++staged.rowsRead;
  }
  tx.commit();
  return staged;
}

int importStagedIngredients(const QString& goodsSn) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  const QVariantMap p{{u"g"_s, goodsSn}, {u"op"_s, curOperatorName}};
  // Counted before clearTempLines, with the same filter as the insert.
  const int count = queryValue(u"select count(*) from jxc_tempspxf where a_name = :op and ts_dzl = 0"_s, p).toInt();
  // The staged g_sn is the component and goes into pl_gsn; g_sn of the new row is the goods it
  // belongs to.
  execSql(
      u"insert into jxc_plxx (g_sn, pl_sl, pl_gsn, a_name) select :g, ts_sl, g_sn, :op from jxc_tempspxf "
      "where a_name = :op and ts_dzl = 0 order by id"_s,
      p);
  clearTempLines();
  tx.commit();
  return count;
}

}  // namespace importing
