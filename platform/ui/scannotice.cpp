#include "platform/ui/scannotice.h"

#include <QApplication>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace qui {

ScanNotice::ScanNotice(QWidget* parent) : QLabel(parent) {
  setObjectName(u"lScanNotice"_s);
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(u"color: #c00000; font-weight: bold;"_s);
}

void ScanNotice::refuse(QLineEdit& box, const QString& text) {
  // A refusal in several lines reads as one on a status line.
  setText(QString(text).replace(u"\r\n"_s, QString()).replace(u'\n', QString()));
  QApplication::beep();
  box.clear();
  box.setFocus(Qt::OtherFocusReason);
}

void ScanNotice::dismiss() { clear(); }

}  // namespace qui
