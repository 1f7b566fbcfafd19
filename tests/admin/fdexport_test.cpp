/*
 * Drives the branch settings form and the branch export form, then checks what they leave in
 * jxc_fd and in the written workbook. A test first queues a script on runner, because runModal
 * does not return until the dialog closes and the script has to act while it is open. Message
 * boxes are matched through prompts. The clock stands still at one moment, so the file name and
 * the stored export date can be written out as literals. The workbook is read back from disk,
 * which tests the file a user would get and not the form's own state.
 */
#include <gtest/gtest.h>
#include <QDateEdit>
#include <QDir>
#include <QLabel>

#include "admin/fdexport.h"
#include "admin/fdsz.h"
#include "platform/excel/workbookreader.h"
#include "platform/os/clock.h"
#include "tests/support/formtest.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class BranchTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // The expected values hang on this moment: the form's preset start date, the file name part
    // 26_03_05_14_07_09 and the stored export date 2026-03-05. Changing it means changing those
    // literals too.
    qos::Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
  }
  // Runs the export form with the period and the folder; returns the form's first message.
  void exportTo(const QString& folder, const QString& from, const QString& to) {
    // The script captures the parameters by reference. That holds because runModal below runs it
    // before exportTo returns.
    runner.expect([&](QDialog& d) {
      auto& f = static_cast<qui::BaseForm&>(d);
      // A text that is not yyyy-MM-dd gives an invalid date, which QDateEdit ignores; the form
      // would then export with its preset date and no error here.
      f.control<QDateEdit>("tdate1")->setDate(QDate::fromString(from, u"yyyy-MM-dd"_s));
      f.control<QDateEdit>("tdate2")->setDate(QDate::fromString(to, u"yyyy-MM-dd"_s));
      setText(f, "tpath", folder);
      click(f, "btnOK");
    });
    qui::runModal(*F_FdExport());
  }
};

}  // namespace

TEST_F(BranchTest, BranchNameIsStoredForEveryRow) {
  // Joins the row the database already has. The table text at the end shows both rows with number
  // 08, so saving is not limited to one row.
  execSql("insert into jxc_fd (fd_sn, fd_name, fd_dcrq) values ('2', 'second', '')");
  struct Case {
    const char* sn;
    const char* name;
    const char* message;
  } cases[] = {
      {" ", "东店", "分店编号不能为空，请重新输入！"},
      {"08", "  ", "分店名称不能为空，请重新输入！"},
      {" 08 ", " 东店(一) ", "保存成功！"},
  };
  for (const Case& c : cases) {
    runner.expect([&](QDialog& d) {
      auto& f = static_cast<qui::BaseForm&>(d);
      setText(f, "tsn", QString::fromUtf8(c.sn));
      setText(f, "tname", QString::fromUtf8(c.name));
      click(f, "btnOK");
    });
    qui::runModal(*F_Fdsz());
    EXPECT_EQ(prompts.shown().last().text, QString::fromUtf8(c.message));
  }
  // Blanks around both entries are cut and the half-width brackets become full-width: " 东店(一) " is
  // stored as 东店（一）.
  EXPECT_EQ(tableText("select fd_sn, fd_name from jxc_fd order by id", {}, "|"), "08|东店（一）,08|东店（一）");

  // The form shows the stored branch next time.
  runner.expect([&](QDialog& d) { EXPECT_EQ(static_cast<qui::BaseForm&>(d).control<QLineEdit>("tsn")->text(), "08"); });
  qui::runModal(*F_Fdsz());
}

TEST_F(BranchTest, ExportWritesTheFiveSheetsAndThenTheDate) {
  execSql("insert into jxc_goods (g_sn, g_name, g_sj) values ('G1', '茶杯', 12.5)");
  execSql("insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj) values ('G1', '100001', 7, 3.25)");
  // One sale before the period, one on its last day with a time, one after it. Compared as whole
  // text, "2026-03-04 18:30:00" would sort after "2026-03-04" and XS2 would be lost.
  const char* sales[][2] = {{"XS1", "2026-03-01"}, {"XS2", "2026-03-04 18:30:00"}, {"XS3", "2026-03-05"}};
  for (const auto& s : sales) {
    execSql("insert into jxc_lsxsd (gl_djh, ls_xsrq) values (:n, :d)", {{"n", s[0]}, {"d", s[1]}});
    execSql(
        "insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, a_name, ls_zhje) values (:n, 'G1', 12.5, 2, 'admin', 25)",
        {{"n", s[0]}});
  }
  execSql("insert into jxc_xsthd (gl_djh, th_xsrq) values ('XT1', '2026-03-02 09:00:00')");
  execSql(
      "insert into jxc_xsthsp (gl_djh, g_sn, th_dj, th_sl, a_name, th_zhje) values ('XT1', 'G1', 12.5, 1, 'admin', "
      "12.5)");

  // This first opening checks the presets and exports nothing. The label ends at its colon because
  // no export date is stored yet.
  runner.expect([&](QDialog& d) {
    auto& f = static_cast<qui::BaseForm&>(d);
    EXPECT_TRUE(d.windowTitle().startsWith("数据导出(分店编号:100001分店名称:"));
    EXPECT_EQ(f.control<QLabel>("Ldcrq")->text(), "最后一次导出时间为：");
    EXPECT_EQ(f.control<QDateEdit>("tdate1")->date(), QDate(2026, 3, 5));
    EXPECT_EQ(QDir::fromNativeSeparators(f.control<QLineEdit>("tpath")->text()), programDir());
  });
  qui::runModal(*F_FdExport());

  const QString folder = programDir() + "out";
  // The folder has to exist beforehand: the export does not create it, as the failing export below
  // shows.
  QDir().mkpath(folder);
  prompts.strict().expectMessage("备份完成！");
  exportTo(folder, "2026-03-02", "2026-03-04");
  prompts.verifyDone();
  // The stored date is the day of the export, not the end of the period, which was 2026-03-04.
  EXPECT_EQ(value("select fd_dcrq from jxc_fd"), "2026-03-05");

  qexcel::WorkbookReader reader;
  reader.prepare(folder + "/系统数据库26_03_05_14_07_09.xlsx");
  ASSERT_EQ(reader.sheetNames(), QStringList({"1", "2", "3", "4", "5"}));
  const QList<QStringList> goods = reader.readSheet("1");
  ASSERT_GE(goods.size(), 2);
  // The goods column is looked up by its heading, so other columns may be added or moved. indexOf
  // gives -1 for a missing heading, and the assertion stops the test before that is used as an
  // index.
  const int nameColumn = goods[0].indexOf("g_name");
  ASSERT_GE(nameColumn, 0);
  EXPECT_EQ(goods.last()[nameColumn], "茶杯");
  EXPECT_EQ(reader.readSheet("2"), (QList<QStringList>{{"g_sn", "kc_sl", "kc_cbj"}, {"G1", "7", "3.25"}}));
  // A sale with a time of day on the last day counts: the period compares date parts.
  EXPECT_EQ(reader.readSheet("3"), (QList<QStringList>{{"gl_djh", "ls_dj", "ls_sl", "a_name", "ls_zhje", "ls_xsrq"},
                                                       {"XS2", "12.5", "2", "admin", "25", "2026-03-04 18:30:00"}}));
  EXPECT_EQ(reader.readSheet("4"), (QList<QStringList>{{"gl_djh", "th_dj", "th_sl", "a_name", "th_zhje", "th_xsrq"},
                                                       {"XT1", "12.5", "1", "admin", "12.5", "2026-03-02 09:00:00"}}));
  const QList<QStringList> branch = reader.readSheet("5");
  ASSERT_EQ(branch.size(), 2);
  EXPECT_EQ(branch[0], QStringList({"fd_sn", "fd_name"}));
  EXPECT_EQ(branch[1][0], "100001");
}

TEST_F(BranchTest, AFailedExportNamesTheFileAndStoresNoDate) {
  const QString folder = programDir() + "missing/folder";
  prompts.strict().expectMessage("导出失败");
  exportTo(folder, "2026-03-01", "2026-03-05");
  prompts.verifyDone();
  EXPECT_TRUE(
      prompts.shown().last().text.contains(QDir::toNativeSeparators(folder + "/系统数据库26_03_05_14_07_09.xlsx")));
  // The date stays empty because it may be stored only once the workbook is written; otherwise a
  // failed export would look like a finished one.
  EXPECT_EQ(value("select fd_dcrq from jxc_fd"), "");

  prompts.expectMessage("导出路径不能为空，请重新输入！");
  exportTo("  ", "2026-03-01", "2026-03-05");
  prompts.verifyDone();
}

TEST_F(BranchTest, NoBranchNoExport) {
  execSql("delete from jxc_fd");
  // The script below clicks nothing, so this message has to come from opening the form itself.
  prompts.strict().expectMessage("分店信息不存在，不能导出！");
  runner.expect([&](QDialog& d) {
    auto& f = static_cast<qui::BaseForm&>(d);
    EXPECT_FALSE(f.control<QAbstractButton>("btnOK")->isEnabled());
    EXPECT_FALSE(f.control<QAbstractButton>("btnBrowse")->isEnabled());
  });
  qui::runModal(*F_FdExport());
  prompts.verifyDone();
}
