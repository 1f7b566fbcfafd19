// The pay-in, pay-out and transfer dialogs: what they start with, what they refuse, what they
// store and what they print before a save.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/sysparams.h"
#include "finance/xjyh.h"
#include "finance/xjyhentry.h"
#include "finance/xjyhzz.h"
#include "platform/report/report.h"
#include "tests/finance/financeshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Both helpers serve a test's own connection: the hook is cleared before the base class tears
// down, and the stored rows are read back as one string to compare in a single check.
class EntriesTest : public FinanceTest {
 protected:
  void TearDown() override {
    // The hooks installed below capture locals of a dialog callback by reference, so one left in
    // place would point at objects that are gone.
    qreport::setPreviewHook({});
    FinanceTest::TearDown();
  }
  // The column list is pasted into the SQL and must be fixed text, while the number is bound.
  // Ordering by id puts a transfer's source row before its target row.
  static QString stored(const QString& docNo, const QString& columns) {
    return tableText(u"select %1 from jxc_xjyh where gl_djh = :n order by id"_s.arg(columns), {{u"n"_s, docNo}},
                     u"|"_s);
  }
};

TEST_F(EntriesTest, PayInStartsAfreshRefusesNoAmountOrHandlerAndTakesANegativeAmount) {
  // Two of these three must stay out of the handler box: 100002 carries u_jy 1 and 100003 has an
  // empty name. 张三 joins the one the shop already has, hence the count of 2.
  execSql(
      u"insert into jxc_user (u_sn, u_name, u_jy) values ('100002', '离职', 1), ('100003', '', 0), "
      "('100004', '张三', 0)"_s);
  openJournal([&](TF_Xjyh& j) {
    payIn(j, [&](TF_Xjyh_Jk& d) {
      EXPECT_EQ(d.windowTitle(), u"进款"_s);
      EXPECT_EQ(d.lblHint->text(), u"(进款：如还款，转款等款项收入的项目。)"_s);
      EXPECT_EQ(d.comYhzh->currentText(), u"现金"_s);
      EXPECT_EQ(d.comYhzh->count(), 3);
      EXPECT_EQ(d.comUser->count(), 2) << "staff in service with a name";
      EXPECT_EQ(d.comUser->itemText(1), u"张三"_s);
      EXPECT_EQ(d.tdate->date(), QDate(2025, 3, 4));
      EXPECT_EQ(d.tje->value(), 0);
      EXPECT_TRUE(d.btnPrint->isVisible());

      // The message appears while the key is being handled, so it has to be expected before F5 is
      // sent.
      prompts.expectMessage(u"金额必须填写！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible());
      // A negative amount passes the amount check, which turns away zero alone, so the next
      // refusal is the handler's.
      d.tje->setValue(-30);
      d.comUser->setCurrentIndex(-1);
      prompts.expectMessage(u"请选择经办人！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible());
      d.comUser->setCurrentIndex(1);
      // The remark is trimmed and its comma made full width when stored, while the brackets stay
      // as typed.
      d.tnote->setText(u"  还款(一),张  "_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
      // After the save openMode carries the new number: XJ, the date 250304, then 10001.
      EXPECT_EQ(openMode, u"XJ25030410001"_s);
    });
    // The row is pending, xj_chk 0, and its running balance xj_ljje stays 0 until an audit.
    EXPECT_EQ(stored(u"XJ25030410001"_s, u"xj_dlx, xj_je, xj_chk, u_name, xj_kmmc, xj_note, a_name, xj_ljje"_s),
              u"现金银行收款|-30|0|张三|现金|还款(一)，张|admin|0"_s);
    EXPECT_TRUE(openMode.isEmpty()) << "the journal clears the hand-over";

    // A second showing starts afresh.
    payIn(j, [](TF_Xjyh_Jk& d) {
      EXPECT_EQ(d.tje->value(), 0);
      EXPECT_TRUE(d.tnote->text().isEmpty());
    });
  });
}

TEST_F(EntriesTest, TransferRefusesInOrderAndTakesExactlyTheAuditedBalance) {
  // The limit is met from both sides: 80.31 is refused below, 80.3 is taken. As 80.3 has no exact
  // binary form, the comparison must not refuse an equal amount through rounding.
  execSql(u"update jxc_xjyh set xj_je = 80.3, xj_ljje = 80.3 where xj_kmmc = '现金'"_s);
  // Pending rows and the transfer's date play no part in the balance it may take.
  execSql(
      u"insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_chk, xj_kmmc) values "
      "('2025-03-02', 'XJ25030210001', '现金银行收款', 500, 0, '0', '现金')"_s);
  struct Case {
    QString from, to;
    double amount;
    bool handler;
    QString refusal;
  };
  // The second case lacks both amount and handler and expects the amount's message, which fixes
  // the order of those two checks. The last has everything but enough money: the pending 500 would
  // cover it if it counted.
  const QList<Case> refused{
      {u"现金"_s, u"现金"_s, 10, true, u"出款、入款不能为同一个账户！"_s},
      {u"现金"_s, u"工行帐号"_s, 0, false, u"金额必须大于0！"_s},
      {u"现金"_s, u"工行帐号"_s, -5, true, u"金额必须大于0！"_s},
      {u"现金"_s, u"工行帐号"_s, 10, false, u"请选择经办人！"_s},
      {u"现金"_s, u"工行帐号"_s, 80.31, true, u"转出的金额不能大于出款账户中的金额！"_s},
  };
  openJournal([&](TF_Xjyh& j) {
    for (const Case& c : refused)
      transfer(j, [&](TF_Xjyh_Zz& d) {
        EXPECT_EQ(d.windowTitle(), u"转账"_s);
        d.comYhzh1->setCurrentIndex(d.comYhzh1->findText(c.from));
        d.comYhzh2->setCurrentIndex(d.comYhzh2->findText(c.to));
        d.tje->setValue(c.amount);
        if (!c.handler) d.comUser->setCurrentIndex(-1);
        prompts.expectMessage(c.refusal);
        QTest::keyClick(&d, Qt::Key_F5);
        EXPECT_TRUE(d.isVisible()) << c.refusal.toStdString();
      });
    // The refusals must have been shown before the count proves that none of them stored a row.
    prompts.verifyDone();
    EXPECT_EQ(value(u"select count(*) from jxc_xjyh where gl_djh like 'XZ%'"_s), u"0"_s);

    // The number follows the entered date, not the current one: 2025-02-20 gives XZ250220 and
    // 10001.
    const QString move = enterTransfer(j, u"现金"_s, u"建行帐号"_s, 80.3, QDate(2025, 2, 20), u" 借,还 "_s);
    EXPECT_EQ(move, u"XZ25022010001"_s);
    EXPECT_EQ(tableText(u"select xj_kmmc, xj_je, xj_note, xj_dlx from jxc_xjyh where gl_djh = :n order by id"_s,
                        {{u"n"_s, move}}, u"|"_s, u";"_s),

              u"现金|-80.3|借，还|现金银行转账;建行帐号|80.3| 借,还 |现金银行转账"_s)
        << "the source row's remark trimmed and shaped, the target's as typed";
  });
}

TEST_F(EntriesTest, PrintBeforeSavingShowsTheEnteredVoucherUnlessTheShopForbidsIt) {
  openJournal([&](TF_Xjyh& j) {
    payOut(j, [&](TF_Xjyh_Ck& d) {
      d.comYhzh->setCurrentIndex(d.comYhzh->findText(u"工行帐号"_s));
      d.tje->setValue(25);
      d.tnote->setText(u" 借款 "_s);
      QTemporaryDir out;
      QString text;
      // The hook takes the place of the preview window. It must export and read the PDF while the
      // temporary directory still exists.
      qreport::setPreviewHook([&](const qreport::Report& report) {
        report.exportPdf(out.filePath(u"v.pdf"_s));
        text = pdfText(out.filePath(u"v.pdf"_s));
        return 0;
      });
      // The preview runs inside the key press, so the text can be checked on the next line.
      QTest::keyClick(&d, Qt::Key_F4);
      EXPECT_TRUE(text.contains(u"小店付款单"_s)) << text.toStdString();
      EXPECT_TRUE(text.contains(u"工行帐号(出款)"_s) && text.contains(u"贰拾伍元整"_s)) << text.toStdString();
      EXPECT_TRUE(text.contains(u"2025-03-04"_s) && text.contains(u"借款"_s)) << text.toStdString();
    });
    EXPECT_EQ(value(u"select count(*) from jxc_xjyh where xj_chk = '0'"_s), u"0"_s) << "printing saves nothing";

    // The setting goes in before the dialog opens, because the button's visibility is checked as
    // soon as it is shown.
    csBcqdy = u"1"_s;
    payIn(j, [&](TF_Xjyh_Jk& d) {
      EXPECT_FALSE(d.btnPrint->isVisible());
      bool previewed = false;
      qreport::setPreviewHook([&](const qreport::Report&) {
        previewed = true;
        return 0;
      });
      // With an amount entered, a missing preview cannot be put down to the refusal of an empty
      // voucher.
      d.tje->setValue(5);
      QTest::keyClick(&d, Qt::Key_F4);
      EXPECT_FALSE(previewed);
    });
  });
}

}  // namespace
