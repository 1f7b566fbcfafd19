#pragma once
// The party chooser of a pending search and of the filter dialog's picker (RzPanel_Ghs2 for
// suppliers, RzPanel_Kh2 for customers): the query frame's picker panel
// (queries/partypicker.h) over the usable parties, matching name, short code, number, phone
// and address as the box is typed in, with "查询全部…" for every party.
#include "documents/documentkind.h"
#include "documents/partypanel.h"
#include "queries/partypicker.h"

class TF_DataModule;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

namespace docs {

// Where a party chooser reads its parties and how it names them, and what the party dialogs
// read: the data module's list they take their current row from (Q_Ghsxx, Q_Khxx), the key
// caption of a party picker, the entry tab's panel of the same parties (its modify dialog
// and find caption).
struct PartyListKind : queries::PartyList {
  qdb::Query TF_DataModule::*list = nullptr;
  qdb::QueryModel TF_DataModule::*listModel = nullptr;
  QString keyCaption;  // "编号"
  const PartyPanel* panel = nullptr;
};

// The supplier or customer chooser's kind (party None: nullptr).
const PartyListKind* partyListKind(PartyKind party);

}  // namespace docs
