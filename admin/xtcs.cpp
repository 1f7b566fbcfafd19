/*
 * Edits the company's data, the system parameters and the POS parameters on three pages. Most
 * controls come from the setting lists, which tie a control name to a table and column, so loading
 * and saving walk the same lists and find each control by its object name. fillControls reads the
 * rows of jxc_xtcs and jxc_poscs, saveValue checks the input and writes it in one transaction, and
 * loadSysParams then renews the values the program works with. A few fields outside the lists are
 * loaded and saved by name, and the gateway address is kept apart from the database.
 */
#include "admin/xtcs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/xtcsfields.h"
#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/schema/schema.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "core/workstation.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "platform/ui/screenfit.h"

QUARROW_COMMAND_FORM(TF_Xtcs, F_Xtcs)

namespace {

// Asked only when the function is switched on, since purchases then stop changing the stock until
// the goods are booked in.
const QString kStockInQuestion = QStringLiteral(
    "正常情况不需要【启用商品入库功能】，只有在仓库独立管理时才可以考虑启用本功能。\r\n\r\n"
    "启用商品入库功能后，采购进货不会改变库存数量，必须经过【商品入库】操作才会改变库存数量。\r\n\r\n"
    "不了解本功能工作过程的用户【不要启用商品入库功能】，以免增加您的工作量。\r\n\r\n"
    "确认启用商品入库功能吗？");
// The counterpart for sales, which then change the stock only once the goods are booked out.
const QString kStockOutQuestion = QStringLiteral(
    "正常情况不需要【启用商品出库功能】，只有在仓库独立管理时才可以考虑启用本功能。\r\n\r\n"
    "启用商品出库功能后，商品销售不会改变库存数量，必须经过【商品出库】操作才会改变库存数量。\r\n\r\n"
    "不了解本功能工作过程的用户【不要启用商品出库功能】，以免增加您的工作量。\r\n\r\n"
    "确认启用商品出库功能吗？");

// Accepts digits only, up to the given number of them. An empty field is valid input and is read
// as 0 at save. The validator is a child of the edit and goes with it.
QLineEdit* digitEdit(const QString& name, int digits) {
  auto* e = new QLineEdit;
  e->setObjectName(name);
  e->setMaxLength(digits);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), e));
  e->setMaximumWidth(digits == 1 ? 40 : 50);
  return e;
}

QLineEdit* decimalEdit(const QString& name, int decimals) {
  auto* e = new QLineEdit;
  e->setObjectName(name);
  e->setMaxLength(9);
  auto* v = new QDoubleValidator(-99999999.0, 99999999.0, decimals, e);
  // Standard notation refuses exponents such as 1e5, which the default notation would accept.
  v->setNotation(QDoubleValidator::StandardNotation);
  e->setValidator(v);
  e->setMaximumWidth(90);
  e->setAlignment(Qt::AlignRight);
  return e;
}

// The object name is the link to the setting list; loading and saving find the box by it.
QComboBox* makeCombo(const SettingCombo& c) {
  auto* box = new QComboBox;
  box->setObjectName(c.control);
  box->addItems(c.items);
  return box;
}

QCheckBox* makeCheck(const SettingCheck& c) {
  auto* box = new QCheckBox(c.caption);
  box->setObjectName(c.control);
  return box;
}

// A name missing from the list is a programming error, so it throws while the page is being built
// instead of leaving a control out unnoticed.
const SettingCombo& comboOf(const QList<SettingCombo>& list, const QString& control) {
  for (const SettingCombo& c : list)
    if (c.control == control) return c;
  throw std::logic_error("unknown settings combo box");
}

// A caption, the control and the text after it on one line.
QWidget* captioned(const QString& before, QWidget* control, const QString& after = {}) {
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  // An empty caption adds no label, so the control stands at position 0 instead of 1. The pages
  // insert further widgets by position and rely on this.
  if (!before.isEmpty()) row->addWidget(new QLabel(before));
  row->addWidget(control);
  if (!after.isEmpty()) row->addWidget(new QLabel(after));
  row->addStretch(1);
  return line;
}

// The row of a table ("jxc_xtcs" or "jxc_poscs") as column -> field text.
QHash<QString, qdb::Field> readRow(const QString& table) {
  // Keys are stored in lower case because the lookups use lower case names, whatever spelling the
  // database returns. An empty table gives an empty hash, and lookups then yield default fields.
  QHash<QString, qdb::Field> row;
  openSelect(QStringLiteral("select * from ") + table + QStringLiteral(" order by id limit 1"));
  qdb::Query& q = F_DataModule->QuerySelect;
  if (!q.isEmpty())
    for (const QString& c : q.columnNames()) row.insert(c.toLower(), q.field(c));
  // QuerySelect is shared with the other reads of this form, so it is closed once the fields are
  // copied.
  q.close();
  return row;
}

// Keeps a fixed number of decimals: 0.8 with two decimals becomes 0.80.
QString numberText(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace

TF_Xtcs::TF_Xtcs(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(QStringLiteral("F_Xtcs"));
  setWindowTitle(QStringLiteral("系统设置"));
  auto* main = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("pageControl"));
  // Each page scrolls when the screen is too low for it; the buttons below stay in view.
  tabs_->addTab(setScrollingPart(buildCompanyTab()), QStringLiteral("公司信息"));
  tabs_->addTab(setScrollingPart(buildSystemTab()), QStringLiteral("系统参数"));
  tabs_->addTab(setScrollingPart(buildPosTab()), QStringLiteral("POS参数"));
  main->addWidget(tabs_, 1);

  auto* buttons = new QHBoxLayout;
  auto* reset = new QPushButton(QStringLiteral("恢复默认系统设置"), this);
  reset->setObjectName(QStringLiteral("btnDefault"));
  auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(reset);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  for (QPushButton* b : {reset, ok, cancel}) {
    // In a dialog, Enter presses an auto-default button; without this, Enter in a field could save
    // or reset the settings.
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
  }
  main->addLayout(buttons);
  connect(reset, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
  connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  // The boxes are looked up by name, so these connections have to come after the pages are built.
  connect(box(QStringLiteral("chkCgyh")), &QCheckBox::toggled, this, [this] { chkCgyhClick(); });
  connect(box(QStringLiteral("chkShtc")), &QCheckBox::toggled, this, [this] { chkShtcClick(); });
  resize(960, 700);
}

QLineEdit* TF_Xtcs::edit(const QString& name) const { return control<QLineEdit>(name); }
QCheckBox* TF_Xtcs::box(const QString& name) const { return control<QCheckBox>(name); }

QWidget* TF_Xtcs::buildCompanyTab() {
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  auto* group = new QGroupBox(QStringLiteral("公司信息"), page);
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->setVerticalSpacing(14);
  // The telephone number is limited while typing because saveValue does not cut it. The name,
  // short name and address are cut at save to 32, 16 and 100 characters.
  const struct {
    const char* name;
    const char* caption;
    int maxLength;  // 0: as much as the field takes; the stored length is cut at save
  } fields[] = {
      {"tname", "公司全名：", 0}, {"tjc", "公司简名：", 0}, {"ttele", "联系电话：", 32}, {"taddress", "联系地址：", 0}};
  for (const auto& f : fields) {
    auto* e = new QLineEdit(group);
    e->setObjectName(QString::fromLatin1(f.name));
    if (f.maxLength > 0) e->setMaxLength(f.maxLength);
    e->setMinimumWidth(420);
    form->addRow(QString::fromUtf8(f.caption), e);
  }
  outer->addWidget(group);
  outer->addStretch(1);
  return page;
}

QWidget* TF_Xtcs::buildSystemTab() {
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);

  auto* combos = new QGridLayout;
  combos->setHorizontalSpacing(24);
  const QList<SettingCombo>& list = systemCombos();
  // Fills two columns row by row: entry 5 goes to row 2, column 1.
  for (int i = 0; i < list.size(); ++i)
    combos->addWidget(captioned(list[i].before, makeCombo(list[i]), list[i].after), i / 2, i % 2);
  outer->addLayout(combos);

  auto* numbers = new QGridLayout;
  numbers->setHorizontalSpacing(24);
  auto* hint = new QLabel(QStringLiteral("1为不打折,0.8为打8折"));
  hint->setStyleSheet(QStringLiteral("color: gray"));
  auto* zdzk = captioned(QStringLiteral("最低销售折扣："), decimalEdit(QStringLiteral("tzdzk"), 2));
  // Position 2 is behind the caption and the edit and ahead of the stretch, so the hint stays next
  // to the field.
  static_cast<QHBoxLayout*>(zdzk->layout())->insertWidget(2, hint);
  numbers->addWidget(zdzk, 0, 0);
  numbers->addWidget(
      captioned(QStringLiteral("默认税率："), decimalEdit(QStringLiteral("tTax"), 4), QStringLiteral("%")), 0, 1);
  numbers->addWidget(captioned(QStringLiteral("系统数量小数位数："), digitEdit(QStringLiteral("tCbjs"), 1)), 1, 0);
  numbers->addWidget(captioned(QStringLiteral("系统金额小数位数："), digitEdit(QStringLiteral("tXsws"), 1)), 1, 1);
  auto* zjews = new QCheckBox(QStringLiteral("合计金额保留"));
  zjews->setObjectName(QStringLiteral("chkZjews"));
  numbers->addWidget(captioned({}, zjews), 2, 0);
  // With no caption the check box is at 0, so the digit goes to 1 and the closing words to 2, and
  // the line reads as one sentence around the number.
  static_cast<QHBoxLayout*>(numbers->itemAtPosition(2, 0)->widget()->layout())
      ->insertWidget(1, digitEdit(QStringLiteral("tzjews"), 1));
  static_cast<QHBoxLayout*>(numbers->itemAtPosition(2, 0)->widget()->layout())
      ->insertWidget(2, new QLabel(QStringLiteral("位小数，单价位数不变")));
  outer->addLayout(numbers);

  auto* checks = new QGroupBox(page);
  auto* grid = new QGridLayout(checks);
  grid->setVerticalSpacing(6);
  const QList<SettingCheck>& boxes = systemChecks();
  // Rounds up to fill three columns from top to bottom: ten boxes give 4 rows, and box 5 then
  // lands in row 1, column 1.
  const int rows = (boxes.size() + 2) / 3;
  for (int i = 0; i < boxes.size(); ++i) grid->addWidget(makeCheck(boxes[i]), i % rows, i / rows);
  outer->addWidget(checks, 1);
  return page;
}

QWidget* TF_Xtcs::buildPosTab() {
  auto* page = new QWidget;
  auto* outer = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  outer->addLayout(left, 1);
  outer->addLayout(right, 1);
  const QList<SettingCombo>& combos = posCombos();
  const QList<SettingCheck>& checks = posChecks();

  auto* general = new QVBoxLayout;
  // The check boxes of this page are taken by position: 0 to 2 here, 3 for the cash drawer and 4
  // for the payment group. Reordering posChecks would move them to the wrong group.
  for (int i = 0; i < 3; ++i) general->addWidget(makeCheck(checks[i]));
  general->addWidget(captioned(QStringLiteral("POS端结账小数位数："), digitEdit(QStringLiteral("tPosfkws"), 1)));
  const SettingCombo& kxsl = comboOf(combos, QStringLiteral("comKxsl"));
  auto* note = new QLabel(kxsl.after);
  note->setStyleSheet(QStringLiteral("color: gray"));
  // The text after the box is left out of this call and inserted below as a separate label, so
  // that it can be grey.
  general->addWidget(captioned(kxsl.before, makeCombo(kxsl)));
  static_cast<QHBoxLayout*>(general->itemAt(general->count() - 1)->widget()->layout())->insertWidget(2, note);
  left->addLayout(general);

  auto* scale = new QGroupBox(QStringLiteral("条码秤参数"), page);
  auto* scaleForm = new QFormLayout(scale);
  scaleForm->addRow(QStringLiteral("条码类型："), makeCombo(comboOf(combos, QStringLiteral("comTmlx"))));
  scaleForm->addRow(QStringLiteral("计重商品前缀："), digitEdit(QStringLiteral("tjzqz"), 2));
  scaleForm->addRow(QStringLiteral("计数商品前缀："), digitEdit(QStringLiteral("tjsqz"), 2));
  scaleForm->addRow(QStringLiteral("金额小数位数："), digitEdit(QStringLiteral("tjews"), 1));
  scaleForm->addRow(QStringLiteral("单价小数位数："), digitEdit(QStringLiteral("tdjws"), 1));
  scaleForm->addRow(QStringLiteral("重量小数位数："), digitEdit(QStringLiteral("tzlws"), 1));
  right->addWidget(scale);

  auto* drawer = new QGroupBox(QStringLiteral("钱箱参数"), page);
  auto* drawerForm = new QFormLayout(drawer);
  drawerForm->addRow(QStringLiteral("钱箱接口："), makeCombo(comboOf(combos, QStringLiteral("comQxjk"))));
  auto* qxzl = makeCombo(comboOf(combos, QStringLiteral("comQxzl")));
  auto* qxzlLabel = new QLabel(QStringLiteral("钱箱指令："));
  qxzlLabel->setObjectName(QStringLiteral("lblQxzl"));
  drawerForm->addRow(qxzlLabel, qxzl);
  // The command box is hidden together with its label but still exists under its name, so code
  // that loads or saves it by name keeps working.
  qxzlLabel->hide();
  qxzl->hide();
  drawerForm->addRow(makeCheck(checks[3]));
  drawerForm->addRow(QStringLiteral("客显接口："), makeCombo(comboOf(combos, QStringLiteral("comKxjk"))));
  left->addWidget(drawer);
  left->addStretch(1);

  wxzfGroup_ = new QGroupBox(QStringLiteral("微信支付宝参数"), page);
  wxzfGroup_->setObjectName(QStringLiteral("grpWxzf"));
  auto* wxForm = new QFormLayout(wxzfGroup_);
  wxForm->addRow(makeCheck(checks[4]));
  auto* mchid = new QLineEdit;
  mchid->setObjectName(QStringLiteral("tmchid"));
  mchid->setMaxLength(50);
  auto* key = new QLineEdit;
  key->setObjectName(QStringLiteral("tkey"));
  key->setMaxLength(50);
  key->setEchoMode(QLineEdit::Password);  // a signing key is never shown
  wxForm->addRow(QStringLiteral("商户ID："),
                 captioned({}, mchid, QStringLiteral("申请微信支付时由微信服务商分配的商户号")));
  wxForm->addRow(QStringLiteral("商户KEY："),
                 captioned({}, key, QStringLiteral("申请微信支付时由微信服务商分配的商户密钥")));
  wxForm->addRow(new QLabel(QStringLiteral("微信支付宝参数只有系统管理员可以使用")));
  right->addWidget(wxzfGroup_);

  // The gateway's address is this workstation's (till.ini), shown whatever the group above.
  auto* gateway = new QLineEdit;
  gateway->setObjectName(QStringLiteral("tPayGatewayUrl"));
  gateway->setMaxLength(200);
  gateway->setPlaceholderText(QStringLiteral("https://"));
  gateway->setMinimumWidth(340);
  right->addWidget(captioned(QStringLiteral("支付网关地址："), gateway));
  right->addStretch(1);
  return page;
}

// The payment group is hidden at each opening, yet its fields are filled and saved like the rest,
// so pressing OK writes back the merchant values that were loaded.
void TF_Xtcs::formActivate() {
  tabs_->setCurrentIndex(0);
  wxzfGroup_->hide();
  fillControls();
}

void TF_Xtcs::fillControls() {
  // Setting the boxes emits toggled, and the guard keeps the two linked ones from correcting each
  // other halfway through; the form shows the values as they are stored.
  loading_ = true;
  const OwnCompany& company = ownCompany();
  edit(QStringLiteral("tname"))->setText(company.name);
  edit(QStringLiteral("tjc"))->setText(company.shortName);
  edit(QStringLiteral("ttele"))->setText(company.tele);
  edit(QStringLiteral("taddress"))->setText(company.address);
  const QHash<QString, qdb::Field> xtcs = readRow(QStringLiteral("jxc_xtcs"));
  const QHash<QString, qdb::Field> poscs = readRow(QStringLiteral("jxc_poscs"));
  auto rowOf = [&](const QString& table) -> const QHash<QString, qdb::Field>& {
    return table == QLatin1String("jxc_poscs") ? poscs : xtcs;
  };
  for (const SettingCombo& c : allSettingCombos()) {
    auto* combo = control<QComboBox>(c.control);
    // A number with no matching entry leaves the combo box blank instead of showing a choice that
    // was not stored.
    const qint64 index = rowOf(c.table).value(c.column).asInteger();
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? int(index) : -1);
  }
  for (const SettingCheck& c : allSettingChecks()) {
    // For an onlyOne setting, just the text 1 counts as on; the others follow the field's own
    // reading as a truth value.
    const qdb::Field f = rowOf(c.table).value(c.column);
    box(c.control)->setChecked(c.onlyOne ? f.asText() == QLatin1String("1") : f.asBool());
  }
  edit(QStringLiteral("tzdzk"))->setText(numberText(xtcs.value(QStringLiteral("cs_zdzk")).asNumber(), 2));
  edit(QStringLiteral("tTax"))->setText(numberText(xtcs.value(QStringLiteral("cs_tax")).asNumber(), 4));
  // The flag selects the row to read from: true for jxc_poscs, false for jxc_xtcs. A field added
  // here also needs its insert in saveValue, or its changes are lost.
  const struct {
    const char* control;
    const char* column;
    bool pos;
  } texts[] = {{"tCbjs", "cs_cbjs", false},       {"tXsws", "cs_xsws", false}, {"tzjews", "cs_jews", false},
               {"tPosfkws", "cs_posfkws", false}, {"tjzqz", "pos_jzqz", true}, {"tjsqz", "pos_jsqz", true},
               {"tjews", "pos_jews", true},       {"tdjws", "pos_djws", true}, {"tzlws", "pos_zlws", true},
               {"tmchid", "cs_mchid", false},     {"tkey", "cs_key", false}};
  for (const auto& t : texts)
    edit(QString::fromLatin1(t.control))->setText((t.pos ? poscs : xtcs).value(QString::fromLatin1(t.column)).asText());
  edit(QStringLiteral("tPayGatewayUrl"))->setText(payGatewayUrl());
  // Has no control on the form; it is kept for btnDefaultClick, which puts it back after the
  // tables are reset.
  employDate_ = xtcs.value(QStringLiteral("cs_employdate")).asText();
  // The state at load lets saveValue tell a function just switched on from one that was on before,
  // and ask only about the former.
  sprkAtLoad_ = box(QStringLiteral("chkSprk"))->isChecked();
  spckAtLoad_ = box(QStringLiteral("chkSpck"))->isChecked();
  loading_ = false;
}

// chkShtc cannot stand without chkCgyh, so clearing this one clears the other.
void TF_Xtcs::chkCgyhClick() {
  if (loading_) return;
  if (!box(QStringLiteral("chkCgyh"))->isChecked()) box(QStringLiteral("chkShtc"))->setChecked(false);
}

// The reverse of the rule above. Ticking chkCgyh calls its handler in turn, which does nothing for
// a ticked box, so the two do not loop.
void TF_Xtcs::chkShtcClick() {
  if (loading_) return;
  if (box(QStringLiteral("chkShtc"))->isChecked()) box(QStringLiteral("chkCgyh"))->setChecked(true);
}

// Returns the message for the newest purchase line not fully booked in, or an empty text when
// there is none. A line with jh_sl 10, jh_rksl 6 and jh_qxsl 3 still waits, since 10 is more than
// 9; with jh_qxsl 4 it is settled. Nulls count as 0.
QString TF_Xtcs::waitingStockInText() {
  openSelect(
      QStringLiteral("select j_sn, g_sn from jxc_jhsp "
                     "where ifnull(jh_sl, 0) > ifnull(jh_rksl, 0) + ifnull(jh_qxsl, 0) order by id desc limit 1"));
  qdb::Query& q = F_DataModule->QuerySelect;
  QString text;
  if (!q.isEmpty())
    text = QStringLiteral("至少有一种商品没有完成入库，\r\n\r\n") + QStringLiteral("单据号：") +
           q.field(QStringLiteral("j_sn")).asText() + QStringLiteral("，商品编号：") +
           q.field(QStringLiteral("g_sn")).asText() + QStringLiteral("\r\n\r\n") +
           QStringLiteral("不能取消商品入库功能！");
  q.close();
  return text;
}

// The same test on the sales lines: one waits while ls_sl exceeds the sum of ls_cksl and ls_qxsl.
QString TF_Xtcs::waitingStockOutText() {
  openSelect(
      QStringLiteral("select gl_djh, g_sn from jxc_lsxssp "
                     "where ifnull(ls_sl, 0) > ifnull(ls_cksl, 0) + ifnull(ls_qxsl, 0) order by id desc limit 1"));
  qdb::Query& q = F_DataModule->QuerySelect;
  QString text;
  if (!q.isEmpty())
    text = QStringLiteral("至少有一种商品没有完成出库，\r\n\r\n") + QStringLiteral("单据号：") +
           q.field(QStringLiteral("gl_djh")).asText() + QStringLiteral("，商品编号：") +
           q.field(QStringLiteral("g_sn")).asText() + QStringLiteral("\r\n\r\n") +
           QStringLiteral("不能取消商品出库功能！");
  q.close();
  return text;
}

// Makes all its checks before the first write, so false means that nothing was saved. It can still
// have changed the form, because a refused question clears its box.
bool TF_Xtcs::saveValue() {
  const QString name = edit(QStringLiteral("tname"))->text().trimmed();
  const QString shortName = edit(QStringLiteral("tjc"))->text().trimmed();
  if (name.isEmpty() || shortName.isEmpty()) {
    qui::info(QStringLiteral("公司信息必须填写！"));
    return false;
  }
  // An empty field is no number and gives 0.
  auto digits = [this](const char* control) { return edit(QString::fromLatin1(control))->text().trimmed().toInt(); };
  if (digits("tjews") > 3 || digits("tdjws") > 3 || digits("tzlws") > 3) {
    qui::info(QStringLiteral("POS金额小数位数、POS单价小数位数、\r\n\r\nPOS重量小数位数，不能超过3位"));
    return false;
  }
  const QString gatewayUrl = edit(QStringLiteral("tPayGatewayUrl"))->text().trimmed();
  // An empty address is allowed; any other must start with the scheme, in upper or lower case.
  if (!gatewayUrl.isEmpty() && !gatewayUrl.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
    qui::info(QStringLiteral("支付网关地址必须以https://开头！"));
    return false;
  }
  const QString weighPrefix = edit(QStringLiteral("tjzqz"))->text().trimmed();
  const QString countPrefix = edit(QStringLiteral("tjsqz"))->text().trimmed();
  // Compared as text, so 2 and 02 count as different, while two empty prefixes are equal and are
  // refused.
  if (weighPrefix == countPrefix) {
    qui::info(QStringLiteral("计重前缀和计数前缀不能相同！"));
    return false;
  }
  QCheckBox* sprk = box(QStringLiteral("chkSprk"));
  QCheckBox* spck = box(QStringLiteral("chkSpck"));
  // Answering no clears the box and ends the save. The dialog stays open, so the operator can look
  // over the settings and press OK again.
  if (sprk->isChecked() && !sprkAtLoad_ && !qui::question(kStockInQuestion)) {
    sprk->setChecked(false);
    return false;
  }
  if (spck->isChecked() && !spckAtLoad_ && !qui::question(kStockOutQuestion)) {
    spck->setChecked(false);
    return false;
  }
  // Tested whenever the box is off, not just when it was switched off now, because without the
  // function the waiting goods could no longer be booked in.
  if (!sprk->isChecked()) {
    const QString waiting = waitingStockInText();
    if (!waiting.isEmpty()) {
      qui::info(waiting);
      return false;
    }
  }
  // The same condition for goods still to be booked out.
  if (!spck->isChecked()) {
    const QString waiting = waitingStockOutText();
    if (!waiting.isEmpty()) {
      qui::info(waiting);
      return false;
    }
  }

  // The company and every parameter are saved whole or not at all.
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // The cut comes after safeName, so the limit holds for the text that is actually stored.
  saveOwnCompany({.name = safeName(name).left(32),
                  .shortName = safeName(shortName).left(16),
                  .tele = safeName(edit(QStringLiteral("ttele"))->text().trimmed()),
                  .address = safeName(edit(QStringLiteral("taddress"))->text().trimmed()).left(100)});

  // Collecting the values by table first lets each table be written with a single update.
  QHash<QString, QVariantMap> values;  // table -> column -> value
  for (const SettingCombo& c : allSettingCombos())
    values[c.table].insert(c.column, control<QComboBox>(c.control)->currentIndex());
  for (const SettingCheck& c : allSettingChecks())
    values[c.table].insert(c.column, box(c.control)->isChecked() ? 1 : 0);
  QVariantMap& xtcs = values[QStringLiteral("jxc_xtcs")];
  QVariantMap& poscs = values[QStringLiteral("jxc_poscs")];
  const double discount = edit(QStringLiteral("tzdzk"))->text().toDouble();
  // The lowest discount counts only with chkJhzk ticked: 0.8 is then stored as 0.8, and as 0 when
  // the box is off or the number is not above 0.
  xtcs.insert(QStringLiteral("cs_zdzk"), box(QStringLiteral("chkJhzk"))->isChecked() && discount > 0 ? discount : 0.0);
  // The tax rate likewise becomes 0 when chkHs is off, so the number typed is not kept for later.
  xtcs.insert(QStringLiteral("cs_tax"),
              box(QStringLiteral("chkHs"))->isChecked() ? edit(QStringLiteral("tTax"))->text().toDouble() : 0.0);
  // Without chkZjews the number of decimals for totals is stored as 0.
  xtcs.insert(QStringLiteral("cs_jews"), box(QStringLiteral("chkZjews"))->isChecked() ? digits("tzjews") : 0);
  xtcs.insert(QStringLiteral("cs_cbjs"), digits("tCbjs"));
  xtcs.insert(QStringLiteral("cs_xsws"), digits("tXsws"));
  xtcs.insert(QStringLiteral("cs_posfkws"), digits("tPosfkws"));
  xtcs.insert(QStringLiteral("cs_mchid"), edit(QStringLiteral("tmchid"))->text().trimmed());
  xtcs.insert(QStringLiteral("cs_key"), edit(QStringLiteral("tkey"))->text().trimmed());
  poscs.insert(QStringLiteral("pos_jzqz"), weighPrefix);
  poscs.insert(QStringLiteral("pos_jsqz"), countPrefix);
  poscs.insert(QStringLiteral("pos_jews"), digits("tjews"));
  poscs.insert(QStringLiteral("pos_djws"), digits("tdjws"));
  poscs.insert(QStringLiteral("pos_zlws"), digits("tzlws"));
  // Column names come from the tables above, values are bound; columns the form does not
  // show (the schema version among them) keep their values.
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    // Each column is paired with a placeholder of the same name, as in cs_tax = :cs_tax, so the
    // map of values can be bound as it stands.
    QStringList sets;
    for (auto c = it.value().cbegin(); c != it.value().cend(); ++c)
      sets.append(c.key() + QStringLiteral(" = :") + c.key());
    execSql(QStringLiteral("update ") + it.key() + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")),
            it.value());
  }
  transaction.commit();
  // The address is not part of the database transaction. Writing it after the commit keeps it
  // unchanged when saving the tables fails.
  setPayGatewayUrl(gatewayUrl);
  return true;
}

// The parameters are loaded after saveValue has committed, so that they include the new values; a
// refused save loads the stored ones again. The dialog closes only when the save went through.
void TF_Xtcs::btnOKClick() {
  const bool saved = saveValue();
  loadSysParams();
  if (saved) accept();
}

void TF_Xtcs::btnDefaultClick() {
  // Both texts are fetched before the loop begins. The reset is refused while goods wait on either
  // side, under the same condition that keeps the functions from being switched off in saveValue.
  for (const QString& waiting : {waitingStockInText(), waitingStockOutText()}) {
    if (!waiting.isEmpty()) {
      qui::info(waiting);
      return;
    }
  }
  if (!qui::question(QStringLiteral("您的操作要恢复系统默认设置，确认吗？"))) return;
  // The last operator and staff numbers given are no setting: they outlast the defaults, so
  // that a deleted one's number is still never given again.
  openSelect(QStringLiteral("select cs_adminsn, cs_usersn from jxc_xtcs order by id limit 1"));
  // Copied out as text before the tables are created anew, since the update below has to put these
  // values back.
  const QVariantMap given{
      {QStringLiteral("admin"), F_DataModule->QuerySelect.field(QStringLiteral("cs_adminsn")).asText()},
      {QStringLiteral("user"), F_DataModule->QuerySelect.field(QStringLiteral("cs_usersn")).asText()},
      {QStringLiteral("date"), employDate_}};
  F_DataModule->QuerySelect.close();
  qdb::Transaction transaction(F_DataModule->ADOConn);
  createXtcsTable();
  createPoscsTable();
  // Has to follow createXtcsTable, whose fresh row would otherwise keep its own values in these
  // three columns.
  execSql(QStringLiteral("update jxc_xtcs set cs_employdate = :date, cs_adminsn = :admin, cs_usersn = :user"), given);
  transaction.commit();
  // Filling the form again also renews the remembered states of the two stock functions, so a
  // later OK compares against the defaults and not the settings before the reset.
  fillControls();
  // Turns to the system parameters, where most of the effect can be seen.
  tabs_->setCurrentIndex(1);
  // Comes after the commit so that the running program takes over the defaults without a restart.
  loadSysParams();
  qui::info(QStringLiteral("默认系统设置已恢复！"));
}
