// The customer list and its dialogs: the opening receivable, the checks of the add and modify
// dialogs, the salesman tree, regions, types, searches and deletion.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

#include "basicdata/partners/customersupplieredit.h"
#include "basicdata/partners/ghsgljm.h"
#include "basicdata/partners/khgl.h"
#include "basicdata/partners/khgltype.h"
#include "basicdata/partners/zone.h"
#include "basicdata/partners/zonepanel.h"
#include "core/globals.h"
#include "platform/ui/checktree.h"
#include "platform/ui/modal.h"
#include "tests/basicdata/partnersfixture.h"

namespace {

// Runs each scenario inside the customer list, which is shown modally. Handlers for dialogs opened
// from the list are queued from within the list's own handler, so they nest in the order in which
// the dialogs appear.
class CustomerTest : public PartnersTest {
 protected:
  void inList(std::function<void(TF_Khgl&)> action) {
    // Queued first, because runModal does not come back until the list has closed; the action runs
    // in between.
    runner.expect<TF_Khgl>(std::move(action));
    qui::runModal(*F_Khgl());
  }
  // Adds a customer through the list's add dialog; fill sets the fields before saving.
  void addCustomer(TF_Khgl& list, std::function<void(TF_Khgl_Add&)> fill) {
    // fill is captured by value, so the queued handler does not depend on the parameter of this
    // call.
    runner.expect<TF_Khgl_Add>([fill](TF_Khgl_Add& d) {
      fill(d);
      d.btnOKClick();
    });
    list.addClick();
  }
  static void select(const QString& sn) {
    // Changing, deleting and recoding work on this query's current row, so a test selects the
    // customer first. A failed assertion leaves just this helper.
    ASSERT_TRUE(F_DataModule->Q_Khxx.locate(QStringLiteral("kh_sn"), sn)) << sn.toStdString();
  }
  static QTreeWidgetItem* staffItem(const qui::BaseForm& d, const QString& name) {
    // Takes the first node with this text in tree order and gives null when there is none, so a
    // caller has to check the result or be sure of the name.
    for (QTreeWidgetItem* node : d.control<qui::CheckTree>(QStringLiteral("chkTree"))->nodesInOrder())
      if (node->text(0) == name) return node;
    return nullptr;
  }
};

TEST_F(CustomerTest, NewCustomerWithAnOpeningReceivableIsBookedInBothReceivableTables) {
  // The date goes into the booking and its document number, so it has to be fixed.
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
  inList([&](TF_Khgl& list) {
    addCustomer(list, [](TF_Khgl_Add& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("增加客户"));
      EXPECT_EQ(d.control<QComboBox>(QStringLiteral("comType"))->currentText(), QStringLiteral("零售客户"));
      // The blanks must not reach the table: the grid is expected to show the name without them
      // further down.
      setText(d, "kh_name", QStringLiteral(" 东方商行 "));
      d.control<QDoubleSpinBox>(QStringLiteral("kh_lwje"))->setValue(500);
    });
    // Selects the customer's bookings in either table. The new customer gets 100002, the number
    // after the built-in 100001, and the leading blank lets the text be appended to a statement.
    const QString where = QStringLiteral(" where k_type = 'kh' and k_ghskh = '100002'");
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ysyfk_dj") + where), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ysyfk") + where), QStringLiteral("1"));
    // The document number is YS, the date 261216 and a counter starting at 10001. The full 500 is
    // still open, and the entry is booked as already checked by the operator logged in.
    EXPECT_EQ(tableText(QStringLiteral("select gl_djh, k_ljje, k_yfje, k_qcje, k_djtxt, k_fkfs, k_rq, k_check, "
                                       "k_checker from jxc_ysyfk_dj") +
                            where,
                        {}, QStringLiteral("/")),
              QStringLiteral("YS26121610001/500/500/0/期初应收款/期初应收款/2026-12-16/1/admin"));
    // The second table repeats the document number and the amount, which ties the two rows
    // together.
    EXPECT_EQ(tableText(QStringLiteral("select gl_djh, k_ljje, k_djtxt, k_djlx, k_note from jxc_ysyfk") + where, {},
                        QStringLiteral("/")),
              QStringLiteral("YS26121610001/500/期初应收款/YS/客户的期初应收款"));
    EXPECT_EQ(tableText(QStringLiteral("select kh_lwje from jxc_khxx where kh_sn = '100002'")), QStringLiteral("500"));
    EXPECT_EQ(openParam, QStringLiteral("xs9"));
    // The list shows the new customer with its balance.
    select(QStringLiteral("100002"));
    // The position in the query is also the row in the grid, so the cells can be read at this
    // index.
    const int row = F_DataModule->Q_Khxx.recNo();
    EXPECT_EQ(shown(*list.grid(), row, QStringLiteral("kh_name")), QStringLiteral("东方商行"));
    EXPECT_EQ(shown(*list.grid(), row, QStringLiteral("kh_lwje")), QStringLiteral("￥500.00"));
    EXPECT_EQ(shown(*list.grid(), row, QStringLiteral("ktname")), QStringLiteral("零售客户"));

    // While nothing is booked after the opening amount, the modify dialog may change it.
    runner.expect<TF_Khgl_Modi>([](TF_Khgl_Modi& d) {
      auto* amount = d.control<QDoubleSpinBox>(QStringLiteral("kh_lwje"));
      EXPECT_TRUE(amount->isEnabled());
      amount->setValue(800);
      d.btnOKClick();
    });
    list.modifyClick();
    // The existing row is rewritten, not added to: tableText would show a second row, and both
    // amounts move from 500 to 800.
    EXPECT_EQ(tableText(QStringLiteral("select k_ljje, k_yfje from jxc_ysyfk") + where, {}, QStringLiteral("/")),
              QStringLiteral("800/800"));
    EXPECT_EQ(tableText(QStringLiteral("select k_ljje, k_yfje from jxc_ysyfk_dj") + where, {}, QStringLiteral("/")),
              QStringLiteral("800/800"));
    // The balance kept with the customer has to follow the booking, otherwise the list and the
    // receivables would disagree.
    EXPECT_EQ(tableText(QStringLiteral("select kh_lwje from jxc_khxx where kh_sn = '100002'")), QStringLiteral("800"));

    // A later movement freezes the opening amount.
    insertRow(QStringLiteral("jxc_ysyfk"), {{QStringLiteral("k_type"), QStringLiteral("kh")},
                                            {QStringLiteral("k_ghskh"), QStringLiteral("100002")},
                                            {QStringLiteral("k_djtxt"), QStringLiteral("收款单")},
                                            {QStringLiteral("k_rq"), QStringLiteral("2026-12-16")}});
    // The list's current row decides what is modified, so the customer is selected again after the
    // table was changed directly.
    select(QStringLiteral("100002"));
    runner.expect<TF_Khgl_Modi>(
        [](TF_Khgl_Modi& d) { EXPECT_FALSE(d.control<QDoubleSpinBox>(QStringLiteral("kh_lwje"))->isEnabled()); });
    list.modifyClick();
  });
}

TEST_F(CustomerTest, NoOpeningAmountWritesNoReceivableRowsAndKeepsTheAmountFrozen) {
  inList([&](TF_Khgl& list) {
    // The amount is left as the dialog offers it, so this is the path on which no opening entry is
    // created.
    addCustomer(list, [](TF_Khgl_Add& d) { setText(d, "kh_name", QStringLiteral("零散客户")); });
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ysyfk_dj")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ysyfk")), QStringLiteral("0"));
    // Without an opening entry there is nothing a changed amount could be written to, so the field
    // stays disabled.
    select(QStringLiteral("100002"));
    runner.expect<TF_Khgl_Modi>(
        [](TF_Khgl_Modi& d) { EXPECT_FALSE(d.control<QDoubleSpinBox>(QStringLiteral("kh_lwje"))->isEnabled()); });
    list.modifyClick();
  });
}

TEST_F(CustomerTest, RefusalsKeepTheDialogOpenAndTheFlagsAsTheyWere) {
  inList([&](TF_Khgl& list) {
    runner.expect<TF_Khgl_Add>([&](TF_Khgl_Add& d) {
      // The message must be announced before the click, because the prompt appears during
      // btnOKClick.
      prompts.expectMessage(QStringLiteral("客户名称必须填写！"));
      d.btnOKClick();
      EXPECT_TRUE(d.isVisible());
      // A name that exists is asked about; No leaves everything, the default flag included.
      setText(d, "kh_name", QStringLiteral("普通客户"));
      d.control<QCheckBox>(QStringLiteral("chkDefault"))->setChecked(true);
      prompts.answer(QStringLiteral("客户已经存在，确认重复添加吗？"), false);
      d.btnOKClick();
      EXPECT_TRUE(d.isVisible());
      // The default mark may move only when the customer is really saved; had it been cleared
      // before the question, answering No would leave no default customer.
      EXPECT_EQ(value(QStringLiteral("select kh_default from jxc_khxx where kh_sn = '100001'")), QStringLiteral("1"));
      // The same question with Yes saves a second customer of this name and closes the dialog.
      prompts.answer(QStringLiteral("客户已经存在，确认重复添加吗？"), true);
      d.btnOKClick();
      EXPECT_FALSE(d.isVisible());
    });
    list.addClick();
    prompts.verifyDone();
    // The new default customer is the only one.
    EXPECT_EQ(tableText(QStringLiteral("select kh_sn from jxc_khxx where kh_default <> 0 order by id")),
              QStringLiteral("100002"));
  });
}

TEST_F(CustomerTest, SalesmenAreListedInTreeOrderAndTickedAgainOnModify) {
  // With the built-in employee 100001 the tree now has three people, so that one of them can stay
  // unticked.
  insertRow(QStringLiteral("jxc_user"),
            {{QStringLiteral("u_sn"), QStringLiteral("100002")}, {QStringLiteral("u_name"), QStringLiteral("张三")}});
  insertRow(QStringLiteral("jxc_user"),
            {{QStringLiteral("u_sn"), QStringLiteral("100003")}, {QStringLiteral("u_name"), QStringLiteral("李四")}});
  inList([&](TF_Khgl& list) {
    addCustomer(list, [this](TF_Khgl_Add& d) {
      setText(d, "kh_name", QStringLiteral("华联"));
      // Ticked in the reverse of tree order, so the stored text shows which of the two orders is
      // used.
      for (const char* name : {"李四", "默认员工"}) {
        QTreeWidgetItem* item = staffItem(d, QString::fromUtf8(name));
        // In a lambda the assertion returns from the lambda alone; it keeps a null node from being
        // ticked.
        ASSERT_NE(item, nullptr);
        qui::CheckTree::setChecked(item, true);
      }
    });
    // Names and numbers are two lists in the same order, each entry followed by a comma: the first
    // name belongs to 100001, the second to 100003.
    EXPECT_EQ(value(QStringLiteral("select kh_uname || '|' || kh_usn from jxc_khxx where kh_sn = '100002'")),
              QStringLiteral("默认员工,李四,|100001,100003,"));
    select(QStringLiteral("100002"));
    runner.expect<TF_Khgl_Modi>([this](TF_Khgl_Modi& d) {
      EXPECT_TRUE(qui::CheckTree::isChecked(staffItem(d, QStringLiteral("默认员工"))));
      // The one left out has to stay unticked, which shows that the stored numbers are used and
      // not simply the whole tree ticked.
      EXPECT_FALSE(qui::CheckTree::isChecked(staffItem(d, QStringLiteral("张三"))));
      EXPECT_TRUE(qui::CheckTree::isChecked(staffItem(d, QStringLiteral("李四"))));
    });
    list.modifyClick();
  });
}

TEST_F(CustomerTest, ATypedRegionIsAddedOnceAndThePanelFillsTheField) {
  inList([&](TF_Khgl& list) {
    // Both customers name the same unknown region; the first save creates it and the second must
    // find it.
    for (const char* name : {"甲", "乙"})
      addCustomer(list, [name](TF_Khgl_Add& d) {
        setText(d, "kh_name", QString::fromUtf8(name));
        setText(d, "tZone", QStringLiteral("华南区"));
      });
    // One row, the next number after the three regions already there, and a short code made of the
    // pinyin initials of 华南区.
    EXPECT_EQ(value(QStringLiteral("select count(*) || '/' || max(z_sn) || '/' || max(z_jm) from jxc_zone "
                                   "where z_name = '华南区'")),
              QStringLiteral("1/100004/HNQ"));
    runner.expect<TF_Khgl_Add>([&](TF_Khgl_Add& d) {
      d.btnZoneClick();
      EXPECT_TRUE(d.zonePanel()->isVisible());
      // "添加(F8)" opens the region list for this dialog; the panel then shows the new region.
      runner.expect<TF_Zone>([](TF_Zone& zones) {
        // callerForm tells the region list who opened it, and it has to be empty again once the
        // list is closed.
        EXPECT_EQ(callerForm, QStringLiteral("khgl_add"));
        zones.addClick();
        setText(zones, "tname", QStringLiteral("西北区"));
        zones.panelOkClick();
      });
      // The key goes to the panel's grid, which has the focus in use. The region list opens and
      // closes inside this call, so its handler is queued above.
      QTest::keyClick(d.zonePanel()->grid(), Qt::Key_F8);
      // Three regions from the start, 华南区 from the two customers and 西北区 from the list make five.
      EXPECT_EQ(F_DataModule->Q_Zone.recordCount(), 5);
      EXPECT_EQ(callerForm, QString());
      // Typing narrows the panel's regions; its OK takes the current one.
      setText(d, "tZone", QStringLiteral("dsd"));
      // The name of the remaining region contains none of the typed letters, so the panel does not
      // search by name alone.
      EXPECT_EQ(F_DataModule->Q_Zone.recordCount(), 1);
      d.zonePanel()->okClick();
      // Taking the region replaces the search text in the field with the full name.
      EXPECT_EQ(d.control<QLineEdit>(QStringLiteral("tZone"))->text(), QStringLiteral("地市区域"));
      EXPECT_FALSE(d.zonePanel()->isVisible());
    });
    list.addClick();
  });
}

// A customer goes with its opening receivable only: its sales and till sales keep it, and so do
// its returns, exchanges and orders, the pending ones too, named in the refusal.
TEST_F(CustomerTest, DeletionLooksAtSalesAndTheBuiltInCustomer) {
  inList([&](TF_Khgl& list) {
    // Created in this order, the six get the numbers 100002 to 100007, which the rows and messages
    // below rely on. Each has an opening amount, so the refusals cannot come from that amount.
    for (const char* name : {"有销售", "有前台销售", "只有订单", "未审核退货", "未审核换货", "只有期初"})
      addCustomer(list, [name](TF_Khgl_Add& d) {
        setText(d, "kh_name", QString::fromUtf8(name));
        d.control<QDoubleSpinBox>(QStringLiteral("kh_lwje"))->setValue(10);
      });
    // These two sales rows carry no document number, and the refusals expected for them do not
    // name one.
    insertRow(QStringLiteral("jxc_lsxsd"), {{QStringLiteral("kh_sn"), QStringLiteral("100002")}});
    insertRow(QStringLiteral("jxc_posxsd"), {{QStringLiteral("kh_sn"), QStringLiteral("100003")}});
    // One row each as order, return and exchange, with a number that the refusal has to repeat.
    for (const auto& [table, sn, no] :
         {std::tuple{"jxc_xsd", "100004", "XD25030410001"}, std::tuple{"jxc_xsthd", "100005", "XT25030410001"},
          std::tuple{"jxc_xshhd", "100006", "XH25030410001"}})
      insertRow(QString::fromLatin1(table), {{QStringLiteral("kh_sn"), QString::fromLatin1(sn)},
                                             {QStringLiteral("gl_djh"), QString::fromLatin1(no)}});
    const struct {
      const char* sn;
      const char* message;
    } refused[] = {{"100002", "该客户已发生过业务，不能删除！"},
                   {"100003", "该客户已发生过业务，不能删除！"},
                   {"100004", "该客户已发生过业务，单据号：XD25030410001 不能删除！"},
                   {"100005", "该客户已发生过业务，单据号：XT25030410001 不能删除！"},
                   {"100006", "该客户已发生过业务，单据号：XH25030410001 不能删除！"},
                   {"100001", "该客户为系统内置客户，不能删除！"}};
    // Every case selects its own customer, since a refusal leaves the row in place and deletion
    // works on the current one.
    for (const auto& c : refused) {
      select(QString::fromLatin1(c.sn));
      prompts.expectMessage(QString::fromUtf8(c.message));
      list.deleteClick();
      prompts.verifyDone();
    }
    // The built-in customer with sales gets the business message.
    insertRow(QStringLiteral("jxc_lsxsd"), {{QStringLiteral("kh_sn"), QStringLiteral("100001")}});
    // Now both reasons apply to the built-in customer, so the message shows which check comes
    // first: business before built-in.
    select(QStringLiteral("100001"));
    prompts.expectMessage(QStringLiteral("该客户已发生过业务，不能删除！"));
    list.deleteClick();

    // 100007 has nothing but its opening amount, so it may go after the question, together with
    // its rows in both receivable tables.
    select(QStringLiteral("100007"));
    prompts.answer(QStringLiteral("您确定要删除当前客户吗！"), true);
    list.deleteClick();
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_khxx where kh_sn = '100007'")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ysyfk where k_ghskh = '100007'")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ysyfk_dj where k_ghskh = '100007'")), QStringLiteral("0"));
    // Six opening amounts were booked and one was deleted with its customer; the other five must
    // be untouched.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ysyfk")), QStringLiteral("5"));
  });
}

TEST_F(CustomerTest, QuickSearchAndSearchDialogFilterTheList) {
  // Written straight to the table, before the list opens, to control the short code and the
  // disabled mark. The other customer gets no short code.
  insertRow(QStringLiteral("jxc_khxx"), {{QStringLiteral("kh_sn"), QStringLiteral("100002")},
                                         {QStringLiteral("kh_name"), QStringLiteral("东方50商行")},
                                         {QStringLiteral("kh_jm"), QStringLiteral("DFSH")},
                                         {QStringLiteral("kh_lxr"), QStringLiteral("王")},
                                         {QStringLiteral("kt_sn"), QStringLiteral("1001")},
                                         {QStringLiteral("kt_name"), QStringLiteral("一级")},
                                         {QStringLiteral("kh_forbid"), 1}});
  // The address is stored with a full-width hyphen but the telephone with a plain one, which is
  // what the two searches with a hyphen below tell apart.
  insertRow(QStringLiteral("jxc_khxx"), {{QStringLiteral("kh_sn"), QStringLiteral("100003")},
                                         {QStringLiteral("kh_name"), QStringLiteral("西城5商行")},
                                         {QStringLiteral("kh_lxr"), QStringLiteral("王")},
                                         {QStringLiteral("kh_tele"), QStringLiteral("0571-8888")},
                                         {QStringLiteral("kh_address"), QStringLiteral("人民路3－5号")},
                                         {QStringLiteral("kt_sn"), QStringLiteral("1000")},
                                         {QStringLiteral("kt_name"), QStringLiteral("零售客户")}});
  inList([&](TF_Khgl& list) {
    // Disabled customers stay in the list.
    EXPECT_EQ(list.grid()->recordCount(), 3);
    // The lower-case code finds DFSH, so case does not matter, and 50 does not find the name that
    // has just a 5. An empty text brings back the whole list.
    const struct {
      const char* text;
      const char* names;
    } quick[] = {{"dfsh", "东方50商行"},
                 {"50", "东方50商行"},
                 {"商行", "东方50商行,西城5商行"},
                 {"0571-8888", "西城5商行"},  // the telephone as typed
                 {"3-5号", "西城5商行"},      // the address as it is stored, shaped
                 {"", "普通客户,东方50商行,西城5商行"}};
    for (const auto& c : quick) {
      setText(list, "tSearch", QString::fromUtf8(c.text));
      list.searchClick();
      EXPECT_EQ(shownColumn(*list.grid(), QStringLiteral("kh_name")).join(u','), QString::fromUtf8(c.names)) << c.text;
    }
    // Every criterion of the dialog must hold.
    runner.expect<TF_Khgl_Search>([](TF_Khgl_Search& d) {
      // Both inserted customers have this contact, so it is the type that narrows the result to
      // one.
      setText(d, "tlxr", QStringLiteral("王"));
      d.control<QComboBox>(QStringLiteral("comType"))->setCurrentText(QStringLiteral("一级"));
      d.btnOKClick();
    });
    list.findClick();
    EXPECT_EQ(shownColumn(*list.grid(), QStringLiteral("kh_name")).join(u','), QStringLiteral("东方50商行"));
    runner.expect<TF_Khgl_Search>([](TF_Khgl_Search& d) {
      // Parts from the middle of the text are enough: 71-88 lies within 0571-8888, and the plain
      // hyphen still finds the address.
      setText(d, "ttele", QStringLiteral("71-88"));
      setText(d, "taddress", QStringLiteral("路3-5"));
      d.btnOKClick();
    });
    list.findClick();
    EXPECT_EQ(shownColumn(*list.grid(), QStringLiteral("kh_name")).join(u','), QStringLiteral("西城5商行"));
    // Confirming the dialog without a criterion lifts the filter, so the three customers are back,
    // the disabled one among them.
    runner.expect<TF_Khgl_Search>([](TF_Khgl_Search& d) { d.btnOKClick(); });
    list.findClick();
    EXPECT_EQ(list.grid()->recordCount(), 3);
  });
}

TEST_F(CustomerTest, ATypeRenameReachesTheCustomersAndTheOpeningDialog) {
  inList([&](TF_Khgl& list) {
    runner.expect<TF_Khgl_Add>([&](TF_Khgl_Add& d) {
      setText(d, "kh_name", QStringLiteral("批发商"));
      // Three dialogs are nested here: adding a customer, the list of types and the name of one
      // type. Each handler is queued by the one around it before its dialog opens.
      runner.expect<TF_Khgl_Type>([&](TF_Khgl_Type& types) {
        EXPECT_EQ(callerForm, QStringLiteral("khgl_add"));
        ASSERT_TRUE(F_DataModule->Q_Khtype.locate(QStringLiteral("kt_sn"), QStringLiteral("1002")));
        runner.expect<TF_Khgl_Type_Sele>([](TF_Khgl_Type_Sele& sele) {
          // The blanks are trimmed before saving, as the combo box and the customer's row show
          // later.
          setText(sele, "tname", QStringLiteral(" 批发二级 "));
          sele.btnOKClick();
        });
        types.modifyClick();
        // Leaves the list with the current type, which the add dialog then selects under its new
        // name.
        types.btnQdClick();
      });
      d.btnTypeClick();
      // Coming back from the type list keeps what was typed.
      EXPECT_EQ(d.control<QLineEdit>(QStringLiteral("kh_name"))->text(), QStringLiteral("批发商"));
      EXPECT_EQ(d.control<QComboBox>(QStringLiteral("comType"))->currentText(), QStringLiteral("批发二级"));
      d.btnOKClick();
    });
    list.addClick();
    // The customer stores the type's key along with a copy of the name, and both must be those
    // after the rename.
    EXPECT_EQ(value(QStringLiteral("select kt_sn || '/' || kt_name from jxc_khxx where kh_sn = '100002'")),
              QStringLiteral("1002/批发二级"));
    EXPECT_EQ(callerForm, QString());
  });
}

TEST_F(CustomerTest, TheMenuDisablesAndRecodesTheCurrentCustomer) {
  inList([&](TF_Khgl& list) {
    select(QStringLiteral("100001"));
    // Setting the mark does not count as a click in Qt, so the handler is called by hand
    // afterwards.
    list.forbidAction()->setChecked(true);
    list.forbidClick();
    EXPECT_EQ(value(QStringLiteral("select kh_forbid from jxc_khxx where kh_sn = '100001'")), QStringLiteral("1"));
    runner.expect<TF_Ghsgl_Jm>([](TF_Ghsgl_Jm& d) {
      EXPECT_EQ(d.control<QLabel>(QStringLiteral("lName"))->text(), QStringLiteral("普通客户"));
      EXPECT_EQ(d.control<QLineEdit>(QStringLiteral("tjm"))->text(), QStringLiteral("PTKH"));
      // Typed in lower case with blanks around it, the code is stored as PTKH1.
      setText(d, "tjm", QStringLiteral(" ptkh1 "));
      d.btnOKClick();
    });
    list.shortCodeClick();
    // passDjh has to be empty again after the dialog, so that nothing is left over for a later
    // one.
    EXPECT_EQ(passDjh, QString());
    // Leaving the dialog with Esc keeps the code.
    runner.expect<TF_Ghsgl_Jm>([](TF_Ghsgl_Jm& d) {
      setText(d, "tjm", QStringLiteral("XX"));
      d.reject();
    });
    list.shortCodeClick();
  });
  // Checked after the list has closed, so one comparison covers both: the first code was saved and
  // the abandoned XX was not.
  EXPECT_EQ(value(QStringLiteral("select kh_jm from jxc_khxx where kh_sn = '100001'")), QStringLiteral("PTKH1"));
}

TEST_F(CustomerTest, TheBuiltInCustomerKeepsItsTypeAndWarehouseAndThePanelOwnsItsKeys) {
  inList([&](TF_Khgl& list) {
    select(QStringLiteral("100001"));
    runner.expect<TF_Khgl_Modi>([&](TF_Khgl_Modi& d) {
      EXPECT_FALSE(d.control<QComboBox>(QStringLiteral("comType"))->isEnabled());
      EXPECT_FALSE(d.control<QComboBox>(QStringLiteral("comCk"))->isEnabled());
      // While the region panel shows, Esc hides it and F5 takes the region, not the dialog.
      d.btnZoneClick();
      // The key is sent to the panel's grid. If it passed on to the dialog, Esc would close the
      // dialog and lose the entry.
      QTest::keyClick(d.zonePanel()->grid(), Qt::Key_Escape);
      EXPECT_FALSE(d.zonePanel()->isVisible());
      EXPECT_TRUE(d.isVisible());
      d.btnZoneClick();
      QTest::keyClick(d.zonePanel()->grid(), Qt::Key_F5);
      // F5 takes the panel's current region, and the dialog stays open.
      EXPECT_EQ(d.control<QLineEdit>(QStringLiteral("tZone"))->text(), QStringLiteral("省会地区"));
      EXPECT_TRUE(d.isVisible());
      // With the panel hidden, the same key goes to the dialog, which saves and closes.
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
    });
    list.modifyClick();
  });
  // The region was saved, while type 1000 and warehouse -1 show that the two disabled fields kept
  // their values.
  EXPECT_EQ(value(QStringLiteral("select z_name || '/' || kt_sn || '/' || ck_sn from jxc_khxx where kh_sn = '100001'")),
            QStringLiteral("省会地区/1000/-1"));
}

// Customers keep their type by key and a copy of its name: a rename reaches the customers of
// that type only, also where a file of an earlier version holds two types of one name, and a
// name another type holds is refused.
TEST_F(CustomerTest, ATypeRenameReachesItsOwnCustomersOnlyAndATakenNameIsRefused) {
  // Type 1001 is called 一级 as well, so from here on the name alone cannot tell the two types
  // apart.
  execSql(QStringLiteral("update jxc_khtype set kt_name = '一级' where kt_sn = '1002'"));
  for (const auto& [sn, type] : {std::pair{"200001", "1001"}, std::pair{"200002", "1002"}})
    execSql(QStringLiteral(
                "insert into jxc_khxx (kh_sn, kh_name, kt_sn, kt_name, kh_forbid) values (:sn, :sn, :t, '一级', 0)"),
            {{QStringLiteral("sn"), QString::fromLatin1(sn)}, {QStringLiteral("t"), QString::fromLatin1(type)}});
  // Runs the type list on its own and renames one type; a refused name leaves that type as it was.
  const auto rename = [&](const QString& typeSn, const QString& name) {
    runner.expect<TF_Khgl_Type>([&](TF_Khgl_Type& types) {
      ASSERT_TRUE(F_DataModule->Q_Khtype.locate(QStringLiteral("kt_sn"), typeSn));
      runner.expect<TF_Khgl_Type_Sele>([&](TF_Khgl_Type_Sele& sele) {
        setText(sele, "tname", name);
        sele.btnOKClick();
        // A refusal keeps the name dialog open, so it has to be closed here for modifyClick to
        // return.
        if (sele.isVisible()) sele.reject();
      });
      types.modifyClick();
    });
    qui::runModal(*F_Khgl_Type());
  };
  rename(QStringLiteral("1002"), QStringLiteral("批发"));
  // The condition picks the two customers inserted above and leaves out the built-in one. The
  // first belongs to 1001 and keeps 一级, although its old type name was the same.
  EXPECT_EQ(tableText(QStringLiteral("select kh_sn, kt_name from jxc_khxx where kh_sn like '2%' order by id")),
            QStringLiteral("200001:一级,200002:批发"));

  prompts.expectMessage(QStringLiteral("类型名称已经存在，请重新输入！"));
  // The name is compared after trimming, so the blanks do not make a taken name look new.
  rename(QStringLiteral("1003"), QStringLiteral(" 批发 "));
  prompts.verifyDone();
  EXPECT_EQ(value(QStringLiteral("select kt_name from jxc_khtype where kt_sn = '1003'")), QStringLiteral("三级"));
}

}  // namespace
