// Departments and regions: the name dialogs, deletion refusals, and the department list
// handing the chosen department back to the expense form that opened it.
#include <QCheckBox>
#include <QComboBox>

#include "basicdata/partners/zone.h"
#include "basicdata/staff/dept.h"
#include "core/globals.h"
#include "coreui/combofill.h"
#include "platform/ui/caller.h"
#include "platform/ui/modal.h"
#include "tests/basicdata/partnersfixture.h"

namespace {

// An expense form's department list: every department, then "添加新部门..." keyed "-1".
class ExpenseForm : public qui::Caller {
 public:
  QComboBox comDept;
  void refill() {
    fillComboKeyedWhereAllLast(&comDept, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), QStringLiteral("de_sn"),
                               QStringLiteral("id"), QStringLiteral("1 = 1"), QStringLiteral("添加新部门..."));
  }
  void receiveChoice(const QString& field, const QString& value) override {
    if (field != QStringLiteral("comDept")) return;
    refill();
    comDept.setCurrentIndex(comDept.findText(value));
  }
};

class DepartmentTest : public PartnersTest {};

TEST_F(DepartmentTest, ANewDepartmentIsChosenInTheExpenseFormThatOpenedTheList) {
  ExpenseForm form;
  form.refill();
  form.comDept.setCurrentIndex(0);
  openMode = QStringLiteral("edit");  // the expense form's own mode survives the list
  qui::CallerScope scope(form);
  runner.expect<TF_Dept>([&](TF_Dept& list) {
    runner.expect<TF_Dept_Sele>([&](TF_Dept_Sele& d) {
      EXPECT_EQ(openMode, QStringLiteral("add"));
      prompts.expectMessage(QStringLiteral("部门名称必须填写！"));
      d.btnOKClick();
      EXPECT_TRUE(d.isVisible());
      setText(d, "tname", QStringLiteral(" 销售部 "));
      d.btnOKClick();
    });
    list.addClick();
    EXPECT_EQ(F_DataModule->Q_Dept.field(QStringLiteral("de_sn")).asText(), QStringLiteral("100002"));
    list.btnQdClick();
  });
  qui::runModal(*F_Dept());
  EXPECT_EQ(openMode, QStringLiteral("edit"));
  EXPECT_EQ(form.comDept.currentText(), QStringLiteral("销售部"));
  EXPECT_EQ(form.comDept.itemText(form.comDept.count() - 1), QStringLiteral("添加新部门..."));

  // "退出" leaves the caller's list as it was.
  runner.expect<TF_Dept>([](TF_Dept& list) { list.reject(); });
  qui::runModal(*F_Dept());
  EXPECT_EQ(form.comDept.currentText(), QStringLiteral("销售部"));
  openMode.clear();
}

TEST_F(DepartmentTest, DepartmentsInUseAndTheBuiltInOneStay) {
  insertRow(QStringLiteral("jxc_dept"), {{QStringLiteral("de_sn"), QStringLiteral("100002")},
                                         {QStringLiteral("de_name"), QStringLiteral("财务部")}});
  insertRow(QStringLiteral("jxc_yyfy"), {{QStringLiteral("de_sn"), QStringLiteral("100002")}});
  runner.expect<TF_Dept>([&](TF_Dept& list) {
    ASSERT_TRUE(F_DataModule->Q_Dept.locate(QStringLiteral("de_sn"), QStringLiteral("100001")));
    prompts.expectMessage(QStringLiteral("该部门是系统内置部门，不能删除！"));
    list.deleteClick();
    ASSERT_TRUE(F_DataModule->Q_Dept.locate(QStringLiteral("de_sn"), QStringLiteral("100002")));
    prompts.expectMessage(QStringLiteral("该部门已经在使用，不能删除！"));
    list.deleteClick();
    // A rename keeps the expense linked: it holds the number.
    runner.expect<TF_Dept_Sele>([](TF_Dept_Sele& d) {
      EXPECT_EQ(d.control<QLineEdit>(QStringLiteral("tname"))->text(), QStringLiteral("财务部"));
      setText(d, "tname", QStringLiteral("财务中心"));
      d.btnOKClick();
    });
    list.modifyClick();
  });
  qui::runModal(*F_Dept());
  EXPECT_EQ(value(QStringLiteral("select de_name from jxc_dept d join jxc_yyfy y on y.de_sn = d.de_sn")),
            QStringLiteral("财务中心"));
}

TEST_F(DepartmentTest, RegionsGetANumberAShortCodeAndOneDefault) {
  runner.expect<TF_Zone>([&](TF_Zone& zones) {
    zones.addClick();
    prompts.expectMessage(QStringLiteral("地区名称必须填写！"));
    zones.panelOkClick();
    EXPECT_TRUE(zones.panelOpen());
    setText(zones, "tname", QStringLiteral("华北地区"));
    zones.control<QCheckBox>(QStringLiteral("chkDefault"))->setChecked(true);
    zones.panelOkClick();
    EXPECT_FALSE(zones.panelOpen());
    // A short code typed in lower case finds the region.
    setText(zones, "tSearch", QStringLiteral("hbdq"));
    EXPECT_EQ(shownColumn(*zones.grid(), QStringLiteral("z_name")).join(u','), QStringLiteral("华北地区"));
  });
  qui::runModal(*F_Zone());
  EXPECT_EQ(value(QStringLiteral("select z_sn || '/' || z_jm from jxc_zone where z_default <> 0")),
            QStringLiteral("100004/HBDQ"));

  // A region used by a customer only is refused with the suppliers' words.
  execSql(QStringLiteral("update jxc_khxx set z_name = '省会地区'"));
  runner.expect<TF_Zone>([&](TF_Zone& zones) {
    ASSERT_TRUE(F_DataModule->Q_Zone.locate(QStringLiteral("z_name"), QStringLiteral("省会地区")));
    prompts.expectMessage(QStringLiteral("该地区供货商在使用，不能删除！"));
    zones.deleteClick();
    ASSERT_TRUE(F_DataModule->Q_Zone.locate(QStringLiteral("z_name"), QStringLiteral("其他区域")));
    prompts.answer(QStringLiteral("您确定要删除当前地区吗！"), true);
    zones.deleteClick();
  });
  qui::runModal(*F_Zone());
  EXPECT_EQ(tableText(QStringLiteral("select z_name from jxc_zone order by id")),
            QStringLiteral("省会地区,地市区域,华北地区"));
}

// A region renamed reaches the customers and suppliers of its old name, so they are found by
// the new one and it stays in use; while a second region bears the old name they are left
// with it.
TEST_F(DepartmentTest, ARenamedRegionReachesItsCustomersAndSuppliers) {
  execSql(QStringLiteral("update jxc_khxx set z_name = '省会地区'"));
  execSql(QStringLiteral("update jxc_ghsxx set z_name = '地市区域'"));
  execSql(
      QStringLiteral("insert into jxc_zone (z_sn, z_name, z_jm, z_default) values ('100004', '地市区域', 'DSQY', 0)"));
  const auto rename = [&](const QString& from, const QString& to) {
    runner.expect<TF_Zone>([&](TF_Zone& zones) {
      const int row = shownColumn(*zones.grid(), QStringLiteral("z_name")).indexOf(from);
      ASSERT_GE(row, 0);
      FormDriver::clickRow(*zones.grid(), row);
      zones.modifyClick();
      setText(zones, "tname", to);
      zones.panelOkClick();
    });
    qui::runModal(*F_Zone());
  };
  rename(QStringLiteral("省会地区"), QStringLiteral("省城地区"));
  rename(QStringLiteral("地市区域"), QStringLiteral("市县区域"));
  EXPECT_EQ(value(QStringLiteral("select z_name from jxc_khxx where kh_sn = '100001'")), QStringLiteral("省城地区"));
  EXPECT_EQ(value(QStringLiteral("select z_name from jxc_ghsxx where ghs_sn = '100001'")), QStringLiteral("地市区域"))
      << "the other 地市区域 is still theirs";
  runner.expect<TF_Zone>([&](TF_Zone& zones) {
    ASSERT_TRUE(F_DataModule->Q_Zone.locate(QStringLiteral("z_name"), QStringLiteral("省城地区")));
    prompts.expectMessage(QStringLiteral("该地区供货商在使用，不能删除！"));
    zones.deleteClick();
    prompts.verifyDone();
  });
  qui::runModal(*F_Zone());
}

}  // namespace
