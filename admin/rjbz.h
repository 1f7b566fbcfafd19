#pragma once
// The help centre (TF_Rjbz): the help page readme.htm beside the program, and the way to the
// set-up guide, the tip of the day and the about box.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QTextBrowser;

class TF_Rjbz : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Rjbz(QWidget* parent = nullptr);
  QTextBrowser* browser() const { return Web1_; }

 protected:
  void formActivate() override;

 private:
  QTextBrowser* Web1_;
};

QUI_FORM_INSTANCE(TF_Rjbz, F_Rjbz)
