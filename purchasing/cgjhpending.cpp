// The pending tab of the receipt form: the frame's pending tab (documents/pendingtab.h) with
// the receipt's list, lines and the recompute of due and paid.
#include <QPushButton>

#include "admin/commands.h"
#include "core/contracts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/displayformat.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "purchasing/cgjh.h"
#include "purchasing/modidate.h"

using namespace Qt::StringLiterals;

namespace {

void openPendingReceipts(const docs::PendingSearch& search) {
  QVariantMap p{{u"p"_s, qdb::containsPattern(search.documentKey)}, {u"s"_s, qdb::containsPattern(search.partyKey)}};
  QString scope;
  if (csCgyh == u"1" && curRoleSn != u"100001") {
    scope = u" and instr(',' || c.ck_asn, ',' || :op || ',') > 0"_s;
    p.insert(u"op"_s, curOperatorSn);
  }
  const QString order = search.descending ? u" order by a.j_jhrq desc, a.j_sn desc, a.id desc"_s
                                          : u" order by a.j_jhrq, a.j_sn, a.id"_s;
  openQuery(F_DataModule->Q_Shdj,
            u"select a.*, a.j_yfje - a.j_sfje - ifnull(a.j_yhje, 0) as wfje, b.ghs_name, c.ck_name, d.u_name "
            "from jxc_jhd a left join jxc_ghsxx b on b.ghs_sn = a.ghs_sn left join jxc_ckxx c on c.ck_sn = a.ck_sn "
            "left join jxc_user d on d.u_sn = a.u_sn where a.j_status = 0"_s +
                scope +
                u" and (ifnull(b.ghs_name, '') like :s escape '\\' or ifnull(b.ghs_jm, '') like :s escape '\\' "
                "or ifnull(b.ghs_sn, '') like :s escape '\\') "
                "and (a.j_sn like :p escape '\\' or ifnull(c.ck_name, '') like :p escape '\\' "
                "or ifnull(c.ck_sn, '') like :p escape '\\' or ifnull(a.j_note, '') like :p escape '\\')"_s +
                order,
            p);
}

void openPendingLines(const QString& docNo) {
  openQuery(F_DataModule->Q_Shsp,
            u"select s.*, s.jh_dj * s.jh_dzl as dj, g.g_name, g.dw_name, g.gg_name, g.color_name, g.g_sccs, g.g_kc, g.g_bz "
            "from jxc_jhsp s left join jxc_goods g on g.g_sn = s.g_sn where s.j_sn = :no order by s.id"_s,
            {{u"no"_s, docNo}});
}

// Due from the goods lines, paid from all lines ("00000000" included); with settlement
// "余款记入应付帐" and csCgje on only the due follows.
void recomputePendingReceipt(const QString& docNo) {
  const QVariantMap no{{u"no"_s, docNo}};
  const double goods =
      queryValue(u"select ifnull(sum(jh_zje), 0) from jxc_jhsp where j_sn = :no and g_sn <> '00000000'"_s, no).toDouble();
  const double all = queryValue(u"select ifnull(sum(jh_zje), 0) from jxc_jhsp where j_sn = :no"_s, no).toDouble();
  const bool dueOnly = queryValue(u"select j_jsfs from jxc_jhd where j_sn = :no and j_status = 0"_s, no) == u"1" && strToBool(csCgje);
  if (dueOnly)
    execSql(u"update jxc_jhd set j_yfje = :due where j_sn = :no and j_status = 0"_s, {{u"due"_s, goods}, {u"no"_s, docNo}});
  else
    execSql(u"update jxc_jhd set j_yfje = :due, j_sfje = :paid where j_sn = :no and j_status = 0"_s,
            {{u"due"_s, goods}, {u"paid"_s, all}, {u"no"_s, docNo}});
}

}  // namespace

void TF_Cgjh::bindPendingTab() {
  // "查看合同" shows the contract of the selected receipt in the contract viewer, where one is
  // registered; it is there only while contracts are on
  // (csHt, looked at on every search of the tab).
  QPushButton* contract = cxTab2->addCommand(u"btn_Ht"_s, u"查看合同"_s);
  contract->setVisible(strToBool(csHt));
  connect(contract, &QPushButton::clicked, this, [this] {
    qdb::Query& q = F_DataModule->Q_Shdj;
    const int row = cxTab2->cxGrid21->currentIndex().isValid() ? cxTab2->cxGrid21->currentIndex().row() : 0;
    if (!q.isOpen() || row >= q.recordCount()) return;
    const QString ht = q.value(row, u"ht_sn"_s).toString();
    if (ht.isEmpty()) return;
    QDialog* viewer = commandForm(u"TF_Htgl_Chakan"_s);
    if (!viewer) return;
    openParam = ht;
    qui::runModal(*viewer);
    openParam = u"0"_s;
  });
  docs::PendingHooks hooks;
  hooks.openList = [contract](const docs::PendingSearch& search) {
    contract->setVisible(strToBool(csHt));
    openPendingReceipts(search);
  };
  hooks.openLines = openPendingLines;
  hooks.recompute = recomputePendingReceipt;
  hooks.editHeader = [](const QString& no) { return editPendingPurchaseHeader(u"cgjh"_s, no); };
  hooks.view = [this](const QString& no) { previewSaved(no); };
  hooks.afterDelete = [](const QString& no) {
    const QString contract = queryValue(u"select ht_sn from jxc_jhd where j_sn = :no and j_status = 0"_s, {{u"no"_s, no}});
    if (!contract.isEmpty()) deleteContract(contract);
  };
  hooks.checkDialog = u"TF_Cgjh_Check"_s;
  cxTab2->bind(service(), kind(), std::move(hooks));


  qui::DataGrid* list = cxTab2->cxGrid21;
  const QList<std::pair<const char*, const char*>> captions{
      {"j_sn", "单据号"},   {"j_jhrq", "开单日期"}, {"ghs_name", "供货商"}, {"ck_name", "仓库名称"}, {"j_yfje", "应付金额"},
      {"j_sfje", "实付金额"}, {"wfje", "欠款金额"},  {"j_yhje", "优惠金额"}, {"j_kmmc", "付款方式"},  {"j_yf", "运费"},
      {"j_bzf", "包装费"},  {"j_yffs", "付费方式"}, {"ht_sn", "合同编号"}, {"a_name", "操作员"},    {"u_name", "经办人"},
      {"j_sn2", "原始单号"}, {"j_note", "备注"}};
  for (const auto& [column, caption] : captions) list->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
  for (const char* hidden : {"id", "ghs_sn", "ck_sn", "u_sn", "j_hkje", "j_th", "j_qk", "j_fpno", "j_fpje", "j_dhdid",
                             "j_status", "j_checker", "j_chkrq", "j_jsfs", "j_dhbz"})
    list->setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* money : {"j_yfje", "j_sfje", "wfje", "j_yhje", "j_yf", "j_bzf"}) {
    setMoneyColumnFormat(*list, QString::fromLatin1(money));
    setMoneySummaryFormat(*list, QString::fromLatin1(money));
  }
  qui::DataGrid* lines = cxTab2->cxGrid22;
  const QList<std::pair<const char*, const char*>> lineCaptions{
      {"j_sn", "单据号"},   {"g_sn", "商品编号"}, {"g_name", "商品名称"},    {"gg_name", "规格型号"}, {"color_name", "颜色"},
      {"dw_name", "单位"},  {"jh_dj", "单价"},    {"jh_dzl", "折扣"},        {"dj", "折后价"},        {"jh_sl", "数量"},
      {"jh_je", "金额"},    {"jh_tax", "税率"},   {"jh_taxdj", "含税单价"},  {"jh_taxje", "税金"},    {"jh_zje", "总金额"},
      {"a_name", "操作员"}, {"jh_bz", "备注"}};
  for (const auto& [column, caption] : lineCaptions) lines->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
  for (const char* hidden : {"id", "jh_rksl", "jh_qxsl", "gl_djh2", "id2", "id3", "t_ph", "t_scrq", "g_xlh",
                             "g_sccs", "g_kc", "g_bz"})
    lines->setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* money : {"jh_dj", "dj", "jh_je", "jh_taxdj", "jh_taxje", "jh_zje"}) setMoneyColumnFormat(*lines, QString::fromLatin1(money));
  for (const char* money : {"jh_je", "jh_taxje", "jh_zje"}) setMoneySummaryFormat(*lines, QString::fromLatin1(money));
  setQtyColumnFormat(*lines, u"jh_sl"_s);
  setQtySummaryFormat(*lines, u"jh_sl"_s);
}

void TF_Cgjh::updateCheckShdjYfje() { cxTab2->updateCheckShdjYfje(); }
