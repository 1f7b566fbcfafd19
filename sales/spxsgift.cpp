/*
 * Lets a sale give goods away: a picker stages gift lines, and a dialog edits one line at a time.
 * Both take the sale they work on from docs::currentPickTarget(), which names the warehouse and
 * customer and either an open entry or a pending sale's number. The dialog also reads the goods
 * number from the global passDjh, so that must be set before the dialog is shown. formActivate()
 * loads the goods, stock and date, and confirmLine() then checks the quantity and writes through
 * docs::writeLineByMode(). Picker and dialog both build the staging row with giftStagedLine(),
 * which keeps their lines alike.
 */
#include "sales/spxsgift.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "documents/derivedkinds.h"
#include "documents/entrystate.h"
#include "documents/saveverdict.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "sales/salerules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxs_Add2, F_Spxs_Add2)
QUARROW_COMMAND_FORM(TF_Spxs_Sele2, F_Spxs_Sele2)

namespace sales {

namespace {

// The date the gift is costed at: the entry's, else the pending sale's own.
QString giftDate() {
  // A sale still being entered answers from its entry; without one, the row is looked up by
  // pendingNumber. substr keeps the first ten characters, the length of a yyyy-mm-dd date, so a
  // time behind it is dropped.
  const docs::PickTarget& target = docs::currentPickTarget();
  if (target.entry) return target.entry->date();
  return queryValue(u"select substr(ls_xsrq, 1, 10) from jxc_lsxsd where gl_djh = :n order by id limit 1"_s,
                    {{u"n"_s, target.pendingNumber}});
}

// The constructor of TF_Spxs_Sele2 hands this function itself to target_, without calling it
// there.
qdb::Query* giftEntryLines() { return &F_DataModule->Q_Lsxssp; }

}  // namespace

// Price, tax and amounts are 0 and the discount rate is 1, while the cost is real. At a cost of
// 2.5, a quantity of 3 gives ts_zje 0 and ts_zcb 7.5. The tag in t_zp matters beyond display: the
// pending tab compares it with kGiftTag to choose the dialog that edits the line.
QVariantMap giftStagedLine(const QString& goodsSn, double quantity) {
  const double cost = costPriceAt(goodsSn, docs::currentPickTarget().warehouseSn, giftDate());
  return {{u"g_sn"_s, goodsSn},   {u"ts_dj"_s, 0},
          {u"ts_sl"_s, quantity}, {u"ts_zje"_s, 0},
          {u"ts_zhdj"_s, 0},      {u"ts_dzl"_s, 1},
          {u"ts_je"_s, 0},        {u"ts_tax"_s, 0},
          {u"ts_taxdj"_s, 0},     {u"ts_taxje"_s, 0},
          {u"ts_lsj"_s, 0},       {u"ts_cbj"_s, cost},
          {u"ts_cbj2"_s, cost},   {u"ts_zcb"_s, roundTotal(cost * quantity)},
          {u"t_zp"_s, kGiftTag}};
}

const docs::PickerKind& giftPickerKind() {
  // Built once, on the first call, as a copy of the sale's picker kind with the gift's differences
  // set over it. A setting not named here therefore follows the sale's picker, and a change there
  // reaches the gift picker too.
  static const docs::PickerKind kind = [] {
    docs::PickerKind k = docs::pickerKindOf(saleKind());
    k.caption = u"增加商品(商品赠送)"_s;
    k.lineDialog = u"TF_Spxs_Sele2"_s;
    k.received = docs::ReceivedRule::UnlessIssuing;
    // The proposal is 0 whatever the goods, so the preset price shown in the list below never
    // becomes the gift's price.
    k.proposePrice = [](const QString&) { return 0.0; };
    k.defaultLine = &giftStagedLine;
    k.history = {};
    k.listPrice = {u"g_sj"_s, u"预设售价"_s, {.priceRight = true}};
    k.texts = {.shortageRefusal = u"库存数量小于出库数量，不能出库！"_s,
               .shortageQuestion = u"库存数量小于销售数量，销售后将产生负库存，继续销售吗?"_s,
               .closeQuestion = u"所选商品还未保存，是否保存？"_s};
    k.repeatCheck = false;
    // A gift brings in no money but still takes goods out of stock, so the shortage texts above
    // apply to it as well.
    k.shortageCheck = true;
    k.defaultQuantity = false;
    k.stockInQuantity = true;
    k.listOrder = u"g_xspl"_s;
    return k;
  }();
  return kind;
}

}  // namespace sales

TF_Spxs_Add2::TF_Spxs_Add2(QWidget* parent) : docs::GoodsPicker(sales::giftPickerKind(), parent) {
  setObjectName(u"F_Spxs_Add2"_s);
  // goodsStatement() below reads neither of these two check boxes.
  chkCk->hide();
  chkGhs->hide();
  btnAdd->hide();
}

// The inner join drops goods that have no stock row in the target's warehouse. Disabled goods,
// goods not marked as gifts and the number 00000000 are left out too; ifnull counts an unset flag
// as 0. The alias b is used again in stockColumn, so the two must change together.
docs::GoodsStatement TF_Spxs_Add2::goodsStatement(const QString& classSn) const {
  docs::GoodsStatement s;
  s.prefix = u"a."_s;
  s.params = {{u"ck"_s, docs::currentPickTarget().warehouseSn}};
  s.stockColumn = u"b.kc_sl"_s;
  s.select =
      u"select a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, a.g_jj, a.g_sj, b.kc_sl, a.g_jm, a.g_sptm "
      "from jxc_goods a join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :ck "
      "where ifnull(a.g_jy, 0) = 0 and ifnull(a.g_iszp, 0) <> 0 and a.g_sn <> '00000000'"_s;
  if (!strToBool(csKc)) s.select += u" and b.kc_sl > 0"_s;
  // Only a null class number means all classes. An empty string that is not null still adds the
  // condition and matches only goods whose gc_sn is empty.
  if (!classSn.isNull()) {
    s.select += u" and a.gc_sn = :gc"_s;
    s.params.insert(u"gc"_s, classSn);
  }
  return s;
}

TF_Spxs_Sele2::TF_Spxs_Sele2(QWidget* parent)
    : qui::BaseForm(parent), target_{u"jxc_lsxssp"_s, u"spxs"_s, sales::giftEntryLines, false} {
  setObjectName(u"F_Spxs_Sele2"_s);
  setWindowTitle(u"商品信息(商品赠送)"_s);
  resize(640, 520);
  auto* layout = new QVBoxLayout(this);
  auto* info = new QGroupBox(u"商品信息"_s, this);
  info->setLayout(docs::goodsLabelGrid(info, goods));
  layout->addWidget(info);

  auto* entry = new QHBoxLayout;
  entry->addWidget(new QLabel(u"数量："_s, this));
  tsl = docs::lineNumberBox(this, u"tsl"_s, qtyDecimals);
  entry->addWidget(tsl);
  entry->addWidget(new QLabel(u"备注："_s, this));
  tnote = new QLineEdit(this);
  tnote->setObjectName(u"tnote"_s);
  tnote->setMaxLength(60);
  entry->addWidget(tnote, 1);
  layout->addLayout(entry);

  cxPage = new QTabWidget(this);
  cxPage->setObjectName(u"cxPage"_s);
  historyGrid = new qui::DataGrid(cxPage);
  historyGrid->setObjectName(u"cxGrid1"_s);
  // Both grids show models of the data module, not of this dialog. openHistory() fills the queries
  // and formClose() closes them.
  historyGrid->setQueryModel(&F_DataModule->D_XsLs);
  quoteGrid = new qui::DataGrid(cxPage);
  quoteGrid->setObjectName(u"cxGrid2"_s);
  quoteGrid->setQueryModel(&F_DataModule->D_Khbj);
  for (qui::DataGrid* grid : {historyGrid, quoteGrid}) grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxPage->addTab(historyGrid, u"客户消费该商品记录"_s);
  cxPage->addTab(quoteGrid, u"报价记录"_s);
  layout->addWidget(cxPage, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  // The dialog closes only when confirmLine() returns true. After a refusal it stays open with the
  // input intact, so the quantity can be corrected.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmLine()) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &TF_Spxs_Sele2::reject);
}

void TF_Spxs_Sele2::formActivate() {
  // When there is no new showing to take, nothing is reloaded, and a quantity or remark already
  // typed is kept.
  if (!takeShowing()) return;
  const docs::PickTarget& target = docs::currentPickTarget();
  // Kept for confirmLine(), which costs the line at this same date.
  date_ = sales::giftDate();
  qdb::Query q(&F_DataModule->ADOConn);
  // Here passDjh carries a goods number, not a document number.
  openQuery(q, u"select g_sn, g_name, gg_name, dw_name, color_name, g_sccs, g_bz from jxc_goods where g_sn = :g"_s,
            {{u"g"_s, passDjh}});
  docs::fillGoodsLabels(goods, q);
  q.close();
  docs::showGoodsStock(goods, stockQty(target.warehouseSn, passDjh).toDouble());
  // These are the values of a new gift line. They stand unless the mode supplies an existing row,
  // whose values then replace them.
  tsl->setValue(1);
  tnote->clear();
  const docs::LineMode mode = docs::currentLineMode(target_);
  if (qdb::Query* row = docs::lineModeRow(target_, mode)) {
    // A staged row uses the ts_ columns and a line of the sale the ls_ columns, so the mode
    // decides which names are read. Reading the wrong set would ask the row for fields of the
    // other table.
    const bool staged = mode == docs::LineMode::Modify;
    tsl->setValue(row->field(staged ? u"ts_sl"_s : u"ls_sl"_s).asNumber());
    tnote->setText(row->field(staged ? u"ts_note"_s : u"ls_bz"_s).asText());
  }
  openHistory();
  dialogFlag.clear();
  tsl->setFocus();
  tsl->selectAll();
}

void TF_Spxs_Sele2::openHistory() {
  // Any setting other than "0" and "False" narrows the sales history to the target's customer;
  // otherwise sales of the goods to all customers are listed. The quotes below are limited to the
  // customer in either case.
  const bool byCustomer = csActivate != u"0"_s && csActivate != u"False"_s;
  const QVariantMap params{{u"g"_s, passDjh}, {u"c"_s, docs::currentPickTarget().partySn}};
  openQuery(F_DataModule->Q_XsLs,
            u"select b.ls_xsrq, a.gl_djh, a.ls_dj, a.ls_sl, a.ls_zje from jxc_lsxssp a "
            "join jxc_lsxsd b on b.gl_djh = a.gl_djh where a.g_sn = :g%1 order by a.id desc limit 10"_s.arg(
                byCustomer ? u" and b.kh_sn = :c"_s : QString()),
            params);
  for (const auto& [column, caption] : {std::pair{"ls_xsrq", "销售日期"},
                                        {"gl_djh", "单据号"},
                                        {"ls_dj", "销售单价"},
                                        {"ls_sl", "数量"},
                                        {"ls_zje", "总金额"}})
    historyGrid->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
  openQuery(
      F_DataModule->Q_Khbj,
      u"select b.kb_bjrq, b.kb_bj, a.g_sj, c.u_name, b.kb_note from jxc_khbj b join jxc_goods a on a.g_sn = b.g_sn "
      "left join jxc_user c on c.u_sn = b.u_sn where b.g_sn = :g and b.kh_sn = :c order by b.id limit 10"_s,
      params);
  for (const auto& [column, caption] : {std::pair{"kb_bjrq", "报价日期"},
                                        {"kb_bj", "报价"},
                                        {"g_sj", "预设售价"},
                                        {"u_name", "报价人"},
                                        {"kb_note", "备注"}})
    quoteGrid->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
  // The quote tab appears only if the customer has a quote for these goods. This is set again at
  // each opening, since the form may have hidden the tab for the previous goods.
  cxPage->setTabVisible(1, F_DataModule->Q_Khbj.recordCount() > 0);
  // Without the right to see prices, the price and amount columns disappear, while dates, numbers
  // and quantities stay visible.
  for (const char* c : {"ls_dj", "ls_zje"}) historyGrid->setColumnHidden(QString::fromLatin1(c), !canSeePrice);
  for (const char* c : {"kb_bj", "g_sj"}) quoteGrid->setColumnHidden(QString::fromLatin1(c), !canSeePrice);
}

bool TF_Spxs_Sele2::confirmLine() {
  const double q = tsl->value();
  if (q <= 0) {
    qui::info(u"数量必须大于0，重新输入！"_s);
    return false;
  }
  // Only a quantity above the stock raises the verdict: with 5 in stock, 5 passes silently and 6
  // is refused or asked about. If the verdict does not pass, nothing is written.
  if (q > goods.stock &&
      !docs::passVerdicts({docs::SaveVerdict::shortage(u"库存数量小于出库数量，不能出库！"_s,
                                                       u"库存数量小于销售数量，销售后将产生负库存，继续销售吗?"_s)}))
    return false;
  const double cost = costPriceAt(passDjh, docs::currentPickTarget().warehouseSn, date_);
  const double totalCost = roundTotal(cost * q);
  const QString note = safeText(tnote->text().trimmed());
  // With csSpck on, goods leave through a separate issue, so nothing counts as issued yet. For a
  // quantity of 3, ls_cksl is 0 with the setting on and 3 with it off.
  const double issued = strToBool(csSpck) ? 0 : q;
  const QVariantMap line{{u"ls_dj"_s, 0},     {u"ls_sl"_s, q},      {u"ls_zje"_s, 0},
                         {u"ls_dzl"_s, 1},    {u"ls_bz"_s, note},   {u"ls_cksl"_s, issued},
                         {u"ls_cbj"_s, cost}, {u"ls_cbj2"_s, cost}, {u"ls_zcb"_s, totalCost}};
  // The same gift is prepared twice, in the sale's columns and in the staging columns, and the
  // mode settles which is written. The goods number is taken out because this dialog does not
  // change the goods of a line. The remark is added because giftStagedLine() sets none, and ts_zcb
  // gets the same total as ls_zcb.
  QVariantMap staged = sales::giftStagedLine(passDjh, q);
  staged.remove(u"g_sn"_s);
  staged.insert(u"ts_note"_s, note);
  staged.insert(u"ts_zcb"_s, totalCost);
  docs::writeLineByMode(target_, line, staged);
  return true;
}

// The queries belong to the data module and outlive the dialog, so they are closed here.
void TF_Spxs_Sele2::formClose() {
  F_DataModule->Q_XsLs.close();
  F_DataModule->Q_Khbj.close();
}
