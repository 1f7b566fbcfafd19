/*
 * Sets up the purchase statistics per buyer. A SalesmanSide describes three pages (documents with
 * a panel of their lines, all lines, and goods totals), tying each to its query, statement and
 * print layout, and the SalesmanStatistics base works from that description. The form itself adds
 * the reset on showing and the filter dialog, whose choices go into dialogTerms_ and partnerSn_
 * before a search.
 */
#include "statistics/ywycgtj.h"

#include <QComboBox>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/formregistry.h"
#include "statistics/ledgersums.h"
#include "statistics/spcgtj.h"

using namespace Qt::StringLiterals;

namespace {

using queries::ColumnFormat;
using queries::Figure;
using queries::maskedColumn;
using queries::numberColumn;
using queries::textColumn;

// djh, u_name and ghs_name are also read by the lower panel's label, and djh is the key its lines
// are fetched by, so the statement must go on returning them.
queries::QueryView purchaseDocumentsView() {
  queries::QueryView v;
  v.columns = {textColumn(u"rq"_s, u"开单日期"_s, true),
               textColumn(u"u_name"_s, u"业务员"_s),
               textColumn(u"zflx"_s, u"业务类型"_s),
               textColumn(u"djh"_s, u"单据号"_s, true),
               numberColumn(u"yfje"_s, u"应付金额"_s, ColumnFormat::Money, true, Figure::Cost),
               numberColumn(u"sfje"_s, u"实付金额"_s, ColumnFormat::Money, true, Figure::Cost),
               textColumn(u"ck_name"_s, u"仓库名称"_s),
               textColumn(u"ghs_name"_s, u"供货商"_s),
               textColumn(u"a_name"_s, u"操作员"_s),
               textColumn(u"dnote"_s, u"备注"_s)};
  v.hidden = {u"ghs_sn"_s, u"ck_sn"_s, u"u_sn"_s, u"ghs_jm"_s};
  v.countColumn = u"rq"_s;
  return v;
}

queries::QueryView purchaseLinesView() {
  queries::QueryView v;
  v.columns = statistics::lineColumns(statistics::salesmanPurchaseLineNames(), true,
                                      {{u"gl_djh"_s, u"单号"_s},
                                       {u"gl_kdrq"_s, u"开单日期"_s},
                                       {u"ghs_name"_s, u"供货商名称"_s},
                                       {u"u_name"_s, u"经办人"_s}});
  v.hidden = {u"ck_sn"_s};
  v.countColumn = u"gl_djh"_s;
  return v;
}

QString purchaseDocumentLabel(const qdb::Query& d) {
  return d.field(u"djh"_s).asText() + u"  "_s + d.field(u"u_name"_s).asText() + u"  "_s +
         d.field(u"ghs_name"_s).asText();
}

// Built once, on the first call, and kept for the life of the program, so the reference handed to
// the base class stays valid however often the form is made.
const statistics::SalesmanSide& purchaseSide() {
  static const statistics::SalesmanSide side = [] {
    using namespace statistics;
    SalesmanSide s;
    s.periodCaption = u"采购时间："_s;
    s.staffCaption = u"业务员名称："_s;
    s.staffFlag = u"u_cg"_s;
    s.staffAll = u"所有业务员"_s;
    s.dialogCommand = u"查找"_s;
    // Document kinds are in capitals here, while filterWithDialog sets the ledger's lower-case
    // "cj" and "ct".
    s.documents = {{u"CJ"_s, u"CT"_s}};
    // A function rather than a stored value: the description is built only once, but the right to
    // see costs is read afresh at each call.
    s.mayPrint = [] { return canSeeCost; };

    // The query and data source are given as pointers to members, so the description can be built
    // without touching the data module itself. The values are positional and must follow the order
    // of SalesmanPage.
    SalesmanPage documents{u"业务员采购单据表"_s,
                           u"cxGrid1"_s,
                           &TF_DataModule::Q_Ywytj,
                           &TF_DataModule::D_Ywytj,
                           purchaseDocumentsView(),
                           purchaseDocumentsStatement,
                           u"djh"_s,
                           u"ywycgdjb.fr3"_s,
                           u"业务员采购单据表"_s};
    documents.countNumberColumn = u"u_name"_s;
    documents.exportMenu = true;
    documents.lower = SalesmanLower{u"单据的详细信息："_s,
                                    u"cxGrid11"_s,
                                    &TF_DataModule::Q_Ywytj1,
                                    &TF_DataModule::D_Ywytj1,
                                    statistics::documentLinesView(true),
                                    u"djh"_s,
                                    purchaseDocumentLabel,
                                    [](const SalesmanTerms&, const QString& docNo, QVariantMap& params) {
                                      // The terms are ignored: the panel goes by document number
                                      // alone, so the page's filters do not thin out a document's
                                      // lines.
                                      return purchaseDocumentLinesStatement(docNo, params);
                                    }};
    SalesmanPage lines{
        u"商品明细表"_s,        u"cxGrid2"_s, &TF_DataModule::Q_Ywytj2, &TF_DataModule::D_Ywytj2, purchaseLinesView(),
        purchaseLinesStatement, u"gl_djh"_s,  u"ywycgmxb.fr3"_s,        u"业务员采购商品明细表"_s};
    lines.countCaption = u"记录数:"_s;
    lines.exportMenu = true;
    // The key column is empty because a row sums up one goods over many documents and has no
    // single document number.
    SalesmanPage goods{
        u"商品汇总表"_s,        u"cxGrid3"_s, &TF_DataModule::Q_GHZ, &TF_DataModule::D_GHZ, purchaseGoodsView(),
        purchaseGoodsStatement, {},           u"ywycghzb.fr3"_s,     u"商品采购汇总表"_s};
    goods.countCaption = u"品种合计："_s;
    goods.countNumberColumn = u"gname"_s;
    goods.exportMenu = true;
    // The pages are copied in, so every setting on them has to be made above this line.
    s.pages = {documents, lines, goods};
    return s;
  }();
  return side;
}

}  // namespace

// The three document kinds are told apart by these texts in filterWithDialog, so a changed caption
// must be changed there too.
TF_Ywycgtj_Cx::TF_Ywycgtj_Cx(QWidget* parent)
    : statistics::LedgerFilterDialog({u"查找"_s,
                                      {u"所有单据"_s, u"进货单"_s, u"退货单"_s},
                                      u"u_cg"_s,
                                      u"所有业务员"_s,
                                      false,
                                      u"供 货 商："_s,
                                      u"tGhs"_s,
                                      u"仓        库："_s,
                                      u"单      据："_s,
                                      u"业 务 员："_s},
                                     parent) {}

TF_Ywycgtj::TF_Ywycgtj(QWidget* parent) : statistics::SalesmanStatistics(purchaseSide(), parent) {
  setObjectName(u"F_Ywycgtj"_s);
  setWindowTitle(u"业务员采购统计"_s);
  body()->addWidget(salesmanBlock(), 1);
  onSearch = [this] { runStatistic(); };
  onPrint = [this] { printPage(); };
}

// Each new showing starts without a supplier and on the first page. The search waits until the
// guarded block has ended, so it runs with the reset complete.
void TF_Ywycgtj::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    partnerSn_.clear();
    openOnFirstPage();
    passValue.clear();
  }
  search();
  applyViews();
}

void TF_Ywycgtj::formClose() { closeQueries(); }

void TF_Ywycgtj::resizeEvent(QResizeEvent* event) {
  statistics::SalesmanStatistics::resizeEvent(event);
  // Uses the new height from the event, after the base class has dealt with the resize.
  fitLowerPanels(event->size().height());
}

// A supplier picked in the dialog holds for the page it was picked on.
void TF_Ywycgtj::pageChanged() { partnerSn_.clear(); }

void TF_Ywycgtj::filterWithDialog() {
  TF_Ywycgtj_Cx& dialog = *F_Ywycgtj_Cx();
  const bool confirmed = runFilterDialog(dialog);
  // Opening the dialog let go of its supplier; one picked there holds either way.
  partnerSn_ = dialog.pickedPartner();
  // On cancel the buyer, kind and warehouse of the last confirmed dialog stay in force and no
  // search is started here.
  if (!confirmed) return;
  dialogTerms_.dialogStaff = dialog.handlerName();
  const QString kind = dialog.kindText();
  // Translates the caption into the ledger's flag: "进货单" gives "cj", "退货单" gives "ct", and "所有单据"
  // gives an empty kind, which sets no limit.
  dialogTerms_.kind = kind == u"进货单"_s ? u"cj"_s : kind == u"退货单"_s ? u"ct"_s : QString();
  dialogTerms_.warehouse = dialog.warehouseKey();
  {
    // The staff list shows the dialog's buyer (its first item for every one).
    LoadingGuard loading(*this);
    // No buyer means item 0, the one for everyone. A name that is not in the list gives -1, and
    // the box is then left as it is while dialogTerms_ still holds the name.
    const int chosen = dialogTerms_.dialogStaff.isEmpty() ? 0 : comUser->findText(dialogTerms_.dialogStaff);
    if (chosen >= 0) comUser->setCurrentIndex(chosen);
  }
  // Run once, after the guard is released and all the dialog's choices are stored.
  search();
}

QUARROW_COMMAND_FORM(TF_Ywycgtj_Cx, F_Ywycgtj_Cx)
QUARROW_COMMAND_FORM(TF_Ywycgtj, F_Ywycgtj)
