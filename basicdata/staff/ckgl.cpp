/*
 * Shows the warehouses in a grid and offers search, printing, deletion and the way to the add and
 * modify dialogs. Everything works on the shared query Q_Ckxx: the quick search and the search
 * dialog each reopen it with their own conditions, and the grid shows whatever it then holds.
 * Closing the form closes the query.
 */
#include "basicdata/staff/ckgl.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "basicdata/formparts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/field.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Ckgl, F_Ckgl)

namespace {

// Shared by the quick search and the search dialog, so the grid gets the same columns from either.
// It ends before any where or order by, which the callers append.
const QString kWarehouseColumns =
    u"select ck_name, ck_fzr, ck_aname, ck_tele, ck_address, ck_default, ck_pos, ck_sn, ck_note, ck_jm, ck_asn, id "
    "from jxc_ckxx"_s;

}  // namespace

void openWarehouseQuery(const QString& text) {
  QString sql = kWarehouseColumns;
  QVariantMap params;
  if (!text.isEmpty()) {
    sql +=
        u" where ck_name like :p escape '\\' or ck_jm like :p escape '\\' or ck_fzr like :p escape '\\' "
        "or ck_tele like :p escape '\\' or ck_address like :p escape '\\'"_s;
    // The same pattern is bound once for all five columns; without a text the where clause is left
    // out and every warehouse is listed.
    params.insert(u"p"_s, qdb::containsPattern(text));
  }
  openQuery(F_DataModule->Q_Ckxx, sql + u" order by id"_s, params);
}

TF_Ckgl::TF_Ckgl(QWidget* parent) : BasicDataList(parent) {
  setObjectName(u"F_Ckgl"_s);
  setWindowTitle(u"仓库管理"_s);
  enableSearch(u"请输入仓库的相关信息进行查询："_s);
  bindModel(&F_DataModule->D_Ckxx);
  // Both flags are shown as check marks. The formatter is set on the data module's model, not on
  // this form's grid.
  for (const char* flag : {"ck_default", "ck_pos"})
    F_DataModule->D_Ckxx.setFormatter(QString::fromLatin1(flag), checkMarkText);
  qui::DataGrid* g = grid();
  const QList<QPair<QString, QString>> captions{
      {u"ck_name"_s, u"仓库名称"_s},   {u"ck_fzr"_s, u"负责人"_s},       {u"ck_aname"_s, u"操作员"_s},
      {u"ck_tele"_s, u"联系电话"_s},   {u"ck_address"_s, u"仓库地址"_s}, {u"ck_default"_s, u"默认仓库"_s},
      {u"ck_pos"_s, u"默认POS仓库"_s}, {u"ck_sn"_s, u"仓库编号"_s},      {u"ck_note"_s, u"备注"_s}};
  for (const auto& [column, caption] : captions) g->setCaption(column, caption);
  // The query still has to select these columns even though the grid does not show them: hiding
  // affects the display alone.
  for (const char* hidden : {"ck_jm", "ck_asn", "id"}) g->setColumnHidden(QString::fromLatin1(hidden), true);
  g->setColumnWidth(u"ck_name"_s, 140);
  g->setCountCaption(u"合计:"_s);

  connect(addToolButton("btnFind", u"查找"_s), &QPushButton::clicked, this, [this] { findClick(); });
  connect(addToolButton("btnPrint", u"打印"_s), &QPushButton::clicked, this, [this] { printClick(); });

  QMenu* m = gridMenu();
  m->addAction(u"增加(&T)"_s, this, [this] { onAdd(); })->setObjectName(u"mnuAdd"_s);
  m->addAction(u"修改(&V)"_s, this, [this] { modifyClick(); })->setObjectName(u"mnuModi"_s);
  m->addAction(u"删除(&W)"_s, this, [this] { deleteClick(); })->setObjectName(u"mnuDele"_s);
  m->addSeparator();
  m->addAction(u"查找(&X)"_s, this, [this] { findClick(); })->setObjectName(u"mnuFind"_s);
  m->addAction(u"全部(&Y)"_s, this, [this] { allClick(); })->setObjectName(u"mnuAll"_s);
  m->addAction(u"打印(&Z)"_s, this, [this] { printClick(); })->setObjectName(u"mnuPrint"_s);
  resize(960, 560);
}

void TF_Ckgl::formActivate() {
  // Filled once per showing: back from a dialog it opened, what was typed stays.
  if (!takeShowing()) return;
  allClick();
}

void TF_Ckgl::formClose() { F_DataModule->Q_Ckxx.close(); }

// A warehouse's texts are stored as typed.
void TF_Ckgl::onSearch(const QString& text) { openWarehouseQuery(text.trimmed()); }

// The field is emptied first so that the search started next has no text to narrow by.
void TF_Ckgl::allClick() {
  control<QLineEdit>(u"tSearch"_s)->clear();
  searchClick();
}

void TF_Ckgl::onAdd() { qui::runModal(*F_Ckgl_Add()); }

void TF_Ckgl::onModify() { qui::runModal(*F_Ckgl_Modi()); }

void TF_Ckgl::findClick() {
  qui::runModal(*F_Ckgl_Search());
  // The search's rows stay; the quick search starts afresh.
  QLineEdit* field = control<QLineEdit>(u"tSearch"_s);
  // The blocker keeps listeners of the field from starting a quick search that would replace the
  // rows just found.
  QSignalBlocker quiet(field);
  field->clear();
}

// Refuses a warehouse that has ledger rows, then the two built-in ones, and asks the user only
// after both tests. The number is read once at the start, so the tests and the delete concern the
// same warehouse even if the current row moves meanwhile.
void TF_Ckgl::onDelete() {
  qdb::Query& q = F_DataModule->Q_Ckxx;
  const QString sn = q.field(u"ck_sn"_s).asText();
  if (!queryValue(u"select 1 from jxc_goodslist where ck_sn = :sn limit 1"_s, {{u"sn"_s, sn}}).isEmpty()) {
    qui::info(u"该仓库中有商品，或已发生过业务，不能删除！"_s);
    return;
  }
  if (sn == u"100001"_s || sn == u"100002"_s) {
    qui::info(u"该该仓库为系统内置仓库，不能删除！"_s);
    return;
  }
  if (!qui::question(u"您确定要删除该仓库信息吗！"_s)) return;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_ckxx where ck_sn = :sn"_s, {{u"sn"_s, sn}});
  transaction.commit();
  q.refresh();
}

// Hands over Q_Ckxx as it stands, so a narrowed list gives a narrowed report.
void TF_Ckgl::printClick() { printReport(u"ckxx.fr3"_s, u"ckxx"_s, F_DataModule->Q_Ckxx); }

TF_Ckgl_Search::TF_Ckgl_Search(QWidget* parent) : FieldDialog(u"查找条件"_s, parent) {
  setObjectName(u"F_Ckgl_Search"_s);
  setWindowTitle(u"仓库查找"_s);
  tname_ = addLine(u"仓库名称："_s, u"tname"_s, 32);
  tfzr_ = addLine(u"负  责  人："_s, u"tfzr"_s, 16);
  ttele_ = addLine(u"联系电话："_s, u"ttele"_s, 32);
  taddress_ = addLine(u"仓库地址："_s, u"taddress"_s, 32);
  setButtonTexts(u"查询(F5)"_s, u"退出(Esc)"_s);
  resize(360, 220);
}

// Starts from a condition that is always true so each filled field can simply append " and ...".
// With name A and telephone 138 the clause reads "where 1 = 1 and (name or short code like :name)
// and ck_tele like :tele". With all fields blank every warehouse is listed.
bool TF_Ckgl_Search::saveValue() {
  QString sql = kWarehouseColumns + u" where 1 = 1"_s;
  QVariantMap params;
  // The brackets around the first criterion are needed: "and" binds tighter than "or", so without
  // them a short code match would escape the other criteria.
  const QList<QPair<QString, QLineEdit*>> criteria{
      {u"(ck_name like :name escape '\\' or ck_jm like :name escape '\\')"_s, tname_},
      {u"ck_fzr like :fzr escape '\\'"_s, tfzr_},
      {u"ck_tele like :tele escape '\\'"_s, ttele_},
      {u"ck_address like :address escape '\\'"_s, taddress_}};
  // Runs parallel to criteria: entry i must be the placeholder used in criteria[i], so both lists
  // are extended or reordered together.
  const QStringList names{u"name"_s, u"fzr"_s, u"tele"_s, u"address"_s};
  for (int i = 0; i < criteria.size(); ++i) {
    const QString text = criteria[i].second->text().trimmed();
    if (text.isEmpty()) continue;
    sql += u" and "_s + criteria[i].first;
    params.insert(names[i], qdb::containsPattern(text));
  }
  openQuery(F_DataModule->Q_Ckxx, sql + u" order by id desc"_s, params);
  // Finding no rows is a valid outcome too, and the list is then empty.
  return true;
}
