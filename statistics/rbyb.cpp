/*
 * Runs the daily and monthly reports of goods in and goods out with one form, driven by a table
 * per side that gives the captions, the ledger, the data-module queries and the print layouts.
 * Each tab has its own filters, a summary grid and a detail grid beneath it. A search reads the
 * tab's widgets into terms, builds and opens the summary, then loads the ledger rows behind the
 * current summary row; moving to another row loads them again. The tabs use separate queries, so
 * the results of one survive a search in the other.
 */
#include "statistics/rbyb.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "queries/lowerpanel.h"
#include "queries/partypicker.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

using queries::textColumn;

// The party picker of a tab, under names of its own.
const queries::PartyList& partyList(bool customers, InOutReport::Tab tab) {
  // Both pickers live in one form, so the tab number is added to keep their object names apart:
  // for customers, tab 0 gives RzPanel_Kh1 with the grid RzPanel_Kh1Grid, and tab 1 gives
  // RzPanel_Kh2.
  static const auto make = [](bool customers, int tab) {
    queries::PartyList l = customers ? queries::customerPartyList() : queries::supplierPartyList();
    const QString n = QString::number(tab + 1);
    l.panelName = (customers ? u"RzPanel_Kh"_s : u"RzPanel_Ghs"_s) + n;
    l.gridName = l.panelName + u"Grid"_s;
    l.okName += n;
    l.exitName += n;
    return l;
  };
  // Static because the function returns a reference into this table. The first index is 0 for
  // suppliers and 1 for customers, the second is the tab.
  static const queries::PartyList lists[2][2] = {{make(false, 0), make(false, 1)}, {make(true, 0), make(true, 1)}};
  return lists[customers ? 1 : 0][tab];
}

// The filter label ends in a full-width colon that a column heading should not have: 客户名称： becomes
// 客户名称. remove() edits in place, so it works on a copy and the shared side keeps its caption.
QString partyColumnCaption(const InOutSide& side) { return QString(side.partyCaption).remove(u'：'); }

// The month and day summaries differ in the date field (tjrq or gl_kdrq), the sums and the note
// field. ghs_name and ghs_sn hold the party on both sides, so for goods out they mean the
// customer.
queries::QueryView summaryView(const InOutSide& side, bool monthly) {
  queries::QueryView v;
  v.columns = {textColumn(u"ghs_name"_s, partyColumnCaption(side)),
               monthly ? textColumn(u"tjrq"_s, u"月份"_s, true) : textColumn(u"gl_kdrq"_s, u"日期"_s, true),
               textColumn(u"g_sn"_s, u"商品编号"_s, true),
               textColumn(u"g_name"_s, u"商品名称"_s),
               textColumn(u"dw_name"_s, u"单位"_s, true),
               textColumn(u"gg_name"_s, u"规格型号"_s),
               textColumn(u"color_name"_s, u"颜色"_s, true)};
  v.columns += sumColumns(inOutSums(side.ledger, monthly));
  v.columns << textColumn(monthly ? u"gl_note"_s : u"g_bz"_s, u"备注"_s);
  // Although ghs_sn is hidden, the statement must keep returning it: showDetail reads it to find
  // the rows of the party.
  v.hidden = {u"g_sptm"_s, u"g_sccs"_s, u"ghs_sn"_s};
  v.countColumn = u"ghs_name"_s;
  return v;
}

queries::QueryView detailView(const InOutSide& side) {
  queries::QueryView v;
  v.columns = lineColumns(
      inOutDetailColumns(side.ledger), side.ledger.purchases,
      {{u"gl_kdrq"_s, u"开单日期"_s}, {u"gl_dj"_s, u"单价"_s}, {u"gl_sl"_s, u"数量"_s}, {u"gl_taxje"_s, u"税金"_s}});
  v.countColumn = u"gl_djh"_s;
  return v;
}

}  // namespace

// Static because the form keeps a reference to the side for its whole life. The two tab entries
// must stay in the order of the Tab enum, daily then monthly. The queries are given as pointers to
// members, which need no data module until they are applied to F_DataModule.
const InOutSide& inboundSide() {
  static const InOutSide side{u"入库日报月报"_s,
                              inboundLedger(),
                              false,
                              u"供货商名称："_s,
                              u"当前供货商业务明细："_s,
                              {{u"入库日报"_s, &TF_DataModule::Q_GhsDJ, &TF_DataModule::D_GhsDJ,
                                &TF_DataModule::Q_GhsDjFk, &TF_DataModule::D_GhsDjFk, u"rkrb.fr3"_s},
                               {u"入库月报"_s, &TF_DataModule::Q_GHsGh, &TF_DataModule::D_GhsGh,
                                &TF_DataModule::Q_GhsQk, &TF_DataModule::D_GhsQk, u"rkyb.fr3"_s}}};
  return side;
}

// The query names do not tell which tab they serve; what counts is their position in the entry:
// summary, its model, detail, its model.
const InOutSide& outboundSide() {
  static const InOutSide side{u"出库日报月报"_s,
                              outboundLedger(),
                              true,
                              u"客户名称："_s,
                              u"当前客户业务明细："_s,
                              {{u"出库日报"_s, &TF_DataModule::Q_KhDj, &TF_DataModule::D_KhDj, &TF_DataModule::Q_KhDjFk,
                                &TF_DataModule::D_KhDjFk, u"ckrb.fr3"_s},
                               {u"出库月报"_s, &TF_DataModule::Q_GXsHZ3, &TF_DataModule::D_GXsHZ3,
                                &TF_DataModule::Q_KhQk, &TF_DataModule::D_KhQk, u"ckyb.fr3"_s}}};
  return side;
}

InOutReport::InOutReport(const InOutSide& side, QWidget* parent) : queries::QueryFrame(parent), side_(side) {
  setWindowTitle(side.caption);
  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  // The pages are added in enum order, so a page index can be used directly as a Tab.
  cxPage->addTab(buildTab(Daily), side.tabs[Daily].caption);
  cxPage->addTab(buildTab(Monthly), side.tabs[Monthly].caption);
  setFilterRow(nullptr);
  body()->addWidget(cxPage, 1);

  onSearch = [this] { runSearch(); };
  onPrint = [this] { printView(); };
  // Connected after both pages are in, because adding the first page already emits currentChanged.
  // Only the monthly tab searches when it is opened; the daily one keeps the rows of its last
  // search.
  connect(cxPage, &QTabWidget::currentChanged, this, [this](int tab) {
    setCurrentGrid(tabs[tab].summary);
    if (tab == Monthly) search();
  });
}

// Names end in the tab number plus one, so the daily tab has tParty1 and tGoods1 and the monthly
// one tParty2 and tGoods2. The period widgets differ: dates for the daily tab, months for the
// monthly one.
QWidget* InOutReport::buildTab(Tab tab) {
  const QString n = QString::number(tab + 1);
  QVBoxLayout* layout = beginFilteredPage(tab == Daily ? u"tabDaily"_s : u"tabMonthly"_s);
  QWidget* page = layout->parentWidget();
  if (tab == Daily) {
    const qui::PeriodPicker period = addPeriod(u"往来时间："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
    tdate1 = period.from;
    tdate2 = period.to;
  } else {
    months = addMonths(u"统计月份："_s, {u"nian1"_s, u"yue1"_s, u"nian2"_s, u"yue2"_s});
  }
  TabWidgets& w = tabs[tab];
  w.picker = addPartyField(partyList(side_.customers, tab), side_.partyCaption, u"tParty"_s + n, u"btnParty"_s + n);
  // addPartyField hands back the picker, so the edit is found by its object name; this name must
  // equal the one passed in the line above.
  w.party = page->findChild<QLineEdit*>(u"tParty"_s + n);
  w.goods = addFilterField(u"商品信息："_s, u"tGoods"_s + n, 120);
  addSearchButton(u"btnSearch"_s + n);
  // The frame has a single btnSearch, which the second tab's button replaces, so each tab keeps
  // its own pointer at once.
  w.search = btnSearch;

  const InOutTabShape& shape = side_.tabs[tab];
  // Two grids per tab are numbered through: the daily tab gets cxGrid1 and cxGrid2, the monthly
  // one cxGrid3 and cxGrid4.
  w.summary = queries::viewGrid(u"cxGrid"_s + QString::number(2 * tab + 1), &(F_DataModule->*shape.summaryModel),
                                summaryView(side_, tab == Monthly));
  layout->addWidget(w.summary, 1);
  w.lower = qui::named(new QWidget, u"lowerPanel"_s + n);
  auto* lowerLayout = new QVBoxLayout(w.lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QHBoxLayout;
  caption->addWidget(new QLabel(side_.detailCaption));
  w.partyName = qui::namedLabel(nullptr, u"lblParty"_s + n);
  caption->addWidget(w.partyName, 1);
  lowerLayout->addLayout(caption);
  w.detail = queries::viewGrid(u"cxGrid"_s + QString::number(2 * tab + 2), &(F_DataModule->*shape.detailModel),
                               detailView(side_));
  lowerLayout->addWidget(w.detail, 1);
  layout->addWidget(w.lower);

  // The tab is captured by value, so a row change reloads the detail of the tab that owns the
  // query, even when the other is in view. The query belongs to the data module; naming this form
  // as the receiver ends the connection when the form is destroyed.
  connect(&(F_DataModule->*shape.summary), &qdb::Query::currentRowChanged, this, [this, tab] { showDetail(tab); });
  return page;
}

qdb::Query& InOutReport::summaryOf(Tab tab) const { return F_DataModule->*side_.tabs[tab].summary; }
qdb::Query& InOutReport::detailOf(Tab tab) const { return F_DataModule->*side_.tabs[tab].detail; }
// An index other than the monthly one counts as daily, including -1 when there is no page.
InOutReport::Tab InOutReport::tabInView() const { return cxPage->currentIndex() == Monthly ? Monthly : Daily; }

// Both tabs are cleared, but only the daily one is searched, since it is made current first; the
// monthly one waits until it is opened. setCurrentGrid is called directly because setCurrentIndex
// gives no signal when the daily tab is already current.
void InOutReport::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    for (TabWidgets& w : tabs) {
      w.picker->clear();
      w.party->clear();
      w.goods->clear();
    }
    queries::setThisMonth(tdate1, tdate2);
    queries::setThisMonth(months);
    cxPage->setCurrentIndex(Daily);
    setCurrentGrid(tabs[Daily].summary);
  }
  search();
  applyRights();
}

// Both tabs are closed, not just the one in view, because either may have been searched.
void InOutReport::formClose() {
  for (Tab tab : {Daily, Monthly}) {
    tabs[tab].picker->clear();
    summaryOf(tab).close();
    detailOf(tab).close();
  }
}

// The lower panel of the hidden tab is fitted too, so it already has the right size when its tab
// is opened.
void InOutReport::resizeEvent(QResizeEvent* event) {
  queries::QueryFrame::resizeEvent(event);
  for (TabWidgets& w : tabs) queries::fitLowerPanel(*w.lower, *w.detail, event->size().height());
}

// A purchase ledger prints with the cost right alone, the other needs cost and price. So a user
// who sees costs but not prices can print only purchases, and one who sees prices but not costs
// can print neither.
void InOutReport::applyRights() {
  for (Tab tab : {Daily, Monthly}) {
    queries::applyView(*tabs[tab].summary, summaryView(side_, tab == Monthly));
    queries::applyView(*tabs[tab].detail, detailView(side_));
    tabs[tab].detail->setColumnWithheld(u"gl_dzl"_s, !strToBool(csJhzk));
  }
  // The print shows the amounts, and on the sales side the cost and profit.
  btn_Prin->setEnabled(side_.ledger.purchases ? canSeeCost : canSeeCost && canSeePrice);
}

// Takes the widgets as they stand at the call. The typed party text and the number picked from the
// list travel separately: partyNamed tells whether the box holds a search key, partySn which party
// was picked.
InOutTerms InOutReport::termsOf(Tab tab) const {
  InOutTerms t;
  t.monthly = tab == Monthly;
  if (t.monthly) {
    const queries::MonthBounds b = queries::monthBounds(months);
    t.from = b.from;
    t.to = b.to;
  } else {
    const queries::PeriodBounds b = queries::periodBounds(tdate1, tdate2);
    t.from = b.from;
    t.to = b.to;
  }
  const TabWidgets& w = tabs[tab];
  t.partyNamed = !queries::partySearchKey(partyList(side_.customers, tab), w.party->text()).isEmpty();
  t.partySn = w.picker->pickedSn();
  t.goodsText = queries::filterText(w.goods);
  return t;
}

void InOutReport::runSearch() { searchTab(tabInView()); }

// The detail is refreshed outright instead of relying on the row-change signal, so it is also
// right when the summary comes back empty. The focus moves only if this tab is in view.
void InOutReport::searchTab(Tab tab) {
  TabWidgets& w = tabs[tab];
  w.picker->hide();
  QVariantMap params;
  const QString sql = inOutSummaryStatement(side_.ledger, termsOf(tab), params);
  openQuery(summaryOf(tab), sql, params);
  showDetail(tab);
  if (tabInView() == tab) w.summary->setFocus();
}

// The rows are found by party number, goods number and the summary row's day, or its month on the
// monthly tab. With no summary row, the name is blanked and the detail closed, so rows of an
// earlier choice do not remain.
void InOutReport::showDetail(Tab tab) {
  const qdb::Query& summary = summaryOf(tab);
  const bool any = summary.isOpen() && summary.recordCount() > 0;
  tabs[tab].partyName->setText(any ? summary.field(u"ghs_name"_s).asText() : QString());
  if (!any) {
    detailOf(tab).close();
    return;
  }
  QVariantMap params;
  const QString sql = inOutDetailStatement(side_.ledger, tab == Monthly, summary.field(u"ghs_sn"_s).asText(),
                                           summary.field(u"g_sn"_s).asText(),
                                           summary.field(tab == Monthly ? u"tjrq"_s : u"gl_kdrq"_s).asText(), params);
  openQuery(detailOf(tab), sql, params);
}

// Prints the summary of the tab in view, not the detail rows. The period variables come from the
// pickers as they stand now, months or days to suit the tab's layout.
void InOutReport::printView() {
  const Tab tab = tabInView();
  QVariantMap variables;
  if (tab == Monthly) {
    const queries::MonthBounds b = queries::monthBounds(months);
    variables = queries::monthVariables(b.from, b.to);
  } else {
    const queries::PeriodBounds b = queries::periodBounds(tdate1, tdate2);
    variables = queries::periodVariables(b.from, b.to);
  }
  coreui::previewTemplate(side_.tabs[tab].layout, &summaryOf(tab), variables, this);
}

}  // namespace statistics

// The two forms differ only in the side they pass and in their object name; a change in
// InOutReport affects both.
TF_Rkrbyb::TF_Rkrbyb(QWidget* parent) : statistics::InOutReport(statistics::inboundSide(), parent) {
  setObjectName(u"F_Rkrbyb"_s);
}

TF_Ckrbyb::TF_Ckrbyb(QWidget* parent) : statistics::InOutReport(statistics::outboundSide(), parent) {
  setObjectName(u"F_Ckrbyb"_s);
}

QUARROW_COMMAND_FORM(TF_Rkrbyb, F_Rkrbyb)
QUARROW_COMMAND_FORM(TF_Ckrbyb, F_Ckrbyb)
