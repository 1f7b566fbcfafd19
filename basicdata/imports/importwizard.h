#pragma once
// The frame of the workbook import wizards of basic data (goods, customers, suppliers): the
// mapping panel (the workbook's captions, each ticked and given a dictionary field), the rows
// panel (the rows to import, each ticked, with its status after the import) and the import
// with its summary. A wizard is the frame plus its ImportWizardKind and the three hooks: how
// an entry is shown, the checks before the import, how one row is written. Wizards with
// panels before the mapping (the goods wizard's explanation and class) add them first.
#include "basicdata/imports/importsheet.h"
#include "platform/ui/baseform.h"
#include "platform/ui/importpanels.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
namespace qui {
class DataGrid;
}

class QDialog;

struct ImportWizardKind {
  QString formName;       // objectName: "F_Khgl_Import"
  QString caption;        // window title
  QString table;          // dictionary table of jxc_import
  QString nameField;      // the field that must be filled for a row to count
  QString rowsTitle;      // "选择要导入的 客户资料"
  QString rowsColumn;     // caption of the entry column
  QString rowsNote;       // the note on the rows panel, may be empty
  QString templateFile;   // under the shipped folder
  bool tickClearsTarget;  // unticking a column clears its field and only ticked columns count
};

class ImportWizard : public qui::BaseForm {
  Q_OBJECT
 public:
  ImportWizard(const ImportWizardKind& kind, QWidget* parent = nullptr);

  void openFile();     // "打开文件": the workbook's captions into the mapping
  void showRows();     // "下一步" of the mapping: the row list
  void importRows();   // "导入"
  void showMapping();  // back to the mapping panel

  QStackedWidget* pages;
  QWidget* panelFields;
  QWidget* panelRows;
  QLabel* lblFields;
  qui::DataGrid* gridFields;
  QCheckBox* chkFieldSele;
  QComboBox* comField;
  QPushButton* btnOpen;
  QPushButton* btnTemplate;
  QPushButton* btnFieldsPrior;  // only when panels come before the mapping
  QPushButton* btnFieldsNext;
  QLabel* lblRows;
  qui::DataGrid* gridRows;
  QCheckBox* chkAll;
  QPushButton* btnRowsPrior;
  QPushButton* btnImport;
  QProgressBar* progress;

 protected:
  // The text of a row's entry; by default its name cell.
  virtual QString entryText(const importing::MappedRow& row, int sheetRow);
  // Runs before the row list is built from the sheet.
  virtual void prepareRowList() {}
  // Checks before the rows are walked; false stops the import (the hook showed why).
  virtual bool prepareImport() { return true; }
  // Writes one row inside its transaction, or throws importing::RowRefused.
  virtual void writeRow(const importing::MappedRow& row) = 0;
  // The status note of a row written with a default in place of an empty cell; empty for
  // "导入成功".
  virtual QString rowNote(const importing::MappedRow& row) { return {}; }
  // Runs after the import's summary was shown.
  virtual void importFinished() {}
  // A fresh showing: the wizard starts over.
  virtual void startOver();

  const ImportWizardKind& kind() const { return kind_; }
  // A panel headed by its title; the caller adds it to the pages.
  QVBoxLayout* addPanel(QWidget*& panel, const QString& name, const QString& title);
  QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption);
  // The right-aligned row of buttons closing a panel; the last one cancels the wizard.
  void finishPanel(QVBoxLayout* layout, const QList<QPushButton*>& buttons);
  // The rows panel's layout above its buttons, where a wizard adds its options.
  QVBoxLayout* rowsOptions() const { return rowsOptions_; }
  QVBoxLayout* fieldsOptions() const { return fieldsOptions_; }
  // Builds the mapping and rows panels; called by the subclass after its own first panels.
  void buildImportPanels(bool priorOnMapping);

  bool formKeyDown(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void formClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void reopenFields();
  void reopenRows();
  void loadFieldEditor();
  void storeFieldEditor();
  void toggleCurrentField();
  void toggleCurrentRow();
  void openTemplate();

  ImportWizardKind kind_;
  QVBoxLayout* rowsOptions_ = nullptr;
  QVBoxLayout* fieldsOptions_ = nullptr;
  QString path_;
  bool loading_ = false;
};
