// The split and the bundle through TF_Cfkb, each case over both kinds: what an audit writes
// and its un-audit takes back, the refusal of a line whose goods is gone, documents and goods
// numbered with quotes, "%" and "_", the line dialogs' quantities and the rights of the lists.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/documentpreview.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "documents/wizardtab.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/scannotice.h"
#include "stock/cfkb.h"
#include "stock/cfkbdialogs.h"
#include "stock/cfkbpickers.h"
#include "stock/cfkbrules.h"
#include "stock/modidate.h"
#include "tests/stock/cfkbshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// QVariant turns a null or non-numeric value into 0, so an expected 0 alone does not prove that a
// row exists.
double number(const QString& sql, const QVariantMap& params = {}) { return queryValue(sql, params).toDouble(); }

// The ledger rows of the document: goods, movement text, quantity, value.
QString ledgerOf(const QString& docNo) {
  // Ordering by id keeps the order of writing, so the expected text also fixes which movement was
  // posted first.
  return tableText(u"select g_sn, ghs_name, gl_sl, gl_zje from jxc_goodslist where gl_djh = :n order by id"_s,
                   {{u"n"_s, docNo}}, u","_s, u";"_s);
}

// Follows one document all the way round: entered, audited as it is saved, checked table by table,
// then un-audited from the query tab. The figures come from K (2 in stock at 12), A (10 at 3) and
// B (5 at 4), where one K stands against 2 A and 1 B.
TEST_P(CfkbTest, AuditWritesTheMovesAndTheCostDifferenceAndItsUnauditRestoresEveryRow) {
  const QString before = snapshot();
  QString docNo;
  drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
    docNo = enterDocument(form);
    docs::WizardTab& tab = *form.entryTabs[kind().kind];
    // Step 2 shows K against its parts with the stock before and after.
    qdb::Query& result = *tab.resultGrid->query();
    // Three rows are K and its two parts. A failing ASSERT leaves only this lambda, so the checks
    // after the command still run.
    ASSERT_EQ(result.recordCount(), 3);
    // K leaves the stock in a split and enters it in a bundle, so its quantity stands in a
    // different column for each kind.
    const QString out = isSplit() ? u"cksl"_s : u"rksl"_s;
    EXPECT_EQ(result.value(0, u"g_sn"_s).toString(), u"K"_s);
    EXPECT_DOUBLE_EQ(result.value(0, out).toDouble(), 1);
    // K goes from 2 to 1 when split and to 3 when bundled; A in the next check goes from 10 to 12
    // or to 8.
    EXPECT_DOUBLE_EQ(result.value(0, u"kc"_s).toDouble(), isSplit() ? 1 : 3);
    EXPECT_DOUBLE_EQ(result.value(1, u"kc"_s).toDouble(), isSplit() ? 12 : 8);
    // The answer is queued before the key press because the question comes up while F5 is still
    // being handled; verifyDone then checks that it was asked.
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_FALSE(tab.atResult());

    // The audited document is listed on the kind's query tab and taken back from there.
    docs::QueryTab& query = *form.queryTabs[kind().kind];
    form.cxPageControl->setCurrentWidget(&query);
    ASSERT_EQ(query.cxGrid2->model()->rowCount(), 1);
    EXPECT_EQ(query.currentNumber(), docNo);
    EXPECT_EQ(query.cxGrid3->model()->rowCount(), 2);
    const QString afterAudit = snapshot();
    // Without this check the comparison at the end would also pass if the audit had moved nothing.
    EXPECT_NE(afterAudit, before);

    // The header holds K's cost of 12 in both kinds, although the parts are worth only 2 × 3 + 1 ×
    // 4 = 10. That gap of 2 is what the cost row further down records.
    EXPECT_EQ(tableText(u"select %1_status, %1_checker, %1_cbj, %1_sl from %2 order by id"_s.arg(kind().column,
                                                                                                 kind().header),
                        {}, u"|"_s),
              u"1|admin|12|1"_s);
    // The direction in which K moves; the parts go the other way. The month quantity therefore
    // moves against K, one K for three parts: 17 becomes 19 after a split and 15 after a bundle.
    const double sign = isSplit() ? -1 : 1;
    EXPECT_EQ(ledgerOf(docNo), isSplit() ? u"K,被拆分出库,-1,-12;A,拆分入库,2,6;B,拆分入库,1,4"_s
                                         : u"K,捆绑入库,1,12;A,被捆绑出库,-2,-6;B,被捆绑出库,-1,-4"_s);
    // The third figure is the move in a bundle, and sign turns it round for a split: A ends at 10
    // + (-1 × -2) = 12 split and at 10 - 2 = 8 bundled.
    for (const auto& [goods, was, moved] : {std::tuple{"K", 2.0, 1.0}, {"A", 10.0, -2.0}, {"B", 5.0, -1.0}}) {
      const QVariantMap g{{u"g"_s, QString::fromLatin1(goods)}};
      EXPECT_DOUBLE_EQ(number(u"select kc_sl from jxc_kcsp where g_sn = :g and ck_sn = '100001'"_s, g),
                       was + sign * moved)
          << goods;
      // The second quantity of the stock row has to move in step with kc_sl.
      EXPECT_DOUBLE_EQ(number(u"select kc_zsl from jxc_kcsp where g_sn = :g and ck_sn = '100001'"_s, g),
                       was + sign * moved);
      EXPECT_DOUBLE_EQ(number(u"select g_kc from jxc_goods where g_sn = :g"_s, g), was + sign * moved);
    }
    // The month row of 主仓库 moves by the values: out −12 in +10 (split), out −10 in +12.
    EXPECT_DOUBLE_EQ(number(u"select js_sl from jxc_kcjs where js_rq = '2024-04' and ck_sn = '100001'"_s),
                     17 - 2 * sign);
    // The 74 is the opening value, 2 × 12 + 10 × 3 + 5 × 4. A split leaves 72 and a bundle 76.
    EXPECT_DOUBLE_EQ(number(u"select js_zje from jxc_kcjs where js_rq = '2024-04' and ck_sn = '100001'"_s),
                     74 + 2 * sign);
    // What came in against what left: 10 against 12 split, 12 against 10 bundled.
    const QString handler = value(u"select u_sn from %1"_s.arg(kind().header));
    // The whole table is compared, so a second cost row would fail as well. The amount is what
    // came in less what went out: 10 - 12 = -2 for a split, 12 - 10 = 2 for a bundle.
    EXPECT_EQ(
        tableText(u"select gl_djh, fy_rq, fy_lx, fy_je, fy_note, u_sn, de_sn, fy_kmmc from jxc_yyfy order by id"_s, {},
                  u"|"_s),
        docNo + u"|2024-04-20|费用|"_s + (isSplit() ? u"-2"_s : u"2"_s) + u"|"_s +
            (isSplit() ? u"拆分单"_s : u"捆绑单"_s) + docNo + u"成本差额|"_s + handler + u"|100001|现金"_s);

    prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + docNo, true);
    query.btn_UnChk->click();
    prompts.verifyDone();
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 0);
  });
  EXPECT_EQ(snapshot(), before) << "stock, goods, ledger, month and cost rows as they were";
  // The document itself stays and is pending again with no checker. The ifnull is needed because
  // joining text with a null gives null, which would hide the status too.
  EXPECT_EQ(value(u"select %1_status || '|' || ifnull(%1_checker, '') from %2"_s.arg(kind().column, kind().header)),
            u"0|"_s);
}

// Removes the goods of a line after it was entered, then tries both ways to an audit: directly on
// saving, and later from the pending tab.
TEST_P(CfkbTest, ALineWhoseGoodsIsGoneIsRefusedByNameAtSaveAndAtAuditWithNothingWritten) {
  drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
    docs::WizardTab& tab = *form.entryTabs[kind().kind];
    const QString docNo = enterDocument(form);
    // Deleted only now, because the entry tab must already hold the line for B.
    execSql(u"delete from jxc_goods where g_sn = 'B'"_s);
    // Taken after the delete, so the missing goods row does not count as a change made by the
    // refused audit.
    const QString before = snapshot();
    const QString refusal = u"单据"_s + docNo + u"第2行的商品“B”不存在，不能审核！"_s;

    // Saving with the audit: refused, nothing saved, the lines still on the tab.
    prompts.answer(u"单据保存后将直接审核"_s, true).expectMessage(refusal);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    // The refusal undoes the save as well: no header is left behind, while the tab keeps its
    // number and both lines for another try.
    EXPECT_EQ(value(u"select count(*) from %1"_s.arg(kind().header)), u"0"_s);
    EXPECT_EQ(tab.numberLabel->text(), docNo);
    EXPECT_EQ(tab.linesGrid->model()->rowCount(), 2);

    // Saved pending, its audit from the pending tab is refused the same way.
    csShdj = u"0"_s;
    drive.press(form, Qt::Key_N, Qt::AltModifier);
    prompts.answer(u"单据保存后处于“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    docs::PendingTab& pending = *form.pendingTabs[kind().kind];
    form.cxPageControl->setCurrentWidget(&pending);
    ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 1);
    drive.clickRow(*pending.cxGrid21, 0);
    QAction* audit = pending.menuAction(docs::PendingCommand::Audit);
    ASSERT_TRUE(audit && audit->isEnabled());
    prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true).expectMessage(refusal);
    audit->trigger();
    prompts.verifyDone();
    EXPECT_EQ(pending.cxGrid21->model()->rowCount(), 1) << "still pending";
    EXPECT_EQ(snapshot(), before);
  });
}

// Takes a document whose number and goods contain a quote and both LIKE wildcards through picker,
// line change, audit, search, un-audit, new date and delete. A quote pasted into a statement would
// end its text early, and a wildcard could reach other rows; the decoy document and HX1 are there
// to show that.
TEST_P(CfkbTest, DocumentAndGoodsNumbersWithQuotesPercentAndUnderscoreAreTakenAsThemselves) {
  const QString goods = u"H'%_"_s;
  const QString hostile = kind().prefix + u"'%_1"_s;
  const QString decoy = kind().prefix + u"X1"_s;
  for (const QString& g : {goods, u"HX1"_s}) {
    // Both goods start alike, 5 in stock at 6 and so an opening ledger value of 30; a move that
    // hits the wrong one is visible.
    addGoods(g, g == goods ? u"甲'%_货"_s : u"乙货"_s, u"1001"_s, 9, 6, 5, 0, u"200001"_s);
    addStock(g, u"100001"_s, 5, 5, 0, 6);
    addLedgerRow(g, u"100001"_s, u"2024-04-01"_s, 5, 30, 6, u"qc"_s, 5, 30);
  }
  writePending(hostile, goods, 1);
  writePending(decoy, u"HX1"_s, 1);
  // An audited document of other goods, for the query's search.
  writePending(kind().prefix + u"Y1"_s, u"HX1"_s, 1);
  // Only the status is set, nothing is posted. This document is there to be listed by the query,
  // and it has no ledger rows.
  execSql(u"update %1 set %2_status = 1 where gl_djh = :n"_s.arg(kind().header, kind().column),
          {{u"n"_s, kind().prefix + u"Y1"_s}});
  const QVariantMap h{{u"n"_s, hostile}, {u"g"_s, goods}};
  QString redated;
  drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
    docs::PendingTab& pending = *form.pendingTabs[kind().kind];
    form.cxPageControl->setCurrentWidget(&pending);
    // The hostile document and the decoy; the third one counts as audited and must not appear
    // here.
    ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 2);
    drive.clickRow(*pending.cxGrid21, drive.rowOf(*pending.cxGrid21, u"gl_djh"_s, hostile));
    EXPECT_EQ(pending.LabelDjh->text(), hostile);
    ASSERT_EQ(pending.cxGrid22->model()->rowCount(), 1) << "its own line only";

    // The picker of the pending document leaves its header goods out, and only that one.
    const auto listsAllButTheHeaderGoods = [&](docs::GoodsPicker& picker) {
      // A row number of -1 means not found. The second check matters as much: a filter that read
      // "%" or "_" as a wildcard could drop HX1 too.
      EXPECT_EQ(drive.rowOf(*picker.cxGrid1, u"g_sn"_s, goods), -1);
      EXPECT_GE(drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"HX1"_s), 0);
    };
    // Each kind has its own picker class, and the handler must be waiting before the click that
    // opens the dialog.
    if (isSplit())
      runner.expect<TF_Cfkb_Add>(listsAllButTheHeaderGoods);
    else
      runner.expect<TF_Cfkb_Add2>(listsAllButTheHeaderGoods);
    pending.btnAdd->click();
    runner.verifyDone();

    // Its line changed through the line dialog: a bundle's unit cost follows, its alone.
    const auto threeOfThem = [&](CfkbLineDialog& dialog) {
      // Selecting everything first makes the typed 3 replace the old quantity instead of being
      // added to its digits.
      dialog.tsl->selectAll();
      drive.type(dialog, u"3"_s);
      drive.press(dialog, Qt::Key_F5);
    };
    if (isSplit())
      runner.expect<TF_Cfkb_Sele>(threeOfThem);
    else
      runner.expect<TF_Cfkb_Sele2>(threeOfThem);
    pending.btnTab2Modi->click();
    runner.verifyDone();
    // Three pieces at 3 make 9. The bundle takes that sum as the cost of its header goods, while
    // the split keeps the 6 of the goods being taken apart.
    EXPECT_DOUBLE_EQ(number(u"select %1_zje from %2 where gl_djh = :n"_s.arg(kind().column, kind().lines), h), 9);
    EXPECT_DOUBLE_EQ(number(u"select %1_cbj from %2 where gl_djh = :n"_s.arg(kind().column, kind().header), h),
                     isSplit() ? 6 : 9);
    // The decoy keeps its 6, so the update went by the exact number.
    EXPECT_DOUBLE_EQ(
        number(u"select %1_cbj from %2 where gl_djh = :d"_s.arg(kind().column, kind().header), {{u"d"_s, decoy}}), 6);

    // Audited, it posts under its own number and moves its own goods.
    QAction* audit = pending.menuAction(docs::PendingCommand::Audit);
    prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true);
    audit->trigger();
    prompts.verifyDone();
    // One ledger row for the header goods and one for the single line.
    EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_djh = :n"_s, h), u"2"_s);
    // From 5 in stock, one leaves in a split and one arrives in a bundle.
    EXPECT_DOUBLE_EQ(number(u"select kc_sl from jxc_kcsp where g_sn = :g"_s, h), isSplit() ? 4 : 6);

    // The query finds it by the "_" of its goods, which matches no other character.
    docs::QueryTab& query = *form.queryTabs[kind().kind];
    form.cxPageControl->setCurrentWidget(&query);
    // Two audited documents before the search. Read as a wildcard, "_" would match any character
    // and still list both; taken literally, it leaves only the one whose goods contain it.
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 2);
    ASSERT_TRUE(drive.focusOn(*query.tchkKey));
    drive.type(form, u"_"_s);
    drive.press(form, Qt::Key_Return);
    ASSERT_EQ(query.cxGrid2->model()->rowCount(), 1);
    EXPECT_EQ(query.currentNumber(), hostile);
    prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + hostile, true);
    query.btn_UnChk->click();
    prompts.verifyDone();
    // The un-audit finds its ledger rows by the same awkward number, and the stock is back at 5.
    EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_djh = :n"_s, h), u"0"_s);
    EXPECT_DOUBLE_EQ(number(u"select kc_sl from jxc_kcsp where g_sn = :g"_s, h), 5);

    // Its date changed, header and line move to a number of the new date.
    form.cxPageControl->setCurrentWidget(&pending);
    // The document is pending again after the un-audit, so its row is looked up afresh instead of
    // reusing an earlier position.
    drive.clickRow(*pending.cxGrid21, drive.rowOf(*pending.cxGrid21, u"gl_djh"_s, hostile));
    runner.expect<TF_ModiDate>([](TF_ModiDate& d) {
      d.dateCg->setDate(QDate(2024, 4, 18));
      d.btnSave->click();
    });
    pending.btn_Date->click();
    runner.verifyDone();
    // The number carries its date as yymmdd, so moving the date to 18 April has to give a new
    // number with 240418 after the prefix.
    redated = pending.selectedNumber();
    EXPECT_TRUE(redated.startsWith(kind().prefix + u"240418"_s)) << redated.toStdString();
    // The date column is named differently in each kind, hence the second choice inside the
    // statement.
    EXPECT_EQ(value(u"select %1_%2 from %3 where gl_djh = :n"_s.arg(kind().column, isSplit() ? u"cfrq"_s : u"kbrq"_s,
                                                                    kind().header),
                    {{u"n"_s, redated}}),
              u"2024-04-18"_s);
    EXPECT_EQ(value(u"select count(*) from %1 where gl_djh = :n"_s.arg(kind().lines), {{u"n"_s, redated}}), u"1"_s);

    // Deleted from the pending tab, it goes with its lines; the other document stays.
    prompts.answer(u"您确定要删除“待审核”单据吗！"_s, true);
    pending.btn_Dele2->click();
    prompts.verifyDone();
  });
  // The old number must be gone because of the new date, the new one because of the delete; header
  // and lines are checked for both.
  for (const QString& no : {hostile, redated}) {
    EXPECT_EQ(value(u"select count(*) from %1 where gl_djh = :n"_s.arg(kind().header), {{u"n"_s, no}}), u"0"_s);
    EXPECT_EQ(value(u"select count(*) from %1 where gl_djh = :n"_s.arg(kind().lines), {{u"n"_s, no}}), u"0"_s);
  }
  EXPECT_EQ(value(u"select count(*) from %1 where gl_djh = :d"_s.arg(kind().lines), {{u"d"_s, decoy}}), u"1"_s);
  // At audit the split had 6 going out against 9 coming in, a difference of 3. An empty table
  // shows that the un-audit removed that cost row as well.
  EXPECT_EQ(value(u"select count(*) from jxc_yyfy"_s), u"0"_s);
}

// Types bad quantities into the line dialog, which opens on top of the goods picker, and checks
// that neither the picker nor the document gets a line from them.
TEST_P(CfkbTest, TheLineDialogRefusesAQuantityNotAboveZero) {
  drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
    docs::WizardTab& tab = *form.entryTabs[kind().kind];
    form.cxPageControl->setCurrentWidget(&tab);
    ASSERT_TRUE(drive.focusOn(*tab.tGoods));
    drive.type(form, u"K"_s);
    drive.press(form, Qt::Key_Return);
    // Runs inside the open dialog. Each text must bring its message and leave the dialog standing,
    // so the next one can be typed; Escape finally closes it without a line.
    const auto refused = [&](CfkbLineDialog& dialog) {
      QList<std::pair<QString, QString>> typed{{u"0"_s, u"数量不能为0或负数！"_s}, {u"-1"_s, u"数量不能为0或负数！"_s}};
      // A component no more than the goods' whole stock (10 of A).
      if (!isSplit()) typed.append({u"11"_s, u"被捆绑商品的数量不能大于库存数量！"_s});
      for (const auto& [text, message] : typed) {
        dialog.tsl->selectAll();
        drive.type(dialog, text);
        prompts.expectMessage(message);
        drive.press(dialog, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_TRUE(dialog.isVisible()) << text.toStdString();
      }
      drive.press(dialog, Qt::Key_Escape);
    };
    // F8 opens the line dialog, so the refused quantities are played through inside that key
    // press. When it returns, the picker's list of chosen goods must still be empty.
    const auto pickA = [&](docs::GoodsPicker& picker) {
      drive.clickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"A"_s));
      drive.press(picker, Qt::Key_F8);
      EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 0);
      drive.press(picker, Qt::Key_Escape);
    };
    // The two dialogs are expected in the order in which they open: the picker first, then the
    // line dialog it brings up.
    if (isSplit()) {
      runner.expect<TF_Cfkb_Add>(pickA);
      runner.expect<TF_Cfkb_Sele>(refused);
    } else {
      runner.expect<TF_Cfkb_Add2>(pickA);
      runner.expect<TF_Cfkb_Sele2>(refused);
    }
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
    EXPECT_EQ(tab.linesGrid->model()->rowCount(), 0);
  });
  EXPECT_EQ(value(u"select count(*) from %1"_s.arg(kind().lines)), u"0"_s);
}

// Prints the same document from the entry tab, the pending tab and a direct call, reading the text
// back from a PDF each time. The last print is made without the right to see costs.
TEST_P(CfkbTest, TheDocumentOnScreenSavedAndListedPrintsUnderTheKindsLayouts) {
  csShdj = u"0"_s;
  QDir().mkpath(programDir() + u"/report"_s);
  // Two layouts per kind, one with costs and one without, are copied to where the program under
  // test looks for its reports.
  for (const QString& layout : {kind().column + u"d.fr3"_s, kind().column + u"d2.fr3"_s})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + layout, programDir() + u"/report/"_s + layout);
  QTemporaryDir out;
  QString printed;
  // Stands in for the preview window: each report is written to the PDF and its text kept in
  // printed. The hook holds references to locals of this test, so it has to be removed before they
  // go out of scope.
  qreport::setPreviewHook([&](const qreport::Report& report) {
    report.exportPdf(out.filePath(u"print.pdf"_s));
    printed = pdfText(out.filePath(u"print.pdf"_s));
    return 0;
  });
  const QString title = isSplit() ? u"商品拆分单"_s : u"商品捆绑单"_s;
  drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
    const QString docNo = enterDocument(form);
    docs::WizardTab& tab = *form.entryTabs[kind().kind];
    drive.press(form, Qt::Key_P, Qt::AltModifier);
    tab.btnPrinPreview->trigger();
    // Title, number, all three goods and K's cost of 12.00 must be readable on the unsaved
    // document.
    for (const QString& text : {title, docNo, u"礼盒"_s, u"甲件"_s, u"乙件"_s, u"12.00"_s})
      EXPECT_TRUE(printed.contains(text)) << text.toStdString() << "\n" << printed.toStdString();
    drive.press(form, Qt::Key_N, Qt::AltModifier);
    prompts.answer(u"单据保存后处于“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();

    docs::PendingTab& pending = *form.pendingTabs[kind().kind];
    form.cxPageControl->setCurrentWidget(&pending);
    // Emptied first, otherwise text from the previous print could satisfy the checks that follow.
    printed.clear();
    pending.btn_Chakan2->click();
    for (const QString& text : {title, docNo, u"礼盒"_s, u"甲件"_s})
      EXPECT_TRUE(printed.contains(text)) << text.toStdString() << "\n" << printed.toStdString();
    pending.btn_Prin->click();
    // The heading of the list differs from the document's own title, so the earlier print cannot
    // pass for this one.
    EXPECT_TRUE(printed.contains(u"待审核"_s + title + u"据表"_s) && printed.contains(docNo)) << printed.toStdString();
  });
  // Without the cost right the saved document prints under the layout without costs.
  canSeeCost = false;
  printed.clear();
  const QString saved = value(u"select gl_djh from %1"_s.arg(kind().header));
  docs::previewSavedDocument(isSplit() ? stock::splitKind() : stock::bundleKind(), saved, nullptr);
  // Proves that something was printed; without it an empty page would also pass the check that
  // 12.00 is missing.
  EXPECT_TRUE(printed.contains(u"甲件"_s)) << printed.toStdString();
  EXPECT_FALSE(printed.contains(u"12.00"_s)) << printed.toStdString();
  qreport::setPreviewHook({});
}

// Runs every CfkbTest case once as a split and once as a bundle, with the kind's name at the end
// of the test name.
INSTANTIATE_TEST_SUITE_P(Kinds, CfkbTest, ::testing::Values(kSplit, kBundle),
                         [](const ::testing::TestParamInfo<AssemblyCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

using CfkbSplitTest = CfkbShopTest;

// Checks the limit from both sides with K at 2 in stock: 3 is refused and the tab stays at the
// first step, exactly 2 goes through.
TEST_F(CfkbSplitTest, TheSplitTakesNoMoreThanTheStock) {
  drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
    docs::WizardTab& tab = *form.entryTabs[0];
    ASSERT_TRUE(drive.focusOn(*tab.tGoods));
    drive.type(form, u"K"_s);
    drive.press(form, Qt::Key_Return);
    EXPECT_EQ(tab.stockLabel->text().toDouble(), 2);
    // Queued before F2, which opens the picker that it answers.
    expectPickedLines({{u"A"_s, 1, 3}});
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
    tab.tQuantity->setValue(3);
    prompts.expectMessage(u"拆分数量不允许大于库存数量！"_s);
    drive.press(form, Qt::Key_N, Qt::AltModifier);
    prompts.verifyDone();
    EXPECT_FALSE(tab.atResult());
    tab.tQuantity->setValue(2);
    drive.press(form, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(tab.atResult()) << "all of the stock may be split";
  });
}

// A code the warehouse does not hold is refused beside the goods box without a message box, the
// box emptied, so the code scanned next is taken.
TEST_F(CfkbSplitTest, ACodeScannedAfterAnUnknownOneIsTaken) {
  drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
    docs::WizardTab& tab = *form.entryTabs[0];
    ASSERT_TRUE(drive.focusOn(*tab.tGoods));
    // Strict mode covers only the two scans, to catch a message box that would interrupt scanning;
    // it is switched off again before the last checks.
    prompts.strict();
    drive.type(form, u"NOSUCH"_s);
    drive.press(form, Qt::Key_Return);
    EXPECT_EQ(tab.lScanNotice->text(), u"当前仓库中没有找到与该编号或条码匹配的商品，请检查！"_s);
    EXPECT_TRUE(tab.tGoods->text().isEmpty());
    // The focus has to stay in the box, because the next code is typed without clicking anywhere.
    EXPECT_TRUE(tab.tGoods->hasFocus());
    drive.type(form, u"K"_s);
    drive.press(form, Qt::Key_Return);
    prompts.strict(false);
    EXPECT_EQ(tab.stockLabel->text().toDouble(), 2) << "K is the header goods";
    // A successful scan also clears the notice left by the failed one.
    EXPECT_TRUE(tab.lScanNotice->text().isEmpty());
  });
}

// The lists follow the operator's rights of kcgl: 11 audits and deletes pending documents,
// 15 takes audited ones back; whichever right opened the form.
// The lists of both kinds print costs and values: "打印" is offered only to an operator who sees
// costs.
TEST_F(CfkbSplitTest, TheListsPrintOnlyForAnOperatorWhoSeesCosts) {
  for (const bool seesCost : {true, false}) {
    // Set before the form is opened, and the form is opened anew for each value.
    canSeeCost = seesCost;
    drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(form.pendingTabs[i]->btn_Prin->isEnabled(), seesCost) << "pending " << i;
        EXPECT_EQ(form.queryTabs[i]->btn_Prin3->isEnabled(), seesCost) << "audited " << i;
      }
    });
  }
  // A global, put back so that the following tests see costs again.
  canSeeCost = true;
}

TEST_F(CfkbSplitTest, TheListsCommandsFollowTheOperatorsRights) {
  writePending(u"CF1"_s, u"K"_s, 1);
  // Counted from one, the digit at place 11 gives audit and delete, the one at place 15 the
  // un-audit. The first row has neither, only place 5, so it shows that opening the form grants
  // nothing more.
  for (const auto& [rights, audits, unaudits] : {std::tuple{"0000100000000000", false, false},
                                                 {"0000100000100000", true, false},
                                                 {"0000000000000010", false, true}}) {
    // The role row is replaced before the login and the opening of the form, so both meet the new
    // rights.
    execSql(u"delete from jxc_role where r_sn = '200001'"_s);
    execSql(u"insert into jxc_role (r_sn, r_name, kcgl, qtcz) values ('200001', 'clerk', :k, '0')"_s,
            {{u"k"_s, QString::fromLatin1(rights)}});
    loginAs(u"200001"_s, u"clerk"_s, u"200001"_s);
    drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
      for (int i = 0; i < 2; ++i) {
        docs::PendingTab& pending = *form.pendingTabs[i];
        EXPECT_EQ(pending.btn_Check->isEnabled(), audits) << rights;
        EXPECT_EQ(pending.btn_Dele2->isEnabled(), audits) << rights;
        EXPECT_EQ(form.queryTabs[i]->btn_UnChk->isEnabled(), unaudits) << rights;
      }
      // Deleting the last line of a document deletes the document: the same right.
      docs::PendingTab& pending = *form.pendingTabs[0];
      form.cxPageControl->setCurrentWidget(&pending);
      ASSERT_EQ(pending.cxGrid22->model()->rowCount(), 1);
      if (!audits)
        prompts.expectMessage(u"您没有删除“待审核”单据的权限！"_s);
      else
        prompts.answer(u"您确定要删除当前选中的商品吗！"_s, false);
      pending.btnDele->click();
      prompts.verifyDone();
      EXPECT_EQ(pending.cxGrid21->model()->rowCount(), 1) << rights;
    });
  }
  // Each control under the name the form gives it.
  drive.command<TF_Cfkb>(u"cfkb"_s, [&](TF_Cfkb& form) {
    // The search goes through all levels of child widgets; a missing name gives 0 and a name used
    // twice gives 2, and both fail.
    for (const char* name :
         {"cxTab1",     "cxTab6",  "comCkCf",  "tspcf",       "tslcf",      "cxGrid11",   "btnNext2", "btnOkCf3",
          "comCkKb",    "tspkb",   "kc_cbjkb", "cxGrid21",    "btnNextKb2", "cxGrid51",   "cxGrid62", "btn_Dele3",
          "btn_DateKb", "tdate21", "tdate12",  "tGoodsName5", "cxGrid33",   "btn_UnChk6", "btnMenu1"})
      EXPECT_EQ(form.findChildren<QWidget*>(QString::fromLatin1(name)).size(), 1) << name;
  });
}

}  // namespace
