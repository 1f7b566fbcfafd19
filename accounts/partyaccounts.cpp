/*
 * Builds and drives a tabbed accounts form from a side descriptor, which supplies captions, column
 * names, settings and pointers to queries and models of the shared data module. A search gathers
 * the boxes into a DocumentSearch, turns it into a statement and opens it on one of those queries;
 * moving to another row of the document grid then loads that document's lines. tabs_ runs parallel
 * to the pages of PageControl1, so the party panel and F2 find the active tab's box and search by
 * index. The chosen party is kept as a number behind side_.chosenParty, apart from the name in the
 * box, and must be set before a search runs. formActivate resets the form and starts the first
 * search; formClose closes the queries.
 */
#include "accounts/partyaccounts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/accountsparts.h"
#include "core/columns.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "coreui/listprint.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace {

// The descriptor names its queries as pointers to members, which are resolved against F_DataModule
// at the moment of the call, so the data module must exist before a form is built.
qdb::Query& dm(qdb::Query TF_DataModule::*query) { return F_DataModule->*query; }
qdb::QueryModel* dm(qdb::QueryModel TF_DataModule::*model) { return &(F_DataModule->*model); }

}  // namespace

TF_PartyAccounts::TF_PartyAccounts(const accounts::PartyAccountsSide& side, QWidget* parent)
    : qui::BaseForm(parent), side_(side) {
  setWindowTitle(side_.caption);
  PageControl1 = qui::named(new QTabWidget, u"PageControl1"_s);
  // buildFirstTab creates tParty, so it has to run before the tabs_ entry below copies that
  // pointer.
  PageControl1->addTab(buildFirstTab(), side_.documentsTab);
  tabs_.append({tParty, [this] { searchDocuments(); }});
  auto* main = new QVBoxLayout(this);
  main->addWidget(PageControl1);
  buildPartyPanel();
  // Connected last because adding the first page changes the current index, and enterTab would
  // then hide a party panel that is not built yet.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TF_PartyAccounts::enterTab);
  setOpensLarge(true);
}

void TF_PartyAccounts::addMemberTab(QWidget* tab, const QString& caption, QLineEdit* partyBox,
                                    std::function<void()> search) {
  // Keeps enterTab, and with it the member's enterMemberTab hook, from running while the page is
  // in the tab widget but not yet in tabs_.
  const QSignalBlocker block(PageControl1);
  PageControl1->addTab(tab, caption);
  // One entry per page in the same order, even for a tab without a party box: search and
  // activePartyBox look the entry up by page index.
  tabs_.append({partyBox, std::move(search)});
  // textEdited fires on typing but not on setText, so filling the box from the panel does not open
  // the panel again.
  if (partyBox) connect(partyBox, &QLineEdit::textEdited, this, [this](const QString& text) { showPartyPanel(text); });
}

QWidget* TF_PartyAccounts::buildFirstTab() {
  auto* tab = qui::named(new QWidget, u"cxTab1"_s);
  tParty = accounts::searchBox(side_.boxName);
  auto* btnSele = qui::named(new QToolButton, u"btnSeleParty"_s);
  btnSele->setText(u"…"_s);
  tDjh = qui::named(new QLineEdit, u"tDjh"_s);
  tDjh->setMaxLength(32);
  qui::refuseReservedPunctuation(tDjh);
  tdate1 = qui::dateEdit(u"tdate1"_s);
  tdate2 = qui::dateEdit(u"tdate2"_s);
  rDjb = qui::named(new QRadioButton(u"单据表"_s), u"rDjb"_s);
  rFyhzb = qui::named(new QRadioButton(u"费用汇总表"_s), u"rFyhzb"_s);
  rSx = qui::named(new QRadioButton(u"顺序"_s), u"rSx"_s);
  rDx = qui::named(new QRadioButton(u"倒序"_s), u"rDx"_s);
  btnSearch2 = qui::namedButton(nullptr, u"btnSearch2"_s, u"查询(F2)"_s);
  btn_ChaKan = qui::namedButton(nullptr, u"btn_ChaKan"_s, u"查看单据"_s);
  btn_Filter = qui::namedButton(nullptr, u"btn_Filter"_s, u"数据过滤"_s);
  btn_Fukuan = qui::namedButton(nullptr, u"btn_Fukuan"_s, side_.payCaption);
  btn_Export = qui::namedButton(nullptr, u"btn_Export"_s, u"导出"_s);
  btn_Prin = qui::namedButton(nullptr, u"btn_Prin"_s, u"打印"_s);
  auto* btnExit = qui::namedButton(nullptr, u"btn_Exit"_s, u"退出"_s);

  const QList<accounts::DocFilter> kinds{accounts::DocFilter::Documents, accounts::DocFilter::Returns,
                                         accounts::DocFilter::Owing, accounts::DocFilter::Discounted};
  auto filterMenu = [&](QWidget* parent, const QString& name, const QStringList& texts) {
    auto* menu = qui::named(new QMenu(parent), name);
    connect(menu->addAction(side_.allFilter), &QAction::triggered, this,
            [this] { setDocFilter(accounts::DocFilter::All); });
    // Texts and kinds are paired by position and the shorter list ends the loop: a side with three
    // texts gets Documents, Returns and Owing, and no Discounted entry. Reordering either list
    // alone would attach a text to the wrong filter.
    for (int i = 0; i < kinds.size() && i < texts.size(); ++i)
      connect(menu->addAction(texts[i]), &QAction::triggered, this, [this, f = kinds[i]] { setDocFilter(f); });
    return menu;
  };
  btn_Filter->setMenu(filterMenu(btn_Filter, u"PopupMenu_Filter"_s, side_.buttonFilters));

  auto* row1 = new QHBoxLayout;
  row1->addWidget(new QLabel(side_.partyWord + u"："_s));
  row1->addWidget(tParty, 2);
  row1->addWidget(btnSele);
  row1->addWidget(new QLabel(u"单据号："_s));
  row1->addWidget(tDjh, 1);
  row1->addWidget(new QLabel(u"日期："_s));
  row1->addWidget(tdate1);
  row1->addWidget(new QLabel(u"至"_s));
  row1->addWidget(tdate2);
  row1->addWidget(accounts::periodButton(u"btnMenu"_s, tdate1, tdate2, [this] { searchDocuments(); }));
  accounts::viewChoice(row1, {rDjb, rFyhzb}, this, [this] {
    // Both buttons are hidden when the freight setting is off, and then a change of this choice
    // starts no search.
    if (rDjb->isVisible() || rFyhzb->isVisible()) searchDocuments();
  });
  // The number box holds a whole document number; the date order goes to the command row,
  // where a 1024-pixel screen has room for it.
  tDjh->setMinimumWidth(tDjh->fontMetrics().horizontalAdvance(u"XS26121610001"_s) + 16);
  tParty->setMinimumWidth(tDjh->minimumWidth());

  auto* row2 = new QHBoxLayout;
  for (QPushButton* b : {btnSearch2, btn_ChaKan, btn_Filter, btn_Fukuan, btn_Export, btn_Prin}) row2->addWidget(b);
  row2->addStretch();
  row2->addWidget(qui::named(new QLabel(u"日期排列："_s), u"lblOrder"_s));
  accounts::viewChoice(row2, {rSx, rDx}, this, [this] { searchDocuments(); });
  row2->addSpacing(16);
  row2->addWidget(btnExit);

  // The shared captions come first and the side's own are appended. Both grids of the first tab
  // take this list, which is why the summary grid renames yfje afterwards.
  const QList<QPair<QString, QString>> captions = QList<QPair<QString, QString>>{{u"yfje"_s, side_.dueCaption},
                                                                                 {u"sfje"_s, side_.paidCaption},
                                                                                 {u"hkje"_s, side_.laterCaption},
                                                                                 {side_.payTypeColumn,
                                                                                  side_.payTypeCaption},
                                                                                 {u"ljje"_s, u"余额"_s}} +
                                                  side_.captions;
  const QString c = side_.documents.columns;
  cxGridDj = accounts::makeGrid(u"cxGridDj"_s, dm(side_.documentListModel), captions);
  accounts::moneyColumns(cxGridDj, {"yfje", "sfje", "wfje", "yhje", "hkje"}, true);
  // The freight columns carry the documents' column prefix, so their names are put together here
  // instead of standing in the fixed lists.
  for (const QString& freight : {c + u"_yf"_s, c + u"_bzf"_s}) {
    setMoneyColumnFormat(*cxGridDj, freight);
    setMoneySummaryFormat(*cxGridDj, freight);
  }
  cxGridDj->setColourRule(u"owed"_s, cxGridDj->nonZeroCells(u"wfje"_s), Qt::red);
  cxGridDj->setColourRule(u"paidLater"_s, cxGridDj->nonZeroCells(u"hkje"_s), Qt::blue);
  cxGridDj->setCountColumn(side_.partyName());
  cxGridFy = accounts::makeGrid(u"cxGridFy"_s, dm(side_.expensesModel), captions);
  cxGridFy->setCaption(u"yfje"_s, u"消费金额"_s);
  accounts::moneyColumns(cxGridFy, {"yfje", "sfje", "yhje"}, true);
  for (const QString& freight : {c + u"_yf"_s, c + u"_bzf"_s}) {
    setMoneyColumnFormat(*cxGridFy, freight);
    setMoneySummaryFormat(*cxGridFy, freight);
  }
  accounts::qtyColumns(cxGridFy, {"xfsl"});
  cxGridFy->setCountColumn(side_.partyName());
  firstStack = qui::named(new QStackedWidget, u"firstStack"_s);
  firstStack->addWidget(cxGridDj);
  firstStack->addWidget(cxGridFy);

  lblDjInfo = qui::named(new QLabel, u"lblDjInfo"_s);
  cxGridMx = accounts::makeGrid(u"cxGridMx"_s, dm(side_.documentLinesModel), side_.captions);
  accounts::moneyColumns(cxGridMx, {"gl_dj", "gl_taxdj", "gl_cbj", "gl_lsj"}, false);
  accounts::moneyColumns(cxGridMx, {"gl_je", "gl_taxje", "gl_zje", "zje", "gl_zcb"}, true);
  accounts::qtyColumns(cxGridMx, {"gl_sl", "sl"});
  cxGridMx->setCountColumn(u"g_sn"_s);

  detailArea = qui::named(new QWidget, u"detailArea"_s);
  auto* detailRow = new QHBoxLayout;
  detailRow->addWidget(new QLabel(u"单据的详细信息："_s));
  detailRow->addWidget(lblDjInfo, 1);
  auto* detailLayout = new QVBoxLayout(detailArea);
  detailLayout->setContentsMargins(0, 0, 0, 0);
  detailLayout->addLayout(detailRow);
  // The stretch takes up the spare height, which keeps the label row at the top and the
  // fixed-height grid at the bottom.
  detailLayout->addStretch();
  detailLayout->addWidget(cxGridMx);
  // Needs detailArea and cxGridMx to exist already, since it sets the height of both.
  fitDetailArea();

  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(row1);
  layout->addLayout(row2);
  // With detailArea at a fixed height, the stretch factor gives the remaining height of the tab to
  // the table.
  layout->addWidget(firstStack, 1);
  layout->addWidget(detailArea);

  // An empty filter text opens the panel without narrowing it by what the box holds.
  connect(btnSele, &QToolButton::clicked, this, [this] { showPartyPanel({}); });
  connect(tParty, &QLineEdit::textEdited, this, [this](const QString& text) { showPartyPanel(text); });
  connect(btnSearch2, &QPushButton::clicked, this, &TF_PartyAccounts::searchDocuments);
  connect(btn_ChaKan, &QPushButton::clicked, this, &TF_PartyAccounts::viewCurrentDocument);
  connect(btn_Fukuan, &QPushButton::clicked, this, &TF_PartyAccounts::payCurrentDocument);
  connect(btn_Prin, &QPushButton::clicked, this, &TF_PartyAccounts::printFirstTab);
  connect(btn_Export, &QPushButton::clicked, this, [this] {
    accounts::exportGrid(firstStack->currentWidget() == cxGridFy ? cxGridFy : cxGridDj, windowTitle());
  });
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
  connect(cxGridDj, &QAbstractItemView::doubleClicked, this, &TF_PartyAccounts::viewCurrentDocument);
  // The connection is to the grid's present selection model. Giving the grid another model later
  // would replace that object and the details would stop following the row.
  connect(cxGridDj->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { refreshDetails(); });

  cxGridDj->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* view = qui::named(new QAction(u"查看单据(&X)"_s, cxGridDj), u"mnuView"_s);
  // Parent and object name matter here: applyColumnRights finds this action by "mnuPay" among the
  // grid's children to enable or disable it.
  auto* pay = qui::named(new QAction(side_.payMenu, cxGridDj), u"mnuPay"_s);
  auto* exportItem = qui::named(new QAction(u"导出为Excel(&E)"_s, cxGridDj), u"mnuExport"_s);
  auto* filterItem = qui::named(new QAction(u"单据过滤(&Z)"_s, cxGridDj), u"mnuFilter"_s);
  // A second menu with the same filters, because the side words its context menu differently from
  // its button menu.
  filterItem->setMenu(filterMenu(cxGridDj, u"PopupMenu_GridFilter"_s, side_.menuFilters));
  cxGridDj->addActions({view, pay, filterItem, exportItem});
  connect(view, &QAction::triggered, this, &TF_PartyAccounts::viewCurrentDocument);
  connect(pay, &QAction::triggered, this, &TF_PartyAccounts::payCurrentDocument);
  // Goes through the button's click, so the menu item does nothing while the button is disabled.
  connect(exportItem, &QAction::triggered, btn_Export, &QPushButton::click);
  return tab;
}

void TF_PartyAccounts::buildPartyPanel() {
  // A child of the form that is put in no layout, so it can float over the tabs where
  // showPartyPanel places it.
  RzPanel = qui::named(new QFrame(this), side_.panelName);
  RzPanel->setFrameShape(QFrame::Panel);
  // Without a filled background the widgets underneath would show through the panel.
  RzPanel->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(RzPanel);
  cxGridParty = accounts::makeGrid(side_.panelGridName, dm(side_.partyListModel));
  const QString p = side_.partyPrefix;
  for (const QString& column : {p + u"_jm"_s, p + u"_note"_s, p + u"_lwje"_s, p + u"_default"_s, p + u"_pl"_s,
                                p + u"_forbid"_s, p + u"_uname"_s, p + u"_usn"_s, u"ck_sn"_s, u"ck_name"_s,
                                u"gt_name"_s, u"gt_sn"_s, u"kt_sn"_s, u"kt_name"_s, u"ktname"_s, u"z_name"_s, u"id"_s})
    cxGridParty->setColumnHidden(column, true);
  cxGridParty->setCaption(side_.partySn(), u"编号"_s);
  cxGridParty->setColumnHidden(side_.partySn(), false);
  cxGridParty->setCaption(side_.partyName(), side_.partyWord + u"名称"_s);
  cxGridParty->setCaption(p + u"_lxr"_s, u"联系人"_s);
  cxGridParty->setCaption(p + u"_tele"_s, u"联系电话"_s);
  cxGridParty->setCaption(p + u"_address"_s, u"联系地址"_s);
  layout->addWidget(cxGridParty, 1);
  auto* buttons = new QHBoxLayout;
  // On a side without this caption chkAll stays null, which is why enterTab and showPartyPanel
  // test it before use.
  if (!side_.allPartiesCaption.isEmpty()) {
    chkAll = qui::named(new QCheckBox(side_.allPartiesCaption), u"chkAll"_s);
    buttons->addWidget(chkAll);
    // clicked, unlike toggled, is not sent by setChecked, so clearing the box from code has no
    // effect here. Unticking it by hand does nothing either.
    connect(chkAll, &QCheckBox::clicked, this, [this](bool on) {
      if (on) takeAllParties();
    });
  }
  btnPartyOK = qui::namedButton(nullptr, side_.panelOkName, u"确定(F5)"_s);
  btnPartyExit = qui::namedButton(nullptr, side_.panelExitName, u"退出(Esc)"_s);
  buttons->addStretch();
  buttons->addWidget(btnPartyOK);
  buttons->addWidget(btnPartyExit);
  layout->addLayout(buttons);
  RzPanel->hide();
  connect(btnPartyOK, &QPushButton::clicked, this, &TF_PartyAccounts::takePanelParty);
  connect(cxGridParty, &QAbstractItemView::doubleClicked, this, &TF_PartyAccounts::takePanelParty);
  connect(btnPartyExit, &QPushButton::clicked, this, &TF_PartyAccounts::hidePartyPanel);
}

// ---- activation ----

// Each showing starts afresh; coming back from a dialog of its own (payment, advanced search,
// preview) keeps the form as it was.
void TF_PartyAccounts::formActivate() {
  if (!takeShowing()) return;
  tDjh->clear();
  docFilter_ = accounts::DocFilter::All;
  {
    // Blocked so that going back to the document table does not start a search before the dates
    // and the party are set.
    const QSignalBlocker block(rDjb);
    const QSignalBlocker block2(rFyhzb);
    rDjb->setChecked(true);
  }
  qui::setPeriodDates(qui::Period::ThisMonth, tdate1, tdate2);
  resetMemberTabs();
  {
    // Going back to the first page is kept from reaching enterTab. The panel is still hidden, by
    // searchDocuments further down.
    const QSignalBlocker block(PageControl1);
    PageControl1->setCurrentIndex(0);
  }
  // A party handed over by name becomes the chosen one, so the list is that party's.
  if (!passValue.isEmpty()) {
    tParty->setText(passValue);
    const QString sn = accounts::partyNamed(side_, passValue.trimmed());
    // The number has to be in place before searchDocuments below, which filters by chosenParty and
    // not by the name in the box.
    if (!sn.isEmpty()) *side_.chosenParty = sn;
  }
  side_.openPartyList();
  applyColumnRights();
  searchDocuments();
  // Used up by this showing, so the next one does not start with the same party again.
  passValue.clear();
}

// Reads the setting through its pointer at the time of the call, so a changed value counts from
// the next call on.
bool TF_PartyAccounts::paymentsOn() const { return strToBool(*side_.paymentsOn); }

// Shows or hides columns and commands by the user's rights and the shop's settings. It runs on
// each fresh showing, before the first search, and calls the member's hook last, so a member can
// override what is set here.
void TF_PartyAccounts::applyColumnRights() {
  const bool freight = strToBool(csKddy);
  const bool payments = paymentsOn();
  const QString c = side_.documents.columns;
  accounts::showColumns(cxGridDj, {"yfje", "sfje", "wfje", "yhje"}, *side_.amountRight);
  accounts::showColumns(cxGridDj, {"hkje"}, payments);
  for (const QString& column : {c + u"_yf"_s, c + u"_bzf"_s, c + u"_yffs"_s}) {
    cxGridDj->setColumnHidden(column, !freight);
    cxGridFy->setColumnHidden(column, !freight);
  }
  rDjb->setVisible(freight);
  rFyhzb->setVisible(freight);
  btn_Fukuan->setVisible(payments);
  if (auto* pay = cxGridDj->findChild<QAction*>(u"mnuPay"_s)) pay->setEnabled(payments);

  side_.applyLineRights(cxGridMx);
  // A side that does not ask for both rights leaves the print button as it is.
  if (side_.printNeedsBothRights) btn_Prin->setEnabled(canSeeCost && canSeePrice);
  applyMemberRights();
}

// Leaves the panel closed and its check box cleared on a change of tab, since the panel belongs to
// the party box of the tab it was opened on. Index 0 is this frame's own tab and has no member
// hook.
void TF_PartyAccounts::enterTab(int index) {
  hidePartyPanel();
  if (chkAll) chkAll->setChecked(false);
  if (index > 0) enterMemberTab(index);
}

// ---- queries ----

void TF_PartyAccounts::search() {
  const int index = PageControl1->currentIndex();
  // The index is checked because a tab widget without a current page reports -1, and the function
  // because a member may add a tab with no search.
  if (index >= 0 && index < tabs_.size() && tabs_[index].search) tabs_[index].search();
}

QString TF_PartyAccounts::partyText(const QLineEdit* box) const {
  const QString text = safeName(box->text().trimmed());
  return side_.namesNoParty(text) ? QString() : text;
}

// The setting is asked as well as the button: with freight off the choice is hidden, and the
// document table counts as shown whatever rFyhzb holds.
bool TF_PartyAccounts::expenseShown() const { return strToBool(csKddy) && rFyhzb->isChecked(); }

accounts::DocumentSearch TF_PartyAccounts::documentSearch() const {
  accounts::DocumentSearch s;
  s.from = accounts::dateText(tdate1);
  s.to = accounts::dateText(tdate2);
  // The box text decides whether a party is wanted at all; the party itself comes from
  // chosenParty, which takePanelParty and formActivate set. When the text names no party, partySn
  // stays empty and the old number behind chosenParty is ignored.
  if (!partyText(tParty).isEmpty()) s.partySn = *side_.chosenParty;
  s.number = safeName(tDjh->text().trimmed());
  s.descending = rDx->isChecked();
  s.filter = docFilter_;
  return s;
}

void TF_PartyAccounts::searchDocuments() {
  hidePartyPanel();
  const accounts::DocumentSearch s = documentSearch();
  // The summary's rows are per party and payment method and carry no document number, so this
  // branch ends before the details are touched.
  if (expenseShown()) {
    firstStack->setCurrentWidget(cxGridFy);
    const accounts::Statement st = accounts::expenseStatement(side_, s);
    openQuery(dm(side_.expenses), st.sql, st.params);
    return;
  }
  firstStack->setCurrentWidget(cxGridDj);
  const accounts::Statement st = accounts::documentStatement(side_, s);
  openQuery(dm(side_.documentList), st.sql, st.params);
  if (accounts::hasRows(cxGridDj)) cxGridDj->setCurrentIndex(cxGridDj->model()->index(0, cxGridDj->columnOf(u"djh"_s)));
  // Called directly because an empty result has no current row to move to, and the lines of the
  // previous document would otherwise stay on screen.
  refreshDetails();
  // The focus is taken only when the first tab is in front, so a search started from elsewhere
  // does not try to move it to a hidden grid.
  if (PageControl1->currentIndex() == 0) cxGridDj->setFocus();
}

void TF_PartyAccounts::setDocFilter(accounts::DocFilter filter) {
  docFilter_ = filter;
  // While the summary is shown the filter is only remembered. Picking Owing there changes nothing
  // on screen, and the next document search applies it.
  if (!expenseShown()) searchDocuments();
}

// Reads the number from the grid's current row. It is empty when the table has no rows, and
// refreshDetails and payCurrentDocument test for that.
QString TF_PartyAccounts::currentDocNo() const {
  if (!accounts::hasRows(cxGridDj)) return {};
  return cxGridDj->query()->value(accounts::currentRow(cxGridDj), u"djh"_s).toString();
}

void TF_PartyAccounts::refreshDetails() {
  const QString docNo = currentDocNo();
  if (docNo.isEmpty()) {
    // Closing the query empties the lines grid, so label and lines go blank together.
    dm(side_.documentLines).close();
    lblDjInfo->clear();
    return;
  }
  const qdb::Query& q = *cxGridDj->query();
  const int row = accounts::currentRow(cxGridDj);
  QString info = docNo + u" "_s + q.value(row, side_.partyName()).toString();
  const QString warehouse = q.value(row, u"ck_name"_s).toString();
  if (docNo.startsWith(side_.documents.prefix)) info += u"  出货仓库："_s + warehouse;
  if (docNo.startsWith(side_.returns.prefix)) info += u"  入货仓库："_s + warehouse;
  lblDjInfo->setText(info);
  const accounts::Statement st = accounts::documentLinesStatement(side_, docNo);
  openQuery(dm(side_.documentLines), st.sql, st.params);
}

// ---- party panel ----

QLineEdit* TF_PartyAccounts::activePartyBox() const {
  const int index = PageControl1->currentIndex();
  return index >= 0 && index < tabs_.size() ? tabs_[index].partyBox : nullptr;
}

void TF_PartyAccounts::showPartyPanel(const QString& filter) {
  QLineEdit* box = activePartyBox();
  // A member tab added without a party box has nothing for the panel to serve.
  if (!box) return;
  if (chkAll) chkAll->setChecked(false);
  // The panel is a child of the form, so the lower left corner of the box is translated from the
  // box's coordinates to the form's.
  const QPoint under = box->mapTo(this, QPoint(0, box->height()));
  // At most 640 by 320, cut so that 8 pixels stay free at the form's right and bottom edges. With
  // the box starting at x 60, a form 1000 wide gives 640, and one 600 wide gives 600 - 60 - 8 =
  // 532.
  RzPanel->setGeometry(under.x(), under.y(), qMin(640, width() - under.x() - 8), qMin(320, height() - under.y() - 8));
  side_.openPartyListMatching(filter);
  RzPanel->show();
  RzPanel->raise();
  // Makes the first match current, so F5 can take it without a move into the list.
  if (accounts::hasRows(cxGridParty))
    cxGridParty->setCurrentIndex(cxGridParty->model()->index(0, cxGridParty->columnOf(side_.partyName())));
}

void TF_PartyAccounts::hidePartyPanel() { RzPanel->hide(); }

// Stores the number of the panel's current row behind chosenParty, puts its name in the active box
// and runs that tab's search. The number must be stored before the search, which reads it.
void TF_PartyAccounts::takePanelParty() {
  QLineEdit* box = activePartyBox();
  if (!accounts::hasRows(cxGridParty) || !box) return;
  const qdb::Query& q = *cxGridParty->query();
  const int row = accounts::currentRow(cxGridParty);
  *side_.chosenParty = q.value(row, side_.partySn()).toString();
  box->setText(q.value(row, side_.partyName()).toString());
  hidePartyPanel();
  box->setFocus();
  search();
}

void TF_PartyAccounts::takeAllParties() {
  QLineEdit* box = activePartyBox();
  if (!box || side_.noPartyTexts.isEmpty()) return;
  // The text alone lifts the party: namesNoParty has to recognise it so that partyText comes out
  // empty. chosenParty keeps its number and is not consulted.
  box->setText(side_.noPartyTexts.first());
  hidePartyPanel();
  box->setFocus();
  search();
}

// ---- keys ----

bool TF_PartyAccounts::formKeyDown(QKeyEvent* event) {
  // An open panel gets the keys first. A true result marks the key as handled here; false leaves
  // it to the widget that has it.
  if (RzPanel->isVisible()) {
    QLineEdit* box = activePartyBox();
    switch (event->key()) {
      case Qt::Key_F5:
        takePanelParty();
        return true;
      case Qt::Key_Escape:
        hidePartyPanel();
        if (box) box->setFocus();
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter takes a party only from the list itself, yet it is reported as handled in either
        // case, so Enter typed in the party box goes no further.
        if (cxGridParty->hasFocus()) takePanelParty();
        return true;
      case Qt::Key_Down:
        // Down moves from the box into the list. Inside the list the key is passed on, so the grid
        // can move its own row.
        if (box && box->hasFocus()) {
          cxGridParty->setFocus();
          return true;
        }
        return false;
      case Qt::Key_F2:
        // F2 is swallowed while the panel is open, so no search runs before a party is taken or
        // the panel is closed.
        return true;
      default:
        return false;
    }
  }
  if (event->key() == Qt::Key_F2) {
    search();
    return true;
  }
  return false;
}

// ---- payment, views, prints ----

void TF_PartyAccounts::payCurrentDocument() {
  if (expenseShown()) {
    qui::info(side_.payRefusal);
    return;
  }
  // The button is hidden and the menu item disabled without this setting, but the method is public
  // and checks for itself.
  if (!paymentsOn()) return;
  const QString docNo = currentDocNo();
  if (docNo.isEmpty()) return;
  QDialog* dialog = commandForm(side_.paymentDialog);
  if (!dialog) return;
  passDjh = docNo;
  // passDjh carries the number in and returnValue carries the outcome back. A value left from an
  // earlier dialog would read as a payment made, so it is cleared before the dialog runs.
  returnValue.clear();
  qui::runModal(*dialog);
  // Must be read before the next line clears it; a non-empty value counts as paid.
  const bool paid = !returnValue.isEmpty();
  returnValue.clear();
  passDjh.clear();
  if (!paid) return;
  // Read before the refresh, because the list may come back shorter: under the Owing filter a
  // settled document drops out. Paying row 4 of five rows (counted from 0) leaves four, and
  // qMin(4, 3) selects row 3, the new last one.
  const int row = accounts::currentRow(cxGridDj);
  dm(side_.documentList).refresh();
  if (accounts::hasRows(cxGridDj))
    cxGridDj->setCurrentIndex(
        cxGridDj->model()->index(qMin(row, cxGridDj->query()->recordCount() - 1), cxGridDj->columnOf(u"djh"_s)));
  refreshDetails();
}

void TF_PartyAccounts::viewCurrentDocument() {
  // A summary row stands for a party, not a document, so there is nothing to view.
  if (expenseShown()) return;
  queries::previewDocument(currentDocNo(), side_.view, this);
}

void TF_PartyAccounts::printFirstTab() {
  const QString from = accounts::dateText(tdate1);
  const QString to = accounts::dateText(tdate2);
  if (expenseShown()) {
    accounts::previewListLayout(*cxGridFy, side_.expenseLayout, {{u"date1"_s, from}, {u"date2"_s, to}}, this);
    return;
  }
  if (!accounts::hasRows(cxGridDj)) return;
  const QString party = partyText(tParty);
  // Depends on the party and the end date alone, so the document number and the grid filter do not
  // narrow it. Without a party it is the sum over the parties.
  const QString balance = accounts::statementBalance(side_, party.isEmpty() ? QString() : *side_.chosenParty, to);
  coreui::previewTemplate(side_.statementLayout, &dm(side_.documentList),
                          {{u"bTitle"_s, (party.isEmpty() ? u"所有"_s : party) + side_.statementTitle},
                           {u"sLjjeAll"_s, balance},
                           {u"date1"_s, from},
                           {u"date2"_s, to}},
                          this);
}

// A form 900 high gives (900 - 270) / 2 = 315, which leaves 279 for the lines grid; an odd
// difference is rounded down.
int TF_PartyAccounts::detailAreaHeight(int formHeight) { return formHeight <= 650 ? 230 : (formHeight - 270) / 2; }

void TF_PartyAccounts::fitDetailArea() {
  const int h = detailAreaHeight(height());
  detailArea->setFixedHeight(h);
  cxGridMx->setFixedHeight(h - 36);
}

void TF_PartyAccounts::resizeEvent(QResizeEvent* event) {
  qui::BaseForm::resizeEvent(event);
  fitDetailArea();
  // The member's lower panels are fitted from here and not from the constructor, where a virtual
  // call would not reach the member's override.
  fitMemberAreas(height());
}

// The queries belong to the data module and outlive the form, so without this their rows would
// stay open after it closes. A member adds its own through memberQueries.
void TF_PartyAccounts::formClose() {
  hidePartyPanel();
  for (qdb::Query* q : QList<qdb::Query*>{&dm(side_.documentList), &dm(side_.partyList), &dm(side_.documentLines),
                                          &dm(side_.expenses)} +
                           memberQueries())
    q->close();
}
