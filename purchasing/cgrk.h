#pragma once
// The warehousing-in form "商品入库": goods of audited receipts received on paper are taken
// into a warehouse. The entry and pending tabs are the frame's with the kind's lists; the
// query tab lists audited documents in three views and un-audits them; the tab "待入库单据查询"
// lists receipts with open lines for whole-document inbound and cancel-inbound. The rules
// live in purchasing/warehousingrules, the lists in purchasing/warehousingqueries.
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"
#include "purchasing/warehousingqueries.h"
#include "purchasing/warehousingrules.h"

class TF_Cgrk : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Cgrk(QWidget* parent = nullptr);

  void updateBottomJe();
  // After the picker wrote the entry's lines directly (整单入库): the number may have moved.
  void showEntryLines();

  QDoubleSpinBox* trksl;
  QComboBox* comCk3;
  QLineEdit* tKey;
  QAction* btnRChk;
  // The tab "待入库单据查询".
  QWidget* cxTab4;
  QDateEdit* tdate41;
  QDateEdit* tdate42;
  QLineEdit* tKey4;
  QPushButton* btnSearch4;
  qui::DataGrid* cxGrid41;
  QLabel* LabelJh;
  qui::DataGrid* cxGrid42 = nullptr;
  QPushButton* btn_Zdrk4;
  QPushButton* btn_Qxck;
  QPushButton* btn_Export4;
  QPushButton* btn_Exit4;

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  void resetHeader() override;
  void afterLinesChanged() override { updateBottomJe(); }
  QString barcodeGoods(const QString& code) override;
  std::optional<QVariantMap> barcodeLine(const QString& goodsSn) override;
  docs::SaveRequest saveRequest() override;
  void prepareShowing() override;
  bool formKeyDown(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildPendingTab();
  void buildQueryTab();
  void buildOpenReceiptsTab();
  // Query tab.
  purchasing::AuditedCriteria criteria() const;
  void searchAudited();
  void showAuditedLines();
  void previewSaved(const QString& docNo);
  // Open receipts tab.
  QString selectedReceipt(const QString& column) const;
  void searchOpenReceipts();
  void showOpenLines();
  void takeWholeReceiptIntoEntry();
  void cancelInboundSelected();
};

QUI_FORM_INSTANCE(TF_Cgrk, F_Cgrk)
