#pragma once
#include <QDialog>

#include "platform/ui/formtimer.h"

class QLabel;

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
