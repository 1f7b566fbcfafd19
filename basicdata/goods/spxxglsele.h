#pragma once
// The ingredients of a goods made of other goods (jxc_plxx): the box 配料信息 of the modify-goods
// form, with its goods picker, and the line dialog 添加配料 / 修改配料 (TF_Spxxgl_Sele). Lines
// are written at once, each in its own transaction.
#include <QWidget>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
namespace qui {
class DataGrid;
}

// Opens Q_Plxx on the goods' lines with their components' names, units and prices.
void openIngredientLines(const QString& goodsSn);

class IngredientBox : public QWidget {
  Q_OBJECT
 public:
  explicit IngredientBox(QWidget* parent = nullptr);
  void load(const QString& goodsSn);
  qui::DataGrid* grid() const { return grid_; }
  qui::DataGrid* picker() const { return picker_; }
  void addClick();
  void copyClick();
  void modifyClick();
  void deleteClick();
  // The picker's "确定(F5)" on its current row.
  void pickClick();
  // While the picker shows, F5 picks and Esc hides it (the goods form keeps them otherwise);
  // true when the key was taken.
  bool pickerKey(QKeyEvent* event);

 private:
  void showPicker(const QString& mode);
  void filterPicker();
  QString goodsSn_;
  QString pickerMode_ = QStringLiteral("0");
  QLineEdit* search_;
  qui::DataGrid* grid_;
  QWidget* pickerPanel_;
  qui::DataGrid* picker_;
};

// In: openMode "add" or "modi", passDjh the component, openParam the goods made of it.
class TF_Spxxgl_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Spxxgl_Sele(QWidget* parent = nullptr);
  void okClick();

 protected:
  void formActivate() override;

 private:
  QLabel* info_[8];
  QDoubleSpinBox* qty_;
};

QUI_FORM_INSTANCE(TF_Spxxgl_Sele, F_Spxxgl_Sele)
