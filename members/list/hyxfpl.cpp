/*
 * Tops up many member cards with one amount. Ticks are not kept in the form: each click, Space or
 * F2 writes them to the database and reopen() reads the list again. btnOKClick hands batchTopUp
 * only the amount and the note, so the stored ticks decide who is topped up, not what the grid
 * shows. Showing the form clears all ticks first, and closing it closes the shared query Q_hyplxf.
 */
#include "members/list/hyxfpl.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "coreui/application.h"
#include "members/cards/memberwidgets.h"
#include "members/cards/topup.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Hyxf_pl, F_Hyxf_pl)

namespace {

const QString kBatchMoneyMask = u"￥,0.00;-￥,0.00"_s;

queries::QueryView batchView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"tick"_s, u"选择"_s),
               queries::textColumn(u"hy_bh"_s, u"会员卡号"_s),
               queries::textColumn(u"hy_name"_s, u"会员姓名"_s),
               queries::textColumn(u"hh_name"_s, u"优惠方式"_s),
               queries::textColumn(u"hl_name"_s, u"会员等级"_s),
               queries::numberColumn(u"hy_jf"_s, u"会员积分"_s, queries::ColumnFormat::Quantity, true),
               queries::maskedColumn(u"hy_zje"_s, u"累计消费"_s, kBatchMoneyMask, true),
               queries::maskedColumn(u"hy_zhje"_s, u"卡内余额"_s, kBatchMoneyMask, true)};
  // hy_sn and hy_chk are hidden but needed: toggleCurrent reads both from the query's record.
  v.hidden = {u"hy_sn"_s, u"hy_chk"_s, u"hy_mobile"_s, u"hy_sr"_s, u"hh_sn"_s};
  v.countColumn = u"hy_bh"_s;
  return v;
}

}  // namespace

TF_Hyxf_pl::TF_Hyxf_pl(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Hyxf_pl"_s);
  setWindowTitle(u"批量续费"_s);
  setConfirmButton(u"btnOK"_s);
  auto* page = new QVBoxLayout(this);
  cxGrid = queries::viewGrid(u"cxGrid"_s, &F_DataModule->D_hyplxf, batchView());
  page->addWidget(cxGrid, 1);
  auto* entry = new QHBoxLayout;
  chkAll = qui::named(new QCheckBox(u"全选(F2)"_s, this), u"chkAll"_s);
  entry->addWidget(chkAll);
  entry->addSpacing(20);
  entry->addWidget(new QLabel(u"续费金额："_s, this));
  tje = members::amountBox(this, u"tje"_s, 9999.99);
  tje->setMinimumWidth(110);
  entry->addWidget(tje);
  entry->addWidget(new QLabel(u"备注："_s, this));
  tnote = qui::named(new QLineEdit(this), u"tnote"_s);
  tnote->setMaxLength(64);
  entry->addWidget(tnote, 1);
  page->addLayout(entry);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(ESC)"_s);
  qui::addDialogButtons(page, btnOK, btnExit);
  connect(btnOK, &QPushButton::clicked, this, &TF_Hyxf_pl::btnOKClick);
  // clicked, unlike toggled, is not emitted by setChecked, so resetting the box in formActivate
  // does not write the ticks a second time.
  connect(chkAll, &QCheckBox::clicked, this, &TF_Hyxf_pl::tickAll);
  // A click on the tick column ticks or clears that member.
  connect(cxGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (cxGrid->columnName(index.column()) == u"tick"_s) toggleCurrent();
  });
  resize(860, 520);
}

void TF_Hyxf_pl::formActivate() {
  if (!takeShowing()) return;
  // Done before reopen(), so that the list is read with the ticks already cleared.
  runGuarded([] { members::setAllBatchTicks(false); });
  queries::applyView(*cxGrid, batchView());
  reopen();
  tje->setValue(0);
  tnote->clear();
  chkAll->setChecked(false);
  tje->setFocus(Qt::OtherFocusReason);
  tje->selectAll();
}

// Reads the list again and returns to the row the operator was on. From record 7 of 20 it goes
// back to 7; if only 5 rows are left, 7 is out of range and the move is left out.
void TF_Hyxf_pl::reopen() {
  qdb::Query& q = F_DataModule->Q_hyplxf;
  const int row = q.isOpen() ? q.recNo() : 0;
  openQuery(q, members::batchMembersSql());
  if (row > 0 && row < q.recordCount()) q.moveTo(row);
  if (q.recordCount() > 0) cxGrid->selectRow(q.recNo());
}

void TF_Hyxf_pl::tickAll(bool ticked) {
  // The list is read again only after a successful write; otherwise the grid keeps what it had.
  if (runGuarded([ticked] { members::setAllBatchTicks(ticked); })) reopen();
}

void TF_Hyxf_pl::toggleCurrent() {
  const qdb::Query& q = F_DataModule->Q_hyplxf;
  if (!q.isOpen() || q.eof()) return;
  const QString sn = q.field(u"hy_sn"_s).asText();
  // The new state is the reverse of the one read: hy_chk 0 gives a tick, 1 clears it.
  const bool ticked = q.field(u"hy_chk"_s).asInteger() == 0;
  if (runGuarded([&] { members::setBatchTick(sn, ticked); })) reopen();
}

bool TF_Hyxf_pl::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2) {
    chkAll->setChecked(!chkAll->isChecked());
    // setChecked sends no clicked signal, so the key has to write the ticks itself.
    tickAll(chkAll->isChecked());
    return true;
  }
  // Space counts as a tick only in the grid; in the note box it must remain a typed character.
  if (event->key() == Qt::Key_Space && cxGrid->hasFocus()) {
    toggleCurrent();
    return true;
  }
  return false;
}

void TF_Hyxf_pl::btnOKClick() {
  const double amount = tje->value();
  // Written as a negation so that anything not above zero is stopped, before a single card is
  // touched.
  if (!(amount > 0)) {
    qui::info(u"储值金额不能为零或负数！"_s);
    tje->setFocus(Qt::OtherFocusReason);
    return;
  }
  QList<members::BatchTopped> topped;
  if (!runGuarded([&] { topped = members::batchTopUp(amount, tnote->text()); })) return;
  QList<members::SmsOutcome> messages;
  // The top-ups are already booked here, so a failure in sending does not stop the success notice.
  runGuarded([&] { messages = members::sendBatchMessages(topped, amount); });
  // The number comes from the cards batchTopUp returned, not from the ticks on screen.
  qui::info(u"共有"_s + QString::number(topped.size()) + u"个会员卡续费成功！"_s);
  members::tellSmsFailures(messages);
  accept();
}

// A closed query makes reopen() start from record 0 at the next showing.
void TF_Hyxf_pl::formClose() { F_DataModule->Q_hyplxf.close(); }
