// The pending tab of the sales form as the operator uses it: the customer chooser with
// "查询全部客户" searching every pending sale again, deleting lines with due and paid recomputed
// by the settlement and csXsje, the commands the rights hold back, audit-all going on past a
// refusal, and the view of a pending sale through the layout the rights and settings choose.
#include <gtest/gtest.h>

#include "platform/report/reporttemplate.h"

#include "coreui/listprint.h"

#include <QHeaderView>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "queries/partypicker.h"
#include "sales/spxs.h"
#include "sales/xshh.h"
#include "sales/xsth.h"
#include "tests/sales/saleshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class SpxsPendingTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGAndH();
  }
  void TearDown() override {
    qreport::setPreviewHook({});
    SaleShopTest::TearDown();
  }

  // A pending sale of the customer with lines (goods, quantity, price), stored due and paid.
  static QString pendingSale(const QString& no, const QString& customer,
                             QList<std::tuple<const char*, double, double>> lines, int settle = 1, double paid = 0) {
    double due = 0;
    for (const auto& [goods, qty, price] : lines) {
      execSql(
          u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_dzl, ls_je, ls_zje, ls_cksl, ls_cbj, ls_zcb, "
          "ls_tax, ls_taxdj, ls_taxje, a_name) values (:n, :g, :q, :p, 1, :t, :t, :q, 0, 0, 0, :p, 0, 'admin')"_s,
          {{u"n"_s, no}, {u"g"_s, QString::fromLatin1(goods)}, {u"q"_s, qty}, {u"p"_s, price}, {u"t"_s, qty * price}});
      if (QString::fromLatin1(goods) != u"00000000") due += qty * price;
    }
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, ls_yhje, u_sn, ls_note, a_name, "
        "ls_status, ls_jsfs, ls_kmmc, ls_dhbz, ls_th, ls_hkje) values (:n, :c, '100001', :d, :due, :paid, 0, "
        "'100001', '', 'admin', 0, :j, '现金', 0, 0, 0)"_s,
        {{u"n"_s, no}, {u"c"_s, customer}, {u"d"_s, kToday}, {u"due"_s, due}, {u"paid"_s, paid}, {u"j"_s, settle}});
    return no;
  }
  static QStringList listed(const docs::PendingTab& tab) {
    QStringList numbers;
    for (int row = 0; row < tab.cxGrid21->model()->rowCount(); ++row)
      numbers << tab.cxGrid21->query()->value(row, u"gl_djh"_s).toString();
    return numbers;
  }
  // Whether the pending tab of the form the command opens offers "打印".
  template <class Form>
  bool pendingPrintOffered(const QString& command) {
    bool offered = false;
    drive.command<Form>(command, [&](Form& form) {
      form.cxPageControl->setCurrentWidget(form.cxTab2);
      offered = form.cxTab2->btn_Prin->isEnabled();
      drive.press(form, Qt::Key_Escape);
    });
    return offered;
  }
  // Runs the body on the pending tab of the sales form.
  void onPendingTab(const std::function<void(TF_Spxs&, docs::PendingTab&)>& body) {
    drive.form<TF_Spxs>([&](TF_Spxs& form) {
      form.cxPageControl->setCurrentWidget(form.cxTab2);
      body(form, *form.cxTab2);
      drive.press(form, Qt::Key_Escape);
    });
  }
};

// A sale header the till wrote (ls_dhbz 1) is the till's even while it is not audited, as the
// shop's earlier tills left theirs: the back office's pending sales are its own.
TEST_F(SpxsPendingTest, ThePendingSalesAreTheBackOfficesOwnNeverATillsSale) {
  pendingSale(u"XS25030410001"_s, kCustomerC, {{"G", 1, 8}});
  pendingSale(u"XS25030410002"_s, kCustomerC, {{"H", 1, 3}});
  execSql(u"update jxc_lsxsd set ls_dhbz = 1 where gl_djh = 'XS25030410002'"_s);
  onPendingTab([&](TF_Spxs&, docs::PendingTab& tab) {
    EXPECT_EQ(listed(tab), QStringList{u"XS25030410001"_s});
    tab.btnSearch->click();
    EXPECT_EQ(listed(tab), QStringList{u"XS25030410001"_s}) << "searched again";
  });
}

TEST_F(SpxsPendingTest, EveryCustomerSearchesThePendingSalesAgainAfterOneCustomerWasChosen) {
  pendingSale(u"XS25030410001"_s, kCustomerC, {{"G", 1, 8}});
  pendingSale(u"XS25030410002"_s, u"100001"_s, {{"H", 1, 3}});
  onPendingTab([&](TF_Spxs& form, docs::PendingTab& tab) {
    EXPECT_EQ(listed(tab).size(), 2);
    ASSERT_TRUE(drive.focusOn(*tab.tGhsName));
    drive.type(form, u"CKH"_s);
    ASSERT_TRUE(tab.partyPanel->isVisible());
    EXPECT_EQ(tab.partyPanel->objectName(), u"RzPanel_Kh2"_s);
    drive.press(form, Qt::Key_F5);
    EXPECT_EQ(tab.tGhsName->text(), u"C"_s);
    EXPECT_EQ(listed(tab), QStringList{u"XS25030410001"_s});
    EXPECT_EQ(tab.LabelDjh->text(), u"C"_s) << "the selected sale's customer";

    tab.btnSearchGhs->click();
    ASSERT_TRUE(tab.partyPanel->isVisible());
    tab.partyPanel->chkAll->click();
    EXPECT_FALSE(tab.partyPanel->isVisible());
    EXPECT_EQ(tab.tGhsName->text(), u"全部客户"_s);
    EXPECT_EQ(listed(tab), (QStringList{u"XS25030410001"_s, u"XS25030410002"_s}))
        << "the whole table is searched, not the list shown";
  });
}

// A note keeps its punctuation as typed, and the search finds the sale by any part of it.
TEST_F(SpxsPendingTest, TheSearchFindsASaleByAnyPartOfItsNote) {
  pendingSale(u"XS25030410001"_s, kCustomerC, {{"G", 1, 8}});
  pendingSale(u"XS25030410002"_s, kCustomerC, {{"H", 1, 3}});
  execSql(u"update jxc_lsxsd set ls_note = '批次3.5-A(1)/B+' where gl_djh = 'XS25030410002'"_s);
  onPendingTab([&](TF_Spxs& form, docs::PendingTab& tab) {
    for (const QString& key : {u"3.5-A"_s, u"(1)/B+"_s, u"批次3.5"_s}) {
      tab.tchkKey->clear();
      ASSERT_TRUE(drive.focusOn(*tab.tchkKey));
      drive.type(form, key);
      drive.press(form, Qt::Key_F2);
      EXPECT_EQ(listed(tab), QStringList{u"XS25030410002"_s}) << key.toStdString();
    }
  });
}

// Deleting a line recomputes the sale: the due from its goods lines, the paid from all its
// lines, unless it settles the rest on account (1) while csXsje keeps the paid typed.
// The list shows whose sale it is and its warehouse beside the number and date, its columns and
// its lines' columns in their order whatever order the tables give, and prints its columns in
// that order too.
TEST_F(SpxsPendingTest, TheCustomerAndWarehouseStandBesideTheNumberAndDate) {
  pendingSale(u"XS25030410001"_s, kCustomerC, {{"G", 1, 8}});
  onPendingTab([&](TF_Spxs&, docs::PendingTab& tab) {
    const auto shownCaptions = [](const qui::DataGrid& grid) {
      QStringList shown;
      for (int visual = 0; visual < grid.horizontalHeader()->count(); ++visual)
        if (const int c = grid.horizontalHeader()->logicalIndex(visual); !grid.isColumnHidden(c))
          shown << grid.model()->headerData(c, Qt::Horizontal).toString();
      return shown.join(u' ').toStdString();
    };
    const qui::DataGrid& list = *tab.cxGrid21;
    EXPECT_EQ(shownCaptions(list),
              "单据号 开单日期 客户名称 仓库名称 应收金额 实收金额 优惠金额 欠款金额 付款方式 运费 包装费 付费方式 "
              "经办人 操作员 原始单号 备注");
    EXPECT_EQ(shownCaptions(*tab.cxGrid22),
              "商品编号 商品名称 规格型号 颜色 单位 成本价 单价 数量 总成本 总金额 操作员 备注 单据号");
    const qreport::ReportTemplate printed = coreui::gridListTemplate(list, u"销售审核单据清单"_s);
    QStringList fields;
    for (const qreport::Band& band : printed.pages.first().bands)
      for (const qreport::ReportObject& o : band.objects)
        if (o.text.startsWith(u"[frxDBDataset1."_s) && fields.size() < 3) fields << o.text;
    EXPECT_EQ(fields, (QStringList{u"[frxDBDataset1.\"gl_djh\"]"_s, u"[frxDBDataset1.\"ls_xsrq\"]"_s,
                                   u"[frxDBDataset1.\"kh_name\"]"_s}));
  });
}

TEST_F(SpxsPendingTest, ADeletedLineRecomputesDueAndPaidByTheSettlement) {
  struct Case {
    const char* xsje;
    int settle;
    const char* stored;  // due paid after the goods line H went
  };
  for (const Case& c : {Case{"1", 1, "16 5"}, Case{"0", 1, "16 15"}, Case{"1", 0, "16 15"}}) {
    SCOPED_TRACE(std::string(c.xsje) + " " + std::to_string(c.settle));
    csXsje = QString::fromLatin1(c.xsje);
    const QString no = pendingSale(u"XS25030410001"_s, kCustomerC, {{"G", 2, 8}, {"H", 1, 3}, {"00000000", 1, -1}},
                                   c.settle, 5);
    onPendingTab([&](TF_Spxs&, docs::PendingTab& tab) {
      drive.clickRow(*tab.cxGrid21, 0);
      ASSERT_EQ(tab.cxGrid22->model()->rowCount(), 3);
      drive.clickRow(*tab.cxGrid22, drive.rowOf(*tab.cxGrid22, u"g_sn"_s, u"H"_s));
      prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
      tab.btnDele->click();
      prompts.verifyDone();
      EXPECT_EQ(tab.cxGrid22->model()->rowCount(), 2);
    });
    EXPECT_EQ(tableText(u"select ls_yfje, ls_sfje from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, no}}, u" "_s),
              QString::fromLatin1(c.stored));
    execSql(u"delete from jxc_lsxsd"_s);
    execSql(u"delete from jxc_lsxssp"_s);
  }
}

TEST_F(SpxsPendingTest, TheLastLineDeletedTakesTheSaleAndIsLoggedAsItsDeletion) {
  pendingSale(u"XS25030410001"_s, kCustomerC, {{"G", 1, 8}});
  onPendingTab([&](TF_Spxs&, docs::PendingTab& tab) {
    drive.clickRow(*tab.cxGrid21, 0);
    drive.clickRow(*tab.cxGrid22, 0);
    prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
    tab.menuAction(docs::PendingCommand::DeleteLine)->trigger();
    prompts.verifyDone();
    EXPECT_TRUE(listed(tab).isEmpty());
    EXPECT_FALSE(tab.btnDele->isEnabled());
  });
  EXPECT_EQ(count(u"jxc_lsxsd"_s), 0);
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note like '删除商品销售单：XS25030410001%'"_s), u"1"_s);
}

// A salesman without "待审核单据增加商品" (xsgl 21) cannot add goods nor gifts to a pending
// sale, and without "删除待审核单据" (22) cannot delete one; the lines stay editable.
TEST_F(SpxsPendingTest, AddingGoodsAndDeletingASaleFollowTheirRights) {
  pendingSale(u"XS25030410001"_s, kCustomerC, {{"G", 1, 8}});
  struct Case {
    const char* rights;
    bool adds;
    bool deletes;
  };
  const QString none(30, u'0');
  for (const Case& c : {Case{"21", true, false}, Case{"22", false, true}}) {
    SCOPED_TRACE(c.rights);
    QString rights = none;
    rights[QString::fromLatin1(c.rights).toInt() - 1] = u'1';
    execSql(u"delete from jxc_role where r_sn = '200'"_s);
    execSql(u"insert into jxc_role (r_sn, r_name, xsgl) values ('200', '店员', :r)"_s, {{u"r"_s, rights}});
    loginAs(u"100002"_s, u"乙"_s, u"200"_s);
    onPendingTab([&](TF_Spxs&, docs::PendingTab& tab) {
      drive.clickRow(*tab.cxGrid21, 0);
      EXPECT_EQ(tab.btnAdd->isEnabled(), c.adds);
      QPushButton* addGift = tab.findChild<QPushButton*>(u"btnAddZp"_s);
      ASSERT_NE(addGift, nullptr);
      EXPECT_EQ(addGift->isEnabled(), c.adds) << "添加赠品";
      EXPECT_EQ(tab.btn_Dele2->isEnabled(), c.deletes);
      EXPECT_TRUE(tab.btnTab2Modi->isEnabled());
      EXPECT_FALSE(tab.btn_Check->isEnabled()) << "auditing is right 7";
    });
  }
}

// The pending lists of sales, customer returns and exchanges print their amounts: "打印" is
// offered only to an operator who may see sale prices.
TEST_F(SpxsPendingTest, ThePendingListsOfTheSalesSidePrintOnlyWithThePriceRight) {
  for (const bool seesPrice : {true, false}) {
    SCOPED_TRACE(seesPrice);
    canSeePrice = seesPrice;
    EXPECT_EQ(pendingPrintOffered<TF_Spxs>(u"spxs"_s), seesPrice) << "sales";
    EXPECT_EQ(pendingPrintOffered<TF_Xsth>(u"xsth"_s), seesPrice) << "customer returns";
    EXPECT_EQ(pendingPrintOffered<TF_Xshh>(u"xshh"_s), seesPrice) << "exchanges";
  }
  canSeePrice = true;
}

// "审核全部" shows the shortage of the sale that cannot go out and audits the others.
TEST_F(SpxsPendingTest, AuditAllShowsEachRefusalAndAuditsTheRest) {
  pendingSale(u"XS25030410001"_s, kCustomerC, {{"G", 20, 8}});
  pendingSale(u"XS25030410002"_s, kCustomerC, {{"G", 2, 8}});
  pendingSale(u"XS25030410003"_s, kCustomerC, {{"H", 1, 3}});
  onPendingTab([&](TF_Spxs&, docs::PendingTab& tab) {
    ASSERT_EQ(listed(tab).size(), 3);
    prompts.strict()
        .answer(u"审核当前列表中所有未审核的单据"_s, true)
        .expectMessage(u"G"_s);  // the stock shortage of the first sale, by its goods
    tab.btn_Check->click();
    prompts.verifyDone();
    prompts.strict(false);
    EXPECT_EQ(listed(tab), QStringList{u"XS25030410001"_s});
  });
  EXPECT_EQ(tableText(u"select ls_status from jxc_lsxsd order by gl_djh"_s), u"0,1,1"_s);
}

// "查看单据" previews the stored sale through the layout of the price right and csLsj.
TEST_F(SpxsPendingTest, ViewingAPendingSalePrintsThroughTheLayoutOfTheRightsAndSettings) {
  QDir().mkpath(programDir() + u"/report"_s);
  for (const char* file : {"spxs.fr3", "spxs2.fr3", "spxs4.fr3"})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(file),
                programDir() + u"/report/"_s + QString::fromLatin1(file));
  pendingSale(u"XS25030410001"_s, kCustomerC, {{"G", 2, 8}});
  struct Case {
    bool seesPrice;
    const char* lsj;
    const char* layout;
  };
  for (const Case& c : {Case{true, "0", "spxs.fr3"}, Case{true, "1", "spxs2.fr3"}, Case{false, "0", "spxs4.fr3"}}) {
    SCOPED_TRACE(c.layout);
    canSeePrice = c.seesPrice;
    csLsj = QString::fromLatin1(c.lsj);
    QString layout;
    qreport::setPreviewHook([&](const qreport::Report& report) {
      layout = QFileInfo(report.fileName()).fileName();
      return 0;
    });
    onPendingTab([&](TF_Spxs&, docs::PendingTab& tab) { drive.doubleClickRow(*tab.cxGrid21, 0); });
    EXPECT_EQ(layout, QString::fromLatin1(c.layout));
  }
  canSeePrice = true;
}

}  // namespace
