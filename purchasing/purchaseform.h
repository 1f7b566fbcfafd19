#pragma once
// Pieces the purchase document forms share: money boxes, grid captions and formats, and the
// supplier and amount variables of a printed document.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <utility>

#include "core/printvars.h"
#include "documents/pendingtab.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QWidget;
namespace docs {
class DocumentForm;
}
namespace qui {
class DataGrid;
}

namespace purchasing {

using Captions = QList<std::pair<QString, QString>>;

QDoubleSpinBox* moneyBox(QWidget* parent, const QString& name);
// Previews the saved document of the form's kind.
void previewSaved(docs::DocumentForm& form, const QString& docNo);
void setCaptions(qui::DataGrid& grid, const Captions& captions);
// The amount columns of a receipt or order line (jxc_jhsp, jxc_cgsp) under the alias s, the
// discounted price as dj, in the order the line grids show them.
QString receiptLineAmountColumns();
// Captions the listed columns and hides every other column of the grid's open query.
void setShownColumns(qui::DataGrid& grid, const Captions& captions);
// Money formats on the price columns (a unit price has no footer sum) and on the amount
// columns with their footer sums, the quantity format on the quantity, four decimals on the
// rates.
void setLineFormats(qui::DataGrid& grid, const QStringList& prices, const QStringList& amounts, const QString& quantity,
                    const QStringList& rates);
// The formats of a purchase line grid over the columns of `prefix` ("jh", "th"), with the
// goods' own columns hidden; `discountedPrice` is a kind's column of the price after discount
// ("dj"), empty where it has none. Which price and amount columns show is the kind's column
// rights' (purchasing/purchasekind.h).
void formatLineGrid(qui::DataGrid& grid, const QString& prefix, const QString& discountedPrice = {});

}  // namespace purchasing
