#pragma once
// "查找" of the stock query (TF_Kccx_Cx): the warehouse, the supplier whose goods are listed
// (picked from the supplier panel as typed) and the stock-quantity condition, an operator of
// the fixed list and a whole number. Confirmed, it hands its conditions back for one search.
#include <optional>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "stock/kccxqueries.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace queries {
class PartyPicker;
}

class TF_Kccx_Cx : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Kccx_Cx(QWidget* parent = nullptr);

  // What the confirmed dialog asks for: the index of the chosen warehouse (the form's box
  // lists the same items), and the supplier and quantity terms.
  int warehouseIndex() const;
  void applyTo(stock::StockListTerms& terms) const;

  QComboBox* comCk;
  QLineEdit* tGhs;
  QComboBox* comKc;
  QSpinBox* tkc;
  QPushButton* btnOK;
  QPushButton* btnExit;
  queries::PartyPicker* picker;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
};

QUI_FORM_INSTANCE(TF_Kccx_Cx, F_Kccx_Cx)
