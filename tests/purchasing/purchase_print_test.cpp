// Printing of the purchase forms beyond the document itself: the layout chooser the receipt
// offers before its preview and its view while csCs011 is on, and the totals of the list
// prints of the pending and query tabs.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/prinsele.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgjh.h"
#include "purchasing/jthcx.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

class PurchasePrintTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
    QDir().mkpath(programDir() + u"/report"_s);
    for (const char* templ : {"cgjh.fr3", "cgjh2.fr3"})
      QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(templ),
                  programDir() + u"/report/"_s + QString::fromLatin1(templ));
    rptPurchase = u"cgjh.fr3"_s;
    qreport::setPreviewHook([this](const qreport::Report& report) {
      templateFile = QFileInfo(report.fileName()).fileName();
      report.exportPdf(out.filePath(u"print.pdf"_s));
      text = pdfText(out.filePath(u"print.pdf"_s));
      return 0;
    });
  }
  void TearDown() override {
    qreport::setPreviewHook({});
    csCs011.clear();
    rptPurchase = u"cgjh.fr3"_s;
    ReceiptShopTest::TearDown();
  }

  void scan(docs::DocumentForm& form, const QString& code) {
    QLineEdit* box = form.control<QLineEdit>(u"tSptm"_s);
    box->setText(code);
    QTest::keyClick(box, Qt::Key_Return);
  }
  void savePending(TF_Cgjh& form) {
    csShdj = u"0"_s;
    prompts.answer(u"单据保存后处于“未审核”状态"_s, true);
    QTest::keyClick(&form, Qt::Key_F5);
    prompts.verifyDone();
  }
  // The chooser as the operator answers it: the n-th layout, then "确定(F5)".
  void chooseLayout(int index) {
    runner.expect<TF_PrinSele>([index](TF_PrinSele& d) {
      QList<QRadioButton*>{d.rPrin1, d.rPrin2, d.rPrin3}.at(index)->click();
      QTest::keyClick(&d, Qt::Key_F5);
    });
  }

  QTemporaryDir out;
  QString text, templateFile;
};

TEST_F(PurchasePrintTest, TheReceiptOffersItsLayoutChooserBeforeItsPreviewAndItsView) {
  csCs011 = u"1"_s;
  TF_Cgjh* form = F_Cgjh();
  form->show();
  scan(*form, u"690001"_s);
  form->tnote->setText(u"样式"_s);
  chooseLayout(1);
  form->control<QAction>(u"btnPrin_X"_s)->trigger();
  runner.verifyDone();
  EXPECT_EQ(templateFile, u"cgjh2.fr3"_s);
  EXPECT_EQ(form->tnote->text(), u"样式"_s);  // the chooser's closing left the receipt as it was
  EXPECT_EQ(form->cxGrid->model()->rowCount(), 1);

  savePending(*form);
  form->cxPageControl->setCurrentWidget(form->cxTab2);
  chooseLayout(0);
  form->cxTab2->btn_Chakan2->click();
  runner.verifyDone();
  EXPECT_EQ(templateFile, u"cgjh.fr3"_s);
  EXPECT_TRUE(text.contains(u"CJ25030410001"_s)) << text.toStdString();

  // Switched off, the receipt prints with the layout it has, without asking.
  csCs011 = u"0"_s;
  templateFile.clear();
  form->cxTab2->btn_Chakan2->click();
  EXPECT_EQ(templateFile, u"cgjh.fr3"_s);
}

// The pending list prints the sums its footer shows under "合计".
TEST_F(PurchasePrintTest, ThePendingListPrintTotalsItsAmounts) {
  TF_Cgjh* form = F_Cgjh();
  form->show();
  scan(*form, u"690001"_s);
  savePending(*form);
  scan(*form, u"690001"_s);
  scan(*form, u"690001"_s);
  savePending(*form);
  form->cxPageControl->setCurrentWidget(form->cxTab2);
  form->cxTab2->btn_Prin->click();
  for (const QString& part : {u"合计"_s, u"15.00"_s, u"记录数：2"_s})
    EXPECT_TRUE(text.contains(part.normalized(QString::NormalizationForm_KC))) << part.toStdString() << "\n"
                                                                               << text.toStdString();
}

// The purchase query's document list prints its due and paid totals as lines of their own.
TEST_F(PurchasePrintTest, TheQuerysDocumentListPrintsItsDueAndPaidTotals) {
  TF_Cgjh* form = F_Cgjh();
  form->show();
  scan(*form, u"690001"_s);
  form->tsfje->setValue(2);
  prompts.answer(u"单据保存后将直接审核"_s, true);
  QTest::keyClick(form, Qt::Key_F5);
  prompts.verifyDone();
  form->hide();
  TF_Jthcx* query = F_Jthcx();
  query->show();
  query->tab->btn_Prin3->click();
  for (const QString& part : {u"应付金额合计：5.00元"_s, u"实付金额合计：2.00元"_s})
    EXPECT_TRUE(text.contains(part.normalized(QString::NormalizationForm_KC))) << part.toStdString() << "\n"
                                                                               << text.toStdString();
}

}  // namespace
