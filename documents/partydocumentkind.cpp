/*
 * Fills in the fields that suppliers and customers share; the party column comes from the party's
 * panel, so a customer kind gets kh_sn and a supplier kind ghs_sn.
 */
#include "documents/partydocumentkind.h"

#include "documents/partypanel.h"

using namespace Qt::StringLiterals;

namespace docs {

DocumentKind partyDocumentKind(PartyKind party) {
  DocumentKind k;
  k.tables.handler = u"u_sn"_s;
  k.tables.party = (party == PartyKind::Customer ? customerPanel() : supplierPanel()).keyColumn;
  k.tables.warehouse = u"ck_sn"_s;
  k.noteLimit = 200;
  k.party = party;
  k.warehouse = WarehouseMode::One;
  k.messages.noLines = u"单据中没有业务发生，不能保存！"_s;
  k.messages.noHandler = u"请选择经办人！"_s;
  k.messages.noWarehouse = u"请选择仓库！"_s;
  return k;
}

}  // namespace docs
