// A document printed after the company data was changed, in the set-up guide or in 系统设置,
// carries the new name and telephone without a restart.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include "admin/guide.h"
#include "admin/xtcs.h"
#include "platform/report/report.h"
#include "sales/spxs.h"
#include "tests/sales/saleshop.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

// Changes the company data through the admin forms, prints a sale from the sales form and searches
// the text of the resulting PDF. SetUp gives the shop one article with stock and a copy of the
// sales template, then installs a preview hook. The hook exports the previewed report and leaves
// its text in a field that the tests read once the form has closed. Because the hook captures the
// fixture, TearDown removes it before the shop is torn down.
class CompanyPrintTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 8);
    receive(u"G"_s, 10, 5);
    QDir().mkpath(programDir() + u"/report"_s);
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/spxs.fr3"_s, programDir() + u"/report/spxs.fr3"_s);
    qreport::setPreviewHook([this](const qreport::Report& report) {
      const QString pdf = out.filePath(u"spxs.pdf"_s);
      report.exportPdf(pdf);
      printed = pdfText(pdf);
      return 0;
    });
  }
  void TearDown() override {
    qreport::setPreviewHook({});
    SaleShopTest::TearDown();
  }
  // A sale of G to C, previewed from the sales form; the text it printed.
  QString printSale() {
    // Emptied first, so that a print which never reaches the hook gives empty text and not that of
    // the sale before. An ASSERT that fails inside the lambda leaves just the lambda, and the
    // caller then sees this empty text too.
    printed.clear();
    drive.form<TF_Spxs>([&](TF_Spxs& form) {
      form.setParty(kCustomerC, u"C"_s);
      ASSERT_TRUE(drive.focusOn(*form.tSptm));
      drive.type(form, u"690001"_s);
      drive.press(form, Qt::Key_Return);
      form.btnPrin_X->trigger();
      // The answer has to be waiting before Esc, because leaving the unsaved sale brings up the
      // question.
      prompts.answer(u"当前单据还未保存"_s, false);
      drive.press(form, Qt::Key_Escape);
    });
    return printed;
  }

  QTemporaryDir out;
  QString printed;
};

TEST_F(CompanyPrintTest, TheNextPrintAfterTheCompanyChangedShowsTheNewNameAndTelephone) {
  struct Way {
    const char* name;
    std::function<void(const QString& name, const QString& tele)> change;
  } ways[] = {
      {"the guide's step 2",
       [&](const QString& name, const QString& tele) {
         drive.form<TF_Guide>([&](TF_Guide& g) {
           g.control<QRadioButton>(u"rUse"_s)->click();
           click(g, "btnOK1");
           setText(g, "tname", name);
           setText(g, "ttele", tele);
           click(g, "btnNext2");
           EXPECT_EQ(g.page(), 3);
         });
       }},
      {"系统设置",
       [&](const QString& name, const QString& tele) {
         drive.command<TF_Xtcs>(u"xtcs"_s, [&](TF_Xtcs& f) {
           setText(f, "tname", name);
           setText(f, "tjc", u"新名"_s);
           setText(f, "ttele", tele);
           click(f, "btnOK");
           EXPECT_FALSE(f.isVisible());
         });
       }},
  };
  // The print before any change is the baseline for the first way.
  QString before = printSale();
  ASSERT_FALSE(before.isEmpty());
  int n = 0;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // The count makes the values differ per way: 新名商行1 with 0731-881, then 新名商行2 with 0731-882.
    // The second way therefore cannot pass on what the first one left behind.
    const QString name = u"新名商行%1"_s.arg(++n), tele = u"0731-88%1"_s.arg(n);
    ASSERT_FALSE(before.contains(name));
    way.change(name, tele);
    const QString after = printSale();
    EXPECT_TRUE(after.contains(name)) << after.toStdString();
    EXPECT_TRUE(after.contains(tele)) << after.toStdString();
    before = after;
  }
}

// A sale on credit went through no account: its print names none; paid in cash, it says so.
TEST_F(CompanyPrintTest, APrintNamesTheSettlementAccountOnlyWhenSomethingWasPaid) {
  const auto print = [&](const QString& paid) {
    printed.clear();
    drive.form<TF_Spxs>([&](TF_Spxs& form) {
      form.setParty(kCustomerC, u"C"_s);
      ASSERT_TRUE(drive.focusOn(*form.tSptm));
      drive.type(form, u"690001"_s);
      drive.press(form, Qt::Key_Return);
      ASSERT_TRUE(drive.focusOn(*form.tsfje));
      // Ctrl+A selects the amount already in the field, so that the typed one replaces it.
      drive.press(form, Qt::Key_A, Qt::ControlModifier);
      drive.type(form, paid);
      form.btnPrin_X->trigger();
      prompts.answer(u"当前单据还未保存"_s, false);
      drive.press(form, Qt::Key_Escape);
    });
    return printed;
  };
  const QString onCredit = print(u"0"_s);
  // The label must be on the print. Without this check, a template lacking the account line would
  // pass the next one as well.
  ASSERT_TRUE(onCredit.contains(u"结算账户"_s)) << onCredit.toStdString();
  EXPECT_FALSE(onCredit.contains(u"现金"_s)) << onCredit.toStdString();
  EXPECT_TRUE(print(u"8"_s).contains(u"现金"_s)) << printed.toStdString();
}

}  // namespace
