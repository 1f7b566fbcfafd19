// The purchase receipt form driven as an operator drives it: barcodes scanned into the
// barcode panel, F5, the question answered, the dialogs of other subsystems handing back
// their choice, the date guard, the close question and the printed receipt.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "documents/pendingtab.h"
#include "platform/db/query.h"
#include "platform/report/previewdialog.h"
#include "platform/report/report.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/statusnote.h"
#include "purchasing/cgjh.h"
#include "purchasing/purchasechecks.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Stand-ins for the staff picker and the remarks dialog of other subsystems: each hands
// back one value to the form that opened it.
class StandInPicker : public QDialog {
 public:
  // The field is the name of a control in the opening form, such as comUser, and the value is the
  // text that control is to receive.
  StandInPicker(QString field, QString value) : field_(std::move(field)), value_(std::move(value)) {}
  // Plays the operator's choice: the value goes back while the dialog is still open, and accept()
  // then ends it.
  void choose() {
    qui::handBack(field_, value_);
    accept();
  }

 private:
  QString field_, value_;
};

// Runs each test against a receipt form opened through the main window's command. The helpers
// scan, gridRows and shownNumber work on the form pointer that inReceipt sets, so they belong
// inside its body. Scanned lines go to jxc_jhsp at once, while the header in jxc_jhd is written by
// the save; several tests rest on that difference.
class CgjhFormTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
    addGoods(u"H"_s, u"690002"_s, 2.5);
    execSql(u"insert into jxc_user (u_sn, u_name, u_cg, u_xs, u_jy) values ('100002', '采购员乙', 1, 0, 0)"_s);
    // QFile::copy creates no directories, so the report folder has to exist before the templates
    // are copied. The print tests read them from there.
    QDir().mkpath(programDir() + u"/report"_s);
    for (const char* templ : {"cgjh.fr3", "cgjh2.fr3"})
      QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(templ),
                  programDir() + u"/report/"_s + QString::fromLatin1(templ));
  }
  void TearDown() override {
    // The hooks that tests install capture their local variables by reference. Removing the hook
    // here keeps a later preview from calling into variables that are gone.
    qreport::setPreviewHook({});
    ReceiptShopTest::TearDown();
  }

  // The body runs in the receipt form opened from the main window's command.
  void inReceipt(const std::function<void()>& body) {
    drive.command<TF_Cgjh>(u"cgjh"_s, [&](TF_Cgjh& opened) {
      form = &opened;
      body();
    });
  }
  // Enters the code as a scanner does, the whole text followed by Return. The refusal tests expect
  // the box to be empty afterwards.
  void scan(const QString& code) {
    QLineEdit* box = form->control<QLineEdit>(u"tSptm"_s);
    box->setText(code);
    QTest::keyClick(box, Qt::Key_Return);
  }
  int gridRows() const { return form->control<qui::DataGrid>(u"cxGrid"_s)->model()->rowCount(); }
  QString shownNumber() const { return form->control<QLabel>(u"jsn"_s)->text(); }

  // Null until the first inReceipt, and not reset when the form closes.
  TF_Cgjh* form = nullptr;
};

TEST_F(CgjhFormTest, TwoScansAndF5SaveAndAuditTheReceipt) {
  inReceipt([&] {
    // The six digits after CJ are the document date, 2025-03-04, and the rest is the running
    // number that rises to 10002 after the save.
    EXPECT_EQ(shownNumber(), u"CJ25030410001"_s);
    EXPECT_EQ(form->control<QLineEdit>(u"tghs"_s)->text(), u"S"_s);
    EXPECT_EQ(form->control<QComboBox>(u"comCk"_s)->currentText(), u"W1"_s);
    // The blanks round the code are deliberate: the goods must still be found.
    scan(u" 690001 "_s);
    scan(u"690002"_s);
    EXPECT_EQ(gridRows(), 2);
    EXPECT_DOUBLE_EQ(form->control<QDoubleSpinBox>(u"tyfje"_s)->value(), 7.5);
    EXPECT_DOUBLE_EQ(form->control<QDoubleSpinBox>(u"tsfje"_s)->value(), 7.5);  // csCgje "0": paid = due
    EXPECT_TRUE(form->control<QWidget>(u"btnModi"_s)->isVisibleTo(form));

    prompts.answer(u"单据保存后将直接审核，是否确认保存？"_s, true);
    drive.press(*form, Qt::Key_F5);
    prompts.verifyDone();

    EXPECT_EQ(tableText(u"select j_status, ghs_sn, ck_sn, j_yfje, j_sfje from jxc_jhd where j_sn = 'CJ25030410001' "
                        "order by id"_s,
                        {}, u"|"_s),
              u"1|100001|100001|7.5|7.5"_s);
    EXPECT_EQ(rowsText(u"select g_sn, jh_sl from jxc_jhsp where j_sn = 'CJ25030410001' order by id"_s, {}, u"%1x%2"_s),
              u"Gx1,Hx1"_s);
    // The stock of H has risen to the one piece received, which shows that F5 audited the receipt
    // as well as saving it.
    EXPECT_EQ(tableText(u"select g_kc from jxc_goods where g_sn = 'H' order by id"_s), u"1"_s);
    // The entry tab starts the next receipt.
    EXPECT_EQ(shownNumber(), u"CJ25030410002"_s);
    EXPECT_EQ(gridRows(), 0);
    EXPECT_FALSE(form->control<QWidget>(u"btnModi"_s)->isVisibleTo(form));
  });
}

// A scan appends its line to the grid in place: the count, the footer sums and the current
// row follow; when the line query was opened on another document meanwhile, the scan shows the
// entry's own lines again.
TEST_F(CgjhFormTest, ScannedLinesAppendToTheGridWithTheirSumsAndTheLastCurrent) {
  inReceipt([&] {
    auto* grid = form->control<qui::DataGrid>(u"cxGrid"_s);
    int resets = 0;
    QObject counting;  // ends the count with the body, before the form closes
    // Passing counting as the context object ends the connection when it is destroyed. It is
    // declared after resets and so destroyed before it, which means the lambda never touches a
    // dead counter.
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, &counting, [&] { ++resets; });
    scan(u"690001"_s);
    scan(u"690002"_s);
    scan(u"690001"_s);
    EXPECT_EQ(resets, 0);  // each line is appended to the lines opened when the form showed
    EXPECT_EQ(gridRows(), 3);
    EXPECT_EQ(grid->recordCount(), 3);
    EXPECT_DOUBLE_EQ(grid->sum(u"jh_sl"_s), 3);
    // 5 + 2.5 + 5, one amount for each scanned line; the second scan of G is a line of its own.
    EXPECT_DOUBLE_EQ(grid->sum(u"jh_zje"_s), 12.5);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // recNo counts from zero, so 2 is the third line. The grid's current row and the query's
    // record have to move together.
    EXPECT_EQ(F_DataModule->Q_Jhsp.recNo(), 2);
    EXPECT_EQ(F_DataModule->Q_Jhsp.field(u"g_sn"_s).asText(), u"G"_s);

    execSql(u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_zje, a_name) values ('CJ-OTHER', '00000000', 1, 99, 'x')"_s);
    // Points the shared line query at another document while the entry form stays open, as another
    // part of the program might.
    openQuery(F_DataModule->Q_Jhsp, u"select * from jxc_jhsp where j_sn = 'CJ-OTHER'"_s);
    scan(u"690002"_s);
    EXPECT_EQ(gridRows(), 4);
    // 12.5 plus 2.5 for the new H. The other document's 99 is not in the sum, so the grid is back
    // on the entry's own lines.
    EXPECT_DOUBLE_EQ(grid->sum(u"jh_zje"_s), 15);
    EXPECT_EQ(grid->currentIndex().row(), 3);
  });
}

TEST_F(CgjhFormTest, BarcodeRefusalsAddNothing) {
  inReceipt([&] {
    const QLabel* notice = form->control<QLabel>(u"lScanNotice"_s);
    // The refusals are read from the notice label, and no prompt is queued for them.
    prompts.strict();
    scan(u"000000"_s);
    EXPECT_EQ(notice->text(), u"没有找到与该条码匹配的商品，请检查！"_s);
    EXPECT_TRUE(form->control<QLineEdit>(u"tSptm"_s)->text().isEmpty()) << "the next scan starts afresh";
    // Turns on the rule against adding the same goods twice. Without it a repeated scan simply
    // appends another line, as the test of the appended lines shows.
    form->control<QAction>(u"btnPanelAdd"_s)->trigger();  // 同一条码不能重复添加商品
    scan(u"690001"_s);
    scan(u"690001"_s);
    EXPECT_TRUE(notice->text().startsWith(u"该商品已添加，不能重复添加，"_s));
    prompts.strict(false);
    EXPECT_EQ(gridRows(), 1);
    EXPECT_TRUE(form->control<QLineEdit>(u"tSptm"_s)->text().isEmpty());
  });
}

TEST_F(CgjhFormTest, SaveRefusesWithoutSupplierAndWritesNothing) {
  inReceipt([&] {
    // Two refusals in turn: F5 with no lines, then F5 with a line but an empty supplier box. Each
    // message is queued before the key press that brings it up.
    prompts.expectMessage(u"单据中没有业务发生，不能保存！"_s);
    drive.press(*form, Qt::Key_F5);
    scan(u"690001"_s);
    form->control<QLineEdit>(u"tghs"_s)->clear();
    prompts.expectMessage(u"请选择供货商！"_s);
    drive.press(*form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(count(u"jxc_jhd"_s), 0);
    // The scanned line was stored by the scan itself and stays after the refused save; no header
    // was written.
    EXPECT_EQ(count(u"jxc_jhsp"_s), 1);
  });
}

TEST_F(CgjhFormTest, StaffPickerAndRemarksHandTheirChoiceBack) {
  inReceipt([&] {
    registerCommandForm(u"TF_User2"_s, [] {
      // The picker is made on the first call and again if it has been destroyed since, which the
      // QPointer tells by turning null.
      static QPointer<StandInPicker> picker;
      if (!picker) picker = new StandInPicker(u"comUser"_s, u"采购员乙"_s);
      return static_cast<QDialog*>(picker.data());
    });
    registerCommandForm(u"TF_Djbz"_s, [] {
      static QPointer<StandInPicker> remarks;
      if (!remarks) remarks = new StandInPicker(u"tnote"_s, u"月底结清"_s);
      return static_cast<QDialog*>(remarks.data());
    });
    // One handler for each dialog, used in the order of the clicks below. The casts are valid
    // because both dialogs come from the factories registered above.
    runner.expect([](QDialog& d) { static_cast<StandInPicker&>(d).choose(); });
    runner.expect([](QDialog& d) { static_cast<StandInPicker&>(d).choose(); });
    form->control<QToolButton>(u"btnUser"_s)->click();
    form->control<QToolButton>(u"btnDjbz"_s)->click();
    runner.verifyDone();
    EXPECT_EQ(form->control<QComboBox>(u"comUser"_s)->currentText(), u"采购员乙"_s);
    EXPECT_EQ(form->control<QLineEdit>(u"tnote"_s)->text(), u"月底结清"_s);
    // The record of the calling form is cleared once the dialogs are done, so a later hand-back
    // cannot reach this form by mistake.
    EXPECT_TRUE(callerForm.isEmpty());
    registerCommandForm(u"TF_User2"_s, {});
    registerCommandForm(u"TF_Djbz"_s, {});
  });
}

TEST_F(CgjhFormTest, AFutureDateIsTakenOnlyAfterTheQuestionAndRenumbers) {
  inReceipt([&] {
    scan(u"690001"_s);
    QDateEdit* date = form->control<QDateEdit>(u"dateCg"_s);
    // Only one answer is queued, for the future date. Refusing it puts the date back to 2025-03-04
    // and keeps the number.
    prompts.answer(u"大于计算机的当前日期：2025-03-04"_s, false);
    date->setDate(QDate(2025, 3, 9));
    EXPECT_EQ(date->date(), QDate(2025, 3, 4));
    EXPECT_EQ(shownNumber(), u"CJ25030410001"_s);
    date->setDate(QDate(2025, 3, 1));  // no question while refused; earlier dates need none
    EXPECT_EQ(shownNumber(), u"CJ25030110001"_s);
    // The line scanned earlier moves to the new number too; otherwise it would be left behind
    // under the old one.
    EXPECT_EQ(value(u"select j_sn from jxc_jhsp"_s), u"CJ25030110001"_s);
    prompts.verifyDone();
  });
}

TEST_F(CgjhFormTest, ClosingWithLinesAsksAndNoDiscardsOnlyTheOperatorsLines) {
  inReceipt([&] {
    // Written after the form has proposed number 10001 and before the first scan, so the
    // operator's line has to take the next number.
    execSql(u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, a_name) values ('CJ25030410001', 'H', 1, 'clerk')"_s);
    scan(u"690001"_s);
    EXPECT_EQ(shownNumber(), u"CJ25030410002"_s);  // the clerk's lines hold the proposed number
    prompts.answer(u"当前单据还未保存，是否保存？"_s, false);
    drive.press(*form, Qt::Key_Escape);
    prompts.verifyDone();
    EXPECT_FALSE(form->isVisible());
    // Answering no deletes the operator's line under 10002 and leaves the clerk's line under 10001
    // alone.
    EXPECT_EQ(tableText(u"select a_name from jxc_jhsp order by id"_s), u"clerk"_s);
  });
}

TEST_F(CgjhFormTest, PreviewPrintsTheLinesAndTotalThroughTheReceiptTemplate) {
  inReceipt([&] {
    execSql(u"update jxc_goods set g_name = '不锈钢螺丝' where g_sn = 'G'"_s);
    scan(u"690001"_s);
    scan(u"690001"_s);
    QTemporaryDir out;
    QString text, templateFile;
    // The hook takes the place of the preview window: it notes which template was used, exports
    // the report to a PDF and reads the text back for the checks below.
    qreport::setPreviewHook([&](const qreport::Report& report) {
      templateFile = QFileInfo(report.fileName()).fileName();
      report.exportPdf(out.filePath(u"cgjh.pdf"_s));
      text = pdfText(out.filePath(u"cgjh.pdf"_s));
      return 0;
    });
    form->control<QAction>(u"btnPrin_X"_s)->trigger();
    EXPECT_EQ(templateFile, u"cgjh.fr3"_s);
    // Two scans give two printed lines, each with the name, and a total of 2 × 5 = 10.00.
    EXPECT_EQ(text.count(u"不锈钢螺丝"_s), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(u"10.00"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"CJ25030410001"_s)) << text.toStdString();
  });
}

// What the save, the audit and the PDF export did is said under the form and on the program's
// status line: the number, the lines, the amount due, the file.
TEST_F(CgjhFormTest, SaveAuditAndPdfExportSayWhatTheyDid) {
  csShdj = u"0"_s;
  QStringList line;
  // The status line is reached through a process-wide callback that writes into the local list, so
  // it is taken off again before the list goes out of scope.
  qui::setStatusLine([&](const QString& note) { line << note; });
  ScriptedFileChooser chooser;
  QTemporaryDir out;
  const QString pdf = out.filePath(u"进货单.pdf"_s);
  inReceipt([&] {
    const auto note = [&] { return form->findChild<QLabel*>(qui::kStatusNoteName)->text(); };
    // Three lines of two goods: the note counts the goods.
    scan(u"690001"_s);
    scan(u"690002"_s);
    scan(u"690001"_s);
    prompts.answer(u"单据保存后处于“未审核”状态"_s, true);
    drive.press(*form, Qt::Key_F5);
    // The three lines come to 5 + 2.5 + 5 = 12.50.
    EXPECT_EQ(note(), u"已保存单据 CJ25030410001（待审核），共2种商品，应付金额 ￥12.50"_s);

    form->cxPageControl->setCurrentWidget(form->cxTab2);
    docs::PendingTab& pending = *form->cxTab2;
    // The row is looked up by its number rather than by position, and the click makes it the one
    // to be audited.
    drive.clickRow(*pending.cxGrid21, drive.rowOf(*pending.cxGrid21, u"j_sn"_s, u"CJ25030410001"_s));
    drive.next<TF_Cgjh_Check>([](TF_Cgjh_Check& check) { check.btnOK->click(); });
    form->findChild<QAction*>(u"btnRCheck"_s)->trigger();
    EXPECT_EQ(note(), u"已审核单据 CJ25030410001，应付金额 ￥12.50"_s);

    // The save emptied the entry tab, so a new line is scanned to give the export something to
    // print.
    form->cxPageControl->setCurrentWidget(form->cxTab1);
    scan(u"690001"_s);
    // The file name is queued before the preview opens, because the export button asks for it from
    // inside the preview's handler.
    chooser.answerSave(pdf);
    drive.next<qreport::PreviewDialog>([&](qreport::PreviewDialog& preview) {
      preview.findChild<QPushButton*>(u"btnExportPdf"_s)->click();
      // This note appears in the preview dialog itself, while the two before it appeared in the
      // receipt form. All three also reach the status line, in the order checked at the end.
      EXPECT_EQ(preview.findChild<QLabel*>(qui::kStatusNoteName)->text(),
                u"已导出PDF文件："_s + QDir::toNativeSeparators(pdf));
    });
    form->control<QAction>(u"btnPrin_X"_s)->trigger();
  });
  qui::setStatusLine({});
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(line, (QStringList{u"已保存单据 CJ25030410001（待审核），共2种商品，应付金额 ￥12.50"_s,
                               u"已审核单据 CJ25030410001，应付金额 ￥12.50"_s,
                               u"已导出PDF文件："_s + QDir::toNativeSeparators(pdf)}));
}

TEST_F(CgjhFormTest, SupplierPanelFiltersAsTypedAndF5TakesTheSupplier) {
  inReceipt([&] {
    // The last supplier has ghs_forbid set to 1 and must stay out of the panel, whichever key is
    // typed.
    execSql(
        u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_lxr, ghs_tele, ghs_address, ghs_forbid, ck_sn) values "
        "('100002', '华源机电', 'HYJD', '林工', '13900000000', '文一路 8 号', 0, '-1'), "
        "('100003', '东城五金', 'DCWJ', '王工', '0571-1', '100％纯铜', 0, '-1'), "
        "('100004', '停用供货商', 'TY', '', '', '', 1, '-1')"_s);
    QLineEdit* box = form->control<QLineEdit>(u"tghs"_s);
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, u"hyjd"_s);  // short code, any case
    QWidget* panel = form->control<QWidget>(u"RzPanelGhs"_s);
    ASSERT_TRUE(panel->isVisible());
    const auto shown = [] { return F_DataModule->Q_Ghsxx.recordCount(); };
    EXPECT_EQ(shown(), 1);
    const struct {
      const char* typed;
      // The keys are matched against name, contact, telephone, address and number. "10000" finds
      // 100001 to 100003 but not the forbidden 100004. "%" finds just the supplier with a percent
      // sign in its address, where a wildcard would have listed all three.
      int rows;
    } cases[] = {{"林工", 1}, {"139000", 1}, {"文一路", 1}, {"10000", 3}, {"%", 1}, {"停用", 0}};
    for (const auto& c : cases) {
      form->control<QLineEdit>(u"tGhsKey"_s)->setText(QString::fromUtf8(c.typed));
      EXPECT_EQ(shown(), c.rows) << c.typed;
    }
    form->control<QLineEdit>(u"tGhsKey"_s)->setText(u"东城"_s);
    // While the supplier panel is open F5 takes the listed supplier instead of saving the receipt.
    drive.press(*form, Qt::Key_F5);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(box->text(), u"东城五金"_s);
    EXPECT_EQ(curGhsSn, u"100003"_s);
    EXPECT_EQ(form->partySn(), u"100003"_s);
  });
}

// A supplier added from the panel while its filter lists others is the one the receipt takes.
TEST_F(CgjhFormTest, ASupplierAddedFromThePanelIsTheOneTheReceiptTakes) {
  inReceipt([&] {
    execSql(
        u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_forbid, ck_sn) values "
        "('100002', '华源机电', 'HYJD', 0, '-1')"_s);
    QLineEdit* box = form->control<QLineEdit>(u"tghs"_s);
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, u"hyjd"_s);
    ASSERT_TRUE(form->control<QWidget>(u"RzPanelGhs"_s)->isVisible());
    // Fills in the new supplier's name and saves it with F5 in the dialog that F8 opens below.
    runner.expect([](QDialog& add) {
      add.findChild<QLineEdit*>(u"ghs_name"_s)->setText(u"东城五金"_s);
      QTest::keyClick(&add, Qt::Key_F5);
    });
    drive.press(*form, Qt::Key_F8);
    runner.verifyDone();
    // The number is assigned when the supplier is saved, so the test looks it up by name.
    const QString made = queryValue(u"select ghs_sn from jxc_ghsxx where ghs_name = '东城五金'"_s);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_FALSE(form->control<QWidget>(u"RzPanelGhs"_s)->isVisible());
    // The filter typed before was "hyjd", which fits the other supplier, so taking the first
    // listed row would have given the wrong one.
    EXPECT_EQ(box->text(), u"东城五金"_s);
    EXPECT_EQ(form->partySn(), made);
    EXPECT_EQ(curGhsSn, made);
  });
}

}  // namespace

namespace {

TEST_F(CgjhFormTest, ThePrinterDialogsActivationLeavesTheReceiptBeingEntered) {
  inReceipt([&] {
    scan(u"690001"_s);
    form->control<QLineEdit>(u"tnote"_s)->setText(u"先打印"_s);
    // The printer dialog is cancelled. Closing it activates the receipt form again, and that
    // activation must not start a new entry.
    runner.expect([](QDialog& printerDialog) { printerDialog.reject(); });
    form->control<QAction>(u"btnPrin_W"_s)->trigger();
    runner.verifyDone();
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(form->control<QLineEdit>(u"tnote"_s)->text(), u"先打印"_s);
    form->activate();  // any later activation keeps it too
    EXPECT_EQ(form->control<QLineEdit>(u"tnote"_s)->text(), u"先打印"_s);
    EXPECT_EQ(gridRows(), 1);
  });
  inReceipt([&] {  // a new showing starts afresh
    EXPECT_TRUE(form->control<QLineEdit>(u"tnote"_s)->text().isEmpty());
    // The scanned line was already in the table and is loaded again, whereas the note was held by
    // the form alone and is gone.
    EXPECT_EQ(gridRows(), 1);  // the operator's unsaved lines of the number come back
  });
}

TEST_F(CgjhFormTest, BoundOperatorsSeeOnlyWarehousesListingThemAsAWholeEntry) {
  execSql(u"delete from jxc_ckxx where ck_sn <> '100001'"_s);
  execSql(u"update jxc_ckxx set ck_asn = '7,100001,' where ck_sn = '100001'"_s);
  // The operator is number 7. "17," contains the text "7," but not the entry 7, so W2 must stay
  // hidden; "107,7," has 7 as an entry of its own, so W3 is shown.
  execSql(
      u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('100012', 'W2', '17,'), ('100013', 'W3', '107,7,')"_s);
  // Switches on the binding of operators to warehouses, which the role 100002 is then subject to.
  csCgyh = u"1"_s;
  execSql(u"insert into jxc_role (r_sn, cggl) values ('100002', :all)"_s, {{u"all"_s, QString(64, u'1')}});
  const struct {
    const char* role;
    const char* shown;
  } cases[] = {{"100002", "W1,W3"}, {"100001", "W1,W2,W3"}};
  for (const auto& c : cases) {
    // The operator stays number 7 in both cases and only the role changes, so the role alone
    // decides whether the binding applies: 100001 sees all three warehouses.
    loginAs(u"7"_s, u"admin"_s, QString::fromLatin1(c.role));
    inReceipt([&] {
      QComboBox* box = form->control<QComboBox>(u"comCk"_s);
      QStringList names;
      for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
      EXPECT_EQ(names.join(u',').toStdString(), c.shown) << c.role;
    });
  }
}

TEST_F(CgjhFormTest, ListPrintShowsTheGridsColumnsRowsAndCount) {
  inReceipt([&] {
    execSql(u"update jxc_goods set g_name = '铜垫片' where g_sn = 'H'"_s);
    scan(u"690001"_s);
    scan(u"690002"_s);
    QTemporaryDir out;
    QString text;
    // Exports the list to a PDF in place of showing it, and keeps its text for the comparison.
    qreport::setPreviewHook([&](const qreport::Report& report) {
      report.exportPdf(out.filePath(u"list.pdf"_s));
      text = pdfText(out.filePath(u"list.pdf"_s));
      return 0;
    });
    coreui::previewGridList(*form->control<qui::DataGrid>(u"cxGrid"_s), u"采购进货商品列表"_s);
    // The expected texts are brought to the NFKC form in which the PDF text is compared: the
    // full-width colon in "记录数：2" becomes a plain one. The count of 2 stands for the two scanned
    // lines.
    for (const QString& part : {u"采购进货商品列表"_s, u"商品名称"_s, u"铜垫片"_s, u"商品G"_s, u"记录数：2"_s})
      EXPECT_TRUE(text.contains(part.normalized(QString::NormalizationForm_KC))) << part.toStdString() << "\n"
                                                                                 << text.toStdString();
  });
}

}  // namespace
