// Payment and receipt against one document, driven through the dialogs: the registration,
// its posting when documents are audited on save, the document's paid-later amount and
// note, the tick that only clears the debt, the refusals, and the customer side.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "accounts/docpaymentdialog.h"
#include "core/dbpassword.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/serversettings.h"

#include "core/posting/postingdb.h"
#include "core/sysparams.h"
#include "platform/db/database.h"
#include "platform/os/clock.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// The digits 250304 match the clock fixed in SetUp, while the seeded row is dated 2025-03-01. A
// payment's own date can therefore be told apart from the document's date in the stored rows.
const QString kReceipt = u"CJ25030410001"_s;

// Seeds one audited receipt together with its ledger line, so the open amount and the supplier's
// balance agree before a test starts. The open amount is due less paid less paid later: 50 - 20 -
// 0 = 30. The tests act through the dialog and then read the tables, so they hold both the
// document header and the books to account.
class DocPaymentTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Payment numbers such as FK25030410001 and the dates written into notes are built from the
    // current day, so the clock has to stand still before a dialog opens.
    qos::Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 30)));
    moneyDecimals = 2;
    // With this switch on, saving a payment also posts it. The case that needs an unposted payment
    // sets it to False itself.
    csShdj = u"True"_s;
    csXjyh = u"1"_s;
    // The dialog's name label and the log line are both compared with this name, so it is set here
    // and not left to the base data.
    execSql(u"update jxc_ghsxx set ghs_name = '甲供货商' where ghs_sn = '100001'"_s);
    // An audited receipt due 50, paid 20, nothing paid later, and the supplier owed its 30.
    execSql(
        u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, j_yhje, j_hkje, u_sn, j_note, "
        "a_name, j_status, j_kmmc) values (:no, '100001', '100001', '2025-03-01', 50, 20, 0, 0, '100001', "
        "'原备注', 'admin', 1, '现金')"_s,
        {{u"no"_s, kReceipt}});
    // Read before the ledger line goes in, because that line must carry the running balance on
    // from here: a previous balance of 0 gives k_ljje = 0 + 50 - 20 = 30.
    const double before = currentBalance(u"100001"_s, u"ghs"_s).toDouble();
    execSql(
        u"insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_yhje, "
        "k_qcje, k_ljje, k_flag, u_sn, a_name) values (:no, '100001', 'ghs', 'CJ', '采购进货', '2025-03-01', "
        "50, 20, 0, 0, :b, 1, '100001', 'admin')"_s,
        {{u"no"_s, kReceipt}, {u"b"_s, before + 30}});
  }
  // These settings are globals that outlive the fixture, so they are put back before the base
  // class tears down. A setting left at True would make a later test post its documents on save.
  void TearDown() override {
    qos::Clock::reset();
    csShdj.clear();
    csXjyh.clear();
    clearHandOverGlobals();
    FormTest::TearDown();
  }

  static double number(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toDouble(); }
  // The tests compare this reading before and after a payment and do not expect a fixed figure, so
  // they hold whatever balance the base data starts with.
  static double supplierBalance() { return currentBalance(u"100001"_s, u"ghs"_s).toDouble(); }
  // Runs a query whose single value is a count; it does not count the rows of a result set.
  static int rowsOf(const QString& sql) { return value(sql).toInt(); }

  // Opens the payment dialog on the document as its openers do, runs the action on it and
  // returns what it hands back.
  QString pay(const QString& docNo, std::function<void(TF_Yfkgl_Fk&)> action) {
    // The document number goes in through one global and the paid amount comes back through
    // another. The second is cleared first, so a dialog closed without saving yields an empty
    // string and not the amount of an earlier payment.
    passDjh = docNo;
    returnValue.clear();
    // The action has to be registered before the dialog is run, because runModal comes back only
    // when the dialog has closed.
    runner.expect<TF_Yfkgl_Fk>(std::move(action));
    qui::runModal(*F_Yfkgl_Fk());
    return returnValue;
  }
};

// Follows one saved payment through each place it touches: the receipt's header, the registration
// row, the ledger, the supplier's balance, the cash book and the log.
TEST_F(DocPaymentTest, PaymentOfThirtyRegistersPostsAndRecordsOnTheReceipt) {
  const double owed = supplierBalance();
  const QString handedBack = pay(kReceipt, [](TF_Yfkgl_Fk& d) {
    EXPECT_EQ(d.gldjh->text(), kReceipt);
    EXPECT_EQ(d.control<QLabel>(u"ghs_name"_s)->text(), u"甲供货商"_s);
    EXPECT_EQ(d.tyfje->text(), u"￥50.00"_s);
    EXPECT_EQ(d.tsfje->text(), u"￥20.00"_s);
    EXPECT_EQ(d.thkje->text(), u"￥0.00"_s);
    // The dialog proposes the open amount by itself, 50 - 20 - 0 = 30, and the test saves it
    // unchanged.
    EXPECT_DOUBLE_EQ(d.tje->value(), 30);
    EXPECT_EQ(d.comUser->currentText(), u"默认员工"_s);
    EXPECT_EQ(d.comYhzh->currentText(), u"现金"_s);
    EXPECT_EQ(curGhsSn, u"100001"_s);
    d.tnote->setText(u"三月货款"_s);
    QTest::keyClick(&d, Qt::Key_F5);
  });

  // The amount is handed back as a plain number, without the currency sign or the two decimals
  // that the labels show.
  EXPECT_EQ(handedBack, u"30"_s);
  EXPECT_DOUBLE_EQ(number(u"select j_hkje from jxc_jhd where j_sn = :n"_s, {{u"n"_s, kReceipt}}), 30);
  // The receipt's former note 原备注 is replaced, not extended. The new text starts with a space,
  // then gives the payment number, amount and date, and ends with the note typed in the dialog.
  EXPECT_EQ(value(u"select j_note from jxc_jhd where j_sn = :n"_s, {{u"n"_s, kReceipt}}),
            u" 付款:FK25030410001金额:30，付款日期：2025-03-04 三月货款"_s);
  // The row is looked up by gl_djh2, which holds the document being paid, while gl_djh holds the
  // payment's own number. The query stays open for the selectedText calls and is closed after the
  // last of them.
  openSelect(u"select * from jxc_ysyfk_dj where gl_djh2 = :n"_s, {{u"n"_s, kReceipt}});
  EXPECT_EQ(selectedText(u"gl_djh"_s), u"FK25030410001"_s);
  EXPECT_EQ(selectedText(u"k_djlx"_s), u"FK"_s);
  EXPECT_EQ(selectedText(u"k_type"_s), u"ghs"_s);
  EXPECT_EQ(selectedText(u"k_djtxt"_s), u"单据付款"_s);
  EXPECT_EQ(selectedText(u"k_ghskh"_s), u"100001"_s);
  EXPECT_EQ(selectedText(u"u_sn"_s), u"100001"_s);
  EXPECT_EQ(selectedText(u"k_fkfs"_s), u"现金"_s);
  EXPECT_DOUBLE_EQ(selectedText(u"k_sfje"_s).toDouble(), 30);
  EXPECT_EQ(selectedText(u"k_note"_s), u"单据【CJ25030410001】付款 三月货款"_s);
  EXPECT_EQ(selectedText(u"k_rq"_s), u"2025-03-04"_s);
  EXPECT_EQ(selectedText(u"k_check"_s).toInt(), 1) << "posted at once with csShdj on";
  F_DataModule->QuerySelect.close();

  // Posting adds one ledger line under the payment's number and lowers what is owed by 30. The
  // cash book takes the same amount as -30, since money leaves the till.
  EXPECT_EQ(rowsOf(u"select count(*) from jxc_ysyfk where gl_djh = 'FK25030410001' and k_djlx = 'FK'"_s), 1);
  EXPECT_DOUBLE_EQ(supplierBalance(), owed - 30);
  EXPECT_DOUBLE_EQ(number(u"select xj_je from jxc_xjyh where gl_djh = 'FK25030410001'"_s), -30);
  EXPECT_EQ(value(u"select log_note from jxc_log where log_note like '增加付款%'"_s),
            u"增加付款，供货商：甲供货商，金额：30"_s);
}

// In binary floating point 0.1 + 0.2 gives 0.30000000000000004. Two payments in a row show that
// the stored sum is exactly 0.3, and that the supplier's balance is exactly 30 - 0.3 = 29.7.
TEST_F(DocPaymentTest, PaymentsInTenthsStoreExactlyWhatWasPaidAndWhatIsOwed) {
  for (const double amount : {0.1, 0.2})
    pay(kReceipt, [amount](TF_Yfkgl_Fk& d) {
      d.tje->setValue(amount);
      QTest::keyClick(&d, Qt::Key_F5);
    });
  // EXPECT_EQ is deliberate here: EXPECT_DOUBLE_EQ tolerates four units in the last place and
  // would accept 0.30000000000000004 as 0.3.
  EXPECT_EQ(posting::num(posting::value(u"select j_hkje from jxc_jhd where j_sn = :n"_s, {{u"n"_s, kReceipt}})), 0.3);
  EXPECT_EQ(posting::num(posting::value(u"select ghs_lwje from jxc_ghsxx where ghs_sn = '100001'"_s)), 29.7);
}

// Registration and posting are separate steps. The receipt's paid-later amount changes on saving,
// whereas the ledger, cash book and supplier balance wait for the audit.
TEST_F(DocPaymentTest, WithoutAuditOnSaveThePaymentWaitsButTheReceiptIsPaidAtOnce) {
  csShdj = u"False"_s;
  const double owed = supplierBalance();
  pay(kReceipt, [](TF_Yfkgl_Fk& d) { d.btnSave->click(); });

  // The header already shows 30 while k_check below is still 0. Code that reads the open amount of
  // a receipt therefore counts unposted payments as paid.
  EXPECT_DOUBLE_EQ(number(u"select j_hkje from jxc_jhd where j_sn = :n"_s, {{u"n"_s, kReceipt}}), 30);
  EXPECT_EQ(value(u"select k_check from jxc_ysyfk_dj where gl_djh = 'FK25030410001'"_s).toInt(), 0);
  EXPECT_EQ(rowsOf(u"select count(*) from jxc_ysyfk where gl_djh = 'FK25030410001'"_s), 0);
  EXPECT_EQ(rowsOf(u"select count(*) from jxc_xjyh where gl_djh = 'FK25030410001'"_s), 0);
  EXPECT_DOUBLE_EQ(supplierBalance(), owed);

  // The next payment of the day takes the next number whether or not the first is posted;
  // it proposes what is still open (nothing) and adds to the paid-later amount.
  pay(kReceipt, [](TF_Yfkgl_Fk& d) {
    // Open is now 50 - 20 - 30 = 0, so nothing is proposed. An amount beyond the open one is still
    // accepted, and the paid-later sum grows to 30 + 5.5 = 35.5.
    EXPECT_DOUBLE_EQ(d.tje->value(), 0);
    EXPECT_EQ(d.thkje->text(), u"￥30.00"_s);
    d.tje->setValue(5.5);
    d.btnSave->click();
  });
  EXPECT_EQ(value(u"select k_sfje from jxc_ysyfk_dj where gl_djh = 'FK25030410002'"_s).toDouble(), 5.5);
  EXPECT_DOUBLE_EQ(number(u"select j_hkje from jxc_jhd where j_sn = :n"_s, {{u"n"_s, kReceipt}}), 35.5);
}

// With chkQk ticked, the save writes the paid-later amount and the note on the receipt but
// registers no payment, so the ledger balance and the log stay as they were.
TEST_F(DocPaymentTest, ClearingTheDebtOnlyChangesNothingButTheDocument) {
  const double owed = supplierBalance();
  // Counted beforehand because the log may already hold rows; the test asks that no row is added,
  // not that the log is empty.
  const int logRows = rowsOf(u"select count(*) from jxc_log"_s);
  pay(kReceipt, [](TF_Yfkgl_Fk& d) {
    // A different amount is entered first. Without it the field would hold the proposed 30 anyway,
    // and the reset done by the tick would not show.
    d.tje->setValue(12);
    d.chkQk->click();  // ticking sets the amount back to what is open
    EXPECT_DOUBLE_EQ(d.tje->value(), 30);
    d.tnote->setText(u"对方让利"_s);
    d.btnSave->click();
  });
  EXPECT_DOUBLE_EQ(number(u"select j_hkje from jxc_jhd where j_sn = :n"_s, {{u"n"_s, kReceipt}}), 30);
  // The wording differs from that of a payment: there is no leading space and no payment number,
  // since no registration exists to refer to.
  EXPECT_EQ(value(u"select j_note from jxc_jhd where j_sn = :n"_s, {{u"n"_s, kReceipt}}),
            u"单据清款:30，清款日期：2025-03-04 对方让利"_s);
  EXPECT_EQ(rowsOf(u"select count(*) from jxc_ysyfk_dj"_s), 0);
  EXPECT_EQ(rowsOf(u"select count(*) from jxc_log"_s), logRows);
  EXPECT_DOUBLE_EQ(supplierBalance(), owed);
}

TEST_F(DocPaymentTest, RefusalsKeepTheDialogOpenAndWriteNothing) {
  // Each case names a document, a change made in the open dialog and the message expected. The
  // case with the missing document sets an amount of 10, so that the zero-amount check is not the
  // one that refuses.
  struct Case {
    const char* name;
    QString docNo;
    std::function<void(TF_Yfkgl_Fk&)> arrange;
    QString message;
  };
  const std::vector<Case> cases{
      {"zero amount", kReceipt, [](TF_Yfkgl_Fk& d) { d.tje->setValue(0); }, u"付款不能为0！"_s},
      {"no handler", kReceipt, [](TF_Yfkgl_Fk& d) { d.comUser->setCurrentIndex(-1); }, u"经办人不能为空！"_s},
      {"no such document", u"CJ25030499999"_s, [](TF_Yfkgl_Fk& d) { d.tje->setValue(10); },
       u"单据【CJ25030499999】不存在，不能付款！"_s},
  };
  // The cases share one database without a reset between them. That works because each refusal
  // must leave the tables untouched, which the checks at the end of the loop confirm.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.expectMessage(c.message);
    const QString handedBack = pay(c.docNo, [&c](TF_Yfkgl_Fk& d) {
      c.arrange(d);
      // A refused save returns false and leaves the dialog on screen, so the operator can correct
      // the entry. Escape then closes it, which lets pay() return.
      EXPECT_FALSE(d.btnSaveClick());
      EXPECT_TRUE(d.isVisible());
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    prompts.verifyDone();
    EXPECT_TRUE(handedBack.isEmpty());
    EXPECT_EQ(rowsOf(u"select count(*) from jxc_ysyfk_dj"_s), 0);
    EXPECT_DOUBLE_EQ(number(u"select j_hkje from jxc_jhd where j_sn = :n"_s, {{u"n"_s, kReceipt}}), 0);
  }
}

TEST_F(DocPaymentTest, DateIsTodayAndFixedWithoutTheRightToChangeIt) {
  // The login has to come before the dialog opens, so that the dialog meets this role's rights and
  // not those of the default user.
  execSql(u"insert into jxc_role (r_sn, r_name, wlzk) values ('100009', '收银', '1111111111')"_s);
  loginAs(u"100009"_s, u"cashier"_s, u"100009"_s);
  pay(kReceipt, [](TF_Yfkgl_Fk& d) {
    EXPECT_EQ(d.dateCg->date(), QDate(2025, 3, 4));
    EXPECT_FALSE(d.dateCg->isEnabled());
  });
}

// Amounts on a return are negative, so the same formula gives -100 - (-60) - 0 = -40. The dialog
// accepts a negative amount; only zero is refused.
TEST_F(DocPaymentTest, RefundOnACustomerReturnIsAReceiptOfItsNegativeOpenAmount) {
  execSql(
      u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, th_hkje, u_sn, th_note, "
      "th_status, th_kmmc) values ('XT25030410001', '100001', '100001', '2025-03-02', -100, -60, 0, '100001', "
      "'', 1, '不在列表的账户')"_s);
  // pay() is bound to the supplier dialog's type, so its steps are repeated here for the customer
  // dialog: number in, result cleared, action registered, dialog run.
  passDjh = u"XT25030410001"_s;
  returnValue.clear();
  runner.expect<TF_Yskgl_Sk>([](TF_Yskgl_Sk& d) {
    EXPECT_DOUBLE_EQ(d.tje->value(), -40);
    EXPECT_EQ(d.comYhzh->currentIndex(), -1) << "an account not in the list leaves none chosen";
    d.btnSave->click();
  });
  qui::runModal(*F_Yskgl_Sk());

  EXPECT_EQ(returnValue, u"-40"_s);
  EXPECT_DOUBLE_EQ(number(u"select th_hkje from jxc_xsthd where gl_djh = 'XT25030410001'"_s), -40);
  openSelect(u"select * from jxc_ysyfk_dj where gl_djh2 = 'XT25030410001'"_s);
  EXPECT_EQ(selectedText(u"gl_djh"_s), u"SK25030410001"_s);
  EXPECT_EQ(selectedText(u"k_type"_s), u"kh"_s);
  EXPECT_EQ(selectedText(u"k_djtxt"_s), u"单据收款"_s);
  // With no account chosen the save still goes through and stores an empty payment method.
  EXPECT_EQ(selectedText(u"k_fkfs"_s), u""_s);
  EXPECT_DOUBLE_EQ(selectedText(u"k_sfje"_s).toDouble(), -40);
  // The space before the typed note stays even when the note is empty, so the stored text ends
  // with a blank.
  EXPECT_EQ(selectedText(u"k_note"_s), u"单据【XT25030410001】收款 "_s);
  F_DataModule->QuerySelect.close();
  EXPECT_EQ(value(u"select th_note from jxc_xsthd where gl_djh = 'XT25030410001'"_s),
            u" 收款:SK25030410001金额:-40，收款日期：2025-03-04 "_s);
}

// The save here both registers and posts, because audit on save is on. When posting refuses, the
// whole save must be undone: no registration, no log line, and the receipt's amount and note as
// before.
TEST_F(DocPaymentTest, RefusedPostingLeavesNeitherTheRegistrationNorThePaidAmount) {
  const double owed = supplierBalance();
  // The expected text begins in the middle of the sentence; it is only the part of the message
  // that follows the document number.
  prompts.expectMessage(u"的经手人不存在，不能审核！"_s);
  const QString handedBack = pay(kReceipt, [](TF_Yfkgl_Fk& d) {
    // The handler leaves the staff file while the dialog is open.
    execSql(u"delete from jxc_user where u_sn = '100001'"_s);
    EXPECT_FALSE(d.btnSaveClick());
    d.reject();
  });
  prompts.verifyDone();
  EXPECT_TRUE(handedBack.isEmpty());
  EXPECT_EQ(rowsOf(u"select count(*) from jxc_ysyfk_dj"_s), 0);
  EXPECT_EQ(rowsOf(u"select count(*) from jxc_log where log_note like '增加付款%'"_s), 0);
  EXPECT_DOUBLE_EQ(number(u"select j_hkje from jxc_jhd where j_sn = :n"_s, {{u"n"_s, kReceipt}}), 0);
  EXPECT_EQ(value(u"select j_note from jxc_jhd where j_sn = :n"_s, {{u"n"_s, kReceipt}}), u"原备注"_s);
  EXPECT_DOUBLE_EQ(supplierBalance(), owed);
}

// Purchase returns live in jxc_thd with th_ columns, not in jxc_jhd. The amount proposed is -100 +
// 60 = -40, and the last check makes sure that the receipt's header was not touched instead.
TEST_F(DocPaymentTest, PurchaseReturnIsReadAndPaidThroughItsOwnHeader) {
  execSql(
      u"insert into jxc_thd (gl_djh, ghs_sn, ck_sn, th_thrq, th_yfje, th_sfje, th_hkje, u_sn, th_note, th_status, "
      "th_kmmc) values ('CT25030410001', '100001', '100001', '2025-03-02', -100, -60, 0, '100001', '', 1, "
      "'工行帐号')"_s);
  pay(u"CT25030410001"_s, [](TF_Yfkgl_Fk& d) {
    EXPECT_DOUBLE_EQ(d.tje->value(), -40);
    EXPECT_EQ(d.comYhzh->currentText(), u"工行帐号"_s);
    d.btnSave->click();
  });
  EXPECT_DOUBLE_EQ(number(u"select th_hkje from jxc_thd where gl_djh = 'CT25030410001'"_s), -40);
  EXPECT_EQ(value(u"select th_note from jxc_thd where gl_djh = 'CT25030410001'"_s),
            u" 付款:FK25030410001金额:-40，付款日期：2025-03-04 "_s);
  EXPECT_EQ(value(u"select gl_djh2 from jxc_ysyfk_dj where gl_djh = 'FK25030410001'"_s), u"CT25030410001"_s);
  EXPECT_DOUBLE_EQ(number(u"select j_hkje from jxc_jhd where j_sn = :n"_s, {{u"n"_s, kReceipt}}), 0);
}

// Menus reach a form by its name in text, so the name must lead to the very instance the accessor
// function returns, not to a second copy.
TEST_F(DocPaymentTest, OpenersFindBothDialogsByName) {
  EXPECT_EQ(commandForm(u"TF_Yfkgl_Fk"_s), F_Yfkgl_Fk());
  EXPECT_EQ(commandForm(u"TF_Yskgl_Sk"_s), F_Yskgl_Sk());
  EXPECT_EQ(F_Yfkgl_Fk()->windowTitle(), u"单据付款"_s);
  EXPECT_EQ(F_Yskgl_Sk()->windowTitle(), u"单据收款"_s);
}

}  // namespace

namespace {

// Another workstation takes the document back while the dialog is open: the save re-reads it
// and refuses, writing nothing.
TEST_F(DocPaymentTest, APaymentWhoseDocumentAnotherWorkstationTakesBackMeanwhileIsRefused) {
  // The statement in meanwhile runs on the second connection with the receipt's number bound to
  // :n, after the dialog has loaded and before the save.
  struct Case {
    const char* name;
    QString meanwhile;
  };
  const std::vector<Case> cases{{"un-audited", u"update jxc_jhd set j_status = 0 where j_sn = :n"_s},
                                {"deleted", u"delete from jxc_jhd where j_sn = :n"_s}};
  // The other workstation opens the shop's database as this one did: on its server, or its file.
  qdb::Database otherWorkstation;
  if (const std::optional<qdb::ServerAddress> server = core::configuredServer())
    otherWorkstation.open(*server);
  else
    otherWorkstation.open(F_DataModule->ADOConn.path(), core::databasePassword());
  const double owed = supplierBalance();
  // The order of the cases matters. Un-auditing leaves the row in place for the second pass,
  // whereas deleting first would leave nothing to un-audit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.expectMessage(u"单据【CJ25030410001】已取消审核或已删除，不能付款！"_s);
    const QString handedBack = pay(kReceipt, [&](TF_Yfkgl_Fk& d) {
      ASSERT_DOUBLE_EQ(d.tje->value(), 30);
      // The dialog has already read the receipt and proposed 30, so what it holds is now out of
      // date. Only a fresh read during the save can notice the change.
      otherWorkstation.exec(c.meanwhile, {{u"n"_s, kReceipt}});
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible());
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    prompts.verifyDone();
    EXPECT_TRUE(handedBack.isEmpty());
    EXPECT_EQ(rowsOf(u"select count(*) from jxc_ysyfk_dj"_s), 0);
    EXPECT_EQ(rowsOf(u"select count(*) from jxc_xjyh where gl_djh like 'FK%'"_s), 0);
    EXPECT_EQ(rowsOf(u"select count(*) from jxc_log where log_note like '增加付款%'"_s), 0);
    // One comparison covers both cases. The un-audited receipt still exists with nothing paid and
    // its old note, giving 0|原备注. After the delete the sum over no rows is turned into 0 by ifnull
    // and no note follows, giving 0|.
    EXPECT_EQ(tableText(u"select ifnull(sum(j_hkje), 0) from jxc_jhd"_s) + u"|"_s +
                  tableText(u"select j_note from jxc_jhd order by id"_s),
              c.meanwhile.startsWith(u"delete"_s) ? u"0|"_s : u"0|原备注"_s);
    EXPECT_DOUBLE_EQ(supplierBalance(), owed);
  }
}

}  // namespace
