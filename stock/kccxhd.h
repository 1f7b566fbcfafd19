#pragma once
// 库存核对 (TF_kccx_Hd): every goods and warehouse whose stock differs from the balance of its
// last ledger row (core/stocktools/stockcheck), with the two repairs: the ledger recompute
// (TF_Kccx_Js) and the stock sync of the listed rows (TF_Kccx_Tb). Right 16 of kcgl.
#include "core/stocktools/stockcheck.h"
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QProgressBar;
namespace stock {
class ToolDialog;
}

class TF_kccx_Hd : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_kccx_Hd(QWidget* parent = nullptr);

  // The check over the warehouse and text chosen.
  void runCheck();
  stocktools::StockCheckTerms terms() const;

  QPushButton* btn_Cxjs;
  QPushButton* btnKchd;
  QLineEdit* tKey;
  QComboBox* comCk;
  QPushButton* btnSearch1;
  qui::DataGrid* cxGrid1;
  QProgressBar* progress;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void checkOnceOnScreen();
  void applyCheckView();
  void runRepair(stock::ToolDialog& repair);
};

QUI_FORM_INSTANCE(TF_kccx_Hd, F_kccx_Hd)
