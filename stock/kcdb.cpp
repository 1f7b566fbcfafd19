/*
 * Fits the stock transfer into the document frame: it wires the pending and query tabs and answers
 * the frame's calls for lines, scans and rights. A search opens one of three statements by the
 * list kind shown, binds its model to the upper grid and then fills the lower grid through
 * showAuditedLines. filter_ and filteredList_ carry the advanced search's choice into both steps
 * and have to change together. The queries themselves live in F_DataModule, so the form only
 * opens, binds and formats them.
 */
#include "stock/kcdb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/columnrights.h"
#include "documents/pendingtab.h"
#include "documents/saveverdict.h"
#include "documents/warehousegoods.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "stock/kcdbqueries.h"
#include "stock/kcdbrules.h"
#include "stock/modidate.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kcdb, F_Kcdb)

namespace {

using Captions = QList<std::pair<QString, QString>>;

// The keys are the column names and aliases that kHeaderColumns selects in stock/kcdbqueries.cpp,
// such as dcck and drck for the two warehouse names. An alias renamed there has to be renamed here
// too.
const Captions kHeaderCaptions{
    {u"gl_djh"_s, u"单据号"_s},     {u"dcck"_s, u"调出仓库"_s},     {u"drck"_s, u"调入仓库"_s},
    {u"db_dbrq"_s, u"调拨日期"_s},  {u"u_name"_s, u"经办人"_s},     {u"a_name"_s, u"操作员"_s},
    {u"db_checker"_s, u"审核人"_s}, {u"db_chkrq"_s, u"审核日期"_s}, {u"db_note"_s, u"备注"_s}};

// The keys match the select list of openTransferSummary, where sl and zje are the sums per goods.
const Captions kSummaryCaptions{
    {u"g_sn"_s, u"商品编号"_s}, {u"g_name"_s, u"商品名称"_s},  {u"dw_name"_s, u"单位"_s},
    {u"sl"_s, u"调拨数量"_s},   {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s},
    {u"g_bz"_s, u"备注"_s},     {u"zje"_s, u"总金额"_s},       {u"g_sccs"_s, u"生产厂商"_s}};

// Prices and amounts in money, quantities in the quantity format, the two summed.
void formatAmounts(qui::DataGrid& grid, const QStringList& prices, const QStringList& amounts,
                   const QStringList& quantities) {
  for (const QString& c : prices + amounts) setMoneyColumnFormat(grid, c);
  for (const QString& c : amounts) setMoneySummaryFormat(grid, c);
  for (const QString& c : quantities) {
    setQtyColumnFormat(grid, c);
    setQtySummaryFormat(grid, c);
  }
}

// A transfer's lines (transferLineColumns) as every grid of the form shows them, under the
// entry's captions.
void formatLines(qui::DataGrid& grid) {
  for (const auto& [column, caption] : stock::transferKind().lineCaptions) grid.setCaption(column, caption);
  // transferLineColumns selects these five as well, so they are hidden here rather than left out
  // of the statement.
  for (const QString& column : {u"id"_s, u"gl_djh"_s, u"a_name"_s, u"g_jm"_s, u"g_pjjj"_s})
    grid.setColumnHidden(column, true);
  formatAmounts(grid, {u"db_dj"_s, u"db_sj"_s}, {u"db_zje"_s}, {u"db_sl"_s});
}

QString sourceKey(const QComboBox* box) { return box ? getComboSn(box, box->currentIndex()) : QString(); }

}  // namespace

// Both binders use tabs that the base class owns, so they can run only after its constructor has
// made them.
TF_Kcdb::TF_Kcdb(QWidget* parent) : docs::DocumentForm(stock::transferRules(), parent) {
  setObjectName(u"F_Kcdb"_s);
  bindPendingTab();
  buildQueryTab();
}

qdb::Query& TF_Kcdb::lineQuery() { return F_DataModule->Q_Dbsp; }

qdb::QueryModel& TF_Kcdb::lineModel() { return F_DataModule->D_Dbsp; }

// Fills the same Q_Dbsp that lineQuery() hands to the frame, using the column list formatLines
// knows how to caption and hide.
void TF_Kcdb::openLines(const QString& number) {
  docs::openDocumentLines(F_DataModule->Q_Dbsp, kind(), stock::transferLineColumns(), number, true);
  formatLines(*cxGrid);
}

void TF_Kcdb::bindPendingTab() {
  docs::PendingTabSetup setup;
  setup.listColumns =
      u"a.gl_djh, c.ck_name as dcck, e.ck_name as drck, a.db_dbrq, d.u_name, a.a_name, a.db_note, a.ck_out, "
      "a.ck_in, a.u_sn, a.id"_s;
  setup.shownColumns = {{u"gl_djh"_s, u"单据号"_s},    {u"dcck"_s, u"调出仓库"_s}, {u"drck"_s, u"调入仓库"_s},
                        {u"db_dbrq"_s, u"调拨日期"_s}, {u"u_name"_s, u"经办人"_s}, {u"a_name"_s, u"操作员"_s},
                        {u"db_note"_s, u"备注"_s}};
  setup.lineColumns = stock::transferLineColumns();
  setup.auditQuestion = u"您确定要审核当前选中的单据吗！"_s;
  setup.listMenu = {{u"btnRCheck"_s, u"审核单据(&Y)"_s, docs::PendingCommand::Audit},
                    {u"btnRDele"_s, u"删除单据(&Z)"_s, docs::PendingCommand::Delete}};
  setup.explanation = docs::pendingExplanation(u"库存调拨单"_s);
  docs::PendingHooks hooks;
  // Goes through checkDj rather than straight to the service, so the shortage question comes
  // before the posting here too.
  hooks.audit = [this](const QString& no, const QString&) { checkDj(no); };
  hooks.editHeader = [](const QString& no) { return stock::changePendingDate(stock::transferKind(), no); };
  hooks.view = [this](const QString& no) { previewSaved(no); };
  // The pending tab has a line grid of its own, so it needs the same captions, hidden columns and
  // formats as the entry grid.
  hooks.listed = [this] { formatLines(*cxTab2->cxGrid22); };
  cxTab2->bind(*this, std::move(setup), std::move(hooks));
}

void TF_Kcdb::buildQueryTab() {
  docs::QueryTab* t = cxTab3;
  t->setNumberColumn(u"gl_djh"_s);
  // A search refreshes both grids, because searchAudited ends in showAuditedLines. A change of the
  // current row needs only the lower one, so the upper list is not queried again.
  t->search = [this] { searchAudited(); };
  t->currentChanged = [this] { showAuditedLines(); };
  t->viewDocument = [this](const QString& no) { previewSaved(no); };
  t->setAdvancedSearch([this] { advancedSearch(); });
  t->setListPrint(docs::QueryList::Documents, {.title = u"库存调拨货品单据表"_s});
  t->setListPrint(docs::QueryList::Summary, {.title = u"库存调拨货品汇总表"_s});
  t->setListPrint(docs::QueryList::Detail, {.title = u"库存调拨货品明细表"_s});
}

// False covers two cases: the shortage verdict was not passed, and then audit() is not called at
// all, or audit() itself returned false. A caller cannot tell them apart from the result.
bool TF_Kcdb::checkDj(const QString& docNo) {
  // Negative stock allowed: the source's shortage is asked; forbidden, the posting refuses it.
  if (!docs::passVerdicts({docs::SaveVerdict::shortage(stock::transferShortage(docNo))})) return false;
  return service().audit(docNo);
}

void TF_Kcdb::prepareShowing() { applyRights(); }

// Runs from prepareShowing rather than the constructor, so canSeeCost is read again for a later
// showing.
void TF_Kcdb::applyRights() {
  formatLines(*cxGrid);
  // The audited list prints the transfers' values (the pending one follows its kind).
  cxTab3->btn_Prin3->setEnabled(canSeeCost);
}

void TF_Kcdb::resetHeader() {
  // The two are reset as a pair. A default filter holds three empty keys, and the queries add no
  // condition for an empty key.
  filter_ = {};
  filteredList_ = docs::QueryList::Documents;
}

void TF_Kcdb::afterLinesChanged() {
  // The lines are priced and checked in the source warehouse: it stays while there are any.
  comCk->setEnabled(!hasLines());
}

// Looks only in the source warehouse chosen on the entry. When nothing matches, the refusal is
// shown and the empty key is still returned, which tells the caller there is no goods to add.
QString TF_Kcdb::barcodeGoods(const QString& code) {
  const QString goods = docs::goodsOfBarcodeInWarehouse(code, sourceKey(comCk));
  if (goods.isEmpty()) refuseScan(u"当前仓库中没有找到与该条码匹配的商品，请检查！"_s);
  return goods;
}

std::optional<QVariantMap> TF_Kcdb::barcodeLine(const QString& goodsSn) {
  const QString source = sourceKey(comCk);
  // A scan adds a quantity of 1, so that is the least stock needed: 0.5 in stock brings up the
  // verdict, 1 does not. The verdict is asked only when stock is short, and nullopt means no line
  // is made.
  if (stockQty(source, goodsSn).toDouble() < 1 &&
      !passScanVerdict(docs::SaveVerdict::shortage(u"库存数量小于出库数量，不能出库！"_s,
                                                   u"库存数量小于出库数量，调拨后将产生负库存，继续调拨吗?"_s)))
    return std::nullopt;
  const double price = stock::transferUnitPrice(goodsSn, source, entry().date());
  const double salePrice = stock::goodsSalePrice(goodsSn);
  // The amount comes from transferLineAmount, as for goods staged in the picker, so scanned and
  // picked lines are valued by one rule. Both prices are passed because that function decides
  // between them.
  return QVariantMap{{u"g_sn"_s, goodsSn},
                     {u"db_sl"_s, 1},
                     {u"db_dj"_s, price},
                     {u"db_zje"_s, stock::transferLineAmount(price, salePrice, 1)},
                     {u"db_sj"_s, salePrice}};
}

// An empty text lets the print go ahead. The comparison is between the names shown in the two
// boxes, not their keys.
QString TF_Kcdb::entryPrintRefusal() const {
  return comCk->currentText() == comCk2->currentText() ? stock::sameWarehousesText() : QString();
}

void TF_Kcdb::advancedSearch() {
  const std::optional<stock::TransferFilter> chosen = F_Kcdb_Cx()->run();
  // Leaving the dialog without confirming keeps the filter already in force and starts no search.
  if (!chosen) return;
  filter_ = *chosen;
  // Must be set before the search runs. With a filter confirmed on Summary while this still said
  // Documents, searchAudited would see two different kinds and clear the new filter at once.
  filteredList_ = cxTab3->shownList();
  cxTab3->runSearch();
}

void TF_Kcdb::searchAudited() {
  docs::QueryTab* t = cxTab3;
  // A filter holds for the list kind it was chosen on.
  if (t->shownList() != filteredList_) {
    // A filter confirmed on Documents is dropped by the first search on Summary, and searching on
    // Documents again does not bring it back.
    filter_ = {};
    filteredList_ = t->shownList();
  }
  const stock::TransferCriteria c{t->fromDate(), t->toDateEnd(), filter_};
  qui::DataGrid& list = *t->cxGrid2;
  switch (t->shownList()) {
    case docs::QueryList::Summary:
      stock::openTransferSummary(c);
      list.setQueryModel(&F_DataModule->D_Dbhzb);
      qui::showOnlyColumns(list, kSummaryCaptions);
      formatAmounts(list, {}, {u"zje"_s}, {u"sl"_s});
      break;
    case docs::QueryList::Detail:
      stock::openTransferDetail(c);
      list.setQueryModel(&F_DataModule->D_Dbmxb);
      qui::showOnlyColumns(list, kHeaderCaptions + kind().lineCaptions);
      formatAmounts(list, {u"db_dj"_s, u"db_sj"_s}, {u"db_zje"_s}, {u"db_sl"_s});
      break;
    default:
      stock::openAuditedTransfers(c);
      list.setQueryModel(&F_DataModule->D_Dbdjb);
      qui::showOnlyColumns(list, kHeaderCaptions);
      break;
  }
  // Comes after showOnlyColumns, which decides the visible columns; in the other order a column
  // withheld from the operator could be shown again.
  docs::applyColumnRights(list, kind().columnRights, docs::KindGrid::QueryList);
  showAuditedLines();
}

void TF_Kcdb::showAuditedLines() {
  docs::QueryTab* t = cxTab3;
  qui::DataGrid& lines = *t->cxGrid3;
  // Built from the same three parts as in searchAudited, so while the dates are unchanged the
  // documents listed for a goods are those its summary row adds up.
  const stock::TransferCriteria c{t->fromDate(), t->toDateEnd(), filter_};
  switch (t->shownList()) {
    case docs::QueryList::Summary: {
      const QString goods = t->currentValue(u"g_sn"_s).toString();
      stock::openTransfersOfGoods(c, goods);
      lines.setQueryModel(&F_DataModule->D_Dbhzb1);
      qui::showOnlyColumns(lines, kHeaderCaptions + Captions{{u"db_dj"_s, u"单价"_s},
                                                             {u"db_sj"_s, u"售价"_s},
                                                             {u"db_sl"_s, u"数量"_s},
                                                             {u"db_zje"_s, u"总金额"_s}});
      formatAmounts(lines, {u"db_dj"_s, u"db_sj"_s}, {u"db_zje"_s}, {u"db_sl"_s});
      t->setLinesCaption(t->currentValue(u"g_name"_s).toString());
      break;
    }
    case docs::QueryList::Detail:
      // Each row of the detail list is already a single line, so nothing belongs below it. Closing
      // the query empties the lower grid of lines left from a document shown earlier.
      F_DataModule->Q_Dbdjb1.close();
      lines.setQueryModel(&F_DataModule->D_Dbdjb1);
      t->setLinesCaption({});
      break;
    default: {
      const QString number = t->currentNumber();
      stock::openAuditedTransferLines(number);
      lines.setQueryModel(&F_DataModule->D_Dbdjb1);
      formatLines(lines);
      t->setLinesCaption(number);
      break;
    }
  }
  // Runs for each list kind, since the goods' documents and the document lines both carry price
  // columns.
  docs::applyColumnRights(lines, kind().columnRights, docs::KindGrid::QueryLines);
}
