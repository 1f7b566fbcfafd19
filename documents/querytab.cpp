/*
 * Builds and runs the query page of a document form: a filter row with the view choices, an upper
 * list, a lower list, an optional chart page and a command row. View, order and key changes go
 * through runSearch, which swaps the chart page if there is one and then calls the member's
 * search; that can read the filter back through bounds, key, descending and byAuditDate. The
 * commands work on what the grids show: shownList tells which view is on, and the document number
 * is read from a grid cell. Cancelling an audit picks a registered routine by the number's prefix
 * and searches again afterwards.
 */
#include "documents/querytab.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "coreui/verdictprompt.h"
#include "documents/documentservice.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/prompt.h"
#include "queries/chartpart.h"
#include "queries/lowerpanel.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// Filled here, before the constructor connects currentIndexChanged, so the first item becoming
// current starts no search. It stays hidden until showOrderChoices.
QComboBox* choiceBox(QWidget* parent, const QString& name, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItems(items);
  box->hide();
  return box;
}

}  // namespace

// Children are made and preset first and most signals connected last, so building the page runs no
// search. The optional parts (key field, order choices, advanced search, cancelling all) are
// created hidden, and the show and set methods bring them out.
QueryTab::QueryTab(const QString& listTitle, QWidget* parent) : QWidget(parent), listTitle_(listTitle) {
  setObjectName(u"cxTab3"_s);
  auto* layout = new QVBoxLayout(this);
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(new QLabel(u"查询日期："_s, this));
  const qui::PeriodPicker period = qui::addPeriodPicker(filterRow, this, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s,
                                                        [this] { runSearch(); });
  period.menu->setObjectName(u"PopupMenu_Date"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  keyLabel = new QLabel(this);
  keyLabel->hide();
  filterRow->addWidget(keyLabel);
  tchkKey = queries::filterEdit(u"tchkKey"_s);
  tchkKey->setMaxLength(64);
  tchkKey->hide();
  filterRow->addWidget(tchkKey, 1);
  btnSearch2 = qui::namedButton(this, u"btnSearch2"_s, u"查询(F2)"_s);
  filterRow->addWidget(btnSearch2);
  // The view choices stand at the end of the filter row while it has room for them, else in a
  // row of their own below it (placeViews): at 1024 pixels the row would be wider than the
  // screen. They count for nothing in the row's least width, so the form can be that narrow.
  views_ = new QWidget(this);
  // 1 and not 0: Qt takes a minimum of 0 as none set, and the row would fall back on the least
  // width of the three buttons.
  views_->setMinimumWidth(1);
  auto* viewsLayout = new QHBoxLayout(views_);
  viewsLayout->setContentsMargins(0, 0, 0, 0);
  rDjb = new QRadioButton(u"单据表"_s, views_);
  rDjb->setObjectName(u"rDjb"_s);
  rHzb = new QRadioButton(u"汇总表"_s, views_);
  rHzb->setObjectName(u"rHzb"_s);
  rMxb = new QRadioButton(u"明细表"_s, views_);
  rMxb->setObjectName(u"rMxb"_s);
  // Checked before the toggled connections below exist, so the preset view triggers nothing.
  rDjb->setChecked(true);
  // Buttons with the same parent exclude each other, so one switch emits toggled twice, off for
  // the old view and on for the new. Only the second searches.
  for (QRadioButton* r : {rDjb, rHzb, rMxb}) {
    viewsLayout->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) runSearch();
    });
  }
  filterRow->addWidget(views_);
  // This stretch has to stay the row's last item: showKeyField and placeViews find it as count() -
  // 1.
  filterRow->addStretch(1);
  layout->addLayout(filterRow);
  filterRow_ = filterRow;
  viewsRow_ = new QHBoxLayout;
  viewsRow_->addStretch(1);
  layout->addLayout(viewsRow_);

  cxGrid2 = new qui::DataGrid(this);
  cxGrid2->setObjectName(u"cxGrid2"_s);
  // The lists share the height 3 to 2; the chart page takes 5, the sum, when it stands in for
  // both.
  layout->addWidget(cxGrid2, 3);
  auto* linesRow = new QHBoxLayout;
  linesCaption_ = new QLabel(u"单据详细信息："_s, this);
  linesCaption_->setObjectName(u"lblLinesHeading"_s);
  linesRow->addWidget(linesCaption_);
  linesLabel = new QLabel(this);
  linesLabel->setObjectName(u"lblLines"_s);
  linesRow->addWidget(linesLabel, 1);
  layout->addLayout(linesRow);
  linesRow_ = linesRow;
  cxGrid3 = new qui::DataGrid(this);
  cxGrid3->setObjectName(u"cxGrid3"_s);
  layout->addWidget(cxGrid3, 2);
  for (qui::DataGrid* grid : {cxGrid2, cxGrid3}) {
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(grid, &QAbstractItemView::doubleClicked, this, &QueryTab::viewCommandDocument);
  }
  // Bound to the selection model the grid has at this moment. Giving the grid another model later
  // would replace it, and currentChanged would no longer be called.
  connect(cxGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (currentChanged) currentChanged();
  });

  commands_ = new QHBoxLayout;
  commands_->addStretch(1);
  sortLabel = new QLabel(u"日期排列："_s, this);
  sortLabel->hide();
  // descending and byAuditDate read these two boxes by index, so the order of the items carries
  // meaning: index 1 is ascending here and the audit date in comRq.
  comSort = choiceBox(this, u"comSort"_s, {u"倒序"_s, u"顺序"_s});
  dateColumnLabel = new QLabel(u"查询日期："_s, this);
  dateColumnLabel->hide();
  comRq = choiceBox(this, u"comRq"_s, {u"开单日期"_s, u"审核日期"_s});
  btn_ChaKan = qui::namedButton(this, u"btn_ChaKan"_s, u"查看单据"_s);
  btn_Cx = qui::namedButton(this, u"btn_Cx"_s, u"高级查询"_s);
  btn_Cx->hide();
  btn_UnChk = qui::namedButton(this, u"btn_UnChk"_s, u"取消审核"_s);
  btn_UnChkAll = qui::namedButton(this, u"btn_UnChkAll"_s, u"全部取消"_s);
  btn_UnChkAll->hide();
  btn_Export = qui::namedButton(this, u"btn_Export"_s, u"导出"_s);
  btn_Prin3 = qui::namedButton(this, u"btn_Prin3"_s, u"打印"_s);
  btn_Exit = qui::namedButton(this, u"btn_Exit"_s, u"退出"_s);
  for (QWidget* w :
       std::initializer_list<QWidget*>{btn_ChaKan, btn_UnChk, btn_UnChkAll, btn_Cx, btn_Prin3, btn_Export, btn_Exit})
    commands_->addWidget(w);
  // The order choices stand at the right of the lines' caption, where the row has room.
  for (QWidget* w : std::initializer_list<QWidget*>{sortLabel, comSort, dateColumnLabel, comRq})
    linesRow_->addWidget(w);
  layout->addLayout(commands_);

  exportMenu = new QMenu(this);
  exportMenu->setObjectName(u"PopupMenu_Export"_s);
  exportListAction_ = exportMenu->addAction(listTitle_, this, &QueryTab::exportList);
  // An empty caption means that no export of the lines is offered; setExportChoices gives it one.
  exportLinesAction_ = exportMenu->addAction(QString(), this, &QueryTab::exportLines);

  connect(btnSearch2, &QPushButton::clicked, this, &QueryTab::runSearch);
  connect(tchkKey, &QLineEdit::returnPressed, this, &QueryTab::runSearch);
  connect(comSort, &QComboBox::currentIndexChanged, this, &QueryTab::runSearch);
  connect(comRq, &QComboBox::currentIndexChanged, this, &QueryTab::runSearch);
  connect(btn_UnChk, &QPushButton::clicked, this, &QueryTab::unauditCurrent);
  connect(btn_UnChkAll, &QPushButton::clicked, this, &QueryTab::unauditAll);
  // The chart is saved as a picture. Otherwise the menu opens only when there is a real choice,
  // with a caption for the lines and rows in the lower grid; failing either, the upper list is
  // exported at once.
  connect(btn_Export, &QPushButton::clicked, this, [this] {
    if (shownList() == QueryList::Chart) {
      if (queries::chartHasPoints(chart_)) queries::saveChartPicture(chart_, pictureName_);
      return;
    }
    if (exportLinesAction_->text().isEmpty() || !qui::gridHasRows(cxGrid3)) return exportList();
    exportMenu->popup(btn_Export->mapToGlobal(QPoint(0, btn_Export->height())));
  });
  connect(btn_ChaKan, &QPushButton::clicked, this, &QueryTab::viewCommandDocument);
  connect(btn_Cx, &QPushButton::clicked, this, [this] {
    if (advancedSearch_) advancedSearch_();
  });
  // The chart is handled before the member's own print function, which therefore is called for the
  // lists only. Without such a function the settings given to setListPrint apply.
  connect(btn_Prin3, &QPushButton::clicked, this, [this] {
    if (shownList() == QueryList::Chart) {
      if (queries::chartHasPoints(chart_)) queries::printChart(chart_);
      return;
    }
    if (print) return print();
    printShownList();
  });
  connect(btn_Exit, &QPushButton::clicked, this, [this] { window()->close(); });
}

// Resets the page to this month and the document list. The entering function runs after the reset
// and before the search, so what it changes in the filter already counts for the first result.
void QueryTab::enter() {
  queries::setThisMonth(tdate1, tdate2);
  {
    // Checking the document list runs no search of its own: the one below follows the reset.
    const QSignalBlocker block(rDjb);
    // Only rDjb is blocked. The button that goes off still emits toggled, but with false, which
    // starts no search.
    rDjb->setChecked(true);
  }
  if (entering) entering();
  runSearch();
}

// The page is switched first so that the member's search has the last word on whether the lower
// list is visible.
void QueryTab::runSearch() {
  if (chartPage_) showChartPage(shownList() == QueryList::Chart);
  if (search) search();
}

queries::PeriodBounds QueryTab::bounds() const { return queries::periodBounds(tdate1, tdate2); }

QString QueryTab::fromDate() const { return bounds().from; }

// Ten characters are the length of a date such as 2024-03-31. toDateEnd returns the same bound
// uncut, with whatever follows the date.
QString QueryTab::toDate() const { return bounds().to.left(10); }

QString QueryTab::toDateEnd() const { return bounds().to; }

QString QueryTab::key() const { return tchkKey->text().trimmed(); }

// Compared with 1 so that a box without a current item, index -1, also counts as newest first.
bool QueryTab::descending() const { return comSort->currentIndex() != 1; }

bool QueryTab::byAuditDate() const { return comRq->currentIndex() == 1; }

void QueryTab::showKeyField(const QString& caption) {
  keyLabel->setText(caption);
  keyLabel->show();
  tchkKey->show();
  // The search field takes the room the row has left, which the trailing stretch held while
  // the field was hidden: on a 1024-pixel screen it would be squeezed to a few characters.
  filterRow_->setStretch(filterRow_->count() - 1, 0);
}

// The flag is kept because showChartPage hides these widgets and must know, on leaving the chart,
// whether to bring them back.
void QueryTab::showOrderChoices() {
  orderChoices_ = true;
  for (QWidget* w : std::initializer_list<QWidget*>{sortLabel, comSort, dateColumnLabel, comRq}) w->show();
}

void QueryTab::showUnauditAll() { btn_UnChkAll->show(); }

// Inserts before btn_Cx, so buttons added by several calls stand in the order of the calls.
void QueryTab::addCommand(QPushButton* button) {
  button->setParent(this);
  commands_->insertWidget(commands_->indexOf(btn_Cx), button);
  // Tab walks the command row in the order its buttons stand, the added ones among them.
  QWidget* previous = nullptr;
  // The whole chain is rebuilt on each call. The leading stretch is an item without a widget and
  // is skipped.
  for (int i = 0; i < commands_->count(); ++i) {
    QWidget* w = commands_->itemAt(i)->widget();
    if (!w) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

// Caption and field go in just before the search button, so the row's trailing stretch stays last
// and repeated calls line up from left to right. Enter searches in a line edit only; for another
// kind of field the caller connects its own signal.
void QueryTab::addFilterField(const QString& caption, QWidget* field, int stretch) {
  field->setParent(this);
  const int at = filterRow_->indexOf(btnSearch2);
  filterRow_->insertWidget(at, new QLabel(caption, this));
  filterRow_->insertWidget(at + 1, field, stretch);
  if (auto* line = qobject_cast<QLineEdit*>(field))
    connect(line, &QLineEdit::returnPressed, this, &QueryTab::runSearch);
}

// An empty function hides the button again.
void QueryTab::setAdvancedSearch(std::function<void()> run) {
  advancedSearch_ = std::move(run);
  btn_Cx->setVisible(bool(advancedSearch_));
}

// Stored under the enum's integer value, which printShownList uses to look it up; a second call
// for the same list replaces the first.
void QueryTab::setListPrint(QueryList list, QueryListPrint print) { listPrints_[int(list)] = std::move(print); }

// The new button gets views_ as parent and so joins the exclusive group of the other views. Its
// toggled signal is connected here because the constructor's loop ran before it existed. The tab
// keeps one button, page and chart, so this is meant to be called once.
QRadioButton* QueryTab::addChartView(const QString& caption, QWidget* page, QChartView* chart,
                                     const QString& pictureName) {
  rChart = new QRadioButton(caption, views_);
  rChart->setObjectName(u"rChart"_s);
  static_cast<QHBoxLayout*>(views_->layout())->addWidget(rChart);
  chartPage_ = page;
  chart_ = chart;
  pictureName_ = pictureName;
  page->setParent(this);
  page->hide();
  // In the lists' place: after the list, before the lower list's row.
  auto* column = qobject_cast<QVBoxLayout*>(layout());
  column->insertWidget(column->indexOf(cxGrid2) + 1, page, 5);
  connect(rChart, &QRadioButton::toggled, this, [this](bool on) {
    if (on) runSearch();
  });
  return rChart;
}

// The chart page stands in for the list, the lower list and its caption; leaving it shows the
// list again, and the member's search shows its lower list as its view wants.
void QueryTab::showChartPage(bool shown) {
  chartPage_->setVisible(shown);
  cxGrid2->setVisible(!shown);
  // Nothing here shows linesLabel again either; after the chart it stays hidden until the search
  // or the member shows it.
  if (shown)
    for (QWidget* w : std::initializer_list<QWidget*>{cxGrid3, linesLabel}) w->hide();
  linesCaption_->setVisible(!shown);
  // The chart takes neither order nor date column.
  for (QWidget* w : std::initializer_list<QWidget*>{sortLabel, comSort, dateColumnLabel, comRq})
    w->setVisible(orderChoices_ && !shown);
}

// rChart is null until addChartView was called. With no other view checked the answer is the
// document list.
QueryList QueryTab::shownList() const {
  if (rChart && rChart->isChecked()) return QueryList::Chart;
  if (rHzb->isChecked()) return QueryList::Summary;
  if (rMxb->isChecked()) return QueryList::Detail;
  return QueryList::Documents;
}

// A layout file wins over the grid's list and is filled from the upper grid's query. Without one
// the grid itself is printed, under the tab's list title if the settings name none. The chart
// returns before its value could be used as an index.
void QueryTab::printShownList() {
  if (shownList() == QueryList::Chart || !qui::gridHasRows(cxGrid2)) return;
  const QueryListPrint& p = listPrints_[int(shownList())];
  const QVariantMap period = queries::periodVariables(fromDate(), toDate());
  if (!p.layoutFile.isEmpty()) return coreui::previewTemplate(p.layoutFile, cxGrid2->query(), period, this);
  coreui::previewGridList(*cxGrid2, p.title.isEmpty() ? listTitle_ : p.title, period,
                          {.columns = p.columns, .totalLines = p.totals});
}

// With no current row the first row stands in. The grid's row number is used directly as the
// query's, so both must keep the same order.
QVariant QueryTab::currentValue(const QString& column) const {
  if (!qui::gridHasRows(cxGrid2)) return {};
  const QModelIndex current = cxGrid2->currentIndex();
  return cxGrid2->query()->value(current.isValid() ? current.row() : 0, column);
}

// Reads the cell through the grid's model, so the number column must be among the grid's columns;
// if it isn't, or the list has no rows, the result is empty and callers do nothing.
QString QueryTab::currentNumber() const {
  if (!qui::gridHasRows(cxGrid2)) return {};
  const int column = cxGrid2->columnOf(numberColumn_);
  const QModelIndex current = cxGrid2->currentIndex();
  const int row = current.isValid() ? current.row() : 0;
  return column < 0 ? QString() : cxGrid2->model()->index(row, column).data().toString();
}

// The number "查看单据" and a double click act on. In the summary it comes from the lower list, in the
// document and detail lists from the upper one, whichever grid was clicked; the chart has none.
QString QueryTab::commandNumber() const {
  if (shownList() == QueryList::Chart) return {};
  if (shownList() != QueryList::Summary) return currentNumber();
  if (!qui::gridHasRows(cxGrid3)) return {};
  const int column = cxGrid3->columnOf(lowerNumberColumn_);
  const QModelIndex current = cxGrid3->currentIndex();
  return column < 0 ? QString()
                    : cxGrid3->model()->index(current.isValid() ? current.row() : 0, column).data().toString();
}

void QueryTab::viewCommandDocument() {
  if (!viewDocument) return;
  if (const QString number = commandNumber(); !number.isEmpty()) viewDocument(number);
}

// One entry per row, so a number standing in two rows appears twice.
QStringList QueryTab::listedNumbers() const {
  QStringList numbers;
  if (!qui::gridHasRows(cxGrid2)) return numbers;
  const int column = cxGrid2->columnOf(numberColumn_);
  if (column < 0) return numbers;
  for (int row = 0; row < cxGrid2->model()->rowCount(); ++row)
    numbers.append(cxGrid2->model()->index(row, column).data().toString());
  return numbers;
}

// The service is captured by reference and must live as long as the tab can cancel audits.
void QueryTab::addUnauditKind(DocumentService& service) {
  addUnauditRoutine(service.kind().prefix, [&service](const QString& number, const posting::Consent& consent) {
    return service.unaudit(number, consent);
  });
}

// The first registered prefix that fits is used. Where one prefix begins another, register the
// longer first: with "AB" ahead of "ABC", the number "ABC001" would go to the routine of "AB".
void QueryTab::addUnauditRoutine(const QString& prefix,
                                 std::function<posting::Verdict(const QString&, const posting::Consent&)> routine) {
  unauditKinds_.append({prefix, std::move(routine)});
}

// Hands the matching routine to settleWithOperator together with the consent already given.
// showRefusal decides whether a refusal is shown to the operator or only kept in the verdict.
posting::Verdict QueryTab::unauditNumber(const QString& number, posting::Consent given, bool showRefusal) {
  for (const UnauditKind& kind : unauditKinds_) {
    if (!number.startsWith(kind.prefix)) continue;
    return coreui::settleWithOperator([&](const posting::Consent& consent) { return kind.unaudit(number, consent); },
                                      given, showRefusal ? coreui::Refusals::Shown : coreui::Refusals::Kept);
  }
  // No prefix fitted, so no routine has run.
  return posting::Verdict::untouched(number);
}

// Searches again only after a success, so a refused or declined cancellation leaves the list and
// its current row as they were.
void QueryTab::unauditCurrent() {
  if (!btn_UnChk->isEnabled() || unauditKinds_.isEmpty()) return;
  if (!rDjb->isChecked()) return qui::info(unauditOutsideListText);
  const QString number = currentNumber();
  if (number.isEmpty()) return;
  if (unauditNumber(number).isDone()) runSearch();
}

// Follows the enabled state of btn_UnChk, not of its own button, so one right governs both
// commands.
void QueryTab::unauditAll() {
  if (!btn_UnChk->isEnabled() || unauditKinds_.isEmpty()) return;
  if (!rDjb->isChecked()) return qui::info(u"取消审核只能在单据表进行！"_s);
  // Copied before the walk, which therefore doesn't depend on the list staying unchanged.
  const QStringList numbers = listedNumbers();
  if (numbers.isEmpty()) return;
  if (!qui::question(u"您的操作将取消当前界面中所有已审核的单据，\r\n\r\n（如需取消审核某个单据，请按【否(N)】！），"
                     "\r\n\r\n如果在取消审核结束后仍有未取消审核的单据，\r\n\r\n请单独取消审核！"_s))
    return;
  // The walk has the operator's Yes for every document: no question per document.
  int done = 0;
  // A document that isn't done doesn't end the loop, it is merely not counted: of 12 numbers with
  // 2 refused, the message below reports 12 and 10.
  for (const QString& number : numbers)
    if (unauditNumber(number, {posting::Question::Confirmation}, walkShowsRefusals).isDone()) ++done;
  runSearch();
  qui::info(
      u"取消审核完成，共 %1 个单据，\r\n\r\n取消审核 %2 个单据，\r\n\r\n如果有未取消审核的单据，\r\n\r\n请单独取消审核！"_s
          .arg(numbers.size())
          .arg(done));
}

// Sets the text beside the heading; the heading itself is the member linesCaption_, changed by
// setLinesHeading.
void QueryTab::setLinesCaption(const QString& text) { linesLabel->setText(text); }

void QueryTab::setLinesHeading(const QString& text) { linesCaption_->setText(text); }

// The menu keeps the captions with their access keys, while the export title drops them: "明细(&D)"
// becomes "明细". An empty linesItem turns the choice off and the export button goes straight to the
// list.
void QueryTab::setExportChoices(const QString& listItem, const QString& linesItem) {
  exportListAction_->setText(listItem);
  exportLinesAction_->setText(linesItem);
  linesTitle_ = linesItem;
  linesTitle_.remove(QRegularExpression(u"\\(&.\\)"_s));
}

// The title is taken from the menu caption at the time of export, without its access key, and
// falls back to the tab's list title when nothing is left.
void QueryTab::exportList() {
  if (!qui::gridHasRows(cxGrid2)) return;
  QString title = exportListAction_->text();
  title.remove(QRegularExpression(u"\\(&.\\)"_s));
  qui::exportGridWithDialog(*cxGrid2, title.isEmpty() ? listTitle_ : title);
}

void QueryTab::exportLines() {
  if (qui::gridHasRows(cxGrid3)) qui::exportGridWithDialog(*cxGrid3, linesTitle_);
}

// The base call comes first; placeViews then measures against the new width.
void QueryTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeViews();
  queries::fitLowerGrid(*cxGrid3, window()->height());
}

// Compares the width the filter row needs with the views in it, wherever they stand now, so the
// answer is the same from both places and they don't jump back and forth. With a row of 820,
// spacing 6, views of 200 and margins of 18 in all, 1044 is needed: at 1024 they go below, at 1100
// they move up and stay.
void QueryTab::placeViews() {
  const bool inFilterRow = filterRow_->indexOf(views_) >= 0;
  // A negative spacing means the layout has no value of its own to give, so the style's is used.
  const int spacing = filterRow_->spacing() >= 0 ? filterRow_->spacing()
                                                 : style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
  const QMargins margins = layout()->contentsMargins();
  int needed = filterRow_->sizeHint().width() + margins.left() + margins.right();
  if (!inFilterRow) needed += spacing + views_->sizeHint().width();
  const bool fits = needed <= width();
  // Already in the right place: without this return each resize would take the views out and put
  // them back.
  if (fits == inFilterRow) return;
  if (fits) {
    viewsRow_->removeWidget(views_);
    // Before the trailing stretch, which must remain the last item.
    filterRow_->insertWidget(filterRow_->count() - 1, views_);
  } else {
    filterRow_->removeWidget(views_);
    // Ahead of that row's stretch, which keeps the views at the left.
    viewsRow_->insertWidget(0, views_);
  }
}

}  // namespace docs
