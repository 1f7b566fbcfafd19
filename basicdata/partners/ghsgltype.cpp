/*
 * Provides the supplier type list by describing its table to the shared named-row form. The exit
 * button is rewired so that closing also passes the current type to the dialog waiting for it.
 */
#include "basicdata/partners/ghsgltype.h"

#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"

using namespace Qt::StringLiterals;

namespace {

// The last two entries are functions, so F_DataModule is used only when they are called and not
// while this constant is being initialised at program start.
const NamedRowTable kSupplierTypes{u"jxc_ghstype"_s,
                                   u"gt"_s,
                                   false,
                                   u"供货商类型名称必须填写！"_s,
                                   {u"jxc_ghsxx"_s},
                                   u"该类型供货商在使用，不能删除！"_s,
                                   u"您确定要删除当前类型吗！"_s,
                                   []() -> qdb::Query& { return F_DataModule->Q_GhsType; },
                                   []() -> qdb::QueryModel& { return F_DataModule->D_GhsType; }};

}  // namespace

TF_Ghsgl_Type::TF_Ghsgl_Type(QWidget* parent) : NamedRowListForm(kSupplierTypes, u"供货商类型："_s, 32, parent) {
  setObjectName(u"F_Ghsgl_Type"_s);
  setWindowTitle(u"基本资料设置"_s);
  auto* tabs = new QTabBar(this);
  tabs->addTab(u"供货商类型设置"_s);
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, tabs);
  grid()->setCaption(u"gt_name"_s, u"供货商类型"_s);
  auto* exit = control<QPushButton>(u"btnExit"_s);
  // This removes every link from the button's click to this form, so it must come before the new
  // connect; otherwise the frame's own handler would run as well.
  disconnect(exit, &QPushButton::clicked, this, nullptr);
  connect(exit, &QPushButton::clicked, this, [this] { btnExitClick(); });
}

void TF_Ghsgl_Type::formActivate() { reopen(); }

void TF_Ghsgl_Type::btnExitClick() {
  // An empty list hands back nothing and still closes.
  if (hasRows()) qui::handBack(u"comType"_s, currentName());
  accept();
}
