/*
 * Stages goods with prices for one party and saves them together as quotations. refillGoods fills
 * the goods list of the tab shown; addSelected and modifyStaged run the price dialogs, which get
 * the goods number through the global passDjh; stagedChanged then re-reads the operator's rows of
 * jxc_tempspxf. saveBatch copies those rows into the side's table and clears them. The party
 * travels in the side's handOver string, written when the picker reports a choice and required
 * before a save.
 */
#include "relations/bjgladd.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/goodspicker.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/codebox.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "queries/partypicker.h"
#include "relations/bjglmodi.h"
#include "relations/partylists.h"
#include "relations/quotationside.h"

using namespace Qt::StringLiterals;

namespace {

const QList<QPair<QString, QString>> kGoodsCaptions{
    {u"g_sn"_s, u"商品编号"_s}, {u"g_name"_s, u"商品名称"_s}, {u"g_jj"_s, u"预设进价"_s},  {u"g_sj"_s, u"预设售价"_s},
    {u"dw_name"_s, u"单位"_s},  {u"gg_name"_s, u"规格"_s},    {u"color_name"_s, u"颜色"_s}};
// The columns a goods list may be sorted by, as the grid names them.
const QStringList kGoodsSortable{u"g_sn"_s,    u"g_name"_s,  u"g_jj"_s,       u"g_sj"_s,
                                 u"dw_name"_s, u"gg_name"_s, u"color_name"_s, u"g_jm"_s};

// The table name tells the sides apart: jxc_khxx passes true to panelPartyList, any other table
// false.
queries::PartyList entryParties(const relations::QuotationSide& side) {
  return relations::panelPartyList(side.parties->table == u"jxc_khxx"_s,
                                   {u"RzPanel1"_s, u"cxGridParty"_s, u"btnPartyOK"_s, u"btnPartyExit"_s});
}

// Run after each refill, so the withholding of g_jj follows the current value of canSeeCost.
void formatGoodsGrid(qui::DataGrid& grid) {
  for (const auto& [column, caption] : kGoodsCaptions) grid.setCaption(column, caption);
  for (const QString& column : {u"g_jj"_s, u"g_sj"_s}) setMoneyColumnFormat(grid, column);
  grid.setColumnWithheld(u"g_jj"_s, !canSeeCost);
  for (const QString& column : {u"g_jm"_s, u"ck_sn"_s}) grid.setColumnHidden(column, true);
  grid.setCountCaption(u"品种合计："_s);
}

}  // namespace

// side_ is held by reference, so the side must outlive the form. It is declared before parties_ in
// the class and is therefore set first.
QuotationEntryForm::QuotationEntryForm(const relations::QuotationSide& side, QWidget* parent)
    : docs::StagingPicker(parent), side_(side), parties_(entryParties(side)) {
  setWindowTitle(u"添加报价商品"_s);
  auto* left = new QGroupBox(u"查询商品列表"_s);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->addWidget(new QLabel(u"请输入商品编号或名称查询商品,查询到商品后添加到右边所选商品"_s));
  auto* findRow = new QHBoxLayout;
  findRow->addWidget(new QLabel(u"请输入商品编号或名称查询商品："_s));
  tkey = qui::named(new QLineEdit, u"tkey"_s);
  qui::markCodeBox(tkey);
  tkey->setPlaceholderText(u"可以输入商品编号、商品名称、名称简码进行查询"_s);
  qui::refuseReservedPunctuation(tkey);
  findRow->addWidget(tkey, 1);
  btnSele = qui::namedButton(nullptr, u"btnSele"_s, u"加入所选商品"_s);
  findRow->addWidget(btnSele);
  leftLayout->addLayout(findRow);
  cxPageControl = qui::named(new QTabWidget, u"cxPageControl"_s);
  cxGrid1 = qui::captionedGrid(u"cxGrid1"_s, &F_DataModule->D_GListA, kGoodsCaptions);
  cxGrid2 = qui::captionedGrid(u"cxGrid2"_s, &F_DataModule->D_GListB, kGoodsCaptions);
  // Tab 0 shows cxGrid1 with all goods, tab 1 cxGrid2 with the goods of the class chosen in the
  // tree. activeGrid and refillGoods rely on this order.
  DBTreeView = docs::addPickerTabs(cxPageControl, cxGrid1, cxGrid2);
  leftLayout->addWidget(cxPageControl, 1);

  auto* right = new QGroupBox(u"所选商品"_s);
  auto* rightLayout = new QVBoxLayout(right);
  auto* partyRow = new QHBoxLayout;
  partyRow->addWidget(new QLabel(side.partyWord + u"名称："_s));
  tName = qui::named(new QLineEdit, u"tName"_s);
  qui::refuseReservedPunctuation(tName);
  partyRow->addWidget(tName, 1);
  btnName = qui::chooserButton(nullptr, u"btnName"_s);
  partyRow->addWidget(btnName);
  rightLayout->addLayout(partyRow);
  // A side with fixed staff gets no staff box and comUser stays null, which formActivate and
  // saveBatch test before using it.
  if (side.fixedStaff.isEmpty()) {
    auto* staffRow = new QHBoxLayout;
    staffRow->addWidget(new QLabel(u"报  价  人："_s));
    comUser = qui::named(new QComboBox, u"comUser"_s);
    staffRow->addWidget(comUser, 1);
    rightLayout->addLayout(staffRow);
  }
  auto* noteRow = new QHBoxLayout;
  noteRow->addWidget(new QLabel(u"备        注："_s));
  tnote = qui::named(new QLineEdit, u"tnote"_s);
  tnote->setMaxLength(200);
  qui::refuseReservedPunctuation(tnote);
  noteRow->addWidget(tnote, 1);
  rightLayout->addLayout(noteRow);
  cxGrid3 = qui::captionedGrid(u"cxGrid3"_s, &F_DataModule->D_Tempspxf,
                               {{u"g_sn"_s, u"商品编号"_s},
                                {u"g_name"_s, u"商品名称"_s},
                                {u"dw_name"_s, u"单位"_s},
                                {u"gg_name"_s, u"规格型号"_s},
                                {u"color_name"_s, u"颜色"_s},
                                {u"ts_dj"_s, u"报价"_s}});
  rightLayout->addWidget(cxGrid3, 1);
  auto* buttons = new QHBoxLayout;
  btnModi = qui::namedButton(nullptr, u"btnModi"_s, u"修改(F9)"_s);
  btnDel = qui::namedButton(nullptr, u"btnDel"_s, u"删除(Del)"_s);
  btnOK = qui::namedButton(nullptr, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(nullptr, u"btnCancel"_s, u"取消(Esc)"_s);
  buttons->addStretch(1);
  for (QPushButton* b : {btnModi, btnDel, btnOK, btnCancel}) buttons->addWidget(b);
  rightLayout->addLayout(buttons);

  auto* main = new QHBoxLayout(this);
  main->addWidget(left, 3);
  main->addWidget(right, 2);
  setStaging(cxGrid3, u"所选商品还未保存，是否保存？"_s);
  partyPanel = new queries::PartyPicker(parties_, tName, this);
  // saveBatch takes the party from handOver, not from the text in tName, so this link is what
  // makes a choice count.
  connect(partyPanel, &queries::PartyPicker::picked, this, [this] { *side_.handOver = partyPanel->pickedSn(); });
  connect(btnName, &QPushButton::clicked, this, [this] { partyPanel->showMatching({}); });
  connect(tkey, &QLineEdit::textChanged, this, &QuotationEntryForm::refillGoods);
  connect(cxPageControl, &QTabWidget::currentChanged, this, &QuotationEntryForm::refillGoods);
  connect(DBTreeView, &QTreeWidget::currentItemChanged, this, [this] {
    // The class only narrows the list on tab 1; on tab 0 a refill would bring the same goods
    // again.
    if (cxPageControl->currentIndex() == 1) refillGoods();
  });
  connect(btnSele, &QPushButton::clicked, this, &QuotationEntryForm::addSelected);
  // Enter after a typed or scanned code prices the goods found.
  connect(tkey, &QLineEdit::returnPressed, this, [this] {
    // With an empty box Enter does nothing; otherwise it would price whichever goods happen to be
    // current in the unfiltered list.
    if (!tkey->text().trimmed().isEmpty()) addSelected();
  });
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &QuotationEntryForm::addSelected);
  connect(cxGrid2, &QAbstractItemView::doubleClicked, this, &QuotationEntryForm::addSelected);
  connect(cxGrid3, &QAbstractItemView::doubleClicked, this, &QuotationEntryForm::modifyStaged);
  connect(btnModi, &QPushButton::clicked, this, &QuotationEntryForm::modifyStaged);
  connect(btnDel, &QPushButton::clicked, this, &QuotationEntryForm::deleteStaged);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    // A refused save leaves the form open with the staged goods still there to correct.
    if (saveBatch()) accept();
  });
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2}) {
    // A QHeaderView emits sectionClicked only while its sections are clickable.
    grid->horizontalHeader()->setSectionsClickable(true);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, grid](int section) { sortBy(grid, section); });
  }
}

qui::DataGrid* QuotationEntryForm::activeGrid() const { return cxPageControl->currentIndex() == 1 ? cxGrid2 : cxGrid1; }

// Reopens the query of the tab shown and leaves the other alone, which is why a tab change calls
// it too. A null g_jy counts as 0, so such goods are listed.
void QuotationEntryForm::refillGoods() {
  const bool classList = cxPageControl->currentIndex() == 1;
  QVariantMap params;
  QString where = u"ifnull(g_jy, 0) = 0 and g_sn <> '00000000'"_s;
  if (classList) {
    where += u" and gc_sn = :class"_s;
    params.insert(u"class"_s, docs::pickerClassSn(DBTreeView));
  }
  // The text typed, upper-cased, within the name, short code, number or specification; a
  // scanned barcode finds its goods too.
  if (const QString typed = tkey->text().trimmed().toUpper(); !typed.isEmpty()) {
    where +=
        u" and (instr(g_name, :t) > 0 or instr(g_jm, :t) > 0 or instr(g_sn, :t) > 0 or instr(gg_name, :t) > 0 "
        "or g_sptm = :code)"_s;
    // Two forms of the same text are bound: typing "ab1" looks for "AB1" inside the name, short
    // code, number and specification, while g_sptm must equal "ab1" exactly as typed.
    params.insert(u"t"_s, typed);
    params.insert(u"code"_s, tkey->text().trimmed());
  }
  // The sort column enters the SQL as text, since a column cannot be bound; sortBy admits only
  // names from kGoodsSortable. The result reads "g_sj desc", for example, or "g_sn" when no column
  // was clicked.
  const QString order = sortColumn_.isEmpty() ? u"g_sn"_s : sortColumn_ + (sortDescending_ ? u" desc"_s : QString());
  qdb::Query& q = classList ? F_DataModule->Q_GListB : F_DataModule->Q_GListA;
  openQuery(
      q,
      u"select g_sn, g_name, g_jj, g_sj, dw_name, gg_name, color_name, g_jm from jxc_goods where %1 order by %2"_s.arg(
          where, order),
      params);
  formatGoodsGrid(*activeGrid());
}

void QuotationEntryForm::sortBy(qui::DataGrid* grid, int section) {
  const QString column = grid->columnName(section);
  if (!kGoodsSortable.contains(column)) return;
  // Compared before sortColumn_ changes: a first click on g_sj sorts ascending, a second
  // descending, a third ascending again, and a click on another column starts ascending. Both tabs
  // share this order.
  sortDescending_ = sortColumn_ == column && !sortDescending_;
  sortColumn_ = column;
  refillGoods();
}

// Reads only the rows staged under the current operator's name, in the order they were staged. The
// id is selected but hidden; modifyStaged needs it to find its row again.
void QuotationEntryForm::stagedChanged() {
  openQuery(F_DataModule->Q_Tempspxf,
            u"select t.id, t.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, t.ts_dj from jxc_tempspxf t "
            "join jxc_goods g on g.g_sn = t.g_sn where t.a_name = :op order by t.id"_s,
            {{u"op"_s, curOperatorName}});
  setMoneyColumnFormat(*cxGrid3, u"ts_dj"_s);
  cxGrid3->setColumnHidden(u"id"_s, true);
}

void QuotationEntryForm::formActivate() {
  if (!takeShowing()) return;
  {
    // Without the blockers, going back to tab 0 and clearing the key would each refill the list.
    // Filling the tree needs none: its handler refills only on tab 1, and tab 0 is already set.
    const QSignalBlocker quietTabs(cxPageControl);
    const QSignalBlocker quietKey(tkey);
    cxPageControl->setCurrentIndex(0);
    tkey->clear();
    docs::fillPickerClassTree(DBTreeView);
  }
  // The direction flag may keep its old value: it is ignored while no column is set, and the first
  // click sorts ascending because no column matches.
  sortColumn_.clear();
  refillGoods();
  // Rows left from an earlier entry are cleared before the grid reads them, so each showing begins
  // with nothing staged.
  clearTempLines();
  stagedChanged();
  // handOver belongs to the side, not to this form, and can still hold an earlier pick; left
  // there, it would pass saveBatch's party check unseen.
  side_.handOver->clear();
  partyPanel->clear();
  tName->clear();
  tnote->clear();
  side_.openPartyList();
  if (comUser) {
    fillComboKeyedWhereAllLast(comUser, u"jxc_user"_s, u"u_name"_s, u"u_sn"_s, u"id"_s,
                               u"ifnull(u_jy, 0) = 0 and ifnull(u_name, '') <> ''"_s, {});
    comUser->setCurrentIndex(comUser->count() ? 0 : -1);
  }
  tkey->setFocus();
}

// passDjh holds the goods number only while the dialog runs. The staged list is re-read however
// the dialog ends.
void QuotationEntryForm::addSelected() {
  qui::DataGrid* grid = activeGrid();
  if (!qui::gridHasRows(grid)) return;
  passDjh = grid->query()->field(u"g_sn"_s).asText();
  F_Bjgl_Sele()->setPriceCaption(side_.caption + u"："_s);
  qui::runModal(*F_Bjgl_Sele());
  passDjh.clear();
  stagedChanged();
}

void QuotationEntryForm::modifyStaged() {
  if (!qui::gridHasRows(cxGrid3)) return;
  openMode = u"bjgl_add"_s;
  passDjh = F_DataModule->Q_Tempspxf.field(u"g_sn"_s).asText();
  // Taken before stagedChanged reopens the query, so that the same staged row can be made current
  // again afterwards.
  const qint64 id = F_DataModule->Q_Tempspxf.field(u"id"_s).asInteger();
  F_Bjgl_Modi()->setPriceCaption(side_.caption + u"："_s);
  qui::runModal(*F_Bjgl_Modi());
  openMode.clear();
  passDjh.clear();
  stagedChanged();
  F_DataModule->Q_Tempspxf.locate(u"id"_s, id);
}

// F3 opens the price dialog and counts as handled; other keys go on to the base class.
bool QuotationEntryForm::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F3) {
    modifyStaged();
    return true;
  }
  return docs::StagingPicker::formKeyDown(event);
}

bool QuotationEntryForm::saveBatch() {
  if (tName->text().trimmed().isEmpty()) {
    qui::info(side_.partyWord + u"名称必须填写！"_s);
    return false;
  }
  // A name in the box without a number in handOver means that no party was picked, and the text
  // alone cannot identify one.
  if (side_.handOver->isEmpty()) {
    qui::info(side_.partyWord + u"名称不正确，重新填写！"_s);
    return false;
  }
  const QString staff = comUser ? getComboSn(comUser, comUser->currentIndex()) : side_.fixedStaff;
  {
    // The insert and the clearing of the staging rows belong together: if the quotations were kept
    // but the rows stayed, the next save would write them a second time.
    qdb::Transaction tx(F_DataModule->ADOConn);
    // One statement makes a quotation of every row staged by this operator: three goods give three
    // rows sharing date, note, party and staff, each with its own price. Ordering by id inserts
    // them in staging order. With nothing staged it inserts no rows and the method still returns
    // true.
    execSql(
        u"insert into %1 (g_sn, %2, %3, %4, %5, a_name, u_sn) select g_sn, ts_dj, :today, :note, :party, a_name, "
        ":staff from jxc_tempspxf where a_name = :op order by id"_s.arg(
            plainName(side_.table), side_.column(u"bj"_s), side_.column(u"bjrq"_s), side_.column(u"note"_s),
            plainName(side_.partyKey())),
        {{u"today"_s, qos::Clock::today().toString(u"yyyy-MM-dd"_s)},
         {u"note"_s, safeName(tnote->text().trimmed())},
         {u"party"_s, *side_.handOver},
         {u"staff"_s, staff},
         {u"op"_s, curOperatorName}});
    clearTempLines();
    tx.commit();
  }
  stagedChanged();
  // Emptied after the save, so another batch needs the party picked again even if its name still
  // stands in the box.
  side_.handOver->clear();
  return true;
}

// The queries belong to the data module and would stay open after the form closes.
void QuotationEntryForm::formClose() {
  partyPanel->clear();
  for (qdb::Query* q :
       {&F_DataModule->Q_GClass9, &F_DataModule->Q_Tempspxf, &F_DataModule->Q_GListA, &F_DataModule->Q_GListB})
    q->close();
}

// The two forms differ only in the side they pass, which decides the table and columns written,
// the wording, and whether a staff box appears.
TF_Bjgl_Add::TF_Bjgl_Add(QWidget* parent) : QuotationEntryForm(relations::customerQuotations(), parent) {}

TF_Bjgl_Add2::TF_Bjgl_Add2(QWidget* parent) : QuotationEntryForm(relations::supplierQuotations(), parent) {}

QUARROW_COMMAND_FORM(TF_Bjgl_Add, F_Bjgl_Add)
QUARROW_COMMAND_FORM(TF_Bjgl_Add2, F_Bjgl_Add2)
