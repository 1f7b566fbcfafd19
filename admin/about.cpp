/*
 * Builds a frameless box of fixed size with a title and a link on a gradient panel. The
 * constructor lays out the widgets without texts; formActivate fills in the brand, the edition and
 * the address.
 */
#include "admin/about.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/para.h"
#include "platform/os/desktop.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_About, F_About)

TF_About::TF_About(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_About"_s);
  setWindowTitle(u"关于软件"_s);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  auto* layout = new QVBoxLayout(this);
  auto* panel = new QFrame;
  panel->setObjectName(u"Image1"_s);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  // The gradient is tied to the panel's object name because QLabel is itself a QFrame: a bare
  // QFrame rule would paint it on the labels too.
  panel->setStyleSheet(
      u"QFrame#Image1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1f4e79, stop:1 #5b9bd5); }"
      u"QLabel { color: white; }"_s);
  auto* inner = new QVBoxLayout(panel);
  title_ = new QLabel;
  title_->setObjectName(u"lTitle"_s);
  QFont big = title_->font();
  big.setPointSize(20);
  big.setBold(true);
  title_->setFont(big);
  inner->addStretch();
  inner->addWidget(title_, 0, Qt::AlignCenter);
  inner->addStretch();
  homeUrl_ = new QLabel;
  homeUrl_->setObjectName(u"homeUrl"_s);
  homeUrl_->setTextFormat(Qt::RichText);
  homeUrl_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(homeUrl_, &QLabel::linkActivated, this, [](const QString& link) { qos::openWithDesktop(link); });
  inner->addWidget(homeUrl_, 0, Qt::AlignLeft | Qt::AlignBottom);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  setFixedSize(454, 303);
}

void TF_About::formActivate() {
  title_->setText(brandName + u" "_s + editionLabel);
  // Escaping keeps a quote or an ampersand in the address from breaking the tag. Both places are
  // filled by one arg call, so a percent sequence in the address is not filled again.
  homeUrl_->setText(u"<a style=\"color:#ffd0d0\" href=\"%1\">%2</a>"_s.arg(makerWebsite.toHtmlEscaped(),
                                                                           makerWebsite.toHtmlEscaped()));
}

// The link's geometry is in its parent's coordinates, the event's position in the box's, hence the
// mapping.
void TF_About::mousePressEvent(QMouseEvent* event) {
  // A click on the picture closes the box; the link keeps its own click.
  if (!homeUrl_->geometry().contains(homeUrl_->parentWidget()->mapFrom(this, event->position().toPoint()))) accept();
}
