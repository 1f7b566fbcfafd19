// The shipped report templates: each one loads and draws with sample data, the document
// templates exist, and each reads only the variables and line fields its document gives.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

#include "core/dbo.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "tests/core/posting_shop.h"

namespace {

// The folder is taken from the test executable's location, so the result does not depend on the
// directory the tests are started from.
QString reportDir() { return QCoreApplication::applicationDirPath() + "/report"; }

// What a template's texts refer to, read from the file itself.
struct TemplateRefs {
  // The Name of each item inside the element, in file order and unfiltered.
  QStringList declared;                    // <Variables>
  QSet<QString> variables;                 // [name]
  // A sorted map, so fillSampleTables numbers its tables in the same order on every run.
  QMap<QString, QSet<QString>> fields;     // dataset -> fields, from [ds."f"] and <ds."f">
  // One text puts a key in at most one of these sets, but several texts showing the same field can
  // put it in more. fillSampleTables then settles it by looking at barcodes first, then numbers,
  // then dates.
  QSet<QString> numbers, dates, barcodes;  // "ds.f" shown as a number, a date, a barcode
};

// Streams the template once and collects references from each element's Text attribute. A file
// that cannot be opened gives an empty result and no error, so a caller that needs references must
// check for that itself.
TemplateRefs readRefs(const QString& path) {
  TemplateRefs refs;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return refs;
  // For [frxDBDataset1."sl"] the captures are frxDBDataset1 and sl. The angle form finds the field
  // inside an expression such as [SUM(<ds."f">)]. The re delimiter is needed because the pattern
  // contains a parenthesis followed by a quote, which would end a plain raw string.
  static const QRegularExpression field(R"re([\[<]\s*([A-Za-z0-9_]+)\."([^"]+)"\s*[\]>])re");
  // Matches only when the bare name fills the whole bracket. [ds."f"] and [SUM(...)] fall through
  // because a dot or a parenthesis follows the name.
  static const QRegularExpression variable(R"(\[\s*([A-Za-z_][A-Za-z0-9_]*)\s*\])");
  // A field inside a sum or count gets numeric samples even when the element has no numeric
  // format, since sample text could not be added up.
  static const QRegularExpression aggregate(R"(\[\s*(SUM|COUNT)\()");
  bool inVariables = false;
  for (QXmlStreamReader xml(&f); !xml.atEnd();) {
    xml.readNext();
    // This has to run before the start-element filter below, which skips end elements. Otherwise
    // the flag would stay set and later items outside the block would count as declared.
    if (xml.isEndElement() && xml.name() == QLatin1String("Variables")) inVariables = false;
    if (!xml.isStartElement()) continue;
    const auto attrs = xml.attributes();
    if (xml.name() == QLatin1String("Variables")) inVariables = true;
    if (inVariables && xml.name() == QLatin1String("item")) refs.declared << attrs.value("Name").toString();
    if (!attrs.hasAttribute("Text")) continue;
    const QString text = attrs.value("Text").toString();
    const QString kind = attrs.value("DisplayFormat.Kind").toString();
    const bool barcode = xml.name() == QLatin1String("TfrxBarCodeView");
    // A text may hold several fields. The format belongs to the element, so they are all filed
    // under the same kind.
    for (auto it = field.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      const QString key = m.captured(1) + "." + m.captured(2);
      refs.fields[m.captured(1)] << m.captured(2);
      if (barcode)
        refs.barcodes << key;
      else if (kind == QLatin1String("fkNumeric") || aggregate.match(text).hasMatch())
        refs.numbers << key;
      else if (kind == QLatin1String("fkDateTime"))
        refs.dates << key;
    }
    for (auto it = variable.globalMatch(text); it.hasNext();) {
      const QString name = it.next().captured(1);
      if (name != "Date" && name != "Time") refs.variables << name;  // the engine's own: the print's moment
    }
  }
  return refs;
}

// Runs the external pdftotext tool, with "-" sending the text to standard output. A tool that
// cannot start or takes more than 60 seconds gives an empty string, which the caller sees as a
// drawing without text.
QString pdfLayoutText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList shippedTemplates() { return QDir(reportDir()).entryList({"*.fr3"}, QDir::Files, QDir::Name); }

// One table per dataset of three rows: numbers where the template shows numbers, a valid
// EAN-13 for barcodes, dates, and text elsewhere.
void fillSampleTables(qdb::Database& db, const TemplateRefs& refs, std::vector<std::unique_ptr<qdb::Query>>& queries,
                      qreport::Report& report) {
  // Tables are named sample1, sample2 and so on, so a dataset's name never has to serve as a table
  // name.
  int n = 0;
  for (auto ds = refs.fields.begin(); ds != refs.fields.end(); ++ds) {
    const QString table = QStringLiteral("sample%1").arg(++n);
    // A set has no defined order, so the list is taken once. The insert below names no columns and
    // relies on its values following the same order as the create statement.
    const QStringList fields = ds.value().values();
    QStringList defs;
    for (const QString& f : fields) defs << "\"" + f + "\"";
    // The label test fills one database for several templates in turn, so sample1 may still exist
    // with another template's columns.
    db.exec("drop table if exists " + table);
    db.exec("create table " + table + " (" + defs.join(", ") + ")");
    for (int row = 1; row <= 3; ++row) {
      QStringList names;
      QVariantMap values;
      for (int i = 0; i < fields.size(); ++i) {
        const QString key = ds.key() + "." + fields[i];
        // The text default carries the marker that the PDF test searches for, and is replaced for
        // the other kinds. In row 2 a number becomes 1234.5 * 2 + 0.25 = 2469.25 and a date
        // becomes 2026-06-12.
        QVariant v = QStringLiteral("样例%1%2").arg(fields[i]).arg(row);
        if (refs.barcodes.contains(key))
          v = QStringLiteral("6901234567892");
        else if (refs.numbers.contains(key))
          v = 1234.5 * row + 0.25;
        else if (refs.dates.contains(key))
          v = QStringLiteral("2026-06-1%1").arg(row);
        // Parameters are named by position, :v0, :v1 and so on, so a field name need not be a
        // valid parameter name. The map keys leave out the colon.
        names << QStringLiteral(":v%1").arg(i);
        values.insert(QStringLiteral("v%1").arg(i), v);
      }
      db.exec("insert into " + table + " values (" + names.join(", ") + ")", values);
    }
    // The report receives a raw pointer while the caller's vector takes ownership, so the vector
    // must live until drawing is done. Moving the unique_ptr does not move the query, and the
    // bound pointer stays valid.
    auto q = std::make_unique<qdb::Query>(&db);
    q->setSql("select * from " + table);
    q->open();
    report.bindDataset(ds.key(), q.get());
    queries.push_back(std::move(q));
  }
}

// A label printer feeds one label per page, a courier's pre-printed form one waybill per
// sheet: a row that spilled over or shared a page would print across two.
TEST(ReportTemplatesTest, ALabelTemplatePrintsOneLabelPerRow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  qdb::Database db;
  db.open(dir.filePath("samples.db"), "sample-key");
  for (const char* file : {"txm.fr3", "goodsprice.fr3", "kdblank.fr3"}) {
    const QString path = reportDir() + "/" + file;
    // Declared before the report so that it is destroyed after it, and the bound queries outlive
    // the report that points to them.
    std::vector<std::unique_ptr<qdb::Query>> queries;
    qreport::Report report;
    report.load(path);
    fillSampleTables(db, readRefs(path), queries, report);
    // The sample tables have three rows, so three pages is one per row. Fewer would mean that rows
    // shared a page, more that a row spilled over.
    EXPECT_EQ(report.pageCount(), 3) << file;
  }
}

// Our own document, voucher and label templates.
const char* const kDocumentTemplates[] = {
    "cgjh.fr3",       "cgjh2.fr3",   "cgth.fr3",    "cgth2.fr3",   "cgd.fr3",     "cgd2.fr3",    "cgrk.fr3",
    "spxs.fr3",       "spxs2.fr3",   "spxs4.fr3",   "xshh.fr3",    "xsth.fr3",    "xsth2.fr3",   "xsth4.fr3",
    "xsd.fr3",        "xsd2.fr3",    "spck.fr3",    "kcdbd.fr3",   "kcdbd2.fr3",  "kcpdd.fr3",   "cfd.fr3",
    "cfd2.fr3",       "kbd.fr3",     "kbd2.fr3",    "bsby.fr3",    "bsby2.fr3",   "khjh.fr3",    "wxd.fr3",
    "fyd.fr3",        "xjyhd.fr3",   "ysyfskd.fr3", "ysyffkd.fr3", "ysyfysk.fr3", "ysyfyfk.fr3", "txm.fr3",
    "goodsprice.fr3", "kdblank.fr3",
};

// The list, statement, statistics and till layouts the forms print.
const char* const kListAndTillTemplates[] = {
    "cwbbjyqk.fr3",
    "cwbbysyf.fr3",
    "cwbbysyfmx.fr3",
    "cwbbzcfz.fr3",
    "fpcghzb.fr3",
    "fpcgmxb.fr3",
    "fpxshzb.fr3",
    "fpxsmxb.fr3",
    "fyjsrdsh.fr3",
    "fyjsrhzb.fr3",
    "fyjsrmxb.fr3",
    "gdzc.fr3",
    "ghsdzd.fr3",
    "ghsghhzb.fr3",
    "ghsghlsb.fr3",
    "ghsxftjb.fr3",
    "ghsxshzb.fr3",
    "ghsxslsb.fr3",
    "hysr.fr3",
    "hyxf.fr3",
    "hyxfb.fr3",
    "hyxs.fr3",
    "hyxx.fr3",
    "jbxp.fr3",
    "jbxp58.fr3",
    "jthmxb.fr3",
    "kccx.fr3",
    "khdzd.fr3",
    "khdzmxb.fr3",
    "khlsfx.fr3",
    "khlxtj.fr3",
    "khxftjb.fr3",
    "khxshzb.fr3",
    "khjhdjb.fr3",
    "khjhmxb.fr3",
    "poscrk.fr3",
    "posjghzb.fr3",
    "posjgmxb.fr3",
    "poslsz.fr3",
    "posmxb.fr3",
    "possxph1.fr3",
    "possxph2.fr3",
    "possxph3.fr3",
    "possytj1.fr3",
    "possytj2.fr3",
    "postj.fr3",
    "posxp.fr3",
    "posxp58.fr3",
    "posxsd.fr3",
    "sjtxkc.fr3",
    "sjtxsp.fr3",
    "spxstjflb.fr3",
    "spxstjghs.fr3",
    "spxstjhzb.fr3",
    "spxstjkh.fr3",
    "spxstjmxb.fr3",
    "spxstjsplb.fr3",
    "spxxgl.fr3",
    "syymx.fr3",
    "xjyhdsh.fr3",
    "xjyhhzb.fr3",
    "xjyhmxb.fr3",
    "xsthmxb.fr3",
    // The goods issue's lists.
    "spckdsh.fr3",
    "spckdjb.fr3",
    "spckhzb.fr3",
    "spckmxb.fr3",
    // The repair orders' lists.
    "wxjl.fr3",
    "wxpjmx.fr3",
    "yfkglhzb.fr3",
    "yfkmxb.fr3",
    "yskglhzb.fr3",
    "yskmxb.fr3",
    // The registration lists.
    "yfkdjb.fr3",
    "yfkfk.fr3",
    "yskdjb.fr3",
    "ysksk.fr3",
    // The basic-data lists.
    "ckxx.fr3",
    "ghsxx.fr3",
    "khxx.fr3",
    "user.fr3",
    // The quotation lists.
    "khbj.fr3",
    "ghsbj.fr3",
    // The salesman statistics' pages and commission.
    "ywyxsdjb.fr3",
    "ywyxshzb.fr3",
    "ywyxsmxb.fr3",
    "ywyxstc.fr3",
    "ywylrtc.fr3",
    "ywycgdjb.fr3",
    "ywycgmxb.fr3",
    "ywycghzb.fr3",
    // The daily and monthly in and out reports and the business analysis.
    "rkrb.fr3",
    "rkyb.fr3",
    "ckrb.fr3",
    "ckyb.fr3",
    "yyfxzh.fr3",
    "yyfxmr.fr3",
    "yyfxmy.fr3",
};

// Checks both directions. Each listed name must be in the folder, and the equal totals then reveal
// a template that is in neither list. Adding a template therefore means adding its name to exactly
// one list, and a name listed twice breaks the total.
TEST(ReportTemplatesTest, EveryLayoutTheSystemPrintsIsShipped) {
  const QStringList shipped = shippedTemplates();
  for (const char* file : kDocumentTemplates) EXPECT_TRUE(shipped.contains(file)) << file << " is missing";
  for (const char* file : kListAndTillTemplates) EXPECT_TRUE(shipped.contains(file)) << file << " is missing";
  EXPECT_EQ(size_t(shipped.size()), std::size(kDocumentTemplates) + std::size(kListAndTillTemplates));
}

// Compares what the texts use with what the same file declares. Unused declarations are accepted.
TEST(ReportTemplatesTest, EveryVariableATemplateUsesIsDeclared) {
  for (const char* file : kDocumentTemplates) {
    const TemplateRefs refs = readRefs(reportDir() + "/" + file);
    for (const QString& v : refs.variables)
      EXPECT_TRUE(refs.declared.contains(v)) << file << " uses the undeclared variable " << v.toStdString();
  }
}

// Every shipped template, each a case of its own: together they were the longest case of all.
std::vector<const char*> everyShippedTemplate() {
  // The entries point to string literals, so they stay valid after the vector is gone.
  std::vector<const char*> files(std::begin(kDocumentTemplates), std::end(kDocumentTemplates));
  files.insert(files.end(), std::begin(kListAndTillTemplates), std::end(kListAndTillTemplates));
  return files;
}

// The parameter is the template's file name with its extension.
class ShippedTemplateTest : public ::testing::TestWithParam<const char*> {};

// Takes one template through the whole path: read its references, load it, give it variables and
// rows, export, and read the PDF's text back.
TEST_P(ShippedTemplateTest, DrawsToAPdfWithSampleData) {
  const QString file = QString::fromLatin1(GetParam());
  const QString path = reportDir() + "/" + file;
  ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  qdb::Database db;
  db.open(dir.filePath("samples.db"), "sample-key");
  const TemplateRefs refs = readRefs(path);
  std::vector<std::unique_ptr<qdb::Query>> queries;
  qreport::Report report;
  const QString pdf = dir.filePath(file + ".pdf");
  // A ReportError from loading, binding or drawing becomes a failure that shows its message, and
  // the test stops before reading a PDF that may not exist.
  try {
    report.load(path);
    // Each value is the marker followed by the variable's own name, so a printed variable can be
    // recognised in the PDF text.
    for (const QString& v : refs.declared) report.setVariable(v, "样例" + v);
    fillSampleTables(db, refs, queries, report);
    report.exportPdf(pdf);
  } catch (const qreport::ReportError& e) {
    FAIL() << e.what();
  }
  // Set this variable to an existing folder to keep the PDFs for viewing. Otherwise they vanish
  // with the temporary directory at the end of the test.
  if (const QString keep = qEnvironmentVariable("QUARROW_REPORT_KEEP"); !keep.isEmpty()) {
    // QFile::copy does not overwrite, so the copy from an earlier run has to go first.
    QFile::remove(keep + "/sample-" + file + ".pdf");
    QFile::copy(pdf, keep + "/sample-" + file + ".pdf");
  }
  const QString text = pdfLayoutText(pdf);
  EXPECT_FALSE(text.trimmed().isEmpty());
  // A template with neither declared variables nor fields receives no sample data, so there is no
  // marker to look for.
  if (!refs.declared.isEmpty() || !refs.fields.isEmpty()) EXPECT_TRUE(text.contains("样例")) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryShipped, ShippedTemplateTest, ::testing::ValuesIn(everyShippedTemplate()),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // The case is named after the file without its extension, txm.fr3
                           // becoming txm, because googletest accepts no dot in a parameter name.
                           // Base names must therefore be unique.
                           std::string name(info.param);
                           return name.substr(0, name.find('.'));
                         });

class DocumentTemplateTest : public PostingShopTest {};

// A template printed from a saved document may only read what setPrintVars sets for its
// kind and what the line statement of its prefix selects; anything else prints empty.
TEST_F(DocumentTemplateTest, EachReadsOnlyTheVariablesAndFieldsItsDocumentGives) {
  // The kind selects the variables and the prefix selects the line statement. Neither can be
  // derived from the file name: xsd.fr3 goes with spdd and XD.
  struct Case {
    const char* file;
    const char* kind;
    const char* prefix;
  };
  // A layout shared by two kinds is listed once for each. bsby.fr3 must find all it reads under
  // spbs with BS and also under spby with BY.
  const Case cases[] = {
      {"cgjh.fr3", "cgjh", "CJ"},  {"cgjh2.fr3", "cgjh", "CJ"},  {"cgth.fr3", "cgth", "CT"},
      {"cgth2.fr3", "cgth", "CT"}, {"cgd.fr3", "cgd", "CD"},     {"cgd2.fr3", "cgd", "CD"},
      {"spxs.fr3", "spxs", "XS"},  {"spxs2.fr3", "spxs", "XS"},  {"spxs4.fr3", "spxs", "XS"},
      {"xsth.fr3", "xsth", "XT"},  {"xsth2.fr3", "xsth", "XT"},  {"xsth4.fr3", "xsth", "XT"},
      {"xshh.fr3", "xshh", "XH"},  {"xsd.fr3", "spdd", "XD"},    {"xsd2.fr3", "spdd", "XD"},
      {"kcdbd.fr3", "kcdb", "DB"}, {"kcdbd2.fr3", "kcdb", "DB"}, {"kcpdd.fr3", "kcpd", "PD"},
      {"cfd.fr3", "spcf", "CF"},   {"cfd2.fr3", "spcf", "CF"},   {"kbd.fr3", "spkb", "KB"},
      {"kbd2.fr3", "spkb", "KB"},  {"bsby.fr3", "spbs", "BS"},   {"bsby2.fr3", "spbs", "BS"},
      {"bsby.fr3", "spby", "BY"},  {"bsby2.fr3", "spby", "BY"},  {"khjh.fr3", "khjh", "khjh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.kind);
    const TemplateRefs refs = readRefs(reportDir() + "/" + c.file);
    // An unreadable file yields no references, and the variable loop below would then pass without
    // checking anything.
    ASSERT_FALSE(refs.fields.isEmpty());
    PrintVariables vars;
    setPrintVars(vars, QStringLiteral("NONE"), c.kind);
    // Only the presence of the name is tested, not its value, so no saved document with real
    // contents is needed.
    for (const QString& v : refs.variables)
      EXPECT_TRUE(vars.contains(v)) << "the kind sets no variable " << v.toStdString();

    qdb::Query lines(&F_DataModule->ADOConn);
    openQuery(lines, docPrintSql(QStringLiteral("NONE"), c.prefix), {{kPrintDocParam, QStringLiteral("NONE")}});
    // The document's lines must be the only dataset the template reads, and under exactly this
    // name.
    EXPECT_EQ(refs.fields.keys(), QStringList{"frxDBDataset1"});
    // The check looks at the statement's columns, not its rows. A negative index means that the
    // statement does not select the field.
    for (const QString& f : refs.fields.value("frxDBDataset1"))
      EXPECT_GE(lines.columnIndex(f), 0) << "the lines have no field " << f.toStdString();
  }
}

}  // namespace
