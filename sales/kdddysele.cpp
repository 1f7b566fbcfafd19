/*
 * Runs the entry of one waybill, from filling the controls to storing and printing it. Text
 * controls are named after their columns, so showValues and entered can move a whole map between
 * the screen and kdddyrecord. formActivate fills the company box and the two pick lists before it
 * shows a waybill, and mode_ with waybillId_ then decides whether save inserts or updates. The
 * pick panels show shared queries of F_DataModule, which are reopened on each search and closed
 * with the form. Choosing the last company item opens the company list, whose answer comes back
 * through receiveChoice.
 */
#include "sales/kdddysele.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/report/previewdialog.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "queries/searchterms.h"
#include "sales/kdddypanel.h"
#include "sales/kdddyprint.h"
#include "sales/kdddyrecord.h"
#include "sales/kdgs.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kdddy_Sele, F_Kdddy_Sele)

namespace {

const QString kNewCompany = u"增加新公司....."_s;
const QString kWaybillDateFormat = u"yyyy-MM-dd"_s;

// The columns entered as memos (several lines); the other text columns are line fields.
bool isMemo(const QString& column) {
  return column == u"kd_address"_s || column == u"kd_address2"_s || column == u"kd_note"_s;
}

// A name that is not among the text columns gets 32.
int lengthOf(const QString& column) {
  for (const kdddy::TextColumn& c : kdddy::textColumns())
    if (c.name == column) return c.length;
  return 32;
}

// Only line fields limit their length while typing. A memo takes any length here and is cut to its
// column's length by storedValues on saving.
QWidget* textField(const QString& column) {
  if (isMemo(column)) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(column);
    // Tab moves on to the next field instead of putting a tab character into the text.
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(52);
    return memo;
  }
  auto* line = new QLineEdit;
  line->setObjectName(column);
  line->setMaxLength(lengthOf(column));
  qui::refuseReservedPunctuation(line);
  return line;
}

// The box keeps two decimals and clamps to its range, so a value set from a row outside 0 to
// 99999999.99 shows as the nearest bound.
QDoubleSpinBox* amountField(const QString& name) {
  auto* box = new QDoubleSpinBox;
  box->setObjectName(name);
  box->setDecimals(2);
  box->setRange(0, 99999999.99);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  box->setAlignment(Qt::AlignRight);
  return box;
}

// Copies the values out as text, so the result stays usable after the query is reopened or closed.
QVariantMap currentRowOf(const qdb::Query& q, const QStringList& columns) {
  QVariantMap row;
  for (const QString& c : columns) row.insert(c, q.field(c).asText());
  return row;
}

// One list serves both to clear the receiver for a new waybill and to copy a picked one, so a
// column added here must also be selected by openReceivers.
const QStringList kReceiverColumns{u"kd_sjr"_s,   u"kd_dest"_s,    u"kd_dwmc2"_s, u"kd_address2"_s,
                                   u"kd_tele2"_s, u"kd_mobile2"_s, u"kd_zip2"_s};

}  // namespace

TF_Kdddy_Sele::TF_Kdddy_Sele(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Kdddy_Sele"_s);
  setWindowTitle(u"快递单信息设置"_s);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildWaybillGroup());

  // The two parties sit in a widget of their own because its geometry is the area the pick panels
  // are laid over.
  parties_ = new QWidget;
  auto* sides = new QHBoxLayout(parties_);
  sides->setContentsMargins(0, 0, 0, 0);
  sides->addWidget(buildPartyGroup(u"寄件人信息"_s, {}));
  sides->addWidget(buildPartyGroup(u"收件人信息"_s, u"2"_s));
  layout->addWidget(parties_, 1);

  auto* note = new QFormLayout;
  note->addRow(u"备注："_s, textField(u"kd_note"_s));
  layout->addLayout(note);

  auto* buttons = new QHBoxLayout;
  btnSeleKh = qui::namedButton(nullptr, u"btnSeleKh"_s, u"选择客户作为收件人"_s);
  chkSet = new QCheckBox(u"显示打印设置"_s);
  chkSet->setObjectName(u"chkSet"_s);
  buttons->addWidget(btnSeleKh);
  buttons->addWidget(chkSet);
  const QList<QPushButton*> made = qui::addButtons(
      buttons, {{u"打印"_s, u"btnPrin"_s}, {u"保存(F5)"_s, u"btnSave"_s}, {u"退出(Esc)"_s, u"btnExit"_s}});
  btnPrin = made[0];
  btnSave = made[1];
  // Without this, Enter in a line field could press one of these buttons; the confirm button is
  // set separately below.
  for (QPushButton* b : made) b->setAutoDefault(false);
  btnSeleKh->setAutoDefault(false);
  layout->addLayout(buttons);

  RzPanelGhs = new WaybillPickPanel(u"RzPanelGhs"_s, u"cxGridKd"_s, &F_DataModule->D_Khsj,
                                    {{u"kd_sjr"_s, u"收件人"_s},
                                     {u"kd_dwmc2"_s, u"单位名称"_s},
                                     {u"kd_tele2"_s, u"联系电话"_s},
                                     {u"kd_mobile2"_s, u"手机"_s},
                                     {u"kd_address2"_s, u"收件地址"_s}},
                                    this);
  // These columns are hidden but still selected, because takeReceiver copies them into the waybill
  // with the visible ones.
  for (const char* hidden : {"kd_dest", "kd_zip2"})
    RzPanelGhs->grid->setColumnHidden(QString::fromLatin1(hidden), true);
  RzPanelKh = new WaybillPickPanel(u"RzPanelKh"_s, u"cxGridKh"_s, &F_DataModule->D_Zmhz,
                                   {{u"kh_name"_s, u"客户名称"_s},
                                    {u"kh_lxr"_s, u"联系人"_s},
                                    {u"kh_tele"_s, u"联系电话"_s},
                                    {u"kh_address"_s, u"联系地址"_s},
                                    {u"z_name"_s, u"所属地区"_s}},
                                   this);
  for (const char* hidden : {"id", "kh_sn", "kh_jm", "ktname"})
    RzPanelKh->grid->setColumnHidden(QString::fromLatin1(hidden), true);
  RzPanelKh->addSearchField(u"查找客户(F2)："_s, u"tkey"_s);

  // The activated signal comes only from the user's choice, so setting the index in code, as
  // showValues and startNew do, never opens the company list.
  connect(comKdgs, &QComboBox::activated, this, &TF_Kdddy_Sele::companyChosen);
  connect(btnSave, &QPushButton::clicked, this, &TF_Kdddy_Sele::btnSaveClick);
  connect(btnPrin, &QPushButton::clicked, this, &TF_Kdddy_Sele::btnPrinClick);
  connect(made[2], &QPushButton::clicked, this, &TF_Kdddy_Sele::reject);
  connect(btnSele, &QPushButton::clicked, this, &TF_Kdddy_Sele::btnSeleClick);
  connect(btnSeleKh, &QPushButton::clicked, this, &TF_Kdddy_Sele::btnSeleKhClick);
  // The textEdited signal is not sent by setText, so filling in a picked receiver does not run the
  // search again.
  connect(control<QLineEdit>(u"kd_sjr"_s), &QLineEdit::textEdited, this,
          [this](const QString& typed) { openReceivers(typed.trimmed()); });
  connect(RzPanelGhs, &WaybillPickPanel::taken, this, &TF_Kdddy_Sele::takeReceiver);
  connect(RzPanelKh, &WaybillPickPanel::taken, this, &TF_Kdddy_Sele::takeCustomer);
  connect(RzPanelKh, &WaybillPickPanel::searched, this, &TF_Kdddy_Sele::openCustomers);
  setConfirmButton(u"btnSave"_s);
  resize(820, 600);
}

QWidget* TF_Kdddy_Sele::buildWaybillGroup() {
  auto* group = new QGroupBox(u"快递信息"_s);
  auto* grid = new QGridLayout(group);
  comKdgs = new QComboBox;
  comKdgs->setObjectName(u"comKdgs"_s);
  comKdgs->setMinimumWidth(160);
  kd_rq = qui::dateEdit(u"kd_rq"_s);
  kd_zl = amountField(u"kd_zl"_s);
  kd_je = amountField(u"kd_je"_s);
  const QList<std::pair<QString, QWidget*>> cells{{u"快递公司："_s, comKdgs},
                                                  {u"快递单号："_s, textField(u"kd_dh"_s)},
                                                  {u"日期："_s, kd_rq},
                                                  {u"重量："_s, kd_zl},
                                                  {u"运费："_s, kd_je}};
  // Three label and field pairs go on a row, each taking two grid columns. The freight, i = 4,
  // lands in row 1 with its label in column 2 and its field in column 3.
  for (int i = 0; i < cells.size(); ++i) {
    const int row = i / 3, column = (i % 3) * 2;
    grid->addWidget(new QLabel(cells[i].first), row, column, Qt::AlignRight);
    grid->addWidget(cells[i].second, row, column + 1);
  }
  for (int c : {1, 3, 5}) grid->setColumnStretch(c, 1);
  return group;
}

// The suffix makes the receiver's column names from the sender's: "kd_tele" with "2" gives
// kd_tele2. Person and place do not follow that pattern, so they are named outright.
QGroupBox* TF_Kdddy_Sele::buildPartyGroup(const QString& title, const QString& suffix) {
  const bool sender = suffix.isEmpty();
  auto* group = new QGroupBox(title);
  auto* form = new QFormLayout(group);
  auto column = [&](const char* name) { return QString::fromLatin1(name) + suffix; };
  const QString person = sender ? u"kd_jjr"_s : u"kd_sjr"_s;
  if (sender) {
    form->addRow(u"寄件人*："_s, textField(person));
  } else {
    // The button beside the receiver shows the previous receivers.
    btnSele = qui::chooserButton(nullptr, u"btnSele"_s);
    auto* row = new QHBoxLayout;
    row->addWidget(textField(person), 1);
    row->addWidget(btnSele);
    form->addRow(u"收件人*："_s, row);
  }
  form->addRow(sender ? u"始发地："_s : u"目的地："_s, textField(sender ? u"kd_src"_s : u"kd_dest"_s));
  form->addRow(u"单位名称："_s, textField(column("kd_dwmc")));
  form->addRow(sender ? u"寄件地址*："_s : u"收件地址*："_s, textField(column("kd_address")));
  form->addRow(u"联系电话*："_s, textField(column("kd_tele")));
  form->addRow(u"手机号码："_s, textField(column("kd_mobile")));
  form->addRow(sender ? u"寄件邮编："_s : u"收件邮编："_s, textField(column("kd_zip")));
  return group;
}

// ---- showing ----

void TF_Kdddy_Sele::formActivate() {
  // When takeShowing declines, nothing is reset, and what has been entered so far stays in the
  // controls.
  if (!takeShowing()) return;
  RzPanelGhs->hide();
  RzPanelKh->hide();
  RzPanelKh->search->clear();
  openCustomers({});
  openReceivers({});
  // The companies must be listed before any waybill is shown, since showValues finds the company
  // by searching the items of the box.
  fillCompanies();
  // The request is copied into members because openMode is global and is changed while a company
  // is added or renamed from this dialog.
  mode_ = openMode;
  saleNo_ = passValue;
  waybillId_ = mode_ == u"kdddy_modi"_s ? passDjh.toLongLong() : 0;
  if (mode_ == u"kdddy_modi"_s) {
    showValues(kdddy::readWaybill(waybillId_));
  } else {
    startNew();
  }
  control<QLineEdit>(u"kd_dh"_s)->setFocus();
}

// A new waybill: the first company, today, the shop as the sender's company, nothing for the
// receiver; or, for a sale that has one, its waybill.
void TF_Kdddy_Sele::startNew() {
  // With no company stored, the first item is the one that adds a company; it is an action and not
  // a value, so nothing is chosen.
  comKdgs->setCurrentIndex(getComboSn(comKdgs, 0) == u"-1"_s ? -1 : 0);
  setText(u"kd_dh"_s, {});
  kd_zl->setValue(0);
  kd_je->setValue(0);
  kd_rq->setDate(qos::Clock::today());
  setText(u"kd_dwmc"_s, ownCompany().name);
  setText(u"kd_address"_s, ownCompany().address);
  setText(u"kd_tele"_s, ownCompany().tele);
  setText(u"kd_mobile"_s, ownCompany().tele);
  for (const QString& c : kReceiverColumns) setText(c, {});
  setText(u"kd_note"_s, {});
  // The sale's existing waybill is shown over the defaults, and the switch of mode makes save
  // update that row instead of inserting a second one for the sale.
  if (const std::optional<qint64> made = kdddy::waybillOfSale(saleNo_)) {
    waybillId_ = *made;
    mode_ = u"kdddy_modi"_s;
    showValues(kdddy::readWaybill(waybillId_));
    return;
  }
  // For a free waybill the map is empty, so the defaults set above stand.
  showValues(kdddy::saleReceiver(saleNo_));
}

void TF_Kdddy_Sele::fillCompanies() {
  // The condition "1 = 1" holds for every company, so none is filtered out.
  fillComboKeyedWhereAllLast(comKdgs, u"jxc_kdgs"_s, u"kg_name"_s, u"kg_sn"_s, u"id"_s, u"1 = 1"_s, kNewCompany);
}

// Sets the controls of the columns the values hold; the others keep what they show.
void TF_Kdddy_Sele::showValues(const QVariantMap& values) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    const QString& column = it.key();
    // The company is matched by key and not by text. A key that is no longer in the list, such as
    // that of a deleted company, leaves the box without a choice.
    if (column == u"kg_sn"_s) {
      int index = -1;
      for (int i = 0; i < comKdgs->count(); ++i)
        if (getComboSn(comKdgs, i) == it.value().toString() && it.value().toString() != u"-1"_s) index = i;
      comKdgs->setCurrentIndex(index);
    } else if (column == u"kd_rq"_s) {
      // Only the first ten characters are parsed, so a value like "2024-05-01 00:00:00" still
      // gives 2024-05-01.
      kd_rq->setDate(QDate::fromString(it.value().toString().left(10), kWaybillDateFormat));
    } else if (column == u"kd_zl"_s) {
      kd_zl->setValue(it.value().toDouble());
    } else if (column == u"kd_je"_s) {
      // A row read with "select *" also brings columns without a control here, such as id and
      // gl_djh; these are passed over.
      kd_je->setValue(it.value().toDouble());
    } else if (findChild<QWidget*>(column)) {
      setText(column, it.value().toString());
    }
  }
}

QString TF_Kdddy_Sele::text(const QString& column) const {
  if (isMemo(column)) return control<QPlainTextEdit>(column)->toPlainText();
  return control<QLineEdit>(column)->text();
}

void TF_Kdddy_Sele::setText(const QString& column, const QString& value) {
  if (isMemo(column))
    control<QPlainTextEdit>(column)->setPlainText(value);
  else
    control<QLineEdit>(column)->setText(value);
}

// Gives the raw entries; trimming and cutting wait until storedValues. The map must hold each
// column storedValues reads, because an update writes them all and a missing one would be stored
// blank or as zero.
QVariantMap TF_Kdddy_Sele::entered() const {
  QVariantMap waybill;
  for (const kdddy::TextColumn& c : kdddy::textColumns()) waybill.insert(c.name, text(c.name));
  waybill.insert(u"kg_sn"_s, getComboSn(comKdgs, comKdgs->currentIndex()));
  waybill.insert(u"kd_rq"_s, kd_rq->date().toString(kWaybillDateFormat));
  waybill.insert(u"kd_zl"_s, kd_zl->value());
  waybill.insert(u"kd_je"_s, kd_je->value());
  return waybill;
}

// ---- the company ----

void TF_Kdddy_Sele::companyChosen(int index) {
  if (getComboSn(comKdgs, index) != u"-1"_s) return;
  // The choice is dropped before the list opens, so closing it without taking a company does not
  // leave the adding item shown as the company.
  comKdgs->setCurrentIndex(-1);
  // The scope object lives until the function returns, so it covers the whole modal run in which
  // the company is handed back.
  qui::CallerScope scope(*this);
  qui::runModal(*F_Kdgs());
}

// The box is refilled first because the company may have just been added or renamed. Finding it by
// name is enough, as the company dialog refuses a name that another company has.
void TF_Kdddy_Sele::receiveChoice(const QString& field, const QString& value) {
  if (field != u"comKdgs"_s) return;
  fillCompanies();
  const int index = comKdgs->findText(value);
  comKdgs->setCurrentIndex(index >= 0 && getComboSn(comKdgs, index) != u"-1"_s ? index : -1);
}

// ---- save and print ----

bool TF_Kdddy_Sele::save() {
  const QVariantMap waybill = entered();
  if (const QString refusal = kdddy::saveRefusal(waybill); !refusal.isEmpty()) {
    qui::info(refusal);
    return false;
  }
  if (mode_ == u"kdddy_modi"_s && waybillId_ > 0) {
    kdddy::updateWaybill(waybillId_, waybill);
  } else {
    // The row just added is the one a print right after takes, whoever adds one meanwhile.
    waybillId_ = kdddy::insertWaybill(waybill, saleNo_);
    // From here on the dialog edits the row it has added, so another save changes that row and
    // does not add one more.
    mode_ = u"kdddy_modi"_s;
  }
  qdb::Query& list = F_DataModule->Q_Khzw;
  // Only a free waybill refreshes the open list and moves it to the stored row; with a sale number
  // the list is left as it is.
  if (saleNo_.isEmpty() && list.isOpen()) {
    list.refresh();
    list.locate(u"id"_s, waybillId_);
  }
  return true;
}

void TF_Kdddy_Sele::btnSaveClick() {
  if (save()) accept();
}

// The refusals are the save's: a print with a required field empty does nothing.
void TF_Kdddy_Sele::btnPrinClick() {
  // This check leaves out the company, so a missing company is still reported, by save.
  if (!kdddy::requiredFieldRefusal(entered()).isEmpty()) return;
  // Storing comes first because the print is prepared from the row's id, which a new waybill gets
  // only when it is inserted.
  if (!save()) return;
  try {
    qreport::Report report;
    kdddy::prepareWaybillPrint(report, waybillId_);
    if (chkSet->isChecked())
      qreport::printWithDialog(report, report.pageCount(), 0, this);
    else
      report.print();
  } catch (const qreport::ReportError& e) {
    // A failed print does not undo the save: the waybill is already stored, and the dialog closes
    // after the warning just as after a successful print.
    qui::warning(e.message());
  }
  kdddy::closeWaybillPrint();
  accept();
}

// ---- the receiver's panels ----

QRect TF_Kdddy_Sele::panelArea() const { return parties_->geometry(); }

void TF_Kdddy_Sele::btnSeleClick() {
  // The list opens narrowed to what the receiver field already holds; an empty field lists without
  // a filter.
  openReceivers(text(u"kd_sjr"_s).trimmed());
  RzPanelKh->hide();
  RzPanelGhs->showOver(panelArea());
}

void TF_Kdddy_Sele::btnSeleKhClick() {
  RzPanelGhs->hide();
  RzPanelKh->showOver(panelArea());
}

// The condition is built in a statement of its own because containsAny also fills params, which
// must be complete when the query is opened. Distinct works on all seven columns, so a receiver
// used with two addresses appears twice.
void TF_Kdddy_Sele::openReceivers(const QString& key) {
  QVariantMap params;
  const QString where = key.isEmpty() ? QString()
                                      : u" where "_s + queries::containsAny({u"kd_sjr"_s, u"kd_dwmc2"_s, u"kd_tele2"_s,
                                                                             u"kd_mobile2"_s, u"kd_address2"_s},
                                                                            u"key"_s, key, params);
  openQuery(F_DataModule->Q_Khsj,
            u"select distinct kd_sjr, kd_dwmc2, kd_tele2, kd_mobile2, kd_address2, kd_dest, kd_zip2 from jxc_kdd"_s +
                where + u" order by kd_sjr desc limit 100"_s,
            params);
}

void TF_Kdddy_Sele::openCustomers(const QString& key) {
  QVariantMap params;
  const QString matching = key.isEmpty()
                               ? QString()
                               : u" and "_s + queries::containsAny({u"k.kh_name"_s, u"k.kh_jm"_s, u"k.kh_sn"_s,
                                                                    u"k.kh_tele"_s, u"k.kh_lxr"_s, u"k.kh_address"_s},
                                                                   u"key"_s, key, params);
  // A kh_forbid of null counts as 0, so such customers are listed; any other value leaves the
  // customer out. The left join keeps customers without a matching type.
  openQuery(F_DataModule->Q_Zmhz,
            u"select k.kh_name, k.kh_lxr, k.kh_tele, k.kh_address, k.z_name, t.kt_name as ktname, k.kh_sn, k.kh_jm, "
            "k.id from jxc_khxx k left join jxc_khtype t on t.kt_sn = k.kt_sn where ifnull(k.kh_forbid, 0) = 0"_s +
                matching + u" order by k.id"_s,
            params);
}

// With an empty list nothing is copied, and the receiver's fields keep what was typed.
void TF_Kdddy_Sele::takeReceiver() {
  if (RzPanelGhs->hasRows()) showValues(currentRowOf(F_DataModule->Q_Khsj, kReceiverColumns));
  control<QLineEdit>(u"kd_sjr"_s)->setFocus();
}

void TF_Kdddy_Sele::takeCustomer() {
  // The customer's columns have other names than the waybill's, so they are renamed first: kh_lxr,
  // for instance, arrives in kd_sjr.
  if (RzPanelKh->hasRows())
    showValues(kdddy::customerAsReceiver(
        currentRowOf(F_DataModule->Q_Zmhz, {u"kh_lxr"_s, u"z_name"_s, u"kh_name"_s, u"kh_address"_s, u"kh_tele"_s})));
  control<QLineEdit>(u"kd_sjr"_s)->setFocus();
}

// ---- keys and closing ----

bool TF_Kdddy_Sele::formKeyDown(QKeyEvent* event) {
  // The customers' panel is asked only when the receivers' panel has not taken the key.
  return RzPanelGhs->handleKey(event) || RzPanelKh->handleKey(event);
}

// The panels are hidden before the queries they show are closed.
void TF_Kdddy_Sele::formClose() {
  RzPanelGhs->hide();
  RzPanelKh->hide();
  F_DataModule->Q_Khsj.close();
  F_DataModule->Q_Zmhz.close();
}
