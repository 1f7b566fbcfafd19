/*
 * Takes in a new repair order or edits the current row of the order query, in one form. Showing
 * the form resets the edit state, refills the lists and then loads either defaults or the stored
 * order; the lists come first because stored texts are selected among their items. The edited id,
 * 0 for a new order, later decides whether saving adds or modifies. Changes of the repair fee and
 * of the repair date ripple into the amounts and the order number, so loading blocks those signals
 * while it sets the fields. The customer's number travels in passCustomerSn, beside the visible
 * name.
 */
#include "relations/wxgladd2.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/partners.h"
#include "core/posting/postingerror.h"
#include "core/repairorders.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "queries/partypicker.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Wxgl_Add2, F_Wxgl_Add2)

namespace {

// The customers of the panel: name, short code, number, phone or address hold the text.
const queries::PartyList& wxglCustomers() {
  // Built once, on the first call, and kept for the life of the program, so the returned reference
  // stays valid for each picker that uses it.
  static const queries::PartyList list = [] {
    queries::PartyList l = queries::partyColumns(true);
    l.panelName = u"RzPanel_Kh"_s;
    l.matched = {l.name, l.shortCode, l.key, l.phone, l.address};
    l.gridName = u"RzPanel_KhGrid"_s;
    l.okName = u"btnKhOK"_s;
    l.exitName = u"btnKhExit"_s;
    return l;
  }();
  return list;
}

QLineEdit* wxglLineField(QWidget* parent, const QString& name, int maxLength) {
  auto* edit = qui::named(new QLineEdit(parent), name);
  edit->setMaxLength(maxLength);
  return edit;
}

// A list of the repair lists' texts that takes any other text too, as long as its column.
QComboBox* wxglListField(QWidget* parent, const QString& name, int maxLength) {
  auto* box = qui::named(new QComboBox(parent), name);
  box->setEditable(true);
  // Without this, pressing Enter on a typed text would append it to the box's items; here the text
  // stays in the edit line only, and the list keeps what was read from the table.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->lineEdit()->setMaxLength(maxLength);
  return box;
}

QComboBox* wxglFixedList(QWidget* parent, const QString& name, const QStringList& items) {
  auto* box = qui::named(new QComboBox(parent), name);
  box->addItems(items);
  return box;
}

QDoubleSpinBox* wxglAmountField(QWidget* parent, const QString& name, bool readOnly) {
  auto* box = qui::named(new QDoubleSpinBox(parent), name);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  box->setPrefix(u"￥"_s);
  // The spin box pulls a value set from code into this range as well, so a negative amount becomes
  // 0.
  box->setRange(0, 999999.99);  // nine characters
  box->setGroupSeparatorShown(true);
  box->setReadOnly(readOnly);
  if (readOnly) box->setFocusPolicy(Qt::NoFocus);
  return box;
}

QDateEdit* wxglDateField(QWidget* parent, const QString& name) {
  auto* edit = qui::named(new QDateEdit(parent), name);
  edit->setDisplayFormat(u"yyyy-MM-dd"_s);
  edit->setCalendarPopup(true);
  return edit;
}

QString wxglDateText(const QDateEdit* edit) { return edit->date().toString(u"yyyy-MM-dd"_s); }

// A text that is not among the items gives index -1, which clears the selection; for a fixed list
// the saved text is then empty until the operator chooses again.
void wxglSelectText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

}  // namespace

TF_Wxgl_Add2::TF_Wxgl_Add2(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Wxgl_Add2"_s);
  setWindowTitle(u"修改维修单"_s);
  setConfirmButton(u"btnSave"_s);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  lblDjh = qui::namedLabel(this, u"lblDjh"_s);
  lblDjh->setStyleSheet(u"color: red; font-weight: bold"_s);
  tWxrq = wxglDateField(this, u"tWxrq"_s);
  lblAname = qui::namedLabel(this, u"lblAname"_s);
  tKhName = wxglLineField(this, u"tKhName"_s, 32);
  btnKh = qui::chooserButton(this, u"btnKh"_s);
  auto* customer = new QWidget(this);
  auto* customerRow = new QHBoxLayout(customer);
  customerRow->setContentsMargins(0, 0, 0, 0);
  customerRow->addWidget(tKhName, 1);
  customerRow->addWidget(btnKh);
  // The wrapper widget itself has nothing to type into, so focus given to it goes on to the name
  // field.
  customer->setFocusProxy(tKhName);
  tLxr = wxglLineField(this, u"tLxr"_s, 32);
  tTele = wxglLineField(this, u"tTele"_s, 32);
  tAddress = wxglLineField(this, u"tAddress"_s, 64);
  comSpmc = wxglListField(this, u"comSpmc"_s, 64);
  tGgxh = wxglLineField(this, u"tGgxh"_s, 64);
  tGmrq = wxglDateField(this, u"tGmrq"_s);
  comBxlx = wxglFixedList(this, u"comBxlx"_s, {u"保修"_s, u"非保修"_s});
  comWxlx = wxglFixedList(this, u"comWxlx"_s, {u"送修"_s, u"上门维修"_s});
  comGdlx = wxglFixedList(this, u"comGdlx"_s, {u"新工单"_s, u"返修单"_s});
  tBxqx = wxglLineField(this, u"tBxqx"_s, 8);
  tWxcs = qui::named(new QSpinBox(this), u"tWxcs"_s);
  tWxcs->setRange(0, 999);
  tWxcs->setButtonSymbols(QAbstractSpinBox::NoButtons);
  comWxry = wxglListField(this, u"comWxry"_s, 16);
  tCppz = wxglLineField(this, u"tCppz"_s, 200);
  comSjfj = wxglListField(this, u"comSjfj"_s, 200);
  comGzms = wxglListField(this, u"comGzms"_s, 200);
  comWxqk = wxglListField(this, u"comWxqk"_s, 200);
  tNote = wxglLineField(this, u"tNote"_s, 200);
  tPjfy = wxglAmountField(this, u"tPjfy"_s, true);
  tWxfy = wxglAmountField(this, u"tWxfy"_s, false);
  tHjfy = wxglAmountField(this, u"tHjfy"_s, true);
  tSfje = wxglAmountField(this, u"tSfje"_s, false);
  comUser = qui::named(new QComboBox(this), u"comUser"_s);
  comCk = qui::named(new QComboBox(this), u"comCk"_s);
  comYhzh = qui::named(new QComboBox(this), u"comYhzh"_s);
  lblYhzh = new QLabel(u"收款账户："_s, this);

  // Three captioned fields to a row; a field alone in its row takes the whole row.
  int row = 0;
  // Field n of a row, counted from 0, puts its caption in grid column 2n and its input in 2n + 1,
  // so three fields fill columns 0 to 5. A single field starts in column 1 and spans 5 columns,
  // ending at the same right edge.
  const auto putRow = [&](std::initializer_list<std::pair<QString, QWidget*>> fields) {
    int column = 0;
    const int span = fields.size() == 1 ? 5 : 1;
    for (const auto& [caption, field] : fields) {
      grid->addWidget(new QLabel(caption, this), row, column * 2, Qt::AlignRight);
      grid->addWidget(field, row, column * 2 + 1, 1, span);
      ++column;
    }
    ++row;
  };
  putRow({{u"维修单号"_s, lblDjh}, {u"接修日期："_s, tWxrq}, {u"录入员："_s, lblAname}});
  putRow({{u"客户名称："_s, customer}, {u"联系人："_s, tLxr}, {u"联系电话："_s, tTele}});
  putRow({{u"联系地址："_s, tAddress}});
  putRow({{u"维修产品："_s, comSpmc}, {u"品牌型号："_s, tGgxh}, {u"购买日期："_s, tGmrq}});
  putRow({{u"保修类型："_s, comBxlx}, {u"接修方式："_s, comWxlx}, {u"工单类型："_s, comGdlx}});
  putRow({{u"保修期限："_s, tBxqx}, {u"维修次数："_s, tWxcs}, {u"维修人员："_s, comWxry}});
  putRow({{u"产品配置："_s, tCppz}});
  putRow({{u"产品附件："_s, comSjfj}});
  putRow({{u"故障描述："_s, comGzms}});
  putRow({{u"维修情况："_s, comWxqk}});
  putRow({{u"备        注："_s, tNote}});
  putRow({{u"配件费用："_s, tPjfy}, {u"维修费用："_s, tWxfy}, {u"合计金额："_s, tHjfy}});
  putRow({{u"实收金额："_s, tSfje}, {u"接件员："_s, comUser}, {u"配件仓库："_s, comCk}});
  grid->addWidget(lblYhzh, row, 0, Qt::AlignRight);
  grid->addWidget(comYhzh, row, 1);
  for (int column : {1, 3, 5}) grid->setColumnStretch(column, 1);

  btnSave = qui::namedButton(this, u"btnSave"_s, u"保存(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"返回(Esc)"_s);
  qui::addDialogButtons(layout, btnSave, btnExit);
  khPanel = new queries::PartyPicker(wxglCustomers(), tKhName, this);

  // The dialog closes as accepted only when the save went through; a refusal leaves it open with
  // the entries intact.
  connect(btnSave, &QPushButton::clicked, this, [this] {
    if (save()) accept();
  });
  connect(btnKh, &QPushButton::clicked, this, [this] { khPanel->showMatching({}); });
  // Picking a customer overwrites name, contact, phone and address together, then moves on to the
  // contact for corrections.
  connect(khPanel, &queries::PartyPicker::picked, this, [this] {
    takeCustomer(khPanel->pickedSn());
    tLxr->setFocus();
  });
  // Only the repair fee drives the sums. The parts fee is read-only and set by loading, and the
  // received amount may be typed over freely, until the next change of the repair fee replaces it.
  connect(tWxfy, &QDoubleSpinBox::valueChanged, this, &TF_Wxgl_Add2::feesChanged);
  connect(tWxrq, &QDateEdit::dateChanged, this, &TF_Wxgl_Add2::dateChanged);
  setMinimumWidth(860);
}

// Loading runs only when takeShowing reports a new showing; on other activations the method leaves
// at once, so what the operator has typed is not reset. The id and number of an earlier edit are
// cleared before either start method, since a leftover id would make save modify that order
// instead of adding one.
void TF_Wxgl_Add2::formActivate() {
  if (!takeShowing()) return;
  editedId_ = 0;
  editedNumber_.clear();
  fillLists();
  khPanel->clear();
  if (openMode == u"wxgl_modi"_s)
    startEdit();
  else
    startNew();
  tKhName->setFocus();
}

// The customer query belongs to the shared data module, not to this form, so it is closed here
// rather than with the form's own objects.
void TF_Wxgl_Add2::formClose() {
  khPanel->hide();
  F_DataModule->Q_Khxx.close();
}

void TF_Wxgl_Add2::fillLists() {
  // The flags are the list numbers that TF_Wxgl_Cs maintains in jxc_wxcs: the place of the type in
  // its box plus 1, so faults, third in that box, are "3" here. Changing the order in one place
  // means changing it in the other.
  const std::pair<QComboBox*, const char*> lists[] = {
      {comSpmc, "1"}, {comSjfj, "2"}, {comGzms, "3"}, {comWxqk, "4"}, {comWxry, "5"}};
  for (const auto& [box, flag] : lists)
    fillComboField(box, u"jxc_wxcs"_s, u"cs_name"_s, u"cs_flag = :flag"_s, u"id"_s,
                   {{u"flag"_s, QString::fromLatin1(flag)}});
  queries::fillWarehouseBox(comCk);
  fillStaffCombo(comUser, u"u_xs"_s, {});
  fillPlainComboKeyed(comYhzh, u"jxc_yhzh"_s, u"yh_name"_s, u"yh_sn"_s, u"id"_s);
  // With csXjyh off the account box is hidden but still filled, and save still reads its current
  // text.
  const bool accounts = strToBool(csXjyh);
  lblYhzh->setVisible(accounts);
  comYhzh->setVisible(accounts);
}

void TF_Wxgl_Add2::startNew() {
  // Setting the date would otherwise run dateChanged and ask for a number in the middle of the
  // reset; the number is asked for once, at the end, when editedNumber_ is empty.
  const QSignalBlocker block(tWxrq);
  const QDate today = qos::Clock::today();
  tWxrq->setDate(today);
  for (QLineEdit* edit : {tGgxh, tLxr, tTele, tAddress, tCppz, tNote}) edit->clear();
  for (QComboBox* box : {comSpmc, comGzms, comSjfj, comWxqk}) box->setCurrentText({});
  // The first item is the default; an empty list gets -1, no selection.
  for (QComboBox* box : {comBxlx, comWxlx, comGdlx, comCk, comWxry, comUser, comYhzh})
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
  tWxcs->setValue(1);
  tBxqx->setText(u"三个月"_s);
  // Thirty days back, not a calendar month: 31 March gives 1 March.
  tGmrq->setDate(today.addDays(-30));
  {
    const QSignalBlocker fees(tWxfy);
    tWxfy->setValue(0);
  }
  tPjfy->setValue(0);
  tHjfy->setValue(0);
  tSfje->setValue(0);
  // The default customer stands only if the customer list turns out empty; otherwise the first
  // listed customer replaces it, together with contact, phone and address.
  passCustomerSn = defaultCustomerSn();
  tKhName->setText(defaultCustomerName());
  // What the operator sees is the first customer of the list.
  openCustomerList();
  if (!F_DataModule->Q_Khxx.isEmpty()) {
    F_DataModule->Q_Khxx.first();
    takeCustomer(F_DataModule->Q_Khxx.field(u"kh_sn"_s).asText());
  }
  editedNumber_.clear();
  // The empty first argument says that there is no existing number to keep. What the label shows
  // is provisional, as save replaces it with the number the order really got.
  lblDjh->setText(repairNumberForDate({}, wxglDateText(tWxrq)));
  lblAname->setText(curOperatorName);
}

// Copies the current row of Q_Wxd1 into the fields, so that query must be open and on the wanted
// order. The id and number are remembered as well: the id for save, the number for dateChanged.
void TF_Wxgl_Add2::startEdit() {
  const qdb::Query& order = F_DataModule->Q_Wxd1;
  const auto text = [&](const char* column) { return order.field(QString::fromLatin1(column)).asText(); };
  editedId_ = order.field(u"id"_s).asInteger();
  editedNumber_ = text("gl_djh");
  lblDjh->setText(editedNumber_);
  {
    // The stored number must stay on the label while its date is loaded; an unblocked change would
    // have dateChanged work out the number again.
    const QSignalBlocker block(tWxrq);
    tWxrq->setDate(QDate::fromString(text("wx_wxrq"), u"yyyy-MM-dd"_s));
  }
  tKhName->setText(text("wx_khmc"));
  tLxr->setText(text("wx_lxr"));
  tTele->setText(text("wx_tele"));
  tAddress->setText(text("wx_address"));
  comSpmc->setCurrentText(text("wx_spmc"));
  tGgxh->setText(text("wx_ggxh"));
  wxglSelectText(comBxlx, text("wx_bxlx"));
  wxglSelectText(comWxlx, text("wx_wxlx"));
  wxglSelectText(comGdlx, text("wx_gdlx"));
  tBxqx->setText(text("wx_bxqx"));
  tWxcs->setValue(order.field(u"wx_wxcs"_s).asInteger());
  tGmrq->setDate(QDate::fromString(text("wx_gmrq"), u"yyyy-MM-dd"_s));
  tCppz->setText(text("wx_cppz"));
  comSjfj->setCurrentText(text("wx_sjfj"));
  comGzms->setCurrentText(text("wx_gzms"));
  comWxqk->setCurrentText(text("wx_wxqk"));
  comWxry->setCurrentText(text("wx_wxry"));
  tNote->setText(text("wx_note"));
  {
    // Blocked so that feesChanged does not add this fee to the parts fee left from an earlier
    // showing. The stored amounts follow: with fees of 100 and 50 and 140 received, the form shows
    // a total of 150 and keeps the 140.
    const QSignalBlocker fees(tWxfy);
    tWxfy->setValue(order.field(u"wx_wxfy"_s).asNumber());
  }
  tPjfy->setValue(order.field(u"wx_pjfy"_s).asNumber());
  tHjfy->setValue(order.field(u"wx_hjfy"_s).asNumber());
  tSfje->setValue(order.field(u"wx_sfje"_s).asNumber());
  // These three are matched by name, since the order row is read for names here; a name no longer
  // in its list leaves the box without a selection.
  wxglSelectText(comCk, text("ck_name"));
  wxglSelectText(comUser, text("u_name"));
  wxglSelectText(comYhzh, text("wx_kmmc"));
  passCustomerSn = text("kh_sn");
  openCustomerList();
  lblAname->setText(text("a_name"));
  // The customer under the name it has now.
  const QString current = queryValue(u"select kh_name from jxc_khxx where kh_sn = :kh"_s, {{u"kh"_s, passCustomerSn}});
  // If the customer has been renamed since, the new name shows and the next save writes it to the
  // order. If no name is found, the one stored with the order stays.
  if (!current.isEmpty()) tKhName->setText(current);
}

// Reads the customer afresh by number and fills the four fields from that row. A number that finds
// no row changes neither the fields nor passCustomerSn, but the panel is hidden either way.
void TF_Wxgl_Add2::takeCustomer(const QString& customerSn) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, u"select kh_sn, kh_name, kh_lxr, kh_tele, kh_address from jxc_khxx where kh_sn = :kh"_s,
            {{u"kh"_s, customerSn}});
  if (!q.eof()) {
    passCustomerSn = q.field(u"kh_sn"_s).asText();
    tKhName->setText(q.field(u"kh_name"_s).asText());
    tLxr->setText(q.field(u"kh_lxr"_s).asText());
    tTele->setText(q.field(u"kh_tele"_s).asText());
    tAddress->setText(q.field(u"kh_address"_s).asText());
  }
  q.close();
  khPanel->hide();
}

// Runs on each unblocked change of the repair fee. With parts of 50 and a repair fee raised from
// 100 to 120, total and received both become 170, even if 140 had been typed as received.
void TF_Wxgl_Add2::feesChanged() {
  const double total = tWxfy->value() + tPjfy->value();
  tHjfy->setValue(total);
  tSfje->setValue(total);
}

// For a new order editedNumber_ is empty; for an edited one it is the stored number, not the
// label's text, so trying several dates in turn always starts from the number the order has.
void TF_Wxgl_Add2::dateChanged() {
  // The number follows the day; the save moves an order of another day and its parts to it.
  lblDjh->setText(repairNumberForDate(editedNumber_, wxglDateText(tWxrq)));
}

// Gathers the fields into one input record and passes it to the order functions. Returns false
// only for a PostingRefused, whose message is shown; other exceptions go on to the caller.
bool TF_Wxgl_Add2::save() {
  RepairOrderInput o;
  o.customerSn = passCustomerSn;
  o.customerName = tKhName->text();
  o.contact = tLxr->text();
  o.phone = tTele->text();
  o.address = tAddress->text();
  o.product = comSpmc->currentText();
  o.model = tGgxh->text();
  o.warrantyType = comBxlx->currentText();
  o.intakeMode = comWxlx->currentText();
  o.workOrderType = comGdlx->currentText();
  o.warrantyPeriod = tBxqx->text();
  o.repairCount = tWxcs->value();
  o.purchaseDate = wxglDateText(tGmrq);
  o.repairDate = wxglDateText(tWxrq);
  o.configuration = tCppz->text();
  o.accessories = comSjfj->currentText();
  o.fault = comGzms->currentText();
  o.result = comWxqk->currentText();
  o.repairer = comWxry->currentText();
  o.note = tNote->text();
  // The parts fee and the total shown on the form are not put into the record; only the repair fee
  // and the received amount are.
  o.repairFee = tWxfy->value();
  o.received = tSfje->value();
  o.clerkSn = getComboSn(comUser, comUser->currentIndex());
  o.warehouseSn = getComboSn(comCk, comCk->currentIndex());
  o.account = comYhzh->currentText();
  try {
    // The id decides: 0 adds an order, offering the label's number; anything else modifies the
    // loaded order. Both return the number finally used, which may differ from the one offered, so
    // the label is set from the result.
    const QString number = editedId_ != 0 ? modifyRepairOrder(editedId_, o) : addRepairOrder(lblDjh->text(), o);
    lblDjh->setText(number);
  } catch (const PostingRefused& e) {
    qui::info(e.message());
    return false;
  }
  return true;
}

bool TF_Wxgl_Add2::formKeyDown(QKeyEvent* event) {
  // F5 saves even while the customer panel shows; the panel takes Esc, Enter and Down.
  if (event->key() == Qt::Key_F5) return false;
  return khPanel->handleKey(event);
}
