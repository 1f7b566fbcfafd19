/*
 * Edits one warehouse for both the add and the modify dialog, with modify_ choosing between them.
 * formActivate fills the fields and the operator tree, keeping the warehouse's number in sn_;
 * saveValue checks the input, writes it in one transaction and places the list on the saved row.
 * Changing a name also rewrites it in the ledger and the cash journal, which store the name
 * themselves. QuerySelect is a shared scratch query, so each use is finished and closed before the
 * next.
 */
#include "basicdata/staff/ckgl.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "basicdata/staff/staffnamelist.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/pinyin.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/checktree.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

// Copies all the names out and closes QuerySelect, because formActivate reads the warehouse
// through the same query right afterwards.
QStringList operatorNames() {
  QStringList names;
  openSelect(u"select a_name from jxc_admin order by r_sn, id"_s);
  qdb::Query& q = F_DataModule->QuerySelect;
  for (q.first(); !q.eof(); q.next()) names << q.field(u"a_name"_s).asText();
  q.close();
  return names;
}

// Looks up one number per name and keeps the order, so the numbers run parallel to the names they
// were made from. Where several operators share a name, the one with the lowest id is taken.
QString operatorNumbers(const QStringList& names) {
  QStringList sns;
  for (const QString& n : names)
    sns << queryValue(u"select a_sn from jxc_admin where a_name = :name order by id limit 1"_s, {{u"name"_s, n}});
  return joinEntries(sns);
}

}  // namespace

WarehouseDialog::WarehouseDialog(bool modify, const QString& caption, QWidget* parent)
    : FieldDialog(u"仓库信息"_s, parent), modify_(modify) {
  setWindowTitle(caption);
  tname_ = addLine(u"仓库名称："_s, u"tname"_s, 32);
  tfzr_ = addLine(u"负  责  人："_s, u"tfzr"_s, 16);
  ttele_ = addLine(u"联系电话："_s, u"ttele"_s, 32);
  taddress_ = addLine(u"仓库地址："_s, u"taddress"_s, 32);
  tnote_ = addLine(u"备        注："_s, u"tnote"_s, 64);
  chkDefault_ = new QCheckBox(u"默认仓库"_s);
  chkDefault_->setObjectName(u"chkDefault"_s);
  chkPos_ = new QCheckBox(u"默认POS仓库"_s);
  chkPos_->setObjectName(u"chkPos"_s);
  addWideRow(sideBySide({chkDefault_, chkPos_}, false));
  chkTree_ = new qui::CheckTree;
  chkTree_->setObjectName(u"chkTree"_s);
  chkTree_->setMinimumHeight(150);
  addField(u"操作员："_s, chkTree_);
  setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);
  resize(420, 480);
}

// The tree must be filled before tickNamesInOrder runs, since the ticks are set on its entries.
void WarehouseDialog::formActivate() {
  // Filled once per showing: back from a dialog it opened, what was typed stays.
  if (!takeShowing()) return;
  // The tree picks the operators who work in the warehouse, adding or changing alike: the
  // person in charge is the 负责人 field above it.
  fillNameTree(chkTree_, u"选择操作员"_s, operatorNames());
  if (!modify_) {
    sn_.clear();
    for (QLineEdit* e : {tname_, tfzr_, ttele_, taddress_, tnote_}) e->clear();
    chkDefault_->setChecked(false);
    chkPos_->setChecked(false);
  } else {
    const qdb::Query& list = F_DataModule->Q_Ckxx;
    // Only the number comes from the list's current row; the fields are then read from the table
    // itself, so they show what is stored now and not when the list was opened.
    sn_ = list.isOpen() && !list.isEmpty() ? list.field(u"ck_sn"_s).asText() : QString();
    openSelect(u"select * from jxc_ckxx where ck_sn = :sn"_s, {{u"sn"_s, sn_}});
    qdb::Query& q = F_DataModule->QuerySelect;
    if (!q.eof()) {
      tname_->setText(q.field(u"ck_name"_s).asText());
      tfzr_->setText(q.field(u"ck_fzr"_s).asText());
      ttele_->setText(q.field(u"ck_tele"_s).asText());
      taddress_->setText(q.field(u"ck_address"_s).asText());
      tnote_->setText(q.field(u"ck_note"_s).asText());
      chkDefault_->setChecked(q.field(u"ck_default"_s).asBool());
      chkPos_->setChecked(q.field(u"ck_pos"_s).asBool());
      tickNamesInOrder(chkTree_, q.field(u"ck_aname"_s).asText());
    }
    q.close();
  }
  tname_->setFocus();
}

// Checks name, uniqueness and operators in turn; the first failure shows its message, puts the
// focus on the field concerned and returns false before anything is written. When modifying, the
// warehouse's own number is excluded from the uniqueness test, so saving under an unchanged name
// passes.
bool WarehouseDialog::saveValue() {
  const QString name = tname_->text().trimmed();
  if (name.isEmpty()) {
    qui::info(u"仓库名称必须填写！"_s);
    tname_->setFocus();
    return false;
  }
  // Every list and the cash journal know a warehouse by its name: it must be the only one.
  if (!queryValue(u"select 1 from jxc_ckxx where ck_name = :name and ck_sn <> :sn limit 1"_s,
                  {{u"name"_s, name}, {u"sn"_s, modify_ ? sn_ : QString()}})
           .isEmpty()) {
    qui::info(u"仓库名称已经存在，请重新输入！"_s);
    tname_->setFocus();
    return false;
  }
  const QStringList operators = tickedNames(chkTree_);
  if (operators.isEmpty()) {
    qui::info(u"必须选择操作员！"_s);
    chkTree_->setFocus();
    return false;
  }
  // Names and numbers of the operators come from the same list and must be saved together, or
  // ck_aname and ck_asn would disagree. The short code is derived from the name again at each
  // save, so it follows a rename.
  QVariantMap values{{u"name"_s, name},
                     {u"fzr"_s, tfzr_->text().trimmed()},
                     {u"aname"_s, joinEntries(operators)},
                     {u"asn"_s, operatorNumbers(operators)},
                     {u"tele"_s, ttele_->text().trimmed()},
                     {u"address"_s, taddress_->text().trimmed()},
                     {u"note"_s, tnote_->text().trimmed()},
                     {u"jm"_s, getPyCode(name)},
                     {u"dflt"_s, chkDefault_->isChecked() ? 1 : 0},
                     {u"pos"_s, chkPos_->isChecked() ? 1 : 0}};
  // Covers the flags, the warehouse row and the rows that depend on it, so they are committed
  // together.
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Each flag belongs to one warehouse at most. If A is the default and B is saved with the box
  // ticked, A drops to 0 here and B is written with 1 below; unticked, the others keep theirs.
  if (chkDefault_->isChecked()) execSql(u"update jxc_ckxx set ck_default = 0"_s);
  if (chkPos_->isChecked()) execSql(u"update jxc_ckxx set ck_pos = 0"_s);
  if (!modify_) {
    // The same number goes into the warehouse, its first stock summary row and the search for the
    // new row in the list.
    const QString sn = nextSn(u"jxc_ckxx"_s, u"ck_sn"_s);
    values.insert(u"sn"_s, sn);
    execSql(
        u"insert into jxc_ckxx (ck_sn, ck_name, ck_fzr, ck_aname, ck_asn, ck_tele, ck_address, ck_note, ck_jm, "
        "ck_default, ck_pos) values (:sn, :name, :fzr, :aname, :asn, :tele, :address, :note, :jm, :dflt, :pos)"_s,
        values);
    // The new warehouse's monthly stock summary starts with the current month.
    execSql(
        u"insert into jxc_kcjs (js_rq, ck_sn, js_sl, js_zje, js_xssl, js_xsje, js_cgsl, js_cgje, js_xslr, js_xscb) "
        "values (:month, :sn, 0, 0, 0, 0, 0, 0, 0, 0)"_s,
        {{u"month"_s, qos::Clock::today().toString(u"yyyy-MM"_s)}, {u"sn"_s, sn}});
    // The list is reopened after the commit and without a filter, so the new warehouse is among
    // its rows even if a search had narrowed them.
    transaction.commit();
    openWarehouseQuery();
    F_DataModule->Q_Ckxx.locate(u"ck_sn"_s, sn);
    return true;
  }
  // Must be read before the update, which overwrites the old name that the ledger and the cash
  // journal are matched by.
  const QString oldName = queryValue(u"select ck_name from jxc_ckxx where ck_sn = :sn"_s, {{u"sn"_s, sn_}});
  values.insert(u"sn"_s, sn_);
  execSql(
      u"update jxc_ckxx set ck_name = :name, ck_fzr = :fzr, ck_aname = :aname, ck_asn = :asn, ck_tele = :tele, "
      "ck_address = :address, ck_note = :note, ck_default = :dflt, ck_pos = :pos, ck_jm = :jm where ck_sn = :sn"_s,
      values);
  if (oldName != name) {
    // The ledger knows the warehouse by number; the cash journal only by its name, so a cash
    // row is this warehouse's when no other warehouse bears the old name (a file of an
    // earlier version may hold two), or when the ledger rows of its document are this
    // warehouse's.
    const QVariantMap rename{{u"old"_s, oldName}, {u"new"_s, name}, {u"sn"_s, sn_}};
    // Needs both number and old name to match, so ledger rows of this warehouse that carry some
    // other name stay as they are.
    execSql(u"update jxc_goodslist set ck_name = :new where ck_sn = :sn and ck_name = :old"_s, rename);
    // Example: warehouse 100003 changes from Main to North. If no other warehouse is called Main,
    // all cash rows with Main change. If 100004 is called Main too, only those change whose gl_djh
    // also occurs in a ledger row with ck_sn 100003.
    execSql(
        u"update jxc_xjyh set ck_name = :new where ck_name = :old and (not exists (select 1 from jxc_ckxx "
        "where ck_name = :old and ck_sn <> :sn) or exists (select 1 from jxc_goodslist g where g.gl_djh = "
        "jxc_xjyh.gl_djh "
        "and g.ck_sn = :sn))"_s,
        rename);
  }
  transaction.commit();
  openWarehouseQuery();
  // Located by number, which a rename leaves unchanged.
  F_DataModule->Q_Ckxx.locate(u"ck_sn"_s, sn_);
  return true;
}

TF_Ckgl_Add::TF_Ckgl_Add(QWidget* parent) : WarehouseDialog(false, u"增加仓库"_s, parent) {
  setObjectName(u"F_Ckgl_Add"_s);
}

TF_Ckgl_Modi::TF_Ckgl_Modi(QWidget* parent) : WarehouseDialog(true, u"修改仓库"_s, parent) {
  setObjectName(u"F_Ckgl_Modi"_s);
}
