/*
 * Lists the customer types, renames one through a small dialog and hands the chosen name back to
 * the caller. Both forms work on the current row of Q_Khtype, so the rename dialog needs the list
 * open beneath it. A rename is also written to the customers holding that type, after which the
 * open queries are refreshed.
 */
#include "basicdata/partners/khgltype.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "basicdata/partners/customersupplier.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/textsafety.h"
#include "platform/db/transaction.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

TF_Khgl_Type::TF_Khgl_Type(QWidget* parent) : BasicDataList(parent) {
  setObjectName(u"F_Khgl_Type"_s);
  setWindowTitle(u"客户类型"_s);
  bindModel(&F_DataModule->D_KhType);
  grid()->setCaption(u"kt_sn"_s, u"类型编号"_s);
  grid()->setCaption(u"kt_name"_s, u"类型名称"_s);
  grid()->setColumnHidden(u"id"_s, true);
  // The levels are a fixed set, so adding and deleting are taken away and only renaming remains.
  control<QPushButton>(u"btnAdd"_s)->hide();
  control<QPushButton>(u"btnDele"_s)->hide();
  connect(addToolButton("btnQd", u"确定"_s), &QPushButton::clicked, this, [this] { btnQdClick(); });
  // A double click takes the type, as "确定" does.
  disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
  connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { btnQdClick(); });
  resize(360, 360);
}

void TF_Khgl_Type::formActivate() {
  // Back from the rename the same type stays current.
  qdb::Query& q = F_DataModule->Q_Khtype;
  reopenAtSameRow(q, [&q] { openQuery(q, u"select kt_sn, kt_name, id from jxc_khtype order by id"_s); });
}

void TF_Khgl_Type::formClose() { F_DataModule->Q_Khtype.close(); }

void TF_Khgl_Type::onModify() { qui::runModal(*F_Khgl_Type_Sele()); }

// With no row nothing is handed back, but the form closes all the same.
void TF_Khgl_Type::btnQdClick() {
  if (hasRows()) qui::handBack(u"comType"_s, F_DataModule->Q_Khtype.field(u"kt_name"_s).asText());
  accept();
}

TF_Khgl_Type_Sele::TF_Khgl_Type_Sele(QWidget* parent) : FieldDialog(u"客户类型"_s, parent) {
  setObjectName(u"F_Khgl_Type_Sele"_s);
  setWindowTitle(u"客户类型修改"_s);
  tname_ = addLine(u"类型名称："_s, u"tname"_s, 16);
  setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);
  resize(320, 140);
}

// shownName_ keeps the name as loaded, so saveValue can tell a real rename from an unchanged save.
void TF_Khgl_Type_Sele::formActivate() {
  shownName_ = F_DataModule->Q_Khtype.field(u"kt_name"_s).asText();
  tname_->setText(shownName_);
  tname_->setFocus();
}

// Returning false keeps the dialog open after a blank or duplicate name. The duplicate test leaves
// out the type's own kt_sn: saving 1001 under its present name passes, while a name held by 1003
// is refused.
bool TF_Khgl_Type_Sele::saveValue() {
  const QString name = tname_->text().trimmed();
  if (name.isEmpty()) {
    qui::info(u"级别名称必须填写！"_s);
    return false;
  }
  // The converted text is used for the duplicate test and both updates, so what is compared is
  // what gets stored.
  const QString stored = safeText(name);
  qdb::Query& types = F_DataModule->Q_Khtype;
  const QString typeSn = types.field(u"kt_sn"_s).asText();
  // The customer dialogs and the imports take a type by its name: it must be the only one.
  if (!queryValue(u"select 1 from jxc_khtype where kt_name = :name and kt_sn <> :sn limit 1"_s,
                  {{u"name"_s, stored}, {u"sn"_s, typeSn}})
           .isEmpty()) {
    qui::info(u"类型名称已经存在，请重新输入！"_s);
    tname_->setFocus();
    return false;
  }
  // Both updates share one transaction, so a type and the copies of its name in the customers
  // change together.
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"update jxc_khtype set kt_name = :name where id = :id"_s,
          {{u"name"_s, stored}, {u"id"_s, types.field(u"id"_s).asInteger()}});
  // Customers keep a copy of their type's name, which searches and statistics read.
  if (name != shownName_)
    execSql(u"update jxc_khxx set kt_name = :name where kt_sn = :sn"_s, {{u"name"_s, stored}, {u"sn"_s, typeSn}});
  transaction.commit();
  // The refreshes follow the commit so that they read the new name. The customer query is reread
  // only if the name changed and it is open.
  types.refresh();
  qdb::Query& customers = customerKind().query();
  if (name != shownName_ && customers.isOpen()) customers.refresh();
  return true;
}
