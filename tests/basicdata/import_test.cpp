// The workbook imports of goods, customers and suppliers driven as an operator drives them:
// a file chosen, the columns mapped by their captions, the rows listed and imported, the
// summary read; the database checked afterwards. Workbooks are written by the test, as .xlsx
// through libxlsxwriter and as .xls through the BIFF writer.
#include <gtest/gtest.h>

#include <xlsxwriter.h>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "basicdata/imports/importsheet.h"
#include "basicdata/imports/khglimport.h"
#include "basicdata/imports/spxxglimport.h"
#include "basicdata/imports/spxxglplimport.h"
#include "core/datamodule.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/progressshow.h"
#include "tests/basicdata/goodsfixture.h"
#include "tests/support/biffwriter.h"
#include "tests/support/libreoffice.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/tabletext.h"

namespace {

using Sheet = QList<QStringList>;  // the caption row first

// Decides the cell type in both writers. The whole text must parse, so "2.5" is a number while
// "A-1", "四元" and the empty text are not.
bool isNumber(const QString& text) {
  bool ok = false;
  text.toDouble(&ok);
  return ok;
}

// Writes data cells that parse as numbers as numeric cells and the rest as text, so the importer
// meets the cell types a typed-in sheet would have. The caption row is written as text whatever it
// holds.
QString writeXlsx(const QString& path, const Sheet& sheet) {
  lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(workbook, "Sheet1");
  for (int r = 0; r < sheet.size(); ++r)
    for (int c = 0; c < sheet[r].size(); ++c) {
      const QString& text = sheet[r][c];
      // An empty text writes no cell at all, so the importer has to cope with a missing cell and
      // not just with an empty string.
      if (text.isEmpty()) continue;
      if (r > 0 && isNumber(text))
        worksheet_write_number(ws, r, c, text.toDouble(), nullptr);
      else
        worksheet_write_string(ws, r, c, text.toUtf8().constData(), nullptr);
    }
  // The file reaches the disk only here, and the call also frees the workbook, so neither pointer
  // may be used afterwards.
  EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
  return path;
}

// Follows the same cell rules as writeXlsx. Texts are handed over as QString and not as a C
// string, which would end at the first NUL; the NUL test depends on that.
QString writeXls(const QString& path, const Sheet& sheet) {
  BiffWriter biff;
  biff.addSheet(u"Sheet1"_s);
  for (int r = 0; r < sheet.size(); ++r)
    for (int c = 0; c < sheet[r].size(); ++c) {
      const QString& text = sheet[r][c];
      if (text.isEmpty()) continue;
      if (r > 0 && isNumber(text))
        biff.number(r, c, text.toDouble());
      else
        biff.text(r, c, text);
    }
  EXPECT_TRUE(biff.save(path));
  return path;
}

// Our own writers' workbooks, and the same rows saved by LibreOffice Calc.
enum class Format { Xlsx, Xls, CalcXlsx, CalcXls };

// Every TEST_P of this fixture runs once for each Format, so the expected texts must hold for all
// four kinds of workbook.
class ImportTest : public GoodsTest, public ::testing::WithParamInterface<Format> {
 protected:
  void SetUp() override {
    GoodsTest::SetUp();
    // A class without subclasses that goodsWizard selects by its name; its number 01 is later
    // found in gc_sn of the imported goods.
    addClass(2, 1, u"01", u"饮料");
  }
  void TearDown() override {
    // Checked before the base class tears down, so a queued file answer that no chooser took fails
    // the test that queued it.
    files.verifyDone();
    GoodsTest::TearDown();
  }
  // Writes the sheet in the format under test and returns the file's path. The name is fixed for
  // each format, so a second call in one test replaces the first workbook.
  QString workbook(const Sheet& sheet) {
    switch (GetParam()) {
      case Format::Xlsx:
        return writeXlsx(dir.filePath(u"book.xlsx"_s), sheet);
      case Format::Xls:
        return writeXls(dir.filePath(u"book.xls"_s), sheet);
      case Format::CalcXlsx:
        return workbookSavedByLibreOffice(dir.filePath(u"book.csv"_s), sheet, u"xlsx"_s);
      case Format::CalcXls:
        return workbookSavedByLibreOffice(dir.filePath(u"book.csv"_s), sheet, u"xls"_s);
    }
    return {};
  }
  // Opens the file on the wizard's mapping panel and lists its rows.
  void openAndList(ImportWizard& wizard, const QString& path) {
    // The answer is queued before the click, because the click is what asks for the file.
    files.answerOpen(path);
    wizard.btnOpen->click();
    // The next button is enabled once the file has been read. A failed ASSERT leaves only this
    // helper, so the calling test goes on.
    ASSERT_TRUE(wizard.btnFieldsNext->isEnabled());
    wizard.btnFieldsNext->click();
    ASSERT_EQ(wizard.pages->currentWidget(), wizard.panelRows);
  }
  // Entry text and status of each listed row, in order.
  static std::string statuses() {
    // Reads the wizard's live dataset, so it shows the state at the moment of the call. A row that
    // was not imported has an empty status and ends in a blank, as in "丙厂 ".
    QStringList out;
    const qdb::Query& q = F_DataModule->Q_ImportData;
    for (int r = 0; r < q.recordCount(); ++r)
      out << q.value(r, u"id_exceldata"_s).toString() + u" "_s + q.value(r, u"id_status"_s).toString();
    return out.join(u'|').toStdString();
  }
  // The mapping as "caption=field tick" per workbook column.
  static std::string mapping() {
    // A column whose caption matches no field shows an empty field and tick 0, as in "数量= 0".
    QStringList out;
    const qdb::Query& q = F_DataModule->Q_Importchk;
    for (int r = 0; r < q.recordCount(); ++r)
      out << q.value(r, u"i_excelfield"_s).toString() + u"="_s + q.value(r, u"i_fieldid"_s).toString() + u" "_s +
                 q.value(r, u"i_sele"_s).toString();
    return out.join(u'|').toStdString();
  }
  // Takes the goods wizard through its start and class pages to the point where a file can be
  // opened. Tests that change an option such as chkAutoNumber do so between this and openAndList.
  TF_Spxxgl_Import* goodsWizard() {
    TF_Spxxgl_Import* w = F_Spxxgl_Import();
    w->show();
    w->btnStart->click();
    EXPECT_TRUE(w->btnClassNext->isEnabled());  // the first class without subclasses is taken
    // Without MatchRecursive only the top-level items would be searched, and a nested class would
    // not be found.
    const QList<QTreeWidgetItem*> found = w->classTree->findItems(u"饮料"_s, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1);
    // EXPECT does not stop the function, so this guard keeps first() from being called on an empty
    // list.
    if (!found.isEmpty()) w->classTree->setCurrentItem(found.first());
    EXPECT_EQ(w->lblClass->text(), u"饮料"_s);
    w->btnClassNext->click();
    return w;
  }

  QTemporaryDir dir;
  ScriptedFileChooser files;
};

TEST_P(ImportTest, GoodsRowsGetConsecutiveNumbersAndOpeningStockWhileARowWithoutUnitFails) {
  TF_Spxxgl_Import* w = goodsWizard();
  // The second row lacks its unit and must fail. The caption 数量 belongs to no goods field, so that
  // column stays unmapped and its 7 must not reach the stock.
  openAndList(*w, workbook({{u"商品名称"_s, u"单位"_s, u"预设进价"_s, u"期初库存"_s, u"数量"_s},
                            {u"可乐"_s, u"瓶"_s, u"2.5"_s, u"10"_s, u"7"_s},
                            {u"雪碧"_s, QString(), u"2"_s, u"5"_s, QString()},
                            {u"芬达"_s, u"箱"_s, QString(), QString(), QString()}}));
  EXPECT_EQ(mapping(), std::string("商品名称=g_name 1|单位=dw_name 1|预设进价=g_jj 1|期初库存=g_kc 1|数量= 0"));
  EXPECT_EQ(w->lblRows->text(), u"选择要导入的 商品资料（共3条记录）"_s);
  // The bar moves row by row, each step shown.
  qui::ProgressShow::setInterval(0);
  QList<int> shown;
  // The handler writes to a local list by reference, so it is disconnected right after the import
  // and cannot outlive that list.
  const QMetaObject::Connection watching = QObject::connect(w->progress, &QProgressBar::valueChanged, w,
                                                            [&](int v) { shown << v; });
  w->btnImport->click();
  QObject::disconnect(watching);
  // The interval is not tied to this wizard, so it is set again for whatever runs later in the
  // process.
  qui::ProgressShow::setInterval(50);
  // Percent of three rows, rounded down: 1/3 gives 33, 2/3 gives 66, 3/3 gives 100. The failed row
  // moves the bar too.
  EXPECT_EQ(shown, (QList<int>{33, 66, 100}));
  // The numbers here are the ones given when the rows were listed. 芬达 is listed as 20000003 but
  // stored as 20000002, because the failed row uses up no number.
  EXPECT_EQ(statuses(),
            std::string("[20000001]可乐 导入成功|[20000002]雪碧 导入失败,单位不能为空!|[20000003]芬达 导入成功"));
  ASSERT_EQ(prompts.texts().size(), 1);
  const QString summary = prompts.texts().first();
  for (const QString& part : {u"导入完毕"_s, u"共3条记录"_s, u"成功导入2条"_s, u"失败1条"_s, u"取消导入0条"_s})
    EXPECT_TRUE(summary.contains(part)) << summary.toStdString();
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s, {}, u""_s, u"|"_s),
            u"导入商品信息：共3条记录，成功导入2条"_s);
  EXPECT_EQ(tableText(u"select g_sn, g_name, g_kc, gc_sn from jxc_goods where g_sn <> '00000000' order by g_sn"_s),
            u"20000001:可乐:10:01,20000002:芬达:0:01"_s);
  // Every imported goods is opened in the warehouse, a quantity of 0 included.
  EXPECT_EQ(tableText(u"select g_sn, kc_sl, ck_sn from jxc_kcsp where g_sn <> '00000000' order by g_sn"_s),
            u"20000001:10:100001,20000002:0:100001"_s);
  // The opening ledger amount is stock times purchase price: 10 * 2.5 = 25 for 可乐. 芬达 has neither,
  // so both its values are 0.
  EXPECT_EQ(tableText(u"select g_sn, gl_sl, gl_zje, ghs_name from jxc_goodslist where gl_flag = 'qc' order by g_sn"_s),
            u"20000001:10:25:期初建账,20000002:0:0:期初建账"_s);
  // Both units came in with the imported rows.
  EXPECT_EQ(v(u"select count(*) from jxc_dw where dw_name in ('瓶', '箱')"_s), u"2"_s);
}

TEST_P(ImportTest, ManualNumbersRefuseATakenNumberAndFillAnEmptyOneFromTheClass) {
  addGoods(u"A-1", u"旧货");
  TF_Spxxgl_Import* w = goodsWizard();
  // With automatic numbers off, the numbers are taken from the workbook's 商品编号 column.
  w->chkAutoNumber->setChecked(false);
  // Four cases in one sheet: a number already taken, an empty number, a price that is no number
  // and a correct row. One failure must not stop the rows after it.
  openAndList(*w, workbook({{u"商品编号"_s, u"商品名称"_s, u"单位"_s, u"零售价"_s},
                            {u"A-1"_s, u"重号"_s, u"个"_s, u"3"_s},
                            {QString(), u"无号"_s, u"个"_s, u"4"_s},
                            {u"B-2"_s, u"坏价"_s, u"个"_s, u"四元"_s},
                            {u"B-3"_s, u"好价"_s, u"个"_s, u"5"_s}}));
  w->btnImport->click();
  // A row without a number is listed as [------]. Its real number is given on import, and the next
  // query finds it as 20000001.
  EXPECT_EQ(statuses(), std::string("[A-1]重号 导入失败,商品编号已经存在!|[------]无号 导入成功|"
                                    "[B-2]坏价 导入失败,零售价不是数字!|[B-3]好价 导入成功"));
  EXPECT_EQ(tableText(u"select g_sn, g_lsj from jxc_goods where g_name in ('无号', '坏价', '好价') order by id"_s),
            u"20000001:4,B-3:5"_s);
  // The refused row left neither goods nor stock behind.
  EXPECT_EQ(v(u"select count(*) from jxc_kcsp where g_sn = 'B-2'"_s), u"0"_s);
}

// Texts longer than their columns are cut to the columns' widths, which a server's columns hold
// no more than: the row imports whole on either engine, its opening ledger row and words too.
TEST_P(ImportTest, TextsLongerThanTheirColumnsAreCutToTheirWidths) {
  TF_Spxxgl_Import* w = goodsWizard();
  w->chkAutoNumber->setChecked(false);
  const QString number(40, u'N');
  // Each text is longer than its column: 40 against 32 for the number, 70 against 64 and 210
  // against 200 for the others.
  openAndList(*w, workbook({{u"商品编号"_s, u"商品名称"_s, u"单位"_s, u"规格型号"_s, u"商品条码"_s, u"颜色"_s,
                             u"生产厂商"_s, u"备注"_s, u"期初库存"_s},
                            {number, u"长货"_s, QString(70, u'个'), QString(70, u'规'), QString(70, u'B'),
                             QString(70, u'红'), QString(210, u'厂'), QString(210, u'注'), u"2"_s}}));
  w->btnImport->click();
  // The list still shows all 40 characters; the cut applies to what is stored.
  EXPECT_EQ(statuses(), "[" + number.toStdString() + "]长货 导入成功");
  EXPECT_EQ(tableText(u"select length(g_sn), length(dw_name), length(gg_name), length(g_sptm), length(color_name), "
                      "length(g_sccs), length(g_bz), g_kc from jxc_goods where g_name = '长货' order by id"_s),
            u"32:64:64:64:64:200:200:2"_s);
  // The ledger row must carry the same cut number as the goods, or the two could no longer be
  // joined.
  EXPECT_EQ(tableText(u"select g_sn, gl_sl, length(gg_name) from jxc_goodslist where gl_flag = 'qc' order by id"_s),
            number.left(32) + u":2:64"_s);
  EXPECT_EQ(tableText(u"select length(dw_name) from jxc_dw where dw_name like '个个%' order by id"_s), u"64"_s);
}

TEST_P(ImportTest, UntickingAColumnClearsItsFieldForSuppliersButNotForCustomers) {
  // One sheet serves both wizards, as each finds the caption of its own name column. 联系人 is known
  // to both.
  const Sheet sheet{{u"供货商名称"_s, u"客户名称"_s, u"联系人"_s}, {u"某厂"_s, u"某店"_s, u"赵"_s}};
  for (ImportWizard* w : std::initializer_list<ImportWizard*>{F_Ghsgl_Import(), F_Khgl_Import()}) {
    w->show();
    files.answerOpen(workbook(sheet));
    w->btnOpen->click();
    // The tick box acts on the current mapping row, so the third column has to be made current
    // first.
    F_DataModule->Q_Importchk.moveTo(2);  // 联系人, mapped by its caption
    w->chkFieldSele->setChecked(false);
    // Ticking again does not bring back the field the supplier wizard cleared, whereas the
    // customer wizard never let go of kh_lxr.
    w->chkFieldSele->setChecked(true);
    const bool supplier = w == F_Ghsgl_Import();
    EXPECT_EQ(v(u"select i_fieldid from jxc_importchk where i_excelfield = '联系人'"_s),
              supplier ? QString() : u"kh_lxr"_s);
    w->btnFieldsNext->click();
    w->btnImport->click();
    // Hidden before the loop shows the next wizard.
    w->hide();
  }
  // The contact 赵 is lost for the supplier because its column no longer has a field. ifnull makes
  // a null and an empty contact count alike.
  EXPECT_EQ(v(u"select ifnull(ghs_lxr, '') from jxc_ghsxx where ghs_name = '某厂'"_s), QString());
  EXPECT_EQ(v(u"select kh_lxr from jxc_khxx where kh_name = '某店'"_s), u"赵"_s);
}

TEST_P(ImportTest, CustomerImportRefusesASecondRowOfTheSameNameAndWritesTheOpeningAmount) {
  TF_Khgl_Import* w = F_Khgl_Import();
  w->show();
  // The second name differs from the first only by blanks around it, so names must be trimmed
  // before they are compared. The third row has an opening amount of 0.00, which must write no
  // ledger row.
  openAndList(*w, workbook({{u"客户名称"_s, u"联系人"_s, u"期初应收"_s, u"客户类型"_s, u"所属地区"_s},
                            {u"东风商行"_s, u"王"_s, u"150"_s, u"不存在的类型"_s, u"华东"_s},
                            {u" 东风商行 "_s, u"李"_s, u"20"_s, QString(), u"华东"_s},
                            {u"西湖小卖部"_s, QString(), u"0.00"_s, QString(), u"华东"_s}}));
  w->btnImport->click();
  EXPECT_EQ(statuses(), std::string("东风商行 导入成功|东风商行 导入失败,客户已经存在!|西湖小卖部 导入成功"));
  ASSERT_EQ(prompts.texts().size(), 1);
  EXPECT_TRUE(prompts.texts().first().contains(u"成功导入2条"_s));
  const QString sn = v(u"select kh_sn from jxc_khxx where kh_name = '东风商行'"_s);
  // A type that does not exist falls back to 1000, and the customer is opened for all warehouses,
  // stored as -1.
  EXPECT_EQ(tableText(u"select kt_sn, ck_sn, ck_name, kh_lwje from jxc_khxx where kh_sn = :s"_s, {{u"s"_s, sn}}),
            u"1000:-1:所有仓库:150"_s);
  // The opening amount goes into both tables, the document and the ledger. One row in each shows
  // that neither the refused 20 nor the 0.00 was written.
  for (const QString& table : {u"jxc_ysyfk_dj"_s, u"jxc_ysyfk"_s}) {
    EXPECT_EQ(v(u"select count(*) from %1"_s.arg(table)), u"1"_s) << table.toStdString();
    EXPECT_EQ(tableText(u"select k_ghskh, k_type, k_djlx, k_ljje, k_note, substr(gl_djh, 1, 2) from %1"_s.arg(table)),
              sn + u":kh:YS:150:导入时应收款:YS"_s)
        << table.toStdString();
  }
  EXPECT_EQ(v(u"select k_check from jxc_ysyfk_dj"_s), u"1"_s);
  // All three rows name 华东, yet the region is added once.
  EXPECT_EQ(v(u"select count(*) from jxc_zone where z_name = '华东'"_s), u"1"_s);
}

TEST_P(ImportTest, SupplierImportAddsNewTypesCountsUntickedRowsAndFailsANonNumericAmount) {
  TF_Ghsgl_Import* w = F_Ghsgl_Import();
  w->show();
  openAndList(*w, workbook({{u"供货商名称"_s, u"期初应付"_s, u"供货商类型"_s},
                            {u"甲厂"_s, u"abc"_s, u"新类型"_s},
                            {QString(), u"5"_s, QString()},
                            {u"乙厂"_s, u"30"_s, u"新类型"_s},
                            {u"丙厂"_s, u"40"_s, QString()}}));
  // Four data rows, but the one without a name is not listed, although it has an amount. It is
  // missing from the summary's counts as well.
  EXPECT_EQ(w->lblRows->text(), u"选择要导入的 供货商资料（共3条记录）"_s);
  // The last row is left out by the operator.
  w->gridRows->setFocus();
  // Row 2 counted from 0 is 丙厂, since the nameless row is not in the list. The space key takes its
  // tick away.
  w->gridRows->setCurrentIndex(w->gridRows->model()->index(2, 1));
  QTest::keyClick(w->gridRows, Qt::Key_Space);
  w->btnImport->click();
  // The unticked row keeps an empty status: it is counted as cancelled, not as failed, so 1
  // imported, 1 failed and 1 cancelled make up the 3.
  EXPECT_EQ(statuses(), std::string("甲厂 导入失败,期初应付不是数字!|乙厂 导入成功|丙厂 "));
  ASSERT_EQ(prompts.texts().size(), 1);
  for (const QString& part : {u"共3条记录"_s, u"成功导入1条"_s, u"失败1条"_s, u"取消导入1条"_s})
    EXPECT_TRUE(prompts.texts().first().contains(part)) << prompts.texts().first().toStdString();
  EXPECT_EQ(tableText(u"select ghs_name from jxc_ghsxx where ghs_name like '%厂' order by id"_s), u"乙厂"_s);
  // 甲厂 and 乙厂 both name the new type, but it must exist only once.
  EXPECT_EQ(v(u"select count(*) from jxc_ghstype where gt_name = '新类型'"_s), u"1"_s);
  // The amount is compared inside the query, so the result does not depend on how a number is
  // turned into text.
  EXPECT_EQ(tableText(u"select k_djlx, k_type, case when k_ljje = 30 then 1 else 0 end from jxc_ysyfk order by id"_s),
            u"YF:ghs:1"_s);
}

TEST_P(ImportTest, IngredientRowsAreJudgedAndOnlyCorrectOnesAreAdded) {
  addGoods(u"P1", u"套餐");
  addGoods(u"C1", u"面包");
  addGoods(u"C2", u"牛奶");
  // Makes C2 an ingredient already, so its row in the workbook must be judged a duplicate and its
  // stored quantity stay 1.
  execSql(u"insert into jxc_plxx (g_sn, pl_gsn, pl_sl, a_name) values ('P1', 'C2', 1, 'admin')"_s);
  // Names the product that receives the ingredients, so it is set before the wizard is opened.
  openParam = u"P1"_s;
  TF_Spxxgl_PlImport* w = F_Spxxgl_PlImport();
  w->show();
  // Each row but the two good ones for C1 has a different fault. The long number is cut to 32
  // characters in the list, and the blank row is listed and judged like the others.
  files.answerOpen(workbook({{u"商品编号"_s, u"数量"_s},
                             {u"C1"_s, u"2"_s},
                             {u"C2"_s, u"1"_s},
                             {u"X9"_s, u"1"_s},
                             {QString(), QString()},
                             {u"C1"_s, u"0"_s},
                             {u"C1"_s, u"abc"_s},
                             {QString(40, u'C'), u"1"_s},
                             {u"C1"_s, u"3"_s}}));
  w->btnOpen->click();
  ASSERT_TRUE(w->btnNext->isEnabled());
  w->btnNext->click();
  QStringList verdicts;
  const qdb::Query& q = F_DataModule->Q_JhImport;
  for (int r = 0; r < q.recordCount(); ++r)
    verdicts << q.value(r, u"g_sn"_s).toString() + u":"_s + q.value(r, u"ts_dzl"_s).toString() + u":"_s +
                    q.value(r, u"ts_note"_s).toString();
  // ts_dzl is 0 for a row that can be imported and 2 for a faulty one. C1 passes twice, with 2 and
  // with 3, because a row is not held against the other rows of the sheet.
  EXPECT_EQ(verdicts.join(u'|').toStdString(),
            std::string("C1:0:可顺利导入|C2:2:该配料已存在|X9:2:商品不存在|:2:数量不能为空|C1:2:数量不能为零或负数|"
                        "C1:2:数量不是数字|" +
                        std::string(32, 'C') + ":2:商品不存在|C1:0:可顺利导入"));
  w->btnImport->click();
  ASSERT_EQ(prompts.texts().size(), 1);
  for (const QString& part : {u"共8条记录"_s, u"成功导入2条"_s, u"失败6条"_s})
    EXPECT_TRUE(prompts.texts().first().contains(part)) << prompts.texts().first().toStdString();
  // Both correct rows for C1 become lines of their own; their quantities are not added up.
  EXPECT_EQ(tableText(u"select pl_gsn, pl_sl from jxc_plxx where g_sn = 'P1' order by id"_s), u"C2:1,C1:2,C1:3"_s);
  // The table is empty once the import is over.
  EXPECT_EQ(v(u"select count(*) from jxc_tempspxf"_s), u"0"_s);
}

// A workbook of the older format may carry a NUL in a text, which no database keeps: that row
// fails naming its column by the sheet's caption, and the others are imported.
TEST_P(ImportTest, ARowWhoseTextHoldsANulFailsNamingItsColumn) {
  // A parameterized test runs for every format, so the ones that do not apply are skipped at the
  // start.
  if (GetParam() != Format::Xls) GTEST_SKIP() << "only our writer's workbook of the older format carries a NUL";
  TF_Spxxgl_Import* w = goodsWizard();
  // QChar(0) stands in the middle of the note, so a reader that stopped at the NUL would import 冰
  // instead of refusing the row.
  openAndList(*w, workbook({{u"商品名称"_s, u"单位"_s, u"备注"_s},
                            {u"可乐"_s, u"瓶"_s, u"冰"_s + QChar(0) + u"镇"_s},
                            {u"雪碧"_s, u"瓶"_s, u"常温"_s}}));
  EXPECT_EQ(mapping(), std::string("商品名称=g_name 1|单位=dw_name 1|备注=g_bz 1"));
  w->btnImport->click();
  EXPECT_EQ(statuses(), std::string("[20000001]可乐 导入失败,“备注”中含有不能保存的空字符（NUL）!|"
                                    "[20000002]雪碧 导入成功"));
  // Neither a shortened note nor the goods itself is left of the refused row.
  EXPECT_EQ(tableText(u"select g_name, g_bz from jxc_goods where g_sn <> '00000000'"_s), u"雪碧:常温"_s);
}

// A cell that reads as no finite number is no number: the file would store "inf" or "nan" as
// null, a server as itself.
TEST(ImportCellTest, OnlyAFiniteNumberIsANumber) {
  // Maps the field to column 0, so a row of one cell is enough and no workbook or database is
  // needed.
  const importing::FieldColumns columns{{u"g_jj"_s, 0}};
  for (const char* cell : {"inf", "-inf", "nan", "abc"}) {
    const QStringList cells{QString::fromLatin1(cell)};
    EXPECT_THROW(importing::MappedRow(cells, columns).number(u"g_jj"_s, u"预设进价"_s), importing::RowRefused) << cell;
  }
  // Blanks around a number are no fault.
  const QStringList cells{u" 2.5 "_s};
  EXPECT_EQ(importing::MappedRow(cells, columns).number(u"g_jj"_s, u"预设进价"_s), 2.5);
}

std::string formatName(const ::testing::TestParamInfo<Format>& info) {
  // Indexed by the enum's value, so the order must match Format, and a new format needs a name
  // here. GoogleTest allows only letters, digits and underscores in these names.
  static const char* const names[] = {"xlsx", "xls", "calc_xlsx", "calc_xls"};
  return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Formats, ImportTest,
                         ::testing::Values(Format::Xlsx, Format::Xls, Format::CalcXlsx, Format::CalcXls), formatName);

// Not parameterized, since the file it opens is no workbook in any format. It has no TearDown of
// its own, so the test itself checks that the file answer was used.
class ImportRefusalTest : public GoodsTest {
 protected:
  QTemporaryDir dir;
  ScriptedFileChooser files;
};

TEST_F(ImportRefusalTest, ATextFileNamedAsAWorkbookIsRefusedAndNothingIsWritten) {
  const QString path = dir.filePath(u"goods.xlsx"_s);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Plain text under the name goods.xlsx: the content has to be what decides, not the extension.
  file.write("商品名称,单位\n可乐,瓶\n");
  file.close();
  TF_Khgl_Import* w = F_Khgl_Import();
  w->show();
  prompts.expectMessage(u"您没有安装Excel或导入文件不是Excel，不能进行导入操作！"_s);
  files.answerOpen(path);
  w->btnOpen->click();
  EXPECT_FALSE(w->btnFieldsNext->isEnabled());
  // The refusal comes before any column is recorded, so the mapping table stays empty.
  EXPECT_EQ(v(u"select count(*) from jxc_importchk"_s), u"0"_s);
  // Compares the count of all customers with that of customer 100001 alone, so they are equal only
  // if no other customer exists.
  EXPECT_EQ(v(u"select count(*) from jxc_khxx"_s), v(u"select count(*) from jxc_khxx where kh_sn = '100001'"_s));
  files.verifyDone();
}

}  // namespace
