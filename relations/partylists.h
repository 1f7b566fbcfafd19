#pragma once
// The party panels of the relations forms: the partner table's columns (queries/partypicker)
// under the form's widget names, matching the name, short code and number, and whatever more
// the form matches.
#include <QStringList>

#include "queries/partypicker.h"

namespace relations {

struct PanelNames {
  QString panel, grid, ok, exit;
};

queries::PartyList panelPartyList(bool customers, const PanelNames& names, const QStringList& alsoMatched = {});

}  // namespace relations
