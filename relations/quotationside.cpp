/*
 * Describes customer and supplier quotations as two constant records: table, select list, grid
 * columns, dialogs and print layout. Each record is built on the first call of its accessor and
 * shared by reference from then on. quotationSideOfMode goes the other way, from a mode text to
 * its record, and query() turns the stored member pointer into the data module's query.
 */
#include "relations/quotationside.h"

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/partners.h"
#include "relations/partylists.h"

using namespace Qt::StringLiterals;

namespace relations {

namespace {

queries::PartyList quotationParties(bool customers, const QString& panel, const QString& grid, const QString& ok,
                                    const QString& exit, const QString& all) {
  queries::PartyList l = panelPartyList(customers, {panel, grid, ok, exit});
  l.allCaption = customers ? u"查询全部客户"_s : u"查询全部供货商"_s;
  l.allName = all;
  // The side's own everyParty repeats this wording, so a change has to be made in both places to
  // keep them alike.
  l.everyParty = {customers ? u"全部客户"_s : u"全部供货商"_s};
  return l;
}

// Only the preset purchase price g_jj passes Cost; the other amounts keep the default Plain.
queries::ViewColumn money(const QString& name, const QString& caption,
                          queries::Figure figure = queries::Figure::Plain) {
  return queries::numberColumn(name, caption, queries::ColumnFormat::Money, false, figure);
}

}  // namespace

// The member pointer is applied to F_DataModule at each call, so the data module must exist and
// list must be set by then, though not when the side is built.
qdb::Query& QuotationSide::query() const { return F_DataModule->*list; }

const QuotationSide& customerQuotations() {
  static const queries::PartyList parties = quotationParties(true, u"RzPanel1"_s, u"cxGridKh"_s, u"btnKhOK"_s,
                                                             u"btnKhExit"_s, u"chkKhAll"_s);
  static const QuotationSide side = [] {
    QuotationSide s;
    s.table = u"jxc_khbj"_s;
    s.prefix = u"kb"_s;
    s.caption = u"我方报价"_s;
    s.partyWord = u"客户"_s;
    s.everyParty = u"全部客户"_s;
    s.parties = &parties;
    s.handOver = &passCustomerSn;
    s.openPartyList = &openCustomerList;
    s.list = &TF_DataModule::Q_Khbj2;
    s.listModel = &TF_DataModule::D_Khbj2;
    // The query using this list must supply the aliases a (quotation), b (partner), g (goods) and
    // u (staff). The first twelve fields follow the order of view.columns; the last four are those
    // named in view.hidden. A field added here needs a place in one of the two.
    s.select =
        u"b.kh_name, a.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, a.kb_bjrq, a.kb_bj, g.g_jj, "
        "g.g_sj, u.u_name, a.kb_note, a.id, a.kh_sn, a.u_sn, a.a_name"_s;
    s.view.columns = {
        queries::textColumn(u"kh_name"_s, u"客户名称"_s),       queries::textColumn(u"g_sn"_s, u"商品编号"_s, true),
        queries::textColumn(u"g_name"_s, u"商品名称"_s),        queries::textColumn(u"dw_name"_s, u"单位"_s),
        queries::textColumn(u"gg_name"_s, u"规格型号"_s),       queries::textColumn(u"color_name"_s, u"颜色"_s),
        queries::textColumn(u"kb_bjrq"_s, u"报价日期"_s, true), money(u"kb_bj"_s, u"我方报价"_s),
        money(u"g_jj"_s, u"预设进价"_s, queries::Figure::Cost), money(u"g_sj"_s, u"预设售价"_s),
        queries::textColumn(u"u_name"_s, u"报价人"_s),          queries::textColumn(u"kb_note"_s, u"备注"_s)};
    s.view.hidden = {u"id"_s, u"kh_sn"_s, u"u_sn"_s, u"a_name"_s};
    s.deleteQuestion = u"您确定要删除该客户报价信息吗！"_s;
    s.entryForm = u"TF_Bjgl_Add"_s;
    s.modifyMode = u"bjgl"_s;
    s.printLayout = u"khbj.fr3"_s;
    return s;
  }();
  return side;
}

const QuotationSide& supplierQuotations() {
  static const queries::PartyList parties = quotationParties(false, u"RzPanel2"_s, u"cxGridGhs"_s, u"btnGhsOK"_s,
                                                             u"btnGhsExit"_s, u"chkGhsAll"_s);
  static const QuotationSide side = [] {
    QuotationSide s;
    s.table = u"jxc_ghsbj"_s;
    s.prefix = u"gb"_s;
    s.caption = u"供货商报价"_s;
    s.partyWord = u"供货商"_s;
    s.everyParty = u"全部供货商"_s;
    s.parties = &parties;
    s.handOver = &curGhsSn;
    s.openPartyList = &openSupplierList;
    s.list = &TF_DataModule::Q_Ghsbj2;
    s.listModel = &TF_DataModule::D_Ghsbj2;
    // Eleven shown fields come first, in the order of view.columns, then the five hidden ones. The
    // order differs from the customer side: date and prices precede the unit, specification and
    // colour.
    s.select =
        u"b.ghs_name, a.g_sn, g.g_name, a.gb_bjrq, a.gb_bj, g.g_jj, g.g_sj, g.dw_name, g.gg_name, "
        "g.color_name, a.gb_note, a.id, a.ghs_sn, a.u_sn, a.a_name, u.u_name"_s;
    s.view.columns = {queries::textColumn(u"ghs_name"_s, u"供货商名称"_s),
                      queries::textColumn(u"g_sn"_s, u"商品编号"_s, true),
                      queries::textColumn(u"g_name"_s, u"商品名称"_s),
                      queries::textColumn(u"gb_bjrq"_s, u"报价日期"_s, true),
                      money(u"gb_bj"_s, u"供货商报价"_s),
                      money(u"g_jj"_s, u"预设进价"_s, queries::Figure::Cost),
                      money(u"g_sj"_s, u"预设售价"_s),
                      queries::textColumn(u"dw_name"_s, u"单位"_s),
                      queries::textColumn(u"gg_name"_s, u"规格型号"_s),
                      queries::textColumn(u"color_name"_s, u"颜色"_s),
                      queries::textColumn(u"gb_note"_s, u"备注"_s)};
    // Unlike on the customer side, u_name is selected but hidden; this side writes one fixed staff
    // number with its quotations.
    s.view.hidden = {u"id"_s, u"ghs_sn"_s, u"u_sn"_s, u"a_name"_s, u"u_name"_s};
    s.deleteQuestion = u"您确定要删除该供货商报价信息吗！"_s;
    s.entryForm = u"TF_Bjgl_Add2"_s;
    s.modifyMode = u"bjgl2"_s;
    s.printLayout = u"ghsbj.fr3"_s;
    s.fixedStaff = u"100001"_s;
    return s;
  }();
  return side;
}

// Whole texts are compared, so "bjgl2" is not taken for "bjgl": it fails the first test and
// matches the supplier side. Any other mode, an empty one included, gives nullptr, so callers must
// test the result before using it.
const QuotationSide* quotationSideOfMode(const QString& mode) {
  if (mode == customerQuotations().modifyMode) return &customerQuotations();
  if (mode == supplierQuotations().modifyMode) return &supplierQuotations();
  return nullptr;
}

}  // namespace relations
