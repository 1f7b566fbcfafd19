#pragma once
// The member card settings TF_Hyksz "会员卡设置": the member levels (Q_Hyfl) and discount
// schemes (Q_Hyyh) with their dialogs, and the points rules of the one jxc_jfsz row. Each
// activation reads the lists (when closed) and the points rules again; closing closes both
// lists.
#include <functional>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
namespace qui {
class DataGrid;
}
namespace members {
struct PointsRules;
}

class TF_Hyksz : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Hyksz(QWidget* parent = nullptr);

  // Levels.
  QPushButton* btnAdd;
  QPushButton* btnModi;
  QPushButton* btnDel;
  QPushButton* btnExit;
  qui::DataGrid* cxGrid1View;
  // Discount schemes.
  QPushButton* btnAdd2;
  QPushButton* btnModi2;
  QPushButton* btnDel2;
  qui::DataGrid* cxGrid2View;
  // Points rules.
  QComboBox* comJfgz;
  QSpinBox* tMfje;
  QSpinBox* tDbjf;
  QDateEdit* dateDbrq1;
  QDateEdit* dateDbrq2;
  QComboBox* comSrjflx;
  QSpinBox* tSrjfts;
  QSpinBox* tSrjfbs;
  QCheckBox* chkYelj;
  QRadioButton* rbHyr0;
  QRadioButton* rbHyr1;
  QRadioButton* rbHyr2;
  QComboBox* comHyrmy1;
  QComboBox* comHyrmy2;
  QDateEdit* dateHyr1;
  QDateEdit* dateHyr2;
  QDoubleSpinBox* tHyrzk;
  QPushButton* btnSaveJf;

  void btnAddClick();
  void btnModiClick();
  void btnDelClick();
  void btnAdd2Click();
  void btnModi2Click();
  void btnDel2Click();
  void btnSaveJfClick();

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  QWidget* buildLevels();
  QWidget* buildSchemes();
  QWidget* buildPointsRules();
  void showPointsRules(const members::PointsRules& rules);
  members::PointsRules enteredPointsRules() const;
  // Deletes the grid's current row after the question, unless its list refuses it.
  void deleteListedRow(qui::DataGrid& grid, const QString& keyColumn, const QString& question,
                       const std::function<QString(const QString&)>& refusalOf,
                       const std::function<QString(const QString&)>& remove);
  // Shows the scheme dialog, then the bonus rows when it hands "zs" back.
  void runSchemeDialog(qui::BaseForm& dialog);
};

QUI_FORM_INSTANCE(TF_Hyksz, F_Hyksz)
