#pragma once
// The recompute dialog of the ledgers and the invoice registers: it names the partner whose
// running balances are recomputed (or every partner) and the start date; "确定(F5)" asks,
// recomputes with its progress on the bar, tells "重新计算完成！" and closes with openMode "1";
// "退出(Esc)" closes.
#include <functional>

#include "platform/os/progress.h"
#include "platform/ui/baseform.h"

class QLabel;
class QProgressBar;
class QPushButton;

struct RecomputeTexts {
  QString caption;
  QString explanation;
  QString question;
  QString partnerWord;  // "客户": "客户名称：", "所有客户"
};

class TF_RecomputeDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  // The recompute of one partner, or of every partner for an empty number, from the date on.
  using Recompute =
      std::function<void(const QString& partnerSn, const QString& fromDate, const qos::Progress& progress)>;
  TF_RecomputeDialog(const RecomputeTexts& texts, Recompute recompute, QWidget* parent = nullptr);

  // The list's partner name box (empty: every partner), the partner last picked, the start.
  void prepare(const QString& partnerName, const QString& partnerSn, const QString& fromDate);
  bool btnOKClick();

  QLabel* lblName;
  QLabel* lblDate;
  QProgressBar* progress;
  QPushButton* btnOK;
  QPushButton* btnExit;

 private:
  RecomputeTexts texts_;
  Recompute recompute_;
  QString partnerSn_, fromDate_;
  bool everyPartner_ = true;
};
