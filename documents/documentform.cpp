/*
 * Runs the entry form shared by the document kinds: it builds the controls a kind's declaration
 * asks for, edits the lines, and saves and prints the document. Lines are written to the kind's
 * line table as they are entered; entry_ holds their number and date, and the grid shows them
 * through lineQuery(). After a change the handlers refresh the grid and call linesChanged(), which
 * recomputes the due. Dialogs get their context through shared globals and the pick target, set
 * before a dialog runs and cleared after it. initTab() starts each new document; returning from a
 * dialog only refreshes the lines.
 */
#include "documents/documentform.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/amounts.h"
#include "core/common.h"
#include "core/company.h"
#include "core/contracts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/moneywords.h"
#include "core/partners.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/printsql.h"
#include "core/rights.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "coreui/prinsele.h"
#include "documents/columnrights.h"
#include "documents/donenotes.h"
#include "documents/formwidgets.h"
#include "documents/partyfilter.h"
#include "documents/partypanel.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/activation.h"
#include "platform/ui/builders.h"
#include "platform/ui/codebox.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/fieldcaption.h"
#include "platform/ui/fieldflow.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "platform/ui/scannotice.h"
#include "platform/ui/statusnote.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// The lines of a kind that names no select list of its own: every line column with the
// goods' name, unit, specification and colour.
const QString kLineColumns = u"s.*, g.g_name, g.dw_name, g.gg_name, g.color_name, g.g_jm"_s;

// A Qt layout normally closes the gap of a hidden widget; retaining its size keeps the
// neighbouring fields from moving each time the widget comes and goes.
void keepPlaceWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

// A field's control with the small button beside it, which keeps its place while hidden.
QWidget* withButton(QWidget* control, QToolButton* button) {
  auto* field = new QWidget(control->parentWidget());
  auto* row = new QHBoxLayout(field);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  row->addWidget(control, 1);
  row->addWidget(button);
  keepPlaceWhenHidden(button);
  // The wrapper itself takes no focus. The proxy passes focus to the control and also lets
  // addHeaderField count the wrapper as a stop in the tab order.
  field->setFocusProxy(control);
  return field;
}

QAction* action(QMenu* menu, const QString& name, const QString& caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  return a;
}

}  // namespace

// A single kind is a list of one with an empty caption; buildEntryTab then makes no kind box.
DocumentForm::DocumentForm(DocumentRules& rules, QWidget* parent) : DocumentForm({{QString(), &rules}}, parent) {}

// The list must not be empty, as its first entry supplies the starting rules. The form keeps only
// pointers to the rules, so they must outlive it.
DocumentForm::DocumentForm(const QList<KindChoice>& kinds, QWidget* parent)
    : qui::BaseForm(parent),
      kinds_(kinds),
      rules_(kinds.first().second),
      lines_(&F_DataModule->ADOConn),
      linesModel_(&lines_),
      entry_(std::make_unique<EntryState>(rules_->kind())) {
  // services_ runs parallel to kinds_: chooseKind and kindServices use the same index for both, so
  // the two lists must keep the same order and length.
  for (const KindChoice& choice : kinds_) services_.push_back(std::make_unique<DocumentService>(*choice.second));
  service_ = services_.front().get();
  // party_ stays null for a kind without a party list. It is taken from the first kind and
  // chooseKind does not change it, so kinds offered together have to share their party.
  if (const PartyListKind* list = partyListKind(kind().party)) party_ = list->panel;
  setWindowTitle(kind().caption);
  setClosesWhenOpeningFails(true);
  // Large on a large screen, where the lines grid gains the rows.
  setOpensLarge(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  cxPageControl = qui::named(new QTabWidget(this), u"cxPageControl"_s);
  layout->addWidget(cxPageControl);
  // Under every tab: what the last save or audit did.
  layout->addWidget(qui::makeStatusNote(this));
  buildEntryTab();
  const QStringList& tabs = kind().tabCaptions;
  cxTab2 = new PendingTab(kind().printing.listTitle, this);
  cxPageControl->addTab(cxTab2, tabs.value(1));
  // The query tab exists only for a kind that declares a third caption, which is why cxTab3 is
  // tested before each use.
  if (tabs.size() > 2) {
    cxTab3 = new QueryTab(tabs.value(2), this);
    for (const auto& service : services_) cxTab3->addUnauditKind(*service);
    cxPageControl->addTab(cxTab3, tabs.value(2));
  }
  // Connected after the tabs are in place, because adding the first page to an empty QTabWidget
  // already emits currentChanged.
  connect(cxPageControl, &QTabWidget::currentChanged, this, [this](int index) {
    if (cxPageControl->widget(index) == cxTab2) cxTab2->runSearch();
    if (cxTab3 && cxPageControl->widget(index) == cxTab3) cxTab3->enter();
  });
  setConfirmButton(u"btnOK"_s);
}

DocumentForm::~DocumentForm() = default;

// Finds the kind by the number's prefix, the first match winning. Empty prefixes are skipped,
// since each string starts with an empty one; a number that matches none counts as the kind being
// entered.
const DocumentKind& DocumentForm::kindOf(const QString& docNo) const {
  for (const KindChoice& choice : kinds_)
    if (!choice.second->kind().prefix.isEmpty() && docNo.startsWith(choice.second->kind().prefix))
      return choice.second->kind();
  return kind();
}

// The pointers stay owned by services_ and are valid only as long as the form.
QList<std::pair<QString, DocumentService*>> DocumentForm::kindServices() const {
  QList<std::pair<QString, DocumentService*>> kinds;
  for (qsizetype i = 0; i < kinds_.size(); ++i) kinds.append({kinds_[i].first, services_[i].get()});
  return kinds;
}

// Controls the kind does not declare are not created, and the code that uses them tests their
// pointers. The order of the addHeaderField calls is the order of the fields on screen.
void DocumentForm::buildEntryTab() {
  cxTab1 = qui::named(new QWidget(this), u"cxTab1"_s);
  cxPageControl->addTab(cxTab1, kind().tabCaptions.value(0));
  auto* layout = new QVBoxLayout(cxTab1);
  header_ = new qui::FieldFlowLayout;
  layout->addLayout(header_);
  const HeaderCaptions& captions = kind().captions;

  if (kinds_.size() > 1) {
    comKind = qui::named(new QComboBox(cxTab1), u"comKind"_s);
    for (const KindChoice& choice : kinds_) comKind->addItem(choice.first);
    addHeaderField(u"单据类型："_s, comKind);
    // Connected after the items are added: the first item put into an empty combo box changes its
    // index and would call chooseKind in the middle of building.
    connect(comKind, &QComboBox::currentIndexChanged, this, &DocumentForm::chooseKind);
  }
  if (party_) {
    partyBox = qui::named(new QLineEdit(cxTab1), party_->boxName);
    partyBox->setMaxLength(32);
    partyBox->setPlaceholderText(u"输入编号,名称,拼音简码,联系电话,联系地址进行查询"_s);
    qui::refuseReservedPunctuation(partyBox);
    // The filter opens the party panel when a character key is released in this box.
    partyBox->installEventFilter(this);
    btnSeleParty = qui::named(new QToolButton(cxTab1), party_->chooseButton);
    btnSeleParty->setText(u"…"_s);
    connect(btnSeleParty, &QToolButton::clicked, this, [this] { showPartyPanel({}); });
    addHeaderField(captions.party.isEmpty() ? party_->caption : captions.party, withButton(partyBox, btnSeleParty), 2);
  }
  if (kind().warehouse != WarehouseMode::None) {
    comCk = qui::named(new QComboBox(cxTab1), u"comCk"_s);
    comCk->installEventFilter(this);
    addHeaderField(captions.warehouse, comCk);
  }
  if (kind().warehouse == WarehouseMode::SourceAndTarget) {
    comCk2 = qui::named(new QComboBox(cxTab1), u"comCk2"_s);
    addHeaderField(captions.targetWarehouse, comCk2);
  }
  dateCg = qui::named(new QDateEdit(cxTab1), u"dateCg"_s);
  dateCg->setDisplayFormat(u"yyyy-MM-dd"_s);
  dateCg->setCalendarPopup(true);
  // The popup calendar is watched for its closing, when a date the operator declined has to be put
  // back.
  dateCg->calendarWidget()->installEventFilter(this);
  addHeaderField(captions.date, dateCg);
  numberLabel = qui::named(new QLabel(cxTab1), captions.numberLabel);
  numberLabel->setStyleSheet(u"color: red; font-weight: bold;"_s);
  numberLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  addHeaderField(captions.number, numberLabel);

  comUser = qui::named(new QComboBox(cxTab1), u"comUser"_s);
  comUser->installEventFilter(this);
  btnUser = qui::named(new QToolButton(cxTab1), u"btnUser"_s);
  btnUser->setText(u"…"_s);
  // Without a focus policy the button leaves the keyboard in comUser when clicked. It starts
  // hidden, and eventFilter shows it while comUser or a field given to showStaffButtonWith has the
  // focus.
  btnUser->setFocusPolicy(Qt::NoFocus);
  btnUser->setVisible(false);
  addHeaderField(captions.handler, withButton(comUser, btnUser));
  tnote = qui::named(new QLineEdit(cxTab1), u"tnote"_s);
  tnote->setMaxLength(kind().noteLimit);
  qui::bindFieldColumn(tnote, kind().tables.note);
  qui::refuseReservedPunctuation(tnote);
  tnote->installEventFilter(this);
  btnDjbz = qui::named(new QToolButton(cxTab1), u"btnDjbz"_s);
  btnDjbz->setText(u"…"_s);
  btnDjbz->setFocusPolicy(Qt::NoFocus);
  btnDjbz->setVisible(false);
  addHeaderField(captions.note, withButton(tnote, btnDjbz), 3);
  connect(btnUser, &QToolButton::clicked, this, &DocumentForm::openStaffPicker);
  connect(btnDjbz, &QToolButton::clicked, this, &DocumentForm::openRemarks);

  // A kind without a due caption gets no due box, and showDueAmount then leaves the paid amount
  // alone too.
  const DueAmount& due = kind().shape.due;
  if (!due.caption.isEmpty()) {
    tyfje = qui::named(new QDoubleSpinBox(cxTab1), u"tyfje"_s);
    tyfje->setRange(-1e12, 1e12);
    tyfje->setDecimals(moneyDecimals);
    tyfje->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The box is output only: showDueAmount fills it from the stored lines, and save() reads the
    // value back from it.
    tyfje->setReadOnly(true);
    tyfje->setFocusPolicy(Qt::NoFocus);
    addHeaderField(due.caption, tyfje);
  }
  if (kind().features.account) {
    tsfje = qui::named(new QDoubleSpinBox(cxTab1), u"tsfje"_s);
    tsfje->setRange(-1e12, 1e12);
    tsfje->setButtonSymbols(QAbstractSpinBox::NoButtons);
    tsfje->installEventFilter(this);
    addHeaderField(!captions.paid.isEmpty() ? captions.paid : party_ ? party_->paidCaption : u"实付金额："_s, tsfje);
    RzPanel_Yhzh = qui::named(new QFrame(cxTab1), u"RzPanel_Yhzh"_s);
    RzPanel_Yhzh->setFrameShape(QFrame::StyledPanel);
    auto* accountRow = new QHBoxLayout(RzPanel_Yhzh);
    accountRow->setContentsMargins(2, 0, 2, 0);
    // The kind's own caption comes first, then the party panel's, then the default for a kind with
    // neither.
    const QString accountCaption = !captions.account.isEmpty() ? captions.account
                                   : party_                    ? party_->accountCaption
                                                               : u"同时选择付款账户："_s;
    accountRow->addWidget(new QLabel(accountCaption, RzPanel_Yhzh));
    comYhzh = qui::named(new QComboBox(RzPanel_Yhzh), u"comYhzh"_s);
    accountRow->addWidget(comYhzh, 1);
    auto* closeAccount = qui::named(new QToolButton(RzPanel_Yhzh), u"btnYhzhClose"_s);
    closeAccount->setText(u"X"_s);
    accountRow->addWidget(closeAccount);
    connect(closeAccount, &QToolButton::clicked, RzPanel_Yhzh, &QWidget::hide);
    // The panel comes and goes with the paid box's focus: its place stays, so nothing moves.
    keepPlaceWhenHidden(RzPanel_Yhzh);
    RzPanel_Yhzh->hide();
    header_->addField(nullptr, RzPanel_Yhzh, 2);
  }

  cxGrid = qui::named(new qui::DataGrid(cxTab1), u"cxGrid"_s);
  // Cells are not edited in place; a line changes through the line dialog, opened by button, menu
  // or double click.
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  // One line per cell: wrapping lays out every cell's text anew on each repaint, which a scan
  // triggers.
  cxGrid->setWordWrap(false);
  cxGrid->installEventFilter(this);
  captionEntryLines();
  layout->addWidget(cxGrid, 1);
  // The barcode panel floats over this strip under the lines: it covers no line, and a scan
  // that scrolls the grid moves its pixels instead of repainting every shown cell.
  barcodeStrip_ = new QWidget(cxTab1);
  barcodeStrip_->hide();
  layout->addWidget(barcodeStrip_);

  // The row is kept as a member because addEntryButton inserts further buttons into it later.
  buttonRow_ = new QHBoxLayout;
  btnAddOld = qui::namedButton(cxTab1, u"btnAddOld"_s, u"添加商品(F2)"_s);
  btnModi = qui::namedButton(cxTab1, u"btnModi"_s, u"修改"_s);
  btnDel = qui::namedButton(cxTab1, u"btnDel"_s, u"删除"_s);
  btnPrin = qui::namedButton(cxTab1, u"btnPrin"_s, u"打印"_s);
  auto* printMenu = new QMenu(btnPrin);
  btnPrin_W = action(printMenu, u"btnPrin_W"_s, u"打印单据(&W)"_s);
  btnPrin_X = action(printMenu, u"btnPrin_X"_s, u"预览单据(&X)"_s);
  btnPrin->setMenu(printMenu);
  btnOK = qui::namedButton(cxTab1, u"btnOK"_s, u"保存(F5)"_s);
  btnCancel = qui::namedButton(cxTab1, u"btnCancel"_s, u"退出(Esc)"_s);
  for (QPushButton* b : {btnAddOld, btnModi, btnDel, btnPrin}) buttonRow_->addWidget(b);
  if (kind().features.newGoods) {
    btnAddNew = qui::namedButton(cxTab1, u"btnAddNew"_s, u"新商品添加(F9)"_s);
    buttonRow_->addWidget(btnAddNew);
    connect(btnAddNew, &QPushButton::clicked, this, &DocumentForm::addNewGoods);
  }
  buttonRow_->addStretch(1);
  buttonRow_->addWidget(btnOK);
  buttonRow_->addWidget(btnCancel);
  layout->addLayout(buttonRow_);

  gridMenu = new QMenu(cxGrid);
  QAction* add = action(gridMenu, u"btnRAdd"_s, u"增加商品(&W)"_s);
  QAction* modify = action(gridMenu, u"btnRModi"_s, u"修改商品(&X)"_s);
  QAction* remove = action(gridMenu, u"btnRDel"_s, u"删除商品(&Y)"_s);
  QMenu* printSub = gridMenu->addMenu(u"打印单据(&Z)"_s);
  printSub->setObjectName(u"btnSubPrin"_s);
  QAction* printRow = action(printSub, u"btnRPrin1"_s, u"打印单据(&Y)"_s);
  QAction* previewRow = action(printSub, u"btnRyl1"_s, u"预览单据(&Z)"_s);
  gridMenu->addSeparator();
  btnRCode = action(gridMenu, u"btnRCode"_s, u"隐藏条码输入面板(&T)"_s);
  // The menu's state is worked out each time it opens, from the buttons' own hidden flags, so
  // rights and empty entries need not be tracked twice. Adding goods stays enabled, as it is the
  // way to the first line.
  connect(cxGrid, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) {
    modify->setEnabled(!btnModi->isHidden());
    remove->setEnabled(!btnDel->isHidden());
    printSub->setEnabled(!btnPrin->isHidden() && !strToBool(csBcqdy));
    btnRCode->setText(RzPanel_Tm->isVisible() ? u"隐藏条码输入面板(&T)"_s : u"显示条码输入面板(&T)"_s);
    gridMenu->popup(cxGrid->viewport()->mapToGlobal(at));
  });
  connect(add, &QAction::triggered, this, &DocumentForm::openPicker);
  connect(modify, &QAction::triggered, this, &DocumentForm::openLineDialog);
  connect(remove, &QAction::triggered, this, &DocumentForm::deleteLine);
  connect(printRow, &QAction::triggered, this, &DocumentForm::printWithDialog);
  connect(previewRow, &QAction::triggered, this, &DocumentForm::previewEntry);
  connect(btnRCode, &QAction::triggered, this, [this] { RzPanel_Tm->setVisible(!RzPanel_Tm->isVisible()); });

  connect(btnAddOld, &QPushButton::clicked, this, &DocumentForm::openPicker);
  connect(btnModi, &QPushButton::clicked, this, &DocumentForm::openLineDialog);
  connect(cxGrid, &QAbstractItemView::doubleClicked, this, &DocumentForm::openLineDialog);
  connect(btnDel, &QPushButton::clicked, this, &DocumentForm::deleteLine);
  connect(btnPrin_W, &QAction::triggered, this, &DocumentForm::printWithDialog);
  connect(btnPrin_X, &QAction::triggered, this, &DocumentForm::previewEntry);
  connect(btnOK, &QPushButton::clicked, this, &DocumentForm::save);
  connect(btnCancel, &QPushButton::clicked, this, &DocumentForm::reject);
  connect(dateCg, &QDateEdit::dateChanged, this, &DocumentForm::onDateChanged);
  connect(dateCg, &QDateEdit::editingFinished, this, &DocumentForm::onDateLeft);

  // The extras come after the grid exists, so addHeaderField can lead the tab order from the last
  // header field into it.
  buildHeaderExtras();
  buildBarcodePanel();
  if (kind().features.partyPanel) buildPartyPanel();
}

// The panel is a child of the tab but in no layout, so it can be dragged and laid over the strip;
// placeBarcodePanel gives it its place.
void DocumentForm::buildBarcodePanel() {
  RzPanel_Tm = qui::named(new QFrame(cxTab1), u"RzPanel_Tm"_s);
  RzPanel_Tm->setFrameShape(QFrame::Panel);
  RzPanel_Tm->setFrameShadow(QFrame::Raised);
  RzPanel_Tm->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(RzPanel_Tm);
  row->setContentsMargins(4, 4, 4, 4);
  auto* picture = qui::named(new QLabel(u"▤"_s, RzPanel_Tm), u"img_Tm"_s);
  row->addWidget(picture);
  row->addWidget(new QLabel(u"条码："_s, RzPanel_Tm));
  tSptm = qui::named(new QLineEdit(RzPanel_Tm), u"tSptm"_s);
  qui::markCodeBox(tSptm);
  tSptm->setMinimumWidth(160);
  // Enter has to stay in the box and take the code; if it moved the focus, the next scan would
  // land in another field.
  setEnterMovesFocus(tSptm, false);
  row->addWidget(tSptm);
  btnPanelMenu = qui::named(new QToolButton(RzPanel_Tm), u"btnPanelMenu"_s);
  btnPanelMenu->setText(u"▼"_s);
  btnPanelMenu->setFocusPolicy(Qt::NoFocus);
  row->addWidget(btnPanelMenu);
  btnPanelClose = qui::named(new QToolButton(RzPanel_Tm), u"btnPanelClose"_s);
  // The button hides the whole panel, not the code typed: its caption says so (an "X" beside
  // the box read as "clear"), and the grid's menu brings the panel back.
  btnPanelClose->setText(u"隐藏"_s);
  btnPanelClose->setToolTip(u"隐藏条码输入面板（在商品列表上点右键可重新显示）"_s);
  btnPanelClose->setFocusPolicy(Qt::NoFocus);
  row->addWidget(btnPanelClose);
  lScanNotice = new qui::ScanNotice(RzPanel_Tm);
  row->addWidget(lScanNotice);
  auto* menu = qui::named(new QMenu(RzPanel_Tm), u"PopupMenu_Tm"_s);
  btnPanelHide = action(menu, u"btnPanelHide"_s, u"隐藏条码输入面板(&X)"_s);
  btnPanelAdd = action(menu, u"btnPanelAdd"_s, u"同一条码不能重复添加商品(&Y)"_s);
  btnPanelModi = action(menu, u"btnPanelModi"_s, u"添加完商品后打开修改窗口(&Z)"_s);
  btnPanelAdd->setCheckable(true);
  btnPanelModi->setCheckable(true);
  connect(btnPanelMenu, &QToolButton::clicked, this,
          [this, menu] { menu->popup(btnPanelMenu->mapToGlobal(QPoint(-40, 13))); });
  connect(btnPanelHide, &QAction::triggered, RzPanel_Tm, &QWidget::hide);
  connect(btnPanelClose, &QToolButton::clicked, RzPanel_Tm, &QWidget::hide);
  // The transfer takes the code when Enter is released, the other kinds when it is pressed.
  if (kind().features.barcodeOnKeyUp)
    tSptm->installEventFilter(this);
  else
    connect(tSptm, &QLineEdit::returnPressed, this, &DocumentForm::scanBarcode);
  // The picture is the handle by which eventFilter lets the panel be dragged.
  picture->installEventFilter(this);
  RzPanel_Tm->installEventFilter(this);
  // The strip takes its height from the finished panel, so every widget of the panel must be in
  // the row before this measurement.
  RzPanel_Tm->adjustSize();
  barcodeStrip_->setFixedHeight(RzPanel_Tm->height());
}

// The panel lists the parties matching a filter and floats over the lines grid. It stays hidden
// until showPartyPanel places it.
void DocumentForm::buildPartyPanel() {
  if (!party_) return;
  const PartyPanel& p = *party_;
  partyPanel = qui::named(new QFrame(cxTab1), p.panelName);
  partyPanel->setFrameShape(QFrame::Panel);
  partyPanel->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(partyPanel);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(p.findCaption, partyPanel));
  partyKey = qui::named(new QLineEdit(partyPanel), p.findName);
  qui::refuseReservedPunctuation(partyKey);
  top->addWidget(partyKey, 1);
  layout->addLayout(top);
  partyGrid = qui::named(new qui::DataGrid(partyPanel), p.gridName);
  partyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  partyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  partyGrid->setQueryModel(&p.model());
  // The list shows its columns in the panel's order, not the table's.
  QStringList order;
  for (const auto& [column, caption] : p.columns) order << column;
  partyGrid->setLeadingColumns(order);
  layout->addWidget(partyGrid, 1);
  auto* buttons = new QHBoxLayout;
  btnGhsAdd = qui::namedButton(partyPanel, p.buttonPrefix + u"Add"_s, p.addCaption);
  btnGhsModi = qui::namedButton(partyPanel, p.buttonPrefix + u"Modi"_s, u"修改(F9)"_s);
  auto* take = qui::namedButton(partyPanel, p.buttonPrefix + u"OK"_s, u"确定(F5)"_s);
  auto* close = qui::namedButton(partyPanel, p.buttonPrefix + u"Exit"_s, u"退出(Esc)"_s);
  buttons->addWidget(btnGhsAdd);
  buttons->addWidget(btnGhsModi);
  buttons->addStretch(1);
  buttons->addWidget(take);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  partyPanel->hide();
  // Each change of the text queries the list anew. Code that sets this text blocks the signal and
  // calls openPartyList itself, so the query runs once.
  connect(partyKey, &QLineEdit::textChanged, this, [this](const QString& text) { openPartyList(text); });
  connect(take, &QPushButton::clicked, this, &DocumentForm::choosePartyRow);
  connect(partyGrid, &QAbstractItemView::doubleClicked, this, &DocumentForm::choosePartyRow);
  connect(close, &QPushButton::clicked, partyPanel, &QWidget::hide);
  connect(btnGhsAdd, &QPushButton::clicked, this, &DocumentForm::addParty);
  connect(btnGhsModi, &QPushButton::clicked, this, &DocumentForm::modifyParty);
}

void DocumentForm::addParty() {
  // F8 also leads here, so the hidden button is tested to keep out an operator without the right
  // or a kind that does not add parties.
  if (!btnGhsAdd || btnGhsAdd->isHidden()) return;
  openParam = party_->addOpenParam;
  // The add form reports the new partner through this global. It is cleared before the dialog so
  // that an earlier partner is not taken for a new one, and after it for the same reason.
  addedPartnerSn.clear();
  showNamedDialog(*this, party_->addForm);
  const QString madeSn = addedPartnerSn;
  addedPartnerSn.clear();
  openParam.clear();
  // No partner was made: the list is read again under the filter the operator had typed.
  if (madeSn.isEmpty()) return openPartyList(partyKey->text());
  // The document takes the partner just made, whatever the panel's filter had listed.
  {
    // Clearing the box would query the list through textChanged; blocked, the call below does it
    // once, unfiltered, so the new partner cannot be filtered away.
    const QSignalBlocker block(partyKey);
    partyKey->clear();
  }
  openPartyList({});
  qdb::Query& q = party_->query();
  for (int row = 0; row < q.recordCount(); ++row)
    if (q.value(row, party_->keyColumn).toString() == madeSn) return choosePartyAt(row);
}

void DocumentForm::modifyParty() {
  // F9 reaches this too, so a button hidden for want of the right, or a list without rows, stops
  // it here.
  if (!btnGhsModi || btnGhsModi->isHidden() || !qui::gridHasRows(partyGrid)) return;
  showNamedDialog(*this, party_->modifyForm);
  openPartyList(partyKey->text());
}

// The tab order is rebuilt over all fields at each call, because a field may be put before an
// existing one. Labels and other fields that take no focus are passed over.
QWidget* DocumentForm::addHeaderField(const QString& caption, QWidget* body, int span, QWidget* before) {
  header_->addField(caption.isEmpty() ? nullptr : new QLabel(caption, cxTab1), body, span, before);
  // Tab walks the header in its reading order, then enters the lines grid.
  QWidget* previous = nullptr;
  for (QWidget* field : header_->bodies()) {
    if (field->focusPolicy() == Qt::NoFocus && !field->focusProxy()) continue;
    if (previous) QWidget::setTabOrder(previous, field);
    previous = field;
  }
  if (previous && cxGrid) QWidget::setTabOrder(previous, cxGrid);
  return body;
}

QLabel* DocumentForm::headerCaption(const QWidget* body) const { return header_->captionOf(body); }

// ---- activation and reset ----

void DocumentForm::formActivate() {
  // Only a new showing starts a new document on the entry tab. Coming back from a dialog
  // (a picker, a line dialog, the staff picker, a printer dialog, an audit on the pending
  // tab) keeps the header as the operator left it and the tab the operator is on; it shows
  // what the dialog may have changed: the lines, their totals and the buttons.
  if (!takeShowing()) {
    showEntryLinesAgain();
    return;
  }
  // The business analysis opens the form on its pending documents.
  const bool fromAnalysis = callerForm == u"yyfx";
  // The caller was noted just above, since initTab clears callerForm before the end of this
  // routine.
  cxPageControl->setCurrentWidget(cxTab1);
  // A kind whose member binds no pending tab of its own lists its pending documents as its
  // declaration says.
  if (!cxTab2->isBound()) {
    PendingHooks hooks;
    hooks.view = [this](const QString& no) { previewSaved(no); };
    cxTab2->bind(*this, {}, std::move(hooks));
  }
  showHeaderExtras();
  prepareShowing();
  // The combos are filled before initTab runs, which picks the default entries out of them.
  refillStaff();
  if (comCk) queries::fillWarehouseBox(comCk);
  if (comYhzh) fillPlainComboKeyed(comYhzh, u"jxc_yhzh"_s, u"yh_name"_s, u"yh_sn"_s, u"id"_s);
  if (comCk2) {
    queries::fillWarehouseBox(comCk2);
    comCk2->setCurrentIndex(comCk2->count() > 1 ? 1 : 0);
  }
  if (partyPanel) openPartyList({});
  btnPrin->setEnabled(!strToBool(csBcqdy));
  if (btnAddNew) btnAddNew->setVisible(checkRight(u"qtcz"_s, 1));
  // Rights are applied after the pending tab is bound and the lists are filled, and before the
  // first document is shown.
  applyKindRights();
  initTab();
  // Done last, as initTab prepares the entry tab first. The change of page also runs the pending
  // search, through currentChanged.
  if (fromAnalysis) cxPageControl->setCurrentWidget(cxTab2);
}

// A kind that declares no barcode line gives nullopt, and scanBarcode then adds nothing.
std::optional<QVariantMap> DocumentForm::barcodeLine(const QString& goodsSn) {
  if (!kind().shape.barcodeLine) return std::nullopt;
  return kind().shape.barcodeLine(goodsSn);
}

void DocumentForm::chooseKind(int index) {
  // Index -1, as an emptied combo box reports, and the kind already in use change nothing.
  if (index < 0 || index >= kinds_.size() || kinds_[index].second == rules_) return;
  // The kind of a document with lines stays: its lines are in the kind's own line table.
  if (hasLines()) {
    // The box goes back to the kind in use. With its signal blocked, this does not call chooseKind
    // again.
    const QSignalBlocker block(comKind);
    for (int i = 0; i < kinds_.size(); ++i)
      if (kinds_[i].second == rules_) comKind->setCurrentIndex(i);
    return;
  }
  // rules_, entry_ and service_ have to change together; out of step, lines would be entered for
  // one kind and saved as another.
  rules_ = kinds_[index].second;
  entry_ = std::make_unique<EntryState>(kind());
  service_ = services_[index].get();
  entry_->reset(dateCg->date().toString(u"yyyy-MM-dd"_s));
  numberLabel->setText(entry_->number());
  passKey = kind().tag;
  captionEntryLines();
  openGridViewData(entry_->number());
  showLineButtons(hasLines());
  linesChanged();
}

void DocumentForm::captionEntryLines() {
  for (const auto& [column, caption] : kind().lineCaptions) cxGrid->setCaption(column, caption);
}

// Has to run after each change of the lines: it locks the kind box while there are lines,
// recomputes the due and then calls afterLinesChanged(), which so finds the new amounts.
void DocumentForm::linesChanged() {
  if (comKind) comKind->setEnabled(!hasLines());
  showDueAmount();
  afterLinesChanged();
}

void DocumentForm::openLines(const QString& number) {
  openDocumentLines(lineQuery(), kind(), kLineColumns, number, true);
}

// When several goods share the barcode, the lowest g_sn wins. An empty result means the refusal is
// already on the panel, so the caller just stops.
QString DocumentForm::barcodeGoods(const QString& code) {
  const QString goods = queryValue(u"select g_sn from jxc_goods where g_sptm = :c order by g_sn limit 1"_s,
                                   {{u"c"_s, code}});
  if (goods.isEmpty()) refuseScan(u"没有找到与该条码匹配的商品，请检查！"_s);
  return goods;
}

void DocumentForm::refuseScan(const QString& text) {
  lScanNotice->refuse(*tSptm, text);
  // The panel floats over the tab at its own size: it grows to show the refusal whole.
  RzPanel_Tm->adjustSize();
}

// A refusal appears on the scan panel, where the operator is working, rather than in a message
// box; the other answers take the same way as on saving.
bool DocumentForm::passScanVerdict(const SaveVerdict& verdict) {
  if (verdict.answer == SaveVerdict::Answer::Refuse) {
    refuseScan(verdict.text);
    return false;
  }
  return passVerdicts({verdict});
}

void DocumentForm::showEntryLinesAgain() {
  // A picker or an import may have moved the lines to a number other operators did not hold.
  numberLabel->setText(entry_->number());
  // Done before the buttons and totals, because hasLines() counts the rows the query holds.
  showChangedLines();
  setButtons();
  // setButtons only handles the empty entry, so the buttons of an entry that gained its first line
  // are shown here.
  if (hasLines()) showLineButtons(true);
  // A paid amount that follows the due follows a due the dialog changed; coming back from one
  // that left the total as it was (a preview, a printer dialog, the staff picker) keeps what
  // the operator typed.
  const double dueBefore = tyfje ? tyfje->value() : 0;
  const double paidBefore = tsfje ? tsfje->value() : 0;
  linesChanged();
  // Due 100 and 80 typed as paid: linesChanged may set the paid box to 100, and the 80 is put
  // back. If the due went to 120, the new paid amount stands.
  if (tyfje && tsfje && sameMoney(tyfje->value(), dueBefore)) tsfje->setValue(paidBefore);
}

void DocumentForm::applyKindRights() {
  // Setting the parties up is their right of qtcz (2 "供货商设置", 3 "客户设置"); a kind
  // without adding has no F8.
  if (btnGhsAdd) btnGhsAdd->setVisible(kind().features.partyPanelAdds && checkRight(u"qtcz"_s, party_->right));
  if (btnGhsModi) btnGhsModi->setVisible(checkRight(u"qtcz"_s, party_->right));
  const bool amounts = needsMet(kind().shape.due.needs);
  if (tyfje) tyfje->setVisible(amounts);
  // A kind with a paid box but no due caption keeps the paid box visible, whatever the right to
  // see amounts.
  if (tsfje && !kind().shape.due.caption.isEmpty()) tsfje->setVisible(amounts);
  const ColumnRights& columns = kind().columnRights;
  applyColumnRights(*cxGrid, columns, KindGrid::EntryLines);
  applyColumnRights(*cxTab2->cxGrid21, columns, KindGrid::PendingList);
  applyColumnRights(*cxTab2->cxGrid22, columns, KindGrid::PendingLines);
  if (cxTab3) {
    applyColumnRights(*cxTab3->cxGrid2, columns, KindGrid::QueryList);
    applyColumnRights(*cxTab3->cxGrid3, columns, KindGrid::QueryLines);
  }
  cxTab2->applyRights();
  const KindRights& r = kind().rights;
  // An unaudit right of 0 means the kind asks for none, so the button is enabled for every
  // operator who reaches the tab.
  if (cxTab3) cxTab3->btn_UnChk->setEnabled(r.unaudit == 0 || checkRight(r.module, r.unaudit));
}

namespace {

// The kind's staff: a customer kind under csXsyh lists the customer's own salesmen first.
void fillKindStaff(QComboBox* box, const DocumentKind& kind, const PartyPanel* party) {
  if (party && party->customerStaff && csXsyh == u"1")
    fillCustomerStaffCombo(box);
  else
    fillStaffCombo(box, kind.staffFlag, {});
}

}  // namespace

// Filling the list loses the previous choice, so its first entry is proposed; chooseStaff selects
// by name instead.
void DocumentForm::refillStaff() {
  fillKindStaff(comUser, kind(), party_);
  comUser->setCurrentIndex(0);
}

void DocumentForm::chooseStaff(const QString& name) {
  // The list again, as the picker may have added someone; a person the kind does not list
  // (another kind's staff) leaves no handler chosen, so the save asks for one.
  fillKindStaff(comUser, kind(), party_);
  comUser->setCurrentIndex(comUser->findText(name));
}

void DocumentForm::showDueAmount() {
  if (!tyfje) return;
  // Only the current operator's lines count, as several operators may be entering lines under the
  // same number. A kind may also leave out the line with goods number 00000000. No lines give 0.
  const DueAmount& due = kind().shape.due;
  const DocumentTables& t = kind().tables;
  // Asked after every scan: the statement is prepared once per connection. The due is the
  // lines' sum at the money decimals by the rule the lines are shown with, not by the spin box's
  // own rounding of the binary sum (10.005, held a hair below, is 10.01).
  const double total = moneyOf(
      posting::value(u"select ifnull(sum([%1]), 0) from [%2] where [%3] = :no and a_name = :op%4"_s.arg(
                         plainName(due.totalColumn), plainName(t.lines), plainName(t.number),
                         due.skipPriceDifference ? u" and g_sn <> '00000000'"_s : QString()),
                     {{u"no"_s, entry_->number()}, {u"op"_s, curOperatorName}}));
  tyfje->setValue(total);
  // The paid amount follows only when the kind names a setting for it and that setting is "0".
  // paidOfDue may then work out another amount from the party and the due; without it the whole
  // due is proposed.
  if (tsfje && due.paidFollows && *due.paidFollows == u"0")
    tsfje->setValue(due.paidOfDue ? due.paidOfDue(partySn(), total) : total);
}

// Starts a new document: the fields are cleared, the defaults proposed, a number taken, and then
// the lines found under that number shown. It runs on a new showing and after each save.
void DocumentForm::initTab() {
  btnOK->setEnabled(true);
  dateGuard_.clear();
  passKey = kind().tag;
  tnote->clear();
  if (tsfje) tsfje->setValue(0);
  if (RzPanel_Yhzh) RzPanel_Yhzh->hide();
  if (partyPanel) partyPanel->hide();
  if (tyfje) tyfje->setValue(0);
  // A refused scan belongs to the document it was told in: the next one starts without it.
  if (lScanNotice) {
    lScanNotice->dismiss();
    RzPanel_Tm->adjustSize();
  }
  if (partyBox) {
    // The proposed party goes to the form and to the shared hand-over variable alike, so dialogs
    // that read the latter see the same party.
    partySn_ = party_->defaultSn();
    *party_->handOver = partySn_;
    partyBox->setText(party_->defaultName());
    // The customer's own salesmen come first for the customer proposed.
    if (party_->customerStaff && csXsyh == u"1") refillStaff();
    partyChanged();
  }
  // Today is used when csDjrq is "0", when the kind always starts today, or when there is no
  // earlier date. Otherwise the next document keeps the date of the last, which helps when
  // entering a stack of older papers.
  const bool today = csDjrq == u"0" || kind().features.startsToday || entry_->date().isEmpty();
  const QString date = today ? posting::todayText() : entry_->date();
  // The flag keeps onDateChanged from asking about or renumbering for a date the program sets.
  settingDate_ = true;
  dateCg->setDate(QDate::fromString(date, u"yyyy-MM-dd"_s));
  settingDate_ = false;
  // The entry takes its date before the number is shown and the lines are opened, as both read the
  // number from it.
  entry_->reset(date);
  numberLabel->setText(entry_->number());
  if (comCk) {
    comCk->setEnabled(true);
    // A default warehouse missing from the list gives -1, and the first entry is taken instead.
    const int index = comCk->findText(defaultWarehouseName());
    comCk->setCurrentIndex(index >= 0 ? index : 0);
  }
  // The second warehouse is proposed as the target; with a single one in the list, that one.
  if (comCk2) comCk2->setCurrentIndex(comCk2->count() > 1 ? 1 : 0);
  if (comYhzh && comYhzh->count() > 0) comYhzh->setCurrentIndex(0);
  // The extras and the member's own reset run after the frame's defaults, so what they set stands.
  resetHeaderExtras();
  resetHeader();
  openGridViewData(entry_->number());
  showLineButtons(hasLines());
  linesChanged();
  callerForm.clear();
  RzPanel_Tm->setVisible(kind().features.barcodePanel);
  placeBarcodePanel();
  // Without a barcode panel the entry starts with its party, the first field a keyboard needs.
  if (kind().features.barcodePanel)
    tSptm->setFocus();
  else if (partyBox)
    partyBox->setFocus();
}

// Number, SQL and parameters are noted after opening; showsEntryLines compares them to tell
// whether the query still holds this entry.
void DocumentForm::openGridViewData(const QString& number) {
  if (cxGrid->queryModel() != &lineModel()) cxGrid->setQueryModel(&lineModel());
  openLines(number);
  shownLinesNumber_ = number;
  shownLinesSql_ = lineQuery().sql();
  shownLinesParams_ = lineQuery().params();
}

bool DocumentForm::showsEntryLines() {
  const qdb::Query& q = lineQuery();
  // The pending tab may have opened the same query on another document meanwhile.
  return q.isOpen() && cxGrid->queryModel() == &lineModel() && entry_->number() == shownLinesNumber_ &&
         q.sql() == shownLinesSql_ && q.params() == shownLinesParams_;
}

// An unchanged statement is only reloaded. If the query was used for another document or the entry
// has a new number, it is opened again in full.
void DocumentForm::showChangedLines() {
  if (showsEntryLines())
    lineQuery().reload();
  else
    openGridViewData(entry_->number());
}

// With 4 rows shown and 5 lines stored, only the new line is missing and it alone is read. Any
// other difference, a query without an id column or a failed append ends in showChangedLines().
void DocumentForm::showAddedLine(qint64 lineId) {
  qdb::Query& q = lineQuery();
  // The line query lists the operator's lines in id order, so a line just added is its last
  // row: that row alone is read, through the query's own statement narrowed to its id. Lines
  // that came or went otherwise since the query was read show through a reload.
  if (showsEntryLines() && q.columnIndex(u"id"_s) >= 0 && entry_->lineCount() == q.recordCount() + 1) {
    QVariantMap params = q.params();
    params.insert(u"added_line"_s, lineId);
    if (q.appendRowsOf(u"select * from (%1) l where id = :added_line"_s.arg(q.sql()), params)) return;
  }
  showChangedLines();
}

// Counts the rows of the opened query, not the table, so the query must be refreshed before this
// is asked. The const_cast is needed because lineQuery() is not const; the query is only read
// here.
bool DocumentForm::hasLines() const {
  auto& q = const_cast<DocumentForm*>(this)->lineQuery();
  return q.isOpen() && q.recordCount() > 0;
}

void DocumentForm::showLineButtons(bool shown) {
  btnModi->setVisible(shown);
  btnDel->setVisible(shown);
  btnPrin->setVisible(shown && !strToBool(csBcqdy));
}

// Acts only on an entry left without lines: it hides the line buttons and frees the warehouse box
// again. Showing the buttons is up to the caller.
void DocumentForm::setButtons() {
  if (!hasLines()) {
    showLineButtons(false);
    if (comCk) comCk->setEnabled(true);
  }
}

void DocumentForm::showStaffButtonWith(QWidget* field) {
  field->installEventFilter(this);
  staffButtonFields_ << field;
}

// The button goes directly after btnAddNew, or after btnPrin where that is missing, so of two
// buttons added in turn the later one stands first.
void DocumentForm::addEntryButton(QPushButton* b) {
  buttonRow_->insertWidget(buttonRow_->indexOf(btnAddNew ? btnAddNew : btnPrin) + 1, b);
}

// ---- date guard and renumbering ----

void DocumentForm::onDateChanged() {
  if (settingDate_) return;
  const QString date = dateCg->date().toString(u"yyyy-MM-dd"_s);
  const QString today = posting::todayText();
  // The guard decides whether this date needs the question and is told the answer. On No the box
  // goes back to the entry's own date under settingDate_, so the correction does not ask again.
  if (dateGuard_.mustAsk(date, today)) {
    const bool yes = qui::question(futureDateQuestion(date, today));
    dateGuard_.answer(yes);
    if (!yes) {
      settingDate_ = true;
      dateCg->setDate(QDate::fromString(entry_->date(), u"yyyy-MM-dd"_s));
      settingDate_ = false;
      return;
    }
  }
  if (kind().numbering.renumberOnDateChange && date != entry_->date()) {
    // The entry changes its date first; the label and the grid then follow the number it has
    // afterwards.
    entry_->changeDate(date);
    numberLabel->setText(entry_->number());
    openGridViewData(entry_->number());
  }
}

void DocumentForm::onDateLeft() {
  // settle() tells whether a declined date is still in the box; it is then put back before any
  // renumbering reads the box.
  if (dateGuard_.settle()) {
    settingDate_ = true;
    dateCg->setDate(QDate::fromString(entry_->date(), u"yyyy-MM-dd"_s));
    settingDate_ = false;
  }
  if (!kind().numbering.renumberOnDateExit) return;
  try {
    entry_->changeDate(dateCg->date().toString(u"yyyy-MM-dd"_s));
    numberLabel->setText(entry_->number());
    openGridViewData(entry_->number());
  } catch (const std::exception&) {
    // Renumbering on leaving the field is best effort: the save claims a free number anyway.
  }
}

// ---- lines ----

void DocumentForm::scanBarcode() {
  const QString code = tSptm->text().trimmed();
  if (code.isEmpty()) return;
  // The box is empty after every lookup, found or not, so the next scan is not appended to
  // a code that failed.
  tSptm->clear();
  lScanNotice->dismiss();
  RzPanel_Tm->adjustSize();
  // An empty result needs no message here, as barcodeGoods has already told the operator.
  const QString goods = barcodeGoods(code);
  if (goods.isEmpty()) return;
  const DocumentTables& t = kind().tables;
  // With the menu option checked, the line table itself is asked for the goods under this number,
  // and a match refuses the scan.
  if (btnPanelAdd->isChecked() && !queryValue(u"select 1 from [%1] where [%2] = :no and [%3] = :g limit 1"_s.arg(
                                                  plainName(t.lines), plainName(t.number), plainName(kind().lineGoods)),
                                              {{u"no"_s, entry_->number()}, {u"g"_s, goods}})
                                       .isEmpty()) {
    refuseScan(u"该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"_s);
    return;
  }
  const std::optional<QVariantMap> line = barcodeLine(goods);
  if (!line) return;
  // Lines of the entry's own under the number keep it: only an entry without any asks.
  if (kind().numbering.renumberOnAdd && !(showsEntryLines() && hasLines())) {
    bool moved = false;
    // The first line may have to move the entry to another number, which moved reports.
    // showAddedLine then finds a number other than the one shown and opens the lines anew.
    const qint64 added = entry_->appendFirstLine(*line, moved);
    if (moved) numberLabel->setText(entry_->number());
    showAddedLine(added);
  } else {
    showAddedLine(entry_->appendLine(*line));
  }
  lineQuery().last();
  // Selecting the new last row also makes it the line that openLineDialog edits when the option
  // below is checked.
  if (cxGrid->model()->rowCount() > 0) cxGrid->selectRow(cxGrid->model()->rowCount() - 1);
  showLineButtons(true);
  linesChanged();
  if (btnPanelModi->isChecked()) openLineDialog();
}

void DocumentForm::openPicker() {
  if (kind().features.partyBeforeGoods && partyBox && partyBox->text().trimmed().isEmpty())
    return qui::info(kind().messages.noParty);
  if (comCk && comCk->count() == 0) return qui::info(u"请添加仓库信息！"_s);
  // The entry leaves a number in use elsewhere before the picker opens, so the goods chosen go
  // under the number the entry will keep.
  if (kind().numbering.renumberOnAdd && entry_->leaveTakenNumber()) {
    numberLabel->setText(entry_->number());
    openGridViewData(entry_->number());
  }
  passKey = kind().tag;
  // The picker finds the entry, warehouse and party through the pick target. It is emptied
  // straight after the dialog, since it points into this form.
  targetEntry();
  showNamedDialog(*this, kind().pickerForm);
  currentPickTarget() = {};
  // The confirmation may have left a number other operators' lines held.
  numberLabel->setText(entry_->number());
  openGridViewData(entry_->number());
  setButtons();
  if (hasLines()) showLineButtons(true);
  linesChanged();
}

// Two dialogs in turn: the goods form makes the goods, then the line dialog enters their line.
// Cancelling the first leaves passDjh empty and skips the second, but the lines are still read
// again.
void DocumentForm::addNewGoods() {
  if (!btnAddNew || btnAddNew->isHidden()) return;
  QDialog* goodsForm = commandForm(u"TF_Spxxgl_Add"_s);
  if (!goodsForm) return;
  // Cleared beforehand, so a value found after the goods form can only have been set while it ran.
  passDjh.clear();
  passKey = kind().tag;
  qui::runModal(*goodsForm);
  // The goods form leaves the new goods' number in passDjh; its line follows in the line dialog.
  if (!passDjh.isEmpty()) {
    if (entry_->leaveTakenNumber()) numberLabel->setText(entry_->number());
    if (QDialog* lineDialog = commandForm(kind().lineDialogForm)) {
      openMode = kind().tag + u"_new"_s;
      targetEntry();
      qui::runModal(*lineDialog);
      currentPickTarget() = {};
      numberLabel->setText(entry_->number());
    }
  }
  openMode.clear();
  passDjh.clear();
  passKey = kind().tag;
  openGridViewData(entry_->number());
  if (hasLines()) showLineButtons(true);
  linesChanged();
}

// The target holds a plain pointer to entry_, which chooseKind may replace, so each caller resets
// the target once its dialog has closed. Without a warehouse box the warehouse is empty.
void DocumentForm::targetEntry() {
  currentPickTarget() = {entry_.get(), {}, comCk ? getComboSn(comCk, comCk->currentIndex()) : QString(), partySn_};
}

void DocumentForm::openLineDialog() {
  if (!hasLines()) return;
  qdb::Query& q = lineQuery();
  // With no row selected the last line is taken. hasLines() has made sure there is one, so the row
  // cannot be negative.
  const int row = cxGrid->currentIndex().isValid() ? cxGrid->currentIndex().row() : q.recordCount() - 1;
  openMode = kind().tag;
  passDjh = q.value(row, kind().lineGoods).toString();
  // The query is moved to the chosen row, so that code reading its current record finds the same
  // line as passDjh.
  q.moveTo(row);
  targetEntry();
  showNamedDialog(*this, lineDialogFor(q, row));
  currentPickTarget() = {};
  openMode.clear();
  passDjh.clear();
  showChangedLines();
  linesChanged();
}

void DocumentForm::deleteLine() {
  if (!hasLines()) return;
  if (!qui::question(u"您确定要删除当前选中的商品吗！"_s)) return;
  qdb::Query& q = lineQuery();
  const int row = cxGrid->currentIndex().isValid() ? cxGrid->currentIndex().row() : q.recordCount() - 1;
  // The id comes from the selected row, and the operator's name is tested as well, so a line
  // entered by someone else is not deleted.
  execSql(u"delete from [%1] where id = :id and a_name = :op"_s.arg(plainName(kind().tables.lines)),
          {{u"id"_s, q.value(row, u"id"_s)}, {u"op"_s, curOperatorName}});
  openGridViewData(entry_->number());
  // After the last line is gone this hides the line buttons and frees the warehouse box.
  setButtons();
  linesChanged();
}

// ---- dialogs of other subsystems ----

void DocumentForm::openStaffPicker() {
  // callerForm tells the picker which kind of form called it; it is cleared afterwards so that the
  // next showing does not read it as its own caller.
  callerForm = kind().staffTag;
  showNamedDialog(*this, u"TF_User2"_s);
  callerForm.clear();
}

void DocumentForm::openRemarks() {
  callerForm = kind().staffTag;
  showNamedDialog(*this, u"TF_Djbz"_s);
  callerForm.clear();
}

// Takes a value by the name of its field; other names are ignored. The note is cut to the limit
// the box itself has.
void DocumentForm::receiveChoice(const QString& field, const QString& value) {
  if (field == u"comUser")
    chooseStaff(value);
  else if (field == u"tnote")
    tnote->setText(value.left(kind().noteLimit));
}

// ---- party panel ----

void DocumentForm::openPartyList(const QString& filter) {
  if (!party_ || !partyGrid) return;
  party_->openList(filter);
  const auto& shown = party_->columns;
  // The query returns more columns than the panel describes, so those without a caption are hidden
  // at each opening.
  for (const QString& column : party_->query().columnNames())
    partyGrid->setColumnHidden(
        column, std::none_of(shown.begin(), shown.end(), [&](const auto& s) { return s.first == column; }));
  for (const auto& [column, caption] : shown) partyGrid->setCaption(column, caption);
}

void DocumentForm::showPartyPanel(const QString& filter) {
  if (!partyPanel) return;
  // Panel and grid share a parent, so the grid's geometry serves directly. The panel covers the
  // upper three quarters: over a grid 400 high it is 300 high.
  partyPanel->setGeometry(cxGrid->geometry().adjusted(0, 0, 0, -cxGrid->height() / 4));
  partyPanel->show();
  partyPanel->raise();
  {
    const QSignalBlocker block(partyKey);
    partyKey->setText(filter);
  }
  openPartyList(filter);
}

void DocumentForm::choosePartyRow() {
  qdb::Query* q = partyGrid->query();
  if (!q || q->recordCount() == 0) return;
  // Without a selected row the first match is taken, so F5 works straight after typing.
  choosePartyAt(partyGrid->currentIndex().isValid() ? partyGrid->currentIndex().row() : 0);
}

void DocumentForm::choosePartyAt(int row) {
  qdb::Query& q = party_->query();
  setParty(q.value(row, party_->keyColumn).toString(), q.value(row, party_->nameColumn).toString());
  partyPanel->hide();
  // With the party taken the goods come next: a scan lands in the barcode field, not in the
  // party box.
  if (RzPanel_Tm && RzPanel_Tm->isVisible())
    tSptm->setFocus();
  else
    partyBox->setFocus();
}

void DocumentForm::setParty(const QString& sn, const QString& name) {
  if (!party_) return;
  // The code, the hand-over variable and the shown name change together, and partyChanged runs
  // last, when they agree.
  partySn_ = sn;
  *party_->handOver = sn;
  {
    const QSignalBlocker block(partyBox);
    partyBox->setText(name);
  }
  if (party_->customerStaff && csXsyh == u"1") refillStaff();
  partyChanged();
}

// ---- save ----

void DocumentForm::save() {
  SaveRequest request = saveRequest();
  putHeaderExtras(request);
  request.date = dateCg->date().toString(u"yyyy-MM-dd"_s);
  // Typing in partyBox opens the party panel but leaves partySn_ as it was, so the request carries
  // both the chosen code and the text on screen.
  request.partySn = partySn_;
  request.partyText = partyBox ? partyBox->text() : QString();
  request.warehouseSn = comCk ? getComboSn(comCk, comCk->currentIndex()) : QString();
  request.targetWarehouseSn = comCk2 ? getComboSn(comCk2, comCk2->currentIndex()) : QString();
  request.handlerSn = comUser->count() > 0 ? getComboSn(comUser, comUser->currentIndex()) : QString();
  request.note = tnote->text();
  const EntryShape& shape = kind().shape;
  // A column already in the request stays: what saveRequest or the header extras put there takes
  // precedence over the frame's value.
  const auto put = [&](const QString& column, const QVariant& value) {
    if (!column.isEmpty() && !request.columns.contains(column)) request.columns.insert(column, value);
  };
  // Amounts are stored in the kind's sign: 50 on screen with amountSign -1 is saved as -50.
  if (tyfje) put(shape.due.dueColumn, tyfje->value() * kind().amountSign);
  if (tsfje) put(shape.due.paidColumn, tsfje->value() * kind().amountSign);
  if (comYhzh) put(shape.accountColumn, comYhzh->currentText());

  // Refusals, verdicts and the final question all come before the save, so stopping at one of them
  // writes nothing and keeps the entry.
  const QString refusal = service_->saveRefusal(*entry_, request);
  if (!refusal.isEmpty()) return qui::info(refusal);
  if (!passVerdicts(rules_->saveVerdicts(entry_->number(), request))) return;
  if (!qui::question(service_->saveQuestion())) return;

  btnOK->setEnabled(false);
  // The disabled button is painted at once, because the save blocks the event loop.
  repaint();
  // Enables the button again on every way out, including the return after a refusal and an
  // exception that passes through.
  struct EnableAgain {
    QPushButton* b;
    ~EnableAgain() { b->setEnabled(true); }
  } enableAgain{btnOK};
  SaveOutcome outcome;
  // Noted before saving: the number to go back to when the audit refuses, and the goods count for
  // the status note.
  const QString entered = entry_->number();
  const int goods = entry_->goodsCount();
  try {
    outcome = service_->save(*entry_, request);
  } catch (const PostingRefused& refused) {
    // The audit on saving refused (another workstation took the stock meanwhile): nothing was
    // saved, and the lines stay on screen under the number they kept.
    if (entry_->number() != entered) entry_->moveLinesTo(entered);
    numberLabel->setText(entry_->number());
    return qui::info(refused.message());
  }
  qui::tellStatus(this, savedNote(kind(), outcome, goods));
  if (!outcome.message.isEmpty()) qui::info(outcome.message);
  afterSave(outcome);
  // The contract now belongs to the document saved.
  if (LHtMsg) passValue.clear();
  if (strToBool(csDjzddy)) {
    setPrinPara(outcome.docNo, u"2"_s);
    // The document is already saved here, so a failed print only warns and the form goes on to the
    // next document.
    try {
      if (report_) report_->print();
    } catch (const qreport::ReportError& e) {
      qui::warning(e.message());
    }
    closePrintLines();
  }
  initTab();
}

// ---- printing ----

QString DocumentForm::templateName(const DocumentKind& kind) const {
  const KindPrinting& p = kind.printing;
  // The cost right decides first: an operator without it gets the template without costs even when
  // another layout was chosen. If the kind has no such template, the choice and then the full
  // template apply.
  if (!canSeeCost && !p.templateNoCost.isEmpty()) return p.templateNoCost;
  return p.chosenTemplate && !p.chosenTemplate->isEmpty() ? *p.chosenTemplate : p.templateFull;
}

void DocumentForm::offerLayoutChoice(const DocumentKind& kind) {
  const KindPrinting& p = kind.printing;
  // Asked only for kinds that name a layout setting, and only while that setting is on.
  if (!p.layoutChoice || !strToBool(*p.layoutChoice)) return;
  // Closing the chooser activates the form again, which leaves the document as it is.
  prinDjType = p.layoutKind;
  qui::runModal(prinSeleForm());
  prinDjType.clear();
}

// Flag "1" prints the entry with the header values on screen; another flag prints a saved document
// with the values setPrintVars supplies for its number. Callers must test report_ afterwards and
// finish with closePrintLines().
void DocumentForm::setPrinPara(const QString& docNo, const QString& flag) {
  // A saved document prints as its own kind, which need not be the one being entered.
  const DocumentKind& k = flag == u"1" ? kind() : kindOf(docNo);
  offerLayoutChoice(k);
  report_ = std::make_unique<qreport::Report>();
  try {
    report_->load(qos::reportFile(templateName(k)));
  } catch (const qreport::ReportError& e) {
    // A template that fails to load leaves report_ null, so the callers skip printing after the
    // warning.
    report_.reset();
    qui::warning(e.message());
    return;
  }
  openQuery(F_DataModule->Q_GoodsPrin, docPrintSql(docNo, k.prefix), {{kPrintDocParam, docNo}});
  // A template may name several line datasets; all are bound to the same query, which therefore
  // stays open until the report is finished.
  for (const QString& name : lineDatasetNames(report_->templ())) report_->bindDataset(name, &F_DataModule->Q_GoodsPrin);
  PrintVariables vars;
  if (flag == u"1") {
    setFramePrintVars(vars);
    setScreenPrintVars(vars);
  } else
    setPrintVars(vars, docNo, k.printing.printKind);
  for (auto it = vars.begin(); it != vars.end(); ++it) report_->setVariable(it.key(), it.value());
}

void DocumentForm::setFramePrintVars(PrintVariables& vars) {
  vars.insert(u"comName"_s, ownCompany().name);
  vars.insert(u"comTele"_s, ownCompany().tele);
  vars.insert(u"comAddress"_s, ownCompany().address);
  if (party_) setPartyPrintVars(vars, *party_, partySn_, partyBox->text().trimmed());
  if (comCk) vars.insert(u"ckName"_s, comCk->currentText());
  if (comCk2) {
    // comCk needs no test here, because a kind with a target warehouse also has a source box.
    vars.insert(u"ckOut"_s, comCk->currentText().trimmed());
    vars.insert(u"ckIn"_s, comCk2->currentText().trimmed());
  }
  vars.insert(u"jhDate"_s, dateCg->date().toString(u"yyyy-MM-dd"_s));
  vars.insert(u"uName"_s, comUser->currentText().trimmed());
  vars.insert(u"Note"_s, tnote->text().trimmed());
  // Nothing paid or refunded goes through an account: the print names none.
  if (comYhzh) vars.insert(u"Kmmc"_s, tsfje && isZeroMoney(tsfje->value()) ? QString() : comYhzh->currentText());
  printHeaderExtras(vars);
  // The entry on screen is not audited yet, so checker and audit date are printed empty.
  vars.insert(u"checker"_s, QString());
  vars.insert(u"chkrq"_s, QString());
  vars.insert(u"gldjh"_s, entry_->number());
  if (tyfje && tsfje) {
    // The amounts in words are made from the same two-decimal text as the figures, so the two
    // cannot differ on the paper.
    const QString due = QString::number(tyfje->value(), 'f', 2), paid = QString::number(tsfje->value(), 'f', 2);
    vars.insert(u"xxyf"_s, due);
    vars.insert(u"xxsf"_s, paid);
    vars.insert(u"yf"_s, moneyToChinese(due));
    vars.insert(u"sf"_s, moneyToChinese(paid));
  }
}

void DocumentForm::closePrintLines() { F_DataModule->Q_GoodsPrin.close(); }

void DocumentForm::printWithDialog() {
  if (const QString refusal = entryPrintRefusal(); !refusal.isEmpty()) return qui::info(refusal);
  if (!hasLines()) return;
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  // Cancelling the printer dialog returns before the report and its query are opened.
  if (qui::runModal(dialog) != QDialog::Accepted) return;
  setPrinPara(entry_->number(), u"1"_s);
  try {
    if (report_) report_->print(printer.printerName());
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
  closePrintLines();
  showLineButtons(true);
}

void DocumentForm::previewEntry() {
  if (const QString refusal = entryPrintRefusal(); !refusal.isEmpty()) return qui::info(refusal);
  if (!hasLines()) return;
  setPrinPara(entry_->number(), u"1"_s);
  if (report_) {
    qui::ActivationHold hold;
    report_->preview(this);
  }
  closePrintLines();
}

// Flag "2" makes the report use the saved document's own kind and stored header, whatever is being
// entered at the time.
void DocumentForm::previewSaved(const QString& docNo) {
  setPrinPara(docNo, u"2"_s);
  if (report_) {
    qui::ActivationHold hold;
    report_->preview(this);
  }
  closePrintLines();
}

// ---- keys, close, layout ----

bool DocumentForm::formKeyDown(QKeyEvent* event) {
  if (cxTab2->handleKey(event)) return true;  // the pending search's party chooser, while shown
  if (partyPanel && partyPanel->isVisible()) {
    // While the party panel is open these keys belong to it; F9 modifies the party here and would
    // add new goods otherwise.
    switch (event->key()) {
      case Qt::Key_F2:
        partyKey->setFocus();
        return true;
      case Qt::Key_F5:
        choosePartyRow();
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter takes the row only from the grid. Elsewhere it falls through to the ordinary
        // handling.
        if (!partyGrid->hasFocus()) break;
        choosePartyRow();
        return true;
      case Qt::Key_Escape:
        partyPanel->hide();
        partyBox->setFocus();
        return true;
      case Qt::Key_F8:
        addParty();
        return true;
      case Qt::Key_F9:
        modifyParty();
        return true;
      case Qt::Key_Down:
      case Qt::Key_Up:
        if (partyBox->hasFocus()) {
          partyGrid->setFocus();
          // The focus has moved to the list, but the key is reported as not handled.
          return false;
        }
        break;
      default:
        break;
    }
  }
  if (event->key() == Qt::Key_F9 && btnAddNew) {
    addNewGoods();
    return true;
  }
  if (event->key() == Qt::Key_F2) {
    if (cxPageControl->currentWidget() == cxTab1)
      openPicker();
    else if (cxPageControl->currentWidget() == cxTab2)
      cxTab2->runSearch();
    else if (cxTab3)
      cxTab3->runSearch();
    return true;
  }
  return false;
}

void DocumentForm::formClose() {
  lines_.close();
  // These queries belong to the shared data module and outlive the form, so they are closed
  // explicitly.
  for (qdb::Query* q : {&lineQuery(), &F_DataModule->Q_GoodsPrin, &F_DataModule->Q_Shdj, &F_DataModule->Q_Shsp})
    q->close();
  if (party_) party_->query().close();
  for (qdb::Query TF_DataModule::*q : kind().shape.closedQueries) (F_DataModule->*q).close();
  // A contract made for a document that was not saved belongs to nothing.
  if (LHtMsg && !passValue.isEmpty()) {
    // save() empties passValue once the contract belongs to a document, so a value still here
    // marks one that was never used.
    deleteContract(passValue);
    passValue.clear();
  }
}

bool DocumentForm::formCloseQuery() {
  // With no lines shown there is nothing to lose, and the form closes without asking.
  if (!hasLines()) return true;
  switch (qui::questionWithCancel(u"当前单据还未保存，是否保存？"_s)) {
    case qui::Answer::Yes:
      save();
      return true;
    case qui::Answer::No:
      // No drops the entry's lines, which are already in the line table and would otherwise stay
      // there after closing.
      entry_->discardLines();
      return true;
    case qui::Answer::Cancel:
      return false;
  }
  return true;
}

bool DocumentForm::eventFilter(QObject* watched, QEvent* event) {
  // buildBarcodePanel installs this filter only for kinds with barcodeOnKeyUp; the others scan
  // through returnPressed, so a code is not taken twice.
  if (watched == tSptm && event->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) scanBarcode();
  }
  // However the panel is shown or hidden, by button, menu or initTab, the strip under the grid
  // follows through here.
  if (watched == RzPanel_Tm && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) placeBarcodePanel();
  // Some fields are watched before these two buttons exist, so both are tested. Each focus change
  // among the watched fields shows the helper of the new field and hides the others.
  if (event->type() == QEvent::FocusIn && btnUser && btnDjbz) {
    btnUser->setVisible(watched == comUser || staffButtonFields_.contains(watched));
    btnDjbz->setVisible(watched == tnote);
    if (RzPanel_Yhzh) {
      // The account panel opens with the paid box only while csXjyh is on; the setting may be
      // written as "0" or "False" when off.
      if (watched == tsfje && csXjyh != u"0" && csXjyh != u"False")
        RzPanel_Yhzh->show();
      else if (watched != RzPanel_Yhzh)
        RzPanel_Yhzh->hide();
    }
  }
  if (watched == partyBox && event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys that close the panel, take a party or move on must not open it again on their release.
    // Shift, arrows and the like give no text and are passed over as well.
    if (key->key() != Qt::Key_Escape && key->key() != Qt::Key_F5 && key->key() != Qt::Key_Return &&
        key->key() != Qt::Key_Enter && key->key() != Qt::Key_Tab && !key->text().isEmpty())
      showPartyPanel(partyBox->text().trimmed());
  }
  if (dateCg && watched == dateCg->calendarWidget() && event->type() == QEvent::Hide) {
    // Closing the popup calendar is treated like leaving the date field: a declined date goes back
    // to the entry's date.
    if (dateGuard_.settle()) {
      settingDate_ = true;
      dateCg->setDate(QDate::fromString(entry_->date(), u"yyyy-MM-dd"_s));
      settingDate_ = false;
    }
  }
  // Holding the left button on the picture drags the panel. The place is not kept: the next resize
  // or showing puts it back on the strip.
  if (watched->objectName() == u"img_Tm" && event->type() == QEvent::MouseMove) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->buttons() & Qt::LeftButton)
      RzPanel_Tm->move(RzPanel_Tm->mapToParent(mouse->position().toPoint()) - QPoint(8, 8));
  }
  // Nothing is swallowed here; watched events go on to the base form and the control.
  return qui::BaseForm::eventFilter(watched, event);
}

void DocumentForm::resizeEvent(QResizeEvent* event) {
  qui::BaseForm::resizeEvent(event);
  placeBarcodePanel();
}

void DocumentForm::placeBarcodePanel() {
  // A resize may arrive before the panel is built.
  if (!RzPanel_Tm) return;
  // isVisibleTo() tells whether the panel would show with its tab, so the strip is reserved
  // correctly even while the form or the tab is not on screen.
  barcodeStrip_->setVisible(RzPanel_Tm->isVisibleTo(cxTab1));
  cxTab1->layout()->activate();  // the strip's place follows the header and grid just laid out
  RzPanel_Tm->move(16, barcodeStrip_->y());
  // The panel is in no layout and has to be raised above its siblings to be seen over the strip.
  RzPanel_Tm->raise();
}

}  // namespace docs
