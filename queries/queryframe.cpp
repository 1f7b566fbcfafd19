/*
 * Builds the command row, filter row and body of a query form, and turns keys, clicks and picks
 * into searches, exports and prints. Quick-picks, taken classes or partners, the "查询(F2)" buttons
 * and F2 all end in search(), which does nothing while loading_ is set. The add functions put
 * their parts into filters_, which points at the frame's own row or at a tab page's row, so the
 * order of calls is the order on screen. Export and print read shared state: chart_ when set,
 * otherwise current_, with period_ or months_ supplying the printed dates.
 */
#include "queries/queryframe.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/globals.h"
#include "coreui/gridlayout.h"
#include "coreui/gridmsg.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/chartpart.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace queries {

namespace {

// A filter row: its captions and fields stand a little closer than the layout's default, so
// the rows of many filters fit a screen 1024 pixels wide.
QHBoxLayout* filterRowLayout() {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  return row;
}

}  // namespace

// Lays out the command row, the filter row and the body from top to bottom. The two rows are
// filled or kept without a parent at first; adding them to the main layout gives them and their
// buttons to the form.
QueryFrame::QueryFrame(QWidget* parent) : qui::BaseForm(parent) {
  setConfirmButton(u"-"_s);  // F5 belongs to the party pickers only
  setClosesWhenOpeningFails(true);
  // A query window takes the room the main window takes.
  setFillsScreen(true);
  commands_ = new QHBoxLayout;
  btn_Export = qui::namedButton(nullptr, u"btn_Export"_s, u"导出"_s);
  btn_Prin = qui::namedButton(nullptr, u"btn_Prin"_s, u"打印"_s);
  btn_Exit = qui::namedButton(nullptr, u"btn_Exit"_s, u"退出"_s);
  for (QPushButton* b : {btn_Export, btn_Prin, btn_Exit}) {
    // In a dialog a push button is auto-default, so Enter in a field could press it. Switching
    // this off keeps Enter in a filter from exporting, printing or closing the form.
    b->setAutoDefault(false);
    commands_->addWidget(b);
  }
  commands_->addStretch();
  // ownFilters_ keeps the frame's row for good, while filters_ may move to a page's row;
  // setFilterRow(nullptr) goes back to the kept one.
  filters_ = ownFilters_ = filterRowLayout();
  body_ = new QVBoxLayout;
  auto* main = new QVBoxLayout(this);
  main->addLayout(commands_);
  main->addLayout(filters_);
  // The stretch of 1 gives the body all spare height, so the rows above keep their own.
  main->addLayout(body_, 1);

  connect(btn_Export, &QPushButton::clicked, this, &QueryFrame::exportCurrent);
  connect(btn_Prin, &QPushButton::clicked, this, &QueryFrame::printCurrent);
  connect(btn_Exit, &QPushButton::clicked, this, &QDialog::reject);
}

// The common end of all search triggers. It returns quietly while a LoadingGuard lives or when the
// member has set no onSearch, so callers need not check either.
void QueryFrame::search() {
  if (loading_ || !onSearch) return;
  onSearch();
}

// Inserts before "导出", so commands added one after another stand in that order and the three fixed
// buttons stay last.
QPushButton* QueryFrame::addCommand(const QString& name, const QString& caption) {
  auto* button = qui::namedButton(nullptr, name, caption);
  button->setAutoDefault(false);
  commands_->insertWidget(commands_->indexOf(btn_Export), button);
  return button;
}

qui::PeriodPicker QueryFrame::addPeriod(const QString& caption, const QString& fromName, const QString& toName,
                                        const QString& menuName) {
  filters_->addWidget(new QLabel(caption));
  const qui::PeriodPicker period = qui::addPeriodPicker(filters_, this, fromName, toName, menuName,
                                                        [this] { search(); });
  // Only the first period added is kept for the printed dates; a later one, say on a second tab,
  // filters but does not change date1 and date2.
  if (!period_.from) period_ = period;
  return period;
}

namespace {
// Marks a filter box whose typing opens a picker (party, goods class).
const char* const kPickerBox = "queries_pickerBox";
}  // namespace

QLineEdit* QueryFrame::addFilterField(const QString& caption, const QString& name, int width) {
  filters_->addWidget(new QLabel(caption));
  QLineEdit* edit = filterEdit(name);
  edit->setMinimumWidth(width);
  filters_->addWidget(edit);
  return edit;
}

MonthPicker QueryFrame::addMonths(const QString& caption, const QStringList& names) {
  filters_->addWidget(new QLabel(caption));
  const MonthPicker months = monthPicker(names);
  // As with periods, the first month pair is the one printGridList reads.
  if (!months_.fromYear) months_ = months;
  filters_->addWidget(months.fromYear);
  filters_->addWidget(months.fromMonth);
  filters_->addWidget(new QLabel(u"至"_s));
  filters_->addWidget(months.toYear);
  filters_->addWidget(months.toMonth);
  return months;
}

ClassPicker* QueryFrame::addClassField(const QString& caption, const QString& boxName) {
  QLineEdit* box = addFilterField(caption, boxName);
  // Marks the box so that showEvent prefers a plain text field for the first focus.
  box->setProperty(kPickerBox, true);
  auto* picker = new ClassPicker(box, this);
  classPickers_ << picker;
  connect(picker, &ClassPicker::taken, this, &QueryFrame::search);
  return picker;
}

QComboBox* QueryFrame::addChoice(const QString& caption, const QString& name) {
  if (!caption.isEmpty()) filters_->addWidget(new QLabel(caption));
  auto* box = new QComboBox;
  box->setObjectName(name);
  // Filled on each opening, after the first showing: the box follows its items' width.
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  filters_->addWidget(box);
  return box;
}

// Builds the box, the button and the picker that serves both. The picker also goes into pickers_,
// through which formKeyDown offers it the keys while it is visible.
PartyPicker* QueryFrame::addPartyField(const PartyList& list, const QString& caption, const QString& boxName,
                                       const QString& buttonName) {
  QLineEdit* box = addFilterField(caption, boxName);
  box->setProperty(kPickerBox, true);
  auto* all = qui::chooserButton(nullptr, buttonName);
  filters_->addWidget(all);
  auto* picker = new PartyPicker(list, box, this);
  pickers_ << picker;
  // The empty text matches every partner, whatever the box holds at the moment.
  connect(all, &QAbstractButton::clicked, picker, [picker] { picker->showMatching({}); });
  // onPartyPicked runs before the search, so filters it changes for the new partner already count
  // in that search.
  connect(picker, &PartyPicker::picked, this, [this, picker] {
    if (onPartyPicked) onPartyPicked(*picker);
    search();
  });
  return picker;
}

// The page is created without a parent and only its layout is returned. The caller must put the
// page (the layout's parentWidget()) into a tab or another parent, which then owns it.
QVBoxLayout* QueryFrame::beginFilteredPage(const QString& name) {
  auto* page = qui::named(new QWidget, name);
  auto* layout = new QVBoxLayout(page);
  QHBoxLayout* row = filterRowLayout();
  layout->addLayout(row);
  setFilterRow(row);
  return layout;
}

void QueryFrame::showEvent(QShowEvent* event) {
  qui::BaseForm::showEvent(event);
  // The form opens in its first text filter, not on "导出" of the command row (Enter typed
  // there would export) nor on the frame that scrolls a form too large for the screen.
  QWidget* focused = focusWidget();
  const bool onCommand = focused == btn_Export || focused == btn_Prin || focused == btn_Exit ||
                         qobject_cast<QScrollArea*>(focused);
  if (!event->spontaneous() && (!focused || onCommand)) {
    // A search text first, a party or class box (whose typing opens its picker) after it.
    QLineEdit* first = nullptr;
    // findChildren also reaches the editors inside spin and date boxes, fields on hidden tab pages
    // and fields in separate windows below the form. The tests drop these along with disabled and
    // read-only boxes. The loop stops at the first plain field but goes on past a picker box,
    // which is kept only as a fallback.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
      if (!edit->isVisibleTo(this) || !edit->isEnabled() || edit->isReadOnly() ||
          qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) || edit->window() != this)
        continue;
      if (!edit->property(kPickerBox).toBool()) {
        first = edit;
        break;
      }
      if (!first) first = edit;
    }
    // A form without a text filter (months alone) opens on the "查询(F2)" of the page in view,
    // where Enter searches.
    if (first) {
      first->setFocus();
    } else {
      for (QPushButton* search : searchButtons_)
        if (search->isVisibleTo(this)) {
          search->setFocus();
          break;
        }
    }
  }
}

// Ends the current row with the button and a stretch. With several filter rows btnSearch is the
// button added last, while searchButtons_ keeps them all for showEvent.
void QueryFrame::addSearchButton(const QString& name) {
  btnSearch = qui::namedButton(nullptr, name, u"查询(F2)"_s);
  btnSearch->setAutoDefault(false);
  searchButtons_ << btnSearch;
  filters_->addWidget(btnSearch);
  filters_->addStretch();
  connect(btnSearch, &QPushButton::clicked, this, &QueryFrame::search);
}

// Call it after addSearchButton on the same row: it takes the row's last item to be the stretch.
// With items caption, box, search button and stretch the count is 4, so the new button goes in at
// index 3.
QPushButton* QueryFrame::addFilterCommand(const QString& name, const QString& caption) {
  QPushButton* button = qui::namedButton(nullptr, name, caption);
  button->setAutoDefault(false);
  // Before the stretch that ends the row.
  filters_->insertWidget(filters_->count() - 1, button);
  return button;
}

// Clearing chart_ is what hands export and print back to the grid. Without a layout name,
// loadLayout and the layout item do nothing for this grid.
void QueryFrame::setCurrentGrid(qui::DataGrid* grid, const QString& layoutName) {
  chart_ = nullptr;
  current_ = grid;
  layoutName_ = layoutName;
}

// Leaves current_ as it is; exportCurrent and printCurrent look at chart_ first, so the chart wins
// while it is set.
void QueryFrame::setCurrentChart(QChartView* chart, const QString& pictureName) {
  chart_ = chart;
  pictureName_ = pictureName;
}

// The menu belongs to the given grid, but its item acts on the current grid. A form with several
// grids must make the one in view current before the menu is used.
QMenu* QueryFrame::gridMenu(qui::DataGrid* grid) {
  auto* menu = new QMenu(grid);
  QAction* layout = menu->addAction(u"定义列表布局(&B)"_s);
  connect(layout, &QAction::triggered, this, &QueryFrame::layoutItem);
  // gridMsgOk can change between two openings of the menu, so the caption is chosen each time it
  // is about to show.
  connect(menu, &QMenu::aboutToShow, this,
          [layout] { layout->setText(gridMsgOk == u"1"_s ? u"保存当前列表布局(&B)"_s : u"定义列表布局(&B)"_s); });
  qui::popupOnRightClick(grid, menu);
  return menu;
}

// One item serves two steps: unless gridMsgOk is "1" it enters layout mode, and when it is "1" it
// saves the layout under layoutName_. A GridLayoutError while saving becomes a warning and the
// form stays open.
void QueryFrame::layoutItem() {
  if (!current_ || layoutName_.isEmpty()) return;
  if (gridMsgOk != u"1"_s) {
    enterLayoutMode(current_);
    return;
  }
  try {
    saveGridLayout(layoutName_, current_);
  } catch (const GridLayoutError& e) {
    qui::warning(QString::fromStdString(e.what()));
  }
}

void QueryFrame::loadLayout() {
  if (current_ && !layoutName_.isEmpty()) loadGridLayout(layoutName_, current_);
}

// A chart without points is skipped even on a form that acts on empty views; actsOnEmpty_ matters
// to grids only.
void QueryFrame::exportCurrent() {
  if (chart_) {
    if (chartHasPoints(chart_)) saveChartPicture(chart_, pictureName_);
    return;
  }
  if (current_ && (actsOnEmpty_ || qui::gridHasRows(current_))) qui::exportGridWithDialog(*current_);
}

void QueryFrame::printCurrent() {
  if (chart_) {
    if (chartHasPoints(chart_)) printChart(chart_);
    return;
  }
  // With actsOnEmpty_ set, onPrint may run without any current grid, so a handler on such a form
  // must not count on one. printGridList checks for itself.
  if (!actsOnEmpty_ && !(current_ && qui::gridHasRows(current_))) return;
  if (onPrint) return onPrint();
  printGridList();
}

void QueryFrame::printGridList() {
  if (!current_) return;
  QVariantMap variables;
  // The period wins over the month pair. With neither, the variables stay empty and the list
  // prints without dates.
  if (period_.from) {
    const PeriodBounds b = periodBounds(period_.from, period_.to);
    variables = periodVariables(b.from, b.to);
  } else if (months_.fromYear) {
    const MonthBounds b = monthBounds(months_);
    variables = monthVariables(b.from, b.to);
  }
  coreui::previewGridList(*current_, listTitle_.isEmpty() ? windowTitle() : listTitle_, variables);
}

bool QueryFrame::runFilterDialog(QDialog& dialog) {
  // Cleared before the dialog runs, so a "1" left by an earlier dialog cannot pass for a
  // confirmation when this one is cancelled. The flag alone decides; the dialog's own result is
  // not looked at.
  dialogFlag.clear();
  qui::runModal(dialog);
  const bool confirmed = dialogFlag == u"1"_s;
  dialogFlag.clear();
  return confirmed;
}

namespace {

// Ctrl+Tab and Ctrl+Shift+Tab turn to the next or previous page of the tabs that hold the
// focus, whichever field has it: a date field keeps Tab for itself. True when a page turned.
bool turnPage(QWidget* focused, QWidget* form, QKeyEvent* event) {
  const bool forward = event->key() == Qt::Key_Tab;
  if ((!forward && event->key() != Qt::Key_Backtab) || !(event->modifiers() & Qt::ControlModifier)) return false;
  // Climbs from the focused field to the form, so of nested tabs the innermost with at least two
  // pages turns.
  for (QWidget* w = focused; w && w != form; w = w->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(w);
    if (!tabs || tabs->count() < 2) continue;
    int page = tabs->currentIndex();
    for (int step = 1; step < tabs->count(); ++step) {
      // Adding count - 1 steps back without going below zero. With 3 pages, backward from page 0
      // gives (0 + 2) % 3 = 2, and forward from page 2 gives (2 + 1) % 3 = 0. Disabled and hidden
      // pages are stepped over.
      page = (page + (forward ? 1 : tabs->count() - 1)) % tabs->count();
      if (tabs->isTabEnabled(page) && tabs->isTabVisible(page)) break;
    }
    tabs->setCurrentIndex(page);
    return true;
  }
  return false;
}

}  // namespace

// Offers the key in a fixed order: page turning, an open party picker, the class pickers, then F2.
// True means the key is used up.
bool QueryFrame::formKeyDown(QKeyEvent* event) {
  if (turnPage(focusWidget(), this, event)) return true;
  for (PartyPicker* picker : pickers_)
    if (picker->isVisible()) {
      // F2 is swallowed here even when the picker has no use for it, so no search runs behind an
      // open picker.
      if (picker->handleKey(event)) return true;
      // While a picker shows only its keys act.
      return event->key() == Qt::Key_F2;
    }
  for (ClassPicker* picker : classPickers_)
    if (picker->handleKey(event)) return true;
  if (event->key() == Qt::Key_F2) {
    search();
    return true;
  }
  return false;
}

}  // namespace queries
