#pragma once
// The sales form "商品销售": the entry tab of a sale on the document frame, with the customer
// (its price level and balance shown), amounts due and paid, account and the order import of a
// sale; its settlement, freight and packing, invoice, source number, direct issue and contract
// are the frame's header extras (saleKind's entry shape). The pending tab is the frame's
// (sales/spxspending.cpp).
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"
#include "sales/salerules.h"

class TF_Spxs : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Spxs(QWidget* parent = nullptr);

  // Published routines the pickers and line dialogs call.
  void updateBottomJe();
  // Audits a pending sale after its stock and prepayment questions (the pending tab's
  // "审核全部"); false when it was not audited.
  bool checkDj(const QString& docNo);
  // Recomputes due and paid of the pending sale selected on the pending tab from its lines.
  void updateCheckShdjYfje();
  void setShspList();

  QLabel* LKhMsg;  // the customer's price level and balance
  QPushButton* btnCgdImport;
  QPushButton* btnWxsk;
  QPushButton* btnZp;  // "添加赠品"

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  void prepareShowing() override;
  void resetHeader() override;
  void partyChanged() override;
  void afterLinesChanged() override;
  QString barcodeGoods(const QString& code) override;
  std::optional<QVariantMap> barcodeLine(const QString& goodsSn) override;
  docs::SaveRequest saveRequest() override;
  void afterSave(const docs::SaveOutcome& outcome) override;
  void setScreenPrintVars(PrintVariables& vars) override;
  QString templateName(const docs::DocumentKind& kind) const override;
  // Gift lines open the gift line dialog.
  QString lineDialogFor(const qdb::Query& lines, int row) const override;
  // F3: the kit outbound, on either tab while no panel is open; F6: the mobile payment.
  bool formKeyDown(QKeyEvent* event) override;

 private:
  void bindPendingTab();
  // The entry grid's hidden columns and formats (its captions are the kind's).
  void formatLineGrid();
  // "添加赠品": the gift picker on the sale being entered.
  void addGifts();
  // "材料套料出库(F3)": a kit chosen, its components refill the sale being entered.
  void takeKitOut();
};

QUI_FORM_INSTANCE(TF_Spxs, F_Spxs)
