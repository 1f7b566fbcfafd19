/*
 * Combines the query frame's party columns with the chooser's widget names, captions and data
 * module lists, once for suppliers and once for customers.
 */
#include "documents/partyfilter.h"

#include "core/datamodule.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// The pending search's chooser: name, short code, number, phone and address matched, with the
// tick for every party.
PartyListKind chooserKind(bool customers, qdb::Query TF_DataModule::*query, qdb::QueryModel TF_DataModule::*model,
                          const QString& keyCaption, const PartyPanel& panel) {
  PartyListKind k;
  // Only the base part is assigned here. It must come first, because the matched columns below are
  // copied from the base's fields and would otherwise be empty.
  static_cast<queries::PartyList&>(k) = queries::partyColumns(customers);
  k.panelName = customers ? u"RzPanel_Kh2"_s : u"RzPanel_Ghs2"_s;
  k.matched = {k.name, k.shortCode, k.key, k.phone, k.address};
  k.gridName = u"cxGrid4"_s;
  k.okName = u"btnOK2"_s;
  k.exitName = u"btnExit2"_s;
  const QString every = customers ? u"客户"_s : u"供货商"_s;
  k.allCaption = u"查询全部"_s + every;
  k.allName = customers ? u"chkKhAll"_s : u"chkGhsAll"_s;
  k.everyParty = {u"全部"_s + every, u"当前"_s + every};
  k.list = query;
  k.listModel = model;
  k.keyCaption = keyCaption;
  k.panel = &panel;
  return k;
}

}  // namespace

const PartyListKind* partyListKind(PartyKind party) {
  // Built on the first call and kept until the program ends, so callers may hold the pointer and
  // compare it with nullptr for a kind without a party.
  static const PartyListKind supplier = chooserKind(false, &TF_DataModule::Q_Ghsxx, &TF_DataModule::D_Ghsxx, u"编号"_s,
                                                    supplierPanel());
  static const PartyListKind customer = chooserKind(true, &TF_DataModule::Q_Khxx, &TF_DataModule::D_Khxx, u"客户编号"_s,
                                                    customerPanel());
  switch (party) {
    case PartyKind::Supplier:
      return &supplier;
    case PartyKind::Customer:
      return &customer;
    case PartyKind::None:
      break;
  }
  return nullptr;
}

}  // namespace docs
