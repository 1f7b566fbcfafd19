#pragma once
// "高级查询" of a query list: the period, party, warehouse, operator and goods class that
// narrow the lists, with its party picker. One dialog and one picker serve the supplier side
// (the purchase query) and the customer side (the sales query), told apart by the party's
// PartyListKind. The opener shows it through run() and applies the SearchFilter it hands back;
// openParam "1" and passDjh (the class) are still set when it is confirmed.
#include <QString>
#include <optional>

#include "documents/documentkind.h"
#include "platform/ui/baseform.h"
#include "platform/ui/caller.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace qui {
class DataGrid;
}
namespace queries {
class ClassPicker;
}

namespace docs {

struct PartyListKind;

// What the dialog confirmed.
struct SearchFilter {
  QString from;  // "yyyy-MM-dd"
  QString to;
  QString partyName;     // trimmed; empty: every party
  QString warehouseSn;   // empty: every warehouse
  QString operatorName;  // empty: every operator
  QString classSn;       // empty: every class
};

class FilterDialog : public qui::BaseForm, public qui::Caller {
  Q_OBJECT
 public:
  // The picker opens by its class name (pickerForm).
  FilterDialog(PartyKind party, const QString& pickerForm, QWidget* parent = nullptr);

  // Shows the dialog modally; the filter when it was confirmed with "查询(F5)".
  std::optional<SearchFilter> run();
  void receiveChoice(const QString& field, const QString& value) override;

  QLineEdit* partyBox;  // tghs for suppliers, tkh for customers
  QToolButton* btnParty;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QComboBox* comCk;
  QComboBox* comAdmin;
  QLineEdit* tsplb;
  queries::ClassPicker* RzPanel_Class;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  void confirm();

  const PartyListKind& party_;
  QString pickerForm_;
  std::optional<SearchFilter> confirmed_;
};

// The party picker of the filter: a borderless list of the usable parties, filtered as its
// box is typed in; "确定(F5)" or a double-click hands the party's name back to the filter's
// party box, "修改(F9)" opens the party's modify dialog on the current row.
class PartyPickDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  PartyPickDialog(PartyKind party, QWidget* parent = nullptr);

  QLineEdit* tkey;
  qui::DataGrid* cxGrid;
  QPushButton* btnOK;
  QPushButton* btnModi;
  QPushButton* btnExit;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  void openMatching();
  void take();

  const PartyListKind& party_;
};

}  // namespace docs
