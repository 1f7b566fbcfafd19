#pragma once
// Contracts with suppliers and with customers are twins: one table (jxc_htgl) told apart by
// ht_type, the attachment kept in a folder of each side beside the program, the party read
// from the side's partner table. A ContractSide says what differs; the list, the set-up
// dialog, the viewer and the rules serve both.
#include <QString>

#include "queries/partypicker.h"

namespace relations {

struct ContractSide {
  QString type;                // ht_type: "ghs" / "kh"
  QString openParam;           // the set-up dialog's openParam: "0" / "1"
  QString folder;              // the attachment folder beside the program: "ghsht" / "khht"
  QString listChoice;          // the list's type item: "供货商合同" / "客户合同"
  queries::PartyList parties;  // the party table, its columns and the set-up dialog's panel
  // The party chosen on a purchase or sales form (curGhsSn / passCustomerSn).
  QString* handOver;
};

const ContractSide& supplierContracts();
const ContractSide& customerContracts();
// The side of an ht_type ("kh" customer, else supplier) or of the dialog's openParam.
const ContractSide& contractSideOfType(const QString& type);
const ContractSide& contractSideOfParam(const QString& openParam);

}  // namespace relations
