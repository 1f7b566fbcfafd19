/*
 * Lists the day's till documents with the lines of the selected one and prints a chosen receipt
 * again. FormActivate opens the document query, a change of row makes showLines reopen the lines
 * query, and btnPrintClick hands the current document's number to till::printPosReceipt. Both
 * queries live in the data module and are shared state: the grids, showLines and printing all go
 * by the document query's current record, and formClose closes the two.
 */
#include "till/posxsdyxp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "till/documentlinesgrid.h"
#include "till/posreceipt.h"
#include "till/tilldocuments.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_Dyxp, F_Posxs_Dyxp)

namespace {}  // namespace

TF_Posxs_Dyxp::TF_Posxs_Dyxp(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_Dyxp"_s);
  setWindowTitle(u"补打当天小票"_s);
  auto* page = new QVBoxLayout(this);
  auto* tools = new QHBoxLayout;
  const QList<QPushButton*> buttons = qui::addButtons(
      tools, {{u"打印F5"_s, u"btnPrint"_s}, {u"退出Esc"_s, u"btnExit"_s}}, false);
  btnPrint = buttons[0];
  btnExit = buttons[1];
  // In a QDialog push buttons are auto-default, so without this Enter in the list could press one
  // of them.
  for (QPushButton* b : buttons) b->setAutoDefault(false);
  tools->addStretch();
  page->addLayout(tools);

  cxGrid1 = qui::captionedGrid(u"cxGrid1"_s, &F_DataModule->D_PosDyxp,
                               {{u"gl_djh"_s, u"销售单号"_s},
                                {u"pos_xsrq"_s, u"销售时间"_s},
                                {u"hy_bh"_s, u"会员编号"_s},
                                {u"hy_name"_s, u"会员姓名"_s},
                                {u"pos_yfje"_s, u"应付金额"_s},
                                {u"a_name"_s, u"操作员"_s}});
  for (const QString& hidden : {u"id"_s, u"hy_sn"_s}) cxGrid1->setColumnHidden(hidden, true);
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  setMoneyColumnFormat(*cxGrid1, u"pos_yfje"_s);
  cxGrid1->setCountColumn(u"gl_djh"_s);
  for (const QString& c : {u"gl_djh"_s, u"pos_xsrq"_s}) cxGrid1->setColumnFitsContents(c);
  cxGrid1->horizontalHeader()->setStretchLastSection(true);
  page->addWidget(cxGrid1, 3);

  lDetail = qui::namedLabel(this, u"lDetail"_s);
  lDetail->setText(u"单据的详细信息"_s);
  page->addWidget(lDetail);
  cxGrid2 = till::documentLinesGrid(u"cxGrid2"_s, &F_DataModule->D_PosDyxp2);
  page->addWidget(cxGrid2, 2);

  connect(btnPrint, &QPushButton::clicked, this, &TF_Posxs_Dyxp::btnPrintClick);
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
  // showLines takes no row from the signal but reads the query's current record, so it relies on
  // the grid keeping the query on the selected row.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showLines(); });
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Posxs_Dyxp::btnPrintClick);
  resize(820, 560);
}

void TF_Posxs_Dyxp::formActivate() {
  // FormActivate runs the query again and jumps to the top row; the test keeps the cashier's
  // choice when the form is merely activated again.
  if (takeShowing()) FormActivate();
}

void TF_Posxs_Dyxp::FormActivate() {
  // The bounds run from the bare day, which as text sorts before the same day with a time, to that
  // day's 23:59:59. Both come from one reading of the clock. Descending id puts the latest
  // document first.
  openQuery(
      F_DataModule->Q_PosDyxp,
      till::headersWithMemberSql() + u"where d.pos_xsrq >= :d and d.pos_xsrq <= :d || ' 23:59:59' order by d.id desc"_s,
      {{u"d"_s, qos::Clock::today().toString(u"yyyy-MM-dd"_s)}});
  if (qui::gridHasRows(cxGrid1)) {
    cxGrid1->selectRow(0);
    cxGrid1->setFocus(Qt::OtherFocusReason);
  }
  // Called directly because currentRowChanged is not raised when the list is empty or the row does
  // not change; the lines shown before would otherwise remain.
  showLines();
}

void TF_Posxs_Dyxp::showLines() {
  const qdb::Query& documents = F_DataModule->Q_PosDyxp;
  if (!documents.isOpen() || documents.eof()) {
    // Without a current document the lines query is closed, so the lower grid cannot keep the
    // lines of an earlier one.
    F_DataModule->Q_PosDyxp2.close();
    lDetail->setText(u"单据的详细信息"_s);
    return;
  }
  const QString number = documents.field("gl_djh").asText();
  lDetail->setText(u"单据 "_s + number + u" 的详细信息"_s);
  openQuery(F_DataModule->Q_PosDyxp2, till::documentLinesSql(), {{u"n"_s, number}});
}

void TF_Posxs_Dyxp::btnPrintClick() {
  const qdb::Query& documents = F_DataModule->Q_PosDyxp;
  // F5 and the button also work on an empty day, when there is no number to print.
  if (!documents.isOpen() || documents.eof()) return;
  // One copy, whatever the settings say about copies or printing after a sale; the preview setting
  // still applies.
  till::printPosReceipt(frxReport1, documents.field("gl_djh").asText(), 1);
}

bool TF_Posxs_Dyxp::formKeyDown(QKeyEvent* event) {
  // Ctrl+F5 and Alt+F5 are passed on; Shift+F5 prints like F5.
  if (event->key() != Qt::Key_F5 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  btnPrintClick();
  return true;
}

void TF_Posxs_Dyxp::formClose() {
  // The queries belong to the data module and outlive this form, so they are closed here.
  F_DataModule->Q_PosDyxp.close();
  F_DataModule->Q_PosDyxp2.close();
}
