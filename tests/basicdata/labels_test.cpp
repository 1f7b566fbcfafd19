/*
 * Drives the label form through its controls and checks the jxc_tm rows it keeps, then the labels
 * printed from them. inLabels registers what to do with the form and runs it modally, so a check
 * after it sees what the closed form left in the database. queue is the shortcut for adding a
 * goods number with a count; the prompts it raises have to be announced beforehand. The print test
 * follows the data furthest: from jxc_tm through jxc_txm and Q_GoodsPrin to a PDF, whose bars are
 * decoded again by outside tools.
 */
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "basicdata/goods/tmdy.h"
#include "core/datamodule.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "tests/basicdata/goodsfixture.h"

namespace {

// Goods 1 and 2 can be queued; goods 3 has no barcode and serves the refusals. Tests that need one
// more goods add number 4.
class LabelsTest : public GoodsTest {
 protected:
  void SetUp() override {
    GoodsTest::SetUp();
    addGoods(u"1"_s, u"铅笔"_s, u"6901234567892"_s);
    addGoods(u"2"_s, u"橡皮"_s, u"6920000000012"_s);
    addGoods(u"3"_s, u"无码"_s);
  }
  // The action is registered first because runModal does not return until the form is done.
  void inLabels(std::function<void(TF_Tmdy&)> action) {
    runner.expect<TF_Tmdy>(std::move(action));
    qui::runModal(*F_Tmdy());
  }
  // Reports nothing itself: whether the entry was added, summed up or refused shows only in the
  // prompts, the grid or jxc_tm.
  static void queue(TF_Tmdy& form, const QString& sn, int count) {
    setText(form, "tkey", sn);
    form.control<QSpinBox>(u"tsl"_s)->setValue(count);
    form.addClick();
  }
};

// Traced: 3 is queued, yes to the next 2 gives 3 + 2 = 5, and no to the last 4 leaves 5. The final
// "1/5" also proves that yes raises the existing row instead of adding a second one.
TEST_F(LabelsTest, QueueingAgainAddsToTheCountOnlyOnYes) {
  prompts.answer(u"商品编号已经存在，是否累加条码数量？"_s, true).answer(u"商品编号已经存在"_s, false);
  inLabels([&](TF_Tmdy& f) {
    queue(f, u"1"_s, 3);
    queue(f, u"1"_s, 2);
    EXPECT_TRUE(f.control<QLineEdit>(u"tkey"_s)->text().isEmpty());
    queue(f, u"1"_s, 4);
    EXPECT_EQ(f.grid()->sumText(u"tm_sl"_s), u"5");
  });
  EXPECT_EQ(v(u"select count(*) || '/' || cast(sum(tm_sl) as integer) from jxc_tm"_s), u"1/5");
}

TEST_F(LabelsTest, QueueRefusesUnknownGoodsAndGoodsWithoutBarcode) {
  const struct {
    const char* sn;
    const char* message;
  } cases[] = {{"", "请输入商品编号！"},
               {"9", "系统中没有所查询的商品，请核对后输入！"},
               {"3", "该商品没有商品条码，不能打印条码！"}};
  // Announced in the order in which the loop below queues the cases. The count of 1 is valid each
  // time, so the number alone causes the refusal.
  for (const auto& c : cases) prompts.expectMessage(QString::fromUtf8(c.message));
  inLabels([&](TF_Tmdy& f) {
    for (const auto& c : cases) queue(f, QString::fromUtf8(c.sn), 1);
  });
  EXPECT_EQ(v(u"select count(*) from jxc_tm"_s), u"0");
}

TEST_F(LabelsTest, KeysDriveTheFormAndReservedCharactersAreNotTyped) {
  inLabels([&](TF_Tmdy& f) {
    auto* search = f.control<QLineEdit>(u"tkey"_s);
    search->setFocus();
    // Real key events, because the subject is what the field accepts while typing: of the three
    // characters only the 1 stays.
    QTest::keyClicks(search, u"%'1"_s);
    EXPECT_EQ(search->text(), u"1");
    EXPECT_TRUE(f.picker()->isVisibleTo(&f));
    EXPECT_EQ(f.picker()->recordCount(), 1) << "goods 1 has a barcode; goods 3 has none and is not offered";
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(f.control<QSpinBox>(u"tsl"_s)->value(), 1);
    f.control<QSpinBox>(u"tsl"_s)->setValue(4);
    // Nothing here calls addClick, so the row 1:4 checked below comes from the keys alone.
    QTest::keyClick(&f, Qt::Key_F4);
  });
  EXPECT_EQ(v(u"select g_sn || ':' || cast(tm_sl as integer) from jxc_tm"_s), u"1:4");
}

TEST_F(LabelsTest, CountDialogRefusesZeroAndKeepsTheFormerCount) {
  // Inserted before the form opens, so there is a queued row to modify.
  execSql(u"insert into jxc_tm (g_sn, tm_sl) values ('1', 3)"_s);
  prompts.expectMessage(u"数量必须大于0！"_s);
  inLabels([&](TF_Tmdy& f) {
    // Each modifyClick opens a dialog of its own and needs its own expectation beforehand. A
    // refused save leaves the dialog open, hence the visibility check.
    runner.expect<TF_Tmdy_Modi>([](TF_Tmdy_Modi& d) {
      d.control<QSpinBox>(u"tsl"_s)->setValue(0);
      click(d, "btnSave");
      EXPECT_TRUE(d.isVisible());
    });
    f.modifyClick();
    runner.expect<TF_Tmdy_Modi>([](TF_Tmdy_Modi& d) {
      d.control<QSpinBox>(u"tsl"_s)->setValue(7);
      click(d, "btnSave");
    });
    f.modifyClick();
  });
  EXPECT_EQ(v(u"select cast(tm_sl as integer) from jxc_tm"_s), u"7");
}

// The row chosen in the queue, by mouse or keys, is the one modified or deleted.
TEST_F(LabelsTest, TheQueueRowChosenIsTheOneModifiedOrDeleted) {
  addGoods(u"4"_s, u"尺子"_s, u"6930000000019"_s);
  for (const char* sn : {"1", "2", "4"})
    execSql(u"insert into jxc_tm (g_sn, tm_sl) values (:g, 1)"_s, {{u"g"_s, QString::fromLatin1(sn)}});
  prompts.answer(u"您确定要删除选中的商品条码吗？"_s, true);
  inLabels([&](TF_Tmdy& f) {
    ASSERT_EQ(f.grid()->model()->rowCount(), 3);
    // The middle of three rows, so a form that acted on the first or last row instead would fail.
    const QString second = f.grid()->query()->value(1, u"g_sn"_s).toString();
    runner.expect<TF_Tmdy_Modi>([&](TF_Tmdy_Modi& d) {
      EXPECT_EQ(d.control<QLabel>(u"lblSn"_s)->text(), second);
      d.control<QSpinBox>(u"tsl"_s)->setValue(6);
      click(d, "btnSave");
    });
    drive.clickRow(*f.grid(), 1);
    click(f, "btnModi");
    EXPECT_EQ(tableText(u"select g_sn, cast(tm_sl as integer) from jxc_tm order by id"_s), u"1:1,2:6,4:1");
    // Chosen by keys this time, after the mouse above; deleting goods 2 turns 1:1,2:6,4:1 into
    // 1:1,4:1.
    drive.moveToRow(*f.grid(), 1);
    click(f, "btnDele");
  });
  EXPECT_EQ(tableText(u"select g_sn, cast(tm_sl as integer) from jxc_tm order by id"_s), u"1:1,4:1");
}

TEST_F(LabelsTest, PrintBuildsOneLabelPerCountInQueueOrderAndTheBarcodesReadBack) {
  layReport(u"txm.fr3"_s);
  execSql(u"insert into jxc_tm (g_sn, tm_sl) values ('2', 2)"_s);
  execSql(u"insert into jxc_tm (g_sn, tm_sl) values ('1', 1)"_s);
  // A second goods sharing a barcode does not double its labels.
  addGoods(u"4"_s, u"同码"_s, u"6901234567892"_s);
  // Goods 2 was queued first with count 2, goods 1 second with count 1, so three labels are due
  // with goods 2 leading. Sorting by goods number would put goods 1 first and fail.
  QTemporaryDir out;
  const QString pdf = out.filePath(u"labels.pdf"_s);
  QStringList printedNames;
  // Takes the place of the preview and reads Q_GoodsPrin while the report is using it. Both prints
  // export to the same path, so the PDF decoded below holds one print's labels.
  qreport::setPreviewHook([&](const qreport::Report& report) {
    const qdb::Query& q = F_DataModule->Q_GoodsPrin;
    for (int r = 0; r < q.recordCount(); ++r) printedNames.append(q.value(r, u"g_name"_s).toString());
    report.exportPdf(pdf);
    return 1;
  });
  inLabels([&](TF_Tmdy& f) {
    click(f, "btnPrint");
    click(f, "btnPrint");  // the same labels again; the queue stays
  });
  // The hook refers to local variables, so it is removed before any assertion or skip can leave
  // the test.
  qreport::setPreviewHook({});
  // Still three codes after two prints, so the second rebuilds jxc_txm rather than adding to it,
  // while the names collected come to 3 + 3 = 6.
  EXPECT_EQ(tableText(u"select tm_code from jxc_txm order by id"_s), u"6920000000012,6920000000012,6901234567892");
  EXPECT_EQ(printedNames, (QStringList{u"橡皮"_s, u"橡皮"_s, u"铅笔"_s, u"橡皮"_s, u"橡皮"_s, u"铅笔"_s}));
  EXPECT_EQ(v(u"select count(*) from jxc_tm"_s), u"2");

  const QString zbar = QStandardPaths::findExecutable(u"zbarimg"_s);
  const QString pdftoppm = QStandardPaths::findExecutable(u"pdftoppm"_s);
  if (zbar.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "zbarimg (zbar-tools) or pdftoppm missing";
  ASSERT_EQ(QProcess::execute(pdftoppm, {u"-r"_s, u"300"_s, u"-png"_s, pdf, out.filePath(u"page"_s)}), 0);
  QStringList pages = QDir(out.path()).entryList({u"page*.png"_s}, QDir::Files, QDir::Name);
  ASSERT_FALSE(pages.isEmpty());
  QStringList decoded;
  for (const QString& page : pages) {
    QProcess p;
    p.start(zbar, {u"--quiet"_s, u"--raw"_s, out.filePath(page)});
    ASSERT_TRUE(p.waitForFinished(60000));
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
      decoded.append(line.trimmed());
  }
  // Decoding order need not follow the queue, so the codes are compared sorted.
  decoded.sort();
  EXPECT_EQ(decoded, (QStringList{u"6901234567892"_s, u"6920000000012"_s, u"6920000000012"_s}));
}

}  // namespace
