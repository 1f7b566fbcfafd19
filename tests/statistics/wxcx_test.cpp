// The mobile-payment query over the records of the test shop: the amounts in yuan, the wallet
// chosen (WeChat with the records of no trade type), the number or operator searched as
// typed, and a record deleted after the question.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/datamodule.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "statistics/wxcx.h"
#include "tests/statistics/tillshop.h"
#include "tests/support/printedrows.h"

using namespace Qt::StringLiterals;

namespace {

qdb::Query& payments() { return F_DataModule->Q_Xjyh2; }

class WxcxTest : public TillShopTest {};

TEST_F(WxcxTest, RecordsByWalletAndSearchText) {
  drive.command<TF_Wxcx>(u"wxcx"_s, [](TF_Wxcx& f) {
    EXPECT_EQ(rowsOf(payments(), {u"gl_djh"_s, u"xsje"_s, u"wx_flag"_s}),
              (QStringList{u"XS24041210001|12.34|spxs"_s, u"XS24041810001|18|pos"_s, u"XS24041610001|8|pos"_s}));
    EXPECT_EQ(f.cxGrid1->sumText(u"xsje"_s), u"￥38.34"_s);
    struct Case {
      QString wallet, text;
      QStringList numbers;
    };
    const QList<Case> cases{
        {u"微信支付"_s, {}, {u"XS24041210001"_s, u"XS24041610001"_s}},
        {u"支付宝支付"_s, {}, {u"XS24041810001"_s}},
        {u"全部"_s, u"李明"_s, {u"XS24041810001"_s, u"XS24041610001"_s}},
        {u"全部"_s, u"0412"_s, {u"XS24041210001"_s}},
        {u"全部"_s, u"100%"_s, {}},
    };
    for (const Case& c : cases) {
      chooseItem(f.comZffs, c.wallet);
      f.tkey->setText(c.text);
      f.btnSearch->click();
      EXPECT_EQ(rowsOf(payments(), {u"gl_djh"_s}), c.numbers) << c.wallet.toStdString() << c.text.toStdString();
    }
  });
}

// "删除" asks first; No keeps the record; Yes deletes it alone, the sale it paid stays; with
// the list empty it does nothing.
TEST_F(WxcxTest, DeleteAfterTheQuestion) {
  drive.command<TF_Wxcx>(u"wxcx"_s, [this](TF_Wxcx& f) {
    f.tkey->setText(u"0412"_s);
    f.btnSearch->click();
    f.tkey->clear();  // the list reopens on its last search, not on the edited text
    prompts.answer(u"您确定要删除该信息吗！"_s, false);
    f.btn_Dele->click();
    EXPECT_EQ(payments().recordCount(), 1);
    prompts.answer(u"您确定要删除该信息吗！"_s, true);
    f.btn_Dele->click();
    prompts.verifyDone();
    EXPECT_EQ(payments().recordCount(), 0);
    f.btn_Dele->click();
  });
  EXPECT_EQ(printedRows(u"%s"_s, u"select gl_djh from jxc_wxfk order by id"_s), u"XS24041610001,XS24041810001"_s);
}

}  // namespace
