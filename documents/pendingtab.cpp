/*
 * Lists the documents still waiting for audit, shows the lines of the selected one and runs the
 * commands on both. The constructor builds the widgets, but bind must follow before the tab can
 * work, since it supplies the kinds, setup and hooks. A search runs from runSearch through
 * openList and listSelect to showSelectedLines, filling the data module's shared queries Q_Shdj
 * and Q_Shsp. Commands read the selected number from Q_Shdj and let its prefix choose the service.
 * After a change to lines, recompute brings the header's amounts into step before the list is read
 * again.
 */
#include "documents/pendingtab.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/postingerror.h"
#include "core/rights.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/listprint.h"
#include "documents/documentform.h"
#include "documents/documentkind.h"
#include "documents/documentservice.h"
#include "documents/donenotes.h"
#include "documents/formwidgets.h"
#include "documents/partyfilter.h"
#include "documents/staging.h"
#include "platform/db/field.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "platform/ui/statusnote.h"
#include "queries/lowerpanel.h"

using namespace Qt::StringLiterals;

namespace docs {

// Print has no entry in this default menu, though runCommand handles it for a setup whose menu
// includes it.
QList<PendingMenuItem> PendingTabSetup::defaultListMenu() {
  return {{u"btnRCheck"_s, u"单据审核(&W)"_s, PendingCommand::Audit},
          {u"btnRChak"_s, u"查看单据(&X)"_s, PendingCommand::View},
          {u"btnRDele"_s, u"删除单据(&Y)"_s, PendingCommand::Delete},
          {u"btnRDate"_s, u"更改日期(&Z)"_s, PendingCommand::ChangeDate},
          {u"btnRExcel"_s, u"导出Excel表(&E)"_s, PendingCommand::Export}};
}

QList<PendingMenuItem> PendingTabSetup::defaultLineMenu() {
  return {{u"btnRAdd"_s, u"增加商品(&X)"_s, PendingCommand::AddLine},
          {u"btnRModi"_s, u"修改商品(&Y)"_s, PendingCommand::ModifyLine},
          {u"btnRDel"_s, u"删除商品 (&Z)"_s, PendingCommand::DeleteLine}};
}

// The result is a select list over the aliases s and g that openDocumentLines sets up. The amount
// columns go in as finished SQL and must not be empty, or two commas would meet in the statement.
QString goodsLineColumns(const DocumentKind& kind, const QString& amountColumns) {
  return u"s.id, s.[%1], s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, %2, s.id2, s.a_name, g.g_jm, g.g_sccs, "
         "g.g_kc, g.g_bz"_s.arg(plainName(kind.tables.number), amountColumns);
}

QString kindLineColumns(const DocumentKind& kind, const QString& discountedPrice) {
  const StagedLineColumns& c = kind.lineColumns;
  // A kind that names no quantity column gets its line table whole, with the goods' descriptive
  // columns beside it.
  if (c.quantity.isEmpty()) return u"s.*, g.g_name, g.dw_name, g.gg_name, g.color_name, g.g_jm"_s;
  QStringList columns;
  // Skips a column the kind does not have, so that no empty item enters the select list.
  const auto add = [&](const QString& column) {
    if (!column.isEmpty()) columns << u"s.[%1]"_s.arg(plainName(column));
  };
  add(c.price);
  add(c.discount);
  // The discounted price is computed by the query and not stored: price 10 with discount 0.9 shows
  // as 9. It needs both columns and a name to appear under.
  if (!discountedPrice.isEmpty() && !c.price.isEmpty() && !c.discount.isEmpty())
    columns << u"s.[%1] * s.[%2] as [%3]"_s.arg(plainName(c.price), plainName(c.discount), plainName(discountedPrice));
  for (const QString& column : {c.quantity, c.amount, c.taxRate, c.taxPrice, c.taxAmount, c.total, c.note}) add(column);
  return goodsLineColumns(kind, columns.join(u", "_s));
}

PendingAmounts pendingAmountsOf(const DocumentKind& kind) {
  const DueAmount& due = kind.shape.due;
  // An empty due column gives an empty result, which recompute takes to mean that the header has
  // no amounts to update.
  if (due.dueColumn.isEmpty()) return {};
  return {due.dueColumn,   due.paidColumn,          due.settleColumn, due.totalColumn,
          due.paidFollows, due.skipPriceDifference, due.paidOfDue};
}

void openDocumentLines(qdb::Query& lines, const DocumentKind& kind, const QString& columns, const QString& docNo,
                       bool operatorsOwn) {
  // The left join keeps a line whose goods number is not in jxc_goods, with its goods columns
  // null. Ordering by the line's id shows the lines in the order of their ids, so a reopened list
  // keeps its places.
  openQuery(lines,
            u"select %1 from [%2] s left join jxc_goods g on g.g_sn = s.g_sn where s.[%3] = :no%4 order by s.id"_s.arg(
                columns, plainName(kind.tables.lines), plainName(kind.tables.number),
                operatorsOwn ? u" and s.a_name = :op"_s : QString()),
            {{u"no"_s, docNo}, {u"op"_s, curOperatorName}});
}

// Makes the widgets and connects only what needs no kind. The commands that act on documents are
// connected in bind, and a search started before that returns at once because kind_ is not yet
// set.
PendingTab::PendingTab(const QString& listTitle, QWidget* parent) : QWidget(parent), listTitle_(listTitle) {
  setObjectName(u"cxTab2"_s);
  auto* layout = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow_ = searchRow;
  searchCaption_ = new QLabel(u"请输入单据相关信息进行查询："_s, this);
  searchRow->addWidget(searchCaption_);
  tchkKey = new QLineEdit(this);
  tchkKey->setObjectName(u"tchkKey"_s);
  qui::refuseReservedPunctuation(tchkKey);
  searchRow->addWidget(tchkKey, 1);
  btnSearch = qui::namedButton(this, u"btnSearch"_s, u"查询(F2)"_s);
  searchRow->addWidget(btnSearch);
  layout->addLayout(searchRow);

  cxGrid21 = new qui::DataGrid(this);
  cxGrid21->setObjectName(u"cxGrid21"_s);
  layout->addWidget(cxGrid21, 1);
  auto* linesRow = new QHBoxLayout;
  LabelDjhCaption = new QLabel(u"单据编号："_s, this);
  LabelDjhCaption->setObjectName(u"LabelDjhCaption"_s);
  linesRow->addWidget(LabelDjhCaption);
  LabelDjh = new QLabel(this);
  LabelDjh->setObjectName(u"LabelDjh"_s);
  LabelDjh->setStyleSheet(u"color: red"_s);
  linesRow->addWidget(LabelDjh, 1);
  btnAdd = qui::namedButton(this, u"btnAdd"_s, u"新增商品"_s);
  btnTab2Modi = qui::namedButton(this, u"btnTab2Modi"_s, u"修改商品"_s);
  btnDele = qui::namedButton(this, u"btnDele"_s, u"删除商品"_s);
  // These start disabled because no document is selected; showSelectedLines switches them as the
  // selection changes.
  for (QPushButton* b : {btnAdd, btnTab2Modi, btnDele}) {
    b->setEnabled(false);
    linesRow->addWidget(b);
  }
  layout->addLayout(linesRow);
  linesRow_ = linesRow;
  cxGrid22 = new qui::DataGrid(this);
  cxGrid22->setObjectName(u"cxGrid22"_s);
  layout->addWidget(cxGrid22);
  // Only a first fit, with no height given; resizeEvent fits the grid again from the window's
  // height.
  queries::fitLowerGrid(*cxGrid22, 0);

  auto* commands = new QHBoxLayout;
  lblExplanation = new QLabel(pendingExplanation(u"单据"_s), this);
  lblExplanation->setObjectName(u"lblExplanation"_s);
  commands->addWidget(lblExplanation, 1);
  btn_Chakan2 = qui::namedButton(this, u"btn_Chakan2"_s, u"查看单据"_s);
  btn_Dele2 = qui::namedButton(this, u"btn_Dele2"_s, u"删除单据"_s);
  btn_Check = qui::namedButton(this, u"btn_Check"_s, u"审核全部"_s);
  btn_Date = qui::namedButton(this, u"btn_Date"_s, u"更改日期"_s);
  btn_Export2 = qui::namedButton(this, u"btn_Export2"_s, u"导出"_s);
  btn_Prin = qui::namedButton(this, u"btn_Prin"_s, u"打印"_s);
  btn_Exit2 = qui::namedButton(this, u"btn_Exit2"_s, u"退出"_s);
  for (QPushButton* b : {btn_Chakan2, btn_Dele2, btn_Check, btn_Date, btn_Export2, btn_Prin, btn_Exit2})
    commands->addWidget(b);
  layout->addLayout(commands);
  commandRow_ = commands;

  connect(btnSearch, &QPushButton::clicked, this, &PendingTab::runSearch);
  connect(tchkKey, &QLineEdit::returnPressed, this, &PendingTab::runSearch);
  connect(btn_Export2, &QPushButton::clicked, this, [this] {
    if (qui::gridHasRows(cxGrid21)) qui::exportGridWithDialog(*cxGrid21, listTitle_);
  });
  connect(btn_Prin, &QPushButton::clicked, this, &PendingTab::printList);
  connect(btn_Exit2, &QPushButton::clicked, this, [this] { window()->close(); });
}

PendingTab::~PendingTab() = default;

QString pendingExplanation(const QString& noun) {
  return u"说明：“待审核”的%1只有变成“已审核”状态后，\n才能使库存量、账务等信息发生变化。“已审核”状态\n的单据不允许再修改，“待审核”的允许修改。"_s
      .arg(noun);
}

// The print hook comes first and replaces everything below, even the check for rows. Without it a
// layout named by the setup prints the query, and failing that the grid itself is printed with the
// setup's columns and totals.
void PendingTab::printList() {
  if (hooks_.print) return hooks_.print();
  if (!qui::gridHasRows(cxGrid21)) return;
  if (!setup_.listLayout.isEmpty()) return coreui::previewTemplate(setup_.listLayout, cxGrid21->query(), {}, this);
  coreui::previewGridList(*cxGrid21, listTitle_, {},
                          {.columns = setup_.printedColumns, .totalLines = setup_.listTotals});
}

// Watches the key's release, because the grid moves its current row on the press and the new row
// can be read by then. The event is passed on, so the grid still handles it.
bool PendingTab::eventFilter(QObject* watched, QEvent* event) {
  // Moving through the list from the keyboard shows the lines of the row reached.
  if (watched == cxGrid21 && event->type() == QEvent::KeyRelease) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        showSelectedLines();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PendingTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  queries::fitLowerGrid(*cxGrid22, window()->height());
}

// Each new button goes directly before the export button, so added commands stand in the order in
// which they were added.
QPushButton* PendingTab::addCommand(const QString& name, const QString& caption) {
  QPushButton* button = qui::namedButton(this, name, caption);
  commandRow_->insertWidget(commandRow_->indexOf(btn_Export2), button);
  return button;
}

QPushButton* PendingTab::addLineCommand(const QString& name, const QString& caption) {
  QPushButton* button = qui::namedButton(this, name, caption);
  button->setEnabled(false);
  // The first added button lands directly after btnAdd; for the second, lineCommands_ already
  // holds one, so it goes one place further on. Their enabled state later follows btnAdd in
  // showSelectedLines.
  linesRow_->insertWidget(linesRow_->indexOf(btnAdd) + 1 + lineCommands_.size(), button);
  lineCommands_ << button;
  return button;
}

// The contract's number reaches the viewer through the global openParam, which is then set to the
// value the caller asked for and not to what it held before. The button shows only while csHt is
// on, and openList checks that again.
QPushButton* PendingTab::addContractCommand(const QString& name, const QString& openParamAfter) {
  contractCommand_ = addCommand(name, u"查看合同"_s);
  contractCommand_->setVisible(strToBool(csHt));
  connect(contractCommand_, &QPushButton::clicked, this, [this, openParamAfter] {
    const QString contract = selectedValue(u"ht_sn"_s);
    if (contract.isEmpty()) return;
    // The form is obtained before openParam is written, so that when there is none the global
    // stays untouched.
    QDialog* viewer = commandForm(u"TF_Htgl_Chakan"_s);
    if (!viewer) return;
    openParam = contract;
    qui::runModal(*viewer);
    openParam = openParamAfter;
  });
  return contractCommand_;
}

// ---- binding ----

void PendingTab::bind(DocumentForm& form, PendingTabSetup setup, PendingHooks hooks) {
  // Each of the form's services becomes a kind of this tab under its caption; the rest is done by
  // the other bind.
  QList<PendingKind> kinds;
  for (const auto& [caption, service] : form.kindServices()) kinds.append({caption, service});
  bind(form, std::move(kinds), std::move(setup), std::move(hooks));
}

// Call it once and with at least one kind: a second call would connect the commands twice, and the
// first kind supplies the column names used for the whole list. The services must outlive the tab,
// which keeps pointers to them and to the first one's kind.
void PendingTab::bind(qui::Caller& dialogs, QList<PendingKind> kinds, PendingTabSetup setup, PendingHooks hooks) {
  caller_ = &dialogs;
  kinds_ = std::move(kinds);
  kind_ = &kinds_.first().service->kind();
  setup_ = std::move(setup);
  hooks_ = std::move(hooks);
  cxGrid21->setQueryModel(&F_DataModule->D_Shdj);
  cxGrid22->setQueryModel(&F_DataModule->D_Shsp);
  // Numbers and dates are read whole, on any screen and in the list print.
  for (const QString& column : {kind_->tables.number, listDateColumn()}) cxGrid21->setColumnFitsContents(column);
  cxGrid22->setColumnFitsContents(kind_->tables.number);
  // Whose document it is and where it lies stand beside its number and date, in view on a small
  // screen, though the default list selects the header's columns first; a member's own list
  // columns keep the member's order.
  QStringList leading;
  if (setup_.listColumns.isEmpty() && kinds_.size() == 1) {
    leading << plainName(kind_->tables.number) << listDateColumn();
    if (const PartyListKind* party = partyListKind(kind_->party); party && !kind_->tables.party.isEmpty())
      leading << plainName(party->name);
    leading << u"ck_name"_s << u"dcck"_s << u"drck"_s;
  }
  cxGrid21->setLeadingColumns(leading);
  // The account is where the paid amount went: a document nothing was paid on shows none, for
  // "现金" beside a sale on credit would tell of a payment that never happened.
  const QString account = kind_->shape.accountColumn, paid = amountsOf(*kind_).paid;
  if (kinds_.size() == 1 && !account.isEmpty() && !paid.isEmpty())
    cxGrid21->setBlankCells([account, paid](const qdb::Query& q, int row, const QString& column) {
      // A list that does not select the paid column leaves the account visible, since nothing can
      // be told about the payment. Both names are captured by value because the grid calls this
      // long after bind has returned.
      return column.compare(account, Qt::CaseInsensitive) == 0 && q.columnIndex(paid) >= 0 &&
             isZeroMoney(qdb::Field(q.value(row, paid)).asNumber());
    });
  // With a party, the label above the lines shows the party's name unless the setup chose another
  // column. Without one labelColumn stays empty, and showSelectedLines falls back to the
  // document's number.
  if (const PartyListKind* party = partyListKind(kind_->party); party && !kind_->tables.party.isEmpty()) {
    if (setup_.labelCaption.isEmpty())
      setup_.labelCaption = kind_->party == PartyKind::Customer ? u"客户名称："_s : u"供货商："_s;
    if (setup_.labelName.isEmpty()) setup_.labelName = u"ghsname"_s;
    if (setup_.labelColumn.isEmpty()) setup_.labelColumn = party->name;
  }
  LabelDjhCaption->setText(setup_.labelCaption.isEmpty() ? u"单据编号："_s : setup_.labelCaption);
  if (!setup_.explanation.isEmpty()) lblExplanation->setText(setup_.explanation);
  if (!setup_.searchCaption.isEmpty()) searchCaption_->setText(setup_.searchCaption);
  if (!setup_.labelName.isEmpty()) LabelDjh->setObjectName(setup_.labelName);
  // Needs kind_ and setup_, both set above, and must precede the first search, which reads the
  // widgets made here.
  if (setup_.partySearch) buildPartySearch();

  connect(btnAdd, &QPushButton::clicked, this, &PendingTab::addGoods);
  connect(btnTab2Modi, &QPushButton::clicked, this, &PendingTab::modifyLine);
  connect(cxGrid22, &QAbstractItemView::doubleClicked, this, &PendingTab::modifyLine);
  connect(btnDele, &QPushButton::clicked, this, &PendingTab::deleteLine);
  connect(btn_Dele2, &QPushButton::clicked, this, &PendingTab::deleteDocument);
  connect(btn_Check, &QPushButton::clicked, this, &PendingTab::auditAll);
  connect(btn_Date, &QPushButton::clicked, this, &PendingTab::editHeader);
  connect(btn_Chakan2, &QPushButton::clicked, this, &PendingTab::viewSelected);
  connect(cxGrid21, &QAbstractItemView::doubleClicked, this, &PendingTab::viewSelected);
  connect(cxGrid21, &qui::DataGrid::clicked, this, &PendingTab::showSelectedLines);
  connect(cxGrid21, &QAbstractItemView::activated, this, &PendingTab::showSelectedLines);
  cxGrid21->installEventFilter(this);
  // Comes last because building the menus also sets their enabled state, which depends on the
  // kind, the hooks and the buttons.
  buildMenus();
}

// Needs bind first, since it reads kind_. The enabled state set on these buttons is what the menu
// and the commands test later, so a right is looked up here and not at each command.
void PendingTab::applyRights() {
  const KindRights& r = kind_->rights;
  // A right numbered 0 means that the kind asks for none.
  const auto holds = [&](int right) { return right == 0 || checkRight(r.module, right); };
  btn_Check->setEnabled(holds(r.audit));
  btn_Dele2->setEnabled(holds(r.pendingDelete));
  btn_Date->setEnabled(canChangeDocDate);
  btn_Prin->setEnabled(needsMet(kind_->printing.listNeeds));
}

// The party widgets are made even for a kind without a party and then hidden, while the date order
// box stays in use. The picker itself exists only with a party, so partyPanel can be null.
void PendingTab::buildPartySearch() {
  const PartyListKind* party = partyListKind(kind_->party);
  tGhsName = new QLineEdit(this);
  tGhsName->setObjectName(u"tGhsName"_s);
  qui::refuseReservedPunctuation(tGhsName);
  btnSearchGhs = new QToolButton(this);
  btnSearchGhs->setObjectName(u"btnSearchGhs"_s);
  btnSearchGhs->setText(u"…"_s);
  btnSearchGhs->setFocusPolicy(Qt::NoFocus);
  comSort = new QComboBox(this);
  comSort->setObjectName(u"comSort"_s);
  comSort->addItems({u"顺序"_s, u"倒序"_s});
  auto* partyLabel = new QLabel(kind_->party == PartyKind::Customer ? u"客户名称："_s : u"供货商名称："_s, this);
  int at = 0;
  // Inserting from position 0 puts these ahead of the search caption that the constructor placed
  // in the row.
  for (QWidget* w :
       std::initializer_list<QWidget*>{partyLabel, tGhsName, btnSearchGhs, new QLabel(u"日期排列："_s, this), comSort})
    searchRow_->insertWidget(at++, w);
  const bool withParty = party && !kind_->tables.party.isEmpty();
  for (QWidget* w : std::initializer_list<QWidget*>{partyLabel, tGhsName, btnSearchGhs}) w->setVisible(withParty);
  connect(tGhsName, &QLineEdit::returnPressed, this, &PendingTab::runSearch);
  // Connected after addItems, which selects the first item and would otherwise start a search
  // while the tab is still being built.
  connect(comSort, &QComboBox::currentIndexChanged, this, &PendingTab::runSearch);
  if (!withParty) return;
  partyPanel = new queries::PartyPicker(*party, tGhsName, this);
  connect(btnSearchGhs, &QToolButton::clicked, partyPanel, [this] { partyPanel->showMatching({}); });
  connect(partyPanel, &queries::PartyPicker::picked, this, &PendingTab::runSearch);
}

void PendingTab::buildMenus() {
  // The actions belong to their grid, while menu_ keeps each one with its command, so that both
  // menus can be refreshed together and an action can be found by its command.
  for (const auto& [grid, items] : {std::pair{cxGrid21, setup_.listMenu}, {cxGrid22, setup_.lineMenu}}) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    for (const PendingMenuItem& item : items) {
      auto* action = new QAction(item.caption, grid);
      action->setObjectName(item.name);
      const PendingCommand command = item.command;
      connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
      grid->addAction(action);
      menu_.append({action, command});
    }
    // The states are refreshed just before the menu opens, as the rows or rights may have changed
    // since. The position is mapped from the viewport because a scrolling view reports it in
    // viewport coordinates.
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
      if (grid->actions().isEmpty()) return;
      refreshMenus();
      QMenu::exec(grid->actions(), grid->viewport()->mapToGlobal(at), nullptr, grid);
    });
  }
  refreshMenus();
}

// Gives the first action with this command, or nullptr when neither grid's menu has it.
QAction* PendingTab::menuAction(PendingCommand command) const {
  for (const auto& [action, c] : menu_)
    if (c == command) return action;
  return nullptr;
}

// Rights are read from the buttons, so a menu entry and its button agree. Changing the date also
// needs the editHeader hook, without which the command would have nothing to open.
bool PendingTab::commandEnabled(PendingCommand command) const {
  const bool rows = !selectedNumber().isEmpty();
  switch (command) {
    case PendingCommand::Audit:
      return rows && btn_Check->isEnabled();
    case PendingCommand::Delete:
      return rows && btn_Dele2->isEnabled();
    case PendingCommand::ChangeDate:
      return rows && btn_Date->isEnabled() && bool(hooks_.editHeader);
    case PendingCommand::View:
    case PendingCommand::Print:
    case PendingCommand::Export:
      return rows;
    case PendingCommand::AddLine:
      return btnAdd->isEnabled();
    case PendingCommand::ModifyLine:
      return btnTab2Modi->isEnabled();
    case PendingCommand::DeleteLine:
      return btnDele->isEnabled();
  }
  return false;
}

void PendingTab::refreshMenus() {
  for (const auto& [action, command] : menu_) action->setEnabled(commandEnabled(command));
}

void PendingTab::runCommand(PendingCommand command) {
  // Asked again here because the selection may have changed since the action was last refreshed.
  if (!commandEnabled(command)) return;
  switch (command) {
    case PendingCommand::Audit:
      return auditOne(selectedNumber(), selectedValue(listDateColumn()).left(10));
    case PendingCommand::View:
      return viewSelected();
    case PendingCommand::Delete:
      return deleteDocument();
    case PendingCommand::ChangeDate:
      return editHeader();
    case PendingCommand::Print:
      // Goes through the button on purpose: click does nothing on a disabled button, so the
      // printing needs checked in applyRights hold for the menu too.
      return btn_Prin->click();
    case PendingCommand::Export:
      return btn_Export2->click();
    case PendingCommand::AddLine:
      return addGoods();
    case PendingCommand::ModifyLine:
      return modifyLine();
    case PendingCommand::DeleteLine:
      return deleteLine();
  }
}

bool PendingTab::handleKey(QKeyEvent* event) { return partyPanel && partyPanel->handleKey(event); }

// ---- the list and the lines ----

int PendingTab::selectedRow() const {
  // Returns -1 when there is nothing to select. Without a current row it takes the first, and a
  // row beyond the end also becomes the first: row 5 left over from a longer list of which 3 rows
  // remain gives 0.
  qdb::Query& q = F_DataModule->Q_Shdj;
  if (!kind_ || !q.isOpen() || q.recordCount() == 0) return -1;
  const int row = cxGrid21->currentIndex().isValid() ? cxGrid21->currentIndex().row() : 0;
  return row < q.recordCount() ? row : 0;
}

QString PendingTab::selectedValue(const QString& column) const {
  const int row = selectedRow();
  // No selected row gives an empty string, which callers test instead of a row number.
  return row < 0 ? QString() : F_DataModule->Q_Shdj.value(row, column).toString();
}

QString PendingTab::selectedNumber() const { return kind_ ? selectedValue(kind_->tables.number) : QString(); }

DocumentService& PendingTab::serviceFor(const QString& docNo) const {
  // The first kind whose prefix begins the number wins, so where one prefix begins with another
  // the order of the kinds decides. A number that matches none, the empty one included, falls to
  // the first kind, so callers always get a service.
  for (const PendingKind& k : kinds_)
    if (!k.service->kind().prefix.isEmpty() && docNo.startsWith(k.service->kind().prefix)) return *k.service;
  return *kinds_.first().service;
}

const DocumentKind& PendingTab::kindOf(const QString& docNo) const { return serviceFor(docNo).kind(); }

PendingSearch PendingTab::currentSearch() const {
  // The sort box exists only with the party search; without it the order is ascending.
  PendingSearch s{safeName(tchkKey->text().trimmed()), {}, comSort && comSort->currentIndex() == 1};
  if (const PartyListKind* party = partyListKind(kind_->party); party && tGhsName)
    s.partyKey = partySearchKey(*party, tGhsName->text());
  return s;
}

// Writes the select for one kind and adds its values to the map shared by all the selects. The
// search key, the party key and the operator have the same name in each select and are bound once;
// only the kind's caption needs a name of its own, kind0 for the first and kind1 for the second.
QString PendingTab::listSelect(const DocumentKind& kind, int index, const PendingSearch& s, QVariantMap& p) const {
  const DocumentTables& t = kind.tables;
  const PartyListKind* party = t.party.isEmpty() ? nullptr : partyListKind(kind.party);
  const bool twoWarehouses = !t.targetWarehouse.isEmpty();
  const auto name = [](const QString& column) { return plainName(column); };
  const QString warehouses = twoWarehouses ? u"c.ck_name as dcck, e.ck_name as drck"_s : u"c.ck_name"_s;
  QString columns = setup_.listColumns;
  // The selects are joined by union all, which needs the same number of columns in the same order.
  // Kinds shown together must therefore agree on whether they have a party, a warehouse and a
  // target warehouse.
  if (kinds_.size() > 1) {
    // The kinds' documents in one list: the shared columns under the first kind's names, the
    // date and note under their own, the kind's caption as djlx.
    const DocumentTables& first = kind_->tables;
    const QString kindParam = u"kind%1"_s.arg(index);
    p.insert(kindParam, kinds_[index].caption);
    QStringList shared{u"a.[%1] as [%2]"_s.arg(name(t.number), name(first.number)), u"a.[%1] as rq"_s.arg(name(t.date)),
                       u":%1 as djlx"_s.arg(kindParam)};
    if (party) shared << u"b.[%1]"_s.arg(name(party->name));
    shared << warehouses << u"d.u_name"_s << u"a.a_name"_s << u"a.[%1] as dnote"_s.arg(name(t.note));
    if (party) shared << u"a.[%1] as [%2]"_s.arg(name(t.party), name(first.party));
    if (!t.warehouse.isEmpty()) shared << u"a.[%1] as [%2]"_s.arg(name(t.warehouse), name(first.warehouse));
    if (twoWarehouses) shared << u"a.[%1] as [%2]"_s.arg(name(t.targetWarehouse), name(first.targetWarehouse));
    shared << u"a.id"_s;
    columns = shared.join(u", "_s);
  } else if (columns.isEmpty()) {
    columns = u"a.*%1, %2, d.u_name"_s.arg(party ? u", b.[%1]"_s.arg(name(party->name)) : QString(), warehouses) +
              setup_.extraListColumns;
  }
  QString sql = u"select %1 from [%2] a "_s.arg(columns, name(t.header));
  if (party) sql += u"left join [%1] b on b.[%2] = a.[%3] "_s.arg(name(party->table), name(party->key), name(t.party));
  // A kind without a warehouse joins none (its documents list all the same).
  const QString warehouse = t.warehouse.isEmpty() ? u"1 = 0"_s : u"c.ck_sn = a.[%1]"_s.arg(name(t.warehouse));
  sql += u"left join jxc_ckxx c on %1 "_s.arg(warehouse);
  if (twoWarehouses) sql += u"left join jxc_ckxx e on e.ck_sn = a.[%1] "_s.arg(name(t.targetWarehouse));
  sql += u"left join jxc_user d on d.u_sn = a.[%1] "_s.arg(name(t.handler));
  if (!setup_.listJoins.isEmpty()) sql += setup_.listJoins + u" "_s;
  // Status 0 is what makes a document pending; an audited one leaves the list by this condition
  // alone.
  sql += u"where a.[%1] = 0"_s.arg(name(t.status));
  // The setup's condition is pasted in as it stands between two "and"s, so one that contains "or"
  // must bring its own brackets.
  if (!setup_.listCondition.isEmpty()) sql += u" and "_s + setup_.listCondition;
  // The commas keep one number from matching inside another: a list "3,12," is searched as
  // ",3,12,", where ",12," is found but ",2," is not. Only the front comma is added here, so the
  // last number counts only when the stored list ends with a comma.
  if (csCgyh == u"1" && curRoleSn != u"100001") {
    sql += u" and instr(',' || c.ck_asn, ',' || :op || ',') > 0"_s;
    p.insert(u"op"_s, curOperatorSn);
  }
  // A document whose party is missing has nulls in b, and null fails any like; ifnull turns them
  // into empty text that can still be compared.
  if (party && setup_.partySearch) {
    sql +=
        u" and (ifnull(b.[%1], '') like :s escape '\\' or ifnull(b.[%2], '') like :s escape '\\' "
        "or ifnull(b.[%3], '') like :s escape '\\')"_s.arg(name(party->name), name(party->shortCode), name(party->key));
    p.insert(u"s"_s, qdb::containsPattern(s.partyKey));
  }
  QStringList matches{u"a.[%1]"_s.arg(name(t.number)), u"ifnull(c.ck_name, '')"_s, u"ifnull(c.ck_sn, '')"_s,
                      u"ifnull(a.[%1], '')"_s.arg(name(t.note))};
  // Search columns named by the setup replace the default ones entirely, the document's number
  // included. Otherwise a document between two warehouses is also found by the target warehouse
  // and by both short codes.
  if (!setup_.searchColumns.isEmpty()) {
    matches.clear();
    for (const QString& column : setup_.searchColumns) matches << u"ifnull(%1, '')"_s.arg(column);
  } else if (twoWarehouses)
    matches << u"ifnull(c.ck_jm, '')"_s << u"ifnull(e.ck_name, '')"_s << u"ifnull(e.ck_sn, '')"_s
            << u"ifnull(e.ck_jm, '')"_s;
  for (QString& m : matches) m += u" like :k escape '\\'"_s;
  // The brackets are needed because "or" binds more loosely than "and"; without them a match on a
  // later column would bypass the status condition.
  return sql + u" and ("_s + matches.join(u" or "_s) + u")"_s;
}

QList<std::pair<QString, QString>> PendingTab::shownColumns() const {
  // For a single kind without columns of its own the result is empty, and openList then leaves the
  // grid's columns as they are. Several kinds get a default set matching the names listSelect
  // gives the shared columns.
  if (!setup_.shownColumns.isEmpty() || kinds_.size() < 2) return setup_.shownColumns;
  const DocumentTables& t = kind_->tables;
  QList<std::pair<QString, QString>> shown{
      {t.number, u"单据号"_s}, {u"rq"_s, u"开单日期"_s}, {u"djlx"_s, u"单据类型"_s}};
  if (const PartyListKind* party = t.party.isEmpty() ? nullptr : partyListKind(kind_->party))
    shown.append({party->name, kind_->party == PartyKind::Customer ? u"客户名称"_s : u"供货商"_s});
  if (!t.targetWarehouse.isEmpty())
    shown << std::pair{u"dcck"_s, u"调出仓库"_s} << std::pair{u"drck"_s, u"调入仓库"_s};
  else if (!t.warehouse.isEmpty())
    shown.append({u"ck_name"_s, u"仓库名称"_s});
  shown << std::pair{u"u_name"_s, u"经办人"_s} << std::pair{u"a_name"_s, u"操作员"_s}
        << std::pair{u"dnote"_s, u"备注"_s};
  return shown;
}

// In a list of several kinds the date comes under the alias rq, as each kind may name its own
// column differently.
QString PendingTab::listDateColumn() const { return kinds_.size() > 1 ? u"rq"_s : kind_->tables.date; }

void PendingTab::openList() {
  const DocumentTables& t = kind_->tables;
  const PendingSearch s = currentSearch();
  QVariantMap p{{u"k"_s, qdb::containsPattern(s.documentKey)}};
  QStringList selects;
  for (int i = 0; i < kinds_.size(); ++i) selects << listSelect(kinds_[i].service->kind(), i, s, p);
  QString sql = selects.join(u" union all "_s);
  const QString order = s.descending ? u" desc"_s : QString();
  // The order of a union can only refer to columns of its result, hence rq and the first kind's
  // number column instead of the alias a. For a single kind, an order given by the setup goes
  // before the one chosen in the sort box.
  if (kinds_.size() > 1)
    sql += u" order by rq%2, [%1]%2"_s.arg(plainName(t.number), order);
  else if (!setup_.listOrder.isEmpty())
    sql += u" order by "_s + setup_.listOrder;
  else if (setup_.partySearch)
    sql += u" order by a.[%1]%3, a.[%2]%3, a.id%3"_s.arg(plainName(t.date), plainName(t.number), order);
  else
    sql += u" order by a.id desc"_s;
  openQuery(F_DataModule->Q_Shdj, sql, p);
  if (const QList<std::pair<QString, QString>> shown = shownColumns(); !shown.isEmpty()) {
    QStringList order;
    for (const auto& [column, caption] : shown) {
      cxGrid21->setCaption(column, caption);
      order << column;
    }
    // The list shows them in their order, not in the table's.
    cxGrid21->setLeadingColumns(order);
    // Columns not in the list are hidden but stay in the query, so selectedValue can still read
    // the party or warehouse from them.
    for (const QString& column : F_DataModule->Q_Shdj.columnNames())
      cxGrid21->setColumnHidden(
          column, std::none_of(shown.begin(), shown.end(), [&](const auto& c) { return c.first == column; }));
  }
  if (contractCommand_) contractCommand_->setVisible(strToBool(csHt));
  if (hooks_.listed) hooks_.listed();
}

void PendingTab::runSearch() {
  // A search can be triggered from the widgets before bind has supplied a kind.
  if (!kind_) return;
  if (partyPanel) partyPanel->hide();
  openList();
  // The first document is the selected one, for the keys as for the commands.
  if (F_DataModule->Q_Shdj.recordCount() > 0) cxGrid21->selectRow(0);
  showSelectedLines();
  // While another tab is showing, the focus is left alone.
  if (isVisible()) cxGrid21->setFocus();
}

// Brings the lower half of the tab into line with the selected row: the line commands, the label,
// the lines and the menus.
void PendingTab::showSelectedLines() {
  if (!kind_) return;
  const QString no = selectedNumber();
  const bool rows = !no.isEmpty();
  // With no selection the number is empty and this gives the first kind, so the reference is valid
  // in both cases.
  const DocumentKind& kind = kindOf(no);
  btnAdd->setEnabled(rows && (kind.rights.pendingAdd == 0 || checkRight(kind.rights.module, kind.rights.pendingAdd)));
  for (QPushButton* command : lineCommands_) command->setEnabled(btnAdd->isEnabled());
  btnTab2Modi->setEnabled(rows);
  btnDele->setEnabled(rows);
  // Closing the lines' query keeps the lines of the document shown before from staying on screen
  // under an empty selection.
  if (!rows) {
    F_DataModule->Q_Shsp.close();
    LabelDjh->clear();
  } else {
    LabelDjh->setText(setup_.labelColumn.isEmpty() ? no : selectedValue(setup_.labelColumn));
    openDocumentLines(F_DataModule->Q_Shsp, kind, lineColumnsOf(kind), no);
  }
  // Must follow the changes above, because the line entries of the menu copy the state of the
  // buttons.
  refreshMenus();
}

// Reads the list again and returns to the given document. When it is no longer listed, for example
// because it was just audited, the first row is selected instead.
void PendingTab::reopenOn(const QString& docNo) {
  openList();
  qdb::Query& q = F_DataModule->Q_Shdj;
  int row = 0;
  for (int i = 0; i < q.recordCount(); ++i)
    if (q.value(i, kind_->tables.number).toString() == docNo) row = i;
  if (q.recordCount() > 0) cxGrid21->selectRow(row);
  showSelectedLines();
}

QString PendingTab::lineColumnsOf(const DocumentKind& kind) const {
  // A function of the setup decides first, as it can tell the kinds apart; then one fixed list for
  // all kinds; then the columns derived from the kind.
  if (setup_.lineColumnsFor) return setup_.lineColumnsFor(kind);
  return setup_.lineColumns.isEmpty() ? kindLineColumns(kind, setup_.discountedPrice) : setup_.lineColumns;
}

PendingAmounts PendingTab::amountsOf(const DocumentKind& kind) const {
  // Amounts given by the setup count only when they name a due column; otherwise the kind's own
  // are used.
  return setup_.amounts.due.isEmpty() ? pendingAmountsOf(kind) : setup_.amounts;
}

// Adds up the document's lines and writes the result into its header. It opens no transaction, so
// the callers that change lines hold one around both steps, and the header cannot be committed
// without them.
void PendingTab::recompute(const QString& docNo) {
  // The hook runs before the sums are read, so what it changes on the lines is counted. It runs
  // even for a kind without header amounts.
  if (hooks_.linesChanged) hooks_.linesChanged(docNo);
  const DocumentKind& kind = kindOf(docNo);
  const PendingAmounts a = amountsOf(kind);
  if (a.due.isEmpty()) return;
  const DocumentTables& t = kind.tables;
  const QVariantMap p{{u"no"_s, docNo}, {u"diff"_s, u"00000000"_s}};
  const QString sum = u"select ifnull(sum([%1]), 0) from [%2] where [%3] = :no"_s.arg(
      plainName(a.lineTotal), plainName(t.lines), plainName(t.number));
  const double all = queryValue(sum, p).toDouble();
  // Lines with goods number 00000000 stay out of the due amount when the switch says so. With
  // ordinary lines of 100 and such a line of 5, all is 105 and due is 100.
  const double due = a.dueSkipsPriceDifference ? queryValue(sum + u" and g_sn <> :diff"_s, p).toDouble() : all;
  // A document that books the rest as owed keeps the amount typed as paid while the switch is on.
  const bool keepPaid =
      a.paid.isEmpty() ||
      (!a.settleMode.isEmpty() && a.keepsPaidSwitch && strToBool(*a.keepsPaidSwitch) &&
       queryValue(u"select [%1] from [%2] where [%3] = :no and [%4] = 0 limit 1"_s.arg(
                      plainName(a.settleMode), plainName(t.header), plainName(t.number), plainName(t.status)),
                  p) == u"1");
  QString set = u"[%1] = :due"_s.arg(plainName(a.due));
  if (!keepPaid) set += u", [%1] = :paid"_s.arg(plainName(a.paid));
  // The paid amount starts from the sum of all lines, not from due. Where the kind has a rule of
  // its own, paidOfDue works it out from that sum and the party in the header.
  double paid = all;
  if (!keepPaid && a.paidOfDue && !t.party.isEmpty())
    paid = a.paidOfDue(
        queryValue(u"select [%1] from [%2] where [%3] = :no and [%4] = 0 limit 1"_s.arg(
                       plainName(t.party), plainName(t.header), plainName(t.number), plainName(t.status)),
                   p),
        all);
  // The sign is applied only when writing: with an amountSign of -1 a sum of 100 is stored as
  // -100. The status condition keeps the amounts of a document audited in the meantime unchanged.
  execSql(u"update [%1] set %2 where [%3] = :no and [%4] = 0"_s.arg(plainName(t.header), set, plainName(t.number),
                                                                    plainName(t.status)),
          {{u"no"_s, docNo}, {u"due"_s, kind.amountSign * due}, {u"paid"_s, kind.amountSign * paid}});
}

void PendingTab::updateCheckShdjYfje() {
  // The number is kept in a local because the list is read again at the end, after the commit, and
  // the row is then found by that number.
  const QString no = selectedNumber();
  if (no.isEmpty()) return;
  qdb::Transaction tx(F_DataModule->ADOConn);
  recompute(no);
  tx.commit();
  reopenOn(no);
}

// ---- commands ----

void PendingTab::showForSelected(const QString& formName) {
  // Opens a dialog on the selected document, which it learns from globals: the pick target with
  // number, warehouse, party, date and a callback to recompute, and passKey with "sh" after the
  // kind's tag. Values of the row are read under the first kind's column names, as the shared list
  // uses those.
  const DocumentKind& kind = kindOf(selectedNumber());
  currentPickTarget() = {nullptr,
                         selectedNumber(),
                         selectedValue(kind_->tables.warehouse),
                         kind_->tables.party.isEmpty() ? QString() : selectedValue(kind_->tables.party),
                         selectedValue(listDateColumn()).left(10),
                         [this](const QString& docNo) { recompute(docNo); }};
  passKey = kind.tag + u"sh"_s;
  showNamedDialog(*caller_, formName);
  passKey = kind.tag;
  // Cleared once the dialog has closed, so that a later pick elsewhere does not go into this
  // document or call back into this tab.
  currentPickTarget() = {};
}

void PendingTab::addGoods() {
  if (selectedNumber().isEmpty() || !btnAdd->isEnabled()) return;
  showForSelected(kindOf(selectedNumber()).pickerForm);
  // Runs whether or not goods were picked; without new lines it derives the amounts again from the
  // same lines.
  updateCheckShdjYfje();
}

void PendingTab::modifyLine() {
  qdb::Query& lines = F_DataModule->Q_Shsp;
  if (selectedNumber().isEmpty() || !lines.isOpen() || lines.recordCount() == 0) return;
  const int row = cxGrid22->currentIndex().isValid() ? cxGrid22->currentIndex().row() : 0;
  lines.moveTo(row);
  // The line is remembered by its id, since the lines are read again after the dialog and its row
  // may then be a different one.
  const QVariant lineId = lines.value(row, u"id"_s);
  const DocumentKind& kind = kindOf(selectedNumber());
  // The dialog takes its mode and the line's key from these globals. They are cleared afterwards
  // so that the next form does not open in this mode.
  openMode = kind.tag + u"_modish"_s;
  passDjh = lines.value(row, setup_.lineKey).toString();
  showForSelected(setup_.lineDialogFor ? setup_.lineDialogFor(lines, row) : kind.lineDialogForm);
  openMode.clear();
  passDjh.clear();
  updateCheckShdjYfje();
  qdb::Query& reopened = F_DataModule->Q_Shsp;
  // If the dialog removed the line, no id matches and the selection stays as the reopening left
  // it.
  for (int i = 0; i < reopened.recordCount(); ++i)
    if (reopened.value(i, u"id"_s) == lineId) cxGrid22->selectRow(i);
}

// Removes one line and whatever depends on it in a single transaction. The number and the line's
// id are read before anything changes, and the list is read again only after the commit.
void PendingTab::deleteLine() {
  const QString no = selectedNumber();
  qdb::Query& lines = F_DataModule->Q_Shsp;
  if (no.isEmpty() || !lines.isOpen() || lines.recordCount() == 0) return;
  // The last line takes the document with it: that needs the right to delete documents.
  if (lines.recordCount() == 1 && !btn_Dele2->isEnabled())
    return qui::info(u"删除单据的最后一个商品将删除该单据，您没有删除“待审核”单据的权限！"_s);
  if (!qui::question(u"您确定要删除当前选中的商品吗！"_s)) return;
  const int row = cxGrid22->currentIndex().isValid() ? cxGrid22->currentIndex().row() : 0;
  const qint64 id = lines.value(row, u"id"_s).toLongLong();
  DocumentService& service = serviceFor(no);
  const DocumentTables& t = service.kind().tables;
  qdb::Transaction tx(F_DataModule->ADOConn);
  // The last line takes its header with it: that deletes the document, so it releases what
  // the document held and is logged as a deletion.
  const bool last = queryValue(u"select count(*) from [%1] where [%2] = :no and id <> :id"_s.arg(plainName(t.lines),
                                                                                                 plainName(t.number)),
                               {{u"no"_s, no}, {u"id"_s, id}})
                        .toInt() == 0;
  // Whether this is the last line was counted in the database, not on the screen, so a line added
  // elsewhere since the list was opened keeps the document alive.
  if (last && hooks_.release) hooks_.release(no);
  // The hook is called while the line still exists, so it can note what the line holds, and
  // returns a function that releases it. That function runs after the removal, when it can be seen
  // whether another line still holds the same.
  const std::function<void()> releaseHeld = hooks_.linesGoing ? hooks_.linesGoing(no, id) : nullptr;
  // True means that the document went with the line, so it is logged as a deletion; otherwise the
  // header remains and its amounts must follow the lines left.
  if (service.removePendingLine(no, id))
    writeLog(service.kind().messages.logDelete + no);
  else
    recompute(no);
  if (releaseHeld) releaseHeld();
  tx.commit();
  reopenOn(no);
}

void PendingTab::deleteDocument() {
  const QString no = selectedNumber();
  if (no.isEmpty() || !btn_Dele2->isEnabled()) return;
  if (qui::question(u"您确定要删除“待审核”单据吗！"_s)) {
    qdb::Transaction tx(F_DataModule->ADOConn);
    if (hooks_.release) hooks_.release(no);
    // A line id of 0 stands for all lines of the document. As in deleteLine, what they hold is
    // gathered before the removal and released after it, inside the same transaction.
    const std::function<void()> releaseHeld = hooks_.linesGoing ? hooks_.linesGoing(no, 0) : nullptr;
    serviceFor(no).removePending(no);
    if (releaseHeld) releaseHeld();
    tx.commit();
  }
  // Runs even when the question was answered with no, so the list is read afresh in both cases.
  runSearch();
}

bool PendingTab::stocktakeAllows(const QString& docNo, const QString& date) const {
  // An empty refusal means that nothing stands in the way; any other text is shown here, so the
  // caller only has to stop.
  const QString block = serviceFor(docNo).stocktakeRefusal(docNo, date);
  if (block.isEmpty()) return true;
  qui::info(block);
  return false;
}

void PendingTab::auditShowingRefusal(const QString& docNo, const QString& date) {
  if (!stocktakeAllows(docNo, date)) return;
  // Only a refusal is caught and shown; other errors pass on to the caller. Nothing is returned,
  // so callers ask isAudited afterwards for the outcome.
  try {
    if (hooks_.audit)
      hooks_.audit(docNo, date);
    else
      serviceFor(docNo).audit(docNo);
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
}

void PendingTab::auditOne(const QString& docNo, const QString& date) {
  // With a confirmation dialog named by the setup, the stocktake check comes before it opens and
  // the dialog does the audit. Otherwise the optional question is asked and auditShowingRefusal
  // makes the same check itself.
  if (!setup_.checkDialog.isEmpty()) {
    if (!stocktakeAllows(docNo, date)) return;
    // The confirmation reads the current row of Q_Shdj.
    F_DataModule->Q_Shdj.locate(kind_->tables.number, docNo);
    showNamedDialog(*caller_, setup_.checkDialog);
  } else {
    if (!setup_.auditQuestion.isEmpty() && !qui::question(setup_.auditQuestion)) return;
    auditShowingRefusal(docNo, date);
  }
  // Whichever way it went (the confirmation, a kind's own audit), the header tells.
  if (serviceFor(docNo).isAudited(docNo)) qui::tellStatus(this, auditedNote(kindOf(docNo), docNo));
  // An audited document has left the pending list, so the first row is then selected; a refused
  // one is still there and stays selected.
  reopenOn(docNo);
}

void PendingTab::auditSelected() {
  const QString no = selectedNumber();
  if (!no.isEmpty() && btn_Check->isEnabled()) auditOne(no, selectedValue(listDateColumn()).left(10));
}

void PendingTab::auditAll() {
  qdb::Query& q = F_DataModule->Q_Shdj;
  if (!kind_ || !q.isOpen() || q.recordCount() == 0 || !btn_Check->isEnabled()) return;
  if (!qui::question(u"您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）"_s))
    return;
  // Numbers and dates are copied out first, so the loop does not depend on Q_Shdj keeping its rows
  // while the documents are audited.
  QList<std::pair<QString, QString>> documents;
  for (int row = 0; row < q.recordCount(); ++row)
    documents.append(
        {q.value(row, kind_->tables.number).toString(), q.value(row, listDateColumn()).toString().left(10)});
  // Each document is audited in its own transaction: a refusal is shown and the rest go on.
  int audited = 0;
  for (const auto& [no, date] : documents) {
    auditShowingRefusal(no, date);
    // The document itself is asked, as a refusal is only shown and not returned. Of 5 documents
    // with 2 refused, the note is given 3 and 2.
    if (serviceFor(no).isAudited(no)) ++audited;
  }
  qui::tellStatus(this, auditedAllNote(audited, static_cast<int>(documents.size()) - audited));
  runSearch();
}

void PendingTab::editHeader() {
  const QString no = selectedNumber();
  if (no.isEmpty() || !btn_Date->isEnabled() || !hooks_.editHeader) return;
  const QString saved = hooks_.editHeader(no);
  // The hook returns the number to come back to, which may differ from the one it was given; an
  // empty one leaves the list as it is.
  if (!saved.isEmpty()) reopenOn(saved);
}

void PendingTab::viewSelected() {
  const QString no = selectedNumber();
  if (!no.isEmpty() && hooks_.view) hooks_.view(no);
}

}  // namespace docs
