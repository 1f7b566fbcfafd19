/*
 * Lets the user pick one group of members and writes their mobile numbers to a text file. The four
 * radio buttons share one parent, so Qt keeps them exclusive, and the points box is usable only
 * with its own button. btnOKClick() asks for the path, collects the numbers and then writes them,
 * closing the dialog only at the end.
 */
#include "members/list/hyglmobile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "coreui/application.h"
#include "members/cards/memberwidgets.h"
#include "members/list/mobileexport.h"
#include "platform/ui/builders.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Hygl_Mobile, F_Hygl_Mobile)

TF_Hygl_Mobile::TF_Hygl_Mobile(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Hygl_Mobile"_s);
  setWindowTitle(u"导出手机号"_s);
  setConfirmButton(u"btnOK"_s);
  auto* page = new QVBoxLayout(this);
  rAll = qui::named(new QRadioButton(u"导出所有会员的手机号"_s, this), u"rAll"_s);
  rJf = qui::named(new QRadioButton(u"导出指定积分会员的手机号"_s, this), u"rJf"_s);
  rNoJf = qui::named(new QRadioButton(u"导出无积分会员的手机号"_s, this), u"rNoJf"_s);
  rSr = qui::named(new QRadioButton(u"导出今天生日会员的手机号"_s, this), u"rSr"_s);
  tJf = members::wholeNumberBox(this, u"tJf"_s, 99999999);
  page->addWidget(rAll);
  auto* points = new QHBoxLayout;
  points->addWidget(rJf);
  points->addSpacing(12);
  points->addWidget(new QLabel(u"积分大于"_s, this));
  points->addWidget(tJf);
  points->addStretch();
  page->addLayout(points);
  page->addWidget(rNoJf);
  page->addWidget(rSr);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page, btnOK, btnExit);
  connect(btnOK, &QPushButton::clicked, this, &TF_Hygl_Mobile::btnOKClick);
  // Leaving the points choice also clears the figure: after typing 500 and picking another group,
  // tJf is 0 again.
  connect(rJf, &QRadioButton::toggled, this, [this](bool on) {
    tJf->setEnabled(on);
    if (!on) tJf->setValue(0);
  });
}

void TF_Hygl_Mobile::formActivate() {
  if (!takeShowing()) return;
  rAll->setChecked(true);
  tJf->setValue(0);
  // Set explicitly because toggled fires only on a change: at the first showing rJf was never
  // checked, so its handler has not yet disabled the box.
  tJf->setEnabled(false);
  rAll->setFocus(Qt::OtherFocusReason);
}

void TF_Hygl_Mobile::btnOKClick() {
  const QString path = qui::chooseSaveFile(u"导出手机号"_s, {}, u"文本文件 (*.txt)"_s);
  // A cancelled file choice ends here, before any query, and the dialog stays open.
  if (path.isEmpty()) return;
  // All is the fallback when none of the three tested buttons is checked.
  const members::MobileGroup group = rJf->isChecked()     ? members::MobileGroup::PointsAtLeast
                                     : rNoJf->isChecked() ? members::MobileGroup::NoPoints
                                     : rSr->isChecked()   ? members::MobileGroup::BirthdayToday
                                                          : members::MobileGroup::All;
  members::MobileExport found;
  // The query runs under runGuarded(); when that reports failure, nothing is written and the
  // dialog stays open.
  if (!runGuarded([&] { found = members::mobileExport(group, tJf->value()); })) return;
  if (found.members > 0) {
    // An empty text means the file was written. Otherwise the warning shows the path and the
    // error, and the return skips accept(), so another path can be tried.
    if (const QString error = members::writeMobileFile(path, found.text); !error.isEmpty())
      return qui::warning(u"文件无法写入："_s + path + u"\r\n\r\n"_s + error);
  }
  qui::info(u"导出成功！"_s);
  accept();
}
