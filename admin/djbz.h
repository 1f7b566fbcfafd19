#pragma once
// Preset document remarks (TF_Djbz) and the dialog that adds or changes one (TF_Djbz_Add).
// The chosen remark goes to the opening form's remark box "tnote" through qui::handBack.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "platform/ui/recorddialog.h"

class QLineEdit;
class QTabWidget;
namespace qui {
class DataGrid;
}

class TF_Djbz : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Djbz(QWidget* parent = nullptr);
  void chooseClick();
  void addClick();
  void modifyClick();
  void deleteClick();
  // The id of the preset on the current row of the preset grid; empty when there is none.
  QString currentPresetId() const;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void openPresets();

  QTabWidget* pages_;
  qui::DataGrid* presets_;
  qui::DataGrid* history_;
};

class TF_Djbz_Add : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit TF_Djbz_Add(QWidget* parent = nullptr);
  QString btnFlag = QStringLiteral("1");  // "1" adds, "2" changes the current preset
  QString presetId;                       // the preset changed in mode "2"

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QLineEdit* tname_;
};

QUI_FORM_INSTANCE(TF_Djbz, F_Djbz)
QUI_FORM_INSTANCE(TF_Djbz_Add, F_Djbz_Add)
