// The pending tab of the receipt form: the frame's pending tab (documents/pendingtab.h) with
// the receipt's list, lines, the recompute of due and paid and the contract it releases.
#include <QPushButton>

#include "core/contracts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/pendingtab.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgjh.h"
#include "purchasing/modidate.h"
#include "purchasing/orderimport.h"
#include "purchasing/purchaseform.h"

using namespace Qt::StringLiterals;

// Binds the frame's pending tab to the receipt. The setup gives the tab an extra list column and
// the check dialog; through the hooks the tab calls back to edit a header, to preview, and to
// release the contract and the orders a receipt holds. After bind, both grids get captions, hidden
// columns and number formats by column name, so a column renamed in a query must be renamed here
// too.
void TF_Cgjh::bindPendingTab() {
  cxTab2->addContractCommand(u"btn_Ht"_s, u"0"_s);
  cxTab2->btn_Date->setText(u"修改"_s);  // the header edit
  docs::PendingTabSetup setup;
  // wfje is what is still owed: due 100, paid 60 and no discount give 40. Without ifnull, a null
  // j_yhje would make the whole result null.
  setup.extraListColumns = u", a.j_yfje - a.j_sfje - ifnull(a.j_yhje, 0) as wfje"_s;
  setup.discountedPrice = u"dj"_s;
  setup.checkDialog = u"TF_Cgjh_Check"_s;
  docs::PendingHooks hooks;
  hooks.editHeader = [](const QString& no) { return editPendingPurchaseHeader(u"cgjh"_s, no); };
  hooks.view = [this](const QString& no) { previewSaved(no); };
  hooks.release = [](const QString& no) {
    const docs::DocumentTables& t = purchasing::receiptKind().tables;
    // Status 0 limits the lookup to a pending receipt, so the contract of an audited one is not
    // deleted here. Table and column names cannot be bound as parameters and are put in by arg,
    // while the number is bound.
    const QString contract = queryValue(
        u"select ht_sn from [%1] where [%2] = :no and [%3] = 0"_s.arg(t.header, t.number, t.status), {{u"no"_s, no}});
    if (!contract.isEmpty()) deleteContract(contract);
  };
  // Takes the same descriptor as the order import dialog, so that taking and releasing work on the
  // same kind of order.
  hooks.linesGoing = docs::releasingTakenOrders(purchasing::purchaseOrderImport());
  // Both objects are moved from here and must not be read afterwards.
  cxTab2->bind(*this, std::move(setup), std::move(hooks));

  qui::DataGrid* list = cxTab2->cxGrid21;
  const QList<std::pair<const char*, const char*>> captions{
      {"j_sn", "单据号"},     {"j_jhrq", "开单日期"}, {"ghs_name", "供货商"}, {"ck_name", "仓库名称"},
      {"j_yfje", "应付金额"}, {"j_sfje", "实付金额"}, {"wfje", "欠款金额"},   {"j_yhje", "优惠金额"},
      {"j_kmmc", "付款方式"}, {"j_yf", "运费"},       {"j_bzf", "包装费"},    {"j_yffs", "付费方式"},
      {"ht_sn", "合同编号"},  {"a_name", "操作员"},   {"u_name", "经办人"},   {"j_sn2", "原始单号"},
      {"j_note", "备注"}};
  // The captions are UTF-8 text and would be garbled if read as Latin-1 like the plain ASCII
  // column names.
  for (const auto& [column, caption] : captions)
    list->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
  for (const char* hidden : {"id", "ghs_sn", "ck_sn", "u_sn", "j_hkje", "j_th", "j_qk", "j_fpno", "j_fpje", "j_dhdid",
                             "j_status", "j_checker", "j_chkrq", "j_jsfs", "j_dhbz"})
    list->setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* money : {"j_yfje", "j_sfje", "wfje", "j_yhje", "j_yf", "j_bzf"}) {
    setMoneyColumnFormat(*list, QString::fromLatin1(money));
    setMoneySummaryFormat(*list, QString::fromLatin1(money));
  }
  qui::DataGrid* lines = cxTab2->cxGrid22;
  const QList<std::pair<const char*, const char*>> lineCaptions{
      {"j_sn", "单据号"},       {"g_sn", "商品编号"}, {"g_name", "商品名称"}, {"gg_name", "规格型号"},
      {"color_name", "颜色"},   {"dw_name", "单位"},  {"jh_dj", "单价"},      {"jh_dzl", "折扣"},
      {"dj", "折后价"},         {"jh_sl", "数量"},    {"jh_je", "金额"},      {"jh_tax", "税率"},
      {"jh_taxdj", "含税单价"}, {"jh_taxje", "税金"}, {"jh_zje", "总金额"},   {"a_name", "操作员"},
      {"jh_bz", "备注"}};
  for (const auto& [column, caption] : lineCaptions)
    lines->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
  for (const char* hidden :
       {"id", "jh_rksl", "jh_qxsl", "gl_djh2", "id2", "id3", "t_ph", "t_scrq", "g_xlh", "g_sccs", "g_kc", "g_bz"})
    lines->setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* money : {"jh_dj", "dj", "jh_je", "jh_taxdj", "jh_taxje", "jh_zje"})
    setMoneyColumnFormat(*lines, QString::fromLatin1(money));
  // The unit prices jh_dj, dj and jh_taxdj get the money format but no sum, since adding up prices
  // of different goods means nothing.
  for (const char* money : {"jh_je", "jh_taxje", "jh_zje"}) setMoneySummaryFormat(*lines, QString::fromLatin1(money));
  setQtyColumnFormat(*lines, u"jh_sl"_s);
  setQtySummaryFormat(*lines, u"jh_sl"_s);
}

void TF_Cgjh::updateCheckShdjYfje() { cxTab2->updateCheckShdjYfje(); }
