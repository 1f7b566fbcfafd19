#pragma once
// The query tab of a document form: the period with its quick-pick menu, the list kinds
// (单据表, 汇总表, 明细表), the list and the lines of its current row, export, list print
// and un-audit. The frame lays it out and wires the period, export and print; the member
// runs the queries through the hooks.
#include <QWidget>
#include <functional>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace qui {
class DataGrid;
}

namespace docs {

class QueryTab : public QWidget {
  Q_OBJECT
 public:
  QueryTab(const QString& listTitle, QWidget* parent = nullptr);

  // The member's query of the checked list kind over tdate1 … tdate2 (F2, "查询(F2)").
  std::function<void()> search;
  std::function<void()> unaudit;

  // Period of this month, document list checked, query run: what entering the tab does.
  void enter();
  void runSearch();
  // The period as the lists compare it: from "yyyy-MM-dd" to "yyyy-MM-dd 23:59:59".
  QString fromDate() const;
  QString toDateEnd() const;

  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QToolButton* btnMenu;
  QPushButton* btnSearch2;
  QRadioButton* rDjb;
  QRadioButton* rHzb;
  QRadioButton* rMxb;
  qui::DataGrid* cxGrid2;  // the checked kind's list
  qui::DataGrid* cxGrid3;  // lines of its current row
  QPushButton* btn_ChaKan;
  QPushButton* btn_UnChk;
  QPushButton* btn_Export;
  QPushButton* btn_Prin3;
  QPushButton* btn_Exit;

 private:
  QString listTitle_;
};

}  // namespace docs
