/*
 * Builds and drives a two-page dialog that counts one cashier's takings between a start and an end
 * time, submits them as a hand-over and lists earlier ones. Two tables of caption, column and
 * member pointer describe the amounts; the page builder makes labels from them and the count later
 * fills the same labels. The last count stays in totals_, and confirming passes it on together
 * with the period read afresh from the editors. If no record id comes back, the dialog counts
 * again and stays open. The second page works on the query Q_Jbgl of F_DataModule, opened by a
 * search and closed with the form.
 */
#include "till/posxshb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/bandedheader.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "till/posmainform.h"
#include "till/tenderedit.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_Hb, F_Posxs_Hb)

namespace {

const QString kAllOperators = u"所有操作员"_s;
// Layout shiftStartTime must have to be parsed in FormActivate. startText and endText put together
// the same layout from their date and time editors.
const QString kStampFormat = u"yyyy-MM-dd HH:mm:ss"_s;

// An amount of the current page: its caption, the jxc_poshb column it is recorded in and the
// total it shows.
struct ShiftAmount {
  const char16_t* caption;
  // Doubles as the label's object name and its key in amounts_, so it must be unique across both
  // tables.
  const char16_t* column;
  // A pointer to the ShiftTotals member rather than a value, so one static table serves whatever
  // totals_ holds at the moment. The member is text and is converted to a number for display.
  QString till::ShiftTotals::*total;
};
using T = till::ShiftTotals;
// Table order is screen order. A row added here gets its label and its figure without further
// code, but what is recorded comes from totals_, not from this table.
const ShiftAmount kSaleAmounts[] = {
    {u"现金金额：", u"jb_xjje", &T::cash},      {u"储值卡额：", u"jb_czkje", &T::storedValue},
    {u"信用卡额：", u"jb_yhkje", &T::bankCard}, {u"代金券额：", u"jb_djqje", &T::voucher},
    {u"微信金额：", u"jb_wxje", &T::wechat},    {u"支付宝：", u"jb_zfbje", &T::alipay},
    {u"抹零金额：", u"jb_mlje", &T::roundOff},  {u"找零金额：", u"jb_zlje", &T::change},
    {u"销售金额：", u"jb_xsje", &T::sales},     {u"退货金额：", u"jb_thje", &T::returns},
    {u"入款金额：", u"jb_rkje", &T::cashIn},    {u"已出款额：", u"jb_ckje", &T::cashOut},
};
// The columns differ from those of the sale amounts, as in jb_xjje2 beside jb_xjje; the labels of
// both groups share amounts_, where an equal key would replace the earlier label.
const ShiftAmount kTopUpAmounts[] = {
    {u"现金金额：", u"jb_xjje2", &T::topUpCash},   {u"信用卡额：", u"jb_yhkje2", &T::topUpCard},
    {u"微信金额：", u"jb_wxje2", &T::topUpWechat}, {u"支付宝：", u"jb_zfbje2", &T::topUpAlipay},
    {u"找零金额：", u"jb_zlje2", &T::topUpChange}, {u"充值金额：", u"jb_xfje", &T::topUps},
};

// Some captions occur twice, such as 银行卡 for jb_yhkje and jb_yhkje2; the bands set in
// buildListPage tell them apart.
const QList<QPair<QString, QString>> kListColumns{
    {u"a_name"_s, u"操作员"_s},       {u"jb_begintime"_s, u"开始时间"_s}, {u"jb_endtime"_s, u"结束时间"_s},
    {u"jb_xjje"_s, u"现金"_s},        {u"jb_czkje"_s, u"储值卡"_s},       {u"jb_yhkje"_s, u"银行卡"_s},
    {u"jb_djqje"_s, u"代金券"_s},     {u"jb_thje"_s, u"退货金额"_s},      {u"jb_rkje"_s, u"入款金额"_s},
    {u"jb_ckje"_s, u"出款金额"_s},    {u"jb_mlje"_s, u"抹零金额"_s},      {u"jb_wxje"_s, u"微信金额"_s},
    {u"jb_zfbje"_s, u"支付宝金额"_s}, {u"jb_zlje"_s, u"找零金额"_s},      {u"jb_xsje"_s, u"销售金额"_s},
    {u"jb_xjje2"_s, u"现金金额"_s},   {u"jb_yhkje2"_s, u"银行卡"_s},      {u"jb_wxje2"_s, u"微信"_s},
    {u"jb_zfbje2"_s, u"支付宝"_s},    {u"jb_zlje2"_s, u"找零金额"_s},     {u"jb_xfje"_s, u"充值金额"_s},
    {u"jb_yjje"_s, u"应交金额"_s},    {u"jb_sjje"_s, u"实交金额"_s},      {u"jb_note"_s, u"备注"_s}};

// Seconds are displayed because startText and endText pass them on to the count.
QTimeEdit* timeEdit(const QString& name, QWidget* parent) {
  auto* e = qui::named(new QTimeEdit(parent), name);
  e->setDisplayFormat(u"HH:mm:ss"_s);
  return e;
}

}  // namespace

TF_Posxs_Hb::TF_Posxs_Hb(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_Hb"_s);
  setWindowTitle(u"交班小票"_s);
  auto* page = new QVBoxLayout(this);
  pageControl = qui::named(new QTabWidget(this), u"pageControl"_s);
  pageControl->addTab(buildCurrentPage(), u"当前交班信息"_s);
  pageControl->addTab(buildListPage(), u"历次交班记录"_s);
  page->addWidget(pageControl);
  // Connected after both pages are added, so building the dialog runs no search. The list is
  // queried when its page is turned to.
  connect(pageControl, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1) btnSearchClick();
  });
  setConfirmButton(u"btnOk"_s);
  resize(900, 600);
}

QWidget* TF_Posxs_Hb::buildCurrentPage() {
  auto* current = new QWidget(this);
  auto* page = new QVBoxLayout(current);
  auto* heading = new QHBoxLayout;
  aname = qui::namedLabel(current, u"aname"_s);
  QFont bold = aname->font();
  bold.setBold(true);
  aname->setFont(bold);
  heading->addWidget(new QLabel(u"收银员："_s, current));
  heading->addWidget(aname);
  heading->addStretch();
  heading->addWidget(new QLabel(u"单位：（元）"_s, current));
  page->addLayout(heading);

  auto* period = new QHBoxLayout;
  tsdate = qui::dateEdit(u"tsdate"_s, current);
  tstime = timeEdit(u"tstime"_s, current);
  tedate = qui::dateEdit(u"tedate"_s, current);
  tetime = timeEdit(u"tetime"_s, current);
  period->addWidget(new QLabel(u"交班时间："_s, current));
  period->addWidget(tsdate);
  period->addWidget(tstime);
  period->addWidget(new QLabel(u"至"_s, current));
  period->addWidget(tedate);
  period->addWidget(tetime);
  period->addStretch();
  page->addLayout(period);

  // Takes the table as a generic reference because the two are arrays of different lengths, 12 and
  // 6, and the loop needs the real length.
  auto amountGroup = [&](const QString& title, const auto& amounts) {
    auto* group = new QGroupBox(title, current);
    auto* grid = new QGridLayout(group);
    int i = 0;
    for (const ShiftAmount& a : amounts) {
      const QString column = QString::fromUtf16(a.column);
      QLabel* value = qui::namedLabel(group, column);
      value->setFont(bold);
      value->setMinimumWidth(90);
      amounts_.insert(column, value);
      // Three caption and value pairs to a row: the fifth amount, i = 4, lands in row 1 with its
      // caption in column 2 and its value in column 3.
      grid->addWidget(new QLabel(QString::fromUtf16(a.caption), group), i / 3, (i % 3) * 2, Qt::AlignRight);
      grid->addWidget(value, i / 3, (i % 3) * 2 + 1);
      ++i;
    }
    page->addWidget(group);
  };
  amountGroup(u"销售信息"_s, kSaleAmounts);
  amountGroup(u"会员充值情况"_s, kTopUpAmounts);

  auto* handIn = new QGridLayout;
  QLabel* due = qui::namedLabel(current, u"jb_yjje"_s);
  QFont big = bold;
  big.setPixelSize(20);
  due->setFont(big);
  due->setStyleSheet(u"color: #c00000;"_s);
  // Registered by hand, because this amount is derived by toHandIn() and stands in neither table;
  // computeTotals fills it separately.
  amounts_.insert(u"jb_yjje"_s, due);
  tsjje = till::tenderEdit(current, u"tsjje"_s, 9999999.99);
  tsjje->setFont(big);
  tnote = qui::named(new QLineEdit(current), u"tnote"_s);
  tnote->setMaxLength(64);
  chkPrint = qui::named(new QCheckBox(u"打印交班小票(F4)"_s, current), u"chkPrint"_s);
  // Without focus the box can't interrupt the Tab order of the entry fields; F4 toggles it from
  // the keyboard.
  chkPrint->setFocusPolicy(Qt::NoFocus);
  handIn->addWidget(new QLabel(u"应交款额："_s, current), 0, 0, Qt::AlignRight);
  handIn->addWidget(due, 0, 1);
  handIn->addWidget(new QLabel(u"实交款额："_s, current), 1, 0, Qt::AlignRight);
  handIn->addWidget(tsjje, 1, 1);
  handIn->addWidget(new QLabel(u"备注："_s, current), 2, 0, Qt::AlignRight);
  handIn->addWidget(tnote, 2, 1, 1, 2);
  handIn->addWidget(chkPrint, 3, 1);
  handIn->setColumnStretch(2, 1);
  page->addLayout(handIn);

  auto* buttons = new QHBoxLayout;
  const QList<QPushButton*> row = qui::addButtons(
      buttons,
      {{u"确定交班(F5)"_s, u"btnOk"_s}, {u"重新统计(F3)"_s, u"btnRecount"_s}, {u"取消交班(Esc)"_s, u"btnCancel"_s}});
  btnOk = row[0];
  btnRecount = row[1];
  btnCancel = row[2];
  // Clicking one of these leaves the focus in the field being typed in, and Enter there doesn't
  // pick one of them as an automatic default button.
  for (QPushButton* b : row) {
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
  }
  page->addStretch();
  page->addLayout(buttons);
  connect(btnOk, &QPushButton::clicked, this, &TF_Posxs_Hb::btnOkClick);
  connect(btnRecount, &QPushButton::clicked, this, &TF_Posxs_Hb::computeTotals);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  return current;
}

QWidget* TF_Posxs_Hb::buildListPage() {
  auto* list = new QWidget(this);
  auto* page = new QVBoxLayout(list);
  auto* tools = new QHBoxLayout;
  const QList<QPushButton*> toolButtons = qui::addButtons(
      tools, {{u"查看单据"_s, u"btnView"_s}, {u"导出"_s, u"btnExport"_s}, {u"退出"_s, u"btnExit"_s}}, false);
  btnView = toolButtons[0];
  btnExport = toolButtons[1];
  btnExit = toolButtons[2];
  tools->addStretch();
  page->addLayout(tools);

  auto* filter = new QHBoxLayout;
  tdate1 = qui::dateEdit(u"tdate1"_s, list);
  tdate2 = qui::dateEdit(u"tdate2"_s, list);
  comAdmin = qui::named(new QComboBox(list), u"comAdmin"_s);
  comAdmin->setMinimumContentsLength(8);
  btnSearch = qui::namedButton(list, u"btnSearch"_s, u"查询(F2)"_s);
  filter->addWidget(new QLabel(u"交班时间："_s, list));
  filter->addWidget(tdate1);
  filter->addWidget(new QLabel(u"至"_s, list));
  filter->addWidget(tdate2);
  filter->addSpacing(10);
  filter->addWidget(new QLabel(u"操作员："_s, list));
  filter->addWidget(comAdmin);
  filter->addWidget(btnSearch);
  filter->addStretch();
  page->addLayout(filter);
  for (QPushButton* b : {btnView, btnExport, btnExit, btnSearch}) b->setAutoDefault(false);

  // Takes the address of a member of F_DataModule, so the data module must exist before this form
  // is constructed.
  cxGrid1 = qui::captionedGrid(u"cxGrid1"_s, &F_DataModule->D_Jbgl, kListColumns);
  // Hidden but still needed in the query: btnViewClick reads it to know which slip to print.
  cxGrid1->setColumnHidden(u"id"_s, true);
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const auto& [column, caption] : kListColumns) {
    // Leaves the 20 money columns of the 24: a_name lacks the prefix, jb_begintime and jb_endtime
    // end in "time", and jb_note is named outright. A new jb_ column that isn't money has to be
    // excluded here, or it gets a money format and summary.
    if (!column.startsWith(u"jb_"_s) || column.endsWith(u"time"_s) || column == u"jb_note"_s) continue;
    setMoneyColumnFormat(*cxGrid1, column);
    setMoneySummaryFormat(*cxGrid1, column);
  }
  cxGrid1->setCountColumn(u"a_name"_s);
  for (const QString& c : {u"jb_begintime"_s, u"jb_endtime"_s}) cxGrid1->setColumnFitsContents(c);
  // The bands follow the order of kListColumns and cover all its columns, 3, 12, 6 and 3 of them.
  qui::setBands(
      *cxGrid1,
      {{u"交班时间"_s, {u"a_name"_s, u"jb_begintime"_s, u"jb_endtime"_s}},
       {u"销售信息"_s,
        {u"jb_xjje"_s, u"jb_czkje"_s, u"jb_yhkje"_s, u"jb_djqje"_s, u"jb_thje"_s, u"jb_rkje"_s, u"jb_ckje"_s,
         u"jb_mlje"_s, u"jb_wxje"_s, u"jb_zfbje"_s, u"jb_zlje"_s, u"jb_xsje"_s}},
       {u"会员充值情况"_s, {u"jb_xjje2"_s, u"jb_yhkje2"_s, u"jb_wxje2"_s, u"jb_zfbje2"_s, u"jb_zlje2"_s, u"jb_xfje"_s}},
       {u"交款情况"_s, {u"jb_yjje"_s, u"jb_sjje"_s, u"jb_note"_s}}});
  page->addWidget(cxGrid1, 1);

  connect(btnSearch, &QPushButton::clicked, this, &TF_Posxs_Hb::btnSearchClick);
  connect(btnView, &QPushButton::clicked, this, &TF_Posxs_Hb::btnViewClick);
  connect(btnExport, &QPushButton::clicked, this, &TF_Posxs_Hb::btnExportClick);
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
  return list;
}

// The reset runs only when takeShowing() says so; on other activations the typed amount, the note
// and the last count stay as they are.
void TF_Posxs_Hb::formActivate() {
  if (takeShowing()) FormActivate();
}

void TF_Posxs_Hb::FormActivate() {
  {
    const QSignalBlocker quiet(pageControl);
    pageControl->setCurrentIndex(0);
  }
  aname->setText(curOperatorName);
  // The shift began when the till window says; a start it cannot read is the start of today.
  QDateTime start = QDateTime::fromString(shiftStartTime, kStampFormat);
  // Read once, so that the end date and end time belong to the same instant even around midnight.
  // With an unreadable start at 14:30, the period becomes 00:00:00 to 14:30 of that day.
  const QDateTime now = qos::Clock::now();
  if (!start.isValid()) start = QDateTime(now.date(), QTime(0, 0));
  tsdate->setDate(start.date());
  tstime->setTime(start.time());
  tedate->setDate(now.date());
  tetime->setTime(now.time());
  // The list's filter starts with the current month to date: on 17 March it runs from 1 to 17
  // March.
  tdate1->setDate(QDate(now.date().year(), now.date().month(), 1));
  tdate2->setDate(now.date());
  tnote->clear();
  // Has to come after the period editors are set, since the count reads its bounds from them.
  computeTotals();
  // The administrator role may choose among all operators; any other role gets only the entries
  // bearing its own name, which also limits what btnSearchClick can ask for.
  if (curRoleSn == kAdministratorRole)
    fillComboKeyed(comAdmin, u"jxc_admin"_s, u"a_name"_s, u"a_sn"_s, u"id"_s, kAllOperators);
  else
    fillComboKeyedWhereAllLast(comAdmin, u"jxc_admin"_s, u"a_name"_s, u"a_sn"_s, u"id"_s, u"a_name = :a"_s, {},
                               {{u"a"_s, curOperatorName}});
  // findText gives -1 for a name that isn't in the box; the first entry is taken then.
  comAdmin->setCurrentIndex(std::max(0, comAdmin->findText(curOperatorName)));
}

QString TF_Posxs_Hb::startText() const {
  return tsdate->date().toString(u"yyyy-MM-dd"_s) + u" "_s + tstime->time().toString(u"HH:mm:ss"_s);
}

QString TF_Posxs_Hb::endText() const {
  return tedate->date().toString(u"yyyy-MM-dd"_s) + u" "_s + tetime->time().toString(u"HH:mm:ss"_s);
}

// Counts the period now in the editors and shows the result. It also overwrites the handed-in
// amount with the new proposal, so a figure typed before a recount is lost.
void TF_Posxs_Hb::computeTotals() {
  totals_ = till::shiftTotals(curOperatorName, startText(), endText());
  auto show = [this](const auto& amounts) {
    // The lookup yields a null pointer for an unknown column, so this relies on buildCurrentPage
    // having made a label for every row of both tables. Text that isn't a number shows as zero.
    for (const ShiftAmount& a : amounts)
      amounts_.value(QString::fromUtf16(a.column))->setText(moneyText((totals_.*(a.total)).toDouble()));
  };
  show(kSaleAmounts);
  show(kTopUpAmounts);
  const double due = totals_.toHandIn();
  amounts_.value(u"jb_yjje"_s)->setText(moneyText(due));
  tsjje->setValue(due);
  tsjje->setFocus(Qt::OtherFocusReason);
  // Selected, so that typing replaces the proposed amount instead of adding digits to it.
  tsjje->selectAll();
}

void TF_Posxs_Hb::btnOkClick() {
  if (!qui::question(u"您确认要换班吗？"_s)) return;
  // The totals are those of the last count, while the period is read from the editors now; the two
  // disagree if the cashier changed a time without recounting. The amount due and the amount
  // handed in are passed separately, as they may differ.
  const std::optional<qint64> id = till::recordHandOver({.begin = startText(),
                                                         .end = endText(),
                                                         .cashier = aname->text(),
                                                         .totals = totals_,
                                                         .toHandIn = totals_.toHandIn(),
                                                         .handedIn = tsjje->value(),
                                                         .note = tnote->text()});
  if (!id) {
    // The figures on screen are not the period's: they are counted again for the cashier to
    // check before he hands over.
    computeTotals();
    qui::info(u"交班数据已按交班时间重新统计，请核对后再确定交班！"_s);
    return;
  }
  // Printing needs the id of the recorded hand-over, so it can't come before the recording.
  if (chkPrint->isChecked()) till::printHandOverSlip(frxReport1, *id);
  // Set before accept(), so the result is in place when the dialog closes. Cancelling never
  // reaches this line.
  openParam = u"1"_s;
  accept();
}

// The key "-1" stands for no operator filter. Otherwise the operator is matched by the displayed
// name, not by the key, and the parameter "a" is bound only when the SQL is asked for with it.
void TF_Posxs_Hb::btnSearchClick() {
  const bool one = qui::currentKey(comAdmin) != u"-1"_s;
  QVariantMap params{{u"d1"_s, tdate1->date().toString(u"yyyy-MM-dd"_s)},
                     {u"d2"_s, tdate2->date().toString(u"yyyy-MM-dd"_s)}};
  if (one) params.insert(u"a"_s, comAdmin->currentText());
  openQuery(F_DataModule->Q_Jbgl, till::handOversSql(one), params);
  if (qui::gridHasRows(cxGrid1)) cxGrid1->selectRow(0);
}

void TF_Posxs_Hb::btnViewClick() {
  const qdb::Query& list = F_DataModule->Q_Jbgl;
  // The slip is taken from the query's current record, so a list not yet searched or without rows
  // has nothing to print.
  if (!list.isOpen() || list.eof()) return;
  till::printHandOverSlip(frxReport1, list.field("id").asInteger());
}

void TF_Posxs_Hb::btnExportClick() {
  if (!qui::gridHasRows(cxGrid1)) return;
  qui::exportGridWithDialog(*cxGrid1, u"交班记录"_s);
}

// Combinations with Ctrl or Alt are left to others. The function keys handled here count as
// consumed even where they do nothing, such as F5 on the list page, which must not hand over a
// shift out of sight.
bool TF_Posxs_Hb::formKeyDown(QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  switch (event->key()) {
    case Qt::Key_F5:
      if (pageControl->currentIndex() == 0) btnOkClick();
      return true;
    case Qt::Key_F3:
      if (pageControl->currentIndex() == 0) computeTotals();
      return true;
    case Qt::Key_F2:
      // The list's page is reached by its search key, as well as by Ctrl+Tab.
      if (pageControl->currentIndex() != 1)
        pageControl->setCurrentIndex(1);
      else
        btnSearchClick();
      return true;
    case Qt::Key_F4:
      chkPrint->toggle();
      return true;
    default:
      return false;
  }
}

// Once closed, btnViewClick finds no open list until the next search.
void TF_Posxs_Hb::formClose() { F_DataModule->Q_Jbgl.close(); }
