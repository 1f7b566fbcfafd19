/*
 * Writes small workbooks to a temporary directory and checks that WorkbookReader returns them as
 * rows of text. Xlsx files come from libxlsxwriter or, where that library would not produce the
 * content, from zip parts put together by hand; xls files come from BiffWriter. In each reading
 * test a reader is given a path with prepare and then asked for sheet names or rows, and
 * unreadable input must surface as an ExcelError. The last two tests need no files and call the
 * number and date text functions directly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>
#include <zip.h>

#include <functional>

#include "platform/excel/celltext.h"
#include "platform/excel/numberformat.h"
#include "platform/excel/workbookreader.h"
#include "tests/support/biffwriter.h"

namespace {

using qexcel::ExcelError;
using qexcel::WorkbookReader;
using Rows = QList<QStringList>;

// Each test gets its own directory, so file names may repeat between tests. The helpers that
// return a value check with EXPECT, because gtest's ASSERT macros return without a value and
// compile only in void functions.
class WorkbookReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // The workbook is written out and freed by workbook_close, so the sheet and format pointers that
  // fill obtains must not be used after it returns.
  QString writeXlsx(const QString& name, const std::function<void(lxw_workbook*)>& fill) {
    const QString path = dir.filePath(name);
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    fill(workbook);
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return path;
  }

  // A package of the given parts, for workbooks that a writer would not produce.
  QString writePackage(const QString& name, const QList<std::pair<QString, QByteArray>>& parts) {
    const QString path = dir.filePath(name);
    int error = 0;
    // ZIP_TRUNCATE drops whatever an earlier file of the same name held, so the package contains
    // just the given parts.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(zip, nullptr);
    for (const auto& [part, bytes] : parts) {
      // libzip does not copy a buffer source, and with a last argument of 0 it does not free it
      // either. The bytes are read only in zip_close, so each part needs a copy on the heap that
      // stays in place until then.
      auto* copy = new QByteArray(bytes);
      zip_source_t* source = zip_source_buffer(zip, copy->constData(), copy->size(), 0);
      zip_file_add(zip, part.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
      kept.emplace_back(copy);
    }
    EXPECT_EQ(zip_close(zip), 0);
    // Allowed only now that zip_close has read the buffers; clearing earlier would leave the
    // sources pointing at freed memory.
    kept.clear();
    return path;
  }

  // Opening with WriteOnly truncates, so writing the same name again replaces the earlier content
  // entirely.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  static QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Uses a new reader for each call, so nothing carries over from one file to the next. An empty
  // sheet name is passed on as it is.
  static Rows read(const QString& path, const QString& sheet = {}) {
    WorkbookReader reader;
    reader.prepare(path);
    return reader.readSheet(sheet);
  }

  // A one-sheet package whose sheet part is the given <sheetData> content.
  QString writeSheetPackage(const QString& name, const QByteArray& sheetData, const QByteArray& sharedStrings = {}) {
    // The names are chosen so that the sheet is found only through its relationship: the sheet has
    // sheetId 1 but r:id rId7, and its part is data.xml, not the customary sheet1.xml. One target
    // is absolute (/xl/worksheets/data.xml) and the other relative to xl/ (strings.xml), so both
    // forms have to be resolved.
    QList<std::pair<QString, QByteArray>> parts = {
        {"_rels/.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="Data" sheetId="1" r:id="rId7"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/data.xml"/>)"
         R"(<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/></Relationships>)"},
        {"xl/worksheets/data.xml",
         R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
             sheetData + "</sheetData></worksheet>"},
    };
    if (!sharedStrings.isEmpty())
      parts.append({"xl/strings.xml",
                    R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
                        sharedStrings + "</sst>"});
    return writePackage(name, parts);
  }

  QTemporaryDir dir;
  // Owns the part buffers between zip_source_buffer and zip_close in writePackage. It holds
  // pointers so that growth of the vector does not move the QByteArray objects themselves.
  std::vector<std::unique_ptr<QByteArray>> kept;
};

TEST_F(WorkbookReaderTest, XlsxGoodsSheetReadsAsTheSheetShowsIt) {
  const QString path = writeXlsx("goods.xlsx", [](lxw_workbook* wb) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, "商品");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* plain = workbook_add_format(wb);
    format_set_bold(plain);
    const char* captions[] = {"商品名称", "单位", "预设售价", "商品条码", "期初库存"};
    for (int c = 0; c < 5; ++c) worksheet_write_string(ws, 0, c, captions[c], nullptr);
    worksheet_write_string(ws, 1, 0, "不锈钢保温杯 500ml", nullptr);
    worksheet_write_string(ws, 1, 1, "个", nullptr);
    worksheet_write_number(ws, 1, 2, 12, nullptr);
    worksheet_write_number(ws, 1, 3, 6901234567890, nullptr);
    // The last argument is the result stored beside the formula. It agrees with C2*2 for C2 = 12,
    // and the row is expected to show 24, not the formula's text.
    worksheet_write_formula_num(ws, 1, 4, "=C2*2", nullptr, 24);
    worksheet_write_string(ws, 2, 0, "个", nullptr);  // the same shared string as B2
    worksheet_write_number(ws, 2, 2, 12.5, nullptr);
    worksheet_write_number(ws, 2, 4, -3.75, nullptr);
    worksheet_write_boolean(ws, 3, 1, 1, nullptr);
    lxw_datetime day = {2024, 3, 5, 0, 0, 0};
    worksheet_write_datetime(ws, 3, 3, &day, date);
    worksheet_write_number(ws, 5, 6, 0.1, nullptr);  // a lone cell past an empty row widens every row
    worksheet_write_blank(ws, 9, 0, plain);          // formatted but empty: not a row of data
  });

  // Columns run to index 6 because of the lone 0.1, so each row has seven cells. Row index 4 was
  // never written but stands between data and is kept as empty texts, while the blank cell at row
  // index 9 adds nothing after row index 5.
  const Rows expected = {
      {"商品名称", "单位", "预设售价", "商品条码", "期初库存", "", ""},
      {"不锈钢保温杯 500ml", "个", "12", "6901234567890", "24", "", ""},
      {"个", "", "12.5", "", "-3.75", "", ""},
      {"", "TRUE", "", "2024-03-05", "", "", ""},
      {"", "", "", "", "", "", ""},
      {"", "", "", "", "", "", "0.1"},
  };
  EXPECT_EQ(read(path), expected);
}

TEST_F(WorkbookReaderTest, SheetsAreListedInOrderAndChosenByName) {
  const QString path = writeXlsx("two.xlsx", [](lxw_workbook* wb) {
    worksheet_write_string(workbook_add_worksheet(wb, "客户"), 0, 0, "first", nullptr);
    worksheet_write_string(workbook_add_worksheet(wb, "Sheet2"), 0, 0, "second", nullptr);
  });
  WorkbookReader reader;
  reader.prepare(path);
  // prepare only notes the path; the first request for content opens the file, which the isOpen
  // checks on both sides of sheetNames show.
  EXPECT_FALSE(reader.isOpen());
  EXPECT_EQ(reader.sheetNames(), QStringList({"客户", "Sheet2"}));
  EXPECT_TRUE(reader.isOpen());
  EXPECT_EQ(reader.readSheet(), Rows({{"first"}}));
  EXPECT_EQ(reader.readSheet("客户"), Rows({{"first"}}));
  EXPECT_EQ(reader.readSheet("Sheet2"), Rows({{"second"}}));
  // Sheet names match whatever their case, as they do in Excel.
  EXPECT_EQ(reader.readSheet("sheet2"), Rows({{"second"}}));

  try {
    reader.readSheet("Sheet3");
    FAIL() << "an unknown sheet was read";
  } catch (const ExcelError& e) {
    // The message must give both the sheet asked for and the file, so that a user can tell which
    // of the two to correct.
    EXPECT_TRUE(e.message().contains("Sheet3")) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
  }

  reader.close();
  EXPECT_FALSE(reader.isOpen());
  EXPECT_EQ(reader.readSheet("Sheet2"), Rows({{"second"}}));  // reopens on demand
}

TEST_F(WorkbookReaderTest, HandWrittenPackageCellsAndStrings) {
  // Cells without references follow the previous one; phonetic runs are no part of the text;
  // inline and formula strings, error values and "_xHHHH_" escapes read as Excel shows them.
  const QString path = writeSheetPackage(
      "hand.xlsx",
      R"(<row r="1"><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c r="E1" t="inlineStr"><is><r><t>内联</t></r><r><t xml:space="preserve"> 文本</t></r></is></c></row>)"
      R"(<row r="3"><c r="B3" t="str"><f>A1&amp;"x"</f><v>价格x</v></c><c t="e"><v>#DIV/0!</v></c><c t="s"><v>9</v></c><c t="n"><v>1.5E+3</v></c></row>)"
      R"(<row><c t="s"><v>2</v></c></row>)",
      R"(<si><t>东京</t><rPh sb="0" eb="2"><t>トウキョウ</t></rPh></si><si><r><t>粗</t></r><r><t>体</t></r></si><si><t>A_x000D_B</t></si>)");
  // Row 1: two cells without references take A and B, then E1 leaves C and D empty. Row 2 is
  // absent from the XML and comes back as empty texts. In row 3 the cells after B3 take C, D and
  // E; shared string 9 does not exist, as the table has three, and reads as empty, while 1.5E+3
  // becomes 1500. The last row has no number, so it follows as row 4, and its _x000D_ turns into a
  // carriage return.
  const Rows expected = {
      {"东京", "粗体", "", "", "内联 文本"},
      {"", "", "", "", ""},
      {"", "价格x", "#DIV/0!", "", "1500"},
      {"A\rB", "", "", "", ""},
  };
  EXPECT_EQ(read(path), expected);
}

TEST_F(WorkbookReaderTest, ExtensionChoosesTheReaderWhateverItsCase) {
  struct Case {
    const char* name;
    WorkbookReader::Format format;
  };
  // Only the last suffix counts: a.xls.bak is not taken for an xls, and everything but xls falls
  // to the xlsx reader. None of these files exists, so the format must be known from the name
  // alone.
  const Case cases[] = {{"a.xls", WorkbookReader::Format::Xls},      {"a.XLS", WorkbookReader::Format::Xls},
                        {"a.Xls", WorkbookReader::Format::Xls},      {"a.xlsx", WorkbookReader::Format::Xlsx},
                        {"a.XLSX", WorkbookReader::Format::Xlsx},    {"a.xlsm", WorkbookReader::Format::Xlsx},
                        {"a.xls.bak", WorkbookReader::Format::Xlsx}, {"noextension", WorkbookReader::Format::Xlsx}};
  for (const Case& c : cases) {
    WorkbookReader reader;
    reader.prepare(dir.filePath(c.name));
    EXPECT_EQ(reader.format(), c.format) << c.name;
    EXPECT_FALSE(reader.isOpen());
  }

  // The same files in capitals are read, each by its own reader.
  const QString xlsx = writeXlsx("UPPER.XLSX", [](lxw_workbook* wb) {
    worksheet_write_string(workbook_add_worksheet(wb, "S"), 0, 0, "xlsx", nullptr);
  });
  BiffWriter biff;
  biff.addSheet("S");
  biff.text(0, 0, "xls");
  const QString xls = dir.filePath("UPPER.XLS");
  ASSERT_TRUE(biff.save(xls));
  EXPECT_EQ(read(xlsx), Rows({{"xlsx"}}));
  EXPECT_EQ(read(xls), Rows({{"xls"}}));
}

TEST_F(WorkbookReaderTest, XlsWorkbookReadsLikeTheXlsx) {
  BiffWriter biff;
  biff.addSheet("商品");
  biff.text(0, 0, "商品名称");
  biff.text(0, 1, "预设售价");
  biff.text(0, 2, "商品条码");
  biff.text(0, 4, "日期");
  biff.text(1, 0, "保温杯");
  // A whole number is stored in two ways here, 12 through integerRk and 12 through number two
  // lines of data apart; both must read as "12" with no decimals.
  biff.integerRk(1, 1, 12);
  biff.number(1, 2, 6901234567890);
  biff.date(1, 4, 45356);  // 2024-03-05
  biff.text(2, 0, "保温杯");
  biff.number(2, 1, 12.5);
  biff.number(2, 2, 12);
  biff.addSheet("Sheet2");
  biff.text(0, 0, "second");
  const QString path = dir.filePath("goods.xls");
  ASSERT_TRUE(biff.save(path));

  WorkbookReader reader;
  reader.prepare(path);
  EXPECT_EQ(reader.sheetNames(), QStringList({"商品", "Sheet2"}));
  const Rows expected = {
      {"商品名称", "预设售价", "商品条码", "", "日期"},
      {"保温杯", "12", "6901234567890", "", "2024-03-05"},
      {"保温杯", "12.5", "12", "", ""},
  };
  EXPECT_EQ(reader.readSheet(), expected);
  EXPECT_EQ(reader.readSheet("Sheet2"), Rows({{"second"}}));
  EXPECT_THROW(reader.readSheet("Sheet3"), ExcelError);
}

TEST_F(WorkbookReaderTest, BadFilesThrowNamingTheFile) {
  const QString goodXlsx = writeXlsx("good.xlsx", [](lxw_workbook* wb) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, "S");
    // Enough rows that the half kept for cut.xlsx is still a sizeable piece of a zip. The zip's
    // central directory stands at the end of the file and is lost with the other half.
    for (int r = 0; r < 200; ++r) worksheet_write_string(ws, r, 0, "some text to make the sheet longer", nullptr);
  });
  BiffWriter biff;
  biff.addSheet("S");
  biff.text(0, 0, "x");
  const QByteArray goodXls = BiffWriter::compoundFile(biff.workbookStream());
  const QByteArray goodXlsxBytes = readFile(goodXlsx);

  // Besides missing, empty and cut files, some have the other format's content under their name:
  // the extension picks the reader, which must then refuse the bytes. The cut xls keeps the
  // 512-byte compound file header and little more. XFE is column 16385, one past Excel's last
  // column XFD, and row 99999999 is far beyond the limit of 1048576, so neither may lead to a huge
  // table. The last entry is a directory.
  const QList<QString> bad = {
      dir.filePath("missing.xlsx"),
      dir.filePath("missing.xls"),
      writeFile("text.xlsx", "商品名称,单位\n"),
      writeFile("text.xls", "商品名称,单位\n"),
      writeFile("empty.xlsx", {}),
      writeFile("empty.xls", {}),
      writeFile("cut.xlsx", goodXlsxBytes.left(goodXlsxBytes.size() / 2)),
      writeFile("cut.xls", goodXls.left(700)),
      writeFile("xls-named.xlsx", goodXls),
      writeFile("xlsx-named.xls", goodXlsxBytes),
      writePackage("no-workbook.xlsx", {{"hello.txt", "hi"}}),
      writePackage("no-sheets.xlsx", {{"xl/workbook.xml", "<workbook><sheets/></workbook>"}}),
      writePackage("broken-workbook.xlsx", {{"xl/workbook.xml", "<workbook><sheets><sheet name="}}),
      writeSheetPackage("broken-sheet.xlsx", "<row><c><v>1</v></c>"),
      writeSheetPackage("far-cell.xlsx", R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"),
      writeSheetPackage("huge-row.xlsx", R"(<row r="99999999"><c><v>1</v></c></row>)"),
      dir.path(),
  };
  for (const QString& path : bad) {
    // A file read without error is recorded and the loop goes on, so one run reports every such
    // file. Exceptions other than ExcelError are not caught and fail the test.
    try {
      const Rows rows = read(path);
      ADD_FAILURE() << "read without error: " << path.toStdString();
    } catch (const ExcelError& e) {
      EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
  }
}

TEST_F(WorkbookReaderTest, DamagedBytesGiveRowsOrAnErrorNeverACrash) {
  const QString xlsxPath = writeXlsx("good.xlsx", [](lxw_workbook* wb) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, "S");
    for (int r = 0; r < 20; ++r) {
      worksheet_write_string(ws, r, 0, "保温杯", nullptr);
      worksheet_write_number(ws, r, 1, r * 1.5, nullptr);
    }
  });
  BiffWriter biff;
  biff.addSheet("S");
  for (int r = 0; r < 20; ++r) {
    biff.text(r, 0, QString("商品%1").arg(r));
    biff.number(r, 1, r * 1.5);
    biff.integerRk(r, 2, r);
  }
  const QList<std::pair<QString, QByteArray>> originals = {
      {"damaged.xlsx", readFile(xlsxPath)}, {"damaged.xls", BiffWriter::compoundFile(biff.workbookStream())}};

  for (const auto& [name, original] : originals) {
    // A fixed seed, set anew for each original, makes the damage the same in every run, so a
    // failing round can be repeated.
    quint32 seed = 12345;
    for (int round = 0; round < 300; ++round) {
      QByteArray bytes = original;
      // Between one and eight bytes are overwritten: round 0 changes one, round 7 eight, and round
      // 8 starts again at one.
      for (int flip = 0; flip < 1 + round % 8; ++flip) {
        seed = seed * 1103515245 + 12345;
        // The position comes from the bits above the lowest eight, since the low bits of such a
        // generator repeat after short periods. The first step gives seed 3554416254, so the new
        // byte is its top eight bits, 211.
        bytes[int((seed >> 8) % bytes.size())] = char(seed >> 24);
      }
      const QString path = writeFile(name, bytes);
      try {
        WorkbookReader reader;
        reader.prepare(path);
        // What the rows hold is not checked, as damage may leave a file readable with other
        // content. Both rows and an ExcelError are accepted; another exception or a crash is not.
        for (const QString& sheet : reader.sheetNames()) reader.readSheet(sheet);
      } catch (const ExcelError&) {
      }
    }
  }
}

// Values are rounded to 15 significant digits and written out without an exponent:
// 1234567890123456789 becomes 1234567890123460000, and 0.1 + 0.2, which is slightly above 0.3 in
// binary, becomes 0.3. Negative zero loses its sign.
TEST(ExcelCellText, NumbersReadAsTheGeneralFormatShowsThem) {
  const std::pair<double, const char*> cases[] = {
      {12, "12"},
      {12.5, "12.5"},
      {-3.75, "-3.75"},
      {0, "0"},
      {-0.0, "0"},
      {6901234567890, "6901234567890"},
      {690123456789012, "690123456789012"},
      {1234567890123456789.0, "1234567890123460000"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {0.0000001, "0.0000001"},
      {99.99, "99.99"},
      {1e20, "100000000000000000000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(qexcel::numberText(value), QString(text)) << value;
  // The overload for text parses the number first, so an exponent in the file disappears; text
  // that is no number gives an empty string.
  EXPECT_EQ(qexcel::numberText(QString("1.2E+1")), QString("12"));
  EXPECT_EQ(qexcel::numberText(QString("abc")), QString());
}

TEST(ExcelCellText, DateSerialsAndDateFormats) {
  // The whole part counts days and the fraction is the time of day: .75 of 24 hours is 18:00:00. A
  // serial below 1, such as 0.5, has no date and gives the time alone.
  EXPECT_EQ(qexcel::dateText(45356), QString("2024-03-05"));
  EXPECT_EQ(qexcel::dateText(45356.75), QString("2024-03-05 18:00:00"));
  EXPECT_EQ(qexcel::dateText(0.5), QString("12:00:00"));
  EXPECT_EQ(qexcel::dateText(1), QString("1900-01-01"));
  // Excel counts a 29 February 1900 that never existed, as serial 60. Counting real days from
  // serial 1 would make 61 the 2nd of March, so the conversion has to allow for that extra day.
  EXPECT_EQ(qexcel::dateText(61), QString("1900-03-01"));
  // With the second argument true, days count from 1904-01-01 as serial 0, the other date system a
  // workbook can use.
  EXPECT_EQ(qexcel::dateText(0, true), QString("1904-01-01"));

  // A date letter counts only where it acts as a format code. The d in [Red], the letters in the
  // quoted "day " and the escaped m are no date parts, whereas [h] is elapsed hours and does
  // count, and a locale prefix such as [$-804] does not hide the date after it.
  const std::pair<const char*, bool> codes[] = {
      {"yyyy-mm-dd", true},
      {"yyyy\"年\"m\"月\"d\"日\"", true},
      {"h:mm AM/PM", true},
      {"[h]:mm:ss", true},
      {"[$-804]yyyy/m/d", true},
      {"0.00", false},
      {"#,##0;[Red]-#,##0", false},
      {"\"day \"0", false},
      {"0.00\\m", false},
      {"General", false},
      {"@", false},
      {"0.00_);(0.00)", false},
  };
  for (const auto& [code, isDate] : codes) EXPECT_EQ(qexcel::isDateFormatCode(code), isDate) << code;
}

}  // namespace
