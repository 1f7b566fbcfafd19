/*
 * Puts the till's open sale aside and brings such sales back through a dialog. The command actions
 * registered at start-up lead to posGD, which stores the sale's head and resets the till, and to
 * posJG, which opens the dialog only while the till has no lines. In the dialog, the current
 * record of Q_PosJg decides which sale is detailed, deleted or recalled, and currentSaleNo is the
 * one place that reads it. A recall must succeed before the till is given the sale number.
 */
#include "till/posxsjg.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "till/documentlinesgrid.h"
#include "till/posmainform.h"
#include "till/suspendedsales.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_Jg, F_Posxs_Jg)

namespace {

// Initialising this constant is what registers the actions; its value carries no information. The
// lambdas ask for F_PosMainForm() only when a command runs, so start-up creates no till window.
const bool kTillActionsRegistered = [] {
  registerCommandAction(u"posGD"_s, [] { till::posGD(*F_PosMainForm()); });
  registerCommandAction(u"posJG"_s, [] { till::posJG(*F_PosMainForm()); });
  registerCommandAction(u"purgeSuspendedSales"_s, [] { till::purgeSuspendedSales(); });
  return true;
}();

QString dateText(const QDateEdit* edit) { return edit->date().toString(u"yyyy-MM-dd"_s); }

void moneyColumn(qui::DataGrid* grid, const QString& column) { setMoneyColumnFormat(*grid, column); }

}  // namespace

namespace till {

// Does nothing for a sale without lines. The fields are read from the till window and stored
// first; the reset with an empty number comes last, since the values to store would otherwise be
// gone.
void posGD(TF_PosMainForm& till) {
  if (!till.saleHasLines()) return;
  const QString saleNo = till.gldjh->text();
  suspendSale({.saleNo = saleNo,
               .memberSn = memberSnOfCard(till.hy_bh->text()),
               .salespersonSn = qui::currentKey(till.comUser),
               .warehouseSn = qui::currentKey(till.comCk),
               .total = till.saleTotal()});
  till.openGridViewData(saleNo);
  qui::info(u"挂单成功！"_s);
  till.setInitValue({});
}

void posJG(TF_PosMainForm& till) {
  // Recalling puts another sale number on the till, so a sale in progress has to be finished or
  // put aside first.
  if (till.saleHasLines()) {
    qui::info(u"系统处于销售状态，不能解挂！"_s);
    return;
  }
  passKey.clear();
  qui::runModal(*F_Posxs_Jg());
  // Runs however the dialog was closed: the number in gldjh is read afresh, whether a recall took
  // place or not.
  till.openGridViewData(till.gldjh->text());
  till.updateBottomHjje();
  till.showBottomPanel();
}

}  // namespace till

TF_Posxs_Jg::TF_Posxs_Jg(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_Jg"_s);
  setWindowTitle(u"解挂"_s);
  auto* page = new QVBoxLayout(this);

  auto* tools = new QHBoxLayout;
  const QList<QPushButton*> toolButtons = qui::addButtons(
      tools,
      {{u"解挂F5"_s, u"btnJg"_s}, {u"删除F3"_s, u"btnDel"_s}, {u"打印"_s, u"btnPrint"_s}, {u"退出Esc"_s, u"btnExit"_s}},
      false);
  btnJg = toolButtons[0];
  btnDel = toolButtons[1];
  btnPrint = toolButtons[2];
  btnExit = toolButtons[3];
  tools->addStretch();
  // Both entries go to printList, whose flag chooses between the list of sales (false) and their
  // lines (true).
  auto* printMenu = new QMenu(btnPrint);
  printMenu->setObjectName(u"PopupMenu1"_s);
  printMenu->addAction(u"汇总表(&Y)"_s, this, [this] { printList(false); });
  printMenu->addAction(u"明细表(&Z)"_s, this, [this] { printList(true); });
  btnPrint->setMenu(printMenu);
  for (QPushButton* b : toolButtons) b->setAutoDefault(false);
  page->addLayout(tools);

  auto* filter = new QHBoxLayout;
  filter->addWidget(new QLabel(u"查询时间："_s, this));
  const qui::PeriodPicker period = qui::addPeriodPicker(filter, this, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s,
                                                        [this] { btnSearchClick(); });
  tdate1 = period.from;
  tdate2 = period.to;
  filter->addSpacing(10);
  filter->addWidget(new QLabel(u"按会员编号或姓名查询："_s, this));
  tcx = qui::named(new QLineEdit(this), u"tcx"_s);
  tcx->setPlaceholderText(u"回车键开始查询"_s);
  tcx->setToolTip(u"回车键开始查询"_s);
  tcx->setMaxLength(32);
  qui::refuseReservedPunctuation(tcx);
  // Enter has to stay in this field to start the search; moving the focus on is turned off for it
  // alone.
  qui::BaseForm::setEnterMovesFocus(tcx, false);
  connect(tcx, &QLineEdit::returnPressed, this, &TF_Posxs_Jg::btnSearchClick);
  filter->addWidget(tcx, 1);
  btnSearch = qui::namedButton(this, u"btnSearch"_s, u"查询(F2)"_s);
  btnSearch->setAutoDefault(false);
  filter->addWidget(btnSearch);
  page->addLayout(filter);

  gridJg = qui::captionedGrid(u"gridJg"_s, &F_DataModule->D_PosJg,
                              {{u"gl_djh"_s, u"单据编号"_s},
                               {u"pos_xsrq"_s, u"挂单日期"_s},
                               {u"hy_bh"_s, u"会员编号"_s},
                               {u"hy_name"_s, u"会员姓名"_s},
                               {u"pos_yfje"_s, u"应付金额"_s},
                               {u"a_name"_s, u"操作员"_s}});
  for (const QString& hidden : {u"id"_s, u"hy_sn"_s}) gridJg->setColumnHidden(hidden, true);
  moneyColumn(gridJg, u"pos_yfje"_s);
  setMoneySummaryFormat(*gridJg, u"pos_yfje"_s);
  gridJg->setCountColumn(u"gl_djh"_s);
  for (const QString& c : {u"gl_djh"_s, u"pos_xsrq"_s, u"hy_bh"_s}) gridJg->setColumnFitsContents(c);
  gridJg->horizontalHeader()->setStretchLastSection(true);
  page->addWidget(gridJg, 3);

  lDetail = qui::namedLabel(this, u"lDetail"_s);
  page->addWidget(lDetail);

  gridJg2 = till::documentLinesGrid(u"gridJg2"_s, &F_DataModule->D_PosJg2);
  setQtySummaryFormat(*gridJg2, u"pos_sl"_s);
  setMoneySummaryFormat(*gridJg2, u"pos_zje"_s);
  page->addWidget(gridJg2, 2);

  connect(btnJg, &QPushButton::clicked, this, &TF_Posxs_Jg::btnJgClick);
  connect(btnDel, &QPushButton::clicked, this, &TF_Posxs_Jg::btnDelClick);
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnSearch, &QPushButton::clicked, this, &TF_Posxs_Jg::btnSearchClick);
  // Belongs to the selection model the grid has at this point. Giving the grid another model later
  // would replace it, and the details would stop following the current row.
  connect(gridJg->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDetail(); });
  resize(820, 560);
}

void TF_Posxs_Jg::formActivate() {
  if (takeShowing()) FormActivate();
}

// Both dates start at today and the member filter empty, then the list is searched at once, so no
// result of an earlier showing remains.
void TF_Posxs_Jg::FormActivate() {
  const QDate today = qos::Clock::today();
  tdate1->setDate(today);
  tdate2->setDate(today);
  tcx->clear();
  btnSearchClick();
}

// The typed text is trimmed, passed through safeName and turned into a contains pattern, then
// bound as a parameter beside the two dates.
void TF_Posxs_Jg::btnSearchClick() {
  const QString t = safeName(tcx->text().trimmed());
  openQuery(F_DataModule->Q_PosJg, till::suspendedSalesSql(),
            {{u"d1"_s, dateText(tdate1)}, {u"d2"_s, dateText(tdate2)}, {u"t"_s, qdb::containsPattern(t)}});
  if (qui::gridHasRows(gridJg)) {
    gridJg->selectRow(0);
    gridJg->setFocus(Qt::OtherFocusReason);
  }
  // Called directly because currentRowChanged isn't certain to fire: an empty result has no row to
  // select, and the current row may be the same as before.
  showDetail();
}

// Empty when the query is closed or has no current record; showDetail, btnDelClick and btnJgClick
// all take that as no sale chosen.
QString TF_Posxs_Jg::currentSaleNo() const {
  const qdb::Query& q = F_DataModule->Q_PosJg;
  if (!q.isOpen() || q.eof()) return {};
  return q.field("gl_djh").asText();
}

void TF_Posxs_Jg::showDetail() {
  const QString n = currentSaleNo();
  if (n.isEmpty()) {
    // Closing the second query empties the lines, so those of the previously chosen sale don't
    // stay under an empty list.
    F_DataModule->Q_PosJg2.close();
    lDetail->clear();
    return;
  }
  lDetail->setText(u"单据 "_s + n + u" 的详细信息"_s);
  openQuery(F_DataModule->Q_PosJg2, till::suspendedLinesSql(), {{u"n"_s, n}});
}

void TF_Posxs_Jg::btnDelClick() {
  // The number is taken before the question is asked, so the sale deleted is the one that was
  // current when the key was pressed.
  const QString n = currentSaleNo();
  if (n.isEmpty() || !qui::question(u"您确定要删除单据信息吗！"_s)) return;
  till::deleteSuspendedSale(n);
  btnSearchClick();
}

void TF_Posxs_Jg::btnJgClick() {
  const QString n = currentSaleNo();
  if (n.isEmpty()) return;
  // Two kinds of nothing are told apart: no value means the sale could not be recalled, while an
  // empty member is a recalled sale that has none and goes on to the till.
  const std::optional<QString> member = till::recallSuspendedSale(n);
  if (!member) {  // recalled or deleted at another till meanwhile
    btnSearchClick();
    return;
  }
  TF_PosMainForm& till = *F_PosMainForm();
  till.setInitValue(n);
  // The member as the database holds him now; without one the labels of a member attached
  // before the recall are emptied, so they can't be taken for this sale's.
  till.showMember(*member);
  accept();
}

// Uses a query of its own, so printing leaves the list on screen and its current row alone. Only
// the two dates are applied; text in the member field doesn't narrow the print.
void TF_Posxs_Jg::printList(bool lines) {
  qdb::Query data(&F_DataModule->ADOConn);
  openQuery(data, lines ? till::suspendedLinesOfPeriodSql() : till::suspendedSalesOfPeriodSql(),
            {{u"d1"_s, dateText(tdate1)}, {u"d2"_s, dateText(tdate2)}});
  qreport::Report report;
  // Serves as both the report file's base name and the dataset name bound below, as in
  // posjgmxb.fr3 with dataset posjgmxb, so the two have to stay equal.
  const QString name = lines ? u"posjgmxb"_s : u"posjghzb"_s;
  report.load(qos::reportFile(name + u".fr3"_s));
  // Variables are printed as given, so the dates go without the quotes of an expression.
  report.setVariable(u"date1"_s, dateText(tdate1));
  report.setVariable(u"date2"_s, dateText(tdate2));
  // The report gets a pointer to the local query. As data is declared before report, it is
  // destroyed after it.
  report.bindDataset(name, &data);
  report.preview(this);
}

// F5, F3 and F2 do the same as their buttons, and count as handled even if no sale is chosen. With
// Ctrl or Alt held they are passed over.
bool TF_Posxs_Jg::formKeyDown(QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  switch (event->key()) {
    case Qt::Key_F5:
      btnJgClick();
      return true;
    case Qt::Key_F3:
      btnDelClick();
      return true;
    case Qt::Key_F2:
      btnSearchClick();
      return true;
    default:
      return false;
  }
}

void TF_Posxs_Jg::formClose() { F_DataModule->Q_PosJg.close(); }
