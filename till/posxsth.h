#pragma once
// The till's return screen TF_Posxs_Th "退货": goods of one earlier till sale taken back. The
// sale is named by its number (typed, or scanned from the receipt, and Enter) or picked in the
// sale picker (F8); its lines become the return's lines, which the cashier thins out (F3) or
// lowers (F4); F5 takes the refund's split in the refund dialog and saves the return in one
// transaction (till/tillreturn.h), then the display, the drawer and the receipt follow and a new
// return begins.
#include <optional>

#include "platform/report/report.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "till/tillreturn.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qui {
class DataGrid;
}

class TF_Posxs_Th : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Th(QWidget* parent = nullptr);

  QLabel* gldjh;     // the return number
  QLineEdit* txsdh;  // the sale number
  QPushButton* btnImport;
  QLabel* xsrq;      // the sale's date
  QLabel* hy_bh;     // the sale's member card (hidden)
  QLineEdit* tspbh;  // the goods filter
  QPushButton* btnDel;
  QPushButton* btnSl;
  QPushButton* btnOk;
  QPushButton* btnExit;
  qui::DataGrid* cxGridView;
  // The quantity panel.
  QFrame* RzPanel_Sl;
  QLabel* lGoodsName;
  QLabel* lOldSl;
  QSpinBox* txsl;
  QPushButton* btnOk2;
  QPushButton* btnExit2;
  qreport::Report frxReport1;

  void FormActivate();
  // Loads the sale whose number the sale number entry holds.
  void setPosxsd();
  void btnImportClick();
  void btnDelClick();
  void btnSlClick();
  void btnOk2Click();
  void btnOkClick();
  void openGridViewData();
  bool hasLines() const;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool formCloseQuery() override;
  void formClose() override;

 private:
  bool quantityPanelKey(QKeyEvent* event);
  void hideQuantityPanel();
  void clearSale();
  qint64 currentLineId() const;
  bool saveReturn(const till::TillRefund& split);
  // The display, the drawer and the receipt once the return is saved.
  void afterReturn(bool printReceipt);

  std::optional<till::ReturnedSale> sale_;
  QString savedNo_;  // the number the last save used
  till::TillRefund lastRefund_;
  bool displayChanged_ = false;  // the display shows a refund, not the till's total
};

QUI_FORM_INSTANCE(TF_Posxs_Th, F_Posxs_Th)
