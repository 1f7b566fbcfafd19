/*
 * Covers the program with a small frameless window that closes as accepted once the current
 * operator's password is entered. FormActivate prepares it for that operator, and the button and
 * F5 both lead to btnOKClick, which checks the password against jxc_admin. The background is
 * painted once, in the constructor, at fixed coordinates that the controls are laid out to match.
 */
#include "coreui/xtsd.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/password.h"
#include "platform/ui/prompt.h"

namespace {

// The picture behind the lock screen: a deep blue field with a padlock.
QPixmap lockPicture(QSize size) {
  QPixmap pm(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, size.width(), size.height());
  g.setColorAt(0, QColor(0x1d, 0x4a, 0x86));
  g.setColorAt(1, QColor(0x0f, 0x2a, 0x52));
  // A new pixmap's content is undefined, so the gradient must fill all of it before anything else
  // is drawn.
  p.fillRect(pm.rect(), g);
  const QRectF body(50, 90, 90, 72);
  p.setPen(QPen(QColor(0xd9, 0xe4, 0xf2), 10, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt counts angles in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse. Its
  // box runs from y 40 to 130, so the arc ends at y 85, where the two straight lines take over.
  p.drawArc(QRectF(65, 40, 60, 90), 0, 180 * 16);
  p.drawLine(QPointF(65, 85), QPointF(65, 92));
  p.drawLine(QPointF(125, 85), QPointF(125, 92));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf2, 0xc1, 0x6b));
  // Drawn after the shackle to cover its ends: the lines reach y 92 and the body starts at 90.
  p.drawRoundedRect(body, 8, 8);
  p.setBrush(QColor(0x5a, 0x3d, 0x12));
  p.drawEllipse(QPointF(95, 118), 8, 8);
  p.drawRect(QRectF(92, 122, 6, 20));
  p.setPen(QColor(0xd9, 0xe4, 0xf2));
  QFont f(QStringLiteral("Noto Sans CJK SC"));
  f.setPixelSize(22);
  f.setBold(true);
  p.setFont(f);
  // Starts at x 170 like the name and the password field; at width 480 it is 290 wide and ends at
  // 460, as the button does.
  p.drawText(QRect(170, 30, size.width() - 190, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("系统已锁定"));
  return pm;
}

}  // namespace

TF_Xtsd::TF_Xtsd(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(QStringLiteral("F_Xtsd"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // Set before the picture is made, since rect() and size() below take their values from it.
  setFixedSize(480, 220);

  // Created first so that the controls made after it are stacked above the picture.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(rect());
  Image1->setPixmap(lockPicture(size()));

  lAdmin = new QLabel(this);
  lAdmin->setObjectName(QStringLiteral("lAdmin"));
  lAdmin->setStyleSheet(QStringLiteral("color: #7fb8ff; font-weight: bold; background: transparent;"));
  lAdmin->setGeometry(170, 78, 290, 28);
  QFont nameFont(QStringLiteral("Noto Sans CJK SC"));
  nameFont.setPixelSize(16);
  nameFont.setBold(true);
  lAdmin->setFont(nameFont);

  tpwd = new QLineEdit(this);
  tpwd->setObjectName(QStringLiteral("tpwd"));
  tpwd->setEchoMode(QLineEdit::Password);
  tpwd->setGeometry(170, 118, 180, 30);

  btnOK = new QPushButton(QStringLiteral("解    锁(F5)"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  // Keeps Enter in the password field from pressing the button as a dialog's automatic default.
  btnOK->setAutoDefault(false);
  btnOK->setGeometry(360, 118, 100, 30);
  connect(btnOK, &QPushButton::clicked, this, &TF_Xtsd::btnOKClick);
}

void TF_Xtsd::FormActivate() {
  // Centres the window on the area free of panels: with 1920 by 1080 at the origin, (959, 539)
  // less (239, 109) puts its corner at (720, 430).
  if (screen()) move(screen()->availableGeometry().center() - rect().center());
  lAdmin->setText(curOperatorName);
  tpwd->clear();
  tpwd->setFocus();
}

void TF_Xtsd::btnOKClick() {
  // The current operator's own row, by number: two operators of one name stay apart.
  const QString stored = queryValue(QStringLiteral("select a_pwd from jxc_admin where a_sn=:sn order by id limit 1"),
                                    {{QStringLiteral("sn"), curOperatorSn}});
  // Asked separately because an empty `stored` can't tell a missing row from an empty password; an
  // operator without a row is refused.
  const bool known = !queryValue(QStringLiteral("select a_sn from jxc_admin where a_sn=:sn"),
                                 {{QStringLiteral("sn"), curOperatorSn}})
                          .isEmpty();
  if (known && verifyPassword(tpwd->text(), stored)) {
    accept();
    return;
  }
  qui::info(QStringLiteral("用户密码错误，请重新输入！"));
  tpwd->clear();
  tpwd->setFocus();
}

bool TF_Xtsd::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F4:
    case Qt::Key_Escape:
      // Both keys are reported as handled and do nothing; by Qt's default Escape would reject a
      // dialog.
      return true;
    case Qt::Key_F5:
      btnOKClick();
      return true;
    default:
      return false;
  }
}
