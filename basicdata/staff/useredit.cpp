/*
 * Holds the one dialog behind both adding and modifying staff; modify_ decides between them. On
 * showing, the warehouse list is filled first, then the fields are either reset or loaded from the
 * row current in Q_User. Saving checks the right, the name and its uniqueness, then writes the
 * staff row, any rename of copies and the log inside one transaction. After the commit the shared
 * query is refreshed and placed on the saved row, so whichever form opened the dialog finds it
 * current.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "basicdata/staff/user.h"
#include "basicdata/staff/warehousebinding.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/pinyin.h"
#include "core/rights.h"
#include "core/textsafety.h"
#include "coreui/rightrefusal.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"
#include "platform/ui/combokey.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

// The number TF_User::onDelete refuses to delete; here it locks the warehouse choice.
const QString kBuiltInStaff = u"100001"_s;

}  // namespace

StaffDialog::StaffDialog(bool modify, const QString& caption, QWidget* parent)
    : FieldDialog(u"员工信息"_s, parent), modify_(modify) {
  setWindowTitle(caption);
  tname_ = addLine(u"员工姓名："_s, u"tname"_s, 16);
  tduty_ = addLine(u"所任职务："_s, u"tduty"_s, 16);
  comTcfs_ = new QComboBox;
  comTcfs_->addItems({u"按销售额提成"_s, u"按毛利提成"_s});
  tzdlr_ = new QSpinBox;
  tzdlr_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tzdlr_->setRange(-9999, 99999);  // at most 5 characters
  tzdlr_->setGroupSeparatorShown(true);
  ttc_ = new QDoubleSpinBox;
  ttc_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  ttc_->setDecimals(2);
  ttc_->setRange(-9.99, 99.99);  // at most 5 characters
  ttc_->setSuffix(u"%"_s);
  comCk_ = new QComboBox;
  chkJy_ = new QCheckBox(u"禁用"_s);
  chkJy_->setObjectName(u"chkJy"_s);
  chkCg_ = new QCheckBox(u"进货管理"_s);
  chkCg_->setObjectName(u"chkCg"_s);
  chkXs_ = new QCheckBox(u"销售管理"_s);
  chkXs_->setObjectName(u"chkXs"_s);
  chkKc_ = new QCheckBox(u"库存管理"_s);
  chkKc_->setObjectName(u"chkKc"_s);

  addField(u"提成方式："_s, comTcfs_, u"comTcfs"_s);
  tzdlr_->setObjectName(u"tzdlr"_s);
  addField(u"单个商品毛利超过："_s, sideBySide({tzdlr_, new QLabel(u"元开始提成"_s)}));
  ttc_->setObjectName(u"ttc"_s);
  auto* hint = new QLabel(u"(例如,输入5表示提成5%)"_s);
  hint->setStyleSheet(u"color: blue"_s);
  addField(u"提成比例："_s, sideBySide({ttc_, hint}));
  ttele_ = addLine(u"联系电话："_s, u"ttele"_s, 32);
  taddress_ = addLine(u"联系地址："_s, u"taddress"_s, 64);
  tnote_ = addLine(u"备        注："_s, u"tnote"_s, 100);
  addField(u"绑定仓库："_s, comCk_, u"comCk"_s);
  addField(u"业务权限："_s, sideBySide({chkCg_, chkXs_, chkKc_, chkJy_}, false));
  // The profit threshold applies only to the second rule, index 1. The signal stays silent when
  // the index is set to the value it already has, which is why formActivate sets the enabled state
  // once more after filling the fields.
  connect(comTcfs_, &QComboBox::currentIndexChanged, this, [this](int index) { tzdlr_->setEnabled(index == 1); });
  resize(460, 440);
}

void StaffDialog::formActivate() {
  // Filled once per showing: back from a dialog it opened, what was typed stays.
  if (!takeShowing()) return;
  // Has to come before the row is loaded, because loadCurrentRow selects its warehouse among the
  // items filled in here.
  fillStaffWarehouseCombo(comCk_);
  // The warehouse and its label show only while staff are bound to warehouses.
  fields()->setRowVisible(comCk_, warehouseBindingShown());
  if (modify_)
    loadCurrentRow();
  else
    clearForAdd();
  tzdlr_->setEnabled(comTcfs_->currentIndex() == 1);
  tname_->setFocus();
}

void StaffDialog::clearForAdd() {
  // Zero stands for "no row yet", so the duplicate check in saveValue has no row of its own to
  // leave out.
  id_ = 0;
  sn_.clear();
  for (QLineEdit* e : {tname_, tduty_, ttele_, taddress_, tnote_}) e->clear();
  comTcfs_->setCurrentIndex(0);
  ttc_->setValue(0);
  tzdlr_->setValue(0);
  for (QCheckBox* box : {chkCg_, chkXs_, chkKc_}) box->setChecked(true);
  chkJy_->setChecked(false);
  // The first item is the default; an empty list gets -1, Qt's index for no selection.
  comCk_->setCurrentIndex(comCk_->count() > 0 ? 0 : -1);
  comCk_->setEnabled(true);
}

void StaffDialog::loadCurrentRow() {
  const qdb::Query& list = F_DataModule->Q_User;
  id_ = list.isOpen() && !list.isEmpty() ? list.field(u"id"_s).asInteger() : 0;
  // The list only supplies the id; the fields come from a fresh read of the table, so they show
  // what is stored now and not what the list fetched earlier.
  openSelect(u"select * from jxc_user where id = :id"_s, {{u"id"_s, id_}});
  qdb::Query& q = F_DataModule->QuerySelect;
  sn_ = q.eof() ? QString() : q.field(u"u_sn"_s).asText();
  if (!q.eof()) {
    tname_->setText(q.field(u"u_name"_s).asText());
    tduty_->setText(q.field(u"u_duty"_s).asText());
    comTcfs_->setCurrentIndex(q.field(u"u_tcfs"_s).asInteger() == 1 ? 1 : 0);
    ttc_->setValue(q.field(u"u_tc"_s).asNumber());
    tzdlr_->setValue(static_cast<int>(q.field(u"u_zdlr"_s).asInteger()));
    ttele_->setText(q.field(u"u_tele"_s).asText());
    taddress_->setText(q.field(u"u_address"_s).asText());
    tnote_->setText(q.field(u"u_note"_s).asText());
    chkCg_->setChecked(q.field(u"u_cg"_s).asBool());
    chkXs_->setChecked(q.field(u"u_xs"_s).asBool());
    chkKc_->setChecked(q.field(u"u_kc"_s).asBool());
    chkJy_->setChecked(q.field(u"u_jy"_s).asBool());
    // The stored number decides. If the combo has no such key, the stored name is tried, and when
    // that is missing too, findText gives -1 and nothing is selected.
    if (!qui::setCurrentKey(comCk_, q.field(u"ck_sn"_s).asText()))
      comCk_->setCurrentIndex(comCk_->findText(q.field(u"ck_name"_s).asText()));
  }
  q.close();
  comCk_->setEnabled(sn_ != kBuiltInStaff);
}

bool StaffDialog::saveValue() {
  if (!checkRight(u"qtcz"_s, 4)) {
    showRightRefusal(u"员工管理！"_s);
    return false;
  }
  const QString trimmed = tname_->text().trimmed();
  if (trimmed.isEmpty()) {
    qui::info(u"员工姓名必须填写！"_s);
    tname_->setFocus();
    return false;
  }
  // Cleaned before the duplicate check, so the comparison uses the very text that will be stored.
  const QString name = safeName(trimmed);
  // The row's own id is left out, so saving staff member 7 under an unchanged name is not taken
  // for a duplicate, while the same name on row 8 is.
  if (!queryValue(u"select 1 from jxc_user where u_name = :name and id <> :id limit 1"_s,
                  {{u"name"_s, name}, {u"id"_s, id_}})
           .isEmpty()) {
    qui::info(u"员工姓名不能重复！"_s);
    tname_->setFocus();
    return false;
  }
  const int rule = comTcfs_->currentIndex();
  // The threshold is stored as 0 under rule 0 whatever its disabled box still shows: 500 typed
  // under rule 1 is dropped once the rule goes back to 0. The rule is kept both as index (tcfs)
  // and as caption (tctxt).
  QVariantMap values{{u"name"_s, name},
                     {u"jm"_s, safeName(getPyCode(trimmed))},
                     {u"duty"_s, safeName(tduty_->text().trimmed())},
                     {u"tcfs"_s, rule},
                     {u"tctxt"_s, comTcfs_->currentText()},
                     {u"zdlr"_s, rule == 0 ? 0 : tzdlr_->value()},
                     {u"tc"_s, ttc_->value()},
                     {u"tele"_s, safeName(ttele_->text().trimmed())},
                     {u"address"_s, safeName(taddress_->text().trimmed())},
                     {u"note"_s, safeName(tnote_->text().trimmed())},
                     {u"cg"_s, chkCg_->isChecked() ? 1 : 0},
                     {u"xs"_s, chkXs_->isChecked() ? 1 : 0},
                     {u"kc"_s, chkKc_->isChecked() ? 1 : 0},
                     {u"jy"_s, chkJy_->isChecked() ? 1 : 0},
                     {u"cksn"_s, qui::currentKey(comCk_)},
                     {u"ckname"_s, comCk_->currentText()}};
  // Spans the choice of number and the insert, or the update and the renaming of copies, so a
  // staff row and the names copied from it change together.
  qdb::Transaction transaction(F_DataModule->ADOConn);
  if (!modify_) {
    // Never the number of a staff member deleted: his customers and documents are not a newcomer's.
    values.insert(u"sn"_s, nextSnNeverGivenTwice(u"jxc_user"_s, u"u_sn"_s, u"cs_usersn"_s));
    execSql(
        u"insert into jxc_user (u_sn, u_jm, u_name, u_duty, u_tcfs, u_tctxt, u_zdlr, u_tc, u_tele, u_address, "
        "u_note, u_cg, u_xs, u_kc, u_jy, u_cgpl, u_xspl, ck_sn, ck_name) values (:sn, :jm, :name, :duty, :tcfs, "
        ":tctxt, :zdlr, :tc, :tele, :address, :note, :cg, :xs, :kc, :jy, 0, 0, :cksn, :ckname)"_s,
        values);
    writeLog(u"增加员工："_s + name);
  } else {
    // Read before the update; afterwards the table would already give the new name, the comparison
    // below would find no difference and the copies would keep the old one.
    const QString oldName = queryValue(u"select u_name from jxc_user where id = :id"_s, {{u"id"_s, id_}});
    values.insert(u"id"_s, id_);
    execSql(
        u"update jxc_user set u_jm = :jm, u_name = :name, u_duty = :duty, u_tcfs = :tcfs, u_tctxt = :tctxt, "
        "u_zdlr = :zdlr, u_tc = :tc, u_tele = :tele, u_address = :address, u_note = :note, u_cg = :cg, "
        "u_xs = :xs, u_kc = :kc, u_jy = :jy, ck_sn = :cksn, ck_name = :ckname where id = :id"_s,
        values);
    if (oldName != name) carryStaffRename(oldName, name);
    writeLog(u"修改员工："_s + oldName + (oldName != name ? u"，改名为："_s + name : QString()));
  }
  transaction.commit();
  // A modified row is found again by id. For an added one the dialog knows only the number it has
  // just assigned, so u_sn serves instead.
  qdb::Query& q = F_DataModule->Q_User;
  if (q.isOpen()) {
    q.refresh();
    if (modify_)
      q.locate(u"id"_s, id_);
    else
      q.locate(u"u_sn"_s, values.value(u"sn"_s));
  }
  return true;
}

TF_User_Add::TF_User_Add(QWidget* parent) : StaffDialog(false, u"增加员工"_s, parent) {
  setObjectName(u"F_User_Add"_s);
}

TF_User_Modi::TF_User_Modi(QWidget* parent) : StaffDialog(true, u"修改员工"_s, parent) {
  setObjectName(u"F_User_Modi"_s);
}
