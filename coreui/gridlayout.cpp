/*
 * Writes a view's column order, widths, hidden columns and sorting to an ini file and restores
 * them. Columns are stored by key, not by index, so a layout still applies after the query's
 * columns have changed. Saving walks the header from left to right, and loading replays the
 * entries in that same order. The small helpers hide the difference between a qui::DataGrid, which
 * is addressed by column name, and a plain table view, which is addressed by logical index.
 */
#include "coreui/gridlayout.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>

#include "coreui/gridmsg.h"
#include "platform/os/programdir.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

namespace {

const QString kLayoutFolder = QStringLiteral("Layout");

// A column is known by its query column name in a data grid, else by its caption.
QString columnKey(const QTableView* view, int logical) {
  if (const auto* grid = qobject_cast<const qui::DataGrid*>(view)) return grid->columnName(logical);
  return view->model() ? view->model()->headerData(logical, Qt::Horizontal).toString() : QString();
}

// Returns the logical index of the first column with this key, or -1; of two columns with the same
// caption in a plain view, the first is found.
int columnOfKey(const QTableView* view, const QString& key) {
  const int count = view->horizontalHeader()->count();
  for (int logical = 0; logical < count; ++logical)
    if (columnKey(view, logical) == key) return logical;
  return -1;
}

// Stretching or automatic resizing would override widths that are dragged or set by code, so both
// are switched off before a layout is changed or restored.
void columnWidthsOff(QTableView* view) {
  QHeaderView* header = view->horizontalHeader();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
}

void setHidden(QTableView* view, int logical, const QString& key, bool hidden) {
  if (auto* grid = qobject_cast<qui::DataGrid*>(view))
    grid->setColumnHidden(key, hidden);
  else
    view->setColumnHidden(logical, hidden);
}

void setWidth(QTableView* view, int logical, const QString& key, int width) {
  if (auto* grid = qobject_cast<qui::DataGrid*>(view))
    grid->setColumnWidth(key, width);
  else
    view->setColumnWidth(logical, width);
}

}  // namespace

QString gridLayoutPath(const QString& layoutName) {
  // Letters, digits and underscores are accepted; a name with a slash or a dot gives an empty
  // path, which saving reports as an error and loading ignores.
  static const QRegularExpression plainFileName(QStringLiteral("^[A-Za-z0-9_]+$"));
  if (!plainFileName.match(layoutName).hasMatch()) return {};
  return qos::dataSubDir(kLayoutFolder) + layoutName + QStringLiteral(".ini");
}

void enterLayoutMode(QTableView* view) {
  qui::runModal(gridMsgForm());
  columnWidthsOff(view);
}

void saveGridLayout(const QString& layoutName, QTableView* view) {
  const QString path = gridLayoutPath(layoutName);
  if (path.isEmpty()) throw GridLayoutError(QStringLiteral("invalid layout name: ") + layoutName);
  const QString folder = qos::dataSubDir(kLayoutFolder);
  // mkdir creates one level, so the folder's parent must exist already.
  if (!QDir().exists(folder) && !QDir().mkdir(folder)) throw GridLayoutError(QStringLiteral("cannot create ") + folder);

  const QHeaderView* header = view->horizontalHeader();
  {
    QSettings file(path, QSettings::IniFormat);
    // Without this, keys of an earlier save would remain, such as the sort column after sorting
    // has been turned off.
    file.clear();
    file.beginWriteArray(QStringLiteral("columns"), header->count());
    for (int visual = 0; visual < header->count(); ++visual) {
      const int logical = header->logicalIndex(visual);
      file.setArrayIndex(visual);
      file.setValue(QStringLiteral("name"), columnKey(view, logical));
      // Qt reports size 0 for a hidden section, so a hidden column is stored with width 0.
      file.setValue(QStringLiteral("width"), header->sectionSize(logical));
      file.setValue(QStringLiteral("hidden"), header->isSectionHidden(logical));
    }
    file.endArray();
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() >= 0) {
      file.setValue(QStringLiteral("sort/column"), columnKey(view, header->sortIndicatorSection()));
      file.setValue(QStringLiteral("sort/descending"), header->sortIndicatorOrder() == Qt::DescendingOrder);
    }
    // Forces the write now, so that a failure shows in status() before success is announced.
    file.sync();
    if (file.status() != QSettings::NoError) throw GridLayoutError(QStringLiteral("cannot write ") + path);
  }
  qui::info(QStringLiteral("布局调整成功！"));
  // Reached after a successful save; an exception above leaves the flag set.
  gridMsgOk.clear();
}

void loadGridLayout(const QString& layoutName, QTableView* view) {
  gridMsgOk.clear();
  const QString path = gridLayoutPath(layoutName);
  if (path.isEmpty() || !QFile::exists(path)) return;
  columnWidthsOff(view);

  QSettings file(path, QSettings::IniFormat);
  QHeaderView* header = view->horizontalHeader();
  const int entries = file.beginReadArray(QStringLiteral("columns"));
  int position = 0;
  for (int i = 0; i < entries; ++i) {
    file.setArrayIndex(i);
    const QString key = file.value(QStringLiteral("name")).toString();
    const int logical = columnOfKey(view, key);
    // A column the view no longer has takes no position: with a, b, c in the file and b gone, a
    // goes to 0 and c to 1.
    if (logical < 0) continue;
    header->moveSection(header->visualIndex(logical), position++);
    const bool hidden = file.value(QStringLiteral("hidden")).toBool();
    const int width = file.value(QStringLiteral("width")).toInt();
    // The 0 stored for a hidden column is skipped, so the column keeps its present width for when
    // it is shown again.
    if (width > 0) setWidth(view, logical, key, width);
    setHidden(view, logical, key, hidden);
  }
  // The sort keys lie outside the array and can be read only after it has been closed.
  file.endArray();
  const int sorted = columnOfKey(view, file.value(QStringLiteral("sort/column")).toString());
  if (sorted >= 0 && view->isSortingEnabled())
    view->sortByColumn(sorted, file.value(QStringLiteral("sort/descending")).toBool() ? Qt::DescendingOrder
                                                                                      : Qt::AscendingOrder);
}
