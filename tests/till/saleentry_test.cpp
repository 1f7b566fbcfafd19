// Sale entry at the till as the cashier works it: scans into the entry box, the pick grid,
// the line panel, gift and delete keys, and the total's rounding.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "core/sysparams.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/scannotice.h"
#include "tests/support/testserver.h"
#include "tests/till/tillfixture.h"
#include "till/posxsselehy.h"

using namespace Qt::StringLiterals;

namespace {

class SaleEntryTest : public TillTest {
 protected:
  QString lineValue(const QString& column, const QString& goods) const {
    return value(u"select "_s + column + u" from jxc_lsxssp where g_sn = :g order by id limit 1"_s, {{u"g"_s, goods}});
  }
};

TEST_F(SaleEntryTest, RepeatedScanAddsUpWhenTheSettingSaysSo) {
  struct Case {
    bool addUp;
    QString lines;
    QString firstQuantity;
  };
  for (const Case& c : {Case{true, u"1"_s, u"2"_s}, Case{false, u"2"_s, u"1"_s}}) {
    SCOPED_TRACE(c.addUp);
    setParam(u"cs_possk"_s, c.addUp ? 1 : 0);
    runTill([&](TF_PosMainForm& till) {
      scan(till, u"6901234567892"_s);
      scan(till, u"6901234567892"_s);
      EXPECT_EQ(lineCount(till.gldjh->text()), c.lines);
      EXPECT_EQ(lineValue(u"ls_sl"_s, u"10000001"_s), c.firstQuantity);
      EXPECT_EQ(till.hjje->text(), u"25.00"_s);
      EXPECT_EQ(till.gridLines->recordCount(), c.lines.toInt());
      EXPECT_EQ(till.pos_Status->text(), u"销售状态"_s);
      EXPECT_FALSE(till.comCk->isEnabled());
      EXPECT_TRUE(till.tbh->hasFocus());
      EXPECT_TRUE(till.tbh->text().isEmpty());
    });
  }
}

// The scanner types beside the cashier's Chinese input method: the entry box and the member
// key's card box take no input method, so a scan's letters and digits arrive as keys.
TEST_F(SaleEntryTest, TheScanBoxesTakeNoInputMethod) {
  runTill([&](TF_PosMainForm& till) {
    ASSERT_TRUE(till.tbh->hasFocus());
    EXPECT_FALSE(FormDriver::inputMethodTakesKeys(till));
    scan(till, u"6901234567892"_s);
    EXPECT_EQ(lineCount(till.gldjh->text()), u"1"_s);
    drive.next<TF_Posxs_SeleHy>([](TF_Posxs_SeleHy& d) {
      EXPECT_EQ(d.focusWidget(), d.tbh);
      EXPECT_FALSE(FormDriver::inputMethodTakesKeys(d));
    });
    press(till, Qt::Key_F2);
  });
}

TEST_F(SaleEntryTest, NewLineCarriesPriceCostAndTheCashier) {
  runTill([&](TF_PosMainForm& till) {
    // The connection's level of waiting for the disk: the file's synchronous pragma, the server's
    // synchronous commits.
    const QString levelSql = testsOnServer() ? u"show synchronous_commit"_s : u"pragma synchronous"_s;
    const QString syncLevel = value(levelSql);
    scan(till, u"6901234567892"_s);
    // The line went in without waiting for the disk; every other write waits as before.
    EXPECT_EQ(value(levelSql), syncLevel);
    if (!testsOnServer()) EXPECT_EQ(syncLevel, u"2"_s);
    EXPECT_EQ(lineValue(u"a_name"_s, u"10000001"_s), kCashier);
    EXPECT_EQ(lineValue(u"ls_dj"_s, u"10000001"_s), u"12.5"_s);
    EXPECT_EQ(lineValue(u"ls_zje"_s, u"10000001"_s), u"12.5"_s);
    EXPECT_EQ(lineValue(u"ls_cbj"_s, u"10000001"_s), u"1"_s);
    EXPECT_EQ(lineValue(u"ls_cksl"_s, u"10000001"_s), u"1"_s);
    EXPECT_EQ(lineValue(u"gl_djh"_s, u"10000001"_s), till.gldjh->text());
  });
}

TEST_F(SaleEntryTest, LookupFindsByContainsAndOffersThePickGridForSeveral) {
  addGoods(u"10000003"_s, u"绿茶大瓶"_s, u"6901234567915"_s, 5);
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"lc"_s);                        // typed in lower case, looked up in capitals: the short code "LC"
    EXPECT_FALSE(till.gridGoods->isVisible());  // one hit goes straight into the sale
    EXPECT_EQ(lineValue(u"g_sn"_s, u"10000002"_s), u"10000002"_s);

    scan(till, u"绿茶"_s);
    ASSERT_TRUE(till.gridGoods->isVisible());
    ASSERT_EQ(till.gridGoods->recordCount(), 2);
    EXPECT_TRUE(till.gridGoods->hasFocus());
    FormDriver::moveToRow(*till.gridGoods, 1);
    press(till, Qt::Key_Return);
    EXPECT_FALSE(till.gridGoods->isVisible());
    EXPECT_EQ(lineValue(u"g_sn"_s, u"10000003"_s), u"10000003"_s);
    EXPECT_TRUE(till.tbh->hasFocus());
  });
}

// A whole barcode of one goods is that goods, even where other goods hold the same digits
// inside their numbers or names; a part of one is looked for in all of them.
TEST_F(SaleEntryTest, WholeBarcodeIsItsGoodsAndAPartOfOneOffersAllThatHoldIt) {
  addGoods(u"10000009"_s, u"礼盒6901234567892装"_s, u"6909999999999"_s, 30);
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    EXPECT_FALSE(till.gridGoods->isVisible());
    EXPECT_EQ(lineValue(u"g_sn"_s, u"10000001"_s), u"10000001"_s);
    scan(till, u"690123456789"_s);
    ASSERT_TRUE(till.gridGoods->isVisible());
    EXPECT_EQ(till.gridGoods->recordCount(), 2);  // the water and the gift box that names it
    press(till, Qt::Key_Return);                  // the first row, ordered by goods number
    EXPECT_EQ(lineCount(till.gldjh->text()), u"2"_s);
  });
}

// The shop's own short barcode 2100 is a whole barcode of the loose sugar and a part of another
// goods' number or barcode: the cashier chooses in the pick grid. A goods the till may not
// sell holds it in vain.
TEST_F(SaleEntryTest, AWholeBarcodeInsideAnotherGoodsNumberOrBarcodeOffersBoth) {
  addGoods(u"10000021"_s, u"散装糖"_s, u"2100"_s, 6);
  setParam(u"cs_kc"_s, 0);
  struct Case {
    const char* holder;
    const char* barcode;
    double stock;
    bool offersBoth;
  };
  for (const Case& c : {Case{"12100005", "6900000000031", 10, true}, Case{"10000032", "6921000000000", 10, true},
                        Case{"10000033", "6921000000001", 0, false}}) {
    SCOPED_TRACE(c.holder);
    addGoods(QString::fromLatin1(c.holder), u"冰糖"_s, QString::fromLatin1(c.barcode), 9, c.stock);
    runTill([&](TF_PosMainForm& till) {
      scan(till, u"2100"_s);
      EXPECT_EQ(till.gridGoods->isVisible(), c.offersBoth);
      if (c.offersBoth) {
        EXPECT_EQ(till.gridGoods->recordCount(), 2);
        press(till, Qt::Key_Return);  // the first row, ordered by goods number
      }
      EXPECT_EQ(lineValue(u"g_sn"_s, u"10000021"_s), u"10000021"_s);
      EXPECT_EQ(lineCount(till.gldjh->text()), u"1"_s);
    });
    execSql(u"delete from jxc_goods where g_sn = :g"_s, {{u"g"_s, QString::fromLatin1(c.holder)}});
    execSql(u"delete from jxc_lsxssp"_s);
  }
}

TEST_F(SaleEntryTest, LookupLeavesOutWhatTheTillMayNotSell) {
  addGoods(u"10000004"_s, u"停用饮料"_s, u"6900000000004"_s, 2);
  execSql(u"update jxc_goods set g_jy = 1 where g_sn = '10000004'"_s);
  addGoods(u"10000005"_s, u"无货饮料"_s, u"6900000000005"_s, 2, 0);
  execSql(u"insert into jxc_goods (g_sn, g_name, g_sptm) values ('10000006', '后仓饮料', '6900000000006')"_s);
  execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl) values ('10000006', '100001', 5)"_s);
  setParam(u"cs_kc"_s, 0);
  runTill([&](TF_PosMainForm& till) {
    prompts.strict();
    for (const QString& code : {u"6900000000004"_s, u"6900000000005"_s, u"6900000000006"_s, u"00000000"_s}) {
      SCOPED_TRACE(code.toStdString());
      till.lScanNotice->dismiss();
      scan(till, code);
      EXPECT_EQ(till.lScanNotice->text(), u"仓库里没有所查询的商品信息，请重新输入！"_s);
    }
    prompts.strict(false);
    EXPECT_EQ(value(u"select count(*) from jxc_lsxssp"_s), u"0"_s);
  });
}

// A scanner sends its next code right after an unknown one: the refusal takes no key (no
// message box), so the next code lands on a line; the unknown one is told on the status line
// with the entry box emptied and focused, and the next code taken clears it.
TEST_F(SaleEntryTest, AScanRightAfterAnUnknownCodeIsNotLost) {
  runTill([&](TF_PosMainForm& till) {
    prompts.strict();
    scan(till, u"6900000000999"_s);
    EXPECT_EQ(till.lScanNotice->text(), u"仓库里没有所查询的商品信息，请重新输入！"_s);
    EXPECT_TRUE(till.tbh->hasFocus());
    EXPECT_TRUE(till.tbh->text().isEmpty());
    scan(till, u"6901234567892"_s);
    EXPECT_EQ(lineCount(till.gldjh->text()), u"1"_s);
    EXPECT_EQ(lineValue(u"g_sn"_s, u"10000001"_s), u"10000001"_s);
    EXPECT_TRUE(till.lScanNotice->text().isEmpty());
    prompts.strict(false);
  });
}

// The pick grid open after a part of a code: the next scan, key by key as a scanner types it,
// still lands on its own line, and Esc puts the grid away without asking to leave the till.
TEST_F(SaleEntryTest, TheNextScanOrEscWhileThePickGridIsOpenKeepsTheCashierScanning) {
  addGoods(u"10000009"_s, u"礼盒6901234567892装"_s, u"6909999999999"_s, 30);
  runTill([&](TF_PosMainForm& till) {
    prompts.strict();
    scan(till, u"690123456789"_s);
    ASSERT_TRUE(till.gridGoods->isVisible());
    ASSERT_TRUE(till.gridGoods->hasFocus());
    for (const QChar ch : u"6909999999999"_s) FormDriver::type(till, QString(ch));
    press(till, Qt::Key_Return);
    EXPECT_FALSE(till.gridGoods->isVisible());
    EXPECT_EQ(lineCount(till.gldjh->text()), u"1"_s);
    EXPECT_EQ(lineValue(u"g_sn"_s, u"10000009"_s), u"10000009"_s) << "the scanned goods, not the grid's first row";
    EXPECT_TRUE(till.tbh->text().isEmpty());

    scan(till, u"690123456789"_s);
    ASSERT_TRUE(till.gridGoods->isVisible());
    press(till, Qt::Key_Escape);
    EXPECT_FALSE(till.gridGoods->isVisible());
    EXPECT_TRUE(till.tbh->hasFocus());
    EXPECT_TRUE(till.isVisible());
    scan(till, u"6901234567892"_s);
    EXPECT_EQ(lineCount(till.gldjh->text()), u"2"_s);
    prompts.strict(false);
  });
}

TEST_F(SaleEntryTest, FurtherBarcodesFindTheirGoodsAndAMissingTableIsNoError) {
  setParam(u"cs_fzdw"_s, 1);
  execSql(u"insert into jxc_goodstm (g_sn, g_sptm) values ('10000002', '2200000000017')"_s);
  dropTable(u"jxc_goodsdw"_s);
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"2200000000017"_s);
    EXPECT_EQ(lineValue(u"g_sn"_s, u"10000002"_s), u"10000002"_s);
    dropTable(u"jxc_goodstm"_s);
    scan(till, u"6901234567892"_s);  // no table of further barcodes: the contains search
    EXPECT_EQ(lineCount(till.gldjh->text()), u"2"_s);
  });
}

TEST_F(SaleEntryTest, EntryBoxDropsReservedPunctuationAndWritesCapitals) {
  runTill([&](TF_PosMainForm& till) {
    FormDriver::type(till, u"a'b?c%d,e"_s);
    EXPECT_EQ(till.tbh->text(), u"ABCDE"_s);
    till.tbh->clear();
  });
}

// Line amounts are rounded to cs_jews decimals with halves to the even neighbour; the total
// always to 2.
TEST_F(SaleEntryTest, RoundedTotalsSendHalvesToTheEvenNeighbour) {
  setParam(u"cs_zjews"_s, 1);
  setParam(u"cs_jews"_s, 0);
  addGoods(u"10000007"_s, u"半价糖"_s, u"6900000000007"_s, 2.5);
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6900000000007"_s);
    EXPECT_EQ(till.hjje->text(), u"2.00"_s);
    scan(till, u"6901234567908"_s);  // 3.5
    EXPECT_EQ(lineValue(u"ls_zje"_s, u"10000002"_s), u"4"_s);
    EXPECT_EQ(till.hjje->text(), u"6.00"_s);
  });
}

TEST_F(SaleEntryTest, LinePanelChangesQuantityAndPriceAndRefusesBadValues) {
  setParam(u"cs_posdj"_s, 1);
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    press(till, Qt::Key_F4);  // 修改数量
    ASSERT_TRUE(till.RzPanel_Line->isVisible());
    EXPECT_TRUE(till.xsl->hasFocus());
    press(till, Qt::Key_F8);  // other function keys rest while the panel is open
    EXPECT_TRUE(till.RzPanel_Line->isVisible());
    FormDriver::type(till, u"0"_s);
    prompts.expectMessage(u"数量必须大于0，请重新输入！"_s);
    press(till, Qt::Key_Return);
    EXPECT_TRUE(till.RzPanel_Line->isVisible());
    till.xsl->selectAll();
    FormDriver::type(till, u"3"_s);
    press(till, Qt::Key_Return);
    EXPECT_FALSE(till.RzPanel_Line->isVisible());
    EXPECT_EQ(lineValue(u"ls_sl"_s, u"10000001"_s), u"3"_s);
    EXPECT_EQ(till.hjje->text(), u"37.50"_s);

    press(till, Qt::Key_F7);  // 修改折扣: the price, made permanent with F7 in the panel
    ASSERT_TRUE(till.spyj->hasFocus());
    FormDriver::type(till, u"10"_s);
    press(till, Qt::Key_F7);
    EXPECT_TRUE(till.chkDj->isChecked());
    press(till, Qt::Key_F5);
    EXPECT_EQ(lineValue(u"ls_zje"_s, u"10000001"_s), u"30"_s);
    EXPECT_EQ(value(u"select g_sj from jxc_goods where g_sn = '10000001'"_s), u"10"_s);
    EXPECT_TRUE(till.tbh->hasFocus());
  });
}

TEST_F(SaleEntryTest, PriceKeyIsRefusedWithoutTheRightSetting) {
  setParam(u"cs_posdj"_s, 0);
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    prompts.expectMessage(u"您不能修改商品单价！"_s);
    press(till, Qt::Key_F7);
    prompts.verifyDone();
    // The refusal says where the setting is that allows it.
    EXPECT_TRUE(
        prompts.shown().last().text.endsWith(u"“POS参数”中选中“POS销售时允许更改单价”后，收银时可以修改单价。"_s));
    EXPECT_FALSE(till.RzPanel_Line->isVisible());
  });
}

TEST_F(SaleEntryTest, GiftKeepsCostAndDeleteKeysRemoveLines) {
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    scan(till, u"6901234567908"_s);
    press(till, Qt::Key_F12);  // the last line becomes a gift
    EXPECT_EQ(lineValue(u"t_zp"_s, u"10000002"_s), u"(赠品)"_s);
    EXPECT_EQ(lineValue(u"ls_zje"_s, u"10000002"_s), u"0"_s);
    EXPECT_EQ(lineValue(u"ls_zcb"_s, u"10000002"_s), u"1"_s);
    EXPECT_EQ(till.hjje->text(), u"12.50"_s);

    press(till, Qt::Key_Up);  // the first line
    press(till, Qt::Key_Delete);
    EXPECT_EQ(lineCount(till.gldjh->text()), u"1"_s);
    EXPECT_EQ(lineValue(u"g_sn"_s, u"10000002"_s), u"10000002"_s);

    const QString number = till.gldjh->text();
    prompts.answer(u"您确定要删除所有信息吗！"_s, true);
    press(till, Qt::Key_PageDown);
    EXPECT_EQ(lineCount(number), u"0"_s);
    EXPECT_EQ(till.gldjh->text(), number);
    EXPECT_EQ(till.pos_Status->text(), u"待销售状态"_s);
    EXPECT_TRUE(till.comCk->isEnabled());
  });
}

// Each press of the delete key takes the line then current: after a delete the last line is,
// whichever line the cashier had chosen with the arrows.
TEST_F(SaleEntryTest, TheDeleteKeyGoesOnDeletingWithoutAClickOnTheGrid) {
  for (int ups : {0, 1, 2}) {
    runTill([&](TF_PosMainForm& till) {
      for (const QString& code : {u"6901234567892"_s, u"6901234567908"_s, u"6901234567892"_s}) scan(till, code);
      for (int i = 0; i < ups; ++i) press(till, Qt::Key_Up);
      const QString number = till.gldjh->text();
      QStringList left;
      for (int i = 0; i < 3; ++i) {
        press(till, Qt::Key_Delete);
        left << lineCount(number);
      }
      EXPECT_EQ(left, (QStringList{u"2"_s, u"1"_s, u"0"_s})) << ups << " up";
      EXPECT_EQ(till.pos_Status->text(), u"待销售状态"_s);
    });
  }
}

// On an X screen without a window manager no window is the active one after the login, yet
// the X server hands the keys to the till's window, which gives them to its focused control.
// Sent as the window system sends them, to the window, the keys act where they land.
TEST_F(SaleEntryTest, KeysActInTheirBoxWhileNoWindowIsActive) {
  runTill([&](TF_PosMainForm& till) {
    for (const QString& code : {u"6901234567892"_s, u"6901234567908"_s, u"6901234567892"_s}) scan(till, code);
    QWindow elsewhere;  // takes the activation away from every widget window
    elsewhere.show();
    elsewhere.requestActivate();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    auto key = [&](Qt::Key k) { QTest::keyClick(till.windowHandle(), k); };
    const auto currentRow = [&] { return till.gridLines->currentIndex().row(); };

    key(Qt::Key_Up);
    EXPECT_EQ(currentRow(), 1);
    key(Qt::Key_Up);
    key(Qt::Key_Up);  // stays on the first line
    EXPECT_EQ(currentRow(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(currentRow(), 1);

    key(Qt::Key_F4);  // 修改数量 on the chosen line, Enter in the quantity box saves it
    ASSERT_TRUE(till.RzPanel_Line->isVisible());
    key(Qt::Key_3);
    key(Qt::Key_Return);
    EXPECT_FALSE(till.RzPanel_Line->isVisible());
    EXPECT_EQ(lineValue(u"ls_sl"_s, u"10000002"_s), u"3"_s);

    for (const Qt::Key k : {Qt::Key_6, Qt::Key_9, Qt::Key_0, Qt::Key_1, Qt::Key_Return}) key(k);
    ASSERT_TRUE(till.gridGoods->isVisible());  // both goods hold the digits
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_FALSE(till.gridGoods->isVisible());
    EXPECT_EQ(lineCount(till.gldjh->text()), u"4"_s);
  });
}

// Another cashier holding the sale number meanwhile: the first line draws a new number.
TEST_F(SaleEntryTest, NumberHeldByAnotherCashierIsReplaced) {
  runTill([&](TF_PosMainForm& till) {
    const QString number = till.gldjh->text();
    execSql(u"insert into jxc_lsxssp (gl_djh, g_sn, a_name, ls_sl) values (:n, '10000002', '别人', 1)"_s,
            {{u"n"_s, number}});
    scan(till, u"6901234567892"_s);
    EXPECT_NE(till.gldjh->text(), number);
    EXPECT_EQ(lineValue(u"gl_djh"_s, u"10000001"_s), till.gldjh->text());
  });
}

}  // namespace
