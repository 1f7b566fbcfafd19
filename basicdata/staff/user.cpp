/*
 * Builds and runs the staff query and gives the staff list its searching, disabling and deleting.
 * List and picker read the one shared query Q_User through the model D_User, so opening it for one
 * form replaces the rows of the other. In the list a search is stored in criteria_ and reopen()
 * runs the query from it again, so a refresh after an edit keeps the current search. Disabling and
 * deleting write inside a transaction and reopen the list after the commit. Renames reach the
 * copied names through carryStaffRename, which the edit dialog calls.
 */
#include "basicdata/staff/user.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <tuple>

#include "basicdata/formparts.h"
#include "basicdata/staff/staffnamelist.h"
#include "basicdata/staff/warehousebinding.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/listedentries.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "platform/db/field.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_User, F_User)

namespace {

// The column name becomes part of the statement text, so it has to come from code; the searched
// text is bound as a parameter. The escape clause lets a backslash in the pattern turn a following
// % or _ into a plain character.
QString likeTerm(const QString& column, const QString& param) {
  return column + u" like :"_s + param + u" escape '\\'"_s;
}

}  // namespace

void openStaffQuery(bool inServiceOnly, const StaffCriteria& c) {
  QVariantMap params;
  // The where clause holds a condition even when nothing is narrowed, 1 = 1, because the warehouse
  // clause and the search group are both appended with a leading "and".
  QString sql =
      u"select u_name, u_duty, u_tc, u_tctxt, u_zdlr, u_tele, u_address, u_jy, u_note, ck_name, u_sn, u_jm, "
      "u_cg, u_xs, u_kc, id, u_tcfs, ck_sn from jxc_user where "_s +
      (inServiceOnly ? u"u_jy = 0"_s : u"1 = 1"_s) + warehouseScopeClause(u"ck_sn"_s, params);
  QStringList any;
  if (c.detailed()) {
    // Filled dialog fields take precedence over the quick text. A name is looked for in u_name and
    // u_jm under one parameter, so name "li" with duty "clerk" gives three terms but two
    // parameters.
    const QList<std::tuple<QStringList, QString, QString>> criteria{{{u"u_name"_s, u"u_jm"_s}, u"name"_s, c.name},
                                                                    {{u"u_duty"_s}, u"duty"_s, c.duty},
                                                                    {{u"u_tele"_s}, u"tele"_s, c.tele},
                                                                    {{u"u_address"_s}, u"address"_s, c.address}};
    for (const auto& [columns, param, text] : criteria) {
      if (text.isEmpty()) continue;
      for (const QString& column : columns) any << likeTerm(column, param);
      params.insert(param, qdb::containsPattern(text));
    }
  } else if (!c.quick.isEmpty()) {
    for (const QString& column : {u"u_name"_s, u"u_jm"_s, u"u_duty"_s, u"u_tele"_s, u"u_address"_s})
      any << likeTerm(column, u"quick"_s);
    params.insert(u"quick"_s, qdb::containsPattern(c.quick));
  }
  // The brackets hold the alternatives together: without them "u_jy = 0 and a or b" would let in
  // disabled rows that meet b, and the warehouse clause would be bypassed in the same way.
  if (!any.isEmpty()) sql += u" and ("_s + any.join(u" or "_s) + u')';
  openQuery(F_DataModule->Q_User, sql + u" order by id"_s, params);
}

void setStaffGridColumns(qui::DataGrid& g, bool picker) {
  // Formatters sit on the shared model and so serve list and picker alike, while captions and
  // hidden columns belong to the grid passed in.
  qdb::QueryModel& model = F_DataModule->D_User;
  model.setFormatter(u"u_tc"_s,
                     [](const QVariant& v) { return formatByMask(qdb::Field(v).asNumber(), u"0.00%;-0.00%"_s); });
  model.setFormatter(u"u_zdlr"_s, [](const QVariant& v) { return formatByMask(qdb::Field(v).asNumber(), u"0;-0"_s); });
  model.setFormatter(u"u_jy"_s, checkMarkText);
  const QList<QPair<QString, QString>> captions{{u"u_name"_s, u"员工姓名"_s},     {u"u_duty"_s, u"所任职务"_s},
                                                {u"u_tc"_s, u"提成比例"_s},       {u"u_tctxt"_s, u"提成方式"_s},
                                                {u"u_zdlr"_s, u"最低提成毛利"_s}, {u"u_tele"_s, u"联系电话"_s},
                                                {u"u_address"_s, u"联系地址"_s},  {u"u_jy"_s, u"禁用"_s},
                                                {u"u_note"_s, u"备注"_s},         {u"ck_name"_s, u"所属仓库"_s}};
  for (const auto& [column, caption] : captions) g.setCaption(column, caption);
  // These columns stay in the query although hidden, because code reads them from the current row:
  // id and u_sn tell which row to edit, disable or delete.
  QStringList hidden{u"u_sn"_s, u"u_jm"_s, u"u_cg"_s, u"u_xs"_s, u"u_kc"_s, u"id"_s, u"u_tcfs"_s, u"ck_sn"_s};
  if (picker) hidden << u"u_tctxt"_s << u"u_zdlr"_s << u"u_jy"_s << u"ck_name"_s;
  for (const QString& column : hidden) g.setColumnHidden(column, true);
  g.setCountCaption(u"合计人数："_s);
}

void carryStaffRename(const QString& oldName, const QString& newName) {
  const QVariantMap rename{{u"old"_s, oldName}, {u"new"_s, newName}};
  for (const QString& table : {u"jxc_goodslist"_s, u"jxc_xjyh"_s, u"jxc_zcmx"_s})
    execSql(u"update %1 set u_name = :new where u_name = :old"_s.arg(table), rename);
  // The added commas make the match cover whole entries: "Ann,Bob," becomes ",Ann,Bob,", which
  // contains ",Ann,", while ",Anna," does not.
  openSelect(u"select id, kh_uname from jxc_khxx where instr(',' || kh_uname, ',' || :old || ',') > 0"_s,
             {{u"old"_s, oldName}});
  qdb::Query& q = F_DataModule->QuerySelect;
  // The new lists are gathered and the shared QuerySelect is closed before the first update, so no
  // row changes under the cursor that walks them.
  QList<QPair<qint64, QString>> changed;
  for (q.first(); !q.eof(); q.next())
    changed.append({q.field(u"id"_s).asInteger(), replaceEntry(q.field(u"kh_uname"_s).asText(), oldName, newName)});
  q.close();
  for (const auto& [id, list] : changed)
    execSql(u"update jxc_khxx set kh_uname = :list where id = :id"_s, {{u"list"_s, list}, {u"id"_s, id}});
}

TF_User::TF_User(QWidget* parent) : BasicDataList(parent) {
  setObjectName(u"F_User"_s);
  setWindowTitle(u"员工信息"_s);
  enableSearch(u"请输入员工的相关信息进行查询："_s);
  bindModel(&F_DataModule->D_User);
  setStaffGridColumns(*grid(), false);
  grid()->setColumnWidth(u"u_name"_s, 120);
  grid()->setColumnWidth(u"u_address"_s, 160);
  connect(addToolButton("btnFind", u"查找"_s), &QPushButton::clicked, this, [this] { findClick(); });
  connect(addToolButton("btnAll", u"全部"_s), &QPushButton::clicked, this, [this] { allClick(); });
  connect(addToolButton("btnPrint", u"打印"_s), &QPushButton::clicked, this, [this] { printClick(); });

  QMenu* m = gridMenu();
  m->addAction(u"增加(&T)"_s, this, [this] { onAdd(); })->setObjectName(u"mnuAdd"_s);
  m->addAction(u"修改(&U)"_s, this, [this] { modifyClick(); })->setObjectName(u"mnuModi"_s);
  m->addAction(u"删除(&V)"_s, this, [this] { deleteClick(); })->setObjectName(u"mnuDele"_s);
  forbid_ = m->addAction(u"禁用(&W)"_s, this, [this] { forbidClick(); });
  forbid_->setObjectName(u"mnuForbid"_s);
  forbid_->setCheckable(true);
  m->addSeparator();
  m->addAction(u"查找(&X)"_s, this, [this] { findClick(); })->setObjectName(u"mnuFind"_s);
  m->addAction(u"全部(&Y)"_s, this, [this] { allClick(); })->setObjectName(u"mnuAll"_s);
  m->addAction(u"打印(&Z)"_s, this, [this] { printClick(); })->setObjectName(u"mnuPrint"_s);
  // Sets the tick from the current row each time the menu opens. Qt flips a checkable action
  // before its slot runs, so forbidClick finds the wanted state there: an enabled row opens
  // unticked, the click ticks it, and u_jy becomes 1.
  connect(m, &QMenu::aboutToShow, this,
          [this] { forbid_->setChecked(hasRows() && F_DataModule->Q_User.field(u"u_jy"_s).asBool()); });
  resize(980, 560);
}

void TF_User::reopen() {
  reopenAtSameRow(F_DataModule->Q_User, [this] { openStaffQuery(false, criteria_); });
}

void TF_User::formActivate() {
  grid()->setColumnHidden(u"ck_name"_s, !warehouseBindingShown());
  reopen();
}

void TF_User::formClose() { F_DataModule->Q_User.close(); }

void TF_User::onSearch(const QString& text) {
  // Starts from blank criteria, because dialog fields left over from an earlier search would
  // outrank the quick text in openStaffQuery.
  criteria_ = StaffCriteria{};
  criteria_.quick = text.trimmed();
  reopen();
}

void TF_User::applyCriteria(const StaffCriteria& criteria) {
  // A search dialog confirmed with nothing filled in means the whole list, so the search box is
  // emptied too.
  if (!criteria.detailed()) {
    allClick();
    return;
  }
  criteria_ = criteria;
  reopen();
}

void TF_User::allClick() {
  control<QLineEdit>(u"tSearch"_s)->clear();
  searchClick();
}

void TF_User::findClick() { qui::runModal(*F_User_Search()); }

void TF_User::onAdd() { qui::runModal(*F_User_Add()); }

void TF_User::onModify() { qui::runModal(*F_User_Modi()); }

void TF_User::onDelete() {
  const qdb::Query& q = F_DataModule->Q_User;
  const QString sn = q.field(u"u_sn"_s).asText();
  if (sn == u"100001"_s) {
    qui::info(u"系统内置员工，不能删除！"_s);
    return;
  }
  // Rows in jxc_yyfy refer to staff by number, those in the other three tables by name, hence the
  // two kinds of lookup. After the first hit the || skips the remaining queries.
  const QVariantMap byName{{u"name"_s, q.field(u"u_name"_s).asText()}};
  bool used = !queryValue(u"select 1 from jxc_yyfy where u_sn = :sn limit 1"_s, {{u"sn"_s, sn}}).isEmpty();
  for (const QString& table : {u"jxc_goodslist"_s, u"jxc_zcmx"_s, u"jxc_xjyh"_s})
    used = used || !queryValue(u"select 1 from %1 where u_name = :name limit 1"_s.arg(table), byName).isEmpty();
  if (used) {
    qui::info(u"该员工已发生过业务，不能删除！"_s);
    return;
  }
  if (!qui::question(u"您确定要删除当前员工吗！"_s)) return;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_user where u_sn = :sn"_s, {{u"sn"_s, sn}});
  // Uses the same key cs_usersn that the add dialog passes to nextSnNeverGivenTwice, and does so
  // in the transaction of the delete, so the row does not go without its number being kept.
  keepSnGiven(u"cs_usersn"_s, sn);
  // The customers he served forget him: nobody takes his place in their salesmen.
  removeListedEntry(u"jxc_khxx"_s, u"kh_uname"_s, u"kh_usn"_s, byName.value(u"name"_s).toString(), sn);
  writeLog(u"删除员工："_s + byName.value(u"name"_s).toString());
  transaction.commit();
  reopen();
}

void TF_User::forbidClick() {
  if (!hasRows()) return;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"update jxc_user set u_jy = :v where id = :id"_s,
          {{u"v"_s, forbid_->isChecked() ? 1 : 0}, {u"id"_s, F_DataModule->Q_User.field(u"id"_s).asInteger()}});
  transaction.commit();
  reopen();
}

void TF_User::printClick() { printReport(u"user.fr3"_s, u"user"_s, F_DataModule->Q_User); }

TF_User_Search::TF_User_Search(QWidget* parent) : FieldDialog(u"查找条件"_s, parent) {
  setObjectName(u"F_User_Search"_s);
  setWindowTitle(u"员工查询"_s);
  tname_ = addLine(u"员工姓名："_s, u"tname"_s, 64);
  tduty_ = addLine(u"所任职务："_s, u"tduty"_s, 16);
  ttele_ = addLine(u"联系电话："_s, u"ttele"_s, 32);
  taddress_ = addLine(u"联系地址："_s, u"taddress"_s, 64);
  resize(360, 220);
}

// Emptied on each activation, so a new search does not inherit fields from the last one.
void TF_User_Search::formActivate() {
  for (QLineEdit* e : {tname_, tduty_, ttele_, taddress_}) e->clear();
  tname_->setFocus();
}

bool TF_User_Search::saveValue() {
  StaffCriteria c;
  c.name = tname_->text().trimmed();
  c.duty = tduty_->text().trimmed();
  c.tele = ttele_->text().trimmed();
  c.address = taddress_->text().trimmed();
  F_User()->applyCriteria(c);
  return true;
}
