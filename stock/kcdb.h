#pragma once
// The stock transfer form "库存调拨" (TF_Kcdb): a member of the document frame over the
// transfer's kind (stock/kcdbrules.h). The entry takes goods of the source warehouse through
// the picker TF_Kcdb_Add, the line dialog TF_Kcdb_Sele and the barcode; the pending tab
// changes dates through TF_ModiDate; the query tab lists audited transfers as documents,
// goods summed or lines, narrowed by TF_Kcdb_Cx, and un-audits them.
#include "documents/documentform.h"
#include "documents/querytab.h"
#include "platform/ui/forminstance.h"
#include "stock/kcdbcx.h"

class TF_Kcdb : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Kcdb(QWidget* parent = nullptr);

  // Audits the pending transfer (the pending tab's audit); false when it was audited already.
  bool checkDj(const QString& docNo);

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  void prepareShowing() override;
  void resetHeader() override;
  void afterLinesChanged() override;
  QString barcodeGoods(const QString& code) override;
  std::optional<QVariantMap> barcodeLine(const QString& goodsSn) override;
  QString entryPrintRefusal() const override;

 private:
  void bindPendingTab();
  void buildQueryTab();
  void searchAudited();
  void showAuditedLines();
  void advancedSearch();
  void applyRights();

  // The search filter's choice; it holds for the list kind it was confirmed on.
  stock::TransferFilter filter_;
  docs::QueryList filteredList_ = docs::QueryList::Documents;
};

QUI_FORM_INSTANCE(TF_Kcdb, F_Kcdb)
