#pragma once
// The descriptors of the frame's families taken from a kind's one declaration
// (documents/documentkind.h): each fills what the kind declares, and the member adds only
// what is its own.
#include "documents/documentkind.h"
#include "documents/staging.h"

namespace docs {

// The goods the party had on audited documents of the kind.
inline PartyHistory partyHistoryOf(const DocumentKind& kind) {
  const DocumentTables& t = kind.tables;
  return {t.lines, t.header, t.number, t.status, t.party, t.warehouse};
}

// The rights of the picker's staged rows from the kind's entry-line rights: each staged column
// follows the rows of the line column it is copied into, the price after discount (g_sj)
// those of the price and of the discount.
inline ColumnRights stagedRightsOf(const DocumentKind& kind) {
  const StagedLineColumns& line = kind.lineColumns;
  const QList<std::pair<QString, QStringList>> staged{{QStringLiteral("ts_dj"), {line.price}},
                                                      {QStringLiteral("ts_zje"), {line.total}},
                                                      {QStringLiteral("ts_tax"), {line.taxRate}},
                                                      {QStringLiteral("ts_taxdj"), {line.taxPrice}},
                                                      {QStringLiteral("ts_dzl"), {line.discount}},
                                                      {QStringLiteral("ts_sl"), {line.quantity}},
                                                      {QStringLiteral("g_sj"), {line.price, line.discount}}};
  ColumnRights rights;
  for (const ColumnRight& right : kind.columnRights) {
    if (!right.grids.testFlag(KindGrid::EntryLines)) continue;
    QStringList columns;
    for (const auto& [column, from] : staged)
      for (const QString& lineColumn : from)
        if (!lineColumn.isEmpty() && right.columns.contains(lineColumn) && !columns.contains(column)) columns << column;
    if (!columns.isEmpty()) rights << ColumnRight{KindGrid::PickerStaged, columns, right.needs};
  }
  return rights;
}

// The goods picker of the kind: its line table, number column, line dialog and line columns,
// the caption "增加商品(" + the kind's caption + ")" and the line dialog's modes tag + "_add" /
// tag + "_modi", the rights of its staged rows, and the party's history on the kind's own
// documents (none without a party).
inline PickerKind pickerKindOf(const DocumentKind& kind) {
  PickerKind picker;
  picker.caption = QStringLiteral("增加商品(") + kind.caption + QStringLiteral(")");
  picker.lineTable = kind.tables.lines;
  picker.numberColumn = kind.tables.number;
  picker.lineDialog = kind.lineDialogForm;
  picker.addMode = kind.tag + QStringLiteral("_add");
  picker.modifyMode = kind.tag + QStringLiteral("_modi");
  picker.columns = kind.lineColumns;
  picker.stagedRights = stagedRightsOf(kind);
  if (!kind.tables.party.isEmpty()) picker.history = partyHistoryOf(kind);
  return picker;
}

}  // namespace docs
