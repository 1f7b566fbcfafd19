#pragma once
// Column layouts of the lists: an operator arranges the columns of a list (order, widths,
// hidden columns) and keeps that arrangement in one ".ini" file per list under Layout/
// beside the program, named after the list ("spxxgl", "kccx", "hygl" ...).
//
// Use in a list form: its popup item "定义列表布局(&B)" calls enterLayoutMode while the
// layout hint has not been confirmed (gridMsgOk, coreui/gridmsg.h), saveGridLayout once it
// has; the form calls loadGridLayout for each of its views when it is activated.
#include <QString>
#include <stdexcept>

class QTableView;

class GridLayoutError : public std::runtime_error {
 public:
  explicit GridLayoutError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Layout/ + the name + ".ini"; empty for a name that is not a plain file name.
QString gridLayoutPath(const QString& layoutName);
// Shows the layout hint modally, then lets the columns keep their own widths.
void enterLayoutMode(QTableView* view);
// Writes the view's layout file, replacing what it held, and confirms with "布局调整成功！";
// clears gridMsgOk. A folder or file that cannot be written throws GridLayoutError and
// nothing is confirmed.
void saveGridLayout(const QString& layoutName, QTableView* view);
// Clears gridMsgOk and, when the list has a layout file, restores the view's layout from it
// (columns the file names take their place, width and visibility; the others stay). A
// missing file changes nothing.
void loadGridLayout(const QString& layoutName, QTableView* view);
