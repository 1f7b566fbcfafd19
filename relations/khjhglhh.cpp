/*
 * Holds a return as lines staged for the current operator in jxc_khjhsptmp and posts them when the
 * user confirms. A new showing clears the staging, draws a number, looks up the loan and stages
 * its lines before the grid is filled. From then on each change goes to the table first and
 * openStaged rereads it, so the grid is only a view and the table is the state that counts. The
 * header fields live in the widgets and in loan_, and are handed over when the return is saved.
 */
#include "relations/khjhglhh.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/postingerror.h"
#include "core/posting/postloan.h"
#include "core/printsql.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/activation.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "relations/futuredate.h"
#include "relations/loanrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Khjhgl_Hh, F_Khjhgl_Hh)

namespace {

// These are the columns shown, in this order. The query in openStaged selects more than these,
// among them id, which currentLineId needs even though the grid does not show it.
const QList<std::pair<QString, QString>> kStagedCaptions{
    {u"g_sn"_s, u"商品编号"_s},    {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s},
    {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s}, {u"jh_sl"_s, u"借货数量"_s},
    {u"jh_hhsl"_s, u"还货数量"_s}, {u"jh_zj"_s, u"租金"_s},      {u"jh_ts"_s, u"天数"_s},
    {u"jh_zzj"_s, u"租金合计"_s},  {u"jh_yj"_s, u"押金"_s},      {u"jh_thyj"_s, u"退回押金"_s},
    {u"jh_kmmc"_s, u"付款账户"_s}};

// Numbering, printing and saving all take the date from here, so they agree on one text form.
QString returnDateText(const QDateEdit* edit) { return edit->date().toString(u"yyyy-MM-dd"_s); }

}  // namespace

// linesModel_ points at lines_, which the class declares before it; lines_ is therefore
// constructed first and destroyed last. Keep that order.
TF_Khjhgl_Hh::TF_Khjhgl_Hh(QWidget* parent)
    : qui::BaseForm(parent), lines_(&F_DataModule->ADOConn), linesModel_(&lines_) {
  setObjectName(u"F_Khjhgl_Hh"_s);
  setWindowTitle(u"新增还货"_s);
  resize(980, 560);
  auto* layout = new QVBoxLayout(this);
  auto* header = new QGridLayout;
  tdate = qui::named(new QDateEdit(this), u"tdate"_s);
  tdate->setDisplayFormat(u"yyyy-MM-dd"_s);
  tdate->setCalendarPopup(true);
  gldjh = qui::namedLabel(this, u"gldjh"_s);
  gldjh->setStyleSheet(u"color: red; font-weight: bold;"_s);
  kh_name = qui::namedLabel(this, u"kh_name"_s);
  ck_name = qui::namedLabel(this, u"ck_name"_s);
  comUser = qui::named(new QComboBox(this), u"comUser"_s);
  tnote = qui::named(new QLineEdit(this), u"tnote"_s);
  tnote->setMaxLength(100);
  qui::refuseReservedPunctuation(tnote);
  const QList<std::pair<QString, QWidget*>> fields{{u"客户名称："_s, kh_name}, {u"收货仓库："_s, ck_name},
                                                   {u"还货日期："_s, tdate},   {u"单号："_s, gldjh},
                                                   {u"经 办 人："_s, comUser}, {u"备    注："_s, tnote}};
  // Two fields share a grid row: the label goes to column 0 or 2 and its widget to the column
  // after it. For i = 3 that is row 1, columns 2 and 3.
  for (int i = 0; i < fields.size(); ++i) {
    header->addWidget(new QLabel(fields[i].first, this), i / 2, (i % 2) * 2);
    header->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
  }
  header->setColumnStretch(1, 1);
  header->setColumnStretch(3, 1);
  layout->addLayout(header);
  cxGrid = qui::named(new qui::DataGrid(this), u"cxGrid"_s);
  // No editing in the cells: a line is changed through modifyLine, whose dialog checks the figures
  // before they reach the staging table.
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid->setQueryModel(&linesModel_);
  layout->addWidget(cxGrid, 1);
  auto* buttons = new QHBoxLayout;
  btnModi = qui::namedButton(this, u"btnModi"_s, u"修改"_s);
  btnDel = qui::namedButton(this, u"btnDel"_s, u"删除"_s);
  btnPrin = qui::namedButton(this, u"btnPrin"_s, u"打印"_s);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  for (QPushButton* b : {btnModi, btnDel, btnPrin}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  connect(tdate, &QDateEdit::dateChanged, this, &TF_Khjhgl_Hh::dateChanged);
  connect(btnModi, &QPushButton::clicked, this, &TF_Khjhgl_Hh::modifyLine);
  connect(cxGrid, &QAbstractItemView::doubleClicked, this, &TF_Khjhgl_Hh::modifyLine);
  connect(btnDel, &QPushButton::clicked, this, &TF_Khjhgl_Hh::deleteLine);
  connect(btnPrin, &QPushButton::clicked, this, &TF_Khjhgl_Hh::printStaged);
  connect(btnOK, &QPushButton::clicked, this, &TF_Khjhgl_Hh::save);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The reset runs only when takeShowing reports a new showing. On any other activation the staged
// lines stay and are merely reread.
void TF_Khjhgl_Hh::formActivate() {
  if (!takeShowing()) return openStaged();
  {
    // Without the blocker, setDate would emit dateChanged and renumber lines left from an earlier
    // showing before they are cleared. The number is drawn explicitly further down instead.
    const QSignalBlocker block(tdate);
    tdate->setDate(qos::Clock::today());
  }
  fillStaffCombo(comUser, u"u_xs"_s, {});
  comUser->setCurrentIndex(0);
  tnote->clear();
  // This has to come before stageReturn. openStaged filters by operator alone, so lines left over
  // from another return would appear among the new ones.
  relations::clearStagedReturn();
  gldjh->setText(nextDocNo(u"jxc_khjhsp"_s, u"gl_djh"_s, u"HH"_s));
  // With "mxb" passDjh is the id of one loan line; with any other value it is taken as a loan
  // number.
  const bool oneLine = openParam == u"mxb";
  loan_ = relations::loanToReturn(oneLine, passDjh);
  kh_name->setText(loan_.customerName);
  ck_name->setText(loan_.warehouseName);
  // An empty loanNo means there is no loan to stage. The grid then stays empty and save refuses
  // for lack of lines.
  if (!loan_.loanNo.isEmpty())
    relations::stageReturn(oneLine, passDjh, gldjh->text(), relations::daysLent(loan_.loanDate));
  openStaged();
  cxGrid->setFocus();
}

// Rereads the staging table and puts the selection back by line id, because row numbers shift when
// a line is deleted. If the line is gone, or nothing was open before, no row is selected here.
void TF_Khjhgl_Hh::openStaged() {
  const qint64 current = currentLineId();
  openQuery(lines_,
            u"select t.id, t.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, t.jh_sl, t.jh_hhsl, t.jh_zj, t.jh_ts, "
            "t.jh_zzj, t.jh_yj, t.jh_thyj, t.jh_kmmc, t.jh_dj, t.id2, g.g_sccs, g.g_bz from jxc_khjhsptmp t "
            "left join jxc_goods g on g.g_sn = t.g_sn where t.a_name = :op order by t.id"_s,
            {{u"op"_s, curOperatorName}});
  qui::showOnlyColumns(*cxGrid, kStagedCaptions);
  for (const QString& c : {u"jh_sl"_s, u"jh_hhsl"_s, u"jh_ts"_s}) {
    setQtyColumnFormat(*cxGrid, c);
    setQtySummaryFormat(*cxGrid, c);
  }
  for (const QString& c : {u"jh_zj"_s, u"jh_zzj"_s, u"jh_yj"_s, u"jh_thyj"_s}) setMoneyColumnFormat(*cxGrid, c);
  // The daily rent jh_zj is formatted as money above but left out of the sums, since it is a rate
  // and not an amount.
  for (const QString& c : {u"jh_zzj"_s, u"jh_yj"_s, u"jh_thyj"_s}) setMoneySummaryFormat(*cxGrid, c);
  for (int row = 0; row < lines_.recordCount(); ++row)
    if (lines_.value(row, u"id"_s).toLongLong() == current) cxGrid->selectRow(row);
}

// Without a current row the first line counts as chosen, so the commands still act when nothing is
// selected. 0 stands for a closed or empty list, and callers take it as nothing to do.
qint64 TF_Khjhgl_Hh::currentLineId() const {
  if (!lines_.isOpen() || lines_.recordCount() == 0) return 0;
  const int row = cxGrid->currentIndex().isValid() ? cxGrid->currentIndex().row() : 0;
  return lines_.value(row, u"id"_s).toLongLong();
}

// The date check comes first, so the number is drawn for whatever date is in the box afterwards.
void TF_Khjhgl_Hh::dateChanged() {
  relations::confirmFutureDate(tdate);
  // The days and rents staged stay as they were worked out when the form opened.
  const QString number = nextDocNoForDate(u"jxc_khjhsp"_s, u"gl_djh"_s, u"HH"_s, returnDateText(tdate));
  gldjh->setText(number);
  // The staged lines must carry the same number as the label, because printStaged selects them by
  // the label's text.
  relations::renumberStagedReturn(number);
}

void TF_Khjhgl_Hh::modifyLine() {
  const qint64 id = currentLineId();
  if (id == 0) return;
  // passDjh carries the staged line's id to the dialog. formActivate has already used the loan's
  // value by now, so it can be overwritten.
  passDjh = QString::number(id);
  if (QDialog* dialog = commandForm(u"TF_Khjhgl_Hh_Sele"_s)) qui::runModal(*dialog);
  passDjh.clear();
  openStaged();
}

void TF_Khjhgl_Hh::deleteLine() {
  const qint64 id = currentLineId();
  if (id == 0) return;
  if (!qui::question(u"您确认要删除选中的信息吗？"_s)) return;
  // Only the staged row goes; the loan line itself is not touched. The operator in the condition
  // keeps the delete within this operator's own lines.
  execSql(u"delete from jxc_khjhsptmp where id = :id and a_name = :op"_s, {{u"id"_s, id}, {u"op"_s, curOperatorName}});
  openStaged();
}

// Prints the lines as staged, before anything is posted. The template is loaded first, so a report
// that can't be read ends in a warning before the query is opened.
void TF_Khjhgl_Hh::printStaged() {
  if (currentLineId() == 0) return;
  qreport::Report report;
  try {
    report.load(qos::reportFile(u"khjh.fr3"_s));
  } catch (const qreport::ReportError& e) {
    return qui::warning(e.message());
  }
  qdb::Query& print = F_DataModule->Q_GoodsPrin;
  openQuery(print,
            u"select t.*, g.g_name, g.dw_name, g.gg_name, g.color_name from jxc_khjhsptmp t join jxc_goods g on "
            "g.g_sn = t.g_sn where t.gl_djh = :n and t.a_name = :op order by t.id"_s,
            {{u"n"_s, gldjh->text()}, {u"op"_s, curOperatorName}});
  // Each line dataset the template names is bound to the same query, so the template may call its
  // dataset what it likes.
  for (const QString& name : lineDatasetNames(report.templ())) report.bindDataset(name, &print);
  const QVariantMap customer{{u"kh"_s, loan_.customerSn}};
  const QList<std::pair<QString, QString>> vars{
      {u"djName"_s, u"还货"_s},
      {u"comName"_s, ownCompany().name},
      {u"comTele"_s, ownCompany().tele},
      {u"comAddress"_s, ownCompany().address},
      {u"ckName"_s, ck_name->text()},
      {u"jhDate"_s, returnDateText(tdate)},
      {u"Note"_s, tnote->text().trimmed()},
      {u"uName"_s, comUser->currentText()},
      {u"khName"_s, kh_name->text()},
      {u"khLxr"_s, queryValue(u"select kh_lxr from jxc_khxx where kh_sn = :kh"_s, customer)},
      {u"khTele"_s, queryValue(u"select kh_tele from jxc_khxx where kh_sn = :kh"_s, customer)},
      {u"khAddress"_s, queryValue(u"select kh_address from jxc_khxx where kh_sn = :kh"_s, customer)}};
  for (const auto& [name, value] : vars) report.setVariable(name, value);
  {
    qui::ActivationHold hold;
    report.preview(this);
  }
  print.close();
}

// Checks for lines and a chosen clerk before asking for confirmation, as posting can't be undone
// by editing. A refusal at any step leaves the dialog open with the staged lines intact.
void TF_Khjhgl_Hh::save() {
  if (lines_.recordCount() == 0) return qui::info(u"单据表中没有数据，不能保存！"_s);
  if (comUser->currentIndex() < 0) return qui::info(u"请选择经办人！"_s);
  if (!qui::question(u"数据保存后不能再修改，是否确认保存！"_s)) return;
  try {
    // Only header fields are passed, no lines, which is why each edit must already be in the
    // staging table. The number returned replaces the one shown, which was only provisional.
    const QString number = posting::saveLoanReturn({returnDateText(tdate), loan_.customerSn, loan_.warehouseSn,
                                                    getComboSn(comUser, comUser->currentIndex()), tnote->text()});
    gldjh->setText(number);
  } catch (const PostingRefused& refused) {
    return qui::info(refused.message());
  }
  accept();
}
