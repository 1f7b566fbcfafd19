#pragma once
// The member import wizard TF_Hygl_Import "导入会员信息": the level and discount scheme every
// imported member gets, then the import frame's mapping (with automatic card numbers) and row
// list (with the refusal of names already on file); each row written by
// members/list/memberimport. After the import it closes, and the member list reads itself anew.
#include "basicdata/imports/importwizard.h"
#include "members/list/memberimport.h"
#include "platform/ui/forminstance.h"

class TF_Hygl_Import : public ImportWizard {
  Q_OBJECT
 public:
  explicit TF_Hygl_Import(QWidget* parent = nullptr);

  void levelStepNext();  // step 1's "下一步"

  QWidget* panelLevel;
  QComboBox* comHyfl;
  QComboBox* comHyyh;
  QPushButton* btnLevelNext;
  QCheckBox* chkAutoNumber;
  QCheckBox* chkUniqueName;

 protected:
  QString entryText(const importing::MappedRow& row, int sheetRow) override;
  void prepareRowList() override;
  bool prepareImport() override;
  void writeRow(const importing::MappedRow& row) override;
  QString rowNote(const importing::MappedRow& row) override;
  void importFinished() override;
  void startOver() override;

 private:
  void buildLevelPanel();

  members::MemberImportOptions options_;
  QString firstNumber_;
};

QUI_FORM_INSTANCE(TF_Hygl_Import, F_Hygl_Import)
