#pragma once
// The goods import wizard "导入商品信息" (TF_Spxxgl_Import): before the import frame's mapping
// and rows panels it explains itself and asks for the one goods class (without subclasses)
// the goods join; the mapping panel offers automatic numbering, the rows panel the warehouse
// of the opening stock and the refusal of names already used. The goods list's "导入" opens it.
#include "basicdata/imports/importrules.h"
#include "basicdata/imports/importwizard.h"
#include "platform/ui/forminstance.h"

class QTreeWidget;
class QTreeWidgetItem;

class TF_Spxxgl_Import : public ImportWizard {
  Q_OBJECT
 public:
  explicit TF_Spxxgl_Import(QWidget* parent = nullptr);

  void showClassStep();  // "准备开始"
  void classStepNext();  // step 1's "下一步"

  QWidget* panelStart;
  QWidget* panelClass;
  QPushButton* btnStart;
  QTreeWidget* classTree;
  QLabel* lblClass;
  QPushButton* btnClassNext;
  QCheckBox* chkAutoNumber;
  QCheckBox* chkUniqueName;
  QComboBox* comCk;

 protected:
  QString entryText(const importing::MappedRow& row, int sheetRow) override;
  void prepareRowList() override;
  bool prepareImport() override;
  void writeRow(const importing::MappedRow& row) override;
  void startOver() override;

 private:
  void buildStartPanel();
  void buildClassPanel();
  void takeClass(QTreeWidgetItem* item);
  void fillWarehouses();

  importing::GoodsImportOptions options_;
  QString firstProposed_;
};

QUI_FORM_INSTANCE(TF_Spxxgl_Import, F_Spxxgl_Import)
