#include "documents/partyfilter.h"

#include "core/datamodule.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

PartyListKind chooserKind(queries::PartyList list, qdb::Query TF_DataModule::*query,
                          qdb::QueryModel TF_DataModule::*model, const QString& keyCaption, const PartyPanel& panel) {
  PartyListKind k;
  static_cast<queries::PartyList&>(k) = std::move(list);
  k.list = query;
  k.listModel = model;
  k.keyCaption = keyCaption;
  k.panel = &panel;
  return k;
}

}  // namespace

const PartyListKind* partyListKind(PartyKind party) {
  static const PartyListKind supplier = chooserKind(
      {u"jxc_ghsxx"_s,
       u"ghs_sn"_s,
       u"ghs_name"_s,
       u"ghs_jm"_s,
       u"ghs_lxr"_s,
       u"ghs_tele"_s,
       u"ghs_address"_s,
       u"ghs_forbid"_s,
       u"RzPanel_Ghs2"_s,
       u"供货商名称"_s,
       {u"ghs_name"_s, u"ghs_jm"_s, u"ghs_sn"_s, u"ghs_tele"_s, u"ghs_address"_s},
       u"cxGrid4"_s,
       u"btnOK2"_s,
       u"btnExit2"_s,
       u"查询全部供货商"_s,
       u"chkGhsAll"_s,
       {u"全部供货商"_s, u"当前供货商"_s}},
      &TF_DataModule::Q_Ghsxx, &TF_DataModule::D_Ghsxx, u"编号"_s, supplierPanel());
  static const PartyListKind customer = chooserKind(
      {u"jxc_khxx"_s,
       u"kh_sn"_s,
       u"kh_name"_s,
       u"kh_jm"_s,
       u"kh_lxr"_s,
       u"kh_tele"_s,
       u"kh_address"_s,
       u"kh_forbid"_s,
       u"RzPanel_Kh2"_s,
       u"客户名称"_s,
       {u"kh_name"_s, u"kh_jm"_s, u"kh_sn"_s, u"kh_tele"_s, u"kh_address"_s},
       u"cxGrid4"_s,
       u"btnOK2"_s,
       u"btnExit2"_s,
       u"查询全部客户"_s,
       u"chkKhAll"_s,
       {u"全部客户"_s, u"当前客户"_s}},
      &TF_DataModule::Q_Khxx, &TF_DataModule::D_Khxx, u"客户编号"_s, customerPanel());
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
