/*
 * Shows everything held on one customer or supplier: master data, documents with their lines,
 * amounts, a memo and contact records. A PartyFileSide descriptor supplies the tables, columns,
 * captions, datasets and follow-up forms, so both parties run through the same code. Choosing a
 * party stores its number in the variable behind side_.handOver, and the later loads and writes
 * read it from there. Documents load at once and drive the lines grid; memo and contacts wait
 * until their tab is opened. The datasets belong to the shared data module and are closed with the
 * form.
 */
#include "relations/partyfile.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounts/partyaccountqueries.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/sqlnames.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "queries/partypicker.h"
#include "queries/queryview.h"
#include "queries/viewprint.h"
#include "relations/partyfileside.h"

using namespace Qt::StringLiterals;

namespace {

// The column names are the aliases produced by loadDocuments, including the type column, whose
// name comes from the side. The sort key dsort has to be in the result for ordering but is kept
// out of sight.
queries::QueryView documentsView(const relations::PartyFileSide& side) {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"djh"_s, u"单据号"_s, true),
               queries::textColumn(u"ck_name"_s, u"仓库名称"_s),
               queries::numberColumn(u"yfje"_s, u"应付金额"_s, queries::ColumnFormat::Money, true),
               queries::numberColumn(u"sfje"_s, u"实付金额"_s, queries::ColumnFormat::Money, true),
               queries::textColumn(u"u_name"_s, u"经办人"_s),
               queries::textColumn(side.typeColumn, u"单据类型"_s)};
  v.hidden = {u"dsort"_s};
  v.countColumn = u"djh"_s;
  return v;
}

queries::QueryView linesView(const relations::PartyFileSide& side) {
  // Columns the side lists as priced get its price figure, the others stay plain. One rule thus
  // covers both sides, though they may list different columns.
  const auto priced = [&side](const QString& name, const QString& caption, queries::ColumnFormat format, bool summed) {
    return queries::numberColumn(name, caption, format, summed,
                                 side.pricedColumns.contains(name) ? side.priceFigure : queries::Figure::Plain);
  };
  queries::QueryView v;
  v.columns = {queries::textColumn(u"g_sn"_s, u"商品编号"_s, true),
               queries::textColumn(u"g_name"_s, u"商品名称"_s),
               queries::textColumn(u"dw_name"_s, u"单位"_s),
               priced(u"dj"_s, u"单价"_s, queries::ColumnFormat::Money, false),
               priced(u"sl"_s, u"数量"_s, queries::ColumnFormat::Quantity, true),
               priced(u"je"_s, u"金额"_s, queries::ColumnFormat::Money, true),
               queries::maskedColumn(u"tax"_s, u"税率"_s, u"0.0000"_s, false),
               priced(u"taxdj"_s, u"含税单价"_s, queries::ColumnFormat::Money, false),
               priced(u"taxje"_s, u"税额"_s, queries::ColumnFormat::Money, true),
               priced(u"zje"_s, u"总金额"_s, queries::ColumnFormat::Money, true)};
  // The tax rate is made by maskedColumn, which is given no figure, so it is set afterwards by
  // position. Index 6 is the tax column in the list above; inserting a column before it means
  // changing this number.
  v.columns[6].figure = side.pricedColumns.contains(u"tax"_s) ? side.priceFigure : queries::Figure::Plain;
  v.decimals = 4;
  return v;
}

queries::QueryView contactsView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"lx_rq"_s, u"联系日期"_s, true), queries::textColumn(u"lx_note"_s, u"联系内容"_s),
               queries::textColumn(u"u_name"_s, u"经办人"_s)};
  // The id is hidden but needed: deleting and finding a contact again both go by it.
  v.hidden = {u"id"_s, u"u_sn"_s};
  v.countColumn = u"lx_rq"_s;
  return v;
}

QGroupBox* groupOf(const QString& title, QLayout* layout) {
  auto* group = new QGroupBox(title);
  group->setLayout(layout);
  return group;
}

}  // namespace

PartyFileForm::PartyFileForm(const relations::PartyFileSide& side, QWidget* parent)
    : qui::BaseForm(parent), side_(side) {
  setWindowTitle(side.caption);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(u"输入"_s + side.partyWord + u"名称或编号："_s));
  tKey = qui::named(new QLineEdit, u"tKey"_s);
  qui::refuseReservedPunctuation(tKey);
  top->addWidget(tKey, 1);
  btnCx = qui::namedButton(nullptr, u"btnCx"_s, u"查询"_s);
  btnGl = qui::namedButton(nullptr, u"btnGl"_s, side.managerCaption);
  btnZw = qui::namedButton(nullptr, u"btnZw"_s, side.accountsCaption);
  btnExit = qui::namedButton(nullptr, u"btnExit"_s, u"退出"_s);
  for (QPushButton* b : {btnCx, btnGl, btnZw, btnExit}) top->addWidget(b);

  auto* info = new QGridLayout;
  // Holds the addresses of the label members, so that the loop can create each label and store it
  // in its member. Labels, names and captions are matched by position: four for master data, then
  // three for the amounts.
  const QList<QLabel**> shown{&labName, &labLxr, &labTele, &labAddress, &labYf, &labSf, &labQk};
  const QStringList names{u"labName"_s, u"labLxr"_s, u"labTele"_s, u"labAddress"_s, u"labYf"_s, u"labSf"_s, u"labQk"_s};
  const QStringList captions = side.infoCaptions + side.amountCaptions;
  for (int i = 0; i < shown.size(); ++i) {
    *shown[i] = qui::namedLabel(nullptr, names[i]);
    // The first four fields go two to a row, the three amounts share row 2. Field 3 gets row 1 and
    // column 2, field 5 gets row 2 and column 2, each with its value one column to the right.
    const int row = i < 4 ? i / 2 : 2;
    const int column = i < 4 ? (i % 2) * 2 : (i - 4) * 2;
    info->addWidget(new QLabel(captions[i]), row, column);
    info->addWidget(*shown[i], row, column + 1);
  }
  for (QLabel* amount : {labYf, labSf, labQk}) amount->setStyleSheet(u"color: red"_s);
  info->setColumnStretch(1, 1);
  info->setColumnStretch(3, 1);
  info->setColumnStretch(5, 1);

  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  // The side names its models as pointers to members of the data module, so the same line binds
  // either party's dataset.
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &(F_DataModule->*side.documentsModel), documentsView(side));
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &(F_DataModule->*side.linesModel), linesView(side));
  auto* documents = new QHBoxLayout;
  auto* documentsBox = new QVBoxLayout;
  documentsBox->addWidget(cxGrid1);
  auto* linesBox = new QVBoxLayout;
  linesBox->addWidget(cxGrid2);
  documents->addWidget(groupOf(side.documentsGroup, documentsBox), 1);
  documents->addWidget(groupOf(u"详细内容"_s, linesBox), 1);
  auto* page1 = new QWidget;
  page1->setLayout(documents);
  cxPage->addTab(page1, side.documentsTab);

  tMemo = qui::named(new QPlainTextEdit, u"tMemo"_s);
  btnSave = qui::namedButton(nullptr, u"btnSave"_s, u"保存"_s);
  auto* memoBox = new QVBoxLayout;
  memoBox->addWidget(tMemo, 1);
  auto* memoButtons = new QHBoxLayout;
  memoButtons->addStretch(1);
  memoButtons->addWidget(btnSave);
  memoBox->addLayout(memoButtons);
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, &(F_DataModule->*side.contactsModel), contactsView());
  auto* contactsBox = new QVBoxLayout;
  contactsBox->addWidget(cxGrid3, 1);
  auto* contactButtons = new QHBoxLayout;
  // The buttons come back in the order they are listed, and the members below are assigned by that
  // order.
  const QList<QPushButton*> made = qui::addButtons(
      contactButtons, {{u"增加"_s, u"btnAdd"_s}, {u"修改"_s, u"btnModi"_s}, {u"删除"_s, u"btnDele"_s}});
  btnAdd = made[0];
  btnModi = made[1];
  btnDele = made[2];
  contactsBox->addLayout(contactButtons);
  auto* notes = new QHBoxLayout;
  notes->addWidget(groupOf(u"备注"_s, memoBox), 1);
  notes->addWidget(groupOf(u"联系记录"_s, contactsBox), 1);
  auto* page2 = new QWidget;
  page2->setLayout(notes);
  cxPage->addTab(page2, u"备注联系记录"_s);

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(groupOf(side.partyWord + u"信息"_s, info));
  main->addWidget(cxPage, 1);
  setOpensLarge(true);

  partyPanel = new queries::PartyPicker(*side.parties, tKey, this);
  documentMenu = new QMenu(cxGrid1);
  documentMenu->addAction(u"查看单据(&Z)"_s, this, &PartyFileForm::previewCurrent);
  qui::popupOnRightClick(cxGrid1, documentMenu);

  connect(partyPanel, &queries::PartyPicker::picked, this, [this] { showParty(partyPanel->pickedSn()); });
  connect(btnCx, &QPushButton::clicked, this, [this] { partyPanel->showMatching({}); });
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnGl, &QPushButton::clicked, this, [this] { showCommandForm(side_.masterForm); });
  // The accounts form receives the party's name through the global passValue. It is cleared after
  // the call so that a form opened later does not pick up an old name.
  connect(btnZw, &QPushButton::clicked, this, [this] {
    passValue = labName->text();
    showCommandForm(side_.accountsForm);
    passValue.clear();
  });
  // The connection belongs to the selection model the grid has now. Giving the grid another model
  // later would replace that selection model, and the lines would stop following the document.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PartyFileForm::showLines);
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &PartyFileForm::previewCurrent);
  connect(cxPage, &QTabWidget::currentChanged, this, &PartyFileForm::tabShown);
  connect(btnSave, &QPushButton::clicked, this, &PartyFileForm::saveMemo);
  connect(btnAdd, &QPushButton::clicked, this, [this] { editContact(side_.contactAddForm); });
  // Changing a contact needs a current row, while adding one also works on an empty list.
  connect(btnModi, &QPushButton::clicked, this, [this] {
    if (qui::gridHasRows(cxGrid3)) editContact(side_.contactModifyForm);
  });
  connect(btnDele, &QPushButton::clicked, this, &PartyFileForm::deleteContact);
}

// Clears what the last showing left, applies the views again and opens the party list before the
// first party is shown. The order matters at the end: showParty needs the number read from the
// list that openPartyList has just opened.
void PartyFileForm::formActivate() {
  if (!takeShowing()) return;
  {
    const QSignalBlocker quiet(cxPage);
    cxPage->setCurrentIndex(0);
  }
  tKey->clear();
  for (QLabel* l : {labName, labLxr, labTele, labAddress, labYf, labSf, labQk}) l->clear();
  tMemo->clear();
  queries::applyView(*cxGrid1, documentsView(side_));
  queries::applyView(*cxGrid2, linesView(side_));
  queries::applyView(*cxGrid3, contactsView());
  // Runs after applyView, on the freshly set up columns. Without tax, the net amount, the price
  // with tax, the tax and the rate are withheld; unit price, quantity and total remain.
  for (const QString& column : {u"je"_s, u"taxdj"_s, u"taxje"_s, u"tax"_s})
    if (!side_.taxShown()) cxGrid2->setColumnWithheld(column, true);
  side_.openPartyList();
  // The customer table leads to Q_Khxx, any other to Q_Ghsxx. The first party in the list is
  // shown; an empty or closed list passes an empty number, for which a record is normally not
  // found and the labels stay blank.
  qdb::Query& parties = F_DataModule->*(side_.parties->table == u"jxc_khxx"_s ? &TF_DataModule::Q_Khxx
                                                                              : &TF_DataModule::Q_Ghsxx);
  showParty(parties.isOpen() && !parties.isEmpty() ? parties.value(0, side_.parties->key).toString() : QString());
}

// Makes sn the current party. The hand-over variable is set before anything is loaded, because the
// document, amount, memo and contact methods take the party from it and not from a parameter.
// Going back to the first tab also matters: memo and contacts are read only on a tab change, so
// staying on the second tab would leave the previous party's text there.
void PartyFileForm::showParty(const QString& sn) {
  {
    const QSignalBlocker quiet(cxPage);
    cxPage->setCurrentIndex(0);
  }
  *side_.handOver = sn;
  const queries::PartyList& p = *side_.parties;
  // Column and table names cannot be bound as parameters, so they come from the side's descriptor
  // and only the number is bound. The four columns are read back by position, so their order here
  // must match the labels below.
  openSelect(u"select %1, %2, %3, %4 from %5 where %6 = :sn"_s.arg(p.name, p.contact, p.phone, p.address,
                                                                   plainName(p.table), plainName(p.key)),
             {{u"sn"_s, sn}});
  qdb::Query& q = F_DataModule->QuerySelect;
  const bool found = !q.eof();
  labName->setText(found ? q.field(0).asText() : QString());
  labLxr->setText(found ? q.field(1).asText() : QString());
  labTele->setText(found ? q.field(2).asText() : QString());
  labAddress->setText(found ? q.field(3).asText() : QString());
  q.close();
  // Set to zero before loading, because loadDocuments returns early for a party without documents
  // and would otherwise leave the previous party's amounts standing.
  for (QLabel* amount : {labYf, labSf, labQk}) amount->setText(moneyText(0));
  partyPanel->hide();
  loadDocuments();
}

// Lists the party's documents and returns in one result. The lines dataset is closed first, since
// a party without documents never reaches showLines and would keep the old lines on screen.
void PartyFileForm::loadDocuments() {
  QVariantMap params{{u"party"_s, *side_.handOver}};
  const QString scope = accounts::warehouseCondition(u"a.ck_sn"_s, params);
  // Builds one half of the union. The prefix forms the column names: with a prefix ab the amounts
  // are ab_yfje and ab_sfje, and only rows with ab_status = 1 count. Both halves must return the
  // same columns in the same order. The joins are inner ones, so a document without its user or
  // warehouse record is not listed. All nine values are filled in by a single arg call, so a
  // percent sign inside one of them is not taken for a placeholder.
  const auto half = [&](const relations::FileDocuments& d, int sort) {
    return u"select a.%1 djh, c.ck_name, a.%2_yfje yfje, a.%2_sfje sfje, u.u_name, '%3' %4, %5 dsort from %6 a "
           "join %7 p on p.%8 = a.%8 join jxc_user u on u.u_sn = a.u_sn join jxc_ckxx c on c.ck_sn = a.ck_sn "
           "where a.%2_status = 1 and a.%8 = :party%9"_s.arg(d.number, d.prefix, d.kind, side_.typeColumn,
                                                             QString::number(sort), d.table, side_.partyTable,
                                                             side_.column(u"sn"_s), scope);
  };
  (F_DataModule->*side_.linesQuery).close();
  qdb::Query& documents = F_DataModule->*side_.documentsQuery;
  // Ordinary documents carry 1 and returns 2 in dsort, so the returns follow as a block, each
  // block by number. Union all keeps rows that happen to be equal. Both halves share the :party
  // parameter.
  openQuery(documents, half(side_.documents, 1) + u" union all "_s + half(side_.returns, 2) + u" order by dsort, djh"_s,
            params);
  if (documents.isEmpty()) return;
  cxGrid1->setCurrentIndex(cxGrid1->model()->index(0, cxGrid1->columnOf(u"djh"_s)));
  // Called directly because making a row current that already is current emits no change signal.
  // If the signal did fire, the lines are just read a second time.
  showLines();
  cxGrid1->setFocus();
  showAmounts();
}

// Due and paid are summed over the listed rows, so they cover the documents the warehouse
// condition lets through. Rows due 300 and 200 show 500.
void PartyFileForm::showAmounts() {
  const qdb::Query& documents = F_DataModule->*side_.documentsQuery;
  double due = 0, paid = 0;
  for (int row = 0; row < documents.recordCount(); ++row) {
    due += documents.value(row, u"yfje"_s).toDouble();
    paid += documents.value(row, u"sfje"_s).toDouble();
  }
  labYf->setText(moneyText(due));
  labSf->setText(moneyText(paid));
  // The balance is not due less paid but the running total of the party's newest ledger entry, by
  // date and then by id. This query has no warehouse condition, so the three figures need not add
  // up. Without an entry the text converts to 0.
  const QString owed = queryValue(
      u"select k_ljje from jxc_ysyfk where k_type = :kind and k_ghskh = :party order by k_rq desc, id desc limit 1"_s,
      {{u"kind"_s, side_.ledgerKind}, {u"party"_s, *side_.handOver}});
  labQk->setText(moneyText(owed.toDouble()));
}

// The document number decides which table holds the lines, so documents and returns can come from
// different tables in the same grid. A number that linesOf does not recognise closes the dataset
// and empties the grid. With no documents at all the method leaves things as they are.
void PartyFileForm::showLines() {
  if (!qui::gridHasRows(cxGrid1)) return;
  const QString docNo = (F_DataModule->*side_.documentsQuery).field(u"djh"_s).asText();
  const relations::FileLines* lines = side_.linesOf(docNo);
  qdb::Query& q = F_DataModule->*side_.linesQuery;
  if (!lines) return q.close();
  // The side's column list goes into the select as text and has to deliver the names linesView
  // expects, such as dj, sl and zje. Goods are inner joined, so a line whose goods record is gone
  // is not shown.
  openQuery(q,
            u"select l.g_sn, g.g_name, g.dw_name, %1 from %2 l join jxc_goods g on g.g_sn = l.g_sn "
            "where l.%3 = :no order by l.id"_s.arg(lines->columns, plainName(lines->table), plainName(lines->number)),
            {{u"no"_s, docNo}});
}

void PartyFileForm::previewCurrent() {
  // The tab is tested as well as the rows, so nothing is previewed while the documents grid is out
  // of view.
  if (cxPage->currentIndex() != 0 || !qui::gridHasRows(cxGrid1)) return;
  queries::previewDocument((F_DataModule->*side_.documentsQuery).field(u"djh"_s).asText(),
                           {side_.printedPrefixes, false}, this);
}

// Memo and contacts are read afresh each time the second tab is entered, so unsaved memo text is
// replaced on leaving the tab and coming back.
void PartyFileForm::tabShown(int index) {
  if (index != 1) return;
  tMemo->setPlainText(queryValue(u"select %1 from %2 where %3 = :sn"_s.arg(
                                     side_.column(u"note"_s), plainName(side_.partyTable), side_.column(u"sn"_s)),
                                 {{u"sn"_s, *side_.handOver}}));
  loadContacts();
}

// Runs on opening the tab and after each change to a contact. The user is inner joined, so a
// contact whose user record is missing does not appear.
void PartyFileForm::loadContacts() {
  openQuery(F_DataModule->*side_.contactsQuery,
            u"select a.id, a.lx_rq, a.lx_note, u.u_name, a.u_sn from %1 a join jxc_user u on u.u_sn = a.u_sn "
            "where a.%2 = :sn order by a.id"_s.arg(plainName(side_.contactTable), side_.column(u"sn"_s)),
            {{u"sn"_s, *side_.handOver}});
}

// Writes to the party in the hand-over variable, the same one the text was read for. Blanks and
// line breaks at both ends are cut off before storing; an emptied memo is stored as empty text.
void PartyFileForm::saveMemo() {
  execSql(u"update %1 set %2 = :memo where %3 = :sn"_s.arg(plainName(side_.partyTable), side_.column(u"note"_s),
                                                           side_.column(u"sn"_s)),
          {{u"memo"_s, tMemo->toPlainText().trimmed()}, {u"sn"_s, *side_.handOver}});
}

// Serves adding and changing. Reloading reopens the dataset and loses the current row, so its id
// is noted first and looked up again afterwards; 0 means the list was empty and there is nothing
// to return to. After adding, the row that was current before is selected again, not the new one.
void PartyFileForm::editContact(const QString& form) {
  const qint64 at = qui::gridHasRows(cxGrid3) ? (F_DataModule->*side_.contactsQuery).field(u"id"_s).asInteger() : 0;
  showCommandForm(form);
  loadContacts();
  if (at) (F_DataModule->*side_.contactsQuery).locate(u"id"_s, at);
}

void PartyFileForm::deleteContact() {
  if (!qui::gridHasRows(cxGrid3)) return;
  if (!qui::question(u"您确定要删除该联系信息吗！"_s)) return;
  // The id is taken from the dataset's current record, so the statement removes just that row; the
  // reload then brings the grid up to date.
  execSql(u"delete from %1 where id = :id"_s.arg(plainName(side_.contactTable)),
          {{u"id"_s, (F_DataModule->*side_.contactsQuery).field(u"id"_s).asInteger()}});
  loadContacts();
}

// Keys are offered to the party picker, and its answer is returned as the form's own.
bool PartyFileForm::formKeyDown(QKeyEvent* event) { return partyPanel->handleKey(event); }

// The datasets outlive the form, so they are closed here rather than left holding the last party's
// rows. The picker is cleared as well; the hand-over variable keeps its number.
void PartyFileForm::formClose() {
  partyPanel->clear();
  for (qdb::Query* q : {&(F_DataModule->*side_.documentsQuery), &(F_DataModule->*side_.linesQuery),
                        &(F_DataModule->*side_.contactsQuery)})
    q->close();
}

// The two forms differ only in the descriptor they pass on; behaviour for one party alone belongs
// in its PartyFileSide.
TF_GhsZhgl::TF_GhsZhgl(QWidget* parent) : PartyFileForm(relations::supplierFile(), parent) {}

TF_Khzhgl::TF_Khzhgl(QWidget* parent) : PartyFileForm(relations::customerFile(), parent) {}

QUARROW_COMMAND_FORM(TF_GhsZhgl, F_GhsZhgl)
QUARROW_COMMAND_FORM(TF_Khzhgl, F_Khzhgl)
