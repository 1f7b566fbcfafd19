// The workbook templates the import wizards link to ("软件提供的Excel模板") are shipped beside
// the programs, and each holds the captions its import reads: a new shop fills the template
// and imports it without mapping a column by hand.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "basicdata/imports/khglimport.h"
#include "basicdata/imports/spxxglimport.h"
#include "basicdata/imports/spxxglplimport.h"
#include "platform/excel/workbookreader.h"
#include "platform/os/desktop.h"
#include "platform/ui/modal.h"
#include "tests/basicdata/goodsfixture.h"
#include "tests/support/scriptedfilechooser.h"

using namespace Qt::StringLiterals;

namespace {

class ImportTemplatesTest : public GoodsTest {
 protected:
  void SetUp() override {
    GoodsTest::SetUp();
    qos::setDesktopOpenHook([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  void TearDown() override {
    qos::setDesktopOpenHook({});
    files.verifyDone();
    GoodsTest::TearDown();
  }
  // Clicks the wizard's template link; the shipped file it names, laid beside the programs.
  QString shippedTemplate(QPushButton* link) {
    opened.clear();
    link->click();
    if (opened.size() != 1) return {};
    const QString relative = QDir(programDir()).relativeFilePath(opened.first());
    return QCoreApplication::applicationDirPath() + u'/' + relative;
  }

  QStringList opened;
  ScriptedFileChooser files;
};

// Each template's captions are the dictionary's: every column is mapped at once, and every
// field the import reads has its column (the commission amount is mapped but never imported).
TEST_F(ImportTemplatesTest, GoodsCustomerAndSupplierTemplatesMapEveryFieldByItsCaption) {
  const std::pair<ImportWizard*, QString> wizards[] = {
      {F_Spxxgl_Import(), u"jxc_goods"_s}, {F_Khgl_Import(), u"jxc_khxx"_s}, {F_Ghsgl_Import(), u"jxc_ghsxx"_s}};
  for (const auto& [wizard, table] : wizards) {
    runner.expect([&](QDialog&) {
      const QString templ = shippedTemplate(wizard->btnTemplate);
      ASSERT_TRUE(QFile::exists(templ)) << templ.toStdString();
      if (auto* goods = dynamic_cast<TF_Spxxgl_Import*>(wizard)) {
        goods->btnStart->click();
        goods->btnClassNext->click();
      }
      files.answerOpen(templ);
      wizard->btnOpen->click();
      EXPECT_EQ(
          tableText(
              u"select i_excelfield from jxc_importchk where i_sele = 0 or ifnull(i_fieldid, '') = '' order by id"_s),
          QString())
          << templ.toStdString();
      EXPECT_EQ(tableText(u"select i_fieldname from jxc_import where i_tablename = :t and i_fieldid <> 'g_tcje' "
                          "and i_fieldid not in (select i_fieldid from jxc_importchk) order by id"_s,
                          {{u"t"_s, table}}),
                QString())
          << templ.toStdString();
    });
    qui::runModal(*wizard);
  }
}

// A template the desktop cannot open is told with the path where it lies, written once with
// the system's separators; one that is not there is told as missing.
TEST_F(ImportTemplatesTest, ATemplateThatDoesNotOpenIsToldWithWhereItIs) {
  const QString relative = u"模板文件/商品信息模板.xlsx"_s;
  const QString path = QDir::toNativeSeparators(QDir::cleanPath(programDir() + relative));
  qos::setDesktopOpenHook([](const QString&) { return false; });
  runner.expect([&](QDialog&) {
    prompts.expectMessage(u"找不到模板文件：\r\n\r\n"_s + path);
    F_Spxxgl_Import()->btnTemplate->click();
    prompts.verifyDone();

    QDir().mkpath(programDir() + u"模板文件"_s);
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u'/' + relative, programDir() + relative));
    prompts.expectMessage(u"本机没有可以打开该模板的程序，请用表格软件打开模板文件：\r\n\r\n"_s + path);
    F_Spxxgl_Import()->btnTemplate->click();
    prompts.verifyDone();
  });
  qui::runModal(*F_Spxxgl_Import());
  EXPECT_FALSE(prompts.shown().last().text.contains(u"//"_s));
}

TEST_F(ImportTemplatesTest, TheIngredientTemplateHoldsNumberAndQuantityAndNoRows) {
  addGoods(u"1"_s, u"套餐"_s);
  openParam = u"1"_s;
  runner.expect<TF_Spxxgl_PlImport>([&](TF_Spxxgl_PlImport& w) {
    const QString templ = shippedTemplate(w.findChild<QPushButton*>(u"btnTemplate"_s));
    ASSERT_TRUE(QFile::exists(templ)) << templ.toStdString();
    qexcel::WorkbookReader reader;
    reader.prepare(templ);
    EXPECT_EQ(reader.readSheet().value(0), (QStringList{u"商品编号"_s, u"数量"_s}));
    files.answerOpen(templ);
    w.btnOpen->click();
    ASSERT_TRUE(w.btnNext->isEnabled());
    w.btnNext->click();
    prompts.expectMessage(u"模板中没有数据，不能进行导入操作！"_s);
    w.btnImport->click();
    prompts.verifyDone();
  });
  qui::runModal(*F_Spxxgl_PlImport());
  openParam.clear();
}

}  // namespace
