/*
 * Lists the stock documents of a period in an upper grid and the goods lines of the current one in
 * a lower grid. A search builds one statement from the dates and the text field, opens it in
 * Q_Djcx1 and then refreshes the lower half; after that, a change of the current row in Q_Djcx1
 * reopens Q_Djcx2 for that row's number. Both queries belong to the shared data module, so the
 * form closes them itself. Activation resets the filters under a loading guard and then searches
 * once.
 */
#include "statistics/djcx.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "queries/lowerpanel.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"
#include "statistics/djcxqueries.h"

using namespace Qt::StringLiterals;

namespace {

using queries::ColumnFormat;
using queries::numberColumn;
using queries::textColumn;

queries::QueryView documentView() {
  queries::QueryView v;
  // The names are the aliases kindSelect gives its columns in djcxqueries.cpp, so one renamed
  // there has to be renamed here too.
  v.columns = {textColumn(u"djh"_s, u"单据号"_s, true),
               textColumn(u"rq"_s, u"开单日期"_s, true),
               textColumn(u"zflx"_s, u"单据类型"_s),
               textColumn(u"ghskh"_s, u"供货商/客户"_s),
               textColumn(u"ck_name"_s, u"仓库名称"_s),
               numberColumn(u"yfje"_s, u"应付金额"_s, ColumnFormat::Money, false),
               numberColumn(u"sfje"_s, u"实付金额"_s, ColumnFormat::Money, false),
               textColumn(u"u_name"_s, u"经办人"_s),
               textColumn(u"djh2"_s, u"原始单号"_s),
               textColumn(u"dnote"_s, u"备注"_s)};
  v.hidden = {u"a_name"_s, u"dsort"_s};
  v.countColumn = u"djh"_s;
  return v;
}

queries::QueryView lineView() {
  queries::QueryView v;
  v.columns = {textColumn(u"g_sn"_s, u"商品编号"_s),   textColumn(u"g_name"_s, u"商品名称"_s),
               textColumn(u"dw_name"_s, u"单位"_s),    textColumn(u"gg_name"_s, u"规格型号"_s),
               textColumn(u"color_name"_s, u"颜色"_s), numberColumn(u"sl"_s, u"数量"_s, ColumnFormat::Quantity, true)};
  v.countColumn = u"g_sn"_s;
  return v;
}

// The kinds this form previews; a sale or customer return rung up at a till prints as its
// ticket.
const queries::DocumentView& listedDocuments() {
  static const queries::DocumentView view{
      {u"XS"_s, u"XT"_s, u"CJ"_s, u"CT"_s, u"DB"_s, u"BS"_s, u"BY"_s, u"CF"_s, u"KB"_s}, true};
  return view;
}

// Stands until showLines first runs, which writes the document's number into the label or clears
// it.
const QString kLinesCaption = u"单据的详细内容："_s;

}  // namespace

TF_Djcx::TF_Djcx(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Djcx"_s);
  setWindowTitle(u"单据查询"_s);
  btn_Ckdj = addCommand(u"btn_Ckdj"_s, u"查看单据"_s);
  // The list is neither exported nor printed.
  btn_Export->hide();
  btn_Prin->hide();

  const qui::PeriodPicker period = addPeriod(u"开单日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  tkey = addFilterField(u"输入单据号、原始单号或备注信息进行查询："_s, u"tkey"_s, 160);
  addSearchButton(u"btnSearch"_s);

  lblNote = qui::namedLabel(nullptr, u"lblNote"_s);
  lblNote->setText(
      u"单据查询可以查询系统中的所有有关库存操作的单据，包括：\n"
      "采购进货单、采购退货单、商品销售单、顾客退货单、库存调拨单、商品报损单、商品报溢单、"
      "商品拆分单、商品捆绑单和赠品兑换单。"_s);
  lblNote->setWordWrap(true);
  body()->addWidget(lblNote);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Djcx1, documentView());
  cxGrid1->setCountCaption(u"单据合计："_s);
  cxGrid1->setCountNumberColumn(u"rq"_s);
  // The stretch gives the list the spare height; the lower panel is added without one and is
  // fitted in resizeEvent.
  body()->addWidget(cxGrid1, 1);

  lowerPanel = new QWidget;
  lowerPanel->setObjectName(u"lowerPanel"_s);
  auto* lower = new QVBoxLayout(lowerPanel);
  lower->setContentsMargins(0, 0, 0, 0);
  lblLines = qui::namedLabel(nullptr, u"lblLines"_s);
  lblLines->setText(kLinesCaption);
  lower->addWidget(lblLines);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Djcx2, lineView());
  lower->addWidget(cxGrid2, 1);
  body()->addWidget(lowerPanel);

  onSearch = [this] { runSearch(); };
  connect(btn_Ckdj, &QPushButton::clicked, this, &TF_Djcx::viewDocument);
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Djcx::viewDocument);
  connect(&F_DataModule->Q_Djcx1, &qdb::Query::currentRowChanged, this, &TF_Djcx::showLines);
}

void TF_Djcx::formActivate() {
  // When takeShowing() gives false, the filters, the list and the current row stay as the operator
  // left them.
  if (!takeShowing()) return;
  {
    // The guard lives only in this block, so it is gone before the one search() that follows all
    // the filter changes.
    LoadingGuard loading(*this);
    queries::setThisMonth(tdate1, tdate2);
    tkey->clear();
    setCurrentGrid(cxGrid1);
    queries::applyView(*cxGrid1, documentView());
    queries::applyView(*cxGrid2, lineView());
  }
  search();
}

void TF_Djcx::formClose() {
  // These queries outlive the form, so neither would be closed by the form going away.
  F_DataModule->Q_Djcx1.close();
  F_DataModule->Q_Djcx2.close();
}

void TF_Djcx::resizeEvent(QResizeEvent* event) {
  queries::QueryFrame::resizeEvent(event);
  queries::fitLowerPanel(*lowerPanel, *cxGrid2, event->size().height());
}

void TF_Djcx::runSearch() {
  const queries::PeriodBounds bounds = queries::periodBounds(tdate1, tdate2);
  QVariantMap params;
  const QString sql = statistics::documentListStatement({bounds.from, bounds.to, queries::filterText(tkey)}, params);
  openQuery(F_DataModule->Q_Djcx1, sql, params);
  // Called outright besides the currentRowChanged connection, so the lines and their caption fit
  // the new result even if opening the list did not move the current row.
  showLines();
  cxGrid1->setFocus();
}

void TF_Djcx::showLines() {
  qdb::Query& documents = F_DataModule->Q_Djcx1;
  qdb::Query& lines = F_DataModule->Q_Djcx2;
  // Without a document there is no number to read, so the previous document's lines and caption
  // are taken away first.
  if (!qui::gridHasRows(cxGrid1)) {
    lines.close();
    lblLines->clear();
    return;
  }
  const QString number = documents.field(u"djh"_s).asText();
  lblLines->setText(u"单据"_s + number + u"的详细内容："_s);
  QVariantMap params;
  const QString sql = statistics::documentLinesStatement(number, params);
  // An empty statement means the number's first two letters have no line table. The caption keeps
  // the number, and closing the query keeps the last document's lines from standing under it.
  if (sql.isEmpty()) return lines.close();
  openQuery(lines, sql, params);
}

void TF_Djcx::viewDocument() {
  // A double click or the button can come while the list is empty, and then there is no current
  // number to preview.
  if (!qui::gridHasRows(cxGrid1)) return;
  queries::previewDocument(F_DataModule->Q_Djcx1.field(u"djh"_s).asText(), listedDocuments(), this);
}

QUARROW_COMMAND_FORM(TF_Djcx, F_Djcx)
