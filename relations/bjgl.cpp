/*
 * Lists customer and supplier quotations in two tabs that the same code builds and searches, the
 * differences coming from each tab's QuotationSide. Searches end in runSearch, which turns the
 * tab's filters into one query on the side's table; adding, modifying and deleting run it again to
 * refresh the list. The advanced search leaves its staff and goods terms in pending members that
 * the next customer search uses up. The price dialog is handed its mode and goods number through
 * the globals openMode and passDjh, set before it runs and emptied after.
 */
#include "relations/bjgl.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/partypicker.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"
#include "relations/bjglmodi.h"
#include "relations/quotationside.h"

using namespace Qt::StringLiterals;

TF_Bjgl::TF_Bjgl(QWidget* parent) : queries::QueryFrame(parent) {
  setWindowTitle(u"报价管理"_s);
  btnAdd = addCommand(u"btnAdd"_s, u"增加报价"_s);
  btnModi = addCommand(u"btnModi"_s, u"修改"_s);
  btnDele = addCommand(u"btnDele"_s, u"删除单据"_s);
  btnCx = addCommand(u"btnCx"_s, u"高级查询"_s);
  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  body()->addWidget(cxPage, 1);
  buildTab(customers, relations::customerQuotations(),
           {u"tdate11"_s, u"tdate12"_s, u"btnMenu1"_s, u"tKhName"_s, u"btnKh"_s, u"tGoods1"_s, u"btnSearch1"_s,
            u"cxGrid1"_s});
  buildTab(suppliers, relations::supplierQuotations(),
           {u"tdate21"_s, u"tdate22"_s, u"btnMenu2"_s, u"tGhsName"_s, u"btnGhs"_s, u"tGoods2"_s, u"btnSearch2"_s,
            u"cxGrid2"_s});
  setFilterRow(nullptr);

  onSearch = [this] { runSearch(shownTab()); };
  onPrint = [this] { print(); };
  // Both tabs' pickers report here, so the picker's address tells whose side receives the picked
  // number.
  onPartyPicked = [this](queries::PartyPicker& picker) {
    Tab& tab = &picker == customers.picker ? customers : suppliers;
    *tab.side->handOver = picker.pickedSn();
  };
  // Connected only after both tabs are built: adding the first page to a QTabWidget already emits
  // currentChanged, and tabShown would then meet a tab without its grid.
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Bjgl::tabShown);
  connect(btnAdd, &QPushButton::clicked, this, &TF_Bjgl::add);
  connect(btnModi, &QPushButton::clicked, this, &TF_Bjgl::modify);
  connect(btnDele, &QPushButton::clicked, this, &TF_Bjgl::deleteQuotation);
  connect(btnCx, &QPushButton::clicked, this, &TF_Bjgl::advancedSearch);
}

// The names are read by position: the two dates, the period menu, the party box and its button,
// the goods box, the search button, the grid. The filter row has to be set before the add calls,
// which place their controls in it.
void TF_Bjgl::buildTab(Tab& tab, const relations::QuotationSide& side, const QStringList& names) {
  tab.side = &side;
  tab.page = new QWidget;
  auto* layout = new QVBoxLayout(tab.page);
  cxPage->addTab(tab.page, side.caption);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  setFilterRow(row);
  tab.period = addPeriod(u"报价日期："_s, names[0], names[1], names[2]);
  tab.picker = addPartyField(*side.parties, u"按"_s + side.partyWord + u"名称："_s, names[3], names[4]);
  tab.partyBox = control<QLineEdit>(names[3]);
  tab.partyBox->setPlaceholderText(u"回车键开始查询"_s);
  tab.goodsBox = addFilterField(u"按商品信息："_s, names[5]);
  tab.goodsBox->setPlaceholderText(u"回车键开始查询"_s);
  addSearchButton(names[6]);
  // Kept per tab at once, because the next buildTab call creates another search button through the
  // same member.
  tab.btnSearch = btnSearch;
  row->addStretch(1);
  for (QLineEdit* box : {tab.partyBox, tab.goodsBox}) connect(box, &QLineEdit::returnPressed, this, &TF_Bjgl::search);
  // listModel is a pointer to a member of the data module, so F_DataModule must exist before this
  // form is built.
  tab.grid = queries::viewGrid(names[7], &(F_DataModule->*side.listModel), side.view);
  tab.grid->setCountCaption(u"品种合计："_s);
  layout->addWidget(tab.grid, 1);
  tab.popup = new QMenu(tab.grid);
  // The menu entries click the command buttons, so both ways run the same slot and a disabled
  // button also stops its entry.
  tab.popup->addAction(u"增加报价(&X)"_s, btnAdd, &QPushButton::click);
  tab.popup->addAction(u"修改报价(&Y)"_s, btnModi, &QPushButton::click);
  tab.popup->addAction(u"删除报价(&Z)"_s, btnDele, &QPushButton::click);
  qui::popupOnRightClick(tab.grid, tab.popup);
}

TF_Bjgl::Tab& TF_Bjgl::shownTab() { return cxPage->currentIndex() == 1 ? suppliers : customers; }

// Puts the filters back to this month with no party or goods, and reopens the party list. It runs
// no search itself; its callers go on to one.
void TF_Bjgl::resetTab(Tab& tab) {
  LoadingGuard loading(*this);
  queries::setThisMonth(tab.period.from, tab.period.to);
  tab.partyBox->clear();
  tab.goodsBox->clear();
  tab.picker->clear();
  tab.side->handOver->clear();
  tab.side->openPartyList();
  queries::applyView(*tab.grid, tab.side->view);
}

void TF_Bjgl::formActivate() {
  if (!takeShowing()) return;
  {
    // Leaving the supplier tab here would fire tabShown and search before the filters are reset.
    // With the signal blocked, the explicit tabShown(0) below does the one search, also when tab 0
    // was already current and no signal would come.
    const QSignalBlocker quiet(cxPage);
    cxPage->setCurrentIndex(0);
    cxPage->setTabVisible(1, canSeeCost);
  }
  pendingStaff_.clear();
  pendingGoods_.clear();
  resetTab(customers);
  tabShown(0);
}

void TF_Bjgl::tabShown(int index) {
  btnCx->setVisible(index == 0);
  Tab& tab = index == 1 ? suppliers : customers;
  setCurrentGrid(tab.grid);
  // The supplier tab starts afresh each time it is shown; the customer tab keeps its state.
  if (index == 1) resetTab(tab);
  runSearch(tab);
}

// These queries live in the data module and outlive the form, so they are closed here, whichever
// tab was used.
void TF_Bjgl::formClose() {
  for (qdb::Query* q : {&F_DataModule->Q_Khxx, &F_DataModule->Q_Ghsxx, &F_DataModule->Q_Ghsbj2, &F_DataModule->Q_Khbj2})
    q->close();
}

// The joins are inner ones: a quotation appears only if its goods, its party and its staff number
// are all found in their tables.
void TF_Bjgl::runSearch(Tab& tab) {
  const relations::QuotationSide& side = *tab.side;
  QString goods = queries::filterText(tab.goodsBox);
  // The goods term of the advanced search replaces the goods box for this search only; exchange
  // empties it as it is read, so the next search follows the box again.
  if (!pendingGoods_.isEmpty() && &tab == &customers) goods = safeName(std::exchange(pendingGoods_, {}));
  const QString party = queries::partySearchKey(*side.parties, tab.partyBox->text());
  QVariantMap params{{u"from"_s, tab.period.from->date().toString(u"yyyy-MM-dd"_s)},
                     {u"to"_s, tab.period.to->date().toString(u"yyyy-MM-dd"_s)}};
  // Dates compare as "yyyy-MM-dd" text, both ends included: from 2024-03-01 to 2024-03-31 takes in
  // quotations of the 31st.
  QString where = u"a.%1 >= :from and a.%1 <= :to"_s.arg(side.column(u"bjrq"_s));
  if (!goods.isEmpty())
    where += u" and "_s +
             queries::containsAny({u"a.g_sn"_s, u"g.g_jm"_s, u"g.g_name"_s, u"g.gg_name"_s}, u"goods"_s, goods, params);
  const queries::PartyList& p = *side.parties;
  if (!party.isEmpty())
    where += u" and "_s + queries::containsAny({u"a."_s + p.key, u"b."_s + p.shortCode, u"b."_s + p.name}, u"party"_s,
                                               party, params);
  if (!pendingStaff_.isEmpty() && &tab == &customers) {
    where += u" and a.u_sn = :staff"_s;
    params.insert(u"staff"_s, std::exchange(pendingStaff_, {}));
  }
  // One arg call with all the pieces substitutes them in a single pass, so a "%" followed by a
  // digit inside a piece is not taken for a placeholder.
  openQuery(side.query(),
            u"select %1 from %2 a join jxc_goods g on g.g_sn = a.g_sn join %3 b on b.%4 = a.%4 "
            "join jxc_user u on u.u_sn = a.u_sn where %5 order by a.id"_s.arg(
                side.select, plainName(side.table), plainName(p.table), plainName(p.key), where),
            params);
}

void TF_Bjgl::add() {
  Tab& tab = shownTab();
  if (!showCommandForm(tab.side->entryForm)) return;
  runSearch(tab);
}

void TF_Bjgl::modify() {
  Tab& tab = shownTab();
  if (!qui::gridHasRows(tab.grid)) return;
  qdb::Query& q = tab.side->query();
  // The id is read before the dialog because runSearch reopens the query and loses the current
  // row; locate uses it to return there.
  const qint64 id = q.field(u"id"_s).asInteger();
  openMode = tab.side->modifyMode;
  passDjh = q.field(u"g_sn"_s).asText();
  TF_Bjgl_Modi* dialog = F_Bjgl_Modi();
  dialog->setPriceCaption(tab.side->caption + u"："_s);
  qui::runModal(*dialog);
  openMode.clear();
  passDjh.clear();
  runSearch(tab);
  q.locate(u"id"_s, id);
}

void TF_Bjgl::deleteQuotation() {
  Tab& tab = shownTab();
  if (!qui::gridHasRows(tab.grid)) return;
  if (!qui::question(tab.side->deleteQuestion)) return;
  execSql(u"delete from %1 where id = :id"_s.arg(plainName(tab.side->table)),
          {{u"id"_s, tab.side->query().field(u"id"_s).asInteger()}});
  runSearch(tab);
}

// The party name goes into the visible box and so stays for later searches, while staff and goods
// are held for one. Staff key "-1" becomes empty, which adds no staff condition. A cancelled
// dialog changes nothing.
void TF_Bjgl::advancedSearch() {
  QDialog* dialog = commandForm(u"TF_Bjgl_Cx"_s);
  if (!dialog || !runFilterDialog(*dialog)) return;
  customers.partyBox->setText(dialog->findChild<QLineEdit*>(u"tKhName"_s)->text());
  const QComboBox* staff = dialog->findChild<QComboBox*>(u"comUser"_s);
  const QString staffSn = getComboSn(staff, staff->currentIndex());
  pendingStaff_ = staffSn == u"-1"_s ? QString() : staffSn;
  pendingGoods_ = dialog->findChild<QLineEdit*>(u"tGoods"_s)->text().trimmed();
  runSearch(customers);
}

void TF_Bjgl::print() {
  Tab& tab = shownTab();
  const QString party = tab.partyBox->text().trimmed();
  QVariantMap variables = queries::periodVariables(tab.period.from->date().toString(u"yyyy-MM-dd"_s),
                                                   tab.period.to->date().toString(u"yyyy-MM-dd"_s));
  // The title names the typed party, as in "(ABC)报价表", or the side's everyParty wording when the
  // box is blank. The rows come from the open query as it stands.
  variables.insert(u"title"_s, u"("_s + (party.isEmpty() ? tab.side->everyParty : party) + u")报价表"_s);
  coreui::previewTemplate(tab.side->printLayout, &tab.side->query(), variables, this);
}

QUARROW_COMMAND_FORM(TF_Bjgl, F_Bjgl)
