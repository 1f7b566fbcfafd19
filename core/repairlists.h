#pragma once
// The ready-made texts the repair order entry offers (jxc_wxcs), one list per cs_flag: "1"
// products repaired, "2" accessories handed in, "3" fault descriptions, "4" repair results,
// "5" repairers. Each write is one transaction.
#include <QString>

// A new entry of the list (1 to 5) with an empty name, keyed by nextSn; its id.
qint64 addRepairListEntry(int list);
// The entry's name, trimmed and at most the column's 200 characters.
void renameRepairListEntry(qint64 id, const QString& name);
void deleteRepairListEntry(qint64 id);
