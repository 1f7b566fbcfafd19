/*
 * Lists the goods whose stock disagrees with the ledger and starts the two repairs. A check
 * collects rows under the operator's name, then opens a statement built from the same terms in
 * Q_GhsDjFk, a query of the shared data module, while the grid shows D_GhsDjFk. Both repairs go
 * through runRepair, which shows the dialog modally and sees that the check runs again. The first
 * check of a showing waits until the window is exposed; later ones start from the search button or
 * a repair.
 */
#include "stock/kccxhd.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "coreui/combofill.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "queries/queryview.h"
#include "queries/warehousebox.h"
#include "stock/goodscolumns.h"
#include "stock/kccxjs.h"
#include "stock/kccxtb.h"
#include "stock/tooldialog.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_kccx_Hd, F_kccx_Hd)

namespace kccxhdform {

namespace {

using queries::ColumnFormat;

queries::QueryView checkView() {
  queries::QueryView v;
  v.columns = stock::goodsColumns(false);
  v.columns << queries::textColumn(u"ck_name"_s, u"所在仓库"_s)
            << queries::numberColumn(u"kc_sl"_s, u"当前库存"_s, ColumnFormat::Quantity, true)
            << queries::numberColumn(u"kc_zsl"_s, u"帐面库存(含未入库)"_s, ColumnFormat::Quantity, true)
            << queries::numberColumn(u"gl_kc"_s, u"结存数量"_s, ColumnFormat::Quantity, true);
  v.hidden = {u"g_jm"_s, u"g_pjjj"_s, u"ck_sn"_s, u"gl_kczje"_s};
  v.countColumn = u"g_sn"_s;
  return v;
}

}  // namespace

}  // namespace kccxhdform

TF_kccx_Hd::TF_kccx_Hd(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_kccx_Hd"_s);
  setWindowTitle(u"库存核对"_s);
  btn_Cxjs = addCommand(u"btn_Cxjs"_s, u"重新计算"_s);
  btnKchd = addCommand(u"btnKchd"_s, u"库存同步"_s);
  btn_Prin->hide();
  tKey = addFilterField(u"请输入商品名称或编号或规格颜色或仓库名称："_s, u"tKey"_s, 140);
  comCk = addChoice(u"当前仓库："_s, u"comCk"_s);
  comCk->setMinimumWidth(140);
  addSearchButton(u"btnSearch1"_s);
  btnSearch1 = btnSearch;
  filterRow()->addStretch(1);

  auto* notes = new QLabel(
      u"说明：下表中列出的是库存数量与进销存统计表中的结存数量不符的信息。\n"
      "出现库存数量不符的信息时，可以通过重新计算功能，重新计算进销存统计表的结存数量。\n"
      "重新计算后库存数量仍然不符时，可以使用库存同步功能进行库存调整。"_s);
  notes->setStyleSheet(u"color: rgb(0, 0, 160);"_s);
  body()->addWidget(notes);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_GhsDjFk, kccxhdform::checkView());
  body()->addWidget(cxGrid1, 1);
  progress = qui::named(new QProgressBar, u"progress"_s);
  progress->setRange(0, 100);
  body()->addWidget(progress);
  setCurrentGrid(cxGrid1);

  onSearch = [this] { runCheck(); };
  connect(btn_Cxjs, &QPushButton::clicked, this, [this] { runRepair(*F_Kccx_Js()); });
  connect(btnKchd, &QPushButton::clicked, this, [this] {
    // An empty list leaves nothing to bring into line, so the sync dialog is not opened. Otherwise
    // it gets its warehouse and text before it is shown.
    if (!qui::gridHasRows(cxGrid1)) return;
    TF_Kccx_Tb* sync = F_Kccx_Tb();
    sync->setTerms(terms());
    runRepair(*sync);
  });
}

// The list is read again after the repair's showing; when the repair ran, as soon as it is
// done, so its end is told over what still differs.
void TF_kccx_Hd::runRepair(stock::ToolDialog& repair) {
  bool reread = false;
  // The callback holds a reference to the local reread, so it is taken off again after the modal
  // run: the dialog outlives this call, and a later run would write to a variable that is gone.
  repair.setAfterWork([this, &reread] {
    runCheck();
    reread = true;
  });
  qui::runModal(repair);
  repair.setAfterWork({});
  if (!reread) runCheck();
}

void TF_kccx_Hd::applyCheckView() {
  queries::applyView(*cxGrid1, kccxhdform::checkView());
  // Comes after applyView, whose view lists kc_zsl in either mode; the book stock column is shown
  // only in two-stock mode.
  cxGrid1->setColumnWithheld(u"kc_zsl"_s, !stocktools::twoStockMode());
}

void TF_kccx_Hd::formActivate() {
  if (!takeShowing()) return;
  // The right is checked before anything is filled or read, so a refused operator starts no check.
  if (!checkRight(u"kcgl"_s, 16)) return stock::refuseAndClose(this, rightRefusalText(u"库存核对"_s));
  {
    // The guard lives only for this block: the controls are filled under it, and it has ended
    // before the check starts.
    LoadingGuard loading(*this);
    tKey->clear();
    queries::fillWarehouseBox(comCk, u"所有仓库"_s);
    applyCheckView();
    progress->setValue(0);
  }
  checkOnceOnScreen();
}

// The check holds the event loop while it reads the ledger, and the form is activated while
// it is being shown, before its window is on the screen: the check waits for the window, so the
// window stands with its bar moving instead of appearing only once the list is there.
void TF_kccx_Hd::checkOnceOnScreen() {
  // Ends the chain of retries: a form hidden while it waits starts no check and sets no further
  // timer.
  if (!isVisible()) return;
  if (!windowHandle() || !windowHandle()->isExposed()) {
    // Tries again every 10 ms until the window is exposed. With this as the timer's context, a
    // destroyed form is not called back.
    QTimer::singleShot(10, this, [this] { checkOnceOnScreen(); });
    return;
  }
  // Draws at once rather than queuing a paint, which could not be handled until runCheck gives the
  // event loop back.
  repaint();
  runCheck();
}

void TF_kccx_Hd::formClose() { F_DataModule->Q_GhsDjFk.close(); }

stocktools::StockCheckTerms TF_kccx_Hd::terms() const {
  return {getComboSn(comCk, comCk->currentIndex()), queries::filterText(tKey)};
}

// One copy of the terms serves both steps, so the rows collected and the statement over them agree
// on the warehouse. The collecting has to come first, as the statement reads what it left for this
// operator. The bar's 0, 60 and 100 mark the steps reached, not a measured share of the work.
void TF_kccx_Hd::runCheck() {
  const stocktools::StockCheckTerms t = terms();
  progress->setValue(0);
  stocktools::collectStockCheckRows(t.warehouse, curOperatorName);
  progress->setValue(60);
  QVariantMap params;
  // Built in a step of its own because it also fills params, which openQuery needs complete.
  const QString sql = stocktools::stockCheckStatement(t, curOperatorName, params);
  openQuery(F_DataModule->Q_GhsDjFk, sql, params);
  progress->setValue(100);
}
