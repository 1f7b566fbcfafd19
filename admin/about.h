#pragma once
// The about box (TF_About): the product's name and the maker's web address.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;

class TF_About : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_About(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* title_;
  QLabel* homeUrl_;
};

QUI_FORM_INSTANCE(TF_About, F_About)
