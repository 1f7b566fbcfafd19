/*
 * Shows the movements of fixed assets in one grid, filtered by period, kind and keyword, and lets
 * the operator add, modify, delete and print them. All paths to the list end in runSearch, which
 * rebuilds the statement from the filter controls and opens it on Q_Gdzc. Editing passes its mode
 * through openMode to a dialog and then reopens the list on the saved row. The sign of the amount
 * tells an addition from a reduction.
 */
#include "finance/gdzc.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/fixedassets.h"
#include "core/globals.h"
#include "coreui/gridlayout.h"
#include "coreui/listprint.h"
#include "finance/gdzcentry.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAssetLayout = u"gdzc"_s;
// The keyword is looked for in these columns, which are the ones the label beside the box names.
const QStringList kKeywordColumns{u"zc_bh"_s, u"zc_mc"_s, u"zc_lx"_s, u"zc_ggxh"_s, u"zc_note"_s};

// Used when the grid is built and again at each showing. The amount's mask has a second part for
// negative values, so a reduction of 500 is shown with a minus sign before the currency sign.
queries::QueryView assetView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"zc_bh"_s, u"资产编号"_s, true),
               queries::textColumn(u"zc_mc"_s, u"资产名称"_s),
               queries::textColumn(u"zc_rq"_s, u"发生日期"_s, true),
               queries::textColumn(u"zc_lx"_s, u"资产类别"_s),
               queries::textColumn(u"zc_dw"_s, u"单位"_s),
               queries::textColumn(u"zc_ggxh"_s, u"规格型号"_s),
               queries::maskedColumn(u"zc_je"_s, u"金额"_s, u"￥,0.00;-￥,0.00"_s, true),
               queries::textColumn(u"zc_bm"_s, u"使用部门"_s),
               queries::textColumn(u"zc_zjys"_s, u"折旧月数"_s),
               queries::textColumn(u"zc_nbfl"_s, u"内部分类"_s),
               queries::textColumn(u"zc_ghs"_s, u"供应商"_s),
               queries::textColumn(u"u_name"_s, u"经办人"_s),
               queries::textColumn(u"zc_note"_s, u"附加说明"_s)};
  // The id is hidden but has to be selected, because deleting and returning to a row depend on it.
  v.hidden = {u"id"_s, u"a_name"_s};
  v.countColumn = u"zc_bh"_s;
  v.layoutName = kAssetLayout;
  return v;
}

}  // namespace

TF_Gdzc::TF_Gdzc(QWidget* parent) : queries::QueryFrame(parent) {
  setWindowTitle(u"固定资产台帐"_s);
  btn_Add = addCommand(u"btn_Add"_s, u"增加"_s);
  btn_Modi = addCommand(u"btn_Modi"_s, u"修改"_s);
  btn_Dele = addCommand(u"btn_Dele"_s, u"删除"_s);
  period = addPeriod(u"查询日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  comLx = addChoice(u"资产类型："_s, u"comLx"_s);
  // The order is relied upon: runSearch tests indexes 1 and 2, and the popup items pass these same
  // indexes to showKind.
  comLx->addItems({u"全部"_s, u"增加"_s, u"减少"_s});
  filterRow()->addWidget(new QLabel(u"资产编号/名称/类别/规格/附加说明："_s));
  // It takes every character: what is typed reaches the list only as a bound value.
  tKey = qui::named(new QLineEdit, u"tKey"_s);
  tKey->setMaxLength(100);
  tKey->setMinimumWidth(160);
  filterRow()->addWidget(tKey, 1);
  addSearchButton(u"btnSearch"_s);

  cxGrid = queries::viewGrid(u"cxGrid"_s, &F_DataModule->D_Gdzc, assetView());
  body()->addWidget(cxGrid, 1);
  setCurrentGrid(cxGrid, kAssetLayout);
  gridPopup = gridMenu(cxGrid);
  // The first item already in the menu marks the place before which the three filters and a
  // separator go. value(0) gives null for an empty menu, and Qt then appends them instead.
  QAction* layoutItem = gridPopup->actions().value(0);
  mnuAdded = new QAction(u"显示增加资产(&X)"_s, gridPopup);
  mnuReduced = new QAction(u"显示减少资产(&Y)"_s, gridPopup);
  mnuAll = new QAction(u"显示所有(&Z)"_s, gridPopup);
  gridPopup->insertActions(layoutItem, {mnuAdded, mnuReduced, mnuAll});
  gridPopup->insertSeparator(layoutItem);

  onSearch = [this] { runSearch(); };
  onPrint = [this] {
    // The rows are those of the last search, while the printed period is read from the date boxes
    // at this moment.
    coreui::previewTemplate(u"gdzc.fr3"_s, &F_DataModule->Q_Gdzc,
                            queries::periodVariables(period.from->date().toString(u"yyyy-MM-dd"_s),
                                                     period.to->date().toString(u"yyyy-MM-dd"_s)),
                            this);
  };
  connect(btn_Add, &QPushButton::clicked, this, [this] { edit(u"add"_s); });
  connect(btn_Modi, &QPushButton::clicked, this, [this] {
    if (qui::gridHasRows(cxGrid)) edit(u"modi"_s);
  });
  // Goes through the button, so a double click obeys its enabled state and its check for rows.
  connect(cxGrid, &QAbstractItemView::doubleClicked, this, [this] { btn_Modi->click(); });
  connect(btn_Dele, &QPushButton::clicked, this, &TF_Gdzc::deleteMovement);
  connect(mnuAdded, &QAction::triggered, this, [this] { showKind(1); });
  connect(mnuReduced, &QAction::triggered, this, [this] { showKind(2); });
  connect(mnuAll, &QAction::triggered, this, [this] { showKind(0); });
}

void TF_Gdzc::formActivate() {
  if (!takeShowing()) return;
  {
    // The guard covers the resetting of the fields and the layout; it ends with this block, before
    // the one search that follows.
    LoadingGuard loading(*this);
    tKey->clear();
    comLx->setCurrentIndex(0);
    // From the first movement on, so the list opens on every movement and its sum is the
    // value of the assets.
    const QDate today = qos::Clock::today();
    // An empty table gives an empty text and so an invalid date, and the period then starts today.
    // A first movement of 2021-03-01 starts it there, while one dated after today is ignored in
    // favour of today.
    const QDate first = QDate::fromString(queryValue(u"select min(zc_rq) from jxc_gdzc"_s).left(10), u"yyyy-MM-dd"_s);
    period.from->setDate(first.isValid() && first < today ? first : today);
    period.to->setDate(today);
    // The standard view is applied before loadLayout, so that what the layout restores is not
    // overwritten.
    queries::applyView(*cxGrid, assetView());
    cxGrid->setSumColour(u"zc_je"_s, F_DataModule->cxStyleRed.colour);
    loadLayout();
  }
  runSearch();
}

void TF_Gdzc::formClose() { F_DataModule->Q_Gdzc.close(); }

void TF_Gdzc::runSearch() {
  // Both days are included, compared in the year-month-day form in which text order equals date
  // order.
  QVariantMap params{{u"from"_s, period.from->date().toString(u"yyyy-MM-dd"_s)},
                     {u"to"_s, period.to->date().toString(u"yyyy-MM-dd"_s)}};
  QString where = u"zc_rq >= :from and zc_rq <= :to"_s;
  // An amount of 800 counts as an addition and -300 as a reduction; an amount of 0 appears only
  // when all kinds are shown.
  if (comLx->currentIndex() == 1) where += u" and zc_je > 0"_s;
  if (comLx->currentIndex() == 2) where += u" and zc_je < 0"_s;
  // Remarks are stored shaped (safeText), numbers and names as typed: either form of the
  // keyword finds its rows.
  if (const QString typed = tKey->text().trimmed(); !typed.isEmpty())
    where += u" and "_s + queries::containsEither(kKeywordColumns, u"key"_s, typed, params);
  // The condition holds only fixed text and parameter names; the dates and the keyword travel in
  // params.
  openQuery(F_DataModule->Q_Gdzc,
            u"select id, zc_bh, zc_mc, zc_rq, zc_lx, zc_dw, zc_ggxh, zc_je, zc_bm, zc_zjys, zc_nbfl, zc_ghs, u_name, "
            "zc_note, a_name from jxc_gdzc where "_s +
                where + u" order by id"_s,
            params);
}

// Without an id it returns to the row that was current, which must be read before the search
// replaces the rows. An empty list has none, so nothing is located.
void TF_Gdzc::reopenAt(qint64 id) {
  qdb::Query& q = F_DataModule->Q_Gdzc;
  const qint64 at = id ? id : q.isOpen() && !q.isEmpty() ? q.field(u"id"_s).asInteger() : 0;
  runSearch();
  if (at) q.locate(u"id"_s, at);
}

// openMode must be set before the dialog runs and is cleared after it, so that no later form finds
// an old mode. A dialog that saved nothing should report 0 for reopenAt to keep the current row.
void TF_Gdzc::edit(const QString& mode) {
  openMode = mode;
  TF_Gdzc_Zj* dialog = F_Gdzc_Zj();
  qui::runModal(*dialog);
  openMode.clear();
  reopenAt(dialog->savedId());
}

void TF_Gdzc::deleteMovement() {
  if (!qui::gridHasRows(cxGrid)) return;
  if (!qui::question(u"您确定要删除当前固定资产信息吗！"_s)) return;
  // Acts on the dataset's current row, hence the check for rows before the question.
  deleteAssetMovement(F_DataModule->Q_Gdzc.field(u"id"_s).asInteger());
  reopenAt();
}

// Sets the box as well as searching, so the filter on screen matches the list. The period and
// keyword still apply, even for the item that shows all kinds.
void TF_Gdzc::showKind(int index) {
  comLx->setCurrentIndex(index);
  runSearch();
}

QUARROW_COMMAND_FORM(TF_Gdzc, F_Gdzc)
