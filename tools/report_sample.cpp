// Shows a shipped document template filled with a sample purchase receipt or sale, in the
// preview window or as a PDF, so a layout can be looked at without a shop's data:
//   report_sample cgjh.fr3              preview window
//   report_sample spxs.fr3 --pdf a.pdf  PDF file
// The sample shop lives in a temporary folder and is gone afterwards.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "core/schema/drivers.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"

namespace {

// One goods item, used for both sample documents: price is the purchase unit price, and the sale
// and list prices are computed from it.
struct SampleLine {
  const char* sn;
  const char* name;
  const char* spec;
  double qty, price;
};

// The line amounts are 133, 500, 601.5 and 91.2, so the purchase totals 1325.7. The names are
// UTF-8 bytes and have to go through QString::fromUtf8 before they are bound.
constexpr SampleLine kLines[] = {
    {"1000001", "不锈钢十字盘头螺丝 M4×20（每盒 500 只，适用于木工与金属件固定）", "M4×20", 7, 19},
    {"1000002", "铜垫片", "Φ8", 10, 50},
    {"1000003", "六角螺母", "M10", 3, 200.5},
    {"1000004", "镀锌膨胀螺栓", "M12×100", 24, 3.8},
};

// Needs an open connection and the tables already created. It writes one purchase and one sale
// over the same goods, so either kind of template finds its data.
void addSampleShop() {
  saveOwnCompany({.name = QStringLiteral("星河五金商行"),
                  .tele = QStringLiteral("0571-88886666"),
                  .address = QStringLiteral("杭州市文一路 8 号")});
  // There is no where clause: this renames whatever supplier rows exist and inserts none. The
  // purchase header below refers to supplier 100001.
  execSql(
      "update jxc_ghsxx set ghs_name = '华源机电供应站', ghs_lxr = '林工', ghs_tele = '13900000000', "
      "ghs_address = '宁波市江北区工业园 12 号'");
  execSql(
      "update jxc_khxx set kh_name = '东城装饰公司', kh_lxr = '王经理', kh_tele = '13812345678', "
      "kh_address = '杭州市上城区建国路 66 号'");
  double total = 0;
  for (const SampleLine& l : kLines) {
    execSql(
        "insert into jxc_goods (g_sn, g_name, g_jm, dw_name, gg_name, g_kc, g_pjjj, g_sj, g_lsj) values "
        "(:sn, :name, 'jm', '个', :gg, 0, 0, :sj, :lsj)",
        {{"sn", l.sn},
         {"name", QString::fromUtf8(l.name)},
         {"gg", QString::fromUtf8(l.spec)},
         {"sj", l.price * 1.3},
         {"lsj", l.price * 1.5}});
    // The document number here, in the purchase header and in sampleFor must stay identical, since
    // the lines are looked up by it.
    execSql(
        "insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_rksl, "
        "jh_qxsl, jh_dzl, a_name) values ('CJ20261215001', :g, :q, :p, :t, :t, 0, :p, 0, :q, 0, 1, 'admin')",
        {{"g", l.sn}, {"q", l.qty}, {"p", l.price}, {"t", l.qty * l.price}});
    // Sale prices are 1.3 times the purchase price while the cost columns keep the purchase price:
    // 7 at 19 gives an amount of 172.9 against a cost of 133.
    execSql(
        "insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
        "ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values ('XS20261215001', :g, :q, :p, :t, :t, 0, "
        ":p, 0, :q, 0, 1, :lsj, :c, :zc, '', 'admin')",
        {{"g", l.sn},
         {"q", l.qty},
         {"p", l.price * 1.3},
         {"t", l.qty * l.price * 1.3},
         {"lsj", l.price * 1.5},
         {"c", l.price},
         {"zc", l.qty * l.price}});
    total += l.qty * l.price;
  }
  // Written after the loop because the header carries the sum of all lines.
  execSql(
      "insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, j_fpje, j_fpno, j_yf, "
      "j_bzf, j_yffs, j_status, j_jsfs, j_kmmc, j_sn2) values ('CJ20261215001', '100001', '100001', "
      "'2026-12-15', :t, :t, '100001', '请于月底前开具发票', 0, '', 0, 0, '', 1, '1', '现金', '')",
      {{"t", total}});
  // Scaling the purchase total by the same 1.3 keeps the header equal to the sum of the sale
  // lines, 1723.41.
  execSql(
      "insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, ls_fpje, "
      "ls_fpno, ls_yf, ls_bzf, ls_yffs, ls_status, ls_jsfs, ls_kmmc, gl_djh2) values ('XS20261215001', "
      "'100001', '100001', '2026-12-15', :t, :t, '100001', '送货上门', 0, '', 0, 0, '', 1, '1', '现金', '')",
      {{"t", total * 1.3}});
}

// The kind and line prefix of the sample document a template prints.
struct Sample {
  QString no, kind, prefix;
};
// Chooses by the start of the file name, case-sensitively; any name not starting with spxs or xs
// gets the purchase.
Sample sampleFor(const QString& templ) {
  const bool sale = templ.startsWith("spxs") || templ.startsWith("xs");
  if (sale) return {"XS20261215001", "spxs", "XS"};
  return {"CJ20261215001", "cgjh", "CJ"};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: report_sample <template.fr3> [--pdf out.pdf]\n");
    return 2;
  }
  const QString templ = args.at(1);
  const int pdfAt = args.indexOf("--pdf");
  // Without --pdf, or with no file name after it, this stays empty and the preview opens.
  const QString pdf = pdfAt > 0 && pdfAt + 1 < args.size() ? args.at(pdfAt + 1) : QString();
  const QString templatePath = QApplication::applicationDirPath() + "/report/" + templ;

  // Declared before the data module so that it is destroyed after it, and the folder is removed
  // last.
  QTemporaryDir dir;
  // Has to come before connectDatabase, which is given only a bare file name.
  qos::setProgramDir(dir.path());
  TF_DataModule dm;
  connectDatabase(QStringLiteral("jxc.mdb"));
  createAllTables();
  curOperatorName = QStringLiteral("admin");
  moneyDecimals = 2;
  qtyDecimals = 2;
  addSampleShop();

  const Sample s = sampleFor(templ);
  PrintVariables vars;
  setPrintVars(vars, s.no, s.kind);
  // Declared outside the try block so it outlives the report, which is handed a pointer to it.
  qdb::Query lines(&dm.ADOConn);
  openQuery(lines, docPrintSql(s.no, s.prefix), {{kPrintDocParam, s.no}});
  try {
    qreport::Report report;
    report.load(templatePath);
    for (auto it = vars.begin(); it != vars.end(); ++it) report.setVariable(it.key(), it.value());
    report.bindDataset("frxDBDataset1", &lines);
    if (!pdf.isEmpty())
      report.exportPdf(pdf);
    else
      report.preview();
  } catch (const qreport::ReportError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
