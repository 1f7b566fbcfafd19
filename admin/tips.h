#pragma once
// The slide-in notice (TF_Tips) and the tip of the day (TF_Mryt).
#include <QDateTime>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "platform/ui/formtimer.h"

class QCheckBox;
class QLabel;

// A small window that rises at the bottom right corner of the screen, stays about three
// seconds (by the system's clock), sinks and closes. Set tipMsg, then show() it (not
// modally). Each step is a time-out of Timer1 (rising, waiting) or Timer2 (sinking).
class TF_Tips : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Tips(QWidget* parent = nullptr);
  QString tipMsg;
  int Step = 1;
  int speed = 2;
  QDateTime ShowBeginTime;

  qui::FormTimer Timer1;
  qui::FormTimer Timer2;

 protected:
  void formActivate() override;

 private:
  void rise();
  void sink();
  QLabel* Label1;
};

class TF_Mryt : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Mryt(QWidget* parent = nullptr);
  void nextClick();
  void priorClick();
  void exitClick();
  QString shownId() const { return shownId_; }

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  void showTip(const QString& id);
  void writeStartupFlag();

  QLabel* lMsg_;
  QCheckBox* chkDisp_;
  QString shownId_ = QStringLiteral("0");
};

QUI_FORM_INSTANCE(TF_Tips, F_Tips)

// Announces the end of a long operation in the slide-in notice ("商品条码添加操作执行完毕！").
void showNotice(const QString& text);
QUI_FORM_INSTANCE(TF_Mryt, F_Mryt)
