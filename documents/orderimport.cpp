/*
 * Lists audited orders, copies the chosen one into the entry of another document and keeps track
 * of which orders have been taken. The dialog searches, shows the selected order's lines and, on
 * import, replaces the operator's entry lines in one transaction before handing the header values
 * to a callback. Importing does not mark the order; that is a separate call. When target lines are
 * deleted, the orders behind them are read beforehand and released afterwards if no line draws on
 * them any more. An OrderImportKind supplies the table and column names throughout.
 */
#include "documents/orderimport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "documents/documentform.h"
#include "documents/entrystate.h"
#include "documents/formwidgets.h"
#include "documents/linecopy.h"
#include "documents/partyfilter.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

namespace docs {

// The result of partyListKind is dereferenced unchecked, so the kind must name a party it knows.
// Table and column names come from the kind and are put in brackets; what the user typed is bound.
void openOrderList(const OrderImportKind& kind, qdb::Query& list, const OrderFilter& f) {
  const PartyListKind& party = *partyListKind(kind.party);
  QString sql =
      u"select a.*, c.ck_name, d.u_name, b.[%1] from [%2] a left join [%3] b on b.[%4] = a.[%5] "
      "left join jxc_ckxx c on c.ck_sn = a.ck_sn left join jxc_user d on d.u_sn = a.u_sn "
      "where a.[%6] = 1 and a.[%7] >= :from and a.[%7] <= :to "_s.arg(
          plainName(party.name), plainName(kind.header), plainName(party.table), plainName(party.key),
          plainName(kind.partyColumn), plainName(kind.status), plainName(kind.date));
  // The end of the day is added because the dates compare as text: an order stamped 14:20 on the
  // last day sorts after the bare date and would be left out.
  QVariantMap p{{u"from"_s, f.from}, {u"to"_s, f.to + u" 23:59:59"_s}};
  // A null flag counts as not taken, so orders that were never marked stay in the list.
  if (!f.showTaken) sql += u"and ifnull(a.[%1], 0) = 0 "_s.arg(plainName(kind.taken));
  if (!f.warehouseSn.isEmpty()) {
    sql += u"and a.ck_sn = :w "_s;
    p.insert(u"w"_s, f.warehouseSn);
  }
  // Tested for emptiness after trimming and cleaning, so a key of blanks adds no condition.
  const QString key = safeName(f.key.trimmed());
  if (!key.isEmpty()) {
    sql +=
        u"and (a.[%1] like :k escape '\\' or b.[%2] like :k escape '\\' or b.[%3] like :k escape '\\' "
        "or b.[%4] like :k escape '\\') "_s.arg(plainName(kind.number), plainName(party.name),
                                                plainName(party.shortCode), plainName(party.key));
    p.insert(u"k"_s, qdb::containsPattern(key));
  }
  // The id settles the order between equal numbers.
  sql += kind.newestNumberFirst ? u"order by a.[%1] desc, a.id desc"_s.arg(plainName(kind.number))
                                : u"order by a.id desc"_s;
  openQuery(list, sql, p);
}

// The goods are joined from the left, so an order line whose goods row is missing still shows,
// with empty names.
void openOrderLines(const OrderImportKind& kind, qdb::Query& lines, const QString& orderNo) {
  openQuery(
      lines,
      u"select s.*, g.g_name, g.dw_name, g.gg_name, g.color_name from [%1] s left join jxc_goods g "
      "on g.g_sn = s.g_sn where s.[%2] = :o order by s.id"_s.arg(plainName(kind.lines), plainName(kind.lineNumber)),
      {{u"o"_s, orderNo}});
}

// The result tells three outcomes apart: an order that is not found or not audited leaves both
// entryNo and refusal empty, a refused one has refusal set, and an imported one has entryNo set.
// Callers must test entryNo, because a refused order already has its header values filled in.
ImportedOrder importOrderInto(const OrderImportKind& kind, const QString& orderNo, const QString& entryNo) {
  const PartyListKind& party = *partyListKind(kind.party);
  ImportedOrder out;
  qdb::Query q(&F_DataModule->ADOConn);
  // The first arg() call fills %1 to %9 and the second the remaining %10 to %13, so the taken
  // column, %13, comes last there although it is selected tenth. The fields below are read by
  // position, so a change in the select list must be repeated in their indexes.
  openQuery(q,
            u"select a.[%1], b.[%2], a.ck_sn, a.u_sn, a.[%3], a.[%4], ifnull(a.[%5], 0), ifnull(a.[%6], 0), "
            "ifnull(a.[%7], 0), ifnull(a.[%13], 0) from [%8] a left join [%9] b on b.[%10] = a.[%1] where a.[%11] = :o "
            "and a.[%12] = 1 "
            "limit 1"_s
                .arg(plainName(kind.partyColumn), plainName(party.name), plainName(kind.account), plainName(kind.note),
                     plainName(kind.due), plainName(kind.paid), plainName(kind.settleMode), plainName(kind.header),
                     plainName(party.table))
                .arg(plainName(party.key), plainName(kind.number), plainName(kind.status), plainName(kind.taken)),
            {{u"o"_s, orderNo}});
  if (q.eof()) return out;
  out.partySn = q.field(0).value().toString();
  out.partyName = q.field(1).value().toString();
  out.warehouseSn = q.field(2).value().toString();
  out.handlerSn = q.field(3).value().toString();
  out.account = q.field(4).value().toString();
  out.note = q.field(5).value().toString();
  out.due = q.field(6).value().toDouble();
  out.paid = q.field(7).value().toDouble();
  out.settleMode = q.field(8).value().toInt();
  const bool taken = q.field(9).value().toInt() != 0;
  q.close();
  // A kind without refusal words lets a taken order be imported again.
  if (taken && !kind.takenRefusal.isEmpty()) {
    out.refusal = kind.takenRefusal;
    return out;
  }

  // The delete and the copy share one transaction, so the entry is not left emptied without the
  // order's lines in their place.
  qdb::Transaction tx(F_DataModule->ADOConn);
  out.entryNo = entryNo;
  // The order replaces whatever the operator had entered; other operators' lines stay theirs.
  execSql(u"delete from [%1] where [%2] = :n and a_name = :op"_s.arg(plainName(kind.targetLines),
                                                                     plainName(kind.targetLineNumber)),
          {{u"n"_s, entryNo}, {u"op"_s, curOperatorName}});
  // The copy's :open value is 1 just when the kind has a switch and the switch reads true; a kind
  // without one gets 0.
  copyDocumentLines({kind.lines, kind.lineNumber}, orderNo, {kind.targetLines, kind.targetLineNumber}, entryNo,
                    kind.lineColumns, {{u"open"_s, kind.openSwitch && strToBool(*kind.openSwitch) ? 1 : 0}});
  tx.commit();
  return out;
}

// Derives the column names from the order's header prefix: with "ls" the taken flag is "ls_qk" and
// the amount due "ls_yfje". Captions, object names, the copied and displayed columns, the refusal
// words and targetLineLink are not set here, so the caller adds what it uses.
OrderImportKind orderImportKindOf(const DocumentKind& order, const DocumentKind& target) {
  const DocumentTables& t = order.tables;
  const QString& p = t.headerPrefix;
  return {.header = t.header,
          .number = t.number,
          .date = t.date,
          .status = t.status,
          .taken = p + u"_qk"_s,
          .party = order.party,
          .partyColumn = t.party,
          .due = p + u"_yfje"_s,
          .paid = p + u"_sfje"_s,
          .settleMode = p + u"_jsfs"_s,
          .account = p + u"_kmmc"_s,
          .note = t.note,
          .lines = t.lines,
          .lineNumber = t.number,
          .targetLines = target.tables.lines,
          .targetLineNumber = target.tables.number};
}

// An empty number does nothing, so a document that was not imported from an order can pass through
// here too.
void markOrderTaken(const OrderImportKind& kind, const QString& orderNo) {
  if (!orderNo.isEmpty())
    execSql(u"update [%1] set [%2] = 1 where [%3] = :o"_s.arg(plainName(kind.header), plainName(kind.taken),
                                                              plainName(kind.number)),
            {{u"o"_s, orderNo}});
}

// A line id of 0 asks for the orders behind the whole document, another value for those behind
// that one line. Lines without a link are skipped, as a link of 0 could otherwise match an order
// line whose id2 is 0. It has to run while the target lines still exist.
QStringList ordersKeptBy(const OrderImportKind& kind, const QString& targetNo, qint64 lineId) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select distinct o.[%1] from [%2] o join [%3] t on t.[%4] = o.id2 where t.[%5] = :n "
            "and (:id = 0 or t.id = :id) and ifnull(t.[%4], 0) <> 0 order by o.[%1]"_s.arg(
                plainName(kind.lineNumber), plainName(kind.lines), plainName(kind.targetLines),
                plainName(kind.targetLineLink), plainName(kind.targetLineNumber)),
            {{u"n"_s, targetNo}, {u"id"_s, lineId}});
  QStringList orders;
  for (; !q.eof(); q.next()) orders << q.field(0).value().toString();
  return orders;
}

// Run it after the target lines are deleted. An order whose two lines were both imported stays
// taken when one target line goes, since the other still links to it, and is released when the
// second goes. Lines in any target document count, not just the one being changed.
void releaseOrdersLeft(const OrderImportKind& kind, const QStringList& orders) {
  for (const QString& order : orders)
    execSql(
        u"update [%1] set [%2] = 0 where [%3] = :o and not exists (select 1 from [%4] o join [%5] t "
        "on t.[%6] = o.id2 where o.[%7] = :o)"_s.arg(
            plainName(kind.header), plainName(kind.taken), plainName(kind.number), plainName(kind.lines),
            plainName(kind.targetLines), plainName(kind.targetLineLink), plainName(kind.lineNumber)),
        {{u"o"_s, order}});
}

// Works in two steps around a deletion: the outer function is called before it and reads the
// orders, the function it returns is called afterwards and releases them. The order list is held
// by value, but the kind by reference, so the kind must outlive both functions.
std::function<std::function<void()>(const QString& docNo, qint64 lineId)> releasingTakenOrders(
    const OrderImportKind& kind) {
  return [&kind](const QString& docNo, qint64 lineId) {
    return [&kind, orders = ordersKeptBy(kind, docNo, lineId)] { releaseOrdersLeft(kind, orders); };
  };
}

// The number is read after leaveTakenNumber has had its chance to change it, so the label and the
// returned number agree.
QString entryNumberOf(DocumentForm& form) {
  if (form.entry().leaveTakenNumber()) form.numberLabel->setText(form.entry().number());
  return form.entry().number();
}

// Puts the order's number into the global importOrderDjh and its header values into the form; the
// lines were already copied by importOrderInto.
void applyOrderHeader(DocumentForm& form, const QString& orderNo, const ImportedOrder& o) {
  importOrderDjh = orderNo;
  form.setParty(o.partySn, o.partyName);
  // The stored settlement mode is used directly as the index, so the entries of the box must stay
  // in the order of those numbers.
  form.comJsfs->setCurrentIndex(o.settleMode);
  form.comCk->setCurrentIndex(qui::indexOfKey(form.comCk, o.warehouseSn));
  form.comUser->setCurrentIndex(qui::indexOfKey(form.comUser, o.handlerSn));
  // The account is found by its displayed text, unlike the warehouse and the handler, which go by
  // key. If the text is not in the box, findText gives -1 and the box is left without a selection.
  form.comYhzh->setCurrentIndex(form.comYhzh->findText(o.account));
  form.tyfje->setValue(o.due);
  form.tsfje->setValue(o.paid);
  form.tnote->setText(o.note);
  form.btnModi->show();
  form.btnDel->show();
  form.btnPrin->setVisible(!strToBool(csBcqdy));
}

// ---- the dialog ----

namespace {

// Needs an open query, since the columns come from its result; call it after each opening. Columns
// that are not listed are hidden, which matters because the statements select a.* and s.*.
void showColumns(qui::DataGrid& grid, const QList<std::pair<QString, QString>>& shown) {
  const qdb::Query* q = grid.query();
  if (!q) return;
  for (const QString& column : q->columnNames())
    grid.setColumnHidden(column, std::none_of(shown.begin(), shown.end(), [&](const auto& c) {
                           // Letter case is ignored, so a column listed by the kind may be spelled
                           // differently from the result's.
                           return c.first.compare(column, Qt::CaseInsensitive) == 0;
                         }));
  for (const auto& [column, caption] : shown) grid.setCaption(column, caption);
}

qui::DataGrid* listGrid(QWidget* parent, const QString& name, qdb::QueryModel& model) {
  auto* grid = new qui::DataGrid(parent);
  grid->setObjectName(name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setQueryModel(&model);
  return grid;
}

}  // namespace

// The dialog works on the queries behind the two models it is given, so opening a query refreshes
// the grid that shows its model.
OrderImportDialog::OrderImportDialog(const OrderImportKind& kind, qdb::QueryModel& list, qdb::QueryModel& lines,
                                     QWidget* parent)
    : qui::BaseForm(parent), kind_(kind), list_(*list.query()), lines_(*lines.query()) {
  setWindowTitle(kind.caption);
  resize(960, 650);
  auto* layout = new QVBoxLayout(this);
  auto* filter = new QHBoxLayout;
  // A kind without a warehouse caption gets no warehouse box; comCk3 then stays null and is tested
  // before each use.
  if (!kind.warehouseCaption.isEmpty()) {
    filter->addWidget(new QLabel(kind.warehouseCaption, this));
    comCk3 = new QComboBox(this);
    comCk3->setObjectName(kind.names.warehouse);
    filter->addWidget(comCk3);
  }
  filter->addWidget(new QLabel(kind.keyCaption, this));
  tKey3 = new QLineEdit(this);
  tKey3->setObjectName(kind.names.key);
  qui::refuseReservedPunctuation(tKey3);
  filter->addWidget(tKey3, 1);
  filter->addWidget(new QLabel(u"查询时间："_s, this));
  tdate31 = qui::dateEdit(kind.names.from, this);
  filter->addWidget(tdate31);
  filter->addWidget(new QLabel(u"至"_s, this));
  tdate32 = qui::dateEdit(kind.names.to, this);
  filter->addWidget(tdate32);
  btnMenu = new QToolButton(this);
  btnMenu->setObjectName(kind.names.periodMenu);
  btnMenu->setText(u"▼"_s);
  filter->addWidget(btnMenu);
  chkShowTaken = new QCheckBox(u"显示已导入单据"_s, this);
  chkShowTaken->setObjectName(kind.names.showTaken);
  filter->addWidget(chkShowTaken);
  btnSearch = qui::namedButton(this, kind.names.search, u"查询(F2)"_s);
  filter->addWidget(btnSearch);
  layout->addLayout(filter);

  cxGrid1 = listGrid(this, kind.names.list, list);
  layout->addWidget(cxGrid1, 1);
  lblLines = new QLabel(this);
  lblLines->setObjectName(kind.names.linesLabel);
  auto* linesRow = new QHBoxLayout;
  linesRow->addWidget(new QLabel(kind.linesCaption, this));
  linesRow->addWidget(lblLines, 1);
  layout->addLayout(linesRow);
  cxGrid11 = listGrid(this, kind.names.lines, lines);
  layout->addWidget(cxGrid11, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = qui::namedButton(this, kind.names.ok, u"确定"_s);
  btnExport = qui::namedButton(this, kind.names.exportButton, u"导出"_s);
  btnExit = qui::namedButton(this, kind.names.exit, u"退出"_s);
  for (QPushButton* b : {btnOK, btnExport, btnExit}) buttons->addWidget(b);
  layout->addLayout(buttons);

  // Choosing a period runs the search at once, so the list follows the new dates without a press
  // of the button.
  QMenu* periods = qui::makePeriodMenu(this, tdate31, tdate32, [this] { search(); });
  connect(btnMenu, &QToolButton::clicked, this,
          [this, periods] { periods->popup(btnMenu->mapToGlobal(QPoint(0, 26))); });
  connect(btnSearch, &QPushButton::clicked, this, &OrderImportDialog::search);
  connect(tKey3, &QLineEdit::returnPressed, this, &OrderImportDialog::search);
  connect(cxGrid1, &qui::DataGrid::clicked, this, &OrderImportDialog::showLines);
  // A double click imports the order just as the OK button does, while a single click shows its
  // lines.
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &OrderImportDialog::importOrder);
  connect(btnOK, &QPushButton::clicked, this, &OrderImportDialog::importOrder);
  // Exports the list of orders, not the lines below it, and does nothing while that list is empty.
  connect(btnExport, &QPushButton::clicked, this, [this] {
    if (qui::gridHasRows(cxGrid1)) qui::exportGridWithDialog(*cxGrid1, windowTitle());
  });
  connect(btnExit, &QPushButton::clicked, this, &OrderImportDialog::reject);
}

// Resets the filter on activation. The search comes last because it reads the warehouse box,
// dates, key and check box set before it.
void OrderImportDialog::formActivate() {
  if (comCk3) queries::fillWarehouseBox(comCk3, u"所有仓库"_s);
  qui::setPeriodDates(qui::Period::ThisMonth, tdate31, tdate32);
  tKey3->clear();
  chkShowTaken->setChecked(false);
  search();
}

void OrderImportDialog::search() {
  // Without a warehouse box the key is empty, and the entry for all warehouses is turned into an
  // empty one below; openOrderList then adds no warehouse condition.
  const QString warehouse = comCk3 ? getComboSn(comCk3, comCk3->currentIndex()) : QString();
  openOrderList(kind_, list_,
                {.warehouseSn = warehouse == qui::kAllKey ? QString() : warehouse,
                 .key = tKey3->text(),
                 .from = tdate31->date().toString(u"yyyy-MM-dd"_s),
                 .to = tdate32->date().toString(u"yyyy-MM-dd"_s),
                 .showTaken = chkShowTaken->isChecked()});
  // Comes after the opening because the column names are taken from the new result. The lines
  // follow, so that they belong to the new list and not to the order shown before.
  showColumns(*cxGrid1, kind_.listColumns);
  showLines();
  formatLists();
}

// Falls back to the first row when no row is current, so an import straight after a search takes
// the top order. An empty text means that there is nothing to import.
QString OrderImportDialog::selectedOrder() const {
  if (!list_.isOpen() || list_.recordCount() == 0) return {};
  const int row = cxGrid1->currentIndex().isValid() ? cxGrid1->currentIndex().row() : 0;
  return list_.value(row, kind_.number).toString();
}

void OrderImportDialog::showLines() {
  const QString order = selectedOrder();
  if (order.isEmpty()) {
    // With no order to show, the old lines and their label are cleared, so they are not mistaken
    // for lines of the present list.
    lines_.close();
    lblLines->clear();
    return;
  }
  // Uses the same fallback to row 0 as selectedOrder, so that the label and the lines describe the
  // same order.
  const int row = cxGrid1->currentIndex().isValid() ? cxGrid1->currentIndex().row() : 0;
  lblLines->setText(order + u" "_s + list_.value(row, kind_.linesLabelColumn).toString());
  openOrderLines(kind_, lines_, order);
  showColumns(*cxGrid11, kind_.lineGridColumns);
  formatLists();
}

void OrderImportDialog::importOrder() {
  const QString order = selectedOrder();
  // The selection is checked before entryNumber is called, so no number is asked for when there is
  // nothing to import. Without that callback the import does nothing.
  if (order.isEmpty() || !entryNumber) return;
  const ImportedOrder o = importOrderInto(kind_, order, entryNumber());
  if (!o.refusal.isEmpty()) qui::info(o.refusal);
  // With no entry number nothing was written, so the dialog stays open for another choice.
  if (o.entryNo.isEmpty()) return;
  // Runs after the lines are committed, so the callback can reload the entry and find them there.
  if (apply) apply(order, o);
  list_.close();
  accept();
}

bool OrderImportDialog::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2) {
    search();
    return true;
  }
  return false;
}

// After an import the list is already closed, so its query may be closed a second time here; the
// lines query is still open then.
void OrderImportDialog::formClose() {
  list_.close();
  lines_.close();
}

}  // namespace docs
