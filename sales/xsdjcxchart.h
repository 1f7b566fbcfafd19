#pragma once
// The chart page of the sales query ("日销售统计图"): the sums per day of the period as bars
// (each with its value and its own colour) or a line, of the amount, the quantity or the
// profit chosen under "显示内容：", drawn from the query the form's search opened; or, once a
// goods is taken from the panel of "统计商品：", the same sums of that goods' audited sales.
#include <QWidget>

#include "sales/xsdjcxqueries.h"

class QChartView;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace qui {
class DataGrid;
}

class SalesChartPage : public QWidget {
  Q_OBJECT
 public:
  explicit SalesChartPage(QWidget* parent = nullptr);

  // The days of the search (the daily statement into Q_ChartXsdjcs), the goods box emptied,
  // the chart drawn.
  void search(const xsdjcx::Search& search);
  // Draws Q_ChartXsdjcs under the chosen content and series.
  void draw();
  // Shows the goods panel over the goods matching the text (every goods for an empty one, as
  // the button beside the box shows them).
  void showGoods(const QString& text);
  // The panel's current goods: its name into the box, its chart drawn.
  void takeGoods();
  // F5 and Esc while the goods panel shows; true when used.
  bool handleKey(QKeyEvent* event);

  QComboBox* comXs;  // "销售总金额", "销售总数量", "销售总毛利"
  QRadioButton* rBar;
  QRadioButton* rLine;
  QLineEdit* tgoods;
  QPushButton* btnGoods;
  QChartView* chart;
  QWidget* goodsPanel;
  qui::DataGrid* goodsGrid;
  QPushButton* btnGoodsOK;
  QPushButton* btnGoodsExit;

 private:
  void openGoods();

  xsdjcx::Search search_;
  QString goodsKey_;
  QString sortColumn_;
  bool sortDescending_ = false;
};
