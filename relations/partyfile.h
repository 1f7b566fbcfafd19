#pragma once
// The file of one partner (relations/partyfileside): its contact data and what is owed, its
// audited documents and returns with the lines of the one chosen, a memo and a contact log.
// The partner is picked in the panel under the key edit; "…管理" opens the partner list,
// "…账务" the partner's accounts, a double click the document's print preview. TF_GhsZhgl is
// the supplier file, TF_Khzhgl the customer file.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace qui {
class DataGrid;
}
namespace queries {
class PartyPicker;
}
namespace relations {
struct PartyFileSide;
}

class PartyFileForm : public qui::BaseForm {
  Q_OBJECT
 public:
  // The partner of that number is shown (algorithm of a pick).
  void showParty(const QString& sn);
  void showLines();
  void saveMemo();

  QLineEdit* tKey;
  QPushButton* btnCx;
  QPushButton* btnGl;
  QPushButton* btnZw;
  QPushButton* btnExit;
  queries::PartyPicker* partyPanel;
  QLabel* labName;
  QLabel* labLxr;
  QLabel* labTele;
  QLabel* labAddress;
  QLabel* labYf;
  QLabel* labSf;
  QLabel* labQk;
  QTabWidget* cxPage;
  qui::DataGrid* cxGrid1;  // documents
  qui::DataGrid* cxGrid2;  // lines
  QMenu* documentMenu;
  QPlainTextEdit* tMemo;
  QPushButton* btnSave;
  qui::DataGrid* cxGrid3;  // contact log
  QPushButton* btnAdd;
  QPushButton* btnModi;
  QPushButton* btnDele;

 protected:
  PartyFileForm(const relations::PartyFileSide& side, QWidget* parent);
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  void loadDocuments();
  void showAmounts();
  void tabShown(int index);
  void loadContacts();
  void editContact(const QString& form);
  void deleteContact();
  void previewCurrent();

  const relations::PartyFileSide& side_;
};

class TF_GhsZhgl : public PartyFileForm {
  Q_OBJECT
 public:
  explicit TF_GhsZhgl(QWidget* parent = nullptr);
};

class TF_Khzhgl : public PartyFileForm {
  Q_OBJECT
 public:
  explicit TF_Khzhgl(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_GhsZhgl, F_GhsZhgl)
QUI_FORM_INSTANCE(TF_Khzhgl, F_Khzhgl)
