/*
 * Gives the till forms their money columns, their cashier filter and their two ways to print.
 * fillCashierBox and chosenCashier work as a pair: the caption the first hands to the box is the
 * one the second turns into "no filter".
 */
#include "statistics/tillparts.h"

#include <QComboBox>

#include "coreui/combofill.h"
#include "coreui/listprint.h"
#include "coreui/posprintpreview.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {
const QString kAllCashiers = u"所有收银员"_s;
}

queries::ViewColumn yuanColumn(const QString& name, const QString& caption, bool summed, queries::Figure figure) {
  return queries::maskedColumn(name, caption, kYuanMask, summed, figure);
}

QList<queries::ViewColumn> ticketAmountColumns(const QString& dueCaption, const QString& paidCaption) {
  return {yuanColumn(u"pos_yfje"_s, dueCaption, true),    yuanColumn(u"pos_sfje"_s, paidCaption, true),
          yuanColumn(u"pos_mlje"_s, u"抹零金额"_s, true), yuanColumn(u"pos_xj"_s, u"现金"_s, true),
          yuanColumn(u"pos_czk"_s, u"储值卡"_s, true),    yuanColumn(u"pos_yhk"_s, u"银行卡"_s, true),
          yuanColumn(u"pos_djq"_s, u"代金券"_s, true),    yuanColumn(u"pos_wxje"_s, u"微信"_s, true),
          yuanColumn(u"pos_zfbje"_s, u"支付宝"_s, true),  yuanColumn(u"pos_zlje"_s, u"找零金额"_s, true)};
}

void fillCashierBox(QComboBox* box) {
  fillOperatorCombo(box, kAllCashiers);
  // An empty box gets index -1, which selects nothing; otherwise its first item is chosen.
  box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// The item for everyone is recognised by its text, so it must stay the same constant that fills
// the box.
QString chosenCashier(const QComboBox* box) {
  const QString text = box->currentText();
  return text == kAllCashiers ? QString() : text;
}

void reprintTicket(const qui::DataGrid& grid, const QString& column) {
  // Checked before the current row is read; a row with an empty number prints nothing either.
  if (!qui::gridHasRows(&grid)) return;
  const QString number = grid.query()->field(column).asText();
  if (number.isEmpty()) return;
  qreport::Report report;
  printPosDoc(report, number);
}

void previewView(const QString& layout, qdb::Query& rows, const queries::PeriodBounds& period, QWidget* parent) {
  coreui::previewTemplate(layout, &rows, queries::periodVariables(period.from, period.to), parent);
}

}  // namespace statistics
