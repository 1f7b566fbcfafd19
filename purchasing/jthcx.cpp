/*
 * Configures the purchase query window and adds the whole-document return to it. The constructor
 * hands docs::UnionQueryForm its captions, query, data sources, rights and payment texts; the
 * overridden hooks then supply what differs for purchases, such as when a document counts as
 * settled and which commands are enabled. A whole return goes from a button or menu item through
 * returnWhole, which leaves the receipt's number in passReturnDjh for the return form. That value
 * is shared state, and startShowing empties it.
 */
#include "purchasing/jthcx.h"

#include <QAction>
#include <QPushButton>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/partners.h"
#include "core/sysparams.h"
#include "documents/columnrights.h"
#include "documents/documentservice.h"
#include "documents/querytab.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "purchasing/purchasepreview.h"
#include "purchasing/receiptrules.h"
#include "purchasing/returnrules.h"
#include "purchasing/wholereturn.h"

using namespace Qt::StringLiterals;

namespace {

// The kinds the query lists: receipts and purchase returns, un-audited through their services.
QList<docs::DocumentService*> unauditKinds() {
  // Function statics, built once on the first call: the rules come first because the services are
  // constructed from them. The pointers returned therefore stay valid after the call, and a second
  // form registers the same two services.
  static purchasing::ReceiptRules receipts;
  static purchasing::ReturnRules returns;
  static docs::DocumentService receiptService(receipts), returnService(returns);
  return {&receiptService, &returnService};
}

// Goes to the frame as rightsModule, beside the right numbers given in unauditRights and
// returnRight.
const QString kPurchaseRights = u"cggl"_s;

// How both grids show the form's own columns (the union statements' are the frame's).
const docs::UnionGridLook& gridLook() {
  // The keys are column aliases from the selects in purchaseQuery, so an alias renamed there has
  // to be renamed here too. The hidden columns must still be selected: ghs_sn and ghs_jm are among
  // the query's key columns, and j_th is the form's returnedColumn.
  static const docs::UnionGridLook look{.captions = {{u"djh"_s, u"单据号"_s},
                                                     {u"ghs_name"_s, u"供货商名称"_s},
                                                     {u"yfje"_s, u"应付金额"_s},
                                                     {u"sfje"_s, u"实付金额"_s},
                                                     {u"hkje"_s, u"付款金额"_s},
                                                     {u"j_sn2"_s, u"原始单号"_s},
                                                     {u"j_yf"_s, u"运费"_s},
                                                     {u"j_bzf"_s, u"包装费"_s},
                                                     {u"j_yffs"_s, u"付费方式"_s}},
                                        .hidden = {u"ghs_sn"_s, u"ghs_jm"_s, u"j_th"_s},
                                        .money = {u"j_yf"_s, u"j_bzf"_s},
                                        .wide = {u"djh"_s}};
  return look;
}

// The columns of both grids that follow the operator's rights and the settings, as the
// document forms have theirs.
const docs::ColumnRights& queryColumnRights() {
  using docs::KindGrid;
  static const docs::KindGrids both = KindGrid::QueryList | KindGrid::QueryLines;
  // Settings are held by address, so this table, built once, need not be rebuilt when a setting
  // changes. An entry may name a cost right, a setting or both. hkje hangs on csBarunique, the
  // same setting that governs the payment command in the constructor, so the column and the
  // command have to be changed together.
  static const docs::ColumnRights rights{
      {both, {u"hkje"_s}, {.settings = {&csBarunique}}},
      {both, {u"j_yf"_s, u"j_bzf"_s, u"j_yffs"_s}, {.settings = {&csKddy}}},
      {both, {u"yfje"_s, u"sfje"_s, u"wfje"_s, u"yhje"_s, u"gl_dj"_s, u"zje"_s, u"gl_zje"_s}, {.costRight = true}},
      {both,
       {u"gl_tax"_s, u"gl_taxdj"_s, u"je"_s, u"gl_je"_s, u"taxje"_s, u"gl_taxje"_s},
       {.costRight = true, .settings = {&csHs}}},
      {both, {u"j_sn2"_s, u"gl_djh2"_s}, {.settings = {&csYsdh}}},
      {both, {u"ht_sn"_s}, {.settings = {&csHt}}},
      {KindGrid::QueryLines, {u"gl_dzl"_s}, {.costRight = true, .settings = {&csJhzk}}}};
  return rights;
}

}  // namespace

// F_DataModule is dereferenced while the arguments are built, so it must exist before this form is
// created. The detail list and goodsRows share one source, D_GoodsList. btn_Fukuan and btnJhd are
// second names for widgets the base class holds, copied once its constructor has run.
TF_Jthcx::TF_Jthcx(QWidget* parent)
    : docs::UnionQueryForm({.objectName = u"F_Jthcx"_s,
                            .caption = u"进退货查询"_s,
                            .listTitle = u"采购单据表"_s,
                            .keyCaption = u"按供货商/单据号/单据备注查询："_s,
                            .look = gridLook(),
                            .query = &jthcx::purchaseQuery(),
                            .partyNameColumn = u"ghs_name"_s,
                            .documentLines = &jthcx::documentLinesStatement,
                            .documents = &F_DataModule->D_Jhd,
                            .lines = &F_DataModule->D_Jhsp2,
                            .summary = &F_DataModule->D_GoodsHZ,
                            .detail = &F_DataModule->D_GoodsList,
                            .goodsRows = &F_DataModule->D_GoodsList,
                            .documentsExport = {u"采购单据表(&Y)"_s, u"单据的详细信息(&Z)"_s},
                            .summaryExport = {u"汇总表(&Y)"_s, u"商品采购明细表(&Z)"_s},
                            .firstKindName = u"btnJhd"_s,
                            .firstKindText = u"进货单(&X)"_s,
                            .firstTypeText = u"采购进货"_s,
                            .returnedColumn = u"j_th"_s,
                            .rightsModule = kPurchaseRights,
                            .unauditRights = {10, 11},
                            .returnRight = 2,
                            .columnRights = &queryColumnRights(),
                            .payment = {.setting = &csBarunique,
                                        .settingCaption = u"启用单据付款功能"_s,
                                        .button = u"btn_Fukuan"_s,
                                        .caption = u"采购付款"_s,
                                        .item = u"单据付款(&Y)"_s,
                                        .onlyInDocuments = u"付款只能在“单据表”进行！"_s,
                                        .notNeeded = u"该单据不需要付款！"_s,
                                        .dialog = u"TF_Yfkgl_Fk"_s},
                            .filterDialog = u"TF_Cgth_Zdth_Search"_s,
                            .filterCaller = u"cgth_zdth"_s},
                           parent),
      btn_Fukuan(paymentButton),
      btnJhd(firstKindAction) {
  tab->cxGrid2->setToolTip(u"已做过“整单退货”的采购单，“类型”字段显示为红色文字。"_s);
  placeCommands({btn_Zdth, btn_Fukuan, btn_Filter});

  // The lines' pop-up menu.
  btnRTh = new QAction(u"退货(&Z)"_s, tab->cxGrid3);
  btnRTh->setObjectName(u"btnRTh"_s);
  // With this policy Qt builds the pop-up menu from the grid's own actions; without it, the action
  // added below would not appear on a right click.
  tab->cxGrid3->setContextMenuPolicy(Qt::ActionsContextMenu);
  tab->cxGrid3->addAction(btnRTh);

  // Each service registered here lets the tab un-audit documents of its kind; a kind left out
  // would still be listed by the query.
  for (docs::DocumentService* kind : unauditKinds()) tab->addUnauditKind(*kind);
  tab->viewDocument = [this](const QString& docNo) { previewPurchaseDocument(docNo, this); };
  // The list prints; printing needs the cost right.
  tab->setListPrint(docs::QueryList::Documents,
                    {.title = u"采购进货单据表"_s,
                     .totals = {{u"yfje"_s, u"应付金额合计："_s, u"元"_s}, {u"sfje"_s, u"实付金额合计："_s, u"元"_s}}});
  tab->setListPrint(docs::QueryList::Summary, {.title = u"商品采购进货汇总表"_s});
  // The detail list is given a layout file where the other two lists get a title.
  tab->setListPrint(docs::QueryList::Detail, {.layoutFile = u"jthmxb.fr3"_s});
  // The button and both menu actions end in the same method, so its checks hold whichever way the
  // command is given.
  connect(btn_Zdth, &QPushButton::clicked, this, &TF_Jthcx::returnWhole);
  connect(btnRZdth, &QAction::triggered, this, &TF_Jthcx::returnWhole);
  connect(btnRTh, &QAction::triggered, this, &TF_Jthcx::returnWhole);
}

// A receipt is settled when what was paid and taken off covers its due; a return when what
// was paid back does not exceed its (negative) due.
bool TF_Jthcx::paymentSettled(const QString& number, double due, double paid, double discount) const {
  // A number that does not start with CJ is judged as a return, and its discount is ignored. The
  // millionth absorbs rounding in the doubles. A receipt due 100 with 95 paid and 5 taken off is
  // settled, since 100 >= 99.999999. A return due -100 is settled at -100 paid but not at -40,
  // because -40 is above the due.
  return number.startsWith(u"CJ"_s) ? paid + discount >= due - 0.000001 : paid <= due + 0.000001;
}

// The kind filter and a whole return not taken start afresh; the advanced search's terms stay.
void TF_Jthcx::startShowing() {
  // An empty kindFilter_ stands for every document, receipts and returns alike.
  passReturnDjh.clear();
  kindFilter_.clear();
}

// The base class goes first, so that btnRTh copies the state btn_Zdth has once the rights are
// applied.
void TF_Jthcx::applyRights() {
  docs::UnionQueryForm::applyRights();
  btnRTh->setEnabled(btn_Zdth->isEnabled());
}

// Tighter than applyRights: an empty lines grid disables the menu item as well, and a later
// refresh that brings rows enables it again.
void TF_Jthcx::lowerListRefreshed() { btnRTh->setEnabled(btn_Zdth->isEnabled() && qui::gridHasRows(tab->cxGrid3)); }

// Checks the chosen document, leaves its number for the return form, then either closes or runs
// that form itself. An empty number or an unknown receipt ends it without a message, while a
// refusal from the rules is shown to the operator.
void TF_Jthcx::returnWhole() {
  // Menu actions arrive here too, so the button's state is tested again instead of relying on the
  // click.
  if (!btn_Zdth->isEnabled()) return;
  const QString number = tab->commandNumber();
  if (number.isEmpty()) return;
  if (const QString refusal = purchasing::wholeReturnRefusal(number); !refusal.isEmpty()) return qui::info(refusal);
  // The lookup goes to the receipts' header table, so the number of a purchase return, or of a
  // receipt deleted since the list was loaded, finds no row and nothing is handed over.
  const docs::DocumentTables& receipts = purchasing::receiptKind().tables;
  if (queryValue(u"select 1 from [%1] where [%2] = :n"_s.arg(receipts.header, receipts.number), {{u"n"_s, number}})
          .isEmpty())
    return;
  // The return form takes the receipt's header and lines from passReturnDjh
  // (purchasing::copyReceiptIntoReturn) and, when saved, marks the receipt as returned whole.
  passReturnDjh = number;
  // In this mode no return form is opened here: the window closes with the number still in
  // passReturnDjh.
  if (openMode == u"cgth"_s) {
    close();
    return;
  }
  QDialog* returns = commandForm(u"TF_Cgth"_s);
  if (!returns) return;
  // The result of the dialog is not looked at. The queries below run after it closes, whether or
  // not a return was saved, so the list reflects any receipt just marked as returned.
  qui::runModal(*returns);
  openSupplierQuery();
  search();
}

// Q_Thsp belongs to the shared data module and may be closed when this form is used on its own,
// hence the test before the refresh.
void TF_Jthcx::formClose() {
  docs::UnionQueryForm::formClose();
  // The return form shows the lines a whole-document return gave it.
  if (F_DataModule->Q_Thsp.isOpen()) F_DataModule->Q_Thsp.refresh();
}

QUARROW_COMMAND_FORM(TF_Jthcx, F_Jthcx)
