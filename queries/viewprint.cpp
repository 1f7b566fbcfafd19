#include "queries/viewprint.h"

#include <QStringList>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "coreui/prinsele.h"
#include "platform/db/query.h"
#include "platform/ui/modal.h"

using namespace Qt::StringLiterals;

namespace queries {

QVariantMap periodVariables(const QString& from, const QString& to) {
  return {{u"date1"_s, from}, {u"date2"_s, to.left(10)}};
}

QVariantMap monthVariables(const QString& from, const QString& to) {
  auto spelt = [](const QString& month) { return month.left(4) + u"年 "_s + month.mid(5, 2) + u"月"_s; };
  return {{u"date1"_s, spelt(from)}, {u"date2"_s, spelt(to)}};
}

namespace {

struct DocumentPrint {
  QString layout;
  QString kind;  // of setPrintVars
};

// Asks for the layout first when the shop wants to choose it; the choice changes the
// layout global at once.
void chooseLayout(const QString& flag, const QString& chooserKind) {
  if (!strToBool(flag)) return;
  prinDjType = chooserKind;
  qui::runModal(prinSeleForm());
  prinDjType.clear();
}

// The layout of the document's kind.
DocumentPrint documentPrint(const QString& prefix) {
  if (prefix == u"XS"_s) {
    chooseLayout(csCs010, u"spxs"_s);
    return {rptSale, u"spxs"_s};
  }
  if (prefix == u"XT"_s) return {rptSaleReturn, u"xsth"_s};
  if (prefix == u"XH"_s) return {u"xshh.fr3"_s, u"xshh"_s};
  if (prefix == u"CJ"_s) {
    chooseLayout(csCs011, u"cgjh"_s);
    return {rptPurchase, u"cgjh"_s};
  }
  if (prefix == u"CT"_s) return {canSeeCost ? rptPurchaseReturn : u"cgth2.fr3"_s, u"cgth"_s};
  return {};
}

}  // namespace

bool previewDocument(const QString& docNo, const QStringList& served, QWidget* parent) {
  const QString prefix = docNo.left(2);
  if (!served.contains(prefix)) return false;
  const DocumentPrint print = documentPrint(prefix);
  if (print.layout.isEmpty()) return false;
  qdb::Query& lines = F_DataModule->Q_GoodsPrin;
  openQuery(lines, docPrintSql(docNo, prefix), {{kPrintDocParam, docNo}});
  PrintVariables vars;
  setPrintVars(vars, docNo, print.kind);
  QVariantMap variables;
  for (auto it = vars.begin(); it != vars.end(); ++it) variables.insert(it.key(), it.value());
  coreui::previewTemplate(print.layout, &lines, variables, parent);
  lines.close();
  return true;
}

}  // namespace queries
