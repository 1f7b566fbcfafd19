#pragma once
// The receivable ledger 应收款管理 (TF_Yskgl) and the payable ledger 应付款管理 (TF_Yfkgl):
// one query-frame form over a LedgerSide. The detail view lists each partner's opening row
// and movements with the running balance, the goods lines of the movement chosen and its
// document's preview; the summary view one line per partner. From the detail view a receipt
// or payment against the document chosen opens (TF_Yskgl_Sk / TF_Yfkgl_Fk); "重新计算"
// recomputes the balances from the period's start (TF_Yskgl_Js / TF_Yfkgl_Js).
#include <QStringList>

#include "accounts/recomputedialog.h"
#include "accounts/registrationkind.h"
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QCheckBox;
class QLabel;
class QRadioButton;

struct LedgerSide {
  const RegistrationPartner& partner;
  QString caption;                      // "应收款管理"
  QString owed, settled;                // "应收", "已收"
  QString settleWord;                   // "收款"
  QString receiptButton;                // "销售收款"
  const QString* receiptSwitch;         // &csZerocost
  QStringList receiptKinds;             // "XS", "XT"
  QString receiptDialog;                // "TF_Yskgl_Sk"
  QString wrongKindText;                // "只能对销售单或退货单进行收款！"
  QStringList previewKinds;             // "XS", "XT", "XH"
  QString layoutName;                   // "yskgl"
  QString detailLayout, summaryLayout;  // "yskmxb.fr3", "yskglhzb.fr3"
  QString recomputeCaption;             // "重新计算应收款"
  QString note;                         // the label under the lists
  const DocPaymentSide& payment;
};

const LedgerSide& receivableLedger();
const LedgerSide& payableLedger();

class TF_Ledger : public queries::QueryFrame {
  Q_OBJECT
 public:
  TF_Ledger(const LedgerSide& side, QWidget* parent = nullptr);

  void runSearch();
  void receiptClick();
  void recomputeClick();
  void previewClick();
  bool detailShown() const;
  const LedgerSide& side() const { return side_; }
  queries::PeriodBounds bounds() const;
  QString partnerFilter() const;  // the confirmed partner while the name box is not empty

  qui::PeriodPicker period;
  QLineEdit* tName;
  QLineEdit* tKey;
  QComboBox* comUser;
  queries::PartyPicker* picker;
  QRadioButton* rMxb;
  QRadioButton* rHzb;
  QCheckBox* chkZero;
  QCheckBox* chkAll;
  qui::DataGrid* cxGrid1;  // detail
  qui::DataGrid* cxGrid2;  // summary
  qui::DataGrid* cxGrid3;  // document lines
  QLabel* linesLabel;
  QWidget* detailPanel;
  QWidget* linesPanel;
  QPushButton* btn_Fukuan;
  QPushButton* btn_Cxjs;
  QPushButton* btn_ChaKan;
  QAction* btnRSk;

 protected:
  void formActivate() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showView();
  void refreshLines();

  const LedgerSide& side_;
};

class TF_Yskgl : public TF_Ledger {
  Q_OBJECT
 public:
  explicit TF_Yskgl(QWidget* parent = nullptr) : TF_Ledger(receivableLedger(), parent) {}
};
class TF_Yfkgl : public TF_Ledger {
  Q_OBJECT
 public:
  explicit TF_Yfkgl(QWidget* parent = nullptr) : TF_Ledger(payableLedger(), parent) {}
};

// The recompute dialog of a ledger's balances (kh_lwje / ghs_lwje stored too).
class TF_LedgerRecompute : public TF_RecomputeDialog {
  Q_OBJECT
 public:
  TF_LedgerRecompute(const LedgerSide& side, QWidget* parent = nullptr);
};

class TF_Yskgl_Js : public TF_LedgerRecompute {
  Q_OBJECT
 public:
  explicit TF_Yskgl_Js(QWidget* parent = nullptr) : TF_LedgerRecompute(receivableLedger(), parent) {}
};
class TF_Yfkgl_Js : public TF_LedgerRecompute {
  Q_OBJECT
 public:
  explicit TF_Yfkgl_Js(QWidget* parent = nullptr) : TF_LedgerRecompute(payableLedger(), parent) {}
};

QUI_FORM_INSTANCE(TF_Yskgl, F_Yskgl)
QUI_FORM_INSTANCE(TF_Yfkgl, F_Yfkgl)
QUI_FORM_INSTANCE(TF_Yskgl_Js, F_Yskgl_Js)
QUI_FORM_INSTANCE(TF_Yfkgl_Js, F_Yfkgl_Js)
