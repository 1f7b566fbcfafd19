#pragma once
// What every purchasing document kind has in common: a supplier, one warehouse, the
// purchasing staff and rights module, a 200-character note and the shared refusals. Each
// kind starts from it and sets what is its own.
#include "documents/documentkind.h"

namespace purchasing {

docs::DocumentKind supplierDocumentKind();

}  // namespace purchasing
