// The query tab "借货查询" of TF_Khjhgl: audited loans or returns of a period as documents or
// lines, for one customer or every one, and the commands that take a loan further.
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/posting/uncheck.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "coreui/listprint.h"
#include "documents/formwidgets.h"
#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/os/programdir.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"
#include "queries/partypicker.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"
#include "relations/khjhgl.h"
#include "relations/loanqueries.h"

using namespace Qt::StringLiterals;

namespace {

using QueryCaptions = QList<std::pair<QString, QString>>;

const QueryCaptions kDocumentCaptions{
    {u"gl_djh"_s, u"单据号"_s},     {u"jh_rq"_s, u"日期"_s},        {u"kh_name"_s, u"客户名称"_s},
    {u"ck_name"_s, u"仓库名称"_s},  {u"u_name"_s, u"经办人"_s},     {u"a_name"_s, u"操作员"_s},
    {u"jh_checker"_s, u"审核人"_s}, {u"jh_chkrq"_s, u"审核日期"_s}, {u"jh_note"_s, u"备注"_s}};

// Used for the lines below a selected document. Date, customer and warehouse are left out because
// they belong to the document and are shown in the list above.
const QueryCaptions kDocumentLineCaptions{
    {u"gl_djh"_s, u"单据号"_s},    {u"g_sn"_s, u"商品编号"_s},    {u"g_name"_s, u"商品名称"_s}, {u"jh_sl"_s, u"数量"_s},
    {u"jh_hhsl"_s, u"还货数量"_s}, {u"jh_xssl"_s, u"销售数量"_s}, {u"jh_zj"_s, u"租金"_s},      {u"jh_yj"_s, u"押金"_s},
    {u"jh_kmmc"_s, u"收款账户"_s}, {u"jh_flag"_s, u"单据类型"_s}, {u"a_name"_s, u"操作员"_s}};

// Appended to the line columns only when returns are shown, in the line view as well as below a
// document.
const QueryCaptions kReturnCaptions{
    {u"jh_ts"_s, u"天数"_s}, {u"jh_zzj"_s, u"租金合计"_s}, {u"jh_thyj"_s, u"退回押金"_s}};

// Built on each call because the columns depend on the type. For returns jh_sl is captioned as the
// quantity lent, to tell it from the quantity returned beside it, and the return columns are put
// between the account and the customer.
QueryCaptions lineViewCaptions(bool returns) {
  QueryCaptions c{{u"gl_djh"_s, u"单据号"_s},    {u"jh_rq"_s, u"日期"_s},
                  {u"g_sn"_s, u"商品编号"_s},    {u"g_name"_s, u"商品名称"_s},
                  {u"dw_name"_s, u"单位"_s},     {u"gg_name"_s, u"规格型号"_s},
                  {u"jh_flag"_s, u"单据类型"_s}, {u"jh_sl"_s, returns ? u"借货数量"_s : u"数量"_s},
                  {u"jh_hhsl"_s, u"还货数量"_s}, {u"jh_xssl"_s, u"销售数量"_s},
                  {u"jh_zj"_s, u"租金"_s},       {u"jh_yj"_s, u"押金"_s},
                  {u"jh_kmmc"_s, u"收款账户"_s}};
  if (returns) c += kReturnCaptions;
  c += QueryCaptions{{u"kh_name"_s, u"客户名称"_s},  {u"ck_name"_s, u"仓库名称"_s}, {u"jh_checker"_s, u"审核人"_s},
                     {u"jh_chkrq"_s, u"审核日期"_s}, {u"u_name"_s, u"经办人"_s},    {u"a_name"_s, u"操作员"_s},
                     {u"jh_note"_s, u"备注"_s}};
  return c;
}

// Quantities and days in the quantity format, money in the money format; the quantities,
// the deposit and the return's rent and refund summed.
void formatLoanAmounts(qui::DataGrid& grid, const QueryCaptions& captions, bool returns) {
  qui::showOnlyColumns(grid, captions);
  for (const QString& c : {u"jh_sl"_s, u"jh_hhsl"_s, u"jh_xssl"_s, u"jh_ts"_s}) {
    setQtyColumnFormat(grid, c);
    if (c != u"jh_ts") setQtySummaryFormat(grid, c);
  }
  for (const QString& c : {u"jh_zj"_s, u"jh_yj"_s, u"jh_zzj"_s, u"jh_thyj"_s}) setMoneyColumnFormat(grid, c);
  setMoneySummaryFormat(grid, u"jh_yj"_s);
  // The loan views don't show these two columns, so their sums are set up for returns only.
  if (returns)
    for (const QString& c : {u"jh_zzj"_s, u"jh_thyj"_s}) setMoneySummaryFormat(grid, c);
}

// The customer panel of the query: name, short code or number as typed, and every customer.
const queries::PartyList& loanCustomerList() {
  // Built once, on the first call, and kept for the rest of the program, so the reference handed
  // out stays valid.
  static const queries::PartyList list = [] {
    queries::PartyList l = queries::partyColumns(true);
    l.panelName = u"RzPanel_Kh3"_s;
    l.matched = {l.name, l.shortCode, l.key};
    l.gridName = u"cxGridKh3"_s;
    l.okName = u"btnKh3OK"_s;
    l.exitName = u"btnKh3Exit"_s;
    l.allCaption = u"查询全部客户"_s;
    l.allName = u"chkAllKh"_s;
    l.everyParty = {u"全部客户"_s};
    return l;
  }();
  return list;
}

}  // namespace

// Sets up the shared query tab for loans: extra filters, two commands and the functions the tab
// calls back. Those functions look up the chosen type when they run, so one setup serves both
// loans and returns.
void TF_Khjhgl::buildQueryTab() {
  docs::QueryTab* t = cxTab3;
  t->tdate1->setObjectName(u"tdate31"_s);
  t->tdate2->setObjectName(u"tdate32"_s);
  t->setNumberColumn(u"gl_djh"_s);
  t->rHzb->hide();
  // Numbers and dates are read whole, on any screen and in the list print.
  for (const QString& column : {u"gl_djh"_s, u"jh_rq"_s, u"jh_chkrq"_s}) t->cxGrid2->setColumnFitsContents(column);
  t->cxGrid3->setColumnFitsContents(u"gl_djh"_s);
  comDjlx = qui::named(new QComboBox(t), u"comDjlx"_s);
  // The order matters: index 0 means loans and index 1 returns, and returnsShown and showQueryView
  // test these numbers. The items are added before the signal is connected below, so filling the
  // box starts no search.
  comDjlx->addItems({u"借货查询"_s, u"还货查询"_s});
  t->addFilterField(u"查询类型："_s, comDjlx);
  auto* customer = new QWidget(t);
  auto* customerRow = new QHBoxLayout(customer);
  customerRow->setContentsMargins(0, 0, 0, 0);
  customerRow->setSpacing(2);
  tKhName1 = queries::filterEdit(u"tKhName1"_s);
  tKhName1->setPlaceholderText(u"回车键开始查询"_s);
  customerRow->addWidget(tKhName1, 1);
  btnKh1 = qui::named(new QToolButton(customer), u"btnKh1"_s);
  btnKh1->setText(u"…"_s);
  btnKh1->setFocusPolicy(Qt::NoFocus);
  customerRow->addWidget(btnKh1);
  // Focus given to the wrapper widget goes on to the edit inside it.
  customer->setFocusProxy(tKhName1);
  t->addFilterField(u"客户名称："_s, customer, 1);
  connect(tKhName1, &QLineEdit::returnPressed, t, &docs::QueryTab::runSearch);
  khPanel = new queries::PartyPicker(loanCustomerList(), tKhName1, t);
  connect(btnKh1, &QToolButton::clicked, khPanel, [this] { khPanel->showMatching({}); });
  connect(khPanel, &queries::PartyPicker::picked, t, &docs::QueryTab::runSearch);
  // An alias for the tab's own key box, not a new widget; clearing one clears the other.
  tKhName3 = t->tchkKey;
  tKhName3->setObjectName(u"tKhName3"_s);
  t->showKeyField(u"单据编号或备注："_s);
  btnHh = qui::namedButton(t, u"btnHh"_s, u"整单还货"_s);
  btnXs = qui::namedButton(t, u"btnXs"_s, u"借转销售"_s);
  t->addCommand(btnHh);
  t->addCommand(btnXs);
  connect(btnHh, &QPushButton::clicked, this, &TF_Khjhgl::returnGoods);
  connect(btnXs, &QPushButton::clicked, this, &TF_Khjhgl::convertToSale);
  // A change of type goes back to the document view. The radio button is switched silently so that
  // the single runSearch afterwards does the work, with type and view already in agreement.
  connect(comDjlx, &QComboBox::currentIndexChanged, this, [t] {
    {
      const QSignalBlocker block(t->rDjb);
      t->rDjb->setChecked(true);
    }
    t->runSearch();
  });
  t->search = [this] { searchAudited(); };
  t->currentChanged = [this] { showAuditedLines(); };
  t->viewDocument = [this](const QString& no) { previewSaved(no); };
  t->print = [this] { printAuditedList(); };
  t->entering = [this] { tKhName3->clear(); };
  // Returns and the return halves of conversions are taken back by the engine's own routine.
  t->addUnauditRoutine(u"HH"_s, &unCheckLoanReturn);
}

// Puts the filters back to loans, document view and no customer. It runs no search itself; the
// signals are blocked because a change of type would otherwise start one with the filters only
// half reset.
void TF_Khjhgl::resetQueryTab() {
  {
    const QSignalBlocker block(comDjlx);
    comDjlx->setCurrentIndex(0);
  }
  {
    const QSignalBlocker block(cxTab3->rDjb);
    cxTab3->rDjb->setChecked(true);
  }
  tKhName1->clear();
  tKhName3->clear();
  khPanel->clear();
  // -1 matches no type or view, so the next showQueryView treats the state as changed.
  shownType_ = -1;
  shownView_ = -1;
  showQueryView();
}

bool TF_Khjhgl::returnsShown() const { return comDjlx->currentIndex() == 1; }

void TF_Khjhgl::showQueryView() {
  docs::QueryTab* t = cxTab3;
  const int type = comDjlx->currentIndex();
  const int view = t->rMxb->isChecked() ? 1 : 0;
  // The key box searches document numbers and remarks in one view and goods in the other, so text
  // typed for one is dropped when the type or view changes. Repeating a search in the same view
  // keeps it.
  if (type != shownType_ || view != shownView_) tKhName3->clear();
  shownType_ = type;
  shownView_ = view;
  cxPageControl->setTabText(cxPageControl->indexOf(t), type == 1 ? u"还货查询"_s : u"借货查询"_s);
  t->keyLabel->setText(view == 1 ? u"商品名称或编号："_s : u"单据编号或备注："_s);
  btnHh->setText(view == 1 ? u"客户还货"_s : u"整单还货"_s);
  // Goods can be returned or sold only from a loan, so both commands are off while returns are
  // listed.
  btnHh->setEnabled(type == 0);
  btnXs->setEnabled(type == 0);
}

// Runs the chosen query, attaches the matching model to the upper grid and refreshes the lines
// below it. Type and view together select one of four models in the data module.
void TF_Khjhgl::searchAudited() {
  docs::QueryTab* t = cxTab3;
  // Must precede the criteria: it may empty the key box, whose text is read into them.
  showQueryView();
  khPanel->hide();
  const bool returns = returnsShown();
  // The customer taken in the panel holds while its name stands in the box.
  const QString customer = tKhName1->text().trimmed().isEmpty() ? QString() : khPanel->pickedSn();
  const relations::LoanCriteria c{t->fromDate(), t->toDate(), customer, safeName(tKhName3->text().trimmed()), returns};
  qui::DataGrid& list = *t->cxGrid2;
  if (t->shownList() == docs::QueryList::Detail) {
    relations::openLoanLines(c);
    list.setQueryModel(returns ? &F_DataModule->D_Dhxssp : &F_DataModule->D_Khjh3);
    formatLoanAmounts(list, lineViewCaptions(returns), returns);
  } else {
    relations::openLoanDocuments(c);
    list.setQueryModel(returns ? &F_DataModule->D_Thxs : &F_DataModule->D_Khjh5);
    qui::showOnlyColumns(list, kDocumentCaptions);
  }
  if (qui::gridHasRows(&list)) list.selectRow(0);
  // Called even when the list is empty, so that the lines of an earlier search don't stay below
  // it.
  showAuditedLines();
  // Focus moves only while the tab is visible, so a search run in the background does not take it
  // from another widget.
  if (t->shownList() == docs::QueryList::Documents && t->isVisible()) list.setFocus();
}

// Fills the lower grid for the current document and attaches the model that fits the type.
void TF_Khjhgl::showAuditedLines() {
  docs::QueryTab* t = cxTab3;
  const bool returns = returnsShown();
  qui::DataGrid& lines = *t->cxGrid3;
  lines.setQueryModel(returns ? &F_DataModule->D_Dhxsd : &F_DataModule->D_Khjh6);
  t->setLinesHeading(returns ? u"商品还货明细："_s : u"商品借明细："_s);
  // The line view has no document to expand, so the number is left empty there, and the branch
  // below closes the query and clears the caption.
  const QString number = t->shownList() == docs::QueryList::Documents ? t->currentNumber() : QString();
  if (number.isEmpty()) {
    (returns ? F_DataModule->Q_Dhxsd : F_DataModule->Q_Khjh6).close();
    t->setLinesCaption({});
    return;
  }
  relations::openLoanDocumentLines(number, returns);
  formatLoanAmounts(lines, returns ? kDocumentLineCaptions + kReturnCaptions : kDocumentLineCaptions, returns);
  t->setLinesCaption(t->currentValue(u"kh_name"_s).toString());
}

void TF_Khjhgl::printAuditedList() {
  docs::QueryTab* t = cxTab3;
  if (!qui::gridHasRows(t->cxGrid2)) return;
  const bool documents = t->shownList() == docs::QueryList::Documents;
  const QString layout = documents ? u"khjhdjb.fr3"_s : u"khjhmxb.fr3"_s;
  QVariantMap variables = queries::periodVariables(t->fromDate(), t->toDate());
  variables.insert(u"bbName"_s, returnsShown() ? u"还货"_s : u"借货"_s);
  // A template in the report directory takes precedence; without one the grid itself is printed
  // under a fixed title.
  if (QFile::exists(qos::reportFile(layout)))
    return coreui::previewTemplate(layout, t->cxGrid2->query(), variables, this);
  coreui::previewGridList(*t->cxGrid2, documents ? u"客户借货单据表"_s : u"借货商品明细表"_s, variables, {});
}

// Opens the return dialog for the selected loan or loan line. The choice travels in openParam and
// passDjh, which are set before the dialog opens and cleared afterwards so that no later form
// picks them up.
void TF_Khjhgl::returnGoods() {
  docs::QueryTab* t = cxTab3;
  if (returnsShown() || !qui::gridHasRows(t->cxGrid2)) return;
  openParam.clear();
  if (t->shownList() == docs::QueryList::Detail) {
    // Returned and sold quantities both count against what was lent. With 10 lent, 6 returned and
    // 4 sold the line is finished and refused; with 3 sold, 1 is still out and the dialog opens.
    const double lent = t->currentValue(u"jh_sl"_s).toDouble();
    if (t->currentValue(u"jh_hhsl"_s).toDouble() + t->currentValue(u"jh_xssl"_s).toDouble() >= lent)
      return qui::info(u"该商品已经还货结束，无需还货！"_s);
    openParam = u"mxb"_s;
    passDjh = t->currentValue(u"id"_s).toString();
  } else {
    openParam = u"djb"_s;
    passDjh = t->currentNumber();
  }
  docs::showNamedDialog(*this, u"TF_Khjhgl_Hh"_s);
  openParam.clear();
  passDjh.clear();
  // Searched again even when the dialog was cancelled, so the list shows the quantities as they
  // now stand.
  t->runSearch();
}

// Turns one loan line into a sale, so it needs the line view; in the document view the user is
// told so. Returns, an empty list and numbers that don't start with "JH" end it without a message.
void TF_Khjhgl::convertToSale() {
  docs::QueryTab* t = cxTab3;
  if (returnsShown()) return;
  if (t->shownList() != docs::QueryList::Detail) return qui::info(u"商品还货操作只能在“明细表”进行。"_s);
  if (!qui::gridHasRows(t->cxGrid2) || !t->currentNumber().startsWith(u"JH"_s)) return;
  const double lent = t->currentValue(u"jh_sl"_s).toDouble();
  // The same test as in returnGoods: 5 lent, 2 returned and 3 sold leave nothing to sell.
  if (t->currentValue(u"jh_hhsl"_s).toDouble() + t->currentValue(u"jh_xssl"_s).toDouble() >= lent)
    return qui::info(u"该商品已经还货结束，不能销售！"_s);
  // The dialog gets only the line's id; openParam is not used here. The id is cleared once the
  // dialog closes, before the list is searched again.
  passDjh = t->currentValue(u"id"_s).toString();
  docs::showNamedDialog(*this, u"TF_Khjhgl_Xs"_s);
  passDjh.clear();
  t->runSearch();
}
