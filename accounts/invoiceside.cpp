/*
 * Provides the two descriptors that turn the shared invoice form into the purchase or the sales
 * register, and the party list for the management page's picker. Each object is a function static,
 * built on first use and then handed out by reference, so forms may keep that reference for as
 * long as they live.
 */
#include "accounts/invoiceside.h"

#include "core/globals.h"

using namespace Qt::StringLiterals;

namespace {

// The names of the management page's picker: "RzPanel_Ghs2", "RzPanel_Kh2", ….
queries::PartyList renamed(queries::PartyList list) {
  // Works on a copy of the list. "RzPanel_Ghs1" loses its 1 and becomes "RzPanel_Ghs2", with the
  // grid "RzPanel_Ghs2Grid"; a name without the 1 just gains a 2.
  if (list.panelName.endsWith(u'1')) list.panelName.chop(1);
  list.panelName += u"2"_s;
  list.gridName = list.panelName + u"Grid"_s;
  for (QString* name : {&list.okName, &list.exitName}) *name += u"2"_s;
  return list;
}

}  // namespace

// Both pages' pickers live in one form whose controls are found by name, so the second needs names
// of its own. Every kind but "kh" gets the supplier list.
const queries::PartyList& InvoiceSide::pendingPicker() const {
  static const queries::PartyList suppliers = renamed(queries::supplierPartyList());
  static const queries::PartyList customers = renamed(queries::customerPartyList());
  return partner.kind == u"kh"_s ? customers : suppliers;
}

const InvoiceSide& purchaseInvoices() {
  // The values are matched to the fields by position, so a field added to InvoiceSide must be
  // added at the same place in both descriptors.
  static const InvoiceSide s{supplierAmountsOwed().partner,
                             u"进货发票管理"_s,
                             u"进货发票统计"_s,
                             u"CP"_s,
                             &curGhsSn,
                             14,
                             u"单据审核(&W)"_s,
                             u"排除单据(&Z)"_s,
                             {u"CJ"_s, u"CT"_s},
                             false,
                             false,
                             u"CJ"_s,
                             u"采购单"_s,
                             u"fpcgmxb.fr3"_s,
                             u"fpcghzb.fr3"_s,
                             u"待审核进货发票明细表"_s,
                             true,
                             u"进货"_s,
                             u"采购发票设置"_s,
                             u"单据编号："_s,
                             u"采购日期："_s};
  return s;
}

const InvoiceSide& salesInvoices() {
  static const InvoiceSide s{customerAmountsOwed().partner,
                             u"销售发票管理"_s,
                             u"销售发票统计"_s,
                             u"XP"_s,
                             &passCustomerSn,
                             15,
                             u"审核单据(&W)"_s,
                             u"单据排除(&Z)"_s,
                             {u"XS"_s, u"XT"_s},
                             true,
                             true,
                             u"XS"_s,
                             u"销售单"_s,
                             u"fpxsmxb.fr3"_s,
                             u"fpxshzb.fr3"_s,
                             u"待审核销售发票明细表"_s,
                             false,
                             u"销售"_s,
                             u"销售发票设置"_s,
                             u"销售编号："_s,
                             u"销售日期："_s};
  return s;
}
