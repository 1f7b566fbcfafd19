// The level-price chooser TF_Price: the price chosen goes to the dialog that opened it and to
// no other.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/caller.h"
#include "platform/ui/modal.h"
#include "sales/price.h"
#include "sales/saleslinedialogs.h"
#include "tests/sales/salelinefixture.h"

using namespace Qt::StringLiterals;

namespace {

struct PriceField : qui::Caller {
  QString tgsj;
  void receiveChoice(const QString& field, const QString& value) override {
    if (field == u"tgsj") tgsj = value;
  }
};

TEST_F(SaleLineTest, TheChooserHandsTheChosenLevelPriceToItsCallerOnly) {
  PriceField orderLine, saleLine;
  runner.expect<TF_Price>([](TF_Price& d) {
    EXPECT_TRUE(d.control<QLineEdit>(u"g_sj3"_s)->text().contains(u"7.25"_s));
    click(d, "btnPrice3");
  });
  {
    qui::CallerScope outer(saleLine);
    qui::CallerScope inner(orderLine);
    F_Price()->setGoods(u"G1"_s, u"可乐"_s);
    qui::runModal(*F_Price());
  }
  EXPECT_EQ(orderLine.tgsj, u"7.25");
  EXPECT_TRUE(saleLine.tgsj.isEmpty());
}

// "…" beside the sale price opens the chooser on the dialog's goods; the level price chosen
// becomes the line's price, and the line is confirmed at it.
TEST_F(SaleLineTest, TheSaleDialogTakesTheLevelPriceChosen) {
  openMode = u"spxs_add"_s;
  prompts.answer(u"打折后售价小于进价"_s, true);
  drive.form<TF_Spxs_Sele>([&](TF_Spxs_Sele& d) {
    typeInto(d.tsl, u"2"_s);
    drive.next<TF_Price>([&](TF_Price& chooser) {
      EXPECT_EQ(chooser.windowTitle(), u"商品售价选择"_s);
      const QList<QLabel*> labels = chooser.findChildren<QLabel*>();
      EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == u"可乐"_s; }));
      EXPECT_EQ(openParam, u"spxs"_s);
      click(chooser, "btnPrice3");
    });
    d.btnSpsj->click();
    EXPECT_TRUE(openParam.isEmpty());
    EXPECT_DOUBLE_EQ(d.tgsj->value(), 7.25);
    EXPECT_DOUBLE_EQ(d.tsl->value(), 2);
    EXPECT_DOUBLE_EQ(d.tzje->value(), 14.5);
    drive.press(d, Qt::Key_F5);
  });
  prompts.verifyDone();
  EXPECT_EQ(staged({u"ts_dj"_s, u"ts_sl"_s, u"ts_zje"_s}), "ts_dj=7.25|ts_sl=2|ts_zje=14.5");
}

}  // namespace
