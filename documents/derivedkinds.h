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

// The goods picker of the kind: its line table, number column, line dialog and line columns,
// the caption "增加商品(" + the kind's caption + ")" and the line dialog's modes tag + "_add" /
// tag + "_modi", and the party's history on the kind's own documents (none without a party).
inline PickerKind pickerKindOf(const DocumentKind& kind) {
  PickerKind picker;
  picker.caption = QStringLiteral("增加商品(") + kind.caption + QStringLiteral(")");
  picker.lineTable = kind.tables.lines;
  picker.numberColumn = kind.tables.number;
  picker.lineDialog = kind.lineDialogForm;
  picker.addMode = kind.tag + QStringLiteral("_add");
  picker.modifyMode = kind.tag + QStringLiteral("_modi");
  picker.columns = kind.lineColumns;
  if (!kind.tables.party.isEmpty()) picker.history = partyHistoryOf(kind);
  return picker;
}

}  // namespace docs
