// The member import from the member list: the level and scheme chosen, the workbook's
// captions mapped, the rows listed with their card numbers, imported with their notes and
// refusals and counted; the members read back as the import stored them. The workbooks are
// written by our own writer and saved by LibreOffice Calc.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "core/password.h"
#include "members/list/hyglimport.h"
#include "platform/excel/workbookwriter.h"
#include "tests/members/memberdialogsfixture.h"
#include "tests/support/libreoffice.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

using Sheet = QList<QStringList>;  // the caption row first

// Who wrote the workbook and in which format. Every test of the suite runs once per value, so the
// import must give the same result for all three.
enum class Format { OurXlsx, CalcXlsx, CalcXls };

// Writes the sheet with typed cells: text that reads as a number becomes a number, an empty one an
// empty cell, the rest text. "120" and the mobile "13800000001" are thus numeric cells, while
// "1990-05-06" stays text. The sheet needs at least its caption row.
QString writeOurXlsx(const QString& path, const Sheet& sheet) {
  QList<qexcel::SheetColumn> columns;
  for (const QString& caption : sheet.first()) columns.append({caption, {}, 0});
  QList<QVariantList> rows;
  for (qsizetype r = 1; r < sheet.size(); ++r) {
    QVariantList cells;
    for (const QString& text : sheet[r]) {
      bool number = false;
      const double value = text.toDouble(&number);
      cells << (text.isEmpty() ? QVariant() : number ? QVariant(value) : QVariant(text));
    }
    rows << cells;
  }
  qexcel::WorkbookWriter writer(path);
  writer.addSheet(u"Sheet1"_s, columns, rows);
  writer.close();
  return path;
}

class MemberImportTest : public MemberDialogsTest, public ::testing::WithParamInterface<Format> {
 protected:
  void TearDown() override {
    files.verifyDone();
    MemberDialogsTest::TearDown();
  }
  QString workbook(const Sheet& sheet) {
    // The Calc formats start from a CSV file that LibreOffice converts; all files live in the
    // test's own temporary folder.
    switch (GetParam()) {
      case Format::OurXlsx:
        return writeOurXlsx(dir.filePath(u"members.xlsx"_s), sheet);
      case Format::CalcXlsx:
        return workbookSavedByLibreOffice(dir.filePath(u"members.csv"_s), sheet, u"xlsx"_s);
      case Format::CalcXls:
        return workbookSavedByLibreOffice(dir.filePath(u"members.csv"_s), sheet, u"xls"_s);
    }
    return {};
  }
  // From the list's "导入会员": step 1 with the level of that name, then the workbook opened.
  void importFromList(const QString& level, const QString& path, std::function<void(TF_Hygl_Import&)> body) {
    openList([&](TF_Hygl& list) {
      // The wizard runs inside the click on btnImport below, so its steps are registered first.
      // The caller's body takes over once the workbook is open on the field page.
      runner.expect<TF_Hygl_Import>([&](TF_Hygl_Import& w) {
        EXPECT_EQ(w.windowTitle(), u"导入会员信息"_s);
        EXPECT_EQ(w.pages->currentWidget(), w.panelLevel);
        // Both boxes in one comparison: level 普通会员 and scheme 不优惠 are the defaults.
        EXPECT_EQ(w.comHyfl->currentText() + w.comHyyh->currentText(), u"普通会员不优惠"_s);
        w.comHyfl->setCurrentIndex(w.comHyfl->findText(level));
        w.btnLevelNext->click();
        EXPECT_EQ(w.pages->currentWidget(), w.panelFields);
        // Automatic numbering is on by default; a test that brings its own card numbers has to
        // switch it off.
        EXPECT_TRUE(w.chkAutoNumber->isChecked());
        files.answerOpen(path);
        w.btnOpen->click();
        body(w);
      });
      list.btnImport->click();
      // Taken after the wizard has closed, so it shows what the list reads after the import.
      listed = listedCards(list);
    });
  }
  // The wizard's work table, one line per listed row: card and name, the note, and the mark, which
  // is 3 for a failed row.
  static QStringList entries() {
    return rows(u"select id_exceldata, id_status, id_image from jxc_importdata order by id"_s);
  }
  static QStringList mapping() {
    return rows(u"select i_excelfield, i_fieldid, i_sele from jxc_importchk order by id"_s);
  }

  QTemporaryDir dir;
  QStringList listed;  // the member list after the import
};

// Six rows go in and five are listed, as A03 has no name. A01 and A02 import, the second A01 and
// the name 钱七, already on file, fail, and A05 is cancelled: 2 + 2 + 1 = 5.
TEST_P(MemberImportTest, RowsTakeTheirCellsOrDefaultsWithNotesAndRepeatedCardsAndNamesFail) {
  addMember(u"100002"_s, u"A09"_s, u"钱七"_s);
  const QString path = workbook({
      {u"会员卡号"_s, u"会员姓名"_s, u"会员密码"_s, u"性别"_s, u"出生日期"_s, u"会员积分"_s, u"卡内金额"_s,
       u"累计消费"_s, u"移动电话"_s, u"备注"_s},
      {u"A01"_s, u"张三"_s, u"123"_s, u"女"_s, u"1990-05-06"_s, u"120"_s, u"50.5"_s, u"300"_s, u"13800000001"_s,
       u"x"_s},
      {u"A02"_s, u" 李四 "_s, {}, {}, {}, u"abc"_s, {}, {}, u"13800000002"_s, {}},
      {u"A03"_s, {}, {}, u"男"_s, {}, {}, {}, {}, {}, {}},
      {u"A01"_s, u"王五"_s, {}, u"男"_s, {}, {}, {}, {}, {}, {}},
      {u"A04"_s, u"钱七"_s, {}, u"男"_s, {}, {}, {}, {}, {}, {}},
      {u"A05"_s, u"赵六"_s, {}, u"男"_s, {}, {}, {}, {}, {}, {}},
  });
  importFromList(u"初级会员"_s, path, [&](TF_Hygl_Import& w) {
    EXPECT_EQ(w.lblFields->text(), u"请选择要导入的字段（共10个字段）"_s);
    EXPECT_EQ(mapping().first(), u"会员卡号|hy_bh|1"_s);
    EXPECT_EQ(mapping().last(), u"备注||0"_s) << "a caption of no member field stays unticked";
    // Without this the numbers would be given out and the sheet's own card column not used.
    w.chkAutoNumber->click();
    w.btnFieldsNext->click();
    EXPECT_EQ(w.lblRows->text(), u"选择要导入的 会员资料（共5条记录）"_s) << "the row without a name is left out";
    // Rows count from 0, so this is A05, the fifth listed; the double click takes it out of the
    // import.
    FormDriver::doubleClickRow(*w.gridRows, 4);
    w.chkUniqueName->click();
    prompts.expectMessage(u"导入完毕\r\n\r\n共5条记录\r\n\r\n成功导入2条\r\n\r\n失败2条\r\n\r\n取消导入1条"_s);
    w.btnImport->click();
    EXPECT_FALSE(w.isVisible()) << "the wizard closes after the import";
  });
  // A row keeps a single note: A02 lacks sex, birthday and joining date, but only the sex is told.
  // The cancelled A05 has mark 1 like the imported rows, so the mark alone does not say that a row
  // was imported.
  EXPECT_EQ(entries(),
            (QStringList{u"[A01]张三|加入日期为空，将使用默认日期!|1"_s, u"[A02]李四|性别为空，将使用默认性别!|1"_s,
                         u"[A01]王五|导入失败,会员卡号不能重复!|3"_s, u"[A04]钱七|导入失败,会员名称已经存在!|3"_s,
                         u"[A05]赵六||1"_s}));
  // Level 100002 is the one chosen in step 1. The points 120 fill both hy_jf and hy_zjf, and a
  // column the sheet does not have, such as hy_tele, stays NULL. The condition leaves out the
  // members that were there before.
  EXPECT_EQ(rows(u"select hy_bh, hy_name, hy_jm, hl_sn, hh_sn, hy_jf, hy_zjf, hy_zhje, hy_zje, hy_status, hy_sj, "
                 "hy_qx, hy_dqrq, hy_sr, hy_jrrq, hy_sex, hy_mobile, ifnull(hy_tele, 'null'), hy_ye from jxc_hyxx "
                 "where hy_sn > '100002' order by hy_sn"_s),
            (QStringList{u"A01|张三|ZS|100002|100001|120|120|50.5|300|1|1|0|2100-12-31|1990-05-06|2026-12-16|女|"
                         "13800000001|null|0"_s,
                         u"A02|李四|LS|100002|100001|0|0|0|0|1|1|0|2100-12-31|1996-12-16|2026-12-16|男|"
                         "13800000002|null|0"_s}))
      << "points that are no number import as 0; the defaults fill the empty dates and sex";
  const QString password = value(u"select hy_mm from jxc_hyxx where hy_bh = 'A01'"_s);
  EXPECT_TRUE(isPasswordHash(password) && memberPasswordMatches(u"123"_s, password));
  EXPECT_EQ(value(u"select count(*) from jxc_hyxf"_s), u"0"_s) << "an import tops no card up";
  // Reads the whole log, so it also shows that an import writes one line and not one per member.
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s, {}, u""_s, u"|"_s),
            u"导入会员信息：共5条记录，成功导入2条"_s);
  EXPECT_EQ(listed, (QStringList{u"A02"_s, u"A01"_s, u"A09"_s})) << "the list is read anew";
}

TEST_P(MemberImportTest, AutomaticNumbersContinueFromTheHighestSixDigitCard) {
  addMember(u"100002"_s, u"200107"_s, u"旧会员"_s);
  // The higher number has seven digits and must be passed over: the next card is 200107 + 1 =
  // 200108, not 10000000.
  addMember(u"100003"_s, u"9999999"_s, u"七位卡"_s);
  // The sheet has no card column, and the first date is written with slashes and without leading
  // zeros; it must still be stored as 2020-03-04.
  const QString path = workbook({{u"会员姓名"_s, u"加入日期"_s, u"性别"_s, u"出生日期"_s},
                                 {u"甲"_s, u"2020/3/4"_s, u"男"_s, u"1980-01-02"_s},
                                 {u"乙"_s, u"2021-01-01"_s, u"女"_s, {}}});
  importFromList(u"普通会员"_s, path, [&](TF_Hygl_Import& w) {
    w.btnFieldsNext->click();
    // The numbers are given when the rows are listed, before anything is imported.
    EXPECT_EQ(rows(u"select id_exceldata from jxc_importdata order by id"_s),
              (QStringList{u"[200108]甲"_s, u"[200109]乙"_s}));
    prompts.expectMessage(u"成功导入2条"_s);
    w.btnImport->click();
  });
  EXPECT_EQ(
      rows(u"select hy_bh, hy_name, hy_jrrq, hy_sr, hy_sex, hl_sn from jxc_hyxx where hy_sn > '100003' "
           "order by hy_sn"_s),
      (QStringList{u"200108|甲|2020-03-04|1980-01-02|男|100001"_s, u"200109|乙|2021-01-01|1996-12-16|女|100001"_s}));
  EXPECT_EQ(entries().last(), u"[200109]乙|生日为空，将使用默认日期!|1"_s);
}

// Only the exact captions are known: 姓名 is not 会员姓名. Nothing is ticked, so no row is listed; the
// import is refused and the wizard stays open to go back.
TEST_P(MemberImportTest, ASheetOfNoKnownCaptionHasNoRowsToImport) {
  const QString path = workbook({{u"姓名"_s, u"电话"_s}, {u"张三"_s, u"1"_s}});
  importFromList(u"普通会员"_s, path, [&](TF_Hygl_Import& w) {
    EXPECT_EQ(mapping(), (QStringList{u"姓名||0"_s, u"电话||0"_s}));
    w.btnFieldsNext->click();
    prompts.expectMessage(u"模板中没有数据，不能进行导入操作！"_s);
    w.btnImport->click();
    EXPECT_TRUE(w.isVisible());
    w.btnRowsPrior->click();
    w.btnFieldsPrior->click();
    EXPECT_EQ(w.pages->currentWidget(), w.panelLevel);
  });
  // The one member is the built-in walk-in customer.
  EXPECT_EQ(value(u"select count(*) from jxc_hyxx"_s), u"1"_s);
}

INSTANTIATE_TEST_SUITE_P(Workbooks, MemberImportTest,
                         ::testing::Values(Format::OurXlsx, Format::CalcXlsx, Format::CalcXls),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           // GoogleTest puts this into the test's name and takes only letters,
                           // digits and underscores there, with a different name for each value.
                           switch (info.param) {
                             case Format::OurXlsx:
                               return std::string("OurXlsx");
                             case Format::CalcXlsx:
                               return std::string("CalcXlsx");
                             default:
                               return std::string("CalcXls");
                           }
                         });

}  // namespace
