#pragma once
#include <QDialog>

#include "platform/ui/formtimer.h"

class QLabel;

// The start-up's date-format check (core/regionalformat.h): true when the dates format as the
// system writes them; otherwise the format is set, the operator told to start the program
// again ("设置日期格式结束，…") and false returned.
bool dateFormatAllowsStart();

// The splash shown while the program starts: three stage messages about a second each.
class TF_Loading : public QDialog {
  Q_OBJECT
 public:
  explicit TF_Loading(QWidget* parent = nullptr);

  QLabel* lMsg;
  qui::FormTimer Timer1;
  int splashStage = 0;
  // False when the date-format check asked the program to end.
  bool startupAllowed() const { return startupAllowed_; }

  void FormActivate();
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool activated_ = false;
  bool startupAllowed_ = true;
};
