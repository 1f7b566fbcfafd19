/*
 * Shows one salesman at a time: his details, the documents he handled with their lines, his
 * totals, a note and a log. The grids display query models that belong to F_DataModule, so loading
 * data means reopening a query there, not filling a widget. A pick in the staff list copies that
 * person's number into passDjh, and from there searchYwy loads the documents, the totals and the
 * lines of the first document. The note and the log are read when the second tab opens, also by
 * passDjh. An opening therefore loads the staff list first and then runs the pick itself, so that
 * the page starts on a salesman if there is one.
 */
#include "basicdata/staff/ywygl.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/columns.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Ywygl, F_Ywygl)

namespace {

// The order here is the index order of labels_: 0 to 3 are columns of the staff query, 4 is the
// purchase total and 5 the sales total. btnGhs1OKClick, getSumLabel and showStatistics address the
// labels by these numbers, so a new entry has to go at the end or those must change too.
const char* const kLabelNames[6] = {"u_name", "u_duty", "u_tele", "u_address", "cgje", "xsje"};
const char* const kLabelCaptions[6] = {"员工姓名：", "员工职务：", "联系电话：",
                                       "联系地址：", "采购金额：", "销售金额："};

// The parent owns the grid, while the model stays with F_DataModule and must outlive it. Whole-row
// single selection suits the handlers, which act on the one current record of the query behind the
// grid; editing in the cells is off because changes go through the buttons and dialogs.
qui::DataGrid* makeGrid(QWidget* parent, const QString& name, qdb::QueryModel* model) {
  auto* g = new qui::DataGrid(parent);
  g->setObjectName(name);
  g->setQueryModel(model);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

}  // namespace

TF_Ywygl::TF_Ywygl(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Ywygl"_s);
  setWindowTitle(u"业务员管理"_s);
  setConfirmButton(u"btnGhs1OK"_s);
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(u"输入业务员姓名："_s, this));
  tkey_ = new QLineEdit(this);
  tkey_->setObjectName(u"tkey"_s);
  qui::refuseReservedPunctuation(tkey_);
  top->addWidget(tkey_);
  auto* search = qui::namedButton(nullptr, u"btnSearch"_s, u"查询"_s);
  auto* staff = qui::namedButton(nullptr, u"btnYwygl"_s, u"业务员管理"_s);
  auto* performance = qui::namedButton(nullptr, u"btnYwyyj"_s, u"业务员业绩"_s);
  auto* exit = qui::namedButton(nullptr, u"btnExit"_s, u"退出"_s);
  for (QPushButton* b : {search, staff, performance, exit}) top->addWidget(b);
  top->addStretch(1);
  // The buttons were made without a parent; adding this row to the page's layout hands them to the
  // form, which then deletes them.
  layout->addLayout(top);

  auto* info = new QGroupBox(this);
  auto* infoGrid = new QGridLayout(info);
  for (int i = 0; i < 6; ++i) {
    labels_[i] = new QLabel(info);
    labels_[i]->setObjectName(QString::fromLatin1(kLabelNames[i]));
    labels_[i]->setMinimumWidth(120);
    // Three caption and value pairs per row: for i = 4 the row is 4 / 3 = 1, the caption goes to
    // column (4 % 3) * 2 = 2 and the value to column 3.
    infoGrid->addWidget(new QLabel(QString::fromUtf8(kLabelCaptions[i]), info), i / 3, (i % 3) * 2);
    infoGrid->addWidget(labels_[i], i / 3, (i % 3) * 2 + 1);
  }
  layout->addWidget(info);

  cxPage_ = new QTabWidget(this);
  cxPage_->setObjectName(u"cxPage"_s);
  auto* tab1 = new QWidget;
  tab1->setObjectName(u"cxTab1"_s);
  auto* t1 = new QVBoxLayout(tab1);
  auto* split = new QSplitter(Qt::Vertical, tab1);
  auto* docsBox = new QGroupBox(u"采购/销售情况"_s, split);
  auto* docsLayout = new QVBoxLayout(docsBox);
  cxGrid11_ = makeGrid(docsBox, u"cxGrid11"_s, &F_DataModule->D_Ywygl1);
  docsLayout->addWidget(cxGrid11_);
  auto* linesBox = new QGroupBox(u"详细内容"_s, split);
  auto* linesLayout = new QVBoxLayout(linesBox);
  cxGrid12_ = makeGrid(linesBox, u"cxGrid12"_s, &F_DataModule->D_Ywygl2);
  linesLayout->addWidget(cxGrid12_);
  t1->addWidget(split);
  cxPage_->addTab(tab1, u"单据记录"_s);

  auto* tab2 = new QWidget;
  tab2->setObjectName(u"cxTab2"_s);
  auto* t2 = new QHBoxLayout(tab2);
  auto* noteBox = new QGroupBox(u"备注"_s, tab2);
  auto* noteLayout = new QVBoxLayout(noteBox);
  tnote_ = new QPlainTextEdit(noteBox);
  tnote_->setObjectName(u"tnote"_s);
  noteLayout->addWidget(tnote_);
  auto* save = qui::namedButton(nullptr, u"btnSave"_s, u"保存"_s);
  noteLayout->addWidget(save, 0, Qt::AlignRight);
  t2->addWidget(noteBox, 1);
  auto* logBox = new QGroupBox(u"日志"_s, tab2);
  auto* logLayout = new QVBoxLayout(logBox);
  cxGrid21_ = makeGrid(logBox, u"cxGrid21"_s, &F_DataModule->D_Ywyrz);
  logLayout->addWidget(cxGrid21_);
  auto* logButtons = new QHBoxLayout;
  logButtons->addStretch(1);
  auto* add = qui::namedButton(nullptr, u"btnAdd"_s, u"增加"_s);
  auto* modi = qui::namedButton(nullptr, u"btnModi"_s, u"修改"_s);
  auto* dele = qui::namedButton(nullptr, u"btnDele"_s, u"删除"_s);
  for (QPushButton* b : {add, modi, dele}) logButtons->addWidget(b);
  logLayout->addLayout(logButtons);
  t2->addWidget(logBox, 2);
  cxPage_->addTab(tab2, u"备注/日志"_s);
  layout->addWidget(cxPage_, 1);

  // The staff picker, over the page until a salesman is chosen.
  RzPanel_Ywy_ = new QFrame(this);
  RzPanel_Ywy_->setObjectName(u"RzPanel_Ywy"_s);
  RzPanel_Ywy_->setFrameShape(QFrame::StyledPanel);
  RzPanel_Ywy_->setAutoFillBackground(true);
  auto* pickerLayout = new QVBoxLayout(RzPanel_Ywy_);
  pickerGrid_ = makeGrid(RzPanel_Ywy_, u"pickerGrid"_s, &F_DataModule->D_User);
  pickerLayout->addWidget(pickerGrid_);
  auto* pickerButtons = new QHBoxLayout;
  pickerButtons->addStretch(1);
  auto* pick = qui::namedButton(nullptr, u"btnGhs1OK"_s, u"确定(F5)"_s);
  auto* pickExit = qui::namedButton(nullptr, u"btnGhs1Exit"_s, u"退出(Esc)"_s);
  pickerButtons->addWidget(pick);
  pickerButtons->addWidget(pickExit);
  pickerLayout->addLayout(pickerButtons);
  // The panel is in no layout, so it needs a fixed place of its own and lies over the page instead
  // of pushing it aside.
  RzPanel_Ywy_->setGeometry(90, 40, 520, 300);
  RzPanel_Ywy_->hide();

  qui::DataGrid* g = cxGrid11_;
  const QList<QPair<QString, QString>> docCaptions = {{u"djh"_s, u"单据号"_s},    {u"ck_name"_s, u"仓库名称"_s},
                                                      {u"yfje"_s, u"应付金额"_s}, {u"sfje"_s, u"实付金额"_s},
                                                      {u"u_name"_s, u"经办人"_s}, {u"zflx"_s, u"单据类型"_s}};
  for (const auto& [c, t] : docCaptions) g->setCaption(c, t);
  // Hidden but still needed in the query: salesmanTotals reads px to tell purchases from sales.
  for (const QString& hidden : {u"u_sn"_s, u"px"_s}) g->setColumnHidden(hidden, true);
  g->setColumnWidth(u"djh"_s, 150);
  const QList<QPair<QString, QString>> lineCaptions = {
      {u"g_sn"_s, u"商品编号"_s}, {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s}, {u"dj"_s, u"单价"_s},
      {u"sl"_s, u"数量"_s},       {u"je"_s, u"金额"_s},         {u"tax"_s, u"税率"_s},     {u"taxdj"_s, u"含税单价"_s},
      {u"taxje"_s, u"税额"_s},    {u"zje"_s, u"总金额"_s}};
  for (const auto& [c, t] : lineCaptions) cxGrid12_->setCaption(c, t);
  cxGrid21_->setCaption(u"rz_rq"_s, u"日期"_s);
  cxGrid21_->setCaption(u"rz_note"_s, u"内容"_s);
  // The id stays in the query because changing and deleting an entry find their row by it.
  for (const QString& hidden : {u"id"_s, u"u_sn"_s}) cxGrid21_->setColumnHidden(hidden, true);
  cxGrid21_->setColumnWidth(u"rz_rq"_s, 110);
  const QList<QPair<QString, QString>> staffCaptions = {{u"u_name"_s, u"员工姓名"_s},
                                                        {u"u_duty"_s, u"职务"_s},
                                                        {u"u_tele"_s, u"联系电话"_s},
                                                        {u"u_address"_s, u"联系地址"_s}};
  for (const auto& [c, t] : staffCaptions) pickerGrid_->setCaption(c, t);
  // u_sn is hidden from the user but is the value the pick stores in passDjh.
  for (const QString& hidden : {u"id"_s, u"u_sn"_s, u"u_jm"_s, u"u_note"_s, u"ck_sn"_s})
    pickerGrid_->setColumnHidden(hidden, true);

  PopupMenu_Yj = new QMenu(performance);
  PopupMenu_Yj->setObjectName(u"PopupMenu_Yj"_s);
  PopupMenu_Yj->addAction(u"采购业绩 (&Y)"_s, this, [this] { showStatistics(u"ywycgtj"_s); });
  PopupMenu_Yj->addAction(u"销售业绩(&Z)"_s, this, [this] { showStatistics(u"ywyxstj"_s); });
  auto* docMenu = new QMenu(cxGrid11_);
  docMenu->addAction(u"查看单据(&Z)"_s, this, [this] { btnChaKanClick(); });
  cxGrid11_->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scroll area Qt reports this position relative to the viewport, hence the mapping through
  // viewport() and not through the grid itself, which would be off by the header.
  connect(cxGrid11_, &QWidget::customContextMenuRequested, this,
          [this, docMenu](const QPoint& pos) { docMenu->popup(cxGrid11_->viewport()->mapToGlobal(pos)); });

  connect(search, &QPushButton::clicked, this, [this] { showPicker(true); });
  connect(staff, &QPushButton::clicked, this, [] {
    // The staff list opens through its command, with that command's right.
    runCommand(u"user"_s);
    // Reads the staff again, without any filter, once the command has returned, so that the picker
    // reflects changes made meanwhile.
    openSalesmanPicker();
  });
  connect(performance, &QPushButton::clicked, this,
          [this, performance] { PopupMenu_Yj->popup(performance->mapToGlobal(QPoint(-5, 28))); });
  connect(exit, &QPushButton::clicked, this, [this] { reject(); });
  // textEdited fires for typing but not for clear() or setText(), so formActivate can empty the
  // box without bringing up the picker. The list is narrowed on each keystroke and passDjh is left
  // alone until a row is confirmed.
  connect(tkey_, &QLineEdit::textEdited, this, [this](const QString& text) {
    openSalesmanPicker(text.trimmed());
    showPicker(true);
  });
  connect(pick, &QPushButton::clicked, this, [this] { btnGhs1OKClick(); });
  connect(pickExit, &QPushButton::clicked, this, [this] { showPicker(false); });
  connect(pickerGrid_, &QAbstractItemView::doubleClicked, this, [this] { btnGhs1OKClick(); });
  // The connection belongs to the selection model the grid has at this moment. Setting another
  // model on a Qt view replaces its selection model, so this has to follow makeGrid and be
  // repeated if the model is ever changed.
  connect(cxGrid11_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { setYwyDetail(); });
  connect(cxGrid11_, &QAbstractItemView::doubleClicked, this, [this] { btnChaKanClick(); });
  connect(cxPage_, &QTabWidget::currentChanged, this, [this](int index) {
    // Index 1 is the note and log tab, by the order of the addTab calls above.
    if (index == 1) showLogPage();
  });
  connect(save, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  connect(add, &QPushButton::clicked, this, [this] { btnAddClick(); });
  connect(modi, &QPushButton::clicked, this, [this] { btnModiClick(); });
  connect(dele, &QPushButton::clicked, this, [this] { btnDeleClick(); });
  setOpensLarge(true);
}

void TF_Ywygl::showEvent(QShowEvent* event) {
  // Set before the base class handles the event, so that an activation arising from it already
  // finds the flag.
  opening_ = true;
  qui::BaseForm::showEvent(event);
}

// Resets the page, loads the staff list, applies the column formats and the operator's price
// rights, and ends by picking the current row of that list.
void TF_Ywygl::formActivate() {
  // Only an opening starts afresh: coming back from a log dialog, a print preview or the staff
  // list keeps the chosen salesman and page.
  if (!opening_) return;
  opening_ = false;
  cxPage_->setCurrentIndex(0);
  tkey_->clear();
  for (QLabel* l : labels_) l->clear();
  tnote_->clear();
  // Has to come before the btnGhs1OKClick at the end, which reads its salesman from Q_User.
  openSalesmanPicker();
  for (const QString& c : {u"yfje"_s, u"sfje"_s}) {
    setMoneyColumnFormat(*cxGrid11_, c);
  }
  for (const QString& c : {u"dj"_s, u"zje"_s, u"taxdj"_s, u"je"_s, u"taxje"_s}) {
    setMoneyColumnFormat(*cxGrid12_, c);
    setMoneySummaryFormat(*cxGrid12_, c);
  }
  setQtyColumnFormat(*cxGrid12_, u"sl"_s);
  setQtySummaryFormat(*cxGrid12_, u"sl"_s);
  // The rights build on each other: tax columns need the price right as well as their own. An
  // operator with prices but no tax right sees dj and zje and not je, tax, taxdj or taxje; without
  // prices all six are hidden.
  const bool prices = canSeeCost && canSeePrice;
  const bool tax = prices && canShowPrice(csHs, u"all"_s);
  for (const QString& c : {u"dj"_s, u"zje"_s}) cxGrid12_->setColumnHidden(c, !prices);
  for (const QString& c : {u"je"_s, u"tax"_s, u"taxdj"_s, u"taxje"_s}) cxGrid12_->setColumnHidden(c, !tax);
  // With the tax columns hidden the few that remain are stretched over the width; with them shown
  // the user may size the columns himself.
  cxGrid12_->horizontalHeader()->setSectionResizeMode(tax ? QHeaderView::Interactive : QHeaderView::Stretch);
  F_DataModule->D_Ywygl2.setFormatter(
      u"tax"_s, [](const QVariant& v) { return formatByMask(v.toDouble(), u"0.0000;-0.0000"_s); });
  btnGhs1OKClick();
}

// The queries live in the shared data module and would stay open after the form is gone; the next
// opening loads them again through formActivate.
void TF_Ywygl::formClose() {
  F_DataModule->Q_User.close();
  F_DataModule->Q_Ywygl1.close();
  F_DataModule->Q_Ywygl2.close();
  F_DataModule->Q_Ywyrz.close();
}

// Takes Esc and F5 for the picker while it is shown, so that Esc puts away the picker and not the
// whole form. With the picker hidden, or for another key, it returns false and leaves the key to
// the usual handling.
bool TF_Ywygl::formKeyDown(QKeyEvent* event) {
  if (!RzPanel_Ywy_->isVisible()) return false;
  if (event->key() == Qt::Key_Escape) {
    showPicker(false);
    return true;
  }
  if (event->key() == Qt::Key_F5) {
    btnGhs1OKClick();
    return true;
  }
  return false;
}

void TF_Ywygl::showPicker(bool shown) {
  RzPanel_Ywy_->setVisible(shown);
  // Being outside the layouts, the panel could lie beneath its siblings, so it is brought to the
  // front whenever it is shown.
  if (shown) RzPanel_Ywy_->raise();
}

// Makes the current staff row the chosen salesman. Works from the cursor of Q_User, so it serves
// the button, F5, a double click and the opening alike. If the list is closed or empty, passDjh
// and the four staff labels become empty and the document search still runs, which clears the
// previous salesman's documents.
void TF_Ywygl::btnGhs1OKClick() {
  cxPage_->setCurrentIndex(0);
  const qdb::Query& staff = F_DataModule->Q_User;
  const bool any = staff.isOpen() && !staff.isEmpty() && !staff.eof();
  // passDjh is shared beyond this form: the log dialogs store new entries under it, and the note
  // and log queries use it as their key.
  passDjh = any ? staff.field(u"u_sn"_s).asText() : QString();
  const char* fields[4] = {"u_name", "u_duty", "u_tele", "u_address"};
  for (int i = 0; i < 4; ++i)
    labels_[i]->setText(any ? staff.field(QString::fromLatin1(fields[i])).asText() : QString());
  // Both totals go to zero here because searchYwy returns before getSumLabel when there are no
  // documents; without this the previous salesman's sums would remain.
  labels_[4]->setText(moneyText(0));
  labels_[5]->setText(moneyText(0));
  showPicker(false);
  searchYwy();
}

void TF_Ywygl::searchYwy() {
  openSalesmanDocuments(passDjh);
  // Drops the lines of the document shown before, which would otherwise stay on screen for a
  // salesman who has no documents.
  F_DataModule->Q_Ywygl2.close();
  // Without documents the totals keep the 0 the pick set.
  if (F_DataModule->Q_Ywygl1.isEmpty()) return;
  getSumLabel();
  cxGrid11_->selectRow(0);
  // Called outright because currentRowChanged stays silent when row 0 was already current, and the
  // lines would then not load.
  setYwyDetail();
  cxGrid11_->setFocus();
}

// Runs on row changes as well as from searchYwy, and a row change can also come from the query
// being closed or refilled; hence the check for a current record before its number is read.
void TF_Ywygl::setYwyDetail() {
  const qdb::Query& docs = F_DataModule->Q_Ywygl1;
  if (!docs.isOpen() || docs.isEmpty() || docs.eof()) return;
  openSalesmanDocumentLines(docs.field(u"djh"_s).asText());
}

void TF_Ywygl::getSumLabel() {
  const SalesmanTotals totals = salesmanTotals();
  labels_[4]->setText(totals.purchase);
  labels_[5]->setText(totals.sales);
}

// Reached from the context menu and from a double click. It prints the current document, and does
// nothing when the first tab is not in front or no document is current.
void TF_Ywygl::btnChaKanClick() {
  const qdb::Query& docs = F_DataModule->Q_Ywygl1;
  if (cxPage_->currentIndex() != 0 || !docs.isOpen() || docs.isEmpty() || docs.eof()) return;
  printSalesmanDocument(docs.field(u"djh"_s).asText());
}

// Runs at each switch to the second tab, so note and log are read anew and text typed into the
// note but not stored is replaced.
void TF_Ywygl::showLogPage() {
  // The note of the salesman chosen, whom "保存" writes to: the picker's list may stand on
  // another staff member since it was last filtered.
  tnote_->setPlainText(passDjh.isEmpty()
                           ? QString()
                           : queryValue(u"select u_note from jxc_user where u_sn = :sn"_s, {{u"sn"_s, passDjh}}));
  openLog();
}

// Also serves as the reload after an entry is added, changed or deleted. Reopening moves the
// cursor, so a caller that wants to stay on an entry must find it again.
void TF_Ywygl::openLog() {
  openQuery(F_DataModule->Q_Ywyrz, u"select id, rz_rq, rz_note, u_sn from jxc_ywyrz where u_sn = :sn order by id"_s,
            {{u"sn"_s, passDjh}});
}

void TF_Ywygl::btnSaveClick() {
  if (passDjh.isEmpty()) return;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"update jxc_user set u_note = :note where u_sn = :sn"_s,
          {{u"note"_s, tnote_->toPlainText().trimmed()}, {u"sn"_s, passDjh}});
  transaction.commit();
  // The staff query selects u_note too, so it is refreshed, after the commit, to carry the new
  // text.
  F_DataModule->Q_User.refresh();
}

void TF_Ywygl::btnAddClick() {
  // Without a chosen salesman the new entry would have no owner, since the dialog takes the number
  // from passDjh.
  if (passDjh.isEmpty()) return;
  qui::runModal(*F_Ywyrz_Add());
  openLog();
}

void TF_Ywygl::btnModiClick() {
  if (F_DataModule->Q_Ywyrz.isEmpty()) return;
  // Kept from before the dialog, because openLog reruns the query; locate then puts the cursor
  // back on the entry just edited.
  const QVariant id = F_DataModule->Q_Ywyrz.field(u"id"_s).value();
  qui::runModal(*F_Ywyrz_Modi());
  openLog();
  F_DataModule->Q_Ywyrz.locate(u"id"_s, id);
}

void TF_Ywygl::btnDeleClick() {
  if (F_DataModule->Q_Ywyrz.isEmpty()) return;
  if (!qui::question(u"您确定要删除该日志信息吗！"_s)) return;
  {
    qdb::Transaction transaction(F_DataModule->ADOConn);
    execSql(u"delete from jxc_ywyrz where id = :id"_s, {{u"id"_s, F_DataModule->Q_Ywyrz.field(u"id"_s).value()}});
    transaction.commit();
  }
  openLog();
}

// Passes the salesman's name to the statistics command through passValue. The name is withdrawn as
// soon as the command has returned, so the command must read it while it runs, and a later opening
// by another way does not inherit it.
void TF_Ywygl::showStatistics(const QString& command) {
  passValue = labels_[0]->text();
  runCommand(command);
  openSalesmanPicker();
  passValue.clear();
}
