/*
 * Turns a stored till document into a paper receipt, a preview or a PDF. printPosReceipt leads: it
 * reads the settings, loads the layout for the paper width, fills the report's variables from the
 * document header and the member, then opens the document's lines on the data module's shared
 * print query and binds them. The filled report goes to the preview or to printOnReceiptPrinter,
 * which chooses between the PDF file, ESC/POS commands and the system's printing. A
 * qreport::ReportError raised on the way ends as a warning in printPosReceipt.
 */
#include "till/posreceipt.h"

#include <QFileInfo>
#include <QPrinter>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numberformat.h"
#include "core/printsql.h"
#include "core/sysparams.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/prompt.h"
#include "till/posdevices.h"
#include "till/receipttext.h"
#include "till/tillstatements.h"
#include "till/workstation.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

QString& receiptPdfFile() {
  static QString path;
  return path;
}

// The payment kinds in the order the receipt names them.
struct PaymentKind {
  const char16_t* column;
  const char16_t* text;
};
// Entry i belongs to column 6 + i of the header select in receiptVariables, so this order, that
// select and the loop bound of 6 there must change together.
constexpr PaymentKind kPaymentKinds[] = {
    {u"pos_xj", u"现金结账"},    {u"pos_czk", u"储值卡结账"}, {u"pos_yhk", u"银行卡结账"},
    {u"pos_djq", u"代金券结账"}, {u"pos_wxje", u"微信结账"},  {u"pos_zfbje", u"支付宝结账"},
};

// Points as the database holds them, in their shortest form ("12.5", "100").
QString receiptPoints(const QVariant& v) { return QString::number(v.toDouble(), 'g', 15); }

// An amount of the receipt in the money format ("104.80").
QString receiptMoney(const QVariant& v) { return moneyText(v.toDouble()); }

// Closes the print dataset however printing ends.
struct ReceiptLinesGuard {
  ~ReceiptLinesGuard() { F_DataModule->Q_GoodsPrin.close(); }
};

// The left join keeps a line whose goods record is gone. Both ifnull calls are needed because
// joining text with a null gives null, which would lose the whole name when only t_zp is missing.
const QString kReceiptLinesSql =
    u"select s.gl_djh, s.a_name, ifnull(g.g_name, '') || ifnull(s.t_zp, '') as g_name, s.pos_dj, s.pos_sl, "
    "s.pos_zje, s.t_zp, g.g_sccs, g.gg_name, g.color_name from jxc_posxssp s left join jxc_goods g on g.g_sn = s.g_sn "
    "where s.gl_djh = :n order by s.id"_s;

// A layout file on disk wins over the built-in one. Only a missing file is replaced: an error
// while loading an existing one goes to the caller.
void loadLayout(qreport::Report& report, const QString& name) {
  const QString path = qos::reportFile(name);
  if (QFileInfo::exists(path)) {
    report.load(path);
    return;
  }
  // The layouts built into the till: a receipt never comes out empty for a file gone.
  report.load(u":/till/receipts/"_s + name);
}

}  // namespace

ReceiptSettings readReceiptSettings() {
  ReceiptSettings s;
  const QVariantList row = cachedRow(
      u"select pp_zjdy, pp_fs, pp_bt1, pp_bt2, pp_jz1, pp_jz2, pp_kd, pp_bzxx from jxc_posprint "
      "order by id limit 1"_s);
  // With no row the defaults stand: no printing after the sale, no preview, and empty copies,
  // which the payment form turns into 0.
  if (row.isEmpty()) return s;
  auto text = [&](int i) { return qdb::Field(row.at(i)).asText(); };
  s.printAfterSale = strToBool(text(0));
  s.copies = text(1);
  s.title1 = text(2);
  s.title2 = text(3);
  s.footer1 = text(4);
  s.footer2 = text(5);
  s.paperWidth = text(6);
  s.preview = strToBool(text(7));
  return s;
}

QString receiptLayoutName(const ReceiptSettings& settings) {
  // Only the exact text "0" selects the narrow layout; an empty width, as from an empty table,
  // gives posxp.fr3.
  return settings.paperWidth == u"0"_s ? u"posxp58.fr3"_s : u"posxp.fr3"_s;
}

PrintVariables receiptVariables(const QString& docNo, const ReceiptSettings& settings) {
  PrintVariables v;
  v[u"bt1"_s] = settings.title1;
  v[u"bt2"_s] = settings.title2;
  v[u"jz1"_s] = settings.footer1;
  v[u"jz2"_s] = settings.footer2;
  // The header with its customer and salesman; a party gone leaves its name empty only.
  const QVariantList h = cachedRow(
      u"select d.pos_xsrq, ifnull(k.kh_name, ''), d.pos_yfje, d.pos_sfje, d.pos_zlje, d.pos_mlje, d.pos_xj, "
      "d.pos_czk, d.pos_yhk, d.pos_djq, d.pos_wxje, d.pos_zfbje, ifnull(u.u_name, ''), d.pos_bcjf, d.pos_zjf, "
      "d.pos_note, ifnull(d.hy_sn, '') from jxc_posxsd d left join jxc_khxx k on k.kh_sn = d.kh_sn "
      "left join jxc_user u on u.u_sn = d.u_sn where d.gl_djh = :n order by d.id limit 1"_s,
      {{u"n"_s, docNo}});
  // For a document number that is not found this yields null values, so the amounts below come out
  // as 0 instead of indexing an empty row.
  auto at = [&](int i) { return h.isEmpty() ? QVariant() : h.at(i); };
  auto text = [&](int i) { return qdb::Field(at(i)).asText(); };
  const double change = at(4).toDouble();
  v[u"jhDate"_s] = text(0);
  v[u"khName"_s] = text(1);
  v[u"yfje"_s] = receiptMoney(at(2));
  // For anything but a return the change is added back, to show what the customer handed over:
  // 104.80 stored with 45.20 change prints 150.00. A return prints the stored figure.
  v[u"sfje"_s] = receiptMoney(docNo.startsWith(u"XT"_s) ? at(3) : QVariant(at(3).toDouble() + change));
  v[u"mlje"_s] = receiptMoney(at(5));
  double paid = 0;
  QString payment;
  // The first positive amount names the payment and a second one turns it into the combined text:
  // 50.00 cash with 54.80 WeChat gives paid 104.80 and "联合结账". Negative amounts count in the sum
  // but name no kind.
  for (int i = 0; i < 6; ++i) {
    const double amount = at(6 + i).toDouble();
    paid += amount;
    if (amount > 0) payment = payment.isEmpty() ? QString::fromUtf16(kPaymentKinds[i].text) : u"联合结账"_s;
  }
  v[u"fkje"_s] = receiptMoney(paid);
  v[u"zlje"_s] = change > 0 ? receiptMoney(change) : QString();
  v[u"zffs"_s] = payment;
  v[u"uName"_s] = text(12);
  const QString member = text(16);
  v[u"bcjf"_s] = member.isEmpty() ? QString() : receiptPoints(at(13));
  v[u"zjf"_s] = member.isEmpty() ? QString() : receiptPoints(at(14));
  v[u"Note"_s] = text(15);
  // Set to empty first, so the layout finds these names defined for a sale without a member and
  // for a member whose record is gone.
  for (const QString& name : {u"hybh"_s, u"hyye"_s, u"hyjf"_s, u"hytele"_s, u"hymobile"_s, u"hyname"_s})
    v[name] = QString();
  if (!member.isEmpty()) {
    const QVariantList m = cachedRow(
        u"select hy_name, hy_bh, hy_jf, hy_zhje, hy_tele, hy_mobile from jxc_hyxx where hy_sn = :m "
        "order by id limit 1"_s,
        {{u"m"_s, member}});
    if (!m.isEmpty()) {
      auto mt = [&](int i) { return qdb::Field(m.at(i)).asText(); };
      v[u"hyname"_s] = mt(0);
      v[u"hybh"_s] = mt(1);
      v[u"hyjf"_s] = mt(2);
      v[u"hyye"_s] = moneyText(m.at(3).toDouble());
      v[u"hytele"_s] = mt(4);
      v[u"hymobile"_s] = mt(5);
    }
  }
  return v;
}

// The text lines are worked out once and repeated for each copy. The widths come from the layout's
// first page: the sheet less its side margins is the printable part, while the column count
// follows the full sheet.
QByteArray receiptEscPos(const qreport::Report& report, int copies) {
  const qreport::ReportPage page = report.templ().pages.value(0);
  const double printable = page.sheetWidth() - page.leftMargin - page.rightMargin;
  const QVector<qdev::EscPosLine> lines = receiptTextLines(report.placedObjects(), printable,
                                                           receiptColumns(page.sheetWidth()));
  qdev::EscPosJob job;
  for (int copy = 0; copy < copies; ++copy) {
    for (const qdev::EscPosLine& line : lines) job.line(line);
    job.cut();
  }
  return job.bytes();
}

void printOnReceiptPrinter(const qreport::Report& report, int copies) {
  QPrinter printer(QPrinter::HighResolution);
  // Tested before the workstation's devices are read, so the PDF output does not depend on a
  // printer being set up.
  if (const QString& pdf = receiptPdfFile(); !pdf.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setCopyCount(copies);
    report.print(printer);
    return;
  }
  const WorkstationDevices devices = workstationDevices();
  if (devices.printMode == PrintMode::ReceiptPrinter) {
    // The device file goes before the printer name. This value serves the check and the message
    // only; sendToReceiptPrinter gets the whole device settings.
    const QString target = devices.printerDevice.isEmpty() ? devices.printer : devices.printerDevice;
    if (target.isEmpty()) throw qreport::ReportError(u"本机还没有选择小票打印机，请在“打印设置”中选择。"_s);
    const qdev::DeviceError error = sendToReceiptPrinter(devices, receiptEscPos(report, copies));
    if (!error.isEmpty()) {
      logDeviceFailure(u"receipt printer: "_s + error);
      throw qreport::ReportError(u"小票没有打印出来：小票打印机“%1”无法写入，请检查打印机的连接和电源。"_s.arg(target));
    }
    return;
  }
  if (!devices.printer.isEmpty()) {
    // Checked here so that a printer removed or renamed since it was chosen gives the cashier this
    // message before its name reaches QPrinter.
    if (!installedPrinters().contains(devices.printer))
      throw qreport::ReportError(u"找不到本机的小票打印机“%1”，请在“打印设置”中重新选择。"_s.arg(devices.printer));
    printer.setPrinterName(devices.printer);
  }
  printer.setCopyCount(copies);
  report.print(printer);
}

void printPosReceipt(qreport::Report& report, const QString& docNo, int copies) {
  const ReceiptSettings settings = readReceiptSettings();
  // The preview ignores the number of copies, so it opens even for 0.
  if (!settings.preview && copies <= 0) return;
  try {
    loadLayout(report, receiptLayoutName(settings));
    // The report belongs to the caller and may be used for receipt after receipt; values of the
    // previous document must not stay in it.
    report.clearVariables();
    const PrintVariables vars = receiptVariables(docNo, settings);
    for (auto it = vars.begin(); it != vars.end(); ++it) report.setVariable(it.key(), it.value());
    // Created before the query is opened, so a failure while opening or binding closes it too.
    ReceiptLinesGuard closeLines;
    qdb::Query& lines = F_DataModule->Q_GoodsPrin;
    openQuery(lines, kReceiptLinesSql, {{u"n"_s, docNo}});
    for (const QString& name : lineDatasetNames(report.templ())) report.bindDataset(name, &lines);
    if (settings.preview) {
      report.preview();
      return;
    }
    printOnReceiptPrinter(report, copies);
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
}

void setReceiptPdfFile(const QString& path) { receiptPdfFile() = path; }

}  // namespace till
