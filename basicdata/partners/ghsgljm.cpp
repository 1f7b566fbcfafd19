/*
 * Shows a party's name and lets its short code be edited, storing nothing itself. The caller runs
 * setParty first and reads code() afterwards.
 */
#include "basicdata/partners/ghsgljm.h"

#include <QLabel>
#include <QLineEdit>

#include "core/globals.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

TF_Ghsgl_Jm::TF_Ghsgl_Jm(QWidget* parent) : FieldDialog(u"简码"_s, parent) {
  setObjectName(u"F_Ghsgl_Jm"_s);
  setWindowTitle(u"修改简码"_s);
  lName_ = new QLabel;
  lName_->setStyleSheet(u"color: blue"_s);
  addField(u"名称："_s, lName_, u"lName"_s);
  tjm_ = addLine(u"简码："_s, u"tjm"_s, 20);
  qui::refuseReservedPunctuation(tjm_);
  setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);
  resize(340, 150);
}

void TF_Ghsgl_Jm::setParty(const QString& name, const QString& code) {
  lName_->setText(name);
  tjm_->setText(code);
}

QString TF_Ghsgl_Jm::code() const { return tjm_->text(); }

bool TF_Ghsgl_Jm::saveValue() {
  // The caller empties passDjh before the run, so it stays empty unless this save is reached.
  passDjh = u"1"_s;
  return true;
}
