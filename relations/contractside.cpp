/*
 * Defines the two contract sides as data, so that shared code can take its table, folder and
 * captions from one object instead of branching. Both are built on first use and live until the
 * program ends.
 */
#include "relations/contractside.h"

#include "core/globals.h"
#include "relations/partylists.h"

using namespace Qt::StringLiterals;

namespace relations {

namespace {

// The column names differ by prefix: tele becomes kh_tele or ghs_tele.
queries::PartyList contractParties(bool customers) {
  const QString p = customers ? u"kh_"_s : u"ghs_"_s;
  queries::PartyList l = panelPartyList(
      customers,
      {u"RzPanel1"_s, customers ? u"cxGridKh"_s : u"cxGridGhs"_s, customers ? u"btnKhOK"_s : u"btnGhsOK"_s,
       customers ? u"btnKhExit"_s : u"btnGhsExit"_s},
      {p + u"tele"_s, p + u"address"_s});
  l.nameCaption = u"单位名称"_s;
  return l;
}

}  // namespace

const ContractSide& supplierContracts() {
  // handOver is the address of the global, so reading through it gives the party chosen at that
  // moment.
  static const ContractSide side{u"ghs"_s, u"0"_s, u"ghsht"_s, u"供货商合同"_s, contractParties(false), &curGhsSn};
  return side;
}

const ContractSide& customerContracts() {
  static const ContractSide side{u"kh"_s, u"1"_s, u"khht"_s, u"客户合同"_s, contractParties(true), &passCustomerSn};
  return side;
}

const ContractSide& contractSideOfType(const QString& type) {
  return type == u"kh"_s ? customerContracts() : supplierContracts();
}

const ContractSide& contractSideOfParam(const QString& openParam) {
  return openParam == u"1"_s ? customerContracts() : supplierContracts();
}

}  // namespace relations
