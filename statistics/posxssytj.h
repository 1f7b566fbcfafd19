#pragma once
// Cashier takings 收银员收银统计 (TF_Posxs_Sytj): between two times, either every ticket line
// with its cost and gross profit (明细表), or the amounts due and received per cashier with the
// chosen cashier's tickets and their payment split underneath (汇总表). The tills' cash
// movements are not takings and stay out. Tickets are reprinted in the preview.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTimeEdit;

class TF_Posxs_Sytj : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Posxs_Sytj(QWidget* parent = nullptr);

  void runSearch();
  // The tickets of the current cashier of the summary under it.
  void showCashierTickets();
  void viewTicket();
  // The bounds as the tickets' times compare: "yyyy-MM-dd HH:mm:ss".
  queries::PeriodBounds bounds() const;

  QPushButton* btn_Ckdj;
  QDateEdit* tdate1;
  QTimeEdit* ttime1;
  QDateEdit* tdate2;
  QTimeEdit* ttime2;
  QComboBox* comSyy;
  QRadioButton* rMxb;
  QRadioButton* rHzb;
  QStackedWidget* views;
  qui::DataGrid* cxGrid1;  // 明细表, Q_Nzjs
  QWidget* summaryPanel;
  qui::DataGrid* cxGrid2;  // 汇总表, Q_Possytj
  QLabel* lblSyy;
  qui::DataGrid* cxGrid3;  // the cashier's tickets, Q_Possytj1

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  bool showsDetail() const;
  void showView();
  void printView();
};

QUI_FORM_INSTANCE(TF_Posxs_Sytj, F_Posxs_Sytj)
