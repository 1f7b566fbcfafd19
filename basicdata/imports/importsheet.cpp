/*
 * Carries a workbook import from sheet to database in stages: the captions are split from the
 * data, matched to fields, the named rows are listed as entries, and the ticked entries are
 * written. The stages share their state through jxc_importchk and jxc_importdata, where the order
 * of the ids stands for the order of columns and rows. The final walk pairs sheet rows with
 * entries by position alone, so it needs the same sheet, mapping and name field that filled the
 * list.
 */
#include "basicdata/imports/importsheet.h"

#include <cmath>

#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/excel/workbookreader.h"

using namespace Qt::StringLiterals;

namespace importing {
namespace {

qdb::Database& db() { return F_DataModule->ADOConn; }

const QString kImported = u"导入成功"_s;

// Opens no transaction of its own. importRows calls it inside the row's transaction on success, so
// data and status commit together, and inside a new one after a failure.
void setStatus(qint64 id, const QString& status, RowMark mark) {
  execSql(u"update jxc_importdata set id_status = :s, id_image = :m where id = :id"_s,
          {{u"s"_s, status}, {u"m"_s, static_cast<int>(mark)}, {u"id"_s, id}});
}

// The sheet's caption of the column the field's values come from; empty when none does.
QString sheetCaptionOf(const Sheet& sheet, const FieldColumns& columns, const QString& field) {
  // Walks the mapping instead of looking the field up, because the hash tells upper from lower
  // case and the column name in a database error may be written differently.
  for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
    if (it.key().compare(field, Qt::CaseInsensitive) == 0) return sheet.captions.value(it.value());
  return {};
}

// This must stay the same test as the one in fillRowList. If one took a row the other skips, each
// later sheet row would be paired with its neighbour's entry.
bool hasName(const QStringList& cells, const FieldColumns& columns, const QString& nameField) {
  return !MappedRow(cells, columns).text(nameField).isEmpty();
}

}  // namespace

Sheet readFirstSheet(const QString& path) {
  qexcel::WorkbookReader reader;
  reader.prepare(path);
  reader.open();
  QList<QStringList> rows = reader.readSheet();
  reader.close();
  Sheet sheet;
  if (!rows.isEmpty()) {
    sheet.captions = rows.takeFirst();
    // Spaces around a caption would keep it from equalling a dictionary name.
    for (QString& c : sheet.captions) c = c.trimmed();
  }
  sheet.rows = rows;
  return sheet;
}

FieldColumns mappedColumns(bool tickedOnly) {
  qdb::Query q(&db());
  openQuery(q, u"select i_fieldid, i_sele from jxc_importchk order by id"_s);
  FieldColumns columns;
  for (int r = 0; r < q.recordCount(); ++r) {
    const QString field = q.value(r, u"i_fieldid"_s).toString();
    if (field.isEmpty() || (tickedOnly && q.value(r, u"i_sele"_s).toInt() == 0)) continue;
    // The row number r is the sheet column, because fillMapping adds one row per caption in sheet
    // order. Skipped rows still count: with row 1 unticked, the field of row 2 keeps column 2.
    columns.insert(field, r);
  }
  return columns;
}

QString MappedRow::text(const QString& field) const {
  const int column = columns_.value(field, -1);
  // A data row can be shorter than the caption row; a column past its end reads as empty.
  if (column < 0 || column >= cells_.size()) return {};
  return cells_[column].trimmed();
}

double MappedRow::number(const QString& field, const QString& caption) const {
  const QString cell = text(field);
  if (cell.isEmpty()) return 0;
  bool ok = false;
  const double value = cell.toDouble(&ok);
  if (!ok || !std::isfinite(value)) throw RowRefused(u"导入失败,"_s + caption + u"不是数字!"_s);
  return value;
}

int fillMapping(const QStringList& captions, const QString& table) {
  // Clearing and refilling share one transaction, so a failure midway leaves the former mapping in
  // place.
  qdb::Transaction tx(db());
  execSql(u"delete from jxc_importchk"_s);
  for (const QString& caption : captions) {
    const QString field = importFieldId(caption, table);
    // A caption without a field still gets its row, unticked, because mappedColumns takes the
    // column number from the row's position.
    execSql(u"insert into jxc_importchk (i_fieldid, i_excelfield, i_sele, i_image) values (:f, :c, :s, 0)"_s,
            {{u"f"_s, field}, {u"c"_s, caption.left(64)}, {u"s"_s, field.isEmpty() ? 0 : 1}});
  }
  tx.commit();
  return captions.size();
}

void setMapping(qint64 id, bool selected, const QString& field) {
  qdb::Transaction tx(db());
  execSql(u"update jxc_importchk set i_sele = :s, i_fieldid = :f where id = :id"_s,
          {{u"s"_s, selected ? 1 : 0}, {u"f"_s, field}, {u"id"_s, id}});
  tx.commit();
}

int fillRowList(const Sheet& sheet, const FieldColumns& columns, const QString& nameField, bool ticked,
                const std::function<QString(const MappedRow&, int sheetRow)>& entryText) {
  qdb::Transaction tx(db());
  execSql(u"delete from jxc_importdata"_s);
  int added = 0;
  for (int r = 0; r < sheet.rows.size(); ++r) {
    const MappedRow row(sheet.rows[r], columns);
    if (row.text(nameField).isEmpty()) continue;
    // entryText is given r, which counts the nameless rows too: if only the first sheet row has no
    // name, the first entry is told row 1, not 0.
    execSql(u"insert into jxc_importdata (id_exceldata, id_status, id_sele, id_image) values (:t, '', :s, :m)"_s,
            {{u"t"_s, entryText(row, r).left(128)}, {u"s"_s, ticked ? 1 : 0}, {u"m"_s, static_cast<int>(NotImported)}});
    ++added;
  }
  tx.commit();
  return added;
}

void tickAllRows(bool ticked) {
  qdb::Transaction tx(db());
  execSql(u"update jxc_importdata set id_sele = :s"_s, {{u"s"_s, ticked ? 1 : 0}});
  tx.commit();
}

void setRowTicked(qint64 id, bool ticked) {
  qdb::Transaction tx(db());
  execSql(u"update jxc_importdata set id_sele = :s where id = :id"_s, {{u"s"_s, ticked ? 1 : 0}, {u"id"_s, id}});
  tx.commit();
}

int rowListCount() { return queryValue(u"select count(*) from jxc_importdata"_s).toInt(); }

ImportCounts importRows(const Sheet& sheet, const FieldColumns& columns, const QString& nameField,
                        const std::function<QString(const MappedRow&)>& writeRow, const qos::Progress& progress) {
  qdb::Query entries(&db());
  openQuery(entries, u"select id, id_sele from jxc_importdata order by id"_s);
  ImportCounts counts;
  int entry = 0;
  for (const QStringList& cells : sheet.rows) {
    if (!hasName(cells, columns, nameField)) continue;
    // More named rows than entries means the sheet has grown since the list was filled; the
    // surplus has no tick to go by and is left out.
    if (entry >= entries.recordCount()) break;
    const qint64 id = entries.value(entry, u"id"_s).toLongLong();
    const bool ticked = entries.value(entry, u"id_sele"_s).toInt() != 0;
    // Advanced before the tick is tested, so that a cancelled entry uses up its place as well.
    ++entry;
    ++counts.total;
    // Told as the entry starts, so that the last one is told done by the caller's finish.
    qos::tell(progress, entry - 1, entries.recordCount());
    if (!ticked) {
      ++counts.cancelled;
      continue;
    }
    QString refusal;
    {
      qdb::Transaction tx(db());
      try {
        const QString note = writeRow(MappedRow(cells, columns));
        if (note.isEmpty())
          setStatus(id, kImported, Imported);
        else
          setStatus(id, note, NotImported);
        tx.commit();
        // Counted after the commit, so a commit that throws is not counted as an import.
        ++counts.imported;
        continue;
      } catch (const RowRefused& refused) {
        refusal = refused.status();
      } catch (const qdb::DbError& e) {
        // A value of the row the database refuses fails the row alone, naming its field by
        // the workbook's caption of it.
        const QString words = F_DataModule->refusedValueText(e, sheetCaptionOf(sheet, columns, e.column()));
        // No words means the error is not put down to a value of this row. It is passed on and
        // ends the walk; the rows committed before it stay imported.
        if (words.isEmpty()) throw;
        refusal = u"导入失败,"_s + words + u"!"_s;
      }
    }
    // The row's own writes are rolled back; its status is kept.
    qdb::Transaction tx(db());
    // The first transaction has its own block so that it is over by now; written inside it, this
    // status would be lost with the row. Such a row raises only the total: 10 walked, 2 cancelled
    // and 7 imported make 1 failed.
    setStatus(id, refusal, Failed);
    tx.commit();
  }
  return counts;
}

QString summaryText(const ImportCounts& c) {
  return u"导入完毕\r\n\r\n共%1条记录\r\n\r\n成功导入%2条\r\n\r\n失败%3条\r\n\r\n取消导入%4条"_s.arg(c.total)
      .arg(c.imported)
      .arg(c.failed())
      .arg(c.cancelled);
}

}  // namespace importing
