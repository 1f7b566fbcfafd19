/*
 * Shows a query's rows in a table with a footer of count and sums, and moves the query to the row
 * that is selected. Settings are kept by lower-case column name, so they can be made before a
 * query is open; applyColumnSettings puts them on the header at each reset. A proxy lays captions,
 * formats, colours and blanks over the shared source model whenever a cell is asked for. Changes
 * of the rows are followed in a fixed order: the footer's figures first, then the column widths
 * measured against them, then the narrowing that avoids scrolling.
 */
#include "platform/ui/datagrid.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/numeric/decimalround.h"

using namespace Qt::StringLiterals;

namespace qui {

// The grid's own view of the shared model: its captions, decimals and red text.
class GridProxy : public QIdentityProxyModel {
 public:
  GridProxy(DataGrid* grid) : QIdentityProxyModel(grid), grid_(grid) {}

  QVariant data(const QModelIndex& index, int role) const override {
    if (index.isValid()) {
      // The roles are tried in order: a colour rule answers for the foreground, a blank cell hides
      // its text even where a format is set, and everything else falls through to the source
      // model.
      if (role == Qt::ForegroundRole) {
        if (auto colour = grid_->cellColour(index.row(), index.column())) return *colour;
      } else if (role == Qt::DisplayRole && grid_->blankCells_ && grid_->isBlankCell(index.row(), index.column())) {
        return QString();
      } else if (role == Qt::DisplayRole && !grid_->formats_.isEmpty()) {
        const auto format = grid_->formats_.constFind(grid_->columnKey(index.column()));
        if (format != grid_->formats_.constEnd()) {
          // The format works on the raw edit value, not on the source's display text; a null stays
          // empty instead of reading as 0.
          const QVariant v = QIdentityProxyModel::data(index, Qt::EditRole);
          if (v.isNull()) return QString();
          return grid_->cellText(*format, qdb::Field(v).asNumber());
        }
      }
    }
    return QIdentityProxyModel::data(index, role);
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    const Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    return index.isValid() && grid_->writers_.contains(grid_->columnKey(index.column())) ? f | Qt::ItemIsEditable : f;
  }

  // The grid stores nothing itself: the column's writer gets the row and the typed text, and true
  // is returned whatever the writer makes of them. A column without a writer refuses the edit.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const auto writer = grid_->writers_.constFind(grid_->columnKey(index.column()));
    if (writer == grid_->writers_.constEnd()) return false;
    (*writer)(index.row(), value.toString());
    return true;
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
      const auto caption = grid_->captions_.constFind(grid_->columnKey(section));
      if (caption != grid_->captions_.constEnd()) return *caption;
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
  }

 private:
  DataGrid* grid_;
};

// The footer row under the grid's cells: the count under its chosen column, else under the
// first shown column without a sum, each sum right-aligned under its column.
class GridFooter : public QWidget {
 public:
  explicit GridFooter(DataGrid* grid) : QWidget(grid), grid_(grid) {
    setObjectName(QStringLiteral("footer"));
    // It fills its whole rectangle: a new sum repaints the footer alone, not the form under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawLine(0, 0, width(), 0);
    p.setPen(palette().windowText().color());
    QHeaderView* header = grid_->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
      const int logical = header->logicalIndex(visual);
      if (header->isSectionHidden(logical)) continue;
      // The section's position already counts the horizontal scrolling. A column at 100 that is 80
      // wide gives a cell from 102, 76 wide.
      const QRect cell(header->sectionViewportPosition(logical) + 2, 0, header->sectionSize(logical) - 4, height());
      const QString name = grid_->columnName(logical);
      const QString sum = grid_->sumText(name);
      if (sum.isEmpty()) continue;
      p.setPen(grid_->sumColours_.value(name.toLower(), palette().windowText().color()));
      p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, sum);
    }
    p.setPen(palette().windowText().color());
    const int countAt = grid_->footerCountColumn();
    const int numberAt = grid_->footerCountNumberColumn();
    // With no number column, caption and number are one text that may run past its column: one 60
    // wide gets 256 pixels. With a number column the caption keeps to its own 56. Without any
    // column for the count the whole footer serves.
    const QRect countCell = countAt >= 0 ? QRect(header->sectionViewportPosition(countAt) + 2, 0,
                                                 header->sectionSize(countAt) + (numberAt >= 0 ? -4 : 196), height())
                                         : rect().adjusted(2, 0, 0, 0);
    if (numberAt < 0) {
      p.drawText(countCell, Qt::AlignLeft | Qt::AlignVCenter, grid_->countText());
      return;
    }
    p.drawText(countCell, Qt::AlignLeft | Qt::AlignVCenter, grid_->countCaption_);
    const QRect numberCell(header->sectionViewportPosition(numberAt) + 2, 0, header->sectionSize(numberAt) - 4,
                           height());
    p.drawText(numberCell, Qt::AlignLeft | Qt::AlignVCenter, QString::number(grid_->recordCount()));
  }

 private:
  DataGrid* grid_;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), proxy_(new GridProxy(this)), footer_(new GridFooter(this)) {
  // Setting the model creates the selection model, so this comes before the connections to it. The
  // proxy then stays, and setQueryModel only exchanges what lies under it.
  setModel(proxy_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  // Tab leaves the grid for the next control: a read-only grid has no cell to tab through.
  setTabKeyNavigation(false);
  // The query follows the current row; a press on the current row again brings back a query
  // that code walked elsewhere meanwhile.
  const auto follow = [this](const QModelIndex& current) {
    // A cleared selection, a closed query or a row beyond the query's records moves nothing.
    if (current.isValid())
      if (qdb::Query* q = query(); q && q->isOpen() && current.row() < q->recordCount()) q->moveTo(current.row());
  };
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, follow);
  connect(this, &QAbstractItemView::pressed, this, follow);
  followResetOfHeader();
  // The view lays out and repaints every shown cell whenever its row count changes; rows
  // appended below the others get the lighter handling of rowCountChangedTo.
  followRowCountOfHeader();
  // Before the insertion rowCount() is still the old count, so rows go to the end exactly when
  // they start there: with 10 rows, an insertion at 10 is marked as 10, one at 4 as -1.
  connect(proxy_, &QAbstractItemModel::rowsAboutToBeInserted, this,
          [this](const QModelIndex&, int first) { appendingAt_ = first == proxy_->rowCount() ? first : -1; });
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(proxy_, signal, this, &DataGrid::refreshFooter);
  // Connected after refreshFooter on the same signal and so run after it: the columns are measured
  // against the new sums. Yielding comes last, to take back what the first two steps widened too
  // far.
  connect(proxy_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    fitColumnsToContents();
    growColumnsToContents(first, last);
    yieldWidth();
  });
  connect(proxy_, &QAbstractItemModel::dataChanged, this, &DataGrid::refreshFooter);
  connect(proxy_, &QAbstractItemModel::layoutChanged, this, &DataGrid::refreshFooter);
  followColumnsOfHeader();
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, [this] { footer_->update(); });
  refreshFooter();
}

// The footer's sums stand under their columns wherever those are moved or sized.
void DataGrid::followColumnsOfHeader() {
  auto repaintFooter = [this] { footer_->update(); };
  connect(horizontalHeader(), &QHeaderView::sectionResized, footer_, repaintFooter);
  connect(horizontalHeader(), &QHeaderView::sectionMoved, footer_, repaintFooter);
}

// A new header knows neither the footer nor the stored settings. The reset connection is made anew
// so that it comes after the handlers the new header has just attached to the model.
void DataGrid::setColumnHeader(QHeaderView* header) {
  setHorizontalHeader(header);
  followColumnsOfHeader();
  followResetOfHeader();
  applyColumnSettings();
}

// After the view's and its header's own handlers, so the header's sections exist again.
void DataGrid::followResetOfHeader() {
  // On the first call there is no connection yet, and disconnecting an empty one does nothing.
  disconnect(resetConnection_);
  resetConnection_ = connect(proxy_, &QAbstractItemModel::modelReset, this, [this] {
    applyColumnSettings();
    refreshFooter();  // the sums first: a column is sized to show its footer too
    fitColumnsToContents();
    growColumnsToContents(0, proxy_->rowCount() - 1);
    yieldWidth();
  });
}

// Exchanges the view's own slot for rowCountChangedTo. The new connection is made only when the
// old one was found, so the view keeps its standard handling otherwise, and a second call for the
// same header does not connect twice.
void DataGrid::followRowCountOfHeader() {
  if (disconnect(verticalHeader(), SIGNAL(sectionCountChanged(int, int)), this, SLOT(rowCountChanged(int, int))))
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, &DataGrid::rowCountChangedTo);
}

// The view connects its own slot to every header it is given, so the exchange is needed again.
void DataGrid::setRowHeader(QHeaderView* header) {
  setVerticalHeader(header);
  followRowCountOfHeader();
}

DataGrid::~DataGrid() = default;

void DataGrid::setQueryModel(qdb::QueryModel* model) {
  // Set before the proxy's source: that call resets the proxy, and the reset handler already reads
  // the query through this pointer.
  source_ = model;
  proxy_->setSourceModel(model);
  applyColumnSettings();
  refreshFooter();
}

qdb::QueryModel* DataGrid::queryModel() const { return source_.data(); }

qdb::Query* DataGrid::query() const { return source_ ? source_->query() : nullptr; }

// The caption is stored even when no column of that name exists yet; headerData finds it once the
// query is open.
void DataGrid::setCaption(const QString& column, const QString& caption) {
  captions_.insert(column.toLower(), caption);
  if (proxy_->columnCount() == 0) return;
  emit proxy_->headerDataChanged(Qt::Horizontal, 0, proxy_->columnCount() - 1);
  if (const int c = columnOf(column); c >= 0) growColumnToCaption(c);
}

void DataGrid::setColumnHidden(const QString& column, bool hidden) { markColumn(hidden_, column, hidden); }

void DataGrid::setColumnWithheld(const QString& column, bool withheld) { markColumn(withheld_, column, withheld); }

// A column shows only when it is in neither set. One both hidden and withheld stays out of sight
// when just one mark is taken off, so the two settings do not undo each other.
void DataGrid::markColumn(QSet<QString>& marks, const QString& column, bool marked) {
  const QString key = column.toLower();
  if (marked)
    marks.insert(key);
  else
    marks.remove(key);
  if (const int c = columnOf(column); c >= 0)
    QTableView::setColumnHidden(c, hidden_.contains(key) || withheld_.contains(key));
  footer_->update();
  yieldWidth();
}

// A width set here also takes the column out of growing to its contents (growsToContents).
void DataGrid::setColumnWidth(const QString& column, int width) {
  widths_.insert(column.toLower(), width);
  if (const int c = columnOf(column); c >= 0) QTableView::setColumnWidth(c, width);
}

void DataGrid::setColumnFitsContents(const QString& column) {
  fitted_.insert(column.toLower());
  fitColumnsToContents();
}

bool DataGrid::columnFitsContents(const QString& column) const { return fitted_.contains(column.toLower()); }

// Unlike growing, fitting can make a column narrower as well. The view's own fitting knows nothing
// of the footer, so the column is widened afterwards where its footer text needs more.
void DataGrid::fitColumnsToContents() {
  for (const QString& column : std::as_const(fitted_))
    if (const int c = columnOf(column); c >= 0 && !isColumnHidden(c)) {
      resizeColumnToContents(c);
      if (const int footer = footerWidth(c); footer > columnWidth(c)) QTableView::setColumnWidth(c, footer);
    }
}

// The width the footer's text needs under this column, or 0 when nothing stands there; a text of
// 50 pixels asks for 58. A count written as one text with its caption is not included, since the
// footer lets that run past its column.
int DataGrid::footerWidth(int column) const {
  const QFontMetrics metrics = footer_->fontMetrics();
  constexpr int kPadding = 8;  // the footer cell's inset on both sides, and a little air
  int text = 0;
  if (const QString sum = sumText(columnName(column)); !sum.isEmpty()) text = metrics.horizontalAdvance(sum);
  // The count's caption stands alone in its cell when its number stands under a column of its own.
  if (column == footerCountColumn() && footerCountNumberColumn() >= 0)
    text = std::max(text, metrics.horizontalAdvance(countCaption_));
  if (column == footerCountNumberColumn()) text = std::max(text, metrics.horizontalAdvance(QString::number(count_)));
  return text > 0 ? text + kPadding : 0;
}

void DataGrid::setLeadingColumns(const QStringList& columns) {
  leading_ = columns;
  placeLeadingColumns();
}

// Moves only the places on screen: the logical indexes, and with them columnOf and the query's
// order, stay as they are.
void DataGrid::placeLeadingColumns() {
  QHeaderView* header = horizontalHeader();
  // The statement's order first: columns moved to lead an earlier statement of the grid (another
  // view of a query tab) do not keep their places in this one.
  for (int c = 0; c < header->count(); ++c)
    if (header->visualIndex(c) != c) header->moveSection(header->visualIndex(c), c);
  // Counts only the columns found. For columns a, b, c, d and the leading names b, x, d, b goes to
  // place 0, x is skipped and d goes to place 1, which gives b, d, a, c.
  int place = 0;
  for (const QString& column : std::as_const(leading_))
    if (const int c = columnOf(column); c >= 0) header->moveSection(header->visualIndex(c), place++);
}

// Switching this off leaves the widths reached so far.
void DataGrid::setColumnsGrowToContents(bool grow) {
  grows_ = grow;
  if (grow) growColumnsToContents(0, proxy_->rowCount() - 1);
}

// A column grown to its contents stops here; wider texts are cut, and the operator may widen it.
constexpr int kWidestGrown = 320;

// Widens columns to what the rows first to last show and makes none narrower. An empty grid comes
// in as 0 to -1 and returns at once.
void DataGrid::growColumnsToContents(int first, int last) {
  if (!grows_ || first > last) return;
  // A few rows tell what a column holds; measuring every row of a long list would cost each opening.
  constexpr int kMeasuredRows = 64;
  // For 500 rows after a reset, rows 0 to 63 are measured; ten rows appended at 500 are all
  // measured.
  last = std::min(last, first + kMeasuredRows - 1);
  QHeaderView* header = horizontalHeader();
  const int gridLine = showGrid() ? 1 : 0;
  for (int c = 0; c < proxy_->columnCount(); ++c) {
    if (isColumnHidden(c) || !growsToContents(c)) continue;
    // Starts from the caption and the footer text, so that short cells do not leave those cut; the
    // limit below holds for them too.
    int wanted = std::max(header->sectionSizeHint(c), footerWidth(c));
    for (int row = first; row <= last; ++row)
      wanted = std::max(wanted, sizeHintForIndex(proxy_->index(row, c)).width() + gridLine);
    wanted = std::min(wanted, kWidestGrown);
    if (wanted > header->sectionSize(c)) QTableView::setColumnWidth(c, wanted);
  }
}

// The order of the names is the order in which the columns give up width.
void DataGrid::setColumnsYieldWidth(const QStringList& columns) {
  yielding_.clear();
  for (const QString& column : columns) yielding_ << column.toLower();
  yieldWidth();
}

// Narrows the yielding columns in turn until all columns fit the viewport. With columns of 900 in
// a viewport of 800 the excess is 100: a first column of 150 with a floor of 90 gives 60, and the
// next is asked for the remaining 40. What is left after the last column is scrolled.
void DataGrid::yieldWidth() {
  if (yielding_.isEmpty()) return;
  QHeaderView* header = horizontalHeader();
  int excess = header->length() - viewport()->width();
  for (const QString& column : std::as_const(yielding_)) {
    if (excess <= 0) return;
    const int c = columnOf(column);
    if (c < 0 || isColumnHidden(c)) continue;
    // Caption and footer text stay readable; only the cells' texts may be cut.
    const int floor = std::max(header->sectionSizeHint(c), footerWidth(c));
    const int given = std::min(excess, header->sectionSize(c) - floor);
    // A column already at or under its floor is left as it is, not widened.
    if (given <= 0) continue;
    QTableView::setColumnWidth(c, header->sectionSize(c) - given);
    excess -= given;
  }
}

// A wider grid gives the yielding columns back the width their texts ask, a narrower one
// takes it again.
void DataGrid::resizeEvent(QResizeEvent* event) {
  // The base class goes first, as it brings the view's layout up to date with the new size that
  // yieldWidth measures against.
  QTableView::resizeEvent(event);
  if (yielding_.isEmpty()) return;
  growColumnsToContents(0, proxy_->rowCount() - 1);
  yieldWidth();
}

// Columns with a set width or fitted to their contents are sized by those rules alone.
bool DataGrid::growsToContents(int column) const {
  const QString& key = columnKey(column);
  return grows_ && !widths_.contains(key) && !fitted_.contains(key);
}

// Measures the caption only, so setting many captions does not measure the rows each time.
void DataGrid::growColumnToCaption(int column) {
  if (!growsToContents(column)) return;
  const int wanted = std::min(horizontalHeader()->sectionSizeHint(column), kWidestGrown);
  if (wanted > horizontalHeader()->sectionSize(column)) QTableView::setColumnWidth(column, wanted);
}

void DataGrid::setColumnDecimals(const QString& column, int decimals) { setColumnFormat(column, decimals, {}); }

// Changes only the text shown; the edit value stays. A formatter given here makes the text by
// itself, but the decimals still count: columnDecimals reports them and nonZeroCells judges by
// them.
void DataGrid::setColumnFormat(const QString& column, int decimals, ValueFormatter format) {
  formats_.insert(column.toLower(), {decimals, std::move(format)});
  viewport()->update();
}

std::optional<int> DataGrid::columnDecimals(const QString& column) const {
  const auto it = formats_.constFind(column.toLower());
  if (it == formats_.constEnd()) return std::nullopt;
  return it->decimals;
}

// Naming a column again replaces its format instead of adding a second sum.
void DataGrid::addSum(const QString& column, int decimals, ValueFormatter format) {
  const QString key = column.toLower();
  const NumberFormat numberFormat{decimals, std::move(format)};
  auto same = std::find_if(sumColumns_.begin(), sumColumns_.end(), [&](const SumColumn& s) { return s.name == key; });
  if (same != sumColumns_.end())
    same->format = numberFormat;
  else
    sumColumns_.append({key, numberFormat});
  refreshFooter();
}

// An invalid colour takes the setting away, and the sum is drawn in the normal text colour again.
void DataGrid::setSumColour(const QString& column, const QColor& colour) {
  if (colour.isValid())
    sumColours_.insert(column.toLower(), colour);
  else
    sumColours_.remove(column.toLower());
  footer_->update();
}

void DataGrid::clearSums() {
  sumColumns_.clear();
  refreshFooter();
}

void DataGrid::setNumberFormatter(NumberFormatter formatter) {
  formatter_ = std::move(formatter);
  viewport()->update();
  footer_->update();
}

// The first matching rule colours a cell, so the order of the list is the order of precedence. A
// rule set again under its name keeps its place; one removed and added later goes to the end. An
// empty rule removes the entry.
void DataGrid::setColourRule(const QString& name, CellRule rule, const QColor& colour) {
  auto same = std::find_if(colourRules_.begin(), colourRules_.end(),
                           [&](const ColourRule& r) { return r.name == name; });
  if (!rule) {
    if (same != colourRules_.end()) colourRules_.erase(same);
  } else if (same != colourRules_.end()) {
    same->rule = std::move(rule);
    same->colour = colour;
  } else {
    colourRules_.append({name, std::move(rule), colour});
  }
  viewport()->update();
}

// The rule keeps a pointer to this grid and must not be used after it. The decimals are looked up
// at each call, so a format set later counts too; without one the value is compared with zero
// exactly.
DataGrid::CellRule DataGrid::nonZeroCells(const QString& column) const {
  return [this, column](const qdb::Query& q, int row, const QString& name) {
    if (name.compare(column, Qt::CaseInsensitive) != 0 || q.columnIndex(column) < 0) return false;
    const double value = qdb::Field(q.value(row, column)).asNumber();
    const std::optional<int> decimals = columnDecimals(column);
    return decimals ? !qnum::isZeroAt(value, *decimals) : value != 0;
  };
}

namespace {
const QString kRedRows = u"redRows"_s;
const QString kRedCells = u"redCells"_s;
}  // namespace

void DataGrid::setRedRows(RowRule rule) {
  CellRule cells;
  // The row rule is wrapped to ignore the column, which colours the whole row. An empty rule is
  // not wrapped: the wrapper would count as a rule, and setColourRule would store it instead of
  // removing the entry.
  if (rule) cells = [rule = std::move(rule)](const qdb::Query& q, int row, const QString&) { return rule(q, row); };
  setColourRule(kRedRows, std::move(cells), redColour_);
}

void DataGrid::setRedCells(CellRule rule) { setColourRule(kRedCells, std::move(rule), redColour_); }

void DataGrid::setBlankCells(CellRule rule) {
  blankCells_ = std::move(rule);
  viewport()->update();
}

// Calls blankCells_ without testing it, so callers check that it is set, as the proxy does.
bool DataGrid::isBlankCell(int row, int column) const {
  const qdb::Query* q = query();
  return q && q->isOpen() && row >= 0 && row < q->recordCount() && blankCells_(*q, row, columnName(column));
}

// Each rule holds its own copy of the colour, so the two red rules are updated along with the
// default for later ones; rules under other names keep theirs.
void DataGrid::setRedColour(const QColor& colour) {
  redColour_ = colour;
  for (ColourRule& r : colourRules_)
    if (r.name == kRedRows || r.name == kRedCells) r.colour = colour;
  viewport()->update();
}

void DataGrid::setFooterVisible(bool visible) {
  footer_->setVisible(visible);
  // The viewport's bottom margin depends on whether the footer shows, so it is worked out again.
  updateGeometries();
}

QWidget* DataGrid::footer() const { return footer_; }

QString DataGrid::countText() const { return countCaption_ + QString::number(count_); }

void DataGrid::setCountCaption(const QString& caption) {
  countCaption_ = caption;
  refreshFooter();
}

void DataGrid::setCountColumn(const QString& column) {
  countColumn_ = column.toLower();
  footer_->update();
}

void DataGrid::setCountNumberColumn(const QString& column) {
  countNumberColumn_ = column.toLower();
  footer_->update();
}

// The number stands apart only under a shown column other than the count's own; otherwise -1, and
// caption and number are written together.
int DataGrid::footerCountNumberColumn() const {
  const int chosen = columnOf(countNumberColumn_);
  return chosen >= 0 && chosen != footerCountColumn() && !horizontalHeader()->isSectionHidden(chosen) ? chosen : -1;
}

// Takes the chosen column if it is shown, else the first shown one, in screen order, whose sum
// text is empty. The result is -1 when no shown column is free of a sum.
int DataGrid::footerCountColumn() const {
  const QHeaderView* header = horizontalHeader();
  if (const int chosen = columnOf(countColumn_); chosen >= 0 && !header->isSectionHidden(chosen)) return chosen;
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (!header->isSectionHidden(logical) && sumText(columnName(logical)).isEmpty()) return logical;
  }
  return -1;
}

double DataGrid::sum(const QString& column) const { return sums_.value(column.toLower(), 0.0); }

// An empty text means the column has no sum, and the footer's layout relies on that. A total of 0
// still gives a text such as 0.00 in the default format.
QString DataGrid::sumText(const QString& column) const {
  const QString key = column.toLower();
  for (const SumColumn& s : sumColumns_) {
    if (s.name != key) continue;
    const double total = sums_.value(key, 0.0);
    return s.format.format ? s.format.format(total) : numberText(total, s.format.decimals);
  }
  return {};
}

// The row is checked before any rule runs, so rules may read it from the query without checking
// again.
std::optional<QColor> DataGrid::cellColour(int row, int column) const {
  const qdb::Query* q = query();
  if (!q || !q->isOpen() || row < 0 || row >= q->recordCount()) return std::nullopt;
  const QString name = columnName(column);
  for (const ColourRule& r : colourRules_)
    if (r.rule(*q, row, name)) return r.colour;
  return std::nullopt;
}

void DataGrid::setColumnEditable(const QString& column, CellWriter write) {
  writers_.insert(column.toLower(), std::move(write));
  // Opens editing for the whole view; which cells take it is decided by the proxy's flags, column
  // by column.
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

// Gives -1 while no query is open, which is why the setters store their value by name first and
// touch the header only when a column is found.
int DataGrid::columnOf(const QString& name) const {
  const qdb::Query* q = query();
  return q && q->isOpen() ? q->columnIndex(name) : -1;
}

QString DataGrid::columnName(int column) const {
  const qdb::Query* q = query();
  return q ? q->columnNames().value(column) : QString();
}

// The value is rounded before it is written out, and the decimals are padded: 3 with two decimals
// reads 3.00.
QString DataGrid::defaultNumberText(double value, int decimals) {
  return QString::number(qnum::roundHalfAway(value, decimals), 'f', decimals);
}

QString DataGrid::numberText(double value, int decimals) const {
  return formatter_ ? formatter_(value, decimals) : defaultNumberText(value, decimals);
}

QString DataGrid::cellText(const NumberFormat& f, double value) const {
  return f.format ? f.format(value) : numberText(value, f.decimals);
}

// The keys are prepared by applyColumnSettings, so painting a cell does not lower the case of its
// column name each time. An index outside them gives an empty key.
const QString& DataGrid::columnKey(int column) const {
  static const QString none;
  return column >= 0 && column < columnKeys_.size() ? columnKeys_[column] : none;
}

void DataGrid::rowCountChangedTo(int oldCount, int newCount) {
  if (heightFollowsRows_) updateGeometry();
  // Rows appended below the others leave every row shown where it was: the view lays out its
  // scroll range and paints just the new rows, instead of repainting every shown cell.
  if (appendingAt_ >= 0 && appendingAt_ == oldCount && newCount > oldCount) {
    // The mark serves one insertion only; left standing, it could be taken for a later one.
    appendingAt_ = -1;
    // The table's layout marks every shown cell for repainting; rows above the new ones keep
    // their place, so the viewport takes no updates while it lays out.
    const bool wasDisabled = viewport()->testAttribute(Qt::WA_UpdatesDisabled);
    // The attribute is set directly because setUpdatesEnabled(true) would itself ask for a full
    // repaint. The earlier state is put back afterwards, so updates somebody else had switched off
    // stay off.
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
    updateGeometries();
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, wasDisabled);
    // Going from 10 to 12 rows of 24 pixels, unscrolled, the strip runs from 240 to 288, cut off
    // at the viewport's height. Rows added below the visible part leave it empty, and nothing is
    // painted.
    const int top = std::max(rowViewportPosition(oldCount), 0);
    const int bottom = std::min(rowViewportPosition(newCount - 1) + rowHeight(newCount - 1), viewport()->height());
    if (top < bottom) viewport()->update(0, top, viewport()->width(), bottom - top);
    return;
  }
  appendingAt_ = -1;
  QTableView::rowCountChanged(oldCount, newCount);
}

// Puts the settings stored by name onto the columns of the statement now open. The keys are
// cleared first, so a closed query leaves none of the earlier statement's behind.
void DataGrid::applyColumnSettings() {
  const qdb::Query* q = query();
  columnKeys_.clear();
  if (!q || !q->isOpen()) return;
  for (int c = 0; c < q->columnCount(); ++c) {
    const QString key = q->columnNames().at(c).toLower();
    columnKeys_ << key;
    QTableView::setColumnHidden(c, hidden_.contains(key) || withheld_.contains(key));
    if (auto w = widths_.constFind(key); w != widths_.constEnd()) QTableView::setColumnWidth(c, *w);
  }
  placeLeadingColumns();
}

// Works out count and sums afresh; a closed query counts 0 and a column the query lacks sums to 0.
// The signal comes last, so its receivers read the new figures.
void DataGrid::refreshFooter() {
  const qdb::Query* q = query();
  const bool open = q && q->isOpen();
  count_ = open ? q->recordCount() : 0;
  sums_.clear();
  for (const SumColumn& s : sumColumns_) {
    const int c = open ? q->columnIndex(s.name) : -1;
    sums_.insert(s.name, c >= 0 ? q->columnSum(c) : 0.0);
  }
  footer_->update();
  emit footerChanged();
}

void DataGrid::updateGeometries() {
  // The same height is added in heightOfRows; the two have to be changed together.
  const int footerHeight = footer_->isVisibleTo(this) ? fontMetrics().height() + 8 : 0;
  // The table lays its viewport out without the footer's margin, then the margin is set back:
  // the viewport would grow and shrink again, each a repaint of every shown cell. Its height
  // is held while the table lays out, when the margin is already in place.
  QWidget* vp = viewport();
  const bool hold = footerHeight > 0 && viewportMargins().bottom() == footerHeight;
  if (hold) vp->setMaximumHeight(vp->height());
  QTableView::updateGeometries();
  if (hold) vp->setMaximumHeight(QWIDGETSIZE_MAX);
  const QMargins m = viewportMargins();
  // New margins resize the viewport, which brings the view back into this method; the comparison
  // ends that round.
  if (m.bottom() != footerHeight) setViewportMargins(m.left(), m.top(), m.right(), footerHeight);
  const QRect vg = viewport()->geometry();
  if (!verticalHeader()->isHidden()) {
    QRect hg = verticalHeader()->geometry();
    hg.setHeight(vg.height());
    verticalHeader()->setGeometry(hg);
  }
  // QRect::bottom() is the last row of pixels inside: a viewport at 25 with a height of 200 ends
  // at 224, and the footer starts at 225.
  footer_->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), footerHeight);
}

void DataGrid::setHeightFollowsRows(bool follows) {
  heightFollowsRows_ = follows;
  QSizePolicy policy = sizePolicy();
  // With a fixed policy the layout takes the height from sizeHint and neither stretches nor
  // squeezes the grid.
  policy.setVerticalPolicy(follows ? QSizePolicy::Fixed : QSizePolicy::Expanding);
  setSizePolicy(policy);
  updateGeometry();
}

int DataGrid::heightOfRows() const {
  // The row header's length is the height of all rows together, and it counts even though that
  // header is hidden.
  int height = 2 * frameWidth() + verticalHeader()->length();
  if (!horizontalHeader()->isHidden()) height += horizontalHeader()->sizeHint().height();
  if (footer_->isVisibleTo(this)) height += fontMetrics().height() + 8;
  // Columns wider than the grid bring the scroll bar under the rows.
  if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && horizontalHeader()->length() > viewport()->width())
    height += horizontalScrollBar()->sizeHint().height();
  return height;
}

QSize DataGrid::sizeHint() const {
  QSize hint = QTableView::sizeHint();
  if (heightFollowsRows_) hint.setHeight(heightOfRows());
  return hint;
}

// Both hints give the same height while the height follows the rows, so a layout cannot press the
// grid below its rows.
QSize DataGrid::minimumSizeHint() const {
  QSize hint = QTableView::minimumSizeHint();
  if (heightFollowsRows_) hint.setHeight(heightOfRows());
  return hint;
}

bool gridHasRows(const DataGrid* grid) { return grid->query() && grid->query()->recordCount() > 0; }

// Captions are stored even without a query, but hiding needs the query's column names and is
// skipped without one. Names are compared here with their case, and an entry with an empty caption
// shows its column under the caption it has.
void showOnlyColumns(DataGrid& grid, const QList<std::pair<QString, QString>>& shown) {
  for (const auto& [column, caption] : shown)
    if (!column.isEmpty()) grid.setCaption(column, caption);
  if (!grid.query()) return;
  for (const QString& column : grid.query()->columnNames())
    grid.setColumnHidden(column,
                         std::none_of(shown.begin(), shown.end(), [&](const auto& s) { return s.first == column; }));
}

}  // namespace qui
