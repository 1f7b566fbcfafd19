#pragma once
// Till sales ranking POS 销售排行 (TF_Posxs_Ph): what the tills sold and posted, ranked by
// goods (商品销售排行), by cashier (收银员销售排行) and by goods class (商品类别销售排行), each
// tab with its own period, a grid of quantity, sales, gross profit and margin rate, and a
// chart of the measure chosen. Only the ledger rows the till marks as its own count.
#include <array>

#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QRadioButton;
class QTabWidget;

class TF_Posxs_Ph : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Posxs_Ph(QWidget* parent = nullptr);

  // One ranking: its page, period, grid over its query, and chart.
  struct Ranking {
    QWidget* page = nullptr;
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
    QMenu* periodMenu = nullptr;
    QTabWidget* views = nullptr;  // 表格显示, 图形显示
    qui::DataGrid* grid = nullptr;
    QChartView* chart = nullptr;
    QRadioButton* bars = nullptr;
    QRadioButton* pie = nullptr;
    QComboBox* measure = nullptr;  // 显示内容
    QPushButton* search = nullptr;
  };

  void runSearch();
  // The chart of the ranking shown, from its grid's rows.
  void rebuildChart(const Ranking& ranking);
  const Ranking& shownRanking() const;

  QTabWidget* cxPage;
  std::array<Ranking, 3> rankings;  // goods, cashiers, classes
  QLineEdit* tname;
  QComboBox* comSyy;
  queries::ClassPicker* classPicker;
  QLabel* lblNote;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  int shownIndex() const;
  void enterTab();
  void resetRanking(Ranking& ranking);
  Ranking buildRanking(int index);
  void printRanking();

  bool holdCharts_ = false;
};

QUI_FORM_INSTANCE(TF_Posxs_Ph, F_Posxs_Ph)
