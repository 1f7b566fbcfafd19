/*
 * Runs the add and modify dialogs of customers and suppliers from one class, steered by the
 * PartnerKind and the modify flag. The constructor only builds the widgets; formActivate fills the
 * lists and then loads the list's current partner or clears the fields. On saving, record() turns
 * the fields into their stored form and saveValue passes them to addPartner or modifyPartner, then
 * refreshes the list. The members id_, sn_ and openingShown_ carry what was loaded over to the
 * save, so a load or clear has to come before it.
 */
#include "basicdata/partners/customersupplieredit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "basicdata/partners/ghsgltype.h"
#include "basicdata/partners/khgltype.h"
#include "basicdata/partners/zonepanel.h"
#include "basicdata/staff/staffnamelist.h"
#include "basicdata/staff/warehousebinding.h"
#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/pinyin.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "platform/db/field.h"
#include "platform/ui/builders.h"
#include "platform/ui/checktree.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/screenfit.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Khgl_Add, F_Khgl_Add)
QUARROW_COMMAND_FORM(TF_Khgl_Modi, F_Khgl_Modi)
QUARROW_COMMAND_FORM(TF_Ghsgl_Add, F_Ghsgl_Add)
QUARROW_COMMAND_FORM(TF_Ghsgl_Modi, F_Ghsgl_Modi)

namespace {

QPushButton* smallButton(const QString& name) { return qui::chooserButton(nullptr, name); }

}  // namespace

// The object names take the kind's prefix, such as kh_name or ghs_name. The staff tree is made for
// customers only, so other methods test chkTree_ before they use it.
PartnerDialog::PartnerDialog(const PartnerKind& kind, bool modify, const QString& caption, QWidget* parent)
    : FieldDialog(kind.noun + u"信息"_s, parent), kind_(kind), modify_(modify) {
  setWindowTitle(caption);
  const QString& k = kind.kind;
  tname_ = addLine(kind.noun + u"名称："_s, k + u"_name"_s, 64);
  comType_ = new QComboBox;
  comType_->setObjectName(u"comType"_s);
  auto* btnType = smallButton(u"btnType"_s);
  addField(kind.noun + u"类型："_s, sideBySide({comType_, btnType}));
  tZone_ = new QLineEdit;
  tZone_->setMaxLength(16);
  tZone_->setObjectName(u"tZone"_s);
  tZone_->setPlaceholderText(u"不存在的地区保存后会自动加入"_s);
  auto* btnZone = smallButton(u"btnZone"_s);
  addField(u"所属地区："_s, sideBySide({tZone_, btnZone}));
  tlxr_ = addLine(u"联系人："_s, k + u"_lxr"_s, 16);
  ttele_ = addLine(u"联系电话："_s, k + u"_tele"_s, 32);
  tamount_ = new QDoubleSpinBox;
  tamount_->setObjectName(k + u"_lwje"_s);
  tamount_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  setMoneyEditFormat(tamount_);
  tamount_->setRange(-9999999.99, 9999999.99);  // at most 10 characters
  chkDefault_ = new QCheckBox(u"默认"_s + kind.noun);
  chkDefault_->setObjectName(u"chkDefault"_s);
  chkForbid_ = new QCheckBox(u"禁用"_s);
  chkForbid_->setObjectName(u"chkForbid"_s);
  addField(kind.isCustomer() ? u"期初应收："_s : u"期初应付："_s, sideBySide({tamount_, chkDefault_, chkForbid_}));
  auto* note = new QLabel(
      kind.isCustomer()
          ? u"(新增此客户时,如果此客户目前欠我方的货款金额,可以在往来帐款\n中的应收款功能输入期初金额.)"_s
          : u"(期初应付:新增此供应商时,我方目前欠此供应商的货款金额.\n可以在往来帐款的应付款功能中输入期初金额.)"_s);
  note->setStyleSheet(u"color: red"_s);
  addWideRow(note);
  taddress_ = addLine(u"联系地址："_s, k + u"_address"_s, 64);
  tnote_ = addLine(u"备        注："_s, k + u"_note"_s, 200);
  comCk_ = new QComboBox;
  addField(u"绑定仓库："_s, comCk_, u"comCk"_s);

  auto* lower = new QWidget;
  auto* lowerLayout = new QHBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  if (kind.isCustomer()) {
    auto* staff = new QWidget;
    auto* staffLayout = new QVBoxLayout(staff);
    staffLayout->setContentsMargins(0, 0, 0, 0);
    staffLayout->addWidget(new QLabel(u"所属业务员："_s));
    chkTree_ = new qui::CheckTree;
    chkTree_->setObjectName(u"chkTree"_s);
    staffLayout->addWidget(chkTree_, 1);
    lowerLayout->addWidget(staff, 1);
  }
  zonePanel_ = new ZonePanel(tZone_);
  lowerLayout->addWidget(zonePanel_, 1);
  zonePanel_->setMinimumHeight(160);
  if (kind.isCustomer()) lower->setMinimumHeight(170);
  addWideRow(lower);

  connect(btnType, &QPushButton::clicked, this, [this] { btnTypeClick(); });
  connect(btnZone, &QPushButton::clicked, this, [this] { btnZoneClick(); });
  resize(kind.isCustomer() ? 640 : 520, kind.isCustomer() ? 600 : 430);
}

// Gives khgl_add, khgl_modi, ghsgl_add or ghsgl_modi. The same tag goes to the region panel and
// into callerForm.
QString PartnerDialog::callerTag() const {
  return (kind_.isCustomer() ? u"khgl_"_s : u"ghsgl_"_s) + (modify_ ? u"modi"_s : u"add"_s);
}

// Customers store the number and name of their type, so their entries carry kt_sn as key.
// Suppliers store the type name alone, so plain texts are enough.
void PartnerDialog::fillTypes() {
  if (kind_.isCustomer())
    fillPlainComboKeyed(comType_, u"jxc_khtype"_s, u"kt_name"_s, u"kt_sn"_s, u"id"_s);
  else
    fillComboValues(comType_, u"jxc_ghstype"_s, u"gt_name"_s, u"id"_s, u"1"_s, {});
}

// QuerySelect is shared through the data module, so the names are copied out and the query closed
// before the tree is filled.
void PartnerDialog::fillStaffTree() {
  if (!chkTree_) return;
  QStringList names;
  openSelect(u"select u_name from jxc_user order by id"_s);
  qdb::Query& q = F_DataModule->QuerySelect;
  for (q.first(); !q.eof(); q.next()) names << q.field(u"u_name"_s).asText();
  q.close();
  fillNameTree(chkTree_, u"选择业务员"_s, names);
}

void PartnerDialog::formActivate() {
  // Filled once per showing: back from a dialog it opened, what was typed stays.
  if (!takeShowing()) return;
  zonePanel_->setCallerTag(callerTag());
  zonePanel_->hide();
  // The combos and the staff tree must be filled before loadCurrentRow or clearForAdd, which
  // select and tick entries in them. The panel is refiltered after those, once the region field
  // has its final text.
  fillTypes();
  fillPartnerWarehouseCombo(comCk_);
  fields()->setRowVisible(comCk_, warehouseBindingShown());
  fillStaffTree();
  if (modify_)
    loadCurrentRow();
  else
    clearForAdd();
  zonePanel_->refilter();
  // The fields shown this time need no scrolling where the screen has the room.
  if (layout()) layout()->activate();
  // The window only ever grows here: a height the user has enlarged stays, and fitWindowToScreen
  // comes afterwards to have the last word on the size.
  resize(width(), qMax(height(), sizeHint().height()));
  qui::fitWindowToScreen(this);
  tname_->setFocus();
}

void PartnerDialog::formClose() { F_DataModule->Q_Zone.close(); }

// The id 0 makes the duplicate check in saveValue compare with every stored partner. The fields
// are enabled again as well as emptied, and a combo without entries gets the index -1 for no
// selection.
void PartnerDialog::clearForAdd() {
  id_ = 0;
  sn_.clear();
  for (QLineEdit* e : {tname_, tlxr_, ttele_, taddress_, tnote_, tZone_}) e->clear();
  tamount_->setValue(0);
  tamount_->setEnabled(true);
  chkDefault_->setChecked(false);
  chkForbid_->setChecked(false);
  comType_->setCurrentIndex(comType_->count() > 0 ? 0 : -1);
  comType_->setEnabled(true);
  if (!qui::setCurrentKey(comCk_, qui::kAllKey)) comCk_->setCurrentIndex(comCk_->count() > 0 ? 0 : -1);
  comCk_->setEnabled(true);
}

// The list only supplies the id; the values are read afresh from the table, so a stale list row
// doesn't matter. With the list closed or empty the id is 0, sn_ stays empty and the amount field
// is locked.
void PartnerDialog::loadCurrentRow() {
  const qdb::Query& list = kind_.query();
  id_ = list.isOpen() && !list.isEmpty() ? list.field(u"id"_s).asInteger() : 0;
  openSelect(u"select * from %1 where id = :id"_s.arg(kind_.table), {{u"id"_s, id_}});
  qdb::Query& q = F_DataModule->QuerySelect;
  auto text = [&q, this](const char* suffix) { return q.field(kind_.column(QString::fromLatin1(suffix))).asText(); };
  sn_ = q.eof() ? QString() : text("sn");
  if (!q.eof()) {
    tname_->setText(text("name"));
    tlxr_->setText(text("lxr"));
    ttele_->setText(text("tele"));
    taddress_->setText(text("address"));
    tnote_->setText(text("note"));
    tamount_->setValue(q.field(kind_.column(u"lwje"_s)).asNumber());
    chkDefault_->setChecked(q.field(kind_.column(u"default"_s)).asBool());
    chkForbid_->setChecked(q.field(kind_.column(u"forbid"_s)).asBool());
    {
      // Loading the region must not pass for typing, so the field's signals are held back while it
      // is set. formActivate refilters the panel itself afterwards.
      QSignalBlocker quiet(tZone_);
      tZone_->setText(q.field(u"z_name"_s).asText());
    }
    if (kind_.isCustomer()) {
      // The loaded type is remembered apart from the combo, because receiveChoice asks which type
      // the customer had, not which one is selected now.
      typeSn_ = q.field(u"kt_sn"_s).asText();
      if (!qui::setCurrentKey(comType_, typeSn_)) comType_->setCurrentIndex(-1);
    } else {
      comType_->setCurrentIndex(comType_->findText(q.field(u"gt_name"_s).asText()));
    }
    // By key, so a renamed warehouse is still found; by name for a key that is gone.
    if (!qui::setCurrentKey(comCk_, q.field(u"ck_sn"_s).asText()))
      comCk_->setCurrentIndex(comCk_->findText(q.field(u"ck_name"_s).asText()));
    if (chkTree_) tickNamesInOrder(chkTree_, q.field(u"kh_uname"_s).asText());
  }
  q.close();
  // For the built-in partner the warehouse is fixed in both kinds, the type only for customers.
  const bool builtIn = sn_ == kBuiltInPartner;
  comType_->setEnabled(!(builtIn && kind_.isCustomer()));
  comCk_->setEnabled(!builtIn);
  // While nothing is booked after it, the field is the opening amount; otherwise it shows the
  // balance, which only the postings write.
  const bool openingEditable = !sn_.isEmpty() && openingAmountEditable(kind_, sn_);
  if (openingEditable) tamount_->setValue(openingAmount(kind_, sn_));
  tamount_->setEnabled(openingEditable);
  // Taken from the spin box, not from the database, so saveValue compares two values rounded
  // alike. With 500 shown and left alone, no new opening amount is passed on and the ledger stays
  // untouched; with 600 typed, modifyPartner receives 600.
  openingShown_ = tamount_->value();
}

// Names, contacts, telephone, note and region go through safeName, the address through safeText.
// openPartnerListQuery shapes its search texts the same way, so a change here must be made there
// too.
PartnerRecord PartnerDialog::record() const {
  PartnerRecord r;
  const QString name = tname_->text().trimmed();
  r.name = safeName(name);
  // The short code comes from the name as typed, before safeName maps its characters.
  r.shortCode = safeName(getPyCode(name));
  r.contact = safeName(tlxr_->text().trimmed());
  r.tele = safeName(ttele_->text().trimmed());
  r.address = safeText(taddress_->text().trimmed());
  const QString note = tnote_->text().trimmed();
  // Suppliers keep the first 64 characters of their note.
  r.note = safeName(kind_.isCustomer() ? note : note.left(64));
  r.amount = tamount_->value();
  r.isDefault = chkDefault_->isChecked();
  r.forbidden = chkForbid_->isChecked();
  r.typeName = comType_->currentText();
  if (kind_.isCustomer()) r.typeSn = qui::currentKey(comType_);
  r.zone = safeName(tZone_->text().trimmed());
  // The staff are ticked by name, so their numbers are looked up one by one, in the order of the
  // names. Of two users with the same name the one with the lower id is taken.
  if (chkTree_) {
    QStringList sns;
    const QStringList names = tickedNames(chkTree_);
    for (const QString& n : names)
      sns << queryValue(u"select u_sn from jxc_user where u_name = :name order by id limit 1"_s, {{u"name"_s, n}});
    r.staffNames = joinEntries(names);
    r.staffSns = joinEntries(sns);
  }
  r.warehouseSn = qui::currentKey(comCk_);
  r.warehouseName = comCk_->currentText();
  return r;
}

// False means nothing was stored: the name is empty, the user declined a duplicate name, or
// modifyPartner refused. A duplicate name is only a question and may be confirmed.
bool PartnerDialog::saveValue() {
  if (tname_->text().trimmed().isEmpty()) {
    qui::info(kind_.nameRequired);
    tname_->setFocus();
    return false;
  }
  const PartnerRecord r = record();
  if (partnerNameTaken(kind_, r.name, id_) && !qui::question(modify_ ? kind_.duplicateOnModify : kind_.duplicateOnAdd))
    return false;
  qdb::Query& list = kind_.query();
  if (modify_) {
    // A disabled field shows the balance, not the opening amount, and must never be passed on as
    // one; hence the test of isEnabled() beside the comparison.
    const bool openingChanged = tamount_->isEnabled() && !sameMoney(tamount_->value(), openingShown_);
    if (const QString refusal = modifyPartner(kind_, id_, r, openingChanged ? std::optional(r.amount) : std::nullopt);
        !refusal.isEmpty()) {
      // The other fields keep what was typed; the amount is the balance again, for good.
      qui::info(refusal);
      // Locking the field also makes the next attempt pass no opening amount, so the other changes
      // can still be saved after the refusal.
      tamount_->setValue(
          queryValue(u"select %1 from %2 where id = :id"_s.arg(kind_.column(u"lwje"_s), kind_.table), {{u"id"_s, id_}})
              .toDouble());
      tamount_->setEnabled(false);
      return false;
    }
    if (list.isOpen()) {
      list.refresh();
      list.locate(u"id"_s, id_);
    }
    return true;
  }
  // addPartner returns the number and not the id, so the new row is located in the list by its
  // number column.
  const QString sn = addPartner(kind_, r);
  // The sales forms that opened the add dialog take the new customer when they find "xs9".
  if (kind_.isCustomer()) openParam = u"xs9"_s;
  addedPartnerSn = sn;
  if (list.isOpen()) {
    list.refresh();
    list.locate(kind_.column(u"sn"_s), sn);
  }
  return true;
}

// callerForm holds the tag only while the type form runs and is emptied once the modal call
// returns, so a form opened later doesn't find a stale caller.
void PartnerDialog::btnTypeClick() {
  qui::CallerScope scope(*this);
  callerForm = callerTag();
  if (kind_.isCustomer())
    qui::runModal(*F_Khgl_Type());
  else
    qui::runModal(*F_Ghsgl_Type());
  callerForm.clear();
}

void PartnerDialog::btnZoneClick() {
  zonePanel_->setVisible(true);
  zonePanel_->refilter();
  zonePanel_->grid()->setFocus();
}

// The list is filled again before the selection, since the chosen type may have been created a
// moment ago. A name that isn't found leaves the combo without a selection.
void PartnerDialog::receiveChoice(const QString& field, const QString& value) {
  if (field != u"comType"_s) return;
  // The built-in type of retail customers is kept when the modified customer has it.
  if (kind_.isCustomer() && modify_ && typeSn_ == u"1000"_s) return;
  fillTypes();
  comType_->setCurrentIndex(comType_->findText(value));
}

// True means the key was used up here. A key pressed with a modifier, any other key and all keys
// of the supplier dialogs return false.
bool PartnerDialog::formKeyDown(QKeyEvent* event) {
  // Customers: while the region panel shows, F8, F5 and Esc are the panel's.
  if (!kind_.isCustomer() || zonePanel_->isHidden() || event->modifiers() != Qt::NoModifier) return false;
  switch (event->key()) {
    case Qt::Key_F8:
      zonePanel_->addClick();
      return true;
    case Qt::Key_F5:
      zonePanel_->okClick();
      return true;
    case Qt::Key_Escape:
      zonePanel_->exitClick();
      return true;
    default:
      return false;
  }
}

// The four forms differ only in the kind, the modify flag, the caption and the object name;
// behaviour changes belong in PartnerDialog.
TF_Khgl_Add::TF_Khgl_Add(QWidget* parent) : PartnerDialog(customerKind(), false, u"增加客户"_s, parent) {
  setObjectName(u"F_Khgl_Add"_s);
}

TF_Khgl_Modi::TF_Khgl_Modi(QWidget* parent) : PartnerDialog(customerKind(), true, u"修改客户"_s, parent) {
  setObjectName(u"F_Khgl_Modi"_s);
}

TF_Ghsgl_Add::TF_Ghsgl_Add(QWidget* parent) : PartnerDialog(supplierKind(), false, u"添加供货商"_s, parent) {
  setObjectName(u"F_Ghsgl_Add"_s);
}

TF_Ghsgl_Modi::TF_Ghsgl_Modi(QWidget* parent) : PartnerDialog(supplierKind(), true, u"修改供货商"_s, parent) {
  setObjectName(u"F_Ghsgl_Modi"_s);
}
