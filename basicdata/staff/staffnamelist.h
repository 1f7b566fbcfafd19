#pragma once
// Lists of names or numbers held in one text column, every entry followed by "," (a
// customer's salesmen kh_uname / kh_usn, a warehouse's operators ck_aname / ck_asn), and the
// check tree of one group whose ticked items make such a list (the lists' entries:
// core/listedentries).
#include <QString>
#include <QStringList>

#include "core/listedentries.h"

namespace qui {
class CheckTree;
}

// Rebuilds the tree: one group with the names as its items, unticked, expanded.
void fillNameTree(qui::CheckTree* tree, const QString& groupCaption, const QStringList& names);
// Ticks the items named by the list, walking the items in order with a cursor on the list:
// an item equal to the entry at the cursor is ticked and the cursor moves on.
void tickNamesInOrder(qui::CheckTree* tree, const QString& list);
// The ticked items' names, in tree order.
QStringList tickedNames(const qui::CheckTree* tree);
