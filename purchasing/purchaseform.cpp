/*
 * Supplies the purchase forms with amount boxes, the print preview of a saved document and the
 * look of their grids. For the grids, setShownColumns() decides which columns of a result appear,
 * while formatLineGrid() builds column names from a prefix and passes them to setLineFormats().
 */
#include "purchasing/purchaseform.h"

#include <QDateEdit>
#include <QDoubleSpinBox>

#include "core/amounts.h"
#include "core/columns.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/documentform.h"
#include "documents/linearithmetic.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/activation.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace purchasing {

QDoubleSpinBox* moneyBox(QWidget* parent, const QString& name) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  // The default range of a double spin box is 0 to 99.99 and would clamp larger amounts and refuse
  // negative ones.
  box->setRange(-1e12, 1e12);
  box->setDecimals(moneyDecimals);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  return box;
}

void previewSaved(docs::DocumentForm& form, const QString& docNo) {
  form.setPrinPara(docNo, u"2"_s);
  if (qreport::Report* report = form.preparedReport()) {
    qui::ActivationHold hold;
    report->preview(&form);
  }
  // Closed whether or not a report was prepared, and only after the preview has returned.
  F_DataModule->Q_GoodsPrin.close();
}

QString receiptLineAmountColumns() {
  return u"s.jh_dj, s.jh_dzl, s.jh_dj * s.jh_dzl as dj, s.jh_sl, s.jh_je, s.jh_tax, s.jh_taxdj, s.jh_taxje, s.jh_zje, s.jh_bz"_s;
}

void setCaptions(qui::DataGrid& grid, const Captions& captions) {
  for (const auto& [column, caption] : captions) grid.setCaption(column, caption);
}

// Needs the query opened beforehand, as the columns are taken from its result; without a query
// only the captions are set. A listed column that was hidden earlier is shown again.
void setShownColumns(qui::DataGrid& grid, const Captions& captions) {
  setCaptions(grid, captions);
  if (!grid.query()) return;
  for (const QString& column : grid.query()->columnNames())
    grid.setColumnHidden(
        column, std::none_of(captions.begin(), captions.end(), [&](const auto& c) { return c.first == column; }));
}

void setLineFormats(qui::DataGrid& grid, const QStringList& prices, const QStringList& amounts, const QString& quantity,
                    const QStringList& rates) {
  for (const QString& c : prices) setMoneyColumnFormat(grid, c);
  for (const QString& c : amounts) {
    setMoneyColumnFormat(grid, c);
    setMoneySummaryFormat(grid, c);
  }
  setQtyColumnFormat(grid, quantity);
  setQtySummaryFormat(grid, quantity);
  for (const QString& c : rates) grid.setColumnDecimals(c, 4);
}

// Names are joined as prefix, underscore and column, so "jh" and "dj" give jh_dj. The discounted
// price is passed as its full column name instead, because it is a computed column without the
// prefix: a price of 20 at a rate of 0.85 appears as dj 17.
void formatLineGrid(qui::DataGrid& grid, const QString& prefix, const QString& discountedPrice) {
  const auto c = [&](const char* name) { return prefix + u'_' + QString::fromLatin1(name); };
  for (const char* hidden : {"id", "id2", "g_jm", "g_sccs", "g_kc", "g_bz"})
    grid.setColumnHidden(QString::fromLatin1(hidden), true);
  QStringList prices{c("dj")};
  if (!discountedPrice.isEmpty()) prices << discountedPrice;
  prices << c("taxdj");
  setLineFormats(grid, prices, {c("je"), c("taxje"), c("zje")}, c("sl"), {c("dzl"), c("tax")});
}

}  // namespace purchasing
