/*
 * Runs the sales order form on the shared document frame, with orders in jxc_xsd and their lines
 * in jxc_xssp joined by gl_djh. The constructor wires the pending and query tabs through callbacks
 * that lead back into this form. On the query tab a search fills the upper list and then the lines
 * below it, while a change of row refills the lines alone. That list switches between two queries,
 * and the one its grid holds tells which kind of list is on screen. Captions and formats there
 * follow each opening, because they depend on the columns the query returned.
 */
#include "sales/spdd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/orderquery.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/likepattern.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "queries/warehousebox.h"
#include "sales/customerkind.h"
#include "sales/spddmodi.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spdd, F_Spdd)

namespace {

// One rules object serves the form; it is built at the first call and lasts until the program
// ends.
sales::SalesOrderRules& salesOrderRules() {
  static sales::SalesOrderRules rules;
  return rules;
}

using Captions = QList<std::pair<const char*, const char*>>;

// The columns are prefixed with s, so a statement using them must alias jxc_xssp as s. sj is the
// price after discount: 100 at a rate of 0.9 gives 90.
const QString kLineAmounts =
    u"s.ls_lsj, s.ls_dj, s.ls_dzl, s.ls_dj * s.ls_dzl as sj, s.ls_sl, s.ls_je, s.ls_tax, s.ls_taxdj, s.ls_taxje, "
    "s.ls_zje, s.ls_cbj, s.ls_zcb, s.ls_bz, s.ls_cksl, s.ls_cbj2, s.ls_zhje, s.t_zp"_s;

// Entry, pending and query lines all select this one list, so a column added to kLineAmounts
// reaches all three grids.
QString orderLineColumns() { return docs::goodsLineColumns(sales::salesOrderKind(), kLineAmounts); }

// Captions the listed columns and hides every other column of the grid's query.
void showOrderColumns(qui::DataGrid& grid, const Captions& captions) {
  // Without a query there are no column names to go through, so the grid is left as it is.
  const qdb::Query* q = grid.query();
  if (!q) return;
  // Names are compared without regard to case, so a column returned as LS_DJ still matches ls_dj.
  // A column that is selected but has no caption stays hidden, which lets a query carry fields for
  // the code's own use.
  for (const QString& column : q->columnNames()) {
    const bool shown = std::any_of(captions.begin(), captions.end(), [&](const auto& c) {
      return column.compare(QString::fromLatin1(c.first), Qt::CaseInsensitive) == 0;
    });
    grid.setColumnHidden(column, !shown);
  }
  for (const auto& [column, caption] : captions)
    grid.setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
}

// With summed set, the column's total gets the money format as well as its cells.
void formatOrderMoney(qui::DataGrid& grid, std::initializer_list<const char*> columns, bool summed) {
  for (const char* c : columns) {
    setMoneyColumnFormat(grid, QString::fromLatin1(c));
    if (summed) setMoneySummaryFormat(grid, QString::fromLatin1(c));
  }
}

const Captions kPendingLineCaptions{{"g_sn", "商品编号"},   {"g_name", "商品名称"},   {"gg_name", "规格型号"},
                                    {"color_name", "颜色"}, {"dw_name", "单位"},      {"ls_cbj", "成本价"},
                                    {"ls_lsj", "零售价"},   {"ls_dj", "单价"},        {"ls_dzl", "打折率"},
                                    {"ls_sl", "数量"},      {"ls_zcb", "总成本"},     {"ls_je", "金额"},
                                    {"ls_tax", "税率"},     {"ls_taxdj", "含税单价"}, {"ls_taxje", "税额"},
                                    {"ls_zje", "总金额"},   {"ls_bz", "备注"},        {"a_name", "操作员"}};

// dj is no stored column: showAuditedLines computes it in its select, and the caption depends on
// that alias.
const Captions kQueryLineCaptions{{"gl_djh", "单据号"},     {"g_sn", "商品编号"},   {"g_name", "商品名称"},
                                  {"gg_name", "规格型号"},  {"color_name", "颜色"}, {"dw_name", "单位"},
                                  {"ls_dj", "单价"},        {"ls_dzl", "折扣"},     {"dj", "折后价"},
                                  {"ls_sl", "数量"},        {"ls_je", "金额"},      {"ls_tax", "税率"},
                                  {"ls_taxdj", "含税单价"}, {"ls_taxje", "税金"},   {"ls_zje", "总金额"},
                                  {"a_name", "操作员"},     {"ls_bz", "备注"}};

const Captions kPendingListCaptions{{"gl_djh", "单据号"},    {"ls_xsrq", "开单日期"}, {"kh_name", "客户名称"},
                                    {"ck_name", "仓库名称"}, {"ls_yfje", "应收金额"}, {"ls_sfje", "实收金额"},
                                    {"ls_kmmc", "付款方式"}, {"u_name", "经办人"},    {"a_name", "操作员"},
                                    {"ls_note", "备注"}};

const Captions kAuditedListCaptions{{"gl_djh", "单据号"},     {"ls_xsrq", "开单日期"},  {"kh_name", "客户名称"},
                                    {"ck_name", "仓库名称"},  {"ls_yfje", "应付金额"},  {"ls_sfje", "实付金额"},
                                    {"ls_checker", "审核人"}, {"ls_chkrq", "审核日期"}, {"a_name", "操作员"},
                                    {"u_name", "经办人"},     {"ls_note", "备注"}};

const Captions kDetailCaptions{
    {"ls_xsrq", "开单日期"}, {"gl_djh", "单据号"},     {"g_sn", "商品编号"},      {"g_name", "商品名称"},
    {"ls_dj", "单价"},       {"ls_dzl", "折扣"},       {"ls_tax", "税率"},        {"ls_taxdj", "含税单价"},
    {"ls_je", "金额"},       {"ls_taxje", "税额"},     {"ls_sl", "数量"},         {"ls_zje", "总金额"},
    {"dw_name", "单位"},     {"gg_name", "规格型号"},  {"kh_name", "供货商名称"}, {"ck_name", "仓库名称"},
    {"u_name", "经办人"},    {"ls_checker", "审核人"}, {"ls_chkrq", "审核日期"},  {"ls_note", "备注"}};

void formatOrderLines(qui::DataGrid& grid) {
  // Unit prices get no total, since adding the prices of different goods means nothing; the
  // amounts below do. The names cover several grids, and not every query has them all: the detail
  // list selects neither ls_lsj nor sj.
  formatOrderMoney(grid, {"ls_lsj", "ls_dj", "sj", "dj", "ls_taxdj", "ls_cbj"}, false);
  formatOrderMoney(grid, {"ls_je", "ls_taxje", "ls_zje", "ls_zcb"}, true);
  setQtyColumnFormat(grid, u"ls_sl"_s);
  setQtySummaryFormat(grid, u"ls_sl"_s);
}

}  // namespace

TF_Spdd::TF_Spdd(QWidget* parent)
    : docs::DocumentForm(salesOrderRules(), parent),
      orders_(&F_DataModule->ADOConn),
      ordersModel_(&orders_),
      details_(&F_DataModule->ADOConn),
      detailsModel_(&details_),
      orderLines_(&F_DataModule->ADOConn),
      orderLinesModel_(&orderLines_) {
  setObjectName(u"F_Spdd"_s);
  btnAddOld->setText(u"商品添加(F2)"_s);
  cxTab2->btn_Date->setText(u"修改"_s);
  // The order query has the document and detail lists only, and prints no list.
  cxTab3->rHzb->hide();
  cxTab3->btn_Prin3->hide();
  cxTab3->setLinesHeading(u"单据的详细信息："_s);
  // Both filter fields are created with the tab as parent, so Qt deletes them along with it.
  comCk3 = new QComboBox(cxTab3);
  comCk3->setObjectName(u"comCk3"_s);
  tKey3 = new QLineEdit(cxTab3);
  tKey3->setObjectName(u"tKey3"_s);
  qui::refuseReservedPunctuation(tKey3);
  cxTab3->addFilterField(u"收货仓库："_s, comCk3);
  cxTab3->addFilterField(u"单据号/备注/客户信息："_s, tKey3, 1);
  cxTab3->setNumberColumn(u"gl_djh"_s);
  // The customer of the selected order, after "单据详细信息：".
  LMsg = cxTab3->linesLabel;
  LMsg->setStyleSheet(u"color: red;"_s);

  bindPendingTab();
  // The tab calls back into this form through the captured pointer: search reloads the list,
  // currentChanged only the lines of the chosen order.
  cxTab3->search = [this] { searchAudited(); };
  cxTab3->currentChanged = [this] { showAuditedLines(); };
  // Clicking the row that is already current changes no row, so the click is connected separately
  // from currentChanged.
  connect(cxTab3->cxGrid2, &qui::DataGrid::clicked, this, &TF_Spdd::showAuditedLines);
  cxTab3->viewDocument = [this](const QString& no) { previewSaved(no); };
  // The model is set once; showAuditedLines then reopens the query behind it for each order.
  cxTab3->cxGrid3->setQueryModel(&orderLinesModel_);
}

TF_Spdd::~TF_Spdd() = default;

// The pending orders of every operator, searched by customer and key and ordered by date;
// one audited after a question (an order has no stocktaking guard: it moves no stock).
void TF_Spdd::bindPendingTab() {
  docs::PendingTabSetup setup;
  // The leading comma is needed because this text continues a select list. A due amount of 100
  // with 60 received and a null ls_yhje gives 40; without ifnull the null would make the whole
  // result null.
  setup.extraListColumns = u", a.ls_yfje - a.ls_sfje - ifnull(a.ls_yhje, 0) as wfje"_s;
  // Emptied first so that the list shows the columns of kPendingListCaptions and no preset ones.
  setup.shownColumns.clear();
  for (const auto& [column, caption] : kPendingListCaptions)
    setup.shownColumns << std::pair{QString::fromLatin1(column), QString::fromUtf8(caption)};
  setup.lineColumns = orderLineColumns();
  setup.amounts = {u"ls_yfje"_s, u"ls_sfje"_s, u"ls_jsfs"_s, u"ls_zje"_s, &csXsje, true};
  setup.auditQuestion = u"您确定审核选中的单据吗？"_s;
  setup.explanation = docs::pendingExplanation(u"销售订单"_s);
  docs::PendingHooks hooks;
  hooks.editHeader = [](const QString& no) { return editPendingSalesOrderHeader(no); };
  hooks.view = [this](const QString& no) { previewSaved(no); };
  hooks.listed = [this] { formatOrderMoney(*cxTab2->cxGrid21, {"ls_yfje", "ls_sfje"}, true); };
  // Setup and hooks are moved into the tab and must not be used here afterwards.
  cxTab2->bind(*this, std::move(setup), std::move(hooks));
}

void TF_Spdd::prepareShowing() {
  queries::fillWarehouseBox(comCk3, u"所有仓库"_s);
  setMoneyEditFormat(tsfje);
  applyFormats();
}

void TF_Spdd::openLines(const QString& number) {
  // Only the current operator's lines are opened, so operators entering under the same number do
  // not see each other's. The left join keeps a line whose goods record is missing, and s.id keeps
  // the order of entry.
  openQuery(orderLines(),
            u"select %1 from jxc_xssp s left join jxc_goods g on g.g_sn = s.g_sn "
            "where s.gl_djh = :no and s.a_name = :op order by s.id"_s.arg(orderLineColumns()),
            {{u"no"_s, number}, {u"op"_s, curOperatorName}});
  formatEntryLines();
}

void TF_Spdd::formatEntryLines() {
  qui::showOnlyColumns(*cxGrid, kind().lineCaptions);
  formatOrderLines(*cxGrid);
}

void TF_Spdd::applyFormats() {
  formatEntryLines();
  for (const auto& [column, caption] : kPendingLineCaptions)
    cxTab2->cxGrid22->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
  // Here the columns to hide are named one by one, unlike showOrderColumns, which hides whatever
  // has no caption. A field added to kLineAmounts for internal use has to be added here too.
  for (const char* hidden :
       {"id", "gl_djh", "id2", "ls_cksl", "ls_zhje", "ls_cbj2", "t_zp", "sj", "g_jm", "g_sccs", "g_kc", "g_bz"})
    cxTab2->cxGrid22->setColumnHidden(QString::fromLatin1(hidden), true);
  formatOrderLines(*cxTab2->cxGrid22);
}

void TF_Spdd::afterLinesChanged() {
  // The lines are priced and costed in the warehouse chosen: it stays while there are any.
  comCk->setEnabled(!hasLines());
}

QString TF_Spdd::barcodeGoods(const QString& code) {
  // The search is limited to the warehouse chosen in the form. An empty result has already been
  // explained to the operator through refuseScan when it is returned.
  const QString goods = sales::goodsInWarehouse(code, getComboSn(comCk, comCk->currentIndex()));
  if (goods.isEmpty()) refuseScan(u"当前仓库中没有找到与该条码匹配的商品，请检查！"_s);
  return goods;
}

std::optional<QVariantMap> TF_Spdd::barcodeLine(const QString& goodsSn) {
  // An order takes no stock check: what is short is ordered all the same.
  QVariantMap line = sales::saleBarcodeLine(
      goodsSn, {partySn(), getComboSn(comCk, comCk->currentIndex()), dateCg->date().toString(u"yyyy-MM-dd"_s)});
  // Inserted after the line is built, so this 1 replaces any ls_cksl that saleBarcodeLine
  // supplied.
  line.insert(u"ls_cksl"_s, 1);
  return line;
}

void TF_Spdd::updateBottomJe() {
  setButtons();
  // Comes after setButtons, so that with lines present the line buttons have the last word.
  if (hasLines()) showLineButtons(true);
  showDueAmount();
}

docs::SaveRequest TF_Spdd::saveRequest() {
  const int mode = comJsfs->currentIndex();
  double paid = tsfje->value();
  // Rounded before use, so ls_sfje and, where it is copied, ls_yfje hold the same rounded figure.
  paid = roundTotal(paid);
  docs::SaveRequest r;
  // In the first payment mode with csXsjgts at "0", the sum paid also becomes the sum due: 100.40
  // due and 100 paid stores 100 in both columns. In other cases ls_yfje keeps 100.40 beside the
  // 100 paid.
  r.columns = {{u"ls_yfje"_s, mode == 0 && csXsjgts == u"0" ? paid : tyfje->value()},
               {u"ls_sfje"_s, paid},
               {u"ls_qk"_s, 0},
               {u"ls_th"_s, 0},
               {u"ls_dhbz"_s, 0},
               {u"ls_kmmc"_s, comYhzh->currentText()}};
  return r;
}

QString TF_Spdd::templateName(const docs::DocumentKind& kind) const {
  // An operator without the right to see prices gets the template without costs.
  return canSeePrice ? kind.printing.templateFull : kind.printing.templateNoCost;
}

void TF_Spdd::setScreenPrintVars(PrintVariables& vars) {
  // An order owes nothing yet: the customer's balance stands before and after it.
  const QString balance = QString::number(currentBalance(partySn(), u"kh"_s).toDouble(), 'f', 2);
  // Both variables receive the same text with two decimals, so 1234.5 prints as 1234.50 and a
  // missing balance as 0.00.
  vars.insert(u"khqk"_s, balance);
  vars.insert(u"ljqkje"_s, balance);
}

bool TF_Spdd::checkDj(const QString& docNo) { return service().audit(docNo); }

void TF_Spdd::updateCheckShdjYfje() { cxTab2->updateCheckShdjYfje(); }

void TF_Spdd::setShspList() { cxTab2->showSelectedLines(); }

void TF_Spdd::searchAudited() {
  qui::DataGrid* list = cxTab3->cxGrid2;
  // The radio button decides both the statement and the number column searched: a.gl_djh of the
  // header for documents, s.gl_djh of the line for details.
  const bool documents = cxTab3->rDjb->isChecked();
  // The customer's name, short code and number, the order's number and remark.
  const docs::QueryFilter f = docs::orderQueryFilter(
      comCk3, tKey3->text(),
      {documents ? u"a.gl_djh"_s : u"s.gl_djh"_s, u"a.ls_note"_s, u"b.kh_name"_s, u"b.kh_jm"_s, u"b.kh_sn"_s});
  // Only the filter's conditions are put into the statement text; the values stay in the
  // parameters and are bound. The reference points into f, which therefore has to outlive its use.
  const QString& filter = f.sql;
  QVariantMap p = f.params;
  // from and to are added to the filter's own parameters, so orderQueryFilter must not use these
  // two names: insert would overwrite its value.
  p.insert(u"from"_s, cxTab3->fromDate());
  p.insert(u"to"_s, cxTab3->toDateEnd());
  if (documents) {
    // The model is exchanged only when the other kind of list was shown last. showAuditedLines
    // relies on this to recognise a document list.
    if (list->queryModel() != &ordersModel_) list->setQueryModel(&ordersModel_);
    openQuery(orders_,
              u"select a.*, c.ck_name, d.u_name, b.kh_name from jxc_xsd a left join jxc_khxx b on b.kh_sn = a.kh_sn "
              "left join jxc_ckxx c on c.ck_sn = a.ck_sn left join jxc_user d on d.u_sn = a.u_sn "
              "where a.ls_status = 1 and a.ls_xsrq >= :from and a.ls_xsrq <= :to%1 order by a.id desc"_s.arg(filter),
              p);
    showOrderColumns(*list, kAuditedListCaptions);
    formatOrderMoney(*list, {"ls_yfje", "ls_sfje"}, true);
  } else {
    // The detail lists every order line of the period, pending orders' too.
    if (list->queryModel() != &detailsModel_) list->setQueryModel(&detailsModel_);
    // The header is joined strictly because the period is tested on its date; customer, warehouse,
    // user and goods are left joins, so a line with one of them missing is still listed.
    openQuery(details_,
              u"select a.ls_xsrq, a.ls_kmmc, a.ls_checker, a.ls_chkrq, a.ls_note, b.kh_name, c.ck_name, d.u_name, "
              "s.id, s.gl_djh, s.g_sn, g.g_name, g.gg_name, g.color_name, g.dw_name, g.g_sccs, s.ls_dj, s.ls_dzl, "
              "s.ls_tax, s.ls_taxdj, s.ls_je, s.ls_taxje, s.ls_sl, s.ls_zje "
              "from jxc_xssp s join jxc_xsd a on a.gl_djh = s.gl_djh left join jxc_khxx b on b.kh_sn = a.kh_sn "
              "left join jxc_ckxx c on c.ck_sn = a.ck_sn left join jxc_user d on d.u_sn = a.u_sn "
              "left join jxc_goods g on g.g_sn = s.g_sn "
              "where a.ls_xsrq >= :from and a.ls_xsrq <= :to%1 order by s.gl_djh desc, s.id desc"_s.arg(filter),
              p);
    showOrderColumns(*list, kDetailCaptions);
    formatOrderLines(*list);
  }
  // Refreshes the lower grid too, or the lines of an order from the previous search would remain
  // under the new list.
  showAuditedLines();
}

void TF_Spdd::showAuditedLines() {
  const qdb::Query* list = cxTab3->cxGrid2->query();
  // Lines are shown only under a filled document list. Comparing the query as well as the button
  // covers the moment when the operator has switched to documents but not searched again, and the
  // grid still holds the details.
  if (!cxTab3->rDjb->isChecked() || list != &orders_ || orders_.recordCount() == 0) {
    orderLines_.close();
    LMsg->clear();
    return;
  }
  const QModelIndex current = cxTab3->cxGrid2->currentIndex();
  // Straight after a search there may be no current row; the first order is then taken. The grid's
  // row number is used as the record number in orders_.
  const int row = current.isValid() ? current.row() : 0;
  LMsg->setText(orders_.value(row, u"kh_name"_s).toString());
  // Unlike openLines this has no operator condition, so the order appears with all its lines,
  // whoever entered them. dj is the discounted price: 80 at 0.75 gives 60.
  openQuery(orderLines_,
            u"select %1, s.ls_dj * s.ls_dzl as dj from jxc_xssp s left join jxc_goods g on g.g_sn = s.g_sn "
            "where s.gl_djh = :n order by s.id"_s.arg(orderLineColumns()),
            {{u"n"_s, orders_.value(row, u"gl_djh"_s).toString()}});
  showOrderColumns(*cxTab3->cxGrid3, kQueryLineCaptions);
  formatOrderLines(*cxTab3->cxGrid3);
}
