/*
 * Builds a customer's return from an earlier sale and pays it out. setPosxsd finds the sale and
 * has its lines loaded under a return number; lines can then be deleted or lowered, and btnOkClick
 * works out the refund, has it split in the refund dialog and posts it through saveReturn. gldjh
 * holds the return number and sale_ the sale behind it. Q_Posth, shared through the data module,
 * supplies both the grid and the current line, so every change to the lines must be followed by
 * openGridViewData.
 */
#include "till/posxsth.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/posting/postingerror.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/application.h"
#include "coreui/displayformat.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/codebox.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "till/posmainform.h"
#include "till/posreceipt.h"
#include "till/posxsthimport.h"
#include "till/posxsthje.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_Th, F_Posxs_Th)

namespace {

bool isReturnKey(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

QLabel* returnValueLabel(QWidget* parent, const QString& name) {
  QLabel* l = qui::namedLabel(parent, name);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setStyleSheet(u"color: #c00000;"_s);
  return l;
}

}  // namespace

TF_Posxs_Th::TF_Posxs_Th(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_Th"_s);
  setWindowTitle(u"退货"_s);
  auto* page = new QVBoxLayout(this);

  auto* saleRow = new QHBoxLayout;
  gldjh = returnValueLabel(this, u"gldjh"_s);
  txsdh = qui::named(new QLineEdit(this), u"txsdh"_s);
  qui::markCodeBox(txsdh);
  txsdh->setMaxLength(16);
  txsdh->setMinimumWidth(160);
  qui::refuseReservedPunctuation(txsdh);
  // Enter in this box looks the sale up through returnPressed, so it must not move the focus on as
  // well.
  qui::BaseForm::setEnterMovesFocus(txsdh, false);
  btnImport = qui::namedButton(this, u"btnImport"_s, u"查找(F8)"_s);
  xsrq = returnValueLabel(this, u"xsrq"_s);
  hy_bh = qui::namedLabel(this, u"hy_bh"_s);
  hy_bh->hide();
  saleRow->addWidget(new QLabel(u"退货单号："_s, this));
  saleRow->addWidget(gldjh);
  saleRow->addSpacing(12);
  saleRow->addWidget(new QLabel(u"销售单号(F6)："_s, this));
  saleRow->addWidget(txsdh);
  saleRow->addWidget(new QLabel(u"回车键确认"_s, this));
  saleRow->addWidget(btnImport);
  saleRow->addSpacing(12);
  saleRow->addWidget(new QLabel(u"销售日期："_s, this));
  saleRow->addWidget(xsrq);
  saleRow->addWidget(hy_bh);
  saleRow->addStretch();
  page->addLayout(saleRow);

  auto* toolRow = new QHBoxLayout;
  tspbh = qui::named(new QLineEdit(this), u"tspbh"_s);
  qui::markCodeBox(tspbh);
  tspbh->setMaxLength(32);
  qui::refuseReservedPunctuation(tspbh);
  qui::BaseForm::setEnterMovesFocus(tspbh, false);
  toolRow->addWidget(new QLabel(u"商品编号/名称/简码(F2)："_s, this));
  toolRow->addWidget(tspbh, 1);
  const QList<QPushButton*> tools = qui::addButtons(toolRow,
                                                    {{u"删除(F3)"_s, u"btnDel"_s},
                                                     {u"数量(F4)"_s, u"btnSl"_s},
                                                     {u"确定(F5)"_s, u"btnOk"_s},
                                                     {u"退出(Esc)"_s, u"btnExit"_s}},
                                                    false);
  btnDel = tools[0];
  btnSl = tools[1];
  btnOk = tools[2];
  btnExit = tools[3];
  for (QPushButton* b : tools) {
    b->setAutoDefault(false);
    // A click on a button that takes no focus leaves it in the entry or the grid, and the cashier
    // goes on typing where he was.
    b->setFocusPolicy(Qt::NoFocus);
  }
  btnImport->setAutoDefault(false);
  btnImport->setFocusPolicy(Qt::NoFocus);
  page->addLayout(toolRow);

  cxGridView = qui::captionedGrid(u"cxGridView"_s, &F_DataModule->D_Posth,
                                  {{u"g_sn"_s, u"商品编号"_s},
                                   {u"g_name"_s, u"商品名称"_s},
                                   {u"dw_name"_s, u"单位"_s},
                                   {u"gg_name"_s, u"规格型号"_s},
                                   {u"th_dj"_s, u"单价"_s},
                                   {u"th_zhje"_s, u"销售数量"_s},
                                   {u"th_sl"_s, u"退货数量"_s},
                                   {u"th_zje"_s, u"总金额"_s},
                                   {u"t_scrq"_s, u"生产日期"_s}});
  // The cashier does not see id, but currentLineId and the locate in openGridViewData depend on
  // the query delivering it.
  cxGridView->setColumnHidden(u"id"_s, true);
  cxGridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGridView->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGridView->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const QString& c : {u"th_dj"_s, u"th_zje"_s}) setMoneyColumnFormat(*cxGridView, c);
  for (const QString& c : {u"th_zhje"_s, u"th_sl"_s}) {
    setQtyColumnFormat(*cxGridView, c);
    setQtySummaryFormat(*cxGridView, c);
  }
  setMoneySummaryFormat(*cxGridView, u"th_zje"_s);
  cxGridView->setCountColumn(u"g_sn"_s);
  cxGridView->setColumnFitsContents(u"g_sn"_s);
  cxGridView->horizontalHeader()->setStretchLastSection(true);
  page->addWidget(cxGridView, 1);

  RzPanel_Sl = qui::named(new QFrame(this), u"RzPanel_Sl"_s);
  RzPanel_Sl->setFrameShape(QFrame::Box);
  auto* panel = new QGridLayout(RzPanel_Sl);
  lGoodsName = returnValueLabel(RzPanel_Sl, u"lGoodsName"_s);
  lOldSl = returnValueLabel(RzPanel_Sl, u"lOldSl"_s);
  txsl = qui::named(new QSpinBox(RzPanel_Sl), u"txsl"_s);
  txsl->setButtonSymbols(QAbstractSpinBox::NoButtons);
  // Zero and negative numbers can be entered on purpose: btnOk2Click refuses them with a message,
  // where a narrower range would block or alter the typing without a word.
  txsl->setRange(-999999999, 999999999);
  txsl->setAlignment(Qt::AlignRight);
  qui::BaseForm::setEnterMovesFocus(txsl, false);
  btnOk2 = qui::namedButton(RzPanel_Sl, u"btnOk2"_s, u"确定(F7)"_s);
  btnExit2 = qui::namedButton(RzPanel_Sl, u"btnExit2"_s, u"退出(Esc)"_s);
  for (QPushButton* b : {btnOk2, btnExit2}) {
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
  }
  panel->addWidget(new QLabel(u"商品名称："_s, RzPanel_Sl), 0, 0, Qt::AlignRight);
  panel->addWidget(lGoodsName, 0, 1, 1, 2);
  panel->addWidget(new QLabel(u"原  数  量："_s, RzPanel_Sl), 1, 0, Qt::AlignRight);
  panel->addWidget(lOldSl, 1, 1, 1, 2);
  panel->addWidget(new QLabel(u"新  数  量："_s, RzPanel_Sl), 2, 0, Qt::AlignRight);
  panel->addWidget(txsl, 2, 1, 1, 2);
  panel->addWidget(btnOk2, 3, 1);
  panel->addWidget(btnExit2, 3, 2);
  RzPanel_Sl->hide();
  page->addWidget(RzPanel_Sl, 0, Qt::AlignHCenter);

  connect(txsdh, &QLineEdit::returnPressed, this, &TF_Posxs_Th::setPosxsd);
  // The lines are queried again at each keystroke, so the list narrows while the cashier types.
  connect(tspbh, &QLineEdit::textChanged, this, [this] { openGridViewData(); });
  connect(btnImport, &QPushButton::clicked, this, &TF_Posxs_Th::btnImportClick);
  connect(btnDel, &QPushButton::clicked, this, &TF_Posxs_Th::btnDelClick);
  connect(btnSl, &QPushButton::clicked, this, &TF_Posxs_Th::btnSlClick);
  connect(btnOk, &QPushButton::clicked, this, &TF_Posxs_Th::btnOkClick);
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnOk2, &QPushButton::clicked, this, &TF_Posxs_Th::btnOk2Click);
  connect(btnExit2, &QPushButton::clicked, this, &TF_Posxs_Th::hideQuantityPanel);
  setConfirmButton(u"btnOk"_s);
  resize(900, 560);
}

void TF_Posxs_Th::formActivate() {
  if (takeShowing()) {
    // Reset here and not in FormActivate, because btnOkClick calls FormActivate after each saved
    // return. A reset there would make formClose forget that the till display still shows a
    // refund.
    displayChanged_ = false;
    FormActivate();
  }
}

// Runs at each showing and again after each saved return, so that the next one begins with its own
// number and empty fields. The number must be in gldjh before openGridViewData, which selects the
// lines by it.
void TF_Posxs_Th::FormActivate() {
  clearSale();
  gldjh->setText(till::startReturn());
  // Clearing the box would fire textChanged and run the query here; the signals are held back
  // because openGridViewData is called below anyway.
  tspbh->blockSignals(true);
  tspbh->clear();
  tspbh->blockSignals(false);
  hideQuantityPanel();
  openGridViewData();
  txsdh->setFocus(Qt::OtherFocusReason);
}

void TF_Posxs_Th::clearSale() {
  // Dropping the sale also disarms btnOkClick, which does nothing without one.
  sale_.reset();
  txsdh->clear();
  xsrq->clear();
  hy_bh->clear();
}

void TF_Posxs_Th::openGridViewData() {
  // Taken before the query is opened again, since its position is lost with the old result.
  const qint64 at = currentLineId();
  openQuery(F_DataModule->Q_Posth, till::returnLinesSql(),
            {{u"n"_s, gldjh->text()},
             {u"a"_s, curOperatorName},
             {u"win"_s, till::returnWindow().mark()},
             {u"t"_s, qdb::containsPattern(tspbh->text().trimmed().toUpper())}});
  qdb::Query& lines = F_DataModule->Q_Posth;
  if (lines.isEmpty()) return;
  if (at == 0 || !lines.locate(u"id"_s, at)) lines.first();
  cxGridView->selectRow(lines.recNo());
}

// Asks by the return number alone, without the text in tspbh: a filter that hides every line does
// not make the return count as empty.
bool TF_Posxs_Th::hasLines() const { return till::hasReturnLines(gldjh->text()); }

// Gives 0 when the query is closed or stands on no row. Callers test for it before they read the
// query's fields.
qint64 TF_Posxs_Th::currentLineId() const {
  const qdb::Query& lines = F_DataModule->Q_Posth;
  if (!lines.isOpen() || lines.eof()) return 0;
  return lines.field("id").asInteger();
}

// Loads the sale whose number stands in txsdh. If it is unknown or already returned whole, sale_
// is dropped and the focus goes back to the number; the lines are loaded only once both tests have
// passed.
void TF_Posxs_Th::setPosxsd() {
  const std::optional<till::ReturnedSale> sale = till::findReturnableSale(safeName(txsdh->text().trimmed()));
  if (!sale) {
    qui::info(u"该销售单不存在！"_s);
    clearSale();
    txsdh->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (till::returnedWhole(sale->saleNo)) {
    qui::info(u"该销售单的商品已全部退货，不能再退货！"_s);
    clearSale();
    txsdh->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Set only after both tests, so a sale held here could be returned when it was looked up.
  sale_ = sale;
  // The box takes the number as the lookup gave it, which replaces what was typed.
  txsdh->setText(sale->saleNo);
  xsrq->setText(sale->saleDate);
  hy_bh->setText(sale->cardNo);
  // loadSaleLines returns the number to go on with, which need not be the one passed in. It has to
  // reach gldjh before openGridViewData selects by it.
  gldjh->setText(till::loadSaleLines(gldjh->text(), sale->saleNo));
  hideQuantityPanel();
  openGridViewData();
  cxGridView->setFocus(Qt::OtherFocusReason);
}

void TF_Posxs_Th::btnImportClick() { qui::runModal(*F_Posxs_ThImport()); }

void TF_Posxs_Th::btnDelClick() {
  const qint64 line = currentLineId();
  // Without a current line the question is not asked at all.
  if (line == 0 || !qui::question(u"您确定要删除该商品信息吗！"_s)) return;
  till::deleteReturnLine(line);
  openGridViewData();
}

void TF_Posxs_Th::btnSlClick() {
  const qdb::Query& lines = F_DataModule->Q_Posth;
  if (currentLineId() == 0) return;
  lGoodsName->setText(lines.field("g_name").asText());
  lOldSl->setText(qtyText(lines.field("th_sl").asNumber()));
  // The box holds whole numbers only, and the cast cuts off a fraction: a line of 2.5 starts at 2,
  // while lOldSl is given the full number.
  txsl->setValue(static_cast<int>(lines.field("th_sl").asNumber()));
  RzPanel_Sl->show();
  txsl->setFocus(Qt::OtherFocusReason);
  txsl->selectAll();
}

void TF_Posxs_Th::btnOk2Click() {
  const qint64 line = currentLineId();
  if (line == 0) return;
  const double returned = F_DataModule->Q_Posth.field("th_sl").asNumber();
  const int quantity = txsl->value();
  // The new quantity must lie between 1 and the line's present th_sl. With 3 there, 0 fails the
  // first test, 4 fails the second and 3 passes. After a refusal the panel stays open with the
  // number selected.
  const QString refused = quantity <= 0         ? u"数量必须大于0！"_s
                          : quantity > returned ? u"退货数量不能大于销售数量！"_s
                                                : QString();
  if (!refused.isEmpty()) {
    qui::info(refused);
    txsl->setFocus(Qt::OtherFocusReason);
    txsl->selectAll();
    return;
  }
  till::setReturnQuantity(line, quantity);
  // setReturnQuantity writes to the database only, so the grid shows the new quantity after this
  // call.
  openGridViewData();
  hideQuantityPanel();
}

void TF_Posxs_Th::hideQuantityPanel() {
  // FormActivate and setPosxsd call this whether or not the panel is open; without the test the
  // focus would jump to the grid each time.
  if (!RzPanel_Sl->isVisible()) return;
  RzPanel_Sl->hide();
  cxGridView->setFocus(Qt::OtherFocusReason);
}

void TF_Posxs_Th::btnOkClick() {
  // saveReturn dereferences sale_ without a test of its own and relies on this one.
  if (!sale_ || !hasLines()) return;
  const double refund = till::refundOfReturn(gldjh->text(), sale_->saleNo, csPosfkws);
  TF_Posxs_Thje& dialog = *F_Posxs_Thje();
  // The second argument is csPosfkws as a number, or 2 when the setting is blank; toInt gives 0
  // for text that is no number. saveReturn goes in as a callback, so the posting is started from
  // inside the refund dialog.
  dialog.prepare(refund, csPosfkws.trimmed().isEmpty() ? 2 : csPosfkws.toInt(),
                 [this](const till::TillRefund& split) { return saveReturn(split); });
  if (qui::runModal(dialog) != QDialog::Accepted) return;  // nothing written, the lines stay
  // Must come before FormActivate, which drops the sale and takes a new return number. afterReturn
  // works from savedNo_ and lastRefund_, left behind by saveReturn.
  afterReturn(dialog.chkXp->isChecked());
  FormActivate();
}

// Posts the return with the split chosen in the refund dialog and tells by its result whether it
// was saved. Only then is lastRefund_ replaced.
bool TF_Posxs_Th::saveReturn(const till::TillRefund& split) {
  till::TillRefund refund = split;
  // The return number and the sale are this form's to know, so they are added to the dialog's
  // split here.
  refund.returnNo = gldjh->text();
  refund.sale = *sale_;
  // A refusal of the posting is the cashier's to read as written; any other failure goes to
  // the program's error notice. Either way nothing of the return was written.
  // A member who spent some of what the return takes back is the cashier's to accept: the
  // return is then saved again, taking back what he holds.
  QString postingRefusal, shortfall;
  bool saved = runGuarded([&] {
    try {
      savedNo_ = till::completeTillReturn(refund);
    } catch (const till::MemberShortfall& e) {
      shortfall = e.message();
    } catch (const PostingRefused& e) {
      postingRefusal = e.message();
    }
  });
  // The question is asked after the guarded call has ended, so no posting is under way while the
  // cashier thinks it over.
  if (!shortfall.isEmpty()) {
    if (!qui::question(shortfall + u"\r\n\r\n"_s + u"是否继续退货？"_s)) return false;
    // The first attempt wrote nothing, so the whole posting runs again with the flag set. It can
    // still be refused for another reason, which then goes through the same message below.
    refund.memberShortfallAccepted = true;
    saved = runGuarded([&] {
      try {
        savedNo_ = till::completeTillReturn(refund);
      } catch (const PostingRefused& e) {
        postingRefusal = e.message();
      }
    });
  }
  if (!postingRefusal.isEmpty()) {
    // The refusal was caught inside the guarded call, which therefore ended without an exception;
    // its result alone would pass for success.
    saved = false;
    qui::info(postingRefusal);
  }
  if (saved) lastRefund_ = refund;
  return saved;
}

// The steps that follow a saved return: the refund on the till display, the cash drawer and the
// receipt. None of them can undo the posting.
void TF_Posxs_Th::afterReturn(bool printReceipt) {
  TF_PosMainForm& till = *F_PosMainForm();
  // The refund is shown as a negative amount with two decimals: 12.5 becomes "-12.50".
  till.setMoneyValue(QString::number(-lastRefund_.refund, 'f', 2));
  displayChanged_ = true;
  // The drawer stays shut when no part of the refund is paid in cash, even if the workstation
  // opens it at payment.
  if (till.devices.drawerAtPayment() && lastRefund_.cash > 0) till.openQx();
  if (printReceipt) till::printPosReceipt(frxReport1, savedNo_, 1);
}

// Handles the keys while the quantity panel is open. A result of true means the key is used up
// here, false lets it go on to the focused field.
bool TF_Posxs_Th::quantityPanelKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F7:
      btnOk2Click();
      return true;
    case Qt::Key_Escape:
      hideQuantityPanel();
      return true;
    default:
      // Digits and editing keys reach the new quantity; every other key of the screen waits.
      return event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35 ? true : isReturnKey(event);
  }
}

bool TF_Posxs_Th::formKeyDown(QKeyEvent* event) {
  // Tested first, so that Esc closes the panel and not the whole dialog.
  if (RzPanel_Sl->isVisible()) return quantityPanelKey(event);
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  switch (event->key()) {
    case Qt::Key_F2:
      tspbh->setFocus(Qt::OtherFocusReason);
      tspbh->selectAll();
      return true;
    case Qt::Key_F3:
      btnDelClick();
      return true;
    case Qt::Key_F4:
      btnSlClick();
      return true;
    case Qt::Key_F5:
      btnOkClick();
      return true;
    case Qt::Key_F6:
      txsdh->setFocus(Qt::OtherFocusReason);
      txsdh->selectAll();
      return true;
    case Qt::Key_F8:
      btnImportClick();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // From the entries the arrows choose the line, as in the till window.
      const qdb::Query& lines = F_DataModule->Q_Posth;
      // A focused grid moves its own selection; handling the key here too would skip a row.
      if (cxGridView->hasFocus() || !lines.isOpen() || lines.isEmpty()) return false;
      // Rows count from 0 and the clamp stops at both ends. With four rows, Down on row 3 gives 4
      // and is held at 3, and Up on row 0 gives -1 and is held at 0.
      const int next = std::clamp(lines.recNo() + (event->key() == Qt::Key_Up ? -1 : 1), 0, lines.recordCount() - 1);
      cxGridView->selectRow(next);
      return true;
    }
    default:
      return false;
  }
}

// Decides whether the dialog may close; false keeps it open. An open quantity panel takes the
// first attempt for itself, and a return without lines closes without a question.
bool TF_Posxs_Th::formCloseQuery() {
  if (RzPanel_Sl->isVisible()) {
    hideQuantityPanel();
    return false;
  }
  if (!hasLines()) return true;
  switch (qui::questionWithCancel(u"列表中有退货商品，是否退货？"_s)) {
    case qui::Answer::Cancel:
      return false;
    case qui::Answer::Yes:
      btnOkClick();
      return true;
    case qui::Answer::No:
      // Discards the lines collected under this number, which are stored in the database and would
      // outlast the dialog.
      till::abandonReturn(gldjh->text());
      return true;
  }
  return true;
}

// The total is put back only if afterReturn has shown a refund in this showing; closing without a
// saved return leaves the till display alone.
void TF_Posxs_Th::formClose() {
  F_DataModule->Q_Posth.close();
  // The display shows the open sale's total again.
  if (displayChanged_) F_PosMainForm()->setMoneyValue(F_PosMainForm()->saleTotal());
  displayChanged_ = false;
}
