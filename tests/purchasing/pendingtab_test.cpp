// The pending tab of the receipt form: line edits with due and paid recomputed, the last
// line taking its header, audit of all with one refusal among three, and the audit
// confirmation with a corrected paid amount.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/auditcheck.h"
#include "documents/documentservice.h"
#include "documents/pendingtab.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "purchasing/cgjh.h"
#include "purchasing/purchasepickers.h"
#include "purchasing/receiptrules.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the pending tab against a test database and checks the tables, the lists and the log
// after each action. SetUp stocks goods G at 5 and H at 2, so expected amounts can be worked out
// from the quantities. A test usually saves receipts through the service, shows the tab inside the
// opened form, selects a row and presses a button. The two tests that settle a difference or a
// return load Q_Shdj themselves and open the confirmation form directly. Prompts and dialogs have
// to be queued before the action that raises them. Settings such as csHt and csXsjgts are globals
// shared with the forms.
class PendingTabTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    csShdj = u"0"_s;
    addGoods(u"G"_s, u"690001"_s, 5);
    addGoods(u"H"_s, u"690002"_s, 2);
  }
  // The body runs in the receipt form opened from the main window's command.
  void inReceipt(const std::function<void()>& body) {
    // Sets form at each opening, before the body runs. The helpers that go through form, such as
    // tab() and selectReceipt(), therefore belong inside a body; before the first opening the
    // pointer is null.
    drive.command<TF_Cgjh>(u"cgjh"_s, [&](TF_Cgjh& opened) {
      form = &opened;
      body();
    });
  }

  // Saves a pending receipt of the lines (goods, quantity, price) with the handler given.
  QString pendingReceipt(const QList<std::tuple<QString, double, double>>& lines,
                         const QString& handler = u"100001"_s) {
    docs::EntryState entry(rules.kind());
    entry.reset(kToday);
    double due = 0;
    // Sums the lines into the amount that is saved both as due and as paid: G 2 × 5 and H 3 × 2
    // give 10 + 6 = 16. A receipt made here thus starts with no difference to settle.
    for (const auto& [goods, qty, price] : lines) {
      addReceiptLine(entry, goods, qty, price);
      due += qty * price;
    }
    docs::SaveRequest r = receiptRequest(due, due, 0);
    r.handlerSn = handler;
    return service.save(entry, r).docNo;
  }
  docs::PendingTab& tab() { return *form->cxTab2; }
  void showPendingTab() {
    form->cxPageControl->setCurrentWidget(form->cxTab2);
    // Searches again after switching, so the list holds the receipts saved just before the call.
    tab().runSearch();
  }
  // The receipt's row clicked in the pending list, which shows its lines.
  void selectReceipt(const QString& no) {
    const int row = drive.rowOf(*tab().cxGrid21, u"j_sn"_s, no);
    // ASSERT leaves this helper only, not the calling test, so the test goes on after a receipt
    // was not found.
    ASSERT_GE(row, 0) << no.toStdString();
    drive.clickRow(*tab().cxGrid21, row);
  }
  QStringList listed() const {
    QStringList numbers;
    // Reads the data module's shared query instead of the grid, so the numbers come in the order
    // the search returned them.
    qdb::Query& q = F_DataModule->Q_Shdj;
    for (int row = 0; row < q.recordCount(); ++row) numbers << q.value(row, u"j_sn"_s).toString();
    return numbers;
  }

  purchasing::ReceiptRules rules;
  docs::DocumentService service{rules};
  // Null until inReceipt opens the form for the first time.
  TF_Cgjh* form = nullptr;
};

TEST_F(PendingTabTest, SearchBySupplierAndDateOrder) {
  inReceipt([&] {
    const QString first = pendingReceipt({{u"G"_s, 1, 5}});
    const QString second = pendingReceipt({{u"H"_s, 1, 2}});
    execSql(u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm) values ('100002', '天河', 'TH')"_s);
    // Moves the second receipt to the new supplier directly in the table, so the two differ by
    // supplier while sharing the same date.
    execSql(u"update jxc_jhd set ghs_sn = '100002' where j_sn = :n"_s, {{u"n"_s, second}});
    showPendingTab();
    struct Case {
      QString party;
      int sort;
      QStringList listed;
    };
    // Lower-case "th" finds the initials TH. The caption for all suppliers and an empty box both
    // leave the list unrestricted, and sort index 1 reverses the order. "100_%" must list nothing:
    // as a LIKE pattern it would match the supplier number 100002, so its wildcards have to be
    // taken literally.
    for (const Case& c : {Case{u"th"_s, 0, {second}}, Case{u"全部供货商"_s, 0, {first, second}},
                          Case{QString(), 1, {second, first}}, Case{u"100_%"_s, 0, {}}}) {
      tab().tGhsName->setText(c.party);
      tab().comSort->setCurrentIndex(c.sort);
      tab().runSearch();
      EXPECT_EQ(listed(), c.listed) << c.party.toStdString() << " " << c.sort;
    }
  });
}

TEST_F(PendingTabTest, ContractViewerOpensOnTheSelectedReceiptWhileContractsAreOn) {
  inReceipt([&] {
    const QString no = pendingReceipt({{u"G"_s, 1, 5}});
    const QString without = pendingReceipt({{u"H"_s, 1, 2}});
    execSql(u"update jxc_jhd set ht_sn = 'HT0001' where j_sn = :n"_s, {{u"n"_s, no}});
    auto* contract = tab().findChild<QPushButton*>(u"btn_Ht"_s);
    ASSERT_TRUE(contract);
    // The setting is switched between two searches on the same open form: hidden at "0", then
    // shown again once the search has run at "1".
    csHt = u"0"_s;
    showPendingTab();
    // isHidden reads the button's own state, whereas isVisible would also depend on its parents
    // being shown.
    EXPECT_TRUE(contract->isHidden());
    csHt = u"1"_s;
    tab().runSearch();
    EXPECT_FALSE(contract->isHidden());
    EXPECT_EQ(contract->text(), u"查看合同"_s);

    // No viewer registered, or a receipt without contract: nothing opens.
    selectReceipt(no);
    // No dialog is expected at this point, and this receipt does have a contract, so what is
    // tested is the missing viewer alone.
    contract->click();
    QDialog viewer;
    // The registered function returns the address of a local dialog. It is replaced by an empty
    // one further down, before that dialog goes out of scope.
    registerCommandForm(u"TF_Htgl_Chakan"_s, [&viewer] { return &viewer; });
    selectReceipt(without);
    contract->click();
    QString shownContract;
    runner.expect([&](QDialog& d) {
      EXPECT_EQ(&d, &viewer);
      // openParam has to be copied while the viewer is open, since it is back at "0" once the
      // click returns.
      shownContract = openParam;
    });
    selectReceipt(no);
    contract->click();
    registerCommandForm(u"TF_Htgl_Chakan"_s, {});
    EXPECT_EQ(shownContract, u"HT0001"_s);
    EXPECT_EQ(openParam, u"0"_s);
    runner.verifyDone();
    // The setting is a global and would otherwise carry over into later tests.
    csHt.clear();
  });
}

TEST_F(PendingTabTest, LineMenuRunsAndIsEnabledLikeTheLineButtons) {
  inReceipt([&] {
    showPendingTab();
    QStringList captions;
    for (QAction* item : tab().cxGrid22->actions()) {
      captions << item->text();
      EXPECT_FALSE(item->isEnabled()) << "no receipt is listed";
    }
    EXPECT_EQ(captions, (QStringList{u"增加商品(&X)"_s, u"修改商品(&Y)"_s, u"删除商品 (&Z)"_s}));
    const QString no = pendingReceipt({{u"G"_s, 2, 5}, {u"H"_s, 3, 2}});
    tab().runSearch();
    selectReceipt(no);
    // Pairs each menu item with its button: btnRAdd with btnAdd, btnRModi with btnTab2Modi, and
    // the remaining one with btnDele. Comparing the enabled states, not fixed values, keeps the
    // check right whichever rule enables the button.
    for (QAction* item : tab().cxGrid22->actions())
      EXPECT_EQ(item->isEnabled(), tab()
                                       .findChild<QPushButton*>(item->objectName() == u"btnRAdd"    ? u"btnAdd"_s
                                                                : item->objectName() == u"btnRModi" ? u"btnTab2Modi"_s
                                                                                                    : u"btnDele"_s)
                                       ->isEnabled());
    prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
    // Row 0 is G, the first line saved, so H is what must be left in the table.
    drive.clickRow(*tab().cxGrid22, 0);
    tab().cxGrid22->findChild<QAction*>(u"btnRDel"_s)->trigger();
    EXPECT_EQ(tableText(u"select g_sn from jxc_jhsp where j_sn = :n order by id"_s, {{u"n"_s, no}}), u"H"_s);
    prompts.verifyDone();
  });
}

TEST_F(PendingTabTest, DeletingLinesRecomputesAndTheLastOneTakesItsHeader) {
  inReceipt([&] {
    const QString two = pendingReceipt({{u"G"_s, 2, 5}, {u"H"_s, 3, 2}});
    const QString one = pendingReceipt({{u"G"_s, 1, 5}});
    showPendingTab();
    // Both receipts carry the same date and come out in the order they were saved.
    ASSERT_EQ(listed(), (QStringList{two, one}));

    selectReceipt(two);
    prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
    drive.clickRow(*tab().cxGrid22, 0);
    tab().btnDele->click();
    const QVariantMap twoNo{{u"n"_s, two}};
    EXPECT_EQ(tableText(u"select j_yfje, j_sfje from jxc_jhd where j_sn = :n order by id"_s, twoNo, u"|"_s), u"6|6"_s);
    // The line query must have been read again too, or the tab would still show the deleted line.
    EXPECT_EQ(F_DataModule->Q_Shsp.recordCount(), 1);

    selectReceipt(one);
    prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
    // This receipt has a single line, and deleting works without clicking it first.
    tab().btnDele->click();
    // With its last line gone the header row goes as well, which also takes the receipt off the
    // list and writes a log entry naming it.
    EXPECT_EQ(value(u"select count(*) from jxc_jhd where j_sn = :n"_s, {{u"n"_s, one}}), u"0"_s);
    EXPECT_EQ(listed(), QStringList{two});
    EXPECT_EQ(lastLog(), u"删除采购进货单："_s + one);
    prompts.verifyDone();
  });
}

TEST_F(PendingTabTest, GoodsPickedForAPendingReceiptJoinItAndItsAmountsFollow) {
  inReceipt([&] {
    const QString no = pendingReceipt({{u"G"_s, 2, 5}});
    showPendingTab();
    selectReceipt(no);
    runner.expect<TF_Cgjh_Add>([](TF_Cgjh_Add& picker) {
      picker.tsl->setValue(3);
      picker.cxGrid1->selectAll();  // G is on the receipt already: asked once, skipped
      picker.addSelected();
      picker.confirmStaging();
    });
    // Both the picker body and this answer are in place before the click below, which does not
    // return until the picker has closed.
    prompts.answer(u"该商品已添加，需要重复添加吗？"_s, false);
    tab().btnAdd->click();
    const QVariantMap n{{u"n"_s, no}};
    // Quantity 3 is staged for H alone, because the answer is no for G; G keeps its 2 and is not
    // added a second time.
    EXPECT_EQ(tableText(u"select g_sn, jh_sl from jxc_jhsp where j_sn = :n order by id"_s, n, u"x"_s), u"Gx2,Hx3"_s);
    // 2 × 5 for G and 3 × 2 for H make 16, up from 10, for due and paid alike.
    EXPECT_EQ(tableText(u"select j_yfje, j_sfje from jxc_jhd where j_sn = :n order by id"_s, n, u"|"_s), u"16|16"_s);
    EXPECT_EQ(F_DataModule->Q_Shsp.recordCount(), 2);
    prompts.verifyDone();
  });
}

TEST_F(PendingTabTest, AuditAllShowsEachRefusalAndAuditsTheRest) {
  inReceipt([&] {
    const QString first = pendingReceipt({{u"G"_s, 1, 5}});
    // Its handler number has no row in jxc_user when the audit runs, which is the reason for the
    // one refusal. It sits between two good receipts, so the run has to carry on past it.
    const QString orphan = pendingReceipt({{u"G"_s, 2, 5}}, u"100009"_s);
    const QString third = pendingReceipt({{u"H"_s, 3, 2}});
    execSql(u"insert into jxc_user (u_sn, u_name, u_cg) values ('100009', '离职', 1)"_s);
    execSql(u"delete from jxc_user where u_sn = '100009'"_s);
    showPendingTab();
    ASSERT_EQ(listed().size(), 3);
    // One confirmation covers the whole run, followed by a message for the refused receipt.
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据"_s, true).expectMessage(u"的经手人不存在，不能审核！"_s);
    tab().btn_Check->click();
    const auto status = [this](const QString& no) {
      return value(u"select j_status from jxc_jhd where j_sn = :n"_s, {{u"n"_s, no}});
    };
    EXPECT_EQ(status(first), u"1"_s);
    EXPECT_EQ(status(third), u"1"_s);
    EXPECT_EQ(status(orphan), u"0"_s);
    // Audited receipts leave the pending list; the refused one stays at status 0 and remains
    // listed.
    EXPECT_EQ(listed(), QStringList{orphan});
    prompts.verifyDone();
  });
}

TEST_F(PendingTabTest, AuditConfirmationPostsTheCorrectedPaidAmount) {
  inReceipt([&] {
    csXsjgts = u"1"_s;
    const QString other = pendingReceipt({{u"H"_s, 1, 2}});
    const QString no = pendingReceipt({{u"G"_s, 20, 5}});
    showPendingTab();
    selectReceipt(no);
    runner.expect<TF_Cgjh_Check>([&](TF_Cgjh_Check& check) {
      EXPECT_EQ(check.gl_djh->text(), no);
      // The confirmation proposes the full amount of the receipt, 20 × 5 = 100.
      EXPECT_DOUBLE_EQ(check.tsfje->value(), 100);
      check.tsfje->setValue(90);
      check.comJsfs->setCurrentIndex(1);  // 余款记入应付帐
      check.btnOK->click();
    });
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));  // the confirmation returns to it as its opener
    tab().auditSelected();
    const QVariantMap n{{u"n"_s, no}};
    // Status, paid and discount: the missing 10 is not turned into a discount, because settlement
    // index 1 carries it over to the supplier's account.
    EXPECT_EQ(tableText(u"select j_status, j_sfje, j_yhje from jxc_jhd where j_sn = :n order by id"_s, n, u"|"_s),
              u"1|90|0"_s);
    // Money paid out is booked with a negative sign, and at the corrected 90, not the 100 first
    // proposed.
    EXPECT_EQ(number(u"select xj_je from jxc_xjyh where gl_djh = :n and xj_dlx = '采购进货'"_s, n), -90);
    // The account entry keeps 100 due against 90 paid, and the supplier's balance below grows by
    // the difference of 10.
    EXPECT_EQ(tableText(u"select k_yfje, k_sfje from jxc_ysyfk where gl_djh = :n order by id"_s, n, u"|"_s),
              u"100|90"_s);
    EXPECT_EQ(number(u"select ghs_lwje from jxc_ghsxx where ghs_sn = '100001'"_s), 10);
    EXPECT_EQ(value(u"select j_status from jxc_jhd where j_sn = :n"_s, {{u"n"_s, other}}), u"0"_s)
        << "only the selected one";
    EXPECT_EQ(form->cxPageControl->currentWidget(), form->cxTab2)
        << "the operator stays on the pending tab to audit the next";
    EXPECT_EQ(listed(), QStringList{other});
  });
  // Opens the form a second time to show that the page left open before is not remembered.
  inReceipt([&] {
    EXPECT_EQ(form->cxPageControl->currentWidget(), form->cxTab1) << "a new showing starts on the entry tab";
  });
}

TEST_F(PendingTabTest, AuditConfirmationSettlesADifferenceByTheSettlementRule) {
  struct Case {
    int settle;
    const char* xsjgts;
    const char* header;      // status|paid|discount|due
    const char* difference;  // total of the price-difference line, empty when none
  };
  // Both cases pay 90 of 100. Settlement 0 books the missing 10 as discount and adds a
  // price-difference line of -10; settlement 1 leaves the discount at 0 and adds no line. The due
  // amount stays 100 either way.
  for (const Case& c : {Case{0, "1", "1|90|10|100", "-10"}, Case{1, "1", "1|90|0|100", ""}}) {
    csXsjgts = QString::fromLatin1(c.xsjgts);
    const QString no = pendingReceipt({{u"G"_s, 20, 5}});
    // The confirmation form finds its receipt through Q_Shdj. Since no pending tab is open here to
    // fill it, the query is loaded by hand with the one receipt.
    F_DataModule->Q_Shdj.close();
    openQuery(F_DataModule->Q_Shdj, u"select * from jxc_jhd where j_sn = :n"_s, {{u"n"_s, no}});
    drive.form<TF_Cgjh_Check>([&](TF_Cgjh_Check& check) {
      check.tsfje->setValue(90);
      check.comJsfs->setCurrentIndex(c.settle);
      check.approve();
    });
    const QVariantMap n{{u"n"_s, no}};
    EXPECT_EQ(
        tableText(u"select j_status, j_sfje, j_yhje, j_yfje from jxc_jhd where j_sn = :n order by id"_s, n, u"|"_s),
        QString::fromLatin1(c.header))
        << c.settle;
    // Goods number 00000000 marks the price-difference line. Without such a line the query gives
    // no rows and the text is empty.
    EXPECT_EQ(tableText(u"select jh_zje from jxc_jhsp where j_sn = :n and g_sn = '00000000' order by id"_s, n),
              QString::fromLatin1(c.difference))
        << c.settle;
  }
}

TEST_F(PendingTabTest, ReturnConfirmationShowsAndStoresAmountsNegated) {
  execSql(u"insert into jxc_kcsp (ck_sn, g_sn, kc_sl, kc_zsl, kc_cbj) values ('100001', 'G', 20, 20, 5)"_s);
  // A return's header stores its amounts negative, here -60 due and paid, while its line below
  // keeps 10 × 6 = 60 positive.
  execSql(
      u"insert into jxc_thd (gl_djh, ghs_sn, ck_sn, th_thrq, th_yfje, th_sfje, u_sn, th_note, th_status, a_name, "
      u"th_jsfs, th_kmmc) "
      "values ('CT2503040001', '100001', '100001', '2025-03-04', -60, -60, '100001', '', 0, 'admin', 1, '现金')"_s);
  execSql(
      u"insert into jxc_thsp (gl_djh, g_sn, th_dj, th_sl, th_dzl, th_je, th_tax, th_taxdj, th_taxje, th_zje, a_name) "
      "values ('CT2503040001', 'G', 6, 10, 1, 60, 0, 6, 0, 60, 'admin')"_s);
  // The return header goes into the same shared query that holds receipts in the tests above.
  openQuery(F_DataModule->Q_Shdj, u"select * from jxc_thd"_s);
  drive.form<TF_Cgth_Check>([&](TF_Cgth_Check& check) {
    // The sign is turned for display: stored -60 appears as 60. On approval the entered 50 goes
    // back as -50, and the due amount stays -60.
    EXPECT_DOUBLE_EQ(check.tsfje->value(), 60);
    EXPECT_EQ(check.sh_yfje->text(), u"60.00"_s);
    check.tsfje->setValue(50);
    check.approve();
  });
  EXPECT_EQ(tableText(u"select th_status, th_sfje, th_yfje from jxc_thd order by id"_s, {}, u"|"_s), u"1|-50|-60"_s);
  // Approving takes the 10 returned pieces out of the 20 in stock.
  EXPECT_DOUBLE_EQ(number(u"select kc_sl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s), 10);
}

}  // namespace
