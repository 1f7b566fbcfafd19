// The pending tab of the sales form: the frame's pending tab (documents/pendingtab.h) with the
// sale's list, lines, the recompute of due and paid, its audit and the contract it releases.
#include <QPushButton>

#include "core/contracts.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/pendingtab.h"
#include "platform/ui/datagrid.h"
#include "sales/modidatexs.h"
#include "sales/spxs.h"
#include "sales/spxsgift.h"
#include "sales/spxsimportdd.h"

using namespace Qt::StringLiterals;

namespace {

// The captions of the grid's columns, which stand in this order before any other.
void setCaptions(qui::DataGrid& grid, const QList<std::pair<const char*, const char*>>& captions) {
  // The order of the list is also the order of the columns, so moving a pair moves its column on
  // screen.
  QStringList order;
  for (const auto& [column, caption] : captions) {
    grid.setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
    order << QString::fromLatin1(column);
  }
  grid.setLeadingColumns(order);
}

}  // namespace

// Sets up the pending tab in three steps: describe its statements and rules, bind them to the tab,
// then add commands and format the grids. setup and hooks are moved into bind(), so everything
// they need must be assigned before that call.
void TF_Spxs::bindPendingTab() {
  docs::PendingTabSetup setup;
  // wfje is what the customer still owes: 100 due, 60 paid and a discount of 5 leave 35. ifnull
  // keeps a missing discount from turning the whole result into null.
  setup.extraListColumns = u", a.ls_yfje - a.ls_sfje - ifnull(a.ls_yhje, 0) as wfje"_s;
  // A till's sale is the till's: it is never corrected nor audited here.
  setup.listCondition = u"ifnull(a.ls_dhbz, 0) = 0"_s;
  // sj is the price after discount, so a price of 20 at a rate of 0.9 shows 18. t_zp must stay in
  // this list although its column is hidden below, because the choice of line dialog reads it.
  setup.lineColumns = docs::goodsLineColumns(
      kind(),
      u"s.ls_lsj, s.ls_dj, s.ls_dzl, s.ls_dj * s.ls_dzl as sj, s.ls_sl, s.ls_je, s.ls_tax, s.ls_taxdj, s.ls_taxje, "
      "s.ls_zje, s.ls_cbj, s.ls_zcb, s.ls_bz, s.t_zp, s.ls_cksl"_s);
  // Due from the goods lines, paid from all lines ("00000000" included); with settlement
  // "余款记入应收帐" and csXsje on only the due follows.
  setup.amounts = {u"ls_yfje"_s, u"ls_sfje"_s, u"ls_jsfs"_s, u"ls_zje"_s, &csXsje, true};
  setup.checkDialog = u"TF_Spxs_Check"_s;
  setup.explanation =
      u"说明：“待审核”的销售单不会使库存减少，\n不影响帐务，且允许修改。“已审核”的单据会影响\n帐务，且不允许修改。"_s;
  // A gift line has no price to edit, so it opens the gift dialog; every other line opens the
  // ordinary one. The test is an exact match with the tag that giftStagedLine() writes.
  setup.lineDialogFor = [](const qdb::Query& lines, int row) {
    return lines.value(row, u"t_zp"_s).toString() == sales::kGiftTag ? u"TF_Spxs_Sele2"_s : u"TF_Spxs_Sele"_s;
  };
  docs::PendingHooks hooks;
  hooks.audit = [this](const QString& no, const QString&) { checkDj(no); };
  hooks.view = [this](const QString& no) { previewSaved(no); };
  hooks.editHeader = [](const QString& no) { return sales::editPendingSalesHeader(no); };
  // The contract number is read only while the sale has ls_status 0. A sale in another status, or
  // one without a contract, yields nothing here, and no contract is deleted.
  hooks.release = [](const QString& no) {
    const QString contract = queryValue(u"select ht_sn from jxc_lsxsd where gl_djh = :no and ls_status = 0"_s,
                                        {{u"no"_s, no}});
    if (!contract.isEmpty()) deleteContract(contract);
  };
  // Uses the same descriptor as the order import, so orders are released by the rules they were
  // taken under.
  hooks.linesGoing = docs::releasingTakenOrders(sales::salesOrderImport());
  cxTab2->bind(*this, std::move(setup), std::move(hooks));
  cxTab2->btn_Date->setText(u"修改"_s);  // the header edit
  cxTab2->addContractCommand(u"btnCkHt"_s, u"1"_s);
  connect(cxTab2->addLineCommand(u"btnAddZp"_s, u"添加赠品"_s), &QPushButton::clicked, this, [this] {
    // Follows the state of the ordinary add button, so a gift cannot be added where a normal line
    // could not. Without a selected sale there is nothing to add to.
    if (cxTab2->selectedNumber().isEmpty() || !cxTab2->btnAdd->isEnabled()) return;
    cxTab2->showForSelected(u"TF_Spxs_Add2"_s);
    // Amounts and paid figures are worked out again after the picker, as its lines may have
    // changed the sale.
    cxTab2->updateCheckShdjYfje();
  });

  qui::DataGrid* list = cxTab2->cxGrid21;
  // wfje is the computed column from the setup above; its name must match the alias there.
  setCaptions(*list, {{"gl_djh", "单据号"},
                      {"ls_xsrq", "开单日期"},
                      {"kh_name", "客户名称"},
                      {"ck_name", "仓库名称"},
                      {"ls_yfje", "应收金额"},
                      {"ls_sfje", "实收金额"},
                      {"ls_yhje", "优惠金额"},
                      {"wfje", "欠款金额"},
                      {"ls_kmmc", "付款方式"},
                      {"ls_yf", "运费"},
                      {"ls_bzf", "包装费"},
                      {"ls_yffs", "付费方式"},
                      {"ht_sn", "合同编号"},
                      {"u_name", "经办人"},
                      {"a_name", "操作员"},
                      {"gl_djh2", "原始单号"},
                      {"ls_note", "备注"}});
  // These columns come with the list's rows but are not meant for the user, so they are hidden
  // rather than left out of the data.
  for (const char* hidden : {"id",      "kh_sn",    "ck_sn",     "u_sn",       "ls_hkje",          "ls_th",   "ls_qk",
                             "ls_fpno", "ls_fpje",  "ls_status", "ls_checker", "ls_chkrq",         "ls_jsfs", "ls_dhbz",
                             "ls_fdmc", "ls_hy",    "ls_ckrq",   "ls_zftype",  "ls_transactionid", "ls_lr",   "ls_zt",
                             "hy_sn",   "pos_xfcs", "pos_sdjf",  "pos_zffs",   "pos_xj",           "pos_czk", "pos_yhk",
                             "pos_djq", "pos_rjid", "hy_fdzt",   "hy_fd"})
    list->setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* m : {"ls_yfje", "ls_sfje", "wfje", "ls_yhje", "ls_yf", "ls_bzf"}) {
    setMoneyColumnFormat(*list, QString::fromLatin1(m));
    setMoneySummaryFormat(*list, QString::fromLatin1(m));
  }
  qui::DataGrid* lines = cxTab2->cxGrid22;
  setCaptions(*lines, {{"g_sn", "商品编号"}, {"g_name", "商品名称"}, {"gg_name", "规格型号"},  {"color_name", "颜色"},
                       {"dw_name", "单位"},  {"ls_cbj", "成本价"},   {"ls_lsj", "零售价"},     {"ls_dj", "单价"},
                       {"ls_dzl", "打折率"}, {"sj", "折后价"},       {"ls_sl", "数量"},        {"ls_zcb", "总成本"},
                       {"ls_je", "金额"},    {"ls_tax", "税率"},     {"ls_taxdj", "含税单价"}, {"ls_taxje", "税额"},
                       {"ls_zje", "总金额"}, {"a_name", "操作员"},   {"ls_bz", "备注"},        {"gl_djh", "单据号"}});
  for (const char* hidden : {"id", "id2", "t_zp", "ls_cksl", "g_jm", "g_sccs", "g_kc", "g_bz"})
    lines->setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* m : {"ls_lsj", "ls_dj", "sj", "ls_je", "ls_taxdj", "ls_taxje", "ls_zje", "ls_cbj", "ls_zcb"})
    setMoneyColumnFormat(*lines, QString::fromLatin1(m));
  // Only amounts get a total. Unit prices such as ls_dj and ls_cbj are formatted as money but not
  // summed, since adding prices of different goods gives no useful figure.
  for (const char* m : {"ls_je", "ls_taxje", "ls_zje", "ls_zcb"}) setMoneySummaryFormat(*lines, QString::fromLatin1(m));
  setQtyColumnFormat(*lines, u"ls_sl"_s);
  setQtySummaryFormat(*lines, u"ls_sl"_s);
}

// Passes the call to the tab, which knows the selected sale, so callers of the form need not reach
// into it.
void TF_Spxs::updateCheckShdjYfje() { cxTab2->updateCheckShdjYfje(); }

void TF_Spxs::setShspList() { cxTab2->showSelectedLines(); }
