// The till sales journal over the tills of the test shop: the tickets of the period with
// their payment split (the suspended one listed, those of a salesman who has left too), the cashier
// and handler filters by whole entries, the lines of the tickets with a customer, the rights
// on sale prices, the warehouse binding, and a ticket reprinted as the till prints it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "core/upgrade.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "statistics/posxslsz.h"
#include "tests/statistics/tillshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

qdb::Query& journalTickets() { return F_DataModule->Q_Poslsz; }
qdb::Query& journalLines() { return F_DataModule->Q_Poslsz2; }

class PosxsLszTest : public TillShopTest {};

// Every ticket of April, newest first: the suspended one with "gd" and nothing received, those
// of a salesman who has left with an empty handler. The footers net the return against the
// sales.
TEST_F(PosxsLszTest, TicketsOfThePeriodWithTheirPaymentSplit) {
  drive.command<TF_Posxs_Lsz>(u"posLsz"_s, [](TF_Posxs_Lsz& f) {
    EXPECT_EQ(rowsOf(journalTickets(), {u"gl_djh"_s, u"a_name"_s, u"u_name"_s, u"pos_note"_s, u"pos_sfje"_s}),
              (QStringList{u"XS24041910001|李明|默认员工|gd|0"_s, u"XS24041810001|李明|默认员工| |18"_s,
                           u"XT24041710001|李明华|| |-4.5"_s, u"XS24041610001|李明华|| |18"_s,
                           u"XS24041510001|李明|小周| |18"_s}));
    EXPECT_EQ(f.cxGrid1->countText(), u"记录数：5"_s);
    EXPECT_EQ(f.cxGrid1->sumText(u"pos_sfje"_s), u"￥49.50"_s);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"pos_xj"_s), 15.5);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"pos_czk"_s), 10);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"pos_wxje"_s), 8);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"pos_zfbje"_s), 18);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"pos_zlje"_s), 2);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"pos_yhzkje"_s), 1.5);
    EXPECT_EQ(f.comSyy->currentText(), u"所有收银员"_s);
    EXPECT_EQ(f.comJbr->currentText(), u"所有经办人"_s);
  });
}

// A cashier is his own name, not every name it begins: 李明 is not 李明华; a handler his number.
TEST_F(PosxsLszTest, CashierAndHandlerFilters) {
  drive.command<TF_Posxs_Lsz>(u"posLsz"_s, [this](TF_Posxs_Lsz& f) {
    struct Case {
      QString cashier, handler;
      QStringList numbers;
    };
    const QList<Case> cases{
        {kLiMing, u"所有经办人"_s, {u"XS24041910001"_s, u"XS24041810001"_s, u"XS24041510001"_s}},
        {kLiMinghua, u"所有经办人"_s, {u"XT24041710001"_s, u"XS24041610001"_s}},
        {u"所有收银员"_s, u"小周"_s, {u"XS24041510001"_s}},
        {kLiMinghua, u"小周"_s, {}},
    };
    for (const Case& c : cases) {
      chooseItem(f.comSyy, c.cashier);
      chooseItem(f.comJbr, c.handler);
      drive.press(f, Qt::Key_F2);
      EXPECT_EQ(rowsOf(journalTickets(), {u"gl_djh"_s}), c.numbers)
          << c.cashier.toStdString() << c.handler.toStdString();
    }
    f.tdate1->setDate(QDate(2024, 3, 1));
    f.tdate2->setDate(QDate(2024, 3, 31));
    chooseItem(f.comSyy, u"所有收银员"_s);
    chooseItem(f.comJbr, u"所有经办人"_s);
    f.btnSearch->click();
    EXPECT_EQ(rowsOf(journalTickets(), {u"gl_djh"_s}), QStringList{u"XS24033110001"_s});
  });
}

// The line tab searches each time it is shown: the lines of the tickets with a customer (not
// the suspended one), a gift named as such; the key matches ticket numbers and customers, not
// members.
TEST_F(PosxsLszTest, LinesOfTheTicketsByNumberOrCustomer) {
  drive.command<TF_Posxs_Lsz>(u"posLsz"_s, [](TF_Posxs_Lsz& f) {
    EXPECT_FALSE(journalLines().isOpen());
    f.cxPage->setCurrentWidget(f.cxTab2);
    EXPECT_EQ(
        rowsOf(journalLines(), {u"gl_djh"_s, u"g_name"_s, u"pos_sl"_s, u"pos_zje"_s}),
        (QStringList{u"XS24041810001|橙汁|3|18"_s, u"XS24041810001|毛巾(赠品)|1|0"_s, u"XT24041710001|可乐|-1|-4.5"_s,
                     u"XS24041610001|可乐|4|18"_s, u"XS24041510001|可乐|2|10"_s, u"XS24041510001|毛巾|1|8"_s}));
    EXPECT_DOUBLE_EQ(f.cxGrid2->sum(u"pos_sl"_s), 10);
    EXPECT_EQ(f.cxGrid2->sumText(u"pos_zje"_s), u"￥49.50"_s);
    const QList<std::pair<QString, int>> keys{{u"0416"_s, 1}, {u"普通"_s, 6}, {u"PTKH"_s, 6}, {u"陈红"_s, 0}};
    for (const auto& [key, count] : keys) {
      f.tkey->setText(key);
      f.btnSearch->click();
      EXPECT_EQ(journalLines().recordCount(), count) << key.toStdString();
    }
  });
}

// Without the right to see sale prices the lines hide their prices and amounts and the line
// tab does not print; the ticket tab still shows its amounts and prints.
TEST_F(PosxsLszTest, SalePricesNeedTheirRight) {
  canSeePrice = false;
  drive.command<TF_Posxs_Lsz>(u"posLsz"_s, [](TF_Posxs_Lsz& f) {
    EXPECT_FALSE(f.cxGrid1->isColumnWithheld(u"pos_sfje"_s));
    EXPECT_TRUE(f.btn_Prin->isEnabled());
    f.cxPage->setCurrentWidget(f.cxTab2);
    for (const QString& column : {u"pos_dj"_s, u"pos_dzl"_s, u"pos_zje"_s})
      EXPECT_TRUE(f.cxGrid2->isColumnWithheld(column)) << column.toStdString();
    EXPECT_FALSE(f.cxGrid2->isColumnWithheld(u"pos_sl"_s));
    EXPECT_FALSE(f.btn_Prin->isEnabled());
  });
}

// With operators bound to warehouses, one who holds only 配件仓库 sees its tickets alone; he
// gets no "所有收银员" and lists the first cashier's tickets until he chooses another.
TEST_F(PosxsLszTest, BoundOperatorSeesHisWarehousesTickets) {
  csCgyh = u"1"_s;
  execSql(u"insert into jxc_role (r_sn, r_name, [tjgl]) values ('200', '店员', :r)"_s, {{u"r"_s, QString(64, u'1')}});
  loginAs(u"200"_s, u"clerk"_s, u"200"_s);
  drive.command<TF_Posxs_Lsz>(u"posLsz"_s, [this](TF_Posxs_Lsz& f) {
    EXPECT_EQ(f.comSyy->findText(u"所有收银员"_s), -1);
    EXPECT_EQ(journalTickets().recordCount(), 0);
    chooseItem(f.comSyy, kLiMing);
    f.btnSearch->click();
    EXPECT_EQ(rowsOf(journalTickets(), {u"gl_djh"_s}), QStringList{u"XS24041810001"_s});
  });
}

// "查看单据" and a double click reprint the row's ticket through the ticket layout: a sale as
// "POS销售单" with its member and the amounts in words, a return as "POS退货单"; each tab
// prints its list through its own layout.
TEST_F(PosxsLszTest, ReprintsTicketsAndPrintsTheLists) {
  layReports({u"posxsd.fr3"_s, u"poslsz.fr3"_s, u"posmxb.fr3"_s});
  QTemporaryDir out;
  QStringList layouts, texts;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    layouts << QFileInfo(report.fileName()).fileName();
    const QString pdf = out.filePath(u"print%1.pdf"_s.arg(texts.size()));
    report.exportPdf(pdf);
    texts << pdfText(pdf);
    return 0;
  });
  drive.command<TF_Posxs_Lsz>(u"posLsz"_s, [](TF_Posxs_Lsz& f) {
    FormDriver::clickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"gl_djh"_s, u"XS24041610001"_s));
    f.btn_Ckdj->click();
    f.btn_Prin->click();
    f.cxPage->setCurrentWidget(f.cxTab2);
    FormDriver::doubleClickRow(*f.cxGrid2, FormDriver::rowOf(*f.cxGrid2, u"gl_djh"_s, u"XT24041710001"_s));
    f.btn_Prin->click();
  });
  ASSERT_EQ(layouts, (QStringList{u"posxsd.fr3"_s, u"poslsz.fr3"_s, u"posxsd.fr3"_s, u"posmxb.fr3"_s}));
  for (const QString& shown : {u"POS销售单"_s, u"XS24041610001"_s, u"可乐"_s, u"VIP001"_s, u"陈红"_s, u"壹拾捌元整"_s})
    EXPECT_TRUE(texts[0].contains(shown)) << shown.toStdString() << "\n" << texts[0].toStdString();
  for (const QString& shown : {u"POS商品销售流水帐"_s, u"2024-04-01"_s, u"XS24041910001"_s})
    EXPECT_TRUE(texts[1].contains(shown)) << shown.toStdString() << "\n" << texts[1].toStdString();
  for (const QString& shown : {u"POS退货单"_s, u"XT24041710001"_s})
    EXPECT_TRUE(texts[2].contains(shown)) << shown.toStdString() << "\n" << texts[2].toStdString();
  EXPECT_TRUE(texts[3].contains(u"毛巾(赠品)"_s)) << texts[3].toStdString();
}

// A file made before the tickets were read by time gains the index at the next login.
TEST_F(PosxsLszTest, AnOlderFileGainsTheTicketTimeIndex) {
  QUARROW_FILE_ONLY("an older file's upgrade, read in the file's own catalogue");

  const QString index = u"select count(*) from sqlite_master where type = 'index' and name = :n"_s;
  execSql(u"drop index [jxc_posxsd_pos_xsrq]"_s);
  ASSERT_EQ(value(index, {{u"n"_s, u"jxc_posxsd_pos_xsrq"_s}}), u"0"_s);
  updateDatabase();
  EXPECT_EQ(value(index, {{u"n"_s, u"jxc_posxsd_pos_xsrq"_s}}), u"1"_s);
}

}  // namespace
