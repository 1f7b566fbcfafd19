// Warehouses: the operator tree, the month row of a new warehouse, deletion, the rename of the
// ledger copies, the searches, and the binding of the partner and staff lists to the
// warehouses an operator owns.
#include <QCheckBox>
#include <QComboBox>

#include "basicdata/partners/customersupplieredit.h"
#include "basicdata/partners/ghsgl.h"
#include "basicdata/partners/ghsglcopy.h"
#include "basicdata/partners/khgl.h"
#include "basicdata/staff/ckgl.h"
#include "basicdata/staff/user.h"
#include "basicdata/staff/warehousebinding.h"
#include "platform/ui/checktree.h"
#include "platform/ui/combokey.h"
#include "platform/ui/modal.h"
#include "tests/basicdata/partnersfixture.h"

namespace {

// Tests drive the warehouse list and its dialogs through callbacks queued before each window
// opens, then compare the tables by SQL. The database starts with two built-in warehouses, 100001
// and 100002, on which the row counts are based. Operators are chosen in a check tree and stored
// as comma-ended lists, which later decide whose partners and staff a clerk may see. Renames are
// followed into the goods ledger by number and into the cash journal by document or name.
class WarehouseTest : public PartnersTest {
 protected:
  // The window runs inside runModal, so the callback is queued beforehand and the database is
  // compared after this returns.
  void inList(std::function<void(TF_Ckgl&)> action) {
    runner.expect<TF_Ckgl>(std::move(action));
    qui::runModal(*F_Ckgl());
  }
  // Ticks whatever nodes carry this caption. A name that isn't in the tree ticks nothing and
  // raises no failure here; the dialog's refusal for a missing operator would reveal it.
  static void tickOperator(const qui::BaseForm& d, const QString& name) {
    for (QTreeWidgetItem* node : d.control<qui::CheckTree>(QStringLiteral("chkTree"))->nodesInOrder())
      if (node->text(0) == name) qui::CheckTree::setChecked(node, true);
  }
  // Sets the current row that the list's modify and delete clicks use. Its ASSERT leaves this
  // helper only, not the test that called it.
  static void select(const QString& sn) {
    ASSERT_TRUE(F_DataModule->Q_Ckxx.locate(QStringLiteral("ck_sn"), sn)) << sn.toStdString();
  }
};

TEST_F(WarehouseTest, ANewWarehouseNeedsAnOperatorAndGetsOneZeroMonthRow) {
  // The date decides the month row checked at the end, 2026-12.
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  inList([&](TF_Ckgl& list) {
    runner.expect<TF_Ckgl_Add>([&](TF_Ckgl_Add& d) {
      EXPECT_EQ(d.control<qui::CheckTree>(QStringLiteral("chkTree"))->topLevelItem(0)->text(0),
                QStringLiteral("选择操作员"));
      setText(d, "tname", QStringLiteral(" 东区仓库 "));
      // The new warehouse is to take over the default flag, which the save must clear on the
      // others, but not before the entry has passed its checks.
      d.control<QCheckBox>(QStringLiteral("chkDefault"))->setChecked(true);
      prompts.expectMessage(QStringLiteral("必须选择操作员！"));
      d.btnOKClick();
      EXPECT_TRUE(d.isVisible());
      // The refusal left the old default warehouses flagged.
      EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ckxx where ck_default <> 0")), QStringLiteral("2"));
      // The name and the default tick are still in place from the refused attempt; only the
      // operator was lacking.
      tickOperator(d, QStringLiteral("admin"));
      d.btnOKClick();
      EXPECT_FALSE(d.isVisible());
    });
    list.addClick();
    EXPECT_EQ(list.grid()->recordCount(), 3);
  });
  // The query asks for default warehouses and finds the new one. Its name is trimmed, its code is
  // DQCK, and the operator's name and number are stored each with a closing comma.
  EXPECT_EQ(value(QStringLiteral("select ck_sn || '/' || ck_name || '/' || ck_jm || '/' || ck_aname || '/' || ck_asn "
                                 "from jxc_ckxx where ck_default <> 0")),
            QStringLiteral("100003/东区仓库/DQCK/admin,/100001,"));
  // Adding the columns up tests them at once: a column left null would make the sum null instead
  // of 0. A second month row would lengthen the text and fail as well.
  EXPECT_EQ(tableText(QStringLiteral("select js_rq, js_sl + js_zje + js_xssl + js_xsje + js_cgsl + js_cgje + js_xslr + "
                                     "js_xscb from jxc_kcjs where ck_sn = '100003' order by id"),
                      {}, QStringLiteral("/")),
            QStringLiteral("2026-12/0"));
}

TEST_F(WarehouseTest, DeletionIsRefusedForLedgerRowsAndTheBuiltInWarehouses) {
  insertRow(QStringLiteral("jxc_ckxx"),
            {{QStringLiteral("ck_sn"), QStringLiteral("100003")}, {QStringLiteral("ck_name"), QStringLiteral("有账")}});
  insertRow(QStringLiteral("jxc_ckxx"), {{QStringLiteral("ck_sn"), QStringLiteral("100004")},
                                         {QStringLiteral("ck_name"), QStringLiteral("有库存")}});
  // One ledger row with the number of 100003 is enough to refuse its deletion.
  insertRow(QStringLiteral("jxc_goodslist"), {{QStringLiteral("ck_sn"), QStringLiteral("100003")}});
  insertRow(QStringLiteral("jxc_kcsp"), {{QStringLiteral("ck_sn"), QStringLiteral("100004")}});
  inList([&](TF_Ckgl& list) {
    const struct {
      const char* sn;
      const char* message;
    } refused[] = {{"100003", "该仓库中有商品，或已发生过业务，不能删除！"},
                   {"100002", "该该仓库为系统内置仓库，不能删除！"},
                   {"100001", "该该仓库为系统内置仓库，不能删除！"}};
    for (const auto& c : refused) {
      select(QString::fromLatin1(c.sn));
      prompts.expectMessage(QString::fromUtf8(c.message));
      list.deleteClick();
      // Checked in each pass, so a prompt that didn't appear is reported for the warehouse it
      // belongs to.
      prompts.verifyDone();
    }
    select(QStringLiteral("100004"));
    prompts.answer(QStringLiteral("您确定要删除该仓库信息吗！"), true);
    list.deleteClick();
    // Two built-in and two inserted warehouses make four; the three refused ones remain.
    EXPECT_EQ(list.grid()->recordCount(), 3);
  });
  EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_kcsp where ck_sn = '100004'")), QStringLiteral("1"));
}

TEST_F(WarehouseTest, RenamingCarriesIntoItsLedgerRowsAndTheCashJournal) {
  // Gives both built-in warehouses one name, so that a rename working by name alone would change
  // the rows of the wrong one too.
  execSql(QStringLiteral("update jxc_ckxx set ck_name = '同名' where ck_sn in ('100001', '100002')"));
  insertRow(QStringLiteral("jxc_goodslist"),
            {{QStringLiteral("ck_sn"), QStringLiteral("100002")}, {QStringLiteral("ck_name"), QStringLiteral("同名")}});
  insertRow(QStringLiteral("jxc_goodslist"),
            {{QStringLiteral("ck_sn"), QStringLiteral("100001")}, {QStringLiteral("ck_name"), QStringLiteral("同名")}});
  // Two warehouses of one name, as a file of an earlier version may hold them: the cash
  // journal knows the warehouse by name only, so a row follows the rename by its document.
  insertRow(QStringLiteral("jxc_goodslist"), {{QStringLiteral("ck_sn"), QStringLiteral("100002")},
                                              {QStringLiteral("gl_djh"), QStringLiteral("CJ25030410002")}});
  insertRow(QStringLiteral("jxc_goodslist"), {{QStringLiteral("ck_sn"), QStringLiteral("100001")},
                                              {QStringLiteral("gl_djh"), QStringLiteral("CJ25030410001")}});
  // The cash row has no warehouse number. Its document CJ25030410002 leads to a goods row of
  // 100002, the warehouse being renamed, so it must follow.
  insertRow(QStringLiteral("jxc_xjyh"), {{QStringLiteral("ck_name"), QStringLiteral("同名")},
                                         {QStringLiteral("gl_djh"), QStringLiteral("CJ25030410002")}});
  // The same name, but document CJ25030410001 leads to warehouse 100001, so this row has to keep
  // it.
  insertRow(QStringLiteral("jxc_xjyh"), {{QStringLiteral("ck_name"), QStringLiteral("同名")},
                                         {QStringLiteral("gl_djh"), QStringLiteral("CJ25030410001")}});
  inList([&](TF_Ckgl& list) {
    select(QStringLiteral("100002"));
    runner.expect<TF_Ckgl_Modi>([&](TF_Ckgl_Modi& d) {
      auto* tree = d.control<qui::CheckTree>(QStringLiteral("chkTree"));
      EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("选择操作员")) << "the same words as when adding";
      // The dialog opens with the stored operators ticked, here the first one.
      EXPECT_TRUE(qui::CheckTree::isChecked(tree->topLevelItem(0)->child(0)));
      setText(d, "tname", QStringLiteral("新名"));
      // Removing the last tick must be refused when modifying just as when adding; setting it
      // again lets the same dialog save.
      qui::CheckTree::setChecked(tree->topLevelItem(0)->child(0), false);
      prompts.expectMessage(QStringLiteral("必须选择操作员！"));
      d.btnOKClick();
      prompts.verifyDone();
      qui::CheckTree::setChecked(tree->topLevelItem(0)->child(0), true);
      d.btnOKClick();
    });
    list.modifyClick();
  });
  // The rows come in order of insertion. The first belongs to 100002 and is renamed, the second to
  // 100001 and is not, and the two document rows had no name to replace.
  EXPECT_EQ(tableText(QStringLiteral("select ck_sn, ck_name from jxc_goodslist order by id")),
            QStringLiteral("100002:新名,100001:同名,100002:,100001:"))
      << "the rows without a name keep none";
  // Document 10002 follows the rename and 10001 does not, though both rows held the same name
  // before.
  EXPECT_EQ(tableText(QStringLiteral("select gl_djh, ck_name from jxc_xjyh where gl_djh like 'CJ%' order by gl_djh")),
            QStringLiteral("CJ25030410001:同名,CJ25030410002:新名"));
}

TEST_F(WarehouseTest, QuickSearchRunsUpwardsAndTheSearchDialogDownwards) {
  // The code is given by hand, since a row inserted directly doesn't pass through the dialog that
  // would make it.
  insertRow(QStringLiteral("jxc_ckxx"), {{QStringLiteral("ck_sn"), QStringLiteral("100003")},
                                         {QStringLiteral("ck_name"), QStringLiteral("配件二库")},
                                         {QStringLiteral("ck_jm"), QStringLiteral("PJEK")}});
  inList([&](TF_Ckgl& list) {
    setText(list, "tSearch", QStringLiteral("配件"));
    list.searchClick();
    // Both names contain the searched word, and the numbers come in rising order.
    EXPECT_EQ(shownColumn(*list.grid(), QStringLiteral("ck_sn")).join(u','), QStringLiteral("100002,100003"));
    runner.expect<TF_Ckgl_Search>([](TF_Ckgl_Search& d) {
      // The typed letters occur in no name, so they have to match the code, whatever their case.
      setText(d, "tname", QStringLiteral("pj"));
      d.btnOKClick();
    });
    list.findClick();
    // The same two warehouses are found, with the numbers falling.
    EXPECT_EQ(shownColumn(*list.grid(), QStringLiteral("ck_sn")).join(u','), QStringLiteral("100003,100002"));
    // Searching through the dialog empties the quick search box, so the box doesn't show a word
    // the list no longer follows.
    EXPECT_EQ(list.control<QLineEdit>(QStringLiteral("tSearch"))->text(), QString());
  });
}

// With csShtc on, a clerk who owns warehouse 100002 only sees the partners and staff bound to
// all warehouses or to 100002; an operator whose number only begins like an owned entry owns
// nothing, and the warehouse list itself is never narrowed.
TEST_F(WarehouseTest, BindingNarrowsPartnerAndStaffListsToOwnedWarehouses) {
  // The switch is held as text, so it is set to the word and not to a boolean.
  csShtc = QStringLiteral("True");
  csCgyh = QStringLiteral("1");
  // Warehouse 100003 lists "1000021," which holds "100002" only as a prefix.
  insertRow(QStringLiteral("jxc_ckxx"), {{QStringLiteral("ck_sn"), QStringLiteral("100003")},
                                         {QStringLiteral("ck_name"), QStringLiteral("三库")},
                                         {QStringLiteral("ck_asn"), QStringLiteral("1000021,")}});
  // One partner, one supplier and one member of staff for each warehouse, all three under the same
  // number: 100002 is bound to 100001, 100003 to 100002 and 100004 to 100003.
  for (const auto& [sn, ck] : QList<QPair<QString, QString>>{{QStringLiteral("100002"), QStringLiteral("100001")},
                                                             {QStringLiteral("100003"), QStringLiteral("100002")},
                                                             {QStringLiteral("100004"), QStringLiteral("100003")}}) {
    insertRow(QStringLiteral("jxc_khxx"), {{QStringLiteral("kh_sn"), sn},
                                           {QStringLiteral("kh_name"), u"客户"_qs + sn},
                                           {QStringLiteral("kt_sn"), QStringLiteral("1000")},
                                           {QStringLiteral("kh_forbid"), 0},
                                           {QStringLiteral("ck_sn"), ck}});
    insertRow(
        QStringLiteral("jxc_ghsxx"),
        {{QStringLiteral("ghs_sn"), sn}, {QStringLiteral("ghs_name"), u"供"_qs + sn}, {QStringLiteral("ck_sn"), ck}});
    insertRow(QStringLiteral("jxc_user"), {{QStringLiteral("u_sn"), sn},
                                           {QStringLiteral("u_name"), u"员工"_qs + sn},
                                           {QStringLiteral("u_jy"), 0},
                                           {QStringLiteral("ck_sn"), ck}});
  }
  // The clerk is made owner of 100002 alone, so of the rows above just those numbered 100003
  // should be visible to him.
  loginClerkOwning({QStringLiteral("100002")});

  // 100001 is bound to all warehouses and 100003 to the owned one. 100004 would appear if
  // "1000021," were taken for the clerk's number.
  runner.expect<TF_Khgl>([](TF_Khgl& list) {
    EXPECT_EQ(shownColumn(*list.grid(), QStringLiteral("kh_sn")).join(u','), QStringLiteral("100001,100003"));
    EXPECT_FALSE(list.grid()->isColumnHidden(list.grid()->columnOf(QStringLiteral("ck_name"))));
  });
  qui::runModal(*F_Khgl());
  runner.expect<TF_Ghsgl>([](TF_Ghsgl& list) {
    EXPECT_EQ(shownColumn(*list.grid(), QStringLiteral("ghs_sn")).join(u','), QStringLiteral("100001,100003"));
  });
  qui::runModal(*F_Ghsgl());
  runner.expect<TF_User>([](TF_User& list) {
    EXPECT_EQ(shownColumn(*list.grid(), QStringLiteral("u_sn")).join(u','), QStringLiteral("100001,100003"));
  });
  qui::runModal(*F_User());
  // The picker follows the same binding as the staff list: the built-in member and 100003.
  runner.expect<TF_User2>([](TF_User2& picker) { EXPECT_EQ(picker.grid()->recordCount(), 2); });
  qui::runModal(*F_User2());
  // Customers offered for copying are narrowed too, or a clerk could reach those of other
  // warehouses this way.
  runner.expect<TF_Ghsgl_Copy>([](TF_Ghsgl_Copy& d) {
    EXPECT_EQ(shownColumn(*d.grid(), QStringLiteral("kh_name")).join(u','), QStringLiteral("普通客户,客户100003"));
  });
  qui::runModal(*F_Ghsgl_Copy());
  runner.expect<TF_Ckgl>([](TF_Ckgl& list) { EXPECT_EQ(list.grid()->recordCount(), 3); });
  qui::runModal(*F_Ckgl());

  // The dialogs' warehouse lists: partners get the owned ones and then all; staff only owned ones.
  QComboBox partners, staff;
  fillPartnerWarehouseCombo(&partners);
  fillStaffWarehouseCombo(&staff);
  // Compares the keys behind the entries, which are the warehouse numbers, so the captions play no
  // part.
  auto items = [](const QComboBox& c) {
    QStringList keys;
    for (int i = 0; i < c.count(); ++i) keys << qui::keyOfItem(&c, i).comboS;
    return keys.join(u',');
  };
  // The owned warehouse comes first, and -1 for all warehouses last.
  EXPECT_EQ(items(partners), QStringLiteral("100002,-1"));
  // Without the entry for all warehouses, a clerk can't bind staff beyond what he owns.
  EXPECT_EQ(items(staff), QStringLiteral("100002"));

  // The administrator role is never narrowed.
  loginAs(QStringLiteral("100001"), QStringLiteral("admin"), QStringLiteral("100001"));
  // The same two combos are filled again. Each number turns up once in the result, so filling
  // replaces the old entries.
  fillPartnerWarehouseCombo(&partners);
  fillStaffWarehouseCombo(&staff);
  // For the administrator the entry for all warehouses comes first, followed by each warehouse in
  // order.
  EXPECT_EQ(items(partners), QStringLiteral("-1,100001,100002,100003"));
  EXPECT_EQ(items(staff), QStringLiteral("-1,100001,100002,100003"));
}

// A warehouse is known by its name in the cash journal and in every list: a second one of
// the same name is refused when added and when renamed, and a name no other warehouse holds
// carries into the cash rows whatever document they come from.
TEST_F(WarehouseTest, ASecondWarehouseOfOneNameIsRefused) {
  // This cash row has no document number, so the name is the only thing that ties it to warehouse
  // 100002.
  insertRow(QStringLiteral("jxc_xjyh"), {{QStringLiteral("ck_name"), QStringLiteral("配件仓库")}});
  inList([&](TF_Ckgl& list) {
    runner.expect<TF_Ckgl_Add>([&](TF_Ckgl_Add& d) {
      setText(d, "tname", QStringLiteral(" 配件仓库 "));
      // With an operator ticked, the name is the one thing left to refuse.
      tickOperator(d, QStringLiteral("admin"));
      prompts.expectMessage(QStringLiteral("仓库名称已经存在，请重新输入！"));
      d.btnOKClick();
      prompts.verifyDone();
      EXPECT_TRUE(d.isVisible());
      // The refused dialog stays open, so it has to be closed for addClick to return.
      d.reject();
    });
    list.addClick();
    // Now the same clash from the other side: 100001 tries to take the name that 100002 holds.
    select(QStringLiteral("100001"));
    runner.expect<TF_Ckgl_Modi>([&](TF_Ckgl_Modi& d) {
      setText(d, "tname", QStringLiteral("配件仓库"));
      prompts.expectMessage(QStringLiteral("仓库名称已经存在，请重新输入！"));
      d.btnOKClick();
      prompts.verifyDone();
      EXPECT_TRUE(d.isVisible());
      d.reject();
    });
    list.modifyClick();
    select(QStringLiteral("100002"));
    runner.expect<TF_Ckgl_Modi>([&](TF_Ckgl_Modi& d) {
      // No other warehouse has this name, nor does another share the old one, so the cash row can
      // be matched by name without doubt.
      setText(d, "tname", QStringLiteral("零件仓库"));
      d.btnOKClick();
    });
    list.modifyClick();
  });
  // Neither refused attempt left a trace: there is no third warehouse, and 100001 keeps its name.
  EXPECT_EQ(tableText(QStringLiteral("select ck_sn, ck_name from jxc_ckxx order by id")),
            QStringLiteral("100001:主仓库,100002:零件仓库"));
  // The cash row follows although no document links it to the warehouse.
  EXPECT_EQ(value(QStringLiteral("select ck_name from jxc_xjyh where ck_name like '%仓库'")),
            QStringLiteral("零件仓库"));
}

}  // namespace
