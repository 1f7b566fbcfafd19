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
#include <vector>

#include "core/printvars.h"
#include "documents/documentservice.h"
#include "documents/entrystate.h"
#include "documents/saveverdict.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/ui/baseform.h"
#include "platform/ui/caller.h"

class QAction;
class QCheckBox;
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

namespace qreport {
class Report;
}
namespace qui {
class DataGrid;
class FieldFlowLayout;
class ScanNotice;
}  // namespace qui

namespace docs {

class PendingTab;
class QueryTab;
struct PartyPanel;

class DocumentForm : public qui::BaseForm, public qui::Caller {
  Q_OBJECT
 public:
  explicit DocumentForm(DocumentRules& rules, QWidget* parent = nullptr);
  // One entry tab for several kinds of one shape (loss and overflow): the box "单据类型："
  // chooses the kind by its caption, while the document has no line; the first is the one
  // entered first. The pending tab lists the documents of every kind.
  using KindChoice = std::pair<QString, DocumentRules*>;
  explicit DocumentForm(const QList<KindChoice>& kinds, QWidget* parent = nullptr);
  ~DocumentForm() override;

  const DocumentKind& kind() const { return rules_->kind(); }
  EntryState& entry() { return *entry_; }
  DocumentService& service() { return *service_; }
  // The kinds the form holds with their captions in "单据类型：" and their services, the first
  // kind first.
  QList<std::pair<QString, DocumentService*>> kindServices() const;
  // The kind whose prefix the number bears, else the one being entered.
  const DocumentKind& kindOf(const QString& docNo) const;
  // Enters the kind chosen in "单据类型：" from now on: a new number of the date, its lines.
  void chooseKind(int index);

  // Published routines other forms call.
  // Starts a new document: the header's defaults, today's (or the kept) date and its number.
  void initTab();
  void openGridViewData(const QString& number);
  // Shows the lines again after a scan or a line dialog changed them: while the line query is
  // still the one opened for this number, it reloads in place and the grid draws only the
  // appended or changed rows; otherwise it opens anew.
  void showChangedLines();
  // Shows the line just added under that id: while the line query is the one opened for this
  // number, its new row alone is read and drawn; otherwise as showChangedLines.
  void showAddedLine(qint64 lineId);
  void setButtons();
  // Prepares the print of the document: flag "1" the one on screen, "2" a saved one.
  void setPrinPara(const QString& docNo, const QString& flag);
  // Previews a saved document (the pending tab's "查看单据").
  void previewSaved(const QString& docNo);
  qreport::Report* preparedReport() const { return report_.get(); }

  void receiveChoice(const QString& field, const QString& value) override;

  // The supplier or customer chosen in the party panel, and the panel's descriptor (null for
  // a kind without a party).
  const QString& partySn() const { return partySn_; }
  const PartyPanel* party() const { return party_; }
  void choosePartyRow();
  // Puts a supplier or customer chosen elsewhere (a document taken over) into the party box.
  void setParty(const QString& sn, const QString& name);

 protected:
  // The line query of the document being entered and its data source: the frame's own
  // unless the member names a data-module query.
  virtual qdb::Query& lineQuery() { return lines_; }
  virtual qdb::QueryModel& lineModel() { return linesModel_; }
  // Opens the line query on the number's lines of the current operator: by default every
  // line column with the goods' name, unit, specification and colour.
  virtual void openLines(const QString& number);
  // On each new showing, before the frame fills its lists and starts the entry: the member's
  // lists and the rights and parameters it shows its controls by.
  virtual void prepareShowing() {}
  // The member's part of the reset (its header fields); the frame has reset its own. The
  // entry is reset on a new showing and after a save, never on coming back from a dialog.
  virtual void resetHeader() {}
  // After lines were added or removed: the frame shows the due amount, then the member's
  // part.
  virtual void afterLinesChanged() {}
  // After the supplier or customer in the party box changed (chosen, set, or reset to the
  // default party): what the member shows of it.
  virtual void partyChanged() {}
  // The goods of a scanned barcode, else empty after refuseScan: by default the first goods
  // of that barcode.
  virtual QString barcodeGoods(const QString& code);
  // The columns of a new line of one unit of the goods; nullopt when the member refused
  // (refuseScan, or No to a question). By default the kind's barcode line.
  virtual std::optional<QVariantMap> barcodeLine(const QString& goodsSn);
  // Refuses the code scanned into the barcode box without taking the keyboard (a scanner's
  // next code goes into the box): the refusal beside the box, a sound, the box empty.
  void refuseScan(const QString& text);
  // A check of a scan: a refusal through refuseScan, a question asked; false when it stops.
  bool passScanVerdict(const SaveVerdict& verdict);
  // The member's header columns and values; the frame fills the shared ones.
  virtual SaveRequest saveRequest() { return {}; }
  // After a save went through (hand-over globals the member used).
  virtual void afterSave(const SaveOutcome&) {}
  // The member's print variables of the document on screen (flag "1"), after the frame's:
  // the company, the party and its fields, warehouse, date, handler, note, account and number.
  virtual void setScreenPrintVars(PrintVariables&) {}
  // The template under report/ of the kind's documents.
  virtual QString templateName(const DocumentKind& kind) const;
  // The refusal of printing or previewing the document on screen (the transfer's equal
  // warehouses); empty to go on.
  virtual QString entryPrintRefusal() const { return {}; }
  // The line dialog of the entry line at the row: by default the kind's.
  virtual QString lineDialogFor(const qdb::Query&, int) const { return kind().lineDialogForm; }
  // The party panel's list filtered by the text typed.
  void openPartyList(const QString& filter);

  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool formCloseQuery() override;
  // Closes the form's queries: the frame's and those the kind names.
  void formClose() override;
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
  // The frame's refusals, the kind's verdicts, the confirmation, then the save.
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
  // The pending and query commands by the kind's audit, delete and un-audit rights, and the
  // columns and boxes that follow the rights and settings.
  void applyKindRights();
  // The due box's total of the operator's lines, and the paid box while it follows it.
  void showDueAmount();

 public:
  // Controls, by their objectName.
  QTabWidget* cxPageControl = nullptr;
  QWidget* cxTab1 = nullptr;
  PendingTab* cxTab2 = nullptr;
  QueryTab* cxTab3 = nullptr;
  qui::DataGrid* cxGrid = nullptr;
  QLineEdit* partyBox = nullptr;  // tghs (supplier) / tkh (customer)
  QToolButton* btnSeleParty = nullptr;
  QComboBox* comKind = nullptr;  // "单据类型：", where the form enters several kinds
  QComboBox* comCk = nullptr;
  QComboBox* comCk2 = nullptr;  // the transfer's target warehouse
  QDateEdit* dateCg = nullptr;
  QLabel* numberLabel = nullptr;  // jsn (receipt) / gldjh
  QComboBox* comUser = nullptr;
  QToolButton* btnUser = nullptr;
  QLineEdit* tnote = nullptr;
  QToolButton* btnDjbz = nullptr;
  QDoubleSpinBox* tyfje = nullptr;  // the amount due, where the kind has one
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
  qui::ScanNotice* lScanNotice = nullptr;
  QToolButton* btnPanelMenu = nullptr;
  QToolButton* btnPanelClose = nullptr;
  QAction* btnPanelHide = nullptr;
  QAction* btnPanelAdd = nullptr;
  QAction* btnPanelModi = nullptr;
  QFrame* partyPanel = nullptr;  // RzPanelGhs / RzPanelKh
  QLineEdit* partyKey = nullptr;
  qui::DataGrid* partyGrid = nullptr;
  // "添加供货商(F8)" / "添加客户(F8)" and "修改(F9)", for operators who may set the parties up.
  QPushButton* btnGhsAdd = nullptr;
  QPushButton* btnGhsModi = nullptr;
  QMenu* gridMenu = nullptr;
  QAction* btnRCode = nullptr;
  // The header extras the kind declares (documents/entryshape.h); null where it has none.
  QComboBox* comJsfs = nullptr;
  QLineEdit* tsn2 = nullptr;
  QLineEdit* tfpno = nullptr;
  QDoubleSpinBox* tfpje = nullptr;
  QDoubleSpinBox* tyf = nullptr;
  QDoubleSpinBox* tbzf = nullptr;
  QCheckBox* chkYf = nullptr;
  QCheckBox* chkZj = nullptr;
  QLabel* LHtMsg = nullptr;
  QPushButton* btnHt = nullptr;

 private:
  // Coming back from a dialog: the lines, their totals and the buttons as they are now.
  void showEntryLinesAgain();
  // True while the line query is still the one opened for the entry's number.
  bool showsEntryLines();
  // The due amount, then the member's part.
  void linesChanged();
  // The variables every document on screen prints: company, party, warehouses, date,
  // handler, note, account, number and the amounts due and paid.
  void setFramePrintVars(PrintVariables& vars);
  void buildEntryTab();
  // The entry grid's captions, the kind's.
  void captionEntryLines();
  void buildBarcodePanel();
  void buildPartyPanel();
  // The header extras: built after the frame's fields, shown by their settings on each
  // showing, reset with the header, saved, printed; the contract picker of "添加合同".
  void buildHeaderExtras();
  void showHeaderExtras();
  void resetHeaderExtras();
  void putHeaderExtras(SaveRequest& request) const;
  void printHeaderExtras(PrintVariables& vars) const;
  void openContract();
  void onDateChanged();
  void onDateLeft();
  void deleteLine();
  void showPartyPanel(const QString& filter);
  void choosePartyAt(int row);
  // "添加供货商(F8)" and "修改(F9)" of the party panel, while the operator has them.
  void addParty();
  void modifyParty();
  void closePrintLines();
  // The kind's layout chooser, when its setting offers it.
  void offerLayoutChoice(const DocumentKind& kind);

  QList<KindChoice> kinds_;
  DocumentRules* rules_;
  const PartyPanel* party_ = nullptr;
  qdb::Query lines_;
  qdb::QueryModel linesModel_;
  std::unique_ptr<EntryState> entry_;
  // One service per kind the form holds; service_ is the chosen kind's.
  std::vector<std::unique_ptr<DocumentService>> services_;
  DocumentService* service_ = nullptr;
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
