#pragma once
// The form of a stock movement apart from its source document (warehousing-in "商品入库",
// goods issue "商品出库"): the entry and pending tabs are the frame's with the movement's
// lists; the query tab lists audited documents in three views and un-audits them; the fourth
// tab lists the audited sources with open lines for the whole-document movement and the
// cancel of what is open. A member is its DocumentRules and its MovementFormKind
// (documents/movementqueries) and answers the hooks where it differs.
#include "documents/documentform.h"
#include "documents/movementqueries.h"

class QDateEdit;

namespace docs {

// Value of SaveRequest::values the save reads: the number being saved, for the guard of a save
// that audits at once.
inline const QString kMovementEntryNumber = QStringLiteral("entry");

class MovementForm : public DocumentForm {
  Q_OBJECT
 public:
  MovementForm(DocumentRules& rules, const MovementFormKind& movement, QWidget* parent = nullptr);

  const MovementFormKind& movementKind() const { return movement_; }
  void updateBottomJe();
  // After the picker wrote the entry's lines directly (the whole source): the number may have
  // moved.
  void showEntryLines();

  QDoubleSpinBox* trksl;
  QComboBox* comCk3;
  QLineEdit* tKey;
  QAction* btnRChk;
  // The tab of sources with open lines.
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
  SaveRequest saveRequest() override;
  void prepareShowing() override;
  bool formKeyDown(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  // The member's refusal of one scanned unit of the goods (the stock), empty to go on.
  virtual QString scanRefusal(const QString&) { return {}; }
  // Whether the whole source may go into the entry (the stock check); false stops.
  virtual bool mayTakeWholeSource(const QString&) { return true; }
  QString selectedSource(const QString& column) const;
  void previewSaved(const QString& docNo);

 private:
  void buildPendingTab();
  void buildQueryTab();
  void buildOpenSourcesTab();
  AuditedCriteria criteria() const;
  void searchAudited();
  void showAuditedLines();
  void searchOpenSources();
  void showOpenLines();
  void takeWholeSourceIntoEntry();
  void cancelSelected();

  const MovementFormKind& movement_;
};

}  // namespace docs
