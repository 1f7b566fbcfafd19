/*
 * Adds two supplier tabs to the shared party accounts form: what a supplier delivered, and how
 * that supplier's goods sold. Both come from accounts::buildGoodsTab, and their controls are
 * copied into members. A search reads the tab's supplier, dates and summary or journal choice,
 * shows the matching grid and opens the query behind it with a statement from
 * supplieraccountqueries. Both tabs share goodsKey_, the goods filter set by the advanced search,
 * and curGhsSn.
 */
#include "accounts/supplieraccounts.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include "accounts/accountsparts.h"
#include "accounts/goodscriterion.h"
#include "accounts/supplieraccountqueries.h"
#include "core/columns.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

// Names follow the tab's number: tGhs2, tdate3/tdate4, rHzb2, btnGjcx2 … for n = 2.
accounts::GoodsTabNames supplierTabNames(int n, const QString& search, const QString& summaryGrid,
                                         const QString& journalGrid) {
  const QString k = QString::number(n);
  accounts::GoodsTabNames names;
  names.tab = u"cxTab"_s + k;
  names.partyCaption = u"供货商："_s;
  names.box = u"tGhs"_s + k;
  names.choose = u"btnSeleGhs"_s + k;
  // Each tab uses two date boxes, so the numbers run on: n = 3 gives tdate5 and tdate6.
  names.from = u"tdate"_s + QString::number(2 * n - 1);
  names.to = u"tdate"_s + QString::number(2 * n);
  names.menu = u"btnMenu"_s + k;
  names.summary = u"rHzb"_s + k;
  names.journal = u"rLsb"_s + k;
  // Search button and grids are passed in because their names do not follow the tab number, as
  // btnSearch11 on tab 2 shows.
  names.search = search;
  names.advanced = u"btnGjcx"_s + k;
  names.exportButton = u"btn_Export"_s + k;
  names.print = u"btn_Prin"_s + k;
  names.exit = u"btn_Exit"_s + k;
  names.stack = u"stack"_s + k;
  names.summaryGrid = summaryGrid;
  names.journalGrid = journalGrid;
  return names;
}

}  // namespace

// Each tab is built before it is added, since building it sets the supplier box that addMemberTab
// receives. The order also fixes the tab indexes 1 and 2 that enterMemberTab and advancedSearch
// rely on.
TF_WlzwGhs::TF_WlzwGhs(QWidget* parent) : TF_PartyAccounts(accounts::supplierAccountsSide(), parent) {
  QWidget* supply = buildSecondTab();
  addMemberTab(supply, u"供货商供货情况"_s, tGhs2, [this] { searchSupply(); });
  QWidget* sales = buildThirdTab();
  addMemberTab(sales, u"供货商商品销售情况"_s, tGhs3, [this] { searchSupplierSales(); });
}

QWidget* TF_WlzwGhs::buildSecondTab() {
  // The data sources given here must belong to the queries that searchSupply opens, summary first
  // and journal second; otherwise a grid would not show its result.
  const accounts::GoodsTab t = accounts::buildGoodsTab(
      this, supplierTabNames(2, u"btnSearch11"_s, u"cxGridGh"_s, u"cxGridGhLs"_s), &F_DataModule->D_GhsGh,
      &F_DataModule->D_GoodsList, [this] { searchSupply(); });
  t.row->addStretch();
  tGhs2 = t.box;
  tdate3 = t.from;
  tdate4 = t.to;
  rHzb2 = t.summary;
  rLsb2 = t.journal;
  btnSearch11 = t.search;
  btnGjcx2 = t.advanced;
  btn_Export2 = t.exportButton;
  btn_Prin2 = t.print;
  secondStack = t.stack;
  cxGridGh = t.summaryGrid;
  cxGridGhLs = t.journalGrid;
  // The names are the column aliases of supplyStatement, so renaming one there means changing it
  // here and in applyMemberRights.
  accounts::moneyColumns(cxGridGh, {"je", "taxje", "zje"}, true);
  accounts::qtyColumns(cxGridGh, {"sl", "g_kc"});

  connect(t.choose, &QToolButton::clicked, this, [this] { showPartyPanel(tGhs2->text().trimmed()); });
  connect(btnGjcx2, &QPushButton::clicked, this, &TF_WlzwGhs::advancedSearch);
  // Exports the grid on show. searchSupply sets the stack from the radio button, so the choice
  // follows the last search.
  connect(btn_Export2, &QPushButton::clicked, this, [this] {
    accounts::exportGrid(secondStack->currentWidget() == cxGridGhLs ? cxGridGhLs : cxGridGh, windowTitle());
  });
  connect(btn_Prin2, &QPushButton::clicked, this, [this] {
    if (rHzb2->isChecked())
      accounts::previewListLayout(*cxGridGh, u"ghsghhzb.fr3"_s,
                                  {{u"date1"_s, accounts::dateText(tdate3)}, {u"date2"_s, accounts::dateText(tdate4)}},
                                  this);
    else
      accounts::previewListLayout(*cxGridGhLs, u"ghsghlsb.fr3"_s, {}, this);
  });
  connect(t.exit, &QPushButton::clicked, this, &QDialog::reject);
  return t.tab;
}

// Works like buildSecondTab, with the grids fed by the two queries of searchSupplierSales.
QWidget* TF_WlzwGhs::buildThirdTab() {
  const accounts::GoodsTab t = accounts::buildGoodsTab(
      this, supplierTabNames(3, u"btnSearch3"_s, u"cxGridXs"_s, u"cxGridXsLs"_s), &F_DataModule->D_GhsXs,
      &F_DataModule->D_Glist7, [this] { searchSupplierSales(); });
  t.row->addStretch();
  tGhs3 = t.box;
  tdate5 = t.from;
  tdate6 = t.to;
  rHzb3 = t.summary;
  rLsb3 = t.journal;
  btnSearch3 = t.search;
  btnGjcx3 = t.advanced;
  btn_Export3 = t.exportButton;
  btn_Prin3 = t.print;
  thirdStack = t.stack;
  cxGridXs = t.summaryGrid;
  cxGridXsLs = t.journalGrid;
  accounts::moneyColumns(cxGridXs, {"je", "taxje", "xsje", "xslr"}, true);
  accounts::qtyColumns(cxGridXs, {"xssl", "gkc"});
  accounts::moneyColumns(cxGridXsLs, {"gl_lr"}, true);

  connect(t.choose, &QToolButton::clicked, this, [this] { showPartyPanel(tGhs3->text().trimmed()); });
  connect(btnGjcx3, &QPushButton::clicked, this, &TF_WlzwGhs::advancedSearch);
  connect(btn_Export3, &QPushButton::clicked, this, [this] {
    accounts::exportGrid(thirdStack->currentWidget() == cxGridXsLs ? cxGridXsLs : cxGridXs, windowTitle());
  });
  connect(btn_Prin3, &QPushButton::clicked, this, [this] {
    // The supplier's name leads the title, and the radio button picks both the ending and the
    // layout file.
    const QString supplier = safeName(tGhs3->text().trimmed());
    const QString title = supplier + (rHzb3->isChecked() ? u"商品销售情况"_s : u"商品销售流水表"_s);
    const QVariantMap variables{
        {u"title"_s, title}, {u"date1"_s, accounts::dateText(tdate5)}, {u"date2"_s, accounts::dateText(tdate6)}};
    if (rHzb3->isChecked())
      accounts::previewListLayout(*cxGridXs, u"ghsxshzb.fr3"_s, variables, this);
    else
      accounts::previewListLayout(*cxGridXsLs, u"ghsxslsb.fr3"_s, variables, this);
  });
  connect(t.exit, &QPushButton::clicked, this, &QDialog::reject);
  return t.tab;
}

void TF_WlzwGhs::resetMemberTabs() {
  for (auto [from, to] : {std::pair{tdate3, tdate4}, std::pair{tdate5, tdate6}})
    qui::setPeriodDates(qui::Period::ThisMonth, from, to);
}

// Hides columns by right. On the supply tab the totals need canSeeCost, while net and tax columns
// depend on price. On the sales tab profit and margin need both cost and price rights, because
// profit beside a selling price gives the cost away: 100 less 30 is 70. Printing is switched off
// for the whole tab, not by column.
void TF_WlzwGhs::applyMemberRights() {
  const bool price = canShowPrice(csHs, u"cj"_s);
  accounts::showColumns(cxGridGh, {"zje"}, canSeeCost);
  accounts::showColumns(cxGridGh, {"je", "taxje"}, price);
  accounts::showColumns(cxGridGhLs, {"gl_dj", "gl_zje"}, canSeeCost);
  accounts::showColumns(cxGridGhLs, {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"}, price);
  btn_Prin2->setEnabled(canSeeCost);

  accounts::showColumns(cxGridXs, {"xslr", "lrl"}, canSeeCost && canSeePrice);
  accounts::showColumns(cxGridXsLs, {"gl_lr", "lrl"}, canSeeCost && canSeePrice);
  accounts::showColumns(cxGridXs, {"xsje"}, canSeePrice);
  accounts::showColumns(cxGridXsLs, {"gl_dj", "gl_zje"}, canSeePrice);
  accounts::showColumns(cxGridXs, {"je", "taxje"}, price);
  accounts::showColumns(cxGridXsLs, {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"}, price);
  btn_Prin3->setEnabled(canSeeCost && canSeePrice);
}

// The first sales-tab search starts fresh: entering it clears the goods filter and puts the
// default supplier back. The supply tab keeps a supplier already typed and fills in the default
// only when the box is empty. Index 0 needs nothing here.
void TF_WlzwGhs::enterMemberTab(int index) {
  if (index == 1) {
    if (tGhs2->text().trimmed().isEmpty()) {
      tGhs2->setText(defaultSupplierName());
      curGhsSn = defaultSupplierSn();
    }
    // Choosing the summary unchecks rLsb2, and the blocker keeps that change from sending signals.
    // The search is called explicitly because setChecked() emits nothing when rHzb2 is already
    // checked.
    const QSignalBlocker block(rLsb2);
    rHzb2->setChecked(true);
    searchSupply();
  } else if (index == 2) {
    goodsKey_.clear();
    tGhs3->setText(defaultSupplierName());
    curGhsSn = defaultSupplierSn();
    const QSignalBlocker block(rLsb3);
    rHzb3->setChecked(true);
    searchSupplierSales();
  }
}

// Unlike the sales search, this one accepts an empty supplier box and then lists all suppliers. An
// empty goodsKey_ likewise adds no goods condition.
void TF_WlzwGhs::searchSupply() {
  hidePartyPanel();
  const bool summary = rHzb2->isChecked();
  secondStack->setCurrentWidget(summary ? cxGridGh : cxGridGhLs);
  const accounts::Statement st = accounts::supplyStatement(
      summary, accounts::dateText(tdate3), accounts::dateText(tdate4), safeName(tGhs2->text().trimmed()), goodsKey_);
  openQuery(summary ? F_DataModule->Q_GHsGh : F_DataModule->Q_GoodsList, st.sql, st.params);
}

void TF_WlzwGhs::searchSupplierSales() {
  hidePartyPanel();
  const QString supplier = safeName(tGhs3->text().trimmed());
  // Returns before the stack or query is touched, so the earlier result stays on show.
  if (supplier.isEmpty()) {
    qui::info(u"请选择供货商！"_s);
    return;
  }
  const bool summary = rHzb3->isChecked();
  thirdStack->setCurrentWidget(summary ? cxGridXs : cxGridXsLs);
  const accounts::Statement st = accounts::supplierSalesStatement(summary, accounts::dateText(tdate5),
                                                                  accounts::dateText(tdate6), supplier, goodsKey_);
  openQuery(summary ? F_DataModule->Q_GhsXs : F_DataModule->Q_Glist7, st.sql, st.params);
}

// Serves the button of both tabs and tells them apart by the current page. It insists on a
// supplier even on the supply tab, where a plain search does not.
void TF_WlzwGhs::advancedSearch() {
  const bool second = PageControl1->currentIndex() == 1;
  QLineEdit* box = second ? tGhs2 : tGhs3;
  if (box->text().trimmed().isEmpty()) {
    qui::info(u"请选择供货商！"_s);
    return;
  }
  // When this returns false no search runs and the rows stay as they are. goodsKey_ is passed in
  // to receive the criterion, which the following search then uses.
  if (!accounts::askGoodsCriterion(*F_WlzwGhs_GhsGh(), accounts::dateText(second ? tdate3 : tdate5),
                                   accounts::dateText(second ? tdate4 : tdate6), box->text().trimmed(), goodsKey_))
    return;
  if (second)
    searchSupply();
  else
    searchSupplierSales();
}

// Lists the four queries the two searches open, together with Q_Xjyh. A new query opened by these
// tabs belongs here too.
QList<qdb::Query*> TF_WlzwGhs::memberQueries() const {
  return {&F_DataModule->Q_GoodsList, &F_DataModule->Q_GHsGh, &F_DataModule->Q_Xjyh, &F_DataModule->Q_GhsXs,
          &F_DataModule->Q_Glist7};
}

QUARROW_COMMAND_FORM(TF_WlzwGhs, F_WlzwGhs)
