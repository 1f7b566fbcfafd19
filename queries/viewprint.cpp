/*
 * Prints stored documents by their number. previewDocument takes the first two characters as the
 * kind, sends till tickets to printPosDoc when the view asks for it, and looks up the rest in a
 * fixed table. previewDocumentPrint then offers the layout choice, loads the lines into a query
 * shared through the data module, and previews them in the layout that layoutOf picks. The
 * variable helpers spell a period or month pair as date1 and date2.
 */
#include "queries/viewprint.h"

#include <QStringList>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "coreui/posprintpreview.h"
#include "coreui/prinsele.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace queries {

QVariantMap periodVariables(const QString& from, const QString& to) {
  // Cuts the time off the upper bound, so "2024-03-31 23:59:59" prints as "2024-03-31".
  return {{u"date1"_s, from}, {u"date2"_s, to.left(10)}};
}

QVariantMap monthVariables(const QString& from, const QString& to) {
  // Expects "yyyy-MM": "2024-03" becomes "2024年 03月", the month being the two characters after the
  // dash.
  auto spelt = [](const QString& month) { return month.left(4) + u"年 "_s + month.mid(5, 2) + u"月"_s; };
  return {{u"date1"_s, spelt(from)}, {u"date2"_s, spelt(to)}};
}

// The order matters: for an operator without the cost right, a layout without costs goes before
// the chosen one, so a chosen layout cannot bring the costs back. Next comes the chosen layout if
// set and not empty, and last the fixed one.
QString layoutOf(const DocumentPrint& print) {
  if (!canSeeCost && !print.layoutNoCost.isEmpty()) return print.layoutNoCost;
  return print.chosenLayout && !print.chosenLayout->isEmpty() ? *print.chosenLayout : print.layout;
}

// Shows the selection form only when the document kind has a switch for it and the switch is on.
// prinDjType tells the form which kind is meant and is cleared afterwards. How the form was closed
// is not looked at; the preview follows either way.
void offerLayoutChoice(const DocumentPrint& print) {
  if (!print.choice || !strToBool(*print.choice)) return;
  prinDjType = print.choiceKind;
  qui::runModal(prinSeleForm());
  prinDjType.clear();
}

void previewDocumentPrint(const DocumentPrint& print, const QString& docNo, QWidget* parent) {
  if (docNo.isEmpty()) return;
  offerLayoutChoice(print);
  // This query belongs to the data module and is reused for each document. It must stay open until
  // the preview returns, since the template reads its lines from it.
  qdb::Query& lines = F_DataModule->Q_GoodsPrin;
  openQuery(lines, docPrintSql(docNo, print.lineKind), {{kPrintDocParam, docNo}});
  PrintVariables vars;
  setPrintVars(vars, docNo, print.printKind);
  QVariantMap variables;
  for (auto it = vars.begin(); it != vars.end(); ++it) variables.insert(it.key(), it.value());
  // layoutOf is asked only now, after the choice was offered, so a layout setting changed there
  // already counts for this preview.
  coreui::previewTemplate(layoutOf(print), &lines, variables, parent);
  lines.close();
}

namespace {

struct PrefixPrint {
  QString prefix;
  DocumentPrint print;
};

const QList<PrefixPrint>& prefixPrints() {
  // Built once and kept for the whole run, so pointers to its entries stay valid. Entries with "&"
  // hold the address of a setting, not its value, and so follow later changes to it.
  static const QList<PrefixPrint> prints{
      {u"XS"_s, {{}, {}, &rptSale, &csCs010, u"spxs"_s, u"spxs"_s, u"XS"_s}},
      {u"XT"_s, {{}, {}, &rptSaleReturn, nullptr, {}, u"xsth"_s, u"XT"_s}},
      {u"XH"_s, {u"xshh.fr3"_s, {}, nullptr, nullptr, {}, u"xshh"_s, u"XH"_s}},
      {u"CJ"_s, {{}, {}, &rptPurchase, &csCs011, u"cgjh"_s, u"cgjh"_s, u"CJ"_s}},
      {u"CT"_s, {u"cgth.fr3"_s, u"cgth2.fr3"_s, nullptr, nullptr, {}, u"cgth"_s, u"CT"_s}},
      {u"DB"_s, {{}, {}, &rptTransfer, nullptr, {}, u"kcdb"_s, u"DB"_s}},
      {u"BS"_s, {u"bsby.fr3"_s, u"bsby2.fr3"_s, nullptr, nullptr, {}, u"spbs"_s, u"BS"_s}},
      {u"BY"_s, {u"bsby.fr3"_s, u"bsby2.fr3"_s, nullptr, nullptr, {}, u"spby"_s, u"BY"_s}},
      {u"CF"_s, {u"cfd.fr3"_s, u"cfd2.fr3"_s, nullptr, nullptr, {}, u"spcf"_s, u"CF"_s}},
      {u"KB"_s, {u"kbd.fr3"_s, u"kbd2.fr3"_s, nullptr, nullptr, {}, u"spkb"_s, u"KB"_s}},
      {u"PD"_s, {u"kcpdd.fr3"_s, {}, nullptr, nullptr, {}, u"kcpd"_s, u"PD"_s}},
      {u"JH"_s, {u"khjh.fr3"_s, {}, nullptr, nullptr, {}, u"khjh"_s, u"khjh"_s}},
      {u"HH"_s, {u"khjh.fr3"_s, {}, nullptr, nullptr, {}, u"khjh"_s, u"khjh"_s}},
  };
  return prints;
}

// A sale or customer return rung up at a till.
bool isTillTicket(const QString& docNo) {
  // One row that refers to the document is enough. The query then yields 1, and an empty result
  // means the document has no till record.
  return !queryValue(u"select 1 from jxc_posxsd where gl_djh = :n limit 1"_s, {{u"n"_s, docNo}}).isEmpty();
}

}  // namespace

// Returns a pointer into the table, which the caller must not delete, or null for an unknown
// prefix. The match is exact, including case.
const DocumentPrint* documentPrintOf(const QString& prefix) {
  for (const PrefixPrint& p : prefixPrints())
    if (p.prefix == prefix) return &p.print;
  return nullptr;
}

// True means the document was handed to a print or preview. An empty number or a prefix the view
// does not serve returns false without a message; a served prefix missing from the table returns
// false after telling the operator.
bool previewDocument(const QString& docNo, const DocumentView& view, QWidget* parent) {
  const QString prefix = docNo.left(2);
  if (docNo.isEmpty() || !view.served.contains(prefix)) return false;
  // The prefix is tested before isTillTicket, so the database is asked only about sales and
  // customer returns.
  if (view.tillTicketsFirst && (prefix == u"XS"_s || prefix == u"XT"_s) && isTillTicket(docNo)) {
    qreport::Report report;
    printPosDoc(report, docNo);
    return true;
  }
  const DocumentPrint* print = documentPrintOf(prefix);
  if (!print) {
    qui::info(u"单据 %1 的类别暂不能在这里查看。"_s.arg(docNo));
    return false;
  }
  previewDocumentPrint(*print, docNo, parent);
  return true;
}

}  // namespace queries
