/*
 * Lists, edits and deletes the rows of one small table whose names, columns and messages come from
 * a NamedRowTable. openNamedRows fills the table's shared query; the edit panel is loaded from
 * that query's current row, and savePanel writes it back in a transaction and refreshes the query.
 * mode_ says whether a save inserts or updates, so openPanel must set it before panelOkClick can
 * save. Users of a row refer to it by name, which is why renaming and deleting look into their
 * tables.
 */
#include "basicdata/partners/zonelistbase.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/pinyin.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"
#include "platform/db/querymodel.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

// table_ is a reference, so the NamedRowTable passed in must outlive the form; a constant at
// namespace scope does.
NamedRowListForm::NamedRowListForm(const NamedRowTable& table, const QString& nameCaption, int nameLength,
                                   QWidget* parent)
    : BasicDataList(parent), table_(table) {
  bindModel(&table.model());
  table.model().setFormatter(table.prefix + u"_default"_s, checkMarkText);
  grid()->setCaption(table.prefix + u"_sn"_s, u"编号"_s);
  grid()->setCaption(table.prefix + u"_default"_s, u"默认选择"_s);
  grid()->setColumnHidden(u"id"_s, true);

  panel_ = new QWidget(this);
  panel_->setObjectName(u"panelEdit"_s);
  tname_ = new QLineEdit(panel_);
  tname_->setObjectName(u"tname"_s);
  tname_->setMaxLength(nameLength);
  chkDefault_ = new QCheckBox(u"默认选择"_s, panel_);
  chkDefault_->setObjectName(u"chkDefault"_s);
  auto* ok = new QPushButton(u"确定"_s, panel_);
  ok->setObjectName(u"btnPanelOK"_s);
  auto* exit = new QPushButton(u"退出"_s, panel_);
  exit->setObjectName(u"btnPanelExit"_s);
  auto* row = new QHBoxLayout(panel_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(nameCaption, panel_));
  row->addWidget(tname_, 1);
  row->addWidget(chkDefault_);
  for (QPushButton* b : {ok, exit}) {
    // An autoDefault button in a dialog reacts to Enter pressed in a line edit. With it off, Enter
    // in the name field reaches panelOkClick through returnPressed alone and does not save twice.
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  connect(ok, &QPushButton::clicked, this, [this] { panelOkClick(); });
  connect(exit, &QPushButton::clicked, this, [this] { panelExitClick(); });
  connect(tname_, &QLineEdit::returnPressed, this, [this] { panelOkClick(); });
  setEnterMovesFocus(tname_, false);
  // Inserting at count - 1 puts the panel before the layout's last item. The cast is unchecked, so
  // the base form's layout must stay a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->count() - 1, panel_);
  panel_->hide();
  control<QPushButton>(u"btnAdd"_s)->setText(u"添加"_s);
}

// Builds the statement from the prefix: for table jxc_zone, prefix z and a short code it is
// "select z_sn, z_name, z_jm, z_default, id from jxc_zone order by id". Table and column names are
// pasted into the text, so they must come from constants; the filter is bound as a parameter.
void openNamedRows(const NamedRowTable& table, const QString& filter) {
  const NamedRowTable& table_ = table;
  const QString p = table_.prefix;
  QString sql = u"select %1_sn, %1_name, "_s.arg(p) + (table_.shortCode ? p + u"_jm, "_s : QString()) +
                u"%1_default, id from %2"_s.arg(p, table_.table);
  QVariantMap params;
  if (!filter.isEmpty()) {
    sql += u" where %1_sn like :p escape '\\' or %1_name like :p escape '\\'"_s.arg(p);
    if (table_.shortCode) sql += u" or %1_jm like :p escape '\\'"_s.arg(p);
    // One bound pattern serves each of the like tests, and their escape clause must match the
    // character containsPattern escapes with.
    params.insert(u"p"_s, qdb::containsPattern(filter));
  }
  openQuery(table_.query(), sql + u" order by id"_s, params);
}

void NamedRowListForm::reopen(const QString& filter) {
  openNamedRows(table_, filter);
  // New rows make the edit in progress meaningless, so the mode is dropped along with the panel.
  mode_ = EditMode::None;
  closePanel();
}

void NamedRowListForm::formClose() { table_.query().close(); }

// Reads the query's current row, so the result changes once the query moves or is refreshed.
QString NamedRowListForm::currentName() const { return table_.query().field(table_.prefix + u"_name"_s).asText(); }

// isHidden tells whether the panel itself was hidden; isVisible would also be false while the form
// around it is not shown.
bool NamedRowListForm::panelOpen() const { return !panel_->isHidden(); }

void NamedRowListForm::onAdd() { openPanel(EditMode::Add); }

void NamedRowListForm::onModify() { openPanel(EditMode::Modi); }

// Adding starts from an empty name and an unticked flag, modifying from the current row. Both
// opening buttons are disabled so the mode cannot change under a half-typed entry.
void NamedRowListForm::openPanel(EditMode mode) {
  mode_ = mode;
  const bool modify = mode == EditMode::Modi;
  tname_->setText(modify ? currentName() : QString());
  chkDefault_->setChecked(modify && table_.query().field(table_.prefix + u"_default"_s).asBool());
  panel_->show();
  for (const char* name : {"btnAdd", "btnModi"}) control<QPushButton>(QString::fromLatin1(name))->setEnabled(false);
  tname_->setFocus();
}

void NamedRowListForm::closePanel() {
  panel_->hide();
  for (const char* name : {"btnAdd", "btnModi"}) control<QPushButton>(QString::fromLatin1(name))->setEnabled(true);
}

void NamedRowListForm::panelOkClick() {
  // closePanel leaves mode_ at its last value, so the mode alone does not prove that an edit is
  // under way.
  if (!panelOpen() || mode_ == EditMode::None) return;
  if (!savePanel()) {
    tname_->setFocus();
    return;
  }
  closePanel();
}

void NamedRowListForm::panelExitClick() { closePanel(); }

// Writes the panel as a new row or over the current one and returns false, with nothing written,
// when the name is blank. The column list, parameter list and set clause are built side by side,
// so a further column has to be added to all three and to values.
bool NamedRowListForm::savePanel() {
  const QString trimmed = tname_->text().trimmed();
  if (trimmed.isEmpty()) {
    qui::info(table_.nameRequired);
    return false;
  }
  const QString& p = table_.prefix;
  const bool isDefault = chkDefault_->isChecked();
  QVariantMap values{{u"name"_s, safeName(trimmed)}, {u"dflt"_s, isDefault ? 1 : 0}};
  QString columns = u"%1_name, %1_default"_s.arg(p);
  QString params = u":name, :dflt"_s;
  QString set = u"%1_name = :name, %1_default = :dflt"_s.arg(p);
  if (table_.shortCode) {
    values.insert(u"jm"_s, getPyCode(safeName(trimmed)));
    columns += u", %1_jm"_s.arg(p);
    params += u", :jm"_s;
    set += u", %1_jm = :jm"_s.arg(p);
  }
  qdb::Query& q = table_.query();
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // The other rows lose the flag before this one is written, so its own 1 survives. Saving with
  // the box unticked touches no other row and may leave the table without a default.
  if (isDefault) execSql(u"update %1 set %2_default = 0"_s.arg(table_.table, p));
  if (mode_ == EditMode::Add) {
    values.insert(u"sn"_s, nextSn(table_.table, p + u"_sn"_s));
    // For regions this becomes "insert into jxc_zone (z_sn, z_name, z_default, z_jm) values (:sn,
    // :name, :dflt, :jm)".
    execSql(u"insert into %1 (%2_sn, %3) values (:sn, %4)"_s.arg(table_.table, p, columns, params), values);
  } else {
    // The query has not been refreshed yet, so its current row still shows the name and id from
    // before the update.
    const QString oldName = currentName();
    values.insert(u"id"_s, q.field(u"id"_s).asInteger());
    execSql(u"update %1 set %2 where id = :id"_s.arg(table_.table, set), values);
    // The comparison uses the name as stored, after safeName, so an edit that the mapping undoes
    // is no rename.
    if (table_.renameReachesUsers && oldName != values.value(u"name"_s).toString()) carryRename(oldName, values);
  }
  transaction.commit();
  q.refresh();
  return true;
}

// Runs inside savePanel's transaction, after the row has its new name. Example: rows 3 and 7 are
// both called East and row 3 becomes North; row 7 still matches :old with another id, so the users
// of East are left alone. Without row 7 they would all move to North.
void NamedRowListForm::carryRename(const QString& oldName, const QVariantMap& values) {
  const QString& p = table_.prefix;
  const QVariantMap rename{{u"old"_s, oldName}, {u"new"_s, values.value(u"name"_s)}, {u"id"_s, values.value(u"id"_s)}};
  // The customers of a name another row still bears are that row's as much.
  if (!queryValue(u"select 1 from %1 where %2_name = :old and id <> :id limit 1"_s.arg(table_.table, p), rename)
           .isEmpty())
    return;
  for (const QString& user : table_.usedBy)
    execSql(u"update %1 set %2_name = :new where %2_name = :old"_s.arg(user, p), rename);
}

// Looks for users by name, so a row sharing its name with another counts as used when either is.
// The delete itself goes by id and removes just the current row.
void NamedRowListForm::onDelete() {
  const QVariantMap byName{{u"name"_s, currentName()}};
  for (const QString& user : table_.usedBy) {
    if (!queryValue(u"select 1 from %1 where %2_name = :name limit 1"_s.arg(user, table_.prefix), byName).isEmpty()) {
      qui::info(table_.inUse);
      return;
    }
  }
  if (!qui::question(table_.deleteQuestion, qui::kSystemTitle)) return;
  qdb::Query& q = table_.query();
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from %1 where id = :id"_s.arg(table_.table), {{u"id"_s, q.field(u"id"_s).asInteger()}});
  transaction.commit();
  q.refresh();
}
