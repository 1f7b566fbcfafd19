// The loan query as the operator uses it: loans and returns listed by period, customer and
// text, un-audited back to the books as they stood, the refusals of an operator without the
// right, and the documents and lists printed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <tuple>

#include "core/dbo.h"
#include "core/posting/postloan.h"
#include "core/posting/uncheck.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "queries/partypicker.h"
#include "relations/khjhgl.h"
#include "shell/commands.h"
#include "tests/relations/loanshop.h"
#include "tests/support/operatorunaudit.h"
#include "tests/support/pdftext.h"
#include "tests/support/stockagreement.h"

using namespace Qt::StringLiterals;

namespace {

// Checks how booked loans and returns are listed, un-audited and printed from the form's query
// tab. auditedLoan and savedReturn prepare the documents, inLoans opens the form, and queryTab
// brings the tab forward, where index 1 of comDjlx switches from loans to returns. Tests that
// reverse or refuse something compare books() snapshots as text, so a snapshot has to be taken
// right after the step it stands for. A return has to be un-audited before its loan.
class LoanQueryTest : public LoanShopTest {
 protected:
  // The tab must be in front before keys are sent: F2 runs the query here but opens the goods
  // picker on the entry tab.
  static docs::QueryTab& queryTab(TF_Khjhgl& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab3);
    return *form.cxTab3;
  }
  // Sorted, so that expected lists do not depend on the order of the grid's rows.
  static QStringList listed(docs::QueryTab& t) {
    QStringList numbers = t.listedNumbers();
    numbers.sort();
    return numbers;
  }
};

// Narrows one set of documents by customer, then by text, then by kind, with each filter's effect
// on the list checked before the next is applied.
TEST_F(LoanQueryTest, TheListFollowsTheCustomerTheTextAndTheKindQueried) {
  const QString wang = auditedLoan(u"2024-04-16"_s, {{u"G"_s, 1, 0, 0}});
  const QString other = auditedLoan(u"2024-04-10"_s, {{u"T"_s, 1, 0, 0}}, u"100001"_s);
  auditedLoan(u"2024-03-30"_s, {{u"G"_s, 1, 0, 0}});  // before the month
  const QString back = savedReturn(wang);
  inLoans([&](TF_Khjhgl& form) {
    docs::QueryTab& t = queryTab(form);
    // The period starts at the first of the current month, which keeps the March loan out of the
    // lists below.
    EXPECT_EQ(t.tdate1->date(), QDate(2024, 4, 1));
    EXPECT_EQ(listed(t), (QStringList{other, wang}));
    ASSERT_TRUE(FormDriver::focusOn(*form.tKhName1));
    drive.type(form, u"WW"_s);
    ASSERT_TRUE(form.khPanel->isVisible());
    drive.press(form, Qt::Key_F5);
    EXPECT_EQ(form.tKhName1->text(), u"王五"_s);
    // Taking the customer refreshes the list by itself, with no F2 in between.
    EXPECT_EQ(listed(t), QStringList{wang});
    EXPECT_EQ(t.linesLabel->text(), u"王五"_s);
    form.btnKh1->click();
    // Ticking all customers lifts the filter, and the other customer's loan comes back.
    form.khPanel->chkAll->setChecked(true);
    EXPECT_EQ(form.tKhName1->text(), u"全部客户"_s);
    EXPECT_EQ(listed(t), (QStringList{other, wang}));
    form.tKhName3->setText(wang.right(5));
    drive.press(form, Qt::Key_F2);
    EXPECT_EQ(listed(t), QStringList{wang}) << "the number holds the text";

    // Changing the kind also clears the search text, so a loan's number does not go on filtering
    // the returns.
    form.comDjlx->setCurrentIndex(1);
    EXPECT_EQ(form.cxPageControl->tabText(2), u"还货查询"_s);
    EXPECT_TRUE(form.tKhName3->text().isEmpty());
    EXPECT_EQ(listed(t), QStringList{back});
    // Returning and converting start from a loan, so both buttons are off for returns, in the
    // document view and in the line view alike.
    EXPECT_FALSE(form.btnHh->isEnabled());
    EXPECT_FALSE(form.btnXs->isEnabled());
    t.rMxb->setChecked(true);
    EXPECT_EQ(t.keyLabel->text(), u"商品名称或编号："_s);
    EXPECT_FALSE(form.btnHh->isEnabled());
    // An un-audit takes back a whole document, so it is refused while single lines are listed.
    prompts.expectMessage(u"取消审核操作只能在“单据表”进行。"_s);
    t.btn_UnChk->click();
    prompts.verifyDone();
  });
}

// Each un-audit takes back all that its document wrote: the return its stock, ledger rows,
// income and the loan lines' returned quantity and used deposit; the loan its stock and
// ledger rows, back to pending.
TEST_F(LoanQueryTest, UnauditingTheReturnAndThenTheLoanRestoresEveryRow) {
  const QString before = books();
  const QString loan = auditedLoan(u"2024-04-16"_s, {{u"G"_s, 4, 2, 100}, {u"T"_s, 1, 10, 30, u"工商银行"_s}});
  const QString lent = books();
  const QString back = savedReturn(loan);
  // Had the return changed nothing, the comparison with lent after its un-audit would prove
  // nothing.
  ASSERT_NE(books(), lent);
  inLoans([&](TF_Khjhgl& form) {
    docs::QueryTab& t = queryTab(form);
    form.comDjlx->setCurrentIndex(1);
    drive.clickRow(*t.cxGrid2, 0);
    prompts.strict().answer(u"您的操作将取消当前选中的已审核单据：%1，确认吗？"_s.arg(back), true);
    t.btn_UnChk->click();
    prompts.verifyDone();
    EXPECT_EQ(t.cxGrid2->model()->rowCount(), 0);
  });
  EXPECT_EQ(books(), lent);
  EXPECT_EQ(value(u"select log_note from jxc_log order by id desc limit 1"_s), u"取消审核客户还货单"_s + back);

  // The loan comes second because it cannot be taken back while its return is booked.
  inLoans([&](TF_Khjhgl& form) {
    docs::QueryTab& t = queryTab(form);
    drive.clickRow(*t.cxGrid2, 0);
    prompts.strict().answer(u"您的操作将取消当前选中的已审核单据：%1，确认吗？"_s.arg(loan), true);
    t.btn_UnChk->click();
    prompts.verifyDone();
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    EXPECT_EQ(form.cxTab2->selectedNumber(), loan) << "pending again";
  });
  // Parts 3 and 4 are left out since they cannot match: they hold the loan's lines and its header,
  // and the loan still exists as a pending document. Part 4 is checked on its own, with jh0 for
  // the loan's status 0.
  const QStringList now = books().split(u" | "_s), was = before.split(u" | "_s);
  for (int part : {0, 1, 2, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(now[part], was[part]) << part;
  EXPECT_EQ(now[4], loan + u":jh0"_s);
}

// A loan that goods came back from, or was sold from, stays audited: taking it back would put
// its goods into stock a second time. The refusal names what holds it; the books stay whole.
TEST_F(LoanQueryTest, ALoanWithAReturnOrAConversionIsNotTakenBack) {
  // The opening rows the ledger's balances start from.
  for (const auto& [goods, qty, cost] : {std::tuple{u"G"_s, 10, 20}, std::tuple{u"T"_s, 3, 100}})
    execSql(
        u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, ck_sn, gl_sl, gl_dj, gl_zje, gl_je, gl_kc, "
        "gl_kczje, gl_pjjj) values ('qc', '', '2024-01-01', :g, '100001', :q, :c, :v, :v, :q, :v, :c)"_s,
        {{u"g"_s, goods}, {u"q"_s, qty}, {u"c"_s, cost}, {u"v"_s, qty * cost}});

  struct Case {
    const char* name;
    // Returns the numbers in the order in which the refusal must name them, as they are joined
    // into its text below.
    std::function<QStringList(const QString& loan)> follow;  // the documents it books
  };
  const Case cases[] = {
      {"returned", [](const QString& loan) { return QStringList{savedReturn(loan)}; }},
      {"converted into a sale",
       [](const QString& loan) {
         // Sells 2 at 30, paid in full with 60. One conversion books a return and a sale, so the
         // refusal has to name both.
         const posting::ConversionNumbers n = posting::convertLoanLine({.loanLineId = loanLineId(loan, u"G"_s),
                                                                        .quantity = 2,
                                                                        .date = u"2024-04-20"_s,
                                                                        .handlerSn = u"100001"_s,
                                                                        .account = u"现金"_s,
                                                                        .unitPrice = 30,
                                                                        .paid = 60});
         return QStringList{n.returnNo, n.saleNo};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString loan = auditedLoan(u"2024-04-16"_s, {{u"G"_s, 2, 2, 100}});
    const QStringList held = c.follow(loan);
    // Taken after the following document is booked, so that the refused un-audit is measured
    // against the state it met.
    const QString booked = books();
    inLoans([&](TF_Khjhgl& form) {
      docs::QueryTab& t = queryTab(form);
      // The loan of the first case stays listed during the second, so the row is found by number
      // and not by position.
      const int row = FormDriver::rowOf(*t.cxGrid2, u"gl_djh"_s, loan);
      ASSERT_GE(row, 0);
      drive.clickRow(*t.cxGrid2, row);
      prompts.strict().expectMessage(u"该借货单"_s + loan + u"已有还货或借货转销售的单据：\r\n\r\n"_s +
                                     held.join(u"、"_s) + u"，\r\n\r\n请先取消审核这些单据，然后再取消审核！"_s);
      t.btn_UnChk->click();
      prompts.verifyDone();
      prompts.strict(false);
    });
    EXPECT_EQ(value(u"select jh_status from jxc_khjh where gl_djh = :n"_s, {{u"n"_s, loan}}), u"1"_s);
    EXPECT_EQ(books(), booked);
    // An empty string means that the stock and the ledger agree.
    EXPECT_EQ(stockLedgerDisagreements(), QString());
  }
}

// Calls the routines directly with the wrong kind of number first, then as a clerk through the
// same paths an operator uses.
TEST_F(LoanQueryTest, AnOperatorWithoutTheLoanRightIsRefusedAndEachRoutineKeepsToItsKind) {
  const QString loan = auditedLoan(u"2024-04-16"_s, {{u"G"_s, 4, 2, 100}});
  const QString back = savedReturn(loan);
  const QString booked = books();
  // A routine given the other kind's number leaves it as it is.
  EXPECT_EQ(unCheckCustomerLoan(back, {posting::Question::Confirmation}).outcome, posting::Verdict::Outcome::Untouched);
  EXPECT_EQ(unCheckLoanReturn(loan, {posting::Question::Confirmation}).outcome, posting::Verdict::Outcome::Untouched);
  EXPECT_EQ(books(), booked);

  // One position of rcgl is 0 and the others are 1, so the refusals come from one missing right
  // and not from an empty role.
  execSql(u"insert into jxc_role (r_sn, r_name, rcgl) values ('100009', 'clerk', '111011111111111')"_s);
  // The login comes after the documents are booked and the kinds checked, so those steps ran with
  // the earlier operator's rights.
  loginAs(u"100009"_s, u"clerk"_s, u"100009"_s);
  struct Case {
    UncheckRoutine routine;
    QString number;
    QString refusal;
  };
  for (const Case& c : {Case{&unCheckLoanReturn, back, u"您没有取消审核客户还货单的权限！"_s},
                        Case{&unCheckCustomerLoan, loan, u"您没有取消审核客户借货单的权限！"_s}}) {
    // Only the refusal is queued, with no confirmation, because the right is checked before the
    // operator is asked.
    prompts.strict().expectMessage(c.refusal);
    EXPECT_TRUE(unauditAsOperator(c.routine, c.number).isRefused());
    prompts.verifyDone();
  }
  EXPECT_EQ(books(), booked);
  // The same right opens the form.
  prompts.strict().expectMessage(u"您没有权限进行客户借货管理！"_s);
  EXPECT_NE(runCommand(u"khjhgl"_s), CommandResult::Opened);
  prompts.verifyDone();
}

// A loan and a return viewed print as 借货 and 还货 with their lines and customer; the document
// list prints through its layout with the period.
TEST_F(LoanQueryTest, SavedLoansAndReturnsAndTheirListPrintThroughTheirLayouts) {
  // QFile::copy does not create folders, so the target must exist before the layouts are copied
  // in.
  QDir().mkpath(programDir() + u"/report"_s);
  for (const char* file : {"khjh.fr3", "khjhdjb.fr3"})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(file),
                programDir() + u"/report/"_s + QString::fromLatin1(file));
  const QString loan = auditedLoan(u"2024-04-16"_s, {{u"G"_s, 4, 2, 100}});
  const QString back = savedReturn(loan);
  QTemporaryDir out;
  QStringList printed, layouts;
  // The hook stands in for the preview window. Each report overwrites the same PDF, so its text is
  // read at once.
  qreport::setPreviewHook([&](const qreport::Report& report) {
    layouts << QFileInfo(report.fileName()).fileName();
    report.exportPdf(out.filePath(u"loan.pdf"_s));
    printed << pdfText(out.filePath(u"loan.pdf"_s));
    return 0;
  });
  // The clicks fix the order of the captured reports: loan, loan list, return.
  inLoans([&](TF_Khjhgl& form) {
    docs::QueryTab& t = queryTab(form);
    t.btn_ChaKan->click();
    t.btn_Prin3->click();
    form.comDjlx->setCurrentIndex(1);
    t.btn_ChaKan->click();
  });
  // The hook refers to this test's local variables and must be removed before they go out of
  // scope.
  qreport::setPreviewHook({});
  EXPECT_EQ(layouts, (QStringList{u"khjh.fr3"_s, u"khjhdjb.fr3"_s, u"khjh.fr3"_s}));
  // An ASSERT, because the checks below index all three texts.
  ASSERT_EQ(printed.size(), 3);
  // Reports 0 and 2 are the documents, which share one layout and differ in their title. Report 1
  // is the list.
  for (int i : {0, 2}) {
    EXPECT_TRUE(printed[i].contains(i == 0 ? u"借货"_s : u"还货"_s)) << printed[i].toStdString();
    for (const QString& text : {u"脚手架"_s, u"王五"_s, i == 0 ? loan : back})
      EXPECT_TRUE(printed[i].contains(text)) << text.toStdString();
  }
  for (const QString& text : {u"借货"_s, u"2024-04-01"_s, loan})
    EXPECT_TRUE(printed[1].contains(text)) << text.toStdString();
  // The loan and the return are logged under the same note, which makes two. The list adds none.
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note = '打印客户借货单'"_s), u"2"_s);
}

}  // namespace
