// The supplier list and its dialogs: the opening payable, the rename carried into the ledger
// copies in one transaction, the note cut, types, the copy from customers and deletion.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "basicdata/partners/customersupplieredit.h"
#include "basicdata/partners/ghsgl.h"
#include "basicdata/partners/ghsglcopy.h"
#include "basicdata/partners/ghsgltype.h"
#include "basicdata/partners/khgl.h"
#include "platform/db/dberror.h"
#include "platform/ui/modal.h"
#include "platform/ui/screenfit.h"
#include "tests/basicdata/partnersfixture.h"
#include "tests/support/injectedfailure.h"
#include "tests/support/tabletext.h"

namespace {

// Tests work on the supplier list through its dialogs, each driven by a callback queued before the
// window opens, or call the partner functions directly where an exception is to be seen. Rows
// planted in the goods ledger and the cash journal carry a short tag as their note, and one query
// turns them into a single line of text. That makes it easy to see which copies a rename reached.
// Expected prompts are queued before the click that raises them, and the tables are read after the
// windows have closed.
class SupplierTest : public PartnersTest {
 protected:
  // Queues the callback first, since runModal blocks until the list is closed.
  void inList(std::function<void(TF_Ghsgl&)> action) {
    runner.expect<TF_Ghsgl>(std::move(action));
    qui::runModal(*F_Ghsgl());
  }
  // Makes the supplier current in the shared query, on which the list's modify and delete clicks
  // work. A failed ASSERT ends this helper but not the calling test.
  static void select(const QString& sn) {
    ASSERT_TRUE(F_DataModule->Q_Ghsxx.locate(QStringLiteral("ghs_sn"), sn)) << sn.toStdString();
  }
  // Number -1 with the caption for all warehouses leaves the supplier bound to no single one. The
  // row is written without an opening payable, so no ledger entry stands in the way of a deletion.
  static void addSupplierRow(const QString& sn, const QString& name) {
    insertRow(QStringLiteral("jxc_ghsxx"), {{QStringLiteral("ghs_sn"), sn},
                                            {QStringLiteral("ghs_name"), name},
                                            {QStringLiteral("ck_sn"), QStringLiteral("-1")},
                                            {QStringLiteral("ck_name"), QStringLiteral("所有仓库")}});
  }
  // Ledger and cash-journal rows that copy a partner's number and name.
  static void addCopies(const QString& sn, const QString& name, const QString& note) {
    // The note doubles as the row's tag. Both tables get the same one, and copies() tells them
    // apart by prefix.
    insertRow(QStringLiteral("jxc_goodslist"),
              {{QStringLiteral("ghs_sn"), sn}, {QStringLiteral("ghs_name"), name}, {QStringLiteral("gl_note"), note}});
    insertRow(QStringLiteral("jxc_xjyh"),
              {{QStringLiteral("ghs_sn"), sn}, {QStringLiteral("ghs_name"), name}, {QStringLiteral("xj_note"), note}});
  }
  // Gives one "tag:name" per row: goods ledger first, then the cash journal with an x before the
  // tag, each in the order of insertion. Tag a with name N becomes "a:N xa:N". Cash rows without a
  // partner number are left out, so other entries in the journal don't disturb the comparison.
  static QString copies() {
    return tableText(QStringLiteral("select n from (select gl_note || ':' || ghs_name as n, 0 as part, id from "
                                    "jxc_goodslist union all select 'x' || xj_note || ':' || ghs_name, 1, id from "
                                    "jxc_xjyh where ifnull(ghs_sn, '') <> '') c order by part, id"),
                     {}, QStringLiteral(":"), QStringLiteral(" "));
  }
};

// Three pairs of copies separate the two conditions: a matches by number and name, b by name
// alone, c by number alone. Only a may change.
TEST_F(SupplierTest, RenamingASupplierChangesOnlyTheCopiesOfItsNumberAndOldName) {
  addSupplierRow(QStringLiteral("100002"), QStringLiteral("老字号"));
  addSupplierRow(QStringLiteral("100003"), QStringLiteral("老字号"));
  addCopies(QStringLiteral("100002"), QStringLiteral("老字号"), QStringLiteral("a"));
  addCopies(QStringLiteral("100003"), QStringLiteral("老字号"), QStringLiteral("b"));  // another supplier, same name
  addCopies(QStringLiteral("100002"), QStringLiteral("别名"), QStringLiteral("c"));    // own number, other name
  // A customer may have the same number and name as the supplier; the rename must stay within the
  // supplier table.
  insertRow(QStringLiteral("jxc_khxx"), {{QStringLiteral("kh_sn"), QStringLiteral("100002")},
                                         {QStringLiteral("kh_name"), QStringLiteral("老字号")}});
  inList([&](TF_Ghsgl& list) {
    select(QStringLiteral("100002"));
    runner.expect<TF_Ghsgl_Modi>([](TF_Ghsgl_Modi& d) {
      EXPECT_EQ(d.control<QLineEdit>(QStringLiteral("ghs_name"))->text(), QStringLiteral("老字号"));
      // The blanks around the new name must reach neither the supplier nor its copies.
      setText(d, "ghs_name", QStringLiteral(" 新字号 "));
      d.btnOKClick();
      EXPECT_FALSE(d.isVisible());
    });
    list.modifyClick();
  });
  // Tag a changes in both tables, while b and c keep their names in both.
  EXPECT_EQ(copies(), QStringLiteral("a:新字号 b:老字号 c:别名 xa:新字号 xb:老字号 xc:别名"));
  EXPECT_EQ(
      tableText(QStringLiteral("select ghs_name from jxc_ghsxx where ghs_sn in ('100002', '100003') order by id")),
      QStringLiteral("新字号,老字号"));
  EXPECT_EQ(value(QStringLiteral("select kh_name from jxc_khxx where kh_sn = '100002'")), QStringLiteral("老字号"));
}

// A rename that fails in one of the tables leaves the partner and every copy as they were.
TEST_F(SupplierTest, ARenameThatFailsHalfwayLeavesEveryCopyAsItWas) {
  // Runs the same failure for suppliers and customers. The copies of both kinds lie in the same
  // ghs_ columns, so addCopies and copies() serve either one.
  const struct {
    const PartnerKind& kind;
    const char* table;
  } kinds[] = {{supplierKind(), "jxc_ghsxx"}, {customerKind(), "jxc_khxx"}};
  for (const auto& c : kinds) {
    // Adds the table to any failure message, which would otherwise not tell the two passes apart.
    SCOPED_TRACE(c.table);
    // The first pass leaves its copies behind. Without this clearing, the second would find each
    // tag twice.
    execSql(QStringLiteral("delete from jxc_goodslist"));
    execSql(QStringLiteral("delete from jxc_xjyh where ifnull(ghs_sn, '') <> ''"));
    // Both kinds keep their columns under their own prefix, so the kind's text builds the column
    // name: ghs gives ghs_name, kh gives kh_name.
    execSql(
        QStringLiteral("update %1 set %2_name = '旧名' where id = 1").arg(QString::fromLatin1(c.table), c.kind.kind));
    addCopies(QStringLiteral("100001"), QStringLiteral("旧名"), QStringLiteral("a"));
    // Updates of the cash journal now fail, while the partner table and the goods ledger can still
    // be written. Changes already made there have to be undone for the checks below to hold.
    failWrites(QStringLiteral("refuse_rename"), QStringLiteral("update"), QStringLiteral("jxc_xjyh"),
               QStringLiteral("cash journal locked"));
    PartnerRecord r;
    r.name = QStringLiteral("新名");
    r.warehouseSn = QStringLiteral("-1");
    r.warehouseName = QStringLiteral("所有仓库");
    r.typeSn = QStringLiteral("1000");
    // Called without the dialog so that the exception itself can be checked. The 1 is the row's
    // id, not its partner number.
    EXPECT_THROW(modifyPartner(c.kind, 1, r), qdb::DbError);
    // Lifted in every pass, before the next one sets it up under the same name. EXPECT_THROW
    // doesn't end the test, so this line runs even when no exception came.
    stopFailing(QStringLiteral("refuse_rename"), QStringLiteral("jxc_xjyh"));
    EXPECT_EQ(
        value(QStringLiteral("select %1_name from %2 where id = 1").arg(c.kind.kind, QString::fromLatin1(c.table))),
        QStringLiteral("旧名"));
    // The goods ledger must show the old name as well, although its own update was not the one
    // refused.
    EXPECT_EQ(copies(), QStringLiteral("a:旧名 xa:旧名"));
  }
}

TEST_F(SupplierTest, NewSupplierWithAnOpeningPayableAndANoteCutTo64) {
  // The document number is made from the date, so the clock is fixed to make it predictable.
  qos::Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
  // With 100 characters the note is longer than the 64 the add dialog keeps.
  const QString note = QString(100, QChar(u'注'));
  inList([&](TF_Ghsgl& list) {
    runner.expect<TF_Ghsgl_Add>([&](TF_Ghsgl_Add& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("添加供货商"));
      // No type is chosen on add: the blank line comes first.
      EXPECT_EQ(d.control<QComboBox>(QStringLiteral("comType"))->currentText(), QString());
      setText(d, "ghs_name", QStringLiteral("远方供应"));
      setText(d, "ghs_note", note);
      d.control<QDoubleSpinBox>(QStringLiteral("ghs_lwje"))->setValue(1200);
      // For suppliers F5 saves even while the region panel shows.
      d.btnZoneClick();
      // Saving has to close the dialog here, not just the panel opened a moment ago.
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
    });
    list.addClick();
    // The list behind shows the new supplier.
    EXPECT_EQ(list.grid()->recordCount(), 2);
  });
  // The note is cut to 64 characters, the opening amount is kept with the supplier, and the
  // counter starts at 0.
  EXPECT_EQ(
      tableText(QStringLiteral("select length(ghs_note), ghs_lwje, ghs_pl from jxc_ghsxx where ghs_sn = '100002'"), {},
                QStringLiteral("/")),
      QStringLiteral("64/1200/0"));
  // The number reads YF, then 260305 for 5 March 2026, then 10001. The amount typed in the dialog
  // is booked against the new supplier's number.
  EXPECT_EQ(tableText(QStringLiteral("select gl_djh, k_type, k_djlx, k_djtxt, k_note, k_ljje from jxc_ysyfk "
                                     "where k_ghskh = '100002'"),
                      {}, QStringLiteral("/")),
            QStringLiteral("YF26030510001/ghs/YF/期初应付款/供货商的期初应付款/1200"));
  // The payable also gets its row in the second table, and just one.
  EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ysyfk_dj where k_type = 'ghs'")), QStringLiteral("1"));
  EXPECT_EQ(openParam, QString());
}

// On a 1024 x 768 screen the add dialog shows every field without scrolling, and its "…"
// buttons show their caption whole under a look whose buttons are padded.
TEST_F(SupplierTest, AddDialogNeedsNoScrollingAndItsChooserButtonsShowTheirCaption) {
  // Opened and checked before the application's style is touched, so a missing file ends the test
  // with nothing to restore.
  QFile sheet(QCoreApplication::applicationDirPath() + QStringLiteral("/skinfiles/daylight.qss"));
  ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
  // The style sheet belongs to the whole application and would otherwise carry over into later
  // tests.
  const QString saved = qApp->styleSheet();
  qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
  runner.expect<TF_Ghsgl_Add>([](TF_Ghsgl_Add& d) {
    // Lets pending layout work finish; the scroll range and button sizes measured below depend on
    // it.
    QApplication::processEvents();
    auto* fields = d.findChild<qui::FittingScrollArea*>();
    // A failure here leaves the callback only, so the old style sheet is still put back at the
    // end.
    ASSERT_NE(fields, nullptr);
    // A range that ends at 0 means the content fits into the visible height.
    EXPECT_EQ(fields->verticalScrollBar()->maximum(), 0);
    for (const char* name : {"btnType", "btnZone"}) {
      auto* button = d.control<QPushButton>(QString::fromLatin1(name));
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      // Asks the style for the room left inside the padding. The button's own width would include
      // the padding and hide a clipped caption.
      const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      EXPECT_GE(room.width(), button->fontMetrics().horizontalAdvance(button->text())) << name;
    }
  });
  qui::runModal(*F_Ghsgl_Add());
  // Runs after the modal call, when the dialog no longer needs the look under test.
  qApp->setStyleSheet(saved);
}

// A supplier goes with its opening payable only: purchase receipts keep it, so do its returns
// and orders, the pending ones too, and any other row of its payable ledger (a payment), named
// in the refusal.
TEST_F(SupplierTest, DeletionKeepsSuppliersWithReceiptsOrLedgerHistory) {
  addSupplierRow(QStringLiteral("100002"), QStringLiteral("有进货"));
  addSupplierRow(QStringLiteral("100003"), QStringLiteral("有付款"));
  addSupplierRow(QStringLiteral("100004"), QStringLiteral("未审核退货"));
  addSupplierRow(QStringLiteral("100005"), QStringLiteral("只有订单"));
  addSupplierRow(QStringLiteral("100006"), QStringLiteral("只有期初"));
  // This receipt has no document number, and the refusal for 100002 accordingly names none.
  insertRow(QStringLiteral("jxc_jhd"), {{QStringLiteral("ghs_sn"), QStringLiteral("100002")}});
  insertRow(QStringLiteral("jxc_thd"), {{QStringLiteral("ghs_sn"), QStringLiteral("100004")},
                                        {QStringLiteral("gl_djh"), QStringLiteral("CT25030410002")}});
  insertRow(QStringLiteral("jxc_cgd"), {{QStringLiteral("ghs_sn"), QStringLiteral("100005")},
                                        {QStringLiteral("gl_djh"), QStringLiteral("CD25030410001")}});
  // A ledger row with a document caption other than that of the opening payable counts as history
  // and blocks the deletion.
  insertRow(QStringLiteral("jxc_ysyfk"), {{QStringLiteral("k_type"), QStringLiteral("ghs")},
                                          {QStringLiteral("k_ghskh"), QStringLiteral("100003")},
                                          {QStringLiteral("gl_djh"), QStringLiteral("FK25030410001")},
                                          {QStringLiteral("k_djtxt"), QStringLiteral("付款单")}});
  // The opening payable lies in two tables, and both rows have to go together with the supplier.
  for (const char* table : {"jxc_ysyfk", "jxc_ysyfk_dj"})
    insertRow(QString::fromLatin1(table), {{QStringLiteral("k_type"), QStringLiteral("ghs")},
                                           {QStringLiteral("k_ghskh"), QStringLiteral("100006")},
                                           {QStringLiteral("gl_djh"), QStringLiteral("YF25030410001")},
                                           {QStringLiteral("k_djtxt"), QStringLiteral("期初应付款")}});
  inList([&](TF_Ghsgl& list) {
    // Pairs each supplier with its exact refusal. Where a document stands in the way, its number
    // has to appear in the text, so finding the wrong document would fail too.
    const struct {
      const char* sn;
      const char* message;
    } refused[] = {{"100002", "该供货商已发生过业务，不能删除！"},
                   {"100001", "该供货商为系统内置供货商，不能删除！"},
                   {"100003", "该供货商已发生过业务，单据号：FK25030410001 不能删除！"},
                   {"100004", "该供货商已发生过业务，单据号：CT25030410002 不能删除！"},
                   {"100005", "该供货商已发生过业务，单据号：CD25030410001 不能删除！"}};
    for (const auto& c : refused) {
      // Every pass sets the current row anew, since the click deletes whatever the shared query
      // points at.
      select(QString::fromLatin1(c.sn));
      prompts.expectMessage(QString::fromUtf8(c.message));
      list.deleteClick();
    }
    // Has nothing but its opening payable, so the question is asked instead of a refusal, and yes
    // removes it.
    select(QStringLiteral("100006"));
    prompts.answer(QStringLiteral("您确定要删除当前供货商吗！"), true);
    list.deleteClick();
    prompts.verifyDone();
  });
  EXPECT_EQ(tableText(QStringLiteral("select ghs_sn from jxc_ghsxx order by id")),
            QStringLiteral("100001,100002,100003,100004,100005"));
  // The opening row YF25030410001 has gone with its supplier; the payment of the refused 100003 is
  // still there.
  EXPECT_EQ(tableText(QStringLiteral("select gl_djh from jxc_ysyfk where k_type = 'ghs' order by id")),
            QStringLiteral("FK25030410001"));
  // The second table must not keep a row for a supplier that no longer exists.
  EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ysyfk_dj where k_ghskh = '100006'")), QStringLiteral("0"));
}

TEST_F(SupplierTest, CopyingACustomerMakesASupplierOnceAndKeepsItsWholeNote) {
  // The note is given 100 characters, more than the add dialog would let through, to show that
  // copying follows another rule.
  execSql(QStringLiteral("update jxc_khxx set kh_note = :note, kh_tele = '123' where kh_sn = '100001'"),
          {{QStringLiteral("note"), QString(100, QChar(u'备'))}});
  inList([&](TF_Ghsgl& list) {
    runner.expect<TF_Ghsgl_Copy>([](TF_Ghsgl_Copy& d) {
      EXPECT_EQ(d.grid()->recordCount(), 1);
      d.btnOKClick();
      EXPECT_FALSE(d.isVisible());
    });
    list.copyClick();
    // The same customer is chosen again: its name now exists among the suppliers, so the copy is
    // refused and the dialog stays open.
    runner.expect<TF_Ghsgl_Copy>([&](TF_Ghsgl_Copy& d) {
      prompts.expectMessage(QStringLiteral("供货商已经存在！"));
      d.btnOKClick();
      EXPECT_TRUE(d.isVisible());
    });
    list.copyClick();
  });
  // Read in order: next free number, the customer's name, its type's name, telephone, note length
  // 100, all warehouses, not the default.
  EXPECT_EQ(value(QStringLiteral("select ghs_sn || '/' || ghs_name || '/' || gt_name || '/' || ghs_tele || '/' || "
                                 "length(ghs_note) || '/' || ck_sn || '/' || ghs_default from jxc_ghsxx "
                                 "where ghs_name = '普通客户'")),
            QStringLiteral("100002/普通客户/零售客户/123/100/-1/0"));
  // Copying books no opening payable, unlike adding a supplier with an amount.
  EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ysyfk")), QStringLiteral("0"));
}

// Three windows lie on top of each other: list, add dialog and type window. Each callback is
// queued from within the one below it.
TEST_F(SupplierTest, SupplierTypesInUseStayAndTheChosenTypeReturnsToTheDialog) {
  inList([&](TF_Ghsgl& list) {
    runner.expect<TF_Ghsgl_Add>([&](TF_Ghsgl_Add& d) {
      setText(d, "ghs_name", QStringLiteral("乙方"));
      runner.expect<TF_Ghsgl_Type>([&](TF_Ghsgl_Type& types) {
        // The type window serves more than one opening, and this value tells it which form waits
        // for the choice.
        EXPECT_EQ(callerForm, QStringLiteral("ghsgl_add"));
        types.addClick();
        // An empty name is refused and the entry panel stays open, so the name can be filled in
        // and confirmed again.
        prompts.expectMessage(QStringLiteral("供货商类型名称必须填写！"));
        types.panelOkClick();
        EXPECT_TRUE(types.panelOpen());
        setText(types, "tname", QStringLiteral("D级供货商"));
        types.panelOkClick();
        EXPECT_FALSE(types.panelOpen());
        // The row that is current on leaving is the one handed back, so the new type is located
        // just before the exit.
        ASSERT_TRUE(F_DataModule->Q_GhsType.locate(QStringLiteral("gt_name"), QStringLiteral("D级供货商")));
        types.btnExitClick();
      });
      d.btnTypeClick();
      // The combo has to list a type that did not exist when the dialog opened, and have it
      // selected.
      EXPECT_EQ(d.control<QComboBox>(QStringLiteral("comType"))->currentText(), QStringLiteral("D级供货商"));
      d.btnOKClick();
    });
    list.addClick();
  });
  // Types 100001 to 100003 were there already, so the new one gets 100004.
  EXPECT_EQ(value(QStringLiteral("select gt_sn from jxc_ghstype where gt_name = 'D级供货商'")),
            QStringLiteral("100004"));
  EXPECT_EQ(value(QStringLiteral("select gt_name from jxc_ghsxx where ghs_sn = '100002'")),
            QStringLiteral("D级供货商"));

  // A type in use can't be deleted; one not in use can.
  runner.expect<TF_Ghsgl_Type>([&](TF_Ghsgl_Type& types) {
    // The supplier stored above uses this type, which is what makes the deletion fail.
    ASSERT_TRUE(F_DataModule->Q_GhsType.locate(QStringLiteral("gt_name"), QStringLiteral("D级供货商")));
    prompts.expectMessage(QStringLiteral("该类型供货商在使用，不能删除！"));
    types.deleteClick();
    ASSERT_TRUE(F_DataModule->Q_GhsType.locate(QStringLiteral("gt_sn"), QStringLiteral("100001")));
    prompts.answer(QStringLiteral("您确定要删除当前类型吗！"), true);
    types.deleteClick();
  });
  qui::runModal(*F_Ghsgl_Type());
  EXPECT_EQ(tableText(QStringLiteral("select gt_sn from jxc_ghstype order by id")),
            QStringLiteral("100002,100003,100004"));
}

// Enter walks the add dialog's fields one after the other; the "…" beside the type and the
// region are reached with the mouse, so Enter opens no chooser.
TEST_F(SupplierTest, EnterWalksTheAddDialogsFieldsWithoutOpeningAChooser) {
  runner.expect<TF_Ghsgl_Add>([](TF_Ghsgl_Add& d) {
    QWidget* at = d.control<QLineEdit>(QStringLiteral("ghs_name"));
    at->setFocus();
    QStringList walked;
    // Each Return goes to the widget that has the focus at that moment, so the walk follows the
    // dialog's own order.
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(at, Qt::Key_Return);
      at = QApplication::focusWidget();
      walked << (at ? at->objectName() : QString());
    }
    // After the type comes the region field and then the contact fields; neither btnType nor
    // btnZone appears in between.
    EXPECT_EQ(walked, (QStringList{QStringLiteral("comType"), QStringLiteral("tZone"), QStringLiteral("ghs_lxr"),
                                   QStringLiteral("ghs_tele")}));
  });
  qui::runModal(*F_Ghsgl_Add());
  // One dialog was run, the add dialog itself; a chooser opened by Enter would raise the count.
  EXPECT_EQ(runner.dialogsRun().size(), 1) << "Enter opened a chooser";
}

}  // namespace
