/*
 * Turns what is still out on one loan line into a sale. Opening loads the line named by passDjh
 * and keeps its id, open quantity and days lent in members; the price and rent handlers compute
 * from these, and saving passes them on unchanged. The amounts on screen are only a proposal until
 * save collects them into a LoanConversion and posting::convertLoanLine carries it out. A refusal
 * from posting leaves the dialog open with its entries.
 */
#include "relations/khjhglxs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/postingerror.h"
#include "core/posting/postloan.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/linedialogparts.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "relations/futuredate.h"
#include "relations/loanrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Khjhgl_Xs, F_Khjhgl_Xs)

namespace {

// Captioned fields two to a row.
void addFieldRows(QGridLayout* grid, QWidget* parent, const QList<std::pair<QString, QWidget*>>& fields) {
  // Each field takes a caption column and an editor column, two fields to a grid row. Field 3, for
  // example, lands in row 1 with its caption in column 2 and its editor in column 3.
  for (int i = 0; i < fields.size(); ++i) {
    grid->addWidget(new QLabel(fields[i].first, parent), i / 2, (i % 2) * 2);
    grid->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
  }
  // Only the editor columns stretch; the captions keep their natural width.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
}

// The number preview and the saved conversion share this format, so both work from the same date
// text.
QString conversionDate(const QDateEdit* edit) { return edit->date().toString(u"yyyy-MM-dd"_s); }

}  // namespace

TF_Khjhgl_Xs::TF_Khjhgl_Xs(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Khjhgl_Xs"_s);
  setWindowTitle(u"新增借货转销售"_s);
  auto* layout = new QVBoxLayout(this);
  tdate = qui::named(new QDateEdit(this), u"tdate"_s);
  tdate->setDisplayFormat(u"yyyy-MM-dd"_s);
  tdate->setCalendarPopup(true);
  gldjh = qui::namedLabel(this, u"gldjh"_s);
  gldjh->setStyleSheet(u"color: red; font-weight: bold;"_s);
  comUser = qui::named(new QComboBox(this), u"comUser"_s);
  tnote = qui::named(new QLineEdit(this), u"tnote"_s);
  tnote->setMaxLength(100);
  qui::refuseReservedPunctuation(tnote);
  auto* loan = new QGroupBox(u"借货信息"_s, this);
  auto* loanGrid = new QGridLayout(loan);
  lblKhName = qui::namedLabel(loan, u"lblKhName"_s);
  lblCkName = qui::namedLabel(loan, u"lblCkName"_s);
  lblGsn = qui::namedLabel(loan, u"lblGsn"_s);
  lblGname = qui::namedLabel(loan, u"lblGname"_s);
  lblJhrq = qui::namedLabel(loan, u"lblJhrq"_s);
  lblJhdj = qui::namedLabel(loan, u"lblJhdj"_s);
  lblJhsl = qui::namedLabel(loan, u"lblJhsl"_s);
  lblXssl = qui::namedLabel(loan, u"lblXssl"_s);
  lblTs = qui::namedLabel(loan, u"lblTs"_s);
  addFieldRows(loanGrid, loan,
               {{u"客户名称："_s, lblKhName},
                {u"收货仓库："_s, lblCkName},
                {u"商品编号："_s, lblGsn},
                {u"商品名称："_s, lblGname},
                {u"借货日期："_s, lblJhrq},
                {u"借货单据："_s, lblJhdj},
                {u"借货数量："_s, lblJhsl},
                {u"销售数量："_s, lblXssl},
                {u"借用天数："_s, lblTs}});
  auto* hint = new QLabel(u"转销售时当前的借货商品须全部销售，\n(销售数量等于尚未还货的数量)"_s, loan);
  hint->setStyleSheet(u"color: red;"_s);
  // The nine loan fields fill rows 0 to 4, which makes row 5 the first free one; the hint spans
  // all four columns. Another pair of fields would need this row moved.
  loanGrid->addWidget(hint, 5, 0, 1, 4);
  layout->addWidget(loan);

  auto* sale = new QGridLayout;
  tdj = docs::lineNumberBox(this, u"tdj"_s, moneyDecimals);
  tlsj = docs::lineNumberBox(this, u"tlsj"_s, moneyDecimals);
  tlsj->setReadOnly(true);
  tlsj->setFocusPolicy(Qt::NoFocus);
  lblLsj = new QLabel(u"零售价："_s, this);
  tyfje = docs::lineNumberBox(this, u"tyfje"_s, moneyDecimals);
  tyfje->setReadOnly(true);
  tyfje->setFocusPolicy(Qt::NoFocus);
  tsfje = docs::lineNumberBox(this, u"tsfje"_s, moneyDecimals);
  tzj = docs::lineNumberBox(this, u"tzj"_s, moneyDecimals);
  tzj->setReadOnly(true);
  tzj->setFocusPolicy(Qt::NoFocus);
  chkMszj = qui::named(new QCheckBox(u"免收租金"_s, this), u"chkMszj"_s);
  tyj = docs::lineNumberBox(this, u"tyj"_s, moneyDecimals);
  tyj2 = docs::lineNumberBox(this, u"tyj2"_s, moneyDecimals);
  tyj2->setReadOnly(true);
  tyj2->setFocusPolicy(Qt::NoFocus);
  comYhzh = qui::named(new QComboBox(this), u"comYhzh"_s);
  comJsfs = qui::named(new QComboBox(this), u"comJsfs"_s);
  addFieldRows(sale, this,
               {{u"还货日期："_s, tdate},
                {u"单号："_s, gldjh},
                {u"经 办 人："_s, comUser},
                {u"备    注："_s, tnote},
                {u"销售单价："_s, tdj},
                {QString(), chkMszj},
                {u"应付金额："_s, tyfje},
                {u"实付金额："_s, tsfje},
                {u"单位租金："_s, tzj},
                {u"扣除押金："_s, tyj},
                {u"可用押金："_s, tyj2},
                {u"收款账户："_s, comYhzh},
                {u"结算方式："_s, comJsfs}});
  // The thirteen fields above end in row 6, so the retail price gets row 7. It is placed by hand
  // because its caption and box are hidden together when retail prices are switched off.
  sale->addWidget(lblLsj, 7, 0);
  sale->addWidget(tlsj, 7, 1);
  layout->addLayout(sale);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"保存(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOK, btnCancel);

  // Opening the form sets these same widgets in code, so formActivate blocks their signals where a
  // handler must not run early.
  connect(tdj, &QDoubleSpinBox::valueChanged, this, &TF_Khjhgl_Xs::priceChanged);
  connect(chkMszj, &QCheckBox::toggled, this, &TF_Khjhgl_Xs::rentWaived);
  connect(tdate, &QDateEdit::dateChanged, this, &TF_Khjhgl_Xs::dateChanged);
  connect(btnOK, &QPushButton::clicked, this, &TF_Khjhgl_Xs::save);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(560);
}

void TF_Khjhgl_Xs::formActivate() {
  if (!takeShowing()) return;
  {
    // With signals on, setting today's date would run dateChanged, with its future-date check and
    // its own numbering. The number is fetched once below instead.
    const QSignalBlocker block(tdate);
    tdate->setDate(qos::Clock::today());
  }
  fillStaffCombo(comUser, u"u_xs"_s, {});
  comUser->setCurrentIndex(0);
  tnote->clear();
  gldjh->setText(nextDocNo(u"jxc_lsxsd"_s, u"gl_djh"_s, u"XS"_s));
  // For this form passDjh carries the id of a loan line, not a document number.
  lineId_ = passDjh.toLongLong();
  qdb::Query q(&F_DataModule->ADOConn);
  // The open quantity is what was lent less what came back: 10 lent and 4 returned leave 6 to
  // sell. The usable deposit is worked out the same way from jh_yj and jh_yj2. Only a 'jh' header
  // matches, and if several share the number the one with the highest status is taken. Goods,
  // customer and warehouse are left joined, so a missing master record blanks its label without
  // losing the line.
  openQuery(q,
            u"select l.g_sn, g.g_name, ifnull(g.g_sj, 0) as g_sj, ifnull(g.g_lsj, 0) as g_lsj, l.jh_sl, "
            "ifnull(l.jh_sl, 0) - ifnull(l.jh_hhsl, 0) as xssl, ifnull(l.jh_zj, 0) as jh_zj, ifnull(l.jh_yj, 0) - "
            "ifnull(l.jh_yj2, 0) as remaining, h.gl_djh, h.jh_rq, k.kh_name, c.ck_name from jxc_khjhsp l "
            "join jxc_khjh h on h.gl_djh = l.gl_djh and h.jh_flag = 'jh' left join jxc_goods g on g.g_sn = l.g_sn "
            "left join jxc_khxx k on k.kh_sn = h.kh_sn left join jxc_ckxx c on c.ck_sn = h.ck_sn "
            "where l.id = :id order by h.jh_status desc limit 1"_s,
            {{u"id"_s, lineId_}});
  const QString qtyMask = qtyDisplayFormat(qtyDecimals);
  // A line that is not found leaves a quantity of 0 and one day, so the computed amounts come out
  // as 0.
  quantity_ = q.eof() ? 0 : q.field(u"xssl"_s).asNumber();
  days_ = q.eof() ? 1 : relations::daysLent(q.field(u"jh_rq"_s).asText());
  lblKhName->setText(q.field(u"kh_name"_s).asText());
  lblCkName->setText(q.field(u"ck_name"_s).asText());
  lblGsn->setText(q.field(u"g_sn"_s).asText());
  lblGname->setText(q.field(u"g_name"_s).asText());
  lblJhrq->setText(q.field(u"jh_rq"_s).asText());
  lblJhdj->setText(q.field(u"gl_djh"_s).asText());
  lblJhsl->setText(formatByMask(q.field(u"jh_sl"_s).asNumber(), qtyMask));
  lblXssl->setText(formatByMask(quantity_, qtyMask));
  lblTs->setText(QString::number(days_));
  for (QDoubleSpinBox* box : {tdj, tlsj, tyfje, tsfje, tzj, tyj, tyj2}) setMoneyEditFormat(box);
  tzj->setValue(q.field(u"jh_zj"_s).asNumber());
  tyj2->setValue(q.field(u"remaining"_s).asNumber());
  tlsj->setValue(q.field(u"g_lsj"_s).asNumber());
  {
    // The price is set quietly and priceChanged is called once afterwards. The signal alone would
    // not be enough: a spin box emits nothing when the new value equals the one left from an
    // earlier showing, although quantity_ may have changed.
    const QSignalBlocker block(tdj);
    tdj->setValue(q.field(u"g_sj"_s).asNumber());
  }
  q.close();
  priceChanged();
  {
    // The box is ticked without running rentWaived, and the deduction is set to 0 directly below.
    // That also covers a box that was ticked already, which would emit no toggled signal.
    const QSignalBlocker block(chkMszj);
    chkMszj->setChecked(true);
  }
  tyj->setValue(0);
  fillPlainComboKeyed(comYhzh, u"jxc_yhzh"_s, u"yh_name"_s, u"yh_sn"_s, u"id"_s);
  comYhzh->setCurrentIndex(0);
  fillSettleModeCombo(comJsfs, u"xs"_s);
  comJsfs->setCurrentIndex(std::clamp(csActivatets.toInt(), 0, comJsfs->count() - 1));
  // csLsj decides whether the retail price is visible. The box is filled either way, and save
  // passes its value even when it is hidden.
  const bool retail = strToBool(csLsj);
  lblLsj->setVisible(retail);
  tlsj->setVisible(retail);
  tdj->setFocus();
  tdj->selectAll();
}

// The amount due is the open quantity times the price, so 6 pieces at 25 give 150. The paid amount
// is set to match, which replaces anything typed there before; a part payment therefore has to be
// entered after the price.
void TF_Khjhgl_Xs::priceChanged() {
  tyfje->setValue(quantity_ * tdj->value());
  tsfje->setValue(tyfje->value());
}

// Charged rent is quantity times daily unit rent times days: 6 pieces at 0.5 for 10 days propose a
// deduction of 30. Ticking the box again returns it to 0. The proposal can still be edited
// afterwards, as tyj is not read-only.
void TF_Khjhgl_Xs::rentWaived() { tyj->setValue(chkMszj->isChecked() ? 0 : quantity_ * tzj->value() * days_); }

void TF_Khjhgl_Xs::dateChanged() {
  relations::confirmFutureDate(tdate);
  // The sale number is drawn for the chosen date, so it is fetched again after confirmFutureDate,
  // which is handed the date box and has to run first.
  gldjh->setText(nextDocNoForDate(u"jxc_lsxsd"_s, u"gl_djh"_s, u"XS"_s, conversionDate(tdate)));
}

// The handler is checked before the question is asked, so the user confirms only an entry that can
// go on to posting. Nothing is written before convertLoanLine.
void TF_Khjhgl_Xs::save() {
  if (comUser->currentIndex() < 0) return qui::info(u"请选择经办人！"_s);
  if (!qui::question(u"数据保存后不能再修改，是否确认保存！"_s)) return;
  posting::LoanConversion c;
  c.loanLineId = lineId_;
  c.quantity = quantity_;
  c.date = conversionDate(tdate);
  c.handlerSn = getComboSn(comUser, comUser->currentIndex());
  c.note = tnote->text();
  c.account = comYhzh->currentText();
  c.unitPrice = tdj->value();
  c.retailPrice = tlsj->value();
  c.paid = tsfje->value();
  // The tick wins over the box: with the rent waived, 0 is passed even if an amount was typed into
  // the deduction after ticking.
  c.deductedDeposit = chkMszj->isChecked() ? 0 : tyj->value();
  c.days = days_;
  // Only the second entry of the settlement list is passed as 1; any other choice, including none,
  // becomes 0.
  c.settleMode = comJsfs->currentIndex() == 1 ? 1 : 0;
  try {
    // The number shown so far was a preview; the label now takes the one the conversion returned.
    // Only PostingRefused is handled here, and it skips accept so that the user can correct the
    // entry and save again. Any other exception leaves this method.
    gldjh->setText(posting::convertLoanLine(c).saleNo);
  } catch (const PostingRefused& refused) {
    return qui::info(refused.message());
  }
  accept();
}
