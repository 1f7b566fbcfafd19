// The loss and overflow form driven as an operator drives it: goods picked through the real
// picker and line dialog, saved with F5 and audited at once, their rows checked one by one and
// restored by the un-audit of the query tab; the audits the pending tab refuses leave every
// row as it was; a pending overflow takes its lines at the warehouse's cost from the pending
// tab; the query tab's summary follows the filter dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "stock/bsby.h"
#include "stock/bsbycx.h"
#include "stock/bsbylinedialog.h"
#include "stock/bsbypicker.h"
#include "stock/bsbyrules.h"
#include "stock/kcpd.h"
#include "stock/modidate.h"
#include "tests/stock/bsbyshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class BsbyFormTest : public BsbyShopTest {
 protected:
  // Picks the goods through "添加商品(F2)" with the quantity typed in the line dialog.
  void pickGoods(TF_Bsby& form, const QString& goods, const QString& quantity) {
    runner.expect<TF_Bsby_Add>([&](TF_Bsby_Add& picker) {
      const int row = drive.rowOf(*picker.cxGrid1, u"g_sn"_s, goods);
      ASSERT_GE(row, 0);
      drive.clickRow(*picker.cxGrid1, row);
      picker.btnSele->click();
      picker.btnOK->click();
    });
    runner.expect<TF_Bsby_Sele>([&](TF_Bsby_Sele& dialog) {
      dialog.tsl->selectAll();
      drive.type(dialog, quantity);
      drive.press(dialog, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
  }
  static void showTab(TF_Bsby& form, QWidget* tab) { form.cxPageControl->setCurrentWidget(tab); }
};

struct PostedCase {
  const char* name;
  int kind;  // index in "单据类型："
  const char* goods;
  const char* quantity;
  const char*
      ledger;         // flag|gl_sl|gl_zje|gl_je|gl_sysl|gl_dj|gl_pjjj|ghs_name|ck_name|u_name|a_name|checker|chkrq|date
  const char* stock;  // kc_sl/kc_zsl of the goods in 主仓库, g_kc
  const char* month;  // js_sl/js_zje of 主仓库 in 2024-04
  const char* expense;  // the jxc_yyfy row, empty when none
  const char* log;
};

// A loss of 2 at 3.50 and the same overflow, and an overflow of goods at cost 0, which moves
// stock and books no value.
const PostedCase kPostedCases[] = {
    {"loss", 0, "G", "2", "bs|-2|-7|-7|2|3.5|3.5|商品报损|主仓库|默认员工|admin|admin|2024-04-20|2024-04-20",
     "11/11 15", "16/38.5", "费用|-7|1|报损单%1成本差额|费用|100001|现金|1|100001|admin|2024-04-20",
     "增加已审核商品报损单%1，共1种商品"},
    {"overflow", 1, "G", "2", "by|2|7|7|2|3.5|3.5|商品报溢|主仓库|默认员工|admin|admin|2024-04-20|2024-04-20",
     "15/15 19", "20/52.5", "收入|7|2|报溢单%1成本差额|收入|100001|现金|1|100001|admin|2024-04-20",
     "增加已审核商品报溢单%1，共1种商品"},
    {"overflow at cost 0", 1, "H", "3", "by|3|0|0|3|0|0|商品报溢|主仓库|默认员工|admin|admin|2024-04-20|2024-04-20",
     "8/8 8", "21/45.5", "", "增加已审核商品报溢单%1，共1种商品"},
};

TEST_F(BsbyFormTest, TheAuditPostsEveryRowAndTheUnauditRestoresThem) {
  for (const PostedCase& c : kPostedCases) {
    SCOPED_TRACE(c.name);
    const QString goods = QString::fromUtf8(c.goods);
    const QString untouched = postedRows({});
    QString docNo;
    inBsby([&](TF_Bsby& form) {
      QStringList menu;
      for (QAction* item : form.gridMenu->actions())
        menu << (item->menu() ? item->menu()->objectName() : item->objectName());
      EXPECT_EQ(menu, (QStringList{u"btnRAdd"_s, u"btnRModi"_s, u"btnRDel"_s, u"btnPrinSub"_s})) << "no barcode item";
      form.comDjlx->setCurrentIndex(c.kind);
      const QString word = c.kind == 0 ? u"报损"_s : u"报溢"_s;
      EXPECT_EQ(form.LabelTitle->text(), u"商品"_s + word);
      EXPECT_EQ(form.LabelRq->text(), word + u"日期："_s);
      pickGoods(form, goods, QString::fromUtf8(c.quantity));
      docNo = form.numberLabel->text();
      EXPECT_TRUE(docNo.startsWith((c.kind == 0 ? u"BS240420"_s : u"BY240420"_s))) << docNo.toStdString();
      EXPECT_FALSE(form.comCk->isEnabled()) << "the lines are priced for the warehouse";
      EXPECT_FALSE(form.comDjlx->isEnabled());
      prompts.answer(u"单据保存后将直接审核"_s, true);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();
    });
    const QVariantMap n{{u"n"_s, docNo}, {u"g"_s, goods}};
    EXPECT_EQ(tableText(u"select gl_flag, gl_sl, gl_zje, gl_je, gl_sysl, gl_dj, gl_pjjj, ghs_name, ck_name, u_name, "
                        "a_name, gl_checker, gl_chkrq, gl_kdrq from jxc_goodslist where gl_djh = :n order by id"_s,
                        n, u"|"_s),
              QString::fromUtf8(c.ledger));
    EXPECT_EQ(rowsText(u"select kc_sl, kc_zsl, (select g_kc from jxc_goods where g_sn = :g order by id limit 1) "
                       "from jxc_kcsp where g_sn = :g and ck_sn = '100001' order by id"_s,
                       n, u"%1/%2 %3"_s),
              QString::fromUtf8(c.stock));
    EXPECT_EQ(tableText(u"select js_sl, js_zje from jxc_kcjs where ck_sn = '100001' and js_rq = '2024-04' "
                        "order by id"_s,
                        {}, u"/"_s),
              QString::fromUtf8(c.month));
    EXPECT_EQ(tableText(u"select fy_lx, fy_je, fy_flag, fy_note, fy_sc, de_sn, fy_kmmc, fy_chk, u_sn, a_name, fy_rq "
                        "from jxc_yyfy where gl_djh = :n order by id"_s,
                        n, u"|"_s),
              *c.expense ? QString::fromUtf8(c.expense).arg(docNo) : QString());
    EXPECT_EQ(
        value(u"select count(*) from jxc_log where log_note = :t"_s, {{u"t"_s, QString::fromUtf8(c.log).arg(docNo)}}),
        u"1"_s);

    inBsby([&](TF_Bsby& form) {
      showTab(form, form.cxTab3);
      form.comType->setCurrentIndex(c.kind);
      ASSERT_EQ(form.cxTab3->cxGrid2->model()->rowCount(), 1);
      prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + docNo + u"，确认吗？"_s, true);
      form.cxTab3->btn_UnChk->click();
      prompts.verifyDone();
      EXPECT_EQ(form.cxTab3->cxGrid2->model()->rowCount(), 0);
    });
    EXPECT_EQ(postedRows(docNo), untouched);
    const docs::DocumentTables& t = stock::lossOverflowKindOf(docNo).tables;
    EXPECT_EQ(value(u"select %1 || '|' || %2 || '|' || %3 from %4 where gl_djh = :n"_s.arg(t.status, t.checker,
                                                                                           t.checkDate, t.header),
                    n),
              u"0||"_s)
        << "pending again";
    EXPECT_EQ(value(u"select count(*) from jxc_log where log_note = :t"_s,
                    {{u"t"_s, u"取消审核商品"_s + (c.kind == 0 ? u"报损"_s : u"报溢"_s) + u"单"_s + docNo}}),
              u"1"_s);
    execSql(u"delete from %1"_s.arg(t.header));
    execSql(u"delete from %1"_s.arg(t.lines));
    execSql(u"delete from jxc_log"_s);
  }
}

// The line dialog takes only a quantity above 0: anything else is refused and the dialog stays.
TEST_F(BsbyFormTest, TheLineDialogRefusesAQuantityNotAbove0) {
  const std::pair<const char*, const char*> refused[] = {{"0", "数量不能为0，重新输入！"},
                                                         {"-1", "数量不能小于0，重新输入！"}};
  inBsby([&](TF_Bsby& form) {
    runner.expect<TF_Bsby_Add>([&](TF_Bsby_Add& picker) {
      EXPECT_EQ(picker.cxGrid1->model()->rowCount(), 2) << "the goods of the warehouse: G and H, not N";
      drive.clickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"G"_s));
      picker.btnSele->click();
      EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 0);
      picker.btnCancel->click();
    });
    runner.expect<TF_Bsby_Sele>([&](TF_Bsby_Sele& dialog) {
      EXPECT_EQ(dialog.windowTitle(), u"商品信息(商品报损)"_s);
      EXPECT_EQ(dialog.gkc->text(), u"13.00"_s);
      for (const auto& [quantity, message] : refused) {
        SCOPED_TRACE(quantity);
        dialog.tsl->selectAll();
        drive.type(dialog, QString::fromUtf8(quantity));
        prompts.expectMessage(QString::fromUtf8(message));
        drive.press(dialog, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_TRUE(dialog.isVisible());
      }
      drive.press(dialog, Qt::Key_Escape);
    });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
  });
  EXPECT_EQ(value(u"select count(*) from jxc_bssp"_s), u"0"_s);
}

struct RefusedCase {
  const char* name;
  std::function<void()> breakIt;
  const char* message;  // %1 the number
};

// An audit that would leave a line out, or that fails before its commit, is refused whole:
// every row stays as it was and the document stays pending.
TEST_F(BsbyFormTest, AnAuditThatCannotPostEveryLineIsRefusedWhole) {
  const RefusedCase cases[] = {
      {"goods gone", [] { execSql(u"delete from jxc_goods where g_sn = 'H'"_s); }, "单据%1中的商品H不存在，不能审核！"},
      {"warehouse gone", [] { execSql(u"delete from jxc_ckxx where ck_sn = '100001'"_s); },
       "单据%1的仓库不存在，不能审核！"},
      {"handler gone", [] { execSql(u"delete from jxc_user"_s); }, "单据%1的经手人不存在，不能审核！"},
      {"stored quantity below 0", [] { execSql(u"update jxc_bssp set bs_sl = -1 where g_sn = 'G'"_s); },
       "单据%1中商品G的数量必须大于0，不能审核！"},
      {"fails before its commit", [] { postingCommitHook = [](const QString&) { throw PostingRefused(u"断电"_s); }; },
       "断电"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString docNo = pendingDocument(u"BS"_s, {{u"G"_s, 2}, {u"H"_s, 1}});
    c.breakIt();
    const QString untouched = postedRows(docNo);
    inBsby([&](TF_Bsby& form) {
      showTab(form, form.cxTab2);
      ASSERT_EQ(form.cxTab2->cxGrid21->model()->rowCount(), 1);
      QAction* audit = form.cxTab2->menuAction(docs::PendingCommand::Audit);
      ASSERT_TRUE(audit);
      EXPECT_EQ(audit->objectName(), u"btnRCheck"_s);
      prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true);
      const QString message = QString::fromUtf8(c.message);
      prompts.expectMessage(message.contains(u"%1"_s) ? message.arg(docNo) : message);
      audit->trigger();
      prompts.verifyDone();
    });
    EXPECT_EQ(postedRows(docNo), untouched);
    EXPECT_EQ(value(u"select bs_status from jxc_bsd where gl_djh = :n"_s, {{u"n"_s, docNo}}), u"0"_s);
    postingCommitHook = nullptr;
    // The next case starts from the shop as it was.
    TearDown();
    SetUp();
  }
}

// Lines reach a pending overflow from the pending tab as overflow lines, whatever kind the
// entry tab enters: at the warehouse's cost, one piece at a double-click with csTmzdsc on; a
// changed quantity keeps the line's price; the audit books the document's value.
TEST_F(BsbyFormTest, APendingOverflowTakesItsLinesAtTheWarehouseCost) {
  const QString docNo = pendingDocument(u"BY"_s, {{u"G"_s, 1}});
  pendingDocument(u"BS"_s, {{u"G"_s, 1}});
  csTmzdsc = u"1"_s;
  inBsby([&](TF_Bsby& form) {
    EXPECT_EQ(form.comDjlx->currentText(), u"商品报损"_s);
    showTab(form, form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 2);
    drive.clickRow(*pending.cxGrid21, drive.rowOf(*pending.cxGrid21, u"gl_djh"_s, docNo));
    EXPECT_EQ(pending.LabelDjh->text(), docNo);
    runner.expect<TF_Bsby_Add>([&](TF_Bsby_Add& picker) {
      EXPECT_EQ(picker.windowTitle(), u"增加商品(商品报溢)"_s);
      drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"H"_s));
      ASSERT_EQ(picker.cxGrid3->model()->rowCount(), 1);
      picker.btnOK->click();
    });
    pending.btnAdd->click();
    runner.verifyDone();
    ASSERT_EQ(pending.cxGrid22->model()->rowCount(), 2);

    runner.expect<TF_Bsby_Sele>([&](TF_Bsby_Sele& dialog) {
      EXPECT_EQ(dialog.windowTitle(), u"商品信息(商品报溢)"_s);
      EXPECT_EQ(dialog.tsl->value(), 1);
      dialog.tsl->selectAll();
      drive.type(dialog, u"3"_s);
      drive.press(dialog, Qt::Key_F5);
    });
    drive.doubleClickRow(*pending.cxGrid22, drive.rowOf(*pending.cxGrid22, u"g_sn"_s, u"G"_s));
    runner.verifyDone();

    // "更改日期" moves the overflow to the 16th under that day's number.
    runner.expect<TF_ModiDate>([&](TF_ModiDate& dialog) {
      EXPECT_EQ(dialog.gldjh->text(), docNo);
      dialog.dateCg->setDate(QDate(2024, 4, 16));
      dialog.btnSave->click();
    });
    pending.btn_Date->click();
    runner.verifyDone();
    EXPECT_EQ(pending.selectedNumber(), u"BY24041610001"_s);
  });
  const QVariantMap n{{u"n"_s, u"BY24041610001"_s}};
  EXPECT_EQ(value(u"select by_byrq from jxc_byd where gl_djh = :n"_s, n), u"2024-04-16"_s);
  EXPECT_EQ(rowsText(u"select g_sn, by_sl, by_dj, by_zje from jxc_bysp where gl_djh = :n order by id"_s, n,
                     u"%1:%2*%3=%4"_s, u" "_s),
            u"G:3*3.5=10.5 H:1*0=0"_s);
  csTmzdsc.clear();
  docs::DocumentService(stock::overflowRules()).audit(n.value(u"n"_s).toString());
  EXPECT_EQ(rowsText(u"select fy_je, fy_lx, fy_rq from jxc_yyfy where gl_djh = :n order by id"_s, n, u"%1%2%3"_s),
            u"10.5收入2024-04-16"_s);
}

// The loss summary keeps to the losses of stocktakings only when the filter dialog's box is
// ticked, and leaves them out otherwise; the detail lists both. Un-audit works on the document
// list only.
TEST_F(BsbyFormTest, TheLossSummaryFollowsTheStocktakingBoxOfTheFilter) {
  const QString counted = pendingDocument(u"BS"_s, {{u"G"_s, 2}});
  execSql(u"update jxc_bsd set bs_note = '盘点库存报损' where gl_djh = :n"_s, {{u"n"_s, counted}});
  const QString broken = pendingDocument(u"BS"_s, {{u"G"_s, 1}});
  for (const QString& no : {counted, broken}) docs::DocumentService(stock::lossRules()).audit(no);
  inBsby([&](TF_Bsby& form) {
    showTab(form, form.cxTab3);
    docs::QueryTab& query = *form.cxTab3;
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 2);
    query.rHzb->setChecked(true);
    ASSERT_EQ(query.cxGrid2->model()->rowCount(), 1);
    EXPECT_EQ(query.currentValue(u"sl"_s).toDouble(), 1) << "the broken goods only";
    EXPECT_EQ(query.cxGrid3->model()->rowCount(), 1);

    runner.expect<TF_Bsby_Cx>([&](TF_Bsby_Cx& filter) {
      EXPECT_EQ(filter.windowTitle(), u"库存报损查询"_s);
      EXPECT_EQ(filter.comCk->itemText(0), u"所有仓库"_s);
      EXPECT_EQ(filter.chkPd->text(), u"只查询盘点报损商品"_s);
      filter.chkPd->setChecked(true);
      drive.press(filter, Qt::Key_F5);
    });
    query.btn_Cx->click();
    runner.verifyDone();
    ASSERT_EQ(query.cxGrid2->model()->rowCount(), 1);
    EXPECT_EQ(query.currentValue(u"sl"_s).toDouble(), 2) << "the stocktaking's loss only";
    ASSERT_EQ(query.cxGrid3->model()->rowCount(), 1);
    EXPECT_EQ(query.commandNumber(), counted);

    query.rMxb->setChecked(true);
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 2) << "the detail ignores the box";
    prompts.expectMessage(u"取消审核操作只能在“单据表”进行。"_s);
    query.btn_UnChk->click();
    prompts.verifyDone();
  });
  EXPECT_EQ(value(u"select count(*) from jxc_bsd where bs_status = 1"_s), u"2"_s);
}

// The document prints through bsby.fr3 with its kind's title, the warehouse, the handler and
// its lines, on screen as in the saved document; an operator who may not see costs gets
// bsby2.fr3, without prices.
TEST_F(BsbyFormTest, TheDocumentPrintsItsKindAndLinesThroughItsLayout) {
  QDir().mkpath(programDir() + u"/report"_s);
  for (const char* file : {"bsby.fr3", "bsby2.fr3"})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(file),
                programDir() + u"/report/"_s + QString::fromLatin1(file));
  QTemporaryDir out;
  QStringList printed, layouts;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    layouts << QFileInfo(report.fileName()).fileName();
    report.exportPdf(out.filePath(u"bsby.pdf"_s));
    printed << pdfText(out.filePath(u"bsby.pdf"_s));
    return 0;
  });
  inBsby([&](TF_Bsby& form) {
    form.comDjlx->setCurrentIndex(1);
    form.tnote->setText(u"仓库盘出"_s);
    pickGoods(form, u"G"_s, u"2"_s);
    form.btnPrin_X->trigger();
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    showTab(form, form.cxTab3);
    form.comType->setCurrentIndex(1);
    form.cxTab3->btn_ChaKan->click();
  });
  canSeeCost = false;
  inBsby([&](TF_Bsby& form) {
    showTab(form, form.cxTab3);
    form.comType->setCurrentIndex(1);
    EXPECT_FALSE(form.cxTab3->btn_Prin3->isEnabled());
    form.cxTab3->btn_ChaKan->click();
  });
  qreport::setPreviewHook({});
  EXPECT_EQ(layouts, (QStringList{u"bsby.fr3"_s, u"bsby.fr3"_s, u"bsby2.fr3"_s}));
  ASSERT_EQ(printed.size(), 3);
  for (const QString& text : printed)
    for (const char* shown : {"商品报溢单", "主仓库", "默认员工", "矿泉水", "仓库盘出"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " in " << text.toStdString();
  EXPECT_TRUE(printed[0].contains(u"7.00"_s));
  EXPECT_FALSE(printed[2].contains(u"3.50"_s)) << "no prices without the cost right";
}

// A pending stocktaking of the warehouse counting the goods, dated before the document, keeps
// the document pending at its save: the message is shown and no audit is logged.
TEST_F(BsbyFormTest, APendingStocktakingKeepsTheSavedDocumentPending) {
  execSql(
      u"insert into jxc_kcpd (gl_djh, ck_sn, pd_rq, pd_status) values ('PD24041910001', '100001', '2024-04-19', 0)"_s);
  execSql(u"insert into jxc_kcpdsp (gl_djh, g_sn) values ('PD24041910001', 'G')"_s);
  const QString untouched = postedRows({});
  inBsby([&](TF_Bsby& form) {
    pickGoods(form, u"G"_s, u"2"_s);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    prompts.expectMessage(
        u"还有未审核的库存盘点单，请先审核库存盘点单，\r\n\r\n在库存盘点单未审核之前不能审核任何单据！"_s);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
  });
  EXPECT_EQ(value(u"select bs_status from jxc_bsd"_s), u"0"_s);
  EXPECT_EQ(postedRows({}), untouched);
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note like '%商品报损单%'"_s), u"0"_s);
}

// "取消盘点之后的全部单据" of the stocktaking form takes back a loss and an overflow booked after
// the last audited sheet through their own un-audits, newest first: both pending again and
// every row as before their audits.
TEST_F(BsbyFormTest, TheStocktakingCascadeTakesBackLossesAndOverflowsAfterTheSheet) {
  execSql(
      u"insert into jxc_kcpd (gl_djh, ck_sn, pd_rq, pd_status, pd_checker, pd_chkrq) values ('PD24041010001', "
      "'100001', '2024-04-10', 1, 'admin', '2024-04-10')"_s);
  execSql(u"insert into jxc_kcpdsp (gl_djh, g_sn) values ('PD24041010001', 'G')"_s);
  const QString untouched = postedRows({});
  const QString loss = pendingDocument(u"BS"_s, {{u"G"_s, 2}, {u"H"_s, 1}});
  const QString overflow = pendingDocument(u"BY"_s, {{u"G"_s, 5}});
  docs::DocumentService(stock::lossRules()).audit(loss);
  docs::DocumentService(stock::overflowRules()).audit(overflow);
  ASSERT_NE(postedRows({}), untouched);
  drive.command<TF_Kcpd>(u"kcpd"_s, [&](TF_Kcpd& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab3);
    drive.clickRow(*form.cxTab3->cxGrid2, 0);
    prompts.answer(u"您的操作将取消审核最后一笔库存盘点单"_s, true)
        .expectMessage(u"取消审核完成，共2个单据，\r\n\r\n取消审核 2 个单据。"_s);
    form.btnUnChkAll->click();
    prompts.verifyDone();
  });
  EXPECT_EQ(value(u"select bs_status from jxc_bsd"_s) + value(u"select by_status from jxc_byd"_s), u"00"_s);
  EXPECT_EQ(postedRows({}), untouched);
  EXPECT_EQ(value(u"select count(*) from jxc_yyfy"_s), u"0"_s);
}

}  // namespace
