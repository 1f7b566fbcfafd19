/*
 * Drives the role list and the role editor and checks what they store in jxc_role. A role's rights
 * are kept in seven columns, one per module, each a string with one character per right in which 1
 * grants it. The editor shows them as a tree with a group for each module, and the tests follow
 * the rights from stored string to tree and back. As in the list of operators, a dialog's script
 * is queued before the click that opens it, and selectRole sets the current row of the shared
 * query F_DataModule->Q_Role that modify and delete work on.
 */
#include <QCheckBox>

#include "admin/role.h"
#include "admin/roleedit.h"
#include "admin/rolerights.h"
#include "core/datamodule.h"
#include "platform/ui/checktree.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "tests/support/formtest.h"

namespace {

// The order matters: index m means the same module here, in kLengths, in rightsModules() and among
// the top-level items of the tree, from cggl at 0 to qtcz at 6.
const char* const kModules[] = {"cggl", "xsgl", "kcgl", "wlzk", "tjgl", "rcgl", "qtcz"};
// Rights per module and so the length of its stored string: 17 for cggl, 22 for xsgl.
const int kLengths[] = {17, 22, 17, 15, 18, 16, 16};

// Reads the seven strings in the order of kModules. A column name can't be a bound parameter, so
// it is put into the text from the fixed list above, while the role name is bound.
QStringList storedRights(const QString& roleName) {
  QStringList strings;
  for (const char* column : kModules)
    strings.append(queryValue(QStringLiteral("select %1 from jxc_role where r_name = :n").arg(QLatin1String(column)),
                              {{QStringLiteral("n"), roleName}}));
  return strings;
}

// Tests start with a single role, the built-in 系统管理员 with number 100001.
class RolesTest : public FormTest {
 protected:
  void inList(std::function<void(TF_Role&)> action) {
    runner.expect<TF_Role>(std::move(action));
    qui::runModal(*F_Role());
  }
  // Runs the editor from the list's button with the action.
  void edit(TF_Role& list, bool modify, std::function<void(TF_Role_Add&)> action) {
    runner.expect<TF_Role_Add>(std::move(action));
    modify ? list.modifyClick() : list.addClick();
  }
  static void selectRole(const QString& sn) { ASSERT_TRUE(F_DataModule->Q_Role.locate(QStringLiteral("r_sn"), sn)); }
};

// A right is known by its position in its module's string alone. Adding or moving one ahead of
// others would give the strings already stored another meaning, so the counts and two positions
// are pinned.
TEST_F(RolesTest, VocabularyHasTheModulesAndCountsOfRights) {
  ASSERT_EQ(rightsModules().size(), 7);
  for (int m = 0; m < 7; ++m) {
    EXPECT_EQ(rightsModules()[m].column, QLatin1String(kModules[m]));
    EXPECT_EQ(rightsModules()[m].rights.size(), kLengths[m]) << kModules[m];
  }
  EXPECT_EQ(rightsModules()[6].rights[5], QStringLiteral("操作员设置"));
  EXPECT_EQ(rightsModules()[6].rights[9], QStringLiteral("系统设置"));
}

TEST_F(RolesTest, NewRoleStoresStringsOfTheModulesLengths) {
  // A role with nothing checked and one with the select-all box checked. Every column must come
  // out at full length, such as seventeen zeros for cggl, not empty or cut short.
  const struct {
    const char* name;
    bool selectAll;
    QChar fill;
  } cases[] = {{"空角色", false, QLatin1Char('0')}, {"全权", true, QLatin1Char('1')}};
  inList([&](TF_Role& list) {
    for (const auto& c : cases) {
      edit(list, false, [&](TF_Role_Add& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("增加角色"));
        setText(d, "tname", QString::fromUtf8(c.name));
        if (c.selectAll) click(d, "chkSele");
        click(d, "btnOK");
        EXPECT_FALSE(d.isVisible());
      });
    }
    // The built-in role and the two just added, whose numbers are 100002 and 100003.
    EXPECT_EQ(list.grid()->countText(), QStringLiteral("记录数：3"));
  });
  for (const auto& c : cases) {
    const QStringList strings = storedRights(QString::fromUtf8(c.name));
    for (int m = 0; m < 7; ++m) EXPECT_EQ(strings[m], QString(kLengths[m], c.fill)) << c.name << " " << kModules[m];
  }
  EXPECT_EQ(value(QStringLiteral("select r_sn from jxc_role where r_name = '全权'")), QStringLiteral("100003"));
  EXPECT_TRUE(openMode.isEmpty());
}

TEST_F(RolesTest, TreeCascadesToItemsAndShowsPartlyCheckedGroups) {
  inList([&](TF_Role& list) {
    edit(list, false, [&](TF_Role_Add& d) {
      qui::CheckTree* tree = d.tree();
      ASSERT_EQ(tree->topLevelItemCount(), 7);
      QTreeWidgetItem* purchase = tree->topLevelItem(0);
      EXPECT_EQ(purchase->text(0), QStringLiteral("采购管理"));
      qui::CheckTree::setChecked(purchase, true);
      for (int i = 0; i < purchase->childCount(); ++i) EXPECT_TRUE(qui::CheckTree::isChecked(purchase->child(i)));
      // Taking away the third of 17 rights leaves the group partly checked and puts a 0 at the
      // third place of the string: 11011111111111111.
      qui::CheckTree::setChecked(purchase->child(2), false);
      EXPECT_EQ(purchase->checkState(0), Qt::PartiallyChecked);
      QTreeWidgetItem* other = tree->topLevelItem(6);
      // The sixth right of the last module, stored as 0000010000000000. Checking one item must not
      // check the rest of its group.
      qui::CheckTree::setChecked(other->child(5), true);
      EXPECT_EQ(other->checkState(0), Qt::PartiallyChecked);
      EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::Unchecked);
      setText(d, "tname", QStringLiteral("采购员"));
      click(d, "btnOK");
    });
  });
  const QStringList strings = storedRights(QStringLiteral("采购员"));
  EXPECT_EQ(strings[0], QStringLiteral("11011111111111111"));
  EXPECT_EQ(strings[6], QStringLiteral("0000010000000000"));
}

TEST_F(RolesTest, ModifyReadsShortStringsAndWritesFullLengths) {
  // Strings shorter than their modules and one with a stray character. Missing places read as 0
  // and so does x: '101' becomes 101 and fourteen zeros, 'x1' becomes 01 and twenty zeros.
  execSql(
      QStringLiteral("insert into jxc_role (r_sn, r_name, cggl, xsgl, kcgl, wlzk, tjgl, rcgl, qtcz) "
                     "values ('100002', '店员', '101', 'x1', '', '1', '0', '0', '00000100001')"));
  inList([&](TF_Role& list) {
    selectRole(QStringLiteral("100002"));
    edit(list, true, [&](TF_Role_Add& d) {
      EXPECT_EQ(d.control<QLineEdit>(QStringLiteral("tname"))->text(), QStringLiteral("店员"));
      EXPECT_EQ(d.rightsStrings()[0], QStringLiteral("10100000000000000"));
      EXPECT_EQ(d.rightsStrings()[1], QStringLiteral("0100000000000000000000"));
      click(d, "btnOK");  // its own name is no duplicate
      EXPECT_FALSE(d.isVisible());
    });
  });
  const QStringList strings = storedRights(QStringLiteral("店员"));
  EXPECT_EQ(strings[0], QStringLiteral("10100000000000000"));
  // The eleven stored characters keep their places and five zeros are added at the end, so the
  // rights at index 5 and 10 stay the same ones.
  EXPECT_EQ(strings[6], QStringLiteral("0000010000100000"));
  EXPECT_EQ(value(QStringLiteral("select r_sn from jxc_role where r_name = '店员'")), QStringLiteral("100002"));
}

TEST_F(RolesTest, EditorRefusalsKeepItOpen) {
  // Stored with the full-width comma. The last case types the plain comma, which must be mapped
  // before the duplicate test or the two names would pass as different.
  execSql(QStringLiteral("insert into jxc_role (r_sn, r_name) values ('100002', '店员，甲')"));
  const struct {
    const char* name;
    const char* message;
  } cases[] = {{"   ", "角色名称必须填写！"},
               {"系统管理员", "角色名称已经存在，请重新输入！"},
               {"店员,甲", "角色名称已经存在，请重新输入！"}};  // the same name once mapped
  inList([&](TF_Role& list) {
    for (const auto& c : cases) {
      edit(list, false, [&](TF_Role_Add& d) {
        setText(d, "tname", QString::fromUtf8(c.name));
        prompts.expectMessage(QString::fromUtf8(c.message));
        click(d, "btnOK");
        EXPECT_TRUE(d.isVisible()) << c.name;
        prompts.verifyDone();
      });
    }
  });
  EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_role")), QStringLiteral("2"));
}

// Three roles for three outcomes of a delete: 100001 is built in, 100002 is used by clerk, and
// 100003 is unused and may go.
TEST_F(RolesTest, AdministratorRoleCannotBeModifiedOrDeleted) {
  execSql(QStringLiteral("insert into jxc_role (r_sn, r_name) values ('100002', '店员')"));
  execSql(QStringLiteral("insert into jxc_role (r_sn, r_name) values ('100003', '闲置')"));
  execSql(QStringLiteral("insert into jxc_admin (a_sn, a_name, r_sn) values ('100002', 'clerk', '100002')"));
  inList([&](TF_Role& list) {
    selectRole(QStringLiteral("100001"));
    prompts.expectMessage(QStringLiteral("系统管理员不能修改！"));
    list.modifyClick();
    // The in-use test comes first, so the built-in role used by admin gets it.
    for (const char* sn : {"100001", "100002"}) {
      selectRole(QString::fromLatin1(sn));
      prompts.expectMessage(QStringLiteral("该角色已在使用，不能删除！"));
      list.deleteClick();
    }
    // Moves admin to the other role so that nobody uses 100001. With the in-use test out of the
    // way, the refusal for the built-in role itself can show.
    execSql(QStringLiteral("update jxc_admin set r_sn = '100002' where a_sn = '100001'"));
    // The update went past the list, so its activation is run again before the next delete.
    list.activate();
    selectRole(QStringLiteral("100001"));
    prompts.expectMessage(QStringLiteral("系统管理员不能删除！"));
    list.deleteClick();
    selectRole(QStringLiteral("100003"));
    prompts.answer(QStringLiteral("您确定要删除选中的角色吗？"), true);
    list.deleteClick();
    prompts.verifyDone();
  });
  EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_role")), QStringLiteral("2"));
  // The editor is absent from the dialogs run: modifying the built-in role is refused before it
  // opens.
  EXPECT_TRUE(runner.dialogsRun() == QStringList{QStringLiteral("TF_Role")});
}

// The refusal comes from the add button, with the list itself open, and the single role left shows
// that nothing was added.
TEST_F(RolesTest, OnlyAdministratorsEditRoles) {
  loginAs(QStringLiteral("100002"), QStringLiteral("clerk"), QStringLiteral("100002"));
  inList([&](TF_Role& list) {
    prompts.expectMessage(QStringLiteral("只有系统管理员才能使用此功能！"));
    list.addClick();
    prompts.verifyDone();
  });
  EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_role")), QStringLiteral("1"));
}

}  // namespace
