/*
 * Supplies the region table's description to the shared named-row form and opens its query for
 * other callers too. Both ways end in openNamedRows with kZones, so they share Q_Zone, and the
 * last caller decides which rows it holds. Text typed as a filter passes through zoneFilter first.
 */
#include "basicdata/partners/zone.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/textsafety.h"
#include "platform/ui/datagrid.h"

using namespace Qt::StringLiterals;

namespace {

// The query and model are given as functions so that F_DataModule is read at each call, not while
// this constant is initialised at program start.
const NamedRowTable kZones{u"jxc_zone"_s,
                           u"z"_s,
                           true,
                           u"地区名称必须填写！"_s,
                           {u"jxc_ghsxx"_s, u"jxc_khxx"_s},
                           u"该地区供货商在使用，不能删除！"_s,
                           u"您确定要删除当前地区吗！"_s,
                           []() -> qdb::Query& { return F_DataModule->Q_Zone; },
                           []() -> qdb::QueryModel& { return F_DataModule->D_Zone; },
                           true};

QString zoneFilter(const QString& text) { return safeName(text.trimmed()).toUpper(); }

}  // namespace

void openZoneQuery(const QString& filter) { openNamedRows(kZones, zoneFilter(filter)); }

TF_Zone::TF_Zone(QWidget* parent) : NamedRowListForm(kZones, u"所属地区："_s, 16, parent) {
  setObjectName(u"F_Zone"_s);
  setWindowTitle(u"基本资料设置"_s);
  enableSearch(u"输入地区信息查询："_s);
  auto* tabs = new QTabBar(this);
  tabs->addTab(u"所属地区设置"_s);
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, tabs);
  control<QPushButton>(u"btnSearch"_s)->hide();
  connect(control<QLineEdit>(u"tSearch"_s), &QLineEdit::textChanged, this, [this] { searchClick(); });
  grid()->setCaption(u"z_name"_s, u"所属地区"_s);
  grid()->setCaption(u"z_jm"_s, u"简码"_s);
  grid()->setColumnWidth(u"z_name"_s, 200);
}

void TF_Zone::formActivate() {
  QLineEdit* search = control<QLineEdit>(u"tSearch"_s);
  // Clearing the field would fire textChanged and run a search; with the signal blocked, reopen()
  // does the one query.
  QSignalBlocker quiet(search);
  search->clear();
  reopen();
}

void TF_Zone::onSearch(const QString& text) { reopen(zoneFilter(text)); }
