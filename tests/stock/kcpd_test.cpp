// Stocktaking driven as the operator drives it: a sheet counted through the picker and the
// count dialog and saved with its audit; the audits of other documents that a sheet stands in
// the way of; the sheet's un-audit; the cascade that takes back every document booked after
// the last sheet; the workbook import of counts.
#include <gtest/gtest.h>

#include <xlsxwriter.h>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/dbo.h"
#include "core/posting/guards.h"
#include "core/posting/postissue.h"
#include "core/posting/poststocktake.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgjh.h"
#include "stock/kcpd.h"
#include "stock/kcpdadd.h"
#include "stock/kcpdimport.h"
#include "stock/kcpdsele.h"
#include "stock/modidate.h"
#include "tests/stock/kcpdshop.h"
#include "tests/support/biffwriter.h"
#include "tests/support/injectedfailure.h"
#include "tests/support/pdftext.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/stockagreement.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class KcpdTest : public StocktakeShopTest {
 protected:
  // The stocktaking form opened from the main window; the body runs in it.
  void inStocktaking(const std::function<void(TF_Kcpd&)>& body) { drive.command<TF_Kcpd>(u"kcpd"_s, body); }
  static void showTab(TF_Kcpd& form, QWidget* tab) { form.cxPageControl->setCurrentWidget(tab); }

  // F2, the goods chosen in the picker's list, its count typed in the dialog, F5 in both.
  void countThroughPicker(TF_Kcpd& form, const QString& goods, const QString& counted) {
    drive.next<TF_Kcpd_Add>([&](TF_Kcpd_Add& picker) {
      const int row = FormDriver::rowOf(*picker.cxGrid1, u"g_sn"_s, goods);
      ASSERT_GE(row, 0) << goods.toStdString();
      drive.clickRow(*picker.cxGrid1, row);
      drive.next<TF_Kcpd_Sele>([&](TF_Kcpd_Sele& dialog) {
        EXPECT_TRUE(dialog.tsl->hasFocus());
        drive.type(dialog, counted);
        drive.press(dialog, Qt::Key_F5);
      });
      picker.btnSele->click();
      drive.press(picker, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
  }
};

// G: 13 in stock at 6.25. A count below the stock books a loss, above it a gain, equal no row.
TEST_F(KcpdTest, TheAuditMakesTheCountTheStockAndBooksTheDifference) {
  struct Case {
    const char* counted;
    double difference;
    const char* kind;  // of the cost-difference row, empty: none
    double value;
    const char* flag;
  };
  const Case cases[] = {{"12", -1, "费用", -6.25, "1"}, {"15", 2, "收入", 12.5, "2"}, {"13", 0, "", 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counted);
    execSql(u"update jxc_kcsp set kc_sl = 13, kc_zsl = 13, kc_cbj = 6.25 where g_sn = :g"_s, {{u"g"_s, kG}});
    execSql(u"update jxc_goods set g_kc = 13 where g_sn = :g"_s, {{u"g"_s, kG}});
    for (const char* table : {"jxc_kcpd", "jxc_kcpdsp", "jxc_yyfy"}) execSql(u"delete from "_s + QLatin1String(table));
    execSql(u"delete from jxc_goodslist where gl_flag = 'pd'"_s);
    inStocktaking([&](TF_Kcpd& form) {
      countThroughPicker(form, kG, QString::fromLatin1(c.counted));
      EXPECT_EQ(form.tpdsl->text(), QString::fromLatin1(c.counted) + u".00"_s);
      EXPECT_EQ(form.tkcsl->text(), u"13.00"_s);
      prompts.answer(u"单据保存后将直接审核"_s, true);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();
    });
    const QString no = value(u"select gl_djh from jxc_kcpd"_s);
    const double counted = QString::fromLatin1(c.counted).toDouble();
    EXPECT_EQ(tableText(u"select pd_status, pd_sl, kc_sl from jxc_kcpd order by id"_s, {}, u"|"_s),
              u"1|%1|13"_s.arg(QString::fromLatin1(c.counted)));
    EXPECT_EQ(number(u"select kc_sl from jxc_kcsp where g_sn = :g and ck_sn = '100001'"_s, {{u"g"_s, kG}}), counted);
    EXPECT_EQ(number(u"select kc_zsl from jxc_kcsp where g_sn = :g and ck_sn = '100001'"_s, {{u"g"_s, kG}}), counted);
    EXPECT_EQ(number(u"select g_kc from jxc_goods where g_sn = :g"_s, {{u"g"_s, kG}}), 13 + c.difference);
    EXPECT_EQ(
        tableText(u"select gl_sl, gl_sysl, ghs_name, gl_djh from jxc_goodslist where gl_flag = 'pd' order by id"_s, {},
                  u"|"_s),
        u"%1|%2|库存盘点|%3"_s.arg(c.difference).arg(counted).arg(no));
    if (*c.kind)
      EXPECT_EQ(
          tableText(u"select fy_lx, fy_sc, fy_je, fy_flag, fy_note, gl_djh from jxc_yyfy order by id"_s, {}, u"|"_s),
          u"%1|%1|%2|%3|商品盘点单%4成本差额|%4"_s.arg(QString::fromUtf8(c.kind))
              .arg(c.value)
              .arg(QLatin1String(c.flag), no));
    else
      EXPECT_EQ(value(u"select count(*) from jxc_yyfy"_s), u"0"_s);
  }
}

// Goods issued apart from the sale: 4 of G's 13 are sold and still on the shelf, waiting to be
// issued, so the book holds 9. The shelf is counted at 12: one piece is missing. The count is
// taken against the shelf, so the sheet, the ledger and the money book the one missing piece;
// the book keeps the 4 owed, which the issue then takes off the shelf; the un-audit gives the
// piece back to both.
TEST_F(KcpdTest, WithGoodsIssuedApartTheCountIsTakenAgainstTheShelf) {
  csSpck = u"1"_s;
  ensureStockRows(u"2024-04"_s);
  sale(u"XS2404190001"_s, u"2024-04-19"_s, kG, 4, 9, false);
  const auto stockOfG = [] {
    return tableText(u"select kc_sl, kc_zsl from jxc_kcsp where g_sn = :g and ck_sn = :w"_s,
                     {{u"g"_s, kG}, {u"w"_s, kW1}}, u"/"_s) +
           u" "_s + value(u"select g_kc from jxc_goods where g_sn = :g"_s, {{u"g"_s, kG}});
  };
  ASSERT_EQ(stockOfG(), u"13/9 13"_s);
  const auto monthRow = [] {
    return tableText(u"select js_sl, js_zje from jxc_kcjs where js_rq = '2024-04' and ck_sn = :w"_s, {{u"w"_s, kW1}},
                     u" "_s);
  };
  const QStringList monthBefore = monthRow().split(u' ');

  inStocktaking([&](TF_Kcpd& form) {
    countThroughPicker(form, kG, u"12"_s);
    EXPECT_EQ(form.tkcsl->text(), u"13.00"_s);
    ASSERT_EQ(form.cxGrid->model()->rowCount(), 1);
    EXPECT_EQ(form.cxGrid->model()->index(0, form.cxGrid->columnOf(u"cysl"_s)).data().toString(), u"-1.00"_s);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
  });
  const QString no = value(u"select gl_djh from jxc_kcpd where pd_status = 1"_s);
  ASSERT_FALSE(no.isEmpty());
  EXPECT_EQ(tableText(u"select pd_sl, kc_sl, kc_zsl, pd_zje from jxc_kcpdsp"_s, {}, u" "_s), u"12 13 9 -6.25"_s);
  EXPECT_EQ(tableText(u"select gl_sl, gl_zje, gl_sysl, gl_kc from jxc_goodslist where gl_flag = 'pd'"_s, {}, u" "_s),
            u"-1 -6.25 12 8"_s);
  EXPECT_EQ(stockOfG(), u"12/8 12"_s) << "the shelf holds the count, the book the 4 still owed less the piece lost";
  EXPECT_EQ(tableText(u"select fy_lx, fy_je from jxc_yyfy"_s, {}, u" "_s), u"费用 -6.25"_s);
  EXPECT_EQ(monthRow(), u"%1 %2"_s.arg(monthBefore[0].toDouble() - 1).arg(monthBefore[1].toDouble() - 6.25));
  EXPECT_EQ(stockLedgerDisagreements(), QString());

  // The 4 sold leave the shelf with their issue.
  execSql(
      u"insert into jxc_ckd (gl_djh, ck_rq, ck_zsl, ck_sn, kh_sn, u_sn, ck_note, a_name, ck_status, ck_checker, "
      "ck_chkrq) values ('CK2404200001', '2024-04-20', 4, :w, '300001', '001', '', 'admin', 1, 'admin', "
      "'2024-04-20')"_s,
      {{u"w"_s, kW1}});
  execSql(
      u"insert into jxc_cksp (gl_djh, ck_sl, g_sn, a_name, gl_djh2, id2, t_jhrq) select 'CK2404200001', 4, g_sn, "
      "'admin', gl_djh, id2, '2024-04-20' from jxc_lsxssp where gl_djh = 'XS2404190001'"_s);
  posting::postGoodsIssue(u"CK2404200001"_s);
  EXPECT_EQ(stockOfG(), u"8/8 8"_s);
  EXPECT_EQ(stockLedgerDisagreements(), QString());

  inStocktaking([&](TF_Kcpd& form) {
    showTab(form, form.cxTab3);
    const int row = FormDriver::rowOf(*form.cxTab3->cxGrid2, u"gl_djh"_s, no);
    ASSERT_GE(row, 0);
    drive.clickRow(*form.cxTab3->cxGrid2, row);
    prompts.answer(u"您的操作将取消当前的单据，确认吗？"_s, true);
    form.cxTab3->btn_UnChk->click();
    prompts.verifyDone();
  });
  EXPECT_EQ(stockOfG(), u"9/9 9"_s) << "the sale's 4 issued, nothing counted";
  EXPECT_EQ(value(u"select count(*) from jxc_yyfy"_s), u"0"_s);
  EXPECT_EQ(stockLedgerDisagreements(), QString());
  csSpck.clear();
}

// The sheet shows the count, the stock and their difference in the quantity format: half a
// unit short is "-0.50", not "-.50".
TEST_F(KcpdTest, TheDifferenceShowsInTheQuantityFormat) {
  struct Case {
    const char* counted;
    const char* shownCount;
    const char* difference;
  };
  for (const Case& c : {Case{"12.5", "12.50", "-0.50"}, Case{"15", "15.00", "2.00"}}) {
    SCOPED_TRACE(c.counted);
    inStocktaking([&](TF_Kcpd& form) {
      countThroughPicker(form, kG, QString::fromLatin1(c.counted));
      EXPECT_EQ(form.tpdsl->text(), QString::fromLatin1(c.shownCount));
      ASSERT_EQ(form.cxGrid->model()->rowCount(), 1);
      EXPECT_EQ(form.cxGrid->model()->index(0, form.cxGrid->columnOf(u"cysl"_s)).data().toString(),
                QString::fromLatin1(c.difference));
      prompts.answer(u"当前单据还未保存"_s, false);
      drive.press(form, Qt::Key_Escape);
    });
  }
}

TEST_F(KcpdTest, ThePickerRefusesAGoodsOnTheSheetAndTheCountDialogANegativeCount) {
  inStocktaking([&](TF_Kcpd& form) {
    countThroughPicker(form, kG, u"12"_s);
    drive.next<TF_Kcpd_Add>([&](TF_Kcpd_Add& picker) {
      EXPECT_EQ(FormDriver::rowOf(*picker.cxGrid1, u"g_sn"_s, u"00000000"_s), -1);
      drive.clickRow(*picker.cxGrid1, FormDriver::rowOf(*picker.cxGrid1, u"g_sn"_s, kG));
      prompts.expectMessage(u"该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"_s);
      picker.btnSele->click();
      prompts.verifyDone();
      drive.clickRow(*picker.cxGrid1, FormDriver::rowOf(*picker.cxGrid1, u"g_sn"_s, kH));
      drive.next<TF_Kcpd_Sele>([&](TF_Kcpd_Sele& dialog) {
        dialog.tsl->setValue(-1);
        prompts.expectMessage(u"数量不能为负数！"_s);
        drive.press(dialog, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        dialog.tsl->setValue(0);
        drive.press(dialog, Qt::Key_F5);
      });
      picker.btnSele->click();
      drive.press(picker, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
    EXPECT_FALSE(form.comCk->isEnabled()) << "the warehouse is the lines'";
    prompts.answer(u"当前单据还未保存"_s, false);
    drive.press(form, Qt::Key_Escape);
    prompts.verifyDone();
  });
  EXPECT_EQ(value(u"select count(*) from jxc_kcpdsp"_s), u"0"_s) << "closing without saving drops the lines";
}

// The keyboard alone: the goods typed in the picker's search box, Enter (or the down arrow) into
// the list, Enter opens the count dialog.
TEST_F(KcpdTest, ThePickerTakesAGoodsFromTheKeyboardAlone) {
  inStocktaking([&](TF_Kcpd& form) {
    for (const int intoList : {Qt::Key_Return, Qt::Key_Down}) {
      const QString goods = intoList == Qt::Key_Return ? kG : kH;
      drive.next<TF_Kcpd_Add>([&](TF_Kcpd_Add& picker) {
        ASSERT_TRUE(picker.tkey->hasFocus());
        drive.type(picker, goods);
        // The key's release comes to the widget that has the focus by then, as the screen sends it.
        QTest::keyPress(picker.tkey, static_cast<Qt::Key>(intoList));
        ASSERT_TRUE(picker.cxGrid1->hasFocus());
        QTest::keyRelease(picker.cxGrid1, static_cast<Qt::Key>(intoList));
        drive.next<TF_Kcpd_Sele>([&](TF_Kcpd_Sele& dialog) {
          EXPECT_EQ(dialog.gsn->text(), goods);
          drive.type(dialog, u"7"_s);
          drive.press(dialog, Qt::Key_F5);
        });
        drive.press(picker, Qt::Key_Return);
        drive.press(picker, Qt::Key_F5);
      });
      drive.press(form, Qt::Key_F2);
    }
  });
  EXPECT_EQ(tableText(u"select g_sn, pd_sl from jxc_kcpdsp order by id"_s), kG + u":7,"_s + kH + u":7"_s);
}

// A sheet stands before the audit of a receipt of its goods in its warehouse: one dated after
// the receipt once audited, one on or before it while pending.
TEST_F(KcpdTest, ASheetStandsBeforeTheAuditOfEarlierDocumentsOfItsGoods) {
  struct Case {
    const char* name;
    std::function<void()> sheet;
    QString receiptDate;
    QString message;
  };
  const QString pendingText =
      u"还有未审核的库存盘点单，请先审核库存盘点单，\r\n\r\n在库存盘点单未审核之前不能审核任何单据！"_s;
  const QString laterText = u"在单据‘CJ2404100001’之后已做过盘点，\r\n\r\n在盘点日期之前不能审核任何单据！"_s;
  const Case cases[] = {
      {"audited after",
       [] {
         auditedSheet(u"PD2404150001"_s, u"2024-04-15"_s, {{kG, 12}});
       },
       u"2024-04-10"_s, laterText},
      {"pending before",
       [] {
         pendingSheet(u"PD2404150001"_s, u"2024-04-15"_s, {{kG, 12}});
       },
       u"2024-04-18"_s, pendingText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"jxc_kcpd", "jxc_kcpdsp", "jxc_jhd", "jxc_jhsp"})
      execSql(u"delete from "_s + QLatin1String(table));
    c.sheet();
    const QString no = c.receiptDate == u"2024-04-10" ? u"CJ2404100001"_s : u"CJ2404180001"_s;
    receipt(no, c.receiptDate, kG, 2, 6, false);
    const QString before = books();
    drive.command<TF_Cgjh>(u"cgjh"_s, [&](TF_Cgjh& form) {
      form.cxPageControl->setCurrentWidget(form.cxTab2);
      ASSERT_EQ(form.cxTab2->cxGrid21->model()->rowCount(), 1);
      drive.clickRow(*form.cxTab2->cxGrid21, 0);
      prompts.strict().expectMessage(c.message);
      form.cxTab2->menuAction(docs::PendingCommand::Audit)->trigger();
      prompts.verifyDone();
      prompts.strict(false);
    });
    EXPECT_EQ(value(u"select j_status from jxc_jhd"_s), u"0"_s);
    EXPECT_EQ(books(), before);
  }
}

TEST_F(KcpdTest, APendingSheetWhoseGoodsMovedAfterItsDayIsNotAudited) {
  pendingSheet(u"PD2404150001"_s, u"2024-04-15"_s, {{kG, 12}});
  receipt(u"CJ2404160001"_s, u"2024-04-16"_s, kG, 2, 6);
  inStocktaking([&](TF_Kcpd& form) {
    showTab(form, form.cxTab2);
    drive.clickRow(*form.cxTab2->cxGrid21, 0);
    prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true)
        .expectMessage(
            u"在【2024-04-15】日期之后盘点的商品已发生业务，，\r\n\r\n单号为：【CJ2404160001】，\r\n\r\n"
            "不能盘点，该盘点单 PD2404150001 已作废！"_s);
    form.cxTab2->menuAction(docs::PendingCommand::Audit)->trigger();
    prompts.verifyDone();
  });
  EXPECT_EQ(value(u"select pd_status from jxc_kcpd"_s), u"0"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_flag = 'pd'"_s), u"0"_s);
}

// A pending sheet's line is counted again against the stock and cost it recorded, whatever
// the stock row holds by now.
TEST_F(KcpdTest, APendingSheetsLineIsCountedAgainstWhatItRecorded) {
  pendingSheet(u"PD24041810001"_s, u"2024-04-18"_s, {{kG, 12}});
  execSql(u"update jxc_kcsp set kc_sl = 20, kc_cbj = 1 where g_sn = :g"_s, {{u"g"_s, kG}});
  inStocktaking([&](TF_Kcpd& form) {
    showTab(form, form.cxTab2);
    drive.clickRow(*form.cxTab2->cxGrid21, 0);
    drive.clickRow(*form.cxTab2->cxGrid22, 0);
    drive.next<TF_Kcpd_Sele>([&](TF_Kcpd_Sele& dialog) {
      EXPECT_EQ(dialog.tsl->value(), 12) << "the line's count";
      drive.type(dialog, u"10"_s);
      drive.press(dialog, Qt::Key_F5);
    });
    form.cxTab2->btnTab2Modi->click();
    EXPECT_EQ(form.cxTab2->cxGrid21->query()->value(0, u"pd_sl"_s).toDouble(), 10) << "the list's total follows";
  });
  EXPECT_EQ(tableText(u"select pd_sl, kc_sl, pd_zje from jxc_kcpdsp order by id"_s, {}, u"|"_s), u"10|13|-18.75"_s);
}

TEST_F(KcpdTest, APendingSheetTakesItsNewDateAndNumberFromTheDateChange) {
  pendingSheet(u"PD24041810001"_s, u"2024-04-18"_s, {{kG, 12}});
  inStocktaking([&](TF_Kcpd& form) {
    showTab(form, form.cxTab2);
    drive.clickRow(*form.cxTab2->cxGrid21, 0);
    drive.next<TF_ModiDate>([](TF_ModiDate& dialog) {
      dialog.dateCg->setDate(QDate(2024, 4, 16));
      dialog.btnSave->click();
    });
    form.cxTab2->btn_Date->click();
    EXPECT_EQ(form.cxTab2->selectedNumber(), u"PD24041610001"_s);
  });
  EXPECT_EQ(value(u"select gl_djh || ' ' || pd_rq from jxc_kcpd"_s), u"PD24041610001 2024-04-16"_s);
  EXPECT_EQ(value(u"select gl_djh from jxc_kcpdsp"_s), u"PD24041610001"_s);
}

// The un-audit puts back the stock each line was booked against; a movement of a counted goods
// after the sheet holds it.
TEST_F(KcpdTest, TheSheetsUnauditPutsBackTheStockItRecorded) {
  ensureStockRows(u"2024-04"_s);  // the month rows the audit makes stay
  const QString before = books();
  auditedSheet(u"PD2404150001"_s, u"2024-04-15"_s, {{kG, 12}, {kH, 7}});
  inStocktaking([&](TF_Kcpd& form) {
    showTab(form, form.cxTab3);
    ASSERT_EQ(form.cxTab3->cxGrid2->model()->rowCount(), 1);
    EXPECT_EQ(form.cxTab3->cxGrid3->model()->rowCount(), 2) << "the sheet's lines under it";
    drive.clickRow(*form.cxTab3->cxGrid2, 0);
    QDir().mkpath(programDir() + u"/report"_s);
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/kcpdd.fr3"_s, programDir() + u"/report/kcpdd.fr3"_s);
    QTemporaryDir out;
    QString printed;
    qreport::setPreviewHook([&](const qreport::Report& report) {
      report.exportPdf(out.filePath(u"kcpd.pdf"_s));
      printed = pdfText(out.filePath(u"kcpd.pdf"_s));
      return 0;
    });
    form.cxTab3->btn_ChaKan->click();
    qreport::setPreviewHook({});
    EXPECT_TRUE(printed.contains(u"橙汁"_s) && printed.contains(u"可乐"_s)) << printed.toStdString();
    prompts.answer(u"您的操作将取消当前的单据，确认吗？"_s, true);
    form.cxTab3->btn_UnChk->click();
    prompts.verifyDone();
    EXPECT_EQ(form.cxTab3->cxGrid2->model()->rowCount(), 0);
  });
  EXPECT_EQ(value(u"select pd_status || '|' || pd_checker || '|' || pd_chkrq from jxc_kcpd"_s), u"0||"_s);
  EXPECT_EQ(books(), before) << "stock, ledger and the cost-difference row as before the audit";

  // Audited again, then a receipt of the same day booked after it.
  execSql(u"update jxc_kcpd set pd_status = 1, pd_checker = 'admin', pd_chkrq = '2024-04-20'"_s);
  posting::postStocktake(u"PD2404150001"_s);
  receipt(u"CJ2404150001"_s, u"2024-04-15"_s, kG, 2, 6);
  inStocktaking([&](TF_Kcpd& form) {
    showTab(form, form.cxTab3);
    drive.clickRow(*form.cxTab3->cxGrid2, 0);
    prompts.answer(u"您的操作将取消当前的单据，确认吗？"_s, true)
        .expectMessage(
            u"在【2024-04-15】日期之后盘点商品已发生业务，\r\n\r\n单号为：【CJ2404150001】，\r\n\r\n"
            "该盘点单 PD2404150001 不能撤销！"_s);
    form.cxTab3->btn_UnChk->click();
    prompts.verifyDone();
  });
  EXPECT_EQ(value(u"select pd_status from jxc_kcpd"_s), u"1"_s) << "a receipt of the same day booked after it";
}

// The documents booked after the last sheet, one of each kind whose audit this shop has; a
// kind is one more row.
struct CascadeKind {
  const char* name;
  std::function<QString(const QString& date)> book;
  const char* header;
  const char* status;
  const char* number;
};

TEST_F(KcpdTest, TheCascadeTakesBackEveryDocumentBookedAfterTheLastSheet) {
  const CascadeKind kinds[] = {
      {"receipt", [](const QString& d) { return receipt(u"CJ2404110001"_s, d, kG, 4, 7); }, "jxc_jhd", "j_status",
       "j_sn"},
      {"purchase return", [](const QString& d) { return purchaseReturn(u"CT2404120001"_s, d, kH, 1, 2); }, "jxc_thd",
       "th_status", "gl_djh"},
      // The sale leaves less than the receipt brought: taking the receipt back before the sale
      // would be refused for the stock it lacks.
      {"sale", [](const QString& d) { return sale(u"XS2404130001"_s, d, kG, 14, 9); }, "jxc_lsxsd", "ls_status",
       "gl_djh"},
      {"customer return", [](const QString& d) { return saleReturn(u"XT2404140001"_s, d, kG, 1, 9); }, "jxc_xsthd",
       "th_status", "gl_djh"},
      {"transfer", [](const QString& d) { return transfer(u"DB2404150001"_s, d, kG, 1, kW1, u"100002"_s); },
       "jxc_kcdbd", "db_status", "gl_djh"},
      {"loss", [](const QString& d) { return loss(u"BS2404160001"_s, d, kH, 2); }, "jxc_bsd", "bs_status", "gl_djh"},
      {"goods loan", [](const QString& d) { return loan(u"JH2404170001"_s, d, kH, 1); }, "jxc_khjh", "jh_status",
       "gl_djh"},
  };
  auditedSheet(u"PD2404050001"_s, u"2024-04-05"_s, {{kG, 12}});
  auditedSheet(u"PD2404100001"_s, u"2024-04-10"_s, {{kG, 11}, {kH, 5}});
  const QString before = books();
  int day = 11;
  QStringList numbers;
  for (const CascadeKind& k : kinds) numbers << k.book(u"2024-04-%1"_s.arg(day++));
  ASSERT_NE(books(), before);

  inStocktaking([&](TF_Kcpd& form) {
    showTab(form, form.cxTab3);
    ASSERT_TRUE(form.btnUnChkAll->isVisible());
    drive.clickRow(*form.cxTab3->cxGrid2, 0);
    prompts.strict()
        .answer(
            u"您的操作将取消审核最后一笔库存盘点单：\r\n\r\n单号：PD2404100001，开单日期：2024-04-10，\r\n\r\n"
            "之后的所有其他业务单据，确认吗？"_s,
            true)
        .expectMessage(u"取消审核完成，共%1个单据，\r\n\r\n取消审核 %1 个单据。"_s.arg(numbers.size()));
    form.btnUnChkAll->click();
    prompts.verifyDone();
    prompts.strict(false);
  });
  for (int i = 0; i < numbers.size(); ++i) {
    const CascadeKind& k = kinds[i];
    EXPECT_EQ(value(u"select %1 from %2 where %3 = :n"_s.arg(QLatin1String(k.status), QLatin1String(k.header),
                                                             QLatin1String(k.number)),
                    {{u"n"_s, numbers[i]}}),
              u"0"_s)
        << k.name << " pending again";
  }
  EXPECT_EQ(tableText(u"select pd_status from jxc_kcpd order by id"_s), u"1,1"_s) << "the sheets stay audited";
  EXPECT_EQ(books(), before);
}

// Documents carry a day, no time: of the sheet's own day, the cascade takes back what was
// booked after the count and leaves what the count already saw.
TEST_F(KcpdTest, TheCascadeTakesBackTheDocumentsOfTheSheetsDayBookedAfterIt) {
  const QString seen = loss(u"BS2404100001"_s, u"2024-04-10"_s, kH, 1);
  auditedSheet(u"PD2404100001"_s, u"2024-04-10"_s, {{kG, 11}, {kH, 4}});
  const QString before = books();
  const QStringList after{receipt(u"CJ2404100002"_s, u"2024-04-10"_s, kG, 4, 7),
                          loss(u"BS2404100003"_s, u"2024-04-10"_s, kG, 1)};
  inStocktaking([&](TF_Kcpd& form) {
    showTab(form, form.cxTab3);
    drive.clickRow(*form.cxTab3->cxGrid2, 0);
    prompts.strict()
        .answer(u"之后的所有其他业务单据，确认吗？"_s, true)
        .expectMessage(u"取消审核完成，共2个单据，\r\n\r\n取消审核 2 个单据。"_s);
    form.btnUnChkAll->click();
    prompts.verifyDone();
    prompts.strict(false);
  });
  EXPECT_EQ(value(u"select j_status from jxc_jhd where j_sn = :n"_s, {{u"n"_s, after[0]}}), u"0"_s);
  EXPECT_EQ(tableText(u"select gl_djh, bs_status from jxc_bsd order by gl_djh"_s),
            seen + u":1,"_s + after[1] + u":0"_s);
  EXPECT_EQ(books(), before);
}

// Each document is taken back in a transaction of its own: when one fails (here its ledger rows
// can't be deleted), the walk stops there, says how many it took back, and the failure follows;
// the documents before it stay taken back, it and the older ones stay audited.
TEST_F(KcpdTest, ACascadeThatFailsHalfWaySaysHowManyItTookBackThenTheFailure) {
  auditedSheet(u"PD2404100001"_s, u"2024-04-10"_s, {{kG, 11}, {kH, 5}});
  const QString receiptNo = receipt(u"CJ2404110001"_s, u"2024-04-11"_s, kG, 4, 7);
  const QString failing = loss(u"BS2404120001"_s, u"2024-04-12"_s, kH, 1);
  const QString newest = loss(u"BS2404130001"_s, u"2024-04-13"_s, kG, 2);
  failWrites(u"cascade_fails"_s, u"delete"_s, u"jxc_goodslist"_s, u"injected failure"_s,
             u"old.gl_djh = 'BS2404120001'"_s);
  inStocktaking([&](TF_Kcpd& form) {
    showTab(form, form.cxTab3);
    drive.clickRow(*form.cxTab3->cxGrid2, 0);
    prompts.strict()
        .answer(u"之后的所有其他业务单据，确认吗？"_s, true)
        .expectMessage(u"取消审核未完成，共3个单据，\r\n\r\n已取消审核 1 个单据，单据 BS2404120001 取消审核时出错："_s)
        .expectMessage(u"数据库操作失败，本次操作未保存！详细原因已记入错误日志。"_s);
    form.btnUnChkAll->click();
    prompts.verifyDone();
    prompts.strict(false);
  });
  stopFailing(u"cascade_fails"_s, u"jxc_goodslist"_s);
  EXPECT_EQ(tableText(u"select gl_djh, bs_status from jxc_bsd order by gl_djh"_s),
            failing + u":1,"_s + newest + u":0"_s);
  EXPECT_EQ(value(u"select j_status from jxc_jhd where j_sn = :n"_s, {{u"n"_s, receiptNo}}), u"1"_s);
  EXPECT_EQ(stockLedgerDisagreements(), QString());
}

// A warehousing-in or goods issue writes no ledger rows: a sheet of its warehouse counting its
// goods, audited on or after the day it was, holds it too.
TEST_F(KcpdTest, AMovementWithoutLedgerRowsIsHeldByALaterSheet) {
  struct Case {
    const char* name;
    QString sheetAudited;
    QString sheetWarehouse;
    bool held;
  };
  const Case cases[] = {{"audited after", u"2024-04-15"_s, kW1, true},
                        {"audited the same day", u"2024-04-12"_s, kW1, true},
                        {"audited before", u"2024-04-11"_s, kW1, false},
                        {"another warehouse", u"2024-04-15"_s, u"100002"_s, false}};
  for (const char* kind : {"RK", "CK"}) {
    const QString prefix = QString::fromLatin1(kind).toLower();
    const QString header = kind == QLatin1String("RK") ? u"jxc_rkd"_s : u"jxc_ckd"_s;
    const QString lines = kind == QLatin1String("RK") ? u"jxc_rksp"_s : u"jxc_cksp"_s;
    const QString no = QString::fromLatin1(kind) + u"2404120001"_s;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind) + " " + c.name);
      for (const QString& table : {header, lines, u"jxc_kcpd"_s, u"jxc_kcpdsp"_s}) execSql(u"delete from "_s + table);
      execSql(u"insert into %1 (gl_djh, ck_sn, %2_status, %2_chkrq) values (:n, '100001', 1, '2024-04-12')"_s.arg(
                  header, prefix),
              {{u"n"_s, no}});
      execSql(u"insert into %1 (gl_djh, g_sn) values (:n, :g)"_s.arg(lines), {{u"n"_s, no}, {u"g"_s, kG}});
      pendingSheet(u"PD2404100001"_s, u"2024-04-10"_s, {{kG, 12}}, c.sheetWarehouse);
      execSql(u"update jxc_kcpd set pd_status = 1, pd_chkrq = :d"_s, {{u"d"_s, c.sheetAudited}});
      const QString verdict = laterStocktakeCheck(no);
      if (c.held)
        EXPECT_EQ(verdict,
                  u"在此单据‘%1’之后已做过库存盘点单，\r\n\r\n单号为：【PD2404100001】，\r\n\r\n"
                  "在库存盘点单之前的单据不能取消审核！"_s.arg(no));
      else
        EXPECT_EQ(verdict, u"ok"_s);
    }
  }
}

// The counts of a workbook (count, goods code) read into the sheet on screen, as .xlsx and
// as .xls: a row whose code no goods of the warehouse has, a count that is no number and a
// goods named twice are refused; the reading goes on.
class KcpdImportTest : public KcpdTest {
 protected:
  void TearDown() override {
    files.verifyDone();
    KcpdTest::TearDown();
  }
  struct Row {
    QString count, goods;
  };
  static bool isNumber(const QString& text) {
    bool ok = false;
    text.toDouble(&ok);
    return ok;
  }
  QString writeXlsx(const QList<Row>& rows) {
    const QString path = dir.filePath(u"counts.xlsx"_s);
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "盘点");
    worksheet_write_string(sheet, 0, 0, "盘点数量", nullptr);
    worksheet_write_string(sheet, 0, 1, "商品编号", nullptr);
    for (int r = 0; r < rows.size(); ++r) {
      if (isNumber(rows[r].count))
        worksheet_write_number(sheet, r + 1, 0, rows[r].count.toDouble(), nullptr);
      else
        worksheet_write_string(sheet, r + 1, 0, rows[r].count.toUtf8().constData(), nullptr);
      worksheet_write_string(sheet, r + 1, 1, rows[r].goods.toUtf8().constData(), nullptr);
    }
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return path;
  }
  QString writeXls(const QList<Row>& rows) {
    const QString path = dir.filePath(u"counts.xls"_s);
    BiffWriter book;
    book.addSheet(u"盘点"_s);
    book.text(0, 0, u"盘点数量"_s);
    book.text(0, 1, u"商品编号"_s);
    for (int r = 0; r < rows.size(); ++r) {
      if (isNumber(rows[r].count))
        book.number(r + 1, 0, rows[r].count.toDouble());
      else
        book.text(r + 1, 0, rows[r].count);
      book.text(r + 1, 1, rows[r].goods);
    }
    EXPECT_TRUE(book.save(path));
    return path;
  }

  QTemporaryDir dir;
  ScriptedFileChooser files;
};

TEST_F(KcpdImportTest, RowsOfUnknownGoodsAreRefusedAndTheOthersBecomeLines) {
  // A number longer than any goods number is refused too, and staged cut to the column.
  const QList<Row> rows{{u"12"_s, kG}, {u"3"_s, u"9999"_s}, {u"abc"_s, kH}, {u"7"_s, kG}, {u"1"_s, QString(40, u'9')}};
  const QStringList verdicts{u"可顺利导入"_s, u"当前仓库中不存在该商品"_s, u"数量不是数字"_s,
                             u"该商品编号在文件中重复"_s, u"当前仓库中不存在该商品"_s};
  for (const QString& path : {writeXlsx(rows), writeXls(rows)}) {
    SCOPED_TRACE(path.toStdString());
    execSql(u"delete from jxc_kcpdsp"_s);
    inStocktaking([&](TF_Kcpd& form) {
      drive.next<TF_Kcpd_Import>([&](TF_Kcpd_Import& wizard) {
        EXPECT_EQ(wizard.LabelCK->text(), u"盘点仓库是：主仓库"_s);
        files.answerOpen(path);
        drive.press(wizard, Qt::Key_F2);
        ASSERT_TRUE(wizard.btnNext->isEnabled());
        EXPECT_EQ(FormDriver::focused(wizard), wizard.btnNext) << "the file read, Enter takes the next step";
        drive.press(wizard, Qt::Key_Return);
        qdb::Query& staged = *wizard.cxGrid->query();
        ASSERT_EQ(staged.recordCount(), rows.size());
        for (int r = 0; r < rows.size(); ++r) EXPECT_EQ(staged.value(r, u"ts_note"_s).toString(), verdicts[r]) << r;
        EXPECT_EQ(staged.value(4, u"g_sn"_s).toString(), QString(32, u'9'));
        prompts.expectMessage(u"导入完毕\r\n\r\n共5条记录\r\n\r\n成功导入1条\r\n\r\n失败4条"_s);
        drive.press(wizard, Qt::Key_F5);
        prompts.verifyDone();
      });
      form.btnInOut->click();
      EXPECT_EQ(form.cxGrid->model()->rowCount(), 1);
      EXPECT_TRUE(form.btnModi->isVisible());
      prompts.answer(u"当前单据还未保存"_s, false);
      drive.press(form, Qt::Key_Escape);
      prompts.verifyDone();
    });
  }
}

TEST_F(KcpdImportTest, ImportedAmountsAreRoundedToCents) {
  csZjews = u"1"_s;
  csJews = u"0"_s;
  execSql(u"update jxc_kcsp set kc_sl = 4, kc_zsl = 4, kc_cbj = 0.3333 where g_sn = :g"_s, {{u"g"_s, kG}});
  inStocktaking([&](TF_Kcpd& form) {
    drive.next<TF_Kcpd_Import>([&](TF_Kcpd_Import& wizard) {
      files.answerOpen(writeXlsx({{u"7"_s, kG}}));
      drive.press(wizard, Qt::Key_F2);
      drive.press(wizard, Qt::Key_F5);
    });
    form.btnInOut->click();
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
  });
  EXPECT_EQ(tableText(u"select pd_sl, kc_sl, kc_zsl, pd_zje from jxc_kcpdsp order by id"_s, {}, u"|"_s), u"7|4|4|1"_s);
  EXPECT_EQ(number(u"select kc_sl from jxc_kcsp where g_sn = :g and ck_sn = '100001'"_s, {{u"g"_s, kG}}), 7);
}

}  // namespace
