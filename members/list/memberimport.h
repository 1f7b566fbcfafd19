#pragma once
// How one workbook row becomes a member card (jxc_hyxx) in the member import: its number in
// the row list, the note of a default it takes, its checks and its insert. Called inside the
// row's transaction by the import walk (basicdata/imports/importsheet).
#include <QString>

#include "basicdata/imports/importsheet.h"

namespace members {

struct MemberImportOptions {
  QString levelSn, schemeSn;  // every imported member's level and scheme
  bool autoNumber = true;     // card numbers drawn (nextMemberSn), else the cells' own
  bool uniqueNames = false;   // a name already on file refuses the row
};

// The card number a row shows in the list before the import: with automatic numbering the
// first number plus the row's place in the sheet, else its cell.
QString proposedMemberNumber(const importing::MappedRow& row, bool autoNumber, const QString& firstNumber,
                             int sheetRow);

// The note of the last default the row takes: the sex ("性别为空，将使用默认性别!"), else the
// joining date, else the birthday; empty when it takes none.
QString memberImportNote(const importing::MappedRow& row);

// Inserts the member of the row, available, moving by points, without expiry, its points the
// total points too; throws importing::RowRefused for an empty or repeated card number (without
// automatic numbering) and, when asked, for a name already on file. Rows imported earlier in
// the run count.
void importMemberRow(const importing::MappedRow& row, const MemberImportOptions& options);

}  // namespace members
