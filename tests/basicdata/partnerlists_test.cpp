// The lists' print and export, and the main window's commands that open them.
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>

#include "basicdata/partners/ghsgl.h"
#include "basicdata/partners/khgl.h"
#include "basicdata/staff/ckgl.h"
#include "basicdata/staff/user.h"
#include "platform/excel/workbookreader.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/ui/modal.h"
#include "shell/commands.h"
#include "tests/basicdata/partnersfixture.h"
#include "tests/support/pdftext.h"
#include "tests/support/scriptedfilechooser.h"

namespace {

// Turns each list's print into plain text: the preview hook exports the report to a PDF and keeps
// its words in printed, where a test can look for a title or a row.
class PartnerListsTest : public PartnersTest {
 protected:
  void SetUp() override {
    PartnersTest::SetUp();
    qreport::setPreviewHook([this](const qreport::Report& report) {
      const QString pdf = programDir() + QStringLiteral("/preview.pdf");
      report.exportPdf(pdf);
      printed = pdfText(pdf);
      return 1;
    });
  }
  void TearDown() override {
    // The hook holds this fixture's pointer, so it must be gone before the fixture is.
    qreport::setPreviewHook({});
    PartnersTest::TearDown();
  }
  // The list's template, as the build lays it beside the programs, copied into the program folder.
  static void installTemplate(const QString& file) {
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/report/") + file;
    // QFile::copy neither creates folders nor overwrites a file, so the folder is made first and a
    // template can be installed only once per test.
    QDir().mkpath(qos::dataSubDir(QStringLiteral("report")));
    ASSERT_TRUE(QFile::copy(built, qos::dataSubDir(QStringLiteral("report")) + file)) << built.toStdString();
  }
  QString printed;
};

TEST_F(PartnerListsTest, EachListPrintsItsRowsUnderItsTitle) {
  // Gives the customer row a text that the list's title cannot supply; the other lists are
  // recognized by a name from their rows.
  execSql(QStringLiteral("update jxc_khxx set kh_tele = '0571-1234'"));
  const struct {
    const char* form;
    const char* file;
    const char* title;
    const char* row;
  } lists[] = {{"TF_Khgl", "khxx.fr3", "客户信息", "0571-1234"},
               {"TF_Ghsgl", "ghsxx.fr3", "供货商信息", "普通供货商"},
               {"TF_User", "user.fr3", "员工信息", "默认员工"},
               {"TF_Ckgl", "ckxx.fr3", "仓库信息", "配件仓库"}};
  for (const auto& c : lists) {
    SCOPED_TRACE(c.form);
    installTemplate(QString::fromLatin1(c.file));
    // Without this, a list that printed nothing could be judged by the text of the list before it.
    printed.clear();
    runner.expect([](QDialog& list) { list.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click(); });
    qui::runModal(*commandForm(QString::fromLatin1(c.form)));
    EXPECT_TRUE(printed.contains(QString::fromUtf8(c.title))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8(c.row))) << printed.toStdString();
  }
}

TEST_F(PartnerListsTest, TheCustomerListExportsWhatItShowsAsAWorkbook) {
  execSql(QStringLiteral("update jxc_khxx set kh_lwje = 1234.5"));
  ScriptedFileChooser files;
  const QString path = programDir() + QStringLiteral("/customers.xlsx");
  // The path is queued before the export asks for it.
  files.answerSave(path);
  runner.expect<TF_Khgl>([](TF_Khgl& list) { list.exportClick(); });
  qui::runModal(*F_Khgl());
  qexcel::WorkbookReader reader;
  reader.prepare(path);
  const QList<QStringList> rows = reader.readSheet();
  // The caption row and one customer. Column index 6 is 我方应收金额, which must carry the 1234.5 set
  // above.
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].mid(0, 7),
            QStringList({QStringLiteral("编号"), QStringLiteral("客户名称"), QStringLiteral("联系人"),
                         QStringLiteral("联系电话"), QStringLiteral("客户类型"), QStringLiteral("所属地区"),
                         QStringLiteral("我方应收金额")}));
  EXPECT_FALSE(rows[0].contains(QStringLiteral("所属仓库"))) << "the warehouse column shows only with the binding on";
  EXPECT_EQ(rows[1][6], QStringLiteral("1234.5"));
}

// The main window's commands open the lists after their rights check; the dialogs that
// document forms open are reachable by name.
TEST_F(PartnerListsTest, CommandsOpenTheListsAfterTheirRights) {
  for (const char* key : {"ghsgl", "khgl", "user", "ckgl"}) {
    // An empty body is enough: the test is about the form opening, and dialogsRun below compares
    // the forms in the order of the keys.
    runner.expect([](QDialog&) {});
    EXPECT_EQ(runCommand(QString::fromLatin1(key)), CommandResult::Opened) << key;
  }
  EXPECT_EQ(runner.dialogsRun(), QStringList({QStringLiteral("TF_Ghsgl"), QStringLiteral("TF_Khgl"),
                                              QStringLiteral("TF_User"), QStringLiteral("TF_Ckgl")}));
  // These are only looked up by name, not opened.
  for (const char* form : {"TF_User2", "TF_Ghsgl_Add", "TF_Ghsgl_Modi", "TF_Khgl_Add", "TF_Khgl_Modi"})
    EXPECT_TRUE(hasCommandForm(QString::fromLatin1(form))) << form;

  loginClerkOwning({QStringLiteral("100001")});
  // loginClerkOwning creates role 100002 with all sixteen flags set, so the update has to follow
  // it. Clearing the third flag after the login must already refuse khgl, which means that the
  // right is read when the command runs. No dialog is expected here, only the message.
  execSql(QStringLiteral("update jxc_role set qtcz = '1101111111111111' where r_sn = '100002'"));
  prompts.expectMessage(QStringLiteral("客户管理！"));
  EXPECT_EQ(runCommand(QStringLiteral("khgl")), CommandResult::Refused);
}

}  // namespace
