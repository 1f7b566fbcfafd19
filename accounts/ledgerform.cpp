/*
 * Builds the receivable and payable ledger forms from one class, with a LedgerSide supplying the
 * captions, document kinds and dialogs that differ. Radio buttons choose between a detail grid
 * with the goods lines of its current document below it and a summary grid. Filters are read in
 * runSearch, which has ledgerDetail or ledgerSummary build the statement and opens it in a query
 * of the shared F_DataModule. Moving to another detail row reloads the goods lines. Receipt and
 * recompute dialogs run modally and talk to the form through the globals passDjh, returnValue and
 * openMode, which are cleared around each call.
 */
#include "accounts/ledgerform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "accounts/ledgerqueries.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/lowerpanel.h"
#include "queries/queryview.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace {

// The part before the semicolon formats positive amounts, the part after it negative ones.
const QString kLedgerMask = u"￥,0.00;-￥,0.00"_s;

}  // namespace

// Built once on the first call, so its address identifies the side; recomputeClick compares
// against it, and a copy would be taken for the payable ledger. The values follow the field order
// of LedgerSide. The first list of kinds is narrower than the second: an XH document can be
// previewed and shows its lines, but takes no receipt.
const LedgerSide& receivableLedger() {
  static const LedgerSide s{customerAmountsOwed().partner,
                            u"应收款管理"_s,
                            u"应收"_s,
                            u"已收"_s,
                            u"收款"_s,
                            u"销售收款"_s,
                            &csZerocost,
                            {u"XS"_s, u"XT"_s},
                            u"TF_Yskgl_Sk"_s,
                            u"只能对销售单或退货单进行收款！"_s,
                            {u"XS"_s, u"XT"_s, u"XH"_s},
                            u"yskgl"_s,
                            u"yskmxb.fr3"_s,
                            u"yskglhzb.fr3"_s,
                            u"重新计算应收款"_s,
                            u"说明：期末应收为负数表示该客户在我方存有货品的预付款。"_s,
                            customerReceiptSide()};
  return s;
}

// Here the kinds that take a payment and the kinds that can be previewed are the same two. The
// switch is held as a pointer to the global, so a changed setting takes effect the next time the
// form is set up.
const LedgerSide& payableLedger() {
  static const LedgerSide s{supplierAmountsOwed().partner,
                            u"应付款管理"_s,
                            u"应付"_s,
                            u"已付"_s,
                            u"付款"_s,
                            u"采购付款"_s,
                            &csBarunique,
                            {u"CJ"_s, u"CT"_s},
                            u"TF_Yfkgl_Fk"_s,
                            u"只能对采购单或采购退货单进行付款！"_s,
                            {u"CJ"_s, u"CT"_s},
                            u"yfkgl"_s,
                            u"yfkmxb.fr3"_s,
                            u"yfkglhzb.fr3"_s,
                            u"重新计算应付款"_s,
                            u"说明：期末应付为负数表示我方在该供货商那里有预存款。"_s,
                            supplierPaymentSide()};
  return s;
}

namespace {

using queries::ColumnFormat;

QString partnerNumberCaption(const LedgerSide& s) { return s.partner.word + u"编号"_s; }

// The fields are those ledgerDetail selects. k_ljje is a running balance that already contains the
// rows before it, so unlike the three amounts beside it, it must not be added up over rows. The
// hidden list serves both sides, although kh_tele and kh_address come only with customers.
queries::QueryView detailView(const LedgerSide& s) {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"k_ghskh"_s, partnerNumberCaption(s)),
               queries::textColumn(s.partner.name, s.partner.word + u"名称"_s),
               queries::textColumn(u"gl_djh"_s, u"单据号"_s, true),
               queries::textColumn(u"k_rq"_s, u"开单日期"_s, true),
               queries::textColumn(u"k_fkfs"_s, s.settleWord + u"方式"_s),
               queries::textColumn(u"k_djtxt"_s, u"单据类型"_s),
               queries::maskedColumn(u"k_qcje"_s, u"期初"_s + s.owed, kLedgerMask, true),
               queries::maskedColumn(u"k_yfje"_s, u"本期"_s + s.owed, kLedgerMask, true),
               queries::maskedColumn(u"k_sfje"_s, u"本期"_s + s.settled, kLedgerMask, true),
               queries::maskedColumn(u"k_ljje"_s, u"期末"_s + s.owed, kLedgerMask, false),
               queries::textColumn(u"u_name"_s, u"经办人"_s),
               queries::textColumn(u"k_note"_s, u"备注"_s)};
  v.hidden = {u"id"_s,   u"k_yhje"_s, u"k_flag"_s, u"k_type"_s,  u"k_djlx"_s,
              u"u_sn"_s, u"a_name"_s, u"dsort"_s,  u"kh_tele"_s, u"kh_address"_s};
  v.countColumn = u"k_ghskh"_s;
  v.redWhenNonZero = {u"k_ljje"_s};
  v.layoutName = s.layoutName;
  return v;
}

// One row per partner, with the closing amount worked out in the statement: opening 100, due 500
// and paid 200 give a wfje of 400. A partner without movements in the period has 0 in both middle
// columns and a wfje equal to its qcje.
queries::QueryView summaryView(const LedgerSide& s) {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"k_ghskh"_s, partnerNumberCaption(s)),
               queries::textColumn(s.partner.name, s.partner.word + u"名称"_s),
               queries::maskedColumn(u"qcje"_s, u"期初"_s + s.owed, kLedgerMask, true),
               queries::maskedColumn(u"yfje"_s, u"本期"_s + s.owed, kLedgerMask, true),
               queries::maskedColumn(u"sfje"_s, u"本期"_s + s.settled, kLedgerMask, true),
               queries::maskedColumn(u"wfje"_s, u"期末"_s + s.owed, kLedgerMask, true)};
  v.hidden = {u"kh_tele"_s, u"kh_address"_s};
  v.countColumn = u"k_ghskh"_s;
  v.redWhenNonZero = {u"wfje"_s};
  return v;
}

// Holds the full set of line columns; formActivate hides the tax and discount ones according to
// the settings and rights.
queries::QueryView linesView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"g_sn"_s, u"商品编号"_s),
               queries::textColumn(u"g_name"_s, u"商品名称"_s),
               queries::textColumn(u"gg_name"_s, u"规格型号"_s),
               queries::textColumn(u"color_name"_s, u"颜色"_s),
               queries::textColumn(u"dw_name"_s, u"单位"_s),
               queries::numberColumn(u"gl_dj"_s, u"单价"_s, ColumnFormat::Money, false),
               queries::maskedColumn(u"gl_dzl"_s, u"打折率"_s, u"0.0000;-0.0000"_s, false),
               queries::numberColumn(u"gl_sl"_s, u"数量"_s, ColumnFormat::Quantity, true),
               queries::numberColumn(u"gl_je"_s, u"金额"_s, ColumnFormat::Money, true),
               queries::maskedColumn(u"gl_tax"_s, u"税率"_s, u"0.0000;-0.0000"_s, false),
               queries::numberColumn(u"gl_taxdj"_s, u"含税单价"_s, ColumnFormat::Money, false),
               queries::numberColumn(u"gl_taxje"_s, u"税额"_s, ColumnFormat::Money, true),
               queries::numberColumn(u"gl_zje"_s, u"总金额"_s, ColumnFormat::Money, true),
               queries::textColumn(u"a_name"_s, u"操作员"_s)};
  v.countColumn = u"g_sn"_s;
  v.decimals = 4;
  return v;
}

// Returns the same fields linesView names, so a column added to one has to be added to the other.
const QString kLinesSql =
    u"select g_sn, g_name, gg_name, color_name, dw_name, gl_dj, gl_dzl, gl_sl, gl_je, gl_tax, gl_taxdj, gl_taxje, "
    "gl_zje, a_name from jxc_goodslist where gl_djh = :n order by id"_s;

}  // namespace

// Only creates and connects the controls. Their starting values, the visibility of the receipt
// button and the first search are left to formActivate, so they are renewed when the form is shown
// again. The reference to side is kept, so the LedgerSide must outlive the form.
TF_Ledger::TF_Ledger(const LedgerSide& side, QWidget* parent) : queries::QueryFrame(parent), side_(side) {
  setWindowTitle(side.caption);
  const QString word = side.partner.word;
  btn_Fukuan = addCommand(u"btn_Fukuan"_s, side.receiptButton);
  btn_Cxjs = addCommand(u"btn_Cxjs"_s, u"重新计算"_s);
  btn_ChaKan = addCommand(u"btn_ChaKan"_s, u"查看单据"_s);

  period = addPeriod(u"查询日期："_s, u"tdate11"_s, u"tdate12"_s, u"btnMenu1"_s);
  picker = addPartyField(side.partner.list, word + u"名称："_s, u"tKhName1"_s, u"btnGhsSele"_s);
  tName = control<QLineEdit>(u"tKhName1"_s);
  tKey = addFilterField(u"单据号/备注："_s, u"tkey"_s, 100);
  comUser = addChoice(u"经办人："_s, u"comUser"_s);
  comUser->setMinimumContentsLength(7);
  comUser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  addSearchButton();

  auto* choices = new QHBoxLayout;
  rMxb = new QRadioButton(u"明细表"_s);
  rMxb->setObjectName(u"rMxb"_s);
  rHzb = new QRadioButton(u"汇总表"_s);
  rHzb->setObjectName(u"rHzb"_s);
  chkZero = new QCheckBox(u"期末"_s + side.owed + u"为零的"_s + word + u"不显示"_s);
  chkZero->setObjectName(u"chkZero"_s);
  chkAll = new QCheckBox(u"所有"_s + word);
  chkAll->setObjectName(u"chkAll"_s);
  auto* note = new QLabel(side.note);
  note->setStyleSheet(u"color: blue;"_s);
  for (QWidget* w : std::initializer_list<QWidget*>{rMxb, rHzb, chkZero, chkAll}) choices->addWidget(w);
  choices->addStretch();
  choices->addWidget(note);
  body()->addLayout(choices);

  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Ysk, detailView(side));
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Yskhz, summaryView(side));
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, &F_DataModule->D_Jhsp2, linesView());
  linesLabel = new QLabel;
  linesLabel->setObjectName(u"lblDjxx"_s);
  linesLabel->setStyleSheet(u"color: red;"_s);
  linesPanel = new QWidget;
  auto* lines = new QVBoxLayout(linesPanel);
  lines->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QHBoxLayout;
  caption->addWidget(new QLabel(u"单据详细信息："_s));
  caption->addWidget(linesLabel, 1);
  lines->addLayout(caption);
  lines->addWidget(cxGrid3);
  detailPanel = new QWidget;
  auto* detail = new QVBoxLayout(detailPanel);
  detail->setContentsMargins(0, 0, 0, 0);
  detail->addWidget(cxGrid1, 1);
  detail->addWidget(linesPanel);
  body()->addWidget(detailPanel, 1);
  body()->addWidget(cxGrid2, 1);

  QMenu* menu = gridMenu(cxGrid1);
  btnRSk = new QAction(u"单据"_s + side.settleWord + u"(&Z)"_s, menu);
  btnRSk->setObjectName(u"btnRSk"_s);
  // value(0) gives a null action when the menu is empty, and insertAction then appends; otherwise
  // the entry goes in first.
  menu->insertAction(menu->actions().value(0), btnRSk);
  connect(btnRSk, &QAction::triggered, this, &TF_Ledger::receiptClick);
  // Decided each time the menu opens, because the current row may have changed. The entry follows
  // the receipt button, so the setting that hides the button also disables it. An opening row has
  // an empty number, which matches no kind.
  connect(menu, &QMenu::aboutToShow, this, [this] {
    const QString docNo = F_DataModule->Q_Ysk.isOpen() && F_DataModule->Q_Ysk.recordCount() > 0
                              ? F_DataModule->Q_Ysk.field(u"gl_djh"_s).asText()
                              : QString();
    btnRSk->setEnabled(btn_Fukuan->isVisible() && side_.receiptKinds.contains(docNo.left(2)));
  });

  onSearch = [this] { runSearch(); };
  onPrint = [this] {
    const queries::PeriodBounds b = bounds();
    coreui::previewTemplate(detailShown() ? side_.detailLayout : side_.summaryLayout,
                            detailShown() ? &F_DataModule->Q_Ysk : &F_DataModule->Q_Yskhz,
                            queries::periodVariables(b.from, b.to), this);
  };
  // The two radio buttons exclude each other, so listening to rMxb alone catches a switch in
  // either direction and searches once. Connecting rHzb as well would search twice.
  connect(rMxb, &QRadioButton::toggled, this, [this] {
    showView();
    search();
  });
  connect(chkZero, &QCheckBox::toggled, this, &TF_Ledger::search);
  connect(chkAll, &QCheckBox::toggled, this, &TF_Ledger::search);
  connect(btn_Fukuan, &QPushButton::clicked, this, &TF_Ledger::receiptClick);
  connect(btn_Cxjs, &QPushButton::clicked, this, &TF_Ledger::recomputeClick);
  connect(btn_ChaKan, &QPushButton::clicked, this, &TF_Ledger::previewClick);
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Ledger::previewClick);
  // Both ledger forms listen to the same Q_Ysk, so a form that is not visible has to ignore the
  // row changes caused by the other.
  connect(&F_DataModule->Q_Ysk, &qdb::Query::currentRowChanged, this, [this] {
    if (isVisible()) refreshLines();
  });
}

bool TF_Ledger::detailShown() const { return rMxb->isChecked(); }

queries::PeriodBounds TF_Ledger::bounds() const { return queries::periodBounds(period.from, period.to); }

QString TF_Ledger::partnerFilter() const { return tName->text().trimmed().isEmpty() ? QString() : picker->pickedSn(); }

// Goes on only when takeShowing() returns true; on other activations the filters and the loaded
// rows stay as the user left them.
void TF_Ledger::formActivate() {
  if (!takeShowing()) return;
  // Has to come before the first search, because the summary statement names this index.
  ensureLedgerIndex();
  {
    // The resets below emit toggled signals that are connected to search(). The guard is held
    // until they are done, and the single runSearch after the block loads the data with all
    // filters in place.
    LoadingGuard loading(*this);
    picker->clear();
    fillStaffCombo(comUser, {}, u"所有经办人"_s);
    comUser->setCurrentIndex(0);
    queries::setThisMonth(period.from, period.to);
    tName->clear();
    tKey->clear();
    btn_Fukuan->setVisible(strToBool(*side_.receiptSwitch));
    rMxb->setChecked(true);
    chkZero->setChecked(false);
    chkAll->setChecked(false);
    queries::applyView(*cxGrid1, detailView(side_));
    queries::applyView(*cxGrid2, summaryView(side_));
    queries::applyView(*cxGrid3, linesView());
    // Tax columns need the csHs setting. On the supplier side they also need the right to see
    // cost: with csHs on and canSeeCost off, the payable ledger hides these four columns while the
    // receivable ledger shows them.
    const bool taxShown = strToBool(csHs) && (side_.partner.kind == u"kh"_s || canSeeCost);
    for (const QString& c : {u"gl_taxdj"_s, u"gl_je"_s, u"gl_taxje"_s, u"gl_tax"_s})
      cxGrid3->setColumnHidden(c, !taxShown);
    cxGrid3->setColumnHidden(u"gl_dzl"_s, !strToBool(csJhzk));
    setCurrentGrid(cxGrid1, side_.layoutName);
    loadLayout();
    // Called explicitly because setChecked emits nothing when rMxb was already checked, in which
    // case the toggled handler has not arranged the panels.
    showView();
  }
  runSearch();
}

// Shows either the detail panel or the summary grid. chkAll goes with the summary, since only
// ledgerSummary reads quietPartners, and it starts unchecked after every switch.
void TF_Ledger::showView() {
  const bool detail = detailShown();
  detailPanel->setVisible(detail);
  cxGrid2->setVisible(!detail);
  chkAll->setVisible(!detail);
  {
    // Without the blocker, unchecking would trigger a search of its own in addition to the one
    // that follows the switch.
    const QSignalBlocker quiet(chkAll);
    chkAll->setChecked(false);
  }
  setCurrentGrid(detail ? cxGrid1 : cxGrid2, detail ? side_.layoutName : QString());
}

// Opens only the query of the visible view. The other keeps its earlier rows until the radio
// buttons switch to it, which searches again.
void TF_Ledger::runSearch() {
  const queries::PeriodBounds b = bounds();
  LedgerFilter f;
  f.from = b.from;
  f.to = b.to;
  f.handler = getComboSn(comUser, comUser->currentIndex());
  // The entry for all handlers must reach the statements as "-1"; an empty value would be compared
  // with u_sn as if it were a handler.
  if (f.handler.isEmpty()) f.handler = u"-1"_s;
  // Whether to filter depends on the text in the name box, not on the pick, so clearing the box
  // lifts the filter even if the picker still holds a partner.
  f.byPartner = !tName->text().trimmed().isEmpty();
  f.partnerSn = picker->pickedSn();
  f.key = queries::filterText(tKey);
  f.hideZero = chkZero->isChecked();
  f.quietPartners = chkAll->isChecked();
  if (detailShown()) {
    const Statement s = ledgerDetail(side_.partner, f);
    openQuery(F_DataModule->Q_Ysk, s.sql, s.params);
    // Called directly because the currentRowChanged handler does nothing while the form is not
    // visible.
    refreshLines();
    cxGrid1->setFocus();
  } else {
    const Statement s = ledgerSummary(side_.partner, f);
    openQuery(F_DataModule->Q_Yskhz, s.sql, s.params);
  }
}

void TF_Ledger::refreshLines() {
  linesLabel->clear();
  qdb::Query& detail = F_DataModule->Q_Ysk;
  qdb::Query& lines = F_DataModule->Q_Jhsp2;
  // A closed or empty query gives an empty number, as does an opening row. Neither passes the kind
  // test below, so the lines are closed instead of keeping those of the previous document. Past
  // that test a current row is certain to exist.
  const QString docNo = detail.isOpen() && detail.recordCount() > 0 ? detail.field(u"gl_djh"_s).asText() : QString();
  if (!side_.previewKinds.contains(docNo.left(2))) {
    lines.close();
    return;
  }
  linesLabel->setText(docNo + u"  "_s + detail.field(side_.partner.name).asText());
  openQuery(lines, kLinesSql, {{u"n"_s, docNo}});
}

// Checks the view, the row, the document kind and the debt in that order before opening the
// dialog. A missing row ends it silently, the other refusals tell the user why.
void TF_Ledger::receiptClick() {
  if (!detailShown()) {
    qui::info(side_.settleWord + u"只能在“明细表”进行！"_s);
    return;
  }
  qdb::Query& q = F_DataModule->Q_Ysk;
  if (!q.isOpen() || q.recordCount() == 0) return;
  const QString docNo = q.field(u"gl_djh"_s).asText();
  const QString kind = docNo.left(2);
  if (!side_.receiptKinds.contains(kind)) {
    qui::info(side_.wrongKindText);
    return;
  }
  const double due = q.field(u"k_yfje"_s).asNumber(), paid = q.field(u"k_sfje"_s).asNumber();
  const bool isReturn = kind == side_.payment.returnKind;
  const DocHeaderTable& t = side_.payment.tableOf(docNo);
  // Reads the open amount from the document header at the moment of the click, as the grid row
  // dates from the last search. With 1000 due, 300 paid, a yhje of 50 and a hkje of 100, 550 is
  // open. Returns leave yhje out. An empty result converts to 0 and so counts as nothing owed.
  const double open = queryValue(
                          u"select %1yfje - %1sfje - ifnull(%1hkje, 0)%2 from %3 where %4 = :n"_s.arg(
                              t.columnPrefix, isReturn ? QString() : u" - ifnull(%1yhje, 0)"_s.arg(t.columnPrefix),
                              t.table, t.key),
                          {{u"n"_s, docNo}})
                          .toDouble();
  // Returns carry negative amounts, so the comparisons turn round: due -100 and paid -40 leave -60
  // open, which passes. Both the ledger row and the header must show a debt, so a document settled
  // since the last search is refused.
  const bool owes = isReturn ? paid > due && open < 0 : paid < due && open > 0;
  if (!owes) {
    qui::info(u"该单据不欠款，不需要"_s + side_.settleWord + u"！"_s);
    return;
  }
  // passDjh hands the document number to the dialog. returnValue is emptied first so that a value
  // left by an earlier dialog is not taken for a completed receipt.
  passDjh = docNo;
  returnValue.clear();
  if (QDialog* dialog = commandForm(side_.receiptDialog)) qui::runModal(*dialog);
  passDjh.clear();
  // Reopens the query with the statement it already has, so filters edited since the last search
  // do not come into effect here.
  if (!returnValue.isEmpty()) q.open();
  returnValue.clear();
}

void TF_Ledger::recomputeClick() {
  // The instances have different types, so both are cast to their common base to give the
  // conditional one type.
  TF_LedgerRecompute& dialog = &side_ == &receivableLedger() ? static_cast<TF_LedgerRecompute&>(*F_Yskgl_Js())
                                                             : static_cast<TF_LedgerRecompute&>(*F_Yfkgl_Js());
  dialog.prepare(tName->text().trimmed(), picker->pickedSn(), bounds().from);
  openMode.clear();
  qui::runModal(dialog);
  // A value in openMode after the dialog closes is the signal to reload. This is a full search,
  // since the stored balances may have changed for any row shown.
  if (!openMode.isEmpty()) runSearch();
  openMode.clear();
}

// Serves both the button and a double click on the detail grid, and does nothing in the summary
// view.
void TF_Ledger::previewClick() {
  qdb::Query& q = F_DataModule->Q_Ysk;
  if (!detailShown() || !q.isOpen() || q.recordCount() == 0) return;
  queries::previewDocument(q.field(u"gl_djh"_s).asText(), {side_.previewKinds}, this);
}

void TF_Ledger::resizeEvent(QResizeEvent* event) {
  // The base class goes first, so the lower panel is fitted after its own resize handling.
  queries::QueryFrame::resizeEvent(event);
  queries::fitLowerPanel(*linesPanel, *cxGrid3, height(), 205, 40);
}

// The callback keeps a reference to side and runs long after construction, which works because
// both sides are static objects. It receives the partner before the date while recomputeLedger
// takes the date first; both are strings, so the compiler would not notice them swapped.
TF_LedgerRecompute::TF_LedgerRecompute(const LedgerSide& side, QWidget* parent)
    : TF_RecomputeDialog(
          {side.recomputeCaption,
           u"重新计算"_s + side.owed + u"款说明：从开始计算日期起，按日期和录入顺序重新累计每一笔往来的期末"_s +
               side.owed + u"金额，并更新"_s + side.partner.word + u"的当前余额。"_s,
           u"重新计算可能会修改期末应付金额，\r\n\r\n并且不可恢复。现在是否重新计算？"_s, side.partner.word},
          [&side](const QString& partnerSn, const QString& fromDate, const qos::Progress& progress) {
            recomputeLedger(side.partner, fromDate, partnerSn, progress);
          },
          parent) {}

// Just the two ledgers are listed here; recomputeClick reaches the recompute dialogs through their
// own instances.
QUARROW_COMMAND_FORM(TF_Yskgl, F_Yskgl)
QUARROW_COMMAND_FORM(TF_Yfkgl, F_Yfkgl)
