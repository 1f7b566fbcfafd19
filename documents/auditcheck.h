#pragma once
// "单据审核确认": the audit of one pending document after the operator confirmed or corrected
// the amount settled, the account and the note. One dialog and one audit routine serve the
// purchase receipt ("TF_Cgjh_Check"), the purchase return ("TF_Cgth_Check", both in
// purchasing/) and the customer return ("TF_Xsth_Check", in sales/); an AuditCheckKind says what
// differs.
#include <QString>
#include <functional>

#include "documents/columnrights.h"
#include "documents/documentkind.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace docs {

struct AuditCheckKind {
  QString header;                              // "jxc_thd"
  QString number;                              // "gl_djh"
  QString date;                                // "th_thrq"
  QString columnPrefix;                        // "th": _status, _checker, _chkrq, _yfje, _sfje, _note, _kmmc, _jsfs
  QString partyTable;                          // "jxc_ghsxx"
  QString partyKey;                            // "ghs_sn"
  QString partyName;                           // "ghs_name"
  QString partyLabel;                          // "供  货  商："
  QString dueLabel;                            // "应收金额："
  QString paidLabel;                           // "实收金额："
  QString accountLabel;                        // "收款账户："
  QString fixedSettlement;                     // the returns' settlement text; empty: the settlement combo
  QString settleModes = QStringLiteral("cg");  // fillSettleModeCombo's kind for the combo: "cg", "xs"
  QString collisionKind;                       // "CT"
  int sign = 1;                                // -1: amounts stored negated
  QString sourceNumber{};                      // the source number shown as "原始单号：" ("j_sn2"); empty: none
  bool shortageCheck = false;
  std::function<void(const QString&)> post;
  // The settlement "按实付款结算" of a kind with the settlement combo: the rest of the due
  // becomes the discount <prefix>_yhje, which this routine books (the receipt's
  // balancePurchaseDiscount, the sale's balanceSaleDiscount).
  std::function<void(const QString& docNo, double due, double paid)> balanceDiscount{};
  // What showing the due and paid amounts takes (the cost right; the customer's return the
  // price right).
  ColumnNeeds amountNeeds{.costRight = true};
  // The kind's own questions before the audit, with the paid amount confirmed (the sale's
  // prepayment); false when the operator answered No, which leaves the document pending.
  std::function<bool(const QString& docNo, double paid)> consent{};
};

// The confirmation of a kind: its header table, number, date and column prefix, its party's
// table and columns with its settlement combo, the due caption and the amounts' right of its
// due box, the paid caption,
// the account caption without "同时选择", the sign of its amounts and its prefix for the number
// repair. The member adds the settlement, the source number, the shortage check and the
// posting.
AuditCheckKind auditCheckKindOf(const DocumentKind& kind);

// What the operator confirmed.
struct AuditChoice {
  QString docNo;
  double paid = 0;     // as shown (positive for returns)
  int settleMode = 0;  // 0 按实付款结算, 1 余款记入应付帐 (the receipt's combo)
  QString account;
  QString note;
};

// Audits the document with the operator's choice in one transaction. Returns the refusal
// shown (the stocktaking guard, a stock shortage, a posting refused), else empty; a document
// audited meanwhile only loses its pending duplicates.
QString auditWithChoice(const AuditCheckKind& kind, const AuditChoice& choice);

class AuditCheckDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  AuditCheckDialog(AuditCheckKind kind, QWidget* parent = nullptr);

  // Reads the document of that number into the dialog (the pending list's selected row).
  void load(const QString& docNo);
  // "审核通过(F5)": audits and closes whatever the outcome.
  void approve();

  QLabel* gl_djh;
  QLabel* sh_rq;
  QLabel* u_name;
  QLabel* sh_yfje;
  QLabel* ghs_name;
  QLabel* ck_name;
  QLabel* a_name;
  QLabel* gl_djh2;
  QTextEdit* tnote;
  QDoubleSpinBox* tsfje;
  QComboBox* comJsfs;
  QLabel* fixedJsfs;
  QComboBox* comYhzh;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  AuditCheckKind kind_;
  QString docNo_;
};

}  // namespace docs
