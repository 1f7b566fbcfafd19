/*
 * Shows and prints what the current operator sold per goods number between two dates. A showing
 * sets both dates to today and searches at once; the search fills Q_PosxsSyy, which the grid reads
 * through D_PosxsSyy and which printing hands to the report. The query belongs to the data module,
 * so it is closed when the dialog closes.
 */
#include "till/posxssyymx.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/printsql.h"
#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/report/reporterror.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_Syymx, F_Posxs_Syymx)

namespace till {

// The cashier is matched on the line, the date and the suspension mark on its document. The left
// join keeps lines whose goods record is gone, with an empty name, and max() picks one name
// because the grouping is by number alone. The time added to :d2 takes in the whole last day: a
// sale at 18:30 would sort after the bare date and be lost. A null pos_note is turned into ''
// since comparing null with 'gd' would drop the document.
QString cashierDetailSql() {
  return u"select s.g_sn, ifnull(max(g.g_name), '') as gname, sum(s.pos_sl) as sl, sum(s.pos_zje) as zje "
         "from jxc_posxssp s left join jxc_goods g on g.g_sn = s.g_sn where s.a_name = :a and s.gl_djh in "
         "(select d.gl_djh from jxc_posxsd d where d.pos_xsrq >= :d1 and d.pos_xsrq <= :d2 || ' 23:59:59' and "
         "ifnull(d.pos_note, '') <> 'gd') group by s.g_sn order by s.g_sn desc"_s;
}

}  // namespace till

namespace {

// Year first and with leading zeros, so that comparing the dates as text follows the calendar. The
// query and the report's variables both use this form.
QString detailDate(const QDateEdit* edit) { return edit->date().toString(u"yyyy-MM-dd"_s); }

}  // namespace

TF_Posxs_Syymx::TF_Posxs_Syymx(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_Syymx"_s);
  auto* page = new QVBoxLayout(this);
  auto* filter = new QHBoxLayout;
  sdate = qui::dateEdit(u"sdate"_s, this);
  eDate = qui::dateEdit(u"eDate"_s, this);
  filter->addWidget(new QLabel(u"开始时间："_s, this));
  filter->addWidget(sdate);
  filter->addWidget(new QLabel(u"截止时间："_s, this));
  filter->addWidget(eDate);
  const QList<QPushButton*> buttons = qui::addButtons(filter, {{u"查询(F2)"_s, u"btnSearch"_s},
                                                               {u"打印明细(F3)"_s, u"btnPrint"_s},
                                                               {u"打印汇总(F4)"_s, u"btnPrint2"_s},
                                                               {u"退出(Esc)"_s, u"btnExit"_s}});
  btnSearch = buttons[0];
  btnPrint = buttons[1];
  btnPrint2 = buttons[2];
  btnExit = buttons[3];
  // In a QDialog an auto-default button is pressed by Enter; switching it off keeps Enter in a
  // date field from starting a button's action.
  for (QPushButton* b : buttons) b->setAutoDefault(false);
  page->addLayout(filter);

  cxGrid1 = qui::captionedGrid(
      u"cxGrid1"_s, &F_DataModule->D_PosxsSyy,
      {{u"g_sn"_s, u"商品编号"_s}, {u"gname"_s, u"商品名称"_s}, {u"sl"_s, u"商品数量"_s}, {u"zje"_s, u"商品金额"_s}});
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  setQtyColumnFormat(*cxGrid1, u"sl"_s);
  setQtySummaryFormat(*cxGrid1, u"sl"_s);
  setMoneyColumnFormat(*cxGrid1, u"zje"_s);
  setMoneySummaryFormat(*cxGrid1, u"zje"_s);
  cxGrid1->setCountCaption(u"品种："_s);
  cxGrid1->setCountColumn(u"g_sn"_s);
  cxGrid1->setColumnFitsContents(u"g_sn"_s);
  page->addWidget(cxGrid1, 1);
  page->addWidget(new QLabel(u"说明：查询的商品总金额不包括抹零金额"_s, this));

  connect(btnSearch, &QPushButton::clicked, this, &TF_Posxs_Syymx::btnSearchClick);
  connect(btnPrint, &QPushButton::clicked, this, &TF_Posxs_Syymx::btnPrintClick);
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
  resize(640, 520);
}

// Reads curOperatorName on each call, so a dialog that outlives a change of cashier has the new
// name at its next showing. The window caption and the printed title share it.
QString TF_Posxs_Syymx::title() const { return u"当前收银员“"_s + curOperatorName + u"”明细"_s; }

void TF_Posxs_Syymx::formActivate() {
  if (takeShowing()) FormActivate();
}

void TF_Posxs_Syymx::FormActivate() {
  setWindowTitle(u"打印"_s + title());
  const QDate today = qos::Clock::today();
  sdate->setDate(today);
  eDate->setDate(today);
  // Must follow the two setDate calls, because the search reads its range from the edits.
  btnSearchClick();
}

void TF_Posxs_Syymx::btnSearchClick() {
  openQuery(F_DataModule->Q_PosxsSyy, till::cashierDetailSql(),
            {{u"a"_s, curOperatorName}, {u"d1"_s, detailDate(sdate)}, {u"d2"_s, detailDate(eDate)}});
  // The goods name takes the width the numbers leave.
  if (const int name = cxGrid1->columnOf(u"gname"_s); name >= 0)
    cxGrid1->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Stretch);
  if (qui::gridHasRows(cxGrid1)) cxGrid1->selectRow(0);
}

void TF_Posxs_Syymx::btnPrintClick() {
  try {
    frxReport1.load(qos::reportFile(u"syymx.fr3"_s));
    // Clearing comes before the setVariable calls; after them it would wipe the title and the
    // dates.
    frxReport1.clearVariables();
    frxReport1.setVariable(u"title"_s, title());
    frxReport1.setVariable(u"date1"_s, detailDate(sdate));
    frxReport1.setVariable(u"date2"_s, detailDate(eDate) + u" 23:59:59"_s);
    qdb::Query& detail = F_DataModule->Q_PosxsSyy;
    // The dataset names are taken from the template, and each is bound to the same query, so
    // renaming a dataset in syymx.fr3 needs no change here.
    for (const QString& name : lineDatasetNames(frxReport1.templ())) frxReport1.bindDataset(name, &detail);
    frxReport1.preview(this);
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
    return;
  }
  // Reached only when the preview raised no ReportError; after an error the dialog stays open.
  accept();
}

bool TF_Posxs_Syymx::formKeyDown(QKeyEvent* event) {
  // Combinations with Ctrl or Alt are passed on, so Ctrl+F3 does not print.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  switch (event->key()) {
    case Qt::Key_F2:
      btnSearchClick();
      return true;
    case Qt::Key_F3:
      btnPrintClick();
      return true;
    default:
      return false;
  }
}

void TF_Posxs_Syymx::formClose() { F_DataModule->Q_PosxsSyy.close(); }
