#pragma once
// The document form frame: one modal form per document kind with a tab that enters a new
// document, a tab of the pending documents and, where the kind has them, query tabs. The
// frame owns the shared controls, keys, numbering, date guard, barcode panel, party panel,
// staff and remark dialogs, save, printing and the close question; a member form adds its
// own header controls and answers the hooks below, and its rules (DocumentRules) do the
// rest through the document service.
#include <QList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "core/printvars.h"
#include "documents/documentservice.h"
#include "documents/entrystate.h"
#include "platform/ui/baseform.h"
#include "platform/ui/caller.h"

class QAction;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb
namespace qreport {
class Report;
}
namespace qui {
class DataGrid;
class FieldFlowLayout;
}  // namespace qui

namespace docs {

class PendingTab;
class QueryTab;

class DocumentForm : public qui::BaseForm, public qui::Caller {
  Q_OBJECT
 public:
  explicit DocumentForm(DocumentRules& rules, QWidget* parent = nullptr);
  ~DocumentForm() override;

  const DocumentKind& kind() const { return rules_.kind(); }
  EntryState& entry() { return entry_; }
  DocumentService& service() { return service_; }

  // Published routines other forms call.
  // Starts a new document: the header's defaults, today's (or the kept) date and its number.
  void initTab();
  void openGridViewData(const QString& number);
  // Shows the lines again after a scan or a line dialog changed them: while the line query is
  // still the one opened for this number, it reloads in place and the grid draws only the
  // appended or changed rows; otherwise it opens anew.
  void showChangedLines();
  void setButtons();
  // Prepares the print of the document: flag "1" the one on screen, "2" a saved one.
  void setPrinPara(const QString& docNo, const QString& flag);
  // Previews a saved document (the pending tab's "查看单据").
  void previewSaved(const QString& docNo);
  qreport::Report* preparedReport() const { return report_.get(); }

  void receiveChoice(const QString& field, const QString& value) override;

  // The supplier or customer chosen in the party panel.
  const QString& partySn() const { return partySn_; }
  void choosePartyRow();
  // Puts a supplier or customer chosen elsewhere (a document taken over) into the party box.
  void setParty(const QString& sn, const QString& name);

 protected:
  // The member's line query of the document being entered and its data source.
  virtual qdb::Query& lineQuery() = 0;
  virtual qdb::QueryModel& lineModel() = 0;
  // Opens the line query on the number's lines of the current operator.
  virtual void openLines(const QString& number) = 0;
  // On each new showing, before the frame fills its lists and starts the entry: the member's
  // lists and the rights and parameters it shows its controls by.
  virtual void prepareShowing() {}
  // The member's part of the reset (its header fields); the frame has reset its own. The
  // entry is reset on a new showing and after a save, never on coming back from a dialog.
  virtual void resetHeader() {}
  // After lines were added or removed (totals).
  virtual void afterLinesChanged() {}
  // The goods of a scanned barcode, else empty after the member's message.
  virtual QString barcodeGoods(const QString& code) = 0;
  // The columns of a new line of one unit of the goods; nullopt when the member refused.
  virtual std::optional<QVariantMap> barcodeLine(const QString& goodsSn) = 0;
  // The member's header columns and values; the frame fills the shared ones.
  virtual SaveRequest saveRequest() = 0;
  // After a save went through (hand-over globals the member used).
  virtual void afterSave(const SaveOutcome&) {}
  // The print variables of the document on screen (flag "1").
  virtual void setScreenPrintVars(PrintVariables&) {}
  // The template under report/.
  virtual QString templateName() const;
  // The party panel's list filtered by the text typed.
  virtual void openPartyList(const QString& filter);
  // The party panel's name and key of its current row.
  virtual QString partyNameColumn() const;
  virtual QString partyKeyColumn() const;

  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool formCloseQuery() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  // Adds a field to the entry tab's header (a caption and its control, `span` columns of the
  // reflowing header wide) after the frame's fields, or before the field whose control is
  // `before`; returns the control. An empty caption adds the control alone.
  QWidget* addHeaderField(const QString& caption, QWidget* body, int span = 1, QWidget* before = nullptr);
  // The caption of a header field.
  QLabel* headerCaption(const QWidget* body) const;
  // The button row of the entry tab, where members add their buttons before "保存(F5)".
  void addEntryButton(QPushButton* button);
  // The staff picker button also shows while this field has the focus.
  void showStaffButtonWith(QWidget* field);
  bool hasLines() const;
  void showLineButtons(bool shown);
  void save();
  void printWithDialog();
  void previewEntry();
  void openLineDialog();
  void openPicker();
  // "新商品添加(F9)": the new-goods form, then the line dialog on the goods it made.
  void addNewGoods();
  // Names the document being entered as the target of the picker and line dialogs.
  void targetEntry();
  void openStaffPicker();
  void openRemarks();
  void scanBarcode();
  void placeBarcodePanel();
  // The kind's staff list, its first person chosen.
  void refillStaff();
  // The kind's staff list with that person chosen, or nobody when the kind does not list them.
  void chooseStaff(const QString& name);
  // The pending and query commands by the kind's audit, delete and un-audit rights.
  void applyKindRights();

 public:
  // Controls, by their objectName.
  QTabWidget* cxPageControl = nullptr;
  QWidget* cxTab1 = nullptr;
  PendingTab* cxTab2 = nullptr;
  QueryTab* cxTab3 = nullptr;
  qui::DataGrid* cxGrid = nullptr;
  QLineEdit* partyBox = nullptr;  // tghs (supplier) / tkh (customer)
  QToolButton* btnSeleParty = nullptr;
  QComboBox* comCk = nullptr;
  QDateEdit* dateCg = nullptr;
  QLabel* numberLabel = nullptr;  // jsn (receipt) / gldjh
  QComboBox* comUser = nullptr;
  QToolButton* btnUser = nullptr;
  QLineEdit* tnote = nullptr;
  QToolButton* btnDjbz = nullptr;
  QDoubleSpinBox* tsfje = nullptr;
  QFrame* RzPanel_Yhzh = nullptr;
  QComboBox* comYhzh = nullptr;
  QPushButton* btnAddOld = nullptr;
  QPushButton* btnModi = nullptr;
  QPushButton* btnDel = nullptr;
  QPushButton* btnPrin = nullptr;
  QPushButton* btnAddNew = nullptr;  // kinds with new goods on the spot
  QAction* btnPrin_W = nullptr;
  QAction* btnPrin_X = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QFrame* RzPanel_Tm = nullptr;
  QLineEdit* tSptm = nullptr;
  QToolButton* btnPanelMenu = nullptr;
  QToolButton* btnPanelClose = nullptr;
  QAction* btnPanelHide = nullptr;
  QAction* btnPanelAdd = nullptr;
  QAction* btnPanelModi = nullptr;
  QFrame* partyPanel = nullptr;  // RzPanelGhs
  QLineEdit* partyKey = nullptr;
  qui::DataGrid* partyGrid = nullptr;
  QPushButton* btnGhsAdd = nullptr;   // "添加供货商(F8)", for operators who may set up suppliers
  QPushButton* btnGhsModi = nullptr;  // "修改(F9)", likewise
  QMenu* gridMenu = nullptr;
  QAction* btnRCode = nullptr;

 private:
  // Coming back from a dialog: the lines, their totals and the buttons as they are now.
  void showEntryLinesAgain();
  void buildEntryTab();
  void buildBarcodePanel();
  void buildPartyPanel();
  void onDateChanged();
  void onDateLeft();
  void deleteLine();
  void showPartyPanel(const QString& filter);
  // "添加供货商(F8)" and "修改(F9)" of the party panel, while the operator has them.
  void addParty();
  void modifyParty();
  void closePrintLines();
  // The kind's layout chooser, when its setting offers it.
  void offerLayoutChoice();

  DocumentRules& rules_;
  EntryState entry_;
  DocumentService service_;
  DateGuard dateGuard_;
  qui::FieldFlowLayout* header_ = nullptr;
  QHBoxLayout* buttonRow_ = nullptr;
  QWidget* barcodeStrip_ = nullptr;  // the room under the lines where the barcode panel stands
  QList<QObject*> staffButtonFields_;
  QString partySn_;
  // The line query's statement and parameters as openGridViewData left them.
  QString shownLinesNumber_;
  QString shownLinesSql_;
  QVariantMap shownLinesParams_;
  bool settingDate_ = false;
  std::unique_ptr<qreport::Report> report_;
};

}  // namespace docs
