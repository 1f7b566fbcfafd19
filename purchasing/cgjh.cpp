/*
 * Enters a purchase receipt on the document frame. The line grid is read from jxc_jhsp by document
 * number and operator, wherever the lines came from. Both import dialogs are opened by class name
 * and work on this form's entry, so the form reads the lines again when they close. The number of
 * an imported order waits in importOrderDjh until saveRequest passes it on, and afterSave clears
 * it.
 */
#include "purchasing/cgjh.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QPushButton>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/linearithmetic.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "purchasing/purchaseform.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgjh, F_Cgjh)

namespace {

// Built on first use and kept until the program ends, so the rules object outlives the form that
// is given it.
purchasing::ReceiptRules& receiptRules() {
  static purchasing::ReceiptRules rules;
  return rules;
}

}  // namespace

TF_Cgjh::TF_Cgjh(QWidget* parent) : docs::DocumentForm(receiptRules(), parent) {
  setObjectName(u"F_Cgjh"_s);
  btnAddOld->setText(u"老商品添加(F2)"_s);
  btnImportDD = new QPushButton(u"导入订单"_s, cxTab1);
  btnImportDD->setObjectName(u"btnImportDD"_s);
  addEntryButton(btnImportDD);
  btnHt->setToolTip(u"模板中标题为红色的列,要求必须输入！"_s);

  for (const char* hidden : {"id", "j_sn", "a_name", "id2", "jh_rksl", "jh_qxsl", "g_jm", "g_sccs", "g_kc", "g_bz"})
    cxGrid->setColumnHidden(QString::fromLatin1(hidden), true);

  bindPendingTab();
  // The button's context menu imports lines from a workbook and exports the line grid.
  btnHt->setContextMenuPolicy(Qt::ActionsContextMenu);
  QAction* fromExcel = new QAction(u"从Excel导入采购进货单(&E)"_s, btnHt);
  fromExcel->setObjectName(u"mnuImportExcel"_s);
  connect(fromExcel, &QAction::triggered, this, [this] {
    if (QDialog* dialog = commandForm(u"TF_Cgjh_Import"_s)) qui::runModal(*dialog);
    // This also runs when no dialog could be opened and then only reloads. The due amount is
    // computed again because a workbook may have added lines.
    openGridViewData(entry().number());
    if (hasLines()) showLineButtons(true);
    showDueAmount();
  });
  QAction* toExcel = new QAction(u"导出采购进货单到Excel(&X)"_s, btnHt);
  toExcel->setObjectName(u"mnuExportExcel"_s);
  connect(toExcel, &QAction::triggered, this, [this] { qui::exportGridWithDialog(*cxGrid); });
  btnHt->addActions({fromExcel, toExcel});
  connect(btnImportDD, &QPushButton::clicked, this, [this] {
    QDialog* dialog = commandForm(u"TF_Cgjh_ImportDD"_s);
    if (!dialog) return;
    // Emptied only once the dialog exists, so a failed opening keeps the number of an earlier
    // import.
    importOrderDjh.clear();
    qui::runModal(*dialog);
    // The import has put the order's due and paid into the header: the lines are shown, the
    // amounts are not computed again.
    openGridViewData(entry().number());
  });
}

qdb::Query& TF_Cgjh::lineQuery() { return F_DataModule->Q_Jhsp; }

qdb::QueryModel& TF_Cgjh::lineModel() { return F_DataModule->D_Jhsp; }

void TF_Cgjh::openLines(const QString& number) {
  // dj is the price after discount: jh_dj 20 with jh_dzl 0.9 gives 18. The left join keeps a line
  // whose goods number is not in jxc_goods, with empty goods fields. Lines of the same number
  // under another operator are left out.
  openQuery(F_DataModule->Q_Jhsp,
            u"select s.id, s.j_sn, s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, s.jh_dj, s.jh_dzl, "
            "s.jh_dj * s.jh_dzl as dj, s.jh_sl, s.jh_je, s.jh_tax, s.jh_taxdj, s.jh_taxje, s.jh_zje, s.jh_bz, "
            "s.jh_rksl, s.jh_qxsl, s.id2, s.a_name, g.g_jm, g.g_sccs, g.g_kc, g.g_bz "
            "from jxc_jhsp s left join jxc_goods g on g.g_sn = s.g_sn "
            "where s.j_sn = :no and s.a_name = :op order by s.id"_s,
            {{u"no"_s, number}, {u"op"_s, curOperatorName}});
}

void TF_Cgjh::prepareShowing() {
  btnImportDD->setVisible(strToBool(csCs007));
  // The grids' columns and the amount boxes follow the kind's rights (the frame applies them).
  purchasing::formatLineGrid(*cxGrid, u"jh"_s, u"dj"_s);
}

void TF_Cgjh::updateBottomJe() { showDueAmount(); }

bool TF_Cgjh::checkDj(const QString& docNo) { return service().audit(docNo); }

docs::SaveRequest TF_Cgjh::saveRequest() {
  const int mode = comJsfs->currentIndex();
  const double due = tyfje->value();
  double paid = tsfje->value();
  paid = roundTotal(paid);
  // The settlement, source number, invoice, freight, direct stock and contract are the frame's
  // header extras (the kind's entry shape).
  docs::SaveRequest r;
  // With the first settlement choice and csXsjgts "0", the paid amount is stored as the due one:
  // due 105.5 and paid 100 give 100 in both columns, so nothing stays owed. Otherwise j_yfje is
  // 105.5.
  r.columns = {{u"j_yfje"_s, mode == 0 && csXsjgts == u"0" ? paid : due},
               {u"j_sfje"_s, paid},
               {u"j_yhje"_s, 0},
               {u"j_hkje"_s, 0},
               {u"j_th"_s, 0},
               {u"j_kmmc"_s, comYhzh->currentText()}};
  // The rules still get the due amount from the box, 105.5 in that example, even where the column
  // took the paid one.
  r.values = {{purchasing::kPaid, paid}, {purchasing::kDue, due}, {purchasing::kOrderImported, importOrderDjh}};
  return r;
}

// Without this the next receipt saved would carry the same order number.
void TF_Cgjh::afterSave(const docs::SaveOutcome&) { importOrderDjh.clear(); }

void TF_Cgjh::setScreenPrintVars(PrintVariables& vars) { vars.insert(u"xxyh"_s, QString()); }
