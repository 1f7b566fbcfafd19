/*
 * Runs the splash shown at start-up and the date-format check made before it. The first showing
 * centres the window and calls FormActivate, which makes the check, sets the product constants and
 * starts Timer1. From then on Timer1Timer carries the dialog forward by splashStage, one stage a
 * tick, until it accepts. With a tick of 1000 ms the stages go 1 to 2, 2 to 3, then accept, about
 * three seconds in all.
 */
#include "coreui/loading.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "core/para.h"
#include "core/regionalformat.h"
#include "platform/ui/prompt.h"

bool dateFormatAllowsStart() {
  if (checkDateFormat()) return true;
  qui::info(QStringLiteral("设置日期格式结束，\r\n\r\n请重新打开进销存软件！"));
  return false;
}

TF_Loading::TF_Loading(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("F_Loading"));
  setFixedSize(700, 323);
  lMsg = new QLabel(this);
  lMsg->setObjectName(QStringLiteral("lMsg"));
  QFont f(QStringLiteral("Noto Sans CJK SC"));
  f.setPixelSize(19);
  f.setBold(true);
  lMsg->setFont(f);
  // The label lies over the gradient painted by paintEvent, so its own background must let that
  // through.
  lMsg->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
  lMsg->setGeometry(40, 250, 620, 40);
  Timer1.setObjectName(QStringLiteral("Timer1"));
  connect(&Timer1, &QTimer::timeout, this, &TF_Loading::Timer1Timer);
}

void TF_Loading::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centre minus centre gives the top-left corner: rect().center() is (349, 161) here, so an
  // available area centred on (959, 519) puts the window at (610, 358).
  if (screen()) move(screen()->availableGeometry().center() - rect().center());
  // A dialog hidden and shown again gets another show event; the flag keeps the stages from
  // starting over.
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

void TF_Loading::FormActivate() {
  if (!dateFormatAllowsStart()) {
    startupAllowed_ = false;
    // Queued because FormActivate runs inside showEvent: the rejection waits until the event loop
    // has control again.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
  }
  setProductConstants();
  setWindowTitle(brandShort + QStringLiteral("沧朴管理系统"));
  Timer1.start(1000);
  lMsg->setText(QStringLiteral("正在装载系统......"));
  splashStage = 1;
  // No database-engine file is needed on this platform: the engine is linked in.
}

void TF_Loading::Timer1Timer() {
  if (splashStage == 3) {
    Timer1.stop();
    accept();
  } else if (splashStage == 2) {
    lMsg->setText(QStringLiteral("系统即将启动......"));
    splashStage = 3;
  } else if (splashStage == 1) {
    lMsg->setText(QStringLiteral("正在设置环境参数......"));
    splashStage = 2;
  }
}

void TF_Loading::paintEvent(QPaintEvent*) {
  // The splash picture: a calm gradient with the brand and the product line.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, width(), height());
  g.setColorAt(0, QColor(0xe8, 0xf1, 0xfb));
  g.setColorAt(1, QColor(0xb9, 0xd3, 0xee));
  p.fillRect(rect(), g);
  p.setPen(QColor(0x1f, 0x4e, 0x8c));
  QFont title(QStringLiteral("Noto Sans CJK SC"));
  title.setPixelSize(46);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(40, 60, 620, 70), Qt::AlignLeft | Qt::AlignVCenter, brandShort + QStringLiteral("进销存管理系统"));
  QFont sub(QStringLiteral("Noto Sans CJK SC"));
  sub.setPixelSize(20);
  p.setFont(sub);
  p.setPen(QColor(0x3a, 0x5f, 0x8f));
  p.drawText(QRect(40, 135, 620, 40), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("采购 · 销售 · 库存 · 会员 · 收银  ") + editionLabel);
  p.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), 3));
  p.drawLine(40, 190, 660, 190);
}
