/*
 * Composes text messages to members, sends them, and searches, deletes or resends earlier ones on
 * a second tab. The recipients on the compose page are rows of jxc_smshy under the number
 * messageNo_, written as soon as they are picked, so closing the form has to send or discard them.
 * startAfresh gives the page a new number and an empty list, on showing and after a complete send.
 * Changing the date moves the rows to a number of that date. The history tab has its own query,
 * read when the tab is opened and after its rows change.
 */
#include "members/sms/sms.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "coreui/application.h"
#include "members/sms/smscs.h"
#include "members/sms/smsrecords.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Sms, F_Sms)

namespace {

const QString kSmsDateFormat = u"yyyy-MM-dd"_s;

// Gives -1 when the grid has no query or no current row; callers take a negative id as nothing to
// do.
qint64 currentRowId(const qui::DataGrid& grid) {
  const qdb::Query* q = grid.query();
  if (!q || !q->isOpen() || q->recordCount() == 0 || q->eof()) return -1;
  return q->field(u"id"_s).asInteger();
}

// The columns shown on the compose page. Its query reads more than these, among them the id that
// deleting a row needs.
const QList<std::pair<QString, QString>> kPageColumns{{u"hy_bh"_s, u"会员编号"_s},
                                                      {u"hy_name"_s, u"会员姓名"_s},
                                                      {u"hy_mobile"_s, u"会员手机"_s},
                                                      {u"hy_sr"_s, u"会员生日"_s},
                                                      {u"hy_address"_s, u"地址"_s}};

}  // namespace

TF_Sms::TF_Sms(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Sms"_s);
  setWindowTitle(u"发送短信"_s);
  setConfirmButton(u"btnSend"_s);
  // The history has a query of its own on the shared connection, while the compose page and the
  // picker use those of the data module. As a child of the form it is freed with it.
  history_ = new qdb::Query(&F_DataModule->ADOConn, this);
  historyModel_ = new qdb::QueryModel(history_, this);
  auto* page = new QVBoxLayout(this);
  smsPage = qui::named(new QTabWidget(this), u"smsPage"_s);
  smsPage->addTab(buildComposePage(), u"发送短信"_s);
  smsPage->addTab(buildHistoryPage(), u"已发短信"_s);
  page->addWidget(smsPage);
  // The history is not read when the form opens, only on turning to its tab, with the period that
  // formActivate has set.
  connect(smsPage, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1) searchHistory();
  });
  resize(900, 600);
}

TF_Sms::~TF_Sms() = default;

QWidget* TF_Sms::buildComposePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(u"短信单号："_s));
  lblDjh = qui::namedLabel(page, u"lblDjh"_s);
  lblDjh->setMinimumWidth(140);
  head->addWidget(lblDjh);
  head->addWidget(new QLabel(u"发送日期："_s));
  dateCg = qui::named(new QDateEdit, u"dateCg"_s);
  dateCg->setDisplayFormat(kSmsDateFormat);
  dateCg->setCalendarPopup(true);
  head->addWidget(dateCg);
  head->addStretch();
  layout->addLayout(head);
  layout->addWidget(new QLabel(u"短信内容："_s));
  tnote = qui::named(new QPlainTextEdit, u"tnote"_s);
  tnote->setTabChangesFocus(true);
  tnote->setFixedHeight(80);
  layout->addWidget(tnote);
  auto* buttons = new QHBoxLayout;
  const QList<QPushButton*> made = qui::addButtons(buttons,
                                                   {{u"添加会员(F2)"_s, u"btnAdd"_s},
                                                    {u"删除"_s, u"btnDele"_s},
                                                    {u"发送(F5)"_s, u"btnSend"_s},
                                                    {u"退出"_s, u"btnExit1"_s}},
                                                   false);
  btnAdd = made[0];
  btnDele = made[1];
  btnSend = made[2];
  btnExit1 = made[3];
  buttons->addStretch();
  layout->addLayout(buttons);
  // Built without columns; reopenPageRows chooses them once the query is open.
  gridHy = qui::captionedGrid(u"gridHy"_s, &F_DataModule->D_SmsList, {});
  gridHy->setCountColumn(u"hy_bh"_s);
  layout->addWidget(gridHy, 1);

  pnlPick = qui::named(new QFrame(page), u"pnlPick"_s);
  pnlPick->setFrameShape(QFrame::StyledPanel);
  auto* pick = new QVBoxLayout(pnlPick);
  auto* filter = new QHBoxLayout;
  filter->addWidget(new QLabel(u"查找会员(F2)："_s));
  tkey = queries::filterEdit(u"tkey"_s);
  filter->addWidget(tkey, 1);
  filter->addWidget(new QLabel(u"按住[Shift]键可以多选"_s));
  pick->addLayout(filter);
  gridPick = qui::captionedGrid(u"gridPick"_s, &F_DataModule->D_Sms,
                                {{u"hy_sn"_s, u"会员编号"_s},
                                 {u"hy_name"_s, u"会员姓名"_s},
                                 {u"hy_mobile"_s, u"手机"_s},
                                 {u"hy_sr"_s, u"生日"_s},
                                 {u"hy_address"_s, u"地址"_s}});
  // Several members can be marked at once; takePicked reads them back from the selection model.
  gridPick->setSelectionMode(QAbstractItemView::ExtendedSelection);
  pick->addWidget(gridPick, 1);
  btnPickOK = qui::namedButton(pnlPick, u"btnPickOK"_s, u"确定(F5)"_s);
  btnPickExit = qui::namedButton(pnlPick, u"btnPickExit"_s, u"退出(Esc)"_s);
  auto* pickButtons = new QHBoxLayout;
  pickButtons->addStretch();
  pickButtons->addWidget(btnPickOK);
  pickButtons->addWidget(btnPickExit);
  pick->addLayout(pickButtons);
  layout->addWidget(pnlPick, 2);
  // Whether this panel is visible also decides in formKeyDown what F2, F5 and Esc do, so it must
  // start hidden.
  pnlPick->hide();

  connect(btnAdd, &QPushButton::clicked, this, &TF_Sms::showPicker);
  connect(btnDele, &QPushButton::clicked, this, &TF_Sms::deleteComposeRow);
  connect(btnSend, &QPushButton::clicked, this, [this] { sendPage(); });
  connect(btnExit1, &QPushButton::clicked, this, &QWidget::close);
  connect(btnPickOK, &QPushButton::clicked, this, &TF_Sms::takePicked);
  connect(btnPickExit, &QPushButton::clicked, this, &TF_Sms::hidePicker);
  connect(tkey, &QLineEdit::textChanged, this, &TF_Sms::filterPicker);
  connect(dateCg, &QDateEdit::dateChanged, this, &TF_Sms::dateChanged);
  return page;
}

QWidget* TF_Sms::buildHistoryPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* filters = new QHBoxLayout;
  filters->addWidget(new QLabel(u"发信日期："_s));
  period = qui::addPeriodPicker(filters, this, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s, [this] { searchHistory(); });
  filters->addWidget(new QLabel(u"会员姓名/编号/简码/手机/单据号/短信内容："_s));
  tKey2 = qui::named(new QLineEdit, u"tKey2"_s);
  tKey2->setMaxLength(100);
  filters->addWidget(tKey2, 1);
  btnSearch = qui::namedButton(nullptr, u"btnSearch"_s, u"查询(F2)"_s);
  filters->addWidget(btnSearch);
  layout->addLayout(filters);
  auto* buttons = new QHBoxLayout;
  const QList<QPushButton*> made = qui::addButtons(buttons,
                                                   {{u"删除"_s, u"btnDelete2"_s},
                                                    {u"删除全部"_s, u"btnDeleteAll"_s},
                                                    {u"重发短信"_s, u"btnResend"_s},
                                                    {u"短信参数"_s, u"btnCs"_s},
                                                    {u"导出"_s, u"btnExport"_s},
                                                    {u"退出"_s, u"btnExit2"_s}},
                                                   false);
  btnDelete2 = made[0];
  btnDeleteAll = made[1];
  btnResend = made[2];
  btnCs = made[3];
  btnExport = made[4];
  btnExit2 = made[5];
  buttons->addStretch();
  layout->addLayout(buttons);
  gridHis = qui::captionedGrid(u"gridHis"_s, historyModel_,
                               {{u"gl_djh"_s, u"单据号"_s},
                                {u"sms_rq"_s, u"发信日期"_s},
                                {u"hy_bh"_s, u"会员编号"_s},
                                {u"hy_name"_s, u"会员姓名"_s},
                                {u"hy_mobile"_s, u"手机"_s},
                                {u"hy_sr"_s, u"会员生日"_s},
                                {u"sms_note"_s, u"短信内容"_s},
                                {u"a_name"_s, u"操作员"_s},
                                {u"hy_address"_s, u"联系地址"_s}});
  gridHis->setCountColumn(u"gl_djh"_s);
  for (const QString& c : {u"gl_djh"_s, u"sms_rq"_s}) gridHis->setColumnFitsContents(c);
  layout->addWidget(gridHis, 1);
  connect(btnSearch, &QPushButton::clicked, this, &TF_Sms::searchHistory);
  connect(btnDelete2, &QPushButton::clicked, this, &TF_Sms::deleteHistory);
  connect(btnDeleteAll, &QPushButton::clicked, this, &TF_Sms::deleteAll);
  connect(btnResend, &QPushButton::clicked, this, &TF_Sms::resend);
  connect(btnCs, &QPushButton::clicked, this, &TF_Sms::openSettings);
  connect(btnExport, &QPushButton::clicked, this, [this] {
    if (qui::gridHasRows(gridHis)) qui::exportGridWithDialog(*gridHis);
  });
  connect(btnExit2, &QPushButton::clicked, this, &QWidget::close);
  return page;
}

void TF_Sms::formActivate() {
  if (!takeShowing()) return;
  const QDate today = qos::Clock::today();
  // The period runs from the first of the month to today: on 17 May it is 1 May to 17 May.
  period.from->setDate(QDate(today.year(), today.month(), 1));
  period.to->setDate(today);
  tKey2->clear();
  startAfresh();
  // Comes last, so that the page is ready behind the settings dialog.
  if (!members::smsSettingsUsable()) {
    qui::info(u"您还没有定义短信参数，\r\n\r\n要在发送短信之前定义短信参数！"_s);
    openSettings();
  }
}

void TF_Sms::startAfresh() {
  smsPage->setCurrentIndex(0);
  pnlPick->hide();
  // Clearing the key would run filterPicker through textChanged, but not if the key is already
  // empty. The signal is blocked and filterPicker called once below, so the list is read exactly
  // once in both cases.
  tkey->blockSignals(true);
  tkey->clear();
  tkey->blockSignals(false);
  tnote->setPlainText(members::composeGreeting());
  // setDate raises dateChanged, which would renumber the rows still under the old messageNo_,
  // including those just sent. The flag keeps it out until the new number is in place.
  settingDate_ = true;
  dateCg->setDate(qos::Clock::today());
  settingDate_ = false;
  numberDate_ = dateCg->date().toString(kSmsDateFormat);
  // Must come before reopenPageRows, which selects the rows by this number.
  messageNo_ = nextDocNo(u"jxc_smshy"_s, u"gl_djh"_s, u"SM"_s);
  lblDjh->setText(messageNo_);
  filterPicker();
  reopenPageRows();
  tnote->setFocus(Qt::OtherFocusReason);
}

// Shows the rows of this number entered under the current operator's name. The phone comes from
// the message row, not from the member, and the left join keeps a row whose member is no longer
// found.
void TF_Sms::reopenPageRows() {
  openQuery(F_DataModule->Q_SmsList,
            u"select s.id, h.hy_bh, h.hy_name, s.hy_mobile, h.hy_sr, h.hy_address, h.hy_zhje, h.hy_jf, s.hy_sn "
            "from jxc_smshy s left join jxc_hyxx h on h.hy_sn = s.hy_sn where s.gl_djh = :n and s.a_name = :a "
            "order by s.id"_s,
            {{u"n"_s, messageNo_}, {u"a"_s, curOperatorName}});
  qui::showOnlyColumns(*gridHy, kPageColumns);
}

// Lists the members that can be picked: those with a status other than 0 and a phone number, where
// ifnull treats a missing number like an empty one. An empty key adds no condition; otherwise the
// key may occur in one of the five columns, bound as a parameter.
void TF_Sms::filterPicker() {
  QString sql =
      u"select hy_sn, hy_name, hy_mobile, hy_sr, hy_address, hy_jm from jxc_hyxx where hy_status <> 0 and "
      "hy_sn <> '100001' and ifnull(hy_mobile, '') <> ''"_s;
  QVariantMap params;
  const QString key = tkey->text().trimmed();
  if (!key.isEmpty())
    sql += u" and "_s + queries::containsAny({u"hy_name"_s, u"hy_jm"_s, u"hy_sn"_s, u"hy_mobile"_s, u"hy_address"_s},
                                             u"k"_s, key, params);
  openQuery(F_DataModule->Q_Sms, sql + u" order by hy_sn"_s, params);
  gridPick->setColumnHidden(u"hy_jm"_s, true);
}

bool TF_Sms::pageHasRows() const {
  const qdb::Query& q = F_DataModule->Q_SmsList;
  return q.isOpen() && q.recordCount() > 0;
}

// The key and the list stay as they were at the last use, because only startAfresh resets them.
void TF_Sms::showPicker() {
  pnlPick->show();
  tkey->setFocus(Qt::OtherFocusReason);
}

void TF_Sms::hidePicker() {
  pnlPick->hide();
  tnote->setFocus(Qt::OtherFocusReason);
}

void TF_Sms::takePicked() {
  QStringList chosen;
  const qdb::Query& q = F_DataModule->Q_Sms;
  // The row in the grid serves as the record position in Q_Sms, so a selected row beyond the
  // record count is skipped.
  for (const QModelIndex& index : gridPick->selectionModel()->selectedRows())
    if (index.row() < q.recordCount()) chosen << q.value(index.row(), u"hy_sn"_s).toString();
  if (chosen.isEmpty()) {
    qui::info(u"请选择会员！"_s);
    return;
  }
  // The members are stored under the message number right away and the page is read back from the
  // table. After a failure the picker stays open with its selection.
  if (!runGuarded([&] { members::addComposeMembers(messageNo_, chosen); })) return;
  reopenPageRows();
  hidePicker();
}

void TF_Sms::deleteComposeRow() {
  const qint64 id = currentRowId(*gridHy);
  if (id < 0 || !qui::question(u"您确定要删除当前选中的会员吗！"_s)) return;
  if (runGuarded([&] { members::deleteMessageRow(id); })) reopenPageRows();
}

// The number belongs to a date, so another date needs another number and the rows already picked
// must move to it.
void TF_Sms::dateChanged() {
  if (settingDate_) return;
  const QString date = dateCg->date().toString(kSmsDateFormat);
  // Choosing the date the number was made for keeps the number.
  if (date == numberDate_) return;
  const QString number = nextDocNoForDate(u"jxc_smshy"_s, u"gl_djh"_s, u"SM"_s, date);
  // The rows move first. If that fails, messageNo_ and numberDate_ still name the number under
  // which the rows are stored.
  if (!runGuarded([&] { members::renumberComposed(messageNo_, number); })) return;
  messageNo_ = number;
  numberDate_ = date;
  lblDjh->setText(number);
  reopenPageRows();
}

// Returns true only when nothing was refused and no message failed; formCloseQuery lets the form
// close on that answer. Success ends in startAfresh, so the page is then empty under a new number.
bool TF_Sms::sendPage() {
  const QString text = tnote->toPlainText();
  if (const QString refusal = members::composeRefusal(messageNo_, text); !refusal.isEmpty()) {
    qui::info(refusal);
    return false;
  }
  members::ComposeResult result;
  if (!runGuarded([&] { result = members::sendComposed(messageNo_, numberDate_, text); })) return false;
  if (const int failed = result.failed(); failed > 0) {
    // What failed stays on the page under its number, to be sent again.
    members::tellSmsFailures(result.outcomes);
    reopenPageRows();
    return false;
  }
  qui::info(u"短信发送成功，共"_s + QString::number(result.rows) + u"个会员"_s);
  startAfresh();
  return true;
}

void TF_Sms::searchHistory() {
  const queries::PeriodBounds bounds = queries::periodBounds(period.from, period.to);
  QVariantMap params{{u"d1"_s, bounds.from}, {u"d2"_s, bounds.to}};
  QString sql =
      u"select s.id, s.gl_djh, s.sms_rq, h.hy_bh, h.hy_name, s.hy_mobile, h.hy_sr, s.sms_note, s.a_name, "
      "h.hy_address from jxc_smshy s left join jxc_hyxx h on h.hy_sn = s.hy_sn where s.sms_rq >= :d1 and "
      "s.sms_rq <= :d2"_s;
  // The key is optional: without it the period alone selects the rows. With it, one of the listed
  // columns must contain the text as well.
  if (const QString key = queries::filterText(tKey2); !key.isEmpty())
    sql += u" and "_s + queries::containsAny(
                            {u"s.gl_djh"_s, u"s.sms_note"_s, u"s.hy_sn"_s, u"h.hy_jm"_s, u"h.hy_name"_s, u"h.hy_bh"_s},
                            u"k"_s, key, params);
  openQuery(*history_, sql + u" order by s.gl_djh desc, s.hy_sn"_s, params);
  // Hidden but needed: deleteHistory and resend find their row by this id.
  gridHis->setColumnHidden(u"id"_s, true);
  gridHis->setColumnHidden(u"hy_address"_s, true);
}

void TF_Sms::deleteHistory() {
  const qint64 id = currentRowId(*gridHis);
  if (id < 0 || !qui::question(u"您确定要删除选中的信息吗！"_s)) return;
  if (runGuarded([&] { members::deleteHistoryRow(id); })) searchHistory();
}

// Neither the period nor the key is passed on, so the delete is not limited to the rows the search
// is showing. The grid only has to hold a row for the question to come up.
void TF_Sms::deleteAll() {
  if (!qui::gridHasRows(gridHis) || !qui::question(u"您的操作将删除全部短信信息！确认吗？"_s)) return;
  if (runGuarded([] { members::deleteAllHistory(); })) searchHistory();
}

void TF_Sms::resend() {
  const qint64 id = currentRowId(*gridHis);
  if (id < 0) return;
  // Read before the resend, as searchHistory below reads the list again and the current row may
  // then be another.
  const QString name = history_->field(u"hy_name"_s).asText();
  if (!qui::question(u"您的操作将重新发送会员：‘"_s + name + u"’短信信息，确认吗？"_s)) return;
  members::SmsOutcome outcome;
  if (!runGuarded([&] { outcome = members::resendHistoryRow(id); })) return;
  // Runs for a failed message too, so the list is up to date before the outcome is told.
  searchHistory();
  if (outcome.kind == members::SmsOutcome::Failed)
    members::tellSmsFailures({outcome});
  else
    qui::info(u"短信发送成功！"_s);
}

void TF_Sms::openSettings() { qui::runModal(*F_Sms_Cs()); }

// Returns true for a key it has dealt with. While the picker is open it comes first: F5 takes the
// marked members instead of sending, and Esc closes only the picker.
bool TF_Sms::formKeyDown(QKeyEvent* event) {
  const int key = event->key();
  if (pnlPick->isVisible()) {
    if (key == Qt::Key_F5)
      takePicked();
    else if (key == Qt::Key_Escape)
      hidePicker();
    else if (key == Qt::Key_F2)
      tkey->setFocus(Qt::OtherFocusReason);
    else
      return false;
    return true;
  }
  if (key == Qt::Key_F2) {
    smsPage->currentIndex() == 0 ? showPicker() : searchHistory();
    return true;
  }
  if (key == Qt::Key_F5) {
    // On the history tab F5 sends nothing but still counts as handled.
    if (smsPage->currentIndex() == 0) sendPage();
    return true;
  }
  return false;
}

// An empty page closes without a question. Yes closes only if sendPage sent everything, so failed
// messages keep the form open; No discards the stored rows and then closes; any other answer keeps
// the form open.
bool TF_Sms::formCloseQuery() {
  if (!pageHasRows()) return true;
  switch (qui::questionWithCancel(u"当前单据还未保存，是否保存？"_s)) {
    case qui::Answer::Yes:
      return sendPage();
    case qui::Answer::No:
      runGuarded([&] { members::discardComposed(messageNo_); });
      return true;
    default:
      return false;
  }
}

void TF_Sms::formClose() {
  for (qdb::Query* q : {&F_DataModule->Q_Sms, &F_DataModule->Q_SmsList, history_}) q->close();
}
