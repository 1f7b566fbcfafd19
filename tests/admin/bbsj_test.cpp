/*
 * Checks the form that offers the report layouts as buttons and opens the clicked one in the
 * designer. Each button carries its file name in the property templateFile, by which the fixture
 * finds it. The tests cover the set of buttons and their grid, the opening and saving of existing
 * and missing templates under report/, and a template that can't be read. Designer sessions are
 * queued in runner before the click that opens them.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QPushButton>
#include <QSet>

#include "admin/bbsj.h"
#include "platform/os/programdir.h"
#include "platform/report/designer.h"
#include "platform/report/designer/designdocument.h"
#include "tests/support/formtest.h"

namespace {

class ReportDesignFormTest : public FormTest {
 protected:
  // Finds a button by its file and not by its caption; gives nullptr when no button has that file,
  // so callers assert the result before using it.
  QPushButton* button(const QString& file) const {
    for (QPushButton* b : F_Bbsj()->findChildren<QPushButton*>())
      if (b->property("templateFile").toString() == file) return b;
    return nullptr;
  }
  QString reportDir() const { return QDir(programDir()).filePath("report"); }
};

}  // namespace

TEST_F(ReportDesignFormTest, OneButtonPerLayoutInAGrid) {
  TF_Bbsj& form = *F_Bbsj();
  EXPECT_EQ(form.windowTitle(), "报表设计");
  const QList<QPushButton*> buttons = form.findChildren<QPushButton*>();
  const auto& layouts = TF_Bbsj::layouts();
  ASSERT_EQ(layouts.size(), 52);
  // Equal counts, together with a button found for each layout below, leave no room for a second
  // button for the same file.
  ASSERT_EQ(buttons.size(), layouts.size());  // and no other control
  QSet<QString> files;
  for (const ReportLayoutFile& l : layouts) {
    files.insert(l.file);
    QPushButton* b = button(l.file);
    ASSERT_TRUE(b) << l.file.toStdString();
    EXPECT_EQ(b->text(), l.caption);
  }
  // The set drops duplicates, so a smaller size would mean that two layouts share one file.
  EXPECT_EQ(files.size(), layouts.size());
  // Captions and files that are easy to get wrong.
  const QList<QPair<QString, QString>> samples = {
      {"采购进货单(无进价)", "cgjh2.fr3"}, {"销售单(不含售价)", "spxs4.fr3"}, {"库存调拨单(预设售价)", "kcdbd2.fr3"},
      {"客户欠款单", "ysyfysk.fr3"},       {"欠款单", "ysyfyfk.fr3"},         {"POS小票(58)", "posxp58.fr3"},
      {"商品标价签", "goodsprice.fr3"},    {"费用、收入单", "fyd.fr3"},       {"客户借货明细表", "khjhmxb.fr3"},
  };
  for (const auto& [caption, file] : samples) {
    ASSERT_TRUE(button(file)) << file.toStdString();
    EXPECT_EQ(button(file)->text(), caption);
  }
  auto* grid = qobject_cast<QGridLayout*>(form.layout());
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->columnCount(), 4);
  // 52 buttons in 4 columns fill 13 rows exactly.
  EXPECT_EQ(grid->rowCount(), 13);
}

TEST_F(ReportDesignFormTest, ClickOpensTheTemplateUnderReportInTheDesigner) {
  // An existing template opens as it is; the designer's save writes it in place.
  QDir().mkpath(reportDir());
  qreport::ReportTemplate mine = qreport::blankTemplate("frxDBDataset1", "mine");
  // A position to recognise: the designer moves the object by 10, so the saved file must say 17. A
  // template started blank instead of loaded would lose both this and the text "mine".
  mine.pages[0].bands[0].objects[0].left = 7;
  mine.save(reportDir() + "/cgjh.fr3");
  runner.expect<qreport::DesignerDialog>([&](qreport::DesignerDialog& d) {
    EXPECT_EQ(d.path(), qos::programDir() + "report/cgjh.fr3");
    EXPECT_FALSE(d.isNewTemplate());
    EXPECT_EQ(d.templ().pages[0].bands[0].objects[0].text, "mine");
    d.select(0, 0);
    d.moveSelected(10, 0);
    EXPECT_TRUE(d.save());
  });
  button("cgjh.fr3")->click();
  EXPECT_EQ(qreport::ReportTemplate::load(reportDir() + "/cgjh.fr3").pages[0].bands[0].objects[0].left, 17);

  // A missing one opens blank, titled with its name, and is saved under that name.
  runner.expect<qreport::DesignerDialog>([&](qreport::DesignerDialog& d) {
    EXPECT_EQ(d.path(), qos::programDir() + "report/xsth4.fr3");
    EXPECT_TRUE(d.isNewTemplate());
    EXPECT_TRUE(d.save());
  });
  button("xsth4.fr3")->click();
  // The text is the file's name without its ending, and loading it from disk shows that the save
  // made the file.
  EXPECT_EQ(qreport::ReportTemplate::load(reportDir() + "/xsth4.fr3").pages[0].bands[0].objects[0].text, "xsth4");
  EXPECT_EQ(runner.dialogsRun(), QStringList({"qreport::DesignerDialog", "qreport::DesignerDialog"}));
}

TEST_F(ReportDesignFormTest, UnreadableTemplateIsReportedAndNotOverwritten) {
  QDir().mkpath(reportDir());
  const QString path = reportDir() + "/spxs.fr3";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<notAReport/>");
  f.close();
  // The message must name the path, so the user knows which of the templates is damaged.
  prompts.strict().expectMessage(path);
  button("spxs.fr3")->click();  // no designer runs: the scripted runner has no step for one
  EXPECT_TRUE(runner.dialogsRun().isEmpty());
  // Read again from disk: the content must be the same as before the click, with no blank template
  // written over it.
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "<notAReport/>");
}
