// Staff: the checks of the add and modify dialogs, commission fields, the rename carried into
// the ledgers and the customers' salesman lists, deletion, and the staff picker handing its
// choice back to the form that opened it.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>

#include "basicdata/staff/user.h"
#include "platform/ui/caller.h"
#include "platform/ui/modal.h"
#include "tests/basicdata/partnersfixture.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Each test queues a callback for the next dialog of a type and then opens that dialog modally, so
// the callback drives the form while it is on screen. Answers to message boxes are queued in the
// same way, before the click that raises them. Once the modal call has returned, the tests read
// the tables and the log with SQL and compare them with what the forms should have written.
// StockForm, further down, plays the form that receives the picker's choice.
class StaffTest : public PartnersTest {
 protected:
  // The callback has to be queued before runModal, because the modal call comes back only after
  // the window has closed. Code placed after inList therefore sees the finished state of the
  // tables.
  void inList(std::function<void(TF_User&)> action) {
    runner.expect<TF_User>(std::move(action));
    qui::runModal(*F_User());
  }
  // Moves the cursor of the query the list shares with its modify and delete clicks, so it has to
  // run before them. A failed ASSERT leaves this helper only; the calling test goes on with
  // whatever row is current.
  static void select(const QString& sn) {
    ASSERT_TRUE(F_DataModule->Q_User.locate(QStringLiteral("u_sn"), sn)) << sn.toStdString();
  }
  // Writes the row straight into the table, past the dialog's checks and without a log entry, so
  // the log checks see just what the forms did.
  static void addStaffRow(const QString& sn, const QString& name, const QVariantMap& more = {}) {
    QVariantMap values{{QStringLiteral("u_sn"), sn},
                       {QStringLiteral("u_name"), name},
                       {QStringLiteral("u_jy"), 0},
                       {QStringLiteral("u_cg"), 1},
                       {QStringLiteral("u_xs"), 1},
                       {QStringLiteral("u_kc"), 0},
                       {QStringLiteral("ck_sn"), QStringLiteral("-1")}};
    // Inserting a map over a map replaces equal keys, so the caller's values win: passing u_jy = 1
    // overrides the 0 set above.
    values.insert(more);
    insertRow(QStringLiteral("jxc_user"), values);
  }
};

// The table starts with the one built-in member, 100001, so the two added here become 100002 and
// 100003.
TEST_F(StaffTest, AddingChecksTheNameAndStoresTheCommissionAsTyped) {
  inList([&](TF_User& list) {
    runner.expect<TF_User_Add>([&](TF_User_Add& d) {
      EXPECT_FALSE(d.control<QSpinBox>(QStringLiteral("tzdlr"))->isEnabled());
      prompts.expectMessage(QStringLiteral("员工姓名必须填写！"));
      d.btnOKClick();
      // The blanks around the name must not get it past the duplicate check: it is compared
      // trimmed with the built-in member's name.
      setText(d, "tname", QStringLiteral(" 默认员工 "));
      prompts.expectMessage(QStringLiteral("员工姓名不能重复！"));
      d.btnOKClick();
      EXPECT_TRUE(d.isVisible());
      // Both refusals must have been shown by now, before the entry that is meant to succeed
      // begins.
      prompts.verifyDone();
      setText(d, "tname", QStringLiteral("王小明"));
      auto* rate = d.control<QDoubleSpinBox>(QStringLiteral("ttc"));
      // With the whole text selected, the typed 5 replaces the old value instead of being inserted
      // into it.
      rate->selectAll();
      QTest::keyClicks(rate, QStringLiteral("5"));
      // The threshold counts only under the profit rule: typed under the sales rule, it is dropped.
      d.control<QComboBox>(QStringLiteral("comTcfs"))->setCurrentIndex(1);
      // The 20 is entered while the field is enabled. Going back to index 0 disables the field,
      // and the stored threshold must then be 0.
      d.control<QSpinBox>(QStringLiteral("tzdlr"))->setValue(20);
      d.control<QComboBox>(QStringLiteral("comTcfs"))->setCurrentIndex(0);
      EXPECT_FALSE(d.control<QSpinBox>(QStringLiteral("tzdlr"))->isEnabled());
      d.btnOKClick();
      EXPECT_FALSE(d.isVisible());
    });
    // Returns after the add dialog has closed, so the checks below look at a grid that should hold
    // the new row.
    list.addClick();
    select(QStringLiteral("100002"));
    // The rate is stored as plain 5 and gets its two decimals and percent sign only when shown.
    EXPECT_EQ(shown(*list.grid(), F_DataModule->Q_User.recNo(), QStringLiteral("u_tc")), QStringLiteral("5.00%"));
    EXPECT_EQ(list.grid()->countText(), QStringLiteral("合计人数：2"));

    // The counterpart of the first entry: saved while the profit rule is still chosen, the 20 must
    // be kept.
    runner.expect<TF_User_Add>([](TF_User_Add& d) {
      setText(d, "tname", QStringLiteral("李毛利"));
      d.control<QComboBox>(QStringLiteral("comTcfs"))->setCurrentIndex(1);
      d.control<QSpinBox>(QStringLiteral("tzdlr"))->setValue(20);
      d.btnOKClick();
    });
    list.addClick();
  });
  // Columns are joined by a slash and rows by a blank. For 100002 the fields read: initials WXM,
  // rate 5, rule 0 with its caption, threshold 0 although 20 was typed, then the four flags. The
  // comparison with '100001' is one of text, which works because the numbers have equal length.
  EXPECT_EQ(tableText(QStringLiteral("select u_sn, u_jm, u_tc, u_tcfs, u_tctxt, u_zdlr, u_cg, u_xs, u_kc, u_jy "
                                     "from jxc_user where u_sn > '100001' order by id"),
                      {}, QStringLiteral("/"), QStringLiteral(" ")),
            QStringLiteral("100002/WXM/5/0/按销售额提成/0/1/1/1/0 100003/LML/0/1/按毛利提成/20/1/1/1/0"));
  // One entry for each member stored; the two refused clicks must leave none.
  EXPECT_EQ(tableText(QStringLiteral("select log_note from jxc_log order by id"), {}, QString(), QStringLiteral("|")),
            QStringLiteral("增加员工：王小明|增加员工：李毛利"));
}

TEST_F(StaffTest, RenamingKeepsTheCountersAndReplacesWholeSalesmanEntries) {
  // The counters start at 7 and 9 so that a rename which rewrote the row with defaults would show.
  addStaffRow(QStringLiteral("100002"), QStringLiteral("小明"),
              {{QStringLiteral("u_cgpl"), 7}, {QStringLiteral("u_xspl"), 9}});
  // The old name is also the tail of the third entry. Replacing the bare text "小明," would turn
  // "王小明," into "王明明,", so the rename has to compare whole entries between commas.
  execSql(QStringLiteral("update jxc_khxx set kh_uname = '默认员工,小明,王小明,', kh_usn = '100001,100002,100009,'"));
  // These rows are given a name and no staff number, so the rename has to find them by the old
  // name.
  for (const QString& table : {QStringLiteral("jxc_goodslist"), QStringLiteral("jxc_xjyh"), QStringLiteral("jxc_zcmx")})
    insertRow(table, {{QStringLiteral("u_name"), QStringLiteral("小明")}});
  inList([&](TF_User& list) {
    select(QStringLiteral("100002"));
    runner.expect<TF_User_Modi>([](TF_User_Modi& d) {
      EXPECT_EQ(d.control<QLineEdit>(QStringLiteral("tname"))->text(), QStringLiteral("小明"));
      setText(d, "tname", QStringLiteral("明明"));
      d.btnOKClick();
    });
    list.modifyClick();
  });
  EXPECT_EQ(
      value(QStringLiteral("select u_name || '/' || u_cgpl || '/' || u_xspl from jxc_user where u_sn = '100002'")),
      QStringLiteral("明明/7/9"));
  // The second entry changes and the third keeps its name. The list of numbers stays as it was,
  // since a rename does not touch u_sn.
  EXPECT_EQ(value(QStringLiteral("select kh_uname || '|' || kh_usn from jxc_khxx")),
            QStringLiteral("默认员工,明明,王小明,|100001,100002,100009,"));
  for (const QString& table : {QStringLiteral("jxc_goodslist"), QStringLiteral("jxc_xjyh"), QStringLiteral("jxc_zcmx")})
    EXPECT_EQ(value(QStringLiteral("select count(*) from %1 where u_name = '明明'").arg(table)), QStringLiteral("1"))
        << table.toStdString();
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s, {}, u""_s, u"|"_s),
            QStringLiteral("修改员工：小明，改名为：明明"));
}

TEST_F(StaffTest, DeletionRefusesTheBuiltInAndStaffInBusiness) {
  addStaffRow(QStringLiteral("100002"), QStringLiteral("报销员"));
  addStaffRow(QStringLiteral("100003"), QStringLiteral("闲人"));
  // A single row carrying the number of 100002 is enough to block its deletion.
  insertRow(QStringLiteral("jxc_yyfy"), {{QStringLiteral("u_sn"), QStringLiteral("100002")}});
  inList([&](TF_User& list) {
    select(QStringLiteral("100001"));
    prompts.expectMessage(QStringLiteral("系统内置员工，不能删除！"));
    list.deleteClick();
    select(QStringLiteral("100002"));
    prompts.expectMessage(QStringLiteral("该员工已发生过业务，不能删除！"));
    list.deleteClick();
    select(QStringLiteral("100003"));
    // The confirmation is answered with yes, so this is the one deletion of the three that goes
    // through: three members become two.
    prompts.answer(QStringLiteral("您确定要删除当前员工吗！"), true);
    list.deleteClick();
    EXPECT_EQ(list.grid()->recordCount(), 2);
  });
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s, {}, u""_s, u"|"_s),
            QStringLiteral("删除员工：闲人"))
      << "refusals log nothing";
}

TEST_F(StaffTest, ADeletedStaffMemberLeavesTheSalesmenListsAndHisNumberIsNeverGivenAgain) {
  addStaffRow(QStringLiteral("100002"), QStringLiteral("小明"));
  addStaffRow(QStringLiteral("100003"), QStringLiteral("小红"));
  // The member to be deleted comes first in this customer's lists and last in the other's, so
  // removal is checked at both ends.
  insertRow(QStringLiteral("jxc_khxx"), {{QStringLiteral("kh_sn"), QStringLiteral("200001")},
                                         {QStringLiteral("kh_uname"), QStringLiteral("小红,小明,")},
                                         {QStringLiteral("kh_usn"), QStringLiteral("100003,100002,")}});
  // Reaches the customer that was there before the test; the where clause keeps the row just
  // inserted as it is.
  execSql(
      QStringLiteral("update jxc_khxx set kh_uname = '默认员工,小红,', kh_usn = '100001,100003,' "
                     "where kh_sn <> '200001'"));
  inList([&](TF_User& list) {
    select(QStringLiteral("100003"));
    prompts.answer(QStringLiteral("您确定要删除当前员工吗！"), true);
    list.deleteClick();
    prompts.verifyDone();
    runner.expect<TF_User_Add>([](TF_User_Add& d) {
      setText(d, "tname", QStringLiteral("新人"));
      d.btnOKClick();
    });
    list.addClick();
  });
  // Name and number leave their lists together, and the remaining entries keep their trailing
  // comma. Without that comma, a later comparison by whole entry would miss them.
  EXPECT_EQ(tableText(QStringLiteral("select kh_uname || '|' || kh_usn from jxc_khxx order by kh_sn"), {}, QString(),
                      QStringLiteral(" ")),
            QStringLiteral("默认员工,|100001, 小明,|100002,"));
  // The newcomer does not take the deleted member's number, and with it his customers.
  EXPECT_EQ(value(QStringLiteral("select u_sn from jxc_user where u_name = '新人'")), QStringLiteral("100004"));
}

// A form that opens the picker: it refills its own handler list with its own filter (here
// the stock staff) and selects the name handed back.
class StockForm : public qui::Caller {
 public:
  QComboBox comUser;
  // Clearing first keeps a second choice from doubling the entries. A name the filter leaves out
  // is not found, findText gives -1, and the combo ends up with nothing selected.
  void receiveChoice(const QString& field, const QString& value) override {
    if (field != QStringLiteral("comUser")) return;
    comUser.clear();
    openSelect(QStringLiteral("select u_name from jxc_user where u_kc <> 0 and u_jy = 0 order by id"));
    // QuerySelect is shared through the data module, so it is read to its end and closed before
    // the form goes on.
    for (qdb::Query& q = F_DataModule->QuerySelect; !q.eof(); q.next())
      comUser.addItem(q.field(QStringLiteral("u_name")).asText());
    F_DataModule->QuerySelect.close();
    comUser.setCurrentIndex(comUser.findText(value));
  }
};

TEST_F(StaffTest, ThePickerHandsTheChoiceBackToItsCaller) {
  addStaffRow(QStringLiteral("100002"), QStringLiteral("采购员"));  // no stock flag
  addStaffRow(QStringLiteral("100003"), QStringLiteral("离职"), {{QStringLiteral("u_jy"), 1}});
  StockForm form;
  // The built-in member is the one with the stock flag and lands at index 0. 100002 can be picked,
  // yet is missing from the caller's own list, hence -1.
  const struct {
    const char* sn;
    int selected;  // in the caller's list of stock staff
  } cases[] = {{"100001", 0}, {"100002", -1}};
  for (const auto& c : cases) {
    // Names the form as receiver for this pass and has to be alive while the picker runs; it ends
    // with the loop body.
    qui::CallerScope scope(form);
    runner.expect<TF_User2>([&](TF_User2& picker) {
      // Disabled staff are not offered; staff without the caller's flag are.
      EXPECT_EQ(picker.grid()->recordCount(), 2);
      ASSERT_TRUE(F_DataModule->Q_User.locate(QStringLiteral("u_sn"), QString::fromLatin1(c.sn)));
      picker.btnOKClick();
    });
    qui::runModal(*F_User2());
    EXPECT_EQ(form.comUser.currentIndex(), c.selected) << c.sn;
  }
  // Cancelling hands nothing back.
  form.comUser.setCurrentIndex(0);
  qui::CallerScope scope(form);
  // The loop left the combo at -1, and it was set to 0 above. An empty name handed back on cancel
  // would bring it to -1 again and so be noticed.
  runner.expect<TF_User2>([](TF_User2& picker) { picker.reject(); });
  qui::runModal(*F_User2());
  EXPECT_EQ(form.comUser.currentIndex(), 0);
}

TEST_F(StaffTest, ThePickerOffersAddAndModifyOnlyWithTheStaffRight) {
  loginClerkOwning({});
  // The fourth character of the role's rights text is the one that differs between the two halves
  // of this test.
  execSql(QStringLiteral("update jxc_role set qtcz = '1110111111111111' where r_sn = '100002'"));
  runner.expect<TF_User2>([](TF_User2& picker) {
    EXPECT_FALSE(picker.control<QPushButton>(QStringLiteral("btnAdd"))->isVisible());
    EXPECT_FALSE(picker.control<QPushButton>(QStringLiteral("btnModi"))->isVisible());
    // F8 and F9 open nothing: the runner would fail on an unexpected dialog.
    QTest::keyClick(&picker, Qt::Key_F8);
    QTest::keyClick(&picker, Qt::Key_F9);
  });
  qui::runModal(*F_User2());
  // No new login follows, so the picker opened next has to notice the changed right by itself.
  execSql(QStringLiteral("update jxc_role set qtcz = '1111111111111111' where r_sn = '100002'"));
  runner.expect<TF_User2>([&](TF_User2& picker) {
    EXPECT_TRUE(picker.control<QPushButton>(QStringLiteral("btnAdd"))->isVisible());
    // Queued from inside the picker's callback, because F8 opens the add dialog on top of the
    // picker.
    runner.expect<TF_User_Add>([](TF_User_Add& d) {
      setText(d, "tname", QStringLiteral("新人"));
      d.btnOKClick();
    });
    QTest::keyClick(&picker, Qt::Key_F8);
    // The picker has reloaded behind the closed dialog: the built-in member and the newcomer make
    // two.
    EXPECT_EQ(picker.grid()->recordCount(), 2);
  });
  qui::runModal(*F_User2());
}

}  // namespace
