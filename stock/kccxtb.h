#pragma once
// 库存同步 (TF_Kccx_Tb): brings the rows the stock check lists into line in the direction
// chosen (core/stocktools/stockcheck), with its progress; opened from the check.
#include "core/stocktools/stockcheck.h"
#include "platform/ui/forminstance.h"
#include "stock/tooldialog.h"

class QComboBox;

class TF_Kccx_Tb : public stock::ToolDialog {
  Q_OBJECT
 public:
  explicit TF_Kccx_Tb(QWidget* parent = nullptr);

  // The check's warehouse and text: the rows it lists are the rows synced.
  void setTerms(const stocktools::StockCheckTerms& terms) { terms_ = terms; }
  void btnSaveClick();

  QComboBox* comKctb;

 protected:
  void formActivate() override;

 private:
  stocktools::StockCheckTerms terms_;
};

QUI_FORM_INSTANCE(TF_Kccx_Tb, F_Kccx_Tb)
