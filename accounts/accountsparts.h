#pragma once
// Pieces the accounts forms' tabs are made of: read-only grids with the shared captions,
// money and quantity columns, the period button with its menu, a view choice, and the
// supply or consumption tab of a party (party box, period, summary and journal grids).
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <initializer_list>

class QButtonGroup;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QObject;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QWidget;
namespace qdb {
class QueryModel;
}
namespace qui {
class DataGrid;
}

namespace accounts {

QString dateText(const QDateEdit* edit);
bool hasRows(const qui::DataGrid* grid);
// The grid's current row, the first when none is current.
int currentRow(const qui::DataGrid* grid);

// A party or goods box: 64 characters, the reserved punctuation refused.
QLineEdit* searchBox(const QString& name);
// A read-only grid of whole rows on the model, with the shared captions and then the extra ones.
qui::DataGrid* makeGrid(const QString& name, qdb::QueryModel* model, const QList<QPair<QString, QString>>& extra = {});
void moneyColumns(qui::DataGrid* grid, std::initializer_list<const char*> columns, bool withSums);
void qtyColumns(qui::DataGrid* grid, std::initializer_list<const char*> columns);
void showColumns(qui::DataGrid* grid, std::initializer_list<const char*> columns, bool shown);

// The "▼" button with the period menu over the two dates; each item runs `then`. With
// `months`, the menu offers "最近6个月(&6)" and "最近12个月(&1)" before "所有时间(&A)".
QToolButton* periodButton(const QString& name, QDateEdit* from, QDateEdit* to, std::function<void()> then,
                          bool months = false);
// Radio buttons in one group, the first checked; checking another runs `then`.
QButtonGroup* viewChoice(QHBoxLayout* row, const QList<QRadioButton*>& buttons, QObject* owner,
                         const std::function<void()>& then);

// Previews one of the form's list layouts (report/<file>) over the grid's rows; nothing when
// the grid has none.
void previewListLayout(const qui::DataGrid& grid, const QString& file, const QVariantMap& variables, QWidget* parent);
// "导出" of a tab: the grid shown, when it has rows.
void exportGrid(qui::DataGrid* grid, const QString& title);

// The names of a party's goods tab (supply, supplier sales, customer consumption).
struct GoodsTabNames {
  QString tab, partyCaption, box, choose, from, to, menu, summary, journal, search, advanced, exportButton, print, exit,
      stack, summaryGrid, journalGrid;
  QString advancedCaption = QStringLiteral("高级查询");
};

// The controls of such a tab: the party, the period, the view choice (汇总表 / 流水表) and a
// grid for each view; a member adds further views to `views` and pages to `stack`.
struct GoodsTab {
  QWidget* tab;
  QLineEdit* box;
  QToolButton* choose;
  QDateEdit* from;
  QDateEdit* to;
  QRadioButton* summary;
  QRadioButton* journal;
  QButtonGroup* views;
  QHBoxLayout* row;
  QPushButton* search;
  QPushButton* advanced;
  QPushButton* exportButton;
  QPushButton* print;
  QPushButton* exit;
  QStackedWidget* stack;
  qui::DataGrid* summaryGrid;
  qui::DataGrid* journalGrid;
};

GoodsTab buildGoodsTab(QObject* owner, const GoodsTabNames& names, qdb::QueryModel* summaryModel,
                       qdb::QueryModel* journalModel, const std::function<void()>& runSearch, bool months = false,
                       const QList<QPair<QString, QString>>& captions = {});

}  // namespace accounts
