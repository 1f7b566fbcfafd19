// The receipt's entry tab from the keyboard and a barcode scanner alone, opened as the main
// window opens it: every scan starts in an empty barcode box, and Enter walks the header's
// fields without pressing the chooser buttons between them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "core/datamodule.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "purchasing/cgjh.h"
#include "tests/purchasing/receiptshop.h"

using namespace Qt::StringLiterals;

namespace {

class EntryKeysTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
  }
  // Opens the receipt form through the modal runner and runs the steps in it.
  void inReceipt(const std::function<void(TF_Cgjh&)>& steps) {
    runner.expect<TF_Cgjh>([&](TF_Cgjh& f) { steps(f); });
    qui::runModal(*F_Cgjh());
    runner.verifyDone();
  }
  // The scanner's keys typed into the widget that has the focus, then its Enter.
  static void scan(TF_Cgjh& f, const QString& code) {
    FormDriver::type(f, code);
    FormDriver::press(f, Qt::Key_Return);
  }
};

// A scanner sends its next code right after an unknown one: the refusal stands beside the box
// and takes no key (no message box), so the next code lands on a line.
TEST_F(EntryKeysTest, AnUnknownBarcodeLeavesAnEmptyBoxForTheNextScan) {
  inReceipt([&](TF_Cgjh& f) {
    auto* box = f.control<QLineEdit>(u"tSptm"_s);
    ASSERT_TRUE(FormDriver::focusOn(*box));
    EXPECT_FALSE(FormDriver::inputMethodTakesKeys(f)) << "the scanner's keys pass the input method by";
    prompts.strict();
    scan(f, u"000000"_s);
    EXPECT_EQ(f.control<QLabel>(u"lScanNotice"_s)->text(), u"没有找到与该条码匹配的商品，请检查！"_s);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(box->hasFocus());
    scan(f, u"690001"_s);
    prompts.strict(false);
    EXPECT_EQ(f.control<qui::DataGrid>(u"cxGrid"_s)->recordCount(), 1);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(f.control<QLabel>(u"lScanNotice"_s)->text().isEmpty());
    // The button beside the box says that it hides the panel.
    EXPECT_EQ(f.control<QToolButton>(u"btnPanelClose"_s)->text(), u"隐藏"_s);
  });
}

TEST_F(EntryKeysTest, EnterFromTheSupplierGoesOnToTheWarehouseWithoutOpeningAChooser) {
  inReceipt([&](TF_Cgjh& f) {
    auto* supplier = f.control<QLineEdit>(u"tghs"_s);
    supplier->setFocus();
    QTest::keyClick(supplier, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.control<QComboBox>(u"comCk"_s));
    EXPECT_FALSE(f.control<QWidget>(u"RzPanelGhs"_s)->isVisible());
  });
}

}  // namespace
