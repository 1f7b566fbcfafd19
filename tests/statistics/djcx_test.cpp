// The document query over the small shop: the audited documents of every kind of the period
// in one list (every gift redemption, no pending document), the chosen document's lines, the
// search over number, external number and note, the warehouse binding of an operator, and the
// preview of a document, a till ticket as the till prints it.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "statistics/djcx.h"
#include "tests/statistics/statisticsshop.h"

using namespace Qt::StringLiterals;

namespace {

QStringList columnOf(const qdb::Query& q, const QStringList& columns) {
  QStringList rows;
  for (int r = 0; q.isOpen() && r < q.recordCount(); ++r) {
    QStringList cells;
    for (const QString& c : columns) cells << q.value(r, c).toString();
    rows << cells.join(u'|');
  }
  return rows;
}

qdb::Query& documents() { return F_DataModule->Q_Djcx1; }
qdb::Query& lines() { return F_DataModule->Q_Djcx2; }

class DjcxTest : public StatisticsTest {
 protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    fillShop();
    loss(u"BS24041410001"_s, u"2024-04-14"_s, kParts, {{kCola, 1, 2.2}});
    // A sale saved but not audited, and a gift redemption, which has no audit.
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_status) "
        "values ('XS24041610001', '100001', '100001', '2024-04-16', 9, 0, '100001', '', 'admin', 0)"_s);
    execSql(
        u"insert into jxc_dhd (gl_djh, hy_sn, dh_dhrq, dh_sl, dh_jf, dh_note, a_name, ck_sn) values "
        "('DH24041710001', '1', '2024-04-17', 2, 100, '积分兑换', 'admin', '100001')"_s);
    execSql(
        u"insert into jxc_dhzp (gl_djh, g_sn, dh_zpjf, dh_sl, dh_jf, a_name) values "
        "('DH24041710001', '10000002', 50, 2, 100, 'admin')"_s);
  }
  void TearDown() override {
    qreport::setPreviewHook({});
    StatisticsTest::TearDown();
  }
};

// One row per document by kind: number, kind, partner (a fixed line where a kind has none),
// warehouse (a transfer's source), amounts, handler, external number; the pending sale is not
// there. Choosing a row by click or key shows its lines under it.
TEST_F(DjcxTest, ListsEveryKindWithTheChosenDocumentsLines) {
  drive.command<TF_Djcx>(u"djcx"_s, [](TF_Djcx& f) {
    EXPECT_EQ(columnOf(documents(), {u"djh"_s, u"zflx"_s, u"ghskh"_s, u"ck_name"_s, u"yfje"_s, u"u_name"_s, u"djh2"_s}),
              (QStringList{u"CJ24040410001|采购进货单|普通供货商|主仓库|26|默认员工|WB001"_s,
                           u"XS24040810001|商品销售单|普通客户|主仓库|20|默认员工|DD001"_s,
                           u"XT24041010001|顾客退货单|普通客户|主仓库|-5|默认员工|"_s,
                           u"DB24041210001|库存调拨单|---------|主仓库|0|默认员工|------"_s,
                           u"BS24041410001|商品报损单|---------|配件仓库|0|默认员工|------"_s,
                           u"DH24041710001|赠品兑换单|---------|主仓库|0||------"_s}));
    EXPECT_EQ(f.cxGrid1->countText(), u"单据合计：6"_s);
    EXPECT_EQ(f.cxGrid1->footerCountNumberColumn(), f.cxGrid1->columnOf(u"rq"_s));
    EXPECT_EQ(f.lblLines->text(), u"单据CJ24040410001的详细内容："_s);
    EXPECT_EQ(columnOf(lines(), {u"g_sn"_s, u"g_name"_s, u"sl"_s}), QStringList{u"10000001|可乐|10"_s});

    FormDriver::clickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"djh"_s, u"DB24041210001"_s));
    EXPECT_EQ(f.lblLines->text(), u"单据DB24041210001的详细内容："_s);
    EXPECT_EQ(columnOf(lines(), {u"g_sn"_s, u"sl"_s}), QStringList{u"10000001|5"_s});
    QTest::keyClick(f.cxGrid1, Qt::Key_Down);
    QTest::keyClick(f.cxGrid1, Qt::Key_Down);
    EXPECT_EQ(f.lblLines->text(), u"单据DH24041710001的详细内容："_s);
    EXPECT_EQ(columnOf(lines(), {u"g_name"_s, u"sl"_s}), QStringList{u"毛巾|2"_s});
    EXPECT_DOUBLE_EQ(f.cxGrid2->sum(u"sl"_s), 2);
  });
}

// The text matches the number, the note and, of receipts and sales only, the external number;
// an empty period leaves no lines.
TEST_F(DjcxTest, SearchTextAndEmptyPeriod) {
  drive.command<TF_Djcx>(u"djcx"_s, [](TF_Djcx& f) {
    struct Case {
      QString text;
      QStringList numbers;
    };
    const QList<Case> cases{
        {u"DD0"_s, {u"XS24040810001"_s}},  {u"WB001"_s, {u"CJ24040410001"_s}}, {u"补货"_s, {u"DB24041210001"_s}},
        {u"破损"_s, {u"BS24041410001"_s}}, {u"积分"_s, {u"DH24041710001"_s}},  {u"2404101"_s, {u"XT24041010001"_s}},
    };
    for (const Case& c : cases) {
      f.tkey->setText(c.text);
      QTest::keyClick(&f, Qt::Key_F2);
      EXPECT_EQ(columnOf(documents(), {u"djh"_s}), c.numbers) << c.text.toStdString();
    }
    f.tkey->clear();
    f.tdate1->setDate(QDate(2023, 1, 1));
    f.tdate2->setDate(QDate(2023, 1, 31));
    f.btnSearch->click();
    EXPECT_EQ(documents().recordCount(), 0);
    EXPECT_FALSE(lines().isOpen());
    EXPECT_TRUE(f.lblLines->text().isEmpty());
  });
}

// A note keeps its dots, dashes, brackets and slashes as typed: any part of it finds its
// document.
TEST_F(DjcxTest, TheSearchFindsNotesByPartsThatHoldPunctuation) {
  execSql(u"update jxc_kcdbd set db_note = '批次3.5-A(1)/B+' where gl_djh = 'DB24041210001'"_s);
  drive.command<TF_Djcx>(u"djcx"_s, [](TF_Djcx& f) {
    for (const QString& text : {u"批次3.5-A(1)/B+"_s, u"3.5"_s, u"-A"_s, u"(1)"_s, u")/B"_s, u"B+"_s}) {
      f.tkey->clear();
      FormDriver::focusOn(*f.tkey);
      FormDriver::type(f, text);
      QTest::keyClick(&f, Qt::Key_F2);
      EXPECT_EQ(columnOf(documents(), {u"djh"_s}), QStringList{u"DB24041210001"_s}) << text.toStdString();
    }
  });
}

// An operator bound to warehouses sees only the documents of his, a transfer under its source
// (主仓库, not his); the binding matches whole entries of the operator list: operator 20 is not
// operator 200.
TEST_F(DjcxTest, BoundOperatorSeesHisWarehousesDocuments) {
  execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('100003', '门店', '20,')"_s);
  loss(u"BS24041510001"_s, u"2024-04-15"_s, u"100003"_s, {{kCola, 1, 2.2}});
  csCgyh = u"1"_s;
  execSql(u"insert into jxc_role (r_sn, r_name, [tjgl]) values ('200', '店员', :r)"_s, {{u"r"_s, QString(64, u'1')}});
  for (const auto& [sn, expected] :
       {std::pair{u"200"_s, QStringList{u"BS24041410001"_s}}, std::pair{u"20"_s, QStringList{u"BS24041510001"_s}}}) {
    loginAs(sn, u"clerk"_s, u"200"_s);
    drive.command<TF_Djcx>(u"djcx"_s,
                           [&expected](TF_Djcx&) { EXPECT_EQ(columnOf(documents(), {u"djh"_s}), expected); });
  }
}

// "查看单据" previews the receipt under its layout and a sale rung up at a till as its ticket; a
// gift redemption has no view.
TEST_F(DjcxTest, ViewPreviewsTheDocumentOrItsTillTicket) {
  layReports({rptPurchase, rptSale, u"posxsd.fr3"_s});
  execSql(
      u"insert into jxc_posxsd (gl_djh, pos_xsrq, ck_sn, u_sn, a_name, pos_yfje, pos_sfje) values "
      "('XS24040810001', '2024-04-08 10:00:00', '100001', '100001', 'admin', 20, 20)"_s);
  QStringList layouts;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    layouts << QFileInfo(report.fileName()).fileName();
    return 0;
  });
  drive.command<TF_Djcx>(u"djcx"_s, [](TF_Djcx& f) {
    for (const QString& no : {u"CJ24040410001"_s, u"XS24040810001"_s, u"DH24041710001"_s}) {
      FormDriver::clickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"djh"_s, no));
      f.btn_Ckdj->click();
    }
    FormDriver::doubleClickRow(*f.cxGrid1, 0);
  });
  EXPECT_EQ(layouts, (QStringList{rptPurchase, u"posxsd.fr3"_s, rptPurchase}));
}

}  // namespace
