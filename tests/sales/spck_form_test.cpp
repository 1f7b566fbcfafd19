// The goods-issue form driven as an operator drives it: open sale lines picked through the
// real picker and line dialog, saved and audited with F5, the rest cancelled from the tab of
// sales still to issue, the issue's un-audit refused while that return stands; a whole sale
// taken in one step, and scans.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/common.h"
#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/datagrid.h"
#include "sales/salespickers.h"
#include "sales/spck.h"
#include "sales/spckadd.h"
#include "sales/spcksele.h"
#include "sales/spxs.h"
#include "tests/sales/spckshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class SpckFormTest : public SpckShopTest {
 protected:
  void inIssue(const std::function<void()>& body) {
    drive.command<TF_Spck>(u"spck"_s, [&](TF_Spck& opened) {
      form = &opened;
      body();
    });
  }
  void showTab(const char* name) {
    form->control<QTabWidget>(u"cxPageControl"_s)->setCurrentWidget(form->control<QWidget>(QString::fromLatin1(name)));
  }
  void scan(const QString& code) {
    QLineEdit* box = form->control<QLineEdit>(u"tSptm"_s);
    box->setText(code);
    QTest::keyClick(box, Qt::Key_Return);
  }

  TF_Spck* form = nullptr;
};

TEST_F(SpckFormTest, IssuedInPartTheRestCancelledAndTheIssuesUnauditRefused) {
  const QString sale = sell(10);
  EXPECT_DOUBLE_EQ(stockOf("kc_zsl"), 10);
  EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 20);
  inIssue([&] {
    runner.expect<TF_Spck_Add>([&](TF_Spck_Add& picker) {
      ASSERT_EQ(picker.cxGrid1->model()->rowCount(), 1);
      drive.clickRow(*picker.cxGrid1, 0);
      picker.btnSele->click();
      EXPECT_EQ(F_DataModule->Q_Tempspxf.recordCount(), 1);
      picker.btnOK->click();
    });
    // The dialog proposes the open 10; 11 is refused and the dialog stays; 4 is taken.
    runner.expect<TF_Spck_Sele>([&](TF_Spck_Sele& dialog) {
      EXPECT_EQ(dialog.tsl->text(), u"10.00"_s);
      EXPECT_EQ(dialog.tgldjh->text(), sale);
      drive.type(dialog, u"11"_s);
      prompts.expectMessage(u"出库数量不能大于销售数量！"_s);
      drive.press(dialog, Qt::Key_F5);
      prompts.verifyDone();
      EXPECT_TRUE(dialog.isVisible());
      dialog.tsl->selectAll();
      drive.type(dialog, u"4"_s);
      drive.press(dialog, Qt::Key_F5);
    });
    drive.press(*form, Qt::Key_F2);
    runner.verifyDone();
    EXPECT_DOUBLE_EQ(form->trksl->value(), 4);
    EXPECT_FALSE(form->comCk->isEnabled());

    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(*form, Qt::Key_F5);
    prompts.verifyDone();
    const QString docNo = value(u"select gl_djh from jxc_ckd where ck_status = 1"_s);
    ASSERT_TRUE(docNo.startsWith(u"CK250304"_s));
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 16);
    EXPECT_DOUBLE_EQ(number(u"select ls_cksl from jxc_lsxssp"_s), 4);

    // The sale is still to issue; cancelling returns the 6 left.
    showTab("cxTab4");
    ASSERT_EQ(form->cxGrid41->model()->rowCount(), 1);
    EXPECT_EQ(F_DataModule->Q_Lsxssp2.recordCount(), 1);
    const double owed = receivable();
    prompts.answer(u"您的操作将取消当前未出库的单据"_s, true);
    form->btn_Qxck->click();
    prompts.verifyDone();
    EXPECT_EQ(form->cxGrid41->model()->rowCount(), 0);
    const QString ret = value(u"select gl_djh from jxc_xsthd where th_status = 1"_s);
    ASSERT_TRUE(ret.startsWith(u"XT"_s));
    EXPECT_EQ(tableText(u"select th_sl from jxc_xsthsp"_s), u"6"_s);
    EXPECT_DOUBLE_EQ(number(u"select ls_qxsl from jxc_lsxssp"_s), 6);
    EXPECT_DOUBLE_EQ(stockOf("kc_zsl"), 16);
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 16);
    EXPECT_NEAR(receivable(), owed - 6 * kTaxPrice * kDiscount, 1e-9);

    showTab("cxTab3");
    ASSERT_EQ(form->cxTab3->cxGrid2->model()->rowCount(), 1);
    // The issue's lines stand under its number and warehouse, their quantity in the quantity format.
    EXPECT_EQ(form->cxTab3->findChild<QLabel*>(u"lblLinesHeading"_s)->text(), u"单据的详细信息："_s);
    EXPECT_TRUE(form->cxTab3->linesLabel->text().startsWith(docNo + u" "_s))
        << form->cxTab3->linesLabel->text().toStdString();
    const qui::DataGrid& lines = *form->cxTab3->cxGrid3;
    ASSERT_EQ(lines.model()->rowCount(), 1);
    EXPECT_EQ(lines.model()->index(0, lines.columnOf(u"ck_sl"_s)).data().toString(), u"4.00"_s);
    prompts.expectMessage(u"出库单："_s + docNo + u"，至少有一种商品做了取消出库，\r\n\r\n请先取消审核顾客退货单："_s +
                          ret + u"，\r\n\r\n然后才能取消审核该出库单！"_s);
    form->cxTab3->btn_UnChk->click();
    prompts.verifyDone();
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 16);
  });
}

// With goods issued apart, a sale of 10 G saved and audited through the sales form lowers the
// book stock by 10 and leaves the physical stock: the goods issue lists the sale with all 10
// still to issue.
TEST_F(SpckFormTest, ASaleOfTenThroughTheSalesFormWaitsForItsIssue) {
  drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
    runner.expect<TF_Spxs_Add>([&](TF_Spxs_Add& picker) {
      ASSERT_TRUE(drive.focusOn(*picker.tsl));
      picker.tsl->selectAll();
      drive.type(picker, u"10"_s);
      drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"G"_s));
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    drive.press(sale, Qt::Key_F2);
    runner.verifyDone();
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(sale, Qt::Key_F5);
    prompts.verifyDone();
  });
  EXPECT_EQ(tableText(u"select ls_status, ls_sl, ls_cksl from jxc_lsxsd h join jxc_lsxssp s on s.gl_djh = h.gl_djh"_s,
                      {}, u" "_s),
            u"1 10 0"_s);
  EXPECT_DOUBLE_EQ(stockOf("kc_zsl"), 10);
  EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 20);
  inIssue([&] {
    showTab("cxTab4");
    ASSERT_EQ(form->cxGrid41->model()->rowCount(), 1);
    const qui::DataGrid& open = *form->cxGrid42;
    ASSERT_EQ(open.model()->rowCount(), 1);
    EXPECT_EQ(open.model()->index(0, open.columnOf(u"ls_sl"_s)).data().toString(), u"10.00"_s);
    EXPECT_EQ(open.model()->index(0, open.columnOf(u"ls_cksl"_s)).data().toString(), u"0.00"_s);
  });
}

// "全部取消" as an operator who holds the issue's un-audit right but not the sale's right over
// others' audits: the operator's own issue is taken back; the issue held by a cancel's return
// and the one another operator audited are passed over without a word, and the count says so.
// "取消审核" on the other's issue tells why.
TEST_F(SpckFormTest, UnauditAllTakesBackWhatTheOperatorMayAndCountsIt) {
  QString rights(30, u'0');
  rights[5] = rights[12] = u'1';  // xsgl 6 goods issue, 13 its un-audit
  execSql(u"insert into jxc_role (r_sn, r_name, xsgl) values ('200001', 'clerk', :r)"_s, {{u"r"_s, rights}});
  const auto asClerk = [] { loginAs(u"200009"_s, u"clerk"_s, u"200001"_s); };
  asClerk();
  const QString own = issue(sell(10), {4}).docNo;
  const QString heldSale = sell(10);
  const QString held = issue(heldSale, {4}).docNo;
  ASSERT_FALSE(sales::cancelIssue(heldSale).isEmpty());
  loginAs(u"100001"_s, u"admin"_s, u"100001"_s);
  const QString others = issue(sell(10), {4}).docNo;
  ASSERT_FALSE(own.isEmpty() || held.isEmpty() || others.isEmpty());
  EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 8);

  asClerk();
  inIssue([&] {
    showTab("cxTab3");
    docs::QueryTab& query = *form->cxTab3;
    ASSERT_EQ(query.cxGrid2->model()->rowCount(), 3);
    prompts.answer(u"您的操作将取消当前界面中所有已审核的单据"_s, true)
        .expectMessage(
            u"取消审核完成，共 3 个单据，\r\n\r\n取消审核 1 个单据，\r\n\r\n如果有未取消审核的单据，\r\n\r\n请单独取消审核！"_s);
    query.btn_UnChkAll->click();
    prompts.verifyDone();
    ASSERT_EQ(query.cxGrid2->model()->rowCount(), 2);
    drive.clickRow(*query.cxGrid2, drive.rowOf(*query.cxGrid2, u"gl_djh"_s, others));
    prompts.expectMessage(u"单据："_s + others + u"，的审核人：admin\r\n\r\n不允许其他人取消审核！"_s);
    query.btn_UnChk->click();
    prompts.verifyDone();
  });
  EXPECT_EQ(tableText(u"select gl_djh, ck_status from jxc_ckd order by id"_s, {}, u" "_s, u"|"_s),
            own + u" 0|"_s + held + u" 1|"_s + others + u" 1"_s);
  EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 12);
}

// A sale line issued whole by one audited issue: a second pending issue of it is refused at its
// audit from the pending tab with the over-issue message, and stays pending.
TEST_F(SpckFormTest, ASecondIssueOfALineIssuedWholeIsRefusedAtItsAuditAndStaysPending) {
  csShdj = u"0"_s;
  const QString sale = sell(10);
  const QString whole = issue(sale, {10}).docNo, late = issue(sale, {1}).docNo;
  inIssue([&] {
    showTab("cxTab2");
    docs::PendingTab& pending = *form->cxTab2;
    ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 2);
    for (const QString& no : {whole, late}) {
      drive.clickRow(*pending.cxGrid21, drive.rowOf(*pending.cxGrid21, u"gl_djh"_s, no));
      prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true);
      if (no == late)
        prompts.expectMessage(u"商品销售单【"_s + sale +
                              u"】的商品【G】\r\n\r\n已经完成出库或出库数量大于销售数量或已经取消出库，\r\n\r\n"
                              u"不能重复出库，请检查！"_s);
      pending.menuAction(docs::PendingCommand::Audit)->trigger();
      prompts.verifyDone();
    }
    ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 1);
    EXPECT_EQ(pending.cxGrid21->query()->value(0, u"gl_djh"_s).toString(), late);
  });
  EXPECT_DOUBLE_EQ(number(u"select ls_cksl from jxc_lsxssp where gl_djh = :n"_s, {{u"n"_s, sale}}), 10);
  EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 10);
}

// Moving through a list from the keyboard shows the lines of the row reached, as a click does:
// the sales still to issue and the audited issues.
TEST_F(SpckFormTest, MovingThroughTheListsFromTheKeyboardShowsTheRowsLines) {
  const QString first = sell(10), second = sell(5);
  const QString firstIssue = issue(first, {1}).docNo, secondIssue = issue(second, {2}).docNo;
  inIssue([&] {
    showTab("cxTab4");
    ASSERT_EQ(form->cxGrid41->model()->rowCount(), 2);
    for (const QString& sale : {first, second}) {
      drive.moveToRow(*form->cxGrid41, drive.rowOf(*form->cxGrid41, u"gl_djh"_s, sale));
      EXPECT_TRUE(form->LabelJh->text().startsWith(sale)) << form->LabelJh->text().toStdString();
      EXPECT_EQ(F_DataModule->Q_Lsxssp2.value(0, u"gl_djh"_s).toString(), sale);
    }
    showTab("cxTab3");
    docs::QueryTab& query = *form->cxTab3;
    for (const QString& no : {firstIssue, secondIssue}) {
      drive.moveToRow(*query.cxGrid2, drive.rowOf(*query.cxGrid2, u"gl_djh"_s, no));
      EXPECT_TRUE(query.linesLabel->text().startsWith(no)) << query.linesLabel->text().toStdString();
    }
  });
}

// Several sale lines staged at once take each its whole open quantity, no dialog: one beyond
// the stock is refused with its message even with negative stock allowed, the others staged.
// "整单出库" stands only while nothing is staged; a whole sale beyond the stock is refused while
// negative stock is forbidden and the picker closes with nothing added.
TEST_F(SpckFormTest, ThePickerStagesOpenLinesWithinTheStockAndTakesAWholeSaleOnlyThen) {
  csKc = u"1"_s;
  const QString fits = sell(10), beyond = sell(25);  // 20 in stock
  inIssue([&] {
    runner.expect<TF_Spck_Add>([&](TF_Spck_Add& picker) {
      ASSERT_EQ(picker.cxGrid1->model()->rowCount(), 2);
      EXPECT_FALSE(picker.btnZdrk->isHidden());
      picker.cxGrid1->selectAll();
      prompts.expectMessage(u"出库数量不能大于库存数量，请使用\r\n\r\n“加入所选商品”按钮，调整出库数量！"_s);
      drive.press(picker, Qt::Key_F8);
      prompts.verifyDone();
      EXPECT_EQ(tableText(u"select t_zp, ts_sl from jxc_tempspxf"_s, {}, u" "_s), fits + u" 10"_s);
      EXPECT_TRUE(picker.btnZdrk->isHidden());
      drive.press(picker, Qt::Key_F5);
    });
    drive.press(*form, Qt::Key_F2);
    runner.verifyDone();
    EXPECT_DOUBLE_EQ(form->trksl->value(), 10);
    prompts.answer(u"当前单据还未保存"_s, false);
    drive.press(*form, Qt::Key_Escape);
  });
  csKc = u"0"_s;
  inIssue([&] {
    runner.expect<TF_Spck_Add>([&](TF_Spck_Add& picker) {
      drive.clickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"gl_djh"_s, beyond));
      prompts.expectMessage(u"至少有一种商品库存小于出库数量，\r\n\r\n如：‘G’不能整单出库！"_s);
      picker.btnZdrk->click();
      prompts.verifyDone();
      EXPECT_FALSE(picker.isVisible());
    });
    drive.press(*form, Qt::Key_F2);
    runner.verifyDone();
    EXPECT_EQ(count(u"jxc_cksp"_s), 0);
  });
}

// The whole sale goes into the entry with the sale's customer, warehouse and note; with too
// little stock and negative stock forbidden it is refused and the form closes.
TEST_F(SpckFormTest, WholeSaleIssueTakesTheSaleOrClosesTheFormOnAShortage) {
  const QString sale = sell(10);
  inIssue([&] {
    showTab("cxTab4");
    ASSERT_EQ(form->cxGrid41->model()->rowCount(), 1);
    form->btn_Zdrk4->click();
    EXPECT_EQ(form->control<QTabWidget>(u"cxPageControl"_s)->currentWidget(), form->cxTab1);
    EXPECT_DOUBLE_EQ(form->trksl->value(), 10);
    EXPECT_EQ(form->comCk->currentText(), u"W1"_s);
    EXPECT_EQ(form->tnote->text(), u"售"_s);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(*form, Qt::Key_F5);
    EXPECT_EQ(tableText(u"select kh_sn, ck_zsl, ck_status from jxc_ckd"_s), defaultCustomerSn() + u":10:1"_s);
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 10);
  });

  sell(15);  // 15 open, 10 in stock
  inIssue([&] {
    showTab("cxTab4");
    prompts.expectMessage(u"至少有一种商品库存小于出库数量，\r\n\r\n如：‘G’不能整单出库！"_s);
    form->btn_Zdrk4->click();
    prompts.verifyDone();
    EXPECT_FALSE(form->isVisible());
  });
  EXPECT_EQ(count(u"jxc_cksp"_s), 1);
}

// A scan takes one unit of the oldest open sale line of the goods in the warehouse; it is not
// scanned in twice, and a goods not in stock is refused whatever csKc allows.
TEST_F(SpckFormTest, AScanTakesOneUnitOfTheOldestOpenSaleLineWhileInStock) {
  const QString sale = sell(10);
  csKc = u"1"_s;
  inIssue([&] {
    scan(u"690001"_s);
    EXPECT_EQ(tableText(u"select gl_djh2, ck_sl, id2 from jxc_cksp"_s), sale + u":1:"_s + saleLineId2(sale));
    // Each refusal stands beside the barcode box and takes no key: no message box.
    const QLabel* notice = form->control<QLabel>(u"lScanNotice"_s);
    prompts.strict();
    scan(u"690001"_s);
    EXPECT_EQ(notice->text(), u"该商品已添加，不能重复添加，可以修改已添加商品的数量！"_s);
    execSql(u"delete from jxc_cksp"_s);
    execSql(u"update jxc_kcsp set kc_sl = 0.5 where g_sn = 'G'"_s);
    form->openGridViewData(form->entry().number());
    scan(u"690001"_s);
    EXPECT_EQ(notice->text(), u"出库数量不能大于库存数量，请使用“商品添加”按钮，调整出库数量！"_s);
    scan(u"000000"_s);
    EXPECT_EQ(notice->text(), u"没有找到与该条码匹配的商品，或出库已完成。请检查！"_s);
    prompts.strict(false);
    EXPECT_EQ(count(u"jxc_cksp"_s), 0);
  });
}

// The issue prints through its layout: the customer, the warehouse and each line's quantity
// and sale number, on screen as in the saved document.
TEST_F(SpckFormTest, TheIssuePrintsTheCustomerAndTheLinesThroughItsLayout) {
  const QString sale = sell(10);
  QDir().mkpath(programDir() + u"/report"_s);
  QFile::copy(QCoreApplication::applicationDirPath() + u"/report/spck.fr3"_s, programDir() + u"/report/spck.fr3"_s);
  QTemporaryDir out;
  QStringList printed;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    EXPECT_EQ(QFileInfo(report.fileName()).fileName(), u"spck.fr3"_s);
    report.exportPdf(out.filePath(u"issue.pdf"_s));
    printed << pdfText(out.filePath(u"issue.pdf"_s));
    return 0;
  });
  inIssue([&] {
    scan(u"690001"_s);
    form->btnPrin_X->trigger();
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(*form, Qt::Key_F5);
    showTab("cxTab3");
    form->cxTab3->btn_ChaKan->click();
  });
  qreport::setPreviewHook({});
  ASSERT_EQ(printed.size(), 2);
  for (const QString& text : printed) {
    EXPECT_TRUE(text.contains(u"商品出库单"_s));
    EXPECT_TRUE(text.contains(u"零售客户"_s) || text.contains(value(u"select kh_name from jxc_khxx where kh_sn = :k"_s,
                                                                    {{u"k"_s, defaultCustomerSn()}})));
    EXPECT_TRUE(text.contains(sale)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"W1"_s));
  }
}

// The pending list and the three views of the audited issues print through their layouts of
// report/: each its own columns, the period under the title of the audited views, and the
// rows of the list with their sums.
TEST_F(SpckFormTest, TheListReportsPrintTheirLayoutsOverTheListsRows) {
  csShdj = u"0"_s;
  sell(10);
  QDir().mkpath(programDir() + u"/report"_s);
  const QStringList layouts{u"spckdsh.fr3"_s, u"spckdjb.fr3"_s, u"spckhzb.fr3"_s, u"spckmxb.fr3"_s};
  for (const QString& file : layouts)
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + file, programDir() + u"/report/"_s + file);
  QTemporaryDir out;
  QStringList files, texts;
  QList<QStringList> captions;
  QList<bool> periods;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    QStringList shown;
    bool period = false;
    for (const qreport::Band& band : report.templ().pages.first().bands) {
      for (const qreport::ReportObject& o : band.objects) {
        if (band.kind == qreport::BandKind::Header && o.text != u"序号"_s) shown << o.text;
        period = period || o.text.startsWith(u"查询日期："_s);
      }
    }
    files << QFileInfo(report.fileName()).fileName();
    captions << shown;
    periods << period;
    const QString pdf = out.filePath(u"list%1.pdf"_s.arg(files.size()));
    report.exportPdf(pdf);
    texts << pdfText(pdf);
    keepPdf(pdf, files.last() + u".pdf"_s);
    return 0;
  });
  QString docNo;
  inIssue([&] {
    scan(u"690001"_s);
    docNo = form->entry().number();
    prompts.answer(u"单据保存后处于"_s, true);
    drive.press(*form, Qt::Key_F5);
    showTab("cxTab2");
    // The issue's lists lead with number, date, warehouse and quantity, the customer after them.
    const auto leading = [](const qui::DataGrid& grid) {
      QStringList shown;
      for (int visual = 0; visual < grid.horizontalHeader()->count() && shown.size() < 5; ++visual)
        if (const int c = grid.horizontalHeader()->logicalIndex(visual); !grid.isColumnHidden(c))
          shown << grid.model()->headerData(c, Qt::Horizontal).toString();
      return shown;
    };
    EXPECT_EQ(leading(*form->cxTab2->cxGrid21),
              (QStringList{u"单据号"_s, u"开单日期"_s, u"仓库"_s, u"出库数量"_s, u"客户名称"_s}));
    EXPECT_EQ(
        form->cxTab2->lblExplanation->text(),
        u"说明：“待审核”的商品入库单只有变成“已审核”状态后，商品\n库才会发生变化。“已审核”状态的单据不允许再修改，“待审核”\n的单据允许修改。"_s);
    form->cxTab2->btn_Prin->click();
    prompts.answer(u"您的操作将审核"_s, true);
    form->cxTab2->btn_Check->click();
    prompts.verifyDone();
    // Nothing listed, nothing printed.
    form->cxTab2->btn_Prin->click();
    showTab("cxTab3");
    EXPECT_EQ(leading(*form->cxTab3->cxGrid2),
              (QStringList{u"单据号"_s, u"开单日期"_s, u"出库仓库"_s, u"出库数量"_s, u"客户名称"_s}));
    for (QRadioButton* view : {form->cxTab3->rDjb, form->cxTab3->rHzb, form->cxTab3->rMxb}) {
      view->click();
      form->cxTab3->btn_Prin3->click();
    }
    // Each view keeps its own columns and order, whatever the view before it showed.
    form->cxTab3->rHzb->click();
    EXPECT_EQ(leading(*form->cxTab3->cxGrid2),
              (QStringList{u"商品编号"_s, u"商品名称"_s, u"单位"_s, u"规格型号"_s, u"颜色"_s}));
    form->cxTab3->rDjb->click();
    EXPECT_EQ(leading(*form->cxTab3->cxGrid2),
              (QStringList{u"单据号"_s, u"开单日期"_s, u"出库仓库"_s, u"出库数量"_s, u"客户名称"_s}));
  });
  qreport::setPreviewHook({});
  EXPECT_EQ(files, layouts);
  const QStringList documents{u"单据号"_s, u"开单日期"_s, u"仓库"_s, u"出库数量"_s,
                              u"经办人"_s, u"操作员"_s,   u"备注"_s};
  const QList<QStringList> expected{
      documents,
      documents,
      {u"商品编号"_s, u"商品名称"_s, u"单位"_s, u"出库数量"_s, u"销售数量"_s, u"库存数量"_s, u"规格型号"_s},
      {u"商品编号"_s, u"商品名称"_s, u"单位"_s, u"出库数量"_s, u"销售数量"_s, u"单据号"_s, u"开单日期"_s}};
  EXPECT_EQ(captions, expected);
  EXPECT_EQ(periods, (QList<bool>{false, true, true, true}));
  ASSERT_EQ(texts.size(), 4);
  // Each prints its rows: the issue (1 unit of the sale of 10, 19 left), the totals, the title.
  const QList<QStringList> printed{{u"待审核出库单"_s, docNo, u"W1"_s, u"默认员工"_s, u"合计"_s},
                                   {u"出库单据清单"_s, docNo, u"W1"_s, u"默认员工"_s, u"2025-03-01"_s, u"合计"_s},
                                   {u"商品出库汇总表"_s, u"商品G"_s, u"1.00"_s, u"10.00"_s, u"19.00"_s, u"记录数：1"_s},
                                   {u"商品出库明细表"_s, u"商品G"_s, u"1.00"_s, u"10.00"_s, docNo, kToday}};
  for (int i = 0; i < 4; ++i)
    for (const QString& shown : printed[i])
      EXPECT_TRUE(texts[i].contains(shown.normalized(QString::NormalizationForm_KC)))
          << layouts[i].toStdString() << ": " << shown.toStdString() << "\n"
          << texts[i].toStdString();
}

// Salesmen bound to customers (csXsyh on): the staff box lists the chosen customer's own
// salesmen first, again for each customer taken from the panel.
TEST_F(SpckFormTest, TheStaffBoxFollowsTheCustomerTakenWhileSalesmenAreBound) {
  csXsyh = u"1"_s;
  execSql(
      u"insert into jxc_user (u_sn, u_name, u_jm, u_cg, u_xs, u_kc, u_jy, ck_sn) values "
      "('200001', '李四', 'LS', 0, 1, 0, 0, '-1')"_s);
  execSql(u"update jxc_khxx set kh_usn = '200001,' where kh_sn = :c"_s, {{u"c"_s, kCustomerC}});
  inIssue([&] {
    EXPECT_EQ(form->comUser->currentText(), u"默认员工"_s);
    ASSERT_TRUE(drive.focusOn(*form->partyBox));
    form->partyBox->selectAll();
    drive.type(*form, u"CKH"_s);
    ASSERT_TRUE(form->partyPanel->isVisible());
    drive.press(*form, Qt::Key_F5);
    EXPECT_EQ(form->partyBox->text(), u"C"_s);
    EXPECT_EQ(form->comUser->currentText(), u"李四"_s);
    EXPECT_EQ(form->comUser->itemText(1), u"默认员工"_s);
  });
}

}  // namespace
