#pragma once
// What the back office's till forms share: their fixed money format, the cashier box, the
// reprint of a ticket and the print of a view through its layout under report/.
#include <QList>
#include <QString>

#include "queries/queryview.h"
#include "queries/searchterms.h"

class QComboBox;
class QWidget;
namespace qdb {
class Query;
}
namespace qui {
class DataGrid;
}

namespace statistics {

// The till's money columns keep this format whatever the decimal-place parameters say.
inline const QString kYuanMask = QStringLiteral("￥,0.00;-￥,0.00");
queries::ViewColumn yuanColumn(const QString& name, const QString& caption, bool summed,
                               queries::Figure figure = queries::Figure::Plain);

// A ticket's amounts due and received under these captions, its round-off and its payment
// split (cash, stored value, bank card, voucher, WeChat, Alipay, change), each summed.
QList<queries::ViewColumn> ticketAmountColumns(const QString& dueCaption, const QString& paidCaption);

// The cashier box: the operators, "所有收银员" first for an administrator.
void fillCashierBox(QComboBox* box);
// The chosen cashier's name; empty for "所有收银员".
QString chosenCashier(const QComboBox* box);

// The till's print of the ticket whose number the grid's current row holds in the column, in
// the preview; nothing while the grid shows no rows.
void reprintTicket(const qui::DataGrid& grid, const QString& column);

// The layout under report/ over the rows with the period as date1 and date2, in the preview.
void previewView(const QString& layout, qdb::Query& rows, const queries::PeriodBounds& period, QWidget* parent);

}  // namespace statistics
