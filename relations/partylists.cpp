/*
 * Takes the partner columns from the queries module, adds a form's widget names and appends
 * alsoMatched to three standard search columns.
 */
#include "relations/partylists.h"

namespace relations {

queries::PartyList panelPartyList(bool customers, const PanelNames& names, const QStringList& alsoMatched) {
  queries::PartyList l = queries::partyColumns(customers);
  l.panelName = names.panel;
  l.gridName = names.grid;
  l.okName = names.ok;
  l.exitName = names.exit;
  l.matched = QStringList{l.name, l.shortCode, l.key} + alsoMatched;
  return l;
}

}  // namespace relations
