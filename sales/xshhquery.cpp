// The exchange form's query tab "商品销售查询": audited exchanges of a period and a customer as
// documents with their lines, as sums per goods with the goods' lines, and line by line; its
// view, print, export and un-audit are the frame's query tab (documents/querytab.h), the
// un-audit through the exchange's rules (unCheckExchange).
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "coreui/displayformat.h"
#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/reservedfilter.h"
#include "queries/partypicker.h"
#include "sales/xshh.h"

using namespace Qt::StringLiterals;

namespace {

// The query tab's customer chooser: every customer whose name, short code, number, telephone
// or address holds the text typed; "查询全部客户" for all of them.
const queries::PartyList& exchangeCustomers() {
  // Built on the first call and kept for the life of the program, so the reference stays valid.
  // The chooser and currentSearch both work from this one list.
  static const queries::PartyList list = [] {
    queries::PartyList l = queries::partyColumns(true);
    l.panelName = u"RzPanel_Kh2"_s;
    l.matched = {l.name, l.shortCode, l.key, l.phone, l.address};
    l.gridName = u"cxGrid4"_s;
    l.okName = u"btnOK2"_s;
    l.exitName = u"btnExit2"_s;
    l.allCaption = u"查询全部客户"_s;
    l.allName = u"chkKhAll"_s;
    l.everyParty = {u"全部客户"_s, u"当前客户"_s};
    return l;
  }();
  return list;
}

// One caption per column, shared by the lists and lower lists of the tab.
void captionAuditedGrid(qui::DataGrid& grid) {
  // One table serves the document list, the summary and the line lists, so a column name has to
  // mean the same in each of them. The column names are plain ASCII and go through Latin-1; the
  // captions are Chinese and have to go through UTF-8.
  for (const auto& [column, caption] : {std::pair{"kh_name", "客户名称"},
                                        {"rq", "日期"},
                                        {"djh", "单据号"},
                                        {"yfje", "应收金额"},
                                        {"sfje", "实收金额"},
                                        {"ck_name", "仓库名称"},
                                        {"u_name", "经办人"},
                                        {"a_name", "操作员"},
                                        {"dnote", "备注"},
                                        {"ls_checker", "审核人"},
                                        {"ls_chkrq", "审核日期"},
                                        {"g_sn", "商品编号"},
                                        {"g_name", "商品名称"},
                                        {"dw_name", "单位"},
                                        {"sl", "换出数量"},
                                        {"sl2", "退回数量"},
                                        {"zje", "总金额"},
                                        {"gg_name", "规格型号"},
                                        {"color_name", "颜色"},
                                        {"g_bz", "备注"},
                                        {"ls_xsrq", "开单日期"},
                                        {"gl_djh", "单据号"},
                                        {"ls_dj", "换出单价"},
                                        {"ls_sl", "换出数量"},
                                        {"ls_dj2", "退回单价"},
                                        {"ls_sl2", "退回数量"},
                                        {"ls_zje", "总金额"},
                                        {"ls_bz", "备注"}})
    grid.setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
  for (const char* number : {"djh", "gl_djh", "rq", "ls_xsrq"}) grid.setColumnFitsContents(QString::fromLatin1(number));
  for (const char* hidden : {"kh_sn", "ck_sn", "kh_jm", "dsort", "id", "g_kc", "g_sccs"})
    grid.setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* m : {"yfje", "sfje", "zje", "ls_zje"}) {
    setMoneyColumnFormat(grid, QString::fromLatin1(m));
    setMoneySummaryFormat(grid, QString::fromLatin1(m));
  }
  // Unit prices get the money format but no summary: a sum of prices over several lines would mean
  // nothing. Amounts and quantities get both.
  for (const char* m : {"ls_dj", "ls_dj2"}) setMoneyColumnFormat(grid, QString::fromLatin1(m));
  for (const char* q : {"sl", "sl2", "ls_sl", "ls_sl2"}) {
    setQtyColumnFormat(grid, QString::fromLatin1(q));
    setQtySummaryFormat(grid, QString::fromLatin1(q));
  }
}

}  // namespace

// Builds the customer filter and hangs the exchange's own behaviour on the frame's query tab. The
// hooks search, currentChanged, viewDocument and print lead back into this form: searchAudited
// fills the main list, showAuditedLines the list below it. Whatever starts a search here goes
// through runSearch of the tab and does not call searchAudited directly.
void TF_Xshh::buildQueryTab() {
  docs::QueryTab* t = cxTab3;
  auto* customer = new QWidget(t);
  auto* row = new QHBoxLayout(customer);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  tKhName1 = new QLineEdit(customer);
  tKhName1->setObjectName(u"tKhName1"_s);
  qui::refuseReservedPunctuation(tKhName1);
  btnGhsSele = new QToolButton(customer);
  btnGhsSele->setObjectName(u"btnGhsSele"_s);
  btnGhsSele->setText(u"…"_s);
  btnGhsSele->setFocusPolicy(Qt::TabFocus);
  row->addWidget(tKhName1, 1);
  row->addWidget(btnGhsSele);
  // The tab knows the filter as one widget; the proxy passes focus given to that widget on to the
  // edit inside it.
  customer->setFocusProxy(tKhName1);
  t->addFilterField(u"客户名称："_s, customer, 1);
  RzPanel_Kh2 = new queries::PartyPicker(exchangeCustomers(), tKhName1, t);
  // The button hands over an empty text, not what stands in the edit, so a half-typed customer
  // does not narrow the chooser.
  connect(btnGhsSele, &QToolButton::clicked, RzPanel_Kh2, [this] { RzPanel_Kh2->showMatching({}); });
  connect(RzPanel_Kh2, &queries::PartyPicker::picked, t, &docs::QueryTab::runSearch);
  // While the chooser is open, Return in the edit starts no search here; the search then comes
  // from the chooser's picked signal.
  connect(tKhName1, &QLineEdit::returnPressed, t, [this] {
    if (!RzPanel_Kh2->isVisible()) cxTab3->runSearch();
  });

  t->showUnauditAll();
  t->unauditOutsideListText = u"取消审核只能在单据表进行！"_s;
  // The lower grid shows lines, which carry the document number as gl_djh, while the document list
  // has it as djh.
  t->setLowerNumberColumn(u"gl_djh"_s);
  for (qui::DataGrid* grid : {t->cxGrid2, t->cxGrid3}) captionAuditedGrid(*grid);
  t->search = [this] { searchAudited(); };
  t->currentChanged = [this] { showAuditedLines(); };
  t->viewDocument = [this](const QString& no) { previewSaved(no); };
  t->setListPrint(docs::QueryList::Summary, {.title = u"商品换货汇总表"_s});
  t->setListPrint(docs::QueryList::Detail, {.title = u"商品换货明细表"_s});
  // The document list prints under the customer searched for.
  t->print = [this] {
    const QString customer = tKhName1->text().trimmed();
    // Set again at each print because the title depends on the customer text: an empty edit gives
    // "所有客户销售单据", the text "abc" gives "abc销售单据".
    cxTab3->setListPrint(docs::QueryList::Documents,
                         {.title = (customer.isEmpty() ? u"所有客户"_s : customer) + u"销售单据"_s,
                          .totals = {{u"yfje"_s, u"应付合计金额："_s, {}}, {u"sfje"_s, u"实付合计金额："_s, {}}}});
    cxTab3->printShownList();
  };
  // Coming to the tab starts from every customer and the document list.
  connect(cxPageControl, &QTabWidget::currentChanged, this, [this](int index) {
    // The signal comes for each page of the form; pages other than the query tab are left alone.
    if (cxPageControl->widget(index) != cxTab3) return;
    RzPanel_Kh2->clear();
    // With no customer text left over there is nothing to reset, and the list already shown stays
    // without another query.
    if (tKhName1->text().isEmpty()) return;
    tKhName1->clear();
    // Clearing the edit in code does not emit returnPressed, so the search has to be started here.
    cxTab3->runSearch();
  });
}

// The values stand in the order of the fields of Search. The end date carries 23:59:59, so that an
// exchange made at 15:30 on the last day still belongs to the period.
sales::xshhcx::Search TF_Xshh::currentSearch() const {
  return {cxTab3->fromDate(), cxTab3->toDateEnd(), queries::partySearchKey(exchangeCustomers(), tKhName1->text())};
}

// The radio buttons choose the statement together with the query and model that show it and the
// export captions; these have to change together, or the grid would show one list while another is
// opened. Then the list is opened, its first row made current and the lower list filled from that
// row.
void TF_Xshh::searchAudited() {
  docs::QueryTab* t = cxTab3;
  // Kept for showAuditedLines: the lines of a goods must come from the same period and customer as
  // the summary above them, even when the operator has changed the filter since without searching.
  search_ = currentSearch();
  sales::xshhcx::Statement st;
  qdb::Query* list = nullptr;
  if (t->rHzb->isChecked()) {
    st = sales::xshhcx::summaryStatement(search_);
    list = &F_DataModule->Q_GXsHZ;
    t->cxGrid2->setQueryModel(&F_DataModule->D_GXsHZ);
    t->setExportChoices(u"汇总表(&Y)"_s, u"单据明细表(&Z)"_s);
  } else if (t->rMxb->isChecked()) {
    st = sales::xshhcx::lineStatement(search_);
    list = &F_DataModule->Q_GList2;
    t->cxGrid2->setQueryModel(&F_DataModule->D_GList2);
    t->setExportChoices(u"明细表"_s, {});
  } else {
    st = sales::xshhcx::documentStatement(search_);
    list = &F_DataModule->Q_KhDj;
    t->cxGrid2->setQueryModel(&F_DataModule->D_KhDj);
    t->setExportChoices(u"单据表(&Y)"_s, u"单据的详细信息(&Z)"_s);
  }
  // Just the document list names its number djh; the other two lists are set to gl_djh.
  t->setNumberColumn(t->rDjb->isChecked() ? u"djh"_s : u"gl_djh"_s);
  openQuery(*list, st.sql, st.params);
  // The grid may just have been given another model with other columns, so captions, widths,
  // hidden columns and formats are applied again after the query is open.
  captionAuditedGrid(*t->cxGrid2);
  // The line list already shows single lines, so the lower grid and its label are hidden for it.
  const bool lower = !t->rMxb->isChecked();
  t->cxGrid3->setVisible(lower);
  t->linesLabel->setVisible(lower);
  if (qui::gridHasRows(t->cxGrid2)) t->cxGrid2->setCurrentIndex(t->cxGrid2->model()->index(0, 0));
  // Called directly because an empty list gets no current row above; the call then closes the
  // lower query, so lines of the previous search do not remain.
  showAuditedLines();
  // A search may run while another page is in front; the focus is then left where it is.
  if (cxPageControl->currentWidget() == t) t->cxGrid2->setFocus();
}

// Fills the lower list from the current row of the main list. In the document list the key is djh
// and leads to the lines of that exchange; in the summary it is g_sn and leads to the lines of
// that goods within search_. Each of the two has its own query and model, so the grid is switched
// before the query is opened.
void TF_Xshh::showAuditedLines() {
  docs::QueryTab* t = cxTab3;
  if (t->rMxb->isChecked()) return t->setLinesCaption({});
  const bool documents = t->rDjb->isChecked();
  qdb::Query& lower = documents ? F_DataModule->Q_KhDjList : F_DataModule->Q_GList;
  t->cxGrid3->setQueryModel(documents ? &F_DataModule->D_KhDjList : &F_DataModule->D_GList);
  // A document's lines stand under "单据的详细信息：", a goods' exchanges under "单据详细信息：".
  t->setLinesHeading(documents ? u"单据的详细信息："_s : u"单据详细信息："_s);
  const QString key = t->currentValue(documents ? u"djh"_s : u"g_sn"_s).toString();
  // No current row, or one without a key: the lower query is closed so that it does not show lines
  // belonging to another row.
  if (key.isEmpty()) {
    lower.close();
    return t->setLinesCaption({});
  }
  const sales::xshhcx::Statement st = documents ? sales::xshhcx::documentLinesStatement(key)
                                                : sales::xshhcx::lineStatement(search_, key);
  openQuery(lower, st.sql, st.params);
  captionAuditedGrid(*t->cxGrid3);
  // Has to follow captionAuditedGrid, which names this column "规格型号"; the goods' lines keep that
  // caption.
  if (documents) t->cxGrid3->setCaption(u"gg_name"_s, u"商品规格"_s);
  t->setLinesCaption(documents ? key + u" "_s + t->currentValue(u"kh_name"_s).toString()
                               : t->currentValue(u"g_name"_s).toString());
}
