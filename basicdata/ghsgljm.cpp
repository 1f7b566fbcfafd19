/*
 * Asks for a new short code for a named party and stores nothing itself: setParty fills the
 * fields, and the caller fetches the result with code().
 */
#include "basicdata/ghsgljm.h"

#include <QLabel>
#include <QLineEdit>

#include "core/globals.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

TF_Ghsgl_Jm::TF_Ghsgl_Jm(QWidget* parent) : qui::RecordDialog(u"简码"_s, parent) {
  setObjectName(u"F_Ghsgl_Jm"_s);
  setWindowTitle(u"修改简码"_s);
  lName_ = new QLabel;
  lName_->setStyleSheet(u"color: blue"_s);
  tjm_ = new QLineEdit;
  tjm_->setMaxLength(20);
  qui::refuseReservedPunctuation(tjm_);
  addField(u"名称："_s, lName_, u"lName"_s);
  addField(u"简码："_s, tjm_, u"tjm"_s);
  setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);
  resize(340, 150);
}

void TF_Ghsgl_Jm::setParty(const QString& name, const QString& code) {
  lName_->setText(name);
  tjm_->setText(code);
}

QString TF_Ghsgl_Jm::code() const { return tjm_->text(); }

bool TF_Ghsgl_Jm::saveValue() {
  // Marks the dialog as confirmed; it is not reset here, so a caller testing it must clear it
  // first.
  passDjh = u"1"_s;
  return true;
}
