/*
 * Checks the tree of goods classes in jxc_goodsclass: creating, naming, deleting, moving and
 * searching classes, and reassigning goods to them. Some tests call the goodsclass functions
 * directly and then read the tables; others go through inList, which opens the goods list with one
 * node selected and runs an action on it. A class's place is stored twice: gc_pid holds the
 * parent's gc_key, and gc_sn is a path code of four characters at the top level plus three for
 * each level below. Goods carry that code too, so a move has to rewrite both tables. Messages and
 * answers are queued on prompts before the call that raises them.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "basicdata/goods/classeditor.h"
#include "basicdata/goods/classtree.h"
#include "basicdata/goods/spxxgl.h"
#include "basicdata/goods/spxxglclass.h"
#include "platform/ui/modal.h"
#include "tests/basicdata/goodsfixture.h"

namespace {

// Rows are looked up by name because a move can change a class's key, parent and code while its
// name stays.
class GoodsClassTest : public GoodsTest {
 protected:
  struct Row {
    int key, pid;
    QString code;
  };
  // Opens the select first, since selectedText reads from the row it leaves current, and returns
  // copies that a later query cannot change.
  static Row row(QStringView name) {
    openSelect(u"select gc_key, gc_pid, gc_sn from jxc_goodsclass where gc_name = :n"_s, {{u"n"_s, name.toString()}});
    return {selectedText(u"gc_key"_s).toInt(), selectedText(u"gc_pid"_s).toInt(), selectedText(u"gc_sn"_s)};
  }
  // moveClass is given this row id rather than gc_key: a sibling move reassigns keys, so a key
  // noted earlier may belong to another class.
  static int id(QStringView name) {
    return v(u"select id from jxc_goodsclass where gc_name = :n"_s, {{u"n"_s, name.toString()}}).toInt();
  }
  // Runs the action inside the goods list with its tree's node of that key selected.
  void inList(int key, std::function<void(TF_Spxxgl&)> action) {
    // The handler is registered before runModal opens the list. It selects the node before the
    // action because createClass and deleteClass of the class editor take no argument and work on
    // the current item.
    runner.expect<TF_Spxxgl>([&](TF_Spxxgl& list) {
      list.classTree()->setCurrentItem(goodsclass::findClassItem(list.classTree(), key));
      action(list);
    });
    qui::runModal(*F_Spxxgl());
  }
};

TEST_F(GoodsClassTest, CreatingUnderTheRootAndTheDefaultClassDrawsKeysAndCodes) {
  // The default class already holds 1000, so the first class created under the root gets key 3 and
  // code 1001.
  inList(1, [](TF_Spxxgl& list) { list.classEditor()->createClass(); });
  openSelect(u"select * from jxc_goodsclass where gc_key = 3"_s);
  EXPECT_EQ(selectedText(u"gc_cid"_s), u"3");
  EXPECT_EQ(selectedText(u"gc_sn"_s), u"1001");
  EXPECT_EQ(selectedText(u"gc_jm"_s), u"XLB");
  EXPECT_EQ(selectedText(u"gc_name"_s), u"新类别");
  // Below the default class the code grows by three digits starting at 100: 1000 becomes 1000100.
  inList(2, [](TF_Spxxgl& list) {
    list.classEditor()->createClass();
    EXPECT_EQ(goodsclass::itemKey(list.classTree()->currentItem()), 4) << "the new class is selected";
  });
  EXPECT_EQ(v(u"select gc_sn from jxc_goodsclass where gc_key = 4"_s), u"1000100");
}

// 创建类别 from the tree's menu opens the new class's name for editing at once: what the
// operator types then, with Enter, is its name and short code.
TEST_F(GoodsClassTest, ANewClassIsNamedAsTypedRightAfterItsCreation) {
  inList(2, [](TF_Spxxgl& list) {
    list.classTree()->setFocus();
    list.findChild<QAction*>(u"actAddClass"_s)->trigger();
    QWidget* editor = FormDriver::focused(list);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << "the new class's name is being edited";
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), u"新类别"_s);
    // Selects the proposed name so that typing replaces it; Return then commits the edit and the
    // short code is derived from the new name.
    FormDriver::press(list, Qt::Key_A, Qt::ControlModifier);
    FormDriver::type(list, u"饮料"_s);
    FormDriver::press(list, Qt::Key_Return);
  });
  EXPECT_EQ(v(u"select gc_name || '/' || gc_jm || '/' || gc_sn from jxc_goodsclass where gc_key = 3"_s),
            u"饮料/YL/1000100");
}

TEST_F(GoodsClassTest, KeysThatAreMultiplesOfTenAreSkipped) {
  // Fills keys 3 to 19, so the next number in line is 20, which must be passed over for 21.
  for (int key = 3; key <= 19; ++key) addClass(key, 1, QString::number(1000 + key), u"c%1"_s.arg(key));
  EXPECT_EQ(goodsclass::createClass(1), 21);
  EXPECT_EQ(goodsclass::createClass(1), 22);
  EXPECT_EQ(v(u"select count(*) from jxc_goodsclass where gc_key = 20"_s), u"0");
}

TEST_F(GoodsClassTest, BottomLevelTakesNoSubClass) {
  // Thirteen characters leave room for one more level of three, making sixteen; a child of the
  // sixteen-character class would need nineteen and is refused with 0.
  addClass(3, 2, u"1000100100100"_s, u"第四层");
  addClass(4, 3, u"1000100100100100"_s, u"第五层");
  EXPECT_GT(goodsclass::createClass(3), 0);
  prompts.expectMessage(u"该类别层数已到底层，不能添加下级类别！"_s);
  EXPECT_EQ(goodsclass::createClass(4), 0);
}

TEST_F(GoodsClassTest, DeletingRefusesBuiltInsAndBranchesWithGoodsAndTakesWholeBranches) {
  prompts.expectMessage(u"该类别是系统内置类别，不能删除！"_s);
  inList(2, [](TF_Spxxgl& list) { list.classEditor()->deleteClass(); });
  addClass(3, 1, u"1001"_s, u"饮料");
  addClass(4, 3, u"1001100"_s, u"果汁");
  addClass(5, 4, u"1001100100"_s, u"橙汁");
  // The goods sit two levels below the class being deleted, so the refusal shows that the whole
  // branch is searched, not just the class itself.
  addGoods(u"1"_s, u"橙汁一号"_s, {}, u"1001100100"_s);
  prompts.expectMessage(u"该类别下有商品信息，不能删除！"_s);
  EXPECT_FALSE(goodsclass::deleteClass(3));
  execSql(u"delete from jxc_goods"_s);
  prompts.answer(u"您确定要删除当前类别吗?"_s, true);
  EXPECT_TRUE(goodsclass::deleteClass(3));
  // The root and the default class are what remains: 果汁 and 橙汁 went with their ancestor 饮料.
  EXPECT_EQ(v(u"select count(*) from jxc_goodsclass"_s), u"2");
}

TEST_F(GoodsClassTest, RenamingSetsNameAndShortCode) {
  addClass(3, 1, u"1001"_s, u"新类别");
  // Changing the item's text is enough to save: the list reacts to the edited node and stores the
  // name with its initials.
  inList(3, [](TF_Spxxgl& list) { list.classTree()->currentItem()->setText(0, u"日用百货"_s); });
  EXPECT_EQ(v(u"select gc_name || '/' || gc_jm from jxc_goodsclass where gc_key = 3"_s), u"日用百货/RYBH");
}

TEST_F(GoodsClassTest, MoveUnderAnotherClassChecksTheDepthAndRenumbersTheBranch) {
  addClass(3, 1, u"1001"_s, u"甲");
  addClass(4, 3, u"1001100"_s, u"甲一");
  addClass(5, 4, u"1001100100"_s, u"甲一一");
  addClass(6, 1, u"1002"_s, u"乙");
  // Filed under the deepest class, to show that goods follow a renumbering that starts two levels
  // above them.
  addGoods(u"1"_s, u"孙类商品"_s, {}, u"1001100100"_s);
  // 10 + 4 = 14: allowed.
  EXPECT_EQ(goodsclass::moveClass(id(u"甲"_s), id(u"乙"_s), goodsclass::MoveMode::Child), QString());
  EXPECT_EQ(row(u"甲"_s).code, u"1002100");
  EXPECT_EQ(row(u"甲一一"_s).code, u"1002100100100");
  EXPECT_EQ(row(u"甲"_s).pid, 6);
  EXPECT_EQ(v(u"select gc_sn from jxc_goods where g_sn = '1'"_s), u"1002100100100");
  // Back under the root would need 13 + 0; under 默认类别: 13 + 4 = 17, refused by name.
  const QString before = tableText(u"select gc_sn from jxc_goodsclass order by id"_s);
  EXPECT_EQ(goodsclass::moveClass(id(u"乙"_s), id(u"默认类别"_s), goodsclass::MoveMode::Child),
            u"类别‘甲一一’ 层数移动之后超过底层，不能移动到下级类别！");
  EXPECT_EQ(tableText(u"select gc_sn from jxc_goodsclass order by id"_s), before);
}

// Refusals come back as the returned text, with no prompt; an empty string means the move was
// done.
TEST_F(GoodsClassTest, MoveRefusesItselfTheRootLevelAndItsOwnBranch) {
  addClass(3, 1, u"1001"_s, u"甲");
  addClass(4, 3, u"1001100"_s, u"甲一");
  const struct {
    const char* source;
    const char* target;
    goodsclass::MoveMode mode;
    const char* refusal;
  } cases[] = {
      {"甲", "甲", goodsclass::MoveMode::Child, "移动的类别不能与目标类别相同，请选择其他类别！"},
      {"甲", "所有类别", goodsclass::MoveMode::After, "当前类别是最高级类别，不能出现同级别的类别！"},
      {"甲", "甲一", goodsclass::MoveMode::Child, "不能将类别移动到它自己的下级类别中！"},
      {"甲", "甲一", goodsclass::MoveMode::Before, "不能将类别移动到它自己的下级类别中！"},
  };
  const QString before = tableText(u"select gc_key, gc_pid, gc_sn from jxc_goodsclass order by id"_s);
  for (const auto& c : cases)
    EXPECT_EQ(goodsclass::moveClass(id(QString::fromUtf8(c.source)), id(QString::fromUtf8(c.target)), c.mode),
              QString::fromUtf8(c.refusal));
  EXPECT_EQ(tableText(u"select gc_key, gc_pid, gc_sn from jxc_goodsclass order by id"_s), before);
}

TEST_F(GoodsClassTest, SiblingMoveShiftsKeysAndChildrenFollow) {
  // Root 1, default 2; top-level classes keyed 5..8, one child under 7.
  addClass(5, 1, u"1001"_s, u"S");
  addClass(6, 1, u"1002"_s, u"A");
  addClass(7, 1, u"1003"_s, u"B");
  addClass(8, 1, u"1004"_s, u"T");
  addClass(9, 7, u"1003100"_s, u"B1");
  addClass(11, 5, u"1001100"_s, u"S1");
  // S takes T's key 8, and A, B and T each drop by one to close the gap at 5. Since gc_pid refers
  // to keys, B1 must go from 7 to 6 and S1 from 5 to 8.
  EXPECT_EQ(goodsclass::moveClass(id(u"S"_s), id(u"T"_s), goodsclass::MoveMode::After), QString());
  EXPECT_EQ(row(u"A"_s).key, 5);
  EXPECT_EQ(row(u"B"_s).key, 6);
  EXPECT_EQ(row(u"T"_s).key, 7);
  EXPECT_EQ(row(u"S"_s).key, 8);
  EXPECT_EQ(row(u"B1"_s).pid, 6) << "a child follows its shifted parent";
  EXPECT_EQ(row(u"S1"_s).pid, 8) << "S's child follows S";
  EXPECT_EQ(row(u"S"_s).code, u"1001") << "the same parent keeps the codes";
  // Back before A: the range shifts up again.
  EXPECT_EQ(goodsclass::moveClass(id(u"S"_s), id(u"A"_s), goodsclass::MoveMode::Before), QString());
  EXPECT_EQ(row(u"S"_s).key, 5);
  EXPECT_EQ(row(u"A"_s).key, 6);
  EXPECT_EQ(row(u"B1"_s).pid, 7);
  EXPECT_EQ(row(u"S1"_s).pid, 5);
}

TEST_F(GoodsClassTest, SiblingMoveUnderAnotherParentRenumbersAndRefusesTooDeepBranches) {
  addClass(3, 1, u"1001"_s, u"甲");
  addClass(4, 3, u"1001100"_s, u"甲一");
  addClass(5, 4, u"1001100100"_s, u"甲一一");
  addClass(6, 5, u"1001100100100"_s, u"甲一一一");
  addClass(7, 1, u"1002"_s, u"乙");
  addGoods(u"1"_s, u"乙类商品"_s, {}, u"1002"_s);
  addClass(8, 7, u"1002100"_s, u"乙一");
  addClass(9, 8, u"1002100100"_s, u"乙一一");
  // 乙 beside 甲一: its codes take the third level.
  EXPECT_EQ(goodsclass::moveClass(id(u"乙"_s), id(u"甲一"_s), goodsclass::MoveMode::After), QString());
  EXPECT_EQ(row(u"乙"_s).code, u"1001101");
  EXPECT_EQ(row(u"乙一"_s).code, u"1001101100");
  // Compared with the current key of 甲 rather than 3, because a sibling move may shift keys.
  EXPECT_EQ(row(u"乙"_s).pid, row(u"甲"_s).key);
  EXPECT_EQ(v(u"select gc_sn from jxc_goods where g_sn = '1'"_s), u"1001101");
  // 乙 (two levels below it) beside 甲一一一 would give 乙一一 19 characters.
  const QString before = tableText(u"select gc_key, gc_pid, gc_sn from jxc_goodsclass order by id"_s);
  // 乙 would take thirteen characters beside 甲一一一, 乙一 sixteen and 乙一一 nineteen, past the limit of
  // sixteen.
  EXPECT_EQ(goodsclass::moveClass(id(u"乙"_s), id(u"甲一一一"_s), goodsclass::MoveMode::After),
            u"类别‘乙一一’ 层数移动之后超过底层，不能移动！");
  EXPECT_EQ(tableText(u"select gc_key, gc_pid, gc_sn from jxc_goodsclass order by id"_s), before);
}

TEST_F(GoodsClassTest, MoveDialogMovesTheListsCurrentClassUnderTheClickedOne) {
  addClass(3, 1, u"1001"_s, u"甲");
  addClass(4, 1, u"1002"_s, u"乙");
  // Queued in the order the two clicks on btnOK raise them: first the refusal of the class itself
  // as target, then the success.
  prompts.expectMessage(u"移动的类别不能与目标类别相同，请选择其他类别！"_s).expectMessage(u"类别移动成功！"_s);
  inList(3, [this](TF_Spxxgl& list) {
    runner.expect<TF_Spxxgl_Move>([](TF_Spxxgl_Move& d) {
      d.tree()->setCurrentItem(goodsclass::findClassItem(d.tree(), 3));
      click(d, "btnOK");
      EXPECT_TRUE(d.isVisible());
      d.tree()->setCurrentItem(goodsclass::findClassItem(d.tree(), 4));
      // The first entry places the class beneath the target, as the resulting code 1002100 shows.
      d.control<QComboBox>(u"comLb"_s)->setCurrentIndex(0);
      click(d, "btnOK");
    });
    list.moveClass();
    EXPECT_EQ(list.classTree()->currentItem()->text(0), u"所有类别") << "the list shows its tree from the root again";
  });
  EXPECT_EQ(row(u"甲"_s).code, u"1002100");
}

TEST_F(GoodsClassTest, ChooserMovesExactlyTheSelectedGoods) {
  addClass(3, 1, u"1001"_s, u"饮料");
  // Added without a class code, these goods start in the default class, 1000.
  for (const char* sn : {"1", "2", "3", "4"}) addGoods(QString::fromLatin1(sn), QString(u"商品"_s + QLatin1String(sn)));
  prompts.expectMessage(u"请选择商品类别！"_s);
  inList(1, [this](TF_Spxxgl& list) {
    runner.expect<TF_Spxxgl_Class>([](TF_Spxxgl_Class& d) {
      click(d, "btnOK");  // the root is selected: no class yet
      d.tree()->setCurrentItem(goodsclass::findClassItem(d.tree(), 3));
      click(d, "btnOK");
    });
    // The goods must be selected before changeClass opens the chooser; 3 is left out to show that
    // unselected goods keep their class.
    list.selectGoods({u"1"_s, u"2"_s, u"4"_s});
    list.changeClass();
  });
  EXPECT_EQ(tableText(u"select g_sn from jxc_goods where gc_sn = '1001' and gc_cid = 3 order by g_sn"_s), u"1,2,4");
  EXPECT_EQ(v(u"select gc_sn from jxc_goods where g_sn = '3'"_s), u"1000");
}

TEST_F(GoodsClassTest, SearchSelectsTheFirstMatchOrTheFirstClass) {
  addClass(3, 1, u"1001"_s, u"饮料");
  execSql(u"update jxc_goodsclass set gc_jm = 'YL' where gc_key = 3"_s);
  inList(1, [](TF_Spxxgl& list) {
    EXPECT_TRUE(list.classEditor()->searchClass(u"YL"_s));
    EXPECT_EQ(list.classTree()->currentItem()->text(0), u"饮料");
    // The search starts from 饮料, so ending on 默认类别 shows that a miss moves the selection to the
    // first class below the root instead of leaving it.
    setText(list, "tname", u"无此类别"_s);
    click(list, "btnSearch");
    EXPECT_EQ(list.classTree()->currentItem()->text(0), u"默认类别");
  });
}

}  // namespace
