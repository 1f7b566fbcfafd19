/*
 * Describes the split and the bundle as two document kinds made by one function, and hands their
 * posting and its reversal to the engine. assemblyKind() takes the basic facts of the kind first
 * and then fills in captions, messages, rights, printing, columns and the wizard's parts,
 * switching on one flag. The kinds and the rules objects are created at first use and shared from
 * then on.
 */
#include "stock/cfkbrules.h"

#include "core/datamodule.h"
#include "core/posting/postsplitbundle.h"
#include "core/posting/uncheck.h"

using namespace Qt::StringLiterals;

namespace stock {

namespace {

// The twins told once: the split's words and columns, or the bundle's.
docs::DocumentKind assemblyKind(bool split) {
  const QString word = split ? u"拆分"_s : u"捆绑"_s;
  docs::DocumentKind k;
  // Must come before the prefix is read on the next line, and before the assignments below, which
  // would otherwise be open to being overwritten.
  k.takeFacts(split ? DocKind::Split : DocKind::Bundle);
  // The column names of header and lines, the report templates and the print kind are composed
  // from this prefix, so these names in the database and on disk must follow it.
  const QString p = k.tables.headerPrefix;
  k.tag = u"cfkb"_s;
  k.staffTag = u"cfkb"_s;
  k.caption = u"商品拆分捆绑"_s;
  k.tabCaptions = {u"商品"_s + word, u"待审核"_s + word + u"单"_s, word + u"查询"_s};
  k.tables.warehouse = u"ck_sn"_s;
  k.noteLimit = 100;
  k.staffFlag = u"u_kc"_s;
  // A new number drops the lines the operator left unsaved under it.
  k.numbering.resetPurgesLeftovers = true;
  k.rights.entry = 5;
  k.rights.audit = 11;
  k.rights.pendingDelete = 11;
  const QString pendingPanel = split ? u"“待审核拆\r\n\r\n分单”"_s : u"“待审核捆\r\n\r\n绑单”"_s;
  k.messages.noLines = u"没有"_s + word + u"的商品，不能保存！"_s;
  k.messages.noHandler = u"请选择经办人！"_s;
  k.messages.noWarehouse = u"请选择仓库！"_s;
  k.messages.saveAndAudit = u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“"_s + word +
                            u"查询”功能中取消审核！"_s;
  k.messages.savePending = u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的"_s + word +
                           u"单，可以在"_s + pendingPanel + u"面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核"_s + word + u"单"_s;
  k.messages.logDelete = u"删除商品"_s + word + u"单："_s;
  k.printing = {.templateFull = p + u"d.fr3"_s,
                .templateNoCost = p + u"d2.fr3"_s,
                .printKind = u"sp"_s + p,
                .listTitle = u"待审核商品"_s + word + u"单据表"_s,
                .listNeeds = {.costRight = true}};  // the list prints costs and values
  k.features.barcodePanel = false;
  // The header's warehouse runs opposite to the lines': a split takes its goods out of it and a
  // bundle puts its product in, while the picker captions the warehouse of the lines the other way
  // round.
  k.captions.warehouse = split ? u"出库仓库："_s : u"入库仓库："_s;
  k.captions.date = word + u"日期："_s;
  k.captions.numberLabel = split ? u"gldjh"_s : u"gldjhkb"_s;
  // Costs and values need the cost right in both places: the document lists guard the header's
  // cost and zje, the line grids guard unit price and total.
  k.columnRights = {{docs::kListGrids, {p + u"_cbj"_s, u"zje"_s}, {.costRight = true}},
                    {docs::kLineGrids, {p + u"_dj"_s, p + u"_zje"_s}, {.costRight = true}}};
  // Forms are named here by plain strings, which the compiler does not check against the classes;
  // a renamed form class must be changed here too.
  k.pickerForm = split ? u"TF_Cfkb_Add"_s : u"TF_Cfkb_Add2"_s;
  k.lineDialogForm = split ? u"TF_Cfkb_Sele"_s : u"TF_Cfkb_Sele2"_s;
  k.linePrefix = p;
  k.lineColumns.price = p + u"_dj"_s;
  k.lineColumns.quantity = p + u"_sl"_s;
  k.lineColumns.total = p + u"_zje"_s;
  k.lineColumns.warehouse = u"ck_sn"_s;
  docs::WizardNames n;
  if (split) {
    // The lists are positional and follow the member order of WizardNames: the first string names
    // the warehouse box, comCkCf here and comCkKb for the bundle. A name added, dropped or moved
    // must be treated alike in both lists, or the names after it shift onto other widgets.
    n = {u"comCkCf"_s,  u"dateCf"_s,      u"tspcf"_s,       u"btnGoodsSele"_s,  u"tslcf"_s,    u"g_name"_s,
         u"gg_name"_s,  u"dw_name"_s,     u"color_name"_s,  u"kc_sl"_s,         u"kc_cbj"_s,   u"cfzje"_s,
         u"cxGrid11"_s, u"btnAdd"_s,      u"btnModi"_s,     u"btnDel"_s,        u"btnPrin"_s,  u"comUserCf"_s,
         u"tnotecf"_s,  u"btnNext2"_s,    u"btnExit2"_s,    u"cxGrid12"_s,      u"btnPrev3"_s, u"btnOkCf3"_s,
         u"btnExit3"_s, u"RzPanel_Cf2"_s, u"RzPanel_Cf3"_s, u"RzPanel_Goods"_s, u"tGoods"_s,   u"cxGridGoodsView"_s,
         u"btnOk"_s,    u"btnExit"_s};
  } else {
    n = {u"comCkKb"_s,     u"dateKb"_s,      u"tspkb"_s,           u"btnSpeedKb1"_s,  u"tslkb"_s,
         u"g_namekb"_s,    u"gg_namekb"_s,   u"dw_namekb"_s,       u"color_namekb"_s, u"kc_slkb"_s,
         u"kc_cbjkb"_s,    u"kbzje"_s,       u"cxGrid21"_s,        u"btnAddkb"_s,     u"btnModikb"_s,
         u"btnDelekb"_s,   u"btnPrinKb"_s,   u"comUserKb"_s,       u"tnotekb"_s,      u"btnNextKb2"_s,
         u"btnExitKb2"_s,  u"cxGrid22"_s,    u"btnPrevKb3"_s,      u"btnOkKb3"_s,     u"btnExitKb3"_s,
         u"RzPanel_Kb2"_s, u"RzPanel_Kb3"_s, u"RzPanel_GoodsKb"_s, u"tGoodsKb"_s,     u"cxGridGoodsViewKb"_s,
         u"btnOkKb"_s,     u"btnExitKb"_s};
  }
  // goodsLeaves carries the direction of the document: the header's goods leaves stock in a split
  // and enters it in a bundle. The line query and its model are given as pointers to members of
  // the data module, so the kind can be built without touching the module itself.
  k.shape.wizard = {.word = word,
                    .hint = split ? u"商品拆分是把库存中已有的某种商品拆分成其他几种商品!"_s
                                  : u"商品捆绑是把库存中已有的几种商品捆绑成其他某种商品!"_s,
                    .goodsCaption = split ? u"被拆商品编号："_s : u"捆绑成的商品："_s,
                    .goodsNameCaption = split ? u"被拆商品名称："_s : u"捆绑成的商品："_s,
                    .goodsGroupCaption = split ? u"被拆分的商品信息"_s : u"捆绑成的商品信息"_s,
                    .quantityColumn = p + u"_sl"_s,
                    .costColumn = p + u"_cbj"_s,
                    .goodsLeaves = split,
                    .linesCaption = split ? u"拆分成的商品"_s : u"捆绑的商品"_s,
                    .lineNameCaption = split ? u"拆分成商品的名称"_s : u"被捆绑的商品名称"_s,
                    .noGoods = split ? u"被拆分商品不存在，请选择被拆分商品！"_s
                                     : u"捆绑成的商品不存在，请选择捆绑成的商品！"_s,
                    .names = n,
                    .lines = split ? &TF_DataModule::Q_Cfsp : &TF_DataModule::Q_Kbsp,
                    .linesModel = split ? &TF_DataModule::D_Cfsp : &TF_DataModule::D_Kbsp};
  k.shape.closedQueries = {split ? &TF_DataModule::Q_Cfsp : &TF_DataModule::Q_Kbsp};
  return k;
}

}  // namespace

// Built on the first call and kept for the life of the program, so forms may hold the reference,
// as CfkbPicker does in kind_.
const docs::DocumentKind& splitKind() {
  static const docs::DocumentKind kind = assemblyKind(true);
  return kind;
}

const docs::DocumentKind& bundleKind() {
  static const docs::DocumentKind kind = assemblyKind(false);
  return kind;
}

void SplitRules::post(const QString& docNo) { posting::postSplit(docNo, auditOccasion()); }

// The engine's verdict is returned unchanged, and the caller's consent callback is passed on for
// it to use.
posting::Verdict SplitRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return unCheckSplit(docNo, consent);
}

void BundleRules::post(const QString& docNo) { posting::postBundle(docNo, auditOccasion()); }

posting::Verdict BundleRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return unCheckBundle(docNo, consent);
}

// One instance serves all callers, so any state put into the rules would be shared between them.
SplitRules& splitRules() {
  static SplitRules rules;
  return rules;
}

BundleRules& bundleRules() {
  static BundleRules rules;
  return rules;
}

}  // namespace stock
