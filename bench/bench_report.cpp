// A 500-line document drawn to PDF as a printing routine sends it: A4, a title, a page header
// with page numbers, a six-column header, one band per line, a footer with the totals and a
// page footer with the page's total. The lines come from a query over an in-memory table.
#include <benchmark/benchmark.h>

#include <QFile>

#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/report/reporttemplate.h"

namespace {

// Times how fast a qreport::Report turns a 500-row table into a PDF. The benchmark fills a new
// database in a temporary folder, opens one query over it, binds the query to this template and
// then times nothing but repeated exportPdf calls. Template and code meet by name: the bands read
// code, name, unit, qty, price and amount from the dataset "lines", so renaming a column means
// changing the create, insert and select statements and the template together.
const char* kDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="6.0">
  <Datasets><item DataSetName="lines"/></Datasets>
  <Variables><item Name="company" Value="华联五金"/><item Name="number" Value="JH-0042"/></Variables>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TfrxReportTitle Name="Title" Top="0" Height="40">
      <TfrxMemoView Name="Company" Left="0" Top="0" Width="718" Height="36" Font.Size="18" Font.Style="1"
          HAlign="haCenter" VAlign="vaCenter" Text="[company] 进货单"/>
    </TfrxReportTitle>
    <TfrxPageHeader Name="PH" Top="40" Height="24">
      <TfrxMemoView Name="Number" Left="0" Top="0" Width="300" Height="22" Text="单号：[number]"/>
      <TfrxMemoView Name="PageNo" Left="518" Top="0" Width="200" Height="22" HAlign="haRight"
          Text="第 [Page#] 页 共 [TotalPages#] 页"/>
    </TfrxPageHeader>
    <TfrxHeader Name="Cols" Top="70" Height="24">
      <TfrxMemoView Name="H1" Left="0" Top="0" Width="90" Height="24" Frame.Typ="15" Font.Style="1" Text="编号"/>
      <TfrxMemoView Name="H2" Left="90" Top="0" Width="248" Height="24" Frame.Typ="15" Font.Style="1" Text="商品名称"/>
      <TfrxMemoView Name="H3" Left="338" Top="0" Width="60" Height="24" Frame.Typ="15" Font.Style="1" Text="单位"/>
      <TfrxMemoView Name="H4" Left="398" Top="0" Width="100" Height="24" Frame.Typ="15" Font.Style="1" HAlign="haRight" Text="数量"/>
      <TfrxMemoView Name="H5" Left="498" Top="0" Width="100" Height="24" Frame.Typ="15" Font.Style="1" HAlign="haRight" Text="单价"/>
      <TfrxMemoView Name="H6" Left="598" Top="0" Width="120" Height="24" Frame.Typ="15" Font.Style="1" HAlign="haRight" Text="金额"/>
    </TfrxHeader>
    <TfrxMasterData Name="Rows" Top="100" Height="20" DataSetName="lines" Stretched="True">
      <TfrxMemoView Name="C1" Left="0" Top="0" Width="90" Height="20" Frame.Typ="15" Text="[lines.&quot;code&quot;]"/>
      <TfrxMemoView Name="C2" Left="90" Top="0" Width="248" Height="20" Frame.Typ="15" StretchMode="smActualHeight"
          Text="[lines.&quot;name&quot;]"/>
      <TfrxMemoView Name="C3" Left="338" Top="0" Width="60" Height="20" Frame.Typ="15" Text="[lines.&quot;unit&quot;]"/>
      <TfrxMemoView Name="C4" Left="398" Top="0" Width="100" Height="20" Frame.Typ="15" HAlign="haRight"
          DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2f" Text="[lines.&quot;qty&quot;]"/>
      <TfrxMemoView Name="C5" Left="498" Top="0" Width="100" Height="20" Frame.Typ="15" HAlign="haRight"
          DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2f" Text="[lines.&quot;price&quot;]"/>
      <TfrxMemoView Name="C6" Left="598" Top="0" Width="120" Height="20" Frame.Typ="15" HAlign="haRight"
          DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2n" Text="[lines.&quot;amount&quot;]"/>
    </TfrxMasterData>
    <TfrxFooter Name="Totals" Top="130" Height="22">
      <TfrxMemoView Name="T1" Left="0" Top="0" Width="398" Height="22" Frame.Typ="15" Text="合计 [COUNT(Rows)] 行"/>
      <TfrxMemoView Name="T4" Left="398" Top="0" Width="100" Height="22" Frame.Typ="15" HAlign="haRight"
          DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2f" Text="[SUM(&lt;lines.&quot;qty&quot;&gt;,Rows)]"/>
      <TfrxMemoView Name="T6" Left="598" Top="0" Width="120" Height="22" Frame.Typ="15" HAlign="haRight"
          DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2n" Text="[SUM(&lt;lines.&quot;amount&quot;&gt;,Rows)]"/>
    </TfrxFooter>
    <TfrxPageFooter Name="PF" Top="170" Height="22">
      <TfrxMemoView Name="PageSum" Left="0" Top="0" Width="400" Height="22" DisplayFormat.Kind="fkNumeric"
          DisplayFormat.FormatStr="%2.2n" Text="[SUM(&lt;lines.&quot;amount&quot;&gt;,Rows)]"/>
      <TfrxMemoView Name="Foot" Left="518" Top="0" Width="200" Height="22" HAlign="haRight" Text="- [Page#] -"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>
)";

// The benchmark library calls this function several times, for its trial runs and for each
// repetition, and each call builds its own folder, database and report.
void BM_Render500LinesToPdf(benchmark::State& state) {
  // Locals are destroyed in reverse order, so the folder, declared first, is removed after the
  // report, the query and the database that use it.
  QTemporaryDir dir;
  qdb::Database db;
  db.open(dir.filePath("doc.mdb"), "bench-key");
  // The inserts leave id out and the select orders by it, so the printed order rests on the ids
  // the database hands out.
  db.exec(
      "create table lines (id integer primary key, code text, name text, unit text, qty real, price real, amount "
      "real)");
  {
    // One transaction holds all 500 inserts, which spares a commit for each row; the block ends it
    // before the query opens.
    qdb::Transaction tx(db);
    // Each value depends on i alone, so every run prints the same document. For i = 20 the row is
    // G100020, DN55 (15 + 8 * 5), model U-20, qty 4, price 23.25 and amount 93.00. The name ends
    // in i, so no two rows share a name although quantities and prices repeat.
    for (int i = 0; i < 500; ++i)
      db.exec(
          "insert into lines (code, name, unit, qty, price, amount) values (:c, :n, :u, :q, :p, :a)",
          {{"c", QStringLiteral("G%1").arg(100000 + i)},
           {"n", QStringLiteral("镀锌无缝钢管 DN%1 型号%2-%3").arg(15 + i % 12 * 5).arg(QChar('A' + i % 26)).arg(i)},
           {"u", QStringLiteral("根")},
           {"q", 1 + i % 17},
           {"p", 3.25 + i % 40},
           {"a", (1 + i % 17) * (3.25 + i % 40)}});
    tx.commit();
  }
  // The query points at db, and the report is later given a pointer to the query, so both must
  // outlive the exports. It is opened once, ahead of the timed loop, and every pass exports from
  // this same open query.
  qdb::Query lines;
  lines.setDatabase(&db);
  lines.setSql("select code, name, unit, qty, price, amount from lines order by id");
  lines.open();

  qreport::Report report;
  // The XML is parsed once, outside the timing. Its six columns are 90 + 248 + 60 + 100 + 100 +
  // 120 = 718 wide, which is the 190 mm between the side margins at 96 dots an inch; a wider
  // column has to take its space from another.
  report.setTemplate(qreport::ReportTemplate::fromXml(kDocument));
  // The name has to match DataSetName in the master band and the prefix in expressions such as
  // [lines."code"].
  report.bindDataset("lines", &lines);
  const QString pdf = dir.filePath("doc.pdf");
  // Each pass writes to the same path, so one PDF is left after the loop however many passes ran.
  for (auto _ : state) report.exportPdf(pdf);
  // QUARROW_BENCH_KEEP_PDF names a file that keeps the last PDF, to look at.
  if (const QString keep = qEnvironmentVariable("QUARROW_BENCH_KEEP_PDF"); !keep.isEmpty()) {
    // QFile::copy refuses to overwrite, so a PDF kept by an earlier run must go first. The copy
    // has to happen here because the temporary folder vanishes when the function returns.
    QFile::remove(keep);
    QFile::copy(pdf, keep);
  }
  state.counters["pages"] = report.pageCount();
  // The 500 must equal the number of rows inserted above; it turns the rate into lines per second,
  // so 20 passes count as 10,000 items.
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Render500LinesToPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
