#pragma once
// The price dialogs of the quotations, one layout (the goods passDjh with its preset prices,
// the price under the caller's caption): TF_Bjgl_Sele stages the goods with the price entered,
// TF_Bjgl_Modi changes a price: of the current staging line (openMode "bjgl_add") or of the
// quotation current in the list ("bjgl" customer, "bjgl2" supplier).
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;

class QuotationPriceDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  void setPriceCaption(const QString& caption);

  QLabel* labSn;
  QLabel* labName;
  QLabel* labJj;
  QLabel* labJjCaption;
  QLabel* labSj;
  QLabel* labPrice;
  QDoubleSpinBox* tdj;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  explicit QuotationPriceDialog(QWidget* parent);
  void formActivate() override;
  // The price the editor opens on, the goods' preset sale price given.
  virtual double openingPrice(double presetSalePrice) = 0;
  virtual void store(double price) = 0;
};

class TF_Bjgl_Sele : public QuotationPriceDialog {
  Q_OBJECT
 public:
  explicit TF_Bjgl_Sele(QWidget* parent = nullptr);

 protected:
  double openingPrice(double presetSalePrice) override { return presetSalePrice; }
  void store(double price) override;
};

class TF_Bjgl_Modi : public QuotationPriceDialog {
  Q_OBJECT
 public:
  explicit TF_Bjgl_Modi(QWidget* parent = nullptr);

 protected:
  double openingPrice(double presetSalePrice) override;
  void store(double price) override;
};

QUI_FORM_INSTANCE(TF_Bjgl_Sele, F_Bjgl_Sele)
QUI_FORM_INSTANCE(TF_Bjgl_Modi, F_Bjgl_Modi)
