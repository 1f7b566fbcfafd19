/*
 * Drives the dialog that chooses a print layout and checks its radio buttons and the globals
 * behind them. A test creates empty template files, sets the rights and the current template, and
 * then opens the dialog for a document kind. A click must store the layout's file name in rptSale
 * or rptPurchase, which the fixture saves before each test and restores afterwards.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/prinsele.h"
#include "platform/os/programdir.h"
#include "tests/support/programfolder.h"

namespace {

class PrinSeleTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Opening a file for writing creates the file but not its folder, so putTemplates needs the
    // folder to exist.
    QDir().mkpath(qos::dataSubDir("report"));
    saved_ = {rptSale, rptPurchase};
    savedRights_ = {canSeeCost, canSeePrice};
    // Both rights start granted, so a test withdraws only the one it is about.
    canSeeCost = canSeePrice = true;
  }
  void TearDown() override {
    prinDjType.clear();
    rptSale = saved_.first;
    rptPurchase = saved_.second;
    canSeeCost = savedRights_.first;
    canSeePrice = savedRights_.second;
    ProgramFolderTest::TearDown();
  }
  // The files stay empty because only their presence matters here. A failed ASSERT leaves this
  // helper but does not stop the test that called it.
  void putTemplates(const QStringList& files) {
    for (const QString& f : files) {
      QFile file(qos::dataSubDir("report") + f);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  // Opens the chooser for the kind as the printing forms do.
  void open(TF_PrinSele& dialog, const QString& kind) {
    // The dialog learns its kind from this global, so it is set before show.
    prinDjType = kind;
    dialog.show();
  }

  std::pair<QString, QString> saved_;
  std::pair<bool, bool> savedRights_;
};

TEST_F(PrinSeleTest, SaleOffersItsThreeLayoutsAndAClickChoosesWhateverWayTheDialogCloses) {
  putTemplates({"spxs.fr3", "spxs2.fr3", "spxs4.fr3"});
  rptSale.clear();
  TF_PrinSele dialog;
  open(dialog, "spxs");
  EXPECT_EQ(rptSale, "spxs.fr3");  // an empty template becomes the plain layout
  EXPECT_TRUE(dialog.rPrin1->isChecked());
  EXPECT_EQ(dialog.rPrin1->text(), "销售单");
  EXPECT_EQ(dialog.rPrin2->text(), "销售单(不含售价)");
  EXPECT_EQ(dialog.rPrin3->text(), "销售单(含零售价)");
  for (QRadioButton* b : {dialog.rPrin1, dialog.rPrin2, dialog.rPrin3}) {
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->isEnabled());
  }

  // Button and file numbers do not run in parallel: rPrin3 stands for spxs2.fr3 and rPrin2 for
  // spxs4.fr3.
  QTest::mouseClick(dialog.rPrin3, Qt::LeftButton);
  EXPECT_EQ(rptSale, "spxs2.fr3");
  // The choice is stored by the click itself, so closing with Escape does not undo it.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(rptSale, "spxs2.fr3");

  // Opened again, the chooser shows the last choice.
  open(dialog, "spxs");
  EXPECT_TRUE(dialog.rPrin3->isChecked());
  QTest::mouseClick(dialog.rPrin2, Qt::LeftButton);
  QTest::keyClick(&dialog, Qt::Key_F5);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(rptSale, "spxs4.fr3");
}

TEST_F(PrinSeleTest, PurchaseWithoutCostRightOpensOnTheLayoutWithoutPurchasePrices) {
  putTemplates({"cgjh.fr3", "cgjh2.fr3"});
  canSeeCost = false;
  rptPurchase = "cgjh2.fr3";
  TF_PrinSele dialog;
  open(dialog, "cgjh");
  EXPECT_FALSE(dialog.rPrin3->isVisible());
  EXPECT_EQ(dialog.rPrin1->text(), "采购进货单");
  EXPECT_EQ(dialog.rPrin2->text(), "采购进货单(无进价)");
  EXPECT_FALSE(dialog.rPrin1->isEnabled());
  EXPECT_TRUE(dialog.rPrin2->isChecked());
  QTest::mouseClick(dialog.rPrin1, Qt::LeftButton);  // disabled: no effect
  EXPECT_EQ(rptPurchase, "cgjh2.fr3");
  EXPECT_EQ(rptSale, saved_.first);
}

TEST_F(PrinSeleTest, SaleWithoutPriceRightLeavesOnlyTheLayoutWithoutPrices) {
  putTemplates({"spxs.fr3", "spxs2.fr3", "spxs4.fr3"});
  canSeePrice = false;
  // Starts on the file of rPrin2, the one button that stays enabled without the price right.
  rptSale = "spxs4.fr3";
  TF_PrinSele dialog;
  open(dialog, "spxs");
  EXPECT_FALSE(dialog.rPrin1->isEnabled());
  EXPECT_TRUE(dialog.rPrin2->isEnabled());
  EXPECT_FALSE(dialog.rPrin3->isEnabled());
  EXPECT_TRUE(dialog.rPrin2->isChecked());
}

TEST_F(PrinSeleTest, OnlyTemplatesPresentUnderReportAreOffered) {
  putTemplates({"spxs.fr3", "spxs2.fr3"});
  const QList<PrintLayout> layouts = printLayouts("spxs");
  // Stops the test here if the size is wrong, since the lines below index the list. Absent layouts
  // stay in it, marked as not present.
  ASSERT_EQ(layouts.size(), 3);
  EXPECT_EQ(layouts[0].file, "spxs.fr3");
  EXPECT_TRUE(layouts[0].present);
  EXPECT_FALSE(layouts[1].present);
  EXPECT_TRUE(layouts[2].present);
  EXPECT_TRUE(printLayouts("xsth").isEmpty());

  rptSale = "spxs.fr3";
  TF_PrinSele dialog;
  open(dialog, "spxs");
  EXPECT_TRUE(dialog.rPrin1->isEnabled());
  EXPECT_FALSE(dialog.rPrin2->isEnabled());
  EXPECT_TRUE(dialog.rPrin3->isEnabled());
}

}  // namespace
