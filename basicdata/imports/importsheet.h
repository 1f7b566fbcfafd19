#pragma once
// The rules of a workbook import into basic data: the sheet read through the workbook reader,
// the mapping of its captions to the dictionary fields (jxc_import) in jxc_importchk, the row
// list with its ticks and statuses in jxc_importdata, and the walk that imports each ticked row
// in one transaction. The wizards of goods, customers and suppliers differ only in what they
// pass in: the dictionary table, how a row is shown and how a row is written.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "platform/os/progress.h"

namespace importing {

// A row refused with its status text ("导入失败,…"); the import goes on with the next row.
class RowRefused : public std::runtime_error {
 public:
  explicit RowRefused(const QString& status) : std::runtime_error(status.toStdString()), status_(status) {}
  const QString& status() const { return status_; }

 private:
  QString status_;
};

// The first sheet of a workbook: its first row of captions, then its data rows.
struct Sheet {
  QStringList captions;
  QList<QStringList> rows;
};
// Reads the workbook's first sheet; throws qexcel::ExcelError when it is no workbook.
Sheet readFirstSheet(const QString& path);

// The sheet column (0-based) of each target field mapped in jxc_importchk; a later row (by id)
// naming the same field counts. With tickedOnly, rows whose i_sele is not set are passed over.
using FieldColumns = QHash<QString, int>;
FieldColumns mappedColumns(bool tickedOnly);

// One sheet row seen through the mapping.
class MappedRow {
 public:
  MappedRow(const QStringList& cells, const FieldColumns& columns) : cells_(cells), columns_(columns) {}
  bool mapped(const QString& field) const { return columns_.contains(field); }
  // The cell of the field, trimmed; empty when not mapped.
  QString text(const QString& field) const;
  // The cell of the field as a number: 0 when not mapped or empty; refused with
  // "导入失败,<caption>不是数字!" when it reads as no number or as none finite ("inf", "nan"),
  // which the file would store as null and a server as itself.
  double number(const QString& field, const QString& caption) const;

 private:
  const QStringList& cells_;
  const FieldColumns& columns_;
};

// Empties jxc_importchk and adds one row per caption, mapped to the dictionary field of the
// table whose caption equals it and ticked when one is found. Returns the column count.
int fillMapping(const QStringList& captions, const QString& table);
// Sets a mapping row's tick and target (an empty field when none).
void setMapping(qint64 id, bool selected, const QString& field);

// Empties jxc_importdata and adds one entry per sheet row whose name cell is not empty, shown
// as entryText gives it, ticked or not, marked "not yet imported". Returns the entry count.
int fillRowList(const Sheet& sheet, const FieldColumns& columns, const QString& nameField, bool ticked,
                const std::function<QString(const MappedRow&, int sheetRow)>& entryText);
// Ticks or unticks every entry, or one entry by id.
void tickAllRows(bool ticked);
void setRowTicked(qint64 id, bool ticked);
int rowListCount();

struct ImportCounts {
  int total = 0;
  int imported = 0;
  int cancelled = 0;
  int failed() const { return total - imported - cancelled; }
};
// Walks the sheet rows that have a name with their entries in order: an unticked entry is
// cancelled, a ticked one is written by writeRow inside one transaction and gets "导入成功",
// or the note writeRow returns for a row it imported with a default it filled in (the mark
// "not yet imported" kept beside it), or the refusal's text when writeRow refuses it or the
// database refuses one of its values ("导入失败,“条码”的内容太长，最多只能有64个字!", the
// field named by the sheet's caption; nothing of that row is kept). `progress` hears the
// entries walked out of the list's.
ImportCounts importRows(const Sheet& sheet, const FieldColumns& columns, const QString& nameField,
                        const std::function<QString(const MappedRow&)>& writeRow, const qos::Progress& progress = {});
// "导入完毕" and the four counts, each on its own line after a blank one.
QString summaryText(const ImportCounts& counts);

// Entry icons (id_image).
enum RowMark { NotImported = 1, Imported = 2, Failed = 3 };

}  // namespace importing
