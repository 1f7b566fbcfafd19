/*
 * Builds two constant descriptions, one for suppliers and one for customers, holding the captions,
 * table names, form names and data module members that differ between them. Each is filled by a
 * lambda on the first call of its accessor and returned by reference afterwards, so pointers to it
 * stay valid while the program runs. linesOf then picks, from a document number, the line table to
 * read.
 */
#include "relations/partyfileside.h"

#include "core/columns.h"
#include "core/datamodule.h"
#include "core/globals.h"
#include "core/partners.h"
#include "core/sysparams.h"
#include "relations/partylists.h"

using namespace Qt::StringLiterals;

namespace relations {

namespace {

// Both sides use the same four widget names; the flag only selects the partner columns.
queries::PartyList fileParties(bool customers) {
  return panelPartyList(customers, {u"RzPanel1"_s, u"cxGridParty"_s, u"btnPartyOK"_s, u"btnPartyExit"_s});
}

// The aliases match those of the supplier's lists, and the table must be joined as l. Here dj and
// taxdj both read gl_dj, and je and zje both read gl_zje.
const QString kGoodslistLines =
    u"l.gl_dj dj, l.gl_sl sl, l.gl_zje je, l.gl_tax tax, l.gl_dj taxdj, l.gl_taxje taxje, l.gl_zje zje"_s;

}  // namespace

// The first match wins, so an entry with an empty prefix has to stand last. With the supplier's
// entries, "CT001" skips CJ and gives jxc_thsp; a number with neither prefix gives nullptr, which
// the caller must test.
const FileLines* PartyFileSide::linesOf(const QString& docNo) const {
  for (const FileLines& l : lines)
    if (l.prefix.isEmpty() || docNo.startsWith(l.prefix)) return &l;
  return nullptr;
}

const PartyFileSide& supplierFile() {
  // Static, so that the lambda below can take its address without a capture and the pointer never
  // dangles.
  static const queries::PartyList parties = fileParties(false);
  static const PartyFileSide side = [] {
    PartyFileSide s;
    s.caption = u"供货商管理"_s;
    s.partyWord = u"供货商"_s;
    s.partyPrefix = u"ghs"_s;
    s.partyTable = u"jxc_ghsxx"_s;
    s.ledgerKind = u"ghs"_s;
    s.parties = &parties;
    s.handOver = &curGhsSn;
    s.openPartyList = &openSupplierList;
    s.masterForm = u"TF_Ghsgl"_s;
    s.accountsForm = u"TF_WlzwGhs"_s;
    s.managerCaption = u"供货商管理"_s;
    s.accountsCaption = u"供货商账务"_s;
    s.infoCaptions = {u"供货商名称："_s, u"联系人："_s, u"联系电话："_s, u"供货商地址："_s};
    s.amountCaptions = {u"我方应付："_s, u"我方实付："_s, u"我方欠款："_s};
    s.documentsTab = u"供货商供货情况"_s;
    s.documentsGroup = u"采购/退货/付款记录"_s;
    s.documents = {u"jxc_jhd"_s, u"j_sn"_s, u"j"_s, u"进货单"_s};
    s.returns = {u"jxc_thd"_s, u"gl_djh"_s, u"th"_s, u"退货单"_s};
    s.typeColumn = u"zflx"_s;
    s.lines = {{u"CJ"_s, u"jxc_jhsp"_s, u"j_sn"_s,
                u"l.jh_dj dj, l.jh_sl sl, l.jh_je je, l.jh_tax tax, l.jh_taxdj taxdj, l.jh_taxje taxje, "
                "l.jh_zje zje"_s},
               {u"CT"_s, u"jxc_thsp"_s, u"gl_djh"_s,
                u"l.th_dj dj, l.th_sl sl, l.th_je je, l.th_tax tax, l.th_taxdj taxdj, l.th_taxje taxje, "
                "l.th_zje zje"_s}};
    s.priceFigure = queries::Figure::Cost;
    s.pricedColumns = {u"dj"_s, u"zje"_s};
    // A function rather than a stored bool, so csHs is read at each call and not frozen when the
    // side is built.
    s.taxShown = [] { return canShowPrice(csHs, u"cj"_s); };
    s.printedPrefixes = {u"CJ"_s, u"CT"_s};
    s.contactTable = u"jxc_ghslx"_s;
    s.contactCaption = u"供货商联系记录"_s;
    s.contactAddForm = u"TF_Ghslx_Add"_s;
    s.contactModifyForm = u"TF_Ghslx_Modi"_s;
    // Member pointers name a member, not an object, so these assignments need no data module yet.
    s.documentsQuery = &TF_DataModule::Q_Ghszh1;
    s.documentsModel = &TF_DataModule::D_Ghszh1;
    s.linesQuery = &TF_DataModule::Q_Ghszh2;
    s.linesModel = &TF_DataModule::D_Ghszh2;
    s.contactsQuery = &TF_DataModule::Q_Ghslx;
    s.contactsModel = &TF_DataModule::D_Ghslx;
    return s;
  }();
  return side;
}

const PartyFileSide& customerFile() {
  static const queries::PartyList parties = fileParties(true);
  static const PartyFileSide side = [] {
    PartyFileSide s;
    s.caption = u"客户管理"_s;
    s.partyWord = u"客户"_s;
    s.partyPrefix = u"kh"_s;
    s.partyTable = u"jxc_khxx"_s;
    s.ledgerKind = u"kh"_s;
    s.parties = &parties;
    s.handOver = &passCustomerSn;
    s.openPartyList = &openCustomerList;
    s.masterForm = u"TF_Khgl"_s;
    s.accountsForm = u"TF_WlzwKh"_s;
    s.managerCaption = u"客户管理"_s;
    s.accountsCaption = u"客户账务"_s;
    s.infoCaptions = {u"客户名称："_s, u"联系人："_s, u"联系电话："_s, u"客户地址："_s};
    s.amountCaptions = {u"应收金额："_s, u"实收金额："_s, u"欠款金额："_s};
    s.documentsTab = u"客户销售情况"_s;
    s.documentsGroup = u"销售/退货/付款记录"_s;
    s.documents = {u"jxc_lsxsd"_s, u"gl_djh"_s, u"ls"_s, u"销售单"_s};
    s.returns = {u"jxc_xsthd"_s, u"gl_djh"_s, u"th"_s, u"退货单"_s};
    s.typeColumn = u"fktype"_s;
    // The empty prefix matches any number, so sales and returns both read this table and linesOf
    // never gives nullptr here.
    s.lines = {{QString(), u"jxc_goodslist"_s, u"gl_djh"_s, kGoodslistLines}};
    s.priceFigure = queries::Figure::SalePrice;
    // Of the seven line columns only the quantity sl is left out. Because je and taxdj repeat
    // gl_zje and gl_dj, they must be listed too, or the withheld price would show through them.
    s.pricedColumns = {u"dj"_s, u"zje"_s, u"je"_s, u"taxdj"_s, u"taxje"_s, u"tax"_s};
    s.taxShown = [] { return strToBool(csHs); };
    s.printedPrefixes = {u"XS"_s, u"XT"_s};
    s.contactTable = u"jxc_khlx"_s;
    s.contactCaption = u"客户联系记录"_s;
    s.contactAddForm = u"TF_Khlx_Add"_s;
    s.contactModifyForm = u"TF_Khlx_Modi"_s;
    s.documentsQuery = &TF_DataModule::Q_Khzh1;
    s.documentsModel = &TF_DataModule::D_Khzh1;
    s.linesQuery = &TF_DataModule::Q_Khzh2;
    s.linesModel = &TF_DataModule::D_Khzh2;
    s.contactsQuery = &TF_DataModule::Q_Khlx;
    s.contactsModel = &TF_DataModule::D_Khlx;
    return s;
  }();
  return side;
}

}  // namespace relations
