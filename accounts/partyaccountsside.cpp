/*
 * Builds the two constant descriptors from which the shared accounts code learns which tables,
 * columns, texts, rights and data-module queries belong to suppliers and which to customers. Each
 * descriptor is created on the first call of its function and handed out by const reference
 * afterwards, so all callers work on the same object. The helpers in the unnamed namespace are
 * reached through function pointers stored in the descriptors: the text search for customers and
 * the column rights for each side's document lines. Settings, rights and the chosen party are
 * stored as addresses, so a reader gets their value at the time of reading.
 */
#include "accounts/partyaccountsside.h"

#include "accounts/accountsparts.h"
#include "core/columns.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/partners.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"
#include "platform/ui/datagrid.h"

using namespace Qt::StringLiterals;

namespace accounts {

namespace {

// The usable customers whose name, short code or number contains the text.
void openCustomerListMatching(const QString& text) {
  // Text that is empty after trimming and safeName() opens the plain customer list, because a
  // pattern made from an empty key would only be a costlier way to match everything.
  const QString key = safeName(text.trimmed());
  if (key.isEmpty()) return openCustomerList();
  // The map starts with the parameters of the list statement and then gains p. Inserting into a
  // QVariantMap replaces an entry of the same name, so the inner statement must not use p for
  // itself.
  QVariantMap params = partnerListParams();
  params.insert(u"p"_s, qdb::containsPattern(key));
  // The list statement becomes the derived table k, so its own restrictions still hold and the
  // filter can use its output columns. A row stays if any one of the three columns matches the
  // pattern. In SQL the escape reads '\', a single backslash, and containsPattern() has to escape
  // with that same character. The sort stands outside because the order within a derived table is
  // not guaranteed.
  openQuery(F_DataModule->Q_Khxx,
            u"select * from ("_s + customerListStatement() +
                u") k where kh_name like :p escape '\\' or kh_jm like :p escape '\\' or kh_sn like :p escape '\\' "
                "order by id"_s,
            params);
}

// The three column groups do not overlap, so the order of these calls does not matter. With
// canSeeCost false, gl_dj, gl_zje and gl_dzl are hidden whatever csJhzk says, while the tax group,
// which includes gl_je, follows canShowPrice() alone.
void supplierLineRights(qui::DataGrid* lines) {
  showColumns(lines, {"gl_dj", "gl_zje"}, canSeeCost);
  showColumns(lines, {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"}, canShowPrice(csHs, u"cj"_s));
  showColumns(lines, {"gl_dzl"}, strToBool(csJhzk) && canSeeCost);
}

// Cost and price columns by their rights, the retail price by csLsj, and the tax columns
// last by the tax setting.
void customerLineRights(qui::DataGrid* lines) {
  showColumns(lines, {"gl_cbj", "gl_zcb"}, canSeeCost);
  // The total is named zje here, not gl_zje as for suppliers, because the customer lineColumns
  // gives it that alias. The two names must change together.
  showColumns(lines, {"gl_dj", "gl_je", "gl_tax", "gl_taxdj", "gl_taxje", "zje"}, canSeePrice);
  showColumns(lines, {"gl_lsj"}, strToBool(csLsj));
  // This step only hides, so it must come after the price step and must not become a plain
  // showColumns() with the result as its flag. With canSeePrice false and canShowPrice() true,
  // such a call would bring the four columns back. With canSeePrice true and canShowPrice() false,
  // gl_dj and zje stay visible and the four disappear.
  if (!canShowPrice(csHs, u"xs"_s)) showColumns(lines, {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"}, false);
}

}  // namespace

// The supplier descriptor leaves noPartyTexts empty, so namesNoParty() is true for an empty box
// only. Receipts and returns differ in their number column, j_sn against gl_djh, so code that
// reads both must take the column from the AccountDocuments it is working on.
const PartyAccountsSide& supplierAccountsSide() {
  // Designated initialisers have to follow the order of the fields in PartyAccountsSide. A field
  // left out still compiles and becomes empty, false or a null pointer, so a new function or query
  // field must be filled in both descriptors.
  static const PartyAccountsSide side{
      .caption = u"往来账务(供货商)"_s,
      .documentsTab = u"供货商所有单据"_s,
      .partyWord = u"供货商"_s,
      .partyTable = u"jxc_ghsxx"_s,
      .partyPrefix = u"ghs"_s,
      .ledgerKind = u"ghs"_s,
      .chosenParty = &curGhsSn,
      .noPartyTexts = {},
      .allPartiesCaption = {},
      .boxName = u"tGhs"_s,
      .panelName = u"RzPanelGhs"_s,
      .panelGridName = u"cxGridGhs"_s,
      .panelOkName = u"btnGhsOK"_s,
      .panelExitName = u"btnGhsExit"_s,
      .openPartyList = &openSupplierList,
      .openPartyListMatching = &openSupplierListMatching,
      .partyList = &TF_DataModule::Q_Ghsxx,
      .partyListModel = &TF_DataModule::D_Ghsxx,
      .documents = {u"jxc_jhd"_s, u"j_sn"_s, u"j_jhrq"_s, u"j"_s, u"CJ"_s, u"进货支付"_s},
      .returns = {u"jxc_thd"_s, u"gl_djh"_s, u"th_thrq"_s, u"th"_s, u"CT"_s, u"退货还款"_s},
      .lineColumns =
          u"g_sn, g_name, dw_name, gl_dj, gl_dzl, gl_sl, gl_je, gl_tax, gl_taxdj, gl_taxje, gl_zje, "
          "gg_name, color_name"_s,
      .captions = {},
      .lineTable = u"jxc_jhsp"_s,
      .lineNumber = u"j_sn"_s,
      .lineQuantity = u"jh_sl"_s,
      .payTypeColumn = u"zflx"_s,
      .payTypeCaption = u"支付类型"_s,
      .dueCaption = u"应付金额"_s,
      .paidCaption = u"实付金额"_s,
      .laterCaption = u"付款金额"_s,
      .allFilter = u"所有单据(&V)"_s,
      .buttonFilters = {u"进货单"_s, u"退货单"_s, u"欠款单据查询(&Y)"_s, u"优惠单据查询(&Z)"_s},
      .menuFilters = {u"进货单"_s, u"退货单"_s, u"欠款单据查询(&Y)"_s, u"优惠单据查询(&Z)"_s},
      .payCaption = u"采购付款"_s,
      .payMenu = u"单据付款(&Y)"_s,
      .payRefusal = u"付款只能在单据表进行！"_s,
      .paymentDialog = u"TF_Yfkgl_Fk"_s,
      .paymentsOn = &csBarunique,
      .priceKind = u"cj"_s,
      .amountRight = &canSeeCost,
      .applyLineRights = &supplierLineRights,
      .printNeedsBothRights = false,
      .statementLayout = u"ghsdzd.fr3"_s,
      .statementTitle = u"供货商对账单"_s,
      .expenseLayout = u"ghsxftjb.fr3"_s,
      .view = {{u"CJ"_s, u"CT"_s}, false},
      .documentList = &TF_DataModule::Q_GhsDJ,
      .documentListModel = &TF_DataModule::D_GhsDJ,
      .documentLines = &TF_DataModule::Q_GhsDjFk,
      .documentLinesModel = &TF_DataModule::D_GhsDjFk,
      .expenses = &TF_DataModule::Q_KhQk,
      .expensesModel = &TF_DataModule::D_KhQk,
  };
  return side;
}

// The customer descriptor also lists two texts that stand for no single party, so namesNoParty()
// is true for "全部客户" as well as for an empty box. Its lineColumns qualifies each column with l, so
// a query using it must give the ledger table that alias. A line flagged 'xt' with gl_sl -3 and
// gl_zje -60 is shown as 3 and 60, and the remaining columns come through as stored. Expenses use
// Q_KhQk, the same query as on the supplier side, so both sides share its state.
const PartyAccountsSide& customerAccountsSide() {
  static const PartyAccountsSide side{
      .caption = u"往来账务(客户)"_s,
      .documentsTab = u"客户所有单据"_s,
      .partyWord = u"客户"_s,
      .partyTable = u"jxc_khxx"_s,
      .partyPrefix = u"kh"_s,
      .ledgerKind = u"kh"_s,
      .chosenParty = &passCustomerSn,
      .noPartyTexts = {u"全部客户"_s, u"当前客户"_s},
      .allPartiesCaption = u"查询全部客户"_s,
      .boxName = u"tKhName1"_s,
      .panelName = u"RzPanelKh"_s,
      .panelGridName = u"cxGridKh1View"_s,
      .panelOkName = u"btnKhOK"_s,
      .panelExitName = u"btnKhExit"_s,
      .openPartyList = &openCustomerList,
      .openPartyListMatching = &openCustomerListMatching,
      .partyList = &TF_DataModule::Q_Khxx,
      .partyListModel = &TF_DataModule::D_Khxx,
      .documents = {u"jxc_lsxsd"_s, u"gl_djh"_s, u"ls_xsrq"_s, u"ls"_s, u"XS"_s, u"商品销售付款"_s},
      .returns = {u"jxc_xsthd"_s, u"gl_djh"_s, u"th_xsrq"_s, u"th"_s, u"XT"_s, u"销售退货支出"_s},
      // The ledger holds return rows negative; the lines show them positive.
      .lineColumns =
          u"l.g_sn g_sn, l.g_name g_name, l.dw_name dw_name, l.gl_cbj gl_cbj, l.gl_lsj gl_lsj, l.gl_dj gl_dj, "
          "case when l.gl_flag = 'xt' then -l.gl_sl else l.gl_sl end sl, l.gl_zcb gl_zcb, l.gl_je gl_je, "
          "l.gl_tax gl_tax, l.gl_taxdj gl_taxdj, l.gl_taxje gl_taxje, "
          "case when l.gl_flag = 'xt' then -l.gl_zje else l.gl_zje end zje, l.gg_name gg_name, "
          "l.color_name color_name"_s,
      .captions = {{u"zje"_s, u"总金额"_s},
                   {u"gg_name"_s, u"商品规格"_s},
                   {u"kh_name"_s, u"客户名称"_s},
                   {u"ls_yf"_s, u"运费"_s},
                   {u"ls_bzf"_s, u"包装费"_s},
                   {u"ls_yffs"_s, u"付费方式"_s}},
      .lineTable = u"jxc_lsxssp"_s,
      .lineNumber = u"gl_djh"_s,
      .lineQuantity = u"ls_sl"_s,
      .payTypeColumn = u"fktype"_s,
      .payTypeCaption = u"付款类型"_s,
      .dueCaption = u"应收金额"_s,
      .paidCaption = u"实收金额"_s,
      .laterCaption = u"回款金额"_s,
      .allFilter = u"所有单据(&U)"_s,
      .buttonFilters = {u"销售单(&V)"_s, u"退货单(&W)"_s, u"欠款单据查询(&Y)"_s, u"优惠单据查询(&Z)"_s},
      .menuFilters = {u"销售单(&V)"_s, u"退货单(&W)"_s, u"欠款单(&Y)"_s, u"优惠单(&Z)"_s},
      .payCaption = u"销售收款"_s,
      .payMenu = u"单据收款(&Y)"_s,
      .payRefusal = u"收款只能在单据表进行！"_s,
      .paymentDialog = u"TF_Yskgl_Sk"_s,
      .paymentsOn = &csZerocost,
      .priceKind = u"xs"_s,
      .amountRight = &canSeePrice,
      .applyLineRights = &customerLineRights,
      .printNeedsBothRights = true,
      .statementLayout = u"khdzd.fr3"_s,
      .statementTitle = u"客户对账单"_s,
      .expenseLayout = u"khxftjb.fr3"_s,
      .view = {{u"XS"_s, u"XT"_s, u"XH"_s}, false},
      .documentList = &TF_DataModule::Q_KhDj,
      .documentListModel = &TF_DataModule::D_KhDj,
      .documentLines = &TF_DataModule::Q_KhDjList,
      .documentLinesModel = &TF_DataModule::D_KhDjList,
      .expenses = &TF_DataModule::Q_KhQk,
      .expensesModel = &TF_DataModule::D_KhQk,
  };
  // The static lives until the program ends, so a form may keep this reference instead of copying
  // the descriptor.
  return side;
}

}  // namespace accounts
