/*
 * Maintains the list of zones, one of which can be marked as the default. The base class runs the
 * edit panel and calls back here for the current row's values and for saving, while this class
 * supplies the SQL. The rows are those of Q_Zone, whose current record is the one modified or
 * deleted. After a change is committed the query is refreshed, so the grid follows the table.
 */
#include "basicdata/zone.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/pinyin.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

// A blank filter lists all zones. Otherwise the cleaned, upper-cased text may occur anywhere in
// number, name or short code: " ab " searches for AB.
void openZoneQuery(const QString& filter) {
  QString sql = u"select z_sn, z_name, z_jm, z_default, id from jxc_zone"_s;
  QVariantMap params;
  const QString text = safeText(filter.trimmed()).toUpper();
  if (!text.isEmpty()) {
    sql += u" where z_sn like :p escape '\\' or z_name like :p escape '\\' or z_jm like :p escape '\\'"_s;
    params.insert(u"p"_s, qdb::containsPattern(text));
  }
  openQuery(F_DataModule->Q_Zone, sql + u" order by id"_s, params);
}

TF_Zone::TF_Zone(QWidget* parent) : NamedRowListForm(u"所属地区："_s, 16, parent) {
  setObjectName(u"F_Zone"_s);
  setWindowTitle(u"基本资料设置"_s);
  auto* tabs = new QTabBar(this);
  tabs->addTab(u"所属地区设置"_s);
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, tabs);
  enableSearch(u"输入地区信息查询："_s);
  // Searching happens on each change of the text, so the button has no use here.
  control<QPushButton>(u"btnSearch"_s)->hide();
  connect(control<QLineEdit>(u"tSearch"_s), &QLineEdit::textChanged, this, [this] { searchClick(); });
  bindModel(&F_DataModule->D_Zone);
  qui::DataGrid* g = grid();
  g->setCaption(u"z_sn"_s, u"编号"_s);
  g->setCaption(u"z_name"_s, u"所属地区"_s);
  g->setCaption(u"z_jm"_s, u"简码"_s);
  g->setCaption(u"z_default"_s, u"默认选择"_s);
  g->setColumnHidden(u"id"_s, true);
  g->setColumnWidth(u"z_name"_s, 200);
}

void TF_Zone::formActivate() {
  // clear() emits textChanged only if the box held text. The query is therefore opened explicitly
  // on the next line, or a box already empty would leave the list unloaded.
  control<QLineEdit>(u"tSearch"_s)->clear();
  openZoneQuery();
  // Closes a panel left open from the last time, whose edit no longer belongs to the reloaded
  // list.
  forgetEditMode();
}

void TF_Zone::formClose() { F_DataModule->Q_Zone.close(); }

void TF_Zone::onSearch(const QString& text) { openZoneQuery(text); }

QString TF_Zone::currentName() const { return F_DataModule->Q_Zone.field(u"z_name"_s).asText(); }

bool TF_Zone::currentDefault() const { return F_DataModule->Q_Zone.field(u"z_default"_s).asBool(); }

// Returns false to keep the panel open with the input intact, and true once the row is stored. The
// short code is always derived anew from the name, so a renamed zone gets a matching one.
bool TF_Zone::savePanel(EditMode mode, const QString& trimmedName, bool isDefault) {
  if (trimmedName.isEmpty()) {
    qui::info(u"地区名称必须填写！"_s);
    return false;
  }
  const QString name = safeName(trimmedName);
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Takes the mark from all zones before this one receives it, so that two never hold it through
  // this save. Both steps share a transaction, and saving without the mark leaves the other zones
  // alone.
  if (isDefault) execSql(u"update jxc_zone set z_default = 0"_s);
  QVariantMap values{{u"name"_s, name}, {u"jm"_s, getPyCode(name)}, {u"dflt"_s, isDefault ? 1 : 0}};
  if (mode == EditMode::Add) {
    values.insert(u"sn"_s, nextSn(u"jxc_zone"_s, u"z_sn"_s));
    execSql(u"insert into jxc_zone (z_sn, z_name, z_jm, z_default) values (:sn, :name, :jm, :dflt)"_s, values);
  } else {
    // The row to change is the current one of Q_Zone, found by id since the name itself may be
    // what changes.
    values.insert(u"id"_s, F_DataModule->Q_Zone.field(u"id"_s).asInteger());
    execSql(u"update jxc_zone set z_name = :name, z_jm = :jm, z_default = :dflt where id = :id"_s, values);
  }
  transaction.commit();
  F_DataModule->Q_Zone.refresh();
  return true;
}

// Other tables refer to a zone by its name and not by its id, so use is looked up by name. A
// single match in either table is enough to refuse, and this is settled before the user is asked
// to confirm.
void TF_Zone::onDelete() {
  qdb::Query& q = F_DataModule->Q_Zone;
  const QVariantMap byName{{u"name"_s, q.field(u"z_name"_s).asText()}};
  if (!queryValue(u"select 1 from jxc_ghsxx where z_name = :name limit 1"_s, byName).isEmpty() ||
      !queryValue(u"select 1 from jxc_khxx where z_name = :name limit 1"_s, byName).isEmpty()) {
    qui::info(u"该地区供货商在使用，不能删除！"_s);
    return;
  }
  if (!qui::question(u"您确定要删除当前地区吗！"_s, qui::kSystemTitle)) return;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_zone where id = :id"_s, {{u"id"_s, q.field(u"id"_s).asInteger()}});
  transaction.commit();
  q.refresh();
}
