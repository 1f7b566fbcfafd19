#pragma once
// What every kind made with a supplier or a customer has in common, whichever side it is on.
#include "documents/documentkind.h"

namespace docs {

// A kind of the party in one warehouse (ck_sn) with a handler (u_sn), the party's key column
// as its panel names it, a 200-character note and the refusals of a document without lines,
// handler or warehouse. The side adds its staff flag, rights module and the refusal without a
// party.
DocumentKind partyDocumentKind(PartyKind party);

}  // namespace docs
