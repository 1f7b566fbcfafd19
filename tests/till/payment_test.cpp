// The till's payment as the cashier works it: F5 in the till opens "付款", the tenders and the
// round-off are typed, F5 completes the sale in one transaction (the till's sale, the audited
// retail sale, its posting) or refuses it, and the receipt comes out of the receipt printer.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/posting/postingerror.h"
#include "core/sysparams.h"
#include "core/workstation.h"
#include "platform/report/report.h"
#include "platform/ui/combokey.h"
#include "platform/ui/scannotice.h"
#include "tests/support/paygateway.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"
#include "tests/till/tillfixture.h"
#include "till/posprinset.h"
#include "till/posreceipt.h"
#include "till/posxsfk.h"

using namespace Qt::StringLiterals;

namespace {

const QString kPaidSale = u"XS26121610001"_s;
const QString kPaidGiftBox = u"6900000000015"_s;  // 礼盒 at 100
const QString kPaidHalfBox = u"6900000000022"_s;  // 半盒 at 50

class PaymentTest : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    addGoods(u"10000003"_s, u"礼盒"_s, kPaidGiftBox, 100);
    addGoods(u"10000004"_s, u"半盒"_s, kPaidHalfBox, 50);
    execSql(u"update jxc_admin set a_zreoje = 1 where a_name = :n"_s, {{u"n"_s, kCashier}});
  }
  void TearDown() override {
    postingCommitHook = nullptr;
    till::setReceiptPdfFile({});
    qreport::setPreviewHook({});
    TillTest::TearDown();
  }

  // The pay key with the payment dialog's body.
  void pay(TF_PosMainForm& till, std::function<void(TF_Posxs_Fk&)> body) {
    drive.next<TF_Posxs_Fk>(std::move(body));
    press(till, Qt::Key_F5);
  }
  // The entry's text replaced by typing, as the cashier overtypes it.
  static void typeInto(TF_Posxs_Fk& fk, QDoubleSpinBox* entry, const QString& text) {
    FormDriver::focusOn(*entry);
    entry->selectAll();
    FormDriver::type(fk, text);
  }
  static QString soldRows(const QString& table) {
    return value(u"select count(*) from "_s + table + u" where gl_djh = :n"_s, {{u"n"_s, kPaidSale}});
  }
  static QString stockOf(const QString& goods) {
    return tableText(u"select kc_sl from jxc_kcsp where g_sn = :g and ck_sn = '100002'"_s, {{u"g"_s, goods}});
  }
  // Every column of every working line, as text.
  static QString workingLines() {
    QStringList rows;
    openSelect(u"select * from jxc_lsxssp order by id"_s);
    for (auto& q = F_DataModule->QuerySelect; !q.eof(); q.next()) {
      QStringList fields;
      for (int c = 0; c < q.columnCount(); ++c) fields << q.field(c).asText();
      rows << fields.join(u'|');
    }
    F_DataModule->QuerySelect.close();
    return rows.join(u'\n');
  }
  static void setReceipt(const QString& column, const QVariant& v) {
    execSql(u"update jxc_posprint set "_s + column + u" = :v"_s, {{u"v"_s, v}});
  }
};

TEST(TillAmountDue, IsTheTotalCutToTheTillsDecimals) {
  struct Case {
    const char* total;
    const char* decimals;
    double due;
  };
  const Case cases[] = {{"12.345", "2", 12.34}, {"12.345", "0", 12}, {"8", "2", 8},
                        {"12.349", "", 12.34},  {"12.9", "0", 12},   {"12.3456", "3", 12.345}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(till::amountDueOfTotal(QString::fromUtf8(c.total), QString::fromUtf8(c.decimals)), c.due)
        << c.total << " at " << c.decimals;
}

// The checks in their order; each leaves the dialog as it was and writes nothing.
TEST_F(PaymentTest, RefusedPaymentsWriteNothingAndLeaveTheDialogOpen) {
  struct Case {
    QString goods;
    QList<QPair<QString, QString>> typed;  // entry, text
    QString message;
  };
  const QList<Case> cases{
      {kPaidGiftBox, {{u"tfkje"_s, u"80"_s}}, u"付款金额不足，不能保存！"_s},
      {kPaidGiftBox, {{u"tfkje"_s, u"-5"_s}, {u"tyhk"_s, u"105"_s}}, u"付款金额不能为负数，不能保存！"_s},
      {kPaidGiftBox, {{u"tfkje"_s, u"100"_s}, {u"tdjq"_s, u"-1"_s}}, u"付款金额不能为负数，不能保存！"_s},
      {kPaidHalfBox, {{u"tfkje"_s, u"100000"_s}}, u"付款金额太高，不能保存！"_s},
  };
  runTill([&](TF_PosMainForm& till) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.message.toStdString());
      scan(till, c.goods);
      pay(till, [&](TF_Posxs_Fk& fk) {
        for (const auto& [entry, text] : c.typed) typeInto(fk, fk.control<QDoubleSpinBox>(entry), text);
        prompts.expectMessage(c.message);
        FormDriver::press(fk, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_TRUE(fk.isVisible());
        EXPECT_TRUE(fk.btnSave->isEnabled());
        FormDriver::press(fk, Qt::Key_Escape);
      });
      EXPECT_EQ(value(u"select count(*) from jxc_posxsd"_s), u"0"_s);
      EXPECT_EQ(value(u"select count(*) from jxc_lsxsd"_s), u"0"_s);
      EXPECT_EQ(value(u"select count(*) from jxc_goodslist"_s), u"0"_s);
      EXPECT_EQ(till.gldjh->text(), kPaidSale) << "the till keeps the sale";
      prompts.answer(u"您确定要删除所有信息吗"_s, true);
      press(till, Qt::Key_PageDown);
    }
  });
}

// Goods short in the till's warehouse while negative stock is allowed: the pay key asks first
// and opens the payment only on yes (without it the shortage is refused, as the drawer's test
// shows).
TEST_F(PaymentTest, ShortStockIsAskedAndOnlyYesOpensThePayment) {
  setParam(u"cs_kc"_s, 1);
  addGoods(u"10000008"_s, u"末件"_s, u"6900000000008"_s, 1, 1);
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6900000000008"_s);
    scan(till, u"6900000000008"_s);
    prompts.answer(u"”：销售将会出现负库存，是否继续？"_s, false);
    press(till, Qt::Key_F5);  // no dialog opens: the runner fails on one
    prompts.verifyDone();
    prompts.answer(u"”：销售将会出现负库存，是否继续？"_s, true);
    pay(till, [&](TF_Posxs_Fk& fk) { FormDriver::press(fk, Qt::Key_F5); });
  });
  EXPECT_EQ(tableText(u"select kc_sl from jxc_kcsp where g_sn = '10000008' order by id"_s), u"-1"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_posxsd"_s), u"1"_s);
}

// Cash 99 999 on a due of 50 is still taken, with its change.
TEST_F(PaymentTest, CashUpTo99999IsTakenWithItsChange) {
  runTill([&](TF_PosMainForm& till) {
    scan(till, kPaidHalfBox);
    pay(till, [&](TF_Posxs_Fk& fk) {
      typeInto(fk, fk.tfkje, u"99999"_s);
      EXPECT_EQ(fk.zlje->text(), u"99,949.00"_s);
      FormDriver::press(fk, Qt::Key_F5);
      EXPECT_FALSE(fk.isVisible());
    });
  });
  EXPECT_EQ(tableText(u"select pos_xj, pos_sfje, pos_zlje from jxc_posxsd"_s, {}, u"|"_s), u"99999|50|99949"_s);
}

// The change reads in the money format from the moment the payment opens; a code the till
// refused during a sale is no longer told once the next sale starts.
TEST_F(PaymentTest, TheChangeReadsAsMoneyAndTheNextSaleStartsWithoutTheLastRefusal) {
  runTill([&](TF_PosMainForm& till) {
    scan(till, kPaidHalfBox);
    scan(till, u"6900000000999"_s);
    ASSERT_FALSE(till.lScanNotice->text().isEmpty());
    pay(till, [&](TF_Posxs_Fk& fk) {
      EXPECT_EQ(fk.zlje->text(), u"0.00"_s);
      typeInto(fk, fk.tfkje, u"45"_s);
      EXPECT_EQ(fk.zlje->text(), u"-5.00"_s);
      prompts.expectMessage(u"付款金额不足，不能保存！"_s);
      FormDriver::press(fk, Qt::Key_F5);
      prompts.verifyDone();
      typeInto(fk, fk.tfkje, u"1050"_s);
      EXPECT_EQ(fk.zlje->text(), u"1,000.00"_s);
      FormDriver::press(fk, Qt::Key_F5);
      EXPECT_FALSE(fk.isVisible());
    });
    EXPECT_EQ(till.pos_Status->text(), u"待销售状态"_s);
    EXPECT_TRUE(till.lScanNotice->text().isEmpty());
  });
  EXPECT_EQ(tableText(u"select pos_xj, pos_zlje from jxc_posxsd"_s, {}, u"|"_s), u"1050|1000"_s);
}

TEST_F(PaymentTest, RoundOffIsCappedAtTheCashiersLimitAndTakenFromTheCash) {
  runTill([&](TF_PosMainForm& till) {
    scan(till, kPaidGiftBox);
    pay(till, [&](TF_Posxs_Fk& fk) {
      EXPECT_EQ(fk.yfje->text(), u"￥100.00"_s);
      EXPECT_TRUE(fk.tfkje->hasFocus());
      EXPECT_EQ(fk.tfkje->value(), 100);
      EXPECT_FALSE(fk.tczk->isEnabled()) << "no member, no stored value";
      EXPECT_EQ(fk.zhje->text(), u"0.00"_s);
      typeInto(fk, fk.tmlje, u"2"_s);
      EXPECT_EQ(fk.tmlje->value(), 1);
      EXPECT_EQ(fk.tfkje->value(), 99);
      typeInto(fk, fk.tmlje, u"0.5"_s);
      EXPECT_EQ(fk.tfkje->value(), 99.5);
      EXPECT_EQ(fk.zlje->text(), u"0.00"_s);
      FormDriver::press(fk, Qt::Key_F5);
      EXPECT_FALSE(fk.isVisible());
    });
    EXPECT_EQ(till.gldjh->text(), u"XS26121610002"_s);
    EXPECT_FALSE(till.saleHasLines());
    EXPECT_EQ(till.hjje->text(), u"0.00"_s);
    EXPECT_EQ(till.focusWidget(), till.tbh) << "the next sale's entry box takes the keys";
  });
  EXPECT_EQ(
      tableText(u"select pos_yfje, pos_sfje, pos_mlje, pos_yhje, pos_xj, pos_zlje, kh_sn, ck_sn, pos_zffs, a_name, "
                "u_sn, pos_xsrq from jxc_posxsd"_s,
                {}, u"|"_s),
      u"99.5|99.5|0.5|0.5|99.5|0|100001|100002|5|"_s + kCashier + u"|100001|2026-12-16 10:00:00"_s);
  EXPECT_EQ(tableText(u"select ls_yhje, ls_sfje, ls_kmmc, kh_sn, ls_status, ls_checker, ls_chkrq, ls_dhbz, ls_xsrq "
                      "from jxc_lsxsd"_s,
                      {}, u"|"_s),
            u"0.5|99.5|现金|100001|1|"_s + kCashier + u"|2026-12-16|1|2026-12-16"_s);
  EXPECT_EQ(tableText(u"select g_sn, pos_dj, pos_sl, pos_zje, t_zp from jxc_posxssp order by id"_s, {}, u"|"_s),
            u"10000003|100|1|100|"_s);
  EXPECT_EQ(
      value(u"select case when count(*) > 0 and sum(case when gl_fdmc = '99' then 1 else 0 end) = count(*) then 1 "
            "else 0 end from jxc_goodslist where gl_djh = :n"_s,
            {{u"n"_s, kPaidSale}}),
      u"1"_s)
      << "every ledger row of the sale carries the till's mark";
  EXPECT_EQ(stockOf(u"10000003"_s), u"9"_s);
  EXPECT_EQ(tableText(u"select sum(ls_cksl) from jxc_lsxssp where gl_djh = :n"_s, {{u"n"_s, kPaidSale}}), u"1"_s)
      << "the working lines are the retail sale's lines, issued";
}

// Two lines, cash over the due, the change shown and stored, the note kept.
TEST_F(PaymentTest, CashOverTheDueGivesChangeAndCopiesEveryLine) {
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    scan(till, u"6901234567908"_s);
    pay(till, [&](TF_Posxs_Fk& fk) {
      EXPECT_EQ(fk.yfje->text(), u"￥16.00"_s);
      FormDriver::type(fk, u"50"_s);  // over the selected amount
      EXPECT_EQ(fk.zlje->text(), u"34.00"_s);
      FormDriver::press(fk, Qt::Key_Return);  // stored value is off: Enter reaches the bank card
      EXPECT_TRUE(fk.tyhk->hasFocus());
      FormDriver::focusOn(*fk.tnote);
      FormDriver::type(fk, u" it's  "_s);
      FormDriver::press(fk, Qt::Key_F5);
    });
  });
  EXPECT_EQ(tableText(u"select pos_yfje, pos_xj, pos_zlje, pos_yhzkje, pos_note from jxc_posxsd"_s, {}, u"|"_s),
            u"16|50|34|0| it's"_s);
  EXPECT_EQ(tableText(u"select ls_yfje, ls_sfje, ls_note from jxc_lsxsd"_s, {}, u"|"_s), u"16|16| it's"_s);
  EXPECT_EQ(tableText(u"select g_sn from jxc_posxssp order by id"_s), u"10000001,10000002"_s);
  EXPECT_EQ(stockOf(u"10000001"_s), u"9"_s);
  EXPECT_EQ(stockOf(u"10000002"_s), u"9"_s);
}

// The mobile tenders are amounts the cashier types, as the other tenders: no key of the
// dialog reaches a payment service (F6 included, with a gateway set up and listening), a
// cancelled payment leaves nothing anywhere, and the saved sale keeps what was typed.
TEST_F(PaymentTest, TheMobileTendersAreTypedAmountsAndNoPaymentServiceIsReached) {
  PayGateway gateway;
  setPayGatewayUrl(gateway.url());
  runTill([&](TF_PosMainForm& till) {
    csMchid = u"100000001"_s;
    csKey = PayGateway::kKey;
    scan(till, kPaidGiftBox);
    pay(till, [&](TF_Posxs_Fk& fk) {
      typeInto(fk, fk.twxje, u"70"_s);
      FormDriver::press(fk, Qt::Key_F6);  // no dialog opens: the runner fails on one
      EXPECT_EQ(fk.twxje->value(), 70);
      EXPECT_EQ(fk.zlje->text(), u"70.00"_s);
      FormDriver::press(fk, Qt::Key_Escape);
    });
    EXPECT_EQ(value(u"select count(*) from jxc_posxsd"_s) + value(u"select count(*) from jxc_wxfk"_s), u"00"_s);
    EXPECT_EQ(till.gldjh->text(), kPaidSale) << "the till keeps the sale";

    pay(till, [&](TF_Posxs_Fk& fk) {
      EXPECT_EQ(fk.twxje->value(), 0) << "nothing of the cancelled payment stays";
      typeInto(fk, fk.tyhk, u"30"_s);
      typeInto(fk, fk.twxje, u"50"_s);
      FormDriver::press(fk, Qt::Key_Return);
      EXPECT_TRUE(fk.tzfbje->hasFocus()) << "Enter goes on from WeChat to Alipay";
      typeInto(fk, fk.tfkje, u"20"_s);
      FormDriver::press(fk, Qt::Key_F6);
      EXPECT_EQ(fk.zlje->text(), u"0.00"_s);
      FormDriver::press(fk, Qt::Key_F5);
      EXPECT_FALSE(fk.isVisible());
    });
  });
  prompts.verifyDone();
  EXPECT_EQ(tableText(u"select pos_wxje, pos_zfbje, pos_yhk, pos_xj from jxc_posxsd"_s, {}, u"|"_s), u"50|0|30|20"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_wxfk"_s), u"0"_s);
  EXPECT_TRUE(gateway.requests().isEmpty());
}

// A failure inside the save leaves no part of the sale: no till sale, no retail sale, no
// ledger or stock change; the working lines stay and the cashier pays again.
TEST_F(PaymentTest, FailureInTheSaveWritesNothingAndTheCashierPaysAgain) {
  runTill([&](TF_PosMainForm& till) {
    scan(till, kPaidGiftBox);
    const QString linesBefore = workingLines();
    pay(till, [&](TF_Posxs_Fk& fk) {
      postingCommitHook = [](const QString&) { throw std::runtime_error("Disk Full"); };
      prompts.expectMessage(u"disk full"_s);
      FormDriver::press(fk, Qt::Key_F5);
      prompts.verifyDone();
      EXPECT_TRUE(fk.isVisible());
      EXPECT_TRUE(fk.btnSave->isEnabled());
      for (const char* table : {"jxc_posxsd", "jxc_posxssp", "jxc_lsxsd", "jxc_goodslist", "jxc_xjyh"})
        EXPECT_EQ(soldRows(QString::fromLatin1(table)), u"0"_s) << table;
      EXPECT_EQ(stockOf(u"10000003"_s), u"10"_s);
      EXPECT_EQ(workingLines(), linesBefore) << "the working lines as they were";
      postingCommitHook = nullptr;
      FormDriver::press(fk, Qt::Key_F5);
      EXPECT_FALSE(fk.isVisible());
    });
  });
  EXPECT_EQ(soldRows(u"jxc_posxsd"_s), u"1"_s);
  EXPECT_EQ(soldRows(u"jxc_lsxsd"_s), u"1"_s);
  EXPECT_EQ(stockOf(u"10000003"_s), u"9"_s);
}

// A sale the posting refuses (its salesman left meanwhile) is told as the posting words it and
// leaves nothing written.
TEST_F(PaymentTest, PostingRefusalIsToldAndWritesNothing) {
  runTill([&](TF_PosMainForm& till) {
    scan(till, kPaidGiftBox);
    execSql(u"delete from jxc_user where u_sn = :u"_s, {{u"u"_s, qui::currentKey(till.comUser)}});
    pay(till, [&](TF_Posxs_Fk& fk) {
      prompts.expectMessage(u"的经手人不存在，不能审核！"_s);
      FormDriver::press(fk, Qt::Key_F5);
      prompts.verifyDone();
      EXPECT_TRUE(fk.btnSave->isEnabled());
      FormDriver::press(fk, Qt::Key_Escape);
    });
  });
  for (const char* table : {"jxc_posxsd", "jxc_posxssp", "jxc_lsxsd", "jxc_goodslist"})
    EXPECT_EQ(soldRows(QString::fromLatin1(table)), u"0"_s) << table;
}

// F5 pressed again while the save runs saves once.
TEST_F(PaymentTest, SecondF5DuringTheSaveDoesNothing) {
  runTill([&](TF_PosMainForm& till) {
    scan(till, kPaidGiftBox);
    pay(till, [&](TF_Posxs_Fk& fk) {
      postingCommitHook = [&fk](const QString&) { FormDriver::press(fk, Qt::Key_F5); };
      FormDriver::press(fk, Qt::Key_F5);
    });
  });
  EXPECT_EQ(value(u"select count(*) from jxc_posxsd"_s), u"1"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_lsxsd"_s), u"1"_s);
}

// The receipt after the sale on the roll the settings choose, as many copies as asked (none for
// 0), from the layout beside the program or, without it, from the built-in one.
TEST_F(PaymentTest, ReceiptPrintsOnTheRollOfItsWidthWithTheSalesText) {
  struct Case {
    const char* what;
    int width;
    bool layoutBeside;
    QString copies;
    QByteArray mediaWidth;  // points
    int pages;
  };
  const Case cases[] = {{"58 mm", 0, true, u"1"_s, "164.", 1},
                        {"80 mm", 1, true, u"2"_s, "227.", 2},
                        {"80 mm, layout gone", 1, false, u"1"_s, "227.", 1},
                        {"no copies", 1, true, u"0"_s, "", 0}};
  QTemporaryDir out;
  setReceipt(u"pp_bzxx"_s, 0);
  setReceipt(u"pp_zjdy"_s, 1);
  setReceipt(u"pp_bt1"_s, u"好又多便利店"_s);
  setReceipt(u"pp_jz1"_s, u"谢谢惠顾"_s);
  execSql(u"update jxc_admin set a_zreoje = 1"_s);
  int sale = 0;
  runTill([&](TF_PosMainForm& till) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const QString report = programDir() + u"/report"_s;
      QDir(report).removeRecursively();
      if (c.layoutBeside) {
        QDir().mkpath(report);
        for (const QString& file : {u"posxp.fr3"_s, u"posxp58.fr3"_s})
          QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + file, report + u"/"_s + file);
      }
      setReceipt(u"pp_kd"_s, c.width);
      setReceipt(u"pp_fs"_s, c.copies);
      const QString pdf = out.filePath(QString::number(++sale) + u".pdf"_s);
      till::setReceiptPdfFile(pdf);
      const QString saleNo = till.gldjh->text();
      scan(till, u"6901234567892"_s);
      scan(till, kPaidGiftBox);
      pay(till, [&](TF_Posxs_Fk& fk) {
        EXPECT_TRUE(fk.chkXp->isChecked());
        EXPECT_EQ(fk.txp->text(), c.copies);
        typeInto(fk, fk.tmlje, u"0.5"_s);
        typeInto(fk, fk.tfkje, u"200"_s);
        FormDriver::press(fk, Qt::Key_F5);
      });
      if (c.pages == 0) {
        EXPECT_FALSE(QFile::exists(pdf)) << "nothing printed";
        EXPECT_EQ(value(u"select count(*) from jxc_posxsd where gl_djh = :n"_s, {{u"n"_s, saleNo}}), u"1"_s);
        continue;
      }
      keepPdf(pdf, u"receipt-"_s + QString::number(sale) + u".pdf"_s);
      QFile file(pdf);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray raw = file.readAll();
      EXPECT_TRUE(raw.contains("/MediaBox [0 0 " + c.mediaWidth)) << raw.left(2000).toStdString();
      const QStringList pages = pdfTextPages(pdf);
      ASSERT_EQ(pages.size(), c.pages);
      const QString text = pages.first();
      for (const QString& expected : {u"好又多便利店"_s, u"谢谢惠顾"_s, saleNo, u"矿泉水"_s, u"礼盒"_s, u"现金结账"_s,
                                      u"112.00"_s, u"200.00"_s, u"88.00"_s, u"0.50"_s, kCashier, u"王导购"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in\n" << text.toStdString();
    }
  });
}

// With the preview set the receipt opens there once, whatever the copies, and nothing prints.
TEST_F(PaymentTest, PreviewSettingShowsTheReceiptInsteadOfPrinting) {
  QTemporaryDir out;
  const QString pdf = out.filePath(u"printed.pdf"_s);
  till::setReceiptPdfFile(pdf);
  setReceipt(u"pp_zjdy"_s, 1);
  setReceipt(u"pp_fs"_s, u"3"_s);
  QStringList previews;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    const QString shown = out.filePath(u"shown.pdf"_s);
    report.exportPdf(shown);
    previews << pdfText(shown);
    return 1;
  });
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567908"_s);
    pay(till, [&](TF_Posxs_Fk& fk) { FormDriver::press(fk, Qt::Key_F5); });
  });
  ASSERT_EQ(previews.size(), 1);
  EXPECT_TRUE(previews.first().contains(u"绿茶"_s)) << previews.first().toStdString();
  EXPECT_FALSE(QFile::exists(pdf));
}

// The receipt's variables of stored till documents: the way of payment, what was handed over,
// the change, and the member's lines left empty without a member.
// The till shows its total in the money format, grouped from four figures on, and the payment
// its due the same way; what is due is still the sale's whole amount, not its text.
TEST_F(PaymentTest, TheTotalAndTheDueShowInTheMoneyFormat) {
  struct Case {
    const char* quantity;
    const char* total;
    const char* due;
    double amountDue;
    bool shortOfStock;  // ten in stock
  };
  for (const Case& c :
       {Case{"1", "12.50", "￥12.50", 12.5, false}, Case{"81", "1,012.50", "￥1,012.50", 1012.5, true}}) {
    SCOPED_TRACE(c.quantity);
    runTill([&](TF_PosMainForm& till) {
      scan(till, u"6901234567892"_s);
      press(till, Qt::Key_F4);  // 修改数量
      till.xsl->selectAll();
      FormDriver::type(till, QString::fromLatin1(c.quantity));
      press(till, Qt::Key_Return);
      EXPECT_EQ(till.hjje->text(), QString::fromUtf8(c.total));
      if (c.shortOfStock) prompts.answer(u"销售将会出现负库存，是否继续？"_s, true);
      pay(till, [&](TF_Posxs_Fk& fk) {
        EXPECT_EQ(fk.yfje->text(), QString::fromUtf8(c.due));
        EXPECT_DOUBLE_EQ(fk.amountDue(), c.amountDue);
        EXPECT_DOUBLE_EQ(fk.tfkje->value(), c.amountDue);
        FormDriver::press(fk, Qt::Key_Escape);
      });
    });
  }
}

TEST_F(PaymentTest, ReceiptNamesTheWayOfPaymentAndTheAmountsHandedOver) {
  struct Case {
    const char* no;
    QList<double> tenders;  // cash, stored value, bank card, voucher, WeChat, Alipay
    double paid, change;
    QString zffs, fkje, sfje, zlje;
  };
  const Case cases[] = {
      {"XS26121610007", {60, 0, 0, 0, 40, 0}, 100, 0, u"联合结账"_s, u"100.00"_s, u"100.00"_s, u""_s},
      {"XS26121610008", {0, 0, 100, 0, 0, 0}, 100, 0, u"银行卡结账"_s, u"100.00"_s, u"100.00"_s, u""_s},
      {"XS26121610009", {105.5, 0, 0, 0, 0, 0}, 100, 5.5, u"现金结账"_s, u"105.50"_s, u"105.50"_s, u"5.50"_s},
      {"XT26121610001", {-20, 0, 0, 0, 0, 0}, -20, 0, u""_s, u"-20.00"_s, u"-20.00"_s, u""_s},
  };
  for (const Case& c : cases) {
    execSql(
        u"insert into jxc_posxsd (gl_djh, kh_sn, u_sn, pos_yfje, pos_sfje, pos_zlje, pos_xj, pos_czk, pos_yhk, "
        "pos_djq, pos_wxje, pos_zfbje, pos_note, pos_bcjf) values (:n, '100001', '100002', :p, :p, :z, :t0, :t1, "
        ":t2, :t3, :t4, :t5, 'it''s', 3)"_s,
        {{u"n"_s, QString::fromLatin1(c.no)},
         {u"p"_s, c.paid},
         {u"z"_s, c.change},
         {u"t0"_s, c.tenders[0]},
         {u"t1"_s, c.tenders[1]},
         {u"t2"_s, c.tenders[2]},
         {u"t3"_s, c.tenders[3]},
         {u"t4"_s, c.tenders[4]},
         {u"t5"_s, c.tenders[5]}});
    const PrintVariables v = till::receiptVariables(QString::fromLatin1(c.no), till::readReceiptSettings());
    SCOPED_TRACE(c.no);
    EXPECT_EQ(v.value(u"zffs"_s), c.zffs);
    EXPECT_EQ(v.value(u"fkje"_s), c.fkje);
    EXPECT_EQ(v.value(u"sfje"_s), c.sfje);
    EXPECT_EQ(v.value(u"zlje"_s), c.zlje);
    EXPECT_EQ(v.value(u"khName"_s), u"普通客户"_s);
    EXPECT_EQ(v.value(u"uName"_s), u"赵导购"_s);
    EXPECT_EQ(v.value(u"Note"_s), u"it's"_s);
    for (const char* empty : {"bcjf", "zjf", "hybh", "hyye", "hyname", "hymobile"})
      EXPECT_TRUE(v.value(QString::fromLatin1(empty)).isEmpty()) << empty;
  }
}

TEST_F(PaymentTest, PrinterSettingsAreSavedAsOneRowAndReadByThePayment) {
  runTill([&](TF_PosMainForm& till) {
    for (int round = 0; round < 2; ++round) {
      drive.next<TF_PosPrinSet>([&](TF_PosPrinSet& set) {
        EXPECT_EQ(callerForm, u"posxs"_s);
        EXPECT_TRUE(set.chkZjdy->isEnabled());
        if (round == 0) {
          EXPECT_FALSE(set.chkZjdy->isChecked());
          EXPECT_TRUE(set.chkBzxx->isChecked());
          EXPECT_EQ(set.tfs->text(), u"1"_s);
          EXPECT_EQ(set.comKd->currentText(), u"58mm"_s) << "no width stored shows the first";
          EXPECT_EQ(till::receiptLayoutName(till::readReceiptSettings()), u"posxp.fr3"_s)
              << "while the till prints on the 80 mm roll";
          set.chkZjdy->click();
          set.chkBzxx->click();
          FormDriver::focusOn(*set.tfs);
          set.tfs->selectAll();
          FormDriver::type(set, u"2"_s);
          FormDriver::focusOn(*set.tjz2);
          set.tjz2->selectAll();
          FormDriver::type(set, QString(64, u'谢'));
        } else {
          EXPECT_TRUE(set.chkZjdy->isChecked());
          EXPECT_EQ(set.comKd->currentText(), u"58mm"_s);
          EXPECT_EQ(set.tjz2->text(), QString(64, u'谢'));
        }
        prompts.expectMessage(u"保存成功！"_s);
        FormDriver::press(set, Qt::Key_F5);
        EXPECT_FALSE(set.isVisible());
      });
      press(till, Qt::Key_M, Qt::ControlModifier);
      QTest::keyClick(till.PopupMenu1, Qt::Key_O);
      EXPECT_TRUE(callerForm.isEmpty());
    }
    EXPECT_EQ(till::receiptLayoutName(till::readReceiptSettings()), u"posxp58.fr3"_s);
    scan(till, u"6901234567908"_s);
    pay(till, [&](TF_Posxs_Fk& fk) {
      EXPECT_TRUE(fk.chkXp->isChecked());
      EXPECT_EQ(fk.txp->text(), u"2"_s);
      FormDriver::press(fk, Qt::Key_Escape);
    });
  });
  EXPECT_EQ(value(u"select count(*) from jxc_posprint"_s) + u'|' +
                tableText(u"select pp_zjdy, pp_bzxx from jxc_posprint"_s, {}, QString()) + u'|' +
                tableText(u"select pp_kd, pp_fs, length(pp_jz2), pp_khs, pp_bt2 from jxc_posprint"_s, {}, u"|"_s),
            u"1|10|0|2|64|2|欢迎惠顾"_s);
}

// Opened for the member list, the print-after-sale tick is not the operator's to change; its
// stored value is written back as it was.
TEST_F(PaymentTest, PrinterSettingsForTheMemberListKeepThePrintAfterSaleTick) {
  setReceipt(u"pp_zjdy"_s, 1);
  callerForm = u"hygl"_s;
  drive.form<TF_PosPrinSet>([&](TF_PosPrinSet& set) {
    EXPECT_FALSE(set.chkZjdy->isEnabled());
    EXPECT_TRUE(set.chkZjdy->isChecked());
    prompts.expectMessage(u"保存成功！"_s);
    FormDriver::press(set, Qt::Key_F5);
  });
  callerForm.clear();
  EXPECT_EQ(value(u"select count(*) from jxc_posprint"_s) + u'|' + tableText(u"select pp_zjdy from jxc_posprint"_s),
            u"1|1"_s);
}

}  // namespace
