#pragma once
// The notepad (TF_Bqjl): one shared page of formatted text, stored as HTML in jxc_bqjl.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;
class QTextCharFormat;
class QTextEdit;

class TF_Bqjl : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Bqjl(QWidget* parent = nullptr);
  void btnSearchClick();
  void btnClockClick();

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void mergeFormat(const QTextCharFormat& format);
  void toggle(const char* which);

  QLineEdit* tword_;
  QFontComboBox* fontName_;
  QSpinBox* fontSize_;
  QComboBox* fontColor_;
  QTextEdit* bqNote_;
  QString rowId_;  // the id of the stored note, empty while there is none
};

QUI_FORM_INSTANCE(TF_Bqjl, F_Bqjl)
