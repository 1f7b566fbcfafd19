/*
 * Runs the entry of a sale, from choosing the customer to handing the frame a save request. The
 * lines being entered are rows of jxc_lsxssp under the document number and the operator's name.
 * Scans, gifts and kits add to them, after which the grid is reopened and updateBottomJe refreshes
 * buttons and amounts. importOrderDjh carries the number of an imported order until saveRequest
 * passes it on, and is cleared once the sale is saved or started afresh.
 */
#include "sales/spxs.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/amounts.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/prices.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/formwidgets.h"
#include "documents/headeredit.h"
#include "documents/saveverdict.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "sales/customerkind.h"
#include "sales/kitoutbound.h"
#include "sales/spxsclsele.h"
#include "sales/spxsgift.h"
#include "sales/wxfk.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxs, F_Spxs)

namespace {

sales::SaleRules& saleRules() {
  // Static, so that the rules outlive the form constructed on them.
  static sales::SaleRules rules;
  return rules;
}

}  // namespace

TF_Spxs::TF_Spxs(QWidget* parent) : docs::DocumentForm(saleRules(), parent) {
  setObjectName(u"F_Spxs"_s);
  QWidget* tab = cxTab1;
  btnAddOld->setText(u"商品添加(F2)"_s);

  LKhMsg = new QLabel(tab);
  LKhMsg->setObjectName(u"LKhMsg"_s);
  LKhMsg->setStyleSheet(u"color: #1f4e9c;"_s);
  addHeaderField({}, LKhMsg, 2, comCk);

  btnCgdImport = qui::namedButton(tab, u"btnCgdImport"_s, u"导入订单"_s);
  btnWxsk = qui::namedButton(tab, u"btnWxsk"_s, u"微信收款(F6)"_s);
  btnZp = qui::namedButton(tab, u"btnZp"_s, u"添加赠品"_s);
  for (QPushButton* b : {btnWxsk, btnCgdImport, btnZp}) addEntryButton(b);
  connect(btnZp, &QPushButton::clicked, this, &TF_Spxs::addGifts);

  // The frame's menu actions are looked up by name and given the sale's wording; a name the menu
  // does not hold is skipped.
  for (const auto& [name, caption] :
       {std::pair{"btnRAdd", "增加商品(&V)"}, {"btnRModi", "修改商品(&W)"}, {"btnRDel", "删除商品(&X)"}})
    if (auto* a = gridMenu->findChild<QAction*>(QString::fromLatin1(name))) a->setText(QString::fromUtf8(caption));
  formatLineGrid();
  bindPendingTab();

  // The contract button's context menu imports lines from a workbook and exports the lines.
  btnHt->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* fromExcel = new QAction(u"从Excel导入商品销售单(&E)"_s, btnHt);
  fromExcel->setObjectName(u"mnuImportExcel"_s);
  connect(fromExcel, &QAction::triggered, this, [this] {
    if (QDialog* dialog = commandForm(u"TF_Spxs_Import"_s)) qui::runModal(*dialog);
  });
  auto* toExcel = new QAction(u"导出商品销售单到Excel(&X)"_s, btnHt);
  toExcel->setObjectName(u"mnuExportExcel"_s);
  connect(toExcel, &QAction::triggered, this, [this] {
    if (hasLines()) qui::exportGridWithDialog(*cxGrid);
  });
  btnHt->addActions({fromExcel, toExcel});
  connect(btnCgdImport, &QPushButton::clicked, this, [this] {
    QDialog* dialog = commandForm(u"TF_Spxs_ImportDD"_s);
    if (!dialog) return;
    // Cleared before the dialog runs, so that an order number left by an earlier import is not
    // mistaken for the result of this one.
    importOrderDjh.clear();
    qui::runModal(*dialog);
  });
  connect(btnWxsk, &QPushButton::clicked, this, [this] {
    if (!hasLines()) return qui::info(u"单据中没有业务发生，不能收款！"_s);
    // The paid amount becomes the payment's only when it went through.
    const MobilePaymentResult payment = takeMobilePayment(numberLabel->text(), tsfje->value(), u"spxs"_s);
    if (payment.paid) tsfje->setValue(payment.amount);
  });
}

void TF_Spxs::formatLineGrid() {
  // These columns are hidden, not dropped from the query, because code still reads them from the
  // row: lineDialogFor, for one, needs t_zp.
  for (const char* hidden :
       {"id",      "gl_djh",  "a_name", "id2",    "id3",     "ls_cksl", "ls_qxsl", "ls_zhje", "ls_cbj",
        "ls_zcb",  "ls_cbj2", "t_zp",   "ghs_sn", "gl_djh2", "ls_dhdj", "ls_dhbz", "t_ph",    "t_scrq",
        "ls_ygmc", "g_xlh",   "g_jm",   "g_jj",   "g_sccs",  "g_kc",    "g_bz"})
    cxGrid->setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* m : {"ls_lsj", "ls_dj", "sj", "ls_je", "ls_taxdj", "ls_taxje", "ls_zje"})
    setMoneyColumnFormat(*cxGrid, QString::fromLatin1(m));
  // Just the line totals get a summary format; adding up unit prices would mean nothing.
  for (const char* m : {"ls_je", "ls_taxje", "ls_zje"}) setMoneySummaryFormat(*cxGrid, QString::fromLatin1(m));
  setQtyColumnFormat(*cxGrid, u"ls_sl"_s);
  setQtySummaryFormat(*cxGrid, u"ls_sl"_s);
}

qdb::Query& TF_Spxs::lineQuery() { return F_DataModule->Q_Lsxssp; }

qdb::QueryModel& TF_Spxs::lineModel() { return F_DataModule->D_Lsxssp; }

void TF_Spxs::openLines(const QString& number) {
  // The operator condition keeps apart the lines two operators enter under the same number. sj is
  // the price after discount, so ls_dj 10 with ls_dzl 0.8 shows 8. A gift's tag is appended to the
  // goods name. The left join keeps a line whose goods record is missing, with an empty name.
  openQuery(F_DataModule->Q_Lsxssp,
            u"select s.id, s.gl_djh, s.g_sn, g.g_name || ifnull(s.t_zp, '') as g_name, g.dw_name, g.gg_name, "
            "g.color_name, s.ls_lsj, s.ls_dj, s.ls_dzl, s.ls_dj * s.ls_dzl as sj, s.ls_sl, s.ls_je, s.ls_tax, "
            "s.ls_taxdj, s.ls_taxje, s.ls_zje, s.ls_bz, s.ls_cksl, s.ls_qxsl, s.ls_zhje, s.ls_cbj, s.ls_zcb, "
            "s.ls_cbj2, s.t_zp, s.a_name, s.id2, s.id3, g.g_jm, g.g_jj, g.g_sccs, g.g_kc, g.g_bz "
            "from jxc_lsxssp s left join jxc_goods g on g.g_sn = s.g_sn "
            "where s.gl_djh = :no and s.a_name = :op order by s.id"_s,
            {{u"no"_s, number}, {u"op"_s, curOperatorName}});
}

void TF_Spxs::prepareShowing() {
  btnCgdImport->setVisible(strToBool(csCs008));
  // The button needs the setting switched on and both csMchid and csKey filled. Its visibility
  // also decides whether F6 does anything in formKeyDown.
  btnWxsk->setVisible(strToBool(csWxzf) && !csMchid.isEmpty() && !csKey.isEmpty());
  setMoneyEditFormat(tsfje);
}

void TF_Spxs::resetHeader() {
  dialogFlag.clear();
  // A sale started afresh took no order over, whatever the sale left unsaved had taken.
  importOrderDjh.clear();
}

void TF_Spxs::partyChanged() {
  // The customer's price level prices the lines added from now on; the balance is what the
  // customer owes before this sale.
  if (partySn().isEmpty()) return LKhMsg->clear();
  const QString level = queryValue(u"select kt_name from jxc_khtype where kt_sn = :l"_s,
                                   {{u"l"_s, customerPriceLevel(partySn())}});
  LKhMsg->setText(u"价格等级："_s + (level.isEmpty() ? u"零售价"_s : level) + u"    应收余额："_s +
                  moneyText(currentBalance(partySn(), u"kh"_s).toDouble()));
}

void TF_Spxs::afterLinesChanged() {
  // The lines are priced and costed in the warehouse chosen: it stays while there are any.
  comCk->setEnabled(!hasLines());
}

QString TF_Spxs::barcodeGoods(const QString& code) {
  const QString goods = sales::goodsInWarehouse(code, getComboSn(comCk, comCk->currentIndex()));
  if (goods.isEmpty()) refuseScan(u"当前仓库中没有找到与该条码匹配的商品，请检查！"_s);
  return goods;
}

std::optional<QVariantMap> TF_Spxs::barcodeLine(const QString& goodsSn) {
  const QString warehouse = getComboSn(comCk, comCk->currentIndex());
  // A refused stock verdict ends the scan with no line at all, before any price or cost is worked
  // out.
  if (!passScanVerdict(sales::oneUnitShortage(warehouse, goodsSn))) return std::nullopt;
  return sales::saleBarcodeLine(goodsSn, {partySn(), warehouse, dateCg->date().toString(u"yyyy-MM-dd"_s)});
}

// Call this after the lines have been reloaded, as addGifts and takeKitOut do, since hasLines()
// decides here whether the line buttons are shown.
void TF_Spxs::updateBottomJe() {
  setButtons();
  if (hasLines()) showLineButtons(true);
  showDueAmount();
}

bool TF_Spxs::checkDj(const QString& docNo) {
  // The questions come before the audit, so a refusal leaves the sale pending.
  if (!docs::passVerdicts(sales::auditVerdicts(docNo))) return false;
  return service().audit(docNo);
}

docs::SaveRequest TF_Spxs::saveRequest() {
  const int mode = comJsfs->currentIndex();
  const double due = tyfje->value();
  const double paid = roundTotal(tsfje->value());
  // The rounded amount is written back, so the box shows the figure that is saved.
  tsfje->setValue(paid);
  // The settlement, source number, freight, invoice, direct issue and contract are the frame's
  // header extras (the sale's entry shape).
  docs::SaveRequest r;
  // In settlement mode 0 with csXsjgts at "0" the paid amount is also stored as the due one: with
  // 100 due and 95 paid, ls_yfje and ls_sfje both become 95. In the other cases ls_yfje stays 100.
  // The value under kDue is the full 100 either way.
  r.columns = {{u"ls_yfje"_s, mode == 0 && csXsjgts == u"0" ? paid : due},
               {u"ls_sfje"_s, paid},
               {u"ls_yhje"_s, 0},
               {u"ls_hkje"_s, 0},
               {u"ls_th"_s, 0},
               {u"ls_dhbz"_s, 0},
               {u"ls_kmmc"_s, comYhzh->currentText()}};
  r.values = {{sales::kPaid, paid}, {sales::kDue, due}, {sales::kOrderTaken, importOrderDjh}};
  // With times kept (csCs014) the sale is dated at the moment it is saved on its day.
  if (strToBool(csCs014))
    r.values.insert(sales::kDateTime,
                    dateCg->date().toString(u"yyyy-MM-dd"_s) + u' ' + qos::Clock::now().toString(u"HH:mm:ss"_s));
  return r;
}

// By now the request has delivered the order number; keeping it would make the next sale claim the
// same order.
void TF_Spxs::afterSave(const docs::SaveOutcome&) { importOrderDjh.clear(); }

QString TF_Spxs::templateName(const docs::DocumentKind&) const {
  // A salesman who may not see prices prints the layout without them; otherwise the layout the
  // chooser keeps, or the one with retail prices while they are in use.
  if (!canSeePrice) return u"spxs4.fr3"_s;
  if (strToBool(csCs010) && !rptSale.isEmpty()) return rptSale;
  return strToBool(csLsj) ? u"spxs2.fr3"_s : u"spxs.fr3"_s;
}

void TF_Spxs::setScreenPrintVars(PrintVariables& vars) {
  const double balance = currentBalance(partySn(), u"kh"_s).toDouble();
  vars.insert(u"khqk"_s, moneyText(balance));
  // What the customer will owe once this sale counts: a balance of 500 with 200 due and 150 paid
  // prints 550.
  vars.insert(u"ljqkje"_s, moneyText(balance + tyfje->value() - tsfje->value()));
  vars.insert(u"xxyh"_s, QString());
}

QString TF_Spxs::lineDialogFor(const qdb::Query& lines, int row) const {
  // A gift is recognised by its line's t_zp, the same value openLines appends to the goods name.
  if (lines.value(row, u"t_zp"_s).toString() == sales::kGiftTag) return sales::giftPickerKind().lineDialog;
  return DocumentForm::lineDialogFor(lines, row);
}

void TF_Spxs::addGifts() {
  if (comCk->count() == 0) return qui::info(u"请添加仓库信息！"_s);
  // The number is settled before the picker opens, because the gift lines are stored under it.
  if (entry().leaveTakenNumber()) numberLabel->setText(entry().number());
  passKey = kind().tag;
  targetEntry();
  docs::showNamedDialog(*this, u"TF_Spxs_Add2"_s);
  // The target is shared by all pickers, so it is reset once this one closes; otherwise later code
  // could still find this sale in it.
  docs::currentPickTarget() = {};
  // Label and grid both take the number from the entry again, so they agree with it whatever
  // happened while the dialog was open.
  numberLabel->setText(entry().number());
  openGridViewData(entry().number());
  updateBottomJe();
  comUser->setFocus();
}

bool TF_Spxs::formKeyDown(QKeyEvent* event) {
  // F3 is tested before the frame sees the key, so the kit dialog takes precedence. While the
  // customer panel is open the key goes to the frame instead. F6 is the reverse: the frame comes
  // first, and the payment gets the key when the frame did not use it.
  if (event->key() == Qt::Key_F3 && !(partyPanel && partyPanel->isVisible())) {
    takeKitOut();
    return true;
  }
  if (DocumentForm::formKeyDown(event)) return true;
  if (event->key() != Qt::Key_F6 || !btnWxsk->isVisible()) return false;
  btnWxsk->click();
  return true;
}

void TF_Spxs::takeKitOut() {
  // openParam and openMode are globals shared with the dialog. openParam is emptied first because
  // confirmKit sets it to "ok", and a leftover value would make a cancelled dialog look confirmed.
  openParam.clear();
  openMode = u"spxs"_s;
  TF_Spxs_Clsele* dialog = F_Spxs_Clsele();
  qui::runModal(*dialog);
  openMode.clear();
  // Reads the answer and empties the global in one step, so nothing is left for the next dialog.
  const QString confirmed = std::exchange(openParam, QString());
  if (confirmed != u"ok") return;
  const sales::KitChoice kit = dialog->choice();
  const QString warehouse = getComboSn(comCk, comCk->currentIndex());
  // The shortage is asked before anything changes, so a refusal leaves the remark, the number and
  // the lines as they were.
  if (!docs::passVerdicts({sales::kitShortage(kit, warehouse)})) return;
  tnote->setText(sales::kitRemark(kit));
  // Has to precede the refill, which writes the components under the entry's current number.
  if (entry().leaveTakenNumber()) numberLabel->setText(entry().number());
  sales::refillWithKit(entry(), kit, {partySn(), warehouse, dateCg->date().toString(u"yyyy-MM-dd"_s)});
  openGridViewData(entry().number());
  updateBottomJe();
}
