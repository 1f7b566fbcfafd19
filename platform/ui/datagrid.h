#pragma once
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <functional>
#include <optional>

namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

namespace qui {

class GridFooter;
class GridProxy;

// A grid over a query's model, with a footer that shows "记录数：" and the row count and the
// sums of chosen columns under their columns. Captions, number decimals, hidden columns,
// widths and red rows or cells belong to the grid, not to the shared model, so two grids on
// one data source can differ. Everything is addressed by column name and re-applied each time
// the query opens, so it survives a query that reopens with other columns.
//
// The grid's current row is its query's current row: choosing a row by mouse or keyboard (or
// selectRow / setCurrentIndex) moves the query there, so code that reads the query's current
// record acts on the row the operator chose, whoever built the grid.
class DataGrid : public QTableView {
  Q_OBJECT
 public:
  using RowRule = std::function<bool(const qdb::Query&, int row)>;
  using CellRule = std::function<bool(const qdb::Query&, int row, const QString& column)>;
  using NumberFormatter = std::function<QString(double value, int decimals)>;
  // Writes one number of a column or footer sum in full (sign, grouping, decimals).
  using ValueFormatter = std::function<QString(double value)>;

  explicit DataGrid(QWidget* parent = nullptr);
  ~DataGrid() override;

  void setQueryModel(qdb::QueryModel* model);
  qdb::QueryModel* queryModel() const;
  qdb::Query* query() const;

  void setCaption(const QString& column, const QString& caption);
  using QTableView::setColumnHidden;
  void setColumnHidden(const QString& column, bool hidden);
  // A withheld column stays hidden whatever setColumnHidden says, until it is freed again.
  void setColumnWithheld(const QString& column, bool withheld);
  bool isColumnWithheld(const QString& column) const { return withheld_.contains(column.toLower()); }
  using QTableView::setColumnWidth;
  void setColumnWidth(const QString& column, int width);
  // The column is as wide as its caption and its widest text, sized again whenever the query
  // opens or rows come in (document numbers and dates that must never be cut off).
  void setColumnFitsContents(const QString& column);
  bool columnFitsContents(const QString& column) const;
  // The named columns stand first, in this order, whatever order the query gives (the export
  // and the list print follow); names the query lacks are passed over.
  void setLeadingColumns(const QStringList& columns);
  // Every other shown column whose width nothing set grows, when the query opens or rows come
  // in, to show its caption and the texts of its first rows whole (numbers, dates, names), up
  // to a limit; it never becomes narrower. On unless turned off.
  void setColumnsGrowToContents(bool grow);
  // While the shown columns are together wider than the grid, the named columns give back
  // width, the first named first, never below their captions: the columns after them come
  // into view (a picker's prices and quantities beside long names), their texts cut short.
  void setColumnsYieldWidth(const QStringList& columns);
  // Shows the column's numbers with a fixed count of decimals.
  void setColumnDecimals(const QString& column, int decimals);
  // Shows the column's numbers through the formatter; `decimals` is what they are rounded to
  // (the export writes the numbers with it).
  void setColumnFormat(const QString& column, int decimals, ValueFormatter format);
  // The column's cells are edited in place (F2 or typing on the current cell); the text the
  // operator confirms goes to `write` with the row. The grid stores nothing itself: `write`
  // saves the value and reloads the query.
  using CellWriter = std::function<void(int row, const QString& text)>;
  void setColumnEditable(const QString& column, CellWriter write);
  // The decimals set for the column, else nullopt.
  std::optional<int> columnDecimals(const QString& column) const;

  // Sums the column in the footer, shown with the decimals, or through the formatter when
  // one is given. A column has one sum: adding it again replaces its format.
  void addSum(const QString& column, int decimals, ValueFormatter format = {});
  void clearSums();
  // The colour the column's sum is written in (the list's red footer style); an invalid
  // colour gives it back the footer's text colour.
  void setSumColour(const QString& column, const QColor& colour);
  // How numbers with a decimal count are written; by default rounded half away from zero.
  void setNumberFormatter(NumberFormatter formatter);

  // Text in the colour for the cells the rule picks. Rules are tried in the order they were
  // first set and the first that picks a cell gives its colour; setting a name again replaces
  // its rule and colour, an empty rule removes it.
  void setColourRule(const QString& name, CellRule rule, const QColor& colour);
  // A rule that picks the column's cells whose number is not zero as the grid shows it: at the
  // column's decimals when it has them, so a cell shown as 0.00 is not picked.
  CellRule nonZeroCells(const QString& column) const;

  // Red text for the rows, or cells, the rule picks: two colour rules of their own.
  void setRedRows(RowRule rule);
  void setRedCells(CellRule rule);
  void setRedColour(const QColor& colour);
  // The cells the rule picks show no text (what they hold means nothing for their row); the
  // export writes them empty too. An empty rule shows every cell again.
  void setBlankCells(CellRule rule);

  void setFooterVisible(bool visible);
  // The caption before the row count in the footer; "记录数：" unless set.
  void setCountCaption(const QString& caption);
  // The count stands under this column when it is shown; unless set (or while it is hidden),
  // under the first shown column without a sum.
  void setCountColumn(const QString& column);
  // The grid column the count stands under, or -1 (then at the footer's left edge).
  int footerCountColumn() const;
  // Splits the count: its caption stays under the count column and the number alone stands
  // under this column while it is shown (summaries: "记录数：" under the number, the count
  // under the name). Empty: caption and number together.
  void setCountNumberColumn(const QString& column);
  // The grid column the number alone stands under, or -1 when it follows its caption.
  int footerCountNumberColumn() const;
  QWidget* footer() const;

  // What the footer shows.
  int recordCount() const { return count_; }
  QString countText() const;
  double sum(const QString& column) const;
  // Empty for a column without a sum.
  QString sumText(const QString& column) const;

  // The text colour the colour rules give a cell; nullopt when none applies.
  std::optional<QColor> cellColour(int row, int column) const;
  // Whether the blank-cells rule picks the cell.
  bool isBlankCell(int row, int column) const;
  // The grid column of a query column, or -1.
  int columnOf(const QString& name) const;
  QString columnName(int column) const;

  static QString defaultNumberText(double value, int decimals);

  // The grid is as tall as its header, its rows and its footer, whatever room the layout
  // offers: a short list of figures that never scrolls (a statement's rows), beside grids that
  // take the rest of the room.
  void setHeightFollowsRows(bool follows);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // A row header of the grid's own in place of the view's (shown while the vertical header is).
  void setRowHeader(QHeaderView* header);
  // A column header of the grid's own in place of the view's (the banded header).
  void setColumnHeader(QHeaderView* header);

 signals:
  void footerChanged();

 protected:
  void updateGeometries() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class GridProxy;
  friend class GridFooter;
  void refreshFooter();
  void applyColumnSettings();
  // Puts the column into or out of the hidden or withheld marks and shows it as they say.
  void markColumn(QSet<QString>& marks, const QString& column, bool marked);
  void fitColumnsToContents();
  void growColumnsToContents(int first, int last);
  void yieldWidth();
  // Growing is on, and the column has neither a set width nor one fitted to its contents.
  bool growsToContents(int column) const;
  // A growing column is at least as wide as its caption, rows or none.
  void growColumnToCaption(int column);
  void placeLeadingColumns();
  // The width the column's footer text needs (its sum, the count's caption or number), or 0.
  int footerWidth(int column) const;
  void rowCountChangedTo(int oldCount, int newCount);
  // The height that shows the header, every row and the footer.
  int heightOfRows() const;
  void followRowCountOfHeader();
  void followColumnsOfHeader();
  void followResetOfHeader();
  QString numberText(double value, int decimals) const;
  struct NumberFormat {
    int decimals = 0;
    ValueFormatter format;  // empty: the decimals through the grid's number formatter
  };
  QString cellText(const NumberFormat& format, double value) const;
  // The lower-cased name of the query column, as the settings are keyed; empty outside.
  const QString& columnKey(int column) const;
  struct SumColumn {
    QString name;
    NumberFormat format;
  };

  GridProxy* proxy_;
  GridFooter* footer_;
  QPointer<qdb::QueryModel> source_;
  QHash<QString, QString> captions_;  // keys lower-cased, as the query's column index
  QStringList columnKeys_;            // the query's column names lower-cased, as last opened
  int appendingAt_ = -1;              // the first row of an insertion below the last row
  QSet<QString> hidden_;
  QSet<QString> withheld_;
  QHash<QString, int> widths_;
  QSet<QString> fitted_;  // lower-cased
  QStringList yielding_;  // lower-cased
  bool grows_ = true;
  bool heightFollowsRows_ = false;
  QStringList leading_;
  QHash<QString, NumberFormat> formats_;
  QHash<QString, CellWriter> writers_;  // lower-cased
  QList<SumColumn> sumColumns_;
  QHash<QString, double> sums_;
  QHash<QString, QColor> sumColours_;  // lower-cased
  int count_ = 0;
  QString countCaption_ = QStringLiteral("记录数：");
  NumberFormatter formatter_;
  struct ColourRule {
    QString name;
    CellRule rule;
    QColor colour;
  };
  QList<ColourRule> colourRules_;
  CellRule blankCells_;
  QColor redColour_ = Qt::red;
  QString countNumberColumn_;  // lower-cased; empty: the number follows its caption
  QString countColumn_;        // lower-cased; empty: the first shown column without a sum
  QMetaObject::Connection resetConnection_;
};

// True when the grid shows an open query with rows.
bool gridHasRows(const DataGrid* grid);
// The grid shows these columns of its query under their captions and hides every other; an
// empty column name is passed over. Without a query only the captions are set.
void showOnlyColumns(DataGrid& grid, const QList<std::pair<QString, QString>>& shown);

}  // namespace qui
