#pragma once
// The region panel of the customer and supplier dialogs (cxPanelZone): the regions of Q_Zone
// narrowed by what is typed into the dialog's region field, "添加(F8)" to the region list,
// "确定(F5)" to take the current region, "退出(Esc)" to hide it.
#include <QFrame>

class QLineEdit;

namespace qui {
class DataGrid;
}

class ZonePanel : public QFrame {
  Q_OBJECT
 public:
  // The panel fills the dialog's region field; callerTag is what the region list is opened
  // with ("khgl_add", "ghsgl_modi" ...).
  ZonePanel(QLineEdit* zoneField, QWidget* parent = nullptr);

  void setCallerTag(const QString& tag) { callerTag_ = tag; }
  qui::DataGrid* grid() const { return grid_; }

  // Reopens Q_Zone narrowed by the region field.
  void refilter();
  void addClick();
  void okClick();
  void exitClick();

 private:
  QLineEdit* zoneField_;
  qui::DataGrid* grid_;
  QString callerTag_;
};
