#pragma once
// The pieces every shape of the line dialog family is built of: the goods' read-only fields
// (gsn, gname, ggname, dwname, colorname, gsccs, gkc, gbz) in two columns, the number boxes
// of the entry, and a field shown or hidden together with its caption.
#include <QString>
#include <QVariantMap>

class QDoubleSpinBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QWidget;
namespace qdb {
class Query;
}

namespace docs {

struct GoodsLabels {
  QLabel* gsn = nullptr;
  QLabel* gname = nullptr;
  QLabel* ggname = nullptr;
  QLabel* dwname = nullptr;
  QLabel* colorname = nullptr;
  QLabel* gsccs = nullptr;
  QLabel* gkc = nullptr;  // stock: "当前库存："
  QLabel* gbz = nullptr;
  double stock = 0;  // the stock gkc shows, for the dialog's stock check
};

// The goods' fields with their captions, two to a row, on the parent.
QGridLayout* goodsLabelGrid(QWidget* parent, GoodsLabels& labels);
// The goods' fields but the stock from the current row of a query over jxc_goods (g_sn, g_name,
// gg_name, dw_name, color_name, g_sccs, g_bz).
void fillGoodsLabels(const GoodsLabels& labels, qdb::Query& goods);
// Shows the stock in gkc in the quantity format and keeps its value for the stock check.
void showGoodsStock(GoodsLabels& labels, double stock);
// A number box without arrows taking any value from the minimum on.
QDoubleSpinBox* lineNumberBox(QWidget* parent, const QString& name, int decimals, double minimum = -999999999);
// Shows or hides a field together with its caption when it is a row of the fields.
void showLineField(QFormLayout* fields, QWidget* field, bool shown);

// Shows the value rounded to the box's decimals, but in the box being typed into, which keeps
// its text: rewriting it would move the cursor mid-number.
void showRounded(QDoubleSpinBox* box, double value, const QDoubleSpinBox* typedInto);

struct LineValues;
// A confirmed line's values with its note as the line table's columns of the prefix ("jh"
// gives jh_dj, jh_sl, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_zje, jh_dzl, jh_bz), and as a
// staged row's (ts_dj … ts_dzl, ts_note).
QVariantMap lineValueColumns(const QString& prefix, const LineValues& v, const QString& note);
QVariantMap stagedValueColumns(const LineValues& v, const QString& note);

}  // namespace docs
